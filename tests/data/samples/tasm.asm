; HELLO.ASM - Turbo Assembler, small model DOS program.
; Build: tasm hello.asm / tlink hello.obj
        .MODEL  SMALL
        .STACK  100h
        .386
        LOCALS  @@

COMMENT ^
    Prints a greeting, then the numbers 9 down to 0.
^

CR      EQU     0Dh
LF      EQU     0Ah
COUNT   =       10

        .DATA
Greeting    DB  'Hello from TASM!', CR, LF, '$'
Digits      DB  COUNT DUP (?)
Table       DW  1234h, 0FFFFh, 1010b, 777o
Ratio       DD  1.5e3

        .CODE
Start   PROC    NEAR
        mov     ax, @data
        mov     ds, ax
        mov     dx, OFFSET Greeting
        mov     ah, 09h             ; DOS: print string
        int     21h

        mov     cx, COUNT
@@next:
        mov     dl, cl
        dec     dl
        add     dl, '0'
        mov     ah, 02h
        int     21h
        loop    @@next

        call    Beep
        mov     eax, DWORD PTR [Table+2]
        xor     al, al
        mov     ax, 4C00h           ; exit with code 0
        int     21h
Start   ENDP

Beep    PROC    NEAR USES ax dx
        mov     dl, 07h
        mov     ah, 02h
        int     21h
        ret
Beep    ENDP

        END     Start
