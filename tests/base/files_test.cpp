/*
 * Exercises file reading, descriptor input, directory creation and output files against the real
 * file system. The fixture gives each test a directory of its own: writeBytes puts input there,
 * and entries() lists what is left, which shows whether a temporary file stayed behind. Thin
 * wrappers give the Windows and POSIX descriptor calls one shape, so the stream test is written
 * once. Error tests compare the whole message, in the form operation, path, reason.
 */
#include "base/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/child_process.h"

namespace tablira {
namespace {

using namespace std::string_literals;
namespace fs = std::filesystem;
using testsupport::Failure;
using testsupport::systemReason;

// C runtime descriptors, as isReadableInput and readToEndOrEmpty take them.
#ifdef _WIN32
constexpr const char* NullDevice = "NUL";
int openFd(const std::string& path, int flags) {
  // Without _O_BINARY the runtime would open the file in text mode, turning \r\n into \n and
  // taking byte 0x1A for the end of the file.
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
  // POSIX write returns a ssize_t; the cast gives both platforms the same int, with -1 still
  // meaning failure.
  return static_cast<int>(::write(fd, data, size));
}
void closeFd(int fd) {
  ::close(fd);
}
#endif

// A fresh directory under the system's temporary folder, removed with everything in it at the end.
class FilesTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each test, so no test sees another's files.
  void SetUp() override { dir = testsupport::makeTempDirectory("tablira-files").string(); }
  void TearDown() override {
    // The error_code overload reports through ec instead of throwing out of TearDown; a failed
    // removal does not fail the test.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // Joined with / on Windows too. The error tests build their expected messages from this same
  // spelling.
  std::string path(const std::string& name) const { return dir + "/" + name; }

  // Every path under the directory, relative to it, sorted.
  std::vector<std::string> entries() const {
    std::vector<std::string> all;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
      // generic_string() writes / between elements on Windows as well.
      all.push_back(e.path().lexically_relative(dir).generic_string());
    }
    // Directory iteration has no fixed order, so the list is sorted before tests compare it.
    std::sort(all.begin(), all.end());
    return all;
  }

  void writeBytes(const std::string& name, const std::string& bytes) const {
    // Binary mode keeps Windows from writing \n as \r\n. The stream closes when the function
    // returns, so the bytes are in the file before the test opens it.
    std::ofstream out(path(name), std::ios::binary);
    out << bytes;
  }

  static bool isDir(const std::string& p) { return fs::is_directory(testsupport::utf8Path(p)); }

#ifndef _WIN32
  static unsigned permissionsOf(const std::string& p) {
    return static_cast<unsigned>(fs::status(p).permissions());
  }
  static unsigned currentUmask() {
    // The umask can only be read by setting it, and it belongs to the whole process, so the old
    // value goes back at once.
    const mode_t m = ::umask(0);
    ::umask(m);
    return m;
  }
#endif

