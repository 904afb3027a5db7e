/* setjmp and longjmp for WebAssembly, which the system library lacks. The compiler lowers every call of setjmp and
 * longjmp itself (built with -mllvm -wasm-enable-sjlj and -fwasm-exceptions): a longjmp throws a WebAssembly
 * exception that the function holding the matching setjmp catches. The buffer holds what the runtime in
 * web_setjmp.c keeps there; it is larger than that, so the layout can change without changing users. */
#ifndef TABLIRA_WEB_SETJMP_H
#define TABLIRA_WEB_SETJMP_H

#ifdef __cplusplus
extern "C" {
#endif

typedef struct {
  unsigned long long slots[8];
} jmp_buf[1];

int setjmp(jmp_buf env) __attribute__((returns_twice));
void longjmp(jmp_buf env, int value) __attribute__((noreturn));

#ifdef __cplusplus
}
#endif

#endif
