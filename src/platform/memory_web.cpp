// WebAssembly side of base/large_buffer.h: the module's own heap, which grows its linear memory on demand (there are
// no pages to map). Memory the module cannot grow to gives an empty buffer.
#include <cstdlib>
#include <utility>

#include "base/large_buffer.h"

namespace tablira {

LargeBuffer::LargeBuffer(std::size_t size) {
  if (size == 0) return;
  data_ = static_cast<std::uint8_t*>(std::calloc(size, 1));
  if (data_ == nullptr) return;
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
  std::free(data_);
  data_ = nullptr;
  size_ = 0;
  mapped_ = 0;
}

}  // namespace tablira
