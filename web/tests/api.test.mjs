// The JavaScript package in Node: the same bytes as the native tool for the README's examples, the gallery and the
// inputs where the two could part (bytes that are not UTF-8, tabs, defaults, inference), the language list, and the
// errors with the command line's Spanish texts.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, readdirSync, symlinkSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';

import { decodePng, loadTablira, nativeCard, nativeFailure, packageDir, repo, tempDir } from './support.mjs';

const t = await loadTablira();

// The ```js blocks of a Markdown file.
function jsBlocks(markdown) {
  return [...markdown.matchAll(/```js\n([\s\S]*?)```/g)].map((m) => m[1]);
}

// Runs each example of a README as a program that imports the package by name, from a folder that holds the
// repository's examples; checks the lines it prints against the comments of its console.log lines, and each card
// it writes against the native tool's card for the command in its "the same card as:" comment.
function checkReadmeExamples(tt, readme) {
  const blocks = jsBlocks(readFileSync(readme, 'utf8'));
  assert.ok(blocks.length > 0, `${readme} has examples`);
  const dir = tempDir(tt, 'readme');
  mkdirSync(join(dir, 'node_modules'));
  symlinkSync(packageDir, join(dir, 'node_modules', 'tablira'));
  symlinkSync(join(repo, 'examples'), join(dir, 'examples'));
  blocks.forEach((block, i) => {
    const program = join(dir, `example${i}.mjs`);
    writeFileSync(program, block);
    const printed = execFileSync(process.execPath, [program], { cwd: dir, encoding: 'utf8' });
    const expected = [...block.matchAll(/console\.log\(.*\);\s*\/\/ (.*)$/gm)].map((m) => m[1]);
    assert.deepEqual(printed.trimEnd().split('\n').filter(Boolean), expected, `printed by example ${i}`);
    for (const m of block.matchAll(/\/\/ the same card as: tablira (.*)$/gm)) {
      const command = m[1];
      const out = command.match(/-out (\S+)/)[1];
      const reference = join(dir, 'native', out);
      mkdirSync(join(dir, 'native'), { recursive: true });
      execFileSync('bash', ['-c', `"$TOOL" ${command.replace(/-out \S+/, '-out "$REF"')}`], {
        cwd: dir,
        env: { ...process.env, TOOL: process.env.TABLIRA_NATIVE || join(repo, 'build/src/tablira'), REF: reference },
        stdio: 'ignore',
      });
      assert.ok(readFileSync(join(dir, out)).equals(readFileSync(reference)), `${out} of example ${i}`);
    }
  });
}

test('the package README examples print what they say and draw the native cards', (tt) => {
  checkReadmeExamples(tt, join(repo, 'web', 'README.md'));
});

test('the main README examples of the package draw the native cards', (tt) => {
  checkReadmeExamples(tt, join(repo, 'README.md'));
});

test('every gallery example is byte for byte the native card', (tt) => {
  const dir = tempDir(tt, 'gallery');
  for (const name of readdirSync(join(repo, 'examples'))) {
    const path = `examples/${name}`;
    const out = join(dir, `${name}.png`);
    const expected = nativeCard(['-file', path, '-out', out], { out });
    const got = t.render({ code: readFileSync(join(repo, path)), fileName: path });
    assert.ok(Buffer.from(got).equals(expected), name);
  }
});

test('inputs where the page and the tool could part give the native bytes', (tt) => {
  const dir = tempDir(tt, 'cases');
  const out = join(dir, 'card.png');
  const bytes = (...parts) => Buffer.concat(parts.map((p) => (typeof p === 'string' ? Buffer.from(p) : Buffer.from(p))));
  const cases = [
    // [what, API input, native arguments (the code on standard input)]
    ['bytes that are not UTF-8', { code: bytes('x = "', [0xff, 0xc3, 0x28, 0xe2, 0x82], '"\n'), lang: 'python' }, ['-lang', 'python']],
    ['tabs, CR LF and a byte-order mark', { code: bytes([0xef, 0xbb, 0xbf], 'a\tb\r\n\t\tc\r\n'), lang: 'go' }, ['-lang', 'go']],
    ['wide and combining characters', { code: 'const s = "日本語 e\u0301 🙂";\n', lang: 'JS', title: 'ünï.js' }, ['-lang', 'JS', '-title', 'ünï.js']],
    ['no language, no title', { code: 'SELECT 1;\n' }, []],
    ['a language by file name', { code: 'fn main() {}\n', lang: 'main.rs' }, ['-lang', 'main.rs']],
    ['title and language from a Windows path', { code: 'print(1)\n', fileName: 'C:\\src\\demo.py' }, ['-title', 'demo.py', '-lang', 'py']],
    ['a file name whose language is overridden', { code: 'a: 1\n', fileName: 'conf.json', lang: 'yaml', title: 'T' }, ['-lang', 'yaml', '-title', 'T']],
    ['a long line', { code: 'x'.repeat(3000) + '\n', lang: 'text' }, ['-lang', 'text']],
  ];
  for (const [what, input, args] of cases) {
    const code = typeof input.code === 'string' ? Buffer.from(input.code) : input.code;
    const expected = nativeCard([...args, '-out', out], { stdin: code, out });
    assert.ok(Buffer.from(t.render(input)).equals(expected), what);
  }
});

