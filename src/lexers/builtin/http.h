// HTTP messages: the request or status line and the headers, then a body coloured by the definition its
// Content-Type names (JSON, XML, HTML, JavaScript, form data; "+json" and "+xml" types too), plain when none fits.
#pragma once

#include <string>
#include <string_view>

#include "base/error.h"
#include "lexers/lexer.h"
#include "lexers/xml_loader.h"

namespace tablira {

// Returns the HTTP definition, its rules read from the rule file builtin/http.xml of files.
Result<LexerPtr> newHttpLexer(const DefinitionFs& files);

// Returns the media type of a message head's Content-Type header, lower-cased and without parameters
// ("application/json" for "Content-Type: Application/JSON; charset=utf-8"); empty when there is none.
std::string httpContentType(std::string_view head);

}  // namespace tablira
