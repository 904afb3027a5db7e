// Builders of the hostile inputs, shared by the end-to-end hostile table (which checks how each run ends) and the
// benchmark that keeps an eye on how long each takes (bench/hostile_bench.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tablira::hostile {

inline std::string repeat(std::string_view piece, std::size_t times) {
  std::string s;
  s.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) s += piece;
  return s;
}

// Cuts text into lines of at most width bytes (at byte boundaries), so a long construct stays on a card of
// moderate width.
inline std::string wrapAt(const std::string& text, std::size_t width) {
  std::string s;
  for (std::size_t i = 0; i < text.size(); i += width) s += text.substr(i, width) + "\n";
  return s;
}

// Bytes that no text holds: a fixed pseudo-random sequence with every byte value.
inline std::string binaryBlob(std::size_t size) {
  std::string s(size, '\0');
  std::uint32_t x = 12345;
  for (std::size_t i = 0; i < size; ++i) {
    x = x * 1103515245u + 12345u;
    s[i] = static_cast<char>(i < 256 ? i : x >> 24);
  }
  return s;
}

// 3000 opening brackets of three kinds, then their closers.
inline std::string nestedBrackets() {
  return repeat("([{", 3000) + repeat("}])", 3000);
}

// 1500 template literals each holding the next in a substitution, then their closers.
inline std::string nestedTemplateLiterals() {
  return repeat("`a${", 1500) + repeat("b}`", 1500);
}

}  // namespace tablira::hostile
