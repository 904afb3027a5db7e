// Constructs found wanting when the definitions were tried on real files of their languages: one line of the
// construct and the tokens it must give.
#include <gtest/gtest.h>

#include "lexers/registry.h"
#include "token_dump.h"

namespace tablira {
namespace {

struct Case {
  std::string lang;
  std::string code;
  std::string want;
};

void check(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang + ": " + c.code);
    EXPECT_EQ(dumpVisible(c.lang, c.code), c.want);
  }
}

TEST(RealFilesB, RNoLongerAnswersToS) {
  // "s" is what users type for GNU assembler; R keeps its own names.
  const Lexer* s = globalRegistry().get("s");
  EXPECT_TRUE(s == nullptr || s->config().Name != "R");
  for (const char* name : {"r", "R", "splus", "script.R", "x.r", ".Rprofile"}) {
    SCOPED_TRACE(name);
    const Lexer* lexer = globalRegistry().get(name);
    ASSERT_NE(lexer, nullptr);
    EXPECT_EQ(lexer->config().Name, "R");
  }
}

TEST(RealFilesB, Haskell) {
  check({
      // An upper-case character literal is a Char, not a promoted constructor.
      {"haskell", "f = 'A' : xs",
       R"~(NameFunction "f" | Operator "=" | LiteralStringChar "'A'" | Operator ":" | Name "xs")~"},
      // Arrow and extension words are ordinary names outside their syntax (System.Process.proc).
      {"haskell", "proc = rec + family",
       R"~(NameFunction "proc" | Operator "=" | Name "rec" | Operator "+" | Name "family")~"},
      {"haskell", "type family F a where",
       R"~(KeywordDeclaration "type" | KeywordDeclaration "family" | KeywordType "F" | Name "a" | KeywordDeclaration "where")~"},
      // Identifiers: other letters start a variable, combining marks continue one.
      {"haskell", "na\u00efve = \u540d\u524d", R"~(NameFunction "naïve" | Operator "=" | Name "名前")~"},
      {"haskell", "g nai\u0308ve x", "Name \"g\" | Name \"nai\u0308ve\" | Name \"x\""},
  });
}

TEST(RealFilesB, JavaContextualKeywords) {
  check({
      // Restricted identifiers used as names stay names.
      {"java", "int to = from; stream.open(); String module = with(when);",
       R"~(KeywordType "int" | Name "to" | Operator "=" | Name "from" | Punctuation ";" | Name "stream" | )~"
       R"~(Punctuation "." | NameFunction "open" | Punctuation "();" | NameBuiltin "String" | Name "module" | )~"
       R"~(Operator "=" | NameFunction "with" | Punctuation "(" | Name "when" | Punctuation ");")~"},
      {"java", "if (to instanceof Foo && with != null) {}",
       R"~(Keyword "if" | Punctuation "(" | Name "to" | Keyword "instanceof" | Name "Foo" | Operator "&&" | )~"
       R"~(Name "with" | Operator "!=" | KeywordConstant "null" | Punctuation ")" | Punctuation "{}")~"},
      {"java", "var when = yield;",
       R"~(KeywordType "var" | Name "when" | Operator "=" | Name "yield" | Punctuation ";")~"},
      // ... and keywords where they act as such.
      {"java", "sealed interface Shape permits Circle {}",
       R"~(Keyword "sealed" | KeywordDeclaration "interface" | NameClass "Shape" | Keyword "permits" | )~"
       R"~(Name "Circle" | Punctuation "{}")~"},
      {"java", "public record Point(int x) {}",
       R"~(Keyword "public" | KeywordDeclaration "record" | NameClass "Point" | Punctuation "(" | )~"
       R"~(KeywordType "int" | Name "x" | Punctuation ")" | Punctuation "{}")~"},
      {"java", "requires transitive java.sql; exports a.b to c.d; provides S with I;",
       R"~(Keyword "requires" | Keyword "transitive" | Name "java" | Punctuation "." | NameProperty "sql" | )~"
       R"~(Punctuation ";" | Keyword "exports" | Name "a" | Punctuation "." | NameProperty "b" | Keyword "to" | )~"
       R"~(Name "c" | Punctuation "." | NameProperty "d" | Punctuation ";" | Keyword "provides" | Name "S" | )~"
       R"~(Keyword "with" | Name "I" | Punctuation ";")~"},
      {"java", "case Circle c when c.r() > 0 -> yield 1;",
       R"~(Keyword "case" | Name "Circle" | Name "c" | Keyword "when" | Name "c" | Punctuation "." | )~"
       R"~(NameFunction "r" | Punctuation "()" | Operator ">" | LiteralNumberInteger "0" | Operator "->" | )~"
       R"~(Keyword "yield" | LiteralNumberInteger "1" | Punctuation ";")~"},
      {"java", "int nai\u0308ve = 1;",
       "KeywordType \"int\" | Name \"nai\u0308ve\" | Operator \"=\" | LiteralNumberInteger \"1\" | Punctuation \";\""},
  });
}

TEST(RealFilesB, Julia) {
  check({
      // "type" alone is a name since "abstract type" and "primitive type" replaced it.
      {"julia", "type = 1; abstract type Shape end",
       R"~(Name "type" | Operator "=" | LiteralNumberInteger "1" | Punctuation ";" | )~"
       R"~(KeywordDeclaration "abstract" | KeywordDeclaration "type" | NameClass "Shape" | Keyword "end")~"},
      // Identifiers with combining marks, subscripts and primes.
      {"julia", "x\u0302 = x\u2081\u2032", R"~(Name "x̂" | Operator "=" | Name "x₁′")~"},
  });
}

