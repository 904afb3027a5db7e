// The legacy 'kern' table: the pairs of its first subtable when that is a horizontal format 0 subtable. Private to
// face.cpp.
#pragma once

#include <cstddef>
#include <cstdint>

#include "render/sfnt.h"

namespace tablira::opentype {

// Format 0 kerning pairs, sorted by first glyph × 65536 + second glyph.
class KernPairs {
 public:
  // Reads the pairs of kern; empty when the table is missing, unreadable or of another format.
  static KernPairs read(const FontReader& kern);

  bool empty() const { return count_ == 0; }
  // Returns the adjustment of the pair in design units, 0 when the table does not list it.
  std::int32_t find(std::uint32_t first, std::uint32_t second) const;

 private:
  FontReader pairs_;
  std::size_t count_ = 0;
};

}  // namespace tablira::opentype
