// Files compiled into the program (fonts, language definitions); see cmake/Embed.cmake.
#pragma once

#include <cstddef>
#include <string_view>

namespace tablira {

// One compiled-in file: its path relative to its folder, and its bytes.
struct EmbeddedFile {
  const char* Path;
  const unsigned char* Data;
  std::size_t Size;

  std::string_view bytes() const { return {reinterpret_cast<const char*>(Data), Size}; }
};

// The tables are written in assembly (cmake/Embed.cmake) with three 8-byte words a row.
static_assert(sizeof(EmbeddedFile) == 3 * sizeof(void*) && sizeof(void*) == 8, "layout of the embedded tables");

}  // namespace tablira
