// Constructs found in real files written by each language's users: a line of the construct and the tokens a
// reader expects from it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "token_dump.h"

namespace tablira {
namespace {

TEST(RealFilesA, CMake) {
  expectVisible(
      "cmake",
      {
          // The documentation block that opens a module: any number of = signs, inner ]] and ]=] do not close it.
          {"#[==[.rst:\nFindFoo\n]] ]=] ]==]\nset(x 1)",
           R"~(CommentMultiline "#[==[.rst:\nFindFoo\n]] ]=] ]==]" | NameBuiltin "set" | Punctuation "(" | )~"
           R"~(NameVariable "x" | LiteralNumber "1" | Punctuation ")")~"},
          {"# [[ not a bracket\n#[[ a ]]", R"~(CommentSingle "# [[ not a bracket" | CommentMultiline "#[[ a ]]")~"},
          {"#[=====[ never closed\nset(x)", R"~(CommentMultiline "#[=====[ never closed\nset(x)")~"},
          // Bracket arguments open an argument; inside an unquoted argument a bracket is text.
          {"message([===[ ${x} ]] ]===] a[[b]])",
           R"~(NameBuiltin "message" | Punctuation "(" | LiteralString "[===[ ${x} ]] ]===]" | )~"
           R"~(Text "a[[b]]" | Punctuation ")")~"},
          // Quoted and unquoted arguments, references, escapes.
          {"set(v \"a ${b_${c}} $ENV{HOME} $CACHE{X} \\${no}\" x\\;y)",
           R"~(NameBuiltin "set" | Punctuation "(" | NameVariable "v" | LiteralStringDouble "\"a " | )~"
           R"~(Punctuation "${" | NameVariable "b_${c}" | Punctuation "}" | NameVariable "$ENV{HOME}" | )~"
           R"~(NameVariable "$CACHE{X}" | LiteralStringEscape "\\$" | LiteralStringDouble "{no}\"" | )~"
           R"~(Text "x" | LiteralStringEscape "\\;" | Text "y" | Punctuation ")")~"},
          // Generator expressions nest.
          {"add(t $<$<CONFIG:Debug>:-O0> $<IF:$<BOOL:${X}>,a,b>)",
           R"~(NameFunction "add" | Punctuation "(" | Text "t" | Punctuation "$<$<" | NameBuiltin "CONFIG" | )~"
           R"~(Punctuation ":" | LiteralString "Debug" | Punctuation ">:" | LiteralString "-O0" | )~"
           R"~(Punctuation ">" | Punctuation "$<" | NameBuiltin "IF" | Punctuation ":$<" | NameBuiltin "BOOL" | )~"
           R"~(Punctuation ":" | NameVariable "${X}" | Punctuation ">," | LiteralString "a" | Punctuation "," | )~"
           R"~(LiteralString "b" | Punctuation ">)")~"},
      });
}

// Identifiers by the language's own classes: Python 3 takes letters, marks, connector punctuation and the middle
// dot; Python 2 only ASCII. Both skip the byte order mark that opens some files.
TEST(RealFilesA, PythonIdentifiers) {
  expectVisible("python",
                {
                    {"_\u00b7 = \"_\u00b7\"", R"~(Name "_·" | Operator "=" | LiteralStringDouble "\"_·\"")~"},
                    {"x\u00b7y = \u0915\u093f\u0924\u093e\u092c + \u2118x",
                     R"~(Name "x·y" | Operator "=" | Name "किताब" | Operator "+" | Name "℘x")~"},
                    {"class \u00c9t\u00e9\u203fA: pass",
                     R"~(KeywordDeclaration "class" | NameClass "Été‿A" | Punctuation ":" | )~"
                     R"~(Keyword "pass")~"},
                    {"\xef\xbb\xbfx = 1", R"~(Text "\ufeff" | Name "x" | Operator "=" | LiteralNumberInteger "1")~"},
                });
  expectVisible("python2",
                {
                    {"caf\u00e9 = 1", R"~(Name "caf" | Error "é" | Operator "=" | LiteralNumberInteger "1")~"},
                    {"\xef\xbb\xbfprint x", R"~(Text "\ufeff" | Keyword "print" | Name "x")~"},
                });
}

