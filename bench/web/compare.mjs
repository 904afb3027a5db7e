// Both sides of the browser comparison, in one page: window.peer(code) colours the code with shiki into the card's
// DOM and rasterises it with html-to-image; window.tablira(code) renders the card with the package. Each returns the
// milliseconds from the code to the PNG's bytes, and the bytes' count.
import { codeToHtml } from 'shiki';
import { toPng } from 'html-to-image';
import { Tablira } from '/package/tablira.mjs';

const engine = await Tablira.load();

function bytesOfDataUrl(url) {
  const binary = atob(url.slice(url.indexOf(',') + 1));
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

window.peer = async (code, title) => {
  const started = performance.now();
  document.getElementById('title').textContent = title;
  document.getElementById('code').innerHTML = await codeToHtml(code, { lang: 'python', theme: 'github-dark' });
  const png = bytesOfDataUrl(await toPng(document.getElementById('card'), { pixelRatio: 1 }));
  return { ms: performance.now() - started, size: png.length };
};

window.tablira = async (code, title) => {
  const started = performance.now();
  const png = engine.render({ code, lang: 'python', title });
  return { ms: performance.now() - started, size: png.length };
};

window.ready = true;

// For a look at both cards: the last PNG of each side, as a data URL.
window.lastPngs = async (code, title) => {
  const ours = engine.render({ code, lang: 'python', title });
  document.getElementById('title').textContent = title;
  document.getElementById('code').innerHTML = await codeToHtml(code, { lang: 'python', theme: 'github-dark' });
  const peer = await toPng(document.getElementById('card'), { pixelRatio: 1 });
  let binary = '';
  for (const b of ours) binary += String.fromCharCode(b);
  return { ours: 'data:image/png;base64,' + btoa(binary), peer };
};
