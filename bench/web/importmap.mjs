// Writes the import map that lets the browser load the peer's packages (bench/web/node_modules) without a bundler:
// Node itself resolves every bare import while the peer runs here once (shiki colouring Python, html-to-image
// loaded), and each answer becomes an entry, as a path under /node_modules/ of the benchmark's server.
//   node --conditions=browser bench/web/importmap.mjs OUT.json
import { writeFileSync } from 'node:fs';
import { MessageChannel } from 'node:worker_threads';
import { register } from 'node:module';
import { dirname, relative } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const { port1, port2 } = new MessageChannel();
const seen = new Map();
port1.on('message', ({ specifier, url }) => {
  const path = '/' + relative(here, fileURLToPath(url)).split('\\').join('/');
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
