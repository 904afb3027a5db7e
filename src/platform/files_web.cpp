// WebAssembly side of base/files.h. The module has no file system: it renders from the bytes it is given into
// bytes it returns, so opening, reading and creating files fail with the system's "not supported", and standard
// input is never read. Standard output and standard error go to the host (the JavaScript console).
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/files.h"

namespace tablira {

namespace {

void writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace

Error systemError(std::string_view op, std::string_view path, int code) {
  std::string message(op);
  message += ' ';
  message += path;
  message += ": ";
  message += std::strerror(code);
  return Error(code == ENOENT ? ErrorKind::NotFound : ErrorKind::Io, std::move(message));
}

Result<std::string> readFile(const std::string& path) {
  return std::unexpected(systemError("open", path, ENOTSUP));
}

bool isReadableInput(int) {
  return false;
}

std::string readToEndOrEmpty(int) {
  return std::string();
}

bool stdinIsReadableInput() {
  return false;
}

std::string readStdinOrEmpty() {
  return std::string();
}

void ignoreBrokenPipes() {}

void writeStdout(std::string_view text) {
  writeAll(STDOUT_FILENO, text);
}

void writeStderr(std::string_view text) {
  writeAll(STDERR_FILENO, text);
}

Status makeDirectoryAll(const std::string& dir, unsigned) {
  return systemError("mkdir", dir, ENOTSUP);
}

Result<OutputFile> OutputFile::create(const std::string& path) {
  return systemError("open", path, ENOTSUP);
}

OutputFile::OutputFile(OutputFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      path_(std::move(other.path_)),
      target_(std::move(other.target_)),
      temp_(std::move(other.temp_)),
      failed_(std::move(other.failed_)) {}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
  fd_ = std::exchange(other.fd_, -1);
  path_ = std::move(other.path_);
  target_ = std::move(other.target_);
  temp_ = std::move(other.temp_);
  failed_ = std::move(other.failed_);
  return *this;
}

OutputFile::~OutputFile() = default;

void OutputFile::discard() {}

Status OutputFile::write(const void*, std::size_t) {
  return systemError("write", path_, ENOTSUP);
}

Status OutputFile::commit() {
  return systemError("write", path_, ENOTSUP);
}

}  // namespace tablira
