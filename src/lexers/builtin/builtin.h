// Definitions written in code rather than as definition files: Go, templates laid over a host language
// (delegating.h), HTTP with its body by content type (http.h), and definitions whose rule files (builtin/*.xml) are
// registered here, after the definition files, rather than by file name. Read go.h for the largest of them.
#pragma once

#include "base/error.h"

namespace tablira {

class DefinitionFs;
class LexerRegistry;

// Registers every definition built in code, in their fixed order, after the definition files; ERB takes the place of
// its definition file. Rule files ("builtin/markdown.xml", "embedded/php.xml") are read from files, the compiled-in
// ones unless a tool passes others. Returns the first rule file that fails to load, if any.
Status registerBuiltinLexers(LexerRegistry& registry, const DefinitionFs& files);

}  // namespace tablira
