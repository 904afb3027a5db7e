/*
 * Checks lexers that give parts of their text to other lexers. The fixture joins a small template
 * lexer to a host lexer: text the template marks Other is coloured by the host, and the host's
 * tokens are then cut and placed around the template's tags. mergeHostTokens is also checked alone
 * on hand-made token lists. The Http tests cover the step from a message head to its content type,
 * and from that type to the definition that colours the body.
 */
#include "lexers/builtin/delegating.h"

#include <gtest/gtest.h>

#include "lexers/builtin/http.h"
#include "lexers/regex_lexer.h"
#include "lexers/registry.h"
#include "token_dump.h"

namespace tablira {
namespace {

using T = TokenType;

// A host with strings that may run over several lines, names and operators; and a template whose tags are
// {{ ... }} (nesting) and {# ... #} comments, everything else host text.
struct TemplateOverHost : ::testing::Test {
  void SetUp() override {
    Rules host;
    // Outside strings the host knows only lower-case letters, "=", whitespace and quotes. Keep new
    // rows within these, or the host has no rule for the text.
    host["root"] = {
        {"\"", token(T::LiteralString), push({"string"})},
        {"[a-z]+", token(T::Name), nullptr},
        {"=", token(T::Operator), nullptr},
        {"\\s+", token(T::TextWhitespace), nullptr},
    };
    // The string state also accepts newlines, so a string stays open across lines until its
    // closing quote pops the state.
    host["string"] = {{"\"", token(T::LiteralString), pop(1)}, {"[^\"]+", token(T::LiteralString), nullptr}};
    Rules templ;
    // Rules are tried in order, so the catch-all must stay last: placed first, it would take "{"
    // as Other and no tag would ever open. The \z branch lets a comment without its end mark run
    // to the end of the text as one token.
    templ["root"] = {
        {"\\{\\{", token(T::Keyword), push({"tag"})},
        {"\\{#[^#]*(?:#\\}|\\z)", token(T::Comment), nullptr},
        {"[^{]+|\\{", token(T::Other), nullptr},
    };
    // Each "{{" pushes this state again and each "}}" pops one level, so in "{{ {{y}} }}" the
    // space after the inner tag is still NameVariable. A single brace is plain tag content.
    templ["tag"] = {
        {"\\{\\{", token(T::Keyword), push({"tag"})},
        {"\\}\\}", token(T::Keyword), pop(1)},
        {"[^{}]+|[{}]", token(T::NameVariable), nullptr},
    };
    // The rule maps are captured by copy because they are locals of SetUp, while the lexers keep
    // these functions after it returns.
    registry.registerLexer(
        std::make_shared<RegexLexer>(Config{.Name = "Host"}, [host] { return Result<Rules>(host); }));
    // The host is given by name and the template by pointer, so the host must be registered under
    // exactly "Host"; the template needs no entry.
    lexer = registry.registerLexer(newDelegatingLexer(
        Config{.Name = "Template+Host"}, "Host",
        std::make_shared<RegexLexer>(Config{.Name = "Template"}, [templ] { return Result<Rules>(templ); })));
  }

