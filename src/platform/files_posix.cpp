// POSIX side of base/files.h.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <utility>

#include "base/files.h"

namespace tablira {

namespace {

// Writes all of data to fd, retrying short and interrupted writes; returns 0 or the errno of the failure.
int writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EIO;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return 0;
}

// Appends everything fd yields to out; returns 0 at the end of the stream or the errno of a failed read.
int readAll(int fd, std::string& out) {
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return 0;
    out.append(buffer, static_cast<std::size_t>(n));
  }
}

bool isDirectory(const std::string& path, bool followLinks) {
  struct stat st {};
  const int rc = followLinks ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st);
  return rc == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

Error systemError(std::string_view op, std::string_view path, int code) {
  std::string message(op);
  message += ' ';
  message += path;
  message += ": ";
  message += std::strerror(code);
  return Error(std::move(message));
}

Result<std::string> readFile(const std::string& path) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return std::unexpected(systemError("open", path, errno));
  std::string data;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
    data.reserve(static_cast<std::size_t>(st.st_size));
  const int err = readAll(fd, data);
  ::close(fd);
  if (err != 0) return std::unexpected(systemError("read", path, err));
  return data;
}

bool isReadableInput(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  return !S_ISCHR(st.st_mode);
}

std::string readToEndOrEmpty(int fd) {
  std::string data;
  if (readAll(fd, data) != 0) return std::string();
  return data;
}

bool stdinIsReadableInput() {
  return isReadableInput(STDIN_FILENO);
}
std::string readStdinOrEmpty() {
  return readToEndOrEmpty(STDIN_FILENO);
}

void ignoreBrokenPipes() {
#ifdef SIGPIPE
  std::signal(SIGPIPE, SIG_IGN);
#endif
}

void writeStdout(std::string_view text) {
  writeAll(STDOUT_FILENO, text.data(), text.size());
}
void writeStderr(std::string_view text) {
  writeAll(STDERR_FILENO, text.data(), text.size());
}

Status makeDirectoryAll(const std::string& dir, unsigned mode) {
  // Fast path: dir exists, as a directory (success) or as something else (failure).
  struct stat st {};
  if (::stat(dir.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return std::nullopt;
    return systemError("mkdir", dir, ENOTDIR);
  }
  // Make sure the parent exists: skip trailing separators, then the last element.
  std::size_t i = dir.size();
  while (i > 0 && dir[i - 1] == '/') --i;
  std::size_t j = i;
  while (j > 0 && dir[j - 1] != '/') --j;
  if (j > 1) {
    if (Status err = makeDirectoryAll(dir.substr(0, j - 1), mode)) return err;
  }
  if (::mkdir(dir.c_str(), static_cast<mode_t>(mode)) != 0) {
    const int err = errno;
    // "foo/." and races: what counts is that a directory stands there now.
    if (isDirectory(dir, false)) return std::nullopt;
    return systemError("mkdir", dir, err);
  }
  return std::nullopt;
}

Result<OutputFile> OutputFile::create(const std::string& path) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return std::unexpected(systemError("open", path, errno));
  return OutputFile(fd, path);
}

OutputFile::OutputFile(OutputFile&& other) noexcept
    : handle_(std::exchange(other.handle_, ClosedHandle)),
      path_(std::move(other.path_)),
      failed_(std::move(other.failed_)) {}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
  if (this != &other) {
    close();
    handle_ = std::exchange(other.handle_, ClosedHandle);
    path_ = std::move(other.path_);
    failed_ = std::move(other.failed_);
  }
  return *this;
}

OutputFile::~OutputFile() {
  close();
}

Status OutputFile::write(const void* data, std::size_t size) {
  if (failed_) return failed_;
  if (handle_ == ClosedHandle) {
    failed_ = systemError("write", path_, EBADF);
    return failed_;
  }
  if (const int err = writeAll(static_cast<int>(handle_), static_cast<const char*>(data), size); err != 0) {
    failed_ = systemError("write", path_, err);
    return failed_;
  }
  return std::nullopt;
}

void OutputFile::close() {
  if (handle_ != ClosedHandle) {
    ::close(static_cast<int>(handle_));
    handle_ = ClosedHandle;
  }
}

}  // namespace tablira
