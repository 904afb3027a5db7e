#include "base/paths.h"

namespace tablira {

namespace {

bool isWindowsSeparator(char c) {
  return c == '\\' || c == '/';
}
bool isPosixSeparator(char c) {
  return c == '/';
}

char asciiUpper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Reports whether s begins with prefix, ignoring ASCII letter case and treating "\" and "/" in either text as the
// same separator; when s is longer than prefix, the character after it must be a separator.
bool hasPrefixFold(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (isWindowsSeparator(prefix[i])) {
      if (!isWindowsSeparator(s[i])) return false;
    } else if (asciiUpper(prefix[i]) != asciiUpper(s[i])) {
      return false;
    }
  }
  return s.size() == prefix.size() || isWindowsSeparator(s[prefix.size()]);
}

// Length of a UNC-style volume name whose host starts at byte hostStart: up to, not including, the separator that
// follows the share name, or the whole path.
std::size_t uncLength(std::string_view path, std::size_t hostStart) {
  int separators = 0;
  for (std::size_t i = hostStart; i < path.size(); ++i) {
    if (isWindowsSeparator(path[i]) && ++separators == 2) return i;
  }
  return path.size();
}

// Lexical cleaning of a path that holds no volume name: runs of separators become one, "." elements go, ".."
// removes the element before it (unless that is ".." itself), ".." right after the root goes, no trailing
// separator except for the root alone; elements are joined with outSep; the empty result becomes ".".
template <class IsSep>
std::string cleanPath(std::string_view path, IsSep isSep, char outSep) {
  if (path.empty()) return ".";
  const bool rooted = isSep(path[0]);
  const std::size_t n = path.size();
  std::string out;
  out.reserve(n);
  std::size_t r = 0;
  std::size_t dotdot = 0;  // out[0, dotdot) may not be backtracked over: the root or leading ".." elements
  if (rooted) {
    out.push_back(outSep);
    r = 1;
    dotdot = 1;
  }
  while (r < n) {
    if (isSep(path[r])) {
      ++r;  // empty element
    } else if (path[r] == '.' && (r + 1 == n || isSep(path[r + 1]))) {
      ++r;  // "." element
    } else if (path[r] == '.' && path[r + 1] == '.' && (r + 2 == n || isSep(path[r + 2]))) {
      r += 2;  // ".." element
      if (out.size() > dotdot) {
        std::size_t w = out.size() - 1;
        while (w > dotdot && out[w] != outSep) --w;
        out.resize(w);
      } else if (!rooted) {
        if (!out.empty()) out.push_back(outSep);
        out += "..";
        dotdot = out.size();
      }
    } else {
      if ((rooted && out.size() != 1) || (!rooted && !out.empty())) out.push_back(outSep);
      for (; r < n && !isSep(path[r]); ++r) out.push_back(path[r]);
    }
  }
  if (out.empty()) out = ".";
  return out;
}

}  // namespace

std::size_t windowsVolumeNameLength(std::string_view path) {
  if (path.size() >= 2 && path[1] == ':') return 2;  // drive designator
  if (path.empty() || !isWindowsSeparator(path[0])) return 0;
  if (hasPrefixFold(path, "\\\\.\\UNC")) return uncLength(path, 8);  // \\.\UNC\host\share
  if (hasPrefixFold(path, "\\\\.") || hasPrefixFold(path, "\\\\?") || hasPrefixFold(path, "\\??")) {
    // Device prefix: its three characters, a separator and the next element.
    if (path.size() == 3) return 3;
    for (std::size_t i = 4; i < path.size(); ++i) {
      if (isWindowsSeparator(path[i])) return i;
    }
    return path.size();
  }
  if (path.size() >= 2 && isWindowsSeparator(path[1])) return uncLength(path, 2);  // \\host\share
  return 0;
}

std::string windowsBase(std::string_view path) {
  if (path.empty()) return ".";
  while (!path.empty() && isWindowsSeparator(path.back())) path.remove_suffix(1);
  path.remove_prefix(windowsVolumeNameLength(path));
  std::size_t i = path.size();
  while (i > 0 && !isWindowsSeparator(path[i - 1])) --i;
  path.remove_prefix(i);
  if (path.empty()) return "\\";
  return std::string(path);
}

std::string windowsDir(std::string_view path) {
  const std::size_t volumeLength = windowsVolumeNameLength(path);
  std::string volume(path.substr(0, volumeLength));
  for (char& c : volume) {
    if (c == '/') c = '\\';
  }
  std::size_t end = path.size();
  while (end > volumeLength && !isWindowsSeparator(path[end - 1])) --end;
  std::string dir = cleanPath(path.substr(volumeLength, end - volumeLength), isWindowsSeparator, '\\');
  if (dir == "." && volumeLength > 2) return volume;  // a UNC volume stands for its own root
  return volume + dir;
}

std::string posixDir(std::string_view path) {
  std::size_t end = path.size();
  while (end > 0 && path[end - 1] != '/') --end;
  return cleanPath(path.substr(0, end), isPosixSeparator, '/');
}

std::string outputDirOf(std::string_view path) {
#ifdef _WIN32
  return windowsDir(path);
#else
  return posixDir(path);
#endif
}

std::string inferLanguage(std::string_view path) {
  for (std::size_t i = path.size(); i > 0; --i) {
    const char c = path[i - 1];
    if (isWindowsSeparator(c)) break;
    if (c == '.') return std::string(path.substr(i));
  }
  return "";
}

}  // namespace tablira
