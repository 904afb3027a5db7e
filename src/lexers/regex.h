// Regular expressions for the tokenizer: PCRE2, 8-bit, UTF and Unicode-property mode, matched only at a given
// position, with a deterministic bound on the work of one match.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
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

  // Compiles "\G" + body for matching at one position only. Which bytes a match can start with is learnt from
  // body alone on the first call of firstBytes (a second compilation, which the rules of states no run enters never
  // pay for), so that a caller can turn most attempts down without running the matcher.
  //   compileAnchored("(?m)(?:\\d+)") matches digits at the given position; firstBytes() holds only the digits.
  static Result<std::shared_ptr<const Regex>> compileAnchored(const std::string& body);

  // Compiles "\G" + body like compileAnchored, but JIT-compiled at once and without a first-byte filter: for
  // expressions known to be hot, such as the alternation matchAlternativeAt takes.
  static Result<std::shared_ptr<const Regex>> compileAnchoredJit(const std::string& body);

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

  // The capture groups of one alternative of an alternation: groups First + 1 to First + Count.
  struct Alternative {
    int First = 0;
    int Count = 0;
  };

  // For an expression whose top-level alternatives are "(*MARK:n)" followed by the n-th expression of a list,
  // alternatives[n] giving its groups: matches at pos as matchAt does and returns the n of the alternative that
  // matched, with spans holding group 0 and that alternative's groups numbered from 1. Returns -1 when nothing
  // matched, and -2 when the work bound or an error stopped the match (nothing is then known about the
  // alternatives).
  //   "(?:(*MARK:0)(?:\\d+)|(*MARK:1)(?:(\\w)\\w*))" at "ab" returns 1, spans {0,2} {0,1}.
  int matchAlternativeAt(std::string_view subject, std::size_t pos, std::span<const Alternative> alternatives,
                         std::vector<GroupSpan>& spans) const;

  // Returns the bytes a match can start with, bit b of word b / 64 for byte b (a clear bit means matchAt at a
  // position holding that byte surely fails; a match that may be empty can start anywhere). Learnt once, on the
  // first call; all bits set for expressions not made by compileAnchored.
  const std::array<std::uint64_t, 4>& firstBytes() const;
  bool mayStartWith(unsigned char b) const { return (firstBytes()[b >> 6] >> (b & 63)) & 1; }

 private:
  Regex() = default;
  static Result<std::shared_ptr<const Regex>> compileWith(const std::string& pattern, std::uint32_t options);
  void compileJit() const;

  pcre2_real_code_8* code_ = nullptr;
  // Expressions tried often enough get a JIT-compiled copy: the JIT costs more to compile than a short snippet
  // takes to match, and pays off many times over on long ones.
  mutable std::atomic<std::uint32_t> attempts_{0};
  mutable std::atomic<pcre2_real_code_8*> jit_{nullptr};
  mutable std::once_flag jitOnce_;
  int groups_ = 0;
  std::vector<std::string> names_;
  std::string body_;  // what compileAnchored was given, to learn the first bytes from
  mutable std::once_flag firstBytesOnce_;
  mutable std::array<std::uint64_t, 4> firstBytes_ = {~0ull, ~0ull, ~0ull, ~0ull};  // bit b: may start with b
};

using RegexPtr = std::shared_ptr<const Regex>;

}  // namespace tablira