  // Members are destroyed in reverse order, so lexer is released before the registry; keep this
  // declaration first.
  LexerRegistry registry;
  LexerPtr lexer;
};

TEST_F(TemplateOverHost, HostConstructsRunThroughTemplateTags) {
  struct Case {
    std::string what, text, tokens;
  };
  // In the first row the host reads a="xy" b as one text, and its string token "xy" is cut where
  // the tag stood. Run on each piece separately, it would take y for a Name and the closing quote
  // for the start of a new string.
  const Case cases[] = {
      {"a string split by a tag", "a=\"x{{v}}y\" b",
       R"(Name "a" | Operator "=" | LiteralString "\"" | LiteralString "x" | Keyword "{{" | NameVariable "v" | )"
       R"(Keyword "}}" | LiteralString "y" | LiteralString "\"" | TextWhitespace " " | Name "b")"},
      {"a string split over lines by a comment", "\"one\n{# note #}two\"",
       R"(LiteralString "\"" | LiteralString "one\n" | Comment "{# note #}" | LiteralString "two" | )"
       R"(LiteralString "\"")"},
      {"tags at the very start and end", "{{a}}b{{c}}",
       R"(Keyword "{{" | NameVariable "a" | Keyword "}}" | Name "b" | Keyword "{{" | NameVariable "c" | )"
       R"(Keyword "}}")"},
      {"no host text at all", "{{a}}{# b #}", R"(Keyword "{{" | NameVariable "a" | Keyword "}}" | Comment "{# b #}")"},
      {"nested tags", "x{{ {{y}} }}z",
       R"(Name "x" | Keyword "{{" | NameVariable " " | Keyword "{{" | NameVariable "y" | Keyword "}}" | )"
       R"(NameVariable " " | Keyword "}}" | Name "z")"},
      {"an unterminated tag at the end", "a {{b", R"(Name "a" | TextWhitespace " " | Keyword "{{" | NameVariable "b")"},
      {"an unterminated comment at the end", "a {# b", R"(Name "a" | TextWhitespace " " | Comment "{# b")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Unlike the Http rows, these keep whitespace tokens and leave neighbours of one type apart,
    // so the exact cuts are visible.
    EXPECT_EQ(dumpTokenise(*lexer, c.text, TokeniseOptions{"root", true, true}), c.tokens);
  }
}

TEST(DelegatingLexer, MergeCutsHostTokensAtTemplateBoundaries) {
  // "abcde" is cut at each template token's edge, so "cd" and "e" stay apart although both are
  // Name. With "a" and "bcdefg", the first Other takes "a" and "b", later ones "cd" and "e", and
  // "fg" is left over at the end.
  const std::vector<Token> templ = {{T::Other, "ab"}, {T::Keyword, "K"}, {T::Other, "cd"}, {T::Other, "e"}};
  EXPECT_EQ(dumpTokens(mergeHostTokens(templ, {{T::Name, "abcde"}})),
            R"(Name "ab" | Keyword "K" | Name "cd" | Name "e")");
  // Host tokens left over are kept; host text that runs short leaves the rest Other.
  EXPECT_EQ(
      dumpTokens(mergeHostTokens(templ, {{T::Name, "a"}, {T::LiteralString, "bcdefg"}})),
      R"(Name "a" | LiteralString "b" | Keyword "K" | LiteralString "cd" | LiteralString "e" | LiteralString "fg")");
  // Host text ends inside the second Other token: "c" gets its colour, and the remaining "d" is
  // not joined to the "e" after it.
  EXPECT_EQ(dumpTokens(mergeHostTokens(templ, {{T::Name, "abc"}})),
            R"(Name "ab" | Keyword "K" | Name "c" | Other "d" | Other "e")");
  // An empty host token yields no output and does not stop the merge from moving on to the next
  // one.
  EXPECT_EQ(dumpTokens(mergeHostTokens(templ, {{T::Name, ""}, {T::Name, "abcde"}})),
            R"(Name "ab" | Keyword "K" | Name "cd" | Name "e")");
}

// The header name must match as a whole but in any case, so X-Content-Type and Content-Typed give
// nothing. The value comes back in lower case without parameters, and a missing header gives an
// empty string.
TEST(Http, ContentTypeOfAHead) {
  struct Case {
    std::string head, type;
  };
  const Case cases[] = {
      {"POST /x HTTP/1.1\nHost: a\nContent-Type: Application/JSON; charset=utf-8\n", "application/json"},
      {"HTTP/1.1 200 OK\ncontent-type:text/html\n", "text/html"},
      {"HTTP/1.1 200 OK\nContent-Length: 2\n", ""},
      {"HTTP/1.1 200 OK\nX-Content-Type: text/html\n", ""},
      {"Content-Typed: text/html\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.head);
    EXPECT_EQ(httpContentType(c.head), c.type);
  }
}

// A type ending in +json is coloured as JSON, form data is split at "=", "&" and percent escapes,
// and a body of unknown type comes back whole as Other. Blank lines between head and body do not
// appear in the dump.
TEST(Http, BodiesTakeTheDefinitionTheirContentTypeNames) {
  struct Case {
    std::string what, text, tokens;
  };
  const Case cases[] = {
      {"JSON", "HTTP/1.1 200 OK\nContent-Type: application/json\n\n{\"a\": 1}\n",
       R"(KeywordReserved "HTTP" | Operator "/" | LiteralNumber "1.1" | LiteralNumberInteger "200" | )"
       R"(NameException " OK" | NameAttribute "Content-Type" | Operator ":" | LiteralString "application/json" | )"
       R"(Punctuation "{" | NameTag "\"a\"" | Punctuation ":" | LiteralNumberInteger "1" | Punctuation "}")"},
      {"a +json type", "POST /a HTTP/1.1\nContent-Type: application/problem+json\n\n[true]",
       R"(NameFunction "POST" | NameNamespace "/a" | KeywordReserved "HTTP" | Operator "/" | LiteralNumber "1.1" | )"
       R"(NameAttribute "Content-Type" | Operator ":" | LiteralString "application/problem+json" | )"
       R"(Punctuation "[" | KeywordConstant "true" | Punctuation "]")"},
      {"form data", "POST /f HTTP/1.1\nContent-Type: application/x-www-form-urlencoded\n\nq=a%20b&n=1",
       R"(NameFunction "POST" | NameNamespace "/f" | KeywordReserved "HTTP" | Operator "/" | LiteralNumber "1.1" | )"
       R"(NameAttribute "Content-Type" | Operator ":" | LiteralString "application/x-www-form-urlencoded" | )"
       R"(NameAttribute "q" | Operator "=" | LiteralString "a" | LiteralStringEscape "%20" | LiteralString "b" | )"
       R"(Punctuation "&" | NameAttribute "n" | Operator "=" | LiteralString "1")"},
      {"an unknown type stays plain", "HTTP/1.1 200 OK\nContent-Type: application/x-unknown\n\nbody",
       R"(KeywordReserved "HTTP" | Operator "/" | LiteralNumber "1.1" | LiteralNumberInteger "200" | )"
       R"(NameException " OK" | NameAttribute "Content-Type" | Operator ":" | LiteralString "application/x-unknown" | )"
       R"(Other "body")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(dumpVisible("http", c.text), c.tokens);
  }
}

}  // namespace
}  // namespace tablira
