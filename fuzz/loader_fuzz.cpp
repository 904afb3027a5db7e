// Fuzzes the definition loader on arbitrary XML. The input is a definition document, optionally followed by a NUL
// byte and a text that a definition which loads is then made to tokenise to the end (built-in sample otherwise).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_util.h"
#include "lexers/registry.h"
#include "lexers/xml_loader.h"

using namespace tablira;

namespace {

constexpr std::string_view sampleText =
    "#include <x>\nint main() { return 0; } // done\n\"str\\\"ing\" 'c' 0x1F 1.5e3 /* c */\n"
    "  def f(a, b):\n\treturn a + b  # tail\n<a href=\"x\">t</a> $var ${x} `t${y}`\n\xC3\xA9\xE2\x82\xAC\xFF\n";

class OneFile final : public DefinitionFs {
 public:
  explicit OneFile(std::string_view bytes) : bytes_(bytes) {}
  std::optional<std::string_view> read(std::string_view path) const override {
    if (path == "fuzz.xml") return bytes_;
    return std::nullopt;
  }

 private:
  std::string_view bytes_;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  globalRegistry();  // filled once, outside the measured runs
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t nul = input.find('\0');
  const std::string_view document = input.substr(0, nul);
  const std::string_view text = nul == std::string_view::npos ? sampleText : input.substr(nul + 1);

  (void)decodeRules(document);
  const std::size_t configStart = document.find("<config");
  if (configStart != std::string_view::npos) (void)decodeConfig(document.substr(configStart));

  const OneFile fs(document);
  Result<std::shared_ptr<RegexLexer>> lexer = newXMLLexer(fs, "fuzz.xml");
  if (!lexer) {
    fuzz::require(!lexer.error().message().empty(), "a load error says why");
    return 0;
  }
  (*lexer)->setRegistry(&globalRegistry());
  Result<IteratorPtr> it = (*lexer)->tokenise(text);
  if (!it) return 0;
  for (Token t = (*it)->next(); !t.isEOF(); t = (*it)->next()) {
  }
  return 0;
}
