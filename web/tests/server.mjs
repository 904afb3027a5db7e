// A static file server on 127.0.0.1 for the browser tests and the benchmarks: serves one folder, answers nothing
// else, and records every path asked for.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, sep } from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.ttf': 'font/ttf',
  '.txt': 'text/plain; charset=utf-8',
};

// Starts serving root; resolves to { origin, requests, close() }. With moduleFallbacks, a path without an extension
// that names no file is tried with ".js" and "/index.js" after it, as bundlers resolve relative imports.
export function serve(root, { moduleFallbacks = false } = {}) {
  const requests = [];
  const server = createServer(async (req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    requests.push(path);
    const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
    if (file !== root && !file.startsWith(root.endsWith(sep) ? root : root + sep)) {
      res.writeHead(403).end();
      return;
    }
    const candidates = moduleFallbacks && !extname(file) ? [file, file + '.js', join(file, 'index.js')] : [file];
    for (const candidate of candidates) {
      try {
        const body = await readFile(candidate);
        res.writeHead(200, { 'Content-Type': types[extname(candidate)] || 'application/octet-stream' });
        res.end(body);
        return;
      } catch {}
    }
    res.writeHead(404).end();
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      resolve({
        origin: `http://127.0.0.1:${port}`,
        requests,
        close: () => new Promise((done) => server.close(done)),
      });
    });
  });
}
