/*
 * Builds the rule table for Go source and wraps the embedded template rules as a definition of
 * their own. Both definitions hand RegexLexer a configuration and a function that produces the
 * rules or an error. The two meet in the raw-string rule: text between backquotes goes to a
 * template lexer whose Other tokens are turned back into string tokens. Word lists become single
 * expressions through wordList, and the order of the rules settles which one claims a text.
 */
#include "lexers/builtin/go.h"

#include <algorithm>
#include <string>
#include <vector>

#include "lexers/regex_lexer.h"
#include "lexers/wrappers.h"
#include "lexers/xml_loader.h"

namespace tablira {

namespace {

using T = TokenType;

// Returns the words as one alternation, longest first, each taken literally: \b(?:interface|struct|var)\b.
std::string wordList(std::vector<std::string> words, const char* suffix = "\\b") {
  // Alternatives are tried from left to right, so uint16 is offered before uint; words of equal
  // length keep their given order.
  std::stable_sort(words.begin(), words.end(),
                   [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  std::string out = "\\b(?:";
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) out += '|';
    // Nothing is escaped here, so the words must not contain characters special to regular
    // expressions.
    out += words[i];
  }
  out += ')';
  out += suffix;
  return out;
}

// These names serve two rules: string in string(b) is coloured as a builtin by the call rule,
// while in var s string it falls to the type rule further down.
const std::vector<std::string> typeNames = {
    "uint",    "uint8",   "uint16",    "uint32",     "uint64", "int",  "int8",   "int16", "int32", "int64",  "float",
    "float32", "float64", "complex64", "complex128", "byte",   "rune", "string", "bool",  "error", "uintptr"};

const std::vector<std::string> builtinFunctions = {"print",  "println", "panic", "recover", "close",  "complex",
                                                   "real",   "imag",    "len",   "cap",     "append", "copy",
                                                   "delete", "new",     "make",  "clear",   "min",    "max"};

Rules goRules() {
  std::vector<std::string> builtins = typeNames;
  builtins.insert(builtins.end(), builtinFunctions.begin(), builtinFunctions.end());
  std::vector<std::string> types = typeNames;
  // Added to the types alone, so any stays a type keyword even before a parenthesis.
  types.push_back("any");
  // The inside of a raw string is template text: plain text stays a string, {{actions}} are coloured.
  const LexerPtr rawStringInside = TypeRemappingLexer(newGoTextTemplateLexer(), {{T::Other, T::LiteralString, {}}});

  std::string builtinCall = "(";  // built by appending: GCC 12 misreports "(" + std::string as overlapping
  // The suffix is empty because the parenthesis that must follow already ends the word. wordList's
  // own group does not capture, which keeps exactly two captures for the two emitters of bygroups.
  // No space is allowed in between: len (x) misses this rule and is coloured as an ordinary
  // function call.
  builtinCall += wordList(builtins, "");
  builtinCall += ")(\\()";

  Rules rules;
  // Rules go from specific to general, since an earlier one wins. Imaginary numbers precede the
  // rest, or 3i would split into 3 and a name; hexadecimal precedes integers, or 0x1F would stop
  // after 0. Inside the float rule the exponent form comes first, so that 1.5e3 is not cut at 1.5.
  // An unclosed block comment runs to the end of the text, and an unclosed quoted string ends
  // before the line feed.
  rules["root"] = {
      {"\\n", token(T::TextWhitespace), nullptr},
      {"\\s+", token(T::TextWhitespace), nullptr},
      {"//[^\\s][^\\n]*", token(T::CommentPreproc), nullptr},  // directives: //go:build, //go:generate
      {"//[^\\n]*", token(T::CommentSingle), nullptr},
      {"/\\*[\\s\\S]*?(?:\\*/|\\z)", token(T::CommentMultiline), nullptr},
      {wordList({"import", "package"}), token(T::KeywordNamespace), nullptr},
      {wordList({"var", "func", "struct", "map", "chan", "type", "interface", "const"}), token(T::KeywordDeclaration),
       nullptr},
      {wordList({"break", "default", "select", "case", "defer", "go", "else", "goto", "switch", "fallthrough", "if",
                 "range", "continue", "for", "return"}),
       token(T::Keyword), nullptr},
      {wordList({"true", "false", "iota", "nil"}), token(T::KeywordConstant), nullptr},
      {builtinCall, bygroups({token(T::NameBuiltin), token(T::Punctuation)}), nullptr},
      {wordList(types), token(T::KeywordType), nullptr},
      // Imaginary numbers.
      {"\\d+i", token(T::LiteralNumber), nullptr},
      {"\\d+\\.\\d*([Ee][-+]\\d+)?i", token(T::LiteralNumber), nullptr},
      {"\\.\\d+([Ee][-+]\\d+)?i", token(T::LiteralNumber), nullptr},
      {"\\d+[Ee][-+]\\d+i", token(T::LiteralNumber), nullptr},
      // Decimal floating point.
      {"\\d+(\\.\\d+[eE][+\\-]?\\d+|\\.\\d*|[eE][+\\-]?\\d+)", token(T::LiteralNumberFloat), nullptr},
      {"\\.\\d+([eE][+\\-]?\\d+)?", token(T::LiteralNumberFloat), nullptr},
      {"0[oO]?[0-7_]+", token(T::LiteralNumberOct), nullptr},
      {"0[xX][0-9a-fA-F_]+", token(T::LiteralNumberHex), nullptr},
      {"0[bB][01_]+", token(T::LiteralNumberBin), nullptr},
      {"(0|[1-9][0-9_]*)", token(T::LiteralNumberInteger), nullptr},
      {"'(\\\\['\"\\\\abfnrtv]|\\\\x[0-9a-fA-F]{2}|\\\\[0-7]{1,3}|\\\\u[0-9a-fA-F]{4}|\\\\U[0-9a-fA-F]{8}|[^\\\\\\n])'",
       token(T::LiteralStringChar), nullptr},
      {"(`)([^`]*+)(`)", bygroups({token(T::LiteralString), usingFixed(rawStringInside), token(T::LiteralString)}),
       nullptr},
      {"\"(\\\\.|[^\"\\\\\\n])*+\"?", token(T::LiteralString), nullptr},
      {"(<<=|>>=|<<|>>|<=|>=|&\\^=|&\\^|\\+=|-=|\\*=|/=|%=|&=|\\|=|&&|\\|\\||<-|\\+\\+|--|==|!=|:=|\\.\\.\\.|[+\\-*/"
       "%&])",
       token(T::Operator), nullptr},
      {"([^\\W\\d]\\w*+)(\\s*+)(\\()", bygroups({token(T::NameFunction), usingSelf("root"), token(T::Punctuation)}),
       nullptr},
      {"[|^<>=!()\\[\\]{}.,;:~]", token(T::Punctuation), nullptr},
      {"[^\\W\\d]\\w*", token(T::NameOther), nullptr},
  };
  return rules;
}

}  // namespace

LexerPtr newGoTextTemplateLexer(const DefinitionFs& files) {
  // The function captures files by reference, so files must still exist whenever the rules are
  // loaded. The configuration is given here, and only the rules come from the XML.
  return std::make_shared<RegexLexer>(
      Config{.Name = "Go Text Template", .Aliases = {"go-text-template"}, .DotAll = true}, [&files]() -> Result<Rules> {
        auto text = files.read("embedded/go_template.xml");
        if (!text) return Error(ErrorKind::NotFound, "open embedded/go_template.xml: file does not exist");
        return decodeRules(*text);
      });
}

LexerPtr newGoLexer() {
  // DotAll stays off, so a dot stops at a line feed; the block comment rule uses [\s\S] to cross
  // lines.
  return std::make_shared<RegexLexer>(
      Config{.Name = "Go", .Aliases = {"go", "golang"}, .Filenames = {"*.go"}, .MimeTypes = {"text/x-gosrc"}},
      [] { return Result<Rules>(goRules()); });
}

}  // namespace tablira
