// Windows side of child_process.h: CreateProcessW with inherited pipe handles, one thread per stream.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <random>
#include <thread>

#include "child_process.h"

namespace tablira::testsupport {

namespace {

// Converts in two passes: the first call, given no buffer, returns the number of UTF-16 units, and
// the second fills a string of that size. The length is passed explicitly, so no terminator is
// counted. Empty text returns early because MultiByteToWideChar treats a length of 0 as an error.
std::wstring widen(std::string_view text) {
  if (text.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
  return wide;
}

// Appends arg to the command line quoted so that CommandLineToArgvW gives it back: backslashes are literal except
// before a double quote, where they are doubled, and the quote itself is escaped.
void appendQuoted(std::wstring& line, const std::wstring& arg) {
  if (!line.empty()) line += L' ';
  // An empty argument has to take the quoted path: as "" it keeps its place, while bare it would
  // vanish from the child's argument list.
  if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    line += arg;
    return;
  }
  line += L'"';
  std::size_t backslashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // A run of n backslashes before a quote becomes 2n + 1: one backslash and a quote are written
    // as three backslashes and a quote, which parse back to the original two characters.
    if (c == L'"') backslashes = backslashes * 2 + 1;
    line.append(backslashes, L'\\');
    backslashes = 0;
    line += c;
  }
  // The closing quote follows, so a trailing run is doubled; otherwise an argument ending in a
  // backslash would escape that quote and swallow the next argument.
  line.append(backslashes * 2, L'\\');
  line += L'"';
}

// Reads h to its end into out, then closes it.
void drain(HANDLE h, std::string* out) {
  char buffer[4096];
  DWORD n = 0;
  while (ReadFile(h, buffer, sizeof buffer, &n, nullptr) && n > 0) out->append(buffer, n);
  CloseHandle(h);
}

HANDLE inheritable(HANDLE h) {
  SetHandleInformation(h, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
  return h;
}

// Both ends of a pipe are created inheritable, so the parent's end is taken back here. A child
// holding a copy of its own stdin's write end would never see that stream end.
HANDLE privateEnd(HANDLE h) {
  SetHandleInformation(h, HANDLE_FLAG_INHERIT, 0);
  return h;
}

}  // namespace

ChildResult runChild(const std::string& program, const std::vector<std::string>& args, const ChildInput& input,
                     const ChildOptions& options) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE outRead = nullptr, outWrite = nullptr, errRead = nullptr, errWrite = nullptr;
  HANDLE inRead = nullptr, inWrite = nullptr;
  EXPECT_TRUE(CreatePipe(&outRead, &outWrite, &inherit, 0));
  EXPECT_TRUE(CreatePipe(&errRead, &errWrite, &inherit, 0));
  privateEnd(outRead);
  privateEnd(errRead);
  switch (input.How) {
    case ChildInput::Kind::Null:
      inRead =
          CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
      break;
    case ChildInput::Kind::File:
      inRead = CreateFileW(widen(input.Text).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                           OPEN_EXISTING, 0, nullptr);
      break;
    case ChildInput::Kind::Pipe:
    case ChildInput::Kind::OpenPipe:
      EXPECT_TRUE(CreatePipe(&inRead, &inWrite, &inherit, 0));
      privateEnd(inWrite);
      break;
  }
  EXPECT_NE(inRead, INVALID_HANDLE_VALUE);
  // With the only read end gone, the child's writes to stdout fail. The null outRead also means
  // that no reader thread starts and Stdout stays empty.
  if (options.CloseStdoutReader) {
    CloseHandle(outRead);
    outRead = nullptr;
  }

