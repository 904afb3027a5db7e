// The colour record shared by the palette, the line builder and the painter.
#pragma once

#include <cstdint>

namespace tablira {

// Four 8-bit channels, straight (not premultiplied) alpha. Every colour the palette makes is opaque.
struct Color {
  std::uint8_t R = 0;
  std::uint8_t G = 0;
  std::uint8_t B = 0;
  std::uint8_t A = 0;

  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace tablira
