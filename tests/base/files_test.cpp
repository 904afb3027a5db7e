#include "base/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/child_process.h"

namespace tablira {
namespace {

using namespace std::string_literals;
namespace fs = std::filesystem;

// C runtime descriptors, as isReadableInput and readToEndOrEmpty take them.
#ifdef _WIN32
constexpr const char* NullDevice = "NUL";
int openFd(const std::string& path, int flags) {
  return ::_open(path.c_str(), flags | _O_BINARY);
}
bool makePipe(int fds[2]) {
  return ::_pipe(fds, 4096, _O_BINARY) == 0;
}
int writeFd(int fd, const char* data, unsigned size) {
  return ::_write(fd, data, size);
}
void closeFd(int fd) {
  ::_close(fd);
}
#else
constexpr const char* NullDevice = "/dev/null";
int openFd(const std::string& path, int flags) {
  return ::open(path.c_str(), flags);
}
bool makePipe(int fds[2]) {
  return ::pipe(fds) == 0;
}
int writeFd(int fd, const char* data, unsigned size) {
  return static_cast<int>(::write(fd, data, size));
}
void closeFd(int fd) {
  ::close(fd);
}
#endif

using testsupport::Failure;
using testsupport::systemReason;

// A fresh directory under the system's temporary folder, removed with everything in it at the end.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override { dir = testsupport::makeTempDirectory("tablira-files").string(); }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  std::string path(const std::string& name) const { return dir + "/" + name; }

  void writeBytes(const std::string& name, const std::string& bytes) const {
    std::ofstream out(path(name), std::ios::binary);
    out << bytes;
  }

  static bool isDir(const std::string& p) { return fs::is_directory(testsupport::utf8Path(p)); }

#ifndef _WIN32
  static unsigned permissionsOf(const std::string& p) {
    return static_cast<unsigned>(fs::status(p).permissions());
  }
  static unsigned currentUmask() {
    const mode_t m = ::umask(0);
    ::umask(m);
    return m;
  }
#endif

