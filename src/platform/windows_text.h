// Windows side, shared by its files: UTF-8 to and from the UTF-16 of the wide-character calls, and the system's
// message text for an error code. Private to src/platform/.
#pragma once

#include <string>
#include <string_view>

namespace tablira::windows {

// Returns text as UTF-16; bytes that are not UTF-8 become U+FFFD.
std::wstring widen(std::string_view text);

// Returns text as UTF-8; a lone surrogate becomes U+FFFD.
std::string narrow(std::wstring_view text);

// Returns the system's message for a GetLastError code, as UTF-8 without the trailing line break, or
// "error N" when the system has no text for it.
std::string systemMessage(unsigned long code);

}  // namespace tablira::windows
