// 26.6 fixed point, the unit of every length the canvas and the fonts exchange: 64 is one pixel. Conversions
// from doubles and the whole-pixel roundings, in one place. Read path.h for points and paths.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace tablira {

// Returns v × 64 truncated toward zero, saturated to the 32-bit range (NaN gives 0): a path coordinate.
inline std::int32_t toFixed(double v) {
  const double scaled = std::trunc(v * 64);
  if (!(scaled > std::numeric_limits<std::int32_t>::min())) {
    return std::isnan(scaled) ? 0 : std::numeric_limits<std::int32_t>::min();
  }
  if (scaled >= std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(scaled);
}

// Returns v × 64 truncated toward zero, kept in 64 bits and saturated at ±9e18 (NaN gives 0): a pen position.
inline std::int64_t toPen(double v) {
  const double scaled = std::trunc(v * 64);
  constexpr double limit = 9.0e18;
  if (!(scaled > -limit)) return std::isnan(scaled) ? 0 : static_cast<std::int64_t>(-limit);
  if (scaled >= limit) return static_cast<std::int64_t>(limit);
  return static_cast<std::int64_t>(scaled);
}

// Returns the 26.6 value nearest to v, a length already in 1/64 px (halves away from zero).
inline std::int32_t roundToFixed(double v) {
  return static_cast<std::int32_t>(std::lround(v));
}

// Returns floor(v / 64) and ceil(v / 64): the whole pixels at or before, and at or after, a 26.6 value, negative
// ones included.
inline std::int64_t floorToPixel(std::int64_t v) {
  return v >= 0 ? v / 64 : -((-v + 63) / 64);
}
inline std::int64_t ceilToPixel(std::int64_t v) {
  return -floorToPixel(-v);
}

// Rounds a 26.6 value up to a whole pixel, staying in 26.6: (v + 63) with the six low bits cleared.
inline std::int32_t ceilToWholePixel(std::int32_t v) {
  return static_cast<std::int32_t>((v + 63) & ~63);
}

// Rounds a 26.6 value to the nearest whole pixel, halves upward, staying in 26.6: (v + 32) with the six low bits
// cleared.
inline std::int32_t roundToWholePixel(std::int32_t v) {
  return static_cast<std::int32_t>((v + 32) & ~63);
}

}  // namespace tablira
