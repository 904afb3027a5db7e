// A code card made the way the JavaScript ecosystem makes one: shiki colours the file with a bundled dark theme
// and the grammar of its language, the card is laid out as SVG text (a gradient background, a rounded panel,
// window dots, a title, line numbers) and @resvg/resvg-js rasterises it with DejaVu Sans Mono, system fonts off.
// Used by bench/compare.sh as a whole-process peer:   node render.mjs FILE OUT.png
import { readFileSync, writeFileSync } from "node:fs";
import { basename, dirname, extname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { codeToTokens } from "shiki";
import { Resvg } from "@resvg/resvg-js";

const [file, out] = process.argv.slice(2);
if (!file || !out) {
  console.error("usage: node render.mjs FILE OUT.png");
  process.exit(2);
}
const fonts = join(dirname(fileURLToPath(import.meta.url)), "..", "..", "fonts");
const languages = { py: "python", js: "javascript", mjs: "javascript", ts: "typescript", go: "go", c: "c",
  h: "cpp", cc: "cpp", cpp: "cpp", hpp: "cpp", rs: "rust", java: "java", rb: "ruby", sh: "bash" };
const lang = languages[extname(file).slice(1)] ?? "text";
const theme = "github-dark";

// The card's geometry, the same as tablira's: 28 px text, 51 px lines, a gutter as wide as the largest number.
const size = 28, lineHeight = 51;
const advance = size * 1233 / 2048;  // DejaVu Sans Mono: every glyph advances 1233 of 2048 units
const marginX = 150, marginY = 120, padLeft = 30, gap = 24, padRight = 54, titleBar = 56, padTop = 16, padBottom = 32;

const code = readFileSync(file, "utf8").replace(/\t/g, "    ");
const { tokens, fg, bg } = await codeToTokens(code, { lang, theme });
const columns = Math.max(1, ...tokens.map((line) => line.reduce((n, t) => n + [...t.content].length, 0)));
const gutter = String(tokens.length).length * advance;
const panelW = Math.ceil(padLeft + gutter + gap + columns * advance + padRight);
const panelH = titleBar + padTop + tokens.length * lineHeight + padBottom;
const width = panelW + 2 * marginX, height = panelH + 2 * marginY;

const escape = (s) => s.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
const parts = [];
parts.push(`<svg xmlns="http://www.w3.org/2000/svg" xml:space="preserve" width="${width}" height="${height}">`,
  `<defs><linearGradient id="bg" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#0f172a"/>`,
  `<stop offset="1" stop-color="#1e1b4b"/></linearGradient></defs>`,
  `<rect width="${width}" height="${height}" fill="url(#bg)"/>`,
  `<rect x="${marginX}" y="${marginY}" width="${panelW}" height="${panelH}" rx="20" fill="${bg}" `,
  `stroke="#30363d" stroke-width="2"/>`);
["#ff5f56", "#ffbd2e", "#27c93f"].forEach((c, i) =>
  parts.push(`<circle cx="${marginX + 28 + i * 24}" cy="${marginY + titleBar / 2}" r="8" fill="${c}"/>`));
parts.push(`<text x="${marginX + panelW / 2}" y="${marginY + titleBar / 2 + 7}" text-anchor="middle" `,
  `font-family="DejaVu Sans" font-size="20" fill="#8b949e">${escape(basename(file))}</text>`);
const numberRight = marginX + padLeft + gutter, textLeft = numberRight + gap;
parts.push(`<g font-family="DejaVu Sans Mono" font-size="${size}">`);
tokens.forEach((line, i) => {
  const y = marginY + titleBar + padTop + i * lineHeight + 36;
  parts.push(`<text x="${numberRight}" y="${y}" text-anchor="end" fill="#6e7681">${i + 1}</text>`);
  if (!line.length) return;
  parts.push(`<text x="${textLeft}" y="${y}">`);
  for (const t of line) {
    const style = (t.fontStyle & 1 ? ` font-style="italic"` : "") + (t.fontStyle & 2 ? ` font-weight="bold"` : "");
    parts.push(`<tspan fill="${t.color ?? fg}"${style}>${escape(t.content)}</tspan>`);
  }
  parts.push(`</text>`);
});
parts.push(`</g></svg>`);

const resvg = new Resvg(parts.join(""), {
  font: {
    loadSystemFonts: false,
    fontFiles: [join(fonts, "DejaVuSansMono.ttf"), join(fonts, "DejaVuSans.ttf")],
    defaultFontFamily: "DejaVu Sans Mono",
    monospaceFamily: "DejaVu Sans Mono",
  },
});
writeFileSync(out, resvg.render().asPng());
