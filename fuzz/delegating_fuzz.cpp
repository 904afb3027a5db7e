// Fuzzes templates laid over a host language (lexers/builtin/delegating.h). The first input byte chooses the mode:
//  - even: a registered template definition (Go HTML Template, PHTML, YAML+Jinja, HTTP; the second byte picks one)
//    tokenises the rest of the input. Its tokens must spell the same text as the template's own tokens, and every
//    template token that is not host text must come out where the template put it, with its type: the host's
//    tokens fill exactly the template's Other text, so no position ever goes back or skips ahead.
//  - odd: mergeHostTokens on token lists read from the input (see readTokens), compared byte by byte with a plain
//    model of the merge, host texts that do not match the Other text included.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz_util.h"
#include "lexers/builtin/delegating.h"
#include "lexers/builtin/go.h"
#include "lexers/registry.h"
#include "lexers/xml_loader.h"

using namespace tablira;

namespace {

// A registered template definition and its template's rules on their own.
struct Template {
  std::string_view Name;
  LexerPtr Registered;
  LexerPtr Alone;
};

std::vector<Template>& templates() {
  static std::vector<Template> all = [] {
    std::vector<Template> out;
    const LexerRegistry& registry = globalRegistry();
    auto file = [](const char* path) -> LexerPtr {
      auto lexer = newXMLLexer(embeddedFileSystem(), path);
      return lexer.ok() ? LexerPtr(std::move(*lexer)) : nullptr;
    };
    const std::array<std::pair<std::string_view, LexerPtr>, 4> known = {{
        {"Go HTML Template", newGoTextTemplateLexer()},
        {"PHTML", file("embedded/php.xml")},
        {"YAML+Jinja", file("embedded/django_jinja.xml")},
        {"HTTP", file("builtin/http.xml")},
    }};
    for (const auto& [name, alone] : known) {
      LexerPtr registered = registry.getShared(name);
      fuzz::require(registered != nullptr && alone != nullptr, "every template definition is there");
      alone->setRegistry(&registry);
      out.push_back(Template{name, std::move(registered), alone});
    }
    return out;
  }();
  return all;
}

// One byte per token and type, the type of each byte of tokens' texts in order.
struct Spelled {
  std::string Text;
  std::vector<TokenType> Types;
  void add(const Token& t) {
    Text += t.Value;
    Types.insert(Types.end(), t.Value.size(), t.Type);
  }
};

void checkTemplate(const Template& t, std::string_view text) {
  Result<IteratorPtr> alone = t.Alone->tokenise(text);
  Result<IteratorPtr> merged = t.Registered->tokenise(text);
  fuzz::require(alone.ok() == merged.ok(), "the template and the definition over it start alike");
  if (!alone.ok()) return;
  Spelled templ, out;
  for (const Token& tok : collectTokens(**alone)) templ.add(tok);
  for (const Token& tok : collectTokens(**merged)) {
    fuzz::require(!tok.isEOF(), "no end token inside the stream");
    out.add(tok);
  }
  fuzz::require(out.Text == templ.Text, "the merged tokens spell the template's text");
  for (std::size_t i = 0; i < templ.Types.size(); ++i) {
    if (templ.Types[i] != TokenType::Other) {
      fuzz::require(out.Types[i] == templ.Types[i], "template tokens keep their place and type");
    }
  }
}

// Reads tokens from the input: each header byte h gives a token of (h >> 3) & 15 following bytes (fewer at the
// end); h & 7 says which list and type: 0-2 the template, not host text (Keyword, Punctuation, Text); 3-4 the
// template's Other text; 5-6 the host (NameTag, LiteralString); 7 an empty host token.
void readTokens(std::string_view in, std::vector<Token>& templ, std::vector<Token>& host) {
  constexpr std::array<TokenType, 7> types = {TokenType::Keyword,      TokenType::Punctuation, TokenType::Text,
                                              TokenType::Other,        TokenType::Other,       TokenType::NameTag,
                                              TokenType::LiteralString};
  while (!in.empty()) {
    const unsigned h = static_cast<unsigned char>(in.front());
    in.remove_prefix(1);
    const std::size_t n = std::min<std::size_t>((h >> 3) & 15, in.size());
    Token t{TokenType::Other, std::string(in.substr(0, n))};
    in.remove_prefix(n);
    const unsigned kind = h & 7;
    if (kind == 7) {
      host.push_back(Token{TokenType::NameTag, ""});
    } else if (kind >= 5) {
      t.Type = types[kind];
      host.push_back(std::move(t));
    } else if (kind >= 3 || !t.Value.empty()) {
      t.Type = types[kind];
      templ.push_back(std::move(t));
    }
  }
}

void checkMerge(std::string_view in) {
  std::vector<Token> templ, host;
  readTokens(in, templ, host);

  // The model: each Other byte of the template, in order, becomes the next host byte with its type while host
  // bytes last; the host bytes left over follow at the end.
  Spelled hostBytes, expected;
  for (const Token& t : host) hostBytes.add(t);
  std::size_t next = 0;
  for (const Token& t : templ) {
    if (t.Type != TokenType::Other) {
      expected.add(t);
      continue;
    }
    const std::size_t take = std::min(t.Value.size(), hostBytes.Text.size() - next);
    expected.Text += hostBytes.Text.substr(next, take);
    expected.Types.insert(expected.Types.end(), hostBytes.Types.begin() + static_cast<std::ptrdiff_t>(next),
                          hostBytes.Types.begin() + static_cast<std::ptrdiff_t>(next + take));
    next += take;
    expected.add(Token{TokenType::Other, t.Value.substr(take)});
  }
  expected.Text += hostBytes.Text.substr(next);
  expected.Types.insert(expected.Types.end(), hostBytes.Types.begin() + static_cast<std::ptrdiff_t>(next),
                        hostBytes.Types.end());

  Spelled out;
  for (const Token& t : mergeHostTokens(templ, host)) {
    fuzz::require(!t.Value.empty(), "the merge yields no empty token");
    out.add(t);
  }
  fuzz::require(out.Text == expected.Text, "the merge spells the template with host text in place of Other text");
  fuzz::require(out.Types == expected.Types, "every byte keeps the type of the token it came from");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  templates();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
  if ((data[0] & 1) != 0) {
    checkMerge(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    return 0;
  }
  const std::vector<Template>& all = templates();
  checkTemplate(all[data[1] % all.size()], rest);
  return 0;
}
