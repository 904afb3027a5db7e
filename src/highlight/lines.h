// The line builder: code and a language name in, numbered lines of coloured runs out. Read palette.h for the
// colours and lexers/registry.h for how a language name finds its tokenizer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/color.h"
#include "base/error.h"
#include "base/snippet.h"
#include "lexers/lexer.h"

namespace tablira {

// The tab width: tab stops lie at columns 0, 4, 8, ... from the start of each line.
inline constexpr int TabSize = 4;

// One run of text on one line, drawn in one colour. Text is UTF-8, never empty, with no tab and no line feed;
// its width in character cells is its number of code points.
struct Piece {
  std::string Text;
  tablira::Color Color;
};

using Line = std::vector<Piece>;

// What buildLines returns: at least one line, and the widest line's column count after tab expansion.
struct LineSet {
  std::vector<Line> Lines;
  std::int64_t MaxCols = 0;
};

// Returns the tokenizer for a language name, wrapped in Coalesce: the name is trimmed and lower-cased, a few
// well-known names ("go", "golang", "js", "ts", "flutter", ...) go straight to their definitions, anything else is
// looked up in the registry (names, aliases, file names such as "main.go"), and the plain-text fallback takes
// what nothing else does.
LexerPtr getLexer(std::string_view lang);

// Tokenises item.Code with the tokenizer for item.Lang and cuts the tokens into lines of Pieces, expanding tabs
// and colouring each run with tokenColor. A tokenizer that fails to start gives its error unchanged.
Result<LineSet> buildLines(const SnippetItem& item);

// Expanded text and the column reached after it.
struct Expanded {
  std::string Text;
  std::int64_t Col;
};

// Replaces each tab of s by spaces up to the next multiple of size, counting columns from startCol; every other
// code point counts one column and bad bytes become U+FFFD.
//   expandTabsWithCol("ab\tc", 4, 0) == {"ab  c", 5}
Expanded expandTabsWithCol(std::string_view s, int size, std::int64_t startCol);

}  // namespace tablira
