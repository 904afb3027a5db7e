#include "canvas/deflate_scan.h"

#include <array>
#include <bit>
#include <cstring>

namespace tablira {

namespace {

// ---------------------------------------------------------------------------------------------------------------
// Bits, least significant first. Reading past the end gives zeros and is caught by overrun().

class BitReader {
 public:
  BitReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  // Returns the next 56 or more bits without consuming them.
  std::uint64_t peek() const {
    const std::size_t byte = bit_ >> 3;
    std::uint64_t v = 0;
    if (byte + 8 <= size_) {
      if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&v, data_ + byte, 8);
      } else {
        for (int i = 7; i >= 0; --i) v = v << 8 | data_[byte + static_cast<std::size_t>(i)];
      }
    } else {
      for (std::size_t i = 0; byte + i < size_ && i < 8; ++i) v |= std::uint64_t{data_[byte + i]} << (8 * i);
    }
    return v >> (bit_ & 7);
  }

  // Consumes n bits (n ≤ 32) and returns them.
  std::uint32_t bits(unsigned n) {
    const auto v = static_cast<std::uint32_t>(peek() & ((std::uint64_t{1} << n) - 1));
    bit_ += n;
    return v;
  }

  void skip(std::size_t n) { bit_ += n; }
  void alignToByte() { bit_ = (bit_ + 7) & ~std::size_t{7}; }
  std::size_t position() const { return bit_; }
  bool overrun() const { return bit_ > size_ * 8; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t bit_ = 0;
};

// ---------------------------------------------------------------------------------------------------------------
// Canonical Huffman codes. A lookup gives the symbol and how many bits it takes with the extra bits that follow it
// (so a scan can skip both at once): a table indexed by the next primaryBits bits for the short codes, and the
// canonical walk (codes of each length are consecutive, in symbol order) for the rare longer ones.

constexpr int maxCodeBits = 15;
constexpr int primaryBits = 10;

// Extra bits after each literal/length symbol (lengths 257..285) and each distance symbol; the symbols the format
// leaves unused (286, 287; 30, 31) have none and are rejected when met.
constexpr std::array<std::uint8_t, 288> literalExtra = [] {
  std::array<std::uint8_t, 288> extra{};
  for (int s = 265; s < 285; ++s) extra[static_cast<std::size_t>(s)] = static_cast<std::uint8_t>((s - 261) / 4);
  return extra;
}();
constexpr std::array<std::uint8_t, 32> distanceExtra = [] {
  std::array<std::uint8_t, 32> extra{};
  for (int d = 4; d < 30; ++d) extra[static_cast<std::size_t>(d)] = static_cast<std::uint8_t>(d / 2 - 1);
  return extra;
}();

// A code entry: symbol << 8 | bits taken by the code and its extra bits; 0 for bits that are no code.
using CodeEntry = std::uint32_t;
constexpr std::uint32_t entrySymbol(CodeEntry e) {
  return e >> 8;
}
constexpr std::uint32_t entryBits(CodeEntry e) {
  return e & 0xFFu;
}

class Huffman {
 public:
  // Builds the code from the code length of each of n symbols (0: unused) and each symbol's extra bits. Returns
  // false when the lengths over-subscribe the code space; an incomplete code is allowed, and decoding a missing
  // code fails.
  bool build(const std::uint8_t* lengths, int n, const std::uint8_t* extra) {
    extra_ = extra;
    count_.fill(0);
    for (int s = 0; s < n; ++s) ++count_[lengths[s]];
    count_[0] = 0;
    int left = 1;
    for (int len = 1; len <= maxCodeBits; ++len) {
      left = left * 2 - count_[len];
      if (left < 0) return false;
    }
    std::array<std::uint16_t, maxCodeBits + 2> offset{};
    for (int len = 1; len <= maxCodeBits; ++len) offset[len + 1] = offset[len] + count_[len];
    for (int s = 0; s < n; ++s) {
      if (lengths[s] != 0) symbols_[offset[lengths[s]]++] = static_cast<std::uint16_t>(s);
    }
    // Short codes into the table: code bits arrive first bit first, so a code's table index is its bits reversed.
    primary_.fill(0);
    unsigned code = 0;
    int index = 0;
    for (int len = 1; len <= maxCodeBits; ++len, code <<= 1) {
      for (int k = 0; k < count_[len]; ++k, ++code, ++index) {
        if (len > primaryBits) continue;
        unsigned reversed = 0;
        for (int b = 0; b < len; ++b) reversed |= ((code >> b) & 1u) << (len - 1 - b);
        const std::uint16_t symbol = symbols_[static_cast<std::size_t>(index)];
        const CodeEntry entry = std::uint32_t{symbol} << 8 | static_cast<std::uint32_t>(len + extra_[symbol]);
        for (unsigned at = reversed; at < (1u << primaryBits); at += 1u << len) primary_[at] = entry;
      }
    }
    return true;
  }

  // Returns the entry of the code at the start of next (at least maxCodeBits bits).
  CodeEntry lookup(std::uint64_t next) const {
    if (const CodeEntry entry = primary_[next & ((1u << primaryBits) - 1)]) return entry;
    // The canonical walk: at each length, codes first..first+count−1 belong to that length.
    int code = 0, first = 0, index = 0;
    for (int len = 1; len <= maxCodeBits; ++len) {
      code |= static_cast<int>((next >> (len - 1)) & 1u);
      const int count = count_[len];
      if (code - first < count) {
        const std::uint16_t symbol = symbols_[static_cast<std::size_t>(index + code - first)];
        return std::uint32_t{symbol} << 8 | static_cast<std::uint32_t>(len + extra_[symbol]);
      }
      index += count;
      first = (first + count) << 1;
      code <<= 1;
    }
    return 0;
  }

