/*
 * Checks the way from the tool's arguments to a complete Request. declareOptions binds the options
 * to an OptionValues, parse fills it, and mergeOptions folds each option and its aliases into one
 * field. resolveInput then finds the code in the request itself, in the named file or on standard
 * input, in that order, and fills in title, language and output. FakeInput stands in for the file
 * system and standard input and records what was touched, so the tests can also prove that a
 * source was left alone.
 */
#include "cli/options.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace tablira {
namespace {

// Parses args with the tool's eleven options and merges them.
Request parseAndMerge(const std::vector<std::string>& args, ParseOutcome* outcome = nullptr) {
  FlagSet flags("tablira");
  OptionValues values;
  // Ties the options to the fields of values, which therefore has to outlive parse and must not be
  // merged before parse has filled it.
  declareOptions(flags, values);
  ParseOutcome got = flags.parse(args);
  if (outcome != nullptr) *outcome = got;
  // Merges whatever the outcome was, so a caller that cares whether parsing succeeded has to pass
  // outcome.
  return mergeOptions(values);
}

TEST(Options, ListingOfTheElevenOptions) {
  FlagSet flags("tablira");
  OptionValues values;
  declareOptions(flags, values);
  // Compares the full text, so a change to a name, a help text or the order shows up here. A
  // prefix sorts first: c before code, out before output.
  EXPECT_EQ(flags.defaults(),
            "  -c string\n    \tContenido de c\u00f3digo a renderizar (alias)\n"
            "  -code string\n    \tContenido de c\u00f3digo a renderizar\n"
            "  -f string\n    \tRuta al archivo con el c\u00f3digo (alias)\n"
            "  -file string\n    \tRuta al archivo con el c\u00f3digo\n"
            "  -l string\n    \tLenguaje de programaci\u00f3n (alias)\n"
            "  -lang string\n    \tLenguaje de programaci\u00f3n (ej. go, javascript, python)\n"
            "  -o string\n    \tRuta del archivo PNG de salida (alias)\n"
            "  -out string\n    \tRuta del archivo PNG de salida\n"
            "  -output string\n    \tRuta del archivo PNG de salida (alias)\n"
            "  -t string\n    \tT\u00edtulo de la ventana/tarjeta (alias)\n"
            "  -title string\n    \tT\u00edtulo de la ventana/tarjeta (ej. main.go)\n");
}

// Precedence goes by option name, not by position: the long name beats its alias, and for the
// output path out beats o, which beats output. An empty value counts as not given, so -code= -c X
// yields X, but three blanks are a value and stay.
TEST(Options, MergingByEmptiness) {
  struct Case {
    std::vector<std::string> Args;
    // Fields that a row doesn't name keep Request's own defaults and are still compared, so a
    // value landing in the wrong field fails the row.
    Request Want;
  };
  const Case cases[] = {
      {{}, {}},
      {{"-code", "X", "-file", "missing.txt"}, {.Code = "X", .FilePath = "missing.txt"}},
      {{"-code=", "-c", "X"}, {.Code = "X"}},
      {{"-c", "X", "-code", "Y"}, {.Code = "Y"}},
      {{"-code", "Y", "-c", "X"}, {.Code = "Y"}},
      {{"-f", "b.go", "-file", "a.go"}, {.FilePath = "a.go"}},
      {{"-file", "", "-f", "b.go"}, {.FilePath = "b.go"}},
      {{"-t", "T", "-title", "Title"}, {.Title = "Title"}},
      {{"-t", "T"}, {.Title = "T"}},
      {{"-l", "sql", "-lang", "go"}, {.Lang = "go"}},
      {{"-l", "sql"}, {.Lang = "sql"}},
      {{"-o", "a.png", "-output", "b.png"}, {.Output = "a.png"}},
      {{"-output", "b.png"}, {.Output = "b.png"}},
      {{"-output", "c.png", "-o", "b.png", "-out", "a.png"}, {.Output = "a.png"}},
      {{"-out=", "-output", "c.png"}, {.Output = "c.png"}},
      {{"-out="}, {}},
      {{"-code", "   "}, {.Code = "   "}},
      {{"-code", "-title"}, {.Code = "-title"}},
      {{"-code=a=b"}, {.Code = "a=b"}},
      {{"--out=a.png", "--", "-code", "Y"}, {.Output = "a.png"}},
      {{"main.go"}, {}},
  };
  for (const Case& c : cases) {
    std::string trace;
    for (const std::string& a : c.Args) trace += "[" + a + "] ";
    SCOPED_TRACE(trace);
    ParseOutcome outcome;
    Request got = parseAndMerge(c.Args, &outcome);
    // Holds for rows with leftover arguments too: main.go alone parses, and the merged request
    // shows that it does not become the file path.
    EXPECT_EQ(outcome.Outcome, ParseOutcome::Kind::Parsed);
    EXPECT_EQ(got.Code, c.Want.Code);
    EXPECT_EQ(got.FilePath, c.Want.FilePath);
    EXPECT_EQ(got.Title, c.Want.Title);
    EXPECT_EQ(got.Lang, c.Want.Lang);
    EXPECT_EQ(got.Output, c.Want.Output);
  }
}

// An input source with fixed files and a fixed standard input that records what was touched.
struct FakeInput {
  // The tests set these fields with designated initialisers, so the struct has to stay an
  // aggregate and the fields have to be named in this order.
  std::map<std::string, std::string> files{};
  bool stdinReadable = false;
  std::string stdinBytes{};
  std::vector<std::string> opened{};
  bool stdinQueried = false;
  bool stdinRead = false;

