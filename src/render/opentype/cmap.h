// The 'cmap' table: characters to glyphs, through the font's Unicode subtable. Private to face.cpp.
#pragma once

#include <cstdint>
#include <optional>

#include "render/sfnt.h"

namespace tablira::opentype {

// A Unicode character map: a format 12 subtable (all of Unicode) when the font has one, else format 4 (the Basic
// Multilingual Plane).
class CharMap {
 public:
  // Picks the Unicode subtable of cmap, preferring one that covers all of Unicode to one that covers only the
  // Basic Multilingual Plane; nothing when the font has neither.
  static std::optional<CharMap> read(const FontReader& cmap);

  // Returns the glyph of c, 0 when the map lacks it or the subtable cannot be read there.
  std::uint32_t glyph(char32_t c) const { return format_ == 12 ? glyph12(c) : glyph4(c); }

 private:
  CharMap(FontReader subtable, std::uint16_t format) : subtable_(subtable), format_(format) {}

  std::uint32_t glyph4(char32_t c) const;
  std::uint32_t glyph12(char32_t c) const;

  FontReader subtable_;
  std::uint16_t format_;
};

}  // namespace tablira::opentype
