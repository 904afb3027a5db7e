// What the web tests share: where the builds are, the native tool as the reference, temporary folders.
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { inflateSync } from 'node:zlib';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

export const repo = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
export const webBuild = process.env.TABLIRA_WEB_BUILD || join(repo, 'build-web');
export const native = process.env.TABLIRA_NATIVE || join(repo, 'build', 'src', 'tablira');
export const packageDir = join(webBuild, 'package');
export const pageDir = join(webBuild, 'page');

export function tempDir(t, name) {
  const dir = mkdtempSync(join(tmpdir(), `tablira-${name}-`));
  t.after(() => rmSync(dir, { recursive: true, force: true }));
  return dir;
}

// Runs the native tool with args (and stdin, when given) in cwd; returns the PNG it wrote to out, or throws with
// its log.
export function nativeCard(args, { cwd = repo, stdin, out }) {
  const run = spawnSync(native, args, { cwd, input: stdin });
  if (run.status !== 0) throw new Error(`tablira ${args.join(' ')}: ${run.stderr.toString()}`);
  return readFileSync(out);
}

// Runs the native tool, which must fail; returns its log line without the date.
export function nativeFailure(args, { cwd = repo, stdin } = {}) {
  const run = spawnSync(native, args, { cwd, input: stdin });
  if (run.status !== 1) throw new Error(`tablira ${args.join(' ')} should fail, gave ${run.status}`);
  return run.stderr.toString().replace(/^\d{4}\/\d\d\/\d\d \d\d:\d\d:\d\d /, '').replace(/\n$/, '');
}

export async function loadTablira() {
  const { Tablira } = await import(join(packageDir, 'tablira.mjs'));
  return Tablira.load();
}

export { execFileSync };

// Decodes a PNG of 8-bit truecolour (what the tool writes) into { width, height, rgba }, every alpha 255.
export function decodePng(file) {
  const width = file.readUInt32BE(16);
  const height = file.readUInt32BE(20);
  if (file[24] !== 8 || file[25] !== 2) throw new Error('not 8-bit truecolour');
  const idat = [];
  for (let at = 8; at < file.length; ) {
    const length = file.readUInt32BE(at);
    if (file.toString('latin1', at + 4, at + 8) === 'IDAT') idat.push(file.subarray(at + 8, at + 8 + length));
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(idat));
  const stride = width * 3;
  const rgba = new Uint8Array(width * height * 4);
  let previous = new Uint8Array(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const row = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = new Uint8Array(stride);
    for (let i = 0; i < stride; i++) {
      const a = i >= 3 ? out[i - 3] : 0, b = previous[i], c = i >= 3 ? previous[i - 3] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      out[i] = (row[i] + predictor) & 255;
    }
    for (let x = 0; x < width; x++) {
      rgba.set(out.subarray(x * 3, x * 3 + 3), (y * width + x) * 4);
      rgba[(y * width + x) * 4 + 3] = 255;
    }
    previous = out;
  }
  return { width, height, rgba };
}
