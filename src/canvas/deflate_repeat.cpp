#include "canvas/deflate_repeat.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace tablira {

// ---------------------------------------------------------------------------------------------------------------
// Finding repeats

namespace {

// Returns the end of the run of bytes equal to data[i] that starts at i, at most end: eight bytes a step while they
// all match.
std::size_t runEnd(const std::uint8_t* data, std::size_t i, std::size_t end) {
  const std::uint8_t value = data[i];
  const std::uint64_t pattern = 0x0101010101010101ull * value;
  std::size_t j = i + 1;
  while (j + 8 <= end) {
    std::uint64_t word;
    std::memcpy(&word, data + j, 8);
    if (word != pattern) break;
    j += 8;
  }
  while (j < end && data[j] == value) ++j;
  return j;
}

}  // namespace

std::vector<RepeatSpan> findRepeatSpans(const std::uint8_t* data, std::size_t size, std::size_t rowStride,
                                        std::size_t minLength) {
  std::vector<RepeatSpan> spans;
  if (rowStride == 0) return spans;
  constexpr std::size_t window = 32768;
  const std::size_t rows = size / rowStride;
  const bool rowsFit = rowStride <= window;
  const bool runsFit = rowStride > minLength;  // a row long enough to hold a run worth a span
  auto sameAsAbove = [&](std::size_t row) {
    return std::memcmp(data + row * rowStride, data + (row - 1) * rowStride, rowStride) == 0;
  };
  auto scanRow = [&](std::size_t row) {
    const std::size_t end = (row + 1) * rowStride;
    for (std::size_t i = row * rowStride; i < end;) {
      const std::size_t j = runEnd(data, i, end);
      // The run's first byte is written as it is; the rest repeats it at distance 1.
      if (j - i - 1 >= minLength) spans.push_back({i + 1, j, 1});
      i = j;
    }
  };
  for (std::size_t row = 0; row < rows;) {
    if (rowsFit && row > 0 && sameAsAbove(row)) {
      const std::size_t first = row;
      while (row < rows && sameAsAbove(row)) ++row;
      if ((row - first) * rowStride >= minLength) {
        spans.push_back({first * rowStride, row * rowStride, static_cast<std::uint32_t>(rowStride)});
      } else if (runsFit) {
        for (std::size_t r = first; r < row; ++r) scanRow(r);
      }
      continue;
    }
    if (runsFit) scanRow(row);
    ++row;
  }
  return spans;
}

// ---------------------------------------------------------------------------------------------------------------
// Writing a repeat block

namespace {

// Bits go out least significant first; Huffman codes most significant bit first, as deflate stores them.
class BitWriter {
 public:
  explicit BitWriter(std::uint8_t* out) : out_(out) {}

  void put(std::uint32_t bits, int count) {
    pending_ |= static_cast<std::uint64_t>(bits) << filled_;
    filled_ += count;
    while (filled_ >= 8) {
      out_[size_++] = static_cast<std::uint8_t>(pending_);
      pending_ >>= 8;
      filled_ -= 8;
    }
  }

  void putCode(std::uint32_t code, int length) {
    std::uint32_t reversed = 0;
    for (int i = 0; i < length; ++i) reversed |= ((code >> i) & 1u) << (length - 1 - i);
    put(reversed, length);
  }

  void alignToByte() {
    if (filled_ > 0) put(0, 8 - filled_);
  }

  void putByte(std::uint8_t b) { out_[size_++] = b; }  // on a byte boundary only
  std::size_t size() const { return size_; }

