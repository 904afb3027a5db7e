#include "canvas/deflate_encoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace tablira {

namespace {

constexpr std::size_t window = 32768;  // deflate's: a copy reaches at most this far back
constexpr int hashBits = 15;
constexpr std::uint32_t windowMask = window - 1;
constexpr std::uint32_t minMatch = 4;       // the hash covers four bytes
constexpr std::uint32_t maxMatch = 258;     // deflate's longest copy
constexpr std::uint32_t takeAtOnce = 32;    // a repeat at a usual distance this long is taken without a search
constexpr std::uint32_t niceLength = 258;   // a search stops at a match this long
constexpr std::uint32_t goodLength = 32;    // past a match this long, a search looks at a quarter as many candidates
constexpr int maxChain = 32;                // candidates a search looks at
constexpr std::uint32_t lazyLimit = 64;     // a match shorter than this waits to see whether the next byte does better
constexpr std::uint32_t maxInsert = 32;     // the positions inside a copy this long or shorter are hashed
constexpr std::size_t maxTokens = 1 << 16;  // a block ends after this many literals and copies
constexpr std::size_t chunkBytes = std::size_t{1} << 30;  // input taken a chunk at a time: positions fit 32 bits
constexpr std::uint32_t copyFlag = 1u << 31;

// ---------------------------------------------------------------------------------------------------------------
// The deflate alphabets.

constexpr std::array<std::uint16_t, 29> lengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                      31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> lengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                      2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint16_t, 30> distanceBase = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                                        33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                                        1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint8_t, 30> distanceExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                        6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Lookup tables: the length code (0 to 28) of each length 0 to 258, and the distance code of each distance − 1,
// directly below 256 and by (distance − 1) >> 7 above (from 256 on, distance codes change at multiples of 128).
struct CodeTables {
  std::array<std::uint8_t, 259> LengthCode{};
  std::array<std::uint8_t, 256> DistanceCodeSmall{};
  std::array<std::uint8_t, 256> DistanceCodeLarge{};

  constexpr CodeTables() {
    for (std::size_t k = 0; k < lengthBase.size(); ++k) {
      const std::size_t last = k + 1 < lengthBase.size() ? lengthBase[k + 1] - 1u : 258u;
      for (std::size_t n = lengthBase[k]; n <= last; ++n) LengthCode[n] = static_cast<std::uint8_t>(k);
    }
    LengthCode[258] = 28;
    for (std::size_t k = 0; k < distanceBase.size(); ++k) {
      const std::size_t first = distanceBase[k] - 1u;
      const std::size_t last = (k + 1 < distanceBase.size() ? distanceBase[k + 1] - 1u : 32768u) - 1u;
      for (std::size_t d = first; d <= last; ++d) {
        if (d < 256) DistanceCodeSmall[d] = static_cast<std::uint8_t>(k);
        if (d >= 256) DistanceCodeLarge[d >> 7] = static_cast<std::uint8_t>(k);
      }
    }
  }
};
constexpr CodeTables codeTables;

inline unsigned distanceCode(std::uint32_t distance) {
  const std::uint32_t d = distance - 1;
  return d < 256 ? codeTables.DistanceCodeSmall[d] : codeTables.DistanceCodeLarge[d >> 7];
}

// ---------------------------------------------------------------------------------------------------------------
// Bits go out least significant first; Huffman codes are stored reversed, so they go out the same way.

class BitWriter {
 public:
  explicit BitWriter(std::uint8_t* out) : out_(out) {}

  // count at most 32.
  void put(std::uint32_t bits, int count) {
    pending_ |= static_cast<std::uint64_t>(bits) << filled_;
    filled_ += count;
    if (filled_ >= 32) {
      for (int i = 0; i < 4; ++i) out_[size_++] = static_cast<std::uint8_t>(pending_ >> (8 * i));
      pending_ >>= 32;
      filled_ -= 32;
    }
  }

  // Pads with zero bits to a whole byte and writes out what is pending.
  void alignToByte() {
    while (filled_ > 0) {
      out_[size_++] = static_cast<std::uint8_t>(pending_);
      pending_ >>= 8;
      filled_ = std::max(0, filled_ - 8);
    }
  }

