/*
 * Measures a space and a run of nines with the code face, builds sizes outward from text to panel
 * to canvas, then derives positions from the fixed margins, so later assignments depend on earlier
 * ones.
 */
#include "render/layout.h"

#include <algorithm>
#include <string>

namespace tablira {

CardLayout computeLayout(std::size_t lineCount, std::int64_t maxCols, GlyphSource& monoFace) {
  constexpr double headerH = 96;
  constexpr double numberColumnLeft = 46;  // panel's left edge to the line numbers
  constexpr double numberGap = 24;
  constexpr double panelPaddingRight = 46;
  constexpr double panelPaddingBottom = 46;
  constexpr double panelMinW = 900;
  constexpr double panelMinH = 260;
  constexpr double marginX = 140;
  constexpr double marginY = 110;

  CardLayout l;
  const TextSize cell = measureText(monoFace, " ");
  l.charWidth = cell.Width;
  l.lineHeight = cell.Height;
  l.stepY = l.lineHeight + 18;
  l.headerH = headerH;
  // 7 lines still reserve two digits; 1000 lines take four.
  l.numDigits = std::max<std::int64_t>(2, static_cast<std::int64_t>(std::to_string(lineCount).size()));
  l.lineNumW = measureText(monoFace, std::string(static_cast<std::size_t>(l.numDigits), '9')).Width;
  l.codeWidth = static_cast<double>(maxCols) * l.charWidth;
  // The subtraction is unsigned: a lineCount of 0 would wrap to a huge height.
  l.contentHeight = static_cast<double>(lineCount - 1) * l.stepY + l.lineHeight;
  l.panelW = numberColumnLeft + l.lineNumW + numberGap + l.codeWidth + panelPaddingRight;
  l.panelH = headerH + l.contentHeight + panelPaddingBottom;
  // The minimums leave codeX alone, so spare width falls to the right of the code: with numbers 34
  // wide and no columns, 46 + 34 + 24 + 0 + 46 = 150 becomes 900.
  if (l.panelW < panelMinW) l.panelW = panelMinW;
  if (l.panelH < panelMinH) l.panelH = panelMinH;
  l.W = static_cast<std::int64_t>(l.panelW + 2 * marginX);
  l.H = static_cast<std::int64_t>(l.panelH + 2 * marginY);
  l.panelX = marginX;
  l.panelY = marginY;
  l.startY = l.panelY + headerH;
  l.numX = l.panelX + numberColumnLeft;
  l.codeX = l.numX + l.lineNumW + numberGap;
  return l;
}

}  // namespace tablira
