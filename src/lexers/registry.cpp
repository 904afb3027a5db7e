/*
 * Keeps language definitions and finds one by name, alias, file name or media type. Registration
 * fills two hash tables and an ordered list; a lookup by name tries the tables first, then falls
 * back to glob patterns over the whole list, where priority decides. The global registry is filled
 * once, from the embedded definition files and then from the definitions written in code, and is
 * handed out as const. Lookups take no lock, so registration has to be over before several threads
 * search.
 */
#include "lexers/registry.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "base/utf8.h"
#include "lexers/builtin/builtin.h"
#include "lexers/glob.h"
#include "lexers/internal/prepared_configs.h"
#include "lexers/regex_lexer.h"
#include "lexers/xml_loader.h"

namespace tablira {

// A Priority of 0 ranks level with 1, so 0.5 sorts below it and the fallback's -1 lower still.
float effectivePriority(const Config& config) {
  return config.Priority == 0 ? 1.0f : config.Priority;
}

LexerPtr LexerRegistry::registerLexer(LexerPtr lexer) {
  lexer->setRegistry(this);
  const Config& config = lexer->config();
  // A definition named "Go" gets the keys "Go" and "go". getShared tries the spelling it was given
  // before the lower-cased one, so both are needed.
  byName[config.Name] = lexer;
  byName[toLower(config.Name)] = lexer;
  for (const std::string& alias : config.Aliases) {
    byAlias[alias] = lexer;
    byAlias[toLower(alias)] = lexer;
  }
  // try_emplace leaves the stored index alone when the name is known. A second "Go" therefore
  // takes over the old position, and ties, which go to the earlier position, fall as they did
  // before.
  if (auto [at, fresh] = positionOf.try_emplace(config.Name, Lexers.size()); fresh) {
    Lexers.push_back(lexer);
  } else {
    Lexers[at->second] = lexer;
  }
  return lexer;
}

namespace {

// Keeps the earlier position on a tie.
void sortByPriority(std::vector<LexerPtr>& list) {
  std::stable_sort(list.begin(), list.end(), [](const LexerPtr& a, const LexerPtr& b) {
    return effectivePriority(a->config()) > effectivePriority(b->config());
  });
}

constexpr std::array<std::string_view, 13> backupSuffixes = {
    "~",        ".bak",     ".old",    ".orig",    ".dpkg-dist", ".dpkg-old", ".ucf-dist",
    ".ucf-new", ".ucf-old", ".rpmnew", ".rpmorig", ".rpmsave",   ".in"};

// With the pattern "*.go", "main.go.bak" is tried again as "main.go" and fits. One suffix at most
// comes off, so "main.go.bak~" does not fit.
bool patternMatches(const std::string& pattern, std::string_view base) {
  if (globMatch(pattern, base)) return true;
  for (std::string_view suffix : backupSuffixes) {
    // Strictly longer, so a file called just ".bak" is not cut down to an empty name.
    if (base.size() > suffix.size() && base.ends_with(suffix) &&
        globMatch(pattern, base.substr(0, base.size() - suffix.size()))) {
      return true;
    }
  }
  return false;
}

}  // namespace

LexerPtr LexerRegistry::match(std::string_view filename) const {
  const std::size_t slash = filename.find_last_of("/\\");
  const std::string_view base = slash == std::string_view::npos ? filename : filename.substr(slash + 1);
  std::vector<LexerPtr> found;
  for (const LexerPtr& lexer : Lexers) {
    for (const std::string& pattern : lexer->config().Filenames) {
      // A definition with two fitting patterns goes in twice, which does no harm because only the
      // front of the sorted list is used.
      if (patternMatches(pattern, base)) found.push_back(lexer);
    }
  }
  // Secondary patterns count only when no primary one fitted, so a high priority here cannot beat
  // a primary match.
  if (found.empty()) {
    for (const LexerPtr& lexer : Lexers) {
      for (const std::string& pattern : lexer->config().AliasFilenames) {
        if (patternMatches(pattern, base)) found.push_back(lexer);
      }
    }
  }
  if (found.empty()) return nullptr;
  sortByPriority(found);
  return found.front();
}

LexerPtr LexerRegistry::getShared(std::string_view name) const {
  const std::string key(name);
  if (auto it = byName.find(key); it != byName.end()) return it->second;
  if (auto it = byAlias.find(key); it != byAlias.end()) return it->second;
  const std::string lower = toLower(name);
  if (auto it = byName.find(lower); it != byName.end()) return it->second;
  if (auto it = byAlias.find(lower); it != byAlias.end()) return it->second;
  std::vector<LexerPtr> candidates;
  // Takes the name for a bare extension: "h" becomes "filename.h", which fits "*.h". This
  // candidate goes in first and so wins a tie with the one below.
  if (LexerPtr l = match("filename." + key)) candidates.push_back(l);
  if (LexerPtr l = match(key)) candidates.push_back(l);
  if (candidates.empty()) return nullptr;
  sortByPriority(candidates);
  return candidates.front();
}

const Lexer* LexerRegistry::get(std::string_view name) const {
  // The temporary shared pointer ends here; the result stays valid because the registry still
  // holds the definition.
  return getShared(name).get();
}

LexerPtr LexerRegistry::matchMimeType(std::string_view mime) const {
  const std::string key = toLower(mime);
  for (const LexerPtr& lexer : Lexers) {
    for (const std::string& type : lexer->config().MimeTypes) {
      if (toLower(type) == key) return lexer;
    }
  }
  return nullptr;
}

LexerPtr fallbackLexer() {
  static const LexerPtr fallback = [] {
    Config config;
    config.Name = "fallback";
    config.Filenames = {"*"};
    // effectivePriority leaves -1 as it is, below the 1 that stands for 0.
    config.Priority = -1;
    return std::make_shared<RegexLexer>(config, [] {
      Rules rules;
      rules["root"] = {Rule{"[^\\n]+", token(TokenType::Text), nullptr}, Rule{"\\n", token(TokenType::Text), nullptr}};
      return Result<Rules>(std::move(rules));
    });
  }();
  return fallback;
}

Status registerDefinitionFiles(LexerRegistry& registry, const DefinitionFs& fs, const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    auto lexer = newXMLLexer(fs, path);
    // Definitions registered before the failing file stay in the registry.
    if (!lexer) return lexer.error();
    registry.registerLexer(*lexer);
  }
  return registerBuiltinLexers(registry, fs);
}