  // On a byte boundary only.
  void putBytes(const std::uint8_t* data, std::size_t n) {
    std::memcpy(out_ + size_, data, n);
    size_ += n;
  }

  std::size_t size() const { return size_; }
  int pendingBits() const { return filled_; }

 private:
  std::uint8_t* out_;
  std::size_t size_ = 0;
  std::uint64_t pending_ = 0;
  int filled_ = 0;
};

// Writes data[0, n) as stored blocks (65,535 bytes at most each), the last one final when final.
void putStored(BitWriter& bits, const std::uint8_t* data, std::size_t n, bool final) {
  std::size_t at = 0;
  do {
    const std::size_t len = std::min<std::size_t>(n - at, 65535);
    const bool last = at + len == n;
    bits.put(final && last ? 1 : 0, 1);  // BFINAL
    bits.put(0, 2);                      // BTYPE 00: stored
    bits.alignToByte();
    const std::uint8_t header[4] = {static_cast<std::uint8_t>(len), static_cast<std::uint8_t>(len >> 8),
                                    static_cast<std::uint8_t>(~len), static_cast<std::uint8_t>(~len >> 8)};
    bits.putBytes(header, 4);
    if (len > 0) bits.putBytes(data + at, len);
    at += len;
  } while (at < n);
}

// The bits stored blocks take for n bytes, starting pendingBits into a byte.
std::uint64_t storedBits(std::size_t n, int pendingBits) {
  const std::uint64_t blocks = std::max<std::uint64_t>(1, (n + 65534) / 65535);
  // The first header's three bits, padding to the byte, four bytes of lengths; later headers take a byte each.
  return (3 + static_cast<std::uint64_t>((8 - (pendingBits + 3) % 8) % 8)) + (blocks - 1) * 8 + blocks * 32 +
         8 * static_cast<std::uint64_t>(n);
}

// Returns how many of the symbols have a count.
template <class Counts>
std::size_t symbolsUsed(const Counts& counts) {
  return static_cast<std::size_t>(std::count_if(counts.begin(), counts.end(), [](std::uint32_t n) { return n > 0; }));
}

// Sets lengths[s] for the n symbols to the length of their code in a Huffman code for counts, none longer than
// maxLength, 0 for unused symbols. Two symbols at least must be used. Symbols sorted by count once; the tree is
// built with two queues (leaves in order, inner nodes as made, whose weights only grow). When the code comes out too
// long, the counts are flattened and the tree built again.
void huffmanLengths(const std::uint32_t* counts, std::size_t n, int maxLength, std::uint8_t* lengths) {
  std::array<std::uint32_t, 288> order{};
  std::size_t used = 0;
  for (std::size_t s = 0; s < n; ++s) {
    lengths[s] = 0;
    if (counts[s] > 0) order[used++] = static_cast<std::uint32_t>(s);
  }
  std::array<std::uint64_t, 288> leafWeight{};
  std::sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(used),
            [&](std::uint32_t a, std::uint32_t b) { return counts[a] != counts[b] ? counts[a] < counts[b] : a < b; });
  for (std::size_t i = 0; i < used; ++i) leafWeight[i] = counts[order[i]];
  std::array<std::uint64_t, 288> innerWeight{};
  std::array<std::uint16_t, 2 * 288> parent{};  // leaves 0 to used − 1, inner nodes after them
  std::array<std::uint8_t, 2 * 288> depth{};
  for (;;) {
    std::size_t leaf = 0, inner = 0, made = 0;
    const auto takeLightest = [&]() -> std::size_t {
      if (leaf < used && (inner >= made || leafWeight[leaf] <= innerWeight[inner])) return leaf++;
      return used + inner++;
    };
    const auto weightOf = [&](std::size_t node) { return node < used ? leafWeight[node] : innerWeight[node - used]; };
    while (made + 1 < used) {
      const std::size_t a = takeLightest();
      const std::size_t b = takeLightest();
      innerWeight[made] = weightOf(a) + weightOf(b);
      parent[a] = parent[b] = static_cast<std::uint16_t>(used + made);
      ++made;
    }
    // The root is the last inner node; every node's parent was made after it.
    const std::size_t root = used + made - 1;
    depth[root] = 0;
    int longest = 0;
    for (std::size_t node = root; node-- > 0;) {
      depth[node] = static_cast<std::uint8_t>(depth[parent[node]] + 1);
      if (node < used) longest = std::max<int>(longest, depth[node]);
    }
    if (longest <= maxLength) break;
    for (std::size_t i = 0; i < used; ++i) leafWeight[i] = leafWeight[i] / 2 + 1;  // keeps the order
  }
  for (std::size_t i = 0; i < used; ++i) lengths[order[i]] = depth[i];
}