TEST(RealFilesB, SqlDialects) {
  check({
      // The body of DO LANGUAGE plpgsql $$ ... $$ is code, as after DO and AS.
      {"postgresql", "DO LANGUAGE plpgsql $$ BEGIN PERFORM f(1); END $$;",
       R"~(Keyword "DO" | Keyword "LANGUAGE" | Name "plpgsql" | LiteralStringDelimiter "$$" | )~"
       R"~(Keyword "BEGIN" | Keyword "PERFORM" | NameFunction "f" | Punctuation "(" | )~"
       R"~(LiteralNumberInteger "1" | Punctuation ");" | Keyword "END" | LiteralStringDelimiter "$$" | )~"
       R"~(Punctuation ";")~"},
      // SQLite schemas are the commonest plain .sql files.
      {"sql", "CREATE TABLE t (id INTEGER PRIMARY KEY AUTOINCREMENT); PRAGMA foreign_keys = ON;",
       R"~(Keyword "CREATE" | Keyword "TABLE" | NameFunction "t" | Punctuation "(" | Name "id" | )~"
       R"~(KeywordType "INTEGER" | Keyword "PRIMARY" | Keyword "KEY" | Keyword "AUTOINCREMENT" | )~"
       R"~(Punctuation ");" | Keyword "PRAGMA" | Name "foreign_keys" | Operator "=" | Keyword "ON" | Punctuation ";")~"},
      // SQL Server 2022 and later: the WINDOW clause, the json and vector types.
      {"tsql", "SELECT SUM(x) OVER w FROM t WINDOW w AS (ORDER BY y); DECLARE @v VECTOR(3), @j JSON;",
       R"~(Keyword "SELECT" | NameBuiltin "SUM" | Punctuation "(" | Name "x" | Punctuation ")" | Keyword "OVER" | )~"
       R"~(Name "w" | Keyword "FROM" | Name "t" | Keyword "WINDOW" | Name "w" | Keyword "AS" | Punctuation "(" | )~"
       R"~(Keyword "ORDER" | Keyword "BY" | Name "y" | Punctuation ");" | Keyword "DECLARE" | NameVariable "@v" | )~"
       R"~(KeywordType "VECTOR" | Punctuation "(" | LiteralNumberInteger "3" | Punctuation ")," | )~"
       R"~(NameVariable "@j" | KeywordType "JSON" | Punctuation ";")~"},
      {"mysql", "SELECT a FROM t INTERSECT SELECT a FROM u",
       R"~(Keyword "SELECT" | Name "a" | Keyword "FROM" | Name "t" | Keyword "INTERSECT" | Keyword "SELECT" | )~"
       R"~(Name "a" | Keyword "FROM" | Name "u")~"},
  });
}

TEST(RealFilesB, HclTypeConstraints) {
  // list and map are types in a constraint, names elsewhere (obj.list).
  for (const char* lang : {"hcl", "terraform"}) {
    check({
        {lang, "ids = [for x in obj.list : x]\ntype = map(list(string))",
         R"~(NameAttribute "ids" | Operator "=" | Punctuation "[" | Keyword "for" | Name "x" | Keyword "in" | )~"
         R"~(Name "obj" | Punctuation "." | Name "list" | Operator ":" | Name "x" | Punctuation "]" | )~"
         R"~(NameAttribute "type" | Operator "=" | KeywordType "map" | Punctuation "(" | KeywordType "list" | )~"
         R"~(Punctuation "(" | KeywordType "string" | Punctuation "))")~"},
    });
  }
}

TEST(RealFilesB, OCamlLocalOpens) {
  check({
      {"ocaml", "let open M in let module N = M in let exception E in x",
       R"~(KeywordDeclaration "let" | KeywordNamespace "open" | NameNamespace "M" | Keyword "in" | )~"
       R"~(KeywordDeclaration "let" | KeywordNamespace "module" | NameNamespace "N" | Operator "=" | )~"
       R"~(NameClass "M" | Keyword "in" | KeywordDeclaration "let" | KeywordDeclaration "exception" | )~"
       R"~(NameClass "E" | Keyword "in" | Name "x")~"},
      // "module type of M" names no type "of".
      {"ocaml", "module type S = module type of Str",
       R"~(KeywordNamespace "module" | KeywordNamespace "type" | NameNamespace "S" | Operator "=" | )~"
       R"~(KeywordDeclaration "module" | KeywordDeclaration "type" | Keyword "of" | NameClass "Str")~"},
  });
}

TEST(RealFilesB, PowerShell) {
  check({
      // Cmdlets whose verb is also a keyword (ForEach, Exit) are cmdlets.
      {"powershell", "ls | ForEach-Object { Exit-PSSession }",
       R"~(Name "ls" | Operator "|" | NameBuiltin "ForEach-Object" | Punctuation "{" | )~"
       R"~(NameBuiltin "Exit-PSSession" | Punctuation "}")~"},
      {"powershell", "$caf\u00e9 = \u00e9t\u00e9", R"~(NameVariable "$café" | Operator "=" | Name "été")~"},
  });
}

TEST(RealFilesB, VimNineClasses) {
  check({
      {"vim", "class Foo extends Bar implements Baz\ntype Num = number",
       R"~(Keyword "class" | Name "Foo" | Keyword "extends" | Name "Bar" | Keyword "implements" | )~"
       R"~(Name "Baz" | KeywordDeclaration "type" | Name "Num" | Operator "=" | KeywordType "number")~"},
  });
}

}  // namespace
}  // namespace tablira
