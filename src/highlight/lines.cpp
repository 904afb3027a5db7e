#include "highlight/lines.h"

#include "base/utf8.h"

namespace tablira {

Expanded expandTabsWithCol(std::string_view s, int size, std::int64_t startCol) {
  Expanded out{std::string(), startCol};
  out.Text.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    Rune r = decodeRune(s, i);
    i += r.Size;
    if (r.Value == '\t') {
      std::int64_t n = size - out.Col % size;
      out.Text.append(static_cast<std::size_t>(n), ' ');
      out.Col += n;
    } else {
      appendRune(out.Text, r.Value);
      ++out.Col;
    }
  }
  return out;
}

// Interim until the tokenizer lands: every line is one run in the default text colour.
Result<LineSet> buildLines(const SnippetItem& item) {
  LineSet set;
  set.Lines.emplace_back();
  std::int64_t col = 0;
  std::string_view code = item.Code;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= code.size(); ++i) {
    if (i == code.size() || code[i] == '\n') {
      std::string_view part = code.substr(start, i - start);
      if (!part.empty() && part.back() == '\r') part.remove_suffix(1);
      if (!part.empty()) {
        Expanded e = expandTabsWithCol(part, TabSize, 0);
        set.Lines.back().push_back(Piece{std::move(e.Text), Color{230, 237, 243, 255}});
        col = e.Col;
        if (col > set.MaxCols) set.MaxCols = col;
      }
      if (i < code.size()) set.Lines.emplace_back();
      start = i + 1;
    }
  }
  return set;
}

}  // namespace tablira
