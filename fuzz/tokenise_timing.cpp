// Finds slow tokenising: runs inputs of the tokenise harness (two selector bytes or 0xFFFF NAME NUL, then the code)
// through the definitions and prints each run whose CPU time passes a threshold. A definition that takes more than
// 100 ms on an input under 64 kB is a finding. Not a test (tests assert no times): a tool for fuzzing campaigns.
//
//   tokenise_timing [--ms N] [--grow] [--every] FILE|DIR...
//     --ms N    the threshold in milliseconds (default 100)
//     --grow    also run each code repeated to just under 64 kB, and the same with its line feeds as spaces (one
//               long line): rules that re-scan the rest of a line or the text at every position show up there
//     --every   run each code with every definition instead of the one its selector picks
//
// Prints "MS ms NAME VARIANT FILE" per slow run, then how many runs passed the threshold; exits 1 when any did.
#include <time.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "highlight/lines.h"
#include "lexers/registry.h"

using namespace tablira;

namespace {

constexpr std::size_t GrownBytes = 64 * 1024 - 1;

double cpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

std::string grown(std::string_view code) {
  std::string out;
  if (code.empty()) return out;
  while (out.size() + code.size() <= GrownBytes) out += code;
  out += code.substr(0, GrownBytes - out.size());
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  double thresholdMs = 100;
  bool grow = false, every = false;
  std::vector<std::filesystem::path> inputs;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--ms" && i + 1 < argc) {
      thresholdMs = std::atof(argv[++i]);
    } else if (arg == "--grow") {
      grow = true;
    } else if (arg == "--every") {
      every = true;
    } else if (std::filesystem::is_directory(arg)) {
      std::vector<std::filesystem::path> files;
      for (const auto& entry : std::filesystem::directory_iterator(arg)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
      }
      std::sort(files.begin(), files.end());
      inputs.insert(inputs.end(), files.begin(), files.end());
    } else {
      inputs.emplace_back(arg);
    }
  }
  if (inputs.empty()) {
    std::fprintf(stderr, "usage: tokenise_timing [--ms N] [--grow] [--every] FILE|DIR...\n");
    return 2;
  }

  const auto& lexers = globalRegistry().lexers();
  std::size_t slow = 0, runs = 0;
  auto time = [&](const std::string& lang, std::string_view variant, const std::string& code,
                  const std::filesystem::path& file) {
    const double start = cpuMs();
    const Result<LineSet> lines = buildLines(SnippetItem{lang, "t", code});
    const double ms = cpuMs() - start;
    ++runs;
    if (ms > thresholdMs) {
      ++slow;
      std::printf("%8.1f ms  %s  %.*s  %s\n", ms, lang.c_str(), static_cast<int>(variant.size()), variant.data(),
                  file.c_str());
      std::fflush(stdout);
    }
  };
  for (const auto& file : inputs) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.size() < 2) continue;
    const std::size_t selector =
        std::size_t{static_cast<std::uint8_t>(bytes[0])} << 8 | static_cast<std::uint8_t>(bytes[1]);
    std::string code = bytes.substr(2);
    std::vector<std::string> langs;
    const std::size_t nul = selector == 0xFFFF ? code.substr(0, 64).find('\0') : std::string::npos;
    if (nul != std::string::npos) code.erase(0, nul + 1);
    if (every) {
      for (const auto& lexer : lexers) langs.push_back(lexer->config().Name);
    } else if (nul != std::string::npos) {
      langs.push_back(bytes.substr(2, nul));  // the named form: 0xFFFF, the name, a NUL byte
    } else {
      const std::size_t pick = selector % (lexers.size() + 1);
      langs.push_back(pick < lexers.size() ? lexers[pick]->config().Name : "no such language");
    }
    std::string big, line;
    if (grow) {
      big = grown(code);
      line = big;
      std::replace(line.begin(), line.end(), '\n', ' ');
    }
    for (const std::string& lang : langs) {
      time(lang, "as is", code, file);
      if (grow) {
        time(lang, "grown", big, file);
        time(lang, "one line", line, file);
      }
    }
  }
  std::printf("%zu of %zu runs over %.0f ms\n", slow, runs, thresholdMs);
  return slow == 0 ? 0 : 1;
}
