#include "canvas/gradient.h"

#include <algorithm>

namespace tablira {

namespace {

std::uint8_t mixChannel(std::uint8_t before, std::uint8_t after, double u) {
  const double v = (after * 257) * u + (before * 257) * (1 - u);
  return static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> 8);  // the cast truncates toward zero
}

}  // namespace

void LinearGradient::addColorStop(double position, Color color) {
  auto at =
      std::upper_bound(stops_.begin(), stops_.end(), position, [](double p, const Stop& s) { return p < s.Position; });
  stops_.insert(at, Stop{position, color});
}

Premul16 LinearGradient::colorAt(std::int64_t x, std::int64_t y) const {
  if (stops_.empty()) return Premul16{};
  const double px = static_cast<double>(x) - x0_;
  const double py = static_cast<double>(y) - y0_;
  const double t = (px * dx_ + py * dy_) / (dx_ * dx_ + dy_ * dy_);
  Color c;
  if (!(t > 0)) {
    c = stops_.front().Value;
  } else if (t >= stops_.back().Position) {
    c = stops_.back().Value;
  } else {
    std::size_t i = 0;
    while (stops_[i].Position <= t) ++i;  // the last stop lies beyond t, so this stops
    const Stop& before = i > 0 ? stops_[i - 1] : stops_[0];
    const Stop& after = stops_[i];
    if (i == 0) {
      c = after.Value;
    } else {
      const double u = (t - before.Position) / (after.Position - before.Position);
      c = Color{mixChannel(before.Value.R, after.Value.R, u), mixChannel(before.Value.G, after.Value.G, u),
                mixChannel(before.Value.B, after.Value.B, u), mixChannel(before.Value.A, after.Value.A, u)};
    }
  }
  return premultiply(c);
}

}  // namespace tablira
