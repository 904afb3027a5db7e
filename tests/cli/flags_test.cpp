/*
 * Checks how FlagSet turns an argument list into values and a verdict. stringVar ties an option to
 * a caller's string; parse then writes into those strings and returns a ParseOutcome with the
 * kind, the message and the leftover arguments. Declarations come first, because parse accepts
 * only names it already knows, apart from the help names. usage puts a header in front of the
 * listing that defaults builds from the same declarations.
 */
#include "cli/flags.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tablira {
namespace {

using Kind = ParseOutcome::Kind;

// A parser with three options, enough to exercise the syntax.
struct Fixture {
  // Non-empty so that the reset is visible: member initialisers run before the constructor body,
  // so stringVar finds "stale" here and has to replace it.
  std::string code = "stale";
  // A string of its own, since the parser knows nothing of aliases: -code a -c b leaves a in code
  // and b in c.
  std::string c;
  std::string out;
  FlagSet flags{"prog"};

  Fixture() {
    // flags holds on to these addresses and parse writes through them later, so a Fixture has to
    // stay where it was built.
    flags.stringVar(&code, "code", "the code");
    flags.stringVar(&c, "c", "the code (alias)");
    flags.stringVar(&out, "out", "where to");
  }
};

TEST(Flags, DeclaringSetsTheEmptyDefault) {
  Fixture f;
  EXPECT_EQ(f.code, "");
}

TEST(Flags, Syntax) {
  struct Case {
    std::vector<std::string> Args;
    Kind Outcome;
    std::string Message;  // for Failed
    // Expected strings after parse, for help and failure too: options read before the stop keep
    // their values, so -code X -y -z fails on -y with X stored.
    std::string Code;
    std::string C;
    std::string Out;
    // The "--" that ends parsing is consumed, but a lone "-" or a first non-option stays in the
    // list. Rows of the other kinds leave this empty because it is not compared for them.
    std::vector<std::string> Rest;
  };
  const Case cases[] = {
      {{}, Kind::Parsed, "", "", "", "", {}},
      {{"-code", "X"}, Kind::Parsed, "", "X", "", "", {}},
      {{"--code", "X"}, Kind::Parsed, "", "X", "", "", {}},
      {{"-code=X"}, Kind::Parsed, "", "X", "", "", {}},
      {{"--code=X"}, Kind::Parsed, "", "X", "", "", {}},
      {{"-code=a=b"}, Kind::Parsed, "", "a=b", "", "", {}},  // the first "=" splits
      {{"-code="}, Kind::Parsed, "", "", "", "", {}},        // attached empty value, even as the last argument
      {{"-code", ""}, Kind::Parsed, "", "", "", "", {}},
      {{"-code", "-out"}, Kind::Parsed, "", "-out", "", "", {}},  // the next argument, whatever it looks like
      {{"-code", "--"}, Kind::Parsed, "", "--", "", "", {}},
      {{"-code", "-"}, Kind::Parsed, "", "-", "", "", {}},
      {{"-code", "a\\nb"}, Kind::Parsed, "", "a\\nb", "", "", {}},        // no escapes are read
      {{"-code", "  x  "}, Kind::Parsed, "", "  x  ", "", "", {}},        // nothing is trimmed
      {{"-code", "a", "-code", "b"}, Kind::Parsed, "", "b", "", "", {}},  // the last occurrence wins
      {{"-code", "a", "-c", "b", "-out", "o"}, Kind::Parsed, "", "a", "b", "o", {}},
      // Parsing ends at a non-option, a lone "-" or after "--"; the rest is left over, never read.
      {{"main.go", "-code", "X"}, Kind::Parsed, "", "", "", "", {"main.go", "-code", "X"}},
      {{"-code", "X", "main.go", "-out", "o"}, Kind::Parsed, "", "X", "", "", {"main.go", "-out", "o"}},
      {{"-"}, Kind::Parsed, "", "", "", "", {"-"}},
      {{"", "-code", "X"}, Kind::Parsed, "", "", "", "", {"", "-code", "X"}},
      {{"--out=a.png", "--", "-code", "Y"}, Kind::Parsed, "", "", "", "a.png", {"-code", "Y"}},
      {{"--"}, Kind::Parsed, "", "", "", "", {}},
      {{"--", "--"}, Kind::Parsed, "", "", "", "", {"--"}},
      // Help, for names that are not declared.
      {{"-h"}, Kind::HelpRequested, "", "", "", "", {}},
      {{"-help"}, Kind::HelpRequested, "", "", "", "", {}},
      {{"--help"}, Kind::HelpRequested, "", "", "", "", {}},
      {{"--h"}, Kind::HelpRequested, "", "", "", "", {}},
      {{"-h=1"}, Kind::HelpRequested, "", "", "", "", {}},
      {{"-help="}, Kind::HelpRequested, "", "", "", "", {}},
      {{"-code", "X", "-h", "-bogus"}, Kind::HelpRequested, "", "X", "", "", {}},
      // Failures: only the first is reported.
      {{"-x"}, Kind::Failed, "flag provided but not defined: -x", "", "", "", {}},
      {{"--x=1"}, Kind::Failed, "flag provided but not defined: -x", "", "", "", {}},
      {{"-Code", "X"}, Kind::Failed, "flag provided but not defined: -Code", "", "", "", {}},
      {{"-H"}, Kind::Failed, "flag provided but not defined: -H", "", "", "", {}},
      {{"-x", "-h"}, Kind::Failed, "flag provided but not defined: -x", "", "", "", {}},
      {{"-code", "X", "-y", "-z"}, Kind::Failed, "flag provided but not defined: -y", "X", "", "", {}},
      {{"-code"}, Kind::Failed, "flag needs an argument: -code", "", "", "", {}},
      {{"--out"}, Kind::Failed, "flag needs an argument: -out", "", "", "", {}},
      {{"---code", "X"}, Kind::Failed, "bad flag syntax: ---code", "", "", "", {}},
      {{"-=x"}, Kind::Failed, "bad flag syntax: -=x", "", "", "", {}},
      {{"--=x"}, Kind::Failed, "bad flag syntax: --=x", "", "", "", {}},
      {{"-="}, Kind::Failed, "bad flag syntax: -=", "", "", "", {}},
      {{"---"}, Kind::Failed, "bad flag syntax: ---", "", "", "", {}},
  };
  for (const Case& c : cases) {
    std::string trace;
    // Brackets keep empty and blank arguments visible: -code with an empty value traces as [-code]
    // [].
    for (const std::string& a : c.Args) trace += "[" + a + "] ";
    SCOPED_TRACE(trace);
    // Built anew for each row, because parsed values stay in the strings and would leak into the
    // next row.
    Fixture f;
    ParseOutcome got = f.flags.parse(c.Args);
    EXPECT_EQ(got.Outcome, c.Outcome);
    // An unknown or valueless option is named with one dash however it was typed, so --x=1 reports
    // -x, while a syntax error quotes the whole argument, as in ---code.
    EXPECT_EQ(got.Message, c.Message);
    EXPECT_EQ(f.code, c.Code);
    EXPECT_EQ(f.c, c.C);
    EXPECT_EQ(f.out, c.Out);
    if (c.Outcome == Kind::Parsed) {
      EXPECT_EQ(got.Rest, c.Rest);
    }
  }
}

TEST(Flags, ListingIsSortedByBytesWithTwoLinesPerOption) {
  std::string z, upper, a, ab, accented;
  FlagSet flags("./tool");
  // Declared out of order, so the listing's order can come only from sorting. Z (0x5A) precedes a
  // (0x61), a precedes ab as its prefix, and 0xC3 comes last only if bytes compare as unsigned.
  flags.stringVar(&z, "z", "last");
  flags.stringVar(&ab, "ab", "multi\nline");
  flags.stringVar(&accented, "\xC3\xA9", "non-ASCII names sort after ASCII");
  flags.stringVar(&upper, "Z", "");
  flags.stringVar(&a, "a", "first lower");
  // A line break in the help text repeats the indent, so ab takes three lines, and an empty help
  // text still gets its indented line, as for Z.
  const std::string listing =
      "  -Z string\n    \t\n"
      "  -a string\n    \tfirst lower\n"
      "  -ab string\n    \tmulti\n    \tline\n"
      "  -z string\n    \tlast\n"
      "  -\xC3\xA9 string\n    \tnon-ASCII names sort after ASCII\n";
  EXPECT_EQ(flags.defaults(), listing);
  EXPECT_EQ(flags.usage(), "Usage of ./tool:\n" + listing);
}

TEST(Flags, HeaderKeepsArgumentZeroAsInvoked) {
  // The name holds a path and a space, and both must come through unchanged. With no options
  // declared, usage is the header alone.
  FlagSet flags("/usr/local/bin/tablira x");
  EXPECT_EQ(flags.usage(), "Usage of /usr/local/bin/tablira x:\n");
}

}  // namespace
}  // namespace tablira
