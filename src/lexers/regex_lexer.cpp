#include "lexers/regex_lexer.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <functional>
#include <set>
#include <utility>

#include "base/format.h"
#include "base/utf8.h"
#include "lexers/registry.h"

namespace tablira {

// ---------------------------------------------------------------------------------------------------------------
// Flags and expressions

std::string ruleFlags(const Config& config) {
  std::string flags;
  if (!config.NotMultiline) flags += 'm';
  if (config.CaseInsensitive) flags += 'i';
  if (config.DotAll) flags += 's';
  return flags;
}

std::string ruleExpression(const std::string& flags, const std::string& pattern) {
  std::string expr = "\\G";
  if (!flags.empty()) expr += "(?" + flags + ")";
  expr += "(?:" + pattern + ")";
  return expr;
}

int CompiledRules::find(std::string_view name) const {
  auto it = Index.find(name);
  return it == Index.end() ? -1 : it->second;
}

std::optional<std::string_view> LexerState::namedGroup(std::string_view name) const {
  if (lastRule != nullptr) {
    const auto& names = lastRule->Regexp->groupNames();
    for (std::size_t i = 0; i < names.size() && i < Groups.size(); ++i) {
      if (!names[i].empty() && names[i] == name) return Groups[i];
    }
  }
  std::size_t n = 0;
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
  if (ec != std::errc() || end != name.data() + name.size() || n >= Groups.size()) return std::nullopt;
  return Groups[n];
}

// ---------------------------------------------------------------------------------------------------------------
// Preparation

RegexLexer::RegexLexer(tablira::Config config, RulesSource source)
    : config_(std::move(config)), source_(std::move(source)) {}

Status RegexLexer::prepare() const {
  std::call_once(once_, [this] {
    Status s = compile();
    if (s) error_ = std::move(s);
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
    compiled.States.push_back(std::move(state));
    i = static_cast<int>(compiled.States.size() - 1);
    compiled.Index.emplace(name, i);
    return i;
  };
  switch (m.Kind) {
    case MutatorKind::Push:
      if (m.States.empty()) ops.push_back({StackOp::Op::PushCurrent, 0});
      for (const std::string& s : m.States) {
        if (s == "#pop") {
          ops.push_back({StackOp::Op::Pop, 1});
        } else {
          ops.push_back({StackOp::Op::PushState, indexOf(s)});
        }
      }
      break;
    case MutatorKind::Pop:
      ops.push_back({StackOp::Op::Pop, m.Depth});
      break;
    case MutatorKind::Mutators:
      for (const MutatorPtr& child : m.Children) {
        if (child) flatten(*child, compiled, ops);
      }
      break;
    case MutatorKind::Include:
    case MutatorKind::Combined:
      break;  // expanded during preparation; nothing happens at tokenising time
  }
}

// Reports whether the whole of pattern is anchored by a leading ^: it begins with ^ and has no | outside groups.
// Errs on the safe side: extended mode (where # starts a comment) and \Q quoting count as not anchored.
bool beginsWithCaret(std::string_view p) {
  if (p.empty() || p[0] != '^' || p.find("\\Q") != std::string_view::npos) return false;
  int depth = 0;
  for (std::size_t i = 1; i < p.size(); ++i) {
    const char c = p[i];
    if (c == '\\') {
      ++i;
    } else if (c == '[') {
      // A class runs to the first ] that is not its first character (after ^) nor escaped.
      std::size_t j = i + 1;
      if (j < p.size() && p[j] == '^') ++j;
      if (j < p.size() && p[j] == ']') ++j;
      while (j < p.size() && p[j] != ']') j += p[j] == '\\' ? 2 : 1;
      i = j;
    } else if (c == '(') {
      if (i + 2 < p.size() && p[i + 1] == '?') {
        for (std::size_t j = i + 2;
             j < p.size() && (std::isalpha(static_cast<unsigned char>(p[j])) || p[j] == '-' || p[j] == '^'); ++j) {
          if (p[j] == 'x') return false;
        }
      }
      ++depth;
    } else if (c == ')') {
      --depth;
    } else if (c == '|' && depth <= 0) {
      return false;
    }
  }
  return true;
}

// A node of a word trie: the words that continue with each character, and whether a word ends here.
struct WordTrie {
  std::map<char, WordTrie> Next;
  bool End = false;

  // Writes the alternation of the words below this node, common beginnings taken once: "a(?:nd|s)".
  void write(std::string& out) const {
    if (Next.size() == 1 && !End) {
      out += Next.begin()->first;
      Next.begin()->second.write(out);
      return;
    }
    if (Next.empty()) return;
    out += "(?:";
    for (auto it = Next.begin(); it != Next.end(); ++it) {
      if (it != Next.begin()) out += '|';
      out += it->first;
      it->second.write(out);
    }
    if (End) out += '|';
    out += ')';
  }
};

// Rewrites a word list such as \b(?:and|as|assert)\b, every word made of ASCII letters, digits and '_', as a trie,
// \b(?:a(?:nd|s(?:sert|)))\b: PCRE2 tries the alternatives of a list one by one, hundreds for SQL's keywords.
// Both match the same text: at a position at most one word can be followed by a word boundary, the one that
// spans the whole run of word characters there, so neither the order nor the grouping of the words matters.
// Returns nothing for any other pattern.
std::optional<std::string> factorWordList(std::string_view pattern) {
  constexpr std::string_view open = "\\b(?:", close = ")\\b";
  if (pattern.size() <= open.size() + close.size() || !pattern.starts_with(open) || !pattern.ends_with(close)) {
    return std::nullopt;
  }
  const std::string_view list = pattern.substr(open.size(), pattern.size() - open.size() - close.size());
  WordTrie root;
  std::size_t words = 0;
  for (std::size_t begin = 0;;) {
    const std::size_t end = std::min(list.find('|', begin), list.size());
    const std::string_view word = list.substr(begin, end - begin);
    if (word.empty()) return std::nullopt;
    WordTrie* node = &root;
    for (const char c : word) {
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return std::nullopt;
      node = &node->Next[c];
    }
    node->End = true;
    ++words;
    if (end == list.size()) break;
    begin = end + 1;
  }
  if (words < 2) return std::nullopt;
  std::string out(open);
  root.write(out);
  out += close;
  return out;
}

// Fills state.Sets and state.SetOf: for each byte, at a line start or not, the rules whose first-byte filter lets
// it through (rules anchored by ^ only at a line start).
void buildRuleSets(CompiledState& state) {
  std::map<std::vector<int>, std::uint16_t> seen;
  for (int lineStart = 0; lineStart < 2; ++lineStart) {
    for (int b = 0; b < 256; ++b) {
      std::vector<int> rules;
      for (std::size_t i = 0; i < state.Rules.size(); ++i) {
        const CompiledRule& rule = *state.Rules[i];
        if (rule.LineStartOnly && lineStart == 0) continue;
        if (rule.Regexp->mayStartWith(static_cast<unsigned char>(b))) rules.push_back(static_cast<int>(i));
      }
      auto [it, fresh] = seen.emplace(std::move(rules), static_cast<std::uint16_t>(state.Sets.size()));
      if (fresh) {
        auto set = std::make_unique<RuleSet>();
        set->Rules = it->first;
        state.Sets.push_back(std::move(set));
      }
      state.SetOf[static_cast<std::size_t>(lineStart)][static_cast<std::size_t>(b)] = it->second;
    }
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

Status RegexLexer::compile() const {
  Result<Rules> source = source_ ? source_() : Result<Rules>(std::unexpected(Error("no rules")));
  if (!source) return Error::wrap(config_.Name + ": failed to compile rules: ", source.error());
  const Rules& rules = *source;
  if (!rules.contains("root")) return Error("no \"root\" state");

  auto compiled = std::make_unique<CompiledRules>();
  const std::string flags = ruleFlags(config_);

  // Every rule compiled once, in its state's order; include and combined later share these objects.
  std::map<std::string, std::vector<CompiledRule*>> raw;
  for (const auto& [name, list] : rules) {
    std::vector<CompiledRule*>& out = raw[name];
    for (std::size_t i = 0; i < list.size(); ++i) {
      std::string pattern = factorWordList(list[i].Pattern).value_or(list[i].Pattern);
      auto re = Regex::compileAnchored(ruleExpression(flags, pattern).substr(2));
      if (!re) {
        return Error("failed to compile rule " + name + "." + std::to_string(i) + ": " + re.error().message());
      }
      auto rule = std::make_unique<CompiledRule>();
      rule->Rule = list[i];
      rule->Pattern = std::move(pattern);
      rule->Regexp = std::move(*re);
      rule->Flags = flags;
      rule->LineStartOnly = beginsWithCaret(list[i].Pattern);
      out.push_back(rule.get());
      compiled->Pool.push_back(std::move(rule));
    }
  }

  // Expand include and combined, depth first; a state that includes itself, directly or not, is an error.
  std::map<std::string, std::vector<const CompiledRule*>> done;
  std::set<std::string> visiting;
  std::function<Status(const std::string&)> expand = [&](const std::string& name) -> Status {
    if (done.contains(name)) return std::nullopt;
    if (!visiting.insert(name).second) return Error("recursive include of state " + quote(name));
    std::vector<const CompiledRule*> out;
    const std::vector<CompiledRule*> list = raw[name];  // a copy: combined may add states to raw
    for (CompiledRule* rule : list) {
      const MutatorPtr& m = rule->Rule.Mutator;
      if (m && m->Kind == MutatorKind::Include) {
        const std::string& target = m->States.empty() ? std::string() : m->States[0];
        if (!raw.contains(target)) return Error("invalid include state " + quote(target));
        if (Status s = expand(target)) return s;
        const auto& included = done[target];
        out.insert(out.end(), included.begin(), included.end());
        continue;
      }
      if (m && m->Kind == MutatorKind::Combined) {
        for (const std::string& s : m->States) {
          if (!raw.contains(s)) return Error("invalid combine state " + quote(s));
        }
        const std::string combinedName = "__combined_" + joinStates(m->States);
        if (!raw.contains(combinedName)) {
          std::vector<CompiledRule*> merged;
          for (const std::string& s : m->States) merged.insert(merged.end(), raw[s].begin(), raw[s].end());
          raw[combinedName] = std::move(merged);
        }
        rule->Rule.Mutator = push({combinedName});
      }
      out.push_back(rule);
    }
    visiting.erase(name);
    done[name] = std::move(out);
    return std::nullopt;
  };
  for (bool grew = true; grew;) {  // combined states made while expanding need expanding too
    grew = false;
    std::vector<std::string> names;
    for (const auto& [name, list] : raw) names.push_back(name);
    for (const std::string& name : names) {
      if (done.contains(name)) continue;
      if (Status s = expand(name)) return s;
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
  for (auto& rule : compiled->Pool) {
    if (rule->Rule.Mutator) flatten(*rule->Rule.Mutator, *compiled, rule->Ops);
    rule->changesState = !rule->Ops.empty();
  }
  for (auto& state : compiled->States) buildRuleSets(*state);

  // bygroups needs one emitter per capture group.
  for (const auto& [name, list] : rules) {
    for (const CompiledRule* rule : raw[name]) {
      const EmitterPtr& e = rule->Rule.Type;
      if (!e || e->Kind != EmitterKind::ByGroups) continue;
      const int groups = rule->Regexp->groupCount();
      if (static_cast<std::size_t>(groups) != e->Emitters.size()) {
        return Error::wrap(config_.Name + ": " + name + ": " + rule->Rule.Pattern + ": ",
                           Error("number of groups " + std::to_string(groups) + " does not match number of emitters " +
                                 std::to_string(e->Emitters.size())));
      }
    }
  }
  compiled_ = std::move(compiled);
  return std::nullopt;
}

// ---------------------------------------------------------------------------------------------------------------
// Tokenising

namespace {

// Removes every CR directly before an LF and turns every other CR into an LF.
std::string normaliseLineEndings(std::string_view text) {
  if (text.find('\r') == std::string_view::npos) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      out.push_back(text[i]);
    } else if (i + 1 >= text.size() || text[i + 1] != '\n') {
      out.push_back('\n');
    }
  }
  return out;
}

// Reports whether pattern may share an alternation with other rules: it must not refer to groups by number (they
// are renumbered there), recurse, or use backtracking verbs or marks (they would act on the whole alternation).
// Errs on the safe side: an escaped or quoted look-alike also counts.
bool alternationSafe(std::string_view p) {
  for (std::size_t i = 0; i + 1 < p.size(); ++i) {
    const char c = p[i + 1];
    if (p[i] == '\\') {
      if ((c >= '1' && c <= '9') || c == 'g') return false;
      ++i;
      continue;
    }
    if (p[i] != '(') continue;
    if (c == '*') return false;
    if (c != '?' || i + 2 >= p.size()) continue;
    const char d = p[i + 2];
    const char e = i + 3 < p.size() ? p[i + 3] : '\0';
    if (d == 'R' || d == '(' || d == '&' || d == '+' || (d >= '0' && d <= '9')) return false;
    if ((d == '-' && e >= '0' && e <= '9') || (d == 'P' && e == '>')) return false;
  }
  return true;
}

// Uses of a rule set before its rules are also compiled as one alternation (with a JIT copy at once). A short
// snippet never pays for the compilation; a long text soon makes one attempt per token instead of one per rule.
constexpr std::uint32_t AlternationAfterUses = 32;

// Compiles the rules of set as "(*MARK:n)(?:pattern)" alternatives, once; leaves Ready null when a rule may not
// take part or the alternation does not compile (duplicate group names, for one).
void buildAlternation(const CompiledState& state, const RuleSet& set) {
  std::call_once(set.Once, [&] {
    const std::string& flags = state.Rules[static_cast<std::size_t>(set.Rules[0])]->Flags;
    std::string body = flags.empty() ? std::string() : "(?" + flags + ")";
    body += "(?:";
    std::vector<Regex::Alternative> groups;
    int total = 0;
    for (std::size_t n = 0; n < set.Rules.size(); ++n) {
      const CompiledRule& rule = *state.Rules[static_cast<std::size_t>(set.Rules[n])];
      if (rule.Flags != flags || !alternationSafe(rule.Pattern)) return;
      if (n > 0) body += '|';
      body += "(*MARK:" + std::to_string(n) + ")(?:" + rule.Pattern + ")";
      groups.push_back({total, rule.Regexp->groupCount()});
      total += rule.Regexp->groupCount();
    }
    body += ')';
    auto re = Regex::compileAnchoredJit(body);
    if (!re || (*re)->groupCount() != total) return;
    set.Groups = std::move(groups);
    set.Alternation = std::move(*re);
    set.Ready.store(set.Alternation.get(), std::memory_order_release);
  });
}

// Consecutive matches that leave the position where it was before the definition is taken to be looping.
constexpr int MaxMatchesWithoutProgress = 1000;

Status emitTokens(const Emitter& e, const std::string_view* groups, std::size_t count, const LexerState& state,
                  std::vector<Token>& out);

Status drainInto(const Result<IteratorPtr>& it, std::vector<Token>& out) {
  if (!it) return it.error();
  for (Token t = (*it)->next(); !t.isEOF(); t = (*it)->next()) out.push_back(std::move(t));
  return std::nullopt;
}

Status emitTokens(const Emitter& e, const std::string_view* groups, std::size_t count, const LexerState& state,
                  std::vector<Token>& out) {
  const std::string_view whole = groups[0];
  const TokeniseOptions nestedRoot{"root", true, false};
  switch (e.Kind) {
    case EmitterKind::Token: {
      Token& t = out.emplace_back();  // built in place: a move of a short string costs a copy
      t.Type = e.Type;
      t.Value.assign(whole);
      return std::nullopt;
    }
    case EmitterKind::ByGroups:
      if (e.Emitters.size() != count - 1) {
        out.push_back(Token{TokenType::Error, std::string(whole)});
        return std::nullopt;
      }
      for (std::size_t i = 1; i < count; ++i) {
        if (!e.Emitters[i - 1]) continue;
        if (Status s = emitTokens(*e.Emitters[i - 1], &groups[i], 1, state, out)) return s;
      }
      return std::nullopt;
    case EmitterKind::Using: {
      const Lexer* lexer = state.Registry != nullptr ? state.Registry->get(e.Name) : nullptr;
      if (lexer == nullptr) return Error("no such lexer " + quote(e.Name));
      return drainInto(lexer->tokenise(nestedRoot, whole), out);
    }
    case EmitterKind::UsingSelf:
      // The definition is prepared, so nothing but tokens can come of it, and nothing comes of an empty text.
      if (whole.empty()) return std::nullopt;
      return drainInto(state.Lexer->tokenise(TokeniseOptions{e.Name, true, false}, whole), out);
    case EmitterKind::UsingFixed:
      if (!e.Lexer) return Error("no lexer given");
      return drainInto(e.Lexer->tokenise(nestedRoot, whole), out);
    case EmitterKind::UsingByGroup: {
      if (e.Emitters.size() != count - 1 || e.NameGroup <= 0 || static_cast<std::size_t>(e.NameGroup) >= count) {
        out.push_back(Token{TokenType::Error, std::string(whole)});
        return std::nullopt;
      }
      const Lexer* lexer = state.Registry != nullptr ? state.Registry->get(std::string(groups[e.NameGroup])) : nullptr;
      for (std::size_t i = 1; i < count; ++i) {
        if (lexer != nullptr && static_cast<int>(i) == e.CodeGroup) {
          if (Status s = drainInto(lexer->tokenise(groups[i]), out)) return s;
        } else if (e.Emitters[i - 1]) {
          if (Status s = emitTokens(*e.Emitters[i - 1], &groups[i], 1, state, out)) return s;
        }
      }
      return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace

// The iterator of one run. Tokens of one match are produced together into a queue and handed out one by one.
class RegexIterator : public Iterator {
 public:
  explicit RegexIterator(LexerState state) : st_(std::move(state)) {
    start_ = st_.Stack.empty() ? -1 : st_.Stack.front();
    multiline_ = !st_.Lexer->config().NotMultiline;
  }

  Token next() override {
    for (;;) {
      while (head_ < queue_.size()) {
        Token t = std::move(queue_[head_++]);
        if (t.Type != TokenType::Ignore) return t;
      }
      queue_.clear();
      head_ = 0;
      if (finished_) return Token{};
      const std::size_t end = st_.Text.size() - (st_.newlineAdded ? 1 : 0);
      if (st_.Pos < end && !st_.Stack.empty()) {
        step(end);
        continue;
      }
      finished_ = true;
      if (st_.Pos < end && st_.Stack.empty()) {
        Token rest{TokenType::Error, st_.Text.substr(st_.Pos, end - st_.Pos)};
        st_.Pos = st_.Text.size();
        return rest;
      }
      return Token{};
    }
  }

 private:
  void step(std::size_t end) {
    st_.State = st_.Stack.back();
    const std::size_t matchStart = st_.Pos;
    const CompiledRule* matched = nullptr;
    if (st_.State >= 0) {
      const CompiledState& state = *st_.Rules->States[static_cast<std::size_t>(st_.State)];
      const std::size_t lineStart = st_.Pos == 0 || (multiline_ && st_.Text[st_.Pos - 1] == '\n') ? 1 : 0;
      const RuleSet& set = *state.Sets[state.SetOf[lineStart][static_cast<unsigned char>(st_.Text[st_.Pos])]];
      int found = -2;  // -2: not known yet, -1: no rule matches
      if (set.Rules.size() > 1) {
        const Regex* alternation = set.Ready.load(std::memory_order_acquire);
        if (alternation == nullptr && set.Uses.fetch_add(1, std::memory_order_relaxed) == AlternationAfterUses) {
          buildAlternation(state, set);
          alternation = set.Ready.load(std::memory_order_acquire);
        }
        if (alternation != nullptr) {
          const int n = alternation->matchAlternativeAt(st_.Text, st_.Pos, set.Groups, spans_);
          found = n >= 0 ? set.Rules[static_cast<std::size_t>(n)] : n;
        }
      }
      if (found == -2) {  // rule by rule (also when the alternation hit the work bound)
        found = -1;
        for (const int i : set.Rules) {
          if (state.Rules[static_cast<std::size_t>(i)]->Regexp->matchAt(st_.Text, st_.Pos, spans_)) {
            found = i;
            break;
          }
        }
      }
      if (found >= 0) {
        matched = state.Rules[static_cast<std::size_t>(found)];
        st_.Rule = found;
      }
    }
    if (matched == nullptr) {
      if (st_.Text[st_.Pos] == '\n' && st_.State != start_) {
        st_.Stack.assign(1, start_);  // an unterminated construct ends at the end of its line
        return;
      }
      const std::size_t size = decodeRune(st_.Text, st_.Pos).Size;
      queue_.push_back(Token{TokenType::Error, st_.Text.substr(st_.Pos, size)});
      st_.Pos += size;
      stalled_ = 0;
      return;
    }

    st_.lastRule = matched;
    st_.Groups.resize(spans_.size());
    const std::string_view text = st_.Text;
    for (std::size_t i = 0; i < spans_.size(); ++i) {
      st_.Groups[i] = spans_[i].Begin == std::string_view::npos
                          ? std::string_view()
                          : text.substr(spans_[i].Begin, spans_[i].End - spans_[i].Begin);
    }
    advance(st_.Groups[0].size());
    if (st_.Pos == matchStart) {
      if (++stalled_ > MaxMatchesWithoutProgress) return fail(matchStart, end);
    } else {
      stalled_ = 0;
    }
    if (!applyOps(*matched)) return fail(matchStart, end);
    if (matched->Rule.Type) {
      if (emitTokens(*matched->Rule.Type, st_.Groups.data(), st_.Groups.size(), st_, queue_)) {
        return fail(matchStart, end);
      }
    }
  }

  // Moves the position on by n bytes, landing on a code-point boundary.
  void advance(std::size_t n) {
    st_.Pos += n;
    if (st_.Pos > st_.Text.size()) st_.Pos = st_.Text.size();
    while (st_.Pos < st_.Text.size() && (static_cast<unsigned char>(st_.Text[st_.Pos]) & 0xC0) == 0x80) ++st_.Pos;
  }

  bool applyOps(const CompiledRule& rule) {
    for (const StackOp& op : rule.Ops) {
      switch (op.What) {
        case StackOp::Op::PushState:
          st_.Stack.push_back(op.Arg);
          break;
        case StackOp::Op::PushCurrent:
          st_.Stack.push_back(st_.State);
          break;
        case StackOp::Op::Pop:
          if (st_.Stack.empty() || static_cast<std::size_t>(op.Arg) > st_.Stack.size()) return false;
          st_.Stack.resize(st_.Stack.size() - static_cast<std::size_t>(op.Arg));
          break;
      }
    }
    return true;
  }

  // A mutator or emitter failed, or the definition loops: the text from this match on becomes one Error token.
  void fail(std::size_t matchStart, std::size_t end) {
    queue_.clear();
    head_ = 0;
    if (matchStart < end) queue_.push_back(Token{TokenType::Error, st_.Text.substr(matchStart, end - matchStart)});
    st_.Pos = st_.Text.size();
    finished_ = true;
  }

  LexerState st_;
  int start_ = -1;
  std::vector<GroupSpan> spans_;
  std::vector<Token> queue_;
  std::size_t head_ = 0;
  int stalled_ = 0;
  bool finished_ = false;
  bool multiline_ = true;  // ^ matches after every line feed, not only at the start of the text
};

Result<IteratorPtr> RegexLexer::tokenise(const TokeniseOptions& options, std::string_view text) const {
  if (Status s = prepare()) return std::unexpected(*s);
  LexerState st;
  st.Lexer = this;
  st.Registry = registry_;
  st.Rules = compiled_.get();
  st.options = options;
  st.Text = options.EnsureLF ? normaliseLineEndings(text) : std::string(text);
  if (!options.Nested && config_.EnsureNL && (st.Text.empty() || st.Text.back() != '\n')) {
    st.Text.push_back('\n');
    st.newlineAdded = true;
  }
  if (!isValidUtf8(st.Text)) st.Text = toValidUtf8(st.Text);
  st.Stack.push_back(compiled_->find(options.State));
  return IteratorPtr(new RegexIterator(std::move(st)));
}

std::vector<Token> collectTokens(Iterator& it) {
  std::vector<Token> out;
  for (Token t = it.next(); !t.isEOF(); t = it.next()) out.push_back(std::move(t));
  return out;
}

}  // namespace tablira
