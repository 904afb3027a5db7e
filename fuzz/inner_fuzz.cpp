// Fuzzes the definitions that colour a part of their text with another definition chosen by the text itself:
// Markdown's fenced code blocks (by the info string) and HTTP message bodies (by the Content-Type header).
// Input: a mode byte, two selector bytes (big-endian) choosing a registered definition D (or, past the last one, a
// name nothing knows), then the code. The mode's low two bits make the document:
//   0, 1: Markdown, the code fenced with ``` or ~~~ and D named by its name, an alias or a lower-cased name
//         (bits 2-3); bit 4 leaves the closing fence out; bit 5 puts a paragraph before the block.
//   2, 3: an HTTP request or response whose Content-Type is one of D's media types (bits 2-3; none: a type made
//         from its name; form data past the last definition), with "; charset=utf-8" when bit 4 is set, and the code as
//         body.
// The tokens must spell the document; an HTTP body must have the colours that the definition the registry finds for
// its media type gives it on its own.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/utf8.h"
#include "fuzz_util.h"
#include "lexers/builtin/http.h"
#include "lexers/registry.h"
#include "lexers/wrappers.h"

using namespace tablira;

namespace {

struct Spelled {
  std::string Text;
  std::vector<TokenType> Types;
};

// Tokenises text with lexer (through Coalesce, as the program does) and checks the tokens.
Spelled spell(const LexerPtr& lexer, const TokeniseOptions& options, std::string_view text) {
  Spelled out;
  Result<IteratorPtr> it = Coalesce(lexer)->tokenise(options, text);
  fuzz::require(it.ok(), "the definition starts");
  for (Token t = (*it)->next(); !t.isEOF(); t = (*it)->next()) {
    fuzz::require(!t.Value.empty(), "no empty token");
    out.Text += t.Value;
    out.Types.insert(out.Types.end(), t.Value.size(), t.Type);
  }
  return out;
}

// Feedback for AFL++: each change of token type, per document kind and chosen definition.
void typeFeedback(const Spelled& s, std::uint64_t kind) {
  for (std::size_t i = 1; i < s.Types.size(); ++i) {
    if (s.Types[i] == s.Types[i - 1]) continue;
    const auto from = static_cast<std::uint16_t>(s.Types[i - 1]), to = static_cast<std::uint16_t>(s.Types[i]);
    fuzz::feedback(kind << 32 | std::uint64_t{from} << 16 | to);
  }
}

std::string pickName(const Lexer* d, unsigned how) {
  if (d == nullptr) return "no-such-language";
  const Config& c = d->config();
  if (how == 1 && !c.Aliases.empty()) return c.Aliases.front();
  if (how == 2 && c.Aliases.size() > 1) return c.Aliases[1];
  if (how == 3) return toLower(c.Name);
  return c.Name;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  globalRegistry();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const LexerRegistry& registry = globalRegistry();
  const auto& lexers = registry.lexers();
  const unsigned mode = data[0];
  const std::size_t pick = fuzz::selector(data + 1) % (lexers.size() + 1);
  const Lexer* d = pick < lexers.size() ? lexers[pick].get() : nullptr;
  const std::string_view code(reinterpret_cast<const char*>(data + 3), size - 3);
  const unsigned how = (mode >> 2) & 3;

  if ((mode & 2) == 0) {
    static const LexerPtr markdown = registry.getShared("markdown");
    fuzz::require(markdown != nullptr, "Markdown is registered");
    const std::string fence = (mode & 1) != 0 ? "~~~" : "```";
    std::string doc = (mode & 32) != 0 ? "Some *text* first.\n\n" : "";
    doc += fence + pickName(d, how) + "\n";
    doc += code;
    if ((mode & 16) == 0) doc += (code.empty() || code.ends_with('\n') ? "" : "\n") + fence + "\n";
    const Spelled out = spell(markdown, TokeniseOptions{}, doc);
    typeFeedback(out, pick << 2 | (mode & 3));
    const std::string expected = fuzz::spelledText(doc);
    fuzz::require(out.Text == expected || out.Text == expected + "\n", "the tokens spell the document");
    return 0;
  }

  static const LexerPtr http = registry.getShared("http");
  fuzz::require(http != nullptr, "HTTP is registered");
  std::string type = d == nullptr ? "application/x-www-form-urlencoded" : "text/x-" + toLower(pickName(d, 0));
  if (d != nullptr && !d->config().MimeTypes.empty()) {
    type = d->config().MimeTypes[how % d->config().MimeTypes.size()];
  }
  if (type.find_first_of("\r\n") != std::string::npos) return 0;  // the header must stay one line
  std::string head = (mode & 1) != 0 ? "HTTP/1.1 200 OK\n" : "POST /submit HTTP/1.1\n";
  head += "Host: example.org\nContent-Type: " + type + ((mode & 16) != 0 ? "; charset=utf-8" : "") + "\n\n";
  const Spelled out = spell(http, TokeniseOptions{}, head + std::string(code));
  typeFeedback(out, pick << 2 | (mode & 3));
  const std::string body = fuzz::spelledText(code);
  fuzz::require(out.Text == head + body, "the tokens spell the message");

  // The body's colours are those of the definition chosen for the media type, tokenising the body on its own.
  const std::string media = httpContentType(head);
  if (body.empty() || media == "application/x-www-form-urlencoded") return 0;
  LexerPtr host = registry.matchMimeType(media);
  if (host == nullptr && media.ends_with("+json")) host = registry.matchMimeType("application/json");
  if (host == nullptr && media.ends_with("+xml")) host = registry.matchMimeType("application/xml");
  if (host == nullptr) return 0;
  const Spelled alone = spell(host, TokeniseOptions{"root", true, false}, body);
  fuzz::require(alone.Text == body, "the body's definition spells the body");
  for (std::size_t i = 0; i < body.size(); ++i) {
    fuzz::require(out.Types[head.size() + i] == alone.Types[i], "the body has its definition's colours");
  }
  return 0;
}
