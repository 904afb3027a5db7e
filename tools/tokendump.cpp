// tokendump: the developer's view of the definitions.
//   tokendump --list            every registered definition in registration order: Name, a tab, aliases and patterns
//   tokendump --which NAME      the Name of the definition the card would use for the language name NAME
//   tokendump NAME [FILE]       the tokens of FILE (or standard input), one a line: type, a tab, the text as JSON
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "base/files.h"
#include "highlight/lines.h"
#include "lexers/registry.h"

namespace {

std::string jsonString(std::string_view s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20 || c == 0x7F) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

int usage() {
  std::fputs("usage: tokendump --list | --which NAME | NAME [FILE]\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tablira;
  if (argc < 2) return usage();
  const std::string first = argv[1];
  if (first == "--list") {
    for (const LexerPtr& lexer : globalRegistry().lexers()) {
      const Config& c = lexer->config();
      std::string line = c.Name + "\t";
      std::string sep;
      for (const auto* list : {&c.Aliases, &c.Filenames}) {
        for (const std::string& s : *list) {
          line += sep + s;
          sep = " ";
        }
      }
      std::cout << line << '\n';
    }
    return 0;
  }
  if (first == "--which") {
    if (argc != 3) return usage();
    std::cout << getLexer(argv[2])->config().Name << '\n';
    return 0;
  }
  if (argc > 3) return usage();
  std::string code;
  if (argc == 3) {
    auto bytes = readFile(argv[2]);
    if (!bytes) {
      std::cerr << bytes.error().message() << '\n';
      return 1;
    }
    code = std::move(*bytes);
  } else {
    std::ostringstream in;
    in << std::cin.rdbuf();
    code = in.str();
  }
  auto it = getLexer(first)->tokenise(code);
  if (!it) {
    std::cerr << it.error().message() << '\n';
    return 1;
  }
  for (Token t = (*it)->next(); !t.isEOF(); t = (*it)->next()) {
    std::cout << tokenTypeName(t.Type) << '\t' << jsonString(t.Value) << '\n';
  }
  return 0;
}
