// More constructs found wanting when every definition was tried again on real files of its language: one
// line of the construct and the tokens a reader of that language expects from it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "token_dump.h"

namespace tablira {
namespace {

TEST(RealFilesC, Abap) {
  expectVisible(
      "abap",
      {
          // own file zcl_order_report.abap: INIT of a REDUCE expression was a plain name
          {"x = REDUCE i( INIT s = 0 FOR o IN t NEXT s = s + o ).",
           R"~(Name "x" | Operator "=" | Keyword "REDUCE" | NameFunction "i" | Punctuation "(" | Keyword "INIT" | Name "s" | Operator "=" | LiteralNumberInteger "0" | Keyword "FOR" | Name "o" | OperatorWord "IN" | Name "t" | Keyword "NEXT" | Name "s" | Operator "=" | Name "s" | Operator "+" | Name "o" | Punctuation ").")~"},
          // own file zcl_order_report.abap: DISPLAY LIKE of MESSAGE was a plain name
          {"MESSAGE s001(zsd) DISPLAY LIKE 'E'.",
           R"~(Keyword "MESSAGE" | NameFunction "s001" | Punctuation "(" | Name "zsd" | Punctuation ")" | Keyword "DISPLAY" | Keyword "LIKE" | LiteralStringSingle "'E'" | Punctuation ".")~"},
      });
}

TEST(RealFilesC, Antlr) {
  expectVisible(
      "antlr",
      {
          // antlr-doc: examples/java/pascal/pascal.g: double-quoted literals of ANTLR 2 grammars were two stray quotes
          // around a rule name
          {"program : \"program\" ID SEMI ;",
           R"~(NameFunction "program" | Punctuation ":" | LiteralStringDouble "\"program\"" | NameConstant "ID" | NameConstant "SEMI" | Punctuation ";")~"},
      });
}

TEST(RealFilesC, Armasm) {
  expectVisible(
      "armasm",
      {
          // pixman: pixman/pixman-arm-simd-asm.S: a register alias "name .req reg" made the name an instruction and
          // .req a plain name
          {"    WK4     .req    r8\n    add     WK4, WK4, #1",
           R"~(NameVariable "WK4" | KeywordPseudo ".req" | NameBuiltin "r8" | Keyword "add" | Name "WK4" | Punctuation "," | Name "WK4" | Punctuation "," | Operator "#" | LiteralNumberInteger "1")~"},
      });
}

TEST(RealFilesC, Autohotkey) {
  expectVisible(
      "autohotkey",
      {
          // geophar: tools/resources/geophar.ahk: after a byte-order mark the first-line directive was a plain name
          {"\xEF\xBB\xBF"
           "#NoEnv  ; x",
           R"~(TextWhitespace "\ufeff" | CommentPreproc "#NoEnv" | CommentSingle "; x")~"},
          // own file tray.ahk: the built-ins Persistent and WinGetPos were plain names
          {"Persistent\nWinGetPos &x, &y",
           R"~(NameBuiltin "Persistent" | NameBuiltin "WinGetPos" | Operator "&" | Name "x" | Punctuation "," | Operator "&" | Name "y")~"},
      });
}

TEST(RealFilesC, Bibtex) {
  expectVisible(
      "bibtex",
      {
          // abntex: texmf/bibtex/bib/abntex/abnt-options.bib: an entry type with a hyphen made the whole entry a
          // comment
          {"@ABNT-options{opt, x = 1}",
           R"~(Keyword "@ABNT-options" | Punctuation "{" | NameLabel "opt" | Punctuation "," | NameAttribute "x" | Operator "=" | LiteralNumber "1" | Punctuation "}")~"},
      });
}

TEST(RealFilesC, CaddyD) {
  expectVisible(
      "caddy-d",
      {
          // caddy: caddytest/integration/caddyfile_adapt/map_and_vars_with_raw_types.txt: an escaped quote in a bare
          // word opened a string that ran to the end
          {"map {host} {v} {\n\tdefault \\\"\"\"\n}\nvars foo bar\n",
           R"~(Keyword "map" | NameVariable "{host}" | NameVariable "{v}" | Punctuation "{" | NameAttribute "default" | LiteralString "\\\"" | LiteralStringDouble "\"\"" | Punctuation "}" | Keyword "vars" | Name "foo" | Name "bar")~"},
      });
}

TEST(RealFilesC, Caddyfile) {
  expectVisible(
      "caddyfile",
      {
          // caddy: caddytest/integration/caddyfile_adapt/map_and_vars_with_raw_types.txt: an escaped quote in a bare
          // word opened a string that ran to the end
          {"example.com {\n\trespond \\\"\"\"\n}\nfoo.com\n",
           R"~(NameTag "example.com" | Punctuation "{" | Keyword "respond" | LiteralString "\\\"" | LiteralStringDouble "\"\"" | Punctuation "}" | NameTag "foo.com")~"},
      });
}

TEST(RealFilesC, Cfengine3) {
  expectVisible(
      "cfengine3",
      {
          // cfengine3: masterfiles/cfe_internal/enterprise/ha/ha.cf: the promisee arrow -> came out as an operator and
          // a stray >
          {"bundle agent a { files: \"/x\" -> { \"ENT-1\" }; }",
           R"~(KeywordDeclaration "bundle" | KeywordType "agent" | NameFunction "a" | Punctuation "{" | Keyword "files" | Punctuation ":" | LiteralStringDouble "\"/x\"" | Operator "->" | Punctuation "{" | LiteralStringDouble "\"ENT-1\"" | Punctuation "};" | Punctuation "}")~"},
      });
}

TEST(RealFilesC, Coffeescript) {
  expectVisible(
      "coffeescript",
      {
          // hubot: src/robot.coffee: a property spelt like a keyword (process.on, .then, .catch) came out as a constant
          // or keyword
          {"process.on 'exit', -> p.then(f).catch(g)",
           R"~(NameBuiltin "process" | Punctuation "." | NameAttribute "on" | LiteralStringSingle "'exit'" | Punctuation "," | Operator "->" | NameOther "p" | Punctuation "." | NameAttribute "then" | Punctuation "(" | NameOther "f" | Punctuation ")." | NameAttribute "catch" | Punctuation "(" | NameOther "g" | Punctuation ")")~"},
      });
}

TEST(RealFilesC, Console) {
  expectVisible(
      "console",
      {
          // own file session.sh-session: lines behind the secondary "> " prompt of a for loop were output
          {"$ for f in *.c; do\n>   gzip \"$f\"\n> done\n$ ls\na.c.gz\n> b",
           R"~(GenericPrompt "$ " | Keyword "for" | NameVariable "f" | Keyword "in" | Text "*.c" | Punctuation ";" | Keyword "do" | GenericPrompt "> " | Text "gzip" | LiteralStringDouble "\"" | NameVariable "$f" | LiteralStringDouble "\"" | GenericPrompt "> " | Keyword "done" | GenericPrompt "$ " | Text "ls" | GenericOutput "a.c.gz\n> b")~"},
      });
}

TEST(RealFilesC, Cython) {
  expectVisible(
      "cython",
      {
          // python-cysignals-doc: cysignals_example.pyx: the ? of except? was left uncoloured
          {"cdef long* safe_range_long(long count) except? NULL:",
           R"~(KeywordDeclaration "cdef" | Keyword "long" | Operator "*" | NameFunction "safe_range_long" | Punctuation "(" | KeywordType "long" | Name "count" | Punctuation ")" | Keyword "except?" | KeywordConstant "NULL" | Punctuation ":")~"},
      });
}

TEST(RealFilesC, Dhcpd) {
  expectVisible(
      "dhcpd",
      {
          // isc-dhcp-server: /etc/dhcp/dhcpd.conf: default-lease-time and log-facility split into a keyword, an
          // operator and names
          {"default-lease-time 600;\nlog-facility local7;\n",
           R"~(NameBuiltin "default-lease-time" | LiteralNumber "600" | Punctuation ";" | NameBuiltin "log-facility" | Name "local7" | Punctuation ";")~"},
          // isc-dhcp-server: /etc/dhcp/dhcpd.conf: the authoritative statement was a plain name
          {"authoritative;\n", R"~(Keyword "authoritative" | Punctuation ";")~"},
      });
}

TEST(RealFilesC, Forth) {
  expectVisible(
      "forth",
      {
          // gforth-common: answords.fs: .( ran on past the end of its line to the next )
          {"answord .( CORE-EXT dot-paren \\ 6.2.0200 49\nansword .R CORE-EXT dot-r \\ 6.2.0210 49 ( n1 n2 -- )\n",
           R"~(Name "answord" | Keyword ".(" | LiteralString " CORE-EXT dot-paren \\ 6.2.0200 49" | Name "answord" | NameBuiltin ".R" | Name "CORE-EXT" | Name "dot-r" | CommentSingle "\\ 6.2.0210 49 ( n1 n2 -- )")~"},
      });
}

TEST(RealFilesC, Gas) {
  expectVisible(
      "gas",
      {
          // arduino-core-avr: wiring_pulse.S, avr-libc: isrs.S: AVR ; comments came out as separators and instructions
          {"\tpush r12\t\t; ; 130 pushqi1/1\n;;; 16-bit word\n",
           R"~(Keyword "push" | NameBuiltin "r12" | CommentSingle "; ; 130 pushqi1/1" | CommentSingle ";;; 16-bit word")~"},
      });
}

TEST(RealFilesC, Gherkin) {
  expectVisible(
      "gherkin",
      {
          // libtest-bdd-cucumber-perl: i18n_es/features/basic.feature: Spanish keywords came out as plain text
          {"# language: es\nEscenario: Verificar MD5\n  Dado un objeto Digest usando el algoritmo \"MD5\"\n",
           R"~(CommentPreproc "# language: es" | Keyword "Escenario" | Punctuation ":" | NameFunction " Verificar MD5" | Keyword "Dado" | Text " un objeto Digest usando el algoritmo " | LiteralString "\"MD5\"")~"},
          // cucumber: examples/i18n/fr/features/addition2.feature: French step keywords, elided ones too, came out as
          // plain text
          {"# language: fr\n    Lorsqu'on tape additionner\n",
           R"~(CommentPreproc "# language: fr" | Keyword "Lorsqu'" | Text "on tape additionner")~"},
      });
}

TEST(RealFilesC, Glsl) {
  expectVisible(
      "glsl",
      {
          // libmovit8: movit/ycbcr_input.frag: indented #if and #endif were a stray # and names
          {"void main() {\n  #if CB_CR_SAME_TEXTURE\n  #endif\n}\n",
           R"~(KeywordType "void" | NameFunction "main" | Punctuation "()" | Punctuation "{" | CommentPreproc "#if CB_CR_SAME_TEXTURE" | CommentPreproc "#endif" | Punctuation "}")~"},
      });
}

TEST(RealFilesC, Gnuplot) {
  expectVisible(
      "gnuplot",
      {
          // a form feed between commands, the page break of old scripts, was an Error
          {"set grid\n\f\nplot sin(x)\n",
           R"~(Keyword "set" | NameBuiltin "grid" | TextWhitespace "\n\f\n" | Keyword "plot" | NameBuiltin "sin" | Punctuation "(" | Name "x" | Punctuation ")")~"},
      });
}

TEST(RealFilesC, Handlebars) {
  expectVisible(
      "handlebars",
      {
          // a script element left open is script to the text's end (each unclosed tag used to scan the rest of the
          // text)
          {"<script>let a = 1",
           R"~(Punctuation "<" | NameTag "script" | Punctuation ">" | KeywordDeclaration "let" | NameOther "a" | Operator "=" | LiteralNumberInteger "1")~"},
          // r-cran-webgestaltr: WebGestaltR/templates/template.mustache: mustaches inside a script element went to the
          // script's tokenizer, and the closing {{/name}} of a section was an Error
          {"<script>{{#if a}}f({{{b}}});{{/if}}</script>",
           R"~(Punctuation "<" | NameTag "script" | Punctuation ">" | CommentPreproc "{{" | Operator "#" | Keyword "if" | NameVariable "a" | CommentPreproc "}}" | NameOther "f" | Punctuation "(" | CommentPreproc "{{{" | NameVariable "b" | CommentPreproc "}}}" | Punctuation ");" | CommentPreproc "{{" | Operator "/" | Keyword "if" | CommentPreproc "}}" | Punctuation "</" | NameTag "script" | Punctuation ">")~"},
      });
}

TEST(RealFilesC, Haskell) {
  expectVisible(
      "haskell",
      {
          // alex: AlexTemplate.hs: CPP lines came out as an operator and names
          {"#if __GLASGOW_HASKELL__ > 706\nx = 1",
           R"~(CommentPreproc "#if __GLASGOW_HASKELL__ > 706" | NameFunction "x" | Operator "=" | LiteralNumberInteger "1")~"},
      });
}

TEST(RealFilesC, Hlsl) {
  expectVisible(
      "hlsl",
      {
          // kodi-data: system/shaders/output_d3d.fx: the effect types texture2D and texture3D were plain names
          {"texture3D m_LUT;\n", R"~(KeywordType "texture3D" | Name "m_LUT" | Punctuation ";")~"},
          // kodi-data: system/shaders/yuv2rgb_d3d.fx: indented #if and #endif were a stray # and names
          {"float4 main() {\n  #if defined(NV12_SNORM_UV)\n  return 0;\n  #endif\n}\n",
           R"~(KeywordType "float4" | NameFunction "main" | Punctuation "()" | Punctuation "{" | CommentPreproc "#if defined(NV12_SNORM_UV)" | Keyword "return" | LiteralNumberInteger "0" | Punctuation ";" | CommentPreproc "#endif" | Punctuation "}")~"},
      });
}

TEST(RealFilesC, Kdl) {
  expectVisible(
      "kdl",
      {
          // own file config.kdl (no real KDL file found): /- left the commented-out node's children block coloured as
          // live nodes
          {"/- keybinds {\n    normal { bind \"Ctrl g\" { SwitchToMode \"locked\"; }; }\n}\nthemes\n",
           R"~(Comment "/- keybinds {\n    normal { bind \"Ctrl g\" { SwitchToMode \"locked\"; }; }\n}" | NameTag "themes")~"},
          // own file config.kdl: /- before a children block commented out only the two characters
          {"node 1 /-{ child; }\n", R"~(NameTag "node" | LiteralNumber "1" | Comment "/-{ child; }")~"},
      });
}

TEST(RealFilesC, Lilypond) {
  expectVisible(
      "lilypond",
      {
          // frescobaldi fonts/templates/musicfont-berg-string-quartet.ly: the direction mark before a slur was plain
          // text
          {"  e8^(\\< f8)",
           R"~(NameConstant "e" | LiteralNumberInteger "8" | Operator "^" | Punctuation "(" | NameBuiltin "\\<" | NameConstant "f" | LiteralNumberInteger "8" | Punctuation ")")~"},
          // lilypond-data ly/arabic.ly: Guile keywords #:line split into plain text and a name
          {"#(markup #:line (#:fontsize -1 \"x\"))",
           R"~(Punctuation "#(" | NameFunction "markup" | LiteralStringSymbol "#:line" | Punctuation "(" | LiteralStringSymbol "#:fontsize" | LiteralNumber "-1" | LiteralStringDouble "\"x\"" | Punctuation "))")~"},
      });
}

TEST(RealFilesC, Mathematica) {
  expectVisible(
      "mathematica",
      {
          // cohomcalg-common cohomCalg Koszul extension v0.3.nb: a context starting with $ stopped at the backquote,
          // left as plain text
          {"f[$CellContext`A, 2]",
           R"~(NameFunction "f" | Punctuation "[" | NameNamespace "$CellContext`A" | Punctuation "," | LiteralNumberInteger "2" | Punctuation "]")~"},
      });
}

TEST(RealFilesC, Mwscript) {
  expectVisible(
      "mwscript",
      {
          // own file guards.mwscript (no real Morrowind script found): GetDistance, a common function, was a plain name
          {"if ( GetDistance Player < 256 )",
           R"~(Keyword "if" | Punctuation "(" | NameBuiltin "GetDistance" | NameBuiltinPseudo "Player" | Operator "<" | LiteralNumberInteger "256" | Punctuation ")")~"},
      });
}

TEST(RealFilesC, Nasm) {
  expectVisible(
      "nasm",
      {
          // libjpeg-turbo simd/x86_64/jcgray-sse2.asm: the data directive after times was a plain name
          {"PW_F0299_F0337 times 4 dw F_0_299, F_0_337",
           R"~(NameLabel "PW_F0299_F0337" | Keyword "times" | LiteralNumberInteger "4" | KeywordPseudo "dw" | NameVariable "F_0_299" | Punctuation "," | NameVariable "F_0_337")~"},
          // rav1e src/x86/mc_avx512.asm: AVX-512 {k1} and {1to4} decorators were uncoloured text
          {"    vpblendmd       xm1{k1}, xm0, [srcq+strideq*1] {1to4}",
           R"~(Keyword "vpblendmd" | NameVariable "xm1" | KeywordType "{k1}" | Punctuation "," | NameVariable "xm0" | Punctuation "," | Punctuation "[" | NameVariable "srcq" | Operator "+" | NameVariable "strideq" | Operator "*" | LiteralNumberInteger "1" | Punctuation "]" | KeywordType "{1to4}")~"},
          // rav1e src/x86/itx_avx2.asm: the braces grouping a macro argument were uncoloured text
          {"    REPX      {psrad x, 12}, m1, m2, m0, m5",
           R"~(Keyword "REPX" | Punctuation "{" | NameVariable "psrad" | NameVariable "x" | Punctuation "," | LiteralNumberInteger "12" | Punctuation "}," | NameVariable "m1" | Punctuation "," | NameVariable "m2" | Punctuation "," | NameVariable "m0" | Punctuation "," | NameVariable "m5")~"},
          // nasm test/lar_lsl.asm: a macro parameter used as the instruction was plain text and shifted the operands
          {"\t%1  ax, ax\n", R"~(CommentPreproc "%1" | NameBuiltin "ax" | Punctuation "," | NameBuiltin "ax")~"},
          // x264 common/x86/x86inc.asm: a macro-local macro called in the instruction's place (%%f(%1)) lost its
          // first % to plain text
          {"    %%f(%1)\n", R"~(CommentPreproc "%%f" | Punctuation "(" | CommentPreproc "%1" | Punctuation ")")~"},
      });
}

TEST(RealFilesC, Ndisasm) {
  expectVisible(
      "ndisasm",
      {
          // ndisasm -b 64 output on /bin/true: the continuation line of a long instruction's bytes was plain text
          {"0000014D  48C7442460000000  mov qword [rsp+0x60],0x0\n         -00\n",
           R"~(NameLabel "0000014D" | LiteralNumberHex "48C7442460000000" | Keyword "mov" | KeywordType "qword" | Punctuation "[" | NameBuiltin "rsp" | Operator "+" | LiteralNumberHex "0x60" | Punctuation "]," | LiteralNumberHex "0x0" | Punctuation "-" | LiteralNumberHex "00")~"},
      });
}

TEST(RealFilesC, Newspeak) {
  expectVisible("newspeak",
                {
                    // own file Shapes.ns: (* *) comments read as code
                    {"(* A small library of shapes; the platform supplies collections. *)",
                     R"~(CommentMultiline "(* A small library of shapes; the platform supplies collections. *)")~"},
                });
}

TEST(RealFilesC, Nu) {
  expectVisible(
      "nu",
      {
          // own file tasks.nu: the first of two flags of def was dropped (tokens did not spell the text), ...rest split
          {"def --env --wrapped go [...rest] { }",
           R"~(KeywordDeclaration "def" | NameAttribute "--env --wrapped " | NameFunction "go" | Punctuation "[" | Operator "..." | Name "rest" | Punctuation "]" | Punctuation "{" | Punctuation "}")~"},
      });
}

TEST(RealFilesC, Openedge) {
  expectVisible(
      "openedge",
      {
          // own file Account.cls: a header with two modifiers lost the first one (tokens did not spell the text)
          {"METHOD PUBLIC LOGICAL Withdraw (INPUT pdAmount AS DECIMAL):",
           R"~(KeywordDeclaration "METHOD" | Keyword "PUBLIC" | KeywordType "LOGICAL" | NameFunction "Withdraw" | Punctuation "(" | Keyword "INPUT" | Name "pdAmount" | Keyword "AS" | KeywordType "DECIMAL" | Punctuation "):")~"},
      });
}

TEST(RealFilesC, Org) {
  expectVisible(
      "org",
      {
          // mrgingham README.org: a line of an example block read as a comment
          {"#+BEGIN_EXAMPLE\n# filename x y level\n#+END_EXAMPLE",
           R"~(KeywordNamespace "#+BEGIN_EXAMPLE" | LiteralStringOther "\n# filename x y level\n" | KeywordNamespace "#+END_EXAMPLE")~"},
      });
}

TEST(RealFilesC, Pony) {
  expectVisible("pony", {
                            // own file BankAccount.pony: private fields (_env) coloured as type names
                            {"_env = env", R"~(Name "_env" | Operator "=" | Name "env")~"},
                        });
}

TEST(RealFilesC, Promela) {
  expectVisible(
      "promela",
      {
          // spin Examples/dtp.pml: xr/xs channel assertions and D_proctype not keywords
          {"xr inp; D_proctype p() {}",
           R"~(KeywordDeclaration "xr" | Name "inp" | Punctuation ";" | KeywordDeclaration "D_proctype" | NameFunction "p" | Punctuation "()" | Punctuation "{}")~"},
      });
}

TEST(RealFilesC, Psl) {
  expectVisible("psl", {
                           // own file ACNTINT.PROC: IO methods open/write/close after a dot coloured as commands
                           {"do io.open()",
                            R"~(Keyword "do" | Name "io" | Punctuation "." | NameFunction "open" | Punctuation "()")~"},
                       });
}

TEST(RealFilesC, Ragel) {
  expectVisible(
      "ragel",
      {
          // ragel examples/rlscan.rl: a brace in a quoted char inside an action closed the action
          {"%%{ '{' { write( '{' ); }; }%%",
           R"~(CommentPreproc "%%{" | LiteralStringSingle "'{'" | Punctuation "{" | NameFunction "write" | Punctuation "(" | LiteralStringChar "'{'" | Punctuation ");" | Punctuation "};" | CommentPreproc "}%%")~"},
      });
}

TEST(RealFilesC, Raku) {
  expectVisible(
      "raku",
      {
          // raku-zef: lib/Zef/CLI.rakumod: the anonymous state variable in $++ was uncoloured
          {"take [ $++, $_ ] for @list;",
           R"~(Keyword "take" | Punctuation "[" | NameVariable "$" | Operator "++" | Punctuation "," | NameVariable "$_" | Punctuation "]" | Keyword "for" | NameVariable "@list" | Punctuation ";")~"},
      });
}

TEST(RealFilesC, Reason) {
  expectVisible(
      "reason",
      {
          // bs-css src/Css_Core.re: a keyword with a prime (end') split into keyword and stray quote
          {"let gridColumn = (start, end') => end';",
           R"~(KeywordDeclaration "let" | NameFunction "gridColumn" | Operator "=" | Punctuation "(" | Name "start" | Punctuation "," | Name "end'" | Punctuation ")" | Operator "=>" | Name "end'" | Punctuation ";")~"},
          // reason-react src/legacy/ReasonReact.re: the ## JS accessor left uncoloured
          {"Obj.magic(this##handleMethod)",
           R"~(NameNamespace "Obj" | Punctuation "." | NameFunction "magic" | Punctuation "(" | Name "this" | Operator "##" | Name "handleMethod" | Punctuation ")")~"},
      });
}

TEST(RealFilesC, Rgbasm) {
  expectVisible(
      "rgbasm",
      {
          // own file game.rgbasm: @ (the current address) never matched its rule after a space
          {"\tds $150 - @, 0",
           R"~(Keyword "ds" | LiteralNumberHex "$150" | Operator "-" | NameBuiltinPseudo "@" | Punctuation "," | LiteralNumberInteger "0")~"},
      });
}

TEST(RealFilesC, Rpgle) {
  expectVisible(
      "rpgle",
      {
          // own file orders.rpgle: the usual *srcstmt, *nodebugio and *n special values not coloured
          {"ctl-opt option(*srcstmt : *nodebugio);\ndcl-pi *n varchar(50);",
           R"~(KeywordDeclaration "ctl-opt" | NameAttribute "option" | Punctuation "(" | KeywordConstant "*srcstmt" | Punctuation ":" | KeywordConstant "*nodebugio" | Punctuation ");" | KeywordDeclaration "dcl-pi" | KeywordConstant "*n" | KeywordType "varchar" | Punctuation "(" | LiteralNumber "50" | Punctuation ");")~"},
      });
}

TEST(RealFilesC, Sass) {
  expectVisible(
      "sass",
      {
          // sass-stylesheets-bulma utilities/mixins.sass: the colon of an interpolated pseudo-class was uncoloured Text
          {"&:#{$placeholder}",
           R"~(NameBuiltinPseudo "&" | NameDecorator ":" | LiteralStringInterpol "#{" | NameVariable "$placeholder" | LiteralStringInterpol "}")~"},
      });
}

TEST(RealFilesC, Scss) {
  expectVisible(
      "scss",
      {
          // sass-stylesheets-compass _lemonade.scss: the dot and hyphen of an interpolated class name were uncoloured
          // Text
          {".#{$folder}-#{$name} { }",
           R"~(NameClass "." | LiteralStringInterpol "#{" | NameVariable "$folder" | LiteralStringInterpol "}" | NameTag "-" | LiteralStringInterpol "#{" | NameVariable "$name" | LiteralStringInterpol "}" | Punctuation "{" | Punctuation "}")~"},
          // python3-django-hyperkitty bootstrap _forms.scss: the colon of an interpolated pseudo-class was uncoloured
          // Text
          {"&:#{$state} { }",
           R"~(NameBuiltinPseudo "&" | NameDecorator ":" | LiteralStringInterpol "#{" | NameVariable "$state" | LiteralStringInterpol "}" | Punctuation "{" | Punctuation "}")~"},
      });
}

TEST(RealFilesC, Smarty) {
  expectVisible(
      "smarty",
      {
          // gosa headers.tpl: a rule block split at its brace, its closing brace an Error
          {"<style>\na, b{\n  color: red;\n}\n</style>",
           R"~(Punctuation "<" | NameTag "style" | Punctuation ">" | NameTag "a" | Operator "," | NameTag "b" | Punctuation "{" | Keyword "color" | Punctuation ":" | KeywordConstant "red" | Punctuation ";" | Punctuation "}" | Punctuation "</" | NameTag "style" | Punctuation ">")~"},
      });
}

TEST(RealFilesC, Sml) {
  expectVisible(
      "sml",
      {
          // libexene-smlnj examples/bounce/buffer.sml: the weak type variable '1a split into an uncoloured quote, a
          // number and a name
          {"val bufferIn : '1a CML.chan -> '1a buffer_chan",
           R"~(KeywordDeclaration "val" | NameFunction "bufferIn" | Operator ":" | NameVariable "'1a" | NameNamespace "CML" | Punctuation "." | Name "chan" | Operator "->" | NameVariable "'1a" | Name "buffer_chan")~"},
      });
}

TEST(RealFilesC, Stylus) {
  expectVisible(
      "stylus",
      {
          // stylus lib/functions/index.styl: a bare expression line in a function body left == and % uncoloured
          {"1 == n % 2", R"~(LiteralNumber "1" | Operator "==" | NameTag "n" | Operator "%" | LiteralNumber "2")~"},
          // nib gradients.styl: a string at the start of a line not a string
          {"'%s %s' % pos", R"~(LiteralString "'%s %s'" | Operator "%" | NameTag "pos")~"},
          // nib vendor.styl: an interpolated property name left its colon uncoloured
          {"{prop}: normalize(args)",
           R"~(LiteralStringInterpol "{prop}" | Punctuation ":" | NameFunction "normalize" | Punctuation "(" | Name "args" | Punctuation ")")~"},
          // opentip.styl: the @width property lookup left @ uncoloured
          {"height @width", R"~(NameProperty "height" | NameVariable "@width")~"},
      });
}

TEST(RealFilesC, Systemverilog) {
  expectVisible(
      "systemverilog",
      {
          // verilator include/verilated_std.sv: the $ of a queue declaration was an uncoloured Text token
          {"protected T m_queue[$];",
           R"~(KeywordDeclaration "protected" | Name "T" | Name "m_queue" | Punctuation "[" | Operator "$" | Punctuation "];")~"},
      });
}

TEST(RealFilesC, Tasm) {
  expectVisible("tasm", {
                            // 7zip Asm/x86/7zCrcOpt.asm: a file name starting with a digit after include was an Error
                            {"include 7zAsm.asm", R"~(Keyword "include" | LiteralString "7zAsm.asm")~"},
                        });
}

TEST(RealFilesC, Termcap) {
  expectVisible(
      "termcap",
      {
          // kitty kitty.termcap: capability names starting with # or @ (#2, @7) left uncoloured
          {"kitty|KovIdTTY:#2=\\E[1;2H:@7=\\EOF:",
           R"~(NameTag "kitty" | Punctuation "|" | Name "KovIdTTY" | Punctuation ":" | NameAttribute "#2" | Operator "=" | LiteralStringEscape "\\E" | LiteralString "[1;2H" | Punctuation ":" | NameAttribute "@7" | Operator "=" | LiteralStringEscape "\\E" | LiteralString "OF" | Punctuation ":")~"},
      });
}

TEST(RealFilesC, Twig) {
  expectVisible(
      "twig",
      {
          // phpmyadmin templates/sql/enum_column_dropdown.twig: after template code inside a tag the rest of the tag
          // (>) was uncoloured Text
          {"<option value=\"1\"{{ sel ? \" selected\" }}>One</option>",
           R"~(Punctuation "<" | NameTag "option" | NameAttribute "value" | Operator "=" | LiteralString "\"1\"" | CommentPreproc "{{" | NameVariable "sel" | Operator "?" | LiteralStringDouble "\" selected\"" | CommentPreproc "}}" | Punctuation ">" | Text "One" | Punctuation "</" | NameTag "option" | Punctuation ">")~"},
          // phpmyadmin templates/sql/query.twig: attributes after template code inside a tag were one uncoloured Text
          // token
          {"<input name=\"a\"{{ c ? \" checked\" }} id=\"x\">",
           R"~(Punctuation "<" | NameTag "input" | NameAttribute "name" | Operator "=" | LiteralString "\"a\"" | CommentPreproc "{{" | NameVariable "c" | Operator "?" | LiteralStringDouble "\" checked\"" | CommentPreproc "}}" | NameAttribute "id" | Operator "=" | LiteralString "\"x\"" | Punctuation ">")~"},
          // php-symfony-web-profiler-bundle Collector views: an attribute value holding template code ended as
          // uncoloured Text
          {"<div class=\"a {{ cls }}\" id=\"b\">t</div>",
           R"~(Punctuation "<" | NameTag "div" | NameAttribute "class" | Operator "=" | LiteralString "\"a " | CommentPreproc "{{" | NameVariable "cls" | CommentPreproc "}}" | LiteralString "\"" | NameAttribute "id" | Operator "=" | LiteralString "\"b\"" | Punctuation ">" | Text "t" | Punctuation "</" | NameTag "div" | Punctuation ">")~"},
      });
}

TEST(RealFilesC, Typoscriptcssdata) {
  expectVisible(
      "typoscriptcssdata",
      {
          // own file default_style.css: the colon of a media feature was an uncoloured Text token
          {"@media (max-width: 767px) { }",
           R"~(Punctuation "@" | Keyword "media" | Operator "(" | NameTag "max-width" | Punctuation ":" | LiteralNumber "767px" | Operator ")" | Punctuation "{" | Punctuation "}")~"},
      });
}

TEST(RealFilesC, Typst) {
  expectVisible(
      "typst",
      {
          // own file report.typ: a show rule's selector before its colon was taken for a named argument
          {"#show link: underline\n#show heading: set text(navy)\n",
           R"~(Punctuation "#" | Keyword "show" | NameFunction "link" | Punctuation ":" | Name "underline" | Punctuation "#" | Keyword "show" | NameFunction "heading" | Punctuation ":" | Keyword "set" | NameFunction "text" | Punctuation "(" | Name "navy" | Punctuation ")")~"},
      });
}

TEST(RealFilesC, Ucode) {
  expectVisible(
      "ucode",
      {
          // own file status.uc: as in an import was a plain name
          {"import * as uci from 'uci';",
           R"~(KeywordNamespace "import" | Operator "*" | KeywordNamespace "as" | Name "uci" | KeywordNamespace "from" | LiteralStringSingle "'uci'" | Punctuation ";")~"},
      });
}

TEST(RealFilesC, V) {
  expectVisible(
      "v",
      {
          // own file (V): an array literal ending its line was taken for an attribute
          {"fn main() {\n\tnames := [a, b]\n}\n",
           R"~(KeywordDeclaration "fn" | NameFunction "main" | Punctuation "()" | Punctuation "{" | Name "names" | Operator ":=" | Punctuation "[" | Name "a" | Punctuation "," | Name "b" | Punctuation "]" | Punctuation "}")~"},
      });
}

TEST(RealFilesC, Vim) {
  expectVisible(
      "vim",
      {
          // machine: /usr/share/vim/vim90/autoload/dist/ft.vim: setf (the filetype command) was a plain name
          {"if getline(1) =~ '^\\*'\n  setf abaqus\nendif\n",
           R"~(Keyword "if" | NameBuiltin "getline" | Punctuation "(" | LiteralNumberInteger "1" | Punctuation ")" | Operator "=~" | LiteralStringSingle "'^\\*'" | Keyword "setf" | Name "abaqus" | Keyword "endif")~"},
          // machine: /usr/share/vim/vim90/autoload/netrw.vim: the sil, keepalt and keepj command modifiers were plain
          // names
          {"sil! keepalt keepj call s:Foo()\necho 1\n",
           R"~(Keyword "sil" | Operator "!" | Keyword "keepalt" | Keyword "keepj" | Keyword "call" | NameFunction "s:Foo" | Punctuation "()" | Keyword "echo" | LiteralNumberInteger "1")~"},
          // machine: /usr/share/vim/vim90/autoload/netrw.vim and ftplugin: echohl, redir, com and nno were plain names
          {"echohl WarningMsg\nredir => out\ncom! -nargs=0 Foo call s:Foo()\nnno <buffer> q :q<CR>\n",
           R"~(Keyword "echohl" | Name "WarningMsg" | Keyword "redir" | Operator "=>" | Name "out" | Keyword "com" | Operator "!" | Operator "-" | Name "nargs" | Operator "=" | LiteralNumberInteger "0" | Name "Foo" | Keyword "call" | NameFunction "s:Foo" | Punctuation "()" | Keyword "nno" | NameConstant "<buffer>" | Name "q" | Operator ":" | Name "q" | NameConstant "<CR>")~"},
          // machine: /usr/share/vim/vim90/autoload/netrw.vim: the pattern after catch was split into operators and text
          {"try\n  call s:Foo()\ncatch /^Vim\\%((\\a\\+)\\)\\=:E363/\n  echo 1\nendtry\n",
           R"~(Keyword "try" | Keyword "call" | NameFunction "s:Foo" | Punctuation "()" | Keyword "catch" | LiteralStringRegex "/^Vim\\%((\\a\\+)\\)\\=:E363/" | Keyword "echo" | LiteralNumberInteger "1" | Keyword "endtry")~"},
      });
}

TEST(RealFilesC, Vsh) {
  expectVisible(
      "vsh",
      {
          // own file release.vsh: an array literal ending its line was taken for an attribute
          {"const targets = ['linux', 'macos']\n",
           R"~(KeywordDeclaration "const" | Name "targets" | Operator "=" | Punctuation "[" | LiteralStringSingle "'linux'" | Punctuation "," | LiteralStringSingle "'macos'" | Punctuation "]")~"},
      });
}

TEST(RealFilesC, Vue) {
  expectVisible(
      "vue",
      {
          // a script element left open is script to the text's end (each unclosed tag used to scan the rest of the
          // text)
          {"<script>let a = 1",
           R"~(Punctuation "<" | NameTag "script" | Punctuation ">" | KeywordDeclaration "let" | NameOther "a" | Operator "=" | LiteralNumberInteger "1")~"},
      });
}

TEST(RealFilesC, Wat) {
  expectVisible(
      "wat",
      {
          // faust-common: usr/share/faust/webaudio/mixer32.wast: the older get_local/set_local spellings were plain
          // names
          {"(set_local $i (get_local $n))",
           R"~(Punctuation "(" | NameBuiltin "set_local" | NameVariable "$i" | Punctuation "(" | NameBuiltin "get_local" | NameVariable "$n" | Punctuation "))")~"},
      });
}

TEST(RealFilesC, XorgConf) {
  expectVisible(
      "xorg.conf",
      {
          // xpra: etc/xpra/xorg.conf: the dash of a spaced HorizSync range was uncoloured
          {"Section \"Monitor\"\n    HorizSync 1.0 - 20000.0\nEndSection\n",
           R"~(KeywordNamespace "Section" | NameClass "\"Monitor\"" | Keyword "HorizSync" | LiteralNumber "1.0" | Operator "-" | LiteralNumber "20000.0" | KeywordNamespace "EndSection")~"},
      });
}

TEST(RealFilesC, Yang) {
  expectVisible(
      "yang",
      {
          // libyuma-base: usr/share/yuma/nmda-modules/ietf/ietf-ip@2018-02-22.yang: enum names and the prefix argument
          // were uncoloured
          {"import ietf-inet-types {\n  prefix inet;\n}\ntype enumeration {\n  enum tentative {\n    value 1;\n  }\n  "
           "enum static;\n}\n",
           R"~(KeywordNamespace "import" | NameNamespace "ietf-inet-types" | Punctuation "{" | Keyword "prefix" | NameNamespace "inet" | Punctuation ";" | Punctuation "}" | Keyword "type" | KeywordType "enumeration" | Punctuation "{" | Keyword "enum" | NameConstant "tentative" | Punctuation "{" | Keyword "value" | LiteralNumber "1" | Punctuation ";" | Punctuation "}" | Keyword "enum" | NameConstant "static" | Punctuation ";" | Punctuation "}")~"},
      });
}

TEST(RealFilesC, Z80) {
  expectVisible(
      "z80",
      {
          // sdcc-libraries: usr/share/sdcc/lib/src/z80/__sdcc_bcall.s: sdcc directives were a bare dot and a name
          {"\t.area _CODE\n", R"~(KeywordPseudo ".area" | Name "_CODE")~"},
          // sdcc-libraries: usr/share/sdcc/lib/src/z80/__uitobcd.s: reusable local labels were uncoloured
          {"\tjr\tNZ, 100$\n100$:\n",
           R"~(Keyword "jr" | NameConstant "NZ" | Punctuation "," | Name "100$" | NameLabel "100$" | Punctuation ":")~"},
          // sdcc-libraries: usr/share/sdcc/lib/src/z80/__itoa.s: the immediate sign before a 0x number was uncoloured
          {"\tld\ta, #0x30\n",
           R"~(Keyword "ld" | NameBuiltin "a" | Punctuation "," | Operator "#" | LiteralNumberHex "0x30")~"},
      });
}

TEST(RealFilesC, Zed) {
  expectVisible(
      "zed",
      {
          // own file repo.zed (and the tests' zed sample): a relation's subject type after a colon and a space was
          // plain, its slash uncoloured
          {"definition doc {\n    relation owner: docs/user | team#member\n}\n",
           R"~(KeywordDeclaration "definition" | NameClass "doc" | Punctuation "{" | KeywordDeclaration "relation" | NameVariable "owner" | Punctuation ":" | NameClass "docs/user" | Operator "|" | NameClass "team" | Punctuation "#" | NameVariable "member" | Punctuation "}")~"},
          // own file repo.zed: a slashed type outside a relation was split, and a long slashed path (a/a/.../#)
          // tokenised in quadratic time
          {"permission upload = edit & writer.any(docs/user)\n",
           R"~(KeywordDeclaration "permission" | NameVariable "upload" | Operator "=" | Name "edit" | Operator "&" | Name "writer" | Punctuation "." | NameBuiltin "any" | Punctuation "(" | Name "docs/user" | Punctuation ")")~"},
      });
}

}  // namespace
}  // namespace tablira
