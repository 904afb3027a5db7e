/*
 * Runs computeLayout with the built-in monospaced face over a table of line and column counts, and
 * compares the fields of each result with fixed numbers.
 */
#include "render/layout.h"

#include <gtest/gtest.h>

#include "built_in_faces.h"
#include "render/face.h"
#include "render/fonts.h"

namespace tablira {
namespace {

using testing_faces::monoFace;

TEST(Layout, WorkedExamples) {
  // Rows sit on both sides of each step. With 2 digits, 44 columns need 34 + 748 + 116 = 898 and
  // stay at the panel width of 900, while 45 columns give 915. Two lines need 84 + 142 = 226 and
  // stay at the height of 260, while three give 277. The hundredth line adds a digit of 17 px, so
  // codeX moves from 244 to 261.
  struct Case {
    std::size_t n;
    std::int64_t maxCols;
    std::int64_t numDigits;
    double lineNumW, codeWidth, contentHeight, panelW, panelH;
    std::int64_t W, H;
    double codeX;
  } cases[] = {
      {1, 0, 2, 34, 0, 33, 900, 260, 1180, 480, 244},           {2, 44, 2, 34, 748, 84, 900, 260, 1180, 480, 244},
      {3, 45, 2, 34, 765, 135, 915, 277, 1195, 497, 244},       {9, 40, 2, 34, 680, 441, 900, 583, 1180, 803, 244},
      {10, 40, 2, 34, 680, 492, 900, 634, 1180, 854, 244},      {10, 80, 2, 34, 1360, 492, 1510, 634, 1790, 854, 244},
      {99, 45, 2, 34, 765, 5031, 915, 5173, 1195, 5393, 244},   {100, 44, 3, 51, 748, 5082, 915, 5224, 1195, 5444, 261},
      {1000, 0, 4, 68, 0, 50982, 900, 51124, 1180, 51344, 278},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.n << " lines, " << c.maxCols << " columns");
    const CardLayout l = computeLayout(c.n, c.maxCols, monoFace());
    EXPECT_EQ(l.charWidth, 17);
    EXPECT_EQ(l.lineHeight, 33);
    EXPECT_EQ(l.stepY, 51);
    EXPECT_EQ(l.headerH, 96);
    EXPECT_EQ(l.numDigits, c.numDigits);
    EXPECT_EQ(l.lineNumW, c.lineNumW);
    EXPECT_EQ(l.codeWidth, c.codeWidth);
    EXPECT_EQ(l.contentHeight, c.contentHeight);
    EXPECT_EQ(l.panelW, c.panelW);
    EXPECT_EQ(l.panelH, c.panelH);
    EXPECT_EQ(l.W, c.W);
    EXPECT_EQ(l.H, c.H);
    EXPECT_EQ(l.panelX, 140);
    EXPECT_EQ(l.panelY, 110);
    EXPECT_EQ(l.startY, 206);
    EXPECT_EQ(l.numX, 186);
    EXPECT_EQ(l.codeX, c.codeX);
  }
}

}  // namespace
}  // namespace tablira
