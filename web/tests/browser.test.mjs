// The page in a real browser (Debian's Chromium, headless), served from 127.0.0.1 and opened from file://: the
// preview follows typing, the language, the title and a dropped file; the download and the clipboard hold the
// native tool's card; a 2,000-line paste renders; an oversized one gives its message and the page still answers;
// no console error, and no request leaves the page's own files.
import assert from 'node:assert/strict';
import { existsSync, readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { pathToFileURL } from 'node:url';

import { launchChromium } from './browser.mjs';
import { serve } from './server.mjs';
import { nativeCard, pageDir, repo, tempDir } from './support.mjs';

const slow = { timeout: 120_000 };
// The whole walk through the page, on a loaded 2-core machine.
const whole = { timeout: 600_000 };

// Waits until the preview has caught up with the inputs.
async function settled(page) {
  await page.waitForFunction(() => document.getElementById('preview-area').getAttribute('aria-busy') === 'false', slow);
}

// Whether the preview shows the card of the PNG file expected: its pixels on the canvas, or, for a card too large
// for that, the PNG itself.
async function previewIs(page, expected) {
  return page.evaluate(async (data) => {
    const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
    const canvas = document.getElementById('preview-pixels');
    if (canvas.hidden) {
      const shown = new Uint8Array(await (await fetch(document.getElementById('preview').src)).arrayBuffer());
      return shown.length === bytes.length && shown.every((v, i) => v === bytes[i]);
    }
    const image = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    if (image.width !== canvas.width || image.height !== canvas.height) return false;
    const scratch = new OffscreenCanvas(image.width, image.height).getContext('2d');
    scratch.drawImage(image, 0, 0);
    const want = scratch.getImageData(0, 0, image.width, image.height).data;
    const got = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    return want.length === got.length && want.every((v, i) => v === got[i]);
  }, expected.toString('base64'));
}

async function setCode(page, text) {
  await page.evaluate((value) => {
    const code = document.getElementById('code');
    code.value = value;
    code.dispatchEvent(new Event('input', { bubbles: true }));
  }, text);
}

async function replaceField(page, selector, text) {
  await page.click(selector, { clickCount: 3 });
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyA');
  await page.keyboard.up('Control');
  await page.keyboard.press('Backspace');
  await page.keyboard.type(text);
}

const statusOf = (page) => page.$eval('#status', (s) => ({ text: s.textContent, error: s.classList.contains('error') }));

async function checkPage(t, url, ownPrefix, { clipboard }) {
  const dir = tempDir(t, 'browser');
  const browser = await launchChromium();
  t.after(() => browser.close());
  const page = await browser.newPage();
  const consoleErrors = [];
  const foreign = [];
  page.on('console', (m) => m.type() === 'error' && consoleErrors.push(m.text()));
  page.on('pageerror', (e) => consoleErrors.push(String(e)));
  page.on('request', (r) => {
    const u = r.url();
    if (!u.startsWith(ownPrefix) && !u.startsWith('blob:') && !u.startsWith('data:')) foreign.push(u);
  });
  const session = await browser.target().createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: dir });
  if (clipboard) {
    await browser.defaultBrowserContext().overridePermissions(new URL(url).origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  }
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => document.getElementById('lang').options.length > 297, slow);
  await settled(page);
  const native = (args, stdin) => nativeCard([...args, '-out', join(dir, 'native.png')], { stdin, out: join(dir, 'native.png') });

  await t.test('typing shows the card of what is typed', async () => {
    await replaceField(page, '#code', 'print("hola")');
    await settled(page);
    assert.ok(await previewIs(page, native(['-title', 'main.go', '-lang', 'go'], 'print("hola")')));
  });

  await t.test('changing the language or the title changes the preview', async () => {
    await page.select('#lang', 'Python');
    await settled(page);
    assert.ok(await previewIs(page, native(['-title', 'main.go', '-lang', 'Python'], 'print("hola")')));
    await replaceField(page, '#title', 'saludo.py');
    await settled(page);
    assert.ok(await previewIs(page, native(['-title', 'saludo.py', '-lang', 'Python'], 'print("hola")')));
  });

  await t.test('Tab in the code area inserts a tab', async () => {
    await replaceField(page, '#code', 'if x:');
    await page.keyboard.press('Enter');
    await page.keyboard.press('Tab');
    await page.keyboard.type('pass');
    assert.equal(await page.$eval('#code', (c) => c.value), 'if x:\n\tpass');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'code');
  });

  await t.test('a dropped file sets the title and the language, and the download is the native card', async () => {
    const bytes = readFileSync(join(repo, 'examples', 'fib.rs'));
    await page.evaluate((name, data) => {
      const file = new File([Uint8Array.from(atob(data), (c) => c.charCodeAt(0))], name);
      const transfer = new DataTransfer();
      transfer.items.add(file);
      for (const type of ['dragenter', 'dragover', 'drop']) {
        document.body.dispatchEvent(new DragEvent(type, { bubbles: true, cancelable: true, dataTransfer: transfer }));
      }
    }, 'fib.rs', bytes.toString('base64'));
    await settled(page);
    assert.equal(await page.$eval('#title', (e) => e.value), 'fib.rs');
    assert.equal(await page.$eval('#lang', (e) => e.value), '');
    assert.match(await page.$eval('#lang-auto', (e) => e.textContent), /Rust/);
    await page.click('#download');
    const file = join(dir, 'fib.rs.png');
    for (let i = 0; i < 200 && !existsSync(file); i++) await new Promise((r) => setTimeout(r, 50));
    assert.ok(readFileSync(file).equals(nativeCard(['-file', 'examples/fib.rs', '-out', join(dir, 'n.png')], { out: join(dir, 'n.png') })));
  });

  if (clipboard) {
    await t.test('the clipboard holds the card that was downloaded', async () => {
      await page.click('#copy');
      await page.waitForFunction(() => /copiada/.test(document.getElementById('status').textContent), slow);
      // The browser keeps the image, not the file: the pixels are compared.
      const same = await page.evaluate(async (file) => {
        const pixels = async (blob) => {
          const image = await createImageBitmap(blob);
          const canvas = new OffscreenCanvas(image.width, image.height);
          const g = canvas.getContext('2d');
          g.drawImage(image, 0, 0);
          return g.getImageData(0, 0, image.width, image.height).data;
        };
        const [item] = await navigator.clipboard.read();
        const copied = await pixels(await item.getType('image/png'));
        const downloaded = await pixels(new Blob([Uint8Array.from(atob(file), (c) => c.charCodeAt(0))]));
        return copied.length === downloaded.length && copied.every((v, i) => v === downloaded[i]);
      }, readFileSync(join(dir, 'fib.rs.png')).toString('base64'));
      assert.ok(same);
    });
  }

  await t.test('a 2,000-line paste renders as the native card', async () => {
    const lines = Array.from({ length: 2000 }, (_, i) => `value_${i} = compute(${i}, "texto") + ${i * 7}  # línea ${i}`);
    const text = lines.join('\n') + '\n';
    await setCode(page, text);
    await settled(page);
    assert.equal((await statusOf(page)).error, false);
    assert.ok(await previewIs(page, native(['-title', 'fib.rs', '-lang', 'rs'], text)));
  });

  await t.test('an oversized paste gives the message, and the page still answers', async () => {
    await setCode(page, 'x = 1\n'.repeat(120_000));
    await settled(page);
    const status = await statusOf(page);
    assert.ok(status.error);
    assert.match(status.text, /^Error generando la imagen output\.png: la imagen de (al menos )?\d+x\d+ píxeles es demasiado grande$/);
    await replaceField(page, '#code', 'fn main() {}');
    await settled(page);
    assert.equal((await statusOf(page)).error, false);
    assert.ok(await previewIs(page, native(['-title', 'fib.rs', '-lang', 'rs'], 'fn main() {}')));
  });

  assert.deepEqual(consoleErrors, []);
  assert.deepEqual(foreign, []);
}

test('the page from a static server', whole, async (t) => {
  const server = await serve(pageDir);
  t.after(() => server.close());
  await checkPage(t, `${server.origin}/index.html`, `${server.origin}/`, { clipboard: true });
  const served = new Set(readdirSync(pageDir).map((f) => `/${f}`));
  for (const path of server.requests) assert.ok(served.has(path) || path === '/favicon.ico', path);
});

test('the page from file://', whole, async (t) => {
  const url = pathToFileURL(join(pageDir, 'index.html')).href;
  await checkPage(t, url, pathToFileURL(pageDir).href + '/', { clipboard: false });
});
