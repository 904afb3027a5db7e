// FreeType handles owned by std::unique_ptr, for the canvas and the font faces. Internal: include it from .cpp
// files only, so that FreeType's headers stay out of the public ones.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_STROKER_H

#include <memory>
#include <string>

#include "base/error.h"

namespace tablira {

struct FtLibraryDeleter {
  void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
using FtLibrary = std::unique_ptr<FT_LibraryRec_, FtLibraryDeleter>;

struct FtFaceDeleter {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using FtFace = std::unique_ptr<FT_FaceRec_, FtFaceDeleter>;

struct FtStrokerDeleter {
  void operator()(FT_Stroker stroker) const { FT_Stroker_Done(stroker); }
};
using FtStroker = std::unique_ptr<FT_StrokerRec_, FtStrokerDeleter>;

// Returns FreeType's description of error, or "FreeType error N" when the library carries no texts.
inline std::string ftErrorText(FT_Error error) {
  if (const char* text = FT_Error_String(error)) return text;
  return "FreeType error " + std::to_string(error);
}

// Returns a new FreeType library with its default modules.
inline Result<FtLibrary> newFtLibrary() {
  FT_Library library = nullptr;
  if (FT_Error error = FT_Init_FreeType(&library)) return Error(ErrorKind::Internal, ftErrorText(error));
  return FtLibrary(library);
}

}  // namespace tablira
