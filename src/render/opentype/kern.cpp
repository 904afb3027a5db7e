#include "render/opentype/kern.h"

namespace tablira::opentype {

namespace {

// Field offsets, named as in the OpenType 'kern' documentation (the Windows version of the table).
namespace kernHeader {
constexpr std::size_t version = 0, nTables = 2;
constexpr std::size_t subtables = 4;
}  // namespace kernHeader
namespace subtable {
constexpr std::size_t coverage = 4;  // format in the high byte
constexpr std::size_t nPairs = 6;
constexpr std::size_t pairs = 14;
}  // namespace subtable
namespace kernPair {
constexpr std::size_t size = 6;
constexpr std::size_t leftAndRight = 0, value = 4;
}  // namespace kernPair

}  // namespace

KernPairs KernPairs::read(const FontReader& kern) {
  KernPairs out;
  if (kern.size() == 0 || kern.u16(kernHeader::version) != 0 || kern.u16(kernHeader::nTables) == 0) return out;
  const std::size_t first = kernHeader::subtables;
  const std::uint16_t coverage = kern.u16(first + subtable::coverage);
  if ((coverage >> 8) != 0) return out;  // only format 0
  const std::size_t count = kern.u16(first + subtable::nPairs);
  if (kern.failed() || !kern.fitsArray(first + subtable::pairs, count, kernPair::size)) return out;
  out.pairs_ = kern.slice(first + subtable::pairs, count * kernPair::size);
  out.count_ = count;
  return out;
}

std::int32_t KernPairs::find(std::uint32_t first, std::uint32_t second) const {
  const std::uint32_t key = first << 16 | second;
  auto keyAt = [this](std::size_t i) { return pairs_.u32(kernPair::size * i + kernPair::leftAndRight); };
  const std::size_t i = firstAtLeast(count_, key, keyAt);
  if (i == count_ || keyAt(i) != key) return 0;
  return pairs_.i16(kernPair::size * i + kernPair::value);
}

}  // namespace tablira::opentype