  // The callbacks capture this, so the FakeInput must outlive the returned source and must not
  // move while it is in use.
  InputSource source() {
    InputSource s;
    s.ReadFile = [this](const std::string& path) -> Result<std::string> {
      // Recorded before the lookup, so an attempt to open a file that doesn't exist counts as
      // well.
      opened.push_back(path);
      auto it = files.find(path);
      if (it == files.end()) return Error(ErrorKind::NotFound, "open " + path + ": No such file or directory");
      return it->second;
    };
    s.StdinIsReadable = [this] {
      // Kept apart from stdinRead so that a test can tell asking whether input is available from
      // actually reading it.
      stdinQueried = true;
      return stdinReadable;
    };
    s.ReadStdin = [this] {
      stdinRead = true;
      return stdinBytes;
    };
    return s;
  }
};

TEST(Options, CodeOptionTouchesNeitherFileNorStdin) {
  // The file exists and the pipe has data, so a wrong read would succeed quietly; only the records
  // would give it away.
  FakeInput in{.files = {{"missing.txt", "never read"}}, .stdinReadable = true, .stdinBytes = "piped"};
  // The blank string shows that only empty code sends resolveInput looking elsewhere.
  for (const std::string code : {"X", "   "}) {
    SCOPED_TRACE(code);
    in.opened.clear();
    Result<Request> got = resolveInput(Request{.Code = code, .FilePath = "missing.txt"}, in.source());
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->Code, code);
    EXPECT_EQ(got->Title, "Code Snippet");  // nothing inferred from the file path
    EXPECT_EQ(got->Lang, "");
    EXPECT_EQ(got->Output, "output.png");
    EXPECT_TRUE(in.opened.empty());
    EXPECT_FALSE(in.stdinQueried);
  }
}

// The title is the last part of the path and the language is its extension without the dot, not
// translated to a language name: demo.py gives py. The file's bytes arrive unchanged, line ending
// included.
TEST(Options, FileGivesCodeTitleAndLanguage) {
  FakeInput in{.files = {{"path/to/file.go", "package main\r\n"}, {"C:\\proyectos\\demo.py", "print(1)"}}};
  Result<Request> got = resolveInput(Request{.FilePath = "path/to/file.go"}, in.source());
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->Code, "package main\r\n");
  EXPECT_EQ(got->Title, "file.go");
  EXPECT_EQ(got->Lang, "go");
  EXPECT_EQ(got->Output, "output.png");
  EXPECT_FALSE(in.stdinQueried);

  // A backslash separates path parts just as a slash does, and an output path that was given is
  // kept instead of output.png.
  got = resolveInput(Request{.FilePath = "C:\\proyectos\\demo.py", .Output = "x.png"}, in.source());
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->Title, "demo.py");
  EXPECT_EQ(got->Lang, "py");
  EXPECT_EQ(got->Output, "x.png");

  // Given title and language stay.
  got = resolveInput(Request{.FilePath = "path/to/file.go", .Title = "Demo", .Lang = "sql"}, in.source());
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->Title, "Demo");
  EXPECT_EQ(got->Lang, "sql");
}

