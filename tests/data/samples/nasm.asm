; hello64.asm - prints a greeting and the sum of an array (Linux x86-64).
; nasm -f elf64 hello64.asm && ld -o hello64 hello64.o

%define SYS_WRITE 1
%define SYS_EXIT  60
%assign COUNT 5

%macro syscall3 4
        mov     rax, %1
        mov     rdi, %2
        mov     rsi, %3
        mov     rdx, %4
        syscall
%endmacro

        bits    64
        default rel

        section .data
msg     db      "Hello, world!", 10, 0
msglen  equ     $ - msg
digits  db      '0123456789ABCDEF'
esc     db      `tab:\t end\n`, 0
values  dd      3, 0x1F, 101b, 17o, 2Ah
ratio   dq      1.5e3

        section .bss
buffer  resb    64

        section .text
        global  _start
        extern  printf

_start:
        syscall3 SYS_WRITE, 1, msg, msglen

        xor     eax, eax                ; running sum
        lea     rbx, [values]
        mov     ecx, COUNT
.next:
        add     eax, dword [rbx + rcx*4 - 4]
        loop    .next

        ; convert eax to hex digits, right to left
        lea     rdi, [buffer + 63]
        mov     byte [rdi], 10
.digit:
        dec     rdi
        mov     edx, eax
        and     edx, 0xF
        mov     dl, [digits + rdx]
        mov     [rdi], dl
        shr     eax, 4
        jnz     .digit

        lea     rsi, [buffer + 64]
        sub     rsi, rdi
        syscall3 SYS_WRITE, 1, rdi, rsi
        movaps  xmm0, [rel ratio]
        lock inc qword [rel counter]

        mov     eax, SYS_EXIT
        xor     edi, edi
        syscall
counter dq      0
