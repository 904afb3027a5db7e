// The web benchmarks, side by side in one run (bench/web-compare.sh runs it):
//   1. the package's render call in Node against the native tool's whole process, on the same files;
//   2. in Chromium, from a keystroke in the page to the new preview, on a 100-line snippet;
//   3. what the page transfers, gzip-compressed;
//   4. in the same Chromium, the package against shiki + html-to-image (the way card-making pages work), from the
//      code to the PNG's bytes, on 30, 100 and 2,000 lines.
// Figures are medians; every run's times go to OUT/results.json.
//   node bench/web/run.mjs DATA OUT
import { spawnSync } from 'node:child_process';
import { mkdirSync, readFileSync, readdirSync, statSync, symlinkSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { pathToFileURL } from 'node:url';

const [data, out] = process.argv.slice(2).map((p) => resolve(p));
const repo = resolve(new URL('../..', import.meta.url).pathname);
const webBuild = join(repo, 'build-web');
const native = process.env.TABLIRA_NATIVE || join(repo, 'build', 'src', 'tablira');
const rounds = Number(process.env.ROUNDS || 3);
// PARTS=node,transfer,keystroke,peer (the default: all) runs only those.
const parts = new Set((process.env.PARTS || 'node,transfer,keystroke,peer').split(','));
mkdirSync(out, { recursive: true });

const { launchChromium } = await import(pathToFileURL(join(repo, 'web/tests/browser.mjs')).href);
const { serve } = await import(pathToFileURL(join(repo, 'web/tests/server.mjs')).href);
const { Tablira } = await import(pathToFileURL(join(webBuild, 'package/tablira.mjs')).href);

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const results = {};
const files = { 30: join(data, 'py30.py'), 100: join(data, 'py100.py'), 2000: join(data, 'py2000.py') };
// SIZES=30,100 (the default: all three) runs only those sizes.
const sizes = new Set((process.env.SIZES || '30,100,2000').split(','));
for (const lines of Object.keys(files)) if (!sizes.has(lines)) delete files[lines];

// 1. Node against the native process. Rounds alternate the two; each round times runs of each in a row.
if (parts.has('node')) {
  const t = await Tablira.load();
  const scratch = join(out, 'native.png');
  for (const [lines, file] of Object.entries(files)) {
    const code = readFileSync(file);
    const runs = lines === '2000' ? 3 : 15;
    const wasm = [], wasmCpu = [], proc = [], procCpu = [];
    t.render({ code, fileName: file });  // warm: the definition's rules are read on first use
    for (let r = 0; r < rounds; r++) {
      for (let i = 0; i < runs; i++) {
        const started = performance.now();
        const cpu = process.cpuUsage();
        t.render({ code, fileName: file });
        wasm.push(performance.now() - started);
        const used = process.cpuUsage(cpu);
        wasmCpu.push((used.user + used.system) / 1000);
      }
      for (let i = 0; i < runs; i++) {
        const started = performance.now();
        const run = spawnSync('/usr/bin/time', ['-f', '%U %S', native, '-file', file, '-out', scratch], { encoding: 'utf8' });
        proc.push(performance.now() - started);
        const [user, sys] = run.stderr.trim().split('\n').pop().split(' ').map(Number);
        procCpu.push((user + sys) * 1000);
      }
    }
    const same = Buffer.from(t.render({ code, fileName: file })).equals(readFileSync(scratch));
    results[`node${lines}`] = { wasm, wasmCpu, proc, procCpu, same };
    console.log(`${lines} lines: WebAssembly render call ${median(wasmCpu).toFixed(0)} ms CPU (${median(wasm).toFixed(0)} ms wall), ` +
      `native process ${median(procCpu).toFixed(0)} ms CPU (${median(proc).toFixed(0)} ms wall): ` +
      `${(median(wasmCpu) / median(procCpu)).toFixed(2)}x by CPU, ${(median(wasm) / median(proc)).toFixed(2)}x by wall; same bytes: ${same}`);
  }
}

// 3. Transfer: every file the page loads (its licences are not loaded).
if (parts.has('transfer')) {
  const page = join(webBuild, 'page');
  let raw = 0, gz = 0;
  for (const f of readdirSync(page)) {
    if (statSync(join(page, f)).isDirectory() || f === 'LICENSE') continue;
    const bytes = readFileSync(join(page, f));
    raw += bytes.length;
    gz += gzipSync(bytes, { level: 6 }).length;
  }
  results.transfer = { raw, gzip: gz };
  console.log(`page transfer: ${(raw / 1048576).toFixed(2)} MiB, ${(gz / 1048576).toFixed(2)} MiB gzip-compressed (level 6)`);
}

const browser = await launchChromium({ protocolTimeout: 0 });  // the peer takes minutes on 2,000 lines
try {
  // 2. Keystroke to preview: a key typed at the end of a 100-line snippet, until the preview's canvas holds the card
  // of that keystroke (the page waits for the preview to settle before the next key).
  if (parts.has('keystroke')) {
    const server = await serve(join(webBuild, 'page'));
    const page = await browser.newPage();
    await page.goto(`${server.origin}/index.html`);
    await page.waitForFunction(() => document.getElementById('lang').options.length > 297, { timeout: 120000 });
    await page.evaluate((code) => {
      const area = document.getElementById('code');
      area.value = code;
      area.dispatchEvent(new Event('input'));
      document.getElementById('title').value = 'py100.py';
    }, readFileSync(files[100], 'utf8'));
    await page.waitForFunction(() => document.getElementById('preview-area').getAttribute('aria-busy') === 'false');
    await page.focus('#code');
    await page.evaluate(() => {
      const area = document.getElementById('code');
      area.setSelectionRange(area.value.length, area.value.length);
      window.latencies = [];
      // The preview is new once the canvas holds the card of the keystroke's render; the frame after that shows it.
      area.addEventListener('keydown', () => {
        const started = performance.now();
        const canvas = document.getElementById('preview-pixels');
        const before = canvas.dataset.renders;
        const check = () => {
          if (canvas.dataset.renders !== before) window.latencies.push(performance.now() - started);
          else requestAnimationFrame(check);
        };
        requestAnimationFrame(check);
      });
    });
    const keys = 20 * rounds;
    for (let i = 0; i < keys; i++) {
      await page.keyboard.type(i % 10 === 9 ? '\n' : 'x');
      await page.waitForFunction((n) => window.latencies.length >= n, { timeout: 60000 }, i + 1);
      await page.waitForFunction(() => document.getElementById('preview-area').getAttribute('aria-busy') === 'false');
    }
    const latencies = await page.evaluate(() => window.latencies);
    results.keystroke = latencies;
    console.log(`keystroke to preview, 100 lines, Chromium: ${median(latencies).toFixed(1)} ms median, ` +
      `${Math.max(...latencies).toFixed(1)} ms slowest of ${latencies.length}`);
    await page.close();
    await server.close();
  }

  // 4. Against shiki + html-to-image.
  if (parts.has('peer')) {
    const site = join(out, 'site');
    mkdirSync(site, { recursive: true });
    const here = join(repo, 'bench', 'web');
    const map = readFileSync(join(out, 'importmap.json'), 'utf8');
    writeFileSync(join(site, 'compare.html'), readFileSync(join(here, 'compare.html'), 'utf8').replace('IMPORTMAP', map));
    writeFileSync(join(site, 'compare.mjs'), readFileSync(join(here, 'compare.mjs')));
    for (const [name, target] of [['node_modules', join(here, 'node_modules')], ['fonts', join(repo, 'fonts')], ['package', join(webBuild, 'package')]]) {
      try { symlinkSync(target, join(site, name)); } catch {}
    }
    const server = await serve(site, { moduleFallbacks: true });
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    await page.goto(`${server.origin}/compare.html`);
    await page.waitForFunction(() => window.ready === true, { timeout: 120000 });
    for (const [lines, file] of Object.entries(files)) {
      const code = readFileSync(file, 'utf8');
      // 2,000 lines take the peer minutes: one run, in one round, after no warm-up run (the 30 and 100 lines had
      // warmed it).
      const long = lines === '2000';
      const runs = long ? 1 : 8;
      const ours = [], peer = [];
      await page.evaluate((c) => window.tablira(c, 'warm.py'), code);
      if (!long) await page.evaluate((c) => window.peer(c, 'warm.py'), code);
      for (let r = 0; r < (long ? 1 : rounds); r++) {
        for (let i = 0; i < runs; i++) ours.push((await page.evaluate((c) => window.tablira(c, 'bench.py'), code)).ms);
        for (let i = 0; i < runs; i++) peer.push((await page.evaluate((c) => window.peer(c, 'bench.py'), code)).ms);
      }
      results[`browser${lines}`] = { ours, peer };
      console.log(`${lines} lines in Chromium: tablira ${median(ours).toFixed(1)} ms, shiki + html-to-image ` +
        `${median(peer).toFixed(1)} ms: ${(median(peer) / median(ours)).toFixed(1)}x faster`);
    }
    if (errors.length) console.log('page errors:', errors);
    await page.close();
    await server.close();
  }
} finally {
  await browser.close();
}
writeFileSync(join(out, 'results.json'), JSON.stringify(results, null, 1));
