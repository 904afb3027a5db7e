/*
 * Runs scanDeflate over raw deflate streams made by libdeflate and zlib from generated data, and
 * over bytes that are not a stream. sampleInput makes the data, withLibdeflate and withZlib
 * compress it, and the first test checks the two bit positions that come back: where the final
 * block starts and where the stream ends. The second test wants no result for malformed bytes, and
 * for random ones only an end that lies inside them.
 */
#include "canvas/deflate_scan.h"

#include <gtest/gtest.h>
#include <libdeflate.h>
#include <zlib.h>

#include <random>
#include <string>
#include <vector>

namespace tablira {
namespace {

std::vector<std::uint8_t> withLibdeflate(const std::vector<std::uint8_t>& input, int level) {
  libdeflate_compressor* c = libdeflate_alloc_compressor(level);
  std::vector<std::uint8_t> out(libdeflate_deflate_compress_bound(c, input.size()));
  // The call returns the compressed size, or 0 when the output does not fit; the bound rules that
  // out, and the resize drops the unused tail.
  out.resize(libdeflate_deflate_compress(c, input.data(), input.size(), out.data(), out.size()));
  libdeflate_free_compressor(c);
  return out;
}

// Raw deflate from zlib, which can be made to write fixed-code and stored blocks.
std::vector<std::uint8_t> withZlib(const std::vector<std::uint8_t>& input, int level, int strategy) {
  z_stream z{};
  // Negative window bits give raw deflate, without zlib's header and checksum, over a 32 KiB
  // window.
  deflateInit2(&z, level, Z_DEFLATED, -15, 8, strategy);
  std::vector<std::uint8_t> out(deflateBound(&z, static_cast<uLong>(input.size())) + 64);
  z.next_in = const_cast<std::uint8_t*>(input.data());
  z.avail_in = static_cast<uInt>(input.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// The fixed seed gives the same bytes on each call. "zeros" matches no branch and keeps the
// vector's initial zeros.
std::vector<std::uint8_t> sampleInput(const std::string& kind, std::size_t size) {
  std::mt19937 random(5);
  std::vector<std::uint8_t> v(size);
  for (std::size_t i = 0; i < size; ++i) {
    if (kind == "random") v[i] = static_cast<std::uint8_t>(random());
    // The text has 29 characters, so the index never reaches its terminator. i / 13 shifts the
    // pattern every 13 bytes: at i = 13 the index is (91 + 1) % 29 = 5, not 4.
    if (kind == "text") v[i] = static_cast<std::uint8_t>("func main() { return x + 1 }\n"[(i * 7 + i / 13) % 29]);
    // Rows of 5217 bytes: each starts with a 2, and every third, from row 0 on, holds random
    // values from 0 to 2.
    if (kind == "rows") v[i] = static_cast<std::uint8_t>(i % 5217 == 0 ? 2 : (i / 5217) % 3 == 0 ? random() % 3 : 0);
  }
  return v;
}

TEST(DeflateScan, FindsTheFinalBlockAndTheEndOfEveryKindOfStream) {
  struct Case {
    std::string kind;
    std::size_t size;
  } inputs[] = {{"zeros", 0},     {"zeros", 1},      {"random", 3},    {"zeros", 1 << 20},
                {"text", 200000}, {"random", 70000}, {"rows", 3 << 20}};
  for (const Case& input : inputs) {
    const std::vector<std::uint8_t> data = sampleInput(input.kind, input.size);
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> streams;
    for (int level : {0, 1, 6, 12})
      streams.emplace_back("libdeflate " + std::to_string(level), withLibdeflate(data, level));
    streams.emplace_back("zlib fixed codes", withZlib(data, 6, Z_FIXED));
    streams.emplace_back("zlib stored", withZlib(data, 0, Z_DEFAULT_STRATEGY));
    streams.emplace_back("zlib huffman only", withZlib(data, 6, Z_HUFFMAN_ONLY));
    for (const auto& [name, stream] : streams) {
      SCOPED_TRACE(testing::Message() << name << " of " << input.size << " bytes of " << input.kind);
      // Even empty input compresses to a final block, so an empty stream means the compressor
      // failed.
      ASSERT_FALSE(stream.empty());
      const std::optional<DeflateEnd> end = scanDeflate(stream.data(), stream.size());
      ASSERT_TRUE(end.has_value());
      // The end lies in the last byte (what follows it there is padding), and the final block's first bit is set.
      EXPECT_GT(end->EndBit, (stream.size() - 1) * 8);
      EXPECT_LE(end->EndBit, stream.size() * 8);
      EXPECT_LT(end->FinalBlockBit, end->EndBit);
      // Deflate packs bits from the lowest up: bit 10 of the stream is bit 2 of byte 1.
      EXPECT_TRUE(stream[end->FinalBlockBit / 8] >> (end->FinalBlockBit % 8) & 1);
      // Cut short, the stream is incomplete.
      EXPECT_FALSE(scanDeflate(stream.data(), stream.size() - 1).has_value());
    }
  }
}

TEST(DeflateScan, RejectsBytesThatAreNoStream) {
  // In the stored case, length 5 would need the complement 0xFFFA.
  const std::vector<std::vector<std::uint8_t>> cases = {
      {},
      {0x07},                          // block type 3
      {0x01, 0x05, 0x00, 0xFF, 0xFF},  // stored block whose length and complement disagree
      {0x05, 0xE0, 0xFF, 0xFF},        // dynamic header with 286 + 30 < counts it claims
  };
  for (const auto& bytes : cases) {
    SCOPED_TRACE(testing::Message() << bytes.size() << " bytes");
    EXPECT_FALSE(scanDeflate(bytes.data(), bytes.size()).has_value());
  }
  // Random bytes end somewhere or nowhere, without reading outside them.
  std::mt19937 random(9);
  for (int round = 0; round < 2000; ++round) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(random() % 64));
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    const std::optional<DeflateEnd> end = scanDeflate(bytes.data(), bytes.size());
    // Random bytes can happen to form a whole stream, so both outcomes pass.
    if (end) {
      EXPECT_LE(end->EndBit, bytes.size() * 8);
    }
  }
}

}  // namespace
}  // namespace tablira
