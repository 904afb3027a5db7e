// POSIX side of child_process.h: fork and exec, poll over the three pipes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "child_process.h"

namespace tablira::testsupport {

namespace {

// Reads the current flags first, so that adding O_NONBLOCK does not clear the others.
void setNonBlocking(int fd) {
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
}

}  // namespace

ChildResult runChild(const std::string& program, const std::vector<std::string>& args, const ChildInput& input,
                     const ChildOptions& options) {
  std::vector<std::string> argvStrings{options.Argv0.empty() ? program : options.Argv0};
  argvStrings.insert(argvStrings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // Pointers are taken only once the vector is complete, since a later insertion could move the
  // strings. The null added next ends the list for execv.
  for (std::string& a : argvStrings) argv.push_back(a.data());
  argv.push_back(nullptr);

  // The input pair starts at −1, so for Null and File there is no writer and the loop below only
  // reads.
  int out[2], err[2], in[2] = {-1, -1};
  EXPECT_EQ(::pipe(out), 0);
  EXPECT_EQ(::pipe(err), 0);
  int stdinFd = -1;
  switch (input.How) {
    case ChildInput::Kind::Null: stdinFd = ::open("/dev/null", O_RDONLY); break;
    case ChildInput::Kind::File: stdinFd = ::open(input.Text.c_str(), O_RDONLY); break;
    case ChildInput::Kind::Pipe:
    case ChildInput::Kind::OpenPipe:
      EXPECT_EQ(::pipe(in), 0);
      stdinFd = in[0];
      break;
  }
  EXPECT_GE(stdinFd, 0);
  if (options.CloseStdoutReader) {
    ::close(out[0]);
    out[0] = -1;
  }

  // Writing to a child that ended without reading its input must not end this test process; the child itself
  // starts with the default disposition, so that its own handling of closed streams is what gets tested.
  std::signal(SIGPIPE, SIG_IGN);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::signal(SIGPIPE, SIG_DFL);
    ::dup2(stdinFd, 0);
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    // The child must drop its copy of in[1], or its standard input would never reach end of file.
    // The test fd > 2 spares the standard streams and skips entries of −1.
    for (int fd : {stdinFd, out[0], out[1], err[0], err[1], in[1]}) {
      if (fd > 2) ::close(fd);
    }
    // The directory changes before execv, so a relative program path is looked up from Cwd. _exit
    // leaves without running the exit handlers or flushing the buffers copied from the test
    // process.
    if (!options.Cwd.empty() && ::chdir(options.Cwd.c_str()) != 0) ::_exit(126);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  // The parent then closes its copies of the child's ends; while it held a write end, reading that
  // pipe would never report end of file.
  EXPECT_GT(pid, 0);
  ::close(stdinFd);
  ::close(out[1]);
  ::close(err[1]);

  ChildResult run;
  std::size_t written = 0;
  int writer = in[1];
  if (writer >= 0 && input.How == ChildInput::Kind::OpenPipe) {
    std::this_thread::sleep_for(std::chrono::milliseconds(options.OpenPipeMillis));
    int status = 0;
    run.EndedBeforeInput = ::waitpid(pid, &status, WNOHANG) != 0;
  }
  // A blocking write of a large input could wait on a child that is itself waiting for its output
  // to be read.
  if (writer >= 0) setNonBlocking(writer);
  int readers[2] = {out[0], err[0]};
  std::string* sinks[2] = {&run.Stdout, &run.Stderr};
  bool killed = false;
  for (;;) {
    // Closing the pipe is what tells the child that its input has ended. With empty text this
    // happens on the first round, as 0 == 0.
    if (writer >= 0 && written == input.Text.size()) {
      ::close(writer);
      writer = -1;
    }
    pollfd fds[3];
    int n = 0;
    for (int r : readers) {
      if (r >= 0) fds[n++] = {r, POLLIN, 0};
    }
    if (writer >= 0) fds[n++] = {writer, POLLOUT, 0};
    if (n == 0) break;
    // The limit runs from before the fork, not from the last activity. The remainder is held at
    // zero or more, because poll takes a negative timeout as no limit.
    const auto left = options.TimeLimit - (std::chrono::steady_clock::now() - start);
    const int waitMillis =
        static_cast<int>(std::max<long long>(0, std::chrono::duration_cast<std::chrono::milliseconds>(left).count()));
    if (::poll(fds, static_cast<nfds_t>(n), waitMillis) <= 0) {
      ADD_FAILURE() << "the child did not finish within " << options.TimeLimit.count() << " ms";
      ::kill(pid, SIGKILL);
      killed = true;
      break;
    }
    for (int k = 0; k < n; ++k) {
      // poll also reports hang-ups and errors that were not asked for, so a closed pipe still gets
      // to the read below, which returns 0 and retires it.
      if (fds[k].revents == 0) continue;
      if (fds[k].fd == writer) {
        // The pipe may take only part of the text; written remembers where the next round goes on.
        const ssize_t w = ::write(writer, input.Text.data() + written, input.Text.size() - written);
        if (w > 0) {
          written += static_cast<std::size_t>(w);
        } else if (errno != EAGAIN && errno != EINTR) {
          written = input.Text.size();  // the child stopped reading; fine
        }
        continue;
      }
      for (int r = 0; r < 2; ++r) {
        if (fds[k].fd != readers[r]) continue;
        char buffer[4096];
        const ssize_t got = ::read(readers[r], buffer, sizeof buffer);
        if (got > 0) {
          sinks[r]->append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
          ::close(readers[r]);
          // −1 keeps this pipe out of later polls. Once both readers and the writer are −1,
          // nothing is left to poll and the loop ends.
          readers[r] = -1;
        }
      }
    }
  }
  if (writer >= 0) ::close(writer);
  for (int r : readers) {
    if (r >= 0) ::close(r);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  run.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // A child ended by signal 9, for example, gives 128 + 9 = 137. One killed here for running over
  // its time gets −1 instead.
  run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  if (killed) run.Status = -1;
  return run;
}

std::filesystem::path utf8Path(std::string_view utf8) {
  return std::filesystem::path(std::string(utf8));
}

std::string systemReason(Failure failure) {
  switch (failure) {
    case Failure::NotFound:
    case Failure::PathNotFound: return std::strerror(ENOENT);
    case Failure::ReadDirectory:
    case Failure::OpenDirectory: return std::strerror(EISDIR);
  }
  return {};
}

std::filesystem::path makeTempDirectory(std::string_view prefix) {
  // mkdtemp replaces the six X characters in place, so after the call pattern holds the name of
  // the directory it made.
  std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp: " << std::strerror(errno);
  return pattern;
}

}  // namespace tablira::testsupport
