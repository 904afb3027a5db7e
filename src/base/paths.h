// Path rules: the base name and directory part of a path by Windows rules (the tool's platform), the directory part
// by POSIX rules, and the language a file path suggests. Pure text functions: nothing here touches the file system.
//
// Windows rules: both "\" and "/" separate path elements, and a path may begin with a volume name:
//   - a drive designator, the first two characters when the second is ":"           C:\tmp\x -> C:
//   - a device prefix: \\.\ or \\?\ or \??\ (either separator, "." and "?" as given) and the next element
//                                                                                     \\.\COM1\x -> \\.\COM1
//     except \\.\UNC\ (UNC in any case), which runs on through host and share       \\.\UNC\h\s\x -> \\.\UNC\h\s
//   - a UNC prefix: two separators, host, separator, share                          \\host\share\x -> \\host\share
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tablira {

// Returns the length in bytes of the volume name that begins path (0 when it has none), by the rules above.
std::size_t windowsVolumeNameLength(std::string_view path);

// Returns the last element of path by Windows rules: trailing separators are removed, then the volume name, and
// what follows the last remaining separator is the result; when nothing remains the result is "\". The empty path
// gives ".". Used to infer the card's title from a file path.
//   windowsBase("C:\\proyectos\\demo.py") == "demo.py"    windowsBase("conf.d/README") == "README"
//   windowsBase("C:demo.py") == "demo.py"                 windowsBase("C:\\") == "\\"
std::string windowsBase(std::string_view path);

// Returns the directory part of path by Windows rules: the volume name is taken off, the
// rest is cut after its last separator and cleaned lexically (runs of separators become one, "." elements go,
// ".." removes the element before it unless that is "..", a ".." right after the root goes, a trailing separator
// goes unless the result is the root alone, "/" becomes "\", empty becomes "."), and the volume name (with "/"
// turned into "\") is put back in front; when the cleaned rest is "." and the volume name is longer than two
// characters (UNC), the result is the volume name alone.
//   windowsDir("a//b/./c/card.png") == "a\\b\\c"    windowsDir("C:card.png") == "C:."
//   windowsDir("/card.png") == "\\"                 windowsDir("\\\\host\\share\\x.png") == "\\\\host\\share"
std::string windowsDir(std::string_view path);

// Returns the directory part of path by POSIX rules: only "/" separates; path is cut after its last "/" and
// cleaned lexically the same way (runs of "/", ".", "..", root, trailing "/"); empty becomes ".".
//   posixDir("a//b/./c/card.png") == "a/b/c"    posixDir("card.png") == "."    posixDir("/card.png") == "/"
//   posixDir("a\\b.png") == "."  (a backslash is an ordinary character)
std::string posixDir(std::string_view path);

// Returns the directory in which the output file is created: windowsDir when built for Windows
// (_WIN32), posixDir on every other platform, where a backslash is an ordinary character of a file name.
std::string outputDirOf(std::string_view path);

// Returns the language that path suggests, its extension without the dot: path is scanned from its end backwards; the
// scan gives nothing at the first "/" or "\" and stops at the first ".", the result being what follows that dot. No
// volume name is removed and letter case is kept.
//   inferLanguage("path/to/file.go") == "go"    inferLanguage("archive.tar.gz") == "gz"
//   inferLanguage(".bashrc") == "bashrc"        inferLanguage("file.") == ""    inferLanguage("conf.d/README") == ""
std::string inferLanguage(std::string_view path);

}  // namespace tablira
