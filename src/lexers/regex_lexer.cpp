#include "lexers/regex_lexer.h"

#include <algorithm>
#include <utility>

#include "base/format.h"
#include "base/utf8.h"
#include "lexers/internal/pattern_analysis.h"
#include "lexers/registry.h"

namespace tablira {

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
    if (!re.ok() || (*re)->groupCount() != total) return;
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
  if (!it.ok()) return it.error();
  for (Token t = (*it)->next(); !t.isEOF(); t = (*it)->next()) out.push_back(std::move(t));
  return {};
}

// Nested tokenising (using, usingself, usingbygroup) runs on the machine stack, a few frames a level, and a
// definition whose rules nest by recursion (blocks in blocks) nests as deep as its text does. Past this depth the
// nested text is one Text token, so that no text can exhaust the stack (a 1 MB stack, as Windows gives, included).
constexpr int MaxNesting = 64;
thread_local int nesting = 0;

Status tokeniseNested(const Lexer& lexer, const TokeniseOptions& options, std::string_view text,
                      std::vector<Token>& out) {
  if (nesting >= MaxNesting) {
    if (!text.empty()) out.push_back(Token{TokenType::Text, std::string(text)});
    return {};
  }
  struct Level {
    Level() { ++nesting; }
    ~Level() { --nesting; }
  } level;  // left again however the nested run ends
  return drainInto(lexer.tokenise(options, text), out);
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
      return {};
    }
    case EmitterKind::ByGroups:
      if (e.Emitters.size() != count - 1) {
        out.push_back(Token{TokenType::Error, std::string(whole)});
        return {};
      }
      for (std::size_t i = 1; i < count; ++i) {
        if (!e.Emitters[i - 1]) continue;
        if (Status s = emitTokens(*e.Emitters[i - 1], &groups[i], 1, state, out); !s.ok()) return s;
      }
      return {};
    case EmitterKind::Using: {
      const Lexer* lexer = state.Registry != nullptr ? state.Registry->get(e.Name) : nullptr;
      if (lexer == nullptr) return Error(ErrorKind::NotFound, "no such lexer " + quote(e.Name));
      return tokeniseNested(*lexer, nestedRoot, whole, out);
    }
    case EmitterKind::UsingSelf:
      // The definition is prepared, so nothing but tokens can come of it, and nothing comes of an empty text.
      if (whole.empty()) return {};
      return tokeniseNested(*state.Lexer, TokeniseOptions{e.Name, true, false}, whole, out);
    case EmitterKind::UsingFixed:
      if (!e.Lexer) return Error(ErrorKind::Internal, "no lexer given");
      return tokeniseNested(*e.Lexer, nestedRoot, whole, out);
    case EmitterKind::UsingByGroup: {
      if (e.Emitters.size() != count - 1 || e.NameGroup <= 0 || static_cast<std::size_t>(e.NameGroup) >= count) {
        out.push_back(Token{TokenType::Error, std::string(whole)});
        return {};
      }
      const Lexer* lexer = state.Registry != nullptr ? state.Registry->get(std::string(groups[e.NameGroup])) : nullptr;
      for (std::size_t i = 1; i < count; ++i) {
        if (lexer != nullptr && static_cast<int>(i) == e.CodeGroup) {
          if (Status s = tokeniseNested(*lexer, nestedRoot, groups[i], out); !s.ok()) return s;
        } else if (e.Emitters[i - 1]) {
          if (Status s = emitTokens(*e.Emitters[i - 1], &groups[i], 1, state, out); !s.ok()) return s;
        }
      }
      return {};
    }
  }
  return {};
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
      if (!state.SetsReady.load(std::memory_order_acquire)) state.prepareSets();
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
      if (found >= 0) matched = state.Rules[static_cast<std::size_t>(found)];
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
      if (!emitTokens(*matched->Rule.Type, st_.Groups.data(), st_.Groups.size(), st_, queue_).ok()) {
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
        case StackOp::Op::PushState: st_.Stack.push_back(op.Arg); break;
        case StackOp::Op::PushCurrent: st_.Stack.push_back(st_.State); break;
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
  if (Status s = prepare(); !s.ok()) return s.error();
  LexerState st;
  st.Lexer = this;
  st.Registry = registry_;
  st.Rules = compiled_.get();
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
