/*
 * Turns XML definition documents into regex lexers. newXMLLexer reads a file, decodes and checks
 * its configuration, then hands over to newXMLLexerWithConfig, which gives the lexer a callback
 * that reads the same file again and decodes the rules. Rule decoding descends from states to
 * rules to emitters and mutators; the first error ends it and travels up as a Result. Files come
 * through a DefinitionFs, plain or gzip-compressed, and the one defined here serves the
 * compiled-in table that embeddedDefinitions lists.
 */
#include "lexers/xml_loader.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <memory>
#include <pugixml.hpp>

#include "base/embedded.h"
#include "base/format.h"
#include "base/utf8.h"
#include "lexers/glob.h"

namespace tablira {

extern const EmbeddedFile definitionFiles[];
extern const std::size_t definitionFilesCount;

namespace {

// ---------------------------------------------------------------------------------------------------------------
// Values

std::string_view trimmed(std::string_view s) {
  return trimSpace(s);
}

// Accepts just the spellings listed, after trimming. Other mixes such as "tRUE" are errors, and so
// is empty text, so <dot_all/> does not count as true.
Result<bool> parseFlag(std::string_view element, std::string_view text) {
  const std::string_view v = trimmed(text);
  for (std::string_view yes : {"1", "t", "T", "TRUE", "true", "True"}) {
    if (v == yes) return true;
  }
  for (std::string_view no : {"0", "f", "F", "FALSE", "false", "False"}) {
    if (v == no) return false;
  }
  return Error(ErrorKind::InvalidInput, "invalid flag " + quote(v) + " in <" + std::string(element) + ">");
}

// Copies the text because strtof needs a terminating null, which a string_view does not promise.
// The number must fill the whole text: for "1.5x" end stops at the x and the value is rejected.
Result<float> parseFloat(std::string_view element, std::string_view text) {
  const std::string v(trimmed(text));
  char* end = nullptr;
  const float f = v.empty() ? 0 : std::strtof(v.c_str(), &end);
  if (v.empty() || end != v.c_str() + v.size()) {
    return Error(ErrorKind::InvalidInput, "invalid number " + quote(v) + " in <" + std::string(element) + ">");
  }
  return f;
}

// from_chars reports values that do not fit an int through ec and stops at the first foreign
// character, so "99999999999" and "3x" both fail. It takes a leading minus but no leading plus.
Result<int> parseInt(std::string_view element, std::string_view text) {
  const std::string_view v = trimmed(text);
  int n = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  if (v.empty() || ec != std::errc() || end != v.data() + v.size()) {
    return Error(ErrorKind::InvalidInput, "invalid number " + quote(v) + " in <" + std::string(element) + ">");
  }
  return n;
}

// The offset counts bytes from the start of the whole document; a failed parse of the <config>
// fragment in findConfig is never reported through here.
Error xmlError(const pugi::xml_parse_result& r) {
  return Error(ErrorKind::InvalidInput,
               std::string("XML syntax error at offset ") + std::to_string(r.offset) + ": " + r.description());
}

// ---------------------------------------------------------------------------------------------------------------
// Config

Result<Config> readConfig(const pugi::xml_node& node) {
  // Elements with unknown names are skipped without an error. Repeated list elements such as
  // <alias> add up, while a repeated single value replaces the earlier one.
  Config c;
  for (pugi::xml_node child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    const std::string_view name = child.name();
    const std::string_view text = child.text().get();
    auto flag = [&](bool& field) -> Status {
      auto v = parseFlag(name, text);
      if (!v) return v.error();
      field = *v;
      return {};
    };
    // Set only by the flag branches and checked once after the chain; the other branches that can
    // fail return directly.
    Status s;
    if (name == "name") {
      c.Name = std::string(trimmed(text));
    } else if (name == "alias") {
      c.Aliases.emplace_back(trimmed(text));
    } else if (name == "filename") {
      c.Filenames.emplace_back(trimmed(text));
    } else if (name == "alias_filename") {
      c.AliasFilenames.emplace_back(trimmed(text));
    } else if (name == "mime_type") {
      c.MimeTypes.emplace_back(trimmed(text));
    } else if (name == "case_insensitive") {
      s = flag(c.CaseInsensitive);
    } else if (name == "dot_all") {
      s = flag(c.DotAll);
    } else if (name == "not_multiline") {
      s = flag(c.NotMultiline);
    } else if (name == "ensure_nl") {
      s = flag(c.EnsureNL);
    } else if (name == "priority") {
      auto v = parseFloat(name, text);
      if (!v) return std::unexpected(v.error());
      c.Priority = *v;
    } else if (name == "analyse") {
      auto analyse = std::make_shared<AnalyseConfig>();
      // Without the attribute, First keeps the default that AnalyseConfig gives it.
      if (pugi::xml_attribute first = child.attribute("first")) {
        auto v = parseFlag("analyse first", first.value());
        if (!v) return std::unexpected(v.error());
        analyse->First = *v;
      }
      for (pugi::xml_node regex : child.children("regex")) {
        RegexConfig rc;
        rc.Pattern = regex.attribute("pattern").value();
        // A missing score attribute reads as empty text, which parseFloat rejects, so every
        // <regex> needs a score.
        auto score = parseFloat("regex score", regex.attribute("score").value());
        if (!score) return std::unexpected(score.error());
        rc.Score = *score;
        analyse->Regexes.push_back(std::move(rc));
      }
      c.Analyse = std::move(analyse);
    }
    if (!s.ok()) return s.error();
  }
  return c;
}

// Finds the first <config> element: first by parsing only the text from "<config" to "</config>", which is
// all that registration needs, and when that fails by parsing the whole document.
Result<Config> findConfig(std::string_view doc) {
  for (std::size_t at = doc.find("<config"); at != std::string_view::npos; at = doc.find("<config", at + 1)) {
    // 7 is the length of "<config"; the character after it tells whether the tag name ends there.
    const std::size_t after = at + 7;
    if (after < doc.size() && doc[after] != '>' && doc[after] != '/' &&
        !std::isspace(static_cast<unsigned char>(doc[after]))) {
      continue;  // <configuration> or the like
    }
    const std::size_t close = doc.find("</config>", after);
    const std::size_t selfClose = doc.find("/>", after);
    const std::size_t gt = doc.find('>', after);
    std::size_t end = std::string_view::npos;
    // When the first "/>" ends at the first '>', the opening tag closes itself. In "<config/>" at
    // offset 0, selfClose is 7 and gt is 8, so end is 9. In "<config><name/>" gt is 7, before the
    // "/>", so the closing tag is used instead.
    if (gt != std::string_view::npos && selfClose != std::string_view::npos && selfClose + 1 == gt) {
      end = gt + 1;
    } else if (close != std::string_view::npos) {
      end = close + 9;
    }
    if (end == std::string_view::npos) break;
    pugi::xml_document fragment;
    const std::string_view text = doc.substr(at, end - at);
    // Once the fragment parses, the outcome of readConfig is final, even an error. Only a syntax
    // error leads on to parsing the whole document.
    if (fragment.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8)) {
      return readConfig(fragment.child("config"));
    }
    break;
  }
  pugi::xml_document whole;
  pugi::xml_parse_result r = whole.load_buffer(doc.data(), doc.size(), pugi::parse_default, pugi::encoding_utf8);
  // Searches at any depth. pugixml keeps the nodes it built before a syntax error, so a <config>
  // ahead of the broken spot is still found; the syntax error is returned only when there is none.
  pugi::xml_node config = whole.find_node(
      [](const pugi::xml_node& n) { return n.type() == pugi::node_element && std::string_view(n.name()) == "config"; });
  if (!config) {
    if (!r) return std::unexpected(xmlError(r));
    return Error(ErrorKind::NotFound, "could not find <config> element");
  }
  return readConfig(config);
}

// ---------------------------------------------------------------------------------------------------------------
// Rules

bool isEmitterName(std::string_view n) {
  // Must list the same names as readEmitter handles: readRule uses this test to choose the reader,
  // so a new emitter needs adding in both places.
  return n == "token" || n == "bygroups" || n == "using" || n == "usingself" || n == "usingbygroup";
}

// The counterpart for readMutator, which has to stay in step with it in the same way.
bool isMutatorName(std::string_view n) {
  return n == "push" || n == "pop" || n == "include" || n == "combined" || n == "mutators";
}

// Shared by the emitter and mutator readers, so an unknown mutator is reported with the same
// wording.
Error unknownElement(std::string_view name) {
  return Error::wrap("unknown emitter " + quote(name) + ": ", Error(ErrorKind::InvalidInput, "not serialisable"));
}

// Declared ahead because readEmitterList and readEmitter call each other for nested emitters.
Result<EmitterPtr> readEmitter(const pugi::xml_node& node);

// Keeps document order and skips comments and text between elements. An absent parent is a null
// node without children and gives an empty list.
Result<std::vector<EmitterPtr>> readEmitterList(const pugi::xml_node& parent) {
  std::vector<EmitterPtr> list;
  for (pugi::xml_node child : parent.children()) {
    if (child.type() != pugi::node_element) continue;
    auto e = readEmitter(child);
    if (!e) return std::unexpected(e.error());
    list.push_back(std::move(*e));
  }
  return list;
}

Result<EmitterPtr> readEmitter(const pugi::xml_node& node) {
  const std::string_view name = node.name();
  if (name == "token") {
    const std::string_view type = node.attribute("type").value();
    auto t = tokenTypeByName(type);
    if (!t) return Error(ErrorKind::InvalidInput, std::string(type) + " does not belong to TokenType values");
    return token(*t);
  }
  if (name == "bygroups") {
    auto list = readEmitterList(node);
    if (!list) return std::unexpected(list.error());
    return bygroups(std::move(*list));
  }
  if (name == "using") return usingLexer(node.attribute("lexer").value());
  if (name == "usingself") return usingSelf(node.attribute("state").value());
  if (name == "usingbygroup") {
    // An absent child yields empty text, which parseInt rejects, so both group numbers are
    // required, whereas an absent <emitters> just gives an empty list.
    auto nameGroup = parseInt("sublexer_name_group", node.child("sublexer_name_group").text().get());
    if (!nameGroup) return std::unexpected(nameGroup.error());
    auto codeGroup = parseInt("code_group", node.child("code_group").text().get());
    if (!codeGroup) return std::unexpected(codeGroup.error());
    auto list = readEmitterList(node.child("emitters"));
    if (!list) return std::unexpected(list.error());
    return usingByGroup(*nameGroup, *codeGroup, std::move(*list));
  }
  return std::unexpected(unknownElement(name));
}

// Walks the attributes because one element may repeat the name: <push state="a" state="b"/> gives
// {"a", "b"}, where attribute("state") would return only the first.
std::vector<std::string> stateAttributes(const pugi::xml_node& node) {
  std::vector<std::string> states;
  for (pugi::xml_attribute a : node.attributes()) {
    if (std::string_view(a.name()) == "state") states.emplace_back(a.value());
  }
  return states;
}

// Recurses for <mutators>, whose children keep their document order. A <pop> without a depth is an
// error, since parseInt refuses empty text.
Result<MutatorPtr> readMutator(const pugi::xml_node& node) {
  const std::string_view name = node.name();
  if (name == "push") return push(stateAttributes(node));
  if (name == "pop") {
    auto depth = parseInt("pop depth", node.attribute("depth").value());
    if (!depth) return std::unexpected(depth.error());
    return pop(*depth);
  }
  if (name == "include") return include(node.attribute("state").value());
  if (name == "combined") return combined(stateAttributes(node));
  if (name == "mutators") {
    std::vector<MutatorPtr> children;
    for (pugi::xml_node child : node.children()) {
      if (child.type() != pugi::node_element) continue;
      if (!isMutatorName(child.name())) return std::unexpected(unknownElement(child.name()));
      auto m = readMutator(child);
      if (!m) return std::unexpected(m.error());
      children.push_back(std::move(*m));
    }
    return mutators(std::move(children));
  }
  return std::unexpected(unknownElement(name));
}

// Takes at most one emitter and one mutator, in either order; several of a kind have to be nested
// in an element such as <bygroups> or <mutators>. Either may be absent, which leaves its field
// unset.
Result<Rule> readRule(const pugi::xml_node& node) {
  Rule rule;
  rule.Pattern = node.attribute("pattern").value();
  for (pugi::xml_node child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    const std::string_view name = child.name();
    if (isMutatorName(name)) {
      if (rule.Mutator) return Error(ErrorKind::InvalidInput, "duplicate mutator");
      auto m = readMutator(child);
      if (!m) return std::unexpected(m.error());
      rule.Mutator = std::move(*m);
    } else if (isEmitterName(name)) {
      if (rule.Type) return Error(ErrorKind::InvalidInput, "duplicate emitter");
      auto e = readEmitter(child);
      if (!e) return std::unexpected(e.error());
      rule.Type = std::move(*e);
    } else {
      return std::unexpected(unknownElement(name));
    }
  }
  return rule;
}

// On failure the result may hold the part unpacked so far, so callers must look at ok before using
// it.
std::string gunzip(std::string_view data, bool& ok) {
  std::string out;
  ok = false;
  z_stream z{};
  // Adding 16 to the window bits makes zlib expect a gzip header and trailer instead of its own
  // format.
  if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) return out;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  char buffer[65536];
  int rc = Z_OK;
  // Each pass empties one buffer: 100000 unpacked bytes arrive as 65536 and then 34464. A
  // completely filled buffer may mean more output is waiting, so the loop goes on even when the
  // input is used up.
  while (rc == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(buffer);
    z.avail_out = sizeof buffer;
    rc = inflate(&z, Z_NO_FLUSH);
    out.append(buffer, sizeof buffer - z.avail_out);
    if (rc == Z_OK && z.avail_in == 0 && z.avail_out != 0) break;  // truncated input
  }
  // zlib reports the end of the stream only after the gzip trailer's checksum and length have
  // matched, so cut-off or damaged data leaves ok false.
  ok = rc == Z_STREAM_END;
  inflateEnd(&z);
  return out;
}

