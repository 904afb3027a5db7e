// Runs the built tool as a child process with real arguments, standard input and files, and checks its standard
// output, standard error and exit status. Log lines are matched byte for byte after their date and time prefix; a
// card must decode as a PNG of the size its code calls for.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../canvas/png_reader.h"
#include "../render/built_in_faces.h"
#include "cli/flags.h"
#include "cli/options.h"
#include "highlight/lines.h"
#include "render/layout.h"
#include "support/child_process.h"

namespace tablira {
namespace {

namespace fs = std::filesystem;
using testsupport::utf8Path;
using Input = testsupport::ChildInput;

struct RunResult {
  std::string Stdout;
  std::string Stderr;
  int Status = -1;                     // exit status, or 128 + signal number
  std::vector<std::string> Created{};  // files and directories that appeared in the working directory
};

struct RunOptions {
  std::string Argv0 = TABLIRA_BINARY;
  bool CloseStdoutReader = false;  // the reader of standard output goes away before the child writes
  int OpenPipeMillis = 0;          // for Kind::OpenPipe: keep standard input open this long, then send Text
};

// Runs the tool with args in directory cwd, feeding and draining all three streams at once.
RunResult runTool(const std::vector<std::string>& args, const Input& input, const std::string& cwd,
                  const RunOptions& options = {}) {
  const testsupport::ChildResult child = testsupport::runChild(TABLIRA_BINARY, args, input,
                                                               {.Argv0 = options.Argv0,
                                                                .Cwd = cwd,
                                                                .CloseStdoutReader = options.CloseStdoutReader,
                                                                .OpenPipeMillis = options.OpenPipeMillis,
                                                                .TimeLimit = std::chrono::seconds(30)});
  EXPECT_FALSE(child.EndedBeforeInput) << "the tool ended before its input did";
  return {child.Stdout, child.Stderr, child.Status};
}

// Returns the messages of the log lines in text, checking that every line has the date and time prefix
// "YYYY/MM/DD HH:MM:SS " and ends with a line feed.
std::vector<std::string> logMessages(const std::string& text) {
  std::vector<std::string> messages;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      ADD_FAILURE() << "log output does not end with a line feed: " << text;
      break;
    }
    const std::string line = text.substr(start, end - start);
    const std::string shape = "dddd/dd/dd dd:dd:dd ";
    bool ok = line.size() >= shape.size();
    for (std::size_t i = 0; ok && i < shape.size(); ++i) {
      ok = shape[i] == 'd' ? std::isdigit(static_cast<unsigned char>(line[i])) != 0 : line[i] == shape[i];
    }
    EXPECT_TRUE(ok) << "not a log line: " << line;
    messages.push_back(ok ? line.substr(shape.size()) : line);
    start = end + 1;
  }
  return messages;
}

std::string optionListing() {
  FlagSet flags("tablira");
  OptionValues values;
  declareOptions(flags, values);
  return flags.defaults();
}

std::string readWhole(const std::string& path) {
  std::ifstream f(utf8Path(path), std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

class CliEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override { dir = testsupport::makeTempDirectory("tablira-e2e").string(); }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(utf8Path(dir), ec);
  }

  std::string path(const std::string& name) const { return dir + "/" + name; }
  void writeFile(const std::string& name, const std::string& bytes) const {
    std::ofstream(utf8Path(path(name)), std::ios::binary) << bytes;
  }
  RunResult run(const std::vector<std::string>& args, const Input& input = Input::null(),
                const RunOptions& options = {}) {
    const std::set<std::string> before = entries();
    RunResult r = runTool(args, input, dir, options);
    for (const std::string& e : entries()) {
      if (!before.contains(e)) r.Created.push_back(e);
    }
    return r;
  }

  // Every path under the working directory, relative to it.
  std::set<std::string> entries() const {
    std::set<std::string> all;
    for (const auto& e : fs::recursive_directory_iterator(utf8Path(dir))) {
      const std::u8string name = fs::relative(e.path(), utf8Path(dir)).generic_u8string();
      all.insert(std::string(name.begin(), name.end()));
    }
    return all;
  }

  // Nothing to render: the five usage lines alone on standard output, the listing alone on standard error, status 1,
  // and nothing written.
  void expectUsage(const RunResult& r) const {
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Stdout, usageLines());
    EXPECT_EQ(r.Stderr, optionListing());
    EXPECT_EQ(r.Created, std::vector<std::string>{});
  }

  // The run rendered code to output: status 0, nothing on standard output, exactly the success line, and at output
  // a PNG that decodes to the size of code's card.
  void expectRendered(const RunResult& r, const std::string& output, const std::string& code) const {
    EXPECT_EQ(r.Status, 0) << r.Stderr;
    EXPECT_EQ(r.Stdout, "");
    EXPECT_EQ(logMessages(r.Stderr), std::vector<std::string>{"Imagen generada exitosamente en: " + output});
    const std::string bytes = readWhole(path(output));
    const testing_png::Image image = testing_png::decode(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    ASSERT_TRUE(image.Ok) << output << " is not a PNG";
    Result<LineSet> lines = buildLines(SnippetItem{"", "t", code});
    ASSERT_TRUE(lines.ok());
    const CardLayout layout = computeLayout(lines->Lines.size(), lines->MaxCols, testing_faces::monoFace());
    EXPECT_EQ(image.Width, layout.W);
    EXPECT_EQ(image.Height, layout.H);
  }

  std::string dir;
};

