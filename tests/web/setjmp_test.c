/* setjmp and longjmp on WebAssembly (src/platform/web_setjmp.c): the jumps FreeType's rasteriser makes, and the
 * ones a runtime gets wrong first (a jump across frames that hold setjmp buffers of their own, a jump with the value
 * 0, a buffer set again). Run under Node by web/tests/platform.test.mjs; prints each failed check and exits 1. */
#include <setjmp.h>
#include <stdio.h>

static int failures;

#define CHECK(cond)                                                   \
  do {                                                                \
    if (!(cond)) {                                                    \
      printf("%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
      failures++;                                                     \
    }                                                                 \
  } while (0)

static jmp_buf outer;

static void jumpFrom(int depth, int value) {
  if (depth == 0) longjmp(outer, value);
  jumpFrom(depth - 1, value);
}

/* A frame with a buffer of its own between the jump and its target: the jump must pass it by. */
static int middleRan;
static void middle(int value) {
  jmp_buf own;
  if (setjmp(own) != 0) {
    middleRan = -1; /* a jump to outer must never land here */
    return;
  }
  middleRan = 1;
  jumpFrom(3, value);
}

/* A jump caught by the nearer of two buffers, the outer one left alone. */
static int nearCaught(void) {
  jmp_buf near;
  int r = setjmp(near);
  if (r == 0) longjmp(near, 7);
  return r;
}

int main(void) {
  volatile int passes = 0;
  int r = setjmp(outer);
  passes++;
  if (r == 0) jumpFrom(5, 42);
  CHECK(r == 42);
  CHECK(passes == 2);

  /* longjmp(env, 0) makes setjmp return 1. */
  r = setjmp(outer);
  if (r == 0) jumpFrom(0, 0);
  CHECK(r == 1);

  r = setjmp(outer);
  if (r == 0) middle(9);
  CHECK(r == 9);
  CHECK(middleRan == 1);

  CHECK(nearCaught() == 7);

  /* Many round trips through the same buffer, as a rasteriser's retries make. */
  volatile int sum = 0;
  for (volatile int i = 1; i <= 1000; i++) {
    int v = setjmp(outer);
    if (v == 0) jumpFrom(i % 4, i);
    sum += v;
  }
  CHECK(sum == 500500);

  if (failures == 0) printf("setjmp and longjmp: all checks passed\n");
  return failures == 0 ? 0 : 1;
}
