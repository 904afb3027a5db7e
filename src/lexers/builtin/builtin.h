// Definitions written in code rather than as definition files. Read go.h for the largest of them.
#pragma once

namespace tablira {

class LexerRegistry;

// Registers every definition built in code, in their fixed order, after the definition files.
void registerBuiltinLexers(LexerRegistry& registry);

}  // namespace tablira
