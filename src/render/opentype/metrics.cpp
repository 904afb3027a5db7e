/*
 * Copies the few metric fields a face needs out of the raw tables, and keeps a reader on 'hmtx'
 * for advances on demand. The read functions fetch their fields first and test the reader once
 * afterwards, so a table cut short is refused, or in Os2Table's case treated as lacking heights.
 * The count that HheaTable reads is what HmtxTable::read needs, so 'hhea' has to be read first.
 */
#include "render/opentype/metrics.h"

#include <algorithm>

namespace tablira::opentype {

namespace {

// Field offsets, named as in the OpenType documentation of each table.
namespace head {
constexpr std::size_t unitsPerEm = 18, yMin = 38, yMax = 42;
}
namespace hhea {
constexpr std::size_t ascender = 4, descender = 6, lineGap = 8, caretSlopeRise = 18, caretSlopeRun = 20;
constexpr std::size_t numberOfHMetrics = 34;
}  // namespace hhea
namespace maxp {
constexpr std::size_t numGlyphs = 4;
}
namespace os2 {
constexpr std::size_t version = 0, sxHeight = 86, sCapHeight = 88;
}
namespace hmtx {
constexpr std::size_t longHorMetricSize = 4;  // advanceWidth, lsb
constexpr std::size_t advanceWidth = 0;
}  // namespace hmtx

}  // namespace

std::optional<HeadTable> HeadTable::read(const FontReader& table) {
  HeadTable t;
  t.unitsPerEm = table.u16(head::unitsPerEm);
  t.yMin = table.i16(head::yMin);
  t.yMax = table.i16(head::yMax);
  if (table.failed() || t.unitsPerEm == 0) return std::nullopt;
  return t;
}

std::optional<HheaTable> HheaTable::read(const FontReader& table) {
  HheaTable t;
  t.ascender = table.i16(hhea::ascender);
  t.descender = table.i16(hhea::descender);
  t.lineGap = table.i16(hhea::lineGap);
  t.caretSlopeRise = table.i16(hhea::caretSlopeRise);
  t.caretSlopeRun = table.i16(hhea::caretSlopeRun);
  t.numberOfHMetrics = table.u16(hhea::numberOfHMetrics);
  // A zero count is refused because HmtxTable gives later glyphs the last entry, and there would
  // be none.
  if (table.failed() || t.numberOfHMetrics == 0) return std::nullopt;
  return t;
}

std::optional<MaxpTable> MaxpTable::read(const FontReader& table) {
  MaxpTable t;
  t.numGlyphs = table.u16(maxp::numGlyphs);
  if (table.failed()) return std::nullopt;
  return t;
}

Os2Table Os2Table::read(const FontReader& table) {
  Os2Table t;
  if (table.u16(os2::version) < 2) return t;
  // Held in locals until both reads succeed, so a table that ends between the two leaves both
  // heights 0 instead of setting one.
  const std::int16_t xHeight = table.i16(os2::sxHeight), capHeight = table.i16(os2::sCapHeight);
  if (table.failed()) return t;
  t.sxHeight = xHeight;
  t.sCapHeight = capHeight;
  return t;
}

std::optional<HmtxTable> HmtxTable::read(const FontReader& table, std::uint16_t numberOfHMetrics) {
  if (numberOfHMetrics == 0 || !table.fitsArray(0, numberOfHMetrics, hmtx::longHorMetricSize)) return std::nullopt;
  return HmtxTable(table, numberOfHMetrics);
}

std::optional<std::uint16_t> HmtxTable::advanceWidth(std::uint32_t g) const {
  const FontReader table = hmtx_;  // a failed read here must not mark the table for later glyphs
  // The subtraction cannot wrap, since read refuses a count of 0. With 3 entries, glyph 1 reads
  // entry 1 at byte 4, and glyph 10 reads entry 2 at byte 8.
  const std::size_t entry = std::min<std::size_t>(g, count_ - 1u);
  const std::uint16_t width = table.u16(hmtx::longHorMetricSize * entry + hmtx::advanceWidth);
  if (table.failed()) return std::nullopt;
  return width;
}

}  // namespace tablira::opentype
