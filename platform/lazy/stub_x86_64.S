// The first call of a lazily bound function (x86-64, System V): binds its library and goes on into
// the function as if it had been called directly.
//
// Entered by a jump from a library's binder with %r10 = the library and %r11 = the stub's slot. The
// caller's register arguments (with %al, the vector register count of a variadic call) are saved
// around orvBindLazyLibrary and restored; arguments on the stack and the return address are left
// where they are, so the function finds them as its caller left them.
        .text
        .globl  orvLazyTrampoline
        .hidden orvLazyTrampoline
        .type   orvLazyTrampoline, @function
orvLazyTrampoline:
        .cfi_startproc
        pushq   %rbp
        .cfi_def_cfa_offset 16
        .cfi_offset %rbp, -16
        movq    %rsp, %rbp
        .cfi_def_cfa_register %rbp
        pushq   %rdi
        pushq   %rsi
        pushq   %rdx
        pushq   %rcx
        pushq   %r8
        pushq   %r9
        pushq   %rax
        pushq   %r11
        subq    $128, %rsp          // 16-byte aligned again: the return address, %rbp and 8 registers
        movdqa  %xmm0, 0(%rsp)
        movdqa  %xmm1, 16(%rsp)
        movdqa  %xmm2, 32(%rsp)
        movdqa  %xmm3, 48(%rsp)
        movdqa  %xmm4, 64(%rsp)
        movdqa  %xmm5, 80(%rsp)
        movdqa  %xmm6, 96(%rsp)
        movdqa  %xmm7, 112(%rsp)
        movq    %r10, %rdi
        movq    %r11, %rsi
        call    orvBindLazyLibrary
        movq    %rax, %r11          // the function
        movdqa  0(%rsp), %xmm0
        movdqa  16(%rsp), %xmm1
        movdqa  32(%rsp), %xmm2
        movdqa  48(%rsp), %xmm3
        movdqa  64(%rsp), %xmm4
        movdqa  80(%rsp), %xmm5
        movdqa  96(%rsp), %xmm6
        movdqa  112(%rsp), %xmm7
        addq    $136, %rsp          // the vector registers and the saved slot
        popq    %rax
        popq    %r9
        popq    %r8
        popq    %rcx
        popq    %rdx
        popq    %rsi
        popq    %rdi
        popq    %rbp
        .cfi_def_cfa %rsp, 8
        jmp     *%r11
        .cfi_endproc
        .size   orvLazyTrampoline, .-orvLazyTrampoline

        .section .note.GNU-stack, "", @progbits
