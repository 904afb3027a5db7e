/** A small arithmetic grammar with assignments and a lexer mode for strings. */
grammar Calc;

options { caseInsensitive = false; }

tokens { INDENT, DEDENT }

@header {
package com.example.calc;
import java.util.*;
}

@members {
    private final Map<String, Integer> memory = new HashMap<>();
}

program
    : statement+ EOF
    ;

statement
    : ID '=' expr NEWLINE              # assign
    | expr NEWLINE                     # printExpr
    | NEWLINE                          # blank
    ;

expr returns [int value]
    : left=expr op=('*' | '/') right=expr   # MulDiv
    | left=expr op=('+' | '-') right=expr   # AddSub
    | {memory.size() < 100}? INT            # int
    | ID                                    # id
    | '(' inner+=expr ')'                   # parens
    ;

// Lexer rules
ID      : [a-zA-Z_] [a-zA-Z_0-9]* ;
INT     : DIGIT+ ;
fragment DIGIT : [0-9] ;
NEWLINE : '\r'? '\n' ;
QUOTE   : '"' -> pushMode(IN_STRING) ;
WS      : [ \t\u000C]+ -> skip ;
COMMENT : '/*' .*? '*/' -> channel(HIDDEN) ;

mode IN_STRING;
TEXT    : ~["\\]+ ;
ESCAPE  : '\\' . ;
CLOSE   : '"' -> popMode ;