// Reads a definition file, or its gzip-compressed form at path + ".gz".
Result<std::string> readDefinitionFile(const DefinitionFs& fs, const std::string& path) {
  // The plain file wins when both forms exist.
  if (auto bytes = fs.read(path)) return std::string(*bytes);
  if (auto packed = fs.read(path + ".gz")) {
    bool ok = false;
    std::string text = gunzip(*packed, ok);
    if (!ok) return Error(ErrorKind::InvalidInput, "open " + path + ".gz: invalid gzip data");
    return text;
  }
  return Error(ErrorKind::NotFound, "open " + path + ": file does not exist");
}

}  // namespace

// Also works on a whole document, since findConfig searches for the element.
Result<Config> decodeConfig(std::string_view configXml) {
  return findConfig(configXml);
}

// Unlike findConfig, this needs the entire document to parse. A missing <lexer> or <rules> is no
// error: pugixml returns null nodes along the chain, the loop does not run and the rules come back
// empty.
Result<Rules> decodeRules(std::string_view documentXml) {
  pugi::xml_document doc;
  pugi::xml_parse_result r =
      doc.load_buffer(documentXml.data(), documentXml.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!r) return std::unexpected(xmlError(r));
  Rules rules;
  for (pugi::xml_node state : doc.child("lexer").child("rules").children("state")) {
    // Indexing creates the entry, so a state without rules still exists, and states that share a
    // name collect their rules in one list in document order.
    std::vector<Rule>& list = rules[state.attribute("name").value()];
    for (pugi::xml_node node : state.children("rule")) {
      auto rule = readRule(node);
      if (!rule) return std::unexpected(rule.error());
      list.push_back(std::move(*rule));
    }
  }
  return rules;
}

