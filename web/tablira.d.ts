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

export interface LoadOptions {
  /** The module's bytes or a compiled module, instead of the ones the package carries. */
  wasm?: BufferSource | WebAssembly.Module;
}

export declare class Tablira {
  /** Compiles (once per process or page) and starts the engine. */
  static load(options?: LoadOptions): Promise<Tablira>;
  /** Renders a card; returns the PNG file's bytes. Throws a `TabliraError`. */
  render(input: RenderInput): Uint8Array;
  /** Every language, in the registry's order. */
  languages(): Language[];
  /** The language a file of this name is drawn in (from its extension), or null for plain text. */
  languageFor(fileName: string): string | null;
}

export default Tablira;