// Every comment form is a comment; doc tags stand out, e-mail addresses do not.
TEST(RealFilesA, PhpComments) {
  expectVisible(
      "php",
      {
          {"<?php /**\n * Mail user@example.com.\n * @param string $to the {@link Mailer}\n * @ORM\\Column */",
           R"~(CommentPreproc "<?php" | CommentMultiline "/**\n * Mail user@example.com.\n * " | )~"
           R"~(CommentSpecial "@param" | CommentMultiline " string $to the {" | CommentSpecial "@link" | )~"
           R"~(CommentMultiline " Mailer}\n * " | CommentSpecial "@ORM\\Column" | CommentMultiline " */")~"},
          {"<?php /**/ f(); /* ?> */ # a\n// b ?>c",
           R"~(CommentPreproc "<?php" | CommentMultiline "/**/" | NameFunction "f" | Punctuation "();" | )~"
           R"~(CommentMultiline "/* ?> */" | CommentSingle "# a" | CommentSingle "// b " | CommentPreproc "?>" | )~"
           R"~(Other "c")~"},
      });
}

// Macros and attributes are drawn as what they are; identifiers take marks and other scripts.
TEST(RealFilesA, Rust) {
  expectVisible(
      "rust",
      {
          {"macro_rules! square { ($x:expr) => { $x * $x }; }",
           R"~(NameFunctionMagic "macro_rules!" | NameFunction "square" | Punctuation "{" | Punctuation "(" | )~"
           R"~(NameVariable "$x:expr" | Punctuation ")" | Operator "=>" | Punctuation "{" | NameVariable "$x" | )~"
           R"~(Operator "*" | NameVariable "$x" | Punctuation "};" | Punctuation "}")~"},
          {"vec![1]; std::println!(\"{x:?}\"); thread_local! {} $crate::inner!(a); r#try!(b); a != c",
           R"~(NameFunctionMagic "vec!" | Punctuation "[" | LiteralNumberInteger "1" | Punctuation "];" | )~"
           R"~(NameNamespace "std" | Operator "::" | NameFunctionMagic "println!" | Punctuation "(" | )~"
           R"~(LiteralString "\"" | LiteralStringInterpol "{x:?}" | LiteralString "\"" | Punctuation ");" | )~"
           R"~(NameFunctionMagic "thread_local!" | Punctuation "{}" | NameVariable "$crate" | Operator "::" | )~"
           R"~(NameFunctionMagic "inner!" | Punctuation "(" | Name "a" | Punctuation ");" | )~"
           R"~(NameFunctionMagic "r#try!" | Punctuation "(" | Name "b" | Punctuation ");" | Name "a" | )~"
           R"~(Operator "!=" | Name "c")~"},
          {"#![no_std]\n#[cfg_attr(feature = \"std\", derive(serde::Serialize))]",
           R"~(NameDecorator "#![" | NameAttribute "no_std" | NameDecorator "]" | NameDecorator "#[" | )~"
           R"~(NameAttribute "cfg_attr" | Punctuation "(" | NameAttribute "feature" | Operator "=" | )~"
           R"~(LiteralString "\"std\"" | Punctuation "," | NameAttribute "derive" | Punctuation "(" | )~"
           R"~(NameAttribute "serde" | Punctuation "::" | NameAttribute "Serialize" | Punctuation "))" | )~"
           R"~(NameDecorator "]")~"},
          {"let \u0915\u093f\u0924\u093e\u092c = a\u00b7b;",
           R"~(KeywordDeclaration "let" | Name "किताब" | Operator "=" | Name "a·b" | Punctuation ";")~"},
      });
}

// Raw strings: the number of # signs that opens one closes it and marks its escapes and holes.
TEST(RealFilesA, SwiftRawStrings) {
  expectVisible(
      "swift",
      {
          {"##\"x \"# \\#(no) \\##(yes) \\##t\"## + 1",
           R"~(LiteralString "##\"x \"# \\#(no) " | LiteralStringInterpol "\\##(" | Name "yes" | )~"
           R"~(LiteralStringInterpol ")" | LiteralStringEscape "\\##t" | LiteralString "\"##" | Operator "+" | )~"
           R"~(LiteralNumberInteger "1")~"},
          {"###\"\"\"\n\"\"\"## \\###(v)\n\"\"\"###",
           R"~(LiteralString "###\"\"\"\n\"\"\"## " | LiteralStringInterpol "\\###(" | Name "v" | )~"
           R"~(LiteralStringInterpol ")" | LiteralString "\n\"\"\"###")~"},
          {"####\"a\"### b\"#### x", R"~(LiteralString "####\"a\"### b\"####" | Name "x")~"},
          {"##/x/#y/## #/\na+\n/#", R"~(LiteralStringRegex "##/x/#y/##" | LiteralStringRegex "#/\na+\n/#")~"},
          // Identifiers take the identifier-head list: other scripts, marks, emoji.
          {"let \U0001F436 = \u0915\u093f\u0924\u093e\u092c",
           R"~(KeywordDeclaration "let" | Name "🐶" | Operator "=" | Name "किताब")~"},
      });
}

