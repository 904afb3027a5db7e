// Helpers shared by the fuzz harnesses: a check that aborts (so both AFL++ and the replay see a crash) and UTF-8
// code-point counting for the invariants the harnesses assert.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace tablira::fuzz {

// Aborts with the failed invariant's text when condition is false.
inline void require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
  std::abort();
}

// Returns the number of code points of valid UTF-8 text: the bytes that are not continuation bytes.
inline std::size_t codePoints(std::string_view text) {
  std::size_t n = 0;
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

}  // namespace tablira::fuzz
