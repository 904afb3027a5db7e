// Glyph masks kept for reuse. A glyph's coverage depends only on the glyph and the pen's fraction of a pixel in x
// and y (64 × 64 cases); whole pixels only move it. Masks are kept by that key up to a memory cap, so a character
// drawn again at the same fraction is copied instead of rasterised again. Private to face.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace tablira {

// A glyph's coverage rectangle with the pen at its fraction of a pixel.
struct CachedMask {
  std::int64_t Left = 0, Top = 0;  // the rectangle's corner with the pen at (fraction x, fraction y)
  std::int32_t Width = 0, Height = 0;
  bool Found = false;                  // false when the glyph has no drawable outline
  std::vector<std::uint8_t> Coverage;  // Width × Height bytes, rows top to bottom
};

class GlyphMaskCache {
 public:
  // The memory the kept masks may take, in bytes.
  static constexpr std::size_t Cap = 16u << 20;

  // Returns the mask of glyph g with the pen's fraction (fractionX, fractionY), each 0 to 63, made by
  // rasterise(CachedMask&) on first request. Past the cap a mask is made into one scratch record, which the next
  // call may overwrite: use the result before asking again.
  template <class Rasterise>
  const CachedMask& get(std::uint32_t g, std::int64_t fractionX, std::int64_t fractionY, Rasterise&& rasterise) {
    const std::uint64_t key = std::uint64_t{g} << 12 | static_cast<std::uint64_t>(fractionX << 6 | fractionY);
    if (auto kept = masks_.find(key); kept != masks_.end()) return kept->second;
    CachedMask& mask = bytes_ < Cap ? masks_[key] : scratch_;
    rasterise(mask);
    if (&mask != &scratch_) bytes_ += mask.Coverage.size() + sizeof(CachedMask) + 32;  // 32: the map's node
    return mask;
  }

  // The bytes taken by kept masks, as counted against the cap.
  std::size_t bytes() const { return bytes_; }

 private:
  std::unordered_map<std::uint64_t, CachedMask> masks_;
  std::size_t bytes_ = 0;
  CachedMask scratch_;
};

}  // namespace tablira
