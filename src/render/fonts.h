// The two fonts compiled into the program (DejaVu Sans and DejaVu Sans Mono, version 2.37). Read face.h next.
#pragma once

#include <span>

namespace tablira {

// Returns the bytes of DejaVu Sans (757,076 bytes), the title's font.
std::span<const unsigned char> uiFontBytes();

// Returns the bytes of DejaVu Sans Mono (340,712 bytes), the font of the line numbers and the code.
std::span<const unsigned char> monoFontBytes();

}  // namespace tablira
