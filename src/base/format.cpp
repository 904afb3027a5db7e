/*
 * Builds the quoted text in one pass, decoding with decodeRune and writing each code point either
 * as an escape or back through appendRune.
 */
#include "base/format.h"

#include <cstdio>

#include "base/utf8.h"

namespace tablira {

std::string quote(std::string_view s) {
  std::string out = "\"";
  char buf[16];
  for (std::size_t i = 0; i < s.size();) {
    Rune r = decodeRune(s, i);
    // A genuine U+FFFD decodes with Size 3 and is kept; Size 1 marks a bad byte, whose raw value
    // is shown: 0xFF becomes \xff.
    if (r.Value == ReplacementChar && r.Size == 1) {
      std::snprintf(buf, sizeof buf, "\\x%02x", static_cast<unsigned char>(s[i]));
      out += buf;
      i += 1;
      continue;
    }
    // Must come before the switch, whose continue statements go straight to the next pass of the
    // for loop.
    i += r.Size;
    switch (r.Value) {
      case '\a': out += "\\a"; continue;
      case '\b': out += "\\b"; continue;
      case '\f': out += "\\f"; continue;
      case '\n': out += "\\n"; continue;
      case '\r': out += "\\r"; continue;
      case '\t': out += "\\t"; continue;
      case '\v': out += "\\v"; continue;
      case '"': out += "\\\""; continue;
      case '\\': out += "\\\\"; continue;
      default: break;
    }
    if (r.Value < 0x20 || r.Value == 0x7F) {
      std::snprintf(buf, sizeof buf, "\\x%02x", static_cast<unsigned>(r.Value));
      out += buf;
    } else if ((r.Value >= 0x80 && r.Value < 0xA0) || r.Value == 0xAD || (r.Value >= 0x2028 && r.Value <= 0x2029) ||
               r.Value == 0xFEFF || (r.Value >= 0x200B && r.Value <= 0x200F)) {
      std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(r.Value));
      out += buf;
    } else {
      appendRune(out, r.Value);
    }
  }
  out += '"';
  return out;
}

}  // namespace tablira
