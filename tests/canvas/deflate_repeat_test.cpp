#include "canvas/deflate_repeat.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>
#include <vector>

namespace tablira {

void PrintTo(const RepeatSpan& s, std::ostream* os) {
  *os << "[" << s.Begin << ", " << s.End << ") at " << s.Distance;
}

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

// A stored block holding data[begin, end): how the bytes before and after a span reach the stream in these tests.
void appendStored(std::vector<std::uint8_t>& stream, const std::vector<std::uint8_t>& data, std::size_t begin,
                  std::size_t end, bool final) {
  for (std::size_t at = begin; at < end || (at == begin && begin == end);) {
    const std::size_t n = std::min<std::size_t>(end - at, 65535);
    const bool last = final && at + n == end;
    stream.push_back(last ? 1 : 0);
    stream.push_back(static_cast<std::uint8_t>(n));
    stream.push_back(static_cast<std::uint8_t>(n >> 8));
    stream.push_back(static_cast<std::uint8_t>(~n));
    stream.push_back(static_cast<std::uint8_t>(~n >> 8));
    stream.insert(stream.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                  data.begin() + static_cast<std::ptrdiff_t>(at + n));
    at += n;
    if (n == 0) break;
  }
}

// The bytes up to the span stored, the span as a repeat block, then (unless it ends the stream) the rest stored.
std::vector<std::uint8_t> streamWith(const std::vector<std::uint8_t>& data, const RepeatSpan& span, bool spanLast) {
  std::vector<std::uint8_t> stream;
  appendStored(stream, data, 0, span.Begin, false);
  std::vector<std::uint8_t> block(repeatBlockBound(span.End - span.Begin));
  block.resize(writeRepeatBlock(block.data(), data.data(), span.Begin, span.End, span.Distance, spanLast));
  stream.insert(stream.end(), block.begin(), block.end());
  if (!spanLast) appendStored(stream, data, span.End, data.size(), true);
  return stream;
}

TEST(DeflateRepeat, BlocksInflateToTheSpan) {
  std::mt19937 random(3);
  struct Case {
    std::string what;
    std::size_t length;
    std::uint32_t distance;
  };
  const Case cases[] = {
      {"shortest run", 3, 1},
      {"one copy", 258, 1},
      {"a copy and one byte", 259, 1},
      {"a copy and two", 260, 1},
      {"a copy and three", 261, 1},
      {"long run", 100000, 1},
      {"rows of 7 bytes", 3 * 7, 7},
      {"rows of a card", 40 * 3541, 3541},
      {"rows at the window's edge", 5 * 32768, 32768},
  };
  for (const Case& c : cases) {
    for (const bool last : {false, true}) {
      SCOPED_TRACE(c.what + (last ? ", final" : ", then more"));
      // A prefix of noise, then rows that repeat: each row zeros with a filter byte and a few noisy bytes.
      std::vector<std::uint8_t> data(c.distance + 17);
      for (std::uint8_t& b : data) b = static_cast<std::uint8_t>(random());
      std::vector<std::uint8_t> row(c.distance, 0);
      row[0] = 2;
      if (c.distance > 40) {
        for (std::size_t i = 10; i < 30; ++i) row[i] = static_cast<std::uint8_t>(random());
      }
      if (c.distance > 1) data.insert(data.end(), row.begin(), row.end());
      const std::size_t begin = data.size();
      for (std::size_t i = 0; i < c.length; ++i) data.push_back(data[data.size() - c.distance]);
      const std::size_t end = data.size();
      for (int i = 0; i < 9; ++i) data.push_back(static_cast<std::uint8_t>(random()));
      if (last) data.resize(end);
      const std::vector<std::uint8_t> stream = streamWith(data, RepeatSpan{begin, end, c.distance}, last);
      EXPECT_TRUE(inflateRaw(stream, data.size()) == data);
      EXPECT_LT(stream.size(), begin + 80 + c.length / 100);  // the span costs next to nothing
    }
  }
}

TEST(DeflateRepeat, SpansAreFoundWhereRowsOrBytesRepeat) {
  const std::size_t stride = 100;
  auto rows = [&](std::size_t n) {
    std::vector<std::uint8_t> data(n * stride);
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 7 % 251);
    return data;
  };
  auto copyRow = [&](std::vector<std::uint8_t>& data, std::size_t from, std::size_t to) {
    std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(from * stride), stride,
                data.begin() + static_cast<std::ptrdiff_t>(to * stride));
  };
  // Rows 3 to 9 equal row 2: one span of 7 rows at the row's distance; a run of 2 equal rows is too short.
  std::vector<std::uint8_t> data = rows(20);
  for (std::size_t r = 3; r <= 9; ++r) copyRow(data, 2, r);
  copyRow(data, 12, 13);
  EXPECT_EQ(findRepeatSpans(data.data(), data.size(), stride, 500),
            (std::vector<RepeatSpan>{{3 * stride, 10 * stride, stride}}));
  // Rows wider than the window: runs of one byte inside a row instead, each after its first byte; a run stops at
  // the end of its row.
  const std::size_t wide = 40000;
  std::vector<std::uint8_t> wideRows(2 * wide, 9);
  for (std::size_t i = 0; i < 600; ++i) wideRows[i] = static_cast<std::uint8_t>(i % 7);
  wideRows[wide + 20000] = 1;
  EXPECT_EQ(findRepeatSpans(wideRows.data(), wideRows.size(), wide, 16384),
            (std::vector<RepeatSpan>{{601, wide, 1}, {wide + 1, wide + 20000, 1}, {wide + 20002, 2 * wide, 1}}));
  // Nothing repeats: no span.
  data = rows(20);
  EXPECT_TRUE(findRepeatSpans(data.data(), data.size(), stride, 500).empty());
}

}  // namespace
}  // namespace tablira
