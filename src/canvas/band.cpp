/*
 * Keeps one buffer as a window that slides down the canvas. bandRowsFor turns a byte budget into a
 * row count, and make allocates for it. A new band has zero rows, so startAt or moveTo must run
 * before painting.
 */
#include "canvas/band.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

namespace tablira {

Result<Band> Band::make(std::int64_t width, std::int64_t height, std::int64_t maxRows) {
  maxRows = std::max<std::int64_t>(1, std::min(maxRows, height));
  LargeBuffer pixels(static_cast<std::size_t>(maxRows * width * 4));
  if (!pixels) {
    return Error(ErrorKind::Limit, "memoria insuficiente para una imagen de " + std::to_string(width) + "x" +
                                       std::to_string(height) + " píxeles");
  }
  return Band(width, height, maxRows, std::move(pixels));
}

void Band::moveTo(std::int64_t top) {
  top_ = top;
  // The last band may be shorter: height 100, maxRows 30 and top 90 give 10 rows.
  rows_ = std::min(maxRows_, height_ - top);
}

void Band::startAt(std::int64_t top) {
  moveTo(top);
  std::memset(pixels_.data(), 0, static_cast<std::size_t>(rows_ * width_ * 4));
}

std::int64_t bandRowsFor(std::int64_t width, std::int64_t height, std::size_t budgetBytes) {
  if (width <= 0 || height <= 0) return 0;
  // One row must be addressable: width × 4 bytes, checked before multiplying.
  constexpr std::int64_t maxBytes = std::numeric_limits<std::int64_t>::max() / 2;
  if (width > maxBytes / 4) return 0;
  const std::int64_t rowBytes = width * 4;
  const std::int64_t rows = static_cast<std::int64_t>(budgetBytes) / rowBytes;
  // height is at least 1 here, which std::clamp needs: its low bound may not exceed its high one.
  return std::clamp<std::int64_t>(rows, 1, height);
}

}  // namespace tablira
