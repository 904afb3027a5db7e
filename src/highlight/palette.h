// The card's colours: hex reads a colour text, tokenColor gives the syntax colour of a token type code. Read
// lines.h next for where the colours go.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/color.h"

namespace tablira {

// Returns the opaque colour written as three hexadecimal fields of one or two digits each, red, green, blue,
// after at most one leading "#". White space before a field is skipped (it counts toward the field's width of two
// characters); a line feed where a field is expected, the end of the text or a field without a digit makes the
// reading fail, and a failed reading gives opaque white. Whatever follows the third field is ignored.
//   hex("#ff7b72") == hex("FF7B72") == {255, 123, 114, 255}
//   hex("#ff7b7") == {255, 123, 7, 255}      hex("#a b c") == {10, 11, 12, 255}
//   hex("#fff") == hex("##ff7b72") == hex("") == {255, 255, 255, 255}
Color hex(std::string_view s);

// Returns the syntax colour of token type code t, chosen by its token group t / 1000 (truncated toward zero):
// 1 keywords and 4 operators "#ff7b72", 2 names "#d2a8ff", 3 literals "#a5d6ff", 5 punctuation "#c9d1d9",
// 6 comments "#8b949e", every other group the default text colour "#e6edf3".
Color tokenColor(std::int64_t t);

}  // namespace tablira
