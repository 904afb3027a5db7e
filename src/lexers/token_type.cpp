/*
 * Converts token types to their names and back by searching a single table. One direction compares
 * enum values, the other compares names without regard to ASCII letter case, and both stop at the
 * first row that fits. A type or name without a row gives an empty result and no error, so a new
 * enumerator needs a row here before either direction knows it. The table is a compile-time
 * constant, which lets static objects in other files use both functions before main runs.
 */
#include "lexers/token_type.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tablira {

namespace {

// One row of the table. Name views a string literal, which lasts as long as the program, so
// tokenTypeName can hand it out without a copy. The spelling in each row is that of the
// enumerator, so a rename has to change both columns.
struct Named {
  TokenType Type;
  std::string_view Name;
};

// Every type of the vocabulary, in code order.
constexpr Named tokenTypes[] = {
    {TokenType::Ignore, "Ignore"},
    {TokenType::None, "None"},
    {TokenType::Other, "Other"},
    {TokenType::Error, "Error"},
    {TokenType::CodeLine, "CodeLine"},
    {TokenType::LineLink, "LineLink"},
    {TokenType::LineTableTD, "LineTableTD"},
    {TokenType::LineTable, "LineTable"},
    {TokenType::LineHighlight, "LineHighlight"},
    {TokenType::LineNumbersTable, "LineNumbersTable"},
    {TokenType::LineNumbers, "LineNumbers"},
    {TokenType::Line, "Line"},
    {TokenType::PreWrapper, "PreWrapper"},
    {TokenType::Background, "Background"},
    {TokenType::EOFType, "EOFType"},
    {TokenType::Keyword, "Keyword"},
    {TokenType::KeywordConstant, "KeywordConstant"},
    {TokenType::KeywordDeclaration, "KeywordDeclaration"},
    {TokenType::KeywordNamespace, "KeywordNamespace"},
    {TokenType::KeywordPseudo, "KeywordPseudo"},
    {TokenType::KeywordReserved, "KeywordReserved"},
    {TokenType::KeywordType, "KeywordType"},
    {TokenType::Name, "Name"},
    {TokenType::NameAttribute, "NameAttribute"},
    {TokenType::NameClass, "NameClass"},
    {TokenType::NameConstant, "NameConstant"},
    {TokenType::NameDecorator, "NameDecorator"},
    {TokenType::NameEntity, "NameEntity"},
    {TokenType::NameException, "NameException"},
    {TokenType::NameKeyword, "NameKeyword"},
    {TokenType::NameLabel, "NameLabel"},
    {TokenType::NameNamespace, "NameNamespace"},
    {TokenType::NameOperator, "NameOperator"},
    {TokenType::NameOther, "NameOther"},
    {TokenType::NamePseudo, "NamePseudo"},
    {TokenType::NameProperty, "NameProperty"},
    {TokenType::NameTag, "NameTag"},
    {TokenType::NameBuiltin, "NameBuiltin"},
    {TokenType::NameBuiltinPseudo, "NameBuiltinPseudo"},
    {TokenType::NameVariable, "NameVariable"},
    {TokenType::NameVariableAnonymous, "NameVariableAnonymous"},
    {TokenType::NameVariableClass, "NameVariableClass"},
    {TokenType::NameVariableGlobal, "NameVariableGlobal"},
    {TokenType::NameVariableInstance, "NameVariableInstance"},
    {TokenType::NameVariableMagic, "NameVariableMagic"},
    {TokenType::NameFunction, "NameFunction"},
    {TokenType::NameFunctionMagic, "NameFunctionMagic"},
    {TokenType::Literal, "Literal"},
    {TokenType::LiteralDate, "LiteralDate"},
    {TokenType::LiteralOther, "LiteralOther"},
    {TokenType::LiteralString, "LiteralString"},
    {TokenType::LiteralStringAffix, "LiteralStringAffix"},
    {TokenType::LiteralStringAtom, "LiteralStringAtom"},
    {TokenType::LiteralStringBacktick, "LiteralStringBacktick"},
    {TokenType::LiteralStringBoolean, "LiteralStringBoolean"},
    {TokenType::LiteralStringChar, "LiteralStringChar"},
    {TokenType::LiteralStringDelimiter, "LiteralStringDelimiter"},
    {TokenType::LiteralStringDoc, "LiteralStringDoc"},
    {TokenType::LiteralStringDouble, "LiteralStringDouble"},
    {TokenType::LiteralStringEscape, "LiteralStringEscape"},
    {TokenType::LiteralStringHeredoc, "LiteralStringHeredoc"},
    {TokenType::LiteralStringInterpol, "LiteralStringInterpol"},
    {TokenType::LiteralStringName, "LiteralStringName"},
    {TokenType::LiteralStringOther, "LiteralStringOther"},
    {TokenType::LiteralStringRegex, "LiteralStringRegex"},
    {TokenType::LiteralStringSingle, "LiteralStringSingle"},
    {TokenType::LiteralStringSymbol, "LiteralStringSymbol"},
    {TokenType::LiteralNumber, "LiteralNumber"},
    {TokenType::LiteralNumberBin, "LiteralNumberBin"},
    {TokenType::LiteralNumberFloat, "LiteralNumberFloat"},
    {TokenType::LiteralNumberHex, "LiteralNumberHex"},
    {TokenType::LiteralNumberInteger, "LiteralNumberInteger"},
    {TokenType::LiteralNumberIntegerLong, "LiteralNumberIntegerLong"},
    {TokenType::LiteralNumberOct, "LiteralNumberOct"},
    {TokenType::LiteralNumberByte, "LiteralNumberByte"},
    {TokenType::Operator, "Operator"},
    {TokenType::OperatorWord, "OperatorWord"},
    {TokenType::OperatorReserved, "OperatorReserved"},
    {TokenType::Punctuation, "Punctuation"},
    {TokenType::Comment, "Comment"},
    {TokenType::CommentHashbang, "CommentHashbang"},
    {TokenType::CommentMultiline, "CommentMultiline"},
    {TokenType::CommentSingle, "CommentSingle"},
    {TokenType::CommentSpecial, "CommentSpecial"},
    {TokenType::CommentPreproc, "CommentPreproc"},
    {TokenType::CommentPreprocFile, "CommentPreprocFile"},
    {TokenType::Generic, "Generic"},
    {TokenType::GenericDeleted, "GenericDeleted"},
    {TokenType::GenericEmph, "GenericEmph"},
    {TokenType::GenericError, "GenericError"},
    {TokenType::GenericHeading, "GenericHeading"},
    {TokenType::GenericInserted, "GenericInserted"},
    {TokenType::GenericOutput, "GenericOutput"},
    {TokenType::GenericPrompt, "GenericPrompt"},
    {TokenType::GenericStrong, "GenericStrong"},
    {TokenType::GenericSubheading, "GenericSubheading"},
    {TokenType::GenericTraceback, "GenericTraceback"},
    {TokenType::GenericUnderline, "GenericUnderline"},
    {TokenType::Text, "Text"},
    {TokenType::TextWhitespace, "TextWhitespace"},
    {TokenType::TextSymbol, "TextSymbol"},
    {TokenType::TextPunctuation, "TextPunctuation"},
};

// Folds the letters A to Z alone; other bytes, those of multi-byte UTF-8 characters included, have
// to be identical. It allocates nothing and does not depend on the locale, as std::tolower would.
bool equalFold(std::string_view a, std::string_view b) {
  // Folding never changes a length, so different sizes settle the answer, and the loop can index
  // both views with one counter.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    // Capital and small letters lie 32 apart in ASCII: 'K' is 75 and becomes 107, 'k'. The range
    // test matters, since adding 32 to '[' (91) would give '{' (123) and make two different
    // characters equal.
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

}  // namespace

// The view returned points into the table and stays valid for the whole run. Were two enumerators
// to share a value, the earlier row would supply the name.
std::string_view tokenTypeName(TokenType t) {
  for (const Named& n : tokenTypes) {
    if (n.Type == t) return n.Name;
  }
  // Reached for a value without a row, such as a number cast to TokenType. No row has an empty
  // name, so callers can tell this from a real result.
  return {};
}

// Expects the full name: "literalstring" finds LiteralString, but "string" finds nothing, and
// neither does a name with spaces around it.
std::optional<TokenType> tokenTypeByName(std::string_view name) {
  for (const Named& n : tokenTypes) {
    if (equalFold(n.Name, name)) return n.Type;
  }
  // Not the same as TokenType::None, which has a row of its own and is found under "none"; callers
  // can thus tell an unknown name from that type.
  return std::nullopt;
}

}  // namespace tablira