Result<std::shared_ptr<RegexLexer>> newXMLLexer(const DefinitionFs& fs, std::string path) {
  auto doc = readDefinitionFile(fs, path);
  if (!doc) return std::unexpected(doc.error());
  auto config = findConfig(*doc);
  if (!config) {
    if (isNotFound(config.error())) return config.error();  // no <config> at all: the message stands alone
    return std::unexpected(Error::wrap(path + ": ", config.error()));
  }
  // A malformed pattern in either list fails the load here, with the definition's name in the
  // message.
  for (const auto* list : {&config->Filenames, &config->AliasFilenames}) {
    for (const std::string& glob : *list) {
      if (!isValidGlob(glob)) {
        return std::unexpected(Error::wrap(config->Name + ": " + quote(glob) + " is not a valid glob: ",
                                           Error(ErrorKind::InvalidInput, "syntax error in pattern")));
      }
    }
  }
  if (config->Analyse) {
    const std::string flags = config->CaseInsensitive ? "(?i)" : "";
    for (const RegexConfig& rc : config->Analyse->Regexes) {
      // Compiled only to see whether it is valid; the result is dropped. The prefix turns "foo"
      // into "(?i)foo" for case-insensitive definitions, while the message quotes the bare
      // pattern.
      auto re = Regex::compile(flags + rc.Pattern);
      if (!re) {
        return std::unexpected(
            Error::wrap(config->Name + ": " + quote(rc.Pattern) + " is not a valid analyser regex: ", re.error()));
      }
    }
  }
  return newXMLLexerWithConfig(fs, std::move(path), std::move(*config));
}

