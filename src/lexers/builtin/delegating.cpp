/*
 * Lays a template language over a host language by running two lexers in turn and splicing their
 * output. A run drains the template lexer, joins the text of its Other tokens into one document,
 * asks the chooser for a host and has it tokenise that document. mergeHostTokens then puts the
 * host tokens back purely by counting bytes, so the splice relies on the host's tokens adding up
 * to the document's text.
 */
#include "lexers/builtin/delegating.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "lexers/registry.h"

namespace tablira {

namespace {

// Hands out tokens made in advance.
class TokenListIterator : public Iterator {
 public:
  explicit TokenListIterator(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

  Token next() override {
    if (next_ >= tokens_.size()) return Token{};
    return std::move(tokens_[next_++]);
  }

 private:
  std::vector<Token> tokens_;
  std::size_t next_ = 0;
};

class DelegatingLexer : public Lexer {
 public:
  DelegatingLexer(tablira::Config config, HostChooser chooseHost, LexerPtr templateLexer)
      : config_(std::move(config)), chooseHost_(std::move(chooseHost)), template_(std::move(templateLexer)) {}

  const tablira::Config& config() const override { return config_; }

  void setRegistry(const LexerRegistry* registry) override {
    registry_ = registry;
    template_->setRegistry(registry);
  }

  Result<IteratorPtr> tokenise(const TokeniseOptions& options, std::string_view text) const override {
    Result<IteratorPtr> templateIt = template_->tokenise(options, text);
    if (!templateIt.ok()) return templateIt.error();
    std::vector<Token> tokens = collectTokens(**templateIt);

    std::string document;
    for (const Token& t : tokens) {
      if (t.Type == TokenType::Other) document += t.Value;
    }
    if (document.empty()) return IteratorPtr(new TokenListIterator(std::move(tokens)));
    const HostChoice host = chooseHost_(registry_, tokens);
    if (host.Host == nullptr) return IteratorPtr(new TokenListIterator(std::move(tokens)));
    // The host text is already normalised by the template's run, and its final line feed is the template's.
    Result<IteratorPtr> hostIt = host.Host->tokenise(TokeniseOptions{host.State, true, false}, document);
    if (!hostIt.ok()) return hostIt.error();
    // The host's stream is drained here, while document, which the host received only as a view,
    // still exists.
    return IteratorPtr(new TokenListIterator(mergeHostTokens(std::move(tokens), collectTokens(**hostIt))));
  }

 private:
  tablira::Config config_;
  HostChooser chooseHost_;
  LexerPtr template_;
  // Null until setRegistry is called; the chooser receives it as it is and has to cope with null.
  const LexerRegistry* registry_ = nullptr;
};

}  // namespace

// With Other "ab", a tag, Other "cd" and host tokens "abc", "d", the first Other takes "ab" and
// leaves used at 2. After the tag the second takes the remaining "c", then "d" whole. Both pieces
// of "abc" keep its type.
std::vector<Token> mergeHostTokens(std::vector<Token> templateTokens, std::vector<Token> hostTokens) {
  std::vector<Token> out;
  out.reserve(templateTokens.size() + hostTokens.size());
  std::size_t next = 0;  // the next host token
  std::size_t used = 0;  // bytes of host token next already handed out
  for (Token& t : templateTokens) {
    if (t.Type != TokenType::Other) {
      out.push_back(std::move(t));
      continue;
    }
    std::size_t at = 0;  // bytes of t covered so far
    while (at < t.Value.size() && next < hostTokens.size()) {
      Token& h = hostTokens[next];
      // Read before the move below, which may empty h.Value; the test of used still needs the
      // original length.
      const std::size_t size = h.Value.size();
      const std::size_t take = std::min(size - used, t.Value.size() - at);
      if (take > 0 && take == size) {
        out.push_back(std::move(h));  // whole: no copy
      } else if (take > 0) {
        out.push_back(Token{h.Type, h.Value.substr(used, take)});
      }
      at += take;
      used += take;
      // An empty host token lands here too, with take 0: it is dropped and the loop still
      // advances.
      if (used >= size) {
        ++next;
        used = 0;
      }
    }
    if (at < t.Value.size()) out.push_back(Token{TokenType::Other, t.Value.substr(at)});
  }
  // Only the first leftover can be partly used, so used goes back to 0 after it.
  for (; next < hostTokens.size(); ++next, used = 0) {
    Token& h = hostTokens[next];
    if (used < h.Value.size()) out.push_back(Token{h.Type, h.Value.substr(used)});
  }
  return out;
}

LexerPtr newDelegatingLexer(Config config, HostChooser chooseHost, LexerPtr templateLexer) {
  return std::make_shared<DelegatingLexer>(std::move(config), std::move(chooseHost), std::move(templateLexer));
}

LexerPtr newDelegatingLexer(Config config, std::string hostName, LexerPtr templateLexer) {
  // The name is looked up on each run, because the registry is set only after construction.
  HostChooser byName = [name = std::move(hostName)](const LexerRegistry* registry, const std::vector<Token>&) {
    return HostChoice{registry != nullptr ? registry->get(name) : nullptr};
  };
  return newDelegatingLexer(std::move(config), std::move(byName), std::move(templateLexer));
}

}  // namespace tablira
