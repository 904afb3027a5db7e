// Colours as the canvas composites them (premultiplied, 16 bits per channel) and the two integer compositing
// rules: one for shape fills and strokes, one for glyph masks. Read band.h for the pixels they write.
#pragma once

#include <cstdint>

#include "base/color.h"

namespace tablira {

// A colour widened to 16 bits per channel and premultiplied by its alpha: 65535 is full intensity.
struct Premul16 {
  std::uint32_t R = 0;
  std::uint32_t G = 0;
  std::uint32_t B = 0;
  std::uint32_t A = 0;

  friend bool operator==(const Premul16&, const Premul16&) = default;
};

// Returns c premultiplied in 16 bits: alpha16 = alpha × 257, channel16 = (value × 257) × alpha / 255.
// An opaque colour keeps value × 257 in every channel; white at alpha 20 gives 5140 everywhere.
inline Premul16 premultiply(Color c) {
  const std::uint32_t a = c.A;
  return Premul16{c.R * 257u * a / 255u, c.G * 257u * a / 255u, c.B * 257u * a / 255u, a * 257u};
}

// Writes the opaque colour s to the pixel px: each channel's high byte, alpha 255. Both compositing rules come to
// this when an opaque colour covers a pixel fully.
inline void storeOpaque(std::uint8_t* px, const Premul16& s) {
  px[0] = static_cast<std::uint8_t>(s.R >> 8);
  px[1] = static_cast<std::uint8_t>(s.G >> 8);
  px[2] = static_cast<std::uint8_t>(s.B >> 8);
  px[3] = 255;
}

// Composites source s with 16-bit coverage m (65535 = fully covered) over the premultiplied RGBA pixel px:
// k = A × m / 65535, f = (65535 − k) × 257, channel = ((d × f + s × m) / 65535) >> 8.
// Unsigned 32-bit arithmetic cannot overflow here: s ≤ A bounds s × m by 65535 × k + 65534, so the sum stays
// at most 65535² + 65534.
inline void compositeCoverage(std::uint8_t* px, const Premul16& s, std::uint32_t m) {
  if (m == 65535u && s.A == 65535u) {
    storeOpaque(px, s);  // k = 65535 makes f = 0, and (s × 65535) / 65535 = s: the source replaces the pixel
    return;
  }
  const std::uint32_t k = s.A * m / 65535u;
  const std::uint32_t f = (65535u - k) * 257u;
  px[0] = static_cast<std::uint8_t>(((px[0] * f + s.R * m) / 65535u) >> 8);
  px[1] = static_cast<std::uint8_t>(((px[1] * f + s.G * m) / 65535u) >> 8);
  px[2] = static_cast<std::uint8_t>(((px[2] * f + s.B * m) / 65535u) >> 8);
  px[3] = static_cast<std::uint8_t>(((px[3] * f + s.A * m) / 65535u) >> 8);
}

// Composites source s through the glyph-mask byte b over the pixel px: M = b × 257, P = S × M / 65535,
// channel = ((d × 257) × (65535 − P_alpha) / 65535 + P) >> 8. A byte of 0 leaves the pixel as it was; a byte of
// 255 with an opaque colour writes that colour.
inline void compositeMask(std::uint8_t* px, const Premul16& s, std::uint8_t b) {
  if (b == 255 && s.A == 65535u) {
    storeOpaque(px, s);  // P = S and P_alpha = 65535: nothing of the pixel is kept
    return;
  }
  const std::uint32_t m = b * 257u;
  const std::uint32_t pa = s.A * m / 65535u;
  const std::uint32_t keep = 65535u - pa;
  px[0] = static_cast<std::uint8_t>((px[0] * 257u * keep / 65535u + s.R * m / 65535u) >> 8);
  px[1] = static_cast<std::uint8_t>((px[1] * 257u * keep / 65535u + s.G * m / 65535u) >> 8);
  px[2] = static_cast<std::uint8_t>((px[2] * 257u * keep / 65535u + s.B * m / 65535u) >> 8);
  px[3] = static_cast<std::uint8_t>((px[3] * 257u * keep / 65535u + pa) >> 8);
}

}  // namespace tablira
