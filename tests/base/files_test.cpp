#include "base/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace tablira {
namespace {

using namespace std::string_literals;

// A fresh directory under the system's temporary folder, removed with everything in it at the end.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "tablira-files-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  std::string path(const std::string& name) const { return dir + "/" + name; }

  void writeBytes(const std::string& name, const std::string& bytes) const {
    std::ofstream out(path(name), std::ios::binary);
    out << bytes;
  }

  static bool isDir(const std::string& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  }

  static mode_t currentUmask() {
    const mode_t m = ::umask(0);
    ::umask(m);
    return m;
  }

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
  EXPECT_EQ(missing.error().message(), "open " + path("missing.txt") + ": No such file or directory");

  // A directory opens but cannot be read: an error, never empty code.
  Result<std::string> directory = readFile(dir);
  ASSERT_FALSE(directory.has_value());
  EXPECT_EQ(directory.error().message(), "read " + dir + ": Is a directory");
}

TEST_F(FilesTest, InputStreamKinds) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  EXPECT_TRUE(isReadableInput(fds[0]));
  ASSERT_EQ(::write(fds[1], "a\nb", 3), 3);
  ::close(fds[1]);
  EXPECT_EQ(readToEndOrEmpty(fds[0]), "a\nb");
  ::close(fds[0]);

  const int devNull = ::open("/dev/null", O_RDONLY);
  ASSERT_GE(devNull, 0);
  EXPECT_FALSE(isReadableInput(devNull));  // a character device
  ::close(devNull);

  writeBytes("in.txt", "from a file");
  const int file = ::open(path("in.txt").c_str(), O_RDONLY);
  ASSERT_GE(file, 0);
  EXPECT_TRUE(isReadableInput(file));
  EXPECT_EQ(readToEndOrEmpty(file), "from a file");
  ::close(file);

  // A stream that cannot be queried or read.
  EXPECT_FALSE(isReadableInput(-1));
  EXPECT_EQ(readToEndOrEmpty(-1), "");
  const int writeOnly = ::open(path("in.txt").c_str(), O_WRONLY);
  ASSERT_GE(writeOnly, 0);
  EXPECT_EQ(readToEndOrEmpty(writeOnly), "");
  ::close(writeOnly);
}

TEST_F(FilesTest, MakeDirectoryAllCreatesMissingParents) {
  const std::string deep = path("new/deeper/still");
  EXPECT_EQ(makeDirectoryAll(deep), std::nullopt);
  EXPECT_TRUE(isDir(path("new")));
  EXPECT_TRUE(isDir(deep));
  struct stat st {};
  ASSERT_EQ(::stat(path("new").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0755 & ~currentUmask());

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
  struct stat st {};
  ASSERT_EQ(::stat(path("fresh.png").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0666 & ~currentUmask());
  EXPECT_EQ(st.st_size, 0);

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
  EXPECT_EQ(onDir.error().message(), "open " + dir + ": Is a directory");

  Result<OutputFile> noParent = OutputFile::create(path("missing/card.png"));
  ASSERT_FALSE(noParent.has_value());
  EXPECT_EQ(noParent.error().message(), "open " + path("missing/card.png") + ": No such file or directory");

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
}

}  // namespace
}  // namespace tablira
