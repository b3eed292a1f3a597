/*
 * Writes the opening C text that a generated FFT file's vector code stands on: the choice of path
 * and width, the load, store, arithmetic and shuffle macros, the vector typedefs and the CPU
 * check. Most of it is fixed tables copied line by line; only the path choice's fields and the
 * float shuffles are worked out here. Conditionals opened in the path choice are closed by later
 * tables, so the macro pieces must be written whole and in order. The typedefs, the CPU check and
 * the streamed stores test FFTV_PATH and FFTV_W, so they belong after the macros. Float text is
 * written under the double names too, and withFloatVectorNames renames it.
 */
#include <cassert>
#include <cctype>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "writer/fast/fast_sections.h"

namespace {

// Which path a file takes, from the compiler and the target: FFTV_PATH 0
// is the portable C only, 1 the vector path only, 2 both, the vector one
// built for AVX2 and FMA and taken where the CPU has them (the check reads
// what libgcc's start-up code found: no cost a call can see, nothing
// written, so threads may call at once). GCC before 12
// lacks __builtin_shufflevector; x87 arithmetic (32-bit x86 without
// -mfpmath=sse) cannot mix doubles into vectors. GCC for Windows realigns
// the stack for vectors wider than 16 bytes only in a function without
// unwind tables (FFTV_REALIGN): the vector path's functions call nothing, so
// they need none. Without exceptions too: compiled as C++, the option alone
// turns the unit's other functions to the setjmp personality, which the
// MinGW-w64 C++ runtime does not have (a harness's main failed to link).
// The double and the float file choose alike; {element}, {sse} and the
// widths {narrow}, {avx2} and {avx512} are filled in for each (emitPathChoice).
const std::string_view kPathChoice[] = {
    "/* The vector path: FFTV_W {element} at a time in GCC's and Clang's vector\n",
    "   types, the width from the target; with MSVC (and with FFTGEN_INTRINSICS\n",
    "   on x86-64) in the intrinsics of {sse} and of AVX2 and FMA. Where the target\n",
    "   has no AVX2, the file carries a version built for AVX2 and FMA and takes\n",
    "   it on a CPU that has them. FFTGEN_PORTABLE keeps to the portable C,\n",
    "   FFTGEN_NO_CPU_CHECK to the target's own width ({sse} with intrinsics);\n",
    "   FFTGEN_CPU_HAS_AVX2_FMA, an expression, stands in for the CPU's answer. */\n",
    "#if (defined(_WIN32) || defined(__CYGWIN__)) && defined(__GNUC__) && !defined(__clang__)\n",
    "#define FFTV_REALIGN __attribute__((optimize(\"no-asynchronous-unwind-tables\", \"no-unwind-tables\", \"no-exceptions\")))\n",
    "#else\n",
    "#define FFTV_REALIGN\n",
    "#endif\n",
    "#if defined(FFTGEN_PORTABLE)\n",
    "#define FFTV_PATH 0\n",
    "#elif defined(FFTGEN_INTRINSICS) || (defined(_MSC_VER) && !defined(__clang__))\n",
    "#if defined(_M_X64) || defined(__x86_64__)\n",
    "#define FFTV_INTRINSICS\n",
    "#if defined(__AVX2__) && (defined(__FMA__) || defined(_MSC_VER))\n",
    "#define FFTV_PATH 1\n",
    "#define FFTV_W {avx2}\n",
    "#define FFTV_TARGET FFTV_REALIGN\n",
    "#elif !defined(FFTGEN_NO_CPU_CHECK)\n",
    "#define FFTV_PATH 2\n",
    "#define FFTV_W {avx2}\n",
    "#if defined(__GNUC__)\n",
    "#define FFTV_TARGET __attribute__((target(\"avx2,fma\"))) FFTV_REALIGN\n",
    "#endif\n",
    "#ifdef FFTGEN_CPU_HAS_AVX2_FMA\n",
    "#define FFTV_CHOSEN (FFTGEN_CPU_HAS_AVX2_FMA)\n",
    "#elif defined(__GNUC__)\n",
    "#define FFTV_CHOSEN (__builtin_cpu_supports(\"avx2\") && __builtin_cpu_supports(\"fma\"))\n",
    "#else\n",
    "#define FFTV_CPUID\n",
    "#endif\n",
    "#else\n",
    "#define FFTV_PATH 1\n",
    "#define FFTV_W {narrow}\n",
    "#endif\n",
    "#else\n",
    "#define FFTV_PATH 0\n",
    "#endif\n",
    "#elif !(defined(__clang__) || (defined(__GNUC__) && __GNUC__ >= 12))\n",
    "#define FFTV_PATH 0\n",
    "#elif defined(__i386__) && !defined(__SSE2_MATH__)\n",
    "#define FFTV_PATH 0\n",
    "#elif defined(__AVX512F__)\n",
    "#define FFTV_PATH 1\n",
    "#define FFTV_W {avx512}\n",
    "#define FFTV_TARGET FFTV_REALIGN\n",
    "#elif defined(__AVX2__) && defined(__FMA__)\n",
    "#define FFTV_PATH 1\n",
    "#define FFTV_W {avx2}\n",
    "#define FFTV_TARGET FFTV_REALIGN\n",
    "#elif (defined(__x86_64__) || defined(__i386__)) && !defined(FFTGEN_NO_CPU_CHECK)\n",
    "#define FFTV_PATH 2\n",
    "#define FFTV_W {avx2}\n",
    "#define FFTV_TARGET __attribute__((target(\"avx2,fma\"))) FFTV_REALIGN\n",
    "#ifdef FFTGEN_CPU_HAS_AVX2_FMA\n",
    "#define FFTV_CHOSEN (FFTGEN_CPU_HAS_AVX2_FMA)\n",
    "#else\n",
    "#define FFTV_CHOSEN (__builtin_cpu_supports(\"avx2\") && __builtin_cpu_supports(\"fma\"))\n",
    "#endif\n",
    "#elif defined(__SSE2__) || defined(__aarch64__)\n",
    "#define FFTV_PATH 1\n",
    "#define FFTV_W {narrow}\n",
    "#else\n",
    "#define FFTV_PATH 0\n",
    "#endif\n",
    "#if FFTV_PATH\n",
    "#ifndef FFTV_TARGET\n",
    "#define FFTV_TARGET\n",
    "#endif\n",
    "#ifdef FFTV_INTRINSICS\n",
    "#include <immintrin.h>\n",
};

// The double file's macros after its choice of path.
const std::string_view kVectorMacros[] = {
    "#if FFTV_W == 2\n",
    "#define FFTV_LOAD(p) _mm_loadu_pd((const double *)(p))\n",
    "#define FFTV_STORE(p, v) _mm_storeu_pd((double *)(p), v)\n",
    "#define FFTV_ZERO _mm_setzero_pd()\n",
    "#define FFTV_SET1(x) _mm_set1_pd(x)\n",
    "#define FFTV_ADD(a, b) _mm_add_pd(a, b)\n",
    "#define FFTV_SUB(a, b) _mm_sub_pd(a, b)\n",
    "#define FFTV_MUL(a, b) _mm_mul_pd(a, b)\n",
    "#define FFTV_NEG(a) _mm_xor_pd(a, _mm_set1_pd(-0.0))\n",
    "#define FFTV_MULADD(a, b, c) _mm_add_pd(_mm_mul_pd(a, b), c)\n",
    "#define FFTV_MULSUB(a, b, c) _mm_sub_pd(_mm_mul_pd(a, b), c)\n",
    "#define FFTV_NMULADD(a, b, c) _mm_sub_pd(c, _mm_mul_pd(a, b))\n",
    "#define FFTV_REVERSE(v) _mm_shuffle_pd(v, v, 1)\n",
    "#define FFTV_EVEN(a, b) _mm_unpacklo_pd(a, b)\n",
    "#define FFTV_ODD(a, b) _mm_unpackhi_pd(a, b)\n",
    "#define FFTV_LOW(a, b) _mm_unpacklo_pd(a, b)\n",
    "#define FFTV_HIGH(a, b) _mm_unpackhi_pd(a, b)\n",
    "#define FFTV_EVEN_REVERSED(a, b) _mm_unpacklo_pd(b, a)\n",
    "#define FFTV_ODD_REVERSED(a, b) _mm_unpackhi_pd(b, a)\n",
    "#define FFTV_LOW_REVERSED(a, b) _mm_unpackhi_pd(a, b)\n",
    "#define FFTV_HIGH_REVERSED(a, b) _mm_unpacklo_pd(a, b)\n",
    "#define FFTV_LO1(a, b) _mm_unpacklo_pd(a, b)\n",
    "#define FFTV_HI1(a, b) _mm_unpackhi_pd(a, b)\n",
    "#define FFTV_SCATTER(a, s, v) do { __m128d fftvLanes = (v); _mm_storel_pd((a), fftvLanes); \\\n",
    "\t_mm_storeh_pd((a) + (s), fftvLanes); } while (0)\n",
    "#else\n",
    "#define FFTV_LOAD(p) _mm256_loadu_pd((const double *)(p))\n",
    "#define FFTV_STORE(p, v) _mm256_storeu_pd((double *)(p), v)\n",
    "#define FFTV_ZERO _mm256_setzero_pd()\n",
    "#define FFTV_SET1(x) _mm256_set1_pd(x)\n",
    "#define FFTV_ADD(a, b) _mm256_add_pd(a, b)\n",
    "#define FFTV_SUB(a, b) _mm256_sub_pd(a, b)\n",
    "#define FFTV_MUL(a, b) _mm256_mul_pd(a, b)\n",
    "#define FFTV_NEG(a) _mm256_xor_pd(a, _mm256_set1_pd(-0.0))\n",
    "#define FFTV_MULADD(a, b, c) _mm256_fmadd_pd(a, b, c)\n",
    "#define FFTV_MULSUB(a, b, c) _mm256_fmsub_pd(a, b, c)\n",
    "#define FFTV_NMULADD(a, b, c) _mm256_fnmadd_pd(a, b, c)\n",
    "#define FFTV_REVERSE(v) _mm256_permute4x64_pd(v, 0x1B)\n",
    "#define FFTV_EVEN(a, b) _mm256_permute4x64_pd(_mm256_unpacklo_pd(a, b), 0xD8)\n",
    "#define FFTV_ODD(a, b) _mm256_permute4x64_pd(_mm256_unpackhi_pd(a, b), 0xD8)\n",
    "#define FFTV_LOW(a, b) _mm256_permute2f128_pd(_mm256_unpacklo_pd(a, b), _mm256_unpackhi_pd(a, b), 0x20)\n",
    "#define FFTV_HIGH(a, b) _mm256_permute2f128_pd(_mm256_unpacklo_pd(a, b), _mm256_unpackhi_pd(a, b), 0x31)\n",
    "#define FFTV_EVEN_REVERSED(a, b) _mm256_permute4x64_pd(_mm256_unpacklo_pd(a, b), 0x27)\n",
    "#define FFTV_ODD_REVERSED(a, b) _mm256_permute4x64_pd(_mm256_unpackhi_pd(a, b), 0x27)\n",
    "#define FFTV_LOW_REVERSED(a, b) \\\n",
    "\t_mm256_permute2f128_pd(_mm256_unpacklo_pd(a, b), _mm256_unpackhi_pd(a, b), 0x13)\n",
    "#define FFTV_HIGH_REVERSED(a, b) \\\n",
    "\t_mm256_permute2f128_pd(_mm256_unpacklo_pd(a, b), _mm256_unpackhi_pd(a, b), 0x02)\n",
    "#define FFTV_LO1(a, b) _mm256_unpacklo_pd(a, b)\n",
    "#define FFTV_HI1(a, b) _mm256_unpackhi_pd(a, b)\n",
    "#define FFTV_LO2(a, b) _mm256_permute2f128_pd(a, b, 0x20)\n",
    "#define FFTV_HI2(a, b) _mm256_permute2f128_pd(a, b, 0x31)\n",
    "#define FFTV_SCATTER(a, s, v) do { double fftvLanes[4]; _mm256_storeu_pd(fftvLanes, (v)); \\\n",
    "\t(a)[0] = fftvLanes[0]; (a)[s] = fftvLanes[1]; (a)[2 * (s)] = fftvLanes[2]; \\\n",
    "\t(a)[3 * (s)] = fftvLanes[3]; } while (0)\n",
    "#endif\n",
    "#else\n",
    "#define FFTV_SET1(x) (x)\n",
    "#define FFTV_ADD(a, b) ((a) + (b))\n",
    "#define FFTV_SUB(a, b) ((a) - (b))\n",
    "#define FFTV_MUL(a, b) ((a) * (b))\n",
    "#define FFTV_NEG(a) (-(a))\n",
    "#define FFTV_MULADD(a, b, c) ((a) * (b) + (c))\n",
    "#define FFTV_MULSUB(a, b, c) ((a) * (b) - (c))\n",
    "#define FFTV_NMULADD(a, b, c) ((c) - (a) * (b))\n",
    "#define FFTV_LOAD(p) (*(const fftvu *)(const void *)(p))\n",
    "#define FFTV_STORE(p, v) (*(fftvu *)(void *)(p) = (v))\n",
    "#define FFTV_ZERO (__extension__ (fftv){0})\n",
    "/* Four doubles of an 8-wide build, for a loop of 4 to 7 lanes. */\n",
    "#define FFTVQ_LOAD(p) (*(const fftvqu *)(const void *)(p))\n",
    "#define FFTVQ_STORE(p, v) (*(fftvqu *)(void *)(p) = (v))\n",
    "#define FFTVQ_STORE_PAIRS(p, a, b) (FFTVQ_STORE((p), __builtin_shufflevector(a, b, 0, 4, 1, 5)), \\\n",
    "\tFFTVQ_STORE((p) + 4, __builtin_shufflevector(a, b, 2, 6, 3, 7)))\n",
    "#if FFTV_W == 2\n",
    "#define FFTV_REVERSE(v) __builtin_shufflevector(v, v, 1, 0)\n",
    "#define FFTV_EVEN(a, b) __builtin_shufflevector(a, b, 0, 2)\n",
    "#define FFTV_ODD(a, b) __builtin_shufflevector(a, b, 1, 3)\n",
    "#define FFTV_LOW(a, b) __builtin_shufflevector(a, b, 0, 2)\n",
    "#define FFTV_HIGH(a, b) __builtin_shufflevector(a, b, 1, 3)\n",
    "#define FFTV_SCATTER(a, s, v) ((a)[0] = (v)[0], (a)[s] = (v)[1])\n",
    "#define FFTV_EVEN_REVERSED(a, b) __builtin_shufflevector(a, b, 2, 0)\n",
    "#define FFTV_ODD_REVERSED(a, b) __builtin_shufflevector(a, b, 3, 1)\n",
    "#define FFTV_LOW_REVERSED(a, b) __builtin_shufflevector(a, b, 1, 3)\n",
    "#define FFTV_HIGH_REVERSED(a, b) __builtin_shufflevector(a, b, 0, 2)\n",
    "#define FFTV_LO1(a, b) __builtin_shufflevector(a, b, 0, 2)\n",
    "#define FFTV_HI1(a, b) __builtin_shufflevector(a, b, 1, 3)\n",
    "#elif FFTV_W == 4\n",
    "#define FFTV_REVERSE(v) __builtin_shufflevector(v, v, 3, 2, 1, 0)\n",
    "#define FFTV_EVEN(a, b) __builtin_shufflevector(a, b, 0, 2, 4, 6)\n",
    "#define FFTV_ODD(a, b) __builtin_shufflevector(a, b, 1, 3, 5, 7)\n",
    "/* Interleaving, forward and reversed: each half of a vector interleaved,\n",
    "   then the halves exchanged, two shuffles that cross them for two vectors. */\n",
    "#define FFTV_LOW(a, b) FFTV_LO2(FFTV_LO1(a, b), FFTV_HI1(a, b))\n",
    "#define FFTV_HIGH(a, b) FFTV_HI2(FFTV_LO1(a, b), FFTV_HI1(a, b))\n",
    "#define FFTV_SCATTER(a, s, v) ((a)[0] = (v)[0], (a)[s] = (v)[1], (a)[2 * (s)] = (v)[2], \\\n",
    "\t(a)[3 * (s)] = (v)[3])\n",
    "#define FFTV_LOW_REVERSED(a, b) FFTV_HI2(FFTV_HI1(a, b), FFTV_LO1(a, b))\n",
    "#define FFTV_HIGH_REVERSED(a, b) FFTV_LO2(FFTV_HI1(a, b), FFTV_LO1(a, b))\n",
    "#define FFTV_LO1(a, b) __builtin_shufflevector(a, b, 0, 4, 2, 6)\n",
    "#define FFTV_HI1(a, b) __builtin_shufflevector(a, b, 1, 5, 3, 7)\n",
    "#define FFTV_LO2(a, b) __builtin_shufflevector(a, b, 0, 1, 4, 5)\n",
    "#define FFTV_HI2(a, b) __builtin_shufflevector(a, b, 2, 3, 6, 7)\n",
    "#else\n",
    "#define FFTV_REVERSE(v) __builtin_shufflevector(v, v, 7, 6, 5, 4, 3, 2, 1, 0)\n",
    "#define FFTV_EVEN(a, b) __builtin_shufflevector(a, b, 0, 2, 4, 6, 8, 10, 12, 14)\n",
    "#define FFTV_ODD(a, b) __builtin_shufflevector(a, b, 1, 3, 5, 7, 9, 11, 13, 15)\n",
    "#define FFTV_LOW(a, b) __builtin_shufflevector(a, b, 0, 8, 1, 9, 2, 10, 3, 11)\n",
    "#define FFTV_HIGH(a, b) __builtin_shufflevector(a, b, 4, 12, 5, 13, 6, 14, 7, 15)\n",
    "#define FFTV_SCATTER(a, s, v) ((a)[0] = (v)[0], (a)[s] = (v)[1], (a)[2 * (s)] = (v)[2], \\\n",
    "\t(a)[3 * (s)] = (v)[3], (a)[4 * (s)] = (v)[4], (a)[5 * (s)] = (v)[5], \\\n",
    "\t(a)[6 * (s)] = (v)[6], (a)[7 * (s)] = (v)[7])\n",
    "#define FFTV_EVEN_REVERSED(a, b) __builtin_shufflevector(a, b, 14, 12, 10, 8, 6, 4, 2, 0)\n",
    "#define FFTV_ODD_REVERSED(a, b) __builtin_shufflevector(a, b, 15, 13, 11, 9, 7, 5, 3, 1)\n",
    "#define FFTV_LOW_REVERSED(a, b) __builtin_shufflevector(a, b, 7, 15, 6, 14, 5, 13, 4, 12)\n",
    "#define FFTV_HIGH_REVERSED(a, b) __builtin_shufflevector(a, b, 3, 11, 2, 10, 1, 9, 0, 8)\n",
    "#define FFTV_LO1(a, b) __builtin_shufflevector(a, b, 0, 8, 2, 10, 4, 12, 6, 14)\n",
    "#define FFTV_HI1(a, b) __builtin_shufflevector(a, b, 1, 9, 3, 11, 5, 13, 7, 15)\n",
    "#define FFTV_LO2(a, b) __builtin_shufflevector(a, b, 0, 1, 8, 9, 4, 5, 12, 13)\n",
    "#define FFTV_HI2(a, b) __builtin_shufflevector(a, b, 2, 3, 10, 11, 6, 7, 14, 15)\n",
    "#define FFTV_LO4(a, b) __builtin_shufflevector(a, b, 0, 1, 2, 3, 8, 9, 10, 11)\n",
    "#define FFTV_HI4(a, b) __builtin_shufflevector(a, b, 4, 5, 6, 7, 12, 13, 14, 15)\n",
    "#endif\n",
    "#endif\n",
    "#if FFTV_W == 4\n",
    "/* Two doubles from p in both halves (a load, no shuffle); the low half of\n",
    "   a with the high half of b (a blend). */\n",
    "#ifdef FFTV_INTRINSICS\n",
    "#define FFTV_HALF_TWICE(p) _mm256_broadcast_pd((const __m128d *)(const void *)(p))\n",
    "#define FFTV_LOW_HIGH(a, b) _mm256_blend_pd(a, b, 12)\n",
    "#elif defined(__clang__)\n",
    "#define FFTV_HALF_TWICE(p) __builtin_shufflevector(*(const fftvhu *)(const void *)(p), \\\n",
    "\t*(const fftvhu *)(const void *)(p), 0, 1, 0, 1)\n",
    "#define FFTV_LOW_HIGH(a, b) __builtin_shufflevector(a, b, 0, 1, 6, 7)\n",
    "#else\n",
    "#define FFTV_HALF_TWICE(p) __builtin_ia32_vbroadcastf128_pd256((const fftvh *)(const void *)(p))\n",
    "#define FFTV_LOW_HIGH(a, b) __builtin_ia32_blendpd256(a, b, 12)\n",
    "#endif\n",
    "/* The pairs at l and h as one vector: loads and a blend, so that the\n",
    "   interleaved loads below cross no half of a vector. A reversed load is\n",
    "   one permute of the load (an instruction with its load), where the\n",
    "   loads and blend took four. */\n",
    "#define FFTV_HALVES(l, h) FFTV_LOW_HIGH(FFTV_HALF_TWICE(l), FFTV_HALF_TWICE(h))\n",
    "#define FFTV_LOAD_REVERSED(p) FFTV_REVERSE(FFTV_LOAD(p))\n",
    "#define FFTV_LOAD_RE(p) FFTV_LO1(FFTV_HALVES(p, (p) + 4), FFTV_HALVES((p) + 2, (p) + 6))\n",
    "#define FFTV_LOAD_IM(p) FFTV_HI1(FFTV_HALVES(p, (p) + 4), FFTV_HALVES((p) + 2, (p) + 6))\n",
    "#define FFTV_LOAD_RE_REVERSED(p) FFTV_LO1(FFTV_HALVES((p) + 6, (p) + 2), FFTV_HALVES((p) + 4, p))\n",
    "#define FFTV_LOAD_IM_REVERSED(p) FFTV_HI1(FFTV_HALVES((p) + 6, (p) + 2), FFTV_HALVES((p) + 4, p))\n",
    "/* Pairs at p and their conjugates reversed at q from one interleave, the\n",
    "   conjugates' signs by a product; each reversed vector is the forward one\n",
    "   with its halves exchanged, stored as its two halves (a store each, no\n",
    "   shuffle). */\n",
    "#ifdef FFTV_INTRINSICS\n",
    "#define FFTV_CONJUGATING _mm256_setr_pd(1.0, -1.0, 1.0, -1.0)\n",
    "#define FFTV_STORE_EXCHANGED(p, v) (_mm_storeu_pd((double *)(p), _mm256_extractf128_pd(v, 1)), \\\n",
    "\t_mm_storeu_pd((double *)(p) + 2, _mm256_castpd256_pd128(v)))\n",
    "#else\n",
    "#define FFTV_CONJUGATING (__extension__ (fftv){1.0, -1.0, 1.0, -1.0})\n",
    "#ifdef __clang__\n",
    "#define FFTV_HIGH_HALF(v) __builtin_shufflevector(v, v, 2, 3)\n",
    "#else\n",
    "#define FFTV_HIGH_HALF(v) __builtin_ia32_vextractf128_pd256(v, 1)\n",
    "#endif\n",
    "#define FFTV_STORE_EXCHANGED(p, v) (*(fftvhu *)(void *)(p) = FFTV_HIGH_HALF(v), \\\n",
    "\t*(fftvhu *)(void *)((p) + 2) = __builtin_shufflevector(v, v, 0, 1))\n",
    "#endif\n",
    "#define FFTV_STORE_PAIRS_CONJUGATED(p, q, a, b) \\\n",
    "\t(FFTV_STORE((p), FFTV_LO2(FFTV_LO1(a, b), FFTV_HI1(a, b))), \\\n",
    "\t FFTV_STORE((p) + 4, FFTV_HI2(FFTV_LO1(a, b), FFTV_HI1(a, b))), \\\n",
    "\t FFTV_STORE_EXCHANGED((q), FFTV_MUL(FFTV_CONJUGATING, FFTV_HI2(FFTV_LO1(a, b), FFTV_HI1(a, b)))), \\\n",
    "\t FFTV_STORE_EXCHANGED((q) + 4, FFTV_MUL(FFTV_CONJUGATING, FFTV_LO2(FFTV_LO1(a, b), FFTV_HI1(a, b)))))\n",
    "/* The real post-pass's lanes in the order its pairs are stored in: loaded\n",
    "   as lanes 0, 2, 1, 3 (reversed 3, 1, 2, 0) by one permute with the load,\n",
    "   so that each pair store is one interleave within the halves and needs no\n",
    "   exchange of halves; the conjugates reversed are those vectors stored as\n",
    "   their two halves exchanged. */\n",
    "#ifdef FFTV_INTRINSICS\n",
    "#define FFTV_LOAD_PAIRED(p) _mm256_permute4x64_pd(FFTV_LOAD(p), 0xD8)\n",
    "#define FFTV_LOAD_PAIRED_REVERSED(p) _mm256_permute4x64_pd(FFTV_LOAD(p), 0x27)\n",
    "#else\n",
    "#define FFTV_LOAD_PAIRED(p) __builtin_shufflevector(FFTV_LOAD(p), FFTV_LOAD(p), 0, 2, 1, 3)\n",
    "#define FFTV_LOAD_PAIRED_REVERSED(p) __builtin_shufflevector(FFTV_LOAD(p), FFTV_LOAD(p), 3, 1, 2, 0)\n",
    "#endif\n",
    "#define FFTV_STORE_PAIRED_CONJUGATED(p, q, a, b) \\\n",
    "\t(FFTV_STORE((p), FFTV_LO1(a, b)), FFTV_STORE((p) + 4, FFTV_HI1(a, b)), \\\n",
    "\t FFTV_STORE_EXCHANGED((q), FFTV_MUL(FFTV_CONJUGATING, FFTV_HI1(a, b))), \\\n",
    "\t FFTV_STORE_EXCHANGED((q) + 4, FFTV_MUL(FFTV_CONJUGATING, FFTV_LO1(a, b))))\n",
    "#else\n",
    "#define FFTV_LOAD_REVERSED(p) FFTV_REVERSE(FFTV_LOAD(p))\n",
    "#define FFTV_LOAD_RE(p) FFTV_EVEN(FFTV_LOAD(p), FFTV_LOAD((p) + FFTV_W))\n",
    "#define FFTV_LOAD_IM(p) FFTV_ODD(FFTV_LOAD(p), FFTV_LOAD((p) + FFTV_W))\n",
    "#define FFTV_LOAD_RE_REVERSED(p) FFTV_EVEN_REVERSED(FFTV_LOAD(p), FFTV_LOAD((p) + FFTV_W))\n",
    "#define FFTV_LOAD_IM_REVERSED(p) FFTV_ODD_REVERSED(FFTV_LOAD(p), FFTV_LOAD((p) + FFTV_W))\n",
    "#define FFTV_STORE_PAIRS_CONJUGATED(p, q, a, b) \\\n",
    "\t(FFTV_STORE_PAIRS(p, a, b), FFTV_STORE_PAIRS_REVERSED(q, a, FFTV_NEG(b)))\n",
    "#define FFTV_LOAD_PAIRED(p) FFTV_LOAD(p)\n",
    "#define FFTV_LOAD_PAIRED_REVERSED(p) FFTV_LOAD_REVERSED(p)\n",
    "#define FFTV_STORE_PAIRED_CONJUGATED(p, q, a, b) FFTV_STORE_PAIRS_CONJUGATED(p, q, a, b)\n",
    "#endif\n",
    "#define FFTV_STORE_PAIRS(p, a, b) \\\n",
    "\t(FFTV_STORE((p), FFTV_LOW(a, b)), FFTV_STORE((p) + FFTV_W, FFTV_HIGH(a, b)))\n",
    "#define FFTV_STORE_PAIRS_REVERSED(p, a, b) \\\n",
    "\t(FFTV_STORE((p), FFTV_LOW_REVERSED(a, b)), FFTV_STORE((p) + FFTV_W, FFTV_HIGH_REVERSED(a, b)))\n",
    "#define FFTV_STORE_REVERSED(p, v) FFTV_STORE(p, FFTV_REVERSE(v))\n",
    "#endif\n",
    "\n",
};

// The float file's intrinsics after its choice of path, which is the double
// file's with twice its lanes at each width (FFTV_W floats: 16 with
// AVX-512, 8 with AVX2 and FMA or chosen at run time, 4 with SSE2 or NEON).
// The float file's macros and types are these names with an F after FFTV
// and fftv (see withFloatVectorNames), so that they stand beside the double
// file's.
const std::string_view kFloatIntrinsics[] = {
    "#if FFTV_W == 4\n",
    "#define FFTV_LOAD(p) _mm_loadu_ps((const float *)(p))\n",
    "#define FFTV_STORE(p, v) _mm_storeu_ps((float *)(p), v)\n",
    "#define FFTV_ZERO _mm_setzero_ps()\n",
    "#define FFTV_SET1(x) _mm_set1_ps(x)\n",
    "#define FFTV_ADD(a, b) _mm_add_ps(a, b)\n",
    "#define FFTV_SUB(a, b) _mm_sub_ps(a, b)\n",
    "#define FFTV_MUL(a, b) _mm_mul_ps(a, b)\n",
    "#define FFTV_NEG(a) _mm_xor_ps(a, _mm_set1_ps(-0.0f))\n",
    "#define FFTV_MULADD(a, b, c) _mm_add_ps(_mm_mul_ps(a, b), c)\n",
    "#define FFTV_MULSUB(a, b, c) _mm_sub_ps(_mm_mul_ps(a, b), c)\n",
    "#define FFTV_NMULADD(a, b, c) _mm_sub_ps(c, _mm_mul_ps(a, b))\n",
    "#define FFTV_REVERSE(v) _mm_shuffle_ps(v, v, 0x1B)\n",
    "#define FFTV_EVEN(a, b) _mm_shuffle_ps(a, b, 0x88)\n",
    "#define FFTV_ODD(a, b) _mm_shuffle_ps(a, b, 0xDD)\n",
    "#define FFTV_EVEN_REVERSED(a, b) _mm_shuffle_ps(b, a, 0x22)\n",
    "#define FFTV_ODD_REVERSED(a, b) _mm_shuffle_ps(b, a, 0x77)\n",
    "#define FFTV_LOW(a, b) _mm_unpacklo_ps(a, b)\n",
    "#define FFTV_HIGH(a, b) _mm_unpackhi_ps(a, b)\n",
    "#define FFTV_LOW_REVERSED(a, b) _mm_shuffle_ps(_mm_unpackhi_ps(a, b), _mm_unpackhi_ps(a, b), 0x4E)\n",
    "#define FFTV_HIGH_REVERSED(a, b) _mm_shuffle_ps(_mm_unpacklo_ps(a, b), _mm_unpacklo_ps(a, b), 0x4E)\n",
    "#define FFTV_LO1(a, b) _mm_shuffle_ps(_mm_unpacklo_ps(a, b), _mm_unpackhi_ps(a, b), 0x44)\n",
    "#define FFTV_HI1(a, b) _mm_shuffle_ps(_mm_unpacklo_ps(a, b), _mm_unpackhi_ps(a, b), 0xEE)\n",
    "#define FFTV_LO2(a, b) _mm_movelh_ps(a, b)\n",
    "#define FFTV_HI2(a, b) _mm_movehl_ps(b, a)\n",
    "#define FFTV_SCATTER(a, s, v) do { float fftvLanes[4]; _mm_storeu_ps(fftvLanes, (v)); \\\n",
    "\t(a)[0] = fftvLanes[0]; (a)[s] = fftvLanes[1]; (a)[2 * (s)] = fftvLanes[2]; \\\n",
    "\t(a)[3 * (s)] = fftvLanes[3]; } while (0)\n",
    "#else\n",
    "/* Within the halves of a vector where a shuffle can; the even and odd\n",
    "   lanes of two, and the pairs reversed, with one more that moves pairs\n",
    "   of floats (as doubles) across them. */\n",
    "#define FFTV_LOAD(p) _mm256_loadu_ps((const float *)(p))\n",
    "#define FFTV_STORE(p, v) _mm256_storeu_ps((float *)(p), v)\n",
    "#define FFTV_ZERO _mm256_setzero_ps()\n",
    "#define FFTV_SET1(x) _mm256_set1_ps(x)\n",
    "#define FFTV_ADD(a, b) _mm256_add_ps(a, b)\n",
    "#define FFTV_SUB(a, b) _mm256_sub_ps(a, b)\n",
    "#define FFTV_MUL(a, b) _mm256_mul_ps(a, b)\n",
    "#define FFTV_NEG(a) _mm256_xor_ps(a, _mm256_set1_ps(-0.0f))\n",
    "#define FFTV_MULADD(a, b, c) _mm256_fmadd_ps(a, b, c)\n",
    "#define FFTV_MULSUB(a, b, c) _mm256_fmsub_ps(a, b, c)\n",
    "#define FFTV_NMULADD(a, b, c) _mm256_fnmadd_ps(a, b, c)\n",
    "#define FFTV_PAIRS(v, m) _mm256_castpd_ps(_mm256_permute4x64_pd(_mm256_castps_pd(v), m))\n",
    "#define FFTV_REVERSE(v) _mm256_permute2f128_ps(_mm256_shuffle_ps(v, v, 0x1B), _mm256_shuffle_ps(v, v, 0x1B), 1)\n",
    "#define FFTV_EVEN(a, b) FFTV_PAIRS(_mm256_shuffle_ps(a, b, 0x88), 0xD8)\n",
    "#define FFTV_ODD(a, b) FFTV_PAIRS(_mm256_shuffle_ps(a, b, 0xDD), 0xD8)\n",
    "#define FFTV_EVEN_REVERSED(a, b) FFTV_PAIRS(_mm256_shuffle_ps(b, a, 0x22), 0x72)\n",
    "#define FFTV_ODD_REVERSED(a, b) FFTV_PAIRS(_mm256_shuffle_ps(b, a, 0x77), 0x72)\n",
    "#define FFTV_LOW(a, b) _mm256_permute2f128_ps(_mm256_unpacklo_ps(a, b), _mm256_unpackhi_ps(a, b), 0x20)\n",
    "#define FFTV_HIGH(a, b) _mm256_permute2f128_ps(_mm256_unpacklo_ps(a, b), _mm256_unpackhi_ps(a, b), 0x31)\n",
    "#define FFTV_SWAP_PAIRS(v) _mm256_castpd_ps(_mm256_permute_pd(_mm256_castps_pd(v), 5))\n",
    "#define FFTV_LOW_REVERSED(a, b) \\\n",
    "\tFFTV_SWAP_PAIRS(_mm256_permute2f128_ps(_mm256_unpackhi_ps(a, b), _mm256_unpacklo_ps(a, b), 0x31))\n",
    "#define FFTV_HIGH_REVERSED(a, b) \\\n",
    "\tFFTV_SWAP_PAIRS(_mm256_permute2f128_ps(_mm256_unpackhi_ps(a, b), _mm256_unpacklo_ps(a, b), 0x20))\n",
    "#define FFTV_LO1(a, b) _mm256_shuffle_ps(_mm256_unpacklo_ps(a, b), _mm256_unpackhi_ps(a, b), 0x44)\n",
    "#define FFTV_HI1(a, b) _mm256_shuffle_ps(_mm256_unpacklo_ps(a, b), _mm256_unpackhi_ps(a, b), 0xEE)\n",
    "#define FFTV_LO2(a, b) _mm256_shuffle_ps(a, b, 0x44)\n",
    "#define FFTV_HI2(a, b) _mm256_shuffle_ps(a, b, 0xEE)\n",
    "#define FFTV_LO4(a, b) _mm256_permute2f128_ps(a, b, 0x20)\n",
    "#define FFTV_HI4(a, b) _mm256_permute2f128_ps(a, b, 0x31)\n",
    "#define FFTV_LOW_HALVES(a, b) _mm256_unpacklo_ps(a, b)\n",
    "#define FFTV_HIGH_HALVES(a, b) _mm256_unpackhi_ps(a, b)\n",
    "#define FFTV_EVEN_HALVES(a, b) _mm256_shuffle_ps(a, b, 0x88)\n",
    "#define FFTV_ODD_HALVES(a, b) _mm256_shuffle_ps(a, b, 0xDD)\n",
    "#define FFTV_EVEN_HALVES_REVERSED(a, b) _mm256_shuffle_ps(a, b, 0x22)\n",
    "#define FFTV_ODD_HALVES_REVERSED(a, b) _mm256_shuffle_ps(a, b, 0x77)\n",
    "#define FFTV_PAIRS_EXCHANGED(v) _mm256_permute_ps(v, 0x4E)\n",
    "#define FFTV_SCATTER(a, s, v) do { float fftvLanes[8]; _mm256_storeu_ps(fftvLanes, (v)); \\\n",
    "\t(a)[0] = fftvLanes[0]; (a)[s] = fftvLanes[1]; (a)[2 * (s)] = fftvLanes[2]; \\\n",
    "\t(a)[3 * (s)] = fftvLanes[3]; (a)[4 * (s)] = fftvLanes[4]; (a)[5 * (s)] = fftvLanes[5]; \\\n",
    "\t(a)[6 * (s)] = fftvLanes[6]; (a)[7 * (s)] = fftvLanes[7]; } while (0)\n",
    "#endif\n",
    "#else\n",
    "#define FFTV_SET1(x) (x)\n",
    "#define FFTV_ADD(a, b) ((a) + (b))\n",
    "#define FFTV_SUB(a, b) ((a) - (b))\n",
    "#define FFTV_MUL(a, b) ((a) * (b))\n",
    "#define FFTV_NEG(a) (-(a))\n",
    "#define FFTV_MULADD(a, b, c) ((a) * (b) + (c))\n",
    "#define FFTV_MULSUB(a, b, c) ((a) * (b) - (c))\n",
    "#define FFTV_NMULADD(a, b, c) ((c) - (a) * (b))\n",
    "#define FFTV_LOAD(p) (*(const fftvu *)(const void *)(p))\n",
    "#define FFTV_STORE(p, v) (*(fftvu *)(void *)(p) = (v))\n",
    "#define FFTV_ZERO (__extension__ (fftv){0})\n",
};

// What the float file's loads, stores and shuffles are made of, whatever
// the width.
const std::string_view kFloatVectorForms[] = {
    "#define FFTV_LOAD_REVERSED(p) FFTV_REVERSE(FFTV_LOAD(p))\n",
    "#if FFTV_W == 8\n",
    "/* Four floats from p in both halves (a load, no shuffle); the low half of\n",
    "   a with the high half of b (a blend). The pairs at l and h as one\n",
    "   vector, so that the interleaved loads part their real and imaginary\n",
    "   lanes within the halves of a vector, one shuffle each, where parting\n",
    "   two plain loads moved pairs across the halves. */\n",
    "#ifdef FFTV_INTRINSICS\n",
    "#define FFTV_HALF_TWICE(p) _mm256_broadcast_ps((const __m128 *)(const void *)(p))\n",
    "#define FFTV_LOW_HIGH(a, b) _mm256_blend_ps(a, b, 0xF0)\n",
    "#elif defined(__clang__)\n",
    "#define FFTV_HALF_TWICE(p) __builtin_shufflevector(*(const fftvhu *)(const void *)(p), \\\n",
    "\t*(const fftvhu *)(const void *)(p), 0, 1, 2, 3, 0, 1, 2, 3)\n",
    "#define FFTV_LOW_HIGH(a, b) __builtin_shufflevector(a, b, 0, 1, 2, 3, 12, 13, 14, 15)\n",
    "#else\n",
    "#define FFTV_HALF_TWICE(p) __builtin_ia32_vbroadcastf128_ps256((const fftvh *)(const void *)(p))\n",
    "#define FFTV_LOW_HIGH(a, b) __builtin_ia32_blendps256(a, b, 0xF0)\n",
    "#endif\n",
    "#define FFTV_HALVES(l, h) FFTV_LOW_HIGH(FFTV_HALF_TWICE(l), FFTV_HALF_TWICE(h))\n",
    "/* The low half of v to l and its high half to h: two stores, no shuffle\n",
    "   (the store of a high half takes it from the register). */\n",
    "#ifdef FFTV_INTRINSICS\n",
    "#define FFTV_STORE_HALVES(l, h, v) (_mm_storeu_ps((float *)(l), _mm256_castps256_ps128(v)), \\\n",
    "\t_mm_storeu_ps((float *)(h), _mm256_extractf128_ps(v, 1)))\n",
    "#elif defined(__clang__)\n",
    "#define FFTV_STORE_HALVES(l, h, v) (*(fftvhu *)(void *)(l) = __builtin_shufflevector(v, v, 0, 1, 2, 3), \\\n",
    "\t*(fftvhu *)(void *)(h) = __builtin_shufflevector(v, v, 4, 5, 6, 7))\n",
    "#else\n",
    "#define FFTV_STORE_HALVES(l, h, v) (*(fftvhu *)(void *)(l) = __builtin_shufflevector(v, v, 0, 1, 2, 3), \\\n",
    "\t*(fftvhu *)(void *)(h) = __builtin_ia32_vextractf128_ps256(v, 1))\n",
    "#endif\n",
    "#define FFTV_LOAD_RE(p) FFTV_EVEN_HALVES(FFTV_HALVES(p, (p) + 8), FFTV_HALVES((p) + 4, (p) + 12))\n",
    "#define FFTV_LOAD_IM(p) FFTV_ODD_HALVES(FFTV_HALVES(p, (p) + 8), FFTV_HALVES((p) + 4, (p) + 12))\n",
    "#define FFTV_LOAD_RE_REVERSED(p) \\\n",
    "\tFFTV_EVEN_HALVES_REVERSED(FFTV_HALVES((p) + 12, (p) + 4), FFTV_HALVES((p) + 8, p))\n",
    "#define FFTV_LOAD_IM_REVERSED(p) \\\n",
    "\tFFTV_ODD_HALVES_REVERSED(FFTV_HALVES((p) + 12, (p) + 4), FFTV_HALVES((p) + 8, p))\n",
    "/* The pairs interleaved within the halves, each half stored where its\n",
    "   pairs go; reversed, the two pairs of each half exchanged too. */\n",
    "#define FFTV_STORE_PAIRS(p, a, b) (FFTV_STORE_HALVES((p), (p) + 8, FFTV_LOW_HALVES(a, b)), \\\n",
    "\tFFTV_STORE_HALVES((p) + 4, (p) + 12, FFTV_HIGH_HALVES(a, b)))\n",
    "#define FFTV_STORE_PAIRS_REVERSED(p, a, b) \\\n",
    "\t(FFTV_STORE_HALVES((p) + 8, (p), FFTV_PAIRS_EXCHANGED(FFTV_HIGH_HALVES(a, b))), \\\n",
    "\t FFTV_STORE_HALVES((p) + 12, (p) + 4, FFTV_PAIRS_EXCHANGED(FFTV_LOW_HALVES(a, b))))\n",
    "#else\n",
    "#define FFTV_LOAD_RE(p) FFTV_EVEN(FFTV_LOAD(p), FFTV_LOAD((p) + FFTV_W))\n",
    "#define FFTV_LOAD_IM(p) FFTV_ODD(FFTV_LOAD(p), FFTV_LOAD((p) + FFTV_W))\n",
    "#define FFTV_LOAD_RE_REVERSED(p) FFTV_EVEN_REVERSED(FFTV_LOAD(p), FFTV_LOAD((p) + FFTV_W))\n",
    "#define FFTV_LOAD_IM_REVERSED(p) FFTV_ODD_REVERSED(FFTV_LOAD(p), FFTV_LOAD((p) + FFTV_W))\n",
    "#define FFTV_STORE_PAIRS(p, a, b) \\\n",
    "\t(FFTV_STORE((p), FFTV_LOW(a, b)), FFTV_STORE((p) + FFTV_W, FFTV_HIGH(a, b)))\n",
    "#define FFTV_STORE_PAIRS_REVERSED(p, a, b) \\\n",
    "\t(FFTV_STORE((p), FFTV_LOW_REVERSED(a, b)), FFTV_STORE((p) + FFTV_W, FFTV_HIGH_REVERSED(a, b)))\n",
    "#endif\n",
    "#define FFTV_STORE_PAIRS_CONJUGATED(p, q, a, b) \\\n",
    "\t(FFTV_STORE_PAIRS(p, a, b), FFTV_STORE_PAIRS_REVERSED(q, a, FFTV_NEG(b)))\n",
    "#define FFTV_STORE_REVERSED(p, v) FFTV_STORE(p, FFTV_REVERSE(v))\n",
    "#endif\n",
    "\n",
};

// "#define FFTV_<name>(<arguments>) __builtin_shufflevector(<arguments>, lanes)"
// where each lane is the index into the arguments' lanes laid end to end.
std::string shuffleMacro(const std::string& name, const std::vector<long>& lanes, bool two = true) {
  // With two false the macro takes one vector and passes it twice, since the builtin wants two
  // operands; REVERSE with lanes 3, 2, 1, 0 becomes FFTV_REVERSE(v) __builtin_shufflevector(v, v,
  // 3, 2, 1, 0). The caller must give as many lanes as the result has, as the builtin takes the
  // result's width from their count.
  std::string text = "#define FFTV_" + name + (two ? "(a, b) __builtin_shufflevector(a, b" : "(v) __builtin_shufflevector(v, v");
  // The operands are already in the text, so each lane brings its own comma in front and none is
  // left over at the end.
  for (long lane : lanes) text += ", " + str(lane);
  // The newline belongs to the text because raw is given whole lines here, like those in the
  // tables; code.line is given its lines without one.
  return text + ")\n";
}

// The shuffles of w floats, each lane's source by a formula: the vector
// reversed; the even and odd lanes of two; the pairs (a[i], b[i]) of the
// low and of the high halves, forward and with the pairs in reverse order;
// and for each block size b up to w/2, the blocks 2k (LO<b>) and 2k + 1
// (HI<b>) of a and b in turn, the steps of a w-by-w transpose.
void emitFloatShuffles(CBuilder& code, long w) {
  // These lists have one entry per lane of the result. An index below w names a lane of a, and one
  // from w to 2w - 1 a lane of b, so the formulas treat the two vectors as one run of 2w floats.
  std::vector<long> reverse, even, odd, evenReversed, oddReversed;
  for (long i = 0; i < w; ++i) {
    // For w = 4 this gives 3, 2, 1, 0. The indices stay below w, so the macro needs only its one
    // argument.
    reverse.push_back(w - 1 - i);
    // Runs over both vectors: for w = 4 the lanes are 0, 2, 4, 6, the first two from a and the
    // rest from b. On interleaved complex numbers these are the real parts, and the odd lanes are
    // the imaginary ones.
    even.push_back(2 * i);
    odd.push_back(2 * i + 1);
    // The even list read backwards, 6, 4, 2, 0 for w = 4, so that one shuffle both parts and
    // reverses and no separate FFTV_REVERSE follows.
    evenReversed.push_back(2 * (w - 1 - i));
    // One above the reversed even lane: 7, 5, 3, 1 for w = 4. The pairs change their order, but
    // real and imaginary parts still match lane for lane between the two results.
    oddReversed.push_back(2 * (w - 1 - i) + 1);
  }
  // These lists get two entries a turn, so half as many turns fill a vector. Low and high are what
  // FFTV_STORE_PAIRS writes one after the other when the width is not 8.
  std::vector<long> low, high, lowReversed, highReversed;
  for (long i = 0; i < w / 2; ++i) {
    // Lane i of a, then the same lane of b, which is w further on. For w = 8 this gives 0, 8, 1,
    // 9, 2, 10, 3, 11.
    low.insert(low.end(), {i, w + i});
    high.insert(high.end(), {w / 2 + i, w + w / 2 + i});
    // Takes its pairs from the top lanes downwards: 7, 15, 6, 14, 5, 13, 4, 12 for w = 8. The name
    // tells where the vector is stored, not where its lanes come from: it goes to the lower
    // address, so the last pairs come first in memory. Inside a pair, a still stands before b.
    lowReversed.insert(lowReversed.end(), {w - 1 - i, 2 * w - 1 - i});
    // Carries on downwards where lowReversed stops: 3, 11, 2, 10, 1, 9, 0, 8 for w = 8. The two
    // stored together are the forward pairs in reverse order.
    highReversed.insert(highReversed.end(), {w / 2 - 1 - i, w + w / 2 - 1 - i});
  }
  // The only shuffle of one vector among these, hence two is false; the rest take a and b.
  code.raw(shuffleMacro("REVERSE", reverse, false));
  code.raw(shuffleMacro("EVEN", even));
  code.raw(shuffleMacro("ODD", odd));
  code.raw(shuffleMacro("EVEN_REVERSED", evenReversed));
  code.raw(shuffleMacro("ODD_REVERSED", oddReversed));
  code.raw(shuffleMacro("LOW", low));
  code.raw(shuffleMacro("HIGH", high));
  code.raw(shuffleMacro("LOW_REVERSED", lowReversed));
  code.raw(shuffleMacro("HIGH_REVERSED", highReversed));
  // Doubling b gives the steps of a transpose: b = 1 and 2 for w = 4, and b = 1, 2, 4 and 8 for w
  // = 16. The block size becomes part of the macro's name, so code for width 4 has FFTV_LO1 and
  // FFTV_LO2 but no FFTV_LO4.
  for (long b = 1; b < w; b *= 2) {
    std::vector<long> lo, hi;
    // There are w / (2b) pairs of blocks in a vector, and each is taken first from a (from = 0)
    // and then from b (from = w). That adds 2b lanes a turn, so both lists end with exactly w.
    for (long k = 0; k < w / (2 * b); ++k)
      for (long from : {0L, w})
        for (long l = 0; l < b; ++l) {
          // Traced for w = 4 and b = 1: k = 0 puts 0 and 4 in lo, k = 1 puts 2 and 6, so LO1 is 0,
          // 4, 2, 6. With b = 2 there is a single k, and LO2 is 0, 1, 4, 5.
          lo.push_back(from + 2 * k * b + l);
          // The block next to the one lo takes, b lanes further: HI1 is 1, 5, 3, 7 and HI2 is 2,
          // 3, 6, 7 for w = 4. Together lo and hi use each of the 2w lanes once, so no value is
          // lost in a step.
          hi.push_back(from + (2 * k + 1) * b + l);
        }
    code.raw(shuffleMacro("LO" + str(b), lo));
    code.raw(shuffleMacro("HI" + str(b), hi));
  }
  // Only the width 8 part of kFloatVectorForms uses these names; kFloatIntrinsics defines the same
  // ones for the intrinsics, and the two sets must put the lanes in the same order.
  if (w == 8) {
    // Within the halves of a vector (one shuffle each with AVX): the pairs
    // of the low and of the high quarters; the even and odd lanes of each
    // half of a and b, forward and reversed.
    code.raw(shuffleMacro("LOW_HALVES", {0, 8, 1, 9, 4, 12, 5, 13}));
    // FFTV_STORE_PAIRS cuts both results into halves. LOW_HALVES holds pairs 0, 1 and 4, 5, which
    // go to p and p + 8; this one holds pairs 2, 3 and 6, 7, which go to p + 4 and p + 12. Memory
    // then has pairs 0 to 7 in order.
    code.raw(shuffleMacro("HIGH_HALVES", {2, 10, 3, 11, 6, 14, 7, 15}));
    // Lane order fits FFTV_LOAD_RE, whose operands hold floats 0 to 3 with 8 to 11, and 4 to 7
    // with 12 to 15. Lanes 0, 2, 8, 10, 4, 6, 12, 14 of those are floats 0, 2, 4, 6, 8, 10, 12, 14
    // of p. On two plain loads the result would be out of order.
    code.raw(shuffleMacro("EVEN_HALVES", {0, 2, 8, 10, 4, 6, 12, 14}));
    code.raw(shuffleMacro("ODD_HALVES", {1, 3, 9, 11, 5, 7, 13, 15}));
    // FFTV_LOAD_RE_REVERSED hands over floats 12 to 15 with 4 to 7, and 8 to 11 with 0 to 3. These
    // lanes then pick floats 14, 12, 10, 8, 6, 4, 2, 0: the halves were exchanged by the loads,
    // and the shuffle only reverses inside them.
    code.raw(shuffleMacro("EVEN_HALVES_REVERSED", {2, 0, 10, 8, 6, 4, 14, 12}));
    code.raw(shuffleMacro("ODD_HALVES_REVERSED", {3, 1, 11, 9, 7, 5, 15, 13}));
    // Swaps the two pairs inside each half for FFTV_STORE_PAIRS_REVERSED. LOW_HALVES with pairs 0,
    // 1 and 4, 5 turns into 1, 0 and 5, 4; its low half is then stored at p + 12 and its high half
    // at p + 4, which completes the descending order.
    code.raw(shuffleMacro("PAIRS_EXCHANGED", {2, 3, 0, 1, 6, 7, 4, 5}, false));
  }
  // Lane 0 is written outside the loop because it needs neither a comma nor a stride. Here the
  // macro is one comma expression, while the intrinsics' version at these widths is a do-while
  // block with an array of its own, so generated code has to use FFTV_SCATTER as a statement.
  std::string scatter = "#define FFTV_SCATTER(a, s, v) ((a)[0] = (v)[0]";
  for (long l = 1; l < w; ++l) {
    // Breaks the line before lanes 4, 8 and 12. The backslash must be the last character before
    // the newline, or the define would end there.
    if (l % 4 == 0) scatter += ", \\\n\t";
    else scatter += ", ";
    // Lane 1 gets a plain s, which the square brackets already enclose; the others multiply, so s
    // is put in parentheses in case the argument is a sum. For l = 3 the text is (a)[3 * (s)] =
    // (v)[3].
    scatter += "(a)[" + (l == 1 ? std::string("s") : str(l) + " * (s)") + "] = (v)[" + str(l) + "]";
  }
  code.raw(scatter + ")\n");
}

// MSVC's answer of the CPU, asked once: AVX2 and FMA, and the AVX state
// saved by the system (XGETBV); the file's own, so that files in
// namespaces of their own each have one.
void emitCpuQuestion(CBuilder& code) {
  // FFTV_CPUID is set by the path choice only where intrinsics are used, the compiler does not
  // define __GNUC__ and FFTGEN_CPU_HAS_AVX2_FMA gives no answer. In other builds this whole block
  // drops out and FFTV_CHOSEN stays as the path choice defined it.
  code.line(0, "#if FFTV_PATH == 2 && defined(FFTV_CPUID)");
  code.line(0, "static int fftCpuHasAvx2Fma(void)");
  code.line(0, "{");
  // Holds 0 while nothing has been asked, 1 for no and 2 for yes, so that a no is remembered as
  // well. Two calls that both find 0 both ask the CPU and write the same value.
  code.line(1, "static volatile int known = 0;");
  code.line(1, "int info[4], has = 0;");
  code.line(1, "if (known != 0) return known == 2;");
  // Leaf 0 reports the highest leaf the CPU answers in info[0]. AVX2 is reported in leaf 7, so a
  // lower maximum ends the question with has still 0.
  code.line(1, "__cpuid(info, 0);");
  code.line(1, "if (info[0] >= 7) {");
  code.line(2, "__cpuid(info, 1);");
  // The array holds EAX, EBX, ECX and EDX in that order, so info[2] is ECX of leaf 1: bit 12 is
  // FMA, bit 27 OSXSAVE and bit 28 AVX. These tests must stay in front of _xgetbv, which is an
  // invalid instruction unless the system has turned on OSXSAVE; the && keeps it from running
  // then.
  code.line(2, "if ((info[2] & (1 << 12)) != 0 && (info[2] & (1 << 27)) != 0 && (info[2] & (1 << 28)) != 0 &&");
  // Bits 1 and 2 of XCR0 stand for the SSE and the AVX registers. Both must be set, hence the
  // comparison with 6: a nonzero test would also accept a system that saves only one of them, and
  // the upper halves of the vectors could be lost at a task switch.
  code.line(3, "(_xgetbv(0) & 6) == 6) {");
  // Leaf 7 has subleaves, so it needs the form that also sets ECX, here to 0. This call overwrites
  // info, which is why the bits of leaf 1 are tested before it.
  code.line(3, "__cpuidex(info, 7, 0);");
  code.line(3, "has = (info[1] & (1 << 5)) != 0;");
  code.line(2, "}");
  code.line(1, "}");
  // Stored only once the answer is complete, so that a call which finds a nonzero value can return
  // at once without asking.
  code.line(1, "known = has ? 2 : 1;");
  code.line(1, "return has;");
  code.line(0, "}");
  // The path choice left FFTV_CHOSEN without a definition of its own in this case. An #undef of a
  // name that is not defined does nothing, so the line holds either way.
  code.line(0, "#undef FFTV_CHOSEN");
  // Makes the answer an expression as in the other builds, so code that tests FFTV_CHOSEN need not
  // know where it comes from. The function has to be declared before the first place that expands
  // the macro.
  code.line(0, "#define FFTV_CHOSEN fftCpuHasAvx2Fma()");
  code.line(0, "#endif");
}

// The texts put in for the fields of kPathChoice. The widths are lane counts kept as text, since
// they are only pasted into defines. The members are views and own nothing, so what they point to
// must last until emitPathChoice returns; both callers pass literals.
struct PathChoice {
  std::string_view element, sse, narrow, avx2, avx512;
};

// Leaves two conditionals open at its end, FFTV_PATH and inside it FFTV_INTRINSICS, with the
// include of immintrin.h as the last line. What the caller writes next is therefore the
// intrinsics' part, and the caller must supply the #else and both #endif lines.
void emitPathChoice(CBuilder& code, const PathChoice& choice) {
  // Pairs each field with its text, braces included, so that the braces vanish with the field. A
  // new field in kPathChoice needs an entry here, or it would reach the generated file as it
  // stands.
  const std::pair<std::string_view, std::string_view> fields[] = {
      {"{element}", choice.element}, {"{sse}", choice.sse},     {"{narrow}", choice.narrow},
      {"{avx2}", choice.avx2},       {"{avx512}", choice.avx512},
  };
  for (std::string_view templateLine : kPathChoice) {
    // The table holds views of constant text, so a line is copied before it is changed.
    std::string line(templateLine);
    // Replaces the first place a field occurs in the line and no further one, so a line of the
    // table may name the same field only once. For doubles the line with {avx2} becomes "#define
    // FFTV_W 4", for floats "#define FFTV_W 8". Lines without a field go out unchanged.
    for (const auto& [field, value] : fields)
      if (size_t at = line.find(field); at != std::string::npos) line.replace(at, field.size(), value);
    code.raw(line);
  }
}

}  // namespace

