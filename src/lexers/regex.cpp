#include "lexers/regex.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <iterator>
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

namespace {

// Compiles pattern with the given options on top of UTF and (unless unicode is false) Unicode properties; nullptr with
// the error set when it does not compile.
pcre2_code* compileCode(const std::string& pattern, uint32_t options, std::string& error, bool unicode = true) {
  int errorCode = 0;
  PCRE2_SIZE errorOffset = 0;
  pcre2_compile_context* cctx = pcre2_compile_context_create(nullptr);
  pcre2_set_newline(cctx, PCRE2_NEWLINE_LF);
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                   PCRE2_UTF | (unicode ? PCRE2_UCP : 0) | options, &errorCode, &errorOffset, cctx);
  pcre2_compile_context_free(cctx);
  if (code == nullptr) {
    PCRE2_UCHAR buffer[256];
    pcre2_get_error_message(errorCode, buffer, sizeof buffer);
    error = std::string(reinterpret_cast<char*>(buffer)) + " at offset " + std::to_string(errorOffset);
  }
  return code;
}

// Reports whether an inline flag group such as (?i) or (?mi: may turn on case-insensitive matching.
bool mayIgnoreCase(std::string_view pattern) {
  for (std::size_t at = pattern.find("(?"); at != std::string_view::npos; at = pattern.find("(?", at + 2)) {
    for (std::size_t i = at + 2; i < pattern.size(); ++i) {
      const char c = pattern[i];
      if (c == 'i') return true;
      if (!std::isalpha(static_cast<unsigned char>(c)) && c != '-' && c != '^') break;
    }
  }
  return false;
}

}  // namespace

Result<std::shared_ptr<const Regex>> Regex::compile(const std::string& pattern) {
  return compileWith(pattern, 0);
}

Result<std::shared_ptr<const Regex>> Regex::compileWith(const std::string& pattern, uint32_t options) {
  std::string error;
  pcre2_code* code = compileCode(pattern, options, error);
  if (code == nullptr) return Error(ErrorKind::InvalidInput, error);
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

namespace {

// Learns from code (body compiled unanchored) which bytes a match can start with, into bits; false when PCRE2
// knows no first character or first-byte set.
bool learnFirstBytes(const pcre2_code* code, std::string_view body, std::uint64_t (&bits)[4]) {
  uint32_t firstType = 0, firstUnit = 0;
  const uint8_t* bitmap = nullptr;
  pcre2_pattern_info(code, PCRE2_INFO_FIRSTCODETYPE, &firstType);
  pcre2_pattern_info(code, PCRE2_INFO_FIRSTBITMAP, &bitmap);
  pcre2_pattern_info(code, PCRE2_INFO_FIRSTCODEUNIT, &firstUnit);
  auto set = [&](uint32_t b) { bits[b >> 6] |= 1ull << (b & 63); };
  if (firstType == 1) {
    // One known first byte. PCRE2 also reports one, caseless, for alternatives that differ only in its case
    // (IN|in), so the other case of an ASCII letter always passes; for a non-ASCII first character the other case
    // may be encoded differently, and the Kelvin sign and long s are other cases of k and s: no filter then.
    if (firstUnit >= 0x80) return false;
    if (mayIgnoreCase(body) && (firstUnit == 'k' || firstUnit == 'K' || firstUnit == 's' || firstUnit == 'S')) {
      return false;
    }
    std::fill(std::begin(bits), std::end(bits), 0);
    set(firstUnit);
    if (firstUnit >= 'a' && firstUnit <= 'z') set(firstUnit - 32);
    if (firstUnit >= 'A' && firstUnit <= 'Z') set(firstUnit + 32);
    return true;
  }
  if (firstType == 0 && bitmap != nullptr) {
    std::fill(std::begin(bits), std::end(bits), 0);
    for (uint32_t b = 0; b < 256; ++b) {
      if ((bitmap[b / 8] >> (b % 8)) & 1) set(b);
    }
    return true;
  }
  return false;
}

}  // namespace

Result<std::shared_ptr<const Regex>> Regex::compileAnchored(const std::string& body) {
  // Anchored at compile time (not at match time) so that the JIT can take it. Start optimisations stay off for
  // the anchored code: its search for a required later character would scan ahead through the whole text.
  auto anchored = compileWith("\\G" + body, PCRE2_ANCHORED | PCRE2_NO_START_OPTIMIZE);
  if (anchored) std::const_pointer_cast<Regex>(*anchored)->body_ = body;
  return anchored;
}

const std::array<std::uint64_t, 4>& Regex::firstBytes() const {
  std::call_once(firstBytesOnce_, [this] {
    // The start-of-match analysis, which anchored patterns skip, runs on a compilation of body alone.
    if (body_.empty()) return;
    std::string ignored;
    pcre2_code* probe = compileCode(body_, 0, ignored);
    if (probe == nullptr) return;
    uint32_t minLength = 0;
    pcre2_pattern_info(probe, PCRE2_INFO_MINLENGTH, &minLength);
    std::uint64_t bits[4] = {~0ull, ~0ull, ~0ull, ~0ull};
    if (minLength > 0 && !learnFirstBytes(probe, body_, bits)) {
      // PCRE2 learns nothing from \d, \s, \w or [[:alpha:]] with Unicode properties on, but these differ from
      // their ASCII meaning only on non-ASCII characters. So the first bytes learnt without Unicode properties,
      // plus every byte from 0x80 up, are a sound filter: [^\W\d]\w* then starts with a letter, '_' or a byte
      // from 0x80 up.
      pcre2_code* ascii = compileCode(body_, 0, ignored, false);
      if (ascii != nullptr && learnFirstBytes(ascii, body_, bits)) bits[2] = bits[3] = ~0ull;
      pcre2_code_free(ascii);
    }
    pcre2_code_free(probe);
    std::copy(std::begin(bits), std::end(bits), firstBytes_.begin());
  });
  return firstBytes_;
}

Result<std::shared_ptr<const Regex>> Regex::compileAnchoredJit(const std::string& body) {
  auto anchored = compileWith("\\G" + body, PCRE2_ANCHORED | PCRE2_NO_START_OPTIMIZE);
  if (anchored) (*anchored)->compileJit();
  return anchored;
}

Regex::~Regex() {
  pcre2_code_free(jit_.load());
  pcre2_code_free(code_);
}

// Attempts before an expression is JIT-compiled. Measured with callgrind on JavaScript (instructions of a whole
// tokendump run): never JIT 5.9 M for 0.6 kB, 14.2 M for 3 kB, 167 M for 57 kB; JIT after 32 attempts 6.1 M, 11.9 M,
// 96 M; JIT at once 7.2 M for 0.6 kB. Rules that are rarely tried never pay for their compilation.
constexpr uint32_t JitAfterAttempts = 32;

void Regex::compileJit() const {
  std::call_once(jitOnce_, [this] {
    pcre2_code* copy = pcre2_code_copy(code_);
    if (copy == nullptr) return;
    if (pcre2_jit_compile(copy, PCRE2_JIT_COMPLETE) != 0) {
      pcre2_code_free(copy);
      return;
    }
    jit_.store(copy, std::memory_order_release);
  });
}

namespace {

// Runs one match, through the JIT's direct entry when code has a JIT copy (it skips pcre2_match's checks, which
// cost as much as a short failing match). Returns PCRE2's result code.
int runMatch(pcre2_code* code, bool jit, std::string_view subject, std::size_t pos, pcre2_match_data* data) {
  auto* ctx = const_cast<pcre2_match_context*>(matchContext());
  const auto* text = reinterpret_cast<PCRE2_SPTR>(subject.data());
  if (jit) return pcre2_jit_match(code, text, subject.size(), pos, PCRE2_NO_UTF_CHECK, data, ctx);
  return pcre2_match(code, text, subject.size(), pos, PCRE2_NO_UTF_CHECK, data, ctx);
}

// Copies groups first + 1 .. first + count of a match with result rc to spans[1..count], group 0 to spans[0].
void copySpans(pcre2_match_data* data, int rc, uint32_t first, uint32_t count, std::vector<GroupSpan>& spans) {
  const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data);
  spans.resize(count + 1);
  spans[0] = {ovector[0], ovector[1]};
  for (uint32_t i = 1; i <= count; ++i) {
    const uint32_t g = first + i;
    if (g < static_cast<uint32_t>(rc) && ovector[2 * g] != PCRE2_UNSET) {
      spans[i] = {ovector[2 * g], ovector[2 * g + 1]};
    } else {
      spans[i] = {std::string_view::npos, std::string_view::npos};
    }
  }
}

}  // namespace

