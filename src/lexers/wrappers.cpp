/*
 * Alters the token stream of another tokenizer without touching how it scans. Each lexer's
 * tokenise first runs the wrapped lexer, returns a failure as it is, and otherwise puts its own
 * iterator around the result. These iterators pull from the inner one only inside next(), so
 * tokens are merged or renamed as the caller asks for them.
 */
#include "lexers/wrappers.h"

#include <map>
#include <unordered_map>
#include <utility>

namespace tablira {

namespace {

// Passes config and registry through to the wrapped tokenizer.
class Wrapper : public Lexer {
 public:
  explicit Wrapper(LexerPtr inner) : inner_(std::move(inner)) {}
  const tablira::Config& config() const override { return inner_->config(); }
  void setRegistry(const LexerRegistry* registry) override { inner_->setRegistry(registry); }

 protected:
  LexerPtr inner_;
};

// Holds one token back in pending_, since a run is known to be over only when another type, the
// size limit or EOF turns up.
class CoalescingIterator : public Iterator {
 public:
  explicit CoalescingIterator(IteratorPtr inner) : inner_(std::move(inner)) {}

  Token next() override {
    for (;;) {
      Token t = inner_->next();
      if (t.isEOF()) {
        // The held token goes out before EOF. The following call asks the inner iterator again, so
        // that one must be able to report EOF repeatedly.
        if (!hasPending_) return t;
        hasPending_ = false;
        return std::move(pending_);
      }
      if (t.Value.empty()) continue;
      if (!hasPending_) {
        pending_ = std::move(t);
        hasPending_ = true;
      } else if (t.Type == pending_.Type && pending_.Value.size() < CoalesceLimit) {
        // The limit is tested before appending: 8191 pending bytes plus a 10-byte token make 8201,
        // and the next token starts a new run.
        pending_.Value += t.Value;
      } else {
        Token out = std::move(pending_);
        pending_ = std::move(t);
        return out;
      }
    }
  }

 private:
  IteratorPtr inner_;
  Token pending_;
  bool hasPending_ = false;
};

class CoalescingLexer : public Wrapper {
 public:
  using Wrapper::Wrapper;
  Result<IteratorPtr> tokenise(const TokeniseOptions& options, std::string_view text) const override {
    auto it = inner_->tokenise(options, text);
    if (!it) return it;
    return IteratorPtr(new CoalescingIterator(std::move(*it)));
  }
};

// From -> (word -> To); the empty word is the catch-all.
using RemapTable = std::map<TokenType, std::unordered_map<std::string, TokenType>>;

class RemappingIterator : public Iterator {
 public:
  // The table is borrowed from the RemappingLexer, which must therefore outlive its iterators.
  RemappingIterator(IteratorPtr inner, const RemapTable& table) : inner_(std::move(inner)), table_(table) {}

  // Looks up the original type once, so renamings do not chain: with A to B and B to C, an A token
  // ends as B.
  Token next() override {
    Token t = inner_->next();
    auto from = table_.find(t.Type);
    if (from == table_.end()) return t;
    auto word = from->second.find(t.Value);
    if (word == from->second.end()) word = from->second.find(std::string());
    if (word != from->second.end()) t.Type = word->second;
    return t;
  }

 private:
  IteratorPtr inner_;
  const RemapTable& table_;
};

class RemappingLexer : public Wrapper {
 public:
  RemappingLexer(LexerPtr inner, const std::vector<TypeMapping>& mappings) : Wrapper(std::move(inner)) {
    for (const TypeMapping& m : mappings) {
      auto& words = table_[m.From];
      // Among mappings with the same From, a later one overwrites an earlier one for the same
      // word.
      if (m.Words.empty()) words[std::string()] = m.To;
      for (const std::string& w : m.Words) words[w] = m.To;
    }
  }
  Result<IteratorPtr> tokenise(const TokeniseOptions& options, std::string_view text) const override {
    auto it = inner_->tokenise(options, text);
    if (!it) return it;
    return IteratorPtr(new RemappingIterator(std::move(*it), table_));
  }

 private:
  RemapTable table_;
};

}  // namespace

LexerPtr Coalesce(LexerPtr inner) {
  return std::make_shared<CoalescingLexer>(std::move(inner));
}

LexerPtr TypeRemappingLexer(LexerPtr inner, std::vector<TypeMapping> mappings) {
  return std::make_shared<RemappingLexer>(std::move(inner), mappings);
}

}  // namespace tablira
