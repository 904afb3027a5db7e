@ memcpy_words: copy r2 bytes (a multiple of 4) from r1 to r0.
@ Built for ARMv7-A, Thumb-2.
#include "asm_macros.h"

        .syntax unified
        .thumb
        .text
        .align  2
        .global memcpy_words
        .type   memcpy_words, %function

memcpy_words:
        push    {r4-r7, lr}
        mov     r3, r0                  // keep the destination for the return value
        cmp     r2, #16
        blt     2f
1:      ldmia   r1!, {r4-r7}            /* four words per round */
        stmia   r0!, {r4-r7}
        subs    r2, r2, #16
        cmp     r2, #0x10
        bge     1b
2:      cbz     r2, 3f
        ldr     r4, [r1], #4
        str     r4, [r0], #4
        subs    r2, #4
        bne     2b
3:      mov     r0, r3
        pop     {r4-r7, pc}
        .size   memcpy_words, . - memcpy_words

        .macro  clear_neon reg
        vmov.i32 \reg, #0
        .endm

checksum:
        vld1.32 {d0-d1}, [r0]!
        vadd.i32 q1, q1, q0
        add     r1, r1, r2, lsl #2
        movw    r3, #:lower16:table
        movt    r3, #:upper16:table
        ldrb    r4, [r3, r1, lsl #0]
        addeq   r0, r0, #'A'
        bx      lr

        .section .rodata
table:  .byte   0x01, 0x02, 0b1010, -3
msg:    .asciz  "checksum\n"
        .word   table + 4