// Checks nothing itself: a missing file or broken rules show up only when the lexer runs the
// callback, as errors that start with the path. The callback keeps a pointer to fs, so fs must
// outlive the lexer; the path is captured by value.
std::shared_ptr<RegexLexer> newXMLLexerWithConfig(const DefinitionFs& fs, std::string path, Config config) {
  const DefinitionFs* files = &fs;
  return std::make_shared<RegexLexer>(std::move(config), [files, path]() -> Result<Rules> {
    auto text = readDefinitionFile(*files, path);
    if (!text) return std::unexpected(Error::wrap(path + ": ", text.error()));
    auto rules = decodeRules(*text);
    if (!rules) return std::unexpected(Error::wrap(path + ": ", rules.error()));
    return rules;
  });
}

// ---------------------------------------------------------------------------------------------------------------
// Compiled-in files

namespace {

// Compares whole paths one by one and has no notion of compression: a packed entry is found only
// when asked for by its ".gz" name, as readDefinitionFile does on its second try.
class EmbeddedFs : public DefinitionFs {
 public:
  std::optional<std::string_view> read(std::string_view path) const override {
    for (std::size_t i = 0; i < definitionFilesCount; ++i) {
      if (path == definitionFiles[i].Path) return definitionFiles[i].bytes();
    }
    return std::nullopt;
  }
};

}  // namespace