 private:
  std::uint8_t* out_;
  std::size_t size_ = 0;
  std::uint64_t pending_ = 0;
  int filled_ = 0;
};

constexpr std::array<std::uint16_t, 29> lengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                      31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> lengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                      2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint16_t, 30> distanceBase = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                                        33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                                        1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint8_t, 30> distanceExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                        6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// The index of the last base not above v.
template <std::size_t N>
std::size_t codeFor(const std::array<std::uint16_t, N>& base, std::uint32_t v) {
  std::size_t k = 0;
  while (k + 1 < N && base[k + 1] <= v) ++k;
  return k;
}

// One back-reference: length bytes (3 to 258) copied from distance bytes back.
struct Copy {
  std::uint16_t Length;
  std::uint16_t Distance;
};

// Turns span [begin, end) of data, each byte equal to the one distance before it, into copies: runs of one byte as
// copies at distance 1 (their codes need no extra bits), the rest at distance. Every copy is 3 to 258 bytes.
std::vector<Copy> parseSpan(const std::uint8_t* data, std::size_t begin, std::size_t end, std::uint32_t distance) {
  std::vector<Copy> copies;
  // Within a span at a longer distance, a run at distance 1 is taken once it is long enough to save bits.
  const std::size_t minRun = distance == 1 ? 3 : 16;
  for (std::size_t i = begin; i < end;) {
    const std::size_t left = end - i;
    // The bytes from i on that repeat the byte before i, up to one copy's worth.
    const std::size_t run = data[i] == data[i - 1] ? runEnd(data, i - 1, i + std::min<std::size_t>(left, 258)) - i : 0;
    std::size_t n;
    std::uint16_t d;
    if (run >= minRun || (distance == 1 && run >= 3)) {
      n = run;
      d = 1;
    } else {
      n = std::min<std::size_t>(left, 258);
      d = static_cast<std::uint16_t>(distance);
    }
    if (left - n > 0 && left - n < 3) {
      // Three bytes or more must remain for the next copy: end this one earlier, or take the rest with it.
      if (n + (left - n) <= 258 && (d == distance || run == left)) {
        n = left;
      } else {
        n = left - 3 >= 3 ? left - 3 : n;
      }
    }
    if (n < 3) {  // a short run at the span's very end: the span's own distance covers it
      n = left;
      d = static_cast<std::uint16_t>(distance);
    }
    copies.push_back(Copy{static_cast<std::uint16_t>(n), d});
    i += n;
  }
  return copies;
}

// Sets lengths[i] to the length of symbol i's code in a Huffman code for the counts (0 for unused symbols), no code
// longer than maxLength. With counts flattened until the code fits, it stays complete (a full binary tree).
void huffmanLengths(const std::vector<std::uint32_t>& counts, int maxLength, std::vector<std::uint8_t>& lengths) {
  const std::size_t n = counts.size();
  lengths.assign(n, 0);
  std::vector<std::uint32_t> weights(counts);
  for (;;) {
    struct Node {
      std::uint64_t Weight;
      int Left, Right;  // children, or -1 and the symbol for a leaf
    };
    std::vector<Node> nodes;
    std::vector<int> live;
    for (std::size_t s = 0; s < n; ++s) {
      if (weights[s] > 0) {
        nodes.push_back({weights[s], -1, static_cast<int>(s)});
        live.push_back(static_cast<int>(nodes.size() - 1));
      }
    }
    if (live.size() == 1) {
      lengths[static_cast<std::size_t>(nodes[0].Right)] = 1;
      return;
    }
    while (live.size() > 1) {
      // The two lightest nodes (a handful of symbols: a simple scan will do).
      std::sort(live.begin(), live.end(), [&](int a, int b) {
        return nodes[a].Weight != nodes[b].Weight ? nodes[a].Weight > nodes[b].Weight : a > b;
      });
      const int a = live.back();
      live.pop_back();
      const int b = live.back();
      live.pop_back();
      nodes.push_back({nodes[a].Weight + nodes[b].Weight, a, b});
      live.push_back(static_cast<int>(nodes.size() - 1));
    }
    // Depths from the root.
    int longest = 0;
    std::vector<std::pair<int, int>> stack = {{live[0], 0}};
    while (!stack.empty()) {
      const auto [node, depth] = stack.back();
      stack.pop_back();
      if (nodes[node].Left < 0) {
        lengths[static_cast<std::size_t>(nodes[node].Right)] = static_cast<std::uint8_t>(depth);
        longest = std::max(longest, depth);
      } else {
        stack.push_back({nodes[node].Left, depth + 1});
        stack.push_back({nodes[node].Right, depth + 1});
      }
    }
    if (longest <= maxLength) return;
    for (std::uint32_t& w : weights) {
      if (w > 0) w = w / 2 + 1;
    }
  }
}

// The canonical codes of the lengths (deflate's rule: shorter codes first, then by symbol).
std::vector<std::uint32_t> canonicalCodes(const std::vector<std::uint8_t>& lengths) {
  std::array<std::uint32_t, 16> count{}, next{};
  for (std::uint8_t l : lengths) ++count[l];
  count[0] = 0;
  std::uint32_t code = 0;
  for (int bits = 1; bits < 16; ++bits) {
    code = (code + count[static_cast<std::size_t>(bits - 1)]) << 1;
    next[static_cast<std::size_t>(bits)] = code;
  }
  std::vector<std::uint32_t> codes(lengths.size(), 0);
  for (std::size_t s = 0; s < lengths.size(); ++s) {
    if (lengths[s] > 0) codes[s] = next[lengths[s]]++;
  }
  return codes;
}

}  // namespace

std::size_t repeatBlockBound(std::size_t length) {
  // The header of a dynamic block takes at most about 320 bytes; a copy at most 15 + 5 + 15 + 13 bits, and a span
  // needs one copy for every 16 bytes at worst; the joining stored block a few bytes more.
  return length / 16 * 6 + 400;
}

