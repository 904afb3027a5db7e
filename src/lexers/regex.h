// Regular expressions for the tokenizer: PCRE2, 8-bit, UTF and Unicode-property mode, matched only at a given
// position, with a deterministic bound on the work of one match.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"

struct pcre2_real_code_8;
struct pcre2_real_match_data_8;

namespace tablira {

// Byte offsets of the capture groups of one match, group 0 first; an unset group has Begin == End == npos.
struct GroupSpan {
  std::size_t Begin;
  std::size_t End;
};

// A compiled expression. Immutable once built, so many runs may match with it at once.
class Regex {
 public:
  // Compiles pattern as is (flags belong in the pattern, as "(?mis)"). The error is the compiler's message
  // with the offset it stopped at.
  static Result<std::shared_ptr<const Regex>> compile(const std::string& pattern);

  ~Regex();
  Regex(const Regex&) = delete;  // owns the compiled code
  Regex& operator=(const Regex&) = delete;

  // Returns the number of capture groups, not counting group 0.
  int groupCount() const { return groups_; }

  // Returns the name of each group that has one, by group number (empty for unnamed groups).
  const std::vector<std::string>& groupNames() const { return names_; }

  // Matches at byte offset pos of subject only (the text before pos stays visible to look-behind). subject
  // must be valid UTF-8 and pos a code-point boundary. On a match fills spans (groupCount() + 1 entries) and
  // returns true; no match, or a match that exceeds the work bound, returns false.
  bool matchAt(std::string_view subject, std::size_t pos, std::vector<GroupSpan>& spans) const;

 private:
  Regex() = default;
  pcre2_real_code_8* code_ = nullptr;
  int groups_ = 0;
  std::vector<std::string> names_;
};

using RegexPtr = std::shared_ptr<const Regex>;

}  // namespace tablira
