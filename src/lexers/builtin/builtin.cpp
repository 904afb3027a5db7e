#include "lexers/builtin/builtin.h"

#include "lexers/builtin/go.h"
#include "lexers/registry.h"

namespace tablira {

void registerBuiltinLexers(LexerRegistry& registry) {
  registry.registerLexer(newGoTextTemplateLexer());
  registry.registerLexer(newGoLexer());
}

}  // namespace tablira