TEST_F(CliEndToEnd, NothingToRenderPrintsUsage) {
  const std::vector<std::string> blankCodes = {"   ", " \t\r\n\n ", "\u00A0\u00A0", "\u3000", "\u2028\u0085"};
  for (const std::string& code : blankCodes) {
    SCOPED_TRACE(code);
    expectUsage(run({"-code", code}));
  }
  expectUsage(run({}));                                    // a character device on standard input is not read
  expectUsage(run({"-c", "   "}, Input::pipe("x := 1")));  // standard input is not consulted for a given code
  expectUsage(run({}, Input::pipe(" \n\t\n")));
  expectUsage(run({}, Input::pipe("")));
}

TEST_F(CliEndToEnd, HelpGoesToStandardErrorWithStatusZero) {
  for (const std::string arg : {"-h", "-help", "--help", "-h=1", "--h"}) {
    SCOPED_TRACE(arg);
    const RunResult r = run({"-code", "X", arg, "-bogus"});
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Stdout, "");
    EXPECT_EQ(r.Stderr, "Usage of " TABLIRA_BINARY ":\n" + optionListing());
  }
  // The header shows argument zero exactly as invoked.
  const RunResult r = run({"-h"}, Input::null(), {.Argv0 = "./tablira con espacios"});
  EXPECT_EQ(r.Stderr, "Usage of ./tablira con espacios:\n" + optionListing());
}

TEST_F(CliEndToEnd, BadCommandLinesEndWithStatusTwo) {
  struct Case {
    std::vector<std::string> Args;
    std::string Diagnostic;
  };
  const Case cases[] = {
      {{"-x"}, "flag provided but not defined: -x"},
      {{"--x=1", "-y"}, "flag provided but not defined: -x"},
      {{"-Code", "X"}, "flag provided but not defined: -Code"},
      {{"-code"}, "flag needs an argument: -code"},
      {{"-c", "X", "-output"}, "flag needs an argument: -output"},
      {{"---code", "X"}, "bad flag syntax: ---code"},
      {{"-=x"}, "bad flag syntax: -=x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Diagnostic);
    const RunResult r = run(c.Args, Input::pipe("x := 1"));
    EXPECT_EQ(r.Status, 2);
    EXPECT_EQ(r.Stdout, "");
    EXPECT_EQ(r.Stderr, c.Diagnostic + "\nUsage of " TABLIRA_BINARY ":\n" + optionListing());
    EXPECT_EQ(r.Created, std::vector<std::string>{});
  }
}

TEST_F(CliEndToEnd, UnreadableFileIsFatal) {
  fs::create_directory(path("src"));
  struct Case {
    std::string FilePath;
    std::string Message;
  };
  // The system's reasons in its own words.
  using testsupport::Failure;
  using testsupport::systemReason;
  const Case cases[] = {
      {"missing.txt", "Error al leer el archivo missing.txt: open missing.txt: " + systemReason(Failure::NotFound)},
      {"./no/such.go",
       "Error al leer el archivo ./no/such.go: open ./no/such.go: " + systemReason(Failure::PathNotFound)},
      {"src", "Error al leer el archivo src: read src: " + systemReason(Failure::ReadDirectory)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.FilePath);
    const RunResult r = run({"-f", c.FilePath}, Input::pipe("x := 1"));
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Stdout, "");
    EXPECT_EQ(logMessages(r.Stderr), std::vector<std::string>{c.Message});
  }
}

TEST_F(CliEndToEnd, CodeOptionIsRenderedWithoutTouchingTheFile) {
  expectRendered(run({"-code", "package main", "-file", "missing.txt"}), "output.png", "package main");
}

TEST_F(CliEndToEnd, OutputPathIsReportedAsTyped) {
  expectRendered(run({"-code", "x", "-out", "./salida/card.png"}), "./salida/card.png", "x");
  expectRendered(run({"-c", "x", "-o", "a.png", "-output", "b.png"}), "a.png", "x");
  expectRendered(run({"-c", "x", "-out="}), "output.png", "x");
}

