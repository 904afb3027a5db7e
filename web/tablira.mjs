// tablira in JavaScript: the code-card engine compiled to WebAssembly, with the same pixels as the command-line
// tool. One ES module for pages, Web Workers and Node 18 or newer; it needs nothing but WebAssembly, TextEncoder and
// TextDecoder, and brings the few system calls the module makes (console output, the clock, random bytes).
//
//   import { Tablira } from 'tablira';
//   const t = await Tablira.load();
//   const png = t.render({ code: 'print("hola")', lang: 'python', title: 'hola.py' });   // a Uint8Array
import wasmBase64 from './tablira-wasm.mjs';

// An error of the engine. message is the Spanish text the command line would print (without the date); kind is
// one of 'invalid input', 'not found', 'i/o', 'limit', 'internal'.
export class TabliraError extends Error {
  constructor(message, kind) {
    super(message);
    this.name = 'TabliraError';
    this.kind = kind;
  }
}

const errorKinds = ['invalid input', 'not found', 'i/o', 'limit', 'internal'];

// Raised by proc_exit: the module ended itself (a fatal error), so its instance is done.
class ModuleExit extends Error {
  constructor(code) {
    super(`el módulo terminó con el estado ${code}`);
    this.code = code;
  }
}

function decodeBase64(text) {
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

// The WASI calls the module imports. Only standard output and error (to the console), the clocks, random bytes and
// exit do anything; every other call answers "not supported" (ENOSYS), as a system without files would.
function wasiImports(getMemory, moduleImports) {
  const ESUCCESS = 0;
  const EBADF = 8;
  const ENOSYS = 52;
  const decoder = new TextDecoder();
  const pending = { 1: '', 2: '' };
  const view = () => new DataView(getMemory().buffer);
  const flush = (fd, all) => {
    let text = pending[fd];
    const end = all ? text.length : text.lastIndexOf('\n') + 1;
    if (end === 0) return;
    pending[fd] = text.slice(end);
    text = text.slice(0, end).replace(/\n$/, '');
    (fd === 1 ? console.log : console.error)(text);
  };
  const calls = {
    fd_write(fd, iovs, iovsLen, written) {
      if (fd !== 1 && fd !== 2) return EBADF;
      const v = view();
      let total = 0;
      for (let i = 0; i < iovsLen; i++) {
        const ptr = v.getUint32(iovs + 8 * i, true);
        const len = v.getUint32(iovs + 8 * i + 4, true);
        pending[fd] += decoder.decode(new Uint8Array(getMemory().buffer, ptr, len), { stream: true });
        total += len;
      }
      flush(fd, false);
      v.setUint32(written, total, true);
      return ESUCCESS;
    },
    fd_fdstat_get(fd, stat) {
      if (fd !== 1 && fd !== 2) return EBADF;
      const v = view();
      for (let i = 0; i < 24; i++) v.setUint8(stat + i, 0);
      v.setUint8(stat, 2);  // a character device
      return ESUCCESS;
    },
    fd_close: () => EBADF,
    fd_seek: () => EBADF,
    fd_prestat_get: () => EBADF,  // no directory is opened for the module: its list of them ends at once
    proc_exit(code) {
      flush(1, true);
      flush(2, true);
      throw new ModuleExit(code);
    },
    clock_time_get(id, precision, time) {
      const ns = id === 0 ? BigInt(Date.now()) * 1000000n : BigInt(Math.round(performance.now() * 1e6));
      view().setBigUint64(time, ns, true);
      return ESUCCESS;
    },
    random_get(buf, len) {
      const bytes = new Uint8Array(getMemory().buffer, buf, len);
      if (globalThis.crypto?.getRandomValues) {
        globalThis.crypto.getRandomValues(bytes);
      } else {
        for (let i = 0; i < len; i++) bytes[i] = Math.floor(Math.random() * 256);
      }
      return ESUCCESS;
    },
    environ_sizes_get(count, size) {
      view().setUint32(count, 0, true);
      view().setUint32(size, 0, true);
      return ESUCCESS;
    },
    environ_get: () => ESUCCESS,
    args_sizes_get(count, size) {
      view().setUint32(count, 0, true);
      view().setUint32(size, 0, true);
      return ESUCCESS;
    },
    args_get: () => ESUCCESS,
  };
  const imports = {};
  for (const { module, name } of moduleImports) {
    if (module !== 'wasi_snapshot_preview1') continue;
    imports[name] = calls[name] || (() => ENOSYS);
  }
  return { wasi_snapshot_preview1: imports };
}

let compiled = null;  // the module compiled from the package's own bytes, shared by every instance

export class Tablira {
  // Compiles (once) and starts the engine. options.wasm may give the module's bytes or a compiled
  // WebAssembly.Module instead of the ones the package carries.
  static async load(options = {}) {
    let module;
    if (options.wasm instanceof WebAssembly.Module) {
      module = options.wasm;
    } else if (options.wasm) {
      module = await WebAssembly.compile(options.wasm);
    } else {
      compiled ??= WebAssembly.compile(decodeBase64(wasmBase64));
      module = await compiled;
    }
    const t = new Tablira(module);
    await t.#start();
    return t;
  }

  #module;
  #instance = null;
  #exports = null;
  #encoder = new TextEncoder();
  #decoder = new TextDecoder();

  constructor(module) {
    this.#module = module;
  }

  async #start() {
    const imports = wasiImports(() => this.#exports.memory, WebAssembly.Module.imports(this.#module));
    this.#instance = await WebAssembly.instantiate(this.#module, imports);
    this.#exports = this.#instance.exports;
    this.#exports._initialize();
  }

  // After a trap (memory the module could not grow to) or an exit, the instance is gone: a new one takes its
  // place, synchronously where the host allows it, else at the next call.
  #restart() {
    this.#instance = null;
    this.#exports = null;
    try {
      const imports = wasiImports(() => this.#exports.memory, WebAssembly.Module.imports(this.#module));
      this.#instance = new WebAssembly.Instance(this.#module, imports);
      this.#exports = this.#instance.exports;
      this.#exports._initialize();
    } catch {
      this.#instance = null;
      this.#exports = null;
    }
  }

  #ready() {
    if (!this.#exports) this.#restart();
    if (!this.#exports) throw new TabliraError('el motor no está disponible: vuelva a cargarlo con Tablira.load()', 'internal');
    return this.#exports;
  }

  // Copies bytes into the module's memory; returns [pointer, size].
  #put(bytes) {
    const e = this.#exports;
    const ptr = e.tablira_alloc(bytes.length);
    new Uint8Array(e.memory.buffer, ptr, bytes.length).set(bytes);
    return [ptr, bytes.length];
  }

  #output() {
    const e = this.#exports;
    return new Uint8Array(e.memory.buffer, e.tablira_output_data(), e.tablira_output_size()).slice();
  }

  #text(value, field) {
    if (value === undefined || value === null) return new Uint8Array(0);
    if (typeof value !== 'string') throw new TypeError(`${field} debe ser un texto`);
    return this.#encoder.encode(value);
  }

  // Runs one entry point; a trap or an exit becomes an error and a fresh instance.
  #call(run) {
    const e = this.#ready();
    try {
      return run(e);
    } catch (err) {
      if (err instanceof TabliraError || err instanceof TypeError) throw err;
      this.#restart();
      const reason = err instanceof ModuleExit ? err.message : 'memoria insuficiente';
      throw new TabliraError(`Error generando la imagen output.png: ${reason}`, 'limit');
    }
  }

  // Renders a code card and returns the PNG's bytes. code is a string or the bytes of a file (any bytes: invalid
  // UTF-8 is drawn as the command line draws it). lang and title default as the command line's: from fileName when
  // given (its extension, its name), else plain text and "Code Snippet". A card of more than maxPixels pixels is
  // refused before it is painted. Throws a TabliraError with the command line's Spanish message.
  render(input = {}) {
    return this.#render(input, 0).png;
  }

  // Renders a code card as pixels, for a canvas: { width, height, data } with data the red, green, blue and alpha
  // bytes (alpha always 255) row after row, as ImageData takes them. A card of more than maxImagePixels pixels
  // (default 16 million: 64 MB of pixels) comes back as its PNG instead: { width, height, png }. Given an
  // ArrayBuffer large enough as buffer, data is a view of it rather than new memory (a page that redraws a
  // preview at every keystroke hands the last one back: fresh memory costs more than the copy).
  renderImage(input = {}, { maxImagePixels = 16e6, buffer = null } = {}) {
    return this.#render(input, Math.max(1, Number(maxImagePixels) || 0), buffer);
  }

  #render({ code, lang, title, fileName, maxPixels = 0 }, pixelsUpTo, buffer = null) {
    const codeBytes = code instanceof Uint8Array ? code : this.#text(code ?? '', 'code');
    const texts = [codeBytes, this.#text(lang, 'lang'), this.#text(title, 'title'), this.#text(fileName, 'fileName')];
    return this.#call((e) => {
      const args = texts.map((bytes) => this.#put(bytes));
      try {
        const status = e.tablira_render(...args.flat(), Number(maxPixels) || 0, pixelsUpTo);
        const size = e.tablira_output_size();
        const pixels = status === 0 && e.tablira_output_kind() === 1;
        let out;
        if (pixels && buffer instanceof ArrayBuffer && buffer.byteLength >= size) {
          out = new Uint8ClampedArray(buffer, 0, size);
          out.set(new Uint8Array(e.memory.buffer, e.tablira_output_data(), size));
        } else {
          out = this.#output();
        }
        if (size > (1 << 20)) e.tablira_output_release();
        if (status !== 0) throw new TabliraError(this.#decoder.decode(out), errorKinds[status - 1] ?? 'internal');
        const card = { width: e.tablira_output_width(), height: e.tablira_output_height() };
        if (pixels) {
          card.data = out instanceof Uint8ClampedArray ? out : new Uint8ClampedArray(out.buffer, out.byteOffset, out.length);
        } else {
          card.png = out;
        }
        return card;
      } finally {
        for (const [ptr] of args) e.tablira_free(ptr);
      }
    });
  }

  // Every language the engine colours, in its registry's order: { name, aliases, filenames, secondaryFilenames }.
  languages() {
    return this.#call((e) => {
      e.tablira_languages();
      return JSON.parse(this.#decoder.decode(this.#output()));
    });
  }

  // The name of the language a file of this name is drawn in, or null for plain text (the file's extension looked
  // up as the command line looks it up: "main.go" gives "Go", "Makefile" null).
  languageFor(fileName) {
    const name = this.#text(fileName ?? '', 'fileName');
    return this.#call((e) => {
      const [ptr, size] = this.#put(name);
      try {
        e.tablira_language_for(ptr, size);
        const out = this.#decoder.decode(this.#output());
        return out === '' ? null : out;
      } finally {
        e.tablira_free(ptr);
      }
    });
  }
}

export default Tablira;
