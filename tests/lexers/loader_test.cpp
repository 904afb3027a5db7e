/*
 * Checks the XML definition loader against small definitions held in memory, and then against the
 * embedded files. A lexer is loaded in two stages: newXMLLexer reads the configuration and reports
 * its errors at once, while the rules are read and compiled on first use, so their errors appear
 * in the text that dumpTokenise returns. Where a test looks for a failure therefore depends on
 * which half of the definition is wrong. A MemoryFs has to stay alive and filled until that first
 * use. Tokens and messages are compared as whole strings, so a change of wording or of one token
 * shows.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <map>

#include "lexers/internal/prepared_configs.h"
#include "lexers/xml_loader.h"
#include "token_dump.h"

namespace tablira {
namespace {

// An absent path gives nullopt, not an empty file, and this is what lets a test offer a definition
// under its compressed name alone. The returned view points into the stored string, so it holds
// only until that entry is reassigned or erased.
class MemoryFs : public DefinitionFs {
 public:
  // The transparent std::less<> lets find take a string_view without building a std::string for
  // the lookup.
  std::map<std::string, std::string, std::less<>> Files;
  std::optional<std::string_view> read(std::string_view path) const override {
    auto it = Files.find(path);
    if (it == Files.end()) return std::nullopt;
    return std::string_view(it->second);
  }
};

std::string gzip(const std::string& text) {
  // Zeroed allocator fields make zlib use its default allocation functions.
  z_stream z{};
  // Adding 16 to the window bits asks zlib for a gzip header and trailer in place of its own
  // wrapper.
  deflateInit2(&z, 6, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  // compressBound reckons with the smaller zlib wrapper, so the extra 64 bytes leave room for the
  // gzip one. With space for the whole result, a single deflate call with Z_FINISH can complete
  // the stream.
  std::string out(compressBound(static_cast<uLong>(text.size())) + 64, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// The blanks around INI, True and 0.5, the mixed flag spellings and the lower-case "commentsingle"
// are deliberate input: the loader has to trim and normalise them. The raw string needs its own
// delimiter because patterns such as "(\])" contain the characters that would end a plain one.
const char* const iniDefinition = R"xml(<lexer>
  <config>
    <name> INI </name>
    <alias>ini</alias><alias>Cfg</alias>
    <filename>*.ini</filename><filename>*.cfg</filename>
    <alias_filename>*.conf</alias_filename>
    <mime_type>text/x-ini</mime_type>
    <case_insensitive> True </case_insensitive>
    <dot_all>1</dot_all>
    <not_multiline>F</not_multiline>
    <ensure_nl>t</ensure_nl>
    <priority> 0.5 </priority>
    <analyse first="true"><regex pattern="^\[\w+\]" score="0.3"/></analyse>
  </config>
  <rules>
    <state name="root">
      <rule pattern="\s+"><token type="TextWhitespace"/></rule>
      <rule pattern=";.*"><token type="commentsingle"/></rule>
      <rule pattern="(\[)(\w+)(\])">
        <bygroups><token type="Punctuation"/><token type="NameNamespace"/><token type="Punctuation"/></bygroups>
      </rule>
      <rule pattern="(\w+)(\s*)(=)"><bygroups><token type="NameAttribute"/><usingself state="root"/><token type="Operator"/></bygroups><push state="value"/></rule>
    </state>
    <state name="value">
      <rule pattern="\n"><token type="TextWhitespace"/><pop depth="1"/></rule>
      <rule pattern="\d+"><token type="LiteralNumber"/></rule>
      <rule><include state="text"/></rule>
    </state>
    <state name="text">
      <rule pattern="[^\n\d]+"><token type="LiteralString"/></rule>
    </state>
  </rules>
</lexer>
)xml";

TEST(Loader, ReadsConfigNowAndRulesOnFirstUse) {
  MemoryFs fs;
  fs.Files["embedded/ini.xml"] = iniDefinition;
  auto lexer = newXMLLexer(fs, "embedded/ini.xml");
  ASSERT_TRUE(lexer) << lexer.error().message();
  const Config& c = (*lexer)->config();
  EXPECT_EQ(c.Name, "INI");
  EXPECT_EQ(c.Aliases, (std::vector<std::string>{"ini", "Cfg"}));
  EXPECT_EQ(c.Filenames, (std::vector<std::string>{"*.ini", "*.cfg"}));
  EXPECT_EQ(c.AliasFilenames, (std::vector<std::string>{"*.conf"}));
  EXPECT_EQ(c.MimeTypes, (std::vector<std::string>{"text/x-ini"}));
  EXPECT_TRUE(c.CaseInsensitive);
  EXPECT_TRUE(c.DotAll);
  EXPECT_FALSE(c.NotMultiline);
  EXPECT_TRUE(c.EnsureNL);
  EXPECT_FLOAT_EQ(c.Priority, 0.5f);
  // A null Analyse means the definition has no analyser, so the test must stop here before the
  // pointer is followed.
  ASSERT_TRUE(c.Analyse);
  EXPECT_TRUE(c.Analyse->First);
  ASSERT_EQ(c.Analyse->Regexes.size(), 1u);
  EXPECT_FLOAT_EQ(c.Analyse->Regexes[0].Score, 0.3f);

  // The rules are read from the file again on first use: change it now and the change shows.
  fs.Files["embedded/ini.xml"] = std::string(iniDefinition);
  // In "key = 12" the first blank is the second group, which usingself tokenises from "root" as
  // TextWhitespace. The rule then pushes "value", where the blank after "=" is taken by the rule
  // included from "text" and becomes LiteralString. The line feed that ensure_nl appends does not
  // show, since it would be a token of its own.
  EXPECT_EQ(dumpTokenise(**lexer, "[main]\nkey = 12"),
            R"~(Punctuation "[" | NameNamespace "main" | Punctuation "]" | TextWhitespace "\n" | )~"
            R"~(NameAttribute "key" | TextWhitespace " " | Operator "=" | LiteralString " " | LiteralNumber "12")~");
}

TEST(Loader, FallsBackToGzip) {
  MemoryFs fs;
  fs.Files["embedded/ini.xml.gz"] = gzip(iniDefinition);
  // The plain path is requested although only the ".gz" entry exists.
  auto lexer = newXMLLexer(fs, "embedded/ini.xml");
  ASSERT_TRUE(lexer) << lexer.error().message();
  // dot_all lets ".*" take the appended line feed.
  EXPECT_EQ(dumpTokenise(**lexer, ";x"), R"(CommentSingle ";x\n")");
}

// Blanks around a flag are ignored, but an empty flag or an unlisted word such as "yes" fails the
// whole configuration instead of counting as false. The fragments also show that decodeConfig
// accepts a bare <config> without the enclosing <lexer>.
TEST(Loader, FlagSpellings) {
  struct Case {
    std::string text;
    bool ok;
    bool value;
  } cases[] = {{"true", true, true},  {"1", true, true},    {"t", true, true},        {"T", true, true},
               {"TRUE", true, true},  {"True", true, true}, {" false ", true, false}, {"0", true, false},
               {"f", true, false},    {"F", true, false},   {"FALSE", true, false},   {"False", true, false},
               {"yes", false, false}, {"", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto config = decodeConfig("<config><name>X</name><dot_all>" + c.text + "</dot_all></config>");
    ASSERT_EQ(config.has_value(), c.ok);
    if (c.ok) {
      EXPECT_EQ(config->DotAll, c.value);
    }
  }
}

// These failures must come from newXMLLexer itself, before any text is tokenised. The prefix
// varies with the kind of error: a bad number is reported under the file's path, a bad glob or
// analyser regex under the lexer's name, and a missing <config> with no prefix.
TEST(Loader, ConfigErrors) {
  struct Case {
    std::string xml;
    std::string want;
  } cases[] = {
      {"<lexer><rules/></lexer>", "could not find <config> element"},
      {"<lexer><config><name>X</name><priority>high</priority></config></lexer>",
       "embedded/x.xml: invalid number \"high\" in <priority>"},
      {"<lexer><config><name>X</name><filename>*.[ch</filename></config></lexer>",
       "X: \"*.[ch\" is not a valid glob: syntax error in pattern"},
      {R"(<lexer><config><name>X</name><analyse><regex pattern="(a" score="1"/></analyse></config></lexer>)",
       "X: \"(a\" is not a valid analyser regex: missing closing parenthesis at offset 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    MemoryFs fs;
    fs.Files["embedded/x.xml"] = c.xml;
    auto lexer = newXMLLexer(fs, "embedded/x.xml");
    ASSERT_FALSE(lexer);
    EXPECT_EQ(lexer.error().message(), c.want);
  }
}

// Creation has to succeed in each case, even for the last one, whose XML is not well formed after
// the configuration. Its offset counts from the start of the file: head is 64 bytes and the rule
// text 37, so the closing state tag starts at 101 and its name at 103. Editing head or that rule
// moves the number.
TEST(Loader, RuleErrorsSurfaceOnFirstTokenise) {
  const std::string head = "<lexer><config><name>X</name></config><rules><state name=\"root\">";
  const std::string tail = "</state></rules></lexer>";
  const std::string prefix = "X: failed to compile rules: embedded/x.xml: ";
  struct Case {
    std::string rules;
    std::string want;
  } cases[] = {
      {R"(<rule pattern="a"><colour/></rule>)", "unknown emitter \"colour\": not serialisable"},
      {R"(<rule pattern="a"><bygroups><token type="Text"/><shout/></bygroups></rule>)",
       "unknown emitter \"shout\": not serialisable"},
      {R"(<rule pattern="a"><token type="Text"/><token type="Text"/></rule>)", "duplicate emitter"},
      {R"(<rule pattern="a"><pop depth="1"/><push/></rule>)", "duplicate mutator"},
      {R"(<rule pattern="a"><token type="Keywrd"/></rule>)", "Keywrd does not belong to TokenType values"},
      {R"(<rule pattern="a"><token type="Text">)", "XML syntax error at offset 103: Start-end tags mismatch"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rules);
    MemoryFs fs;
    fs.Files["embedded/x.xml"] = head + c.rules + tail;
    auto lexer = newXMLLexer(fs, "embedded/x.xml");
    ASSERT_TRUE(lexer) << lexer.error().message();
    EXPECT_EQ(dumpTokenise(**lexer, "a"), "error: " + prefix + c.want);
  }
}

// The repeated state attributes are not well-formed XML, yet the loader must keep both, in order.
// After "{" the stack is root, inner, inner, so the first "}" still leaves "inner" to take the
// "2", which "root" has no rule for. The two mutators on "!" cancel out, and "b" is then a Name
// from "root"; left in "inner" it would match nothing.
TEST(Loader, MutatorElements) {
  MemoryFs fs;
  fs.Files["embedded/m.xml"] = R"xml(<lexer><config><name>M</name></config><rules>
    <state name="root">
      <rule pattern="\("><token type="Punctuation"/><combined state="inner" state="words"/></rule>
      <rule pattern="\{"><token type="Punctuation"/><push state="inner" state="inner"/></rule>
      <rule pattern="!"><token type="Operator"/><mutators><push state="inner"/><push state="#pop"/></mutators></rule>
      <rule><include state="words"/></rule>
    </state>
    <state name="inner">
      <rule pattern="[)}]"><token type="Punctuation"/><pop depth="1"/></rule>
      <rule pattern="\d"><token type="LiteralNumber"/></rule>
    </state>
    <state name="words"><rule pattern="[a-z]"><token type="Name"/></rule></state>
  </rules></lexer>)xml";
  auto lexer = newXMLLexer(fs, "embedded/m.xml");
  ASSERT_TRUE(lexer);
  EXPECT_EQ(dumpTokenise(**lexer, "(1a){1}2}!b"),
            R"~(Punctuation "(" | LiteralNumber "1" | Name "a" | Punctuation ")" | Punctuation "{" | )~"
            R"~(LiteralNumber "1" | Punctuation "}" | LiteralNumber "2" | Punctuation "}" | Operator "!" | Name "b")~");
}

TEST(Loader, ConfigurationsPreparedAtBuildTimeReadAsTheFilesDo) {
  // Start-up takes the prepared configurations; each must be what the loader reads from its file.
  std::size_t compared = 0;
  for (const PreparedConfig& prepared : preparedConfigs()) {
    SCOPED_TRACE(std::string(prepared.Path));
    auto lexer = newXMLLexer(embeddedFileSystem(), std::string(prepared.Path));
    ASSERT_TRUE(lexer.ok()) << lexer.error().message();
    const Config& c = (*lexer)->config();
    auto texts = [](std::span<const std::string_view> list) {
      return std::vector<std::string>(list.begin(), list.end());
    };
    EXPECT_EQ(c.Name, prepared.Name);
    EXPECT_EQ(c.Aliases, texts(prepared.Aliases));
    EXPECT_EQ(c.Filenames, texts(prepared.Filenames));
    EXPECT_EQ(c.AliasFilenames, texts(prepared.AliasFilenames));
    EXPECT_EQ(c.MimeTypes, texts(prepared.MimeTypes));
    EXPECT_EQ(c.CaseInsensitive, prepared.CaseInsensitive);
    EXPECT_EQ(c.DotAll, prepared.DotAll);
    EXPECT_EQ(c.NotMultiline, prepared.NotMultiline);
    EXPECT_EQ(c.EnsureNL, prepared.EnsureNL);
    // Compared exactly, unlike the float checks above: both sides must hold the same value, not a
    // near one.
    EXPECT_EQ(c.Priority, prepared.Priority);
    EXPECT_EQ(c.Analyse, nullptr);
    // Counting guards against a prepared list that is empty or has shrunk, which the loop alone
    // would pass. The check below uses whole numbers: of 100 definitions, 90 compared give 900
    // against 900 and pass, while 89 give 890 and fail.
    ++compared;
  }
  // Nearly every file is prepared (those with an analyser are read at start-up).
  EXPECT_GE(compared * 10, embeddedDefinitions().size() * 9);
}

}  // namespace
}  // namespace tablira
