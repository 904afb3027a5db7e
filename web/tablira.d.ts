// Types of the tablira package (tablira.mjs).

/** What the engine failed with. `message` is the Spanish text the command line prints (without the date). */
export declare class TabliraError extends Error {
  readonly name: 'TabliraError';
  readonly kind: 'invalid input' | 'not found' | 'i/o' | 'limit' | 'internal';
}

/** A language the engine colours. */
export interface Language {
  /** Its name, as `languageFor` returns it. */
  name: string;
  /** Other names `lang` accepts (any letter case does). */
  aliases: string[];
  /** File-name patterns, such as `*.go`. */
  filenames: string[];
  /** Patterns that count only when no other language's pattern matches. */
  secondaryFilenames: string[];
}

/** One card to render. */
export interface RenderInput {
  /** The snippet: text, or the bytes of a file (invalid UTF-8 is drawn as the command line draws it). */
  code: string | Uint8Array;
  /** A language name or alias in any letter case, or a file name or extension; default: from `fileName`, else plain text. */
  lang?: string;
  /** The card's title; default: the base name of `fileName`, else "Code Snippet". */
  title?: string;
  /** The name of the file the code came from, as the command line's `-file`: it gives the title and the language. */
  fileName?: string;
  /** Refuse cards of more pixels than this before painting them (0 or absent: only the engine's own bounds). */
  maxPixels?: number;
}

/** A card from `renderImage`: its pixels, or its PNG when it is larger than asked for. */
export interface CardImage {
  width: number;
  height: number;
  data?: Uint8ClampedArray;
  png?: Uint8Array;
}

export interface LoadOptions {
  /** The module's bytes or a compiled module, instead of the ones the package carries. */
  wasm?: BufferSource | WebAssembly.Module;
}

export declare class Tablira {
  /** Compiles (once per process or page) and starts the engine. */
  static load(options?: LoadOptions): Promise<Tablira>;
  /** Renders a card; returns the PNG file's bytes. Throws a `TabliraError`. */
  render(input: RenderInput): Uint8Array;
  /**
   * Renders a card as pixels for a canvas: `data` holds red, green, blue and alpha (always 255) row after row, as
   * `ImageData` takes them. A card of more than `maxImagePixels` pixels (default 16 million) comes back as its PNG
   * instead, in `png`. Given an `ArrayBuffer` at least as large as the pixels in `buffer`, `data` is a view of it
   * instead of new memory. Throws a `TabliraError`.
   */
  renderImage(input: RenderInput, options?: { maxImagePixels?: number; buffer?: ArrayBuffer }): CardImage;
  /** Every language, in the registry's order. */
  languages(): Language[];
  /** The language a file of this name is drawn in (from its extension), or null for plain text. */
  languageFor(fileName: string): string | null;
}

export default Tablira;
