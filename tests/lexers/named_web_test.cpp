/*
 * Compares the token dumps of short CSS, Dart and HTML snippets with expected strings. Each test
 * passes a language name and a table of snippets to one shared loop, which asks for the dump of a
 * snippet under that name and compares the result as plain text. A dump is a list of token type
 * and quoted text, joined by " | ", so a change in a type, in a token boundary or in the escaping
 * of the text makes a case fail. The cases share no state and can be reordered or extended freely.
 */
#include <gtest/gtest.h>

#include "lexers/registry.h"
#include "lexers/wrappers.h"
#include "token_dump.h"

namespace tablira {
namespace {

// One row of a table, filled by position. The last two members have the same type, so swapping
// them in a row still compiles and shows up only as a failing comparison.
struct Case {
  // Goes only into the failure message, never into the comparison. It must not be null, because it
  // is appended to a std::string.
  const char* what;
  // The rows write this as an ordinary literal, so C++ escapes are resolved before lexing: "\\d"
  // in a row hands the lexer a backslash and a d, and "\n" a real line break.
  std::string code;
  // The rows write this as raw literals, so a backslash here is part of the dump: a quote inside a
  // token reads \" and a line break reads \n. The ~ in the raw delimiter is needed because the
  // dumps contain )" themselves, as in Punctuation ")", which would end a plain raw literal early.
  // Long dumps are split into adjacent literals that the compiler joins, so each piece but the
  // last must end with the " | " separator.
  std::string want;
};

// Walks the table in order and reports each mismatch on its own, so one run shows every failing
// row of a language rather than just the first.
void checkAll(const std::string& lang, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // Lives until the end of the iteration, so a failure below names the language, the row and the
    // snippet, and nothing leaks into the next row. Without it, failures would point at the same
    // line for all rows.
    SCOPED_TRACE(lang + ", " + c.what + ": " + c.code);
    // Whitespace between tokens leaves no entry, but it does keep neighbours apart: "{}" is
    // expected as one Punctuation entry, while "} }" is expected as two. Whitespace inside a
    // larger token stays, as in Text "Fish ". A non-fatal check lets the loop go on.
    EXPECT_EQ(dumpVisible(lang, c.code), c.want);
  }
}

// Many rows depend on where a word stands. In "a{color:red}" the first word is a tag, the second a
// property and the third a value, with no spaces to help. The rows for at-rules add a plain rule
// such as "b {}" or "i {}" at the end, which shows that the lexer is back at selector level after
// the semicolon or the closing brace.
TEST(NamedWebDefinitions, CSS) {
  // The same text may get different types here: --gap is NameVariable where it is declared but
  // Name inside var(). Known functions such as calc give NameBuiltin, others such as my-paint give
  // NameFunction, and a vendor prefix is cut off, so -webkit-box-shadow yields "-webkit-" and
  // "box-shadow".
  checkAll(
      "css",
      {
          {"a rule written without spaces", "a{color:red}",
           R"~(NameTag "a" | Punctuation "{" | Keyword "color" | Punctuation ":" | KeywordConstant "red" | )~"
           R"~(Punctuation "}")~"},
          {"selectors", "ul.nav > li:first-child, #main a::after, input[type=\"text\"] {}",
           R"~(NameTag "ul" | Punctuation "." | NameClass "nav" | Operator ">" | NameTag "li" | Punctuation ":" | )~"
           R"~(NameDecorator "first-child" | Operator "," | Punctuation "#" | NameNamespace "main" | NameTag "a" | )~"
           R"~(Punctuation "::" | NameDecorator "after" | Operator "," | NameTag "input" | Operator "[" | )~"
           R"~(NameTag "type" | Operator "=" | LiteralStringDouble "\"text\"" | Operator "]" | Punctuation "{}")~"},
          {"at-rule ended by a semicolon", "@import url(\"base.css\") screen;\nb {}",
           R"~(Punctuation "@" | Keyword "import" | NameBuiltin "url" | Punctuation "(" | )~"
           R"~(LiteralStringDouble "\"base.css\"" | Punctuation ")" | NameTag "screen" | Punctuation ";" | )~"
           R"~(NameTag "b" | Punctuation "{}")~"},
          {"at-rule with a block of rules", "@media (max-width: 600px) { .x { margin: 0 auto } }\ni {}",
           R"~(Punctuation "@" | Keyword "media" | Operator "(" | NameTag "max-width" | Punctuation ":" | )~"
           R"~(LiteralNumberInteger "600" | KeywordType "px" | Operator ")" | Punctuation "{" | Punctuation "." | )~"
           R"~(NameClass "x" | Punctuation "{" | Keyword "margin" | Punctuation ":" | LiteralNumberInteger "0" | )~"
           R"~(KeywordConstant "auto" | Punctuation "}" | Punctuation "}" | NameTag "i" | Punctuation "{}")~"},
          {"font-face holds declarations", "@font-face { src: url('a.woff2') format(\"woff2\"); }",
           R"~(Punctuation "@" | Keyword "font-face" | Punctuation "{" | Keyword "src" | Punctuation ":" | )~"
           R"~(NameBuiltin "url" | Punctuation "(" | LiteralStringSingle "'a.woff2'" | Punctuation ")" | )~"
           R"~(NameBuiltin "format" | Punctuation "(" | LiteralStringDouble "\"woff2\"" | Punctuation ");" | )~"
           R"~(Punctuation "}")~"},
          {"known, custom and unknown properties", "p { --gap: 4px; width: 50%; zoomy-thing : 1.5em !important; }",
           R"~(NameTag "p" | Punctuation "{" | NameVariable "--gap" | Punctuation ":" | LiteralNumberInteger "4" | )~"
           R"~(KeywordType "px" | Punctuation ";" | Keyword "width" | Punctuation ":" | LiteralNumberInteger "50" | )~"
           R"~(KeywordType "%" | Punctuation ";" | Name "zoomy-thing" | Punctuation ":" | LiteralNumberFloat "1.5" | )~"
           R"~(KeywordType "em" | CommentPreproc "!important" | Punctuation ";" | Punctuation "}")~"},
          {"functions and nested parentheses", "p { width: calc((100% - var(--gap)) * 2); color: rgb(0 0 0 / .5) }",
           R"~(NameTag "p" | Punctuation "{" | Keyword "width" | Punctuation ":" | NameBuiltin "calc" | )~"
           R"~(Punctuation "((" | LiteralNumberInteger "100" | KeywordType "%" | Operator "-" | NameBuiltin "var" | )~"
           R"~(Punctuation "(" | Name "--gap" | Punctuation "))" | Operator "*" | LiteralNumberInteger "2" | )~"
           R"~(Punctuation ");" | Keyword "color" | Punctuation ":" | NameBuiltin "rgb" | Punctuation "(" | )~"
           R"~(LiteralNumberInteger "0" | LiteralNumberInteger "0" | LiteralNumberInteger "0" | Operator "/" | )~"
           R"~(LiteralNumberFloat ".5" | Punctuation ")" | Punctuation "}")~"},
          {"colours, addresses and vendor prefixes",
           "div { background: #fff url(img/a.png) no-repeat; -webkit-box-shadow: none; fill: my-paint(x) }",
           R"~(NameTag "div" | Punctuation "{" | Keyword "background" | Punctuation ":" | LiteralNumberHex "#fff" | )~"
           R"~(NameBuiltin "url" | Punctuation "(" | LiteralStringOther "img/a.png" | Punctuation ")" | )~"
           R"~(KeywordConstant "no-repeat" | Punctuation ";" | KeywordPseudo "-webkit-" | Keyword "box-shadow" | )~"
           R"~(Punctuation ":" | KeywordConstant "none" | Punctuation ";" | Keyword "fill" | Punctuation ":" | )~"
           R"~(NameFunction "my-paint" | Punctuation "(" | Name "x" | Punctuation ")" | Punctuation "}")~"},
          {"comments and keyframe steps", "/* a */ @keyframes k { 50% { opacity: .6 /* b */ } }",
           R"~(Comment "/* a */" | Punctuation "@" | Keyword "keyframes" | NameTag "k" | Punctuation "{" | )~"
           R"~(LiteralNumberInteger "50" | KeywordType "%" | Punctuation "{" | Keyword "opacity" | )~"
           R"~(Punctuation ":" | LiteralNumberFloat ".6" | Comment "/* b */" | Punctuation "}" | Punctuation "}")~"},
      });
}

// Strings are split around their holes: 'Hi $name, ${a + b.length}!' gives string text, a "$"
// entry, the name, more text, then "${", ordinary code tokens and "}", after which the string must
// resume with "!'". Raw strings stay in one piece, and in a triple-quoted string the single quotes
// around "hi" must not close it.
TEST(NamedWebDefinitions, Dart) {
  checkAll(
      "dart",
      {
          {"interpolation", "print('Hi $name, ${a + b.length}!');",
           R"~(Name "print" | Punctuation "(" | LiteralStringSingle "'Hi " | LiteralStringInterpol "$" | Name "name" | )~"
           R"~(LiteralStringSingle ", " | LiteralStringInterpol "${" | Name "a" | Operator "+" | Name "b" | )~"
           R"~(Punctuation "." | Name "length" | LiteralStringInterpol "}" | LiteralStringSingle "!'" | )~"
           R"~(Punctuation ");")~"},
          {"raw strings keep $ and backslashes", "var re = r'^\\d+$'; var t = r\"\"\"a\n$b\"\"\";",
           R"~(KeywordDeclaration "var" | Name "re" | Operator "=" | LiteralStringSingle "r'^\\d+$'" | )~"
           R"~(Punctuation ";" | KeywordDeclaration "var" | Name "t" | Operator "=" | )~"
           R"~(LiteralStringDouble "r\"\"\"a\n$b\"\"\"" | Punctuation ";")~"},
          {"triple-quoted strings span lines", "s = \"\"\"\nsay \"hi\" to ${user.name}\\n\n\"\"\";",
           R"~(Name "s" | Operator "=" | LiteralStringDouble "\"\"\"\nsay \"hi\" to " | LiteralStringInterpol "${" | )~"
           R"~(Name "user" | Punctuation "." | Name "name" | LiteralStringInterpol "}" | LiteralStringEscape "\\n" | )~"
           R"~(LiteralStringDouble "\n\"\"\"" | Punctuation ";")~"},
          {"imports", "import 'package:http/http.dart' as http show get, post;\nimport \"a.dart\" hide B;\nint x;",
           R"~(Keyword "import" | LiteralStringSingle "'package:http/http.dart'" | Keyword "as" | Name "http" | )~"
           R"~(Keyword "show" | Name "get" | Punctuation "," | Name "post" | Punctuation ";" | Keyword "import" | )~"
           R"~(LiteralStringDouble "\"a.dart\"" | Keyword "hide" | Name "B" | Punctuation ";" | KeywordType "int" | )~"
           R"~(Name "x" | Punctuation ";")~"},
          {"class declarations", "abstract class Shape<T> extends Base with Named implements Comparable<T> {}",
           R"~(KeywordDeclaration "abstract" | KeywordDeclaration "class" | NameClass "Shape" | Operator "<" | )~"
           R"~(Name "T" | Operator ">" | KeywordDeclaration "extends" | Name "Base" | KeywordDeclaration "with" | )~"
           R"~(Name "Named" | KeywordDeclaration "implements" | Name "Comparable" | Operator "<" | Name "T" | )~"
           R"~(Operator ">" | Punctuation "{}")~"},
          {"labels and named arguments", "outer: for (final x in xs) { f(x, pad: 2); continue outer; }",
           R"~(NameLabel "outer:" | Keyword "for" | Punctuation "(" | KeywordDeclaration "final" | Name "x" | )~"
           R"~(Keyword "in" | Name "xs" | Punctuation ")" | Punctuation "{" | Name "f" | Punctuation "(" | )~"
           R"~(Name "x" | Punctuation "," | NameLabel "pad:" | LiteralNumber "2" | Punctuation ");" | )~"
           R"~(Keyword "continue" | Name "outer" | Punctuation ";" | Punctuation "}")~"},
          {"comments, block comments nest", "/// Doc.\nx /* a /* b */ c */ y; // end",
           R"~(CommentSingle "/// Doc.\n" | Name "x" | CommentMultiline "/* a /* b */ c */" | Name "y" | )~"
           R"~(Punctuation ";" | CommentSingle "// end")~"},
          {"numbers, constants and annotations", "@override\nbool get ok => n != 0xFF_FF && r < 1.5e3 || null == true;",
           R"~(NameDecorator "@override" | KeywordType "bool" | KeywordDeclaration "get" | Name "ok" | )~"
           R"~(Operator "=>" | Name "n" | Operator "!=" | LiteralNumberHex "0xFF_FF" | Operator "&&" | Name "r" | )~"
           R"~(Operator "<" | LiteralNumber "1.5e3" | Operator "||" | KeywordConstant "null" | Operator "==" | )~"
           R"~(KeywordConstant "true" | Punctuation ";")~"},
          {"escapes and stray dollars", "'tab\\t:\\u{1F600}:\\$5 $ end'",
           R"~(LiteralStringSingle "'tab" | LiteralStringEscape "\\t" | LiteralStringSingle ":" | )~"
           R"~(LiteralStringEscape "\\u{1F600}" | LiteralStringSingle ":" | LiteralStringEscape "\\$" | )~"
           R"~(LiteralStringSingle "5 $ end'")~"},
      });
}

// Script and style bodies must come out as tokens of the embedded language, and the closing tag
// must bring the lexer back to HTML. Since touching entries of one type are joined, the semicolon
// of "let n = 1;" and the "</" after it appear as a single Punctuation ";</", across the border
// between the two languages.
TEST(NamedWebDefinitions, HTML) {
  // Markup characters count only in the right company: in "1 < 2 & 3" both are followed by a
  // space, so the whole run stays one Text entry, while "&amp;" and "&#33;" become entities.
  // Likewise the "--" inside the comment does not end it, as only "-->" does. Attribute values
  // keep their quotes in the token, and a bare attribute such as download has no Operator after
  // it.
  checkAll(
      "html",
      {
          {"doctype and comment", "<!DOCTYPE html>\n<!-- a -- note -->",
           R"~(CommentPreproc "<!DOCTYPE html>" | Comment "<!-- a -- note -->")~"},
          {"attributes quoted, unquoted and bare; entities",
           "<a href=\"/x\" target=_blank data-n='1' download>Fish &amp; chips&#33;</a>",
           R"~(Punctuation "<" | NameTag "a" | NameAttribute "href" | Operator "=" | LiteralString "\"/x\"" | )~"
           R"~(NameAttribute "target" | Operator "=" | LiteralString "_blank" | NameAttribute "data-n" | )~"
           R"~(Operator "=" | LiteralString "'1'" | NameAttribute "download" | Punctuation ">" | Text "Fish " | )~"
           R"~(NameEntity "&amp;" | Text " chips" | NameEntity "&#33;" | Punctuation "</" | NameTag "a" | )~"
           R"~(Punctuation ">")~"},
          {"self-closing and spaced closing tags", "<br/><IMG SRC = 'a.png' /></ P >",
           R"~(Punctuation "<" | NameTag "br" | Punctuation "/><" | NameTag "IMG" | NameAttribute "SRC" | )~"
           R"~(Operator "=" | LiteralString "'a.png'" | Punctuation "/></" | NameTag "P" | Punctuation ">")~"},
          {"inline script", "<p>Hi</p><script type=\"module\">let n = 1;</script>",
           R"~(Punctuation "<" | NameTag "p" | Punctuation ">" | Text "Hi" | Punctuation "</" | NameTag "p" | )~"
           R"~(Punctuation "><" | NameTag "script" | NameAttribute "type" | Operator "=" | )~"
           R"~(LiteralString "\"module\"" | Punctuation ">" | KeywordDeclaration "let" | NameOther "n" | )~"
           R"~(Operator "=" | LiteralNumberInteger "1" | Punctuation ";</" | NameTag "script" | Punctuation ">")~"},
          {"inline style", "<style>\n  p > a { color: #c00 }\n</style>",
           R"~(Punctuation "<" | NameTag "style" | Punctuation ">" | NameTag "p" | Operator ">" | NameTag "a" | )~"
           R"~(Punctuation "{" | Keyword "color" | Punctuation ":" | LiteralNumberHex "#c00" | Punctuation "}" | )~"
           R"~(Punctuation "</" | NameTag "style" | Punctuation ">")~"},
          {"text with a lone ampersand and less-than", "<b>1 < 2 & 3</b>",
           R"~(Punctuation "<" | NameTag "b" | Punctuation ">" | Text "1 < 2 & 3" | Punctuation "</" | )~"
           R"~(NameTag "b" | Punctuation ">")~"},
      });
}

}  // namespace
}  // namespace tablira
