/* MSVC's __cpuid, __cpuidex and _xgetbv for a Linux build that takes the
 * file's MSVC check of the CPU (clang without __GNUC__, with
 * -DFFTGEN_INTRINSICS): the same instructions, through clang's <cpuid.h> and
 * a line of assembly. Included before the file (-include). */

#include <cpuid.h>
#include <immintrin.h>

static inline void choiceCpuidex(int info[4], int leaf, int subleaf) {
  unsigned a, b, c, d;
  __cpuid_count(leaf, subleaf, a, b, c, d);
  info[0] = (int)a;
  info[1] = (int)b;
  info[2] = (int)c;
  info[3] = (int)d;
}

static inline void choiceCpuid(int info[4], int leaf) { choiceCpuidex(info, leaf, 0); }

static inline unsigned long long choiceXgetbv(unsigned index) {
  unsigned low, high;
  __asm__ __volatile__("xgetbv" : "=a"(low), "=d"(high) : "c"(index));
  return ((unsigned long long)high << 32) | low;
}

#undef __cpuid
#define __cpuid choiceCpuid
#define __cpuidex choiceCpuidex
#undef _xgetbv
#define _xgetbv choiceXgetbv
