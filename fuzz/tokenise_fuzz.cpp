// Fuzzes tokenising and line building with every named definition and the fallback. The first two input bytes
// (big-endian) pick the definition, modulo one more than the number registered: the value past the last one picks a
// name nothing knows, hence the fallback; the rest is the code. Selector 0xFFFF followed by a name and a NUL byte
// (within 64 bytes) picks the definition by that name instead, so that kept inputs still reach their definition
// when definitions are added. The lines must spell the code. Under AFL++ each
// definition's colour transitions count as coverage too (fuzz::feedback), so inputs that reach new states of a
// definition are kept although the definitions are data.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_util.h"
#include "highlight/lines.h"
#include "lexers/registry.h"

using namespace tablira;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  globalRegistry();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const auto& lexers = globalRegistry().lexers();
  std::size_t pick = fuzz::selector(data) % (lexers.size() + 1);
  SnippetItem item;
  item.Lang = pick < lexers.size() ? lexers[pick]->config().Name : std::string("no such language");
  item.Title = "fuzz";
  std::string_view code(reinterpret_cast<const char*>(data + 2), size - 2);
  if (fuzz::selector(data) == 0xFFFF) {
    if (const std::size_t nul = code.substr(0, 64).find('\0'); nul != std::string_view::npos) {
      item.Lang = code.substr(0, nul);
      code.remove_prefix(nul + 1);
      pick = lexers.size() + 1;  // feedback of its own
    }
  }
  item.Code = code;

  const Result<LineSet> lines = buildLines(item);
  if (!lines) {
    fuzz::require(!lines.error().message().empty(), "a tokenizer error says why");
    return 0;
  }
  fuzz::require(!lines->Lines.empty(), "there is at least one line");
  std::int64_t widest = 0;
  std::string drawn;  // the lines' pieces, lines joined by line feeds
  std::uint64_t previous = 0;
  for (const Line& line : lines->Lines) {
    if (&line != &lines->Lines.front()) drawn += '\n';
    std::int64_t cols = 0;
    for (const Piece& piece : line) {
      // Feedback from the definition's side: each pair of colours that follow one another, per definition.
      const std::uint64_t colour =
          std::uint64_t{piece.Color.R} << 16 | std::uint64_t{piece.Color.G} << 8 | piece.Color.B;
      fuzz::feedback(pick << 48 | previous << 24 | colour);
      previous = colour;
      fuzz::require(!piece.Text.empty(), "pieces are never empty");
      fuzz::require(piece.Text.find_first_of("\t\n") == std::string::npos, "pieces hold no tab or line feed");
      cols += static_cast<std::int64_t>(fuzz::codePoints(piece.Text));
      drawn += piece.Text;
    }
    widest = cols > widest ? cols : widest;
  }
  fuzz::require(widest == lines->MaxCols, "MaxCols is the widest line's column count");

  // The pieces spell the code: line endings normalised, bad bytes as U+FFFD, tabs expanded; a line feed the
  // definition appended may show as one more, empty, line.
  const std::string text = fuzz::spelledText(item.Code);
  std::string expected;
  for (std::size_t start = 0;;) {
    const std::size_t lf = text.find('\n', start);
    expected += expandTabsWithCol(std::string_view(text).substr(start, lf - start), TabSize, 0).Text;
    if (lf == std::string::npos) break;
    expected += '\n';
    start = lf + 1;
  }
  fuzz::require(drawn == expected || drawn == expected + "\n", "the lines spell the code");
  return 0;
}
