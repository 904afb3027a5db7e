// Fuzzes the option parser and input resolution: the input, cut at NUL bytes, is the argument list; files and
// standard input are fakes, so the run never touches the disk.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/flags.h"
#include "cli/options.h"
#include "fuzz_util.h"

using namespace tablira;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> args;
  for (std::size_t start = 0; start <= input.size();) {
    std::size_t end = input.find('\0', start);
    if (end == std::string_view::npos) end = input.size();
    args.emplace_back(input.substr(start, end - start));
    start = end + 1;
  }

  FlagSet flags("tablira");
  OptionValues values;
  declareOptions(flags, values);
  const ParseOutcome outcome = flags.parse(args);
  fuzz::require(!flags.defaults().empty(), "the option listing is never empty");
  if (outcome.Outcome == ParseOutcome::Kind::Failed) {
    fuzz::require(!outcome.Message.empty(), "a failed parse says why");
    return 0;
  }
  if (outcome.Outcome != ParseOutcome::Kind::Parsed) return 0;

  const Request merged = mergeOptions(values);
  InputSource source;
  // A path naming "missing" cannot be read; any other file holds its own path, which may be empty.
  source.ReadFile = [](const std::string& path) -> Result<std::string> {
    if (path.find("missing") != std::string::npos) return Error(ErrorKind::NotFound, "open " + path + ": no such file");
    return path.size() % 2 == 0 ? std::string() : path;
  };
  source.StdinIsReadable = [size] { return size % 3 != 0; };
  source.ReadStdin = [] { return std::string("stdin code"); };

  const Result<Request> resolved = resolveInput(merged, source);
  if (!resolved) {
    fuzz::require(!merged.FilePath.empty() && merged.Code.empty(), "only reading the file can fail");
    return 0;
  }
  fuzz::require(!resolved->Title.empty() && !resolved->Output.empty(), "title and output are never empty");
  if (!merged.Code.empty()) fuzz::require(resolved->Code == merged.Code, "code from the command line is kept");
  if (!merged.Title.empty()) fuzz::require(resolved->Title == merged.Title, "a given title is kept");
  return 0;
}
