// Large scratch memory for image data: mapped straight from the system in huge pages where it offers them, so that
// touching tens of megabytes costs a few page faults rather than thousands. Contents start as zeros.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tablira {

// An owned, zero-filled block of bytes; empty after a failed allocation or a move.
//
//   LargeBuffer buffer(size);
//   if (!buffer) return error;   // the system refused the memory
//   std::uint8_t* bytes = buffer.data();
class LargeBuffer {
 public:
  LargeBuffer() = default;
  // Maps size bytes; the buffer is empty when size is 0 or the memory cannot be had.
  explicit LargeBuffer(std::size_t size);
  LargeBuffer(LargeBuffer&& other) noexcept;
  LargeBuffer& operator=(LargeBuffer&& other) noexcept;
  // One owner: copying would need a second mapping of the same size.
  LargeBuffer(const LargeBuffer&) = delete;
  LargeBuffer& operator=(const LargeBuffer&) = delete;
  ~LargeBuffer();

  explicit operator bool() const { return data_ != nullptr; }
  std::uint8_t* data() { return data_; }
  const std::uint8_t* data() const { return data_; }
  std::size_t size() const { return size_; }

  // Gives the memory back to the system; the buffer becomes empty.
  void reset();

 private:
  std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t mapped_ = 0;
};

}  // namespace tablira
