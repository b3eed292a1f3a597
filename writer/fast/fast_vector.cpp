#include <string_view>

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
// they need none.
const std::string_view kVectorMacros[] = {
    "/* The vector path: FFTV_W doubles at a time in GCC's and Clang's vector\n",
    "   types, the width from the target. Where the target has no AVX2, the file\n",
    "   carries a version built for AVX2 and FMA and takes it on a CPU that has\n",
    "   them. FFTGEN_PORTABLE keeps to the portable C, FFTGEN_NO_CPU_CHECK to the\n",
    "   target's own width; FFTGEN_CPU_HAS_AVX2_FMA, an expression, stands in for\n",
    "   the CPU's answer. */\n",
    "#if (defined(_WIN32) || defined(__CYGWIN__)) && defined(__GNUC__) && !defined(__clang__)\n",
    "#define FFTV_REALIGN __attribute__((optimize(\"no-asynchronous-unwind-tables\", \"no-unwind-tables\")))\n",
    "#else\n",
    "#define FFTV_REALIGN\n",
    "#endif\n",
    "#if defined(FFTGEN_PORTABLE) || !(defined(__clang__) || (defined(__GNUC__) && __GNUC__ >= 12))\n",
    "#define FFTV_PATH 0\n",
    "#elif defined(__i386__) && !defined(__SSE2_MATH__)\n",
    "#define FFTV_PATH 0\n",
    "#elif defined(__AVX512F__)\n",
    "#define FFTV_PATH 1\n",
    "#define FFTV_W 8\n",
    "#define FFTV_TARGET FFTV_REALIGN\n",
    "#elif defined(__AVX2__) && defined(__FMA__)\n",
    "#define FFTV_PATH 1\n",
    "#define FFTV_W 4\n",
    "#define FFTV_TARGET FFTV_REALIGN\n",
    "#elif (defined(__x86_64__) || defined(__i386__)) && !defined(FFTGEN_NO_CPU_CHECK)\n",
    "#define FFTV_PATH 2\n",
    "#define FFTV_W 4\n",
    "#define FFTV_TARGET __attribute__((target(\"avx2,fma\"))) FFTV_REALIGN\n",
    "#ifdef FFTGEN_CPU_HAS_AVX2_FMA\n",
    "#define FFTV_CHOSEN (FFTGEN_CPU_HAS_AVX2_FMA)\n",
    "#else\n",
    "#define FFTV_CHOSEN (__builtin_cpu_supports(\"avx2\") && __builtin_cpu_supports(\"fma\"))\n",
    "#endif\n",
    "#elif defined(__SSE2__) || defined(__aarch64__)\n",
    "#define FFTV_PATH 1\n",
    "#define FFTV_W 2\n",
    "#else\n",
    "#define FFTV_PATH 0\n",
    "#endif\n",
    "#if FFTV_PATH\n",
    "#ifndef FFTV_TARGET\n",
    "#define FFTV_TARGET\n",
    "#endif\n",
    "#define FFTV_LOAD(p) (*(const fftvu *)(const void *)(p))\n",
    "#define FFTV_STORE(p, v) (*(fftvu *)(void *)(p) = (v))\n",
    "#define FFTV_ZERO (__extension__ (fftv){0})\n",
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
    "#define FFTV_LOW(a, b) __builtin_shufflevector(a, b, 0, 4, 1, 5)\n",
    "#define FFTV_HIGH(a, b) __builtin_shufflevector(a, b, 2, 6, 3, 7)\n",
    "#define FFTV_SCATTER(a, s, v) ((a)[0] = (v)[0], (a)[s] = (v)[1], (a)[2 * (s)] = (v)[2], \\\n",
    "\t(a)[3 * (s)] = (v)[3])\n",
    "#define FFTV_EVEN_REVERSED(a, b) __builtin_shufflevector(a, b, 6, 4, 2, 0)\n",
    "#define FFTV_ODD_REVERSED(a, b) __builtin_shufflevector(a, b, 7, 5, 3, 1)\n",
    "#define FFTV_LOW_REVERSED(a, b) __builtin_shufflevector(a, b, 3, 7, 2, 6)\n",
    "#define FFTV_HIGH_REVERSED(a, b) __builtin_shufflevector(a, b, 1, 5, 0, 4)\n",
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
    "#if FFTV_W == 4\n",
    "/* Two doubles from p in both halves (a load, no shuffle); the low half of\n",
    "   a with the high half of b (a blend). */\n",
    "#ifdef __clang__\n",
    "#define FFTV_HALF_TWICE(p) __builtin_shufflevector(*(const fftvhu *)(const void *)(p), \\\n",
    "\t*(const fftvhu *)(const void *)(p), 0, 1, 0, 1)\n",
    "#define FFTV_LOW_HIGH(a, b) __builtin_shufflevector(a, b, 0, 1, 6, 7)\n",
    "#else\n",
    "#define FFTV_HALF_TWICE(p) __builtin_ia32_vbroadcastf128_pd256((const fftvh *)(const void *)(p))\n",
    "#define FFTV_LOW_HIGH(a, b) __builtin_ia32_blendpd256(a, b, 12)\n",
    "#endif\n",
    "/* The pairs at l and h as one vector: loads and a blend, so that the\n",
    "   interleaved and reversed loads below cross no half of a vector. */\n",
    "#define FFTV_HALVES(l, h) FFTV_LOW_HIGH(FFTV_HALF_TWICE(l), FFTV_HALF_TWICE(h))\n",
    "#define FFTV_SWAP_PAIRS(v) __builtin_shufflevector(v, v, 1, 0, 3, 2)\n",
    "#define FFTV_LOAD_REVERSED(p) FFTV_SWAP_PAIRS(FFTV_HALVES((p) + 2, p))\n",
    "#define FFTV_LOAD_RE(p) FFTV_LO1(FFTV_HALVES(p, (p) + 4), FFTV_HALVES((p) + 2, (p) + 6))\n",
    "#define FFTV_LOAD_IM(p) FFTV_HI1(FFTV_HALVES(p, (p) + 4), FFTV_HALVES((p) + 2, (p) + 6))\n",
    "#define FFTV_LOAD_RE_REVERSED(p) FFTV_LO1(FFTV_HALVES((p) + 6, (p) + 2), FFTV_HALVES((p) + 4, p))\n",
    "#define FFTV_LOAD_IM_REVERSED(p) FFTV_HI1(FFTV_HALVES((p) + 6, (p) + 2), FFTV_HALVES((p) + 4, p))\n",
    "/* Pairs stored: each half of a vector interleaved, then the halves\n",
    "   exchanged, two shuffles that cross them for two vectors. */\n",
    "#define FFTV_STORE_PAIRS(p, a, b) \\\n",
    "\t(FFTV_STORE((p), FFTV_LO2(FFTV_LO1(a, b), FFTV_HI1(a, b))), \\\n",
    "\t FFTV_STORE((p) + 4, FFTV_HI2(FFTV_LO1(a, b), FFTV_HI1(a, b))))\n",
    "#define FFTV_STORE_PAIRS_REVERSED(p, a, b) \\\n",
    "\t(FFTV_STORE((p), FFTV_HI2(FFTV_HI1(a, b), FFTV_LO1(a, b))), \\\n",
    "\t FFTV_STORE((p) + 4, FFTV_LO2(FFTV_HI1(a, b), FFTV_LO1(a, b))))\n",
    "#else\n",
    "#define FFTV_LOAD_REVERSED(p) FFTV_REVERSE(FFTV_LOAD(p))\n",
    "#define FFTV_LOAD_RE(p) FFTV_EVEN(FFTV_LOAD(p), FFTV_LOAD((p) + FFTV_W))\n",
    "#define FFTV_LOAD_IM(p) FFTV_ODD(FFTV_LOAD(p), FFTV_LOAD((p) + FFTV_W))\n",
    "#define FFTV_LOAD_RE_REVERSED(p) FFTV_EVEN_REVERSED(FFTV_LOAD(p), FFTV_LOAD((p) + FFTV_W))\n",
    "#define FFTV_LOAD_IM_REVERSED(p) FFTV_ODD_REVERSED(FFTV_LOAD(p), FFTV_LOAD((p) + FFTV_W))\n",
    "#define FFTV_STORE_PAIRS(p, a, b) \\\n",
    "\t(FFTV_STORE((p), FFTV_LOW(a, b)), FFTV_STORE((p) + FFTV_W, FFTV_HIGH(a, b)))\n",
    "#define FFTV_STORE_PAIRS_REVERSED(p, a, b) \\\n",
    "\t(FFTV_STORE((p), FFTV_LOW_REVERSED(a, b)), FFTV_STORE((p) + FFTV_W, FFTV_HIGH_REVERSED(a, b)))\n",
    "#endif\n",
    "#define FFTV_STORE_REVERSED(p, v) FFTV_STORE(p, FFTV_REVERSE(v))\n",
    "#endif\n",
    "\n",
};

}  // namespace

void emitVectorMacros(CBuilder& code) {
  for (std::string_view line : kVectorMacros) code.raw(line);
}

// The vector types are names in the scope the file is included into, unlike
// the macros: C++ may repeat a typedef of the same type, so each file of a
// C++ unit declares them where it stands (files in namespaces of their own
// each get theirs); C may not, so there the first file alone declares them.
void emitVectorTypes(CBuilder& code) {
  code.line(0, "#if FFTV_PATH && (defined(__cplusplus) || !defined(FFTGEN_VECTOR_TYPES_DEFINED))");
  code.line(0, "#define FFTGEN_VECTOR_TYPES_DEFINED");
  code.line(0, "typedef double fftv __attribute__((vector_size(8 * FFTV_W)));");
  code.line(0, "typedef double fftvu __attribute__((vector_size(8 * FFTV_W), aligned(8), may_alias));");
  code.line(0, "typedef double fftvh __attribute__((vector_size(16)));");
  code.line(0, "typedef double fftvhu __attribute__((vector_size(16), aligned(8), may_alias));");
  code.line(0, "#endif");
}
