/*
 * Runs the registered definitions over sample files and pins the order in which the registry holds
 * them. One test walks the embedded definition files and finds each sample by file stem; the other
 * walks the registry, leaves out names that came from files and finds samples by the lower-cased
 * name. Both pass a name and a path to checkSample, which tokenises with the registered
 * definition, not a freshly loaded copy. A new definition therefore needs an entry in
 * registrationOrder at its place and a sample file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "base/utf8.h"
#include "lexers/registry.h"
#include "lexers/wrappers.h"
#include "lexers/xml_loader.h"
#include "token_dump.h"

namespace tablira {
namespace {

// Every definition the program can hold, in registration order: the definition files in byte order of their
// paths, then the definitions written in code.
// clang-format off
const std::vector<std::string_view> registrationOrder = {
    "ABAP", "ABNF", "ActionScript", "ActionScript 3", "Ada", "Agda", "AL", "Alloy", "AMPL", "Angular2", "ANTLR",
    "ApacheConf", "APL", "AppleScript", "ArangoDB AQL", "Arduino", "ArmAsm", "Arturo", "ATL", "AutoHotkey", "AutoIt",
    "Awk", "Ballerina", "Bash", "Bash Session", "Batchfile", "Beef", "BibTeX", "Bicep", "BlitzBasic", "BNF", "BQN",
    "Brainfuck", "C#", "C++", "C", "C3", "Cap'n Proto", "Cassandra CQL", "Ceylon", "CFEngine3", "cfstatement",
    "ChaiScript", "Chapel", "Cheetah", "Clojure", "CMake", "COBOL", "CoffeeScript", "Common Lisp", "Coq", "Core",
    "Crystal", "CSS", "CSV", "CUE", "Cython", "D", "Dart", "Dax", "Desktop file", "Devicetree", "Diff",
    "Django/Jinja", "dns", "Docker", "DTD", "Dylan", "EBNF", "Elixir", "Elm", "EmacsLisp", "ERB", "Erlang", "Factor",
    "Fennel", "Fish", "Forth", "Fortran", "FortranFixed", "FSharp", "GAS", "GDScript", "GDScript3", "Gemfile.lock",
    "Gettext", "Gherkin", "Gleam", "GLSL", "Gnuplot", "Go Template", "GraphQL", "Groff", "Groovy", "Handlebars",
    "Hare", "Haskell", "HCL", "Hexdump", "HLB", "HLSL", "HolyC", "HTML", "Hy", "Idris", "Igor", "INI", "Io",
    "ISCdhcpd", "J", "Janet", "Java", "JavaScript", "JSON", "JSONata", "Jsonnet", "Julia", "Jungle", "Kakoune", "KDL",
    "Kotlin", "Lateralus", "Lean4", "Lighttpd configuration file", "LilyPond", "LLVM", "lox", "Lua", "Luau",
    "Makefile", "Mako", "Mason", "Materialize SQL dialect", "Mathematica", "Matlab", "MCFunction", "Meson", "Metal",
    "microcad", "MiniZinc", "MLIR", "Modelica", "Modula-2", "Mojo", "MonkeyC", "MoonBit", "MoonScript",
    "MorrowindScript", "Myghty", "MySQL", "NASM", "Natural", "NDISASM", "Newspeak", "Nginx configuration file", "Nim",
    "Nix", "NSIS", "Nu", "Objective-C", "ObjectPascal", "OCaml", "Octave", "Odin", "OnesEnterprise", "OpenEdge ABL",
    "OpenSCAD", "Org Mode", "PacmanConf", "Perl", "PHP", "Pig", "PkgConfig", "PL/pgSQL", "plaintext", "Plutus Core",
    "Pony", "PostgreSQL SQL dialect", "PostScript", "POVRay", "PowerQuery", "PowerShell", "Prolog", "Promela",
    "PromQL", "properties", "Protocol Buffer", "PRQL", "PSL", "Puppet", "Python", "Python 2", "QBasic", "QML", "R",
    "Racket", "Ragel", "react", "ReasonML", "reg", "Rego", "Rexx", "RGBDS Assembly", "Ring", "RPGLE", "RPMSpec",
    "Ruby", "Rust", "SAS", "Sass", "Scala", "scdoc", "Scheme", "Scilab", "SCSS", "Sed", "Sieve", "Smali", "Smalltalk",
    "Smarty", "SNBT", "Snobol", "Solidity", "SourcePawn", "Spade", "SPARQL", "SQL", "SquidConf", "Standard ML",
    "stas", "Stylus", "Swift", "SYSTEMD", "systemverilog", "TableGen", "Tal", "TASM", "Tcl", "Tcsh", "Templ",
    "Termcap", "Terminfo", "Terraform", "TeX", "Thrift", "TOML", "TradingView", "Transact-SQL", "Turing", "Turtle",
    "Twig", "Protocol Buffer Text Format", "TypeScript", "TypoScript", "TypoScriptCssData", "TypoScriptHtmlData",
    "Typst", "ucode", "V", "V shell", "Vala", "VB.net", "verilog", "VHDL", "VHS", "VimL", "vue",
    "WebAssembly Text Format", "WDTE", "WebGPU Shading Language", "WebVTT", "Whiley", "XML", "Xorg", "YAML", "YANG",
    "Z80 Assembly", "Zed", "Zig", "Caddyfile", "Caddyfile Directives", "Gemtext", "Genshi Text", "Genshi HTML",
    "Genshi", "Go HTML Template", "Go Text Template", "Go", "Haxe", "HTTP", "markdown", "Markless", "PHTML", "Raku",
    "reStructuredText", "Svelte", "YAML+Jinja",
};
// clang-format on

// Definitions whose samples are mostly prose, data or program output, drawn in the default colour on purpose.
const std::set<std::string_view> plainDefinitions = {"plaintext", "Diff", "Bash Session", "CSV"};

// Binary mode keeps carriage returns, which checkSample normalises itself. A file that cannot be
// opened reads as empty text, and the colour check then fails for a language with syntax, since 0
// > 0 is false.
std::string readSample(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Finds tests/data/samples/<stem>.*: for the definition file embedded/<stem>.xml, or for a definition built in code
// its Name lower-cased with spaces and slashes as underscores.
std::optional<std::filesystem::path> sampleFor(std::string stem) {
  const std::filesystem::path dir = std::filesystem::path(TABLIRA_TEST_DATA) / "samples";
  // directory_iterator throws on a missing directory; returning nothing lets the caller report a
  // missing sample by name instead.
  if (!std::filesystem::exists(dir)) return std::nullopt;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    // The dot right after the stem makes the match exact: "c" accepts "c.txt" but not "css.txt".
    // Directory order is unspecified, so keep one sample per stem, or either file may be picked.
    if (name.size() > stem.size() && name.starts_with(stem) && name[stem.size()] == '.') return entry.path();
  }
  return std::nullopt;
}

std::string stemOfName(std::string name) {
  // "Genshi HTML" becomes "genshi_html", while other signs stay, as in "yaml+jinja". The cast
  // matters because tolower is undefined for negative char values.
  for (char& c : name)
    c = (c == ' ' || c == '/') ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

// Checks that the registered definition name tokenises the sample at path with no Error token, that the tokens
// spell the sample and, for languages with syntax, that most visible characters get a colour.
void checkSample(const std::string& name, const std::filesystem::path& path) {
  const std::string sample = readSample(path);
  // Definitions may hand text to others through the registry, so tokenise the registered one.
  LexerPtr registered = globalRegistry().getShared(name);
  // A failed ASSERT returns from this helper only, so the caller's loop still goes on to the next
  // definition.
  ASSERT_TRUE(registered);
  auto it = Coalesce(registered)->tokenise(sample);
  ASSERT_TRUE(it) << it.error().message();
  std::string spelled;
  std::size_t visible = 0, coloured = 0;
  // Error tokens are gathered and reported together, so one run shows each place where the rules
  // had no match.
  std::vector<Token> errors;
  for (Token t = (*it)->next(); !t.isEOF(); t = (*it)->next()) {
    spelled += t.Value;
    if (t.Type == TokenType::Error) errors.push_back(t);
    // Integer division turns a code into its thousands group: 2301 gives 2 and counts as coloured,
    // 7004 gives 7 and does not, and small negative codes such as -11 truncate to 0. Groups 1 to 6
    // are the ones the palette test expects to differ from the default text colour.
    const std::int64_t group = tokenCode(t.Type) / 1000;
    // The index moves by the size of each decoded character, so a three-byte character counts
    // once, not three times. decodeRune must report a size of at least 1, or this loop would not
    // end.
    for (std::size_t i = 0; i < t.Value.size();) {
      const Rune r = decodeRune(t.Value, i);
      i += r.Size;
      if (isWhiteSpace(r.Value)) continue;
      ++visible;
      if (group >= 1 && group <= 6) ++coloured;
    }
  }
  EXPECT_TRUE(errors.empty()) << name << ": Error tokens " << dumpTokens(errors);
  std::string expected;
  for (std::size_t i = 0; i < sample.size(); ++i) {  // line endings as the tokenizer normalises them
    // The carriage return of a CRLF pair is skipped and its line feed copied on the next pass; a
    // lone one becomes a line feed. So "a\r\nb\rc" is expected as "a\nb\nc".
    if (sample[i] == '\r') {
      if (i + 1 < sample.size() && sample[i + 1] == '\n') continue;
      expected += '\n';
    } else {
      expected += sample[i];
    }
  }
  // The tokens may spell the sample exactly or with one newline added at the end, as some lexers
  // add one. Any other difference fails and prints both texts.
  if (spelled != expected) {
    EXPECT_EQ(spelled, expected + "\n") << name << ": tokens do not spell the sample";
  }
  if (!plainDefinitions.contains(name)) {
    // Doubling avoids a rounded division and asks for strictly more than half: 5 of 10 fails, 6 of
    // 10 passes.
    EXPECT_GT(coloured * 2, visible) << name << ": only " << coloured << " of " << visible
                                     << " visible characters are coloured";
  }
}

// Comparing whole lists catches a missing, extra, doubled or misplaced definition at once. The
// views point into names owned by the registered lexers, which the global registry keeps alive.
TEST(Definitions, RegistryHoldsEveryDefinitionInRegistrationOrder) {
  std::vector<std::string_view> names;
  for (const LexerPtr& lexer : globalRegistry().lexers()) names.push_back(lexer->config().Name);
  EXPECT_EQ(names, registrationOrder);
}

TEST(Definitions, EveryFileTokenisesItsSampleCleanly) {
  for (const EmbeddedDefinition& file : embeddedDefinitions()) {
    SCOPED_TRACE(std::string(file.Path));
    // Loading the file directly, apart from the registry, ties a parse or prepare failure to its
    // path. Each failure skips to the next file, because the result must not be dereferenced.
    auto lexer = newXMLLexer(embeddedFileSystem(), std::string(file.Path));
    EXPECT_TRUE(lexer.ok()) << lexer.error().message();
    if (!lexer.ok()) continue;
    const Status prepared = (*lexer)->prepare();
    EXPECT_TRUE(prepared.ok()) << prepared.error().message();
    if (!prepared.ok()) continue;
    const std::string& name = (*lexer)->config().Name;
    // Cuts the directory up to the first slash, and the next line drops the four characters of
    // ".xml": "embedded/go.xml" gives "go". A path without a slash stays whole, since npos + 1
    // wraps to 0.
    std::string stem(file.Path.substr(file.Path.find('/') + 1));
    stem.resize(stem.size() - 4);
    const auto samplePath = sampleFor(stem);
    EXPECT_TRUE(samplePath) << "no sample under tests/data/samples for " << name;
    if (samplePath) checkSample(name, *samplePath);
  }
}

TEST(Definitions, EveryDefinitionBuiltInCodeTokenisesItsSampleCleanly) {
  // Definitions written in code are found by elimination: a registered name that no file yields.
  // Files that fail to load add no name here and are reported by the test above.
  std::set<std::string> fileNames;
  for (const EmbeddedDefinition& file : embeddedDefinitions()) {
    if (auto lexer = newXMLLexer(embeddedFileSystem(), std::string(file.Path)); lexer.ok()) {
      fileNames.insert((*lexer)->config().Name);
    }
  }
  for (const LexerPtr& lexer : globalRegistry().lexers()) {
    const std::string& name = lexer->config().Name;
    if (fileNames.contains(name)) continue;
    SCOPED_TRACE(name);
    // There is no file stem to go by here, so the sample must be named after the definition: "Go
    // HTML Template" looks for "go_html_template.*".
    const auto samplePath = sampleFor(stemOfName(name));
    EXPECT_TRUE(samplePath) << "no sample under tests/data/samples for " << name;
    if (samplePath) checkSample(name, *samplePath);
  }
}

}  // namespace
}  // namespace tablira
