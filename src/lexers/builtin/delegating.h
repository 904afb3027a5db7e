// A template language laid over a host language: the template's definition gives the host's text as Other tokens,
// the host's definition tokenises all of that text as one continuous document, and the two token streams are
// merged by position. So a host construct that a template tag splits (an attribute value, a <script> body, a YAML
// block) keeps its colours on both sides of the tag. Read builtin.h for the definitions built this way.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "lexers/lexer.h"

namespace tablira {

// Where the host text goes: a definition and the state to start it in. No lexer: the Other tokens stay.
struct HostChoice {
  const Lexer* Host = nullptr;
  std::string State = "root";
};

// Chooses the host for one run from the registry and the template's tokens (an HTTP message's body by its
// Content-Type header, say).
using HostChooser = std::function<HostChoice(const LexerRegistry* registry, const std::vector<Token>& templateTokens)>;

// Returns the definition config laid over the host: text is tokenised by templateLexer; every Other token it
// yields is host text, and the host's texts, joined in order, are tokenised by the definition the registry finds
// under hostName (from its "root" state, nested: no final line feed is added). Each Other token is replaced by the
// host tokens covering its bytes, a host token that crosses a boundary being cut there. When the registry has no
// such host, Other tokens stay as they are. The template lexer is told the same registry as the result.
LexerPtr newDelegatingLexer(Config config, std::string hostName, LexerPtr templateLexer);

// The same with the host chosen afresh for each run.
LexerPtr newDelegatingLexer(Config config, HostChooser chooseHost, LexerPtr templateLexer);

// Merges a template's tokens with the tokens of its host document (the Other texts of templateTokens joined): the
// tokens in order, each Other token replaced by host tokens of the same total text. Host tokens left over once
// every Other token is covered are appended; Other text the host tokens do not reach stays Other.
std::vector<Token> mergeHostTokens(std::vector<Token> templateTokens, std::vector<Token> hostTokens);

}  // namespace tablira
