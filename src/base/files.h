// Files and standard streams, implemented once per platform in src/platform/ (files_posix.cpp, files_windows.cpp).
// Paths are UTF-8 (turned into UTF-16 for the wide-character calls of Windows).
// Errors read as an operation word, a space, the path, a colon, a space and the system's reason in its own words
// (strerror on POSIX systems, the system's message text on Windows, without its line break):
//   "open missing.txt: No such file or directory"   "read src: Is a directory"   "mkdir new: Not a directory"
//   "open missing.txt: The system cannot find the file specified."
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/error.h"

namespace tablira {

// Returns "OP PATH: REASON" with REASON the system's text for code: an errno value on POSIX systems, a
// GetLastError value on Windows.
Error systemError(std::string_view op, std::string_view path, int code);

// Reads the whole file at path, bytes unchanged. A path that cannot be opened gives "open PATH: reason"; a failed
// read (a directory, for one) gives "read PATH: reason".
Result<std::string> readFile(const std::string& path);

// Reports whether the stream on fd (a C runtime descriptor) is to be read as input: false when its type cannot be
// queried or it is a character device (a terminal or console, /dev/null, NUL); true for a pipe, a regular file, a
// socket.
bool isReadableInput(int fd);

// Reads fd to its end, bytes unchanged (no line-ending translation). A failed read discards everything read and
// gives the empty text, silently.
std::string readToEndOrEmpty(int fd);

// isReadableInput and readToEndOrEmpty on standard input.
bool stdinIsReadableInput();
std::string readStdinOrEmpty();

// Makes writes to a closed pipe fail with an error instead of ending the process, so that a reader that went away
// changes neither the flow nor the exit status. Call once at start-up.
void ignoreBrokenPipes();

// Writes all of text to standard output or standard error with unbuffered writes, in one call when the system takes
// it whole; errors are ignored. A Windows console is given the text as UTF-16, so accents show as such; a
// redirected stream gets the bytes unchanged.
void writeStdout(std::string_view text);
void writeStderr(std::string_view text);

// Creates the directory dir with every missing parent, with the permission bits mode (less the process's umask)
// where the system has them. On Windows both separators count and the volume name (C:, \\host\share) is never
// created.
// A directory that exists already is success; when creating fails but dir is a directory afterwards, that is success
// too. Failures name the directory level that failed: "mkdir new: Not a directory" when a file named new stands
// where new/deeper is to be created.
Status makeDirectoryAll(const std::string& dir, unsigned mode = 0755);

// A file open for writing, closed when the object dies. Move-only.
//
//   Result<OutputFile> f = OutputFile::create(path);      // error "open PATH: reason"
//   if (!f) return f.error();
//   if (Status err = f->write(bytes)) return err;         // error "write PATH: reason"
//   f->close();                                           // optional; close errors are ignored
class OutputFile {
 public:
  // Opens path for reading and writing, created when missing (permission bits 0666 less the umask) and cut to
  // length 0 when it exists.
  static Result<OutputFile> create(const std::string& path);

  OutputFile(OutputFile&& other) noexcept;
  OutputFile& operator=(OutputFile&& other) noexcept;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();

  // Writes all size bytes (retrying short writes). After the first failure nothing more is written: this call and
  // every later one return that first error.
  Status write(const void* data, std::size_t size);
  Status write(std::string_view bytes) { return write(bytes.data(), bytes.size()); }

  // Closes the file; an error from closing is ignored. Further writes fail.
  void close();

  const std::string& path() const { return path_; }
  bool isOpen() const { return handle_ != ClosedHandle; }

 private:
  // A file descriptor on POSIX systems, a HANDLE on Windows; INVALID_HANDLE_VALUE is -1 as well.
  static constexpr std::intptr_t ClosedHandle = -1;

  OutputFile(std::intptr_t handle, std::string path) : handle_(handle), path_(std::move(path)) {}

  std::intptr_t handle_ = ClosedHandle;
  std::string path_;
  std::optional<Error> failed_;
};

}  // namespace tablira