// The canonical codes of the lengths (shorter codes first, then by symbol), bit-reversed for the BitWriter.
void reversedCodes(const std::uint8_t* lengths, std::size_t n, std::uint16_t* codes) {
  std::array<std::uint16_t, 16> count{}, next{};
  for (std::size_t s = 0; s < n; ++s) ++count[lengths[s]];
  count[0] = 0;
  std::uint32_t code = 0;
  for (int bits = 1; bits < 16; ++bits) {
    code = (code + count[static_cast<std::size_t>(bits - 1)]) << 1;
    next[static_cast<std::size_t>(bits)] = static_cast<std::uint16_t>(code);
  }
  for (std::size_t s = 0; s < n; ++s) {
    const int length = lengths[s];
    if (length == 0) continue;
    const std::uint32_t c = next[static_cast<std::size_t>(length)]++;
    std::uint32_t reversed = 0;
    for (int i = 0; i < length; ++i) reversed |= ((c >> i) & 1u) << (length - 1 - i);
    codes[s] = static_cast<std::uint16_t>(reversed);
  }
}

// Returns how many bytes from a and b on are equal, at most max.
inline std::uint32_t matchLength(const std::uint8_t* a, const std::uint8_t* b, std::uint32_t max) {
  std::uint32_t n = 0;
  if constexpr (std::endian::native == std::endian::little) {
    while (n + 16 <= max) {
      std::uint64_t x0, y0, x1, y1;
      std::memcpy(&x0, a + n, 8);
      std::memcpy(&y0, b + n, 8);
      std::memcpy(&x1, a + n + 8, 8);
      std::memcpy(&y1, b + n + 8, 8);
      if ((x0 ^ y0) | (x1 ^ y1)) break;
      n += 16;
    }
    while (n + 8 <= max) {
      std::uint64_t x, y;
      std::memcpy(&x, a + n, 8);
      std::memcpy(&y, b + n, 8);
      if (x != y) return n + static_cast<std::uint32_t>(std::countr_zero(x ^ y)) / 8;
      n += 8;
    }
  }
  while (n < max && a[n] == b[n]) ++n;
  return n;
}

inline std::uint32_t hashAt(const std::uint8_t* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return (v * 0x1E35A7BDu) >> (32 - hashBits);
}

// One block's codes and header.
struct BlockCodes {
  std::array<std::uint8_t, 286> LitLengths{};
  std::array<std::uint16_t, 286> LitCodes{};
  std::array<std::uint8_t, 30> DistLengths{};
  std::array<std::uint16_t, 30> DistCodes{};
  std::array<std::uint8_t, 19> ClLengths{};
  std::array<std::uint16_t, 19> ClCodes{};
  struct LengthSymbol {
    std::uint8_t Symbol, Extra;
  };
  std::array<LengthSymbol, 286 + 30> Sequence{};  // the code lengths of both alphabets, run-length coded
  std::size_t SequenceSize = 0;
  std::size_t Hlit = 0, Hdist = 0, Hclen = 0;
  std::uint64_t HeaderBits = 0;
};

constexpr std::array<std::uint8_t, 19> clOrder = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

