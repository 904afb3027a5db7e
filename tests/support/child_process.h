// Test support: runs a program as a child process with real arguments, standard input and working directory, and
// collects its standard output, standard error and exit status; plus the few file-system helpers whose POSIX and
// Windows forms differ. One side per platform: child_process_posix.cpp, child_process_windows.cpp.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tablira::testsupport {

// How the child's standard input is set up.
struct ChildInput {
  enum class Kind { Null, Pipe, File, OpenPipe };
  Kind How = Kind::Null;
  std::string Text{};  // the pipe's bytes, or the UTF-8 path of the file

  static ChildInput null() { return {Kind::Null}; }  // /dev/null, or NUL on Windows: a character device
  static ChildInput pipe(std::string bytes) { return {Kind::Pipe, std::move(bytes)}; }
  static ChildInput file(std::string path) { return {Kind::File, std::move(path)}; }
};

struct ChildOptions {
  std::string Argv0{};             // argument zero; the program's path when empty
  std::string Cwd{};               // the working directory (UTF-8); the test's own when empty
  bool CloseStdoutReader = false;  // the reader of standard output goes away before the child writes
  int OpenPipeMillis = 0;          // for Kind::OpenPipe: keep standard input open this long, then send Text
  std::chrono::milliseconds TimeLimit{std::chrono::seconds(60)};  // then the child is killed, and the test fails
};

struct ChildResult {
  std::string Stdout;
  std::string Stderr;
  int Status = -1;                // exit status, or 128 + signal number on POSIX systems
  bool EndedBeforeInput = false;  // for Kind::OpenPipe: the child ended while its input was still open
  double Seconds = 0;
};

// Runs program with args (argument zero excluded), feeding and draining all three streams at once. Arguments are
// UTF-8; on Windows they are quoted into the command line by the rules that CommandLineToArgvW reverses.
ChildResult runChild(const std::string& program, const std::vector<std::string>& args, const ChildInput& input,
                     const ChildOptions& options = {});

// Returns the path for a UTF-8 file name: bytes unchanged on POSIX systems, UTF-16 on Windows (bytes that are not
// UTF-8 becoming U+FFFD, as they do on the way through a Windows command line).
std::filesystem::path utf8Path(std::string_view utf8);

// Failures whose reason a file error carries in the system's own words.
enum class Failure {
  NotFound,       // a missing file
  PathNotFound,   // a missing directory on the way to a file
  ReadDirectory,  // reading a directory opened as a file
  OpenDirectory,  // opening a directory to write it
};

// Returns the system's text for failure: strerror's on POSIX systems, the system message (without its line break)
// on Windows, whose wording differs between Windows itself and Wine.
std::string systemReason(Failure failure);

// Makes a fresh, empty directory under the system's temporary folder and returns its path.
std::filesystem::path makeTempDirectory(std::string_view prefix);

}  // namespace tablira::testsupport