// The fallback depends on the code being empty, not on whether a file was named, while title and
// language still come from the file's path.
TEST(Options, EmptyFileFallsBackToStdinButStillSuggestsTitleAndLanguage) {
  FakeInput piped{.files = {{"empty.txt", ""}}, .stdinReadable = true, .stdinBytes = "from the pipe\n"};
  Result<Request> got = resolveInput(Request{.FilePath = "empty.txt"}, piped.source());
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->Code, "from the pipe\n");
  EXPECT_EQ(got->Title, "empty.txt");
  EXPECT_EQ(got->Lang, "txt");

  FakeInput console{.files = {{"empty.txt", ""}}, .stdinReadable = false, .stdinBytes = "unreachable"};
  got = resolveInput(Request{.FilePath = "empty.txt"}, console.source());
  ASSERT_TRUE(got.has_value());
  // Having no code at all is not an error here, so has_value() doesn't tell a caller that there is
  // something to render.
  EXPECT_EQ(got->Code, "");
  EXPECT_TRUE(console.stdinQueried);
  // With nothing readable, the query must be the last step; reading from a console would wait for
  // someone to type.
  EXPECT_FALSE(console.stdinRead);
  EXPECT_EQ(got->Title, "empty.txt");
}

TEST(Options, StdinWhenNothingElseGivesCode) {
  FakeInput piped{.stdinReadable = true, .stdinBytes = "x := 1"};
  Result<Request> got = resolveInput(Request{.Lang = "go"}, piped.source());
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->Code, "x := 1");
  EXPECT_EQ(got->Title, "Code Snippet");
  EXPECT_EQ(got->Lang, "go");
  EXPECT_EQ(got->Output, "output.png");

  FakeInput console{.stdinReadable = false, .stdinBytes = "unreachable"};
  got = resolveInput(Request{}, console.source());
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->Code, "");
  EXPECT_FALSE(console.stdinRead);
}

// A file that can't be read ends the search, unlike an empty one: standard input has data here but
// isn't even queried.
TEST(Options, UnreadableFileIsAnErrorNamingThePathAsTyped) {
  FakeInput in{.stdinReadable = true, .stdinBytes = "unreachable"};
  Result<Request> got = resolveInput(Request{.FilePath = "./missing.txt"}, in.source());
  ASSERT_FALSE(got.has_value());
  // The path appears twice because the outer message puts its own text and the typed path before
  // the cause's message, which names the path again.
  EXPECT_EQ(got.error().message(),
            "Error al leer el archivo ./missing.txt: open ./missing.txt: No such file or directory");
  // Has to be an ASSERT, since the next line dereferences the pointer.
  ASSERT_NE(got.error().cause(), nullptr);
  EXPECT_EQ(got.error().cause()->message(), "open ./missing.txt: No such file or directory");
  EXPECT_FALSE(in.stdinQueried);
}

TEST(Options, UsageLines) {
  // The text stops right after the heading for the options; the listing itself is not part of it.
  EXPECT_EQ(usageLines(),
            "Uso de Tablira binary:\n"
            "  ./tablira -code \"package main...\" -title \"main.go\" -lang \"go\" -out \"output.png\"\n"
            "  ./tablira -file \"path/to/file.go\" -out \"output.png\"\n"
            "  cat file.go | ./tablira -lang \"go\" -out \"output.png\"\n"
            "\nOpciones disponibles:\n");
}

}  // namespace
}  // namespace tablira
