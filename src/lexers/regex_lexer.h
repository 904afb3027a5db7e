// The table-driven tokenizer: a definition's states and rules run as a state machine over the text, one
// anchored match at a time. Preparation (reading, compiling and expanding the rules) is in rule_preparation.cpp,
// with what it learns from patterns in internal/pattern_analysis.h; running is in regex_lexer.cpp. Read wrappers.h
// for Coalesce and TypeRemappingLexer, registry.h for lookups.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "lexers/lexer.h"
#include "lexers/regex.h"
#include "lexers/rules.h"

namespace tablira {

class RegexLexer;

// One step of a prepared mutator: push a state (by index), pop n states, or push the current state again.
struct StackOp {
  enum class Op { PushState, Pop, PushCurrent };
  Op What;
  int Arg;  // state index for PushState, depth for Pop
};

// A rule ready to match: the rule, its expression and flags, and its mutator flattened to stack operations.
struct CompiledRule {
  tablira::Rule Rule;
  std::string Pattern;  // what Regexp was compiled from: Rule.Pattern, or a faster expression matching the same
  RegexPtr Regexp;
  std::string Flags;
  std::vector<StackOp> Ops;
  bool LineStartOnly = false;  // the whole pattern begins with ^: it can only match at the start of a line
  bool changesState = false;   // the mutator touches the stack: an empty match is progress
};

// The rules of a state that may match where the text holds some byte, in the state's order. Once the set has been
// used often enough its rules are also matched as one alternation, one attempt instead of one per rule; rules that
// refer to groups by number or use backtracking verbs keep the set to one attempt per rule.
struct RuleSet {
  std::vector<int> Rules;                          // indices into the state's rules
  mutable std::vector<Regex::Alternative> Groups;  // each rule's groups in the alternation, written under Once
  mutable std::atomic<std::uint32_t> Uses{0};
  mutable std::once_flag Once;
  mutable RegexPtr Alternation;  // written once under Once, then published through Ready
  mutable std::atomic<const Regex*> Ready{nullptr};
};

// A prepared state: its name, its rules after include and combined are expanded, and for each first byte, at a
// line start or not, the set of its rules that may match there. The sets are made when a run first enters the
// state (most runs visit a fraction of a definition's states), once, under SetsOnce.
struct CompiledState {
  std::string Name;
  std::vector<const CompiledRule*> Rules;
  // [mid-line or at a line start][first byte] -> index into Sets; rules that begin with ^ are left out mid-line.
  mutable std::array<std::array<std::uint16_t, 256>, 2> SetOf{};
  mutable std::vector<std::unique_ptr<RuleSet>> Sets;
  mutable std::once_flag SetsOnce;
  mutable std::atomic<bool> SetsReady{false};

  // Makes the rule sets if no run has yet.
  void prepareSets() const;
};

// The prepared rules of a definition, states by index and by name.
struct CompiledRules {
  std::vector<std::unique_ptr<CompiledState>> States;
  std::map<std::string, int, std::less<>> Index;
  std::vector<std::unique_ptr<CompiledRule>> Pool;  // owns every CompiledRule; states share them

  // Returns the index of state name, or -1.
  int find(std::string_view name) const;
};

// One tokenising run over a text.
struct LexerState {
  const RegexLexer* Lexer = nullptr;
  const LexerRegistry* Registry = nullptr;
  std::string Text;  // valid UTF-8; positions are byte offsets at code-point boundaries
  std::size_t Pos = 0;
  const CompiledRules* Rules = nullptr;
  std::vector<int> Stack;                // state indices; the last is the current state
  int State = 0;                         // the current state, refreshed before each match
  std::vector<std::string_view> Groups;  // the last match's groups, group 0 first; views into Text
  bool newlineAdded = false;

  // Returns the name of state index i.
  const std::string& stateName(int i) const { return Rules->States[static_cast<std::size_t>(i)]->Name; }
};

// The table-driven tokenizer. Its rules come from a source function called at most once, on the first tokenise;
// they are then compiled and kept. The first preparation error is kept and returned by every later tokenise.
class RegexLexer : public Lexer {
 public:
  using RulesSource = std::function<Result<Rules>()>;

  RegexLexer(tablira::Config config, RulesSource source);

  const tablira::Config& config() const override { return config_; }
  Result<IteratorPtr> tokenise(const TokeniseOptions& options, std::string_view text) const override;
  using Lexer::tokenise;
  void setRegistry(const LexerRegistry* registry) override { registry_ = registry; }

  // Prepares the rules now if not yet done; returns the preparation error, if any.
  Status prepare() const;

  // Returns the prepared rules (prepare() must have succeeded).
  const CompiledRules& compiledRules() const { return *compiled_; }

 private:
  Status compile() const;

  tablira::Config config_;
  const LexerRegistry* registry_ = nullptr;
  mutable RulesSource source_;
  mutable std::once_flag once_;
  mutable std::unique_ptr<CompiledRules> compiled_;
  mutable Status error_;
};

// Returns the flags text of a definition: "m" unless NotMultiline, then "i" if CaseInsensitive, "s" if DotAll.
std::string ruleFlags(const Config& config);

// Returns the expression a rule compiles to: "\G" + "(?flags)" (when flags is not empty) + "(?:" pattern ")".
std::string ruleExpression(const std::string& flags, const std::string& pattern);

}  // namespace tablira
