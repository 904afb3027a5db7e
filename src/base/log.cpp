#include "base/log.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/files.h"

namespace tablira {

std::string formatLogLine(std::string_view message, const LocalTime& when) {
  char prefix[64];
  std::snprintf(prefix, sizeof prefix, "%04d/%02d/%02d %02d:%02d:%02d ", when.Year, when.Month, when.Day, when.Hour,
                when.Minute, when.Second);
  std::string line(prefix);
  line.append(message);
  if (message.empty() || message.back() != '\n') line.push_back('\n');
  return line;
}

void logLine(std::string_view message) {
  // The whole line goes to the system in one call; a short write is finished but never reported.
  writeStderr(formatLogLine(message, localTimeNow()));
}

void logFatal(std::string_view message) {
  logLine(message);
  std::_Exit(1);
}

}  // namespace tablira