// The function-local static is built on the first call and lasts until the program ends, so lexers
// that keep a pointer to it may be used throughout.
const DefinitionFs& embeddedFileSystem() {
  static const EmbeddedFs fs;
  return fs;
}

// Builds the list once, on the first call; later calls return the same vector.
const std::vector<EmbeddedDefinition>& embeddedDefinitions() {
  static const std::vector<EmbeddedDefinition> list = [] {
    std::vector<EmbeddedDefinition> out;
    for (std::size_t i = 0; i < definitionFilesCount; ++i) {
      const std::string_view path = definitionFiles[i].Path;
      // The glob "embedded/*.xml": the folder, then a name without a slash ending in ".xml".
      constexpr std::string_view folder = "embedded/";
      // The size test demands at least one character before the ending: "embedded/.xml" has 9 + 4
      // = 13 characters and is left out, "embedded/a.xml" has 14 and stays. "embedded/x/a.xml"
      // fails the slash test, and "embedded/a.xml.gz" fails the ending.
      if (path.starts_with(folder) && path.ends_with(".xml") && path.size() > folder.size() + 4 &&
          path.find('/', folder.size()) == std::string_view::npos) {
        out.push_back({path});
      }
    }
    // Sorting makes the result independent of the order of the compiled-in table.
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.Path < b.Path; });
    return out;
  }();
  return list;
}

}  // namespace tablira
