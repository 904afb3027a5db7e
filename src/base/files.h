// Files and standard streams, implemented once per platform in src/platform/ (files_posix.cpp, files_windows.cpp).
// Paths are UTF-8 (turned into UTF-16 for the wide-character calls of Windows).
// Errors read as an operation word, a space, the path, a colon, a space and the system's reason in its own words
// (strerror on POSIX systems, the system's message text on Windows, without its line break):
//   "open missing.txt: No such file or directory"   "read src: Is a directory"   "mkdir new: Not a directory"
//   "open missing.txt: The system cannot find the file specified."
// A missing file or directory gives an error of kind NotFound, every other failure one of kind Io.
#pragma once

#include <cstddef>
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

// The output file, written whole or not at all. create() opens a new temporary file beside the path's final
// target (a symbolic link at the path is followed, so its target is replaced and the link stays); commit() closes
// it and moves it over the target in one step. Dropped without commit(), or when commit() fails, the temporary
// file is removed and the path keeps what it held; an interrupt (SIGINT, SIGTERM, SIGHUP) removes it too. A path
// naming a device or a pipe (/dev/null, /dev/stdout) is written in place, since nothing can be moved over it.
// The new file gets the permission bits of a newly created file (0666 less the umask). Move-only.
//
//   Result<OutputFile> f = OutputFile::create(path);            // error "open PATH: reason"
//   if (!f.ok()) return f.error();
//   if (Status s = f->write(bytes); !s.ok()) return s;          // error "write PATH: reason"
//   return f->commit();                                          // error "write PATH: reason"
class OutputFile {
 public:
  // Opens the temporary file for path. An existing directory, or an existing file that may not be written, at the
  // target gives "open PATH: reason", as does a directory that cannot hold a new file.
  static Result<OutputFile> create(const std::string& path);

  OutputFile(OutputFile&& other) noexcept;
  OutputFile& operator=(OutputFile&& other) noexcept;
  OutputFile(const OutputFile&) = delete;  // one owner removes or commits the temporary file
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();

  // Writes all size bytes (retrying short writes). After the first failure nothing more is written: this call and
  // every later one return that first error.
  Status write(const void* data, std::size_t size);
  Status write(std::string_view bytes) { return write(bytes.data(), bytes.size()); }

  // Closes the file and puts it in place. A failed write before, a failed close or a failed move gives
  // "write PATH: reason", and the temporary file is removed. Further writes fail.
  Status commit();

  // The path as given to create(), which every message names.
  const std::string& path() const { return path_; }
  bool isOpen() const { return fd_ >= 0; }

 private:
  OutputFile(int fd, std::string path, std::string target, std::string temp)
      : fd_(fd), path_(std::move(path)), target_(std::move(target)), temp_(std::move(temp)) {}
  void discard();

  int fd_ = -1;         // a C runtime descriptor; on Windows it wraps the file's HANDLE
  std::string path_;    // as given
  std::string target_;  // the file the temporary one replaces: path with symbolic links followed
  std::string temp_;    // the temporary file; empty when writing in place or once committed
  Status failed_;
};

}  // namespace tablira
