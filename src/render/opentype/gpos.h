// Kerning from the 'GPOS' table: the pair-adjustment subtables of the kern feature that adjust only the first
// glyph's advance. Private to face.cpp.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "render/sfnt.h"

namespace tablira::opentype {

// A pair-adjustment subtable (format 1: pairs of glyphs; format 2: pairs of glyph classes).
class PairSubtable {
 public:
  PairSubtable(FontReader table, std::uint16_t format) : table_(table), format_(format) {}

  // Returns the adjustment in design units when this subtable answers for the pair (its coverage holds the first
  // glyph, and for format 1 its pair set holds the second); a subtable that cannot be read answers 0.
  std::optional<std::int32_t> find(std::uint32_t first, std::uint32_t second) const;

 private:
  FontReader table_;
  std::uint16_t format_;
};

// Returns the usable pair subtables of the kern feature of gpos, in the order they apply: from the default language
// system of the latn script (else DFLT), the kern features in their listed order, their lookups of type 2 (or type
// 9 wrapping only type 2), skipping lookups with a mark filtering set, and of those the subtables whose value
// formats are 0x0004 (x advance) and 0. A damaged table that lists features, lookups or subtables over and over is
// read in bounded time: each is taken once, at most 1024 subtables are kept and 65,536 references read.
std::vector<PairSubtable> readGposKerning(const FontReader& gpos);

// Returns the coverage index of glyph g (formats 1 and 2), or nothing when the coverage table lacks it.
std::optional<std::uint32_t> coverageIndex(const FontReader& coverage, std::uint32_t g);

// Returns the class of glyph g (formats 1 and 2); glyphs the table does not list are in class 0.
std::uint32_t classOf(const FontReader& classDef, std::uint32_t g);

}  // namespace tablira::opentype
