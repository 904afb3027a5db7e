#include "lexers/glob.h"

#include "base/utf8.h"

namespace tablira {

namespace {

enum class ClassResult { Match, NoMatch, Bad };

// Reads one character of a class at p (a backslash escapes); returns false at the end of the pattern.
bool classChar(std::string_view pattern, std::size_t& p, char32_t& c) {
  if (p >= pattern.size()) return false;
  if (pattern[p] == '\\') {
    ++p;
    if (p >= pattern.size()) return false;
  }
  Rune r = decodeRune(pattern, p);
  c = r.Value;
  p += r.Size;
  return true;
}

// Matches the class starting after '[' at p against c; on return p is past the closing ']'.
ClassResult matchClass(std::string_view pattern, std::size_t& p, char32_t c) {
  bool negated = false;
  if (p < pattern.size() && pattern[p] == '^') {
    negated = true;
    ++p;
  }
  bool matched = false;
  for (int n = 0;; ++n) {
    if (p >= pattern.size()) return ClassResult::Bad;
    if (pattern[p] == ']' && n > 0) {
      ++p;
      break;
    }
    char32_t lo = 0, hi = 0;
    if (!classChar(pattern, p, lo)) return ClassResult::Bad;
    hi = lo;
    if (p < pattern.size() && pattern[p] == '-') {
      ++p;
      if (!classChar(pattern, p, hi)) return ClassResult::Bad;
    }
    if (lo <= c && c <= hi) matched = true;
  }
  return matched != negated ? ClassResult::Match : ClassResult::NoMatch;
}

// Returns 1 for a match, 0 for none, -1 for a malformed pattern.
int matchFrom(std::string_view pattern, std::size_t p, std::string_view name, std::size_t n) {
  while (p < pattern.size()) {
    const char pc = pattern[p];
    if (pc == '*') {
      while (p < pattern.size() && pattern[p] == '*') ++p;
      if (p == pattern.size()) return 1;
      for (std::size_t k = n; k <= name.size();) {
        int r = matchFrom(pattern, p, name, k);
        if (r != 0) return r;
        if (k == name.size()) break;
        k += decodeRune(name, k).Size;
      }
      return 0;
    }
    if (n >= name.size()) {
      // Nothing left to match; still report a malformed rest of the pattern.
      return isValidGlob(pattern.substr(p)) ? 0 : -1;
    }
    const Rune r = decodeRune(name, n);
    if (pc == '?') {
      ++p;
    } else if (pc == '[') {
      ++p;
      ClassResult cr = matchClass(pattern, p, r.Value);
      if (cr == ClassResult::Bad) return -1;
      if (cr == ClassResult::NoMatch) return isValidGlob(pattern.substr(p)) ? 0 : -1;
    } else {
      char32_t want = 0;
      if (!classChar(pattern, p, want)) return -1;
      if (want != r.Value) return 0;
    }
    n += r.Size;
  }
  return n == name.size() ? 1 : 0;
}

}  // namespace

bool isValidGlob(std::string_view pattern) {
  for (std::size_t p = 0; p < pattern.size();) {
    if (pattern[p] == '[') {
      ++p;
      if (matchClass(pattern, p, 0) == ClassResult::Bad) return false;
    } else if (pattern[p] == '\\') {
      if (p + 1 >= pattern.size()) return false;
      p += 2;
    } else {
      ++p;
    }
  }
  return true;
}

bool globMatch(std::string_view pattern, std::string_view name) {
  return matchFrom(pattern, 0, name, 0) == 1;
}

}  // namespace tablira
