#include "lexers/internal/pattern_analysis.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace tablira {

// Reports whether the whole of pattern is anchored by a leading ^: it begins with ^ and has no | outside groups.
// Errs on the safe side: extended mode (where # starts a comment) and \Q quoting count as not anchored.
bool beginsWithCaret(std::string_view p) {
  if (p.empty() || p[0] != '^' || p.find("\\Q") != std::string_view::npos) return false;
  int depth = 0;
  for (std::size_t i = 1; i < p.size(); ++i) {
    const char c = p[i];
    if (c == '\\') {
      ++i;
    } else if (c == '[') {
      // A class runs to the first ] that is not its first character (after ^) nor escaped.
      std::size_t j = i + 1;
      if (j < p.size() && p[j] == '^') ++j;
      if (j < p.size() && p[j] == ']') ++j;
      while (j < p.size() && p[j] != ']') j += p[j] == '\\' ? 2 : 1;
      i = j;
    } else if (c == '(') {
      if (i + 2 < p.size() && p[i + 1] == '?') {
        for (std::size_t j = i + 2;
             j < p.size() && (std::isalpha(static_cast<unsigned char>(p[j])) || p[j] == '-' || p[j] == '^'); ++j) {
          if (p[j] == 'x') return false;
        }
      }
      ++depth;
    } else if (c == ')') {
      --depth;
    } else if (c == '|' && depth <= 0) {
      return false;
    }
  }
  return true;
}

namespace {

// A node of a word trie: the words that continue with each character, and whether a word ends here.
struct WordTrie {
  std::map<char, WordTrie> Next;
  bool End = false;

  // Writes the alternation of the words below this node, common beginnings taken once: "a(?:nd|s)".
  void write(std::string& out) const {
    if (Next.size() == 1 && !End) {
      out += Next.begin()->first;
      Next.begin()->second.write(out);
      return;
    }
    if (Next.empty()) return;
    out += "(?:";
    for (auto it = Next.begin(); it != Next.end(); ++it) {
      if (it != Next.begin()) out += '|';
      out += it->first;
      it->second.write(out);
    }
    if (End) out += '|';
    out += ')';
  }
};

}  // namespace

// Rewrites a word list such as \b(?:and|as|assert)\b, every word made of ASCII letters, digits and '_', as a trie,
// \b(?:a(?:nd|s(?:sert|)))\b: PCRE2 tries the alternatives of a list one by one, hundreds for SQL's keywords.
// Both match the same text: at a position at most one word can be followed by a word boundary, the one that
// spans the whole run of word characters there, so neither the order nor the grouping of the words matters.
// Returns nothing for any other pattern.
std::optional<std::string> factorWordList(std::string_view pattern) {
  constexpr std::string_view open = "\\b(?:", close = ")\\b";
  if (pattern.size() <= open.size() + close.size() || !pattern.starts_with(open) || !pattern.ends_with(close)) {
    return std::nullopt;
  }
  const std::string_view list = pattern.substr(open.size(), pattern.size() - open.size() - close.size());
  WordTrie root;
  std::size_t words = 0;
  for (std::size_t begin = 0;;) {
    const std::size_t end = std::min(list.find('|', begin), list.size());
    const std::string_view word = list.substr(begin, end - begin);
    if (word.empty()) return std::nullopt;
    WordTrie* node = &root;
    for (const char c : word) {
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return std::nullopt;
      node = &node->Next[c];
    }
    node->End = true;
    ++words;
    if (end == list.size()) break;
    begin = end + 1;
  }
  if (words < 2) return std::nullopt;
  std::string out(open);
  root.write(out);
  out += close;
  return out;
}

// Reports whether pattern may share an alternation with other rules: it must not refer to groups by number (they
// are renumbered there), recurse, or use backtracking verbs or marks (they would act on the whole alternation).
// Errs on the safe side: an escaped or quoted look-alike also counts.
bool alternationSafe(std::string_view p) {
  for (std::size_t i = 0; i + 1 < p.size(); ++i) {
    const char c = p[i + 1];
    if (p[i] == '\\') {
      if ((c >= '1' && c <= '9') || c == 'g') return false;
      ++i;
      continue;
    }
    if (p[i] != '(') continue;
    if (c == '*') return false;
    if (c != '?' || i + 2 >= p.size()) continue;
    const char d = p[i + 2];
    const char e = i + 3 < p.size() ? p[i + 3] : '\0';
    if (d == 'R' || d == '(' || d == '&' || d == '+' || (d >= '0' && d <= '9')) return false;
    if ((d == '-' && e >= '0' && e <= '9') || (d == 'P' && e == '>')) return false;
  }
  return true;
}

}  // namespace tablira
