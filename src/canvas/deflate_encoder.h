// A deflate encoder made for filtered image rows. A card is mostly repeats: rows equal to the row above between the
// lines, long runs of zeros across the panel, the same few bytes pixel after pixel in the gradient. A general
// compressor finds them too, but hashes every byte on the way; here each position first tries the three distances
// that such repeats take (one byte back, one pixel back, one row back), and a long match there is taken at once
// without hashing the bytes it covers. Only what is left (the text, the edges of the gradient) goes through hash
// chains with lazy matching. Blocks carry Huffman codes of their own, or are stored when that is smaller.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tablira {

class RowDeflater {
 public:
  // rowStride: the bytes of one filtered row, its filter-type byte included; pixelBytes: the bytes of one pixel.
  RowDeflater(std::size_t rowStride, std::size_t pixelBytes);

  // Returns an upper bound on what compress writes for size bytes.
  static std::size_t bound(std::size_t size);

  // Writes data[0, size) to out as deflate blocks, referring to nothing before data, and returns the bytes written
  // (at most bound(size)). A final piece ends the stream (padded with zero bits to a whole byte); any other ends with
  // an empty stored block, on a byte boundary, so the next piece of the stream can simply follow it.
  std::size_t compress(const std::uint8_t* data, std::size_t size, bool final, std::uint8_t* out);

 private:
  struct Match {
    std::uint32_t Length = 0;
    std::uint32_t Distance = 0;
  };

  Match bestMatch(const std::uint8_t* data, std::size_t size, std::size_t p);
  // Puts position p, whose four bytes have the hash, at the head of its chain.
  void insert(std::uint32_t hash, std::size_t p);
  void insertUpTo(const std::uint8_t* data, std::size_t size, std::size_t p);
  void literal(std::uint8_t byte);
  void copy(const Match& m);

  std::size_t rowStride_;
  std::size_t pixelBytes_;
  // Positions in the tables count on from one call to the next: the input's position plus base_.
  std::vector<std::uint32_t> head_;  // by hash: the latest position with it, plus one (0: none)
  std::vector<std::uint32_t> prev_;  // by position modulo the window: the position before it with its hash, plus one
  std::uint64_t base_ = 0;
  std::size_t hashedTo_ = 0;           // positions before this are in the chains, or skipped on purpose
  std::vector<std::uint32_t> tokens_;  // a literal byte, or a copy: bit 31, the length << 16, the distance − 1
  std::vector<std::uint32_t> litCounts_, distCounts_;
};

}  // namespace tablira
