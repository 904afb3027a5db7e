! Copyright (C) 2024 Example Team.
! See https://factorcode.org/license.txt for BSD license.
USING: accessors assocs combinators io kernel math math.parser
sequences sorting splitting strings ;
IN: inventory.report

! A stocked item: name, quantity and unit price.
TUPLE: item name { qty integer initial: 0 } { price float } ;

C: <item> item

CONSTANT: low-stock 25
SYMBOL: warehouse

ERROR: unknown-item name ;

/* Block comments work
   as well. */

: item-value ( item -- value )
    [ qty>> ] [ price>> ] bi * ;

: low? ( item -- ? ) qty>> low-stock < ; inline

GENERIC: describe ( obj -- str )

M: item describe
    [ name>> ] [ qty>> number>string ] bi
    " (" glue ")" append ;

: parse-line ( line -- item )
    "," split first3 [ string>number ] [ string>number ] bi* <item> ;

: total ( items -- n ) [ item-value ] map-sum ;

: report ( items -- )
    [ item-value ] inv-sort-with
    [
        dup low? [ "LOW " write ] when
        describe print
    ] each ;

: find-item ( name items -- item )
    [ name>> = ] with find nip
    [ ] [ unknown-item ] ?if ;

<PRIVATE
: demo-items ( -- items )
    {
        T{ item f "bolt" 1200 0.05 }
        T{ item f "nut" 12 0.02 }
        T{ item f "washer" 0x40 1/4 }
    } ;
PRIVATE>

: main ( -- )
    demo-items [ report ] [ total "Total: %.2f\n" sprintf write ] bi
    H{ { "a" 1 } } warehouse set-global CHAR: x drop ;

MAIN: main
