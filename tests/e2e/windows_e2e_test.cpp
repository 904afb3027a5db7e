// The cross-built tool under Windows rules, run as a child process: Windows paths with drive letters and
// backslashes, names outside ASCII and outside the Basic Multilingual Plane, standard input from a pipe and a
// redirected file with CR LF line ends. Every card must be byte for byte the card that the build machine's native
// tool rendered from the same input (the reference cards, made at build time; see CMakeLists.txt beside this file).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/child_process.h"

namespace tablira {
namespace {

namespace fs = std::filesystem;
using testsupport::ChildInput;
using testsupport::utf8Path;

std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string utf8(const fs::path& path) {
  const std::u8string s = path.u8string();
  return {s.begin(), s.end()};
}

// The path with backslashes only, as a Windows user types it.
std::string backslashed(std::string path) {
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

// Returns the message of the one log line in text, after its date and time.
std::string onlyLogMessage(const std::string& text) {
  constexpr std::size_t prefix = sizeof "2025/03/05 14:30:00 " - 1;
  EXPECT_TRUE(text.size() > prefix && text.back() == '\n') << text;
  EXPECT_EQ(text.find('\n'), text.size() - 1) << text;
  return text.size() > prefix ? text.substr(prefix, text.size() - prefix - 1) : text;
}

class WindowsEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override { dir = testsupport::makeTempDirectory("tablira-win"); }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // Runs the tool in dir; it must succeed, report output exactly as typed and write it.
  std::string render(const std::vector<std::string>& args, const std::string& output,
                     const ChildInput& input = ChildInput::null()) {
    std::vector<std::string> all = args;
    all.insert(all.end(), {"-out", output});
    const testsupport::ChildResult r = testsupport::runChild(TABLIRA_BINARY, all, input, {.Cwd = utf8(dir)});
    EXPECT_EQ(r.Status, 0) << r.Stderr;
    EXPECT_EQ(r.Stdout, "");
    EXPECT_EQ(onlyLogMessage(r.Stderr), "Imagen generada exitosamente en: " + output);
    const fs::path written = fs::path(utf8Path(output)).is_absolute() ? utf8Path(output) : dir / utf8Path(output);
    EXPECT_TRUE(fs::is_regular_file(written)) << output;
    return readBytes(written);
  }

  static std::string reference(const std::string& name) {
#ifdef TABLIRA_REFERENCE_DIR
    const std::string card = readBytes(fs::path(TABLIRA_REFERENCE_DIR) / (name + ".png"));
    EXPECT_EQ(card.substr(0, 8), "\x89PNG\r\n\x1A\n") << "no reference card " << name;
    return card;
#else
    (void)name;
    return {};
#endif
  }

  void expectSameCard(const std::string& card, const std::string& referenceName) {
#ifdef TABLIRA_REFERENCE_DIR
    EXPECT_TRUE(card == reference(referenceName)) << "the card differs from the native tool's " << referenceName;
#else
    (void)card;
    (void)referenceName;
    GTEST_SKIP() << "no reference cards: configure with TABLIRA_REFERENCE_TOOL";
#endif
  }

  fs::path dir;
};

// -file and -out as absolute drive-letter paths with backslashes: the title and language come from the file name
// by Windows rules, and the missing output directories are made.
TEST_F(WindowsEndToEnd, DriveLetterPathsWithBackslashes) {
  fs::create_directories(dir / "src" / "sub");
  fs::copy_file(fs::path(TABLIRA_TEST_DATA) / "samples" / "rust.rs", dir / "src" / "sub" / "rust.rs");
  const std::string root = backslashed(utf8(dir));
  ASSERT_EQ(root.substr(1, 2), ":\\") << root;
  const std::string card = render({"-file", root + "\\src\\sub\\rust.rs"}, root + "\\out\\deeper\\card.png");
  EXPECT_TRUE(fs::is_directory(dir / "out" / "deeper"));
  expectSameCard(card, "sample");

  // Mixed separators and a relative output path.
  EXPECT_TRUE(render({"-f", "src/sub\\rust.rs"}, "out\\x/y\\card.png") == card);
}

// A file name and an output path with accents and with a character outside the Basic Multilingual Plane (U+1D11E,
// a surrogate pair in UTF-16): the name reaches the tool intact, gives the title, and the card lands where asked.
TEST_F(WindowsEndToEnd, NamesOutsideAscii) {
  const std::string folder = "d\xC3\xADr \xC3\xB1";  // "dír ñ"
  const std::string file =
      "se\xC3\xB1"
      "al \xF0\x9D\x84\x9E.py";                                             // "señal 𝄞.py"
  const std::string output = "salida \xC3\xA9\\\xF0\x9D\x84\x9E card.png";  // "salida é\𝄞 card.png"
  fs::create_directories(dir / utf8Path(folder));
  fs::copy_file(fs::path(TABLIRA_TEST_DATA) / "windows" / "accents.py", dir / utf8Path(folder + "/" + file));
  const std::string card = render({"-file", folder + "\\" + file}, output);
  EXPECT_TRUE(fs::is_directory(dir / utf8Path("salida \xC3\xA9")));
  expectSameCard(card, "accents");
}

// CR LF text on standard input, from a pipe and from a redirected file, is read as sent: no line-end translation and
// no end of input at the byte 0x1A, as the C runtime's text mode would make.
TEST_F(WindowsEndToEnd, StandardInputBytesUnchanged) {
  const fs::path fixture = fs::path(TABLIRA_TEST_DATA) / "windows" / "crlf.txt";
  const std::string bytes = readBytes(fixture);
  ASSERT_NE(bytes.find("\r\r\n"), std::string::npos);
  const std::string piped = render({"-lang", "python"}, "piped.png", ChildInput::pipe(bytes));
  const std::string redirected = render({"-lang", "python"}, "redirected.png", ChildInput::file(utf8(fixture)));
  EXPECT_TRUE(piped == redirected);
  expectSameCard(piped, "crlf");
}

}  // namespace
}  // namespace tablira
