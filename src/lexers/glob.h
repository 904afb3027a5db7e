// File-name patterns: * for any run of characters, ? for one, [...] classes with ranges and ^ negation,
// and a backslash to take the next character literally. Matching is case-sensitive and covers the whole name.
#pragma once

#include <string_view>

namespace tablira {

// Reports whether pattern is well formed (every class closed, no dangling backslash, no empty range end).
bool isValidGlob(std::string_view pattern);

// Reports whether name matches pattern as a whole. A malformed pattern matches nothing.
bool globMatch(std::string_view pattern, std::string_view name);

}  // namespace tablira
