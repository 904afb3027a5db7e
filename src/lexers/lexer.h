// The tokenizer interface: tokens, token streams, options and the Lexer every definition implements.
// Read regex_lexer.h for the table-driven tokenizer and registry.h for how definitions are found.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "lexers/token_type.h"

namespace tablira {

class LexerRegistry;

// One token: a type and its UTF-8 text. The end of a stream is the token with type EOFType and empty text.
struct Token {
  TokenType Type = TokenType::EOFType;
  std::string Value;

  bool isEOF() const { return Type == TokenType::EOFType && Value.empty(); }
  friend bool operator==(const Token&, const Token&) = default;
};

// A pull source of tokens: each call of next() yields the next token, then EOF for ever.
class Iterator {
 public:
  virtual ~Iterator() = default;
  virtual Token next() = 0;
};

using IteratorPtr = std::unique_ptr<Iterator>;

// How to tokenise. Without options a lexer starts in "root", at top level, normalising line endings.
struct TokeniseOptions {
  std::string State = "root";  // the state to start in
  bool Nested = false;         // tokenising inside another tokenising: no final line feed is appended
  bool EnsureLF = true;        // turn CR LF and lone CR into LF first
};

// Content analysis of a definition: expressions with scores. Kept for completeness; no lookup uses it.
struct RegexConfig {
  std::string Pattern;
  float Score = 0;
};

struct AnalyseConfig {
  std::vector<RegexConfig> Regexes;
  bool First = false;
};

// The configuration of a definition: its names, file-name patterns and flags.
struct Config {
  std::string Name;
  std::vector<std::string> Aliases;
  std::vector<std::string> Filenames;
  std::vector<std::string> AliasFilenames;
  std::vector<std::string> MimeTypes;
  bool CaseInsensitive = false;
  bool DotAll = false;
  bool NotMultiline = false;
  bool EnsureNL = false;
  float Priority = 0;  // 0 counts as 1
  std::shared_ptr<const AnalyseConfig> Analyse;
};

// A tokenizer.
class Lexer {
 public:
  virtual ~Lexer() = default;

  // Returns the definition's configuration.
  virtual const tablira::Config& config() const = 0;

  // Returns a token stream over text, or the error that kept the tokenizer from starting.
  virtual Result<IteratorPtr> tokenise(const TokeniseOptions& options, std::string_view text) const = 0;

  // Tokenises with the default options.
  Result<IteratorPtr> tokenise(std::string_view text) const { return tokenise(TokeniseOptions{}, text); }

  // Tells the lexer the registry its `using` emitters look names up in.
  virtual void setRegistry(const LexerRegistry* registry) = 0;
};

using LexerPtr = std::shared_ptr<Lexer>;

// Drains it into a vector, without the final EOF.
std::vector<Token> collectTokens(Iterator& it);

}  // namespace tablira
