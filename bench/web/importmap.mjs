// Writes the import map that lets the browser load the peer's packages (bench/web/node_modules) without a bundler:
// Node itself resolves every bare import while the peer runs here once (shiki colouring Python, html-to-image
// loaded), and each answer becomes an entry, as a path under /node_modules/ of the benchmark's server.
//   node --conditions=browser bench/web/importmap.mjs OUT.json
import { readFileSync, writeFileSync } from 'node:fs';
import { MessageChannel } from 'node:worker_threads';
import { register } from 'node:module';
import { dirname, join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const { port1, port2 } = new MessageChannel();
const seen = new Map();
// A package that names an ES module entry for browsers and bundlers ("module") besides the CommonJS one Node takes
// ("main"), and no "exports" map, is given to the browser by that entry.
function browserEntry(specifier, file) {
  const dir = join(here, 'node_modules', specifier);
  try {
    const meta = JSON.parse(readFileSync(join(dir, 'package.json'), 'utf8'));
    if (meta.module && !meta.exports && file === join(dir, meta.main || 'index.js')) return join(dir, meta.module);
  } catch {}
  return file;
}

port1.on('message', ({ specifier, url }) => {
  const file = browserEntry(specifier, fileURLToPath(url));
  const path = '/' + relative(here, file).split('\\').join('/');
  if (seen.has(specifier) && seen.get(specifier) !== path) throw new Error(`${specifier}: two resolutions`);
  seen.set(specifier, path);
});
register('./resolve-hook.mjs', import.meta.url, { data: { port: port2 }, transferList: [port2] });

const { codeToHtml } = await import('shiki');
await codeToHtml('x = 1\n', { lang: 'python', theme: 'github-dark' });
await import('html-to-image');
await new Promise((r) => setTimeout(r, 100));  // the hook's last messages
port1.close();
writeFileSync(process.argv[2], JSON.stringify({ imports: Object.fromEntries(seen) }, null, 1));