// Writes the double file's macros with all conditionals closed again: kVectorMacros brings the
// #else of the intrinsics and the #endif lines for both conditionals the path choice leaves open.
// With FFTV_PATH 0 none of these macros exist, so generated code may use them only under a test of
// FFTV_PATH.
void emitVectorMacros(CBuilder& code) {
  // Doubles have 8 bytes, so 2, 4 and 8 lanes fill vectors of 16, 32 and 64 bytes. The same
  // numbers are tested as FFTV_W in kVectorMacros and listed in vectorWidths, and must change
  // together.
  emitPathChoice(code, {"doubles", "SSE2", "2", "4", "8"});
  // Values from FFTV_LOAD_PAIRED belong in FFTV_STORE_PAIRED_CONJUGATED. At width 4 they are held
  // as lanes 0, 2, 1, 3, so that FFTV_LO1 of a and b gives a0, b0, a1, b1 straight away. Given to
  // FFTV_STORE_PAIRS instead, pairs 1 and 2 would change places. At the other widths both forms
  // are the same, so a mix-up shows only at width 4.
  for (std::string_view line : kVectorMacros) code.raw(line);
}

// Differs from the double file in that the shuffles for the vector types are computed between two
// tables. kFloatIntrinsics stops inside the #else of FFTV_INTRINSICS, the loop adds the shuffles
// there, and kFloatVectorForms follows once that conditional is closed, as its loads and stores
// serve both kinds.
void emitFloatVectorMacros(CBuilder& code) {
  // Twice the lanes of the double file in vectors of the same bytes: 4, 8 and 16 floats of 4 bytes
  // each.
  emitPathChoice(code, {"floats", "SSE", "4", "8", "16"});
  for (std::string_view line : kFloatIntrinsics) code.raw(line);
  // The three widths become the branches of a single #if in the generated file, so the compiler
  // sees one set of shuffles. Width 4 has to come first because it writes the #if, and 16 last
  // because it writes the #else.
  for (long w : {4L, 8L, 16L}) {
    code.line(0, w == 4 ? "#if FFTV_W == 4" : w == 8 ? "#elif FFTV_W == 8" : "#else");
    emitFloatShuffles(code, w);
  }
  // Ends the choice between the widths; the #endif after it ends FFTV_INTRINSICS. FFTV_PATH stays
  // open until the last #endif in kFloatVectorForms.
  code.line(0, "#endif");
  code.line(0, "#endif");
  for (std::string_view line : kFloatVectorForms) code.raw(line);
}

