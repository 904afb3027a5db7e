// Tokenising throughput per definition, and the cost of filling the registry at start-up.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "lexers/registry.h"
#include "lexers/wrappers.h"
#include "lexers/xml_loader.h"

namespace tablira {
namespace {

void BM_RegisterAllDefinitions(benchmark::State& state) {
  for (auto _ : state) {
    LexerRegistry registry;
    benchmark::DoNotOptimize(registerBuiltinDefinitions(registry));
    state.counters["definitions"] = static_cast<double>(registry.lexers().size());
  }
}
BENCHMARK(BM_RegisterAllDefinitions)->Unit(benchmark::kMillisecond);

// Tokenises a definition's sample repeated to about 1 MB, through Coalesce, as the card does.
void BM_Tokenise(benchmark::State& state, LexerPtr lexer, std::string text) {
  for (auto _ : state) {
    auto it = lexer->tokenise(text);
    std::size_t tokens = 0;
    for (Token t = (*it)->next(); !t.isEOF(); t = (*it)->next()) ++tokens;
    benchmark::DoNotOptimize(tokens);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// One benchmark per sample file whose definition the registry knows (by the sample's file stem).
const bool registered = [] {
  namespace fs = std::filesystem;
  std::vector<fs::path> samples;
  for (const auto& entry : fs::directory_iterator(TABLIRA_SAMPLES)) samples.push_back(entry.path());
  std::sort(samples.begin(), samples.end());
  for (const fs::path& path : samples) {
    std::string stem = path.stem().string();
    LexerPtr lexer;
    for (const LexerPtr& l : globalRegistry().lexers()) {
      std::string name = l->config().Name;
      for (char& c : name)
        c = (c == ' ' || c == '/') ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (name == stem) lexer = l;
    }
    if (!lexer) continue;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    const std::string sample = s.str();
    if (sample.empty()) continue;
    std::string text;
    while (text.size() < (1u << 20)) text += sample;
    benchmark::RegisterBenchmark(("BM_Tokenise/" + lexer->config().Name).c_str(), BM_Tokenise, Coalesce(lexer), text)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

// Whole realistic files (written by bench/prepare-data.sh) from the directory TABLIRA_BENCH_DATA names, through
// Coalesce, as the card does; nothing is registered when the variable is unset or a file is missing.
const bool registeredFiles = [] {
  namespace fs = std::filesystem;
  const char* dir = std::getenv("TABLIRA_BENCH_DATA");
  if (dir == nullptr || *dir == '\0') return false;
  struct File {
    const char* Name;   // the file in the data directory
    const char* Lexer;  // the definition's name
  };
  static constexpr File files[] = {
      {"go.go", "Go"}, {"javascript.js", "JavaScript"}, {"python.py", "Python"}, {"cpp.h", "C++"}};
  for (const File& f : files) {
    std::ifstream in(fs::path(dir) / f.Name, std::ios::binary);
    if (!in) continue;
    std::ostringstream s;
    s << in.rdbuf();
    std::string text = s.str();
    LexerPtr lexer = globalRegistry().getShared(f.Lexer);
    if (text.empty() || !lexer) continue;
    benchmark::RegisterBenchmark((std::string("BM_TokeniseFile/") + f.Lexer).c_str(), BM_Tokenise, Coalesce(lexer),
                                 std::move(text))
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
}  // namespace tablira