bool Regex::matchAt(std::string_view subject, std::size_t pos, std::vector<GroupSpan>& spans) const {
  const uint32_t pairs = static_cast<uint32_t>(groups_) + 1;
  pcre2_match_data* data = threadMatchData(pairs);
  pcre2_code* code = jit_.load(std::memory_order_acquire);
  const bool jit = code != nullptr;
  if (!jit) {
    code = code_;
    if (attempts_.fetch_add(1, std::memory_order_relaxed) == JitAfterAttempts) compileJit();
  }
  const int rc = runMatch(code, jit, subject, pos, data);
  if (rc <= 0) return false;  // no match, the work bound, or an internal error: all count as no match
  copySpans(data, rc, 0, pairs - 1, spans);
  return true;
}

int Regex::matchAlternativeAt(std::string_view subject, std::size_t pos, std::span<const Alternative> alternatives,
                              std::vector<GroupSpan>& spans) const {
  pcre2_match_data* data = threadMatchData(static_cast<uint32_t>(groups_) + 1);
  pcre2_code* code = jit_.load(std::memory_order_acquire);
  const bool jit = code != nullptr;
  if (!jit) code = code_;
  const int rc = runMatch(code, jit, subject, pos, data);
  if (rc == PCRE2_ERROR_NOMATCH) return -1;
  if (rc <= 0) return -2;
  PCRE2_SPTR mark = pcre2_get_mark(data);
  if (mark == nullptr) return -2;
  std::size_t n = 0;
  const char* name = reinterpret_cast<const char*>(mark);
  auto [end, ec] = std::from_chars(name, name + mark[-1], n);
  if (ec != std::errc() || end != name + mark[-1] || n >= alternatives.size()) return -2;
  const Alternative& a = alternatives[n];
  copySpans(data, rc, static_cast<uint32_t>(a.First), static_cast<uint32_t>(a.Count), spans);
  return static_cast<int>(n);
}

}  // namespace tablira
