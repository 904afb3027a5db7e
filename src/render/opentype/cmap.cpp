#include "render/opentype/cmap.h"

namespace tablira::opentype {

namespace {

// Field offsets, named as in the OpenType 'cmap' documentation.
namespace cmapHeader {
constexpr std::size_t numTables = 2;
constexpr std::size_t encodingRecords = 4;
}  // namespace cmapHeader
namespace encodingRecord {
constexpr std::size_t size = 8;
constexpr std::size_t platformID = 0, encodingID = 2, subtableOffset = 4;
}  // namespace encodingRecord
namespace format4 {  // segment mapping to delta values
constexpr std::size_t segCountX2 = 6;
constexpr std::size_t endCode = 14;  // then reservedPad, startCode, idDelta, idRangeOffset: segCount each
}  // namespace format4
namespace format12 {  // segmented coverage
constexpr std::size_t numGroups = 12;
constexpr std::size_t groups = 16;
constexpr std::size_t groupSize = 12;
constexpr std::size_t startCharCode = 0, endCharCode = 4, startGlyphID = 8;
}  // namespace format12

}  // namespace

std::optional<CharMap> CharMap::read(const FontReader& cmap) {
  const std::size_t count = cmap.u16(cmapHeader::numTables);
  std::optional<CharMap> full, bmp;
  for (std::size_t i = 0; i < count && !cmap.failed(); ++i) {
    const std::size_t record = cmapHeader::encodingRecords + encodingRecord::size * i;
    const std::uint16_t platform = cmap.u16(record + encodingRecord::platformID);
    const std::uint16_t encoding = cmap.u16(record + encodingRecord::encodingID);
    const FontReader sub = cmap.from(cmap.u32(record + encodingRecord::subtableOffset));
    const std::uint16_t format = sub.u16(0);
    if (cmap.failed() || sub.failed()) break;
    const bool unicodeFull = (platform == 3 && encoding == 10) || (platform == 0 && (encoding == 4 || encoding == 6));
    const bool unicodeBmp = (platform == 3 && encoding == 1) || (platform == 0 && encoding <= 3);
    if (format == 12 && (unicodeFull || unicodeBmp) && !full) full = CharMap(sub, format);
    if (format == 4 && unicodeBmp && !bmp) bmp = CharMap(sub, format);
  }
  return full ? full : bmp;
}

std::uint32_t CharMap::glyph4(char32_t c) const {
  if (c > 0xFFFF) return 0;
  const FontReader sub = subtable_;  // a failed read here must not mark the map for later characters
  const std::size_t segments = sub.u16(format4::segCountX2) / 2;
  const std::size_t ends = format4::endCode;
  const std::size_t starts = ends + 2 + 2 * segments;
  const std::size_t deltas = starts + 2 * segments;
  const std::size_t rangeOffsets = deltas + 2 * segments;
  if (sub.failed() || !sub.fitsArray(ends, 4 * segments, 2) || !sub.fits(rangeOffsets, 2 * segments)) return 0;
  // The first segment whose end code is at least c.
  const std::size_t s = firstAtLeast(segments, c, [&](std::size_t i) { return sub.u16(ends + 2 * i); });
  if (s == segments) return 0;
  const std::uint16_t start = sub.u16(starts + 2 * s);
  if (c < start) return 0;
  const std::uint16_t delta = sub.u16(deltas + 2 * s);
  const std::size_t rangeAt = rangeOffsets + 2 * s;
  const std::uint16_t rangeOffset = sub.u16(rangeAt);
  if (rangeOffset == 0) return (c + delta) & 0xFFFF;
  // idRangeOffset counts from its own position to the glyph index of the segment's start.
  const std::uint16_t g = sub.u16(rangeAt + rangeOffset + 2 * (c - start));
  if (sub.failed() || g == 0) return 0;
  return (g + delta) & 0xFFFFu;
}

std::uint32_t CharMap::glyph12(char32_t c) const {
  const FontReader sub = subtable_;
  const std::size_t groups = sub.u32(format12::numGroups);
  if (sub.failed() || !sub.fitsArray(format12::groups, groups, format12::groupSize)) return 0;
  auto group = [](std::size_t i) { return format12::groups + format12::groupSize * i; };
  // The first group whose end is at least c.
  const std::size_t g =
      firstAtLeast(groups, c, [&](std::size_t i) { return sub.u32(group(i) + format12::endCharCode); });
  if (g == groups) return 0;
  const std::uint32_t start = sub.u32(group(g) + format12::startCharCode);
  if (c < start) return 0;
  return sub.u32(group(g) + format12::startGlyphID) + (c - start);
}

}  // namespace tablira::opentype
