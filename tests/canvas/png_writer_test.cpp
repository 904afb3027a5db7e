#include "canvas/png_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "png_reader.h"

namespace tablira {
namespace {

using testing_png::chunksOf;

// An opaque w × h picture with noise in it, so the encoder has real work.
std::vector<std::uint8_t> noisePicture(std::int64_t w, std::int64_t h, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h * 4));
  for (std::size_t i = 0; i < rgba.size(); ++i) {
    rgba[i] = i % 4 == 3 ? 255 : static_cast<std::uint8_t>(i % 4 == 0 ? random() : (i / 4) % 251);
  }
  return rgba;
}

// Encodes rgba band by band into the sink's buffer, compressing segments of segmentBytes.
Status encode(const std::vector<std::uint8_t>& rgba, std::int64_t w, std::int64_t h, std::int64_t bandRows,
              const ByteSink& sink, std::size_t segmentBytes = PngSegmentBytes) {
  Result<PngWriter> png = PngWriter::start(sink, w, h, segmentBytes);
  if (!png) return png.error();
  Band band = Band::make(w, h, bandRows).value();
  for (std::int64_t top = 0; top < h; top += band.rows()) {
    band.startAt(top);
    std::copy(rgba.begin() + top * w * 4, rgba.begin() + (top + band.rows()) * w * 4, band.row(top));
    if (Status err = png->writeBand(band); !err.ok()) return err;
  }
  return png->finish();
}

ByteSink into(std::vector<std::uint8_t>& out) {
  return [&out](const std::uint8_t* data, std::size_t size) -> Status {
    out.insert(out.end(), data, data + size);
    return Status();
  };
}

// A picture like a card's: smooth runs that compress to long matches, with noisy blocks among them.
std::vector<std::uint8_t> cardLikePicture(std::int64_t w, std::int64_t h) {
  std::mt19937 random(11);
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h * 4));
  for (std::int64_t y = 0; y < h; ++y) {
    for (std::int64_t x = 0; x < w; ++x) {
      std::uint8_t* p = &rgba[static_cast<std::size_t>((y * w + x) * 4)];
      const bool noisy = (y / 16) % 3 == 1 && (x / 24) % 2 == 0;
      p[0] = noisy ? static_cast<std::uint8_t>(random()) : static_cast<std::uint8_t>(15 + (x + y) / 64);
      p[1] = noisy ? static_cast<std::uint8_t>(random() % 4) : 23;
      p[2] = static_cast<std::uint8_t>(42 + y / 100);
      p[3] = 255;
    }
  }
  return rgba;
}

TEST(PngWriter, DecodesToTheSamePixels) {
  // Tiny segments join many separately compressed pieces into the one stream: stored blocks (noise), dynamic
  // blocks (smooth runs), pieces ending at every bit offset, rows split over segments (a row of 300 pixels is 901
  // bytes).
  struct Case {
    std::int64_t w, h, bandRows;
    std::size_t segmentBytes;
    bool noise;
  } cases[] = {{1, 1, 1, PngSegmentBytes, true},
               {37, 23, 5, PngSegmentBytes, true},
               {300, 400, 400, PngSegmentBytes, true},
               {300, 400, 1, PngSegmentBytes, true},
               {37, 23, 5, 1, true},
               {300, 400, 64, 5000, true},
               {300, 400, 64, 700, false},
               {1000, 300, 64, 40000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " in bands of " << c.bandRows << ", segments of "
                                    << c.segmentBytes << (c.noise ? ", noise" : ", smooth"));
    const std::vector<std::uint8_t> rgba = c.noise ? noisePicture(c.w, c.h, 7) : cardLikePicture(c.w, c.h);
    std::vector<std::uint8_t> file;
    ASSERT_TRUE(encode(rgba, c.w, c.h, c.bandRows, into(file), c.segmentBytes).ok());
    const testing_png::Image image = testing_png::decode(file);
    ASSERT_TRUE(image.Ok);
    ASSERT_EQ(image.Width, c.w);
    ASSERT_EQ(image.Height, c.h);
    for (std::size_t p = 0; p < static_cast<std::size_t>(c.w * c.h); ++p) {
      ASSERT_EQ(image.Rgb[p * 3], rgba[p * 4]) << p;
      ASSERT_EQ(image.Rgb[p * 3 + 1], rgba[p * 4 + 1]) << p;
      ASSERT_EQ(image.Rgb[p * 3 + 2], rgba[p * 4 + 2]) << p;
    }
  }
}

