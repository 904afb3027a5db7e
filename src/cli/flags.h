// The command-line option parser: named text options, one or two leading hyphens, "=" values, "--", and the
// option listing. Read options.h next for the tool's own options and how they turn into a request.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tablira {

// What parsing the arguments came to.
struct ParseOutcome {
  enum class Kind {
    Parsed,         // every option was read; Rest holds the arguments after the options
    HelpRequested,  // -h, -help, --help or -h=VALUE, with no option of that name declared
    Failed,         // Message says why
  };
  Kind Outcome = Kind::Parsed;
  // For Failed, one of:
  //   "bad flag syntax: ARG"                    ARG as typed: "---code", "-=x"
  //   "flag provided but not defined: -NAME"    NAME without hyphens, "=" and value
  //   "flag needs an argument: -NAME"           the option was the last argument
  std::string Message;
  std::vector<std::string> Rest;
};

// A set of text options. Each option stores its value in a text the caller owns.
//
//   std::string out;
//   FlagSet flags(argv[0]);
//   flags.stringVar(&out, "out", "Ruta del archivo PNG de salida");
//   flags.parseOrExit(argumentsAfterZero);   // "-out a.png", "--out=a.png"; the last occurrence wins
class FlagSet {
 public:
  // programName is argument zero as the program was invoked; it appears in the header line of the help text.
  explicit FlagSet(std::string programName) : programName_(std::move(programName)) {}

  // The set keeps pointers to the callers' texts; copying it would make two sets write the same texts.
  FlagSet(const FlagSet&) = delete;
  FlagSet& operator=(const FlagSet&) = delete;

  // Declares the text option name with its usage text; its value is stored in *value, which is set to the empty
  // default now and must outlive parsing. Declaring a name twice is a programming error and aborts.
  void stringVar(std::string* value, std::string name, std::string usage);

  // Parses args (argument one onwards), left to right, storing each option's value verbatim. Parsing ends at the
  // first argument that is shorter than two characters or does not begin with "-" (it and the rest are left
  // over), or after "--". A name is what follows one or two hyphens, up to a "=" at its second character or later;
  // without "=", the value is the next argument whatever it looks like. Stops at the first failure.
  ParseOutcome parse(const std::vector<std::string>& args);

  // Parses args and, on a failure or a help request, writes the diagnostic line (for a failure) and the help text
  // to standard error and ends the process with exit status 2 (failure) or 0 (help). Returns the left-over
  // arguments otherwise.
  std::vector<std::string> parseOrExit(const std::vector<std::string>& args);

  // Returns the option listing: for each option in ascending byte order of names, the line
  // "  -NAME string\n" and the line "    \tUSAGE\n" (a line feed inside USAGE is followed by "    \t" too).
  std::string defaults() const;

  // Returns the help text: the header line "Usage of PROGRAM:\n", then defaults().
  std::string usage() const;

 private:
  struct Flag {
    std::string* Value;
    std::string Usage;
  };

  std::string programName_;
  std::map<std::string, Flag, std::less<>> flags_;  // std::string orders by unsigned bytes
};

}  // namespace tablira
