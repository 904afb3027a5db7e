/*
 * Turns the rules of a definition into the form used for matching. prepare runs compile once,
 * which compiles each pattern, expands include and combined, gives every state an index, flattens
 * mutators into stack operations on those indices and checks the bygroups emitters. One pool owns
 * the compiled rules and the states hold plain pointers into it, so a rule included in several
 * states exists once. Separately, prepareSets builds for one state the tables that narrow its
 * rules by the next byte and by whether a line starts there.
 */
#include <algorithm>
#include <bit>
#include <functional>
#include <map>
#include <set>
#include <utility>

#include "base/format.h"
#include "lexers/internal/pattern_analysis.h"
#include "lexers/regex_lexer.h"

namespace tablira {

// ---------------------------------------------------------------------------------------------------------------
// Flags and expressions

std::string ruleFlags(const Config& config) {
  std::string flags;
  // Multiline is on unless the definition opts out. The letters come in a fixed order: all three
  // together give "mis".
  if (!config.NotMultiline) flags += 'm';
  if (config.CaseInsensitive) flags += 'i';
  if (config.DotAll) flags += 's';
  return flags;
}

std::string ruleExpression(const std::string& flags, const std::string& pattern) {
  // Flags "m" and pattern "a|b" give "\G(?m)(?:a|b)". Without the group, \G would bind to a alone;
  // being non-capturing, it leaves the numbers of the pattern's own groups unchanged.
  std::string expr = "\\G";
  if (!flags.empty()) expr += "(?" + flags + ")";
  expr += "(?:" + pattern + ")";
  return expr;
}

// For each byte, at a line start or not, the rules whose first-byte filter lets it through (rules anchored by ^
// only at a line start): column b of the rules × bytes matrix of filters, one bit a rule. Bytes with the same
// column share a set.
void CompiledState::prepareSets() const {
  std::call_once(SetsOnce, [this] {
    // Rounds up to whole words: 65 rules need (65 + 63) / 64 = 2.
    const std::size_t words = (Rules.size() + 63) / 64;
    std::vector<std::uint64_t> columns(2 * 256 * words, 0);  // [line start][byte][word]
    auto column = [&](int lineStart, unsigned b) {
      return &columns[(static_cast<std::size_t>(lineStart) * 256 + b) * words];
    };
    for (std::size_t i = 0; i < Rules.size(); ++i) {
      const CompiledRule& rule = *Rules[i];
      for (unsigned w = 0; w < 4; ++w) {
        // Visits the set bits from the lowest up; bits & (bits - 1) clears the one just handled.
        // Bit 33 of word 1 stands for byte 64 + 33 = 97, 'a'.
        for (std::uint64_t bits = rule.Regexp->firstBytes()[w]; bits != 0; bits &= bits - 1) {
          const unsigned b = w * 64 + static_cast<unsigned>(std::countr_zero(bits));
          // Rule 70 is bit 6 of word 1.
          column(1, b)[i / 64] |= std::uint64_t{1} << (i % 64);
          if (!rule.LineStartOnly) column(0, b)[i / 64] |= std::uint64_t{1} << (i % 64);
        }
      }
    }
    std::map<std::vector<std::uint64_t>, std::uint16_t> seen;
    for (int lineStart = 0; lineStart < 2; ++lineStart) {
      for (unsigned b = 0; b < 256; ++b) {
        const std::uint64_t* bits = column(lineStart, b);
        // Sets.size() is read before the new set is added, so it is that set's index. There are at
        // most 2 × 256 = 512 different columns, which fits 16 bits.
        auto [it, fresh] =
            seen.emplace(std::vector<std::uint64_t>(bits, bits + words), static_cast<std::uint16_t>(Sets.size()));
        if (fresh) {
          auto set = std::make_unique<RuleSet>();
          // Ascending order keeps the rules of a set in the order of the state.
          for (std::size_t i = 0; i < Rules.size(); ++i) {
            if ((bits[i / 64] >> (i % 64)) & 1) set->Rules.push_back(static_cast<int>(i));
          }
          Sets.push_back(std::move(set));
        }
        SetOf[static_cast<std::size_t>(lineStart)][b] = it->second;
      }
    }
    // Must come last: a thread that reads true with an acquire load is then sure to see Sets and
    // SetOf filled, without going through call_once.
    SetsReady.store(true, std::memory_order_release);
  });
}

int CompiledRules::find(std::string_view name) const {
  auto it = Index.find(name);
  // The -1 is what tells flatten to add an empty state under the name.
  return it == Index.end() ? -1 : it->second;
}

// ---------------------------------------------------------------------------------------------------------------
// Preparation

RegexLexer::RegexLexer(tablira::Config config, RulesSource source)
    : config_(std::move(config)), source_(std::move(source)) {}

Status RegexLexer::prepare() const {
  // Threads that arrive during the first call wait for it, and later calls return the stored
  // status, so a failure is not tried again.
  std::call_once(once_, [this] {
    error_ = compile();
    source_ = nullptr;  // called at most once; drop whatever it holds
  });
  return error_;
}

namespace {

// Flattens a mutator into stack operations, resolving state names to indices (unknown names become states
// without rules, so pushing them is harmless).
void flatten(const Mutator& m, CompiledRules& compiled, std::vector<StackOp>& ops) {
  auto indexOf = [&compiled](const std::string& name) {
    int i = compiled.find(name);
    if (i >= 0) return i;
    auto state = std::make_unique<CompiledState>();
    state->Name = name;
    // Appending leaves the indices already handed out unchanged, and the Index entry lets the next
    // rule that names this state share it.
    compiled.States.push_back(std::move(state));
    i = static_cast<int>(compiled.States.size() - 1);
    compiled.Index.emplace(name, i);
    return i;
  };
  switch (m.Kind) {
    case MutatorKind::Push:
      if (m.States.empty()) ops.push_back({StackOp::Op::PushCurrent, 0});
      // Order matters: {"#pop", "string"} becomes Pop 1, then PushState of string, which swaps the
      // top state.
      for (const std::string& s : m.States) {
        if (s == "#pop") {
          ops.push_back({StackOp::Op::Pop, 1});
        } else {
          ops.push_back({StackOp::Op::PushState, indexOf(s)});
        }
      }
      break;
    case MutatorKind::Pop: ops.push_back({StackOp::Op::Pop, m.Depth}); break;
    case MutatorKind::Mutators:
      for (const MutatorPtr& child : m.Children) {
        // Children append to the same list, so nested mutators end up as one flat sequence.
        if (child) flatten(*child, compiled, ops);
      }
      break;
    case MutatorKind::Include:
    case MutatorKind::Combined: break;  // expanded during preparation; nothing happens at tokenising time
  }
}

std::string joinStates(const std::vector<std::string>& states) {
  std::string out;
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (i > 0) out += "__";
    out += states[i];
  }
  return out;
}

}  // namespace

