// Fuzzes the whole render path: "LANG\0TITLE\0CODE" (or the whole input as code in plain text) is drawn as a
// card into a scratch file, which must then be a complete PNG whenever rendering reports success. A byte 0x01 in
// LANG or TITLE stands for a NUL byte, which the command line cannot pass but the renderer must take.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

#include "fuzz_util.h"
#include "lexers/registry.h"
#include "render/renderer.h"

using namespace tablira;

namespace {

// A file name of its own in the temporary folder, so that harnesses running side by side do not meet.
std::string scratchPath() {
  return (std::filesystem::temp_directory_path() /
          ("tablira-render-fuzz-" + std::to_string(std::random_device()()) + ".png"))
      .string();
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
    item.Title = input.substr(first + 1, second - first - 1);
    if (item.Title.empty()) item.Title = "Code Snippet";  // as the front end guarantees
    std::replace(item.Lang.begin(), item.Lang.end(), '\x01', '\0');
    std::replace(item.Title.begin(), item.Title.end(), '\x01', '\0');
    input.remove_prefix(second + 1);
  }
  item.Code = input;

  static const std::string path = scratchPath();
  std::remove(path.c_str());
  if (Status err = renderSnippet(item, path); !err.ok()) {
    fuzz::require(!err.error().message().empty(), "a render error says why");
    std::remove(path.c_str());
    return 0;
  }
  std::ifstream in(path, std::ios::binary);
  const std::string png{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::remove(path.c_str());
  fuzz::require(png.size() > 8 + 12 && png.starts_with("\x89PNG\r\n\x1a\n"), "the file starts as a PNG");
  fuzz::require(png.substr(png.size() - 8, 4) == "IEND", "the file ends with IEND");
  return 0;
}
