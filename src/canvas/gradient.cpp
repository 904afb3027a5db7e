#include "canvas/gradient.h"

#include <algorithm>

namespace tablira {

void LinearGradient::addColorStop(double position, Color color) {
  auto at =
      std::upper_bound(stops_.begin(), stops_.end(), position, [](double p, const Stop& s) { return p < s.Position; });
  stops_.insert(at, Stop{position, color});
}

Premul16 LinearGradient::colorAt(std::int64_t x, std::int64_t y) const {
  Premul16 c;
  colorsAt(x, y, 1, &c);
  return c;
}

void LinearGradient::colorsAt(std::int64_t x, std::int64_t y, std::size_t count, Premul16* out) const {
  if (stops_.empty()) {
    for (std::size_t i = 0; i < count; ++i) out[i] = Premul16{};
    return;
  }
  // t = ((x − x0)·dx + (y − y0)·dy) / (dx² + dy²), evaluated in this order for every pixel.
  const double rowTerm = (static_cast<double>(y) - y0_) * dy_;
  const double length2 = dx_ * dx_ + dy_ * dy_;
  const Premul16 first = premultiply(stops_.front().Value);
  const Premul16 last = premultiply(stops_.back().Value);
  const double lastPosition = stops_.back().Position;
  std::size_t k = 1;  // the first stop whose position exceeds t; along a row t moves one way, so k mostly stays
  for (std::size_t i = 0; i < count; ++i) {
    const double px = static_cast<double>(x + static_cast<std::int64_t>(i)) - x0_;
    const double t = (px * dx_ + rowTerm) / length2;
    if (!(t > 0)) {
      out[i] = first;
      continue;
    }
    if (t >= lastPosition) {
      out[i] = last;
      continue;
    }
    if (k >= stops_.size() || stops_[k - 1].Position > t) k = 0;
    while (stops_[k].Position <= t) ++k;  // the last stop lies beyond t, so this stops
    if (k == 0) {
      out[i] = first;  // before the first stop
      k = 1;
      continue;
    }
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
    out[i] = alpha == 255 ? Premul16{c.R * 257u, c.G * 257u, c.B * 257u, 65535u} : premultiply(c);
  }
}

}  // namespace tablira
