Prints "Hello World!" followed by a newline

Cell layout: c0 is the loop counter; c1 to c4 hold multiples of ten
(seventy; one hundred; thirty; ten) used to build the characters

++++++++++              set c0 to 10
[                       loop ten times:
  >+++++++                c1 plus 7   (70)
  >++++++++++             c2 plus 10  (100)
  >+++                    c3 plus 3   (30)
  >+                      c4 plus 1   (10)
  <<<<-                   back to c0 and decrement
]
>++.                    H  (72)
>+.                     e  (101)
+++++++.                l
.                       l
+++.                    o
>++.                    space (32)
<<+++++++++++++++.      W  (87)
>.                      o
+++.                    r
------.                 l
--------.               d
>+.                     !  (33)
>.                      newline (10)

Echo input until end of file (cell stays zero on EOF):
,[.,]

Clear a cell and move its value two cells right:
[-]>[-<<+>>]<
