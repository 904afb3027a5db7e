// The WebAssembly side of the platform folder, in tests built for WebAssembly (tests/web/).
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { WASI } from 'node:wasi';

import { webBuild } from './support.mjs';

// Runs a WASI command module; returns its exit status and what it printed.
async function runCommand(path) {
  let printed = '';
  const wasi = new WASI({ version: 'preview1', args: [path], env: {}, returnOnExit: true, stdout: 1, stderr: 2 });
  const module = await WebAssembly.compile(readFileSync(path));
  const instance = await WebAssembly.instantiate(module, {
    wasi_snapshot_preview1: {
      ...wasi.wasiImport,
      fd_write(fd, iovs, count, written) {
        const memory = new DataView(instance.exports.memory.buffer);
        let total = 0;
        for (let i = 0; i < count; i++) {
          const ptr = memory.getUint32(iovs + 8 * i, true);
          const len = memory.getUint32(iovs + 8 * i + 4, true);
          printed += Buffer.from(instance.exports.memory.buffer, ptr, len).toString();
          total += len;
        }
        memory.setUint32(written, total, true);
        return 0;
      },
    },
  });
  const status = wasi.start(instance);
  return { status, printed };
}

test('setjmp and longjmp round trips', async () => {
  const { status, printed } = await runCommand(join(webBuild, 'tests', 'web', 'web_setjmp_test.wasm'));
  assert.equal(status, 0, printed);
  assert.match(printed, /all checks passed/);
});
