/*
 * Builds a fixed list of lexers and enters them in a registry. A definition is a rule file by
 * itself, a template laid over a host language, or the product of a dedicated function such as
 * newGoLexer. The helpers here return the same result type, so a file that fails to load travels
 * as an error value in the list until registerBuiltinLexers inspects it. Construction is finished
 * before registration starts.
 */
#include "lexers/builtin/builtin.h"

#include <string>
#include <utility>

#include "lexers/builtin/delegating.h"
#include "lexers/builtin/go.h"
#include "lexers/builtin/http.h"
#include "lexers/registry.h"
#include "lexers/xml_loader.h"

namespace tablira {

namespace {

// A definition whose rules and configuration are the rule file at path.
Result<LexerPtr> fromFile(const DefinitionFs& files, const std::string& path) {
  auto lexer = newXMLLexer(files, path);
  if (!lexer.ok()) return lexer.error();
  // Moves the loaded lexer into the general LexerPtr type, which lets plain file definitions and
  // layered ones sit in the same array.
  return LexerPtr(std::move(*lexer));
}

// The template laid over hostName: the rules of the rule file at templatePath, under config.
Result<LexerPtr> overHost(const DefinitionFs& files, Config config, std::string hostName,
                          const std::string& templatePath) {
  Result<LexerPtr> templateLexer = fromFile(files, templatePath);
  if (!templateLexer.ok()) return templateLexer.error();
  // The caller's config describes the combined lexer, which lets one rule file serve twice:
  // builtin/genshi_markup.xml becomes "Genshi HTML" over HTML and "Genshi" over XML. The host is
  // passed on by name and is not looked up here, so a misspelt name is not noticed at this point.
  return newDelegatingLexer(std::move(config), std::move(hostName), std::move(*templateLexer));
}

// The template laid over hostName under the template file's own configuration.
Result<LexerPtr> overHost(const DefinitionFs& files, std::string hostName, const std::string& templatePath) {
  Result<LexerPtr> templateLexer = fromFile(files, templatePath);
  if (!templateLexer.ok()) return templateLexer.error();
  // Copied out in a statement of its own, before the pointer is moved from. Reading it inside the
  // call below could come after the move, as the order in which arguments are evaluated is not
  // fixed.
  Config config = (*templateLexer)->config();
  return newDelegatingLexer(std::move(config), std::move(hostName), std::move(*templateLexer));
}

}  // namespace

Status registerBuiltinLexers(LexerRegistry& registry, const DefinitionFs& files) {
  // The entries are built in the order written, before the loop looks at a single result, so a
  // rule file that fails does not keep later ones from being loaded. The order of the entries is
  // also the order of registration.
  const Result<LexerPtr> definitions[] = {
      overHost(files, "HTML", "embedded/erb.xml"),
      fromFile(files, "builtin/caddyfile.xml"),
      fromFile(files, "builtin/caddyfile_directives.xml"),
      fromFile(files, "builtin/gemtext.xml"),
      fromFile(files, "builtin/genshi_text.xml"),
      overHost(files,
               Config{.Name = "Genshi HTML", .Aliases = {"html+genshi", "html+kid"}, .MimeTypes = {"text/html+genshi"}},
               "HTML", "builtin/genshi_markup.xml"),
      overHost(files,
               Config{.Name = "Genshi",
                      .Aliases = {"genshi", "kid", "xml+genshi", "xml+kid"},
                      .Filenames = {"*.kid"},
                      .MimeTypes = {"application/x-genshi", "application/x-kid"}},
               "XML", "builtin/genshi_markup.xml"),
      newDelegatingLexer(Config{.Name = "Go HTML Template",
                                .Aliases = {"go-html-template"},
                                .Filenames = {"*.gohtml", "*.go.html", "*.html.tmpl"}},
                         "HTML", newGoTextTemplateLexer(files)),
      newGoTextTemplateLexer(files),
      newGoLexer(),
      fromFile(files, "builtin/haxe.xml"),
      newHttpLexer(files),
      fromFile(files, "builtin/markdown.xml"),
      fromFile(files, "builtin/markless.xml"),
      overHost(files,
               Config{.Name = "PHTML",
                      .Aliases = {"phtml", "html+php"},
                      .Filenames = {"*.phtml"},
                      .MimeTypes = {"application/x-php", "application/x-httpd-php"}},
               "HTML", "embedded/php.xml"),
      fromFile(files, "builtin/raku.xml"),
      fromFile(files, "builtin/restructuredtext.xml"),
      overHost(files, "HTML", "builtin/svelte.xml"),
      overHost(files,
               Config{.Name = "YAML+Jinja",
                      .Aliases = {"yaml+jinja", "salt", "sls"},
                      .Filenames = {"*.sls", "*.yaml.j2", "*.yml.j2", "*.yaml.jinja2", "*.yml.jinja2"},
                      .MimeTypes = {"text/x-yaml+jinja", "text/x-sls"}},
               "YAML", "embedded/django_jinja.xml"),
  };
  for (const Result<LexerPtr>& lexer : definitions) {
    // The first failed entry in array order decides the returned error, and later entries are not
    // registered. Those before it stay in the registry: if the fourth entry failed, the first
    // three would already be there, so a caller that gets an error holds a partly filled registry.
    if (!lexer.ok()) return lexer.error();
    registry.registerLexer(*lexer);
  }
  return {};
}

}  // namespace tablira
