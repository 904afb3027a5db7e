#include "canvas/deflate_encoder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>
#include <vector>

namespace tablira {
namespace {

// Inflates a raw deflate stream; empty when zlib refuses it or it does not end where the bytes do.
std::vector<std::uint8_t> inflateRaw(const std::vector<std::uint8_t>& stream, std::size_t expected) {
  z_stream z{};
  inflateInit2(&z, -15);
  std::vector<std::uint8_t> out(expected + 16);
  z.next_in = const_cast<std::uint8_t*>(stream.data());
  z.avail_in = static_cast<uInt>(stream.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  const int rc = inflate(&z, Z_FINISH);
  const bool whole = rc == Z_STREAM_END && z.avail_in == 0;
  out.resize(z.total_out);
  inflateEnd(&z);
  return whole ? out : std::vector<std::uint8_t>{};
}

// zlib's raw deflate at level 6, for comparing sizes.
std::size_t zlibSize(const std::vector<std::uint8_t>& data) {
  z_stream z{};
  deflateInit2(&z, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  std::vector<std::uint8_t> out(deflateBound(&z, static_cast<uLong>(data.size())));
  z.next_in = const_cast<std::uint8_t*>(data.data());
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  const std::size_t size = z.total_out;
  deflateEnd(&z);
  return size;
}

std::vector<std::uint8_t> compressed(RowDeflater& deflater, const std::vector<std::uint8_t>& data, bool final) {
  std::vector<std::uint8_t> out(RowDeflater::bound(data.size()));
  const std::size_t size = deflater.compress(data.data(), data.size(), final, out.data());
  EXPECT_LE(size, out.size());
  out.resize(size);
  return out;
}

// Rows like a card's after filtering: a filter byte, the gradient's edges (small values that change now and
// then), zeros across the panel, and on some rows text: glyph slices, drawn from a small set, at places of their
// own. Every row has stride bytes.
std::vector<std::uint8_t> cardRows(std::size_t stride, std::size_t rows, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<std::vector<std::uint8_t>> glyphs(40, std::vector<std::uint8_t>(51));
  for (auto& g : glyphs) {
    for (std::uint8_t& b : g) b = random() % 3 == 0 ? 0 : static_cast<std::uint8_t>(random());
  }
  std::vector<std::uint8_t> data;
  for (std::size_t r = 0; r < rows; ++r) {
    std::vector<std::uint8_t> row(stride, 0);
    row[0] = r % 51 < 30 ? 4 : 2;
    for (std::size_t i = 1; i < std::min<std::size_t>(stride, 200); ++i) row[i] = (i + r / 7) % 3 == 0 ? 1 : 0;
    if (r % 51 < 30 && stride > 1000) {
      const std::size_t letters = (r / 51 * 37) % ((stride - 600) / 51);
      for (std::size_t k = 0; k < letters; ++k) {
        const auto& g = glyphs[(r / 51 * 7 + k * 13) % glyphs.size()];
        std::copy(g.begin(), g.end(), row.begin() + 300 + static_cast<std::ptrdiff_t>(k * 51));
      }
    }
    data.insert(data.end(), row.begin(), row.end());
  }
  return data;
}

TEST(RowDeflater, StreamsInflateToTheirBytes) {
  std::mt19937 random(3);
  const auto noise = [&](std::size_t n) {
    std::vector<std::uint8_t> v(n);
    for (std::uint8_t& b : v) b = static_cast<std::uint8_t>(random());
    return v;
  };
  struct Case {
    std::string what;
    std::vector<std::uint8_t> data;
    std::size_t stride;
  };
  std::vector<Case> cases = {
      {"nothing", {}, 10},
      {"one byte", {7}, 10},
      {"three bytes", {7, 7, 7}, 10},
      {"a run of 258 and one", std::vector<std::uint8_t>(259, 4), 10},
      {"a long run", std::vector<std::uint8_t>(300000, 0), 5218},
      {"noise, stored", noise(200000), 5218},
      {"rows of a card", cardRows(5218, 400, 1), 5218},
      {"rows at the window's edge", cardRows(32768, 12, 2), 32768},
      {"rows wider than the window", cardRows(40001, 6, 3), 40001},
      {"rows of 7 bytes", cardRows(7, 3000, 4), 7},
  };
  // Noise then runs, then noise again: blocks of both kinds in one stream, the stored ones at every bit offset.
  std::vector<std::uint8_t> mixed;
  for (int i = 0; i < 6; ++i) {
    const std::vector<std::uint8_t> part = i % 2 == 0 ? noise(70000 + 13 * i) : cardRows(5218, 30, 5);
    mixed.insert(mixed.end(), part.begin(), part.end());
  }
  cases.push_back({"noise and rows", mixed, 5218});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RowDeflater deflater(c.stride, 3);
    EXPECT_EQ(inflateRaw(compressed(deflater, c.data, true), c.data.size()), c.data);
    // A piece that is not final ends on a byte boundary: a stored final block right after it completes the stream.
    std::vector<std::uint8_t> stream = compressed(deflater, c.data, false);
    const std::uint8_t tail[] = {1, 3, 0, 0xFC, 0xFF, 'e', 'n', 'd'};
    stream.insert(stream.end(), std::begin(tail), std::end(tail));
    std::vector<std::uint8_t> expected = c.data;
    expected.insert(expected.end(), {'e', 'n', 'd'});
    EXPECT_EQ(inflateRaw(stream, expected.size()), expected);
  }
}

TEST(RowDeflater, CompressesCardRowsAsWellAsZlib) {
  // The repeats are found without hashing them; the text between them still gets a full search, so the stream is
  // about the size of zlib's at its default level.
  for (const std::size_t stride : {5218u, 40001u}) {
    SCOPED_TRACE(stride);
    const std::vector<std::uint8_t> data = cardRows(stride, stride > 32768 ? 60 : 600, 9);
    RowDeflater deflater(stride, 3);
    const std::size_t ours = compressed(deflater, data, true).size();
    const std::size_t zlib = zlibSize(data);
    EXPECT_LT(ours, zlib * 11 / 10) << "zlib " << zlib;
    EXPECT_LT(ours, data.size() / 20);
  }
}

}  // namespace
}  // namespace tablira