// A picture made of what a tall or a wide card is mostly made of: stretches of rows equal to the row above, and
// long runs of one colour along a row, with noisy lines among them.
std::vector<std::uint8_t> repeatingPicture(std::int64_t w, std::int64_t h) {
  std::mt19937 random(13);
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h * 4));
  for (std::int64_t y = 0; y < h; ++y) {
    for (std::int64_t x = 0; x < w; ++x) {
      std::uint8_t* p = &rgba[static_cast<std::size_t>((y * w + x) * 4)];
      const bool noisy = y % 97 < 3 && x % 1000 < 40;
      p[0] = noisy ? static_cast<std::uint8_t>(random()) : static_cast<std::uint8_t>(30 + y / 200 + x / 5000);
      p[1] = 13;
      p[2] = static_cast<std::uint8_t>(x < 50 ? 200 : 23);
      p[3] = 255;
    }
  }
  return rgba;
}

TEST(PngWriter, RepeatsDecodeToTheSamePixels) {
  struct Case {
    std::int64_t w, h;
    std::size_t segmentBytes;
    std::size_t largest;  // the file stays under this many bytes
  } cases[] = {
      {300, 4000, PngSegmentBytes, 40000},   // rows within the window: stretches of equal rows
      {300, 4000, 30000, 60000},             // the same in small segments, stretches cut by their edges
      {12000, 120, PngSegmentBytes, 30000},  // rows wider than the window: runs inside each row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << ", segments of " << c.segmentBytes);
    const std::vector<std::uint8_t> rgba = repeatingPicture(c.w, c.h);
    std::vector<std::uint8_t> file;
    ASSERT_TRUE(encode(rgba, c.w, c.h, 64, into(file), c.segmentBytes).ok());
    EXPECT_LT(file.size(), c.largest);
    const testing_png::Image image = testing_png::decode(file);
    ASSERT_TRUE(image.Ok);
    ASSERT_EQ(image.Width, c.w);
    ASSERT_EQ(image.Height, c.h);
    for (std::size_t p = 0; p < static_cast<std::size_t>(c.w * c.h); ++p) {
      ASSERT_EQ(image.Rgb[p * 3], rgba[p * 4]) << p;
      ASSERT_EQ(image.Rgb[p * 3 + 2], rgba[p * 4 + 2]) << p;
    }
  }
}

// The five filters of the PNG format, written out plainly: filtered(type, row, up)[i] for byte i.
std::uint8_t plainFiltered(int type, const std::vector<std::uint8_t>& row, const std::vector<std::uint8_t>& up,
                           std::size_t i) {
  const int a = i >= 3 ? row[i - 3] : 0, b = up[i], c = i >= 3 ? up[i - 3] : 0;
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  const int predicted[5] = {0, a, b, (a + b) / 2, pa <= pb && pa <= pc ? a : pb <= pc ? b : c};
  return static_cast<std::uint8_t>(row[i] - predicted[type]);
}

TEST(PngWriter, EachRowTakesTheFilterWithTheSmallestSumWhateverTheHint) {
  std::mt19937 random(5);
  const auto rowOf = [&](std::size_t n, int kind) {
    std::vector<std::uint8_t> row(n);
    for (std::size_t i = 0; i < n; ++i) {
      const auto r = static_cast<std::uint8_t>(random());
      row[i] = kind == 0 ? 0 : kind == 1 ? r : kind == 2 ? static_cast<std::uint8_t>(i / 3 + (r & 1)) : 128;
      if (kind == 4) row[i] = i % 1000 >= 300 && i % 1000 < 340 ? r : 60;
    }
    return row;
  };
  // Sizes around the block the choice sums by; rows of zeros, noise, ramps, one value, and one value with noise
  // in places, under each other and under themselves in their first half (up kind 5).
  for (std::size_t n : {1u, 3u, 4u, 30u, 4095u, 4099u, 12288u, 20001u}) {
    for (int rowKind = 0; rowKind < 5; ++rowKind) {
      for (int upKind = 0; upKind < 6; ++upKind) {
        const std::vector<std::uint8_t> row = rowOf(n, rowKind);
        std::vector<std::uint8_t> up = upKind == 5 ? row : rowOf(n, upKind);
        if (upKind == 5) std::fill(up.begin() + static_cast<std::ptrdiff_t>(n / 2), up.end(), 0);
        int expected = 0;
        std::uint64_t bestSum = UINT64_MAX;
        for (int type = 0; type < 5; ++type) {
          std::uint64_t sum = 0;
          for (std::size_t i = 0; i < n; ++i) {
            const int v = plainFiltered(type, row, up, i);
            sum += static_cast<std::uint64_t>(std::min(v, 256 - v));
          }
          if (sum < bestSum) bestSum = sum, expected = type;
        }
        for (int hint = 0; hint < 5; ++hint) {
          SCOPED_TRACE(testing::Message()
                       << "n " << n << ", row " << rowKind << ", up " << upKind << ", hint " << hint);
          std::vector<std::uint8_t> out(n + 1);
          ASSERT_EQ(filterPngRow(row.data(), up.data(), n, out.data(), hint), expected);
          ASSERT_EQ(out[0], expected);
          for (std::size_t i = 0; i < n; ++i) ASSERT_EQ(out[i + 1], plainFiltered(expected, row, up, i)) << i;
        }
      }
    }
  }
}

