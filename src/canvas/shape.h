// Shapes ready for the rasteriser, and their painting into bands: a fill covers each pixel by the area of the
// path inside it (non-zero winding); a stroke is the filled outline of the path's polyline widened with round
// joins and round caps. The FreeType side of the canvas: geometry.h holds the outline work that needs no
// rasteriser. Read band.h for the pixels and paint.h for the compositing.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/color.h"
#include "base/error.h"
#include "canvas/band.h"
#include "canvas/geometry.h"
#include "canvas/gradient.h"
#include "canvas/paint.h"
#include "canvas/path.h"

namespace tablira {

// What a shape is painted with: one colour, or a gradient sampled per pixel. A gradient is borrowed and must
// outlive the source.
class PaintSource {
 public:
  static PaintSource solid(Color c) { return PaintSource(premultiply(c), nullptr); }
  static PaintSource gradient(const LinearGradient& g) { return PaintSource(Premul16{}, &g); }

  // Writes the colours of count pixels of row y from column x on.
  void colorsAt(std::int64_t x, std::int64_t y, std::size_t count, Premul16* out) const {
    if (gradient_) {
      gradient_->colorsAt(x, y, count, out);
    } else {
      for (std::size_t i = 0; i < count; ++i) out[i] = solid_;
    }
  }
  // Returns how many of the count pixels of row y from column x on share the colour of pixel x (at least 1 when
  // count is), and that colour.
  std::size_t runAt(std::int64_t x, std::int64_t y, std::size_t count, Premul16& color) const {
    if (gradient_) return gradient_->runAt(x, y, count, color);
    color = solid_;
    return count;
  }
  bool isSolid() const { return gradient_ == nullptr; }
  const Premul16& solidColor() const { return solid_; }

 private:
  PaintSource(Premul16 solid, const LinearGradient* gradient) : solid_(solid), gradient_(gradient) {}

  Premul16 solid_;
  const LinearGradient* gradient_;
};

// A rectangle of whole pixels: columns [Left, Right), rows [Top, Bottom).
struct PixelRect {
  std::int64_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// Returns the shape that filling path covers: every sub-path closed by a straight segment to its start.
Shape fillShape(const Path& path);

// Turns shapes into coverage and composites it into bands. Holds the rasteriser and stroker; not for two threads.
class Rasterizer {
 public:
  static Result<Rasterizer> make();

  Rasterizer(Rasterizer&&) noexcept;
  Rasterizer& operator=(Rasterizer&&) noexcept;
  ~Rasterizer();

  // Returns the outline of path stroked lineWidth pixels wide: the path is flattened (see flattenForStroke) and
  // each sub-path, taken as open, is widened by half the width on each side with round joins and round caps.
  Result<Shape> strokeShape(const Path& path, double lineWidth);

  // Composites source over the pixels of band that shape covers, with the coverage of each pixel as a 16-bit
  // value (65535 for a pixel inside). Pixels the shape misses are left alone, and so are the pixels of hidden
  // when given (for a caller that knows a later opaque fill replaces them); nothing outside the canvas is
  // touched. Fails only when the rasteriser does.
  Status paint(Band& band, const Shape& shape, const PaintSource& source, const PixelRect* hidden = nullptr);

  // Sets the width of the vertical strips the rasteriser works in (at most 16384, its span coordinates being
  // 16-bit); the pixels do not depend on it. For tests.
  void setStripWidth(std::int64_t width);

 private:
  struct Impl;
  explicit Rasterizer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace tablira