// The float counterpart of emitVectorTypes, with the same type names and the same guard.
// withFloatVectorNames changes the guard's name along with the types; otherwise, in a C unit that
// has both files, the second would find the guard set and declare nothing.
void emitFloatVectorTypes(CBuilder& code) {
  code.line(0, "#if FFTV_PATH && (defined(__cplusplus) || !defined(FFTGEN_VECTOR_TYPES_DEFINED))");
  code.line(0, "#define FFTGEN_VECTOR_TYPES_DEFINED");
  code.line(0, "#if !defined(FFTV_INTRINSICS)");
  // vector_size counts bytes, hence 4 for each float: 32 bytes at FFTV_W 8.
  code.line(0, "typedef float fftv __attribute__((vector_size(4 * FFTV_W)));");
  // The type behind FFTV_LOAD and FFTV_STORE. Alignment 4 lets them work at any float's address,
  // where plain fftv would let the compiler assume the alignment of a whole vector; may_alias
  // allows the access whatever type the memory was declared with.
  code.line(0, "typedef float fftvu __attribute__((vector_size(4 * FFTV_W), aligned(4), may_alias));");
  // Half of a vector at FFTV_W 8, used by the macros that load one half twice or store the halves
  // apart. GCC's broadcast builtin takes a pointer to this type, and the loads and stores through
  // fftvhu need only a float's alignment.
  code.line(0, "typedef float fftvh __attribute__((vector_size(16)));");
  code.line(0, "typedef float fftvhu __attribute__((vector_size(16), aligned(4), may_alias));");
  // With intrinsics the path choice sets FFTV_W to the narrow or the AVX2 width and never to the
  // AVX-512 one, so two cases are enough. No unaligned type is needed here, as the intrinsics load
  // and store through plain pointers.
  code.line(0, "#elif FFTV_W == 4");
  code.line(0, "typedef __m128 fftv;");
  code.line(0, "#else");
  code.line(0, "typedef __m256 fftv;");
  code.line(0, "#endif");
  code.line(0, "#endif");
  emitCpuQuestion(code);
}

