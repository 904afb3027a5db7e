// Fuzzes the font-table reader on mutated copies of the built-in fonts. The first input byte chooses the font
// (bit 0), the table (bits 1-3) and how the rest of the input changes it (bit 4): laid over the start of the table
// in place, or as the whole new table appended to the file. Then the face is loaded and asked for metrics,
// advances, kerning and a few glyphs.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "fuzz_util.h"
#include "render/face.h"
#include "render/fonts.h"
#include "render/sfnt.h"

using namespace tablira;

namespace {

constexpr std::array<std::uint32_t, 8> tables = {tag("cmap"), tag("hmtx"), tag("hhea"), tag("GPOS"),
                                                 tag("kern"), tag("head"), tag("maxp"), tag("OS/2")};

std::uint32_t readU32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 | std::uint32_t{b[at + 2]} << 8 | b[at + 3];
}

void writeU32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

// Returns the font with table t changed by patch; the built-in fonts' directories are trusted here.
std::vector<std::uint8_t> mutatedFont(std::span<const unsigned char> font, std::uint32_t t, bool append,
                                      std::span<const std::uint8_t> patch) {
  std::vector<std::uint8_t> bytes(font.begin(), font.end());
  const std::size_t count = std::size_t{bytes[4]} << 8 | bytes[5];
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t record = 12 + 16 * i;
    if (readU32(bytes, record) != t) continue;
    if (append) {
      const std::size_t offset = (bytes.size() + 3) & ~std::size_t{3};
      bytes.resize(offset);
      bytes.insert(bytes.end(), patch.begin(), patch.end());
      writeU32(bytes, record + 8, static_cast<std::uint32_t>(offset));
      writeU32(bytes, record + 12, static_cast<std::uint32_t>(patch.size()));
    } else {
      const std::size_t offset = readU32(bytes, record + 8);
      const std::size_t length = std::min<std::size_t>(readU32(bytes, record + 12), patch.size());
      std::copy_n(patch.begin(), length, bytes.begin() + static_cast<std::ptrdiff_t>(offset));
    }
  }
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t mode = data[0];
  const std::span<const unsigned char> font = (mode & 1) != 0 ? monoFontBytes() : uiFontBytes();
  const std::vector<std::uint8_t> bytes =
      mutatedFont(font, tables[(mode >> 1) & 7], (mode & 0x10) != 0, std::span(data + 1, size - 1));

  Result<Face> face = Face::load(bytes, (mode & 1) != 0 ? 28 : 24);
  if (!face) {
    fuzz::require(!face.error().message().empty(), "a font error says why");
    return 0;
  }
  (void)face->metrics();
  (void)face->fontHeight();
  (void)face->inkExtent();
  constexpr std::u32string_view probes = U"AVTo.,9 \u00e9\u20ac\u4e2d\U0001F600\U0010FFFF";
  char32_t previous = 0;
  for (char32_t c : probes) {
    (void)face->advance(c);
    (void)face->kerning(previous, c);
    previous = c;
  }
  (void)face->textAdvance("AVAVA To Wa \xC3\xA9\xFF fi");
  for (char32_t c : std::u32string_view(U"Ag\u00e9")) (void)face->glyph(3 * 64 + 17, 40 * 64, c);
  return 0;
}
