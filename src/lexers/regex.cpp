#include "lexers/regex.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <string>

namespace tablira {

namespace {

// The work bound of one match. PCRE2 counts calls of its internal match function (the match limit), the depth of
// backtracking (the depth limit) and the memory of its backtracking frames (the heap limit, in KiB); all three are
// deterministic, unlike a clock. Calibration (2-core x86-64, PCRE2 10.42 interpreter, 30 kB inputs that never
// match): (a|aa)+[bc] stops at the match limit after 50 to 90 ms, (x+x+)+[yz] after 17 ms, (\w+\s?)*[;:] after 21 ms,
// (.*?,){11}P after 13 ms; the time bound for one match is 250 ms. Realistic rules stay far below: a 300 kB block
// comment matched by /\*.*?\*/ takes 4 ms, and a string literal costs about three calls per character, so only a
// single token of more than about 300 kB can hit the bound (it then counts as no match, like a timeout).
constexpr uint32_t MatchLimit = 1'000'000;
constexpr uint32_t DepthLimit = 100'000;
constexpr uint32_t HeapLimitKiB = 32 * 1024;

struct MatchContext {
  pcre2_match_context* ctx = pcre2_match_context_create(nullptr);
  MatchContext() {
    pcre2_set_match_limit(ctx, MatchLimit);
    pcre2_set_depth_limit(ctx, DepthLimit);
    pcre2_set_heap_limit(ctx, HeapLimitKiB);
  }
  ~MatchContext() { pcre2_match_context_free(ctx); }
};

const pcre2_match_context* matchContext() {
  static const MatchContext m;
  return m.ctx;
}

struct MatchDataDeleter {
  void operator()(pcre2_match_data* d) const { pcre2_match_data_free(d); }
};

// Match data sized for the widest expression seen on this thread, reused from match to match.
pcre2_match_data* threadMatchData(uint32_t pairs) {
  thread_local std::unique_ptr<pcre2_match_data, MatchDataDeleter> data;
  thread_local uint32_t capacity = 0;
  if (pairs > capacity) {
    capacity = pairs < 32 ? 32 : pairs;
    data.reset(pcre2_match_data_create(capacity, nullptr));
  }
  return data.get();
}

}  // namespace

Result<std::shared_ptr<const Regex>> Regex::compile(const std::string& pattern) {
  int errorCode = 0;
  PCRE2_SIZE errorOffset = 0;
  pcre2_compile_context* cctx = pcre2_compile_context_create(nullptr);
  pcre2_set_newline(cctx, PCRE2_NEWLINE_LF);
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                   PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF, &errorCode, &errorOffset, cctx);
  pcre2_compile_context_free(cctx);
  if (code == nullptr) {
    PCRE2_UCHAR buffer[256];
    pcre2_get_error_message(errorCode, buffer, sizeof buffer);
    return std::unexpected(Error(std::string(reinterpret_cast<char*>(buffer)) + " at offset " +
                                 std::to_string(errorOffset)));
  }
  std::shared_ptr<Regex> re(new Regex());
  re->code_ = code;
  uint32_t captures = 0;
  pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &captures);
  re->groups_ = static_cast<int>(captures);
  re->names_.assign(captures + 1, std::string());
  uint32_t nameCount = 0, entrySize = 0;
  PCRE2_SPTR table = nullptr;
  pcre2_pattern_info(code, PCRE2_INFO_NAMECOUNT, &nameCount);
  if (nameCount > 0) {
    pcre2_pattern_info(code, PCRE2_INFO_NAMEENTRYSIZE, &entrySize);
    pcre2_pattern_info(code, PCRE2_INFO_NAMETABLE, &table);
    for (uint32_t i = 0; i < nameCount; ++i) {
      PCRE2_SPTR entry = table + i * entrySize;
      const uint32_t group = (static_cast<uint32_t>(entry[0]) << 8) | entry[1];
      if (group <= captures) re->names_[group] = reinterpret_cast<const char*>(entry + 2);
    }
  }
  return re;
}

Regex::~Regex() { pcre2_code_free(code_); }

bool Regex::matchAt(std::string_view subject, std::size_t pos, std::vector<GroupSpan>& spans) const {
  const uint32_t pairs = static_cast<uint32_t>(groups_) + 1;
  pcre2_match_data* data = threadMatchData(pairs);
  const int rc = pcre2_match(code_, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), pos,
                             PCRE2_ANCHORED | PCRE2_NO_UTF_CHECK, data,
                             const_cast<pcre2_match_context*>(matchContext()));
  if (rc <= 0) return false;  // no match, the work bound, or an internal error: all count as no match
  const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data);
  spans.resize(pairs);
  for (uint32_t i = 0; i < pairs; ++i) {
    if (i < static_cast<uint32_t>(rc) && ovector[2 * i] != PCRE2_UNSET) {
      spans[i] = {ovector[2 * i], ovector[2 * i + 1]};
    } else {
      spans[i] = {std::string_view::npos, std::string_view::npos};
    }
  }
  return true;
}

}  // namespace tablira
