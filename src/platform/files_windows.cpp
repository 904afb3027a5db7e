// Windows side of base/files.h: the wide-character file calls with UTF-8 paths turned into UTF-16, standard streams
// through their handles (never the C runtime's text mode, so CR LF arrives as it was sent), and the system's message
// texts in errors.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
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
  return Error(ErrorKind::Io, std::move(message));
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
  const bool missing = code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND;
  return Error(missing ? ErrorKind::NotFound : ErrorKind::Io, std::move(message));
}

Result<std::string> readFile(const std::string& path) {
  // Backup semantics let a directory open too, so that it fails as a read, as elsewhere.
  const HANDLE h =
      CreateFileW(windows::widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return systemError("open", path, static_cast<int>(GetLastError()));
  std::string data;
  LARGE_INTEGER size{};
  if (GetFileSizeEx(h, &size) && size.QuadPart > 0) data.reserve(static_cast<std::size_t>(size.QuadPart));
  const DWORD err = readAll(h, data);
  CloseHandle(h);
  if (err != 0) return systemError("read", path, static_cast<int>(err));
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
    if (isDirectoryAttributes(attributes)) return {};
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
    if (Status err = makeDirectoryAll(dir.substr(0, parentEnd), mode); !err.ok()) return err;
  }
  if (!CreateDirectoryW(wide.c_str(), nullptr)) {
    const DWORD err = GetLastError();
    // "foo\." and races: what counts is that a directory stands there now.
    if (isDirectoryAttributes(attributesOf(wide))) return {};
    if (err == ERROR_ALREADY_EXISTS) return notADirectory("mkdir", dir);
    return systemError("mkdir", dir, static_cast<int>(err));
  }
  return {};
}

// ---------------------------------------------------------------------------------------------------------------
// The output file

namespace {

// The temporary file a console interrupt (Ctrl+C, Ctrl+Break, the window closing) must remove, set while one is
// open. The handler runs on a thread of its own; the process ends when it returns.
wchar_t pendingTemp[32768];
volatile LONG pendingTempSet = 0;

BOOL WINAPI removePendingTemp(DWORD) {
  if (InterlockedCompareExchange(&pendingTempSet, 0, 0) != 0) DeleteFileW(pendingTemp);
  return FALSE;  // on to the default handler, which ends the process
}

void watchTemp(const std::wstring& temp) {
  static const bool installed = SetConsoleCtrlHandler(removePendingTemp, TRUE) != 0;
  (void)installed;
  InterlockedExchange(&pendingTempSet, 0);
  if (temp.size() >= sizeof pendingTemp / sizeof pendingTemp[0]) return;
  temp.copy(pendingTemp, temp.size());
  pendingTemp[temp.size()] = L'\0';
  InterlockedExchange(&pendingTempSet, 1);
}

void unwatchTemp() {
  InterlockedExchange(&pendingTempSet, 0);
}

// A C runtime descriptor that owns h, so that the object keeps one integer on every platform; -1 on failure (h is
// closed then).
int descriptorFor(HANDLE h) {
  const int fd = _open_osfhandle(reinterpret_cast<std::intptr_t>(h), _O_BINARY);
  if (fd < 0) CloseHandle(h);
  return fd;
}

}  // namespace

Result<OutputFile> OutputFile::create(const std::string& path) {
  const std::wstring wide = windows::widen(path);
  // What stands at path now: nothing (fine), something that may not be written (a directory, a read-only file:
  // refused with the system's reason), a disk file (replaced on commit), or a device such as NUL (written in place).
  const HANDLE existing =
      CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (existing == INVALID_HANDLE_VALUE) {
    const DWORD err = GetLastError();
    if (err != ERROR_FILE_NOT_FOUND) return systemError("open", path, static_cast<int>(err));
  } else if (GetFileType(existing) != FILE_TYPE_DISK) {
    const int fd = descriptorFor(existing);
    if (fd < 0) return systemError("open", path, ERROR_TOO_MANY_OPEN_FILES);
    return OutputFile(fd, path, path, "");
  } else {
    CloseHandle(existing);
  }

  // ".NAME.XXXXXX.tmp" beside the target, with a name no other file has.
  std::size_t cut = path.size();
  while (cut > windowsVolumeNameLength(path) && !isSeparator(path[cut - 1])) --cut;
  const std::string dir = path.substr(0, cut), name = path.substr(cut);
  static unsigned counter = 0;
  const unsigned seed = static_cast<unsigned>(GetCurrentProcessId()) * 2654435761u ^ GetTickCount();
  for (int attempt = 0;; ++attempt) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%06x", (seed + 0x9E3779B9u * ++counter) & 0xFFFFFFu);
    std::string temp = dir + "." + name + "." + suffix + ".tmp";
    const std::wstring wideTemp = windows::widen(temp);
    const HANDLE h = CreateFileW(wideTemp.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
      const int fd = descriptorFor(h);
      if (fd < 0) {
        DeleteFileW(wideTemp.c_str());
        return systemError("open", path, ERROR_TOO_MANY_OPEN_FILES);
      }
      watchTemp(wideTemp);
      return OutputFile(fd, path, path, std::move(temp));
    }
    const DWORD err = GetLastError();
    if (err != ERROR_FILE_EXISTS || attempt == 100) return systemError("open", path, static_cast<int>(err));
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
    _close(fd_);
    fd_ = -1;
  }
  if (!temp_.empty()) {
    DeleteFileW(windows::widen(temp_).c_str());
    unwatchTemp();
    temp_.clear();
  }
}

Status OutputFile::write(const void* data, std::size_t size) {
  if (!failed_.ok()) return failed_;
  if (fd_ < 0) {
    failed_ = systemError("write", path_, ERROR_INVALID_HANDLE);
    return failed_;
  }
  if (const DWORD err = writeAll(handleOf(fd_), static_cast<const char*>(data), size); err != 0) {
    failed_ = systemError("write", path_, static_cast<int>(err));
    return failed_;
  }
  return {};
}

Status OutputFile::commit() {
  if (failed_.ok() && fd_ < 0) failed_ = systemError("write", path_, ERROR_INVALID_HANDLE);
  if (failed_.ok()) {
    // _close closes the HANDLE underneath and keeps the system's code of a failure in _doserrno.
    if (_close(std::exchange(fd_, -1)) != 0) failed_ = systemError("write", path_, static_cast<int>(_doserrno));
  }
  if (failed_.ok() && !temp_.empty()) {
    if (!MoveFileExW(windows::widen(temp_).c_str(), windows::widen(target_).c_str(), MOVEFILE_REPLACE_EXISTING)) {
      failed_ = systemError("write", path_, static_cast<int>(GetLastError()));
    } else {
      unwatchTemp();
      temp_.clear();
    }
  }
  if (!failed_.ok()) discard();
  return failed_;
}

}  // namespace tablira