namespace {

Config configOf(const PreparedConfig& prepared) {
  auto texts = [](std::span<const std::string_view> list) {
    return std::vector<std::string>(list.begin(), list.end());
  };
  Config config;
  config.Name = std::string(prepared.Name);
  config.Aliases = texts(prepared.Aliases);
  config.Filenames = texts(prepared.Filenames);
  config.AliasFilenames = texts(prepared.AliasFilenames);
  config.MimeTypes = texts(prepared.MimeTypes);
  config.CaseInsensitive = prepared.CaseInsensitive;
  config.DotAll = prepared.DotAll;
  config.NotMultiline = prepared.NotMultiline;
  config.EnsureNL = prepared.EnsureNL;
  config.Priority = prepared.Priority;
  return config;
}

}  // namespace

Status registerBuiltinDefinitions(LexerRegistry& registry) {
  // Configurations prepared at build time where there are; the others are read from their files.
  const std::span<const PreparedConfig> prepared = preparedConfigs();
  // Both lists must be in ascending path order, as next only moves forward. With prepared a, c and
  // files a, b, c: a takes entry 0, b finds c waiting and is read from its file, c takes entry 1.
  std::size_t next = 0;
  for (const EmbeddedDefinition& file : embeddedDefinitions()) {
    while (next < prepared.size() && prepared[next].Path < file.Path) ++next;
    if (next < prepared.size() && prepared[next].Path == file.Path) {
      registry.registerLexer(
          newXMLLexerWithConfig(embeddedFileSystem(), std::string(file.Path), configOf(prepared[next])));
      continue;
    }
    auto lexer = newXMLLexer(embeddedFileSystem(), std::string(file.Path));
    if (!lexer.ok()) return lexer.error();
    registry.registerLexer(*lexer);
  }
  return registerBuiltinLexers(registry, embeddedFileSystem());
}

namespace {

LexerRegistry& buildGlobalRegistry() {
  // Never destroyed: it lives as long as the process, and taking its definitions apart at exit was a fifth of the
  // instructions of `tablira -h`.
  static LexerRegistry& registry = *new LexerRegistry;
  if (Status s = registerBuiltinDefinitions(registry); !s.ok()) {
    // The built-in definitions are checked by the tests; a broken one must not go unnoticed.
    std::fprintf(stderr, "%s\n", s.error().message().c_str());
    std::abort();
  }
  return registry;
}

// Fills the registry before main runs.
[[maybe_unused]] const LexerRegistry& earlyRegistry = globalRegistry();

}  // namespace

const LexerRegistry& globalRegistry() {
  // buildGlobalRegistry fills the registry on each call, so this static limits it to one. It also
  // serves a static object elsewhere that asks before earlyRegistry is initialised.
  static LexerRegistry& registry = buildGlobalRegistry();
  return registry;
}

}  // namespace tablira
