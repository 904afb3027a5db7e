/*
 * Maps each declared name to a string the caller owns and fills those strings in one left-to-right
 * pass. Options have to be declared before parse runs, since an unknown name ends the pass. parse
 * only reports through ParseOutcome; parseOrExit turns that report into output and an exit status.
 * Values stored before a failure stay in the callers' strings.
 */
#include "cli/flags.h"

#include <cstdlib>

#include "base/files.h"

namespace tablira {

void FlagSet::stringVar(std::string* value, std::string name, std::string usage) {
  if (flags_.contains(name)) {
    writeStderr("flag redefined: " + name + "\n");
    std::abort();
  }
  value->clear();
  flags_.emplace(std::move(name), Flag{value, std::move(usage)});
}

ParseOutcome FlagSet::parse(const std::vector<std::string>& args) {
  ParseOutcome result;
  auto fail = [&result](std::string message) {
    result.Outcome = ParseOutcome::Kind::Failed;
    result.Message = std::move(message);
    return result;
  };
  std::size_t i = 0;
  while (i < args.size()) {
    const std::string& arg = args[i];
    if (arg.size() < 2 || arg[0] != '-') break;
    std::size_t hyphens = 1;
    if (arg[1] == '-') {
      if (arg.size() == 2) {  // "--" ends the options and is consumed
        ++i;
        break;
      }
      hyphens = 2;
    }
    std::string_view name = std::string_view(arg).substr(hyphens);
    if (name.empty() || name[0] == '-' || name[0] == '=') return fail("bad flag syntax: " + arg);
    // Stepping past the option here makes i the index of a possible separate value, so i ==
    // args.size() below means that nothing follows.
    ++i;

    bool hasValue = false;
    std::string_view value;
    // The first "=" splits, so "-title=a=b" gives the name "title" and the value "a=b". "-out="
    // gives an empty value with hasValue set, which keeps the next argument from being taken as
    // the value.
    if (const std::size_t eq = name.find('=', 1); eq != std::string_view::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      hasValue = true;
    }

    auto flag = flags_.find(name);
    if (flag == flags_.end()) {
      if (name == "help" || name == "h") {
        result.Outcome = ParseOutcome::Kind::HelpRequested;
        return result;
      }
      return fail("flag provided but not defined: -" + std::string(name));
    }
    if (!hasValue) {
      if (i == args.size()) return fail("flag needs an argument: -" + std::string(name));
      value = args[i++];
    }
    // value is a view into args; assign copies the characters, so the caller's string does not
    // depend on args afterwards.
    flag->second.Value->assign(value);
  }
  result.Rest.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
  return result;
}

std::vector<std::string> FlagSet::parseOrExit(const std::vector<std::string>& args) {
  ParseOutcome outcome = parse(args);
  switch (outcome.Outcome) {
    case ParseOutcome::Kind::Parsed: return std::move(outcome.Rest);
    case ParseOutcome::Kind::HelpRequested: writeStderr(usage()); std::exit(0);
    case ParseOutcome::Kind::Failed: break;
  }
  writeStderr(outcome.Message + "\n" + usage());
  std::exit(2);
}

std::string FlagSet::defaults() const {
  std::string out;
  for (const auto& [name, flag] : flags_) {
    out += "  -";
    out += name;
    out += " string\n    \t";
    for (char c : flag.Usage) {
      out += c;
      if (c == '\n') out += "    \t";
    }
    out += '\n';
  }
  return out;
}

std::string FlagSet::usage() const {
  return "Usage of " + programName_ + ":\n" + defaults();
}

}  // namespace tablira
