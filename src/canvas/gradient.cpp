#include "canvas/gradient.h"

#include <algorithm>
#include <cmath>

namespace tablira {

void LinearGradient::addColorStop(double position, Color color) {
  auto at =
      std::upper_bound(stops_.begin(), stops_.end(), position, [](double p, const Stop& s) { return p < s.Position; });
  stops_.insert(at, Stop{position, color});
  runsAreExact_ = computeRunsAreExact();
  computeBreaks();
}

Premul16 LinearGradient::colorAt(std::int64_t x, std::int64_t y) const {
  Premul16 c;
  colorsAt(x, y, 1, &c);
  return c;
}

LinearGradient::Sample LinearGradient::sampleAt(std::int64_t x, double rowTerm) const {
  // t = ((x − x0)·dx + (y − y0)·dy) / (dx² + dy²), evaluated in this order for every pixel.
  return sampleAtNumerator((static_cast<double>(x) - x0_) * dx_ + rowTerm);
}

LinearGradient::Sample LinearGradient::sampleAtNumerator(double numerator) const {
  const double t = numerator / length2_;
  const std::size_t n = stops_.size();
  if (!(t > 0)) return Sample{0, premultiply(stops_.front().Value)};
  if (t >= stops_.back().Position) return Sample{n, premultiply(stops_.back().Value)};
  std::size_t k = 0;
  while (stops_[k].Position <= t) ++k;                              // the last stop lies beyond t, so this stops
  if (k == 0) return Sample{0, premultiply(stops_.front().Value)};  // before the first stop
  const Stop& before = stops_[k - 1];
  const Stop& after = stops_[k];
  const double u = (t - before.Position) / (after.Position - before.Position);
  const double v = 1 - u;
  // Each channel: trunc(after16 × u + before16 × (1 − u)) >> 8; the cast truncates toward zero.
  auto mix = [u, v](std::uint8_t b, std::uint8_t a) {
    return static_cast<std::uint32_t>(static_cast<std::uint32_t>((a * 257) * u + (b * 257) * v) >> 8);
  };
  const std::uint32_t alpha = mix(before.Value.A, after.Value.A);
  const Color c{static_cast<std::uint8_t>(mix(before.Value.R, after.Value.R)),
                static_cast<std::uint8_t>(mix(before.Value.G, after.Value.G)),
                static_cast<std::uint8_t>(mix(before.Value.B, after.Value.B)), static_cast<std::uint8_t>(alpha)};
  // premultiply's opaque case without its divisions
  return Sample{k, alpha == 255 ? Premul16{c.R * 257u, c.G * 257u, c.B * 257u, 65535u} : premultiply(c)};
}

void LinearGradient::colorsAt(std::int64_t x, std::int64_t y, std::size_t count, Premul16* out) const {
  if (stops_.empty()) {
    for (std::size_t i = 0; i < count; ++i) out[i] = Premul16{};
    return;
  }
  const double rowTerm = (static_cast<double>(y) - y0_) * dy_;
  for (std::size_t i = 0; i < count; ++i) out[i] = sampleAt(x + static_cast<std::int64_t>(i), rowTerm).Value;
}

namespace {

// Coordinates up to 2^26 keep every numerator below 2^53, where doubles hold integers exactly.
constexpr double exactLimit = 67108864.0;

bool exactInteger(double v) {
  return std::isfinite(v) && v == std::floor(v) && std::abs(v) <= exactLimit;
}

// Returns the length of the run of indices 0, 1, ... below limit for which same holds, given that it holds for 0
// and, once false, stays false: gallop to bracket the end (good is in the run, bad is not or is the limit), then
// halve the bracket.
template <class Index, class Same>
Index runLength(Index limit, const Same& same) {
  Index good = 0, bad = limit, step = 1;
  while (good + step < bad) {
    if (!same(good + step)) {
      bad = good + step;
      break;
    }
    good += step;
    step *= 2;
  }
  while (bad - good > 1) {
    const Index middle = good + (bad - good) / 2;
    (same(middle) ? good : bad) = middle;
  }
  return good + 1;
}

}  // namespace

double LinearGradient::widestGap() const {
  double widest = 0;
  for (std::size_t k = 1; k < stops_.size(); ++k) {
    widest = std::max(widest, stops_[k].Position - stops_[k - 1].Position);
  }
  return widest;
}

// Whether equal samples at two pixels of a row mean equal samples at every pixel between them. Along a row t never
// decreases or never increases (each floating-point step is monotonic), so the interval does the same; within an
// interval each channel is a linear function of t computed with an error of a few units in the last place of
// 65535, which cannot reverse the order of two pixels once one pixel moves u by far more than that. Runs are used
// only then: u must move by over 4e-9 per pixel (the channel by over 1e-6, against errors near 1e-11).
bool LinearGradient::computeRunsAreExact() const {
  const double perPixel = std::abs(dx_) / length2_;
  if (!(perPixel > 0) || !std::isfinite(perPixel)) return perPixel == 0;  // a vertical vector: rows are constant
  const double widest = widestGap();
  return widest == 0 || perPixel / widest > 4e-9;
}

// Finds where the colour changes along the numerator, once per set of stops. With whole-number ends the numerator
// of every pixel's t is computed exactly, so the colour depends on it alone. Between two numerators with equal
// samples the colour is that sample's (as for pixels along a row, once one unit of the numerator moves u by far
// more than the rounding: here u must move by over 1e-11 per unit, the channel by over 2.5e-9 against errors near
// 1e-11), so each change is found by galloping and halving, a few dozen evaluations for each of a few dozen
// colours.
void LinearGradient::computeBreaks() {
  breaks_.clear();
  colors_.clear();
  if (stops_.empty() || !exactInteger(x0_) || !exactInteger(y0_) || !exactInteger(dx_) || !exactInteger(dy_) ||
      !(dx_ > 0) || !(length2_ * widestGap() <= 1e11)) {
    return;
  }
  // Below lo every t is under 0 and takes the first colour; above hi every t is past the last stop.
  const double lo = std::floor(std::min(0.0, stops_.front().Position) * length2_) - 1;
  const double hi = std::ceil(std::max(0.0, stops_.back().Position) * length2_) + 1;
  if (!(lo > -1e15 && hi < 1e15)) return;
  const auto last = static_cast<std::int64_t>(hi);
  auto n = static_cast<std::int64_t>(lo);
  Sample current = sampleAtNumerator(static_cast<double>(n));
  colors_.push_back(current.Value);
  for (;;) {
    n += runLength<std::int64_t>(
        last + 1 - n, [&](std::int64_t m) { return sampleAtNumerator(static_cast<double>(n + m)) == current; });
    if (n > last) return;
    if (breaks_.size() >= 100000) {  // far too many colours to be worth it
      breaks_.clear();
      colors_.clear();
      return;
    }
    breaks_.push_back(n);
    current = sampleAtNumerator(static_cast<double>(n));
    colors_.push_back(current.Value);
  }
}

std::size_t LinearGradient::runAt(std::int64_t x, std::int64_t y, std::size_t count, Premul16& color) const {
  if (count == 0) return 0;
  if (stops_.empty()) {
    color = Premul16{};
    return count;
  }
  const double px = static_cast<double>(x) - x0_, py = static_cast<double>(y) - y0_;
  if (!colors_.empty() && std::abs(px) <= exactLimit && std::abs(py) <= exactLimit) {
    // The numerator in integers, the colour of its stretch, and how many pixels stay below the next change.
    const std::int64_t n = static_cast<std::int64_t>(px) * static_cast<std::int64_t>(dx_) +
                           static_cast<std::int64_t>(py) * static_cast<std::int64_t>(dy_);
    const auto k = static_cast<std::size_t>(std::upper_bound(breaks_.begin(), breaks_.end(), n) - breaks_.begin());
    color = colors_[k];
    if (k == breaks_.size()) return count;
    const auto step = static_cast<std::int64_t>(dx_);
    const auto pixels = static_cast<std::uint64_t>((breaks_[k] - n + step - 1) / step);  // ceil: at least 1
    return static_cast<std::size_t>(std::min<std::uint64_t>(pixels, count));
  }
  const double rowTerm = py * dy_;
  const Sample first = sampleAt(x, rowTerm);
  color = first.Value;
  if (!runsAreExact_) return 1;
  return runLength<std::size_t>(
      count, [&](std::size_t i) { return sampleAt(x + static_cast<std::int64_t>(i), rowTerm) == first; });
}

}  // namespace tablira
