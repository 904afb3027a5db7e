// How long hostile input takes to become a card (or a clear error): the cases of the end-to-end hostile table
// (tests/e2e/hostile_test.cpp), rendered in process. The tests only check that each run ends with the right
// status; the time each takes is watched here. A case that grows far beyond its neighbours is a finding.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "base/snippet.h"
#include "hostile_inputs.h"
#include "render/renderer.h"

namespace tablira {
namespace {

using hostile::binaryBlob;
using hostile::repeat;
using hostile::wrapAt;

void BM_Hostile(benchmark::State& state, std::string lang, std::string code) {
  const std::string out = (std::filesystem::temp_directory_path() / "tablira_bench_hostile.png").string();
  const SnippetItem item{lang, "hostile", code};
  bool ok = false;
  for (auto _ : state) ok = renderSnippet(item, out).ok();
  state.counters["card"] = ok ? 1 : 0;  // 0: the run ended with an error, as for canvases too large
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * code.size()));
  std::filesystem::remove(out);
}

const bool registered = [] {
  const std::string nested = hostile::nestedBrackets();
  const std::string templates = hostile::nestedTemplateLiterals();
  const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
      {"binary file", "", binaryBlob(4096)},
      {"binary as Go", "go", binaryBlob(4096)},
      {"thousands of tabs", "go", repeat("\t", 2000) + "x\n\t\ty"},
      {"20000-column line", "javascript", repeat("ab+", 6667) + "\n"},
      {"unterminated string 100kB", "go", "s := `" + wrapAt(repeat("a\\\"", 34000), 100)},
      {"unterminated comment 100kB", "c", "/*" + wrapAt(repeat("* /", 34000), 90)},
      {"unterminated template 100kB", "javascript", "let t = `${" + wrapAt(repeat("a + (", 20000), 100)},
      {"unterminated triple quote", "python", "s = '''" + wrapAt(repeat("x'", 50000), 100)},
      {"nested brackets JSON", "json", wrapAt(nested, 120)},
      {"nested brackets C", "c", wrapAt(nested, 120)},
      {"nested template literals", "typescript", wrapAt(templates, 120)},
      {"backtracking word run", "c++", repeat("a", 8000) + "(\n"},
      {"backtracking exponent", "python", wrapAt(repeat("1", 8000) + "e+", 100)},
      {"backtracking escapes", "bash", "echo \"" + repeat("\\\\$", 5000)},
      {"backtracking markup", "html", wrapAt(repeat("<a b=\"", 5000), 100)},
      {"backtracking CSS", "css", wrapAt(repeat("a:b(/*", 5000), 100)},
      {"backtracking SQL quotes", "sql", wrapAt(repeat("'''\"", 5000), 100)},
  };
  for (const auto& [name, lang, code] : cases) {
    benchmark::RegisterBenchmark(("BM_Hostile/" + name).c_str(), BM_Hostile, lang, code)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(3);
  }
  return true;
}();

}  // namespace
}  // namespace tablira
