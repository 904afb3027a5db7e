// POSIX side of base/process.h.
#include <ctime>

#include "base/process.h"

namespace tablira {

std::vector<std::string> commandLineArguments(int argc, char** argv) {
  std::vector<std::string> args;
  // Copies every argument, the program name in argv[0] included, and stops early at a null
  // pointer.
  for (int i = 0; i < argc && argv[i] != nullptr; ++i) args.emplace_back(argv[i]);
  return args;
}

LocalTime localTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0: 125 and 0 become 2025 and 1.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace tablira
