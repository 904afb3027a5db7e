// The record handed from the command-line front end to rendering.
#pragma once

#include <string>

namespace tablira {

// The snippet to draw. Code holds the bytes exactly as received: not trimmed, not decoded.
struct SnippetItem {
  std::string Lang;   // language name as typed or inferred; may be empty
  std::string Title;  // never empty
  std::string Code;
};

}  // namespace tablira
