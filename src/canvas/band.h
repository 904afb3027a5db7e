// A horizontal strip of the canvas. The card is painted one band at a time, every step clipped to the band, and
// each finished band goes to the PNG encoder, so no W × H canvas is ever held. Read shape.h and text.h next.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "base/error.h"
#include "base/large_buffer.h"

namespace tablira {

// Rows [top(), top() + rows()) of a canvas width() × canvasHeight() pixels; 4 bytes per pixel (red, green, blue,
// alpha, premultiplied), rows packed top to bottom. A band that starts over is cleared to transparent black, the
// state of a freshly created canvas.
class Band {
 public:
  // Makes room for bands of up to maxRows rows (at least 1) of a canvas of width × height pixels (see bandRowsFor
  // for choosing maxRows). When maxRows × width × 4 bytes cannot be had, the error (kind Limit) reads
  // "memoria insuficiente para una imagen de WxH píxeles".
  static Result<Band> make(std::int64_t width, std::int64_t height, std::int64_t maxRows);

  // Moves the band to start at canvas row top (0 ≤ top < height) and clears it; rows() becomes
  // min(maxRows, height − top).
  void startAt(std::int64_t top);
  // Moves the band like startAt but leaves its bytes as they were, for a painter that replaces every pixel.
  void moveTo(std::int64_t top);

  std::int64_t top() const { return top_; }
  std::int64_t rows() const { return rows_; }
  std::int64_t bottom() const { return top_ + rows_; }
  std::int64_t width() const { return width_; }
  std::int64_t canvasHeight() const { return height_; }

  // Returns the first byte of canvas row y (top() ≤ y < bottom()).
  std::uint8_t* row(std::int64_t y) { return pixels_.data() + static_cast<std::size_t>((y - top_) * width_ * 4); }
  const std::uint8_t* row(std::int64_t y) const {
    return pixels_.data() + static_cast<std::size_t>((y - top_) * width_ * 4);
  }

 private:
  Band(std::int64_t width, std::int64_t height, std::int64_t maxRows, LargeBuffer pixels)
      : width_(width), height_(height), maxRows_(maxRows), pixels_(std::move(pixels)) {}

  std::int64_t width_;
  std::int64_t height_;
  std::int64_t maxRows_;
  std::int64_t top_ = 0;
  std::int64_t rows_ = 0;
  LargeBuffer pixels_;
};

// Returns how many rows a band of a canvas width pixels wide may hold so that it stays within budgetBytes: at
// least 1 (a row may exceed the budget) and at most height; 0 when width or height is not positive or a row's
// size in bytes would overflow.
std::int64_t bandRowsFor(std::int64_t width, std::int64_t height, std::size_t budgetBytes);

}  // namespace tablira
