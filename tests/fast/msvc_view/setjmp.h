/* What clang's <intrin.h> asks of <setjmp.h>. */
typedef struct {
  unsigned long long part[32];
} jmp_buf[1];
