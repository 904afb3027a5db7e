// The metric tables: 'head', 'hhea', 'maxp', 'OS/2' and 'hmtx', each read into a struct with the fields a face
// uses, named as the OpenType documentation names them. Private to face.cpp.
#pragma once

#include <cstdint>
#include <optional>

#include "render/sfnt.h"

namespace tablira::opentype {

// 'head': the font header.
struct HeadTable {
  std::uint16_t unitsPerEm = 0;
  std::int16_t yMin = 0, yMax = 0;  // bounding box of every glyph

  // Nothing when the table cannot be read or unitsPerEm is 0.
  static std::optional<HeadTable> read(const FontReader& head);
};

// 'hhea': the horizontal header.
struct HheaTable {
  std::int16_t ascender = 0, descender = 0, lineGap = 0;
  std::int16_t caretSlopeRise = 0, caretSlopeRun = 0;
  std::uint16_t numberOfHMetrics = 0;

  // Nothing when the table cannot be read or has no horizontal metrics.
  static std::optional<HheaTable> read(const FontReader& hhea);
};

// 'maxp': the maximum profile.
struct MaxpTable {
  std::uint16_t numGlyphs = 0;

  static std::optional<MaxpTable> read(const FontReader& maxp);
};

// 'OS/2': only the heights of version 2 and later; zero when the font lacks them.
struct Os2Table {
  std::int16_t sxHeight = 0, sCapHeight = 0;

  static Os2Table read(const FontReader& os2);
};

// 'hmtx': advance widths. Glyphs past numberOfHMetrics share the last entry's advance.
class HmtxTable {
 public:
  // Nothing when the table cannot hold numberOfHMetrics entries.
  static std::optional<HmtxTable> read(const FontReader& hmtx, std::uint16_t numberOfHMetrics);

  // Returns glyph g's advance width in design units, or nothing when it cannot be read.
  std::optional<std::uint16_t> advanceWidth(std::uint32_t g) const;

 private:
  HmtxTable(FontReader hmtx, std::uint16_t count) : hmtx_(hmtx), count_(count) {}

  FontReader hmtx_;
  std::uint16_t count_;
};

}  // namespace tablira::opentype
