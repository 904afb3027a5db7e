// The process as the system hands it over: its command-line arguments and the local time. Implemented once per
// platform in src/platform/; see base/files.h for files and standard streams.
#pragma once

#include <string>
#include <vector>

namespace tablira {

// Returns the command-line arguments, argument zero first, as UTF-8. On POSIX systems they are argv's bytes
// unchanged; on Windows they come from the system's UTF-16 command line (argc and argv, which the C runtime makes in
// the ANSI code page, are not used), so that accented names, titles and code arrive intact.
std::vector<std::string> commandLineArguments(int argc, char** argv);

// A moment on the local clock, as the calendar shows it.
struct LocalTime {
  int Year = 0;    // four digits, e.g. 2025
  int Month = 0;   // 1 to 12
  int Day = 0;     // 1 to 31
  int Hour = 0;    // 0 to 23
  int Minute = 0;  // 0 to 59
  int Second = 0;  // 0 to 60 (a leap second, where the system shows one)
};

// Returns the current local date and time, in the system's time zone.
LocalTime localTimeNow();

}  // namespace tablira