  std::string dir;
};

TEST_F(FilesTest, ReadFileKeepsEveryByte) {
  const std::string bytes = "\xEF\xBB\xBFline\r\n\0zero\ttab\xFF"s;
  writeBytes("snippet.go", bytes);
  Result<std::string> got = readFile(path("snippet.go"));
  ASSERT_TRUE(got.has_value()) << got.error().message();
  EXPECT_EQ(*got, bytes);

  writeBytes("empty.txt", "");
  got = readFile(path("empty.txt"));
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(*got, "");
}

TEST_F(FilesTest, ReadFileErrorsNameOperationPathAndReason) {
  Result<std::string> missing = readFile(path("missing.txt"));
  ASSERT_FALSE(missing.has_value());
  EXPECT_EQ(missing.error().message(), "open " + path("missing.txt") + ": " + systemReason(Failure::NotFound));

  // A directory opens but cannot be read: an error, never empty code.
  Result<std::string> directory = readFile(dir);
  ASSERT_FALSE(directory.has_value());
  EXPECT_EQ(directory.error().message(), "read " + dir + ": " + systemReason(Failure::ReadDirectory));
}

TEST_F(FilesTest, InputStreamKinds) {
  int fds[2];
  ASSERT_TRUE(makePipe(fds));
  EXPECT_TRUE(isReadableInput(fds[0]));
  ASSERT_EQ(writeFd(fds[1], "a\r\nb", 4), 4);
  closeFd(fds[1]);
  EXPECT_EQ(readToEndOrEmpty(fds[0]), "a\r\nb");  // line endings as sent
  closeFd(fds[0]);

  const int nullDevice = openFd(NullDevice, O_RDONLY);
  ASSERT_GE(nullDevice, 0);
  EXPECT_FALSE(isReadableInput(nullDevice));  // a character device
  closeFd(nullDevice);

  writeBytes("in.txt", "from\r\na file\x1a!");
  const int file = openFd(path("in.txt"), O_RDONLY);
  ASSERT_GE(file, 0);
  EXPECT_TRUE(isReadableInput(file));
  EXPECT_EQ(readToEndOrEmpty(file), "from\r\na file\x1a!");
  closeFd(file);

  // A stream that cannot be queried or read.
  EXPECT_FALSE(isReadableInput(-1));
  EXPECT_EQ(readToEndOrEmpty(-1), "");
  const int writeOnly = openFd(path("in.txt"), O_WRONLY);
  ASSERT_GE(writeOnly, 0);
  EXPECT_EQ(readToEndOrEmpty(writeOnly), "");
  closeFd(writeOnly);
}

TEST_F(FilesTest, MakeDirectoryAllCreatesMissingParents) {
  const std::string deep = path("new/deeper/still");
  EXPECT_EQ(makeDirectoryAll(deep), std::nullopt);
  EXPECT_TRUE(isDir(path("new")));
  EXPECT_TRUE(isDir(deep));
#ifndef _WIN32
  EXPECT_EQ(permissionsOf(path("new")), 0755 & ~currentUmask());
#endif

  // Existing directories, trailing separators, "." and ".." elements.
  const std::string again[] = {deep,           deep + "/", path("new/./deeper"), path("new/deeper/.."), path("x/y/."),
                               path("p//q//"), dir};
  for (const std::string& d : again) {
    SCOPED_TRACE(d);
    EXPECT_EQ(makeDirectoryAll(d), std::nullopt);
  }
  EXPECT_TRUE(isDir(path("x/y")));
  EXPECT_TRUE(isDir(path("p/q")));
}

TEST_F(FilesTest, MakeDirectoryAllRefusesAFileInTheWay) {
  writeBytes("new", "a file, not a directory");
  Status err = makeDirectoryAll(path("new"));
  ASSERT_TRUE(err.has_value());
  EXPECT_EQ(err->message(), "mkdir " + path("new") + ": Not a directory");

  // The failure names the level that failed.
  err = makeDirectoryAll(path("new/deeper"));
  ASSERT_TRUE(err.has_value());
  EXPECT_EQ(err->message(), "mkdir " + path("new") + ": Not a directory");
  EXPECT_FALSE(isDir(path("new")));
}

TEST_F(FilesTest, OutputFileCreatesOrTruncates) {
  writeBytes("card.png", "old contents that are longer");
  {
    Result<OutputFile> f = OutputFile::create(path("card.png"));
    ASSERT_TRUE(f.has_value()) << f.error().message();
    EXPECT_EQ(f->write("new"), std::nullopt);
    EXPECT_EQ(f->write(std::string_view("\0!", 2)), std::nullopt);
  }
  EXPECT_EQ(*readFile(path("card.png")), std::string("new\0!", 5));

  Result<OutputFile> fresh = OutputFile::create(path("fresh.png"));
  ASSERT_TRUE(fresh.has_value());
  EXPECT_EQ(fresh->path(), path("fresh.png"));
  fresh->close();
  EXPECT_FALSE(fresh->isOpen());
  EXPECT_EQ(fs::file_size(path("fresh.png")), 0u);
#ifndef _WIN32
  EXPECT_EQ(permissionsOf(path("fresh.png")), 0666 & ~currentUmask());
#endif

  // Moving hands the open file over.
  Result<OutputFile> a = OutputFile::create(path("moved.png"));
  ASSERT_TRUE(a.has_value());
  OutputFile b = std::move(*a);
  EXPECT_FALSE(a->isOpen());
  EXPECT_EQ(b.write("xyz"), std::nullopt);
  b.close();
  EXPECT_EQ(*readFile(path("moved.png")), "xyz");
}

TEST_F(FilesTest, OutputFileErrors) {
  Result<OutputFile> onDir = OutputFile::create(dir);
  ASSERT_FALSE(onDir.has_value());
  EXPECT_EQ(onDir.error().message(), "open " + dir + ": " + systemReason(Failure::OpenDirectory));

  Result<OutputFile> noParent = OutputFile::create(path("missing/card.png"));
  ASSERT_FALSE(noParent.has_value());
  EXPECT_EQ(noParent.error().message(),
            "open " + path("missing/card.png") + ": " + systemReason(Failure::PathNotFound));

#ifndef _WIN32
  if (::access("/dev/full", W_OK) == 0) {
    Result<OutputFile> full = OutputFile::create("/dev/full");
    ASSERT_TRUE(full.has_value());
    Status first = full->write("x");
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->message(), "write /dev/full: No space left on device");
    // Nothing more is written after the first failure; the same error comes back.
    Status second = full->write("y");
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->message(), first->message());
  }
#endif
}

}  // namespace
}  // namespace tablira