// Copies the text and changes a prefix only where an identifier begins: FFTV_W becomes FFTVF_W and
// fftvhu becomes fftvfhu, while FFTGEN_PORTABLE stays. Comments in the text are changed likewise.
// It must run only once over a text, because fftvf begins with fftv and would get a second f.
std::string withFloatVectorNames(const std::string& text) {
  // None of these prefixes is the beginning of another, so at most one can match at a place and
  // their order does not matter.
  static const struct {
    std::string_view from, to;
  } kNames[] = {{"FFTV_", "FFTVF_"}, {"fftv", "fftvf"}, {"FFTGEN_VECTOR_", "FFTGEN_VECTORF_"}};
  std::string out;
  // Room for one character more in every sixteen. This only saves reallocations; the string still
  // grows if the names are denser.
  out.reserve(text.size() + text.size() / 16);
  for (size_t at = 0; at < text.size();) {
    // Looks at the source text and not at the output, so a replacement just made has no influence.
    // After a match the character before the new position is the v or the underscore of the
    // prefix, which counts as part of a name, so the rest of the identifier is copied unchanged.
    // The cast is needed because isalnum is undefined for negative char values.
    const bool startsName =
        at == 0 || !(std::isalnum(static_cast<unsigned char>(text[at - 1])) || text[at - 1] == '_');
    bool renamed = false;
    // Near the end of the text compare sees fewer characters than the prefix has, which counts as
    // unequal, so no length check is needed.
    if (startsName)
      for (const auto& name : kNames)
        if (text.compare(at, name.from.size(), name.from) == 0) {
          out += name.to;
          at += name.from.size();
          renamed = true;
          break;
        }
    // Moves on by one character when nothing matched; a match has already moved past its prefix.
    // Every turn therefore advances and the loop ends.
    if (!renamed) out += text[at++];
  }
  return out;
}