TEST(PngWriter, OnlyHeaderDataAndEndChunks) {
  const std::vector<std::uint8_t> rgba = noisePicture(300, 400, 3);
  std::vector<std::uint8_t> file;
  ASSERT_TRUE(encode(rgba, 300, 400, 64, into(file)).ok());
  ASSERT_TRUE(testing_png::hasSignature(file));
  const std::vector<testing_png::Chunk> chunks = chunksOf(file);
  ASSERT_GE(chunks.size(), 3u);
  std::string types;
  for (const auto& c : chunks) {
    EXPECT_TRUE(c.CrcOk) << c.Type;
    if (types.empty() || types.substr(types.size() - 4) != c.Type) types += c.Type;
  }
  EXPECT_EQ(types, "IHDRIDATIEND");  // IDAT chunks only in one run
  std::size_t used = 8;
  for (const auto& c : chunks) used += 12 + c.Data.size();
  EXPECT_EQ(used, file.size());

  const std::vector<std::uint8_t>& ihdr = chunks.front().Data;
  ASSERT_EQ(ihdr.size(), 13u);
  EXPECT_EQ(testing_png::bigEndian32(&ihdr[0]), 300u);
  EXPECT_EQ(testing_png::bigEndian32(&ihdr[4]), 400u);
  EXPECT_EQ((std::vector<int>{ihdr[8], ihdr[9], ihdr[10], ihdr[11], ihdr[12]}),
            (std::vector<int>{8, 2, 0, 0, 0}));  // 8 bits, truecolour, deflate, adaptive filters, no interlace
  ASSERT_GE(chunks[1].Data.size(), 2u);
  EXPECT_EQ(chunks[1].Data[0], 0x78);  // zlib, 32 KiB window
  EXPECT_EQ(chunks[1].Data[1], 0x9C);  // default compression level
  EXPECT_TRUE(chunks.back().Data.empty());
}

TEST(PngWriter, TheFirstSinkErrorComesBackAndEndsTheFile) {
  // Small pictures reach the sink only when finished; a large one while its rows are written.
  struct Case {
    std::int64_t w, h;
    int failOnCall;
  } cases[] = {{10, 10, 1}, {600, 600, 1}, {600, 600, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << ", failing call " << c.failOnCall);
    int calls = 0, callsAfterFailure = 0;
    ByteSink sink = [&](const std::uint8_t*, std::size_t) -> Status {
      ++calls;
      if (calls > c.failOnCall) ++callsAfterFailure;
      if (calls == c.failOnCall) return Error(ErrorKind::Io, "write out.png: No space left on device");
      return Status();
    };
    const Status err = encode(noisePicture(c.w, c.h, 1), c.w, c.h, 50, sink);
    ASSERT_FALSE(err.ok());
    EXPECT_EQ(err.error().message(), "write out.png: No space left on device");
    EXPECT_EQ(callsAfterFailure, 0);
  }
}

TEST(PngWriter, SizesThePngFormatAllows) {
  EXPECT_TRUE(checkPngSize(1, 1).ok());
  EXPECT_TRUE(checkPngSize(2147483647, 2147483647).ok());
  EXPECT_FALSE(checkPngSize(0, 10).ok());
  EXPECT_FALSE(checkPngSize(10, 2147483648).ok());
  // Wider than libpng's default limit of a million pixels.
  std::vector<std::uint8_t> file;
  ASSERT_TRUE(encode(std::vector<std::uint8_t>(1200000 * 4, 255), 1200000, 1, 1, into(file)).ok());
  const testing_png::Image image = testing_png::decode(file);
  ASSERT_TRUE(image.Ok);
  EXPECT_EQ(image.Width, 1200000u);
}

}  // namespace
}  // namespace tablira