test('renderImage gives the pixels of the native card, or its PNG past the bound', (tt) => {
  const dir = tempDir(tt, 'image');
  const out = join(dir, 'card.png');
  const code = readFileSync(join(repo, 'examples', 'primes.hs'));
  const expected = nativeCard(['-file', 'examples/primes.hs', '-out', out], { out });
  const card = t.renderImage({ code, fileName: 'examples/primes.hs' });
  const decoded = decodePng(expected);
  assert.equal(card.width, decoded.width);
  assert.equal(card.height, decoded.height);
  assert.ok(Buffer.from(card.data.buffer, card.data.byteOffset, card.data.length).equals(Buffer.from(decoded.rgba)));
  const large = t.renderImage({ code, fileName: 'examples/primes.hs' }, { maxImagePixels: card.width * card.height - 1 });
  assert.equal(large.data, undefined);
  assert.ok(Buffer.from(large.png).equals(expected));
});

test('languages lists all 297 with the names the language list documents', () => {
  const languages = t.languages();
  assert.equal(languages.length, 297);
  const documented = readFileSync(join(repo, 'docs', 'languages.md'), 'utf8')
    .split('\n')
    .filter((l) => l.startsWith('| ') && !l.startsWith('| language') && !l.startsWith('|---'))
    .map((l) => l.split(' | ')[0].slice(2).replace(/^`(.*)`$/, '$1').replace(/\\\|/g, '|'));
  assert.deepEqual(languages.map((l) => l.name).sort(), documented.sort());
  const go = languages.find((l) => l.name === 'Go');
  assert.ok(go.aliases.includes('golang') && go.filenames.includes('*.go'));
});

test('languageFor looks a file name up as the command line does', () => {
  const cases = [
    ['main.go', 'Go'],
    ['src/MAIN.PY', 'Python'],
    ['C:\\proyectos\\demo.py', 'Python'],
    ['archive.tar.gz', null],
    ['Makefile', null],
    ['notes.', null],
    ['', null],
  ];
  for (const [name, language] of cases) assert.equal(t.languageFor(name), language, name);
});

test('errors carry the command line Spanish texts and leave the engine usable', () => {
  // A line too wide for any image: the native tool's failure line, without its date.
  const wide = 'x'.repeat(2_000_000);
  const expected = nativeFailure(['-lang', 'text'], { stdin: wide });
  assert.match(expected, /^Error generando la imagen output\.png: la imagen de \d+x480 píxeles es demasiado grande$/);
  assert.throws(() => t.render({ code: wide, lang: 'text' }), (err) => err.message === expected && err.kind === 'limit');
  // A bound of the caller's, in the same words: before tokenising when the text alone shows the card too large (100
  // lines), else before painting (a letter and 100 tabs are 400 columns, but the text alone tells only of 101).
  assert.throws(
    () => t.render({ code: 'a\n'.repeat(100), maxPixels: 1e6 }),
    (err) => /^Error generando la imagen output\.png: la imagen de al menos 1180x\d+ píxeles es demasiado grande$/.test(err.message),
  );
  assert.throws(
    () => t.render({ code: 'a' + '\t'.repeat(100), maxPixels: 2e6 }),
    (err) => err.message === 'Error generando la imagen output.png: la imagen de 7230x480 píxeles es demasiado grande',
  );
  assert.ok(t.render({ code: 'a' + '\t'.repeat(100), maxPixels: 4e6 }).length > 0);
  // Nothing to draw: white space only, as the command line's emptiness test sees it.
  for (const code of ['', ' \t\r\n', '\u00a0\u3000']) {
    assert.throws(() => t.render({ code }), (err) => err.kind === 'invalid input' && /código está vacío/.test(err.message));
  }
  assert.ok(t.render({ code: 'ok\n' }).length > 0);
});
