// UTF-8 decoding and encoding, Unicode white space and lower-casing. Bad bytes always read as U+FFFD.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tablira {

inline constexpr char32_t ReplacementChar = 0xFFFD;

// One decoded code point and the number of bytes it took (1 for a byte that starts no valid sequence).
struct Rune {
  char32_t Value;
  std::size_t Size;
};

// Decodes the code point starting at byte i of s (i < s.size()). Overlong forms, surrogates, values above
// U+10FFFF and truncated sequences give U+FFFD with Size 1, so the next call resumes at the next byte.
Rune decodeRune(std::string_view s, std::size_t i);

// Appends the UTF-8 form of c (c must be a valid code point) to out.
void appendRune(std::string& out, char32_t c);

// Returns s with every byte that starts no valid sequence replaced by U+FFFD; valid text is returned unchanged.
std::string toValidUtf8(std::string_view s);

// Returns true when s is valid UTF-8.
bool isValidUtf8(std::string_view s);

// Returns the number of code points of s, counting each bad byte as one.
std::size_t countRunes(std::string_view s);

// Reports whether c has the Unicode White_Space property (U+0009..U+000D, U+0020, U+0085, U+00A0, U+1680,
// U+2000..U+200A, U+2028, U+2029, U+202F, U+205F, U+3000). U+200B and U+FEFF are not white space.
bool isWhiteSpace(char32_t c);

// Returns s without leading and trailing white space; bad bytes are never white space.
std::string_view trimSpace(std::string_view s);

// Returns the simple Unicode lower-case mapping of s, code point by code point; bad bytes become U+FFFD.
std::string toLower(std::string_view s);

// Returns the simple lower-case mapping of one code point.
char32_t toLowerRune(char32_t c);

}  // namespace tablira