// Interpolated raw strings: as many braces as dollars open and close a hole, a longer run of braces gives its first
// ones to the text; four quotes let three stand inside.
TEST(RealFilesA, CSharpRawInterpolation) {
  expectVisible(
      "c#", {
                {"$$$\"\"\"{{x}} {{{y:N2}}} {{{{z}}}}\"\"\";",
                 R"~(LiteralString "$$$\"\"\"{{x}} " | LiteralStringInterpol "{{{" | Name "y" | )~"
                 R"~(LiteralStringInterpol ":N2}}}" | LiteralString " {" | LiteralStringInterpol "{{{" | Name "z" | )~"
                 R"~(LiteralStringInterpol "}}}" | LiteralString "}\"\"\"" | Punctuation ";")~"},
                {"$$$$\"\"\"{{{x}}} {{{{y}}}}\"\"\"",
                 R"~(LiteralString "$$$$\"\"\"{{{x}}} " | LiteralStringInterpol "{{{{" | Name "y" | )~"
                 R"~(LiteralStringInterpol "}}}}" | LiteralString "\"\"\"")~"},
                {"$$\"\"\"\"\n\"\"\" {{v}}\n\"\"\"\";",
                 R"~(LiteralString "$$\"\"\"\"\n\"\"\" " | LiteralStringInterpol "{{" | Name "v" | )~"
                 R"~(LiteralStringInterpol "}}" | LiteralString "\n\"\"\"\"" | Punctuation ";")~"},
                {"var \u0915\u093f\u0924\u093e\u092c = @class;",
                 R"~(KeywordType "var" | Name "किताब" | Operator "=" | Name "@class" | Punctuation ";")~"},
            });
}

// Multi-dollar strings: as many dollars as open the string make a template, fewer are text.
TEST(RealFilesA, KotlinMultiDollar) {
  expectVisible(
      "kotlin",
      {
          {"$$\"\"\"{\"$ref\": \"$$name\", \"n\": $${n + 1}, \"cost\": \"$$$price\"}\"\"\"",
           R"~(LiteralString "$$\"\"\"{\"$ref\": \"" | LiteralStringInterpol "$$name" | LiteralString "\", \"n\": " | )~"
           R"~(LiteralStringInterpol "$${" | Name "n" | Operator "+" | LiteralNumberInteger "1" | )~"
           R"~(LiteralStringInterpol "}" | LiteralString ", \"cost\": \"$" | LiteralStringInterpol "$$price" | )~"
           R"~(LiteralString "\"}\"\"\"")~"},
          {"$$$\"a $$b $$$c\\n\" + \"$d\"",
           R"~(LiteralString "$$$\"a $$b " | LiteralStringInterpol "$$$c" | LiteralStringEscape "\\n" | )~"
           R"~(LiteralString "\"" | Operator "+" | LiteralString "\"" | LiteralStringInterpol "$d" | )~"
           R"~(LiteralString "\"")~"},
      });
}

