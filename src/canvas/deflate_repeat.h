// Repeats in filtered image data and their deflate encoding. A card is full of them: a row identical to the one above
// (between the lines of a tall card) and long stretches of zeros inside a row (a wide card's panel). A deflate
// compressor finds them too, but spends its time hashing every byte; here they are found by comparing rows and
// scanning words, and written as runs of back-references in a block with Huffman codes of its own, a few bits per 258
// bytes. The PNG writer hands everything between them to libdeflate. Read deflate_scan.h for how the pieces are joined.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tablira {

// Bytes [Begin, End) of a buffer, each equal to the byte Distance before it.
struct RepeatSpan {
  std::size_t Begin = 0;
  std::size_t End = 0;
  std::uint32_t Distance = 0;  // 1 to 32768, deflate's window

  friend bool operator==(const RepeatSpan&, const RepeatSpan&) = default;
};

// Finds, in data[0, size) made of whole rows of rowStride bytes each, the repeats worth encoding on their own:
// runs of rows equal to the row above (distance rowStride, when it fits deflate's window) and, elsewhere, runs of one
// byte value (distance 1) inside a row; each at least minLength bytes long. Spans are in order and do not overlap,
// and a span's references stay inside data.
std::vector<RepeatSpan> findRepeatSpans(const std::uint8_t* data, std::size_t size, std::size_t rowStride,
                                        std::size_t minLength);

// Returns an upper bound on the bytes writeRepeatBlock writes for a span of length bytes.
std::size_t repeatBlockBound(std::size_t length);

// Writes to out one deflate block (with Huffman codes made for it) that encodes data[begin, end), a span whose every
// byte equals the one distance before it, as back-references: runs of one byte at distance 1 where they are long,
// the rest at distance. It starts on a byte boundary and ends on one: a block that is not final is followed by an
// empty stored block (so the next piece of the stream starts on a whole byte); a final one is padded with zero
// bits. The span is at least 3 bytes and begin at least distance. Returns the bytes written, at most
// repeatBlockBound(end - begin).
std::size_t writeRepeatBlock(std::uint8_t* out, const std::uint8_t* data, std::size_t begin, std::size_t end,
                             std::uint32_t distance, bool final);

}  // namespace tablira