  std::string dir;
};

TEST_F(FilesTest, ReadFileKeepsEveryByte) {
  // The s suffix makes a std::string of the full literal; built from a plain char pointer it would
  // end at the \0, after the first line.
  const std::string bytes = "\xEF\xBB\xBFline\r\n\0zero\ttab\xFF"s;
  writeBytes("snippet.go", bytes);
  Result<std::string> got = readFile(path("snippet.go"));
  ASSERT_TRUE(got.has_value()) << got.error().message();
  EXPECT_EQ(*got, bytes);

  // An empty file is a success with an empty string, not an error.
  writeBytes("empty.txt", "");
  got = readFile(path("empty.txt"));
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(*got, "");
}

TEST_F(FilesTest, ReadFileErrorsNameOperationPathAndReason) {
  Result<std::string> missing = readFile(path("missing.txt"));
  ASSERT_FALSE(missing.has_value());
  EXPECT_EQ(missing.error().message(), "open " + path("missing.txt") + ": " + systemReason(Failure::NotFound));
  EXPECT_TRUE(isNotFound(missing.error()));

  // A directory opens but cannot be read: an error, never empty code.
  Result<std::string> directory = readFile(dir);
  ASSERT_FALSE(directory.has_value());
  EXPECT_EQ(directory.error().message(), "read " + dir + ": " + systemReason(Failure::ReadDirectory));
}

TEST_F(FilesTest, InputStreamKinds) {
  int fds[2];
  ASSERT_TRUE(makePipe(fds));
  EXPECT_TRUE(isReadableInput(fds[0]));
  // Four bytes fit in the pipe's buffer, so the write returns although nobody is reading yet.
  ASSERT_EQ(writeFd(fds[1], "a\r\nb", 4), 4);
  // The reader meets the end of the stream only once the write end is closed; with it open,
  // reading to the end would block.
  closeFd(fds[1]);
  EXPECT_EQ(readToEndOrEmpty(fds[0]), "a\r\nb");  // line endings as sent
  closeFd(fds[0]);

  const int nullDevice = openFd(NullDevice, O_RDONLY);
  ASSERT_GE(nullDevice, 0);
  EXPECT_FALSE(isReadableInput(nullDevice));  // a character device
  closeFd(nullDevice);

  // Byte 0x1A ends a text-mode read on Windows, so the ! after it shows that the whole file was
  // read.
  writeBytes("in.txt", "from\r\na file\x1a!");
  const int file = openFd(path("in.txt"), O_RDONLY);
  ASSERT_GE(file, 0);
  EXPECT_TRUE(isReadableInput(file));
  // The whole content is still there after isReadableInput, so the check must not consume
  // anything.
  EXPECT_EQ(readToEndOrEmpty(file), "from\r\na file\x1a!");
  closeFd(file);

  // A stream that cannot be queried or read.
  EXPECT_FALSE(isReadableInput(-1));
  EXPECT_EQ(readToEndOrEmpty(-1), "");
  // This descriptor is valid but refuses reads, so here the read itself fails, unlike with -1. The
  // result is the same empty string.
  const int writeOnly = openFd(path("in.txt"), O_WRONLY);
  ASSERT_GE(writeOnly, 0);
  EXPECT_EQ(readToEndOrEmpty(writeOnly), "");
  closeFd(writeOnly);
}

TEST_F(FilesTest, MakeDirectoryAllCreatesMissingParents) {
  const std::string deep = path("new/deeper/still");
  EXPECT_TRUE(makeDirectoryAll(deep).ok());
  EXPECT_TRUE(isDir(path("new")));
  EXPECT_TRUE(isDir(deep));
#ifndef _WIN32
  // The umask takes bits away from 0755: 022 leaves 0755, 077 leaves 0700.
  EXPECT_EQ(permissionsOf(path("new")), 0755 & ~currentUmask());
#endif

  // Existing directories, trailing separators, "." and ".." elements.
  const std::string again[] = {deep,           deep + "/", path("new/./deeper"), path("new/deeper/.."), path("x/y/."),
                               path("p//q//"), dir};
  // x/y/. and p//q// do not exist yet, so odd spellings must work for creation too; the others
  // name directories that already stand and must succeed without change.
  for (const std::string& d : again) {
    SCOPED_TRACE(d);
    EXPECT_TRUE(makeDirectoryAll(d).ok());
  }
  EXPECT_TRUE(isDir(path("x/y")));
  EXPECT_TRUE(isDir(path("p/q")));
}

TEST_F(FilesTest, MakeDirectoryAllRefusesAFileInTheWay) {
  writeBytes("new", "a file, not a directory");
  Status err = makeDirectoryAll(path("new"));
  ASSERT_FALSE(err.ok());
  EXPECT_EQ(err.error().message(), "mkdir " + path("new") + ": Not a directory");
  EXPECT_EQ(err.error().kind(), ErrorKind::Io);

  // The failure names the level that failed.
  err = makeDirectoryAll(path("new/deeper"));
  ASSERT_FALSE(err.ok());
  EXPECT_EQ(err.error().message(), "mkdir " + path("new") + ": Not a directory");
  // The file in the way is still a file after both attempts.
  EXPECT_FALSE(isDir(path("new")));
}

// Follows an output file to each of its ends: committed, dropped, or moved into another object and
// committed there.
TEST_F(FilesTest, OutputFileReplacesTheTargetOnlyOnCommit) {
  // Longer than the new contents, so a tail of old bytes would show if the file were overwritten
  // without being cut.
  writeBytes("card.png", "old contents that are longer");
  {
    Result<OutputFile> f = OutputFile::create(path("card.png"));
    ASSERT_TRUE(f.ok()) << f.error().message();
    EXPECT_TRUE(f->write("new").ok());
    // The length is given because the data starts with a zero byte; from the literal alone the
    // view would be empty.
    EXPECT_TRUE(f->write(std::string_view("\0!", 2)).ok());
    // Until commit the old file stands, and the new bytes sit in one hidden file beside it.
    EXPECT_EQ(*readFile(path("card.png")), "old contents that are longer");
    EXPECT_EQ(entries().size(), 2u);
    EXPECT_TRUE(f->commit().ok());
    EXPECT_FALSE(f->isOpen());
  }
  EXPECT_EQ(*readFile(path("card.png")), std::string("new\0!", 5));
  EXPECT_EQ(entries(), std::vector<std::string>{"card.png"});
#ifndef _WIN32
  EXPECT_EQ(permissionsOf(path("card.png")), 0666 & ~currentUmask());  // a new file's bits, whatever the old had
#endif

  // Dropped without commit: the old file stays byte for byte and nothing else is left.
  {
    // The end of this scope destroys f, so the checks after it see what the destructor left.
    Result<OutputFile> f = OutputFile::create(path("card.png"));
    ASSERT_TRUE(f.ok());
    EXPECT_TRUE(f->write("half a card").ok());
  }
  EXPECT_EQ(*readFile(path("card.png")), std::string("new\0!", 5));
  EXPECT_EQ(entries(), std::vector<std::string>{"card.png"});

  // Moving hands the file over; the moved-from object removes nothing.
  Result<OutputFile> a = OutputFile::create(path("moved.png"));
  ASSERT_TRUE(a.ok());
  OutputFile b = std::move(*a);
  EXPECT_FALSE(a->isOpen());
  EXPECT_TRUE(b.write("xyz").ok());
  EXPECT_TRUE(b.commit().ok());
  EXPECT_EQ(*readFile(path("moved.png")), "xyz");
  EXPECT_FALSE(b.write("more").ok());  // after commit nothing more is written
}

#ifndef _WIN32  // symbolic links and /dev are POSIX matters; Windows devices are below
TEST_F(FilesTest, OutputFileWritesThroughLinksAndIntoDevices) {
  ASSERT_EQ(::mkdir(path("real").c_str(), 0755), 0);
  writeBytes("real/target.png", "old");
  ASSERT_EQ(::symlink("real/target.png", path("link.png").c_str()), 0);
  // A link's relative target is resolved from the link's own directory. This one does not exist
  // yet, so the commit has to create it inside real.
  ASSERT_EQ(::symlink("real/missing.png", path("dangling.png").c_str()), 0);
  for (const char* name : {"link.png", "dangling.png"}) {
    SCOPED_TRACE(name);
    Result<OutputFile> f = OutputFile::create(path(name));
    ASSERT_TRUE(f.ok()) << f.error().message();
    EXPECT_TRUE(f->write(name).ok());
    EXPECT_TRUE(f->commit().ok());
    struct stat st {};
    // lstat describes the link itself; stat would follow it and report a regular file either way.
    ASSERT_EQ(::lstat(path(name).c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));  // the link stays a link
    EXPECT_EQ(*readFile(path(name)), name);
  }
  EXPECT_EQ(entries(),
            (std::vector<std::string>{"dangling.png", "link.png", "real", "real/missing.png", "real/target.png"}));

  // A device is written in place.
  Result<OutputFile> null = OutputFile::create("/dev/null");
  // Moving a temporary file over a device would put a plain file in its place, so devices cannot
  // take the route of ordinary outputs.
  ASSERT_TRUE(null.ok()) << null.error().message();
  EXPECT_TRUE(null->write("gone").ok());
  EXPECT_TRUE(null->commit().ok());
}
#endif

#ifdef _WIN32
TEST_F(FilesTest, OutputFileIntoTheNullDevice) {
  Result<OutputFile> null = OutputFile::create("NUL");
  ASSERT_TRUE(null.ok()) << null.error().message();
  EXPECT_TRUE(null->write("gone").ok());
  EXPECT_TRUE(null->commit().ok());
  EXPECT_EQ(entries(), std::vector<std::string>{});
}
#endif

// Failures to open come from create, before any write, and name the path the caller gave, not that
// of a temporary file.
TEST_F(FilesTest, OutputFileErrors) {
  Result<OutputFile> onDir = OutputFile::create(dir);
  ASSERT_FALSE(onDir.ok());
  EXPECT_EQ(onDir.error().message(), "open " + dir + ": " + systemReason(Failure::OpenDirectory));

  Result<OutputFile> noParent = OutputFile::create(path("missing/card.png"));
  ASSERT_FALSE(noParent.ok());
  EXPECT_EQ(noParent.error().message(),
            "open " + path("missing/card.png") + ": " + systemReason(Failure::PathNotFound));
  EXPECT_TRUE(isNotFound(noParent.error()));

#ifndef _WIN32
  // The link points to itself, so following it never reaches a file and the system gives up.
  ASSERT_EQ(::symlink("loop.png", path("loop.png").c_str()), 0);
  Result<OutputFile> loop = OutputFile::create(path("loop.png"));
  ASSERT_FALSE(loop.ok());
  EXPECT_EQ(loop.error().message(), "open " + path("loop.png") + ": Too many levels of symbolic links");

  if (::geteuid() != 0) {  // root may write anything
    writeBytes("locked.png", "keep");
    // A rename needs write permission on the directory only, so a read-only target is refused just
    // because create looks at the target's own permission.
    ASSERT_EQ(::chmod(path("locked.png").c_str(), 0444), 0);
    Result<OutputFile> locked = OutputFile::create(path("locked.png"));
    ASSERT_FALSE(locked.ok());
    EXPECT_EQ(locked.error().message(), "open " + path("locked.png") + ": Permission denied");
  }

  // Where it exists, /dev/full opens normally and fails each write with a full-disk error, which
  // gives a write failure on demand.
  if (::access("/dev/full", W_OK) == 0) {
    Result<OutputFile> full = OutputFile::create("/dev/full");
    ASSERT_TRUE(full.ok());
    // The error must come from this very write, even for one byte, not wait until commit.
    Status first = full->write("x");
    ASSERT_FALSE(first.ok());
    EXPECT_EQ(first.error().message(), "write /dev/full: No space left on device");
    // Nothing more is written after the first failure; the same error comes back, from commit too.
    Status second = full->write("y");
    ASSERT_FALSE(second.ok());
    EXPECT_EQ(second.error().message(), first.error().message());
    Status committed = full->commit();
    ASSERT_FALSE(committed.ok());
    EXPECT_EQ(committed.error().message(), first.error().message());
  }
#endif
}

}  // namespace
}  // namespace tablira
