// Pattern analysis: what the preparation of a definition learns from a rule's expression text alone, before and
// apart from compiling it. Pure functions over the text; read regex_lexer.h for where they are used.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tablira {

// Reports whether the whole of pattern is anchored by a leading ^: it begins with ^ and has no | outside groups,
// so the rule can only match at the start of a line. Errs on the safe side: extended mode (where # starts a
// comment) and \Q quoting count as not anchored.
//   beginsWithCaret("^#.*") == true    beginsWithCaret("^a|b") == false    beginsWithCaret("(^a|b)") == true
bool beginsWithCaret(std::string_view pattern);

// Rewrites a word list such as \b(?:and|as|assert)\b, every word made of ASCII letters, digits and '_', as a trie,
// \b(?:a(?:nd|s(?:sert|)))\b: PCRE2 tries the alternatives of a list one by one, hundreds for SQL's keywords.
// Returns nothing for any other pattern, or a list of fewer than two words.
std::optional<std::string> factorWordList(std::string_view pattern);

// Reports whether pattern may share an alternation with other rules: it must not refer to groups by number (they
// are renumbered there), recurse, or use backtracking verbs or marks (they would act on the whole alternation).
// Errs on the safe side: an escaped or quoted look-alike also counts.
//   alternationSafe("\"[^\"]*\"") == true    alternationSafe("(['\"]).*?\\1") == false
bool alternationSafe(std::string_view pattern);

}  // namespace tablira
