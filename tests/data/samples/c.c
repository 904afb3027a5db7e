/* ring.c: a fixed-size ring buffer of integers.
 * Build with: cc -std=c23 -O2 ring.c */
#include <stdio.h>
#include <stdlib.h>
#include "ring.h"

#define RING_CAP 16u
#define MAX(a, b) ((a) > (b) ? (a) : (b)) \
                  /* continued */

#if 0
static void old_dump(void) { puts("unused"); }
#endif

typedef struct ring {
    int32_t data[RING_CAP];
    size_t head, tail;
    bool full;
} ring_t;

static const double ratio = 1.5e-3, half = .5f, big = 0x1.8p3;
static unsigned long mask = 0xFF'FFul, bits = 0b1010, perms = 0755;

/** Pushes one value; returns false when the ring is full. */
[[nodiscard]] static bool ring_push(ring_t *r, int32_t v)
{
    if (r->full)
        return false;
    r->data[r->head] = v;
    r->head = (r->head + 1) % RING_CAP;
    r->full = r->head == r->tail;
    return true;
}

int main(int argc, char *argv[])
{
    ring_t r = { .head = 0, .tail = 0, .full = false };
    char sep = '\t', nl = '\n';
    const wchar_t *wide = L"wide";
    for (int i = 0; i < argc; ++i) {
        switch (argv[i][0]) {
        case '-':
            goto done;
        default:
            (void)ring_push(&r, atoi(argv[i]));
        }
    }
done:
    printf("%zu items%c%s\n", r.head, sep, r.full ? "full" : "open");
    fprintf(stderr, "ratio=%.3f mask=%#lx%c", ratio * MAX(half, big), mask, nl);
    return wide != NULL && bits + perms > 0 ? EXIT_SUCCESS : EXIT_FAILURE; // done
}
