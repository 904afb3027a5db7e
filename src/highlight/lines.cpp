/*
 * Chooses a tokenizer for a language name and cuts its token stream into coloured lines.
 * buildLines pulls tokens up to the end marker, splits each value at line feeds and passes the
 * non-empty parts through expandTabsWithCol. It carries the column from part to part, because a
 * line can consist of several tokens and a tab's width depends on what precedes it on the line.
 */
#include "highlight/lines.h"

#include <array>
#include <utility>

#include "base/utf8.h"
#include "highlight/palette.h"
#include "lexers/registry.h"
#include "lexers/wrappers.h"

namespace tablira {

LexerPtr getLexer(std::string_view lang) {
  const std::string key = toLower(trimSpace(lang));
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 10> known = {{
      {"go", "go"},
      {"golang", "go"},
      {"js", "javascript"},
      {"javascript", "javascript"},
      {"ts", "typescript"},
      {"typescript", "typescript"},
      {"css", "css"},
      {"dart", "dart"},
      {"flutter", "dart"},
      {"html", "html"},
  }};
  const LexerRegistry& registry = globalRegistry();
  for (const auto& [name, registryName] : known) {
    if (key == name) {
      if (LexerPtr lexer = registry.getShared(registryName)) return Coalesce(std::move(lexer));
      // A known name whose definition is not registered leaves the table and is tried again below
      // under its own spelling: "golang" is looked up as "go", then as "golang", before the
      // fallback.
      break;
    }
  }
  if (!key.empty()) {
    if (LexerPtr lexer = registry.getShared(key)) return Coalesce(std::move(lexer));
  }
  return Coalesce(fallbackLexer());
}

Expanded expandTabsWithCol(std::string_view s, int size, std::int64_t startCol) {
  Expanded out{std::string(), startCol};
  out.Text.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {  // ASCII: one byte, one column
      if (b == '\t') {
        // With size 4, column 2 gives 4 - 2 = 2 spaces and column 4 gives a full 4, so a tab takes
        // at least one column. size must be positive, as it is the divisor.
        const std::int64_t n = size - out.Col % size;
        out.Text.append(static_cast<std::size_t>(n), ' ');
        out.Col += n;
      } else {
        out.Text.push_back(static_cast<char>(b));
        ++out.Col;
      }
      ++i;
      continue;
    }
    const Rune r = decodeRune(s, i);
    appendRune(out.Text, r.Value);
    i += r.Size;
    ++out.Col;
  }
  return out;
}

Result<LineSet> buildLines(const SnippetItem& item) {
  const LexerPtr lexer = getLexer(item.Lang);
  auto it = lexer->tokenise(item.Code);
  if (!it) return std::unexpected(it.error());

  LineSet set;
  set.Lines.emplace_back();
  // Grows in step with set.Lines, so back() is the column reached on the current line.
  std::vector<std::int64_t> lineCols{0};
  for (Token t = (*it)->next(); !t.isEOF(); t = (*it)->next()) {
    // Chosen once per token, so a comment that spans lines keeps its colour on each of them.
    const Color color = tokenColor(tokenCode(t.Type));
    std::string_view rest = t.Value;
    for (;;) {
      const std::size_t lf = rest.find('\n');
      // Without a line feed, lf is npos and part is the whole rest. "a\n\nb" yields three lines,
      // the middle one without pieces, and a final line feed leaves an empty last line.
      const std::string_view part = rest.substr(0, lf);
      if (!part.empty()) {
        Expanded e = expandTabsWithCol(part, TabSize, lineCols.back());
        set.Lines.back().push_back(Piece{std::move(e.Text), color});
        lineCols.back() = e.Col;
        if (e.Col > set.MaxCols) set.MaxCols = e.Col;
      }
      if (lf == std::string_view::npos) break;
      set.Lines.emplace_back();
      lineCols.push_back(0);
      rest.remove_prefix(lf + 1);
    }
  }
  return set;
}

}  // namespace tablira
