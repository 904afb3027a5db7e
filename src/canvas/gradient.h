// The linear gradient paint: colour stops along the vector from a start point to an end point, sampled at each
// pixel's top-left corner. Read shape.h for how a fill uses it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/color.h"
#include "canvas/paint.h"

namespace tablira {

class LinearGradient {
 public:
  // Makes a gradient from (x0, y0) to (x1, y1) with no stops yet.
  LinearGradient(double x0, double y0, double x1, double y1)
      : x0_(x0), y0_(y0), dx_(x1 - x0), dy_(y1 - y0), length2_(dx_ * dx_ + dy_ * dy_) {}

  // Adds an opaque or translucent stop at position (0 at the start point, 1 at the end point). Stops stay in
  // ascending order of position; a stop at a position already taken goes after the ones there.
  void addColorStop(double position, Color color);

  // Returns the colour of pixel (x, y), premultiplied in 16 bits. t is the projection of the pixel's corner on the
  // gradient vector, as a fraction of its length; before the first stop the first colour, from the last stop on
  // the last colour, otherwise each channel is trunc(after16 × u + before16 × (1 − u)) >> 8 between the two stops
  // around t, widened back to 16 bits.
  Premul16 colorAt(std::int64_t x, std::int64_t y) const;

  // Writes the colours of the count pixels of row y from column x on, as colorAt gives them, to out.
  void colorsAt(std::int64_t x, std::int64_t y, std::size_t count, Premul16* out) const;

  // Returns how many of the count pixels of row y from column x on (at least 1 when count is) have the colour of
  // pixel x, colorAt's colour, and stores that colour in color. Along a row the colour changes every few dozen
  // pixels, so painting by runs evaluates it a few times per run instead of at every pixel.
  std::size_t runAt(std::int64_t x, std::int64_t y, std::size_t count, Premul16& color) const;

 private:
  struct Stop {
    double Position;
    Color Value;
  };

  // Where t lies: 0 before the first stop, k between stops k − 1 and k, the number of stops from the last on.
  struct Sample {
    std::size_t Interval;
    Premul16 Value;
    friend bool operator==(const Sample&, const Sample&) = default;
  };
  // A sample before its channels are truncated: the interval, and each channel's value (0 to 65535, as the
  // 16-bit mix of the stops around t) from which the 8-bit channel is value >> 8.
  struct Mix {
    std::size_t Interval;
    double Channels[4];  // red, green, blue, alpha
  };
  // A bound, far above the true one, on the rounding error of a computed channel value.
  static constexpr double MixError = 1e-6;

  Sample sampleAt(std::int64_t x, double rowTerm) const;
  // The sample at the numerator of t, (x − x0)·dx + (y − y0)·dy.
  Sample sampleAtNumerator(double numerator) const;
  Mix mixAtNumerator(double numerator) const;
  static Sample sampleOf(const Mix& m);
  static bool sameColourBetween(const Mix& a, const Mix& b);
  double widestGap() const;  // the largest distance between neighbouring stops
  void computeBreaks();

  double x0_, y0_, dx_, dy_;
  double length2_;  // dx² + dy²
  std::vector<Stop> stops_;
  // With whole-number ends (the card's case) t's numerator is an exact integer, and the colour a function of it:
  // breaks_ holds, ascending, each numerator where the colour changes, and colors_[k] the colour of the numerators
  // from breaks_[k − 1] up to breaks_[k]. Empty when that does not apply.
  std::vector<std::int64_t> breaks_;
  std::vector<Premul16> colors_;
};

}  // namespace tablira
