#include "highlight/palette.h"

#include <cstddef>

#include "base/utf8.h"

namespace tablira {

namespace {

constexpr Color White{255, 255, 255, 255};

// Reads code points from a text with a limit on how many may be taken, the way a scan field of fixed width does:
// once the limit is reached the text looks ended.
class FieldScanner {
 public:
  explicit FieldScanner(std::string_view s) : s_(s) {}

  static constexpr char32_t End = 0xFFFFFFFF;

  // Starts a field of at most width code points, white space before it included.
  void startField(std::size_t width) { limit_ = count_ + width; }

  char32_t next() {
    if (pos_ >= s_.size() || count_ >= limit_) {
      lastSize_ = 0;
      return End;
    }
    const Rune r = decodeRune(s_, pos_);
    pos_ += r.Size;
    lastSize_ = r.Size;
    ++count_;
    return r.Value;
  }

  // Gives back the code point that next() just returned (not after End).
  void unread() {
    pos_ -= lastSize_;
    --count_;
    lastSize_ = 0;
  }

 private:
  std::string_view s_;
  std::size_t pos_ = 0;
  std::size_t count_ = 0;
  std::size_t limit_ = 0;
  std::size_t lastSize_ = 0;
};

int hexDigitValue(char32_t c) {
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
  return -1;
}

// Reads one field of width two: skipped white space, then one or two hexadecimal digits. Returns -1 on failure.
int scanField(FieldScanner& in) {
  in.startField(2);
  for (;;) {
    const char32_t c = in.next();
    if (c == FieldScanner::End) break;
    if (c == '\n') return -1;
    if (!isWhiteSpace(c)) {
      in.unread();
      break;
    }
  }
  const char32_t first = in.next();
  if (first == FieldScanner::End) return -1;
  int value = hexDigitValue(first);
  if (value < 0) return -1;
  const char32_t second = in.next();
  if (second == FieldScanner::End) return value;
  const int low = hexDigitValue(second);
  if (low < 0) {
    in.unread();
    return value;
  }
  return value * 16 + low;
}

}  // namespace

Color hex(std::string_view s) {
  if (!s.empty() && s.front() == '#') s.remove_prefix(1);
  FieldScanner in(s);
  int channels[3];
  for (int& channel : channels) {
    channel = scanField(in);
    if (channel < 0) return White;
  }
  return Color{static_cast<std::uint8_t>(channels[0]), static_cast<std::uint8_t>(channels[1]),
               static_cast<std::uint8_t>(channels[2]), 255};
}

Color tokenColor(std::int64_t t) {
  switch (t / 1000) {  // C++ integer division truncates toward zero: -999 / 1000 == 0
    case 1:            // keywords
    case 4:            // operators
      return hex("#ff7b72");
    case 2:  // names
      return hex("#d2a8ff");
    case 3:  // literals
      return hex("#a5d6ff");
    case 5:  // punctuation
      return hex("#c9d1d9");
    case 6:  // comments
      return hex("#8b949e");
    default:  // special codes, generic markup, text and anything unknown
      return hex("#e6edf3");
  }
}

}  // namespace tablira
