// Reading the block structure of a raw deflate stream without inflating it: where its last block starts and where
// the stream ends, to the bit. The PNG writer uses it to join separately compressed pieces into one zlib stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace tablira {

// Bit positions in a deflate stream, counted from bit 0 of byte 0, least significant bit first.
struct DeflateEnd {
  std::size_t FinalBlockBit = 0;  // the BFINAL bit of the block marked final
  std::size_t EndBit = 0;         // the first bit after that block's end code (or stored bytes)
};

// Walks the blocks of the deflate stream in data[0, size), decoding each Huffman code but producing no output, up
// to the end of the block marked final. Returns nothing when the bytes are not a complete valid stream.
std::optional<DeflateEnd> scanDeflate(const std::uint8_t* data, std::size_t size);

}  // namespace tablira
