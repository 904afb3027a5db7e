/*
 * Pins how a snippet turns into coloured display lines. buildLines gets the language text and the
 * code, and describe flattens the returned LineSet into one string, so a table row can state the
 * pieces, their colours and the line breaks together. Language lookup and tab expansion have
 * tables of their own, so a failure there can be told from one in line building.
 */
#include "highlight/lines.h"

#include <gtest/gtest.h>

#include "highlight/palette.h"

namespace tablira {
namespace {

// Lines as text: pieces joined by "|", lines by " / ", each piece tagged with a colour letter
// (d default, k keyword, n name, l literal, p punctuation, c comment).
std::string describe(const LineSet& set) {
  // Any other colour reads as '?', which no expected string contains, so a changed palette colour
  // fails the comparison.
  auto letter = [](const Color& c) {
    if (c == hex("#ff7b72")) return 'k';
    if (c == hex("#d2a8ff")) return 'n';
    if (c == hex("#a5d6ff")) return 'l';
    if (c == hex("#c9d1d9")) return 'p';
    if (c == hex("#8b949e")) return 'c';
    if (c == hex("#e6edf3")) return 'd';
    return '?';
  };
  std::string out;
  for (std::size_t i = 0; i < set.Lines.size(); ++i) {
    // Separators go between lines only, so a trailing newline shows as a final " / " with nothing
    // after it: "\n\n" makes three empty lines.
    if (i > 0) out += " / ";
    for (std::size_t j = 0; j < set.Lines[i].size(); ++j) {
      if (j > 0) out += "|";
      out += letter(set.Lines[i][j].Color);
      out += ":" + set.Lines[i][j].Text;
    }
  }
  return out;
}

TEST(Lines, BuildLines) {
  struct Case {
    std::string lang;
    std::string code;
    std::string lines;
    std::int64_t maxCols;
  } cases[] = {
      {"", "x", "d:x", 1},
      {"", "", "", 0},
      {"", "a\tb\n", "d:a   b / ", 5},
      {"", "a\r\nb", "d:a / d:b", 1},
      {"", "a\rb", "d:a / d:b", 1},
      {"", "\tx", "d:    x", 5},
      {"", "ab\tc", "d:ab  c", 5},
      {"", "abcd\te", "d:abcd    e", 9},
      {"", "\xC3\xA9\tx", "d:\xC3\xA9   x", 5},
      {"", "a\xFF", "d:a\xEF\xBF\xBD", 2},
      {"", "\n\n", " /  / ", 0},
      {"go", "x = 1\n", "n:x|d: |p:=|d: |l:1 / ", 5},
      {"go", "x // done", "n:x|d: |c:// done", 9},
      {"js", "x = 1 // done", "n:x|d: |k:=|d: |l:1|d: |c:// done / ", 13},
      {"js", "x = 1", "n:x|d: |k:=|d: |l:1", 5},
      // A tab inside a later token continues from the line's column, not the token's.
      {"go", "ab\t\"c\td\"", "n:ab|d:  |l:\"c  d\"", 10},
      {"  GoLang ", "f()", "n:f|p:()", 3},
      {"MAIN.GO", "nil", "k:nil", 3},
      {"zzz", "nil", "d:nil", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang + ": " + c.code);
    auto set = buildLines(SnippetItem{c.lang, "t", c.code});
    ASSERT_TRUE(set) << set.error().message();
    EXPECT_EQ(describe(*set), c.lines);
    EXPECT_EQ(set->MaxCols, c.maxCols);
  }
}

TEST(Lines, FallbackGivesOnePiecePerLineHoweverLong) {
  std::string code;
  // Each line has 20 bytes plus the digits of i, so the text is 8000 + 1090 = 9090 bytes. Its last
  // newline opens an empty 401st line, which the loop over piece counts leaves out.
  for (int i = 0; i < 400; ++i) code += "line " + std::to_string(i) + " of plain text\n";
  ASSERT_GT(code.size(), 8192u);
  auto set = buildLines(SnippetItem{"", "t", code});
  ASSERT_TRUE(set);
  ASSERT_EQ(set->Lines.size(), 401u);
  for (std::size_t i = 0; i < 400; ++i) EXPECT_EQ(set->Lines[i].size(), 1u) << i;
}

// Lookup trims blanks, ignores case and takes names, aliases and file names; empty or unknown text
// yields a lexer named "fallback".
TEST(Lines, GetLexerTable) {
  struct Case {
    std::string lang;
    std::string name;
  } cases[] = {
      {"go", "Go"},
      {"GOLANG", "Go"},
      {" js\t", "JavaScript"},
      {"ts", "TypeScript"},
      {"typescript", "TypeScript"},
      {"flutter", "Dart"},
      {"dart", "Dart"},
      {"css", "CSS"},
      {"html", "HTML"},
      {"main.go", "Go"},
      {"", "fallback"},
      {"zzz", "fallback"},
      {"go-template", "Go Template"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    EXPECT_EQ(getLexer(c.lang)->config().Name, c.name);
  }
}

// A tab fills up to the next multiple of four, counted from the start column: "x\t" from 3 reaches
// 4 with the x, then adds four spaces to end at 8.
TEST(Lines, ExpandTabsWithCol) {
  struct Case {
    std::string in;
    std::int64_t start;
    std::string out;
    std::int64_t col;
  } cases[] = {
      {"ab\tc", 0, "ab  c", 5},
      {"\t", 2, "  ", 4},
      {"\t", 4, "    ", 8},
      {"x\t", 3, "x    ", 8},
      {"\xE4\xB8\xAD\t", 0, "\xE4\xB8\xAD   ", 4},  // a wide character still counts one column
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    Expanded e = expandTabsWithCol(c.in, TabSize, c.start);
    EXPECT_EQ(e.Text, c.out);
    EXPECT_EQ(e.Col, c.col);
  }
}

}  // namespace
}  // namespace tablira