// Builds the codes for the counts (the end-of-block symbol counted, two symbols at least in each alphabet).
void buildCodes(const std::uint32_t* litCounts, const std::uint32_t* distCounts, BlockCodes& c) {
  huffmanLengths(litCounts, 286, 15, c.LitLengths.data());
  huffmanLengths(distCounts, 30, 15, c.DistLengths.data());
  c.Hlit = 286;
  while (c.Hlit > 257 && c.LitLengths[c.Hlit - 1] == 0) --c.Hlit;
  c.Hdist = 30;
  while (c.Hdist > 1 && c.DistLengths[c.Hdist - 1] == 0) --c.Hdist;

  std::array<std::uint8_t, 286 + 30> all{};
  std::copy_n(c.LitLengths.begin(), c.Hlit, all.begin());
  std::copy_n(c.DistLengths.begin(), c.Hdist, all.begin() + static_cast<std::ptrdiff_t>(c.Hlit));
  const std::size_t total = c.Hlit + c.Hdist;
  c.SequenceSize = 0;
  const auto push = [&](std::uint8_t symbol, std::uint8_t extra) { c.Sequence[c.SequenceSize++] = {symbol, extra}; };
  for (std::size_t i = 0; i < total;) {
    std::size_t j = i + 1;
    while (j < total && all[j] == all[i]) ++j;
    std::size_t run = j - i;
    if (all[i] == 0) {
      while (run >= 11) {
        const std::size_t k = std::min<std::size_t>(run, 138);
        push(18, static_cast<std::uint8_t>(k - 11));
        run -= k;
      }
      if (run >= 3) {
        push(17, static_cast<std::uint8_t>(run - 3));
        run = 0;
      }
      for (; run > 0; --run) push(0, 0);
    } else {
      push(all[i], 0);
      --run;
      while (run >= 3) {
        const std::size_t k = std::min<std::size_t>(run, 6);
        push(16, static_cast<std::uint8_t>(k - 3));
        run -= k;
      }
      for (; run > 0; --run) push(all[i], 0);
    }
    i = j;
  }
  std::array<std::uint32_t, 19> clCounts{};
  for (std::size_t i = 0; i < c.SequenceSize; ++i) ++clCounts[c.Sequence[i].Symbol];
  // Two code-length symbols at least: a code of one symbol would be incomplete.
  if (symbolsUsed(clCounts) == 1) {
    ++clCounts[clCounts[0] > 0 ? 1 : 0];
  }
  huffmanLengths(clCounts.data(), 19, 7, c.ClLengths.data());
  c.Hclen = 19;
  while (c.Hclen > 4 && c.ClLengths[clOrder[c.Hclen - 1]] == 0) --c.Hclen;
  reversedCodes(c.LitLengths.data(), 286, c.LitCodes.data());
  reversedCodes(c.DistLengths.data(), 30, c.DistCodes.data());
  reversedCodes(c.ClLengths.data(), 19, c.ClCodes.data());

  c.HeaderBits = 3 + 5 + 5 + 4 + 3 * c.Hclen;
  for (std::size_t i = 0; i < c.SequenceSize; ++i) {
    const std::uint8_t s = c.Sequence[i].Symbol;
    c.HeaderBits += c.ClLengths[s] + (s == 16 ? 2 : s == 17 ? 3 : s == 18 ? 7 : 0);
  }
}

void putHeader(BitWriter& bits, const BlockCodes& c, bool final) {
  bits.put(final ? 1 : 0, 1);  // BFINAL
  bits.put(2, 2);              // BTYPE 10: dynamic Huffman codes
  bits.put(static_cast<std::uint32_t>(c.Hlit - 257), 5);
  bits.put(static_cast<std::uint32_t>(c.Hdist - 1), 5);
  bits.put(static_cast<std::uint32_t>(c.Hclen - 4), 4);
  for (std::size_t i = 0; i < c.Hclen; ++i) bits.put(c.ClLengths[clOrder[i]], 3);
  for (std::size_t i = 0; i < c.SequenceSize; ++i) {
    const auto [s, extra] = c.Sequence[i];
    bits.put(c.ClCodes[s], c.ClLengths[s]);
    if (s == 16) bits.put(extra, 2);
    if (s == 17) bits.put(extra, 3);
    if (s == 18) bits.put(extra, 7);
  }
}

}  // namespace

RowDeflater::RowDeflater(std::size_t rowStride, std::size_t pixelBytes)
    : rowStride_(rowStride),
      pixelBytes_(pixelBytes),
      head_(std::size_t{1} << hashBits),
      prev_(window),
      litCounts_(286),
      distCounts_(30) {
  tokens_.reserve(maxTokens + 1);
}

