/*
 * Checks how file names, aliases and language names lead to a lexer. The lookup tests each build
 * their own small registry, so replacing an entry in one cannot disturb another, and they compare
 * the configured name of the lexer found. Later tests go through the program's shared registry and
 * check real definitions, including extensions that several languages claim. The glob matcher and
 * the plain-text fallback are tested directly, without the small registry.
 */
#include "lexers/registry.h"

#include <gtest/gtest.h>

#include "highlight/lines.h"
#include "lexers/glob.h"
#include "lexers/regex_lexer.h"
#include "token_dump.h"

namespace tablira {
namespace {

// Makes a lexer whose Config is the part that matters here. The one-rule state is just enough to
// construct it, since the lookup tests never tokenise with it.
LexerPtr definition(Config config) {
  return std::make_shared<RegexLexer>(std::move(config), [] {
    Rules r;
    r["root"] = {{".", token(TokenType::Text), nullptr}};
    return Result<Rules>(r);
  });
}

// A small registry shaped like the real one where it matters.
struct SmallRegistry {
  LexerRegistry registry;
  SmallRegistry() {
    // Registration order matters. C claims *.h before Objective-C does, and the tests expect "h"
    // and "a.h" to give C. Go has to stay second because a later test reads index 1.
    registry.registerLexer(definition({.Name = "C", .Aliases = {"c"}, .Filenames = {"*.c", "*.h"}}));
    registry.registerLexer(definition({.Name = "Go", .Aliases = {"go", "golang"}, .Filenames = {"*.go"}}));
    registry.registerLexer(definition({.Name = "JavaScript", .Aliases = {"js"}, .Filenames = {"*.js"}}));
    registry.registerLexer(definition({.Name = "Objective-C", .Aliases = {"objc"}, .Filenames = {"*.m", "*.h"}}));
    registry.registerLexer(definition({.Name = "Python", .Aliases = {"py", "python3"}, .Filenames = {"*.py"}}));
    registry.registerLexer(definition({.Name = "Makefile", .Filenames = {"Makefile", "*.mk"}}));
    // Has secondary patterns only: "a.conf" must still reach it, while "a.h" must go to C, which
    // lists *.h as a primary pattern.
    registry.registerLexer(definition({.Name = "Conf", .AliasFilenames = {"*.conf", "*.h"}}));
    registry.registerLexer(definition({.Name = "Header+", .Filenames = {"*.hpp"}, .Priority = 2}));
    registry.registerLexer(definition({.Name = "Hpp low", .Filenames = {"*.hpp"}, .Priority = 0.5f}));
  }
  // Turns a null result into "none", so hits and misses can share one table of expected strings.
  std::string get(const std::string& name) const {
    const Lexer* l = registry.get(name);
    return l ? l->config().Name : "none";
  }
  std::string match(const std::string& name) const {
    LexerPtr l = registry.match(name);
    return l ? l->config().Name : "none";
  }
};

TEST(Registry, GetByNameAliasAndFileName) {
  SmallRegistry r;
  // Names and aliases match in any letter case, as "GOLANG" shows. A whole file name works too,
  // and so does a bare extension: "mk" finds Makefile through *.mk.
  struct Case {
    std::string in;
    std::string want;
  } cases[] = {
      {"Go", "Go"},       {"go", "Go"},          {"GOLANG", "Go"},  {"golang", "Go"},    {"Javascript", "JavaScript"},
      {"py", "Python"},   {"python3", "Python"}, {"main.go", "Go"}, {"h", "C"},          {"hpp", "Header+"},
      {"mk", "Makefile"}, {"conf", "Conf"},      {"zzz", "none"},   {"flutter", "none"}, {"", "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(r.get(c.in), c.want);
  }
}

TEST(Registry, MatchByFileName) {
  SmallRegistry r;
  // Unlike get, match is case-sensitive and takes no bare extension, so "MAIN.GO" and "py" find
  // nothing. A backup or template ending is looked past: "script.py.bak" is matched as
  // "script.py".
  struct Case {
    std::string in;
    std::string want;
  } cases[] = {
      {"script.py", "Python"},
      {"script.py.bak", "Python"},
      {"script.py~", "Python"},
      {"src/dir\\x.go.orig", "Go"},
      {"Makefile.in", "Makefile"},
      {"makefile", "none"},
      {"MAIN.GO", "none"},
      {"a.conf", "Conf"},
      {"a.h", "C"},
      {"x.hpp", "Header+"},
      {"py", "none"},
      {".bak", "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(r.match(c.in), c.want);
  }
}

TEST(Registry, SameNameTakesThePlaceOfTheFirst) {
  SmallRegistry r;
  const std::size_t before = r.registry.lexers().size();
  auto replacement = definition({.Name = "Go", .Aliases = {"gopher"}, .Filenames = {"*.go2"}});
  r.registry.registerLexer(replacement);
  // Stops the test here if the count changed, before the slot is read by index.
  ASSERT_EQ(r.registry.lexers().size(), before);
  // Compares pointers, not names, because the old and new entries are both called "Go".
  EXPECT_EQ(r.registry.lexers()[1], replacement);
  EXPECT_EQ(r.registry.getShared("gopher"), replacement);
  EXPECT_EQ(r.registry.getShared("Go"), replacement);
}

TEST(Registry, Globs) {
  struct Case {
    std::string pattern;
    std::string name;
    bool match;
  } cases[] = {
      {"*.go", "main.go", true},        {"*.go", "main.gox", false}, {"?akefile", "Makefile", true},
      {"*.[ch]", "a.h", true},          {"*.[ch]", "a.o", false},    {"*.[^ch]", "a.o", true},
      {"[a-c]*", "bx", true},           {"[a-c]*", "dx", false},     {"*", "", true},
      {"\\*.x", "*.x", true},           {"\\*.x", "a.x", false},     {"*.GO", "main.go", false},
      {"*.go.tmpl", "x.go.tmpl", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern + " " + c.name);
    EXPECT_EQ(globMatch(c.pattern, c.name), c.match);
  }
  // In order: an unclosed set, a lone bracket, a trailing backslash with nothing to escape, and a
  // range without an end.
  for (const char* bad : {"*.[ch", "[", "a\\", "[a-]"}) EXPECT_FALSE(isValidGlob(bad)) << bad;
  // In "[]a]" the first ] belongs to the set and the second closes it.
  for (const char* good : {"*.go", "[]a]", "[^a]", "a\\*"}) EXPECT_TRUE(isValidGlob(good)) << good;
}

TEST(Registry, NamesUsersTypeFindTheirDefinitions) {
  struct Case {
    std::string in;
    std::string want;
  } cases[] = {
      {"md", "markdown"},
      {"markdown", "markdown"},
      {"README.md", "markdown"},
      {"rst", "reStructuredText"},
      {"http", "HTTP"},
      {"svelte", "Svelte"},
      {"erb", "ERB"},
      {"raku", "Raku"},
      {"hx", "Haxe"},
      {"gmi", "Gemtext"},
      {"Caddyfile", "Caddyfile"},
      {"kid", "Genshi"},
      {"mess", "Markless"},
      {"rakumod", "Raku"},
      {"html+genshi", "Genshi HTML"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    const Lexer* l = globalRegistry().get(c.in);
    // The null check lets a missing definition fail as "none" and the loop go on to the remaining
    // names.
    EXPECT_EQ(l ? l->config().Name : "none", c.want);
  }
}

TEST(Registry, FallbackIsPlainText) {
  LexerPtr fallback = fallbackLexer();
  EXPECT_EQ(fallback->config().Name, "fallback");
  // Each newline is a token of its own, so the blank line shows up as two in a row.
  EXPECT_EQ(dumpTokenise(*fallback, "a b\n\nc"), R"(Text "a b" | Text "\n" | Text "\n" | Text "c")");
}

TEST(Registry, ContestedExtensionsGoToTheLanguageUsersMean) {
  // Extensions several definitions claim: the one its users mean wins, by priority or by the others claiming the
  // pattern only as a secondary one. Typed as a language name and as a file's extension.
  struct Case {
    std::string key, definition;
  };
  const Case cases[] = {
      {"fs", "FSharp"},      {"m", "Objective-C"}, {"pl", "Perl"}, {"pp", "Puppet"}, {"s", "GAS"},     {"asm", "NASM"},
      {"cl", "Common Lisp"}, {"d", "D"},           {"r", "R"},     {"t", "Perl"},    {"v", "verilog"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // For the key "m" this looks up "file.m", and the check below looks up plain "m"; both must
    // give Objective-C.
    EXPECT_EQ(getLexer("file." + c.key)->config().Name, c.definition);
    // "v" is also the V language's own name, which a name lookup finds before any file name.
    if (c.key != "v") {
      EXPECT_EQ(getLexer(c.key)->config().Name, c.definition);
    }
  }
  EXPECT_EQ(getLexer("v")->config().Name, "V");
}

}  // namespace
}  // namespace tablira
