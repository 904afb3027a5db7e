/* The runtime behind setjmp and longjmp on WebAssembly (see web_include/setjmp.h). The compiler turns each setjmp
 * into a call of __wasm_setjmp, which records in the buffer which invocation of which function holds it and the
 * label of the call site; each longjmp into __wasm_longjmp, which throws the buffer and the value as a WebAssembly
 * exception of the C longjmp tag; and each function that holds a setjmp catches that exception and asks
 * __wasm_setjmp_test whether the buffer is one of its own, to resume at the label it returns (0: not ours, so the
 * exception goes on up). */
#include <setjmp.h>
#include <stddef.h>
#include <stdint.h>

struct JumpBuffer {
  void* invocation; /* the frame of the function that called setjmp */
  uint32_t label;   /* which of its setjmp calls */
  struct {
    void* env;
    int value;
  } thrown; /* what __wasm_longjmp throws: read by the code the compiler writes */
};

_Static_assert(sizeof(struct JumpBuffer) <= sizeof(jmp_buf), "jmp_buf holds the runtime's record");

void __wasm_setjmp(void* env, uint32_t label, void* invocation) {
  struct JumpBuffer* jb = (struct JumpBuffer*)env;
  if (label == 0 || invocation == NULL) __builtin_trap();
  jb->invocation = invocation;
  jb->label = label;
}

uint32_t __wasm_setjmp_test(void* env, void* invocation) {
  struct JumpBuffer* jb = (struct JumpBuffer*)env;
  if (jb->label == 0) __builtin_trap(); /* a longjmp to a buffer no setjmp filled */
  return jb->invocation == invocation ? jb->label : 0;
}

void __wasm_longjmp(void* env, int value) {
  struct JumpBuffer* jb = (struct JumpBuffer*)env;
  jb->thrown.env = env;
  jb->thrown.value = value == 0 ? 1 : value; /* longjmp(env, 0) returns 1 from setjmp */
  __builtin_wasm_throw(1, &jb->thrown);      /* tag 1: the C longjmp tag */
}