// Works on a local object and stores it in compiled_ as the last step, so an error on the way
// never leaves half-built rules there.
Status RegexLexer::compile() const {
  Result<Rules> source = source_ ? source_() : Result<Rules>(Error(ErrorKind::Internal, "no rules"));
  if (!source.ok()) return Error::wrap(config_.Name + ": failed to compile rules: ", source.error());
  const Rules& rules = *source;
  if (!rules.contains("root")) return Error(ErrorKind::InvalidInput, "no \"root\" state");

  auto compiled = std::make_unique<CompiledRules>();
  const std::string flags = ruleFlags(config_);

  // Every rule compiled once, in its state's order; include and combined later share these objects.
  std::map<std::string, std::vector<CompiledRule*>> raw;
  for (const auto& [name, list] : rules) {
    std::vector<CompiledRule*>& out = raw[name];
    for (std::size_t i = 0; i < list.size(); ++i) {
      std::string pattern = factorWordList(list[i].Pattern).value_or(list[i].Pattern);
      // substr(2) drops the two characters of \G, so compileAnchored gets "(?m)(?:a|b)" for the
      // pattern "a|b" with flag "m".
      auto re = Regex::compileAnchored(ruleExpression(flags, pattern).substr(2));
      if (!re.ok()) {
        return Error(ErrorKind::InvalidInput,
                     "failed to compile rule " + name + "." + std::to_string(i) + ": " + re.error().message());
      }
      auto rule = std::make_unique<CompiledRule>();
      // Rule keeps the pattern as written, while Pattern holds the text that was compiled, which
      // differs when factorWordList returned one.
      rule->Rule = list[i];
      rule->Pattern = std::move(pattern);
      rule->Regexp = std::move(*re);
      rule->Flags = flags;
      rule->LineStartOnly = beginsWithCaret(list[i].Pattern);
      out.push_back(rule.get());
      // The pointer just put in raw stays good as Pool grows, since that moves the owning pointers
      // and not the rules.
      compiled->Pool.push_back(std::move(rule));
    }
  }

  // Expand include and combined, depth first; a state that includes itself, directly or not, is an error.
  std::map<std::string, std::vector<const CompiledRule*>> done;
  std::set<std::string> visiting;
  std::function<Status(const std::string&)> expand = [&](const std::string& name) -> Status {
    if (done.contains(name)) return {};
    // visiting holds the states on the current include path. If a includes b and b includes a, the
    // second insert of a fails, which ends the recursion with an error.
    if (!visiting.insert(name).second) {
      return Error(ErrorKind::InvalidInput, config_.Name + ": recursive include of state " + quote(name));
    }
    std::vector<const CompiledRule*> out;
    const std::vector<CompiledRule*> list = raw[name];  // a copy: combined may add states to raw
    for (CompiledRule* rule : list) {
      const MutatorPtr& m = rule->Rule.Mutator;
      if (m && m->Kind == MutatorKind::Include) {
        const std::string& target = m->States.empty() ? std::string() : m->States[0];
        if (!raw.contains(target)) return Error(ErrorKind::NotFound, "invalid include state " + quote(target));
        if (Status s = expand(target); !s.ok()) return s;
        const auto& included = done[target];
        // The target's expanded rules take the place of the include rule itself, so the rules
        // before and after it keep their order.
        out.insert(out.end(), included.begin(), included.end());
        continue;
      }
      if (m && m->Kind == MutatorKind::Combined) {
        for (const std::string& s : m->States) {
          // Checked before merging, because raw[s] would quietly create an empty state for an
          // unknown name.
          if (!raw.contains(s)) return Error(ErrorKind::NotFound, "invalid combine state " + quote(s));
        }
        const std::string combinedName = "__combined_" + joinStates(m->States);
        // Combining a and b gives "__combined_a__b"; a second rule that combines the same states
        // in the same order reuses it.
        if (!raw.contains(combinedName)) {
          std::vector<CompiledRule*> merged;
          // The merged rules are still unexpanded and may hold includes of their own, so the new
          // state goes through expand in a later pass.
          for (const std::string& s : m->States) merged.insert(merged.end(), raw[s].begin(), raw[s].end());
          raw[combinedName] = std::move(merged);
        }
        // Rewrites the shared rule, so flatten meets a plain push. m refers to this same field and
        // from here on no longer shows the combined states.
        rule->Rule.Mutator = push({combinedName});
      }
      out.push_back(rule);
    }
    visiting.erase(name);
    done[name] = std::move(out);
    return {};
  };
  for (bool grew = true; grew;) {  // combined states made while expanding need expanding too
    grew = false;
    // The names are copied first because expand may add to raw. The passes end with one that finds
    // every state done.
    std::vector<std::string> names;
    for (const auto& [name, list] : raw) names.push_back(name);
    for (const std::string& name : names) {
      if (done.contains(name)) continue;
      if (Status s = expand(name); !s.ok()) return s;
      grew = true;
    }
  }

  for (auto& [name, list] : done) {
    auto state = std::make_unique<CompiledState>();
    state->Name = name;
    state->Rules = std::move(list);
    compiled->Index.emplace(name, static_cast<int>(compiled->States.size()));
    compiled->States.push_back(std::move(state));
  }
  // Has to wait until all states have an index, or a push to a state not yet added would get an
  // empty one. Going through Pool fills Ops once a rule, even for a rule that several states
  // share.
  for (auto& rule : compiled->Pool) {
    if (rule->Rule.Mutator) flatten(*rule->Rule.Mutator, *compiled, rule->Ops);
    rule->changesState = !rule->Ops.empty();
  }

  // bygroups needs one emitter per capture group.
  for (const auto& [name, list] : rules) {
    // raw still lists the rules under the state they were written in, so none is checked twice
    // because of an include.
    for (const CompiledRule* rule : raw[name]) {
      const EmitterPtr& e = rule->Rule.Type;
      if (!e || e->Kind != EmitterKind::ByGroups) continue;
      const int groups = rule->Regexp->groupCount();
      // The pattern (a)(b) has two groups and needs two emitters; with one, preparation fails.
      if (static_cast<std::size_t>(groups) != e->Emitters.size()) {
        return Error::wrap(config_.Name + ": " + name + ": " + rule->Rule.Pattern + ": ",
                           Error(ErrorKind::InvalidInput, "number of groups " + std::to_string(groups) +
                                                              " does not match number of emitters " +
                                                              std::to_string(e->Emitters.size())));
      }
    }
  }
  compiled_ = std::move(compiled);
  return {};
}

}  // namespace tablira
