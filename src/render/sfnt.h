// Bounds-checked reading of TrueType/OpenType data: big-endian numbers at offsets, sub-tables, and the table
// directory, and the binary search the tables' sorted records share. Nothing here reads a byte it has not
// checked. The tables themselves are read in opentype/.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace tablira {

// Returns the four-letter table or feature tag as the number the font stores: tag("kern") == 0x6B65726E.
constexpr std::uint32_t tag(const char (&name)[5]) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(name[0])) << 24 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(name[1])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(name[2])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(name[3]));
}

// A view of font bytes. Each read checks fits() first; a read that does not fit returns 0 and marks the reader
// (and only it) as failed, so a parser can read a record and check failed() once.
//
//   FontReader hhea(table);
//   int ascender = hhea.i16(4), descender = hhea.i16(6);
//   if (hhea.failed()) return std::nullopt;
class FontReader {
 public:
  FontReader() = default;
  explicit FontReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  // Reports whether count bytes starting at offset lie inside the view (no overflow for any offset or count).
  bool fits(std::size_t offset, std::size_t count) const {
    return offset <= bytes_.size() && count <= bytes_.size() - offset;
  }
  // Reports whether count records of size bytes each, starting at offset, lie inside the view.
  bool fitsArray(std::size_t offset, std::size_t count, std::size_t size) const {
    if (size != 0 && count > bytes_.size() / size) return false;
    return fits(offset, count * size);
  }

  std::uint8_t u8(std::size_t offset) const;
  std::uint16_t u16(std::size_t offset) const;
  std::int16_t i16(std::size_t offset) const { return static_cast<std::int16_t>(u16(offset)); }
  std::uint32_t u32(std::size_t offset) const;

  // Returns the view from offset to the end; a failed, empty reader when offset lies beyond the end.
  FontReader from(std::size_t offset) const;
  // Returns the view of length bytes at offset; a failed, empty reader when they do not fit.
  FontReader slice(std::size_t offset, std::size_t length) const;

  bool failed() const { return failed_; }
  std::size_t size() const { return bytes_.size(); }
  std::span<const std::uint8_t> bytes() const { return bytes_; }

 private:
  std::span<const std::uint8_t> bytes_;
  mutable bool failed_ = false;
};

// Returns the index of the first of count records whose key is at least target, or count when there is none: a
// binary search over records sorted by ascending key, keyAt(i) giving record i's key. Font tables look up exact
// keys (check the key at the index found) and ranges (search by range end, then check the range's start).
//   firstAtLeast(3, 5, [](std::size_t i) { return 2 * i + 2; }) == 2   // keys 2, 4, 6
template <class KeyAt>
std::size_t firstAtLeast(std::size_t count, std::uint32_t target, KeyAt keyAt) {
  std::size_t lo = 0, hi = count;
  while (lo < hi) {
    const std::size_t mid = lo + (hi - lo) / 2;
    if (keyAt(mid) < target) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return lo;
}

// The table directory of a TrueType/OpenType file (the first font of a collection).
class TableDirectory {
 public:
  // Reads the directory of font; std::nullopt when it is not a font file.
  static std::optional<TableDirectory> read(std::span<const std::uint8_t> font);

  // Returns the table tagged t, or an empty reader when the font lacks it or it lies outside the file.
  FontReader table(std::uint32_t t) const;

 private:
  FontReader font_;
  FontReader records_;
  std::size_t count_ = 0;
};

}  // namespace tablira
