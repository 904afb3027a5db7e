// Fuzzes tokenising and line building with every named definition and the fallback. The first input byte picks
// the definition (a value past the last one picks a name nothing knows, hence the fallback); the rest is the code.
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
  if (size == 0) return 0;
  const auto& lexers = globalRegistry().lexers();
  const std::size_t pick = data[0] % (lexers.size() + 1);
  SnippetItem item;
  item.Lang = pick < lexers.size() ? lexers[pick]->config().Name : std::string("no such language");
  item.Title = "fuzz";
  item.Code.assign(reinterpret_cast<const char*>(data + 1), size - 1);

  const Result<LineSet> lines = buildLines(item);
  if (!lines) {
    fuzz::require(!lines.error().message().empty(), "a tokenizer error says why");
    return 0;
  }
  fuzz::require(!lines->Lines.empty(), "there is at least one line");
  std::int64_t widest = 0;
  for (const Line& line : lines->Lines) {
    std::int64_t cols = 0;
    for (const Piece& piece : line) {
      fuzz::require(!piece.Text.empty(), "pieces are never empty");
      fuzz::require(piece.Text.find_first_of("\t\n") == std::string::npos, "pieces hold no tab or line feed");
      cols += static_cast<std::int64_t>(fuzz::codePoints(piece.Text));
    }
    widest = cols > widest ? cols : widest;
  }
  fuzz::require(widest == lines->MaxCols, "MaxCols is the widest line's column count");
  return 0;
}
