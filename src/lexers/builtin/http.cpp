#include "lexers/builtin/http.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/utf8.h"
#include "lexers/builtin/delegating.h"
#include "lexers/registry.h"
#include "lexers/xml_loader.h"

namespace tablira {

std::string httpContentType(std::string_view head) {
  for (std::size_t start = 0; start < head.size();) {
    std::size_t end = head.find('\n', start);
    if (end == std::string_view::npos) end = head.size();
    const std::string_view line = head.substr(start, end - start);
    start = end + 1;
    constexpr std::string_view name = "content-type";
    if (line.size() <= name.size() || toLower(line.substr(0, name.size())) != name) continue;
    std::string_view rest = trimSpace(line.substr(name.size()));
    if (rest.empty() || rest.front() != ':') continue;
    rest = rest.substr(1);
    if (const std::size_t semicolon = rest.find(';'); semicolon != std::string_view::npos) {
      rest = rest.substr(0, semicolon);
    }
    return toLower(trimSpace(rest));
  }
  return "";
}

namespace {

// The body's definition for a media type: the form state of the message's own definition for form data, else the
// first definition listing the type, else the one for a structured-syntax suffix ("+json", "+xml").
HostChoice chooseBody(const LexerRegistry* registry, const Lexer* message, const std::vector<Token>& tokens) {
  std::string head;
  for (const Token& t : tokens) {
    if (t.Type == TokenType::Other) break;
    head += t.Value;
  }
  const std::string type = httpContentType(head);
  if (type.empty() || registry == nullptr) return {};
  if (type == "application/x-www-form-urlencoded") return HostChoice{message, "form"};
  if (LexerPtr lexer = registry->matchMimeType(type)) return HostChoice{lexer.get()};
  for (const auto& [suffix, base] :
       {std::pair<std::string_view, std::string_view>{"+json", "application/json"}, {"+xml", "application/xml"}}) {
    if (type.ends_with(suffix)) {
      if (LexerPtr lexer = registry->matchMimeType(base)) return HostChoice{lexer.get()};
    }
  }
  return {};
}

}  // namespace

Result<LexerPtr> newHttpLexer(const DefinitionFs& files) {
  // The message's head, and the body as Other text; the same rules tokenise form data from their "form" state.
  auto message = newXMLLexer(files, "builtin/http.xml");
  if (!message.ok()) return message.error();
  std::shared_ptr<RegexLexer> rules = std::move(*message);
  Config config = rules->config();
  const Lexer* self = rules.get();
  HostChooser choose = [self](const LexerRegistry* registry, const std::vector<Token>& tokens) {
    return chooseBody(registry, self, tokens);
  };
  return newDelegatingLexer(std::move(config), std::move(choose), std::move(rules));
}

}  // namespace tablira
