// Go and Go's text templates, written in code: Go colours the inside of raw strings as template text.
#pragma once

#include "lexers/lexer.h"
#include "lexers/xml_loader.h"

namespace tablira {

// Returns a new Go definition ("Go", aliases "go" and "golang", "*.go").
LexerPtr newGoLexer();

// Returns a new Go text-template definition ("Go Text Template"): the rules of the "Go Template" definition file
// (embedded/go_template.xml of files, the compiled-in ones unless given) under a name of its own, without file-name
// patterns.
LexerPtr newGoTextTemplateLexer(const DefinitionFs& files = embeddedFileSystem());

}  // namespace tablira
