#include "canvas/text.h"

#include <algorithm>
#include <cmath>

#include "base/utf8.h"
#include "canvas/fixed_point.h"
#include "canvas/path.h"

namespace tablira {

TextSize measureText(GlyphSource& face, std::string_view text) {
  const std::int32_t total = face.textAdvance(text);
  return TextSize{static_cast<double>(total >> 6), face.fontHeight()};  // arithmetic shift: rounds down
}

RowSpan textRows(GlyphSource& face, double baselineY) {
  const InkExtent ink = face.inkExtent();
  const auto base = static_cast<std::int64_t>(std::floor(baselineY));
  // One extra row each way covers the pen's fraction of a pixel.
  return RowSpan{base - ink.Above - 1, base + ink.Below + 2};
}

void drawText(Band& band, GlyphSource& face, std::string_view text, double x, double y, double ax, double ay,
              const Premul16& color) {
  const double w = ax == 0 ? 0 : measureText(face, text).Width;
  std::int64_t penX = toPen(x - ax * w);
  const std::int64_t penY = toPen(y + ay * face.fontHeight());
  bool havePrevious = false;
  char32_t previous = 0;
  for (std::size_t i = 0; i < text.size();) {
    const Rune r = decodeRune(text, i);
    i += r.Size;
    if (havePrevious) penX += face.kerning(previous, r.Value);
    const GlyphMask g = face.glyph(penX, penY, r.Value);
    if (!g.Found) continue;
    // Composite the part of the rectangle that lies on the band and the canvas.
    const std::int64_t rowBegin = std::max(g.Top, band.top());
    const std::int64_t rowEnd = std::min(g.Top + g.Height, band.bottom());
    const std::int64_t colBegin = std::max<std::int64_t>(g.Left, 0);
    const std::int64_t colEnd = std::min(g.Left + g.Width, band.width());
    for (std::int64_t row = rowBegin; row < rowEnd; ++row) {
      const std::uint8_t* mask = g.Coverage + (row - g.Top) * g.Width;
      std::uint8_t* px = band.row(row);
      for (std::int64_t col = colBegin; col < colEnd; ++col) {
        const std::uint8_t b = mask[col - g.Left];
        if (b != 0) compositeMask(px + col * 4, color, b);  // a zero byte leaves the pixel as it was
      }
    }
    penX += g.Advance;
    previous = r.Value;
    havePrevious = true;
  }
}

}  // namespace tablira
