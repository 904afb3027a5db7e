// Hostile input through the built binary: whatever the code, title or language name holds, a run ends by itself
// with either a complete PNG and status 0 (and one success line) or status 1 with one clear line, never a crash,
// a hang or a damaged file reported as success. How long each case takes is watched by the benchmarks; here it
// is only printed.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "hostile_inputs.h"
#include "support/child_process.h"

namespace tablira {
namespace {

namespace fs = std::filesystem;
using testsupport::utf8Path;

// A run that has not ended after this long is a hang.
constexpr auto HangLimit = std::chrono::minutes(10);

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Runs the tool in dir with args and the bytes of stdinBytes as standard input (through a file, so a tool that
// never reads cannot block the test); kills it after HangLimit.
testsupport::ChildResult runTool(const fs::path& dir, std::vector<std::string> args, const std::string& stdinBytes) {
  writeAll(dir / "stdin", stdinBytes);
  const std::u8string cwd = dir.u8string(), input = (dir / "stdin").u8string();
  return testsupport::runChild(TABLIRA_BINARY, args,
                               testsupport::ChildInput::file(std::string(input.begin(), input.end())),
                               {.Cwd = std::string(cwd.begin(), cwd.end()), .TimeLimit = HangLimit});
}

std::uint32_t bigEndian32(const std::string& s, std::size_t at) {
  return std::uint32_t{static_cast<unsigned char>(s[at])} << 24 |
         std::uint32_t{static_cast<unsigned char>(s[at + 1])} << 16 |
         std::uint32_t{static_cast<unsigned char>(s[at + 2])} << 8 | static_cast<unsigned char>(s[at + 3]);
}

// Checks that png is a complete PNG file: the signature, chunks whose lengths and CRCs hold, IHDR first (8-bit
// RGB), IEND last, and IDAT data that inflates to exactly one filter byte and 3 × width bytes per row. Returns
// the width and height.
std::pair<std::uint64_t, std::uint64_t> checkPng(const std::string& png) {
  const std::string signature = "\x89PNG\r\n\x1a\n";
  if (png.compare(0, signature.size(), signature) != 0) {
    ADD_FAILURE() << "no PNG signature";
    return {0, 0};
  }
  std::uint64_t width = 0, height = 0, inflated = 0;
  z_stream z{};
  inflateInit(&z);
  std::vector<unsigned char> sink(1 << 16);
  bool sawEnd = false, streamEnd = false;
  std::size_t at = signature.size();
  for (int index = 0; !sawEnd; ++index) {
    if (png.size() - at < 12) {
      ADD_FAILURE() << "chunk header past the end of the file at " << at;
      break;
    }
    const std::uint32_t length = bigEndian32(png, at);
    const std::string type = png.substr(at + 4, 4);
    if (png.size() - at - 12 < length) {
      ADD_FAILURE() << type << " chunk runs past the end of the file";
      break;
    }
    const auto* typeAndData = reinterpret_cast<const Bytef*>(png.data() + at + 4);
    EXPECT_EQ(crc32(0, typeAndData, length + 4), bigEndian32(png, at + 8 + length)) << type << " CRC";
    if (index == 0) {
      EXPECT_EQ(type, "IHDR");
      width = bigEndian32(png, at + 8);
      height = bigEndian32(png, at + 12);
      EXPECT_EQ(png.substr(at + 16, 2), std::string("\x08\x02", 2)) << "8-bit RGB";
    } else if (type == "IDAT") {
      z.next_in = const_cast<Bytef*>(typeAndData + 4);
      z.avail_in = length;
      while (z.avail_in > 0 && !streamEnd) {
        z.next_out = sink.data();
        z.avail_out = static_cast<uInt>(sink.size());
        const int rc = inflate(&z, Z_NO_FLUSH);
        inflated += sink.size() - z.avail_out;
        if (rc == Z_STREAM_END) streamEnd = true;
        if (rc != Z_OK && rc != Z_STREAM_END) {
          ADD_FAILURE() << "IDAT does not inflate: " << rc;
          z.avail_in = 0;
        }
      }
    } else if (type == "IEND") {
      sawEnd = true;
      EXPECT_EQ(at + 12 + length, png.size()) << "bytes after IEND";
    }
    at += 12 + length;
  }
  inflateEnd(&z);
  EXPECT_TRUE(sawEnd) << "no IEND";
  EXPECT_TRUE(streamEnd) << "the zlib stream does not end";
  EXPECT_EQ(inflated, height * (1 + 3 * width)) << "inflated size for " << width << "x" << height;
  return {width, height};
}

using hostile::binaryBlob;
using hostile::repeat;
using hostile::wrapAt;

TEST(Hostile, EveryRunEndsWithACompletePngOrOneClearLine) {
  const std::string nested = hostile::nestedBrackets();
  const std::string template_literals = hostile::nestedTemplateLiterals();

  struct Case {
    const char* Name;
    std::vector<std::string> Args;  // "FILE" stands for the path of a file holding FileBytes
    std::string FileBytes;
    std::string StdinBytes;
    int Status;
    const char* Failure = nullptr;  // for status 1: the failure line's message starts so; none for the usage text
  };
  const Case cases[] = {
      {"NUL bytes in the code", {"-lang", "c"}, "", std::string("int a;\0\0char b = '\0';\n\0", 24), 0},
      {"invalid UTF-8 in the code",
       {"-code", "x = \"\xff\xfe\xc3\x28\xe2\x82\" + '\xf0\x9f\x98' \xed\xa0\x80"},
       "",
       "",
       0},
      {"invalid UTF-8 in the title", {"-code", "x", "-title", "\xff\xc3\x28 t\xed\xa0\x80\xf4\x90\x80\x80"}, "", "", 0},
      {"invalid UTF-8 in the language name", {"-code", "x := 1", "-lang", "g\xff\xc0o"}, "", "", 0},
      {"invalid UTF-8 in the file name", {"-file", "FILE"}, "code\n", "", 0},
      {"a binary file", {"-file", "FILE"}, binaryBlob(4096), "", 0},
      {"a binary file on standard input, as Go", {"-lang", "go"}, "", binaryBlob(4096), 0},
      {"lone carriage returns", {"-lang", "python"}, "", "a = 1\rb = '\r'\r\r# c\rd", 0},
      {"thousands of tabs", {"-lang", "go"}, "", repeat("\t", 2000) + "x\n\t\ty", 0},
      {"a 20,000-column line", {"-lang", "javascript"}, "", repeat("ab+", 6667) + "\n", 0},
      {"50,000 empty lines", {}, "", repeat("\n", 50000), 1},
      {"50,000 lines of white space", {"-lang", "c"}, "", repeat(" \t\r\n\u00a0\n", 25000), 1},
      {"an unterminated string of 100 kB", {"-lang", "go"}, "", "s := `" + wrapAt(repeat("a\\\"", 34000), 100), 0},
      {"an unterminated comment of 100 kB", {"-lang", "c"}, "", "/*" + wrapAt(repeat("* /", 34000), 90), 0},
      {"an unterminated template substitution of 100 kB",
       {"-lang", "javascript"},
       "",
       "let t = `${" + wrapAt(repeat("a + (", 20000), 100),
       0},
      {"an unterminated Python triple-quoted string",
       {"-lang", "python"},
       "",
       "s = '''" + wrapAt(repeat("x'", 50000), 100),
       0},
      {"deeply nested brackets in JSON", {"-lang", "json"}, "", wrapAt(nested, 120), 0},
      {"deeply nested brackets in C", {"-lang", "c"}, "", wrapAt(nested, 120), 0},
      {"deeply nested template literals", {"-lang", "typescript"}, "", wrapAt(template_literals, 120), 0},
      {"backtracking: long run of word characters", {"-lang", "c++"}, "", repeat("a", 8000) + "(\n", 0},
      {"backtracking: digits without an exponent", {"-lang", "python"}, "", wrapAt(repeat("1", 8000) + "e+", 100), 0},
      {"backtracking: escapes without a closing quote", {"-lang", "bash"}, "", "echo \"" + repeat("\\\\$", 5000), 0},
      {"backtracking: markup that never closes", {"-lang", "html"}, "", wrapAt(repeat("<a b=\"", 5000), 100), 0},
      {"backtracking: CSS selectors and comments", {"-lang", "css"}, "", wrapAt(repeat("a:b(/*", 5000), 100), 0},
      {"backtracking: SQL quotes", {"-lang", "sql"}, "", wrapAt(repeat("'''\"", 5000), 100), 0},
      {"a line too wide for any canvas",
       {"-lang", "go"},
       "",
       repeat("x", 2000000),
       1,
       "Error generando la imagen card.png: la imagen de "},
      {"too many lines for any canvas",
       {},
       "",
       repeat("x\n", 700000),
       1,
       "Error generando la imagen card.png: la imagen de "},
  };

  const fs::path root = testsupport::makeTempDirectory("tablira-hostile");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const fs::path dir = root / std::to_string(&c - cases);
    fs::create_directories(dir);
    std::vector<std::string> args = c.Args;
    for (std::string& a : args) {
      if (a != "FILE") continue;
      a = c.FileBytes == "code\n" ? "f\xff\xfe.g\xc3o" : "blob.bin";
      writeAll(dir / utf8Path(a), c.FileBytes);
    }
    args.insert(args.end(), {"-out", "card.png"});

    const testsupport::ChildResult o = runTool(dir, args, c.StdinBytes);
    std::printf("  %-55s status %d in %.2f s\n", c.Name, o.Status, o.Seconds);
    std::fflush(stdout);
    EXPECT_EQ(o.Status, c.Status) << o.Stderr;
    if (o.Status != c.Status) continue;
    if (c.Status == 0) {
      EXPECT_EQ(o.Stdout, "");
      EXPECT_EQ(std::count(o.Stderr.begin(), o.Stderr.end(), '\n'), 1) << o.Stderr;
      EXPECT_NE(o.Stderr.find(" Imagen generada exitosamente en: card.png\n"), std::string::npos) << o.Stderr;
      const auto [width, height] = checkPng(readAll(dir / "card.png"));
      EXPECT_GE(width, 1180u);
      EXPECT_GE(height, 480u);
    } else if (c.Failure == nullptr) {
      EXPECT_TRUE(o.Stdout.starts_with("Uso de Tablira binary:\n")) << o.Stdout;
      EXPECT_FALSE(fs::exists(dir / "card.png"));
    } else {
      EXPECT_EQ(o.Stdout, "");
      EXPECT_EQ(std::count(o.Stderr.begin(), o.Stderr.end(), '\n'), 1) << o.Stderr;
      EXPECT_NE(o.Stderr.find(std::string(" ") + c.Failure), std::string::npos) << o.Stderr;
      EXPECT_FALSE(fs::exists(dir / "card.png"));
    }
    fs::remove_all(dir);
  }
  fs::remove_all(root);
}

}  // namespace
}  // namespace tablira
