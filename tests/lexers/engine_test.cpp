#include <gtest/gtest.h>

#include "lexers/regex_lexer.h"
#include "lexers/registry.h"
#include "lexers/wrappers.h"
#include "token_dump.h"

namespace tablira {
namespace {

using T = TokenType;

std::shared_ptr<RegexLexer> makeLexer(Rules rules, Config config = {}) {
  if (config.Name.empty()) config.Name = "Test";
  return std::make_shared<RegexLexer>(config, [rules] { return Result<Rules>(rules); });
}

// A tiny language: words, numbers, spaces, "(" pushes "paren", ")" pops; strings run to the quote.
Rules tinyRules() {
  Rules r;
  r["root"] = {
      {R"(\s+)", token(T::TextWhitespace), nullptr},
      {R"(\d+)", token(T::LiteralNumberInteger), nullptr},
      {R"(\w+)", token(T::Name), nullptr},
      {R"(\()", token(T::Punctuation), push({"paren"})},
      {R"(")", token(T::LiteralString), push({"string"})},
  };
  r["paren"] = {
      {R"(\))", token(T::Punctuation), pop(1)},
      includeRule("root"),
  };
  r["string"] = {
      {R"(")", token(T::LiteralString), pop(1)},
      {R"([^"\n]+)", token(T::LiteralString), nullptr},
  };
  return r;
}

TEST(Engine, TokenisesAndResetsAtUnterminatedLines) {
  auto lexer = makeLexer(tinyRules());
  struct Case {
    std::string in;
    std::string want;
  } cases[] = {
      {"ab 12", R"(Name "ab" | TextWhitespace " " | LiteralNumberInteger "12")"},
      {"(a)", R"~(Punctuation "(" | Name "a" | Punctuation ")")~"},
      // No rule takes ")" at top level, nor "€": one Error token per code point.
      {")\xE2\x82\xAC", R"~(Error ")" | Error "€")~"},
      // The string never closes: the line feed silently returns to "root".
      {"\"ab\nc", R"(LiteralString "\"" | LiteralString "ab" | TextWhitespace "\n" | Name "c")"},
      // CR LF and lone CR become LF before anything else.
      {"a\r\nb\rc", R"(Name "a" | TextWhitespace "\n" | Name "b" | TextWhitespace "\n" | Name "c")"},
      // Bad bytes arrive as U+FFFD.
      {"a\xFF", "Name \"a\" | Error \"\xEF\xBF\xBD\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(dumpTokenise(*lexer, c.in), c.want);
  }
  // Without line-ending normalisation the carriage return stays (and no rule takes it outside \s).
  EXPECT_EQ(dumpTokenise(*lexer, "a\r\nb", TokeniseOptions{"root", false, false}),
            R"(Name "a" | TextWhitespace "\r\n" | Name "b")");
}

TEST(Engine, PreparationErrorsAreKept) {
  Rules noRoot;
  noRoot["main"] = {{"x", token(T::Text), nullptr}};
  auto lexer = makeLexer(noRoot);
  EXPECT_EQ(dumpTokenise(*lexer, "x"), "error: no \"root\" state");
  EXPECT_EQ(dumpTokenise(*lexer, "x"), "error: no \"root\" state");

  struct Case {
    Rules rules;
    std::string want;
  } cases[] = {
      {{{"root", {{"a", nullptr, nullptr}, {"(", token(T::Text), nullptr}}}},
       "failed to compile rule root.1: missing closing parenthesis at offset 11"},
      {{{"root", {includeRule("nowhere")}}}, "invalid include state \"nowhere\""},
      {{{"root", {{"a", nullptr, combined({"root", "gone"})}}}}, "invalid combine state \"gone\""},
      {{{"root", {{"(a)(b)(c)", bygroups({token(T::Text), token(T::Text)}), nullptr}}}},
       "Test: root: (a)(b)(c): number of groups 3 does not match number of emitters 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    auto l = makeLexer(c.rules);
    EXPECT_EQ(dumpTokenise(*l, "abc"), "error: " + c.want);
  }

  auto failing = std::make_shared<RegexLexer>(Config{.Name = "Broken"},
                                              [] { return Result<Rules>(Error(ErrorKind::NotFound, "bad file")); });
  EXPECT_EQ(dumpTokenise(*failing, "x"), "error: Broken: failed to compile rules: bad file");
}

TEST(Engine, FlagsAndExpressions) {
  EXPECT_EQ(ruleFlags(Config{}), "m");
  EXPECT_EQ(ruleFlags(Config{.CaseInsensitive = true, .DotAll = true}), "mis");
  EXPECT_EQ(ruleFlags(Config{.CaseInsensitive = true, .DotAll = true, .NotMultiline = true}), "is");
  EXPECT_EQ(ruleFlags(Config{.NotMultiline = true}), "");
  EXPECT_EQ(ruleExpression("mi", "a|b"), "\\G(?mi)(?:a|b)");
  EXPECT_EQ(ruleExpression("", "a|b"), "\\G(?:a|b)");

  // "i" ignores case, "s" lets the dot cross lines, "m" makes ^ match after a line feed.
  Rules r;
  r["root"] = {{"^key.x", token(T::Keyword), nullptr}, {"\\s|.", token(T::Text), nullptr}};
  auto plain = makeLexer(r);
  auto dotAll = makeLexer(r, Config{.Name = "S", .CaseInsensitive = true, .DotAll = true});
  EXPECT_EQ(dumpTokenise(*plain, "KEY\nx"), R"(Text "K" | Text "E" | Text "Y" | Text "\n" | Text "x")");
  EXPECT_EQ(dumpTokenise(*dotAll, "KEY\nx"), R"(Keyword "KEY\nx")");
}

TEST(Engine, FinalLineFeedIsAppendedButNeverYieldedAlone) {
  Rules r;
  r["root"] = {
      {"//[^\\n]*\\n", token(T::CommentSingle), nullptr},
      {"\\w+", token(T::Name), nullptr},
      {"\\n", token(T::TextWhitespace), nullptr},
      {" ", token(T::TextWhitespace), nullptr},
      {"\\{", token(T::Punctuation), nullptr},
      {"<(.*?)>", bygroups({usingSelf("root")}), nullptr},
  };
  auto lexer = makeLexer(r, Config{.Name = "NL", .EnsureNL = true});
  EXPECT_EQ(dumpTokenise(*lexer, "x"), R"(Name "x")");
  EXPECT_EQ(dumpTokenise(*lexer, ""), "");
  EXPECT_EQ(dumpTokenise(*lexer, "x\n"), R"(Name "x" | TextWhitespace "\n")");
  // A match that began before the appended line feed keeps it.
  EXPECT_EQ(dumpTokenise(*lexer, "x //c"), R"(Name "x" | TextWhitespace " " | CommentSingle "//c\n")");
  // Nested tokenising appends nothing.
  EXPECT_EQ(dumpTokenise(*lexer, "<a b>"), R"(Name "a" | TextWhitespace " " | Name "b")");
}

TEST(Engine, MutatorsMoveTheStack) {
  // Each state names itself in its token, so the dump shows where the machine is.
  Rules r;
  r["root"] = {
      {"a", token(T::Name), push({"x"})},
      {"b", token(T::Name), push({"x", "y"})},
      {"\\s", token(T::Text), nullptr},
  };
  r["x"] = {{"p", token(T::Keyword), pop(1)},
            {"P", token(T::Keyword), pop(2)},
            {"d", token(T::Keyword), push()},
            {"r", token(T::Keyword), push({"#pop", "y"})},
            {"\\w", token(T::Keyword), nullptr}};
  r["y"] = {{"p", token(T::Operator), pop(1)}, {"P", token(T::Operator), pop(2)}, {"\\w", token(T::Operator), nullptr}};
  auto lexer = makeLexer(r);
  struct Case {
    std::string in;
    std::string want;
  } cases[] = {
      // push with two states: "y" on top of "x"; pop 2 leaves root.
      {"bzPa", R"(Name "b" | Operator "z" | Operator "P" | Name "a")"},
      // "#pop" then "y" replaces "x" by "y".
      {"arzp", R"(Name "a" | Keyword "r" | Operator "z" | Operator "p")"},
      // push() duplicates "x": one pop still leaves "x".
      {"adpzp", R"(Name "a" | Keyword "d" | Keyword "p" | Keyword "z" | Keyword "p")"},
      // Popping the last state ends tokenising: the rest is one Error token.
      {"aPx y", R"(Name "a" | Keyword "P" | Error "x y")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(dumpTokenise(*lexer, c.in), c.want);
  }
}

TEST(Engine, IncludeAndCombinedShareRules) {
  Rules r;
  r["root"] = {{"\\(", token(T::Punctuation), combined({"inner", "words"})}, includeRule("words")};
  r["inner"] = {{"\\)", token(T::Punctuation), pop(1)}, {"\\d+", token(T::LiteralNumber), nullptr}};
  r["words"] = {{"[a-z]+", token(T::Name), nullptr}, {" ", token(T::Text), nullptr}};
  auto lexer = makeLexer(r);
  EXPECT_EQ(dumpTokenise(*lexer, "ab (1 cd) e"),
            R"(Name "ab" | Text " " | Punctuation "(" | LiteralNumber "1" | Text " " | Name "cd" | )"
            R"~(Punctuation ")" | Text " " | Name "e")~");
  ASSERT_TRUE(lexer->prepare().ok());
  const CompiledRules& compiled = lexer->compiledRules();
  const int combinedState = compiled.find("__combined_inner__words");
  ASSERT_GE(combinedState, 0);
  EXPECT_EQ(compiled.States[combinedState]->Rules.size(), 4u);
  EXPECT_EQ(compiled.States[compiled.find("root")]->Rules.size(), 3u);

  Rules loop;
  loop["root"] = {includeRule("a")};
  loop["a"] = {includeRule("root")};
  EXPECT_EQ(dumpTokenise(*makeLexer(loop), "x"), "error: Test: recursive include of state \"a\"");
}

TEST(Engine, RunTimeFailuresEndTheStreamWithAnErrorToken) {
  Rules r;
  r["root"] = {
      {"u", usingLexer("NoSuchLexer"), nullptr},
      {"p", token(T::Name), pop(3)},
      {"(?=z)", nullptr, push({"root"})},  // an empty match that only grows the stack: a broken definition
      {"\\w", token(T::Name), nullptr},
  };
  auto lexer = makeLexer(r);
  LexerRegistry registry;
  registry.registerLexer(lexer);
  EXPECT_EQ(dumpTokenise(*lexer, "abu cd"), R"(Name "a" | Name "b" | Error "u cd")");
  EXPECT_EQ(dumpTokenise(*lexer, "ap cd"), R"(Name "a" | Error "p cd")");
  EXPECT_EQ(dumpTokenise(*lexer, "az"), R"(Name "a" | Error "z")");
}

TEST(Engine, EmittersByGroupsAndNestedLexers) {
  Rules inner;
  inner["root"] = {{"\\d+", token(T::LiteralNumber), nullptr}, {"[^\\d]+", token(T::Other), nullptr}};
  // EnsureNL: a final line feed would be added if the nested lexers tokenised at top level ("c" then ran across it).
  auto numbers = makeLexer(inner, Config{.Name = "Numbers", .Aliases = {"num"}, .EnsureNL = true});

  Rules outer;
  outer["root"] = {
      {"(\\w+)(=)(\\S+)", bygroups({token(T::NameAttribute), token(T::Operator), usingLexer("NUM")}), nullptr},
      {"<(\\w+):([^>]*)>", usingByGroup(1, 2, {token(T::NameTag), token(T::LiteralString)}), nullptr},
      {"\\s+", token(T::Text), nullptr},
  };
  auto lexer = makeLexer(outer);
  LexerRegistry registry;
  registry.registerLexer(numbers);
  registry.registerLexer(lexer);
  EXPECT_EQ(dumpTokenise(*lexer, "x=a1"), R"(NameAttribute "x" | Operator "=" | Other "a" | LiteralNumber "1")");
  EXPECT_EQ(dumpTokenise(*lexer, "<num:b2> <zz:b2> <num:c>"),
            R"(NameTag "num" | Other "b" | LiteralNumber "2" | Text " " | NameTag "zz" | LiteralString "b2" | )"
            R"(Text " " | NameTag "num" | Other "c")");
  EXPECT_EQ(dumpTokenise(*lexer, "x=c"), R"(NameAttribute "x" | Operator "=" | Other "c")");

  auto remapped =
      TypeRemappingLexer(numbers, {{T::Other, T::LiteralString, {}}, {T::LiteralNumber, T::Keyword, {"7"}}});
  EXPECT_EQ(dumpTokenise(*remapped, "a7b8"),
            R"(LiteralString "a" | Keyword "7" | LiteralString "b" | LiteralNumber "8")");
}

TEST(Engine, NestingOfNestedLexersIsBounded) {
  // Blocks in blocks, each block's inside tokenised again by the same definition: as deep as the text nests.
  Rules rules;
  rules["root"] = {
      {R"((\{)((?:[^{}]++|\{(?2)\})*+)(\}))",
       bygroups({token(T::Punctuation), usingSelf("root"), token(T::Punctuation)}), nullptr},
      {R"(\w+)", token(T::Name), nullptr},
      {R"([{}])", token(T::Text), nullptr},
  };
  auto lexer = makeLexer(rules);
  EXPECT_EQ(dumpTokenise(*lexer, "{a{b}}"),
            R"(Punctuation "{" | Name "a" | Punctuation "{" | Name "b" | Punctuation "}" | Punctuation "}")");

  // Deeper than any code nests, the inside is one Text token; the stack is never exhausted.
  const int depth = 20000;
  const std::string deep = std::string(depth, '{') + "x" + std::string(depth, '}');
  auto it = lexer->tokenise(deep);
  ASSERT_TRUE(it.ok());
  std::string spelled;
  int punctuation = 0;
  for (const Token& t : collectTokens(**it)) {
    spelled += t.Value;
    if (t.Type == T::Punctuation) ++punctuation;
  }
  EXPECT_TRUE(spelled == deep) << "the tokens do not spell the text";
  EXPECT_GT(punctuation, 2 * 32);
  EXPECT_LT(punctuation, 2 * 1000);
}

TEST(Engine, CoalesceMergesRunsUpToTheLimit) {
  Rules r;
  r["root"] = {{"\\w", token(T::Text), nullptr},
               {";", token(T::Punctuation), nullptr},
               {"(x)()", bygroups({token(T::Text), token(T::Text)}), nullptr}};
  auto lexer = Coalesce(makeLexer(r));
  EXPECT_EQ(dumpTokenise(*lexer, "ab;"), R"(Text "ab" | Punctuation ";")");

  auto it = lexer->tokenise(std::string(9000, 'a'));
  ASSERT_TRUE(it);
  std::vector<Token> tokens = collectTokens(**it);
  ASSERT_EQ(tokens.size(), 2u);
  EXPECT_EQ(tokens[0].Value.size(), CoalesceLimit);
  EXPECT_EQ(tokens[1].Value.size(), 9000 - CoalesceLimit);
}

TEST(Engine, FirstByteFilterNeverRefusesAMatch) {
  // With Unicode properties \d, \s and \w also match non-ASCII characters: the filter must let their first bytes
  // through, and may refuse an ASCII byte only when no match can start with it.
  struct Case {
    std::string pattern;
    std::string subject;
    bool matches;
  } cases[] = {
      {R"(\d+)", "42", true},
      {R"(\d+)", "x", false},
      {R"(\d+)", "\xD9\xA3", true},  // ARABIC-INDIC DIGIT THREE
      {R"([^\W\d]\w*)", "_a1", true},
      {R"([^\W\d]\w*)", "1a", false},
      {R"([^\W\d]\w*)", "\xC3\xA9t\xC3\xA9", true},  // été
      {R"(\s+)", " ", true},
      {R"(\s+)", "\xE2\x80\x83", true},  // EM SPACE
      {R"(\s+)", "(", false},
      {R"(\bif\b)", "if", true},
      {R"((?i)k)", "\xE2\x84\xAA", true},  // KELVIN SIGN
      {R"((?i)[a-z]+)", "Q", true},
      {R"(IN|in)", "in", true},               // one first byte for PCRE2, caseless
      {R"([[:alpha:]]+)", "\xCE\xB1", true},  // α
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern + " at " + c.subject);
    auto re = Regex::compileAnchored("(?m)(?:" + c.pattern + ")");
    ASSERT_TRUE(re);
    std::vector<GroupSpan> spans;
    EXPECT_EQ((*re)->matchAt(c.subject, 0, spans), c.matches);
    if (c.matches) {
      EXPECT_TRUE((*re)->mayStartWith(static_cast<unsigned char>(c.subject[0])));
    }
  }
}

TEST(Engine, JitMatchesLongRunsOfARepeatedGroup) {
  // Each pass of a repeated group with alternatives leaves a backtracking point on the JIT's stack; the default
  // stack ran out within some 60 kB, and the rule then failed on every long identifier.
  auto re = Regex::compileAnchoredJit(R"((?:[$\w]|\\u[a-fA-F0-9]{4}|\\u\{[a-fA-F0-9]+\})*)");
  ASSERT_TRUE(re);
  for (const std::size_t n : {std::size_t{100}, std::size_t{60'000}, std::size_t{200'000}}) {
    SCOPED_TRACE(n);
    const std::string word(n, 'a');
    std::vector<GroupSpan> spans;
    ASSERT_TRUE((*re)->matchAt(word, 0, spans));
    EXPECT_EQ(spans[0].End, n);
  }
}

TEST(Engine, HotRulesMatchAsOneAlternationWithTheSameTokens) {
  // Once a state's rules for a first byte are hot they are matched as one alternation with renumbered groups; a
  // rule with a back-reference keeps its state's group rule by rule. Every line must come out as the first did.
  Rules r;
  r["root"] = {
      {R"((\w+)(=)(\d+))", bygroups({token(T::NameAttribute), token(T::Operator), token(T::LiteralNumber)}), nullptr},
      {R"((?i)(k)(ey)\b)", bygroups({token(T::Keyword), token(T::KeywordType)}), nullptr},
      {R"((?<q>['"])(\w*)(\k<q>))",
       bygroups({token(T::LiteralStringDelimiter), token(T::LiteralString), token(T::LiteralStringDelimiter)}),
       nullptr},
      {R"((?=<))", nullptr, push({"tag"})},
      {R"(\w+)", token(T::Name), nullptr},
      {R"(\s+)", token(T::TextWhitespace), nullptr},
  };
  r["tag"] = {
      {R"((<)(\w)\w*\2(>))", bygroups({token(T::Punctuation), token(T::NameTag), token(T::Punctuation)}), pop(1)},
      {R"(<)", token(T::Error), pop(1)},
  };
  auto lexer = makeLexer(r);
  const std::string line = "a=1 KEY key2 'x' \"y\" <bb> <ab> z\n";
  const std::string first = dumpTokenise(*lexer, line);
  ASSERT_NE(first.find(R"(NameAttribute "a")"), std::string::npos) << first;
  std::string text, want;
  for (int i = 0; i < 200; ++i) {
    text += line;
    want += (i > 0 ? " | " : "") + first;
  }
  EXPECT_EQ(dumpTokenise(*lexer, text), want);
}

