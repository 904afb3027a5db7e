# strlen_count.s -- count the bytes of a C string (x86-64, System V ABI)
#include "asm-helpers.h"

        .file   "strlen_count.s"
        .section .rodata
.Lmsg:  .asciz  "length: %lu\n"
        .align  8
table:  .quad   0x10, 0b1011, 017, -42
        .byte   'A', '\n', 0
ratio:  .double 0d2.5e-3

        .text
        .globl  count_bytes
        .type   count_bytes, @function
/* size_t count_bytes(const char *s)
 * s arrives in %rdi, the result leaves in %rax. */
count_bytes:
        .cfi_startproc
        xorl    %eax, %eax              # running count
        testq   %rdi, %rdi
        je      2f
1:      cmpb    $0, (%rdi,%rax,1)
        je      2f
        incq    %rax
        jmp     1b
2:      ret
        .cfi_endproc
        .size   count_bytes, .-count_bytes

        .globl  main
        .type   main, @function
main:
        pushq   %rbp
        movq    %rsp, %rbp
        subq    $16, %rsp
        leaq    .Lmsg(%rip), %rdi
        call    count_bytes
        movq    %rax, %rsi
        leaq    .Lmsg(%rip), %rdi
        xorl    %eax, %eax ; call printf@PLT
        movl    $0, %eax
        leave
        ret

        .macro  save_regs first, rest:vararg
        pushq   \first
        .ifnb   \rest
        save_regs \rest
        .endif
        .endm

        BUF_SIZE = 4096
        .lcomm  buffer, BUF_SIZE
        .section .note.GNU-stack,"",@progbits