TEST_F(CliEndToEnd, CodeWithABlankFrameOrOnlyAByteOrderMarkIsRendered) {
  expectRendered(run({"-code", "\n\n  x := 1  \n\n"}), "output.png", "\n\n  x := 1  \n\n");
  expectRendered(run({"-code", "\xEF\xBB\xBF"}), "output.png", "\xEF\xBB\xBF");
}

TEST_F(CliEndToEnd, StandardInputGivesTheCode) {
  expectRendered(run({"-lang", "go"}, Input::pipe("package main\n")), "output.png", "package main\n");
  // A bare argument is ignored; the code still comes from standard input.
  expectRendered(run({"main.go"}, Input::pipe("package main\n")), "output.png", "package main\n");
  expectUsage(run({"main.go"}));
  // Parsing ends at "--".
  expectRendered(run({"--out=a.png", "--", "-code", "Y"}, Input::pipe("package main\n")), "a.png", "package main\n");
  // A redirected disk file.
  writeFile("input.go", "package main\n");
  const std::string input = path("input.go");
  RunResult r = run({"-o", "card.png"}, Input::file(input));
  fs::remove(input);
  expectRendered(r, "card.png", "package main\n");
}

TEST_F(CliEndToEnd, FileGivesTheCode) {
  writeFile("hello.go", "package main\n\nfunc main() {}\n");
  RunResult r = run({"-file", "hello.go", "-o", "out/card.png"});
  fs::remove(path("hello.go"));
  expectRendered(r, "out/card.png", "package main\n\nfunc main() {}\n");
}

TEST_F(CliEndToEnd, EmptyFileFallsBackToStandardInput) {
  writeFile("empty.txt", "");
  RunResult piped = run({"-file", "empty.txt", "-o", "card.png"}, Input::pipe("SELECT 1;"));
  RunResult console = run({"-file", "empty.txt"});
  fs::remove(path("empty.txt"));
  expectRendered(piped, "card.png", "SELECT 1;");
  expectUsage(console);
}

TEST_F(CliEndToEnd, WaitsForTheEndOfItsInput) {
  Input open{Input::Kind::OpenPipe, "package main\n"};
  expectRendered(run({}, open, {.OpenPipeMillis = 300}), "output.png", "package main\n");
}

#ifndef _WIN32  // tmpfs mounts and symbolic links are POSIX matters
TEST_F(CliEndToEnd, AFailedWriteKeepsThePreviousCard) {
  // A file system too small for the card: a 16 KiB tmpfs, where this process may mount one.
  const std::string small = path("small");
  fs::create_directory(small);
  if (::geteuid() != 0 ||
      std::system(("mount -t tmpfs -o size=16k tablira-e2e '" + small + "' 2>/dev/null").c_str()) != 0) {
    GTEST_SKIP() << "no small tmpfs can be mounted here";
  }
  struct Unmount {
    std::string dir;
    ~Unmount() { (void)std::system(("umount '" + dir + "'").c_str()); }
  } unmount{small};
  std::ofstream(small + "/card.png", std::ios::binary) << "the previous card";
  std::string code;
  for (int i = 0; i < 40; ++i)
    code +=
        "linea_" + std::to_string(i * 7919) + " := \"" + std::string(i % 60, static_cast<char>('a' + i % 26)) + "\"\n";

  const RunResult r = run({"-lang", "go", "-o", "small/card.png"}, Input::pipe(code));
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(logMessages(r.Stderr),
            std::vector<std::string>{
                "Error generando la imagen small/card.png: write small/card.png: No space left on device"});
  EXPECT_EQ(readWhole(small + "/card.png"), "the previous card");
  EXPECT_EQ(r.Created, std::vector<std::string>{});  // no temporary file left
}

TEST_F(CliEndToEnd, AnOutputLinkIsWrittenThrough) {
  fs::create_directory(path("cards"));
  fs::create_symlink("cards/today.png", path("link.png"));
  const RunResult r = run({"-code", "x", "-o", "link.png"});
  expectRendered(r, "link.png", "x");
  EXPECT_TRUE(fs::is_symlink(path("link.png")));
  EXPECT_EQ(r.Created, std::vector<std::string>{"cards/today.png"});
}
#endif

TEST_F(CliEndToEnd, ClosedStandardOutputChangesNothing) {
  const RunResult r = run({}, Input::null(), {.CloseStdoutReader = true});
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Stderr, optionListing());
}

}  // namespace
}  // namespace tablira