// The vector types are names in the scope the file is included into, unlike
// the macros: C++ may repeat a typedef of the same type, so each file of a
// C++ unit declares them where it stands (files in namespaces of their own
// each get theirs); C may not, so there the first file alone declares them.
void emitVectorTypes(CBuilder& code) {
  // FFTV_PATH and FFTV_W are read here, so the macros must already stand in the file. Were they
  // missing, the preprocessor would take FFTV_PATH for 0 and leave the types out without a
  // message.
  code.line(0, "#if FFTV_PATH && (defined(__cplusplus) || !defined(FFTGEN_VECTOR_TYPES_DEFINED))");
  code.line(0, "#define FFTGEN_VECTOR_TYPES_DEFINED");
  code.line(0, "#if !defined(FFTV_INTRINSICS)");
  // 8 bytes for each double, so 16, 32 or 64 bytes for a vector.
  code.line(0, "typedef double fftv __attribute__((vector_size(8 * FFTV_W)));");
  // As in the float file, the type for loads and stores at any element's address, here with a
  // double's alignment of 8.
  code.line(0, "typedef double fftvu __attribute__((vector_size(8 * FFTV_W), aligned(8), may_alias));");
  code.line(0, "typedef double fftvh __attribute__((vector_size(16)));");
  code.line(0, "typedef double fftvhu __attribute__((vector_size(16), aligned(8), may_alias));");
  // Only the 8-wide build has the four-lane types: the FFTVQ_ macros use them for a remainder of 4
  // to 7 lanes that does not fill a vector of 8.
  code.line(0, "#if FFTV_W == 8");
  code.line(0, "typedef double fftvq __attribute__((vector_size(32)));");
  code.line(0, "typedef double fftvqu __attribute__((vector_size(32), aligned(8), may_alias));");
  code.line(0, "#endif");
  code.line(0, "#elif FFTV_W == 2");
  code.line(0, "typedef __m128d fftv;");
  code.line(0, "#else");
  code.line(0, "typedef __m256d fftv;");
  code.line(0, "#endif");
  code.line(0, "#endif");
  // Outside the guard of the types, as it has a condition of its own and is needed even where an
  // earlier file in a C unit has declared the types.
  emitCpuQuestion(code);
}

