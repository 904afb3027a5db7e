// The registry of language definitions, looked up by name, alias or file name, and the fallback definition.
// Read xml_loader.h for definition files and builtin/builtin.h for the definitions written in code.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "lexers/lexer.h"

namespace tablira {

// Definitions in registration order, with tables by name and by alias (as written and lower-cased).
class DefinitionFs;

class LexerRegistry {
 public:
  LexerRegistry() = default;
  LexerRegistry(const LexerRegistry&) = delete;  // definitions point back at their registry
  LexerRegistry& operator=(const LexerRegistry&) = delete;

  // Registers lexer: tells it this registry, stores it under its name and aliases (as written and lower-cased,
  // replacing earlier entries) and appends it, or puts it in the place of a definition of the same name.
  LexerPtr registerLexer(LexerPtr lexer);

  // Finds a definition by name, alias, lower-cased name, lower-cased alias, then file name ("filename." + name
  // and name itself, the higher priority winning). Returns nullptr when nothing fits.
  //   get("golang") -> Go;  get("main.go") -> Go;  get("h") -> C (registered before Objective-C)
  const Lexer* get(std::string_view name) const;
  LexerPtr getShared(std::string_view name) const;

  // Finds the definition for a file name by its base name: primary patterns (with backup suffixes such as
  // ".bak" and "~"), then secondary patterns; the highest priority wins, the first registered on a tie.
  LexerPtr match(std::string_view filename) const;

  // Finds the first registered definition that lists the media type mime (compared without letter case), or
  // returns nullptr.
  LexerPtr matchMimeType(std::string_view mime) const;

  // Every definition, in registration order.
  const std::vector<LexerPtr>& lexers() const { return Lexers; }

  std::vector<LexerPtr> Lexers;

 private:
  std::unordered_map<std::string, LexerPtr> byName;
  std::unordered_map<std::string, LexerPtr> byAlias;
  std::unordered_map<std::string, std::size_t> positionOf;  // index in Lexers by Name as written
};

// Registers every built-in definition file (in byte order of their paths), then the definitions built in code.
// Returns the first definition file that fails to load, if any.
Status registerBuiltinDefinitions(LexerRegistry& registry);

// Registers the definition files at paths of fs in the order given, then the definitions built in code; the way
// tools try definitions that are not compiled in yet. Returns the first file that fails to load, if any.
Status registerDefinitionFiles(LexerRegistry& registry, const DefinitionFs& fs, const std::vector<std::string>& paths);

// Returns the program's registry, filled on first use with every built-in definition file (in byte order of
// their paths) and then the definitions built in code. A static object fills it before main runs.
const LexerRegistry& globalRegistry();

// Returns the plain-text definition used when no other fits: every line and every line feed as Text.
LexerPtr fallbackLexer();

// Returns a definition's priority for sorting: 0 counts as 1.
float effectivePriority(const Config& config);

}  // namespace tablira
