// Windows side of base/files.h: the wide-character file calls with UTF-8 paths turned into UTF-16, standard streams
// through their handles (never the C runtime's text mode, so CR LF arrives as it was sent), and the system's message
// texts in errors.
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "base/files.h"
#include "base/paths.h"
#include "windows_text.h"

namespace tablira {

namespace {

// Largest piece handed to one ReadFile or WriteFile call, whose sizes are 32-bit.
constexpr std::size_t MaxChunk = std::size_t{1} << 30;

// The reason a file stands where a directory is needed: the C runtime's text, as on POSIX systems (Windows has
// no system message that says so).
Error notADirectory(std::string_view op, std::string_view path) {
  std::string message(op);
  message += ' ';
  message += path;
  message += ": ";
  message += std::strerror(ENOTDIR);
  return Error(std::move(message));
}

HANDLE handleOf(int fd) {
  return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

// Writes all of data to h; returns 0 or the error code of the failure.
DWORD writeAll(HANDLE h, const char* data, std::size_t size) {
  while (size > 0) {
    DWORD n = 0;
    if (!WriteFile(h, data, static_cast<DWORD>(std::min(size, MaxChunk)), &n, nullptr)) return GetLastError();
    if (n == 0) return ERROR_WRITE_FAULT;
    data += n;
    size -= n;
  }
  return 0;
}

// Appends everything h yields to out; returns 0 at the end of the stream or the error code of a failed read. A pipe
// whose writer has gone reports ERROR_BROKEN_PIPE, which is its end.
DWORD readAll(HANDLE h, std::string& out) {
  static constexpr DWORD ChunkSize = 64 * 1024;
  for (;;) {
    const std::size_t used = out.size();
    out.resize(used + ChunkSize);
    DWORD n = 0;
    const BOOL ok = ReadFile(h, out.data() + used, ChunkSize, &n, nullptr);
    out.resize(used + n);
    if (!ok) {
      const DWORD err = GetLastError();
      return err == ERROR_BROKEN_PIPE || err == ERROR_HANDLE_EOF ? 0 : err;
    }
    if (n == 0) return 0;
  }
}

bool isReadableHandle(HANDLE h) {
  if (h == INVALID_HANDLE_VALUE || h == nullptr) return false;
  SetLastError(NO_ERROR);
  const DWORD type = GetFileType(h);
  if (type == FILE_TYPE_UNKNOWN && GetLastError() != NO_ERROR) return false;
  return type != FILE_TYPE_CHAR;  // a console or NUL
}

std::string readHandleOrEmpty(HANDLE h) {
  if (h == INVALID_HANDLE_VALUE || h == nullptr) return std::string();
  std::string data;
  if (readAll(h, data) != 0) return std::string();
  return data;
}

// A console takes UTF-16 text through WriteConsoleW; anything else (a file, a pipe) gets the bytes unchanged.
void writeStandard(DWORD which, std::string_view text) {
  const HANDLE h = GetStdHandle(which);
  if (h == INVALID_HANDLE_VALUE || h == nullptr || text.empty()) return;
  DWORD mode = 0;
  if (GetConsoleMode(h, &mode)) {
    const std::wstring wide = windows::widen(text);
    const wchar_t* p = wide.data();
    std::size_t left = wide.size();
    while (left > 0) {
      DWORD n = 0;
      if (!WriteConsoleW(h, p, static_cast<DWORD>(std::min<std::size_t>(left, MaxChunk)), &n, nullptr) || n == 0)
        return;
      p += n;
      left -= n;
    }
    return;
  }
  writeAll(h, text.data(), text.size());
}

// Attributes of the file at path, or INVALID_FILE_ATTRIBUTES.
DWORD attributesOf(const std::wstring& path) {
  return GetFileAttributesW(path.c_str());
}

bool isDirectoryAttributes(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool isSeparator(char c) {
  return c == '\\' || c == '/';
}

}  // namespace

Error systemError(std::string_view op, std::string_view path, int code) {
  std::string message(op);
  message += ' ';
  message += path;
  message += ": ";
  message += windows::systemMessage(static_cast<unsigned long>(code));
  return Error(std::move(message));
}

Result<std::string> readFile(const std::string& path) {
  // Backup semantics let a directory open too, so that it fails as a read, as elsewhere.
  const HANDLE h =
      CreateFileW(windows::widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return std::unexpected(systemError("open", path, static_cast<int>(GetLastError())));
  std::string data;
  LARGE_INTEGER size{};
  if (GetFileSizeEx(h, &size) && size.QuadPart > 0) data.reserve(static_cast<std::size_t>(size.QuadPart));
  const DWORD err = readAll(h, data);
  CloseHandle(h);
  if (err != 0) return std::unexpected(systemError("read", path, static_cast<int>(err)));
  return data;
}

bool isReadableInput(int fd) {
  return isReadableHandle(handleOf(fd));
}

std::string readToEndOrEmpty(int fd) {
  return readHandleOrEmpty(handleOf(fd));
}

bool stdinIsReadableInput() {
  return isReadableHandle(GetStdHandle(STD_INPUT_HANDLE));
}
std::string readStdinOrEmpty() {
  return readHandleOrEmpty(GetStdHandle(STD_INPUT_HANDLE));
}

void ignoreBrokenPipes() {
  // Nothing to do: a write to a pipe whose reader has gone fails with an error code and never ends the process.
}

void writeStdout(std::string_view text) {
  writeStandard(STD_OUTPUT_HANDLE, text);
}
void writeStderr(std::string_view text) {
  writeStandard(STD_ERROR_HANDLE, text);
}

Status makeDirectoryAll(const std::string& dir, unsigned mode) {
  (void)mode;  // Windows has no permission bits; a new directory inherits its parent's access rules.
  // Fast path: dir exists, as a directory (success) or as something else (failure).
  const std::wstring wide = windows::widen(dir);
  if (const DWORD attributes = attributesOf(wide); attributes != INVALID_FILE_ATTRIBUTES) {
    if (isDirectoryAttributes(attributes)) return std::nullopt;
    return notADirectory("mkdir", dir);
  }
  // Make sure the parent exists: skip trailing separators, then the last element. The volume name (C:, \\host\share)
  // is never made.
  const std::size_t volume = windowsVolumeNameLength(dir);
  std::size_t i = dir.size();
  while (i > volume && isSeparator(dir[i - 1])) --i;
  std::size_t j = i;
  while (j > volume && !isSeparator(dir[j - 1])) --j;
  // dir[0, j) is the parent with its trailing separator; a parent that is only the volume name and a separator
  // (C:\, \\host\share\) is the root, which exists.
  std::size_t parentEnd = j;
  while (parentEnd > volume && isSeparator(dir[parentEnd - 1])) --parentEnd;
  if (parentEnd > volume) {
    if (Status err = makeDirectoryAll(dir.substr(0, parentEnd), mode)) return err;
  }
  if (!CreateDirectoryW(wide.c_str(), nullptr)) {
    const DWORD err = GetLastError();
    // "foo\." and races: what counts is that a directory stands there now.
    if (isDirectoryAttributes(attributesOf(wide))) return std::nullopt;
    if (err == ERROR_ALREADY_EXISTS) return notADirectory("mkdir", dir);
    return systemError("mkdir", dir, static_cast<int>(err));
  }
  return std::nullopt;
}

Result<OutputFile> OutputFile::create(const std::string& path) {
  const HANDLE h = CreateFileW(windows::widen(path).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                               CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return std::unexpected(systemError("open", path, static_cast<int>(GetLastError())));
  return OutputFile(reinterpret_cast<std::intptr_t>(h), path);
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
    failed_ = systemError("write", path_, ERROR_INVALID_HANDLE);
    return failed_;
  }
  if (const DWORD err = writeAll(reinterpret_cast<HANDLE>(handle_), static_cast<const char*>(data), size); err != 0) {
    failed_ = systemError("write", path_, static_cast<int>(err));
    return failed_;
  }
  return std::nullopt;
}

void OutputFile::close() {
  if (handle_ != ClosedHandle) {
    CloseHandle(reinterpret_cast<HANDLE>(handle_));
    handle_ = ClosedHandle;
  }
}

}  // namespace tablira
