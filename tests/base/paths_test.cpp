/*
 * Pins down, mostly in tables of path and wanted result, how a path is split into base name,
 * language, volume and directory. The Windows and POSIX rules are separate functions that work on
 * text alone, so both sets run on every platform; only outputDirOf depends on the system. The
 * table loops print the path with a failure, since all rows share one source line.
 */
#include "base/paths.h"

#include <gtest/gtest.h>

#include <string>

namespace tablira {
namespace {

struct PathCase {
  std::string Path;
  std::string Want;
};

// The title and language a file path suggests.
struct InferCase {
  std::string Path;
  std::string Title;
  std::string Lang;
};

// The title follows the Windows rules on every platform, so both separators and a drive prefix are
// cut off. The language is what follows the last dot of that name, with its case kept:
// archive.tar.gz gives gz, and a name without a dot, or with nothing after it, gives an empty
// string.
TEST(Paths, InferenceExampleTable) {
  const InferCase cases[] = {
      {"path/to/file.go", "file.go", "go"},
      {"src/app.js", "app.js", "js"},
      {"C:\\proyectos\\demo.py", "demo.py", "py"},
      {"C:demo.py", "demo.py", "py"},
      {"archive.tar.gz", "archive.tar.gz", "gz"},
      {".bashrc", ".bashrc", "bashrc"},
      {"Makefile", "Makefile", ""},
      {"file.", "file.", ""},
      {"conf.d/README", "README", ""},
      {"MAIN.PY", "MAIN.PY", "PY"},
  };
  for (const InferCase& c : cases) {
    EXPECT_EQ(windowsBase(c.Path), c.Title) << c.Path;
    EXPECT_EQ(inferLanguage(c.Path), c.Lang) << c.Path;
  }
}

// A dot counts only after the last separator of either kind: in a.b\c the name is c, so the b is
// no language. The names . and .. end in their dot and give nothing.
TEST(Paths, InferLanguageStopsAtEitherSeparator) {
  EXPECT_EQ(inferLanguage("a.b\\c"), "");
  EXPECT_EQ(inferLanguage("a.b/c"), "");
  EXPECT_EQ(inferLanguage("dir.x\\f.Go"), "Go");
  EXPECT_EQ(inferLanguage(""), "");
  EXPECT_EQ(inferLanguage("."), "");
  EXPECT_EQ(inferLanguage(".."), "");
  EXPECT_EQ(inferLanguage("a/"), "");
  EXPECT_EQ(inferLanguage("C:x.rs"), "rs");
}

TEST(Paths, WindowsBase) {
  const PathCase cases[] = {
      {"", "."},
      {"file.go", "file.go"},
      {"a/b/", "b"},
      {"a\\b\\\\", "b"},
      {"a/b\\c", "c"},
      {"/", "\\"},
      {"\\", "\\"},
      {"////", "\\"},
      {"C:", "\\"},
      {"C:\\", "\\"},
      {"C:/", "\\"},
      {"C:x", "x"},
      {"c:\\dir\\x.txt\\", "x.txt"},
      // UNC prefix: host and share are the volume.
      {"\\\\host\\share", "\\"},
      {"\\\\host\\share\\", "\\"},
      {"//host/share/f.go", "f.go"},
      {"\\\\host\\share\\dir\\f.go", "f.go"},
      {"\\\\host", "\\"},
      // Device prefixes: the next element is part of the volume.
      {"\\\\.\\COM1", "\\"},
      {"\\\\.\\C:\\x.go", "x.go"},
      {"\\\\?\\C:\\x.go", "x.go"},
      {"\\??\\C:\\x.go", "x.go"},
      {"/?\?/C:", "\\"},
      {"\\\\.", "\\"},
      {"\\\\?", "\\"},
      // \\.\UNC runs through host and share, in any case.
      {"\\\\.\\UNC\\host\\share\\f.go", "f.go"},
      {"\\\\.\\unc\\host\\share", "\\"},
      {"//./UnC/host/share/", "\\"},
      // Not prefixes: the character after the prefix is no separator.
      {"\\\\.x\\y", "\\"},  // a UNC path with host ".x" and share "y"
      {"\\??x", "??x"},
  };
  for (const PathCase& c : cases) EXPECT_EQ(windowsBase(c.Path), c.Want) << c.Path;
}

TEST(Paths, WindowsVolumeNameLength) {
  EXPECT_EQ(windowsVolumeNameLength(""), 0u);
  EXPECT_EQ(windowsVolumeNameLength("a"), 0u);
  EXPECT_EQ(windowsVolumeNameLength("C:"), 2u);
  EXPECT_EQ(windowsVolumeNameLength("C:\\x"), 2u);
  EXPECT_EQ(windowsVolumeNameLength("/x"), 0u);
  // Two separators, h, a separator and s make 5; the separator before x is not counted.
  EXPECT_EQ(windowsVolumeNameLength("\\\\h\\s\\x"), 5u);
  EXPECT_EQ(windowsVolumeNameLength("\\\\h\\s"), 5u);
  EXPECT_EQ(windowsVolumeNameLength("\\\\h"), 3u);
  EXPECT_EQ(windowsVolumeNameLength("\\\\.\\COM1\\x"), 8u);
  EXPECT_EQ(windowsVolumeNameLength("\\\\.\\COM1"), 8u);
  EXPECT_EQ(windowsVolumeNameLength("\\\\.\\"), 4u);
  // Here the volume runs on through host and share: 7 characters up to UNC, then 4 for \h\s.
  EXPECT_EQ(windowsVolumeNameLength("\\\\.\\UNC\\h\\s\\x"), 11u);
  EXPECT_EQ(windowsVolumeNameLength("\\\\.\\UNC"), 7u);
  EXPECT_EQ(windowsVolumeNameLength("\\\\.\\UNCX\\y"), 8u);  // a device named UNCX
}

// Output paths and their directory, then the cleaning rules one by one.
TEST(Paths, WindowsDir) {
  // The part after the last separator is dropped and the rest cleaned: for a/../../x/c.png that
  // leaves a/../../x, where the first .. cancels a and the second stays, giving ..\x. At a root
  // there is nothing above, so /../x/c.png gives \x. A drive without a separator stays relative,
  // so C:card.png gives C:. and not C:\.
  const PathCase cases[] = {
      {"card.png", "."},
      {"./card.png", "."},
      {"out/card.png", "out"},
      {"a//b/./c/card.png", "a\\b\\c"},
      {"../x/card.png", "..\\x"},
      {"C:\\tmp\\x\\card.png", "C:\\tmp\\x"},
      {"C:card.png", "C:."},
      {"/card.png", "\\"},
      // More cleaning.
      {"", "."},
      {"a/", "a"},
      {"a\\\\", "a"},
      {"a/b/../c.png", "a"},
      {"a/../../x/c.png", "..\\x"},
      {"../../c.png", "..\\.."},
      {"/../x/c.png", "\\x"},
      {"/../../c.png", "\\"},
      {"a/./../b/c.png", "b"},
      {"..", "."},
      {"../", ".."},
      {"./", "."},
      {"//", "\\\\."},  // two separators make an (empty) UNC volume
      {"C:/", "C:\\"},
      {"C:\\a\\..\\card.png", "C:\\"},
      {"C:a\\card.png", "C:a"},
      {"C:..\\card.png", "C:.."},
      {"a.b/.c/c.png", "a.b\\.c"},
      {"...\\x", "..."},
      // UNC and device volumes.
      {"\\\\host\\share\\card.png", "\\\\host\\share\\"},
      {"\\\\host\\share", "\\\\host\\share"},
      {"//host/share/x/card.png", "\\\\host\\share\\x"},
      {"\\\\host\\share\\", "\\\\host\\share\\"},
      {"\\\\.\\C:\\x\\card.png", "\\\\.\\C:\\x"},
      {"\\\\.\\UNC\\h\\s\\card.png", "\\\\.\\UNC\\h\\s\\"},
      {"\\\\.\\UNC\\h\\s", "\\\\.\\UNC\\h\\s"},
  };
  for (const PathCase& c : cases) EXPECT_EQ(windowsDir(c.Path), c.Want) << c.Path;
}

TEST(Paths, PosixDir) {
  // Only / separates here and there are no volumes, so // is just the root, and C:card.png is a
  // plain name in the current directory. The last element is dropped before cleaning, which is why
  // .. gives a dot but ../ gives two.
  const PathCase cases[] = {
      {"card.png", "."},
      {"./card.png", "."},
      {"out/card.png", "out"},
      {"a//b/./c/card.png", "a/b/c"},
      {"../x/card.png", "../x"},
      {"/card.png", "/"},
      {"/tmp/x/card.png", "/tmp/x"},
      {"", "."},
      {"/", "/"},
      {"//", "/"},
      {"a/", "a"},
      {"a/b/../c.png", "a"},
      {"a/../../x/c.png", "../x"},
      {"../../c.png", "../.."},
      {"/../x/c.png", "/x"},
      {"/../../c.png", "/"},
      {"..", "."},
      {"../", ".."},
      {"C:\\tmp\\card.png", "."},  // a backslash is part of the name
      {"C:card.png", "."},
      {"dir\\x/card.png", "dir\\x"},
      {"./salida/card.png", "salida"},
      {"new/deeper/card.png", "new/deeper"},
  };
  for (const PathCase& c : cases) EXPECT_EQ(posixDir(c.Path), c.Want) << c.Path;
}

TEST(Paths, OutputDirFollowsPlatform) {
#ifdef _WIN32
  EXPECT_EQ(outputDirOf("a/b/card.png"), "a\\b");
#else
  EXPECT_EQ(outputDirOf("a/b/card.png"), "a/b");
  // On POSIX the backslashes belong to the file's name, so this path has no directory part.
  EXPECT_EQ(outputDirOf("a\\b\\card.png"), ".");
#endif
}

}  // namespace
}  // namespace tablira