std::size_t writeRepeatBlock(std::uint8_t* out, const std::uint8_t* data, std::size_t begin, std::size_t end,
                             std::uint32_t distance, bool final) {
  const std::vector<Copy> copies = parseSpan(data, begin, end, distance);

  // The codes this block needs: its copies' lengths and distances, and the end of the block.
  std::vector<std::uint32_t> litCounts(286, 0), distCounts(30, 0);
  for (const Copy& c : copies) {
    ++litCounts[257 + codeFor(lengthBase, c.Length)];
    ++distCounts[codeFor(distanceBase, c.Distance)];
  }
  litCounts[256] = 1;
  std::vector<std::uint8_t> litLengths, distLengths;
  huffmanLengths(litCounts, 15, litLengths);
  huffmanLengths(distCounts, 15, distLengths);
  std::size_t hlit = 286;
  while (hlit > 257 && litLengths[hlit - 1] == 0) --hlit;
  std::size_t hdist = 30;
  while (hdist > 1 && distLengths[hdist - 1] == 0) --hdist;

  // The code lengths of both alphabets in one sequence, runs of zeros as symbols 17 and 18, runs of a repeated
  // length as symbol 16.
  std::vector<std::uint8_t> all(litLengths.begin(), litLengths.begin() + static_cast<std::ptrdiff_t>(hlit));
  all.insert(all.end(), distLengths.begin(), distLengths.begin() + static_cast<std::ptrdiff_t>(hdist));
  struct LengthSymbol {
    std::uint8_t Symbol, Extra;
  };
  std::vector<LengthSymbol> sequence;
  for (std::size_t i = 0; i < all.size();) {
    std::size_t j = i + 1;
    while (j < all.size() && all[j] == all[i]) ++j;
    std::size_t run = j - i;
    if (all[i] == 0) {
      while (run >= 11) {
        const std::size_t n = std::min<std::size_t>(run, 138);
        sequence.push_back({18, static_cast<std::uint8_t>(n - 11)});
        run -= n;
      }
      if (run >= 3) {
        sequence.push_back({17, static_cast<std::uint8_t>(run - 3)});
        run = 0;
      }
      for (; run > 0; --run) sequence.push_back({0, 0});
    } else {
      sequence.push_back({all[i], 0});
      --run;
      while (run >= 3) {
        const std::size_t n = std::min<std::size_t>(run, 6);
        sequence.push_back({16, static_cast<std::uint8_t>(n - 3)});
        run -= n;
      }
      for (; run > 0; --run) sequence.push_back({all[i], 0});
    }
    i = j;
  }
  std::vector<std::uint32_t> clCounts(19, 0);
  for (const LengthSymbol& l : sequence) ++clCounts[l.Symbol];
  if (std::count_if(clCounts.begin(), clCounts.end(), [](std::uint32_t c) { return c > 0; }) == 1) {
    clCounts[clCounts[0] > 0 ? 1 : 0] = 1;  // a code of one symbol would be incomplete, which inflaters refuse
  }
  std::vector<std::uint8_t> clLengths;
  huffmanLengths(clCounts, 7, clLengths);
  constexpr std::array<std::uint8_t, 19> clOrder = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
  std::size_t hclen = 19;
  while (hclen > 4 && clLengths[clOrder[hclen - 1]] == 0) --hclen;

  const std::vector<std::uint32_t> litCodes = canonicalCodes(litLengths);
  const std::vector<std::uint32_t> distCodes = canonicalCodes(distLengths);
  const std::vector<std::uint32_t> clCodes = canonicalCodes(clLengths);

  BitWriter bits(out);
  bits.put(final ? 1 : 0, 1);  // BFINAL
  bits.put(2, 2);              // BTYPE 10: dynamic Huffman codes
  bits.put(static_cast<std::uint32_t>(hlit - 257), 5);
  bits.put(static_cast<std::uint32_t>(hdist - 1), 5);
  bits.put(static_cast<std::uint32_t>(hclen - 4), 4);
  for (std::size_t i = 0; i < hclen; ++i) bits.put(clLengths[clOrder[i]], 3);
  for (const LengthSymbol& l : sequence) {
    bits.putCode(clCodes[l.Symbol], clLengths[l.Symbol]);
    if (l.Symbol == 16) bits.put(l.Extra, 2);
    if (l.Symbol == 17) bits.put(l.Extra, 3);
    if (l.Symbol == 18) bits.put(l.Extra, 7);
  }
  for (const Copy& c : copies) {
    const std::size_t k = codeFor(lengthBase, c.Length);
    bits.putCode(litCodes[257 + k], litLengths[257 + k]);
    if (lengthExtra[k] > 0) bits.put(c.Length - lengthBase[k], lengthExtra[k]);
    const std::size_t d = codeFor(distanceBase, c.Distance);
    bits.putCode(distCodes[d], distLengths[d]);
    if (distanceExtra[d] > 0) bits.put(c.Distance - distanceBase[d], distanceExtra[d]);
  }
  bits.putCode(litCodes[256], litLengths[256]);  // end of block
  if (final) {
    bits.alignToByte();
  } else {
    // An empty stored block: BFINAL 0, BTYPE 00, up to the byte boundary, then LEN 0 and NLEN 0xFFFF.
    bits.put(0, 3);
    bits.alignToByte();
    constexpr std::uint8_t lengths[4] = {0x00, 0x00, 0xFF, 0xFF};
    for (std::uint8_t b : lengths) bits.putByte(b);
  }
  return bits.size();
}

}  // namespace tablira