  // Consumes one code (without extra bits) and returns its symbol, or −1 for bits that are no code.
  int decode(BitReader& in) const {
    const CodeEntry entry = lookup(in.peek());
    if (entry == 0) return -1;
    in.skip(entryBits(entry) - extra_[entrySymbol(entry)]);
    return static_cast<int>(entrySymbol(entry));
  }

 private:
  std::array<std::uint16_t, maxCodeBits + 1> count_{};
  std::array<std::uint16_t, 320> symbols_{};
  std::array<CodeEntry, 1u << primaryBits> primary_{};
  const std::uint8_t* extra_ = nullptr;
};

constexpr std::uint8_t noExtra[320] = {};

// Skips the codes of one compressed block up to and including its end code. A length code, its extra bits, the
// distance code and its extra bits take at most 48 bits, so one look at the next 56 serves the whole match.
bool skipCodes(BitReader& in, const Huffman& literals, const Huffman& distances) {
  for (;;) {
    const std::uint64_t next = in.peek();
    const CodeEntry literal = literals.lookup(next);
    const std::uint32_t symbol = entrySymbol(literal);
    if (literal == 0 || symbol > 285) return false;
    if (symbol <= 256) {
      in.skip(entryBits(literal));
      if (in.overrun()) return false;
      if (symbol == 256) return true;
      continue;
    }
    const CodeEntry distance = distances.lookup(next >> entryBits(literal));
    if (distance == 0 || entrySymbol(distance) >= 30) return false;
    in.skip(entryBits(literal) + entryBits(distance));
    if (in.overrun()) return false;
  }
}

// The codes of blocks with fixed Huffman codes.
struct FixedCodes {
  Huffman literals;
  Huffman distances;
  FixedCodes() {
    std::uint8_t lengths[288];
    std::memset(lengths, 8, 144);
    std::memset(lengths + 144, 9, 112);
    std::memset(lengths + 256, 7, 24);
    std::memset(lengths + 280, 8, 8);
    literals.build(lengths, 288, literalExtra.data());
    std::memset(lengths, 5, 30);
    distances.build(lengths, 30, distanceExtra.data());
  }
};

// Reads the code lengths of a block with dynamic Huffman codes and builds its two codes.
bool readDynamicCodes(BitReader& in, Huffman& literals, Huffman& distances) {
  const unsigned literalCount = in.bits(5) + 257, distanceCount = in.bits(5) + 1, lengthCodes = in.bits(4) + 4;
  if (literalCount > 286 || distanceCount > 30) return false;
  static constexpr std::uint8_t order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
  std::uint8_t lengthLengths[19] = {};
  for (unsigned i = 0; i < lengthCodes; ++i) lengthLengths[order[i]] = static_cast<std::uint8_t>(in.bits(3));
  Huffman lengthCode;
  if (!lengthCode.build(lengthLengths, 19, noExtra)) return false;

  std::uint8_t lengths[286 + 30];
  const unsigned total = literalCount + distanceCount;
  for (unsigned i = 0; i < total;) {
    const int symbol = lengthCode.decode(in);
    if (symbol < 0 || in.overrun()) return false;
    if (symbol < 16) {
      lengths[i++] = static_cast<std::uint8_t>(symbol);
      continue;
    }
    std::uint8_t value = 0;
    unsigned repeat = 0;
    if (symbol == 16) {
      if (i == 0) return false;
      value = lengths[i - 1];
      repeat = 3 + in.bits(2);
    } else if (symbol == 17) {
      repeat = 3 + in.bits(3);
    } else {
      repeat = 11 + in.bits(7);
    }
    if (repeat > total - i) return false;
    std::memset(lengths + i, value, repeat);
    i += repeat;
  }
  if (lengths[256] == 0) return false;  // a block needs its end code
  return literals.build(lengths, static_cast<int>(literalCount), literalExtra.data()) &&
         distances.build(lengths + literalCount, static_cast<int>(distanceCount), distanceExtra.data());
}

}  // namespace

std::optional<DeflateEnd> scanDeflate(const std::uint8_t* data, std::size_t size) {
  static const FixedCodes fixed;
  BitReader in(data, size);
  Huffman literals, distances;
  for (;;) {
    const std::size_t header = in.position();
    const bool final = in.bits(1) != 0;
    switch (in.bits(2)) {
      case 0: {  // stored: aligned LEN and its complement, then LEN bytes
        in.alignToByte();
        const std::uint32_t length = in.bits(16), complement = in.bits(16);
        if (length != (~complement & 0xFFFFu)) return std::nullopt;
        in.skip(std::size_t{length} * 8);
        break;
      }
      case 1:
        if (!skipCodes(in, fixed.literals, fixed.distances)) return std::nullopt;
        break;
      case 2:
        if (!readDynamicCodes(in, literals, distances) || !skipCodes(in, literals, distances)) return std::nullopt;
        break;
      default: return std::nullopt;
    }
    if (in.overrun()) return std::nullopt;
    if (final) return DeflateEnd{header, in.position()};
  }
}

}  // namespace tablira
