#include "canvas/gradient.h"

#include <algorithm>
#include <cmath>

namespace tablira {

void LinearGradient::addColorStop(double position, Color color) {
  auto at =
      std::upper_bound(stops_.begin(), stops_.end(), position, [](double p, const Stop& s) { return p < s.Position; });
  stops_.insert(at, Stop{position, color});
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
  return sampleOf(mixAtNumerator(numerator));
}

LinearGradient::Mix LinearGradient::mixAtNumerator(double numerator) const {
  const double t = numerator / length2_;
  const std::size_t n = stops_.size();
  auto constant = [](std::size_t interval, Color c) {
    return Mix{interval, {c.R * 257.0, c.G * 257.0, c.B * 257.0, c.A * 257.0}};
  };
  if (!(t > 0)) return constant(0, stops_.front().Value);
  if (t >= stops_.back().Position) return constant(n, stops_.back().Value);
  std::size_t k = 0;
  while (stops_[k].Position <= t) ++k;                   // the last stop lies beyond t, so this stops
  if (k == 0) return constant(0, stops_.front().Value);  // before the first stop
  const Stop& before = stops_[k - 1];
  const Stop& after = stops_[k];
  const double u = (t - before.Position) / (after.Position - before.Position);
  const double v = 1 - u;
  auto mix = [u, v](std::uint8_t b, std::uint8_t a) { return (a * 257) * u + (b * 257) * v; };
  return Mix{k,
             {mix(before.Value.R, after.Value.R), mix(before.Value.G, after.Value.G),
              mix(before.Value.B, after.Value.B), mix(before.Value.A, after.Value.A)}};
}

LinearGradient::Sample LinearGradient::sampleOf(const Mix& m) {
  // Each channel: trunc(after16 × u + before16 × (1 − u)) >> 8; the cast truncates toward zero.
  auto channel = [](double x) { return static_cast<std::uint32_t>(static_cast<std::uint32_t>(x) >> 8); };
  const std::uint32_t alpha = channel(m.Channels[3]);
  const Color c{static_cast<std::uint8_t>(channel(m.Channels[0])), static_cast<std::uint8_t>(channel(m.Channels[1])),
                static_cast<std::uint8_t>(channel(m.Channels[2])), static_cast<std::uint8_t>(alpha)};
  // premultiply's opaque case without its divisions
  return Sample{m.Interval, alpha == 255 ? Premul16{c.R * 257u, c.G * 257u, c.B * 257u, 65535u} : premultiply(c)};
}

// Whether every numerator between those of a and b, computed by any evaluation that is monotonic along the way
// there, gives the colour of a. t is monotonic in the numerator (a correctly rounded division), so every t between
// lies in the same interval when the ends do; there each channel's exact value is linear in t, so it lies between
// the exact values at the ends, and every computed value lies within the rounding error of the exact one. The
// error of a channel (under 1e-10 of 65535: a few roundings of values below 2^17, u within a few units in the last
// place) is bounded here by far more, MixError; when the ends' values widened by twice that stay in one step of
// 256, every pixel between truncates to the same 8-bit channel.
bool LinearGradient::sameColourBetween(const Mix& a, const Mix& b) {
  if (a.Interval != b.Interval) return false;
  if (std::equal(a.Channels, a.Channels + 4, b.Channels)) return true;  // along a vertical vector, say
  for (int c = 0; c < 4; ++c) {
    const double low = std::min(a.Channels[c], b.Channels[c]) - 2 * MixError;
    const double high = std::max(a.Channels[c], b.Channels[c]) + 2 * MixError;
    if (!(low >= 0) || std::floor(low / 256) != std::floor(high / 256)) return false;
  }
  return true;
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
  // Otherwise a run reaches as far as its colour is certain: gallop while the pixel there is certified to share
  // the first pixel's colour with every pixel between, then halve. Wherever a channel's value sits within the
  // rounding error of a step, the run ends and the next starts there, pixel by pixel.
  const double rowTerm = py * dy_;
  auto mixAt = [&](std::size_t i) {
    return mixAtNumerator((static_cast<double>(x + static_cast<std::int64_t>(i)) - x0_) * dx_ + rowTerm);
  };
  const Mix first = mixAt(0);
  color = sampleOf(first).Value;
  // On a tall card the colour changes from row to row, hardly ever along one: the whole stretch is tried first.
  if (count > 1 && sameColourBetween(first, mixAt(count - 1))) return count;
  return runLength<std::size_t>(count, [&](std::size_t i) { return sameColourBetween(first, mixAt(i)); });
}

}  // namespace tablira
