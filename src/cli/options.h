// The tool's command line: its eleven options, merging long and short forms, finding the snippet (option, file or
// standard input), the title and language a file suggests, the defaults, and the usage text. Read flags.h for the
// parser itself and main.cpp for the run.
#pragma once

#include <functional>
#include <string>

#include "base/error.h"
#include "base/files.h"
#include "cli/flags.h"

namespace tablira {

// The storage of the eleven options, in their order of declaration; every value starts empty.
struct OptionValues {
  std::string CodeFlag;     // -code
  std::string CodeShort;    // -c
  std::string FileFlag;     // -file
  std::string FileShort;    // -f
  std::string TitleFlag;    // -title
  std::string TitleShort;   // -t
  std::string LangFlag;     // -lang
  std::string LangShort;    // -l
  std::string OutputFlag;   // -out
  std::string OutputShort;  // -o
  std::string OutputLong;   // -output
};

// Declares the eleven options on flags, each stored in its field of values, with its Spanish usage text.
void declareOptions(FlagSet& flags, OptionValues& values);

// What a run is asked to do. After mergeOptions any field may be empty; after resolveInput, Title and Output are
// never empty.
struct Request {
  std::string Code{};
  std::string FilePath{};
  std::string Title{};
  std::string Lang{};
  std::string Output{};
};

// Merges each long option with its short forms; an empty value counts as not given. The long form wins over the
// short one wherever it stands: Code = -code, else -c; FilePath = -file, else -f; Title = -title, else -t;
// Lang = -lang, else -l; Output = -out, else -o, else -output.
Request mergeOptions(const OptionValues& values);

// Where a snippet may come from besides the command line: the system's file and standard input by default; tests
// put fakes in.
struct InputSource {
  std::function<Result<std::string>(const std::string& path)> ReadFile = readFile;
  std::function<bool()> StdinIsReadable = stdinIsReadableInput;
  std::function<std::string()> ReadStdin = readStdinOrEmpty;
};

// Finds the code and completes the request:
//   1. a non-empty Code is the snippet; the file and standard input are not touched, nothing is inferred;
//   2. else a non-empty FilePath is read whole and gives the code; the title (Windows base name of the path) and
//      the language (its extension without the dot) are inferred when empty, even for an empty file;
//   3. a code still empty comes from standard input when that is not a character device (a failed read leaves it
//      empty);
//   4. an empty Title becomes "Code Snippet", an empty Output "output.png".
// Fails only when the file cannot be read, with "Error al leer el archivo PATH: " and the read error's message.
Result<Request> resolveInput(Request request, const InputSource& input = InputSource());

// Returns the five lines printed to standard output when there is nothing to render (the option listing follows
// on standard error).
std::string usageLines();

}  // namespace tablira
