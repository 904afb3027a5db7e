// Readable token streams for tests: Keyword "func" | TextWhitespace " " | NameFunction "main".
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/format.h"
#include "lexers/lexer.h"
#include "lexers/registry.h"
#include "lexers/wrappers.h"

namespace tablira {

inline std::string dumpTokens(const std::vector<Token>& tokens) {
  std::string out;
  for (const Token& t : tokens) {
    if (!out.empty()) out += " | ";
    out += std::string(tokenTypeName(t.Type)) + " " + quote(t.Value);
  }
  return out;
}

// Tokenises text with lexer and options and returns the dump, or "error: <message>".
inline std::string dumpTokenise(const Lexer& lexer, std::string_view text, const TokeniseOptions& options = {}) {
  auto it = lexer.tokenise(options, text);
  if (!it) return "error: " + it.error().message();
  return dumpTokens(collectTokens(**it));
}

// The merged tokens the card sees for a registered language, leaving out tokens of nothing but white space so
// that tables of cases stay readable.
inline std::string dumpVisible(const std::string& lang, const std::string& text) {
  LexerPtr lexer = globalRegistry().getShared(lang);
  if (!lexer) return "no lexer " + lang;
  auto it = Coalesce(lexer)->tokenise(text);
  if (!it) return "error: " + it.error().message();
  std::vector<Token> tokens;
  for (Token& t : collectTokens(**it)) {
    if (t.Value.find_first_not_of(" \t\n") != std::string::npos) tokens.push_back(std::move(t));
  }
  return dumpTokens(tokens);
}

// A line of a language and the visible tokens a reader expects from it.
struct VisibleCase {
  std::string code;
  std::string want;
};

// Expects each case's visible tokens in lang, naming the case in a failure.
inline void expectVisible(const std::string& lang, const std::vector<VisibleCase>& cases) {
  for (const VisibleCase& c : cases) {
    SCOPED_TRACE(lang + ": " + c.code);
    EXPECT_EQ(dumpVisible(lang, c.code), c.want);
  }
}

}  // namespace tablira
