/*
 * Reads big-endian numbers out of font bytes and finds a font's tables through its directory. A
 * read past the end yields 0 and sets a flag that stays set, so a parser can read several fields
 * before it tests failed(). TableDirectory::read keeps one view of the whole file and one of the
 * directory's records; table() searches the second and slices the first. The views own nothing, so
 * the font's bytes must outlive them.
 */
#include "render/sfnt.h"

namespace tablira {

std::uint8_t FontReader::u8(std::size_t offset) const {
  if (!fits(offset, 1)) {
    failed_ = true;
    return 0;
  }
  return bytes_[offset];
}

std::uint16_t FontReader::u16(std::size_t offset) const {
  if (!fits(offset, 2)) {
    failed_ = true;
    return 0;
  }
  return static_cast<std::uint16_t>(bytes_[offset] << 8 | bytes_[offset + 1]);
}

std::uint32_t FontReader::u32(std::size_t offset) const {
  if (!fits(offset, 4)) {
    failed_ = true;
    return 0;
  }
  // Each byte is widened first: as a plain int, 0x80 << 24 would not fit.
  return static_cast<std::uint32_t>(bytes_[offset]) << 24 | static_cast<std::uint32_t>(bytes_[offset + 1]) << 16 |
         static_cast<std::uint32_t>(bytes_[offset + 2]) << 8 | static_cast<std::uint32_t>(bytes_[offset + 3]);
}

FontReader FontReader::from(std::size_t offset) const {
  if (offset > bytes_.size()) {
    FontReader r;
    r.failed_ = true;
    return r;
  }
  return FontReader(bytes_.subspan(offset));
}

FontReader FontReader::slice(std::size_t offset, std::size_t length) const {
  if (!fits(offset, length)) {
    FontReader r;
    r.failed_ = true;
    return r;
  }
  return FontReader(bytes_.subspan(offset, length));
}

std::optional<TableDirectory> TableDirectory::read(std::span<const std::uint8_t> font) {
  FontReader file(font);
  std::size_t start = 0;
  if (file.u32(0) == tag("ttcf")) start = file.u32(12);  // a collection: its first font
  const std::uint32_t version = file.u32(start);
  if (version != 0x00010000 && version != tag("true") && version != tag("OTTO")) return std::nullopt;
  const std::size_t count = file.u16(start + 4);
  constexpr std::size_t recordSize = 16;  // tag, checksum, offset, length
  if (file.failed() || !file.fitsArray(start + 12, count, recordSize)) return std::nullopt;
  TableDirectory dir;
  // Table offsets count from the start of the file, even in a collection, so the whole view is
  // kept.
  dir.font_ = file;
  dir.records_ = file.slice(start + 12, count * recordSize);
  dir.count_ = count;
  return dir;
}

FontReader TableDirectory::table(std::uint32_t t) const {
  for (std::size_t i = 0; i < count_; ++i) {
    const std::size_t r = i * 16;
    if (records_.u32(r) == t) return font_.slice(records_.u32(r + 8), records_.u32(r + 12));
  }
  // A missing table gives an empty reader that has not failed, unlike a record pointing outside
  // the file.
  return FontReader();
}

}  // namespace tablira
