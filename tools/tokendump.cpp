// tokendump: the developer's view of the definitions.
//   tokendump [--defs DIR] --list          every registered definition in registration order: Name, a tab, aliases
//                                          and patterns
//   tokendump [--defs DIR] --which NAME    the Name of the definition the card would use for the language name NAME
//   tokendump [--defs DIR] --check NAME FILE
//                                          checks a definition on FILE: Error tokens, tokens spelling the text, the
//                                          share of visible characters coloured, and throughput on FILE repeated to
//                                          about 1 MB; exit status 1 when an Error token appears or the tokens do not
//                                          spell the text
//   tokendump [--defs DIR] NAME [FILE]     the tokens of FILE (or standard input), one a line: type, a tab, the text
//                                          as JSON
// With --defs, the definition files are read from DIR/*.xml (in byte order of their names) instead of the
// compiled-in ones, and the rule files of definitions registered in code from DIR/../builtin/, so a definition can
// be tried while it is written, without rebuilding.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/files.h"
#include "base/process.h"
#include "base/utf8.h"
#include "highlight/lines.h"
#include "lexers/registry.h"
#include "lexers/wrappers.h"
#include "lexers/xml_loader.h"

namespace {

using namespace tablira;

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
  std::fputs("usage: tokendump [--defs DIR] --list | --which NAME | --check NAME FILE | NAME [FILE]\n", stderr);
  return 2;
}

// Definition files on disk: "embedded/NAME.xml" is DIR/NAME.xml. Files are read once and kept.
class DiskFs : public DefinitionFs {
 public:
  explicit DiskFs(const std::filesystem::path& dir) : dir_(std::filesystem::absolute(dir).lexically_normal()) {
    if (dir_.filename().empty()) dir_ = dir_.parent_path();  // a trailing separator
  }

  std::optional<std::string_view> read(std::string_view path) const override {
    const std::string key(path);
    if (auto it = cache_.find(key); it != cache_.end()) return std::string_view(*it->second);
    // "builtin/NAME.xml", the rule files of definitions registered in code, from the folder beside DIR.
    const std::size_t slash = path.find('/');
    const std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    const std::filesystem::path file =
        path.starts_with("builtin/") ? dir_.parent_path() / "builtin" / name : dir_ / name;
    auto bytes = readFile(file.string());
    if (!bytes) return std::nullopt;
    auto& kept = cache_[key] = std::make_unique<std::string>(std::move(*bytes));
    return std::string_view(*kept);
  }

  // The "embedded/NAME.xml" paths of every XML file in the folder, in byte order.
  std::vector<std::string> paths() const {
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
      const std::string name = entry.path().filename().string();
      if (name.ends_with(".xml")) out.push_back("embedded/" + name);
    }
    std::sort(out.begin(), out.end());
    return out;
  }

 private:
  std::filesystem::path dir_;
  mutable std::map<std::string, std::unique_ptr<std::string>> cache_;
};

// The registry the commands look in: the program's own, or one filled from a folder of definition files.
struct Definitions {
  const LexerRegistry* registry = &globalRegistry();
  std::unique_ptr<DiskFs> fs;
  std::unique_ptr<LexerRegistry> own;

  // The definition the card would use for lang, wrapped in Coalesce; with --defs, the card's short names ("js",
  // "ts", "flutter") are not applied.
  LexerPtr lookup(std::string_view lang) const {
    if (!own) return getLexer(lang);
    LexerPtr found = own->getShared(toLower(trimSpace(lang)));
    return Coalesce(found ? found : fallbackLexer());
  }
};

Result<std::string> readInput(int argc, char** argv, int at) {
  if (at < argc) return readFile(argv[at]);
  return readStdinOrEmpty();  // bytes unchanged, also on Windows
}

// Line endings as the tokenizer normalises them: CR LF and lone CR become LF.
std::string normaliseLineEndings(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      out += text[i];
    } else if (i + 1 >= text.size() || text[i + 1] != '\n') {
      out += '\n';
    }
  }
  return out;
}