  std::wstring commandLine;
  // The program to run is passed to CreateProcessW separately, so Argv0 changes only what the
  // child sees as its own name.
  appendQuoted(commandLine, widen(options.Argv0.empty() ? program : options.Argv0));
  for (const std::string& a : args) appendQuoted(commandLine, widen(a));

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = inheritable(inRead);
  startup.hStdOutput = inheritable(outWrite);
  startup.hStdError = inheritable(errWrite);
  PROCESS_INFORMATION process{};
  const std::wstring cwd = widen(options.Cwd);
  const auto start = std::chrono::steady_clock::now();
  // Wine now and then refuses to start a process on a loaded machine with ERROR_INTERNAL_ERROR; nothing of the child
  // has run then, so starting it again changes nothing that is tested.
  BOOL created = FALSE;
  // The waits between attempts are 200, 400, 600 and 800 ms, at most 2 seconds in all; any other
  // error ends the loop at once.
  for (int attempt = 0; attempt < 5 && !created; ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(200 * attempt));
    // CreateProcessW may modify the command line in place, hence the writable buffer.
    created = CreateProcessW(widen(program).c_str(), commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                             nullptr, cwd.empty() ? nullptr : cwd.c_str(), &startup, &process);
    if (!created && GetLastError() != ERROR_INTERNAL_ERROR) break;
  }
  EXPECT_TRUE(created) << "CreateProcessW failed: " << GetLastError();
  // The child holds its ends now; the reads below see the end of a stream once the child has gone.
  CloseHandle(inRead);
  CloseHandle(outWrite);
  CloseHandle(errWrite);

  ChildResult run;
  if (!created) {
    if (inWrite != nullptr) CloseHandle(inWrite);
    if (outRead != nullptr) CloseHandle(outRead);
    CloseHandle(errRead);
    return run;
  }
  // The readers start before any input is sent: a child blocked on a full output pipe would stop
  // reading stdin, and both sides would wait forever.
  std::thread outReader, errReader(drain, errRead, &run.Stderr), writer;
  if (outRead != nullptr) outReader = std::thread(drain, outRead, &run.Stdout);
  if (inWrite != nullptr) {
    // The child's stdin stays open but empty for this time; the zero timeout then only polls
    // whether the child has already exited. The text is sent afterwards either way.
    if (input.How == ChildInput::Kind::OpenPipe) {
      std::this_thread::sleep_for(std::chrono::milliseconds(options.OpenPipeMillis));
      run.EndedBeforeInput = WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0;
    }
    writer = std::thread([inWrite, &input] {
      const char* p = input.Text.data();
      std::size_t left = input.Text.size();
      while (left > 0) {
        DWORD n = 0;
        // WriteFile may take less than asked, so the loop advances by n. Fully accepted, 3,000,000
        // bytes go as 1,048,576 twice and then 902,848.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(left, 1 << 20));
        if (!WriteFile(inWrite, p, chunk, &n, nullptr) || n == 0) break;  // the child stopped reading; fine
        p += n;
        left -= n;
      }
      // Closing the write end is what gives the child end of file on stdin.
      CloseHandle(inWrite);
    });
  }

  // The limit counts from here, after any start retries and the OpenPipe pause, whereas Seconds
  // includes both.
  const auto limit = static_cast<DWORD>(options.TimeLimit.count());
  bool killed = false;
  if (WaitForSingleObject(process.hProcess, limit) != WAIT_OBJECT_0) {
    ADD_FAILURE() << "the child did not finish within " << options.TimeLimit.count() << " ms";
    TerminateProcess(process.hProcess, 1);
    // TerminateProcess only requests the end, so the process is waited for before the threads are
    // joined.
    WaitForSingleObject(process.hProcess, INFINITE);
    killed = true;
  }
  // The threads use input and run by reference or pointer, so all must be joined before returning.
  if (writer.joinable()) writer.join();
  if (outReader.joinable()) outReader.join();
  errReader.join();
  run.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  run.Status = killed ? -1 : static_cast<int>(status);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return run;
}

std::filesystem::path utf8Path(std::string_view utf8) {
  return std::filesystem::path(widen(utf8));
}

std::string systemReason(Failure failure) {
  DWORD code = 0;
  switch (failure) {
    case Failure::NotFound: code = ERROR_FILE_NOT_FOUND; break;
    case Failure::PathNotFound: code = ERROR_PATH_NOT_FOUND; break;
    case Failure::ReadDirectory: code = ERROR_INVALID_FUNCTION; break;
    case Failure::OpenDirectory: code = ERROR_ACCESS_DENIED; break;
  }
  wchar_t text[512];
  // No insert arguments are supplied, so placeholders such as %1 must be left as they are. If the
  // lookup fails, n is 0 and the result is an empty string.
  DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                           sizeof text / sizeof text[0], nullptr);
  while (n > 0 && (text[n - 1] == L'\n' || text[n - 1] == L'\r' || text[n - 1] == L' ')) --n;
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(n), nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(n), utf8.data(), size, nullptr, nullptr);
  return utf8;
}

std::filesystem::path makeTempDirectory(std::string_view prefix) {
  std::random_device random;
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path dir = base / (std::string(prefix) + "-" + std::to_string(random()));
    std::error_code ec;
    // create_directory returns false for a name that already exists, so a directory left by
    // another run is never reused and a new number is drawn.
    if (std::filesystem::create_directory(dir, ec)) return dir;
  }
  ADD_FAILURE() << "cannot make a temporary directory under " << base.string();
  return base;
}

}  // namespace tablira::testsupport
