// The data a definition is made of: states of ordered rules, each a pattern with an optional emitter (what
// tokens a match becomes) and an optional mutator (how the state stack changes). Read regex_lexer.h next.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "lexers/lexer.h"
#include "lexers/token_type.h"

namespace tablira {

enum class EmitterKind {
  Token,         // one token of Type holding the whole match
  ByGroups,      // capture group i is emitted by Emitters[i - 1] (a null entry emits nothing)
  Using,         // the match tokenised by the definition the registry finds under Name, from "root"
  UsingSelf,     // the match tokenised by the same definition from state Name
  UsingByGroup,  // like ByGroups, but group CodeGroup is tokenised by the definition named by group NameGroup
  UsingFixed,    // the match tokenised by Lexer (a definition built in code), from "root"
};

// What tokens a match becomes.
struct Emitter {
  EmitterKind Kind = EmitterKind::Token;
  TokenType Type = TokenType::Text;
  std::vector<std::shared_ptr<const tablira::Emitter>> Emitters;
  std::string Name;
  int NameGroup = 0;
  int CodeGroup = 0;
  LexerPtr Lexer;
};

enum class MutatorKind {
  Push,      // each of States in order: "#pop" removes the top, a name is pushed; no state: push the current
  Pop,       // remove the top Depth states
  Include,   // placeholder for the rules of States[0], expanded when the definition is prepared
  Combined,  // push a state holding the rules of all States, made when the definition is prepared
  Mutators,  // apply Children in order, stopping at the first failure
};

// How the state stack changes after a match.
struct Mutator {
  MutatorKind Kind = MutatorKind::Push;
  std::vector<std::string> States;
  int Depth = 1;
  std::vector<std::shared_ptr<const tablira::Mutator>> Children;
};

using EmitterPtr = std::shared_ptr<const Emitter>;
using MutatorPtr = std::shared_ptr<const Mutator>;

// One rule. An empty pattern matches the empty text.
struct Rule {
  std::string Pattern;
  EmitterPtr Type;
  MutatorPtr Mutator;
};

// State name -> its rules in order.
using Rules = std::map<std::string, std::vector<Rule>>;

// Builders, for definitions written in code:
//   Rule{R"(\s+)", token(TokenType::TextWhitespace)}
//   Rule{R"(/\*)", token(TokenType::CommentMultiline), push({"comment"})}
//   Rule{R"((\w+)(\s*)(\())", bygroups({token(TokenType::NameFunction), usingSelf("root"),
//                                        token(TokenType::Punctuation)})}
EmitterPtr token(TokenType type);
EmitterPtr bygroups(std::vector<EmitterPtr> emitters);
EmitterPtr usingLexer(std::string name);
EmitterPtr usingSelf(std::string state);
EmitterPtr usingByGroup(int nameGroup, int codeGroup, std::vector<EmitterPtr> emitters);
EmitterPtr usingFixed(LexerPtr lexer);
MutatorPtr push(std::vector<std::string> states = {});
MutatorPtr pop(int depth);
MutatorPtr include(std::string state);
MutatorPtr combined(std::vector<std::string> states);
MutatorPtr mutators(std::vector<MutatorPtr> children);

// A rule that includes the rules of state: Rule{"", nullptr, include(state)}.
Rule includeRule(std::string state);

}  // namespace tablira
