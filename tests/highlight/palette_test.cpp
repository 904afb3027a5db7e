#include "highlight/palette.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace tablira {

namespace {

// Shows a colour as "(r, g, b, a)" so that a failure reads plainly.
std::string show(const Color& c) {
  return "(" + std::to_string(c.R) + ", " + std::to_string(c.G) + ", " + std::to_string(c.B) + ", " +
         std::to_string(c.A) + ")";
}

constexpr Color White{255, 255, 255, 255};

TEST(Palette, Hex) {
  struct Case {
    std::string S;
    Color Want;
  };
  const Case cases[] = {
      {"#ff7b72", {255, 123, 114, 255}},
      {"ff7b72", {255, 123, 114, 255}},
      {"#FF7B72", {255, 123, 114, 255}},
      {"#e6edf3", {230, 237, 243, 255}},
      {"#000000", {0, 0, 0, 255}},
      {"#ff7b7", {255, 123, 7, 255}},    // the last field has one digit
      {"#12345678", {18, 52, 86, 255}},  // trailing text is ignored
      {"#123456zz", {18, 52, 86, 255}},
      {"#a b c", {10, 11, 12, 255}},  // a space before a field is skipped; a field stops at a space
      {"#\ta\rb\vc", {10, 11, 12, 255}},
      {"# a\u00A0b\u3000c", {10, 11, 12, 255}},  // Unicode spaces count as one character each
      {" abcdef", {10, 188, 222, 255}},          // the space takes one of the first field's two characters
      // Failures give opaque white, whatever was read before.
      {"#fff", White},  // blue finds the end of the text
      {"##ff7b72", White},
      {"", White},
      {"#", White},
      {"#zz0000", White},
      {"#1g2h3", White},     // a field with no digit
      {"#ff\n7b72", White},  // a line feed where a field is expected
      {"#ff\r\n7b72", White},
      {"\nff7b72", White},
      {"#a  b c", White},  // two spaces use up the field's width before a digit
      {"  ff7b72", White},
      {"#ff-7b72", White},  // no sign
      {"#ff+7b72", White},
      {"#ff\3777b72", White},  // a bad byte (octal 377) is no digit and no space
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.S);
    EXPECT_EQ(show(hex(c.S)), show(c.Want));
  }
}

TEST(Palette, TokenColorByGroup) {
  const Color keyword{255, 123, 114, 255};
  const Color name{210, 168, 255, 255};
  const Color literal{165, 214, 255, 255};
  const Color punctuation{201, 209, 217, 255};
  const Color comment{139, 148, 158, 255};
  const Color text{230, 237, 243, 255};
  struct Case {
    std::int64_t T;
    Color Want;
  };
  const Case cases[] = {
      {1000, keyword}, {1006, keyword}, {4001, keyword}, {4002, keyword},   {2000, name},        {2301, name},
      {2999, name},    {3108, literal}, {3204, literal}, {3000, literal},   {5000, punctuation}, {6000, comment},
      {6100, comment}, {6101, comment}, {999, text},     {0, text},         {-1, text},          {-11, text},
      {-14, text},     {-999, text},    {-1000, text},   {-4000, text},     {7004, text},        {8000, text},
      {8003, text},    {9000, text},    {100000, text},  {INT64_MIN, text}, {INT64_MAX, text},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.T);
    EXPECT_EQ(show(tokenColor(c.T)), show(c.Want));
  }
}

}  // namespace
}  // namespace tablira