// Defines the stores that go past the cache, and their fence, if the plan has a stage that uses
// them. The conditions it writes test FFTV_PATH and FFTV_W at that point, so it has to come after
// emitVectorMacros.
void emitStreamedStores(CBuilder& code, const FastPlan& fast) {
  // One marked stage is enough, whether in the main plan or in the stages of one of its chirps.
  // The macros serve the whole file, so both places are searched before deciding.
  bool streamed = false;
  for (const FastStage& s : fast.stages) streamed = streamed || s.streamed;
  for (const ChirpPlan& chirp : fast.chirps)
    for (const FastStage& s : chirp.stages) streamed = streamed || s.streamed;
  // A plan without such a stage gets none of these macros, so code that uses them may be written
  // only for stages with streamed set.
  if (!streamed) return;
  // Doubles only (see markStreamed).
  assert(!fast.singlePrecision);
  // The real streamed stores are only for 64-byte vectors in the compilers' own vector types. Both
  // forms need p aligned to 64 bytes, unlike FFTV_STORE, which takes any double's address.
  code.line(0, "#if FFTV_PATH && !defined(FFTV_INTRINSICS) && FFTV_W == 8 && defined(__AVX512F__)");
  code.line(0, "#if defined(__clang__)");
  code.line(0, "#define FFTV_STORE_STREAMED(p, v) __builtin_nontemporal_store((v), (fftv *)(void *)(p))");
  code.line(0, "#else");
  code.line(0, "#define FFTV_STORE_STREAMED(p, v) __builtin_ia32_movntpd512((double *)(void *)(p), (v))");
  code.line(0, "#endif");
  // Streamed stores are weakly ordered, so another thread could see a later ordinary store before
  // them. The fence puts them in front of the stores that follow, and belongs after the last
  // streamed store of a loop.
  code.line(0, "#define FFTV_STREAMED_FENCE() __builtin_ia32_sfence()");
  // The other vector builds get plain stores and an empty fence under the same names, so generated
  // code can use one form at every width. The portable path gets neither macro.
  code.line(0, "#elif FFTV_PATH");
  code.line(0, "#define FFTV_STORE_STREAMED(p, v) FFTV_STORE(p, v)");
  code.line(0, "#define FFTV_STREAMED_FENCE() ((void)0)");
  code.line(0, "#endif");
}

// Lists the widths from widest to narrowest, each with the targets that use it. The numbers are
// written by hand and not read from the macros, so they must agree with what emitVectorMacros and
// emitFloatVectorMacros pass to emitPathChoice.
std::vector<VectorWidth> vectorWidths(const FastPlan& fast) {
  // As kPathChoice defines FFTV_W: each target's own width, or on x86
  // without AVX2 the AVX2 version where the CPU has it, in GCC's and Clang's
  // vector types or, with MSVC, in intrinsics.
  if (fast.singlePrecision)
    return {
        {16, "AVX-512"},
        {8, "AVX2 and FMA, or chosen at run time on other x86; MSVC in intrinsics"},
        {4, "SSE2 with FFTGEN_NO_CPU_CHECK, AArch64"},
    };
  // The double widths, half the float ones for the same targets: 8 doubles fill the same 64 bytes
  // as 16 floats.
  return {
      {8, "AVX-512"},
      {4, "AVX2 and FMA, or chosen at run time on other x86; MSVC in intrinsics"},
      {2, "SSE2 with FFTGEN_NO_CPU_CHECK, AArch64"},
  };
}
