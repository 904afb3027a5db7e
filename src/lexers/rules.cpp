/*
 * Small constructors for the emitters and mutators of rules. Each builder of a node makes a new
 * one, sets its kind and the fields that kind uses, and leaves the others at their defaults. The
 * result points to const, so several rules can share a node without changing it for each other.
 */
#include "lexers/rules.h"

#include <utility>

namespace tablira {

EmitterPtr token(TokenType type) {
  auto e = std::make_shared<Emitter>();
  e->Kind = EmitterKind::Token;
  e->Type = type;
  return e;
}

// The pattern is not known here, so the number of emitters is compared with its groups later, in
// RegexLexer::compile.
EmitterPtr bygroups(std::vector<EmitterPtr> emitters) {
  auto e = std::make_shared<Emitter>();
  e->Kind = EmitterKind::ByGroups;
  e->Emitters = std::move(emitters);
  return e;
}

EmitterPtr usingLexer(std::string name) {
  auto e = std::make_shared<Emitter>();
  e->Kind = EmitterKind::Using;
  e->Name = std::move(name);
  return e;
}

EmitterPtr usingSelf(std::string state) {
  auto e = std::make_shared<Emitter>();
  e->Kind = EmitterKind::UsingSelf;
  e->Name = std::move(state);
  return e;
}

EmitterPtr usingByGroup(int nameGroup, int codeGroup, std::vector<EmitterPtr> emitters) {
  auto e = std::make_shared<Emitter>();
  e->Kind = EmitterKind::UsingByGroup;
  e->NameGroup = nameGroup;
  e->CodeGroup = codeGroup;
  e->Emitters = std::move(emitters);
  return e;
}

EmitterPtr usingFixed(LexerPtr lexer) {
  auto e = std::make_shared<Emitter>();
  e->Kind = EmitterKind::UsingFixed;
  e->Lexer = std::move(lexer);
  return e;
}

MutatorPtr push(std::vector<std::string> states) {
  auto m = std::make_shared<Mutator>();
  m->Kind = MutatorKind::Push;
  m->States = std::move(states);
  return m;
}

MutatorPtr pop(int depth) {
  auto m = std::make_shared<Mutator>();
  m->Kind = MutatorKind::Pop;
  m->Depth = depth;
  return m;
}

// Stores just the name, so the state may be defined later; an unknown one fails in compile.
MutatorPtr include(std::string state) {
  auto m = std::make_shared<Mutator>();
  m->Kind = MutatorKind::Include;
  m->States = {std::move(state)};
  return m;
}

MutatorPtr combined(std::vector<std::string> states) {
  auto m = std::make_shared<Mutator>();
  m->Kind = MutatorKind::Combined;
  m->States = std::move(states);
  return m;
}

MutatorPtr mutators(std::vector<MutatorPtr> children) {
  auto m = std::make_shared<Mutator>();
  m->Kind = MutatorKind::Mutators;
  m->Children = std::move(children);
  return m;
}

// The empty pattern is never matched, as compile puts the target's rules in place of this one.
Rule includeRule(std::string state) {
  return Rule{"", nullptr, include(std::move(state))};
}

}  // namespace tablira
