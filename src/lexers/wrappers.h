// Two wrappers around a tokenizer: Coalesce merges runs of same-typed tokens, TypeRemappingLexer renames types.
#pragma once

#include <string>
#include <vector>

#include "lexers/lexer.h"

namespace tablira {

// Pending text stops growing once it holds this many bytes.
inline constexpr std::size_t CoalesceLimit = 8192;

// Returns a tokenizer that drops empty tokens and merges consecutive tokens of one type while the merged text is
// shorter than CoalesceLimit bytes (the last token appended is taken whole). Errors pass through unchanged.
LexerPtr Coalesce(LexerPtr inner);

// One renaming: tokens of type From become To; with Words, only tokens whose text is one of them.
struct TypeMapping {
  TokenType From;
  TokenType To;
  std::vector<std::string> Words;
};

// Returns a tokenizer that renames token types as mappings say. A mapping without words catches every token of
// its From type that no worded mapping claims.
LexerPtr TypeRemappingLexer(LexerPtr inner, std::vector<TypeMapping> mappings);

}  // namespace tablira
