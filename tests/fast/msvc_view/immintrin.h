/* MSVC's <immintrin.h> declares every intrinsic whatever the target: clang's,
   with the target macros its headers ask for set while it is read. */
#define __AVX__ 1
#define __AVX2__ 1
#define __FMA__ 1
#include_next <immintrin.h>
#undef __AVX__
#undef __AVX2__
#undef __FMA__
