// Small formatting helpers shared by error messages.
#pragma once

#include <string>
#include <string_view>

namespace tablira {

// Returns s in double quotes with escapes, the way error messages quote names and patterns:
// quote("a\"b\n") == "\"a\\\"b\\n\"". Printable characters stay as they are; control characters and bytes that
// are not valid UTF-8 are escaped (\t, \x1b, \u0085, ...).
std::string quote(std::string_view s);

}  // namespace tablira
