// POSIX side of base/large_buffer.h.
#include <sys/mman.h>

#include <utility>

#include "base/large_buffer.h"

namespace tablira {

namespace {

constexpr std::size_t hugePage = std::size_t{2} << 20;

}  // namespace

LargeBuffer::LargeBuffer(std::size_t size) {
  if (size == 0) return;
  // Room to align the start to a huge page; the unused head and tail are unmapped again.
  if (size > SIZE_MAX - 2 * hugePage) return;
  const std::size_t rounded = (size + hugePage - 1) / hugePage * hugePage;
  const std::size_t reserve = rounded + hugePage;
  void* base = mmap(nullptr, reserve, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (base == MAP_FAILED) return;
  const auto start = reinterpret_cast<std::uintptr_t>(base);
  const std::uintptr_t aligned = (start + hugePage - 1) / hugePage * hugePage;
  if (aligned > start) munmap(base, aligned - start);
  const std::uintptr_t end = start + reserve, used = aligned + rounded;
  if (end > used) munmap(reinterpret_cast<void*>(used), end - used);
  data_ = reinterpret_cast<std::uint8_t*>(aligned);
  size_ = size;
  mapped_ = rounded;
  // Only advice: without huge pages the memory works the same, page by page.
  madvise(data_, mapped_, MADV_HUGEPAGE);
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
  if (data_) munmap(data_, mapped_);
  data_ = nullptr;
  size_ = 0;
  mapped_ = 0;
}

}  // namespace tablira