std::size_t RowDeflater::bound(std::size_t size) {
  // A block is never larger than the same bytes stored: the bytes, five bytes a stored block of 65,535 bytes
  // and one of padding a block (a block holds at least maxTokens bytes but the last of a chunk), the final
  // empty stored block and the last byte's padding.
  return size + size / 4096 + 1024;
}

void RowDeflater::insert(std::uint32_t hash, std::size_t p) {
  const auto stored = static_cast<std::uint32_t>(base_ + p + 1);
  prev_[(stored - 1) & windowMask] = head_[hash];
  head_[hash] = stored;
}

void RowDeflater::insertUpTo(const std::uint8_t* data, std::size_t size, std::size_t p) {
  const std::size_t last = std::min(p, size >= minMatch ? size - minMatch + 1 : 0);
  for (std::size_t q = hashedTo_; q < last; ++q) insert(hashAt(data + q), q);
  hashedTo_ = std::max(hashedTo_, p);
}

RowDeflater::Match RowDeflater::bestMatch(const std::uint8_t* data, std::size_t size, std::size_t p) {
  insertUpTo(data, size, p);
  const auto max = static_cast<std::uint32_t>(std::min<std::size_t>(maxMatch, size - p));
  Match best;
  // The usual distances of image rows first, nearest first: on a tie the nearer one's code is cheaper.
  const std::size_t usual[3] = {1, pixelBytes_, rowStride_};
  for (std::size_t d : usual) {
    if (d == 0 || d > p || d > window) continue;
    const std::uint32_t n = matchLength(data + p, data + p - d, max);
    if (n > best.Length) best = {n, static_cast<std::uint32_t>(d)};
    if (best.Length == max) break;  // the farther ones can only tie
  }
  if (best.Length >= takeAtOnce || best.Length == max || max < minMatch) return best;

  // The hash chains: earlier positions with the same four bytes, nearest first.
  const std::uint32_t h = hashAt(data + p);
  const std::uint64_t oldest = base_ + (p > window ? p - window : 0);
  std::uint32_t entry = head_[h];
  int chain = maxChain;
  while (entry != 0 && chain-- > 0) {
    if (entry - 1 < oldest) break;  // too far back, or left from an earlier call
    const std::size_t c = entry - 1 - base_;
    // Worth comparing only when it can beat the best: the byte that would make it longer must match.
    if (data[c + best.Length] == data[p + best.Length]) {
      const std::uint32_t n = matchLength(data + p, data + c, max);
      if (n > best.Length) {
        best = {n, static_cast<std::uint32_t>(p - c)};
        if (n >= niceLength || n == max) break;
        if (n >= goodLength) chain = std::min(chain, maxChain / 4);
      }
    }
    const std::uint32_t next = prev_[(entry - 1) & windowMask];
    if (next >= entry) break;  // a slot reused by a later position: the chain ends here
    entry = next;
  }
  insert(h, p);  // this position joins its chain
  hashedTo_ = p + 1;
  return best.Length >= minMatch ? best : Match{};
}

void RowDeflater::literal(std::uint8_t byte) {
  tokens_.push_back(byte);
  ++litCounts_[byte];
}

void RowDeflater::copy(const Match& m) {
  tokens_.push_back(copyFlag | (m.Length << 16) | (m.Distance - 1));
  ++litCounts_[257 + codeTables.LengthCode[m.Length]];
  ++distCounts_[distanceCode(m.Distance)];
}

