// Token types: the codes that classify pieces of source text, and their names. Read lexer.h next.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tablira {

// A token type code. Groups 1 to 8 are group x 1000 + sub-range x 100 + index; specials run from -14 to 0.
// The token group is the code divided by 1000, truncated toward zero.
// clang-format off
enum class TokenType : std::int64_t {
  Ignore = -14, None, Other, Error, CodeLine, LineLink, LineTableTD, LineTable, LineHighlight, LineNumbersTable,
  LineNumbers, Line, PreWrapper, Background, EOFType,

  Keyword = 1000, KeywordConstant, KeywordDeclaration, KeywordNamespace, KeywordPseudo, KeywordReserved,
  KeywordType,

  Name = 2000, NameAttribute, NameClass, NameConstant, NameDecorator, NameEntity, NameException, NameKeyword,
  NameLabel, NameNamespace, NameOperator, NameOther, NamePseudo, NameProperty, NameTag,
  NameBuiltin = 2100, NameBuiltinPseudo,
  NameVariable = 2200, NameVariableAnonymous, NameVariableClass, NameVariableGlobal, NameVariableInstance,
  NameVariableMagic,
  NameFunction = 2300, NameFunctionMagic,

  Literal = 3000, LiteralDate, LiteralOther,
  LiteralString = 3100, LiteralStringAffix, LiteralStringAtom, LiteralStringBacktick, LiteralStringBoolean,
  LiteralStringChar, LiteralStringDelimiter, LiteralStringDoc, LiteralStringDouble, LiteralStringEscape,
  LiteralStringHeredoc, LiteralStringInterpol, LiteralStringName, LiteralStringOther, LiteralStringRegex,
  LiteralStringSingle, LiteralStringSymbol,
  LiteralNumber = 3200, LiteralNumberBin, LiteralNumberFloat, LiteralNumberHex, LiteralNumberInteger,
  LiteralNumberIntegerLong, LiteralNumberOct, LiteralNumberByte,

  Operator = 4000, OperatorWord, OperatorReserved,

  Punctuation = 5000,

  Comment = 6000, CommentHashbang, CommentMultiline, CommentSingle, CommentSpecial,
  CommentPreproc = 6100, CommentPreprocFile,

  Generic = 7000, GenericDeleted, GenericEmph, GenericError, GenericHeading, GenericInserted, GenericOutput,
  GenericPrompt, GenericStrong, GenericSubheading, GenericTraceback, GenericUnderline,

  Text = 8000, TextWhitespace, TextSymbol, TextPunctuation,
};
// clang-format on

// Returns the code of t as a plain integer (the form tokenColor takes).
constexpr std::int64_t tokenCode(TokenType t) {
  return static_cast<std::int64_t>(t);
}

// Returns the name of t ("KeywordType"), or an empty view for a code outside the vocabulary.
std::string_view tokenTypeName(TokenType t);

// Returns the type named name, in any mix of letter case ("keywordtype", "KEYWORDTYPE"), or nothing.
std::optional<TokenType> tokenTypeByName(std::string_view name);

}  // namespace tablira
