/*
 * Draws a card band by band from shapes that are computed once. CardPainter::make builds the
 * outlines and the gradient in canvas coordinates, and paintBand replays them in a fixed order on
 * whichever band it is given, followed by the title and the code lines. Nothing is carried from
 * one band to the next, so each band's pixels follow from its position alone. The faces and lines
 * are held by pointer and must stay where they are while the painter is in use.
 */
#include "render/painter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/utf8.h"
#include "highlight/palette.h"

namespace tablira {

namespace {

constexpr double cornerRadius = 28;
constexpr double headerBarH = 64;
constexpr double borderWidth = 2;
constexpr double titleY = 147;  // the title's anchor: half the title font's height above its baseline
constexpr double dotX = 168, dotY = 142, dotStep = 22, dotRadius = 7;

// Translucent whites, straight alpha: the border's and the header bar's.
constexpr Color borderWhite{255, 255, 255, 20};
constexpr Color headerWhite{255, 255, 255, 7};

const char* const dotColors[3] = {"#ff5f56", "#ffbd2e", "#27c93f"};

// Both spans end before their last value, so touching is not overlapping: rows 10 to 20 miss a
// band that starts at 20.
bool overlaps(RowSpan rows, const Band& band) {
  return rows.First < band.bottom() && rows.Last > band.top();
}

}  // namespace

Result<CardPainter> CardPainter::make(const CardLayout& layout, GlyphSource& uiFace, GlyphSource& monoFace,
                                      std::string title, const std::vector<Line>& lines) {
  Result<Rasterizer> rasterizer = Rasterizer::make();
  if (!rasterizer) return std::unexpected(rasterizer.error());
  CardPainter painter(layout, uiFace, monoFace, std::move(title), lines, std::move(*rasterizer));

  const double W = static_cast<double>(layout.W), H = static_cast<double>(layout.H);
  painter.background_.addColorStop(0, hex("#0f172a"));
  painter.background_.addColorStop(0.5, hex("#111827"));
  painter.background_.addColorStop(1, hex("#1e1b4b"));

  Path path;
  path.addRectangle(0, 0, W, H);
  painter.canvasRect_ = fillShape(path);

  path = Path();
  path.addRoundedRectangle(layout.panelX, layout.panelY, layout.panelW, layout.panelH, cornerRadius);
  painter.panel_ = fillShape(path);
  // Between its rounded corners the panel is a rectangle; the pixels a whole pixel inside its edges are surely
  // covered fully, whatever the 1/64-px rounding of the outline.
  painter.underPanel_ =
      PixelRect{static_cast<std::int64_t>(std::ceil(layout.panelX)) + 1,
                static_cast<std::int64_t>(std::ceil(layout.panelY + cornerRadius)) + 1,
                static_cast<std::int64_t>(std::floor(layout.panelX + layout.panelW)) - 1,
                static_cast<std::int64_t>(std::floor(layout.panelY + layout.panelH - cornerRadius)) - 1};
  // path still holds the panel's outline here, which the border follows, so this must come before
  // path is reset for the header bar.
  Result<Shape> border = painter.rasterizer_.strokeShape(path, borderWidth);
  if (!border) return std::unexpected(border.error());
  painter.border_ = std::move(*border);

  path = Path();
  path.addRoundedRectangle(layout.panelX, layout.panelY, layout.panelW, headerBarH, cornerRadius);
  painter.header_ = fillShape(path);

  for (int i = 0; i < 3; ++i) {
    path = Path();
    // The centres lie at x = 168, 190 and 212, fixed on the canvas and not derived from the
    // panel's position.
    path.addCircle(dotX + dotStep * i, dotY, dotRadius);
    painter.dots_[i] = fillShape(path);
  }
  return painter;
}

// Stores the addresses of the faces and lines but its own copy of the layout and title. The
// gradient runs from the top left corner of the canvas to the bottom right. The shapes are still
// empty at this point; make fills them in.
CardPainter::CardPainter(const CardLayout& layout, GlyphSource& uiFace, GlyphSource& monoFace, std::string title,
                         const std::vector<Line>& lines, Rasterizer rasterizer)
    : layout_(layout),
      uiFace_(&uiFace),
      monoFace_(&monoFace),
      title_(std::move(title)),
      lines_(&lines),
      rasterizer_(std::move(rasterizer)),
      background_(0, 0, static_cast<double>(layout.W), static_cast<double>(layout.H)) {}

Status CardPainter::paintBand(Band& band) {
  // The background first, leaving alone what the opaque panel replaces next.
  if (Status err = rasterizer_.paint(band, canvasRect_, PaintSource::gradient(background_),
                                     cullBackground_ ? &underPanel_ : nullptr);
      !err.ok()) {
    return err;
  }
  // The order matters: the opaque panel replaces what is below it, and the border and header
  // whites are translucent, so they have to be blended over the panel to get their colour.
  const std::pair<const Shape*, PaintSource> steps[] = {
      {&panel_, PaintSource::solid(hex("#0d1117"))},      {&border_, PaintSource::solid(borderWhite)},
      {&header_, PaintSource::solid(headerWhite)},        {&dots_[0], PaintSource::solid(hex(dotColors[0]))},
      {&dots_[1], PaintSource::solid(hex(dotColors[1]))}, {&dots_[2], PaintSource::solid(hex(dotColors[2]))},
  };
  for (const auto& [shape, source] : steps) {
    if (Status err = rasterizer_.paint(band, *shape, source); !err.ok()) return err;
  }

  // The title, centred on the panel; its baseline lies half the font height below titleY.
  const double titleBaseline = titleY + 0.5 * uiFace_->fontHeight();
  // Checking the rows first spares the text work in bands that the title does not reach.
  if (!title_.empty() && overlaps(textRows(*uiFace_, titleBaseline), band)) {
    drawText(band, *uiFace_, title_, layout_.panelX + layout_.panelW * 0.5, titleY, 0.5, 0.5,
             premultiply(hex("#c9d1d9")));
  }

  paintLines(band);
  return {};
}

void CardPainter::paintLines(Band& band) {
  const std::vector<Line>& lines = *lines_;
  const std::size_t n = lines.size();
  if (n == 0) return;
  // Only the lines whose glyphs can reach the band: a first guess from the baselines, widened by a line each way
  // and then checked exactly.
  std::size_t first = 0, last = n;
  const InkExtent ink = monoFace_->inkExtent();
  // Without a positive step the division below has no meaning, so every line is then left to the
  // exact check in the loop.
  if (layout_.stepY > 0) {
    // Solves y = startY + i × stepY for i at the band's edges, allowing for ink and 3 spare rows.
    // With startY 200, stepY 40, a band from 1000 to 1100 and ink 25 above and 10 below, lo is
    // 19.675 and hi 23.2, so first is 18 and last 26, which is exclusive.
    const double lo = (static_cast<double>(band.top() - ink.Below - 3) - layout_.startY) / layout_.stepY;
    const double hi = (static_cast<double>(band.bottom() + ink.Above + 3) - layout_.startY) / layout_.stepY;
    // Clamped while still a double: a band above the first line gives a negative value, and
    // converting that to an unsigned type is undefined.
    first = static_cast<std::size_t>(std::clamp(std::floor(lo) - 1, 0.0, static_cast<double>(n)));
    last = static_cast<std::size_t>(std::clamp(std::ceil(hi) + 2, 0.0, static_cast<double>(n)));
  }

  const Premul16 numberColor = premultiply(hex("#6e7681"));
  char number[32];
  for (std::size_t i = first; i < last; ++i) {
    // Computed from the index rather than summed up line by line, so a line has the same baseline
    // in every band it crosses, whichever line the loop starts with.
    const double y = layout_.startY + static_cast<double>(i) * layout_.stepY;
    if (!overlaps(textRows(*monoFace_, y), band)) continue;
    std::snprintf(number, sizeof number, "%*lld", static_cast<int>(layout_.numDigits), static_cast<long long>(i + 1));
    drawText(band, *monoFace_, number, layout_.numX, y, 0, 0, numberColor);
    std::size_t col = 0;
    for (const Piece& piece : lines[i]) {
      if (piece.Text.empty()) continue;
      const double x = layout_.codeX + static_cast<double>(col) * layout_.charWidth;
      drawText(band, *monoFace_, piece.Text, x, y, 0, 0, premultiply(piece.Color));
      // Columns count code points, not UTF-8 bytes: "año" takes 4 bytes but moves the next piece 3
      // columns on.
      col += countRunes(piece.Text);
    }
  }
}

}  // namespace tablira
