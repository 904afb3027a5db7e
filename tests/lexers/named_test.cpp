/*
 * Pins down how the named language definitions colour short samples of real code. Each test passes
 * a table of cases to check, which runs every sample through dumpVisible and compares the
 * resulting line of tokens with the expected one. Tokens made up only of blanks do not appear in
 * the expected lines, while blanks inside a larger token are kept. Go, Go templates, JavaScript
 * and TypeScript have tests of their own; the last test covers one shared behaviour, strings that
 * are never closed, across many languages.
 */
#include <gtest/gtest.h>

#include "lexers/registry.h"
#include "lexers/wrappers.h"
#include "token_dump.h"

namespace tablira {
namespace {

struct Case {
  std::string lang;
  std::string code;
  // Holds the complete dump, with tokens joined by " | "; a literal split over several source
  // lines must carry that separator at the end of each piece. Quotes, line feeds and backslashes
  // are escaped in the dump, so the Go character '\n', with its one backslash, is expected with
  // two. The raw strings use the delimiter "~" because values such as "()" would otherwise end
  // them early.
  std::string want;
};

// Failures are reported at the line inside this loop, not at the table that caused them, so the
// trace with language and code is what identifies the case. EXPECT_EQ lets the remaining cases run
// after a mismatch.
void check(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang + ": " + c.code);
    EXPECT_EQ(dumpVisible(c.lang, c.code), c.want);
  }
}

// Several pairs differ only in what follows a word: "string" is a NameBuiltin before "(" and a
// KeywordType elsewhere, and "len" before "(" stays a builtin where "main" becomes a NameFunction.
// The number line depends on the order in which forms are tried: "017" must not end up as an
// integer, nor "3i" as an integer followed by a name. Neighbouring punctuation such as "()" is one
// token, but a blank keeps "()" and "{}" apart.
TEST(NamedDefinitions, Go) {
  check({
      {"go", "func main() {}",
       R"~(KeywordDeclaration "func" | NameFunction "main" | Punctuation "()" | Punctuation "{}")~"},
      {"go", "len(x)", R"~(NameBuiltin "len" | Punctuation "(" | NameOther "x" | Punctuation ")")~"},
      {"go", "string(b)", R"~(NameBuiltin "string" | Punctuation "(" | NameOther "b" | Punctuation ")")~"},
      {"go", "var s string", R"~(KeywordDeclaration "var" | NameOther "s" | KeywordType "string")~"},
      {"go", "//go:build linux\n// a note", R"~(CommentPreproc "//go:build linux" | CommentSingle "// a note")~"},
      {"go", "x /* a\nb */ y", R"~(NameOther "x" | CommentMultiline "/* a\nb */" | NameOther "y")~"},
      {"go", "0x1F 3i 1.5e3 .5 017 0b101 42 1_000 'a' '\\n'",
       R"~(LiteralNumberHex "0x1F" | LiteralNumber "3i" | LiteralNumberFloat "1.5e3" | LiteralNumberFloat ".5" | )~"
       R"~(LiteralNumberOct "017" | LiteralNumberBin "0b101" | LiteralNumberInteger "42" | )~"
       R"~(LiteralNumberInteger "1_000" | LiteralStringChar "'a'" | LiteralStringChar "'\\n'")~"},
      {"go", "import \"fmt\"; package p",
       R"~(KeywordNamespace "import" | LiteralString "\"fmt\"" | )~"
       R"~(Punctuation ";" | KeywordNamespace "package" | NameOther "p")~"},
      {"go", "a := b<<2 && c != nil",
       R"~(NameOther "a" | Operator ":=" | NameOther "b" | Operator "<<" | )~"
       R"~(LiteralNumberInteger "2" | Operator "&&" | NameOther "c" | )~"
       R"~(Operator "!=" | KeywordConstant "nil")~"},
      {"go", "for range ch { go f () }",
       R"~(Keyword "for" | Keyword "range" | NameOther "ch" | Punctuation "{" | )~"
       R"~(Keyword "go" | NameFunction "f" | Punctuation "()" | Punctuation "}")~"},
      // Raw strings: the text is a string, template actions are coloured as template code.
      {"go", "`Hi {{.Name}}!`",
       R"~(LiteralString "`Hi " | CommentPreproc "{{" | NameAttribute ".Name" | )~"
       R"~(CommentPreproc "}}" | LiteralString "!`")~"},
      {"go", "`{{ if eq $x \"a\" }}y{{end}}`",
       R"~(LiteralString "`" | CommentPreproc "{{" | Keyword "if" | Keyword "eq" | NameOther "$x" | )~"
       R"~(LiteralString "\"a\"" | CommentPreproc "}}" | LiteralString "y" | CommentPreproc "{{" | )~"
       R"~(Keyword "end" | CommentPreproc "}}" | LiteralString "`")~"},
  });
}

