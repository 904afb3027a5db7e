// The Windows side's UTF-8 and UTF-16 conversions, which every argument and path goes through, on many random
// texts: valid text comes back as it went, anything else becomes U+FFFD and never more than that.
#include "platform/windows_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "base/utf8.h"

namespace tablira {
namespace {

// A code point from every range: ASCII, two-, three- and four-byte sequences, never a surrogate.
char32_t randomCodePoint(std::mt19937& rng) {
  switch (rng() % 4) {
    case 0: return rng() % 0x80;
    case 1: return 0x80 + rng() % (0x800 - 0x80);
    case 2: {
      char32_t c = 0x800 + rng() % (0x10000 - 0x800);
      return c >= 0xD800 && c < 0xE000 ? c - 0x800 : c;
    }
    default: return 0x10000 + rng() % (0x110000 - 0x10000);
  }
}

bool isValidUtf8(const std::string& s) {
  for (std::size_t i = 0; i < s.size();) {
    const Rune r = decodeRune(s, i);
    if (r.Value == ReplacementChar && r.Size == 1) return false;
    i += r.Size;
  }
  return true;
}

TEST(WindowsText, ValidTextRoundTrips) {
  std::mt19937 rng(20261218);
  for (int n = 0; n < 20000; ++n) {
    std::string text;
    std::size_t units = 0;
    const int length = static_cast<int>(rng() % 24);
    for (int i = 0; i < length; ++i) {
      const char32_t c = randomCodePoint(rng);
      appendRune(text, c);
      units += c >= 0x10000 ? 2 : 1;
    }
    const std::wstring wide = windows::widen(text);
    ASSERT_EQ(wide.size(), units) << text;
    ASSERT_EQ(windows::narrow(wide), text);
  }
}

TEST(WindowsText, InvalidBytesAndLoneSurrogatesBecomeReplacements) {
  std::mt19937 rng(7);
  for (int n = 0; n < 20000; ++n) {
    // Random bytes, most of them not UTF-8.
    std::string bytes;
    const int length = static_cast<int>(rng() % 16);
    for (int i = 0; i < length; ++i) bytes += static_cast<char>(rng() % 256);
    const std::wstring wide = windows::widen(bytes);
    ASSERT_LE(wide.size(), bytes.size());  // at most one unit a byte
    const std::string back = windows::narrow(wide);
    ASSERT_TRUE(isValidUtf8(back));
    if (isValidUtf8(bytes)) {
      ASSERT_EQ(back, bytes);
    } else {
      ASSERT_NE(back.find("\xEF\xBF\xBD"), std::string::npos) << "no replacement character";
    }

    // Random UTF-16 units, lone surrogates included.
    std::wstring units;
    for (int i = 0; i < length; ++i) {
      const unsigned pick = rng() % 3;
      units += static_cast<wchar_t>(pick == 0 ? 0xD800 + rng() % 0x800 : pick == 1 ? rng() % 0x80 : rng() % 0x10000);
    }
    const std::string utf8 = windows::narrow(units);
    ASSERT_TRUE(isValidUtf8(utf8));
    ASSERT_LE(utf8.size(), 3 * units.size());
  }
}

}  // namespace
}  // namespace tablira
