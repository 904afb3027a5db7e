// The definitions registered in code from rule files: templates laid over a host (ERB, Genshi, Svelte), and
// languages whose rules hand parts to other definitions (code blocks by their language, interpolations).
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "lexers/registry.h"
#include "lexers/wrappers.h"
#include "token_dump.h"

namespace tablira {
namespace {

// The expected strings show how dumpVisible treats tokens: neighbours of one type are joined
// first, then tokens holding only blanks are dropped. That is why "}>{" is a single entry, while
// the SCSS row lists ";" and "}" apart, as a dropped space stood between them. Blanks inside a
// longer token stay, as in "\"a ".
TEST(BuiltinDefinitions, ConstructsGetTheirTokens) {
  struct Case {
    std::string lang, text, tokens;
  };
  // Adjacent raw strings join into one, so a long row can break after any " | ". The Raku row
  // needs the R"~( delimiter because its comment token contains )" and would end a plain R"(
  // string early.
  const Case cases[] = {
      // Templates: the host's markup around the template's tags, both coloured.
      {"ERB", "<b><%= x %></b><%# note %>",
       R"(Punctuation "<" | NameTag "b" | Punctuation ">" | CommentPreproc "<%=" | Name "x" | CommentPreproc "%>" | )"
       R"(Punctuation "</" | NameTag "b" | Punctuation ">" | CommentMultiline "<%# note %>")"},
      {"ERB", "% if a\n<%% x -%>",
       R"(CommentPreproc "%" | Keyword "if" | Name "a" | LiteralStringEscape "<%%" | Text " x -%>")"},
      {"Svelte", "<p class=\"a {b}\" on:click={go}>{#if c}x{/if}</p>",
       R"(Punctuation "<" | NameTag "p" | NameAttribute "class" | Operator "=" | LiteralString "\"a " | )"
       R"(Punctuation "{" | NameOther "b" | Punctuation "}" | LiteralString "\"" | Keyword "on" | Punctuation ":" | )"
       R"(NameAttribute "click" | Operator "=" | Punctuation "{" | NameOther "go" | Punctuation "}>{" | )"
       R"(Keyword "#if" | NameOther "c" | Punctuation "}" | Text "x" | Punctuation "{" | Keyword "/if" | )"
       R"(Punctuation "}</" | NameTag "p" | Punctuation ">")"},
      // TypeScript and SCSS bodies, which the host would give to JavaScript and CSS.
      {"Svelte", "<script lang=\"ts\">let k: keyof T;</script>{k}",
       R"(Punctuation "<" | NameTag "script" | NameAttribute "lang" | Operator "=" | LiteralString "\"ts\"" | )"
       R"(Punctuation ">" | KeywordDeclaration "let" | NameOther "k" | Operator ":" | KeywordType "keyof" | )"
       R"(NameOther "T" | Punctuation ";</" | NameTag "script" | Punctuation ">{" | NameOther "k" | Punctuation "}")"},
      {"Svelte", "<style lang=\"scss\">a { b { color: $c; } }</style>",
       R"(Punctuation "<" | NameTag "style" | NameAttribute "lang" | Operator "=" | LiteralString "\"scss\"" | )"
       R"(Punctuation ">" | NameTag "a" | Punctuation "{" | NameTag "b" | Punctuation "{" | NameProperty "color" | )"
       R"(Punctuation ":" | NameVariable "$c" | Punctuation ";" | Punctuation "}" | Punctuation "}</" | )"
       R"(NameTag "style" | Punctuation ">")"},
      {"Genshi HTML", "<li py:for=\"x in xs\">$x</li>",
       R"(Punctuation "<" | NameTag "li" | Keyword "py:for" | Operator "=" | LiteralString "\"" | Name "x" | )"
       R"(OperatorWord "in" | Name "xs" | LiteralString "\"" | Punctuation ">" | LiteralStringInterpol "$" | )"
       R"(Name "x" | Punctuation "</" | NameTag "li" | Punctuation ">")"},
      {"Genshi Text", "#for x in xs\n${x}\n#end\n",
       R"(Keyword "#for" | Name "x" | OperatorWord "in" | Name "xs" | LiteralStringInterpol "${" | Name "x" | )"
       R"(LiteralStringInterpol "}" | Keyword "#end")"},
      // Code blocks coloured by the language they name.
      {"reStructuredText", ".. code-block:: python\n\n   x = 1\n\nText ``y``.\n",
       R"(Punctuation ".." | OperatorWord "code-block" | Punctuation "::" | Keyword "python" | Name "x" | )"
       R"(Operator "=" | LiteralNumberInteger "1" | Text "Text " | LiteralStringBacktick "``y``" | Text ".\n")"},
      {"Markless", ":: python\nx = 1\n::\n",
       R"(Punctuation "::" | NameLabel "python" | Name "x" | Operator "=" | LiteralNumberInteger "1" | )"
       R"(Punctuation "::")"},
      // Nesting and interpolation.
      {"Raku", "q{a {b} c} #`(x (y) z) rx/ \"/\" /;",
       R"~(LiteralStringAffix "q" | LiteralString "{a {b} c}" | CommentMultiline "#`(x (y) z)" | )~"
       R"(LiteralStringAffix "rx" | LiteralStringRegex "/ " | LiteralString "\"/\"" | LiteralStringRegex " /" | )"
       R"(Punctuation ";")"},
      {"Haxe", "'a ${b + 1} $c' #if js",
       R"(LiteralStringSingle "'a " | LiteralStringInterpol "${" | Name "b" | Operator "+" | )"
       R"(LiteralNumberInteger "1" | LiteralStringInterpol "}" | LiteralStringInterpol "$" | Name "c" | )"
       R"(LiteralStringSingle "'" | CommentPreproc "#if" | CommentPreproc "js")"},
      {"Caddyfile", "example.com {\n\treverse_proxy /api/* localhost:9000\n}\n",
       R"(NameTag "example.com" | Punctuation "{" | Keyword "reverse_proxy" | LiteralStringOther "/api/*" | )"
       R"(LiteralString "localhost:9000" | Punctuation "}")"},
      {"Gemtext", "=> gemini://a.org/ Home\n",
       R"(Keyword "=>" | LiteralStringOther "gemini://a.org/" | NameTag "Home")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang + ": " + c.text);
    EXPECT_EQ(dumpVisible(c.lang, c.text), c.tokens);
  }
}

// Unterminated constructs and long runs of one character end in time: no rule backtracks over the rest of the text
// on each of its characters.
TEST(BuiltinDefinitions, LongHostileInputsEndInTime) {
  // The opener starts a construct that the text after it leaves open. The shared body has no
  // quote, closing brace or angle bracket, so a new opener that ends on another mark must be
  // checked against the body's characters.
  struct Case {
    std::string lang, opener;
  };
  const Case cases[] = {
      {"ERB", "<%= \""},
      {"Caddyfile", "a {\n\trespond \""},
      {"Caddyfile Directives", "header <<EOF\n"},
      {"Gemtext", "```python\n"},
      {"Genshi Text", "${"},
      {"Genshi HTML", "<?python "},
      {"Genshi", "<xi:include href=\""},
      {"Haxe", "'${"},
      {"Markless", ":: lisp\n"},
      {"Raku", "qq:to/END/;\n"},
      {"Raku", "#`{"},
      {"reStructuredText", "x::\n\n  "},
      {"Svelte", "<a on:click={"},
      {"Svelte", "<script lang=\"ts\" a=\""},
  };
  // Ten rounds of a 10-byte prefix and 9,989 x's give 99,990 bytes. The prefix mixes characters
  // that open constructs or mark emphasis in several of these languages, and its newline also
  // exercises rules that work line by line.
  const std::string filler(100'000 / 10, 'x');
  std::string body;
  for (int i = 0; i < 10; ++i) body += "ab *c` {$\n" + filler.substr(0, filler.size() - 11);
  for (const Case& c : cases) {
    // Each row runs three texts: its opener with the body, its first character repeated, and a run
    // of asterisks. The repeated character makes a rule try to start at each position, which is
    // where quadratic scanning shows. The braced list lives until the loop ends, so holding a
    // reference to its strings is valid.
    for (const std::string& text : {c.opener + body, std::string(100'000, c.opener[0]), std::string(100'000, '*')}) {
      // Only the first 12 bytes go into the trace, or a failure would print the whole 100,000.
      SCOPED_TRACE(c.lang + " " + text.substr(0, 12));
      LexerPtr lexer = globalRegistry().getShared(c.lang);
      ASSERT_TRUE(lexer);
      // The clock starts after the lookup, so the limit covers tokenise and the pulling of tokens.
      // steady_clock does not jump when the system time is changed.
      const auto start = std::chrono::steady_clock::now();
      auto it = Coalesce(lexer)->tokenise(text);
      ASSERT_TRUE(it);
      std::size_t size = 0;
      // The tokens have to be drained to the end, since an iterator may do its matching inside
      // next(), and stopping early would leave that work untimed.
      for (Token t = (*it)->next(); !t.isEOF(); t = (*it)->next()) size += t.Value.size();
      // At least, not exactly: a lexer may add a final newline. A smaller sum means text was lost,
      // because these inputs hold no carriage return that normalising could remove.
      EXPECT_GE(size, text.size());
      // The limit applies to each text separately and is compared after the last token, so it
      // reports a slow run but does not interrupt one.
      EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    }
  }
}

}  // namespace
}  // namespace tablira