// A template comment is a single token with its braces, whereas an action's braces are tokens of
// their own and include the trim dash, as in "{{-". Types differ from those of Go code:
// parentheses are Operator here and "len" is a Keyword, not a NameBuiltin.
TEST(NamedDefinitions, GoTemplate) {
  check({
      {"go-template", "a {{/* note */}} {{- .X | printf \"%d\" -}}",
       R"~(Other "a " | CommentMultiline "{{/* note */}}" | CommentPreproc "{{-" | )~"
       R"~(NameAttribute ".X" | Operator "|" | Keyword "printf" | LiteralString "\"%d\"" | CommentPreproc "-}}")~"},
      {"go-template", "{{ (len .Items) }}",
       R"~(CommentPreproc "{{" | Operator "(" | Keyword "len" | NameAttribute ".Items" | Operator ")" | )~"
       R"~(CommentPreproc "}}")~"},
  });
}

// In the first sample the slash after ")" must divide too; read as the start of a regular
// expression it would swallow the rest. The "#" has two readings: "#!" at the start of the text is
// a hashbang line, while "#x" in a class body is a name. The "// done" comment ends in a line feed
// that the sample lacks, because the rule's match takes the one appended to the text; Go's comment
// above stops short of it.
TEST(NamedDefinitions, JavaScript) {
  check({
      // After an operator a slash starts a regular expression; after a name it divides.
      {"javascript", "x = /a+b/g.test(s) / 2",
       R"~(NameOther "x" | Operator "=" | LiteralStringRegex "/a+b/g" | Punctuation "." | NameOther "test" | )~"
       R"~(Punctuation "(" | NameOther "s" | Punctuation ")" | Operator "/" | LiteralNumberInteger "2")~"},
      {"javascript", "`a${b}c`",
       R"~(LiteralStringBacktick "`a" | LiteralStringInterpol "${" | NameOther "b" | )~"
       R"~(LiteralStringInterpol "}" | LiteralStringBacktick "c`")~"},
      {"javascript", "let s = 'x' + \"y\"; // done",
       R"~(KeywordDeclaration "let" | NameOther "s" | Operator "=" | )~"
       R"~(LiteralStringSingle "'x'" | Operator "+" | )~"
       R"~(LiteralStringDouble "\"y\"" | Punctuation ";" | )~"
       R"~(CommentSingle "// done\n")~"},
      {"javascript", "if (typeof window !== 'undefined') return null",
       R"~(Keyword "if" | Punctuation "(" | Keyword "typeof" | NameBuiltin "window" | Operator "!==" | )~"
       R"~(LiteralStringSingle "'undefined'" | Punctuation ")" | Keyword "return" | KeywordConstant "null")~"},
      {"javascript", "class A extends B { #x = 0x1F + 2n }",
       R"~(KeywordReserved "class" | NameOther "A" | KeywordReserved "extends" | NameOther "B" | )~"
       R"~(Punctuation "{" | NameOther "#x" | Operator "=" | LiteralNumberHex "0x1F" | Operator "+" | )~"
       R"~(LiteralNumberInteger "2n" | Punctuation "}")~"},
      {"javascript", "#!/usr/bin/env node\nf()",
       R"~(CommentHashbang "#!/usr/bin/env node\n" | NameOther "f" | )~"
       R"~(Punctuation "()")~"},
  });
}

// A "<" opens a tag in the two markup samples but is an Operator in "i<n;", so a change to the tag
// rules has to be tried against both. Markup and code alternate within one sample: after ">" the
// "{n}" is ordinary code again, and the neighbouring marks are joined into ">{" and "}</". A
// quoted attribute value is a plain LiteralString, while a string in code keeps its single-quoted
// type.
TEST(NamedDefinitions, TypeScript) {
  check({
      {"typescript", "@Input() name: string = 'a';",
       R"~(KeywordDeclaration "@Input" | Punctuation "()" | NameOther "name" | Operator ":" | )~"
       R"~(KeywordType "string" | Operator "=" | LiteralStringSingle "'a'" | Punctuation ";")~"},
      {"typescript", "return <div className=\"x\">{n}</div>",
       R"~(Keyword "return" | Punctuation "<" | NameTag "div" | NameAttribute "className" | Operator "=" | )~"
       R"~(LiteralString "\"x\"" | Punctuation ">{" | NameOther "n" | Punctuation "}</" | NameTag "div" | )~"
       R"~(Punctuation ">")~"},
      {"typescript", "<Item key={i} disabled />",
       R"~(Punctuation "<" | NameTag "Item" | NameAttribute "key" | Operator "=" | Punctuation "{" | )~"
       R"~(NameOther "i" | Punctuation "}" | NameAttribute "disabled" | Punctuation "/>")~"},
      {"typescript", "declare module 'm' { interface I { x?: number } }",
       R"~(KeywordReserved "declare" | KeywordReserved "module" | LiteralStringSingle "'m'" | Punctuation "{" | )~"
       R"~(KeywordReserved "interface" | NameOther "I" | Punctuation "{" | NameOther "x" | Operator "?:" | )~"
       R"~(KeywordType "number" | Punctuation "}" | Punctuation "}")~"},
      // Comparisons without spaces are not tags.
      {"typescript", "for (let i=0;i<n;i++) {}",
       R"~(Keyword "for" | Punctuation "(" | KeywordDeclaration "let" | NameOther "i" | Operator "=" | )~"
       R"~(LiteralNumberInteger "0" | Punctuation ";" | NameOther "i" | Operator "<" | NameOther "n" | )~"
       R"~(Punctuation ";" | NameOther "i" | Operator "++" | Punctuation ")" | Punctuation "{}")~"},
  });
}

}  // namespace
// A here-document, dollar-quoted or raw string whose end never comes runs to the end of the text, as the languages
// read it; a closed one ends at its closing word.
TEST(NamedDefinitions, UnclosedHeredocsAndRawStringsRunToTheEnd) {
  // The engine drops back to "root" at a line feed that no rule takes, so the string states must
  // match line feeds themselves, or "rest" would be coloured as code. In the closed samples the
  // end word is a LiteralStringDelimiter and what follows, such as "z" or "ls", is code again,
  // which shows that the state was left. Perl still reads the ";" after "<<B" as code before the
  // body begins, and PHP counts the line feed after the opening word as part of the body. An
  // unclosed raw block in twig or jinja keeps "{{ x }}" as Text.
  check({
      {"ruby", "y = <<~B\nrest\n",
       R"~(Name "y" | Operator "=" | LiteralStringHeredoc "<<~" | LiteralStringDelimiter "B" | )~"
       R"~(LiteralStringHeredoc "rest\n")~"},
      {"ruby", "y = <<~B\n  rest\n  B\nz",
       R"~(Name "y" | Operator "=" | LiteralStringHeredoc "<<~" | LiteralStringDelimiter "B" | )~"
       R"~(LiteralStringHeredoc "  rest\n" | LiteralStringDelimiter "B" | Name "z")~"},
      {"perl", "print <<B;\nrest\n",
       R"~(NameBuiltin "print" | LiteralStringHeredoc "<<" | LiteralStringDelimiter "B" | Punctuation ";" | )~"
       R"~(LiteralStringHeredoc "rest\n")~"},
      {"php", "<?php $a = <<<B\nrest\n",
       R"~(CommentPreproc "<?php" | NameVariable "$a" | Operator "=" | LiteralStringHeredoc "<<<" | )~"
       R"~(LiteralStringDelimiter "B" | LiteralStringHeredoc "\nrest\n")~"},
      {"php", "<?php $a = <<<B\nrest\nB;",
       R"~(CommentPreproc "<?php" | NameVariable "$a" | Operator "=" | LiteralStringHeredoc "<<<" | )~"
       R"~(LiteralStringDelimiter "B" | LiteralStringHeredoc "\nrest\n" | LiteralStringDelimiter "B" | )~"
       R"~(Punctuation ";")~"},
      {"crystal", "y = <<-B\nrest\n",
       R"~(Name "y" | Operator "=" | Operator "<<-" | LiteralStringDelimiter "B" | )~"
       R"~(LiteralStringHeredoc "rest\n")~"},
      {"tcsh", "cat << B\nrest\n",
       R"~(Text "cat" | Operator "<<" | LiteralStringDelimiter "B" | LiteralStringHeredoc "rest\n")~"},
      {"tcsh", "cat << B\nrest\nB\nls",
       R"~(Text "cat" | Operator "<<" | LiteralStringDelimiter "B" | LiteralStringHeredoc "rest\n" | )~"
       R"~(LiteralStringDelimiter "B" | Text "ls")~"},
      {"postgresql", "select $a$ x;", R"~(Keyword "select" | LiteralStringDelimiter "$a$" | LiteralString " x;")~"},
      {"materialize", "select $a$ x;", R"~(Keyword "select" | LiteralStringDelimiter "$a$" | LiteralString " x;")~"},
      {"plpgsql", "select $a$ x;", R"~(Keyword "select" | LiteralStringDelimiter "$a$" | LiteralString " x;")~"},
      {"twig", "{% raw %} {{ x }}", R"~(CommentPreproc "{%" | Keyword "raw" | CommentPreproc "%}" | Text " {{ x }}")~"},
      {"jinja", "{% raw %} {{ x }}",
       R"~(CommentPreproc "{%" | Keyword "raw" | CommentPreproc "%}" | Text " {{ x }}")~"},
      {"r", "r\"(x\n", R"~(LiteralString "r\"(x\n")~"},
  });
}

}  // namespace tablira
