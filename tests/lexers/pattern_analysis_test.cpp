#include "lexers/internal/pattern_analysis.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tablira {
namespace {

TEST(PatternAnalysis, CaretAnchorsOnlyAWholePattern) {
  struct Case {
    std::string pattern;
    bool anchored;
  };
  const Case cases[] = {
      {"^#.*", true},
      {"^(?:a|b)", true},  // alternatives inside a group
      {"^[|)]x", true},    // | and ) inside a class
      {"^[]|]x", true},    // ] first in a class is literal
      {"^\\|a", true},     // an escaped |
      {"^a|b", false},     // b may match anywhere
      {"a^", false},       // does not begin with ^
      {"", false},
      {"(^a)", false},         // the caret is inside a group
      {"^(?x) a | b", false},  // extended mode: comments and spaces
      {"^\\Q|\\E", false},     // quoting: not analysed
      {"^(a|b)|c", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(beginsWithCaret(c.pattern), c.anchored);
  }
}

TEST(PatternAnalysis, WordListsBecomeTries) {
  struct Case {
    std::string pattern;
    std::optional<std::string> factored;
  };
  const Case cases[] = {
      {"\\b(?:and|as|assert)\\b", "\\b(?:a(?:nd|s(?:sert|)))\\b"},
      {"\\b(?:if|in|is|for)\\b", "\\b(?:(?:for|i(?:f|n|s)))\\b"},
      {"\\b(?:x_1|x_2)\\b", "\\b(?:x_(?:1|2))\\b"},
      {"\\b(?:only)\\b", std::nullopt},     // one word: nothing to gain
      {"\\b(?:a-b|c)\\b", std::nullopt},    // not a word
      {"\\b(?:a||c)\\b", std::nullopt},     // an empty alternative
      {"(?:and|or)\\b", std::nullopt},      // no leading boundary
      {"\\b(?:and|or)", std::nullopt},      // no trailing boundary
      {"\\b(?:a|(?:b))\\b", std::nullopt},  // nested groups
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(factorWordList(c.pattern), c.factored);
  }
}

TEST(PatternAnalysis, AlternationSafetyRefusesNumberedGroupsAndVerbs) {
  struct Case {
    std::string pattern;
    bool safe;
  };
  const Case cases[] = {
      {"\"[^\"]*\"", true},  {"(?<q>['\"]).*?\\k<q>", true},  // named back-references survive renumbering
      {"(?:a|b)+", true},    {"(['\"]).*?\\1", false},        // numbered back-reference
      {"(a)\\g{-1}", false}, {"(?1)", false},                 // recursion
      {"(?R)", false},       {"(?&name)", false},
      {"(?P>name)", false},  {"a(*SKIP)(*FAIL)|b", false},  // verbs act on the whole alternation
      {"(?(1)a|b)", false},                                 // condition on a group number
      {"(?-1)", false},      {"(?+1)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(alternationSafe(c.pattern), c.safe);
  }
}

}  // namespace
}  // namespace tablira
