// The tool's one logger: every log line goes to standard error with a local date and time in front.
#pragma once

#include <string>
#include <string_view>

#include "base/process.h"

namespace tablira {

// Writes "YYYY/MM/DD HH:MM:SS " + message + a line feed (only when message lacks one) to standard error,
// in one write. Write errors are ignored.
void logLine(std::string_view message);

// Writes the log line and ends the process at once with exit status 1.
[[noreturn]] void logFatal(std::string_view message);

// Returns the log line for message at the local time when; logLine writes this for localTimeNow().
std::string formatLogLine(std::string_view message, const LocalTime& when);

}  // namespace tablira