std::size_t RowDeflater::compress(const std::uint8_t* data, std::size_t size, bool final, std::uint8_t* out) {
  BitWriter bits(out);
  BlockCodes codes;

  // Writes the tokens so far, which encode data[begin, end), as one block: with its own codes, or stored when
  // that is smaller.
  const auto writeBlock = [&](const std::uint8_t* chunk, std::size_t begin, std::size_t end, bool last) {
    ++litCounts_[256];  // the end of the block
    // Two symbols at least in each alphabet, as every inflater accepts.
    const std::size_t distUsed = symbolsUsed(distCounts_);
    if (distUsed == 0) distCounts_[0] = distCounts_[1] = 1;
    if (distUsed == 1) distCounts_[distCounts_[0] > 0 ? 1 : 0] = 1;
    if (symbolsUsed(litCounts_) < 2) ++litCounts_[0];
    buildCodes(litCounts_.data(), distCounts_.data(), codes);
    std::uint64_t dataBits = codes.HeaderBits;
    for (std::size_t s = 0; s < 286; ++s) {
      dataBits +=
          static_cast<std::uint64_t>(litCounts_[s]) * (codes.LitLengths[s] + (s >= 257 ? lengthExtra[s - 257] : 0));
    }
    for (std::size_t s = 0; s < 30; ++s) {
      dataBits += static_cast<std::uint64_t>(distCounts_[s]) * (codes.DistLengths[s] + distanceExtra[s]);
    }
    if (dataBits >= storedBits(end - begin, bits.pendingBits())) {
      putStored(bits, chunk + begin, end - begin, last);
    } else {
      putHeader(bits, codes, last);
      for (const std::uint32_t t : tokens_) {
        if ((t & copyFlag) == 0) {
          bits.put(codes.LitCodes[t], codes.LitLengths[t]);
          continue;
        }
        const std::uint32_t length = (t >> 16) & 0x1FF;
        const std::uint32_t distance = (t & 0xFFFF) + 1;
        const unsigned lc = codeTables.LengthCode[length];
        bits.put(codes.LitCodes[257 + lc], codes.LitLengths[257 + lc]);
        bits.put(length - lengthBase[lc], lengthExtra[lc]);
        const unsigned dc = distanceCode(distance);
        bits.put(codes.DistCodes[dc], codes.DistLengths[dc]);
        bits.put(distance - distanceBase[dc], distanceExtra[dc]);
      }
      bits.put(codes.LitCodes[256], codes.LitLengths[256]);
    }
    tokens_.clear();
    std::fill(litCounts_.begin(), litCounts_.end(), 0);
    std::fill(distCounts_.begin(), distCounts_.end(), 0);
  };

  if (size == 0) {
    putStored(bits, data, 0, final);
  }
  for (std::size_t chunkStart = 0; chunkStart < size; chunkStart += chunkBytes) {
    const std::uint8_t* chunk = data + chunkStart;
    const std::size_t n = std::min(chunkBytes, size - chunkStart);
    const bool lastChunk = chunkStart + n == size;
    // Positions go on from the last call's, so what it left in the tables is simply too far back; the tables are
    // cleared only when the positions would pass 32 bits.
    if (base_ + n + 1 > UINT32_MAX) {
      std::fill(head_.begin(), head_.end(), 0);
      base_ = 0;
    }
    hashedTo_ = 0;
    std::size_t blockBegin = 0;
    std::size_t p = 0;
    const auto endBlockIfFull = [&]() {
      if (tokens_.size() < maxTokens) return;
      writeBlock(chunk, blockBegin, p, false);
      blockBegin = p;
    };
    Match current = bestMatch(chunk, n, p);
    while (p < n) {
      if (current.Length < minMatch) {
        literal(chunk[p]);
        ++p;
        endBlockIfFull();
        if (p < n) current = bestMatch(chunk, n, p);
        continue;
      }
      if (current.Length < lazyLimit && p + 1 < n) {
        const Match next = bestMatch(chunk, n, p + 1);
        if (next.Length > current.Length) {
          literal(chunk[p]);
          ++p;
          endBlockIfFull();
          current = next;
          continue;
        }
      }
      copy(current);
      p += current.Length;
      // The positions a long copy covers stay out of the chains: repeats of repeats are found at the usual
      // distances, and hashing them is what costs.
      if (current.Length > maxInsert) hashedTo_ = std::max(hashedTo_, p);
      endBlockIfFull();
      if (p < n) current = bestMatch(chunk, n, p);
    }
    writeBlock(chunk, blockBegin, n, final && lastChunk);
    base_ += n;
  }
  if (!final) putStored(bits, data, 0, false);  // the empty stored block: the piece ends on a byte boundary
  bits.alignToByte();
  return bits.size();
}

}  // namespace tablira