// Blocks switched off with #if 0 read as comments, nested conditionals inside them too, up to the #elif, #else or
// #endif that ends them; an #elif 0 keeps them off.
TEST(RealFilesA, CPreprocessorDeadBlocks) {
  const std::string code = "#if 0\nold();\n# if X\n# else\n# endif\n#elif 0 // no\nolder();\n#else\nf();\n#endif\n";
  const std::string want =
      R"~(CommentPreproc "#if" | CommentPreproc "0" | Comment "old();\n# if X\n# else\n# endif\n" | )~"
      R"~(CommentPreproc "#elif" | CommentPreproc "0 " | CommentSingle "// no" | Comment "older();\n" | )~"
      R"~(CommentPreproc "#else" | NameFunction "f" | Punctuation "();" | CommentPreproc "#endif")~";
  expectVisible("c", {{code, want}});
  expectVisible("c++", {{code, want}});
  expectVisible(
      "c", {
               {"#if (0)\nx\n#endif\n#if false\ny\n#endif\n#if 0x1\nz;\n#endif",
                R"~(CommentPreproc "#if" | CommentPreproc "(0)" | Comment "x\n" | CommentPreproc "#endif\n#if" | )~"
                R"~(CommentPreproc "false" | Comment "y\n" | CommentPreproc "#endif\n#if 0x1" | Name "z" | )~"
                R"~(Punctuation ";" | CommentPreproc "#endif")~"},
               {"int \u0915\u093f\u0924\u093e\u092c = 0;", R"~(KeywordType "int" | Name "किताब" | Operator "=" | )~"
                                                           R"~(LiteralNumberInteger "0" | Punctuation ";")~"},
           });
}

// XML literals: elements, attributes, comments and entities, with Scala code in braces; a comparison stays one.
TEST(RealFilesA, ScalaXmlLiterals) {
  expectVisible(
      "scala",
      {
          {"val p = <li class={c}>{n} &amp; more<br/><!-- x --></li>",
           R"~(KeywordDeclaration "val" | Name "p" | Operator "=" | Punctuation "<" | NameTag "li" | )~"
           R"~(NameAttribute "class" | Operator "=" | Punctuation "{" | Name "c" | Punctuation "}>{" | Name "n" | )~"
           R"~(Punctuation "}" | NameEntity "&amp;" | Text " more" | Punctuation "<" | NameTag "br" | )~"
           R"~(Punctuation "/>" | Comment "<!-- x -->" | Punctuation "</" | NameTag "li" | Punctuation ">")~"},
          {"if (a <b) c",
           R"~(Keyword "if" | Punctuation "(" | Name "a" | Operator "<" | Name "b" | Punctuation ")" | )~"
           R"~(Name "c")~"},
          {"def name_=(v: Int) = ()", R"~(KeywordDeclaration "def" | NameFunction "name_=" | Punctuation "(" | )~"
                                      R"~(Name "v" | Operator ":" | NameBuiltin "Int" | Punctuation ")" | )~"
                                      R"~(Operator "=" | Punctuation "()")~"},
      });
}

// Sigils end at the first unescaped closing delimiter (they do not nest); lower-case ones hold #{} holes with code,
// which may hold the delimiter; upper-case ones have neither holes nor escapes.
TEST(RealFilesA, ElixirSigils) {
  expectVisible(
      "elixir",
      {
          {"~r((1\\)(2\\)3) ~s(a #{f(\")\")} b)c",
           R"~(LiteralStringRegex "~r((1\\)(2\\)3)" | LiteralStringOther "~s(a " | LiteralStringInterpol "#{" | )~"
           R"~(NameFunction "f" | Punctuation "(" | LiteralStringDouble "\")\"" | Punctuation ")" | )~"
           R"~(LiteralStringInterpol "}" | LiteralStringOther " b)c")~"},
          {"~S{no #{hole} x", R"~(LiteralStringOther "~S{no #{hole}" | Name "x")~"},
          {"~s'''\na #{x}\n''' <> ~w[a b]a",
           R"~(LiteralStringOther "~s'''\na " | LiteralStringInterpol "#{" | Name "x" | LiteralStringInterpol "}" | )~"
           R"~(LiteralStringOther "\n'''" | Operator "<>" | LiteralStringOther "~w[a b]a")~"},
          {"\u0915\u093f\u0924\u093e\u092c = \u216bx", R"~(Name "किताब" | Operator "=" | Name "Ⅻx")~"},
      });
}

// Bracketing delimiters of Perl's quote-like operators nest to any depth; a bracketed pattern may take its
// replacement in other brackets or between other delimiters, on the next line too.
TEST(RealFilesA, PerlNestedDelimiters) {
  expectVisible(
      "perl", {
                  {"qw{a {b {c} d} e};", R"~(LiteralStringOther "qw{a {b {c} d} e}" | Punctuation ";")~"},
                  {"qr(x(y(z))w)i, q<a<b<c>>d>",
                   R"~(LiteralStringRegex "qr(x(y(z))w)i" | Punctuation "," | LiteralStringOther "q<a<b<c>>d>")~"},
                  {"s{a{1,{2}}}{b{c}}gx; s{a} /b/g;",
                   R"~(LiteralStringRegex "s{a{1,{2}}}{b{c}}gx" | Punctuation ";" | LiteralStringRegex "s{a} /b/g" | )~"
                   R"~(Punctuation ";")~"},
                  {"tr[a-z]\n  [A-Z]; $h{s} = 1",
                   R"~(LiteralStringRegex "tr[a-z]\n  [A-Z]" | Punctuation ";" | )~"
                   R"~(NameVariable "$h" | Punctuation "{" | LiteralString "s" | Punctuation "}" | Operator "=" | )~"
                   R"~(LiteralNumberInteger "1")~"},
              });
}

// Two here-documents opened on one line: the first body comes first, each ends at its own terminator, a quoted
// single one keeps its text uninterpolated.
TEST(RealFilesA, TwoHeredocsOnOneLine) {
  expectVisible(
      "perl",
      {
          {"print <<A, <<'B';\na $x\nA\nb $y\n  B\nx;",
           R"~(NameBuiltin "print" | LiteralStringHeredoc "<<" | LiteralStringDelimiter "A" | Punctuation "," | )~"
           R"~(LiteralStringHeredoc "<<'" | LiteralStringDelimiter "B" | LiteralStringHeredoc "'" | )~"
           R"~(Punctuation ";" | LiteralStringHeredoc "a " | LiteralStringInterpol "$x" | )~"
           R"~(LiteralStringDelimiter "A" | LiteralStringHeredoc "b $y\n" | LiteralStringDelimiter "B" | Name "x" | )~"
           R"~(Punctuation ";")~"},
      });
  expectVisible(
      "ruby",
      {
          {"call(<<~A.strip, <<~'B')\n  a #{x}\n  A\n  b #{y}\n  B\nputs 1",
           R"~(Name "call" | Punctuation "(" | LiteralStringHeredoc "<<~" | LiteralStringDelimiter "A" | )~"
           R"~(Punctuation "." | Name "strip" | Punctuation "," | LiteralStringHeredoc "<<~'" | )~"
           R"~(LiteralStringDelimiter "B" | LiteralStringHeredoc "'" | Punctuation ")" | LiteralStringHeredoc "  a " | )~"
           R"~(LiteralStringInterpol "#{" | Name "x" | LiteralStringInterpol "}" | )~"
           R"~(LiteralStringDelimiter "A" | LiteralStringHeredoc "  b #{y}\n" | LiteralStringDelimiter "B" | )~"
           R"~(NameBuiltin "puts" | LiteralNumberInteger "1")~"},
      });
}

// Identifiers beyond ASCII, by each language's own rule: PHP and Ruby take every character beyond ASCII as a
// letter; Perl (under use utf8), F#, Groovy and Kotlin take letters, letter numbers, marks and connectors;
// Erlang atoms and variables take the Latin-1 letters.
TEST(RealFilesA, UnicodeIdentifiers) {
  const std::string marks = "\u0915\u093f\u0924\u093e\u092c";  // a word with vowel signs (marks)
  expectVisible("php", {{"<?php $" + marks + " = f\u00b7g($\u216bx);",
                         R"~(CommentPreproc "<?php" | NameVariable "$किताब" | Operator "=" | NameFunction "f·g" | )~"
                         R"~(Punctuation "(" | NameVariable "$Ⅻx" | Punctuation ");")~"}});
  expectVisible("ruby", {{marks + " = y\u0301z + \u00fc\u00b7", R"~(Name "किताब" | Operator "=" | Name "y)~"
                                                                "\u0301"
                                                                R"~(z" | Operator "+" | Name "ü·")~"}});
  expectVisible("perl", {{"my $" + marks + " = $\u216bx;",
                          R"~(KeywordDeclaration "my" | NameVariable "$किताब" | Operator "=" | NameVariable "$Ⅻx" | )~"
                          R"~(Punctuation ";")~"}});
  for (const char* lang : {"fsharp", "groovy", "kotlin"}) {
    expectVisible(lang, {{"x = " + marks + " + \u216bx + y\u0301z",
                          R"~(Name "x" | Operator "=" | Name "किताब" | Operator "+" | )~"
                          R"~(Name "Ⅻx" | Operator "+" | Name "y)~"
                          "\u0301"
                          R"~(z")~"}});
  }
  expectVisible("erlang",
                {{"f() -> \u00c4rger = na\u00efve.",
                  R"~(NameFunction "f" | Punctuation "()" | Operator "->" | NameVariable "Ärger" | Operator "=" | )~"
                  R"~(LiteralStringSymbol "naïve" | Punctuation ".")~"}});
}

}  // namespace
}  // namespace tablira
