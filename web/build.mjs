// Assembles the JavaScript package and the page from tablira.wasm (scripts/web.sh runs it):
//   node web/build.mjs WASM LICENSES OUT
// writes OUT/package/ (what `npm pack` packs) and OUT/page/ (the page: open index.html from disk or serve the
// folder). The module's bytes travel as base64 inside a JavaScript file, so that neither Node nor a page opened
// from file:// has to fetch them; the page's worker is started from a text, since a page opened from file://
// may not load a worker script by URL.
import { cpSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const [wasmPath, licenses, out] = process.argv.slice(2);
const here = dirname(fileURLToPath(import.meta.url));
const root = dirname(here);
const wasm = readFileSync(wasmPath);
const base64 = wasm.toString('base64');

function licensesInto(dir) {
  writeFileSync(join(dir, 'LICENSE'), readFileSync(join(root, 'LICENSE')));
  mkdirSync(join(dir, 'licenses'), { recursive: true });
  writeFileSync(join(dir, 'licenses', 'DejaVu-fonts.txt'), readFileSync(join(root, 'fonts', 'LICENSE')));
  cpSync(licenses, join(dir, 'licenses'), { recursive: true });
}

// The package.
const pkg = join(out, 'package');
rmSync(pkg, { recursive: true, force: true });
mkdirSync(pkg, { recursive: true });
for (const f of ['tablira.mjs', 'tablira.d.ts', 'package.json', 'README.md']) {
  writeFileSync(join(pkg, f), readFileSync(join(here, f)));
}
writeFileSync(join(pkg, 'tablira-wasm.mjs'), `// tablira.wasm, base64.\nexport default '${base64}';\n`);
licensesInto(pkg);

// The page. Its worker runs the module's code as a classic script: the import of the bytes and the export
// keywords are its only module syntax.
const page = join(out, 'page');
rmSync(page, { recursive: true, force: true });
mkdirSync(page, { recursive: true });
const engine = readFileSync(join(here, 'tablira.mjs'), 'utf8')
  .replace(/^import wasmBase64 from '\.\/tablira-wasm\.mjs';$/m, "const wasmBase64 = '';")
  .replace(/^export default Tablira;$/m, '')
  .replace(/^export /gm, '');
if (/^\s*(import|export)\b/m.test(engine)) throw new Error('tablira.mjs: module syntax the page cannot run');
const worker = engine + '\n' + readFileSync(join(here, 'page', 'worker.js'), 'utf8');
writeFileSync(join(page, 'worker-source.js'), `// The preview worker's code (web/tablira.mjs and web/page/worker.js).\nself.tabliraWorkerSource = ${JSON.stringify(worker)};\n`);
writeFileSync(join(page, 'tablira-wasm.js'), `// tablira.wasm, base64.\nself.tabliraWasm = '${base64}';\n`);
for (const f of ['index.html', 'app.js', 'style.css']) {
  writeFileSync(join(page, f), readFileSync(join(here, 'page', f)));
}
licensesInto(page);
