// The card's geometry: canvas size and every position, from the number of lines, the widest line's column count
// and the code face. Read painter.h for where the card is drawn at these positions.
#pragma once

#include <cstddef>
#include <cstdint>

#include "canvas/text.h"

namespace tablira {

// The layout values in pixels. Every length is a double, whole with the built-in fonts; numDigits, W and H are
// integers.
struct CardLayout {
  double charWidth = 0;        // width of one code column
  double lineHeight = 0;       // the code face's line height
  double stepY = 0;            // baseline to baseline: lineHeight + 18
  double headerH = 0;          // panel top to the first baseline
  std::int64_t numDigits = 0;  // characters of the widest line number, at least 2
  double lineNumW = 0;         // width of numDigits nines
  double codeWidth = 0;        // maxCols × charWidth
  double contentHeight = 0;    // (n − 1) × stepY + lineHeight
  double panelW = 0;           // at least 900
  double panelH = 0;           // at least 260
  std::int64_t W = 0;          // canvas width: panelW + 280, truncated
  std::int64_t H = 0;          // canvas height: panelH + 220, truncated
  double panelX = 0;           // panel's top-left corner
  double panelY = 0;
  double startY = 0;  // baseline of the first line
  double numX = 0;    // left edge of the line numbers
  double codeX = 0;   // x of column 0 of the code
};

// Computes the layout of a card of lineCount lines (at least 1), the widest maxCols columns wide, measuring with
// monoFace.
//   computeLayout(1, 0, mono): W 1180, H 480, panel 900 × 260, codeX 244
CardLayout computeLayout(std::size_t lineCount, std::int64_t maxCols, GlyphSource& monoFace);

}  // namespace tablira
