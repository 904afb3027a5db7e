\ ring.fth -- a fixed-size ring buffer of cells, with a small test
\ Works with any ANS Forth; tested with gforth.

decimal
16 constant ring-size                  \ must be a power of two
ring-size 1- constant ring-mask

create ring   ring-size cells allot
variable head   0 head !
variable tail   0 tail !
variable dropped

: ring-count ( -- n )  head @ tail @ - ;
: ring-full? ( -- f )  ring-count ring-size = ;
: ring-empty? ( -- f ) ring-count 0= ;

: >ring ( x -- )
  ring-full? if drop 1 dropped +! exit then
  head @ ring-mask and cells ring + !
  1 head +! ;

: ring> ( -- x )
  ring-empty? abort" ring underflow"
  tail @ ring-mask and cells ring + @
  1 tail +! ;

: .ring ( -- )
  ." ring: " ring-count 0 ?do
    tail @ i + ring-mask and cells ring + @ .
  loop cr ;

\ Sum everything left in the buffer.
: drain-sum ( -- n )
  0 begin ring-empty? 0= while ring> + repeat ;

: classify ( n -- )
  case
    0 of ." zero" endof
    1 of ." one" endof
    dup 0< if ." negative" else ." many" then
  endcase cr ;

: test-ring ( -- )
  20 0 do i i * >ring loop
  .ring
  s" dropped: " type dropped @ . cr
  drain-sum dup . classify
  $ff %1010 + . [char] A emit cr ;

defer greet
: hello ( -- ) .( compiling hello) ." Hello, Forth!" cr ;
' hello is greet
test-ring greet