TEST(Engine, CaretRulesMatchOnlyAtLineStarts) {
  // Rules anchored by ^ are left out of the candidates mid-line; a | outside groups (not in a class) unanchors.
  Rules r;
  r["root"] = {
      {R"(^#\w+)", token(T::CommentPreproc), nullptr},
      {R"(^a|b)", token(T::Keyword), nullptr},
      {R"(^[|(]x)", token(T::NameLabel), nullptr},
      {R"(^(?:q|y))", token(T::NameConstant), nullptr},
      {R"(\s+)", token(T::Text), nullptr},
      {R"(\w)", token(T::Name), nullptr},
      {R"(.)", token(T::Punctuation), nullptr},
  };
  const std::string text = "#d #e\nab ba\n|x (x y\ny";
  struct Case {
    Config config;
    std::string want;
  } cases[] = {
      {Config{},
       R"(CommentPreproc "#d" | Text " " | Punctuation "#" | Name "e" | Text "\n" | Keyword "a" | Keyword "b" | )"
       R"(Text " " | Keyword "b" | Name "a" | Text "\n" | NameLabel "|x" | Text " " | Punctuation "(" | Name "x" | )"
       R"(Text " " | Name "y" | Text "\n" | NameConstant "y")"},
      // Without multi-line mode ^ matches only at the start of the text.
      {Config{.NotMultiline = true},
       R"(CommentPreproc "#d" | Text " " | Punctuation "#" | Name "e" | Text "\n" | Name "a" | Keyword "b" | )"
       R"(Text " " | Keyword "b" | Name "a" | Text "\n" | Punctuation "|" | Name "x" | Text " " | )"
       R"(Punctuation "(" | Name "x" | Text " " | Name "y" | Text "\n" | Name "y")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.config.NotMultiline ? "not multi-line" : "multi-line");
    EXPECT_EQ(dumpTokenise(*makeLexer(r, c.config), text), c.want);
  }
}

TEST(Engine, WordListsMatchWholeWordsOnly) {
  // Word lists are matched through a trie of their words; words that begin other words must still match alone.
  Rules r;
  r["root"] = {
      {R"(\b(?:in|integer|int|IN|i_2)\b)", token(T::Keyword), nullptr},
      {R"(\w+)", token(T::Name), nullptr},
      {R"(\s+)", token(T::Text), nullptr},
  };
  struct Case {
    Config config;
    std::string in;
    std::string want;
  } cases[] = {
      {Config{}, "int integer in i_2",
       R"(Keyword "int" | Text " " | Keyword "integer" | Text " " | Keyword "in" | )"
       R"(Text " " | Keyword "i_2")"},
      {Config{}, "inte intx in_ In",
       R"(Name "inte" | Text " " | Name "intx" | Text " " | Name "in_" | Text " " | )"
       R"(Name "In")"},
      // A letter beyond ASCII continues the word.
      {Config{}, "int\xC3\xA9", R"(Name "inté")"},
      {Config{.CaseInsensitive = true}, "INT Integer iN",
       R"(Keyword "INT" | Text " " | Keyword "Integer" | )"
       R"(Text " " | Keyword "iN")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(dumpTokenise(*makeLexer(r, c.config), c.in), c.want);
  }
}

TEST(Engine, RunawayMatchIsBoundedAndCountsAsNoMatch) {
  // Nested quantifiers over a long run with no final "y" or "z" take exponential time without a bound (a class
  // at the end keeps the engine from ruling the match out by a missing literal).
  Rules r;
  r["root"] = {{"(x+x+)+[yz]", token(T::Keyword), nullptr}, {"x+", token(T::Text), nullptr}};
  auto lexer = Coalesce(makeLexer(r));
  const std::string text(5000, 'x');
  EXPECT_EQ(dumpTokenise(*lexer, text), "Text \"" + text + "\"");
}

}  // namespace
}  // namespace tablira
