// POSIX side of base/files.h.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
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
  return Error(code == ENOENT ? ErrorKind::NotFound : ErrorKind::Io, std::move(message));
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
    if (S_ISDIR(st.st_mode)) return {};
    return systemError("mkdir", dir, ENOTDIR);
  }
  // Make sure the parent exists: skip trailing separators, then the last element.
  std::size_t i = dir.size();
  while (i > 0 && dir[i - 1] == '/') --i;
  std::size_t j = i;
  while (j > 0 && dir[j - 1] != '/') --j;
  if (j > 1) {
    if (Status err = makeDirectoryAll(dir.substr(0, j - 1), mode); !err.ok()) return err;
  }
  if (::mkdir(dir.c_str(), static_cast<mode_t>(mode)) != 0) {
    const int err = errno;
    // "foo/." and races: what counts is that a directory stands there now.
    if (isDirectory(dir, false)) return {};
    return systemError("mkdir", dir, err);
  }
  return {};
}

// ---------------------------------------------------------------------------------------------------------------
// The output file

namespace {

// The temporary file an interrupt must remove: its path, set while one is open. One output file is open at a time
// in the tool; with several, the latest is the one watched.
char pendingTemp[4096];
volatile std::sig_atomic_t pendingTempSet = 0;

extern "C" void removePendingTempAndDie(int sig) {
  if (pendingTempSet) ::unlink(pendingTemp);
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

void watchTemp(const std::string& temp) {
  static const bool installed = [] {
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
      struct sigaction action {};
      if (::sigaction(sig, nullptr, &action) == 0 && action.sa_handler == SIG_IGN) continue;  // nohup and friends
      action.sa_handler = removePendingTempAndDie;
      sigemptyset(&action.sa_mask);
      action.sa_flags = 0;
      ::sigaction(sig, &action, nullptr);
    }
    return true;
  }();
  (void)installed;
  if (temp.size() >= sizeof pendingTemp) return;
  pendingTempSet = 0;
  std::memcpy(pendingTemp, temp.c_str(), temp.size() + 1);
  pendingTempSet = 1;
}

void unwatchTemp(const std::string& temp) {
  if (pendingTempSet && temp == pendingTemp) pendingTempSet = 0;
}

// Follows symbolic links at path until a name that is not one (which may not exist yet); 0 or an errno.
int followLinks(const std::string& path, std::string& target) {
  target = path;
  for (int hops = 0;; ++hops) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return 0;
    if (hops == 40) return ELOOP;
    std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
    if (n < 0) return errno;
    if (static_cast<std::size_t>(n) >= link.size()) return ENAMETOOLONG;  // the link changed under us
    link.resize(static_cast<std::size_t>(n));
    if (link.empty() || link[0] == '/') {
      target = link;
    } else {
      const std::size_t slash = target.rfind('/');
      target = slash == std::string::npos ? link : target.substr(0, slash + 1) + link;
    }
  }
}

// Opens path with flags, retrying interruptions; the descriptor or -1 with errno set.
int openRetrying(const std::string& path, int flags, mode_t mode) {
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

}  // namespace

Result<OutputFile> OutputFile::create(const std::string& path) {
  std::string target;
  if (const int err = followLinks(path, target); err != 0) return systemError("open", path, err);
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return systemError("open", path, EISDIR);
    if (!S_ISREG(st.st_mode)) {  // a device, a pipe, a socket: written in place
      const int fd = openRetrying(path, O_RDWR | O_CREAT | O_TRUNC, 0666);
      if (fd < 0) return systemError("open", path, errno);
      return OutputFile(fd, path, target, "");
    }
    if (::access(target.c_str(), W_OK) != 0) return systemError("open", path, errno);
  }

  // ".NAME.XXXXXX.tmp" beside the target, with a name no other file has.
  const std::size_t slash = target.rfind('/');
  const std::string dir = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  static unsigned counter = 0;
  const unsigned seed = static_cast<unsigned>(::getpid()) * 2654435761u ^
                        static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
  for (int attempt = 0;; ++attempt) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%06x", (seed + 0x9E3779B9u * ++counter) & 0xFFFFFFu);
    std::string temp = dir + "." + name + "." + suffix + ".tmp";
    const int fd = openRetrying(temp, O_RDWR | O_CREAT | O_EXCL, 0666);
    if (fd >= 0) {
      watchTemp(temp);
      return OutputFile(fd, path, target, std::move(temp));
    }
    if (errno != EEXIST || attempt == 100) return systemError("open", path, errno);
  }
}

OutputFile::OutputFile(OutputFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      path_(std::move(other.path_)),
      target_(std::move(other.target_)),
      temp_(std::exchange(other.temp_, std::string())),
      failed_(std::move(other.failed_)) {}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
  if (this != &other) {
    discard();
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::move(other.path_);
    target_ = std::move(other.target_);
    temp_ = std::exchange(other.temp_, std::string());
    failed_ = std::move(other.failed_);
  }
  return *this;
}

OutputFile::~OutputFile() {
  discard();
}

void OutputFile::discard() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temp_.empty()) {
    ::unlink(temp_.c_str());
    unwatchTemp(temp_);
    temp_.clear();
  }
}

Status OutputFile::write(const void* data, std::size_t size) {
  if (!failed_.ok()) return failed_;
  if (fd_ < 0) {
    failed_ = systemError("write", path_, EBADF);
    return failed_;
  }
  if (const int err = writeAll(fd_, static_cast<const char*>(data), size); err != 0) {
    failed_ = systemError("write", path_, err);
    return failed_;
  }
  return {};
}

Status OutputFile::commit() {
  if (failed_.ok() && fd_ < 0) failed_ = systemError("write", path_, EBADF);
  if (failed_.ok()) {
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0) failed_ = systemError("write", path_, errno);
  }
  if (failed_.ok() && !temp_.empty()) {
    if (::rename(temp_.c_str(), target_.c_str()) != 0) {
      failed_ = systemError("write", path_, errno);
    } else {
      unwatchTemp(temp_);
      temp_.clear();
    }
  }
  if (!failed_.ok()) discard();
  return failed_;
}

}  // namespace tablira
