// Windows side of base/large_buffer.h: committed pages straight from the system (zero-filled). Large pages need a
// privilege that ordinary accounts lack, so plain pages are used.
#include <windows.h>

#include <utility>

#include "base/large_buffer.h"

namespace tablira {

LargeBuffer::LargeBuffer(std::size_t size) {
  if (size == 0) return;
  void* base = VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (base == nullptr) return;
  data_ = static_cast<std::uint8_t*>(base);
  size_ = size;
  mapped_ = size;
}

LargeBuffer::LargeBuffer(LargeBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      mapped_(std::exchange(other.mapped_, 0)) {}

LargeBuffer& LargeBuffer::operator=(LargeBuffer&& other) noexcept {
  if (this != &other) {
    reset();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    mapped_ = std::exchange(other.mapped_, 0);
  }
  return *this;
}

LargeBuffer::~LargeBuffer() {
  reset();
}

void LargeBuffer::reset() {
  if (data_) VirtualFree(data_, 0, MEM_RELEASE);
  data_ = nullptr;
  size_ = 0;
  mapped_ = 0;
}

}  // namespace tablira
