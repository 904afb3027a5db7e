// Fuzzes the colour reader: any text gives an opaque colour; any eight bytes give a token colour.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "fuzz_util.h"
#include "highlight/palette.h"

using namespace tablira;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Color c = hex(std::string_view(reinterpret_cast<const char*>(data), size));
  fuzz::require(c.A == 255, "hex gives an opaque colour");

  std::int64_t t = 0;
  if (size > 0) std::memcpy(&t, data, size < sizeof t ? size : sizeof t);
  fuzz::require(tokenColor(t).A == 255, "token colours are opaque");
  return 0;
}
