// What the web tests share: where the builds are, the native tool as the reference, temporary folders.
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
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
