#include "lexers/builtin/builtin.h"

#include "lexers/registry.h"

namespace tablira {

void registerBuiltinLexers(LexerRegistry&) {}

}  // namespace tablira
