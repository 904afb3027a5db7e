// Helpers shared by the fuzz harnesses: a check that aborts (so both AFL++ and the replay see a crash) and UTF-8
// code-point counting and the text tokens must spell, for the invariants the harnesses assert, and the two-byte
// selector.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/utf8.h"

#ifdef TABLIRA_AFL
extern "C" std::uint8_t* __afl_area_ptr;  // AFL++'s coverage map (65536 bytes), from afl-compiler-rt.o
#endif

namespace tablira::fuzz {

// Marks value as seen in AFL++'s coverage map, so that inputs which reach new values are kept like inputs that
// reach new code. The harnesses use it for what code coverage cannot see: the regular expressions (PCRE2 is not
// instrumented) and the definitions, which are data. A no-op outside AFL++ builds.
inline void feedback([[maybe_unused]] std::uint64_t value) {
#ifdef TABLIRA_AFL
  __afl_area_ptr[(value * 0x9E3779B97F4A7C15ull) >> 48]++;
#endif
}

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

// Returns text as a top-level tokenizer sees it and its tokens spell it: each CR LF as LF, every other CR as LF,
// and each byte that starts no valid UTF-8 sequence as U+FFFD.
inline std::string spelledText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      out.push_back(text[i]);
    } else if (i + 1 >= text.size() || text[i + 1] != '\n') {
      out.push_back('\n');
    }
  }
  return toValidUtf8(out);
}

// Returns the two bytes at data as a big-endian number: the selector of the harnesses that choose among more
// than 256 things (definitions).
inline std::size_t selector(const std::uint8_t* data) {
  return std::size_t{data[0]} << 8 | data[1];
}

}  // namespace tablira::fuzz
