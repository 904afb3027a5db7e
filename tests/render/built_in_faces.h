// The card's two faces, made once for the whole test executable: DejaVu Sans at 24 px for the title, DejaVu Sans
// Mono at 28 px for the code.
#pragma once

#include "render/face.h"
#include "render/fonts.h"

namespace tablira::testing_faces {

inline Face& uiFace() {
  static Face face = mustFace(uiFontBytes(), 24);
  return face;
}

inline Face& monoFace() {
  static Face face = mustFace(monoFontBytes(), 28);
  return face;
}

}  // namespace tablira::testing_faces