// lexer is wrapped in Coalesce, as the card uses it.
int check(const LexerPtr& coalesced, const std::string& text) {
  const Config& config = coalesced->config();
  auto it = coalesced->tokenise(text);
  if (!it) {
    std::cout << config.Name << ": " << it.error().message() << '\n';
    return 1;
  }
  std::string spelled;
  std::size_t visible = 0, coloured = 0, errors = 0;
  for (Token t = (*it)->next(); !t.isEOF(); t = (*it)->next()) {
    spelled += t.Value;
    if (t.Type == TokenType::Error) {
      if (++errors <= 20) std::cout << "Error token " << jsonString(t.Value) << '\n';
    }
    const std::int64_t group = tokenCode(t.Type) / 1000;
    for (std::size_t i = 0; i < t.Value.size();) {
      const Rune r = decodeRune(t.Value, i);
      i += r.Size;
      if (isWhiteSpace(r.Value)) continue;
      ++visible;
      if (group >= 1 && group <= 6) ++coloured;
    }
  }
  const std::string expected = normaliseLineEndings(text);
  const bool spells = spelled == expected || spelled == expected + "\n";

  std::string repeated;
  while (!text.empty() && repeated.size() < (1u << 20)) repeated += text;
  double best = 0;
  for (int round = 0; round < 3 && !repeated.empty(); ++round) {
    const auto start = std::chrono::steady_clock::now();
    auto run = coalesced->tokenise(repeated);
    if (run) {
      for (Token t = (*run)->next(); !t.isEOF(); t = (*run)->next()) {
      }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    best = std::max(best, static_cast<double>(repeated.size()) / 1e6 / seconds);
  }

  std::cout << config.Name << ": " << errors << " Error token(s); tokens " << (spells ? "spell" : "DO NOT spell")
            << " the text; " << coloured << " of " << visible << " visible characters coloured ("
            << (visible ? 100 * coloured / visible : 0) << " %); ";
  char rate[32];
  std::snprintf(rate, sizeof rate, "%.1f MB/s\n", best);
  std::cout << rate;
  return errors == 0 && spells ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // The arguments as UTF-8 on every platform (on Windows, from the system's UTF-16 command line).
  std::vector<std::string> args = commandLineArguments(argc, argv);
  std::vector<char*> utf8Argv;
  for (std::string& a : args) utf8Argv.push_back(a.data());
  utf8Argv.push_back(nullptr);
  argc = static_cast<int>(args.size());
  argv = utf8Argv.data();

  int at = 1;
  Definitions defs;
  if (at + 1 < argc && std::string_view(argv[at]) == "--defs") {
    defs.fs = std::make_unique<DiskFs>(argv[at + 1]);
    defs.own = std::make_unique<LexerRegistry>();
    std::error_code ec;
    if (!std::filesystem::is_directory(argv[at + 1], ec)) {
      std::cerr << "--defs: " << argv[at + 1] << " is not a folder\n";
      return 2;
    }
    if (Status s = registerDefinitionFiles(*defs.own, *defs.fs, defs.fs->paths()); !s.ok()) {
      std::cerr << s.error().message() << '\n';
      return 1;
    }
    defs.registry = defs.own.get();
    at += 2;
  }
  if (at >= argc) return usage();
  const std::string first = argv[at];
  if (first == "--list") {
    for (const LexerPtr& lexer : defs.registry->lexers()) {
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
    if (argc != at + 2) return usage();
    std::cout << defs.lookup(argv[at + 1])->config().Name << '\n';
    return 0;
  }
  if (first == "--check") {
    if (argc != at + 3) return usage();
    auto text = readFile(argv[at + 2]);
    if (!text) {
      std::cerr << text.error().message() << '\n';
      return 1;
    }
    return check(defs.lookup(argv[at + 1]), *text);
  }
  if (argc > at + 2) return usage();
  auto code = readInput(argc, argv, at + 1);
  if (!code) {
    std::cerr << code.error().message() << '\n';
    return 1;
  }
  auto it = defs.lookup(first)->tokenise(*code);
  if (!it) {
    std::cerr << it.error().message() << '\n';
    return 1;
  }
  for (Token t = (*it)->next(); !t.isEOF(); t = (*it)->next()) {
    std::cout << tokenTypeName(t.Type) << '\t' << jsonString(t.Value) << '\n';
  }
  return 0;
}
