// Readable token streams for tests: Keyword "func" | TextWhitespace " " | NameFunction "main".
#pragma once

#include <string>
#include <vector>

#include "base/format.h"
#include "lexers/lexer.h"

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

}  // namespace tablira
