#include "base/utf8.h"

#include <gtest/gtest.h>

namespace tablira {
namespace {

TEST(Utf8, TrimSpaceKeepsWhatIsNotWhiteSpace) {
  struct Case {
    std::string in;
    std::string want;
  } cases[] = {
      {" \t\r\n x \n", "x"},
      {"\xC2\xA0\xE3\x80\x80x\xE3\x80\x80", "x"},    // U+00A0, U+3000
      {"\xE2\x80\x8B", "\xE2\x80\x8B"},              // U+200B is not white space
      {"\xEF\xBB\xBF", "\xEF\xBB\xBF"},              // nor is the byte-order mark
      {" \xFF ", "\xFF"},                            // a bad byte is not white space
      {"\xE2\x80\x8A\xE2\x80\xA8\xE2\x80\xAF", ""},  // U+200A, U+2028, U+202F
      {"\xC2\x85\xE1\x9A\x80\xE2\x81\x9F", ""},      // U+0085, U+1680, U+205F
      {"a \xE2\x80 ", "a \xE2\x80"},                 // a truncated sequence at the end stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(trimSpace(c.in), c.want);
  }
}

TEST(Utf8, DecodeRejectsMalformedSequencesOneByteAtATime) {
  struct Case {
    std::string in;
    char32_t value;
    std::size_t size;
  } cases[] = {
      {"a", 'a', 1},
      {"\xC3\xA9", 0xE9, 2},
      {"\xE2\x82\xAC", 0x20AC, 3},
      {"\xF0\x9F\x98\x80", 0x1F600, 4},
      {"\xC0\xAF", ReplacementChar, 1},          // overlong
      {"\xED\xA0\x80", ReplacementChar, 1},      // surrogate
      {"\xF4\x90\x80\x80", ReplacementChar, 1},  // above U+10FFFF
      {"\xE2\x82", ReplacementChar, 1},          // truncated
      {"\x80", ReplacementChar, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    Rune r = decodeRune(c.in, 0);
    EXPECT_EQ(r.Value, c.value);
    EXPECT_EQ(r.Size, c.size);
  }
  EXPECT_EQ(toValidUtf8("a\xFF"
                        "b\xE2\x82"),
            "a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(countRunes("\xC3\xA9\xFFx"), 3u);
}

TEST(Utf8, ToLowerUsesUnicodeSimpleMapping) {
  EXPECT_EQ(toLower("GoLang"), "golang");
  EXPECT_EQ(toLower("\xC3\x89T\xC3\x89"), "\xC3\xA9t\xC3\xA9");                // ÉTÉ
  EXPECT_EQ(toLower("\xCE\xA3\xD0\x96"), "\xCF\x83\xD0\xB6");                  // Σ Ж
  EXPECT_EQ(toLower("\xC4\x80\xC4\x81\xC4\x82"), "\xC4\x81\xC4\x81\xC4\x83");  // Ā ā Ă
  EXPECT_EQ(toLower("\xE2\x84\xAA"), "k");                                     // Kelvin sign
  EXPECT_EQ(toLower("x\xFF"), "x\xEF\xBF\xBD");
}

}  // namespace
}  // namespace tablira
