// Definition files: XML documents with a <config> and <rules>, and the read-only file system that holds them.
//
//   <lexer>
//     <config><name>INI</name><alias>ini</alias><filename>*.ini</filename></config>
//     <rules>
//       <state name="root">
//         <rule pattern=";.*"><token type="CommentSingle"/></rule>
//         <rule pattern="\["><token type="Punctuation"/><push state="section"/></rule>
//       </state>
//     </rules>
//   </lexer>
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "lexers/regex_lexer.h"

namespace tablira {

// A read-only file system of definition files.
class DefinitionFs {
 public:
  virtual ~DefinitionFs() = default;
  // Returns the bytes of the file at path, or nothing when there is no such file.
  virtual std::optional<std::string_view> read(std::string_view path) const = 0;
};

// Loads the definition file at path: reads its configuration now (and checks its file-name patterns and
// analyser expressions); its rules are read from the file again when the definition is first used.
Result<std::shared_ptr<RegexLexer>> newXMLLexer(const DefinitionFs& fs, std::string path);

// Makes the definition of the file at path with a configuration read beforehand (prepared at build time); its rules
// are read from the file when the definition is first used, as newXMLLexer's are.
std::shared_ptr<RegexLexer> newXMLLexerWithConfig(const DefinitionFs& fs, std::string path, Config config);

// Reads a <config> element's text (the element itself) into a Config.
Result<Config> decodeConfig(std::string_view configXml);

// Reads the <rules> of a whole definition document.
Result<Rules> decodeRules(std::string_view documentXml);

// One compiled-in definition file.
struct EmbeddedDefinition {
  std::string_view Path;  // "embedded/go.xml"
};

// The compiled-in definition files whose paths match "embedded/*.xml", in ascending byte order of the paths.
const std::vector<EmbeddedDefinition>& embeddedDefinitions();

// The file system of compiled-in definition files.
const DefinitionFs& embeddedFileSystem();

}  // namespace tablira
