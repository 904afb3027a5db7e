// Fuzzes the whole render path with a differential oracle: "LANG\0TITLE\0CODE" (or the whole input as code in plain
// text) is drawn as a card twice, with bands of the normal budget and with bands of one row, and the two files must
// be byte for byte the same. The file must then decode: signature, IHDR of the card's expected size (8-bit RGB, no
// interlace), chunks with good CRCs, IEND last, and an IDAT stream inflating to exactly one filter byte (0 to 4)
// and 3 × width bytes per row. A byte 0x01 in LANG or TITLE stands for a NUL byte, which the command line cannot
// pass but the renderer must take. To keep cards small (and runs quick), the code is cut to 16 lines of at most
// 120 bytes and the title to 200 bytes.
#include <libdeflate.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_util.h"
#include "lexers/registry.h"
#include "render/face.h"
#include "render/fonts.h"
#include "render/layout.h"
#include "render/renderer.h"

using namespace tablira;

namespace {

constexpr std::size_t MaxLines = 16;
constexpr std::size_t MaxLineBytes = 120;
constexpr std::size_t MaxTitleBytes = 200;

std::string scratchPath(const char* name) {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/tablira-render-fuzz-" +
         std::to_string(getpid()) + "-" + name + ".png";
}

// The first MaxLines lines of code, each cut to MaxLineBytes bytes (a cut may split a UTF-8 sequence, which the
// tokenizer must take anyway).
std::string capped(std::string_view code) {
  std::string out;
  for (std::size_t line = 0; line < MaxLines && !code.empty(); ++line) {
    const std::size_t lf = code.find('\n');
    out += code.substr(0, std::min(lf, MaxLineBytes));
    if (lf == std::string_view::npos) break;
    out += '\n';
    code.remove_prefix(lf + 1);
  }
  return out;
}

// Renders item with bands of at most budget bytes; returns the file's bytes, or nothing when rendering failed.
bool render(const SnippetItem& item, std::size_t budget, const std::string& path, std::string& png,
            std::string& error) {
  std::remove(path.c_str());
  RenderOptions options;
  options.BandBudget = budget;
  const Status err = renderSnippet(item, path, options);
  if (!err.ok()) {
    error = err.error().message();
    std::remove(path.c_str());
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  png.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  std::remove(path.c_str());
  return true;
}

std::uint32_t be32(std::string_view s, std::size_t at) {
  return std::uint32_t{static_cast<std::uint8_t>(s[at])} << 24 |
         std::uint32_t{static_cast<std::uint8_t>(s[at + 1])} << 16 |
         std::uint32_t{static_cast<std::uint8_t>(s[at + 2])} << 8 | static_cast<std::uint8_t>(s[at + 3]);
}

// Decodes png far enough to check its structure and size against width × height.
void checkPng(std::string_view png, std::int64_t width, std::int64_t height) {
  fuzz::require(png.starts_with("\x89PNG\r\n\x1a\n"), "the file starts with the PNG signature");
  std::size_t at = 8;
  std::string idat;
  bool sawHeader = false, sawEnd = false;
  while (at < png.size()) {
    fuzz::require(!sawEnd, "nothing follows IEND");
    fuzz::require(png.size() - at >= 12, "a chunk is whole");
    const std::size_t length = be32(png, at);
    fuzz::require(length <= png.size() - at - 12, "a chunk's data lies inside the file");
    const std::string_view type = png.substr(at + 4, 4);
    const std::string_view body = png.substr(at + 8, length);
    const std::uint32_t crc = libdeflate_crc32(0, png.data() + at + 4, length + 4);
    fuzz::require(crc == be32(png, at + 8 + length), "every chunk's CRC is right");
    if (!sawHeader) {
      fuzz::require(type == "IHDR" && length == 13, "IHDR comes first");
      fuzz::require(be32(body, 0) == static_cast<std::uint32_t>(width), "IHDR gives the card's width");
      fuzz::require(be32(body, 4) == static_cast<std::uint32_t>(height), "IHDR gives the card's height");
      fuzz::require(body.substr(8) == std::string_view("\x08\x02\x00\x00\x00", 5), "8-bit RGB, not interlaced");
      sawHeader = true;
    } else if (type == "IDAT") {
      idat += body;
    } else {
      fuzz::require(type == "IEND" && length == 0, "only IHDR, IDAT and IEND");
      sawEnd = true;
    }
    at += 12 + length;
  }
  fuzz::require(sawEnd, "the file ends with IEND");

  const std::size_t stride = 1 + 3 * static_cast<std::size_t>(width);
  std::vector<std::uint8_t> raw(stride * static_cast<std::size_t>(height) + 1);  // one byte more finds a long stream
  libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
  fuzz::require(inflater != nullptr, "a decompressor");
  std::size_t inflated = 0;
  const libdeflate_result r =
      libdeflate_zlib_decompress(inflater, idat.data(), idat.size(), raw.data(), raw.size(), &inflated);
  libdeflate_free_decompressor(inflater);
  fuzz::require(r == LIBDEFLATE_SUCCESS, "the IDAT stream inflates");
  fuzz::require(inflated == raw.size() - 1, "the image data holds every row, and nothing more");
  for (std::size_t row = 0; row < static_cast<std::size_t>(height); ++row) {
    fuzz::require(raw[row * stride] <= 4, "every row starts with a filter type");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  globalRegistry();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  SnippetItem item{"", "Code Snippet", ""};
  const std::size_t first = input.find('\0');
  const std::size_t second = first == std::string_view::npos ? first : input.find('\0', first + 1);
  if (second != std::string_view::npos) {
    item.Lang = input.substr(0, first);
    item.Title = input.substr(first + 1, std::min(second - first - 1, MaxTitleBytes));
    if (item.Title.empty()) item.Title = "Code Snippet";  // as the front end guarantees
    std::replace(item.Lang.begin(), item.Lang.end(), '\x01', '\0');
    std::replace(item.Title.begin(), item.Title.end(), '\x01', '\0');
    input.remove_prefix(second + 1);
  }
  item.Code = capped(input);

  static const std::string normalPath = scratchPath("normal"), rowPath = scratchPath("row");
  std::string normal, byRow, normalError, rowError;
  const bool normalOk = render(item, RenderOptions{}.BandBudget, normalPath, normal, normalError);
  const bool rowOk = render(item, 1, rowPath, byRow, rowError);
  fuzz::require(normalOk == rowOk, "the band height does not decide whether a card renders");
  if (!normalOk) {
    fuzz::require(!normalError.empty(), "a render error says why");
    fuzz::require(normalError == rowError, "the band height does not change the error");
    return 0;
  }
  fuzz::require(normal == byRow, "one-row bands give the same file as bands of the normal height");

  const Result<LineSet> lines = buildLines(item);
  fuzz::require(lines.ok(), "the lines of a card that rendered can be built again");
  static Face mono = mustFace(monoFontBytes(), 28);
  const CardLayout layout = computeLayout(lines->Lines.size(), lines->MaxCols, mono);
  checkPng(normal, layout.W, layout.H);
  return 0;
}
