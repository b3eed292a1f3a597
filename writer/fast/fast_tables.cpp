#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "text/japanese_texts.h"
#include "writer/fast/fast_sections.h"

namespace {

// exp(-2 pi i t / n) in double arithmetic alone, so that the tables are the
// same whatever long double is: the octant from integers (q quarter turns
// and r/(4n) of a turn, |r| <= n/2, so |angle| <= pi/4), the angle pi r/(2n)
// as a double a and the rest b of it, the roots cos a - b sin a and
// sin a + b cos a. pi/(2n) is carried to twice a double's precision: its
// high half (fftHigh: 26 bits, the low ones cleared through a union, so that
// its product with a count below 2^26 or with another high half is exact)
// and the rest of it, the
// rounding of the division found by exact products. a is stored through a
// volatile so that it is rounded to a double where arithmetic is wider (x87)
// before b is taken from it.
const std::string_view kUnitRoot[] = {
    "static double fftHigh(double x)\n",
    "{\n",
    "\tunion {\n",
    "\t\tdouble value;\n",
    "\t\tunsigned long long bits;\n",
    "\t} high;\n",
    "\thigh.value = x;\n",
    "\thigh.bits &= ~0x7FFFFFFull;\n",
    "\treturn high.value;\n",
    "}\n\n",
    "static void fftUnitRoot(long t, long n, double *pRe, double *pIm)\n",
    "{\n",
    "\tlong q, r;\n",
    "\tdouble d, u, uh, ul, ur, x, y, b, c, s, cb, sb;\n",
    "\tvolatile double a;\n",
    "\tt %= n;\n",
    "\tq = (4 * t + n / 2) / n;\n",
    "\tr = 4 * t - q * n;\n",
    "\td = 2.0 * (double)n;\n",
    "\tu = 3.141592653589793116 / d;\n",
    "\tuh = fftHigh(u);\n",
    "\tul = u - uh;\n",
    "\tur = ((3.141592653589793116 - uh * d) - ul * d + 1.2246467991473532e-16) / d;\n",
    "\tx = (double)r * uh;\n",
    "\ty = (double)r * ul;\n",
    "\ta = x + y;\n",
    "\tb = ((x - a) + y) + (double)r * ur;\n",
    "\tc = cos(a);\n",
    "\ts = sin(a);\n",
    "\tcb = c - b * s;\n",
    "\tsb = s + b * c;\n",
    "\tswitch (q & 3) {\n",
    "\tcase 0: *pRe = cb; *pIm = -sb; break;\n",
    "\tcase 1: *pRe = -sb; *pIm = -cb; break;\n",
    "\tcase 2: *pRe = -cb; *pIm = sb; break;\n",
    "\tdefault: *pRe = sb; *pIm = cb; break;\n",
    "\t}\n",
    "}\n\n",
};

// The kernel's transform is made once by a plain mixed-radix transform in
// double-double arithmetic (each value h + l, |l| below half an ulp of h;
// complex values as four doubles: re h, re l, im h, im l) over the roots of
// M, which rounded to double once at the end adds no error of its own to the
// transforms that use it. Products are of halves, exact but the last and
// so the same whether or not the compiler fuses a product into an addition;
// sums by exact two-sums, which use no products. A quarter turn (the roots
// of radix 4 and 2 inside a stage, exact in the table) only moves and negates
// parts. Its radices are 4, 2, 3 and 5 while they divide what is left, else
// (a Rader kernel's length with a larger prime factor) the smallest prime
// factor, each stage a plain DFT of its radix; the line that finds that
// factor is printed only where a length needs it (kLargerRadices).
constexpr std::string_view kLargerRadices = "\t\twhile (L % r != 0) r += 2;\n";
const std::string_view kPreciseTransform[] = {
    "static void fftTimes(const double *x, double c, double *pY)\n",
    "{\n",
    "\tdouble xh = fftHigh(x[0]), xl = x[0] - xh, ch = fftHigh(c), cl = c - ch;\n",
    "\tdouble a = xh * ch, b = xh * cl + xl * ch, e = xl * cl + x[1] * c, p = a + (b + e);\n",
    "\tpY[0] = p;\n",
    "\tpY[1] = ((a - p) + b) + e;\n",
    "}\n\n",
    "static void fftAdd(double *pSum, const double *x)\n",
    "{\n",
    "\tdouble h = pSum[0] + x[0], v = h - pSum[0];\n",
    "\tdouble e = ((pSum[0] - (h - v)) + (x[0] - v)) + (pSum[1] + x[1]);\n",
    "\tpSum[0] = h + e;\n",
    "\tpSum[1] = e - (pSum[0] - h);\n",
    "}\n\n",
    "static void fftTurnAdd(double *pSum, const double *x, double c, double s)\n",
    "{\n",
    "\tdouble t[2];\n",
    "\tif (s == 0.0 && (c == 1.0 || c == -1.0)) {\n",
    "\t\tt[0] = c * x[0];\n",
    "\t\tt[1] = c * x[1];\n",
    "\t\tfftAdd(pSum, t);\n",
    "\t\tt[0] = c * x[2];\n",
    "\t\tt[1] = c * x[3];\n",
    "\t\tfftAdd(pSum + 2, t);\n",
    "\t\treturn;\n",
    "\t}\n",
    "\tif (c == 0.0 && (s == 1.0 || s == -1.0)) {\n",
    "\t\tt[0] = -s * x[2];\n",
    "\t\tt[1] = -s * x[3];\n",
    "\t\tfftAdd(pSum, t);\n",
    "\t\tt[0] = s * x[0];\n",
    "\t\tt[1] = s * x[1];\n",
    "\t\tfftAdd(pSum + 2, t);\n",
    "\t\treturn;\n",
    "\t}\n",
    "\tfftTimes(x, c, t);\n",
    "\tfftAdd(pSum, t);\n",
    "\tfftTimes(x + 2, -s, t);\n",
    "\tfftAdd(pSum, t);\n",
    "\tfftTimes(x, s, t);\n",
    "\tfftAdd(pSum + 2, t);\n",
    "\tfftTimes(x + 2, c, t);\n",
    "\tfftAdd(pSum + 2, t);\n",
    "}\n\n",
    "static double fftDivide(const double *x, double d)\n",
    "{\n",
    "\tdouble q = x[0] / d, qh = fftHigh(q);\n",
    "\treturn q + (((x[0] - qh * d) - (q - qh) * d) + x[1]) / d;\n",
    "}\n\n",
    "static void fftPreciseTransform(long M, double *x, double *y, const double *cr, const double *ci)\n",
    "{\n",
    "\tlong L = M, S = 1, r, m, p, q, k, j, e, stages = 0;\n",
    "\tdouble *t;\n",
    "\twhile (L > 1) {\n",
    "\t\tr = L % 4 == 0 ? 4 : L % 2 == 0 ? 2 : L % 3 == 0 ? 3 : 5;\n",
    kLargerRadices,
    "\t\tm = L / r;\n",
    "\t\tfor (p = 0; p < m; p++)\n",
    "\t\t\tfor (q = 0; q < S; q++)\n",
    "\t\t\t\tfor (k = 0; k < r; k++) {\n",
    "\t\t\t\t\tdouble sum[4] = {0.0, 0.0, 0.0, 0.0}, *pOut = y + 4 * (q + S * (r * p + k));\n",
    "\t\t\t\t\tfor (j = 0; j < r; j++) {\n",
    "\t\t\t\t\t\te = (j * k % r) * (M / r);\n",
    "\t\t\t\t\t\tfftTurnAdd(sum, x + 4 * (q + S * (p + m * j)), cr[e], ci[e]);\n",
    "\t\t\t\t\t}\n",
    "\t\t\t\t\te = p * k * (M / L);\n",
    "\t\t\t\t\tpOut[0] = pOut[1] = pOut[2] = pOut[3] = 0.0;\n",
    "\t\t\t\t\tfftTurnAdd(pOut, sum, cr[e], ci[e]);\n",
    "\t\t\t\t}\n",
    "\t\tt = x; x = y; y = t;\n",
    "\t\tL = m;\n",
    "\t\tS *= r;\n",
    "\t\tstages++;\n",
    "\t}\n",
    "\tif (stages % 2 == 1)\n",
    "\t\tfor (j = 0; j < 4 * M; j++) y[j] = x[j];\n",
    "}\n\n",
};

// The kernel's buffer of M double-double values x (zeroed) and the unit
// roots cr, ci of M, in the block pBuffer of 10 M doubles.
void emitKernelBuffers(CBuilder& code, long M) {
  const std::string Ms = str(M);
  code.line(2, "x = pBuffer;");
  code.line(2, std::string("cr = pBuffer + ") + str(8 * M) + ";");
  code.line(2, std::string("ci = pBuffer + ") + str(9 * M) + ";");
  code.line(2, "for (j = 0; j < " + Ms + "; j++) fftUnitRoot(j, " + Ms + ", &cr[j], &ci[j]);");
  code.line(2, std::string("for (j = 0; j < ") + str(4 * M) + "; j++) x[j] = 0.0;");
}

// x transformed in double-double, divided by M and rounded once into the
// kernel's table; then the block is freed.
void emitKernelTransform(CBuilder& code, const std::string& kernel, long M, bool single) {
  const std::string Ms = str(M);
  code.line(2, std::string("fftPreciseTransform(") + Ms + ", x, pBuffer + " + str(4 * M) +
                   ", cr, ci);");
  code.line(2, "for (j = 0; j < " + Ms + "; j++) {");
  const std::string round = single ? "(float)" : "";
  code.line(3, kernel + "Re[j] = " + round + "fftDivide(x + 4 * j, " + Ms + ".0);");
  code.line(3, kernel + "Im[j] = " + round + "fftDivide(x + 4 * j + 2, " + Ms + ".0);");
  code.line(2, "}");
  code.line(2, "free(pBuffer);");
}

// The chirp conj c[j] = exp(-i pi j^2 / p), from j^2 reduced modulo 2p, and
// the transform of the kernel c[j] (at j and M-j) divided by M, computed in
// memory of its own: without it the tables are not made.
void emitChirpTables(CBuilder& code, const ChirpPlan& chirp, bool single) {
  const long r = chirp.prime, M = chirp.length;
  const std::string table = std::string("fftChirp") + str(r);
  const std::string kernel = std::string("fftKernel") + str(r);
  const std::string Ms = str(M);
  code.line(1, "{");
  code.line(2, "long j, t = 0;");
  code.line(2, "double *pBuffer = (double *)malloc(10 * " + Ms + " * sizeof(double));");
  code.line(2, "double *x, *cr, *ci;");
  code.line(2, "if (pBuffer == NULL) return 0;");
  if (!single) {
    code.line(2, std::string("for (j = 0; j < ") + str(r) + "; j++) {");
    code.line(3, std::string("fftUnitRoot(t, ") + str(2 * r) + ", &" + table + "Re[j], &" + table +
                     "Im[j]);");
    code.line(3, std::string("t = (t + 2 * j + 1) % ") + str(2 * r) + ";");
    code.line(2, "}");
  }
  emitKernelBuffers(code, M);
  code.line(2, std::string("for (j = 0; j < ") + str(r) + "; j++) {");
  // In floats the chirp is made in doubles, kept in the kernel's sums at
  // full precision and rounded once into its table.
  const std::string re = single ? "c" : table + "Re[j]", im = single ? "s" : table + "Im[j]";
  if (single) {
    code.line(3, "double c, s;");
    code.line(3, std::string("fftUnitRoot(t, ") + str(2 * r) + ", &c, &s);");
    code.line(3, std::string("t = (t + 2 * j + 1) % ") + str(2 * r) + ";");
    code.line(3, table + "Re[j] = (float)c;");
    code.line(3, table + "Im[j] = (float)s;");
  }
  code.line(3, "x[4 * j] = " + re + ";");
  code.line(3, "x[4 * j + 2] = -" + im + ";");
  code.line(3, "if (j > 0) {");
  code.line(4, "x[4 * (" + Ms + " - j)] = " + re + ";");
  code.line(4, "x[4 * (" + Ms + " - j) + 2] = -" + im + ";");
  code.line(3, "}");
  code.line(2, "}");
  emitKernelTransform(code, kernel, M, single);
  code.line(1, "}");
}

// Rader's gather g^j and scatter g^-j modulo p, and the transform of the
// kernel W^(g^-j) divided by M = p-1, computed in memory of its own.
void emitRaderTables(CBuilder& code, const ChirpPlan& rader, bool single) {
  const long r = rader.prime, M = rader.length;
  const std::string gather = std::string("fftRaderIn") + str(r), scatter = std::string("fftRaderOut") + str(r);
  const std::string kernel = std::string("fftKernel") + str(r);
  const std::string Ms = str(M);
  code.line(1, "{");
  code.line(2, "long j, t = 1;");
  code.line(2, "double *pBuffer = (double *)malloc(10 * " + Ms + " * sizeof(double));");
  code.line(2, "double *x, *cr, *ci;");
  code.line(2, "if (pBuffer == NULL) return 0;");
  code.line(2, "for (j = 0; j < " + Ms + "; j++) {");
  code.line(3, gather + "[j] = t;");
  code.line(3, "t = t * " + str(static_cast<long>(rader.root)) + " % " + str(r) + ";");
  code.line(2, "}");
  code.line(2, "for (j = 0; j < " + Ms + "; j++) " + scatter + "[j] = " + gather + "[(" + Ms + " - j) % " + Ms + "];");
  emitKernelBuffers(code, M);
  code.line(2, "for (j = 0; j < " + Ms + "; j++) fftUnitRoot(" + scatter + "[j], " + str(r) +
                   ", &x[4 * j], &x[4 * j + 2]);");
  emitKernelTransform(code, kernel, M, single);
  code.line(1, "}");
}

// fftMake: the tables of the stages, the real split and the chirps;
// returns 0 when memory for a chirp's kernel is not to be had.
void emitMake(CBuilder& code, const FastPlan& fast, size_t twiddledStages) {
  code.line(0, "static int fftMake(void)");
  code.line(0, "{");
  // i runs over the stages' and the pairs' tables; a count of a single
  // stage (2, 3, 7) has neither.
  if (twiddledStages > 0 || fast.packed) code.line(1, "long i;");
  // Nor do they need the unit roots, which only twiddler then uses: a file
  // after the first in a translation unit has no twiddler of its own.
  if (twiddledStages == 0 && !fast.packed && fast.chirps.empty()) code.line(1, "(void)fftUnitRoot;");
  if (twiddledStages > 0) {
    code.line(1, std::string("for (i = 0; i < ") + str(static_cast<long>(twiddledStages)) +
                     "; i++) {");
    code.line(2, "long r = fftStages[i][0], L = fftStages[i][1], m = L / r, k, p;");
    code.line(2, std::string(realType(fast)) + " *pRe = fftTwiddleRe + fftStages[i][2];");
    code.line(2, std::string(realType(fast)) + " *pIm = fftTwiddleIm + fftStages[i][2];");
    code.line(2, "for (k = 1; k < r; k++)");
    if (fast.singlePrecision) {
      code.line(3, "for (p = 0; p < m; p++, pRe++, pIm++) {");
      code.line(4, "double c, s;");
      code.line(4, "fftUnitRoot(p * k, L, &c, &s);");
      code.line(4, "*pRe = (float)c;");
      code.line(4, "*pIm = (float)s;");
      code.line(3, "}");
    } else {
      code.line(3, "for (p = 0; p < m; p++, pRe++, pIm++) fftUnitRoot(p * k, L, pRe, pIm);");
    }
    code.line(1, "}");
  }
  if (fast.packed) {
    const std::string n = str(fast.length);
    code.line(1, "for (i = 0; i < " + n + "; i++) {");
    code.line(2, "double c, s;");
    code.line(2, std::string("fftUnitRoot(i, ") + str(fast.pointCount) + ", &c, &s);");
    const bool single = fast.singlePrecision;
    code.line(2, std::string("fftPackRe[i] = ") + (single ? "(float)(0.5 * s);" : "0.5 * s;"));
    code.line(2, std::string("fftPackIm[i] = ") + (single ? "(float)(-0.5 * c);" : "-0.5 * c;"));
    code.line(1, "}");
  }
  for (const ChirpPlan& chirp : fast.chirps) {
    if (chirp.root != 0)
      emitRaderTables(code, chirp, fast.singlePrecision);
    else
      emitChirpTables(code, chirp, fast.singlePrecision);
  }
  code.line(1, "return 1;");
  code.line(0, "}");
  code.line(0, "");
}

// fftReady: whether the tables are made, making them in the first call
// that finds them missing while any other waits, giving its CPU away at each
// look; a failure leaves them to the next call.
void emitReady(CBuilder& code) {
  code.line(0, "static FFTGEN_ONCE_TYPE fftMade;");
  code.line(0, "");
  code.line(0, "static int fftReady(void)");
  code.line(0, "{");
  code.line(1, "int state;");
  code.line(1, "while ((state = (int)FFTGEN_ONCE_LOAD(&fftMade)) != 2) {");
  code.line(2, "if (state == 0 && FFTGEN_ONCE_CLAIM(&fftMade)) {");
  code.line(3, "int ok = fftMake();");
  code.line(3, "FFTGEN_ONCE_STORE(&fftMade, ok ? 2 : 0);");
  code.line(3, "if (!ok) return 0;");
  code.line(2, "} else {");
  code.line(3, "FFTGEN_ONCE_WAIT();");
  code.line(2, "}");
  code.line(1, "}");
  code.line(1, "return 1;");
  code.line(0, "}");
  code.line(0, "");
}

// twiddler: the caller's N roots, nothing else, so that any file's twiddler
// serves every count; defined once in a translation unit, and so that the
// linker keeps one of several files' definitions (FFTV_ONE_OF): weak on ELF
// and Mach-O; on Windows, where a weak definition in one object does not
// answer a call from another, in a section of its own marked as one of which
// the linker keeps the first (GCC and Clang for MinGW: FFTV_LINK_ONCE inside
// the function, which therefore is never inlined or cloned into another
// section), and MSVC's extern __inline, which every object defines that way.
// Compiled as C++, the file defines it under C++'s name and C's (in a
// namespace of its own, where C's name may stand beside C++'s), C's once in a
// translation unit whatever namespaces the files are in.
const std::string_view kTwiddlerLinkage[] = {
    "#if defined(_MSC_VER) && !defined(__GNUC__)\n",
    "#define FFTV_ONE_OF(name) extern __inline\n",
    "#elif (defined(_WIN32) || defined(__CYGWIN__)) && defined(__clang__)\n",
    "#define FFTV_ONE_OF(name) __attribute__((section(\".text$\" name), noinline))\n",
    "#elif (defined(_WIN32) || defined(__CYGWIN__)) && defined(__GNUC__)\n",
    "#define FFTV_ONE_OF(name) __attribute__((section(\".text$\" name), noinline, noclone))\n",
    "#elif defined(__GNUC__) && !defined(_WIN32) && !defined(__CYGWIN__)\n",
    "#define FFTV_ONE_OF(name) __attribute__((weak))\n",
    "#else\n",
    "#define FFTV_ONE_OF(name)\n",
    "#endif\n",
    "#if (defined(_WIN32) || defined(__CYGWIN__)) && defined(__GNUC__)\n",
    "#define FFTV_LINK_ONCE __asm__(\".linkonce discard\");\n",
    "#else\n",
    "#define FFTV_LINK_ONCE\n",
    "#endif\n",
};

void emitTwiddlerDefinition(CBuilder& code, const std::string& section, bool single = false) {
  code.line(0, "FFTV_ONE_OF(\"" + section + "\")");
  code.line(0, single ? "void twiddlerf(long N, COMPLEXF *pCache)" : "void twiddler(long N, COMPLEX *pCache)");
  code.line(0, "{");
  code.line(1, "long i;");
  code.line(1, "FFTV_LINK_ONCE");
  if (single) {
    code.line(1, "for (i = 0; i < N; i++) {");
    code.line(2, "double c, s;");
    code.line(2, "fftUnitRoot(i, N, &c, &s);");
    code.line(2, "pCache[i].re = (float)c;");
    code.line(2, "pCache[i].im = (float)s;");
    code.line(1, "}");
  } else {
    code.line(1, "for (i = 0; i < N; i++) fftUnitRoot(i, N, &pCache[i].re, &pCache[i].im);");
  }
  code.line(0, "}");
}

// twiddlerf, the float file's twiddler: the roots in doubles, each rounded
// once; defined once a unit and once a program as twiddler is.
void emitFloatTwiddler(CBuilder& code) {
  code.raw(jp::kTwiddlerComment);
  emitOnceInUnit(code, "FFTGEN_TWIDDLERF_DEFINED", [&] {
    for (std::string_view line : kTwiddlerLinkage) code.raw(line);
    code.line(0, "#ifdef __cplusplus");
    emitTwiddlerDefinition(code, "twiddlerf_cxx", true);
    code.line(0, "#ifndef FFTGEN_C_TWIDDLERF_DEFINED");
    code.line(0, "#define FFTGEN_C_TWIDDLERF_DEFINED");
    code.line(0, "namespace fftgenC {");
    code.line(0, "extern \"C\" {");
    emitTwiddlerDefinition(code, "twiddlerf", true);
    code.line(0, "}");
    code.line(0, "}");
    code.line(0, "#endif");
    code.line(0, "#else");
    emitTwiddlerDefinition(code, "twiddlerf", true);
    code.line(0, "#endif");
    code.line(0, "#undef FFTV_ONE_OF");
    code.line(0, "#undef FFTV_LINK_ONCE");
  });
  code.line(0, "");
}

void emitTwiddler(CBuilder& code) {
  code.raw(jp::kTwiddlerComment);
  code.raw(jp::kFastTwiddlerLinkComment);
  emitOnceInUnit(code, "FFTGEN_TWIDDLER_DEFINED", [&] {
    for (std::string_view line : kTwiddlerLinkage) code.raw(line);
    code.line(0, "#ifdef __cplusplus");
    emitTwiddlerDefinition(code, "twiddler_cxx");
    code.line(0, "#ifndef FFTGEN_C_TWIDDLER_DEFINED");
    code.line(0, "#define FFTGEN_C_TWIDDLER_DEFINED");
    code.line(0, "namespace fftgenC {");
    code.line(0, "extern \"C\" {");
    emitTwiddlerDefinition(code, "twiddler");
    code.line(0, "}");
    code.line(0, "}");
    code.line(0, "#endif");
    code.line(0, "#else");
    emitTwiddlerDefinition(code, "twiddler");
    code.line(0, "#endif");
    code.line(0, "#undef FFTV_ONE_OF");
    code.line(0, "#undef FFTV_LINK_ONCE");
  });
  code.line(0, "");
}

// The means of making the tables once, shared by the files of one
// translation unit: atomics where the compiler has them (GCC and Clang's
// builtins, MSVC's interlocked intrinsics, C11's <stdatomic.h>), plain
// variables elsewhere, the same flags taking the blocks of work memory that
// a count keeps (FFTV_SLOTS of them, FFTGEN_WORK_SLOTS where given; none
// without atomics) and the bytes of them it may keep beyond its first block
// (FFTV_KEEP_BYTES: 1 GiB, FFTGEN_WORK_KEEP_BYTES where given); the system's call that gives the CPU to another thread,
// for the waiters of the first call (SwitchToThread and, with GCC and
// Clang, sched_yield declared here under a name of the file's, so that the
// file needs no <windows.h> and no <sched.h> in whatever namespace it is
// included; else <sched.h>); and the compiler's spellings of restrict and of a
// variable aligned to a cache line (none where it has no such spelling).
const std::string_view kOnce[] = {
    "#if defined(__GNUC__)\n",
    "#define FFTGEN_ONCE_TYPE int\n",
    "#define FFTGEN_ONCE_LOAD(p) __atomic_load_n(p, __ATOMIC_ACQUIRE)\n",
    "#define FFTGEN_ONCE_CLAIM(p) __sync_bool_compare_and_swap(p, 0, 1)\n",
    "#define FFTGEN_ONCE_STORE(p, v) __atomic_store_n(p, v, __ATOMIC_RELEASE)\n",
    "#define FFTGEN_RESTRICT __restrict__\n",
    "#define FFTGEN_ALIGNED __attribute__((aligned(64)))\n",
    "#elif defined(_MSC_VER)\n",
    "#include <intrin.h>\n",
    "#define FFTGEN_ONCE_TYPE long volatile\n",
    "#if defined(_M_IX86) || defined(_M_X64)\n",
    "#define FFTGEN_ONCE_LOAD(p) (*(p))\n",
    "#else\n",
    "#define FFTGEN_ONCE_LOAD(p) _InterlockedCompareExchange(p, 0, 0)\n",
    "#endif\n",
    "#define FFTGEN_ONCE_CLAIM(p) (_InterlockedCompareExchange(p, 1, 0) == 0)\n",
    "#define FFTGEN_ONCE_STORE(p, v) _InterlockedExchange(p, v)\n",
    "#define FFTGEN_RESTRICT __restrict\n",
    "#define FFTGEN_ALIGNED __declspec(align(64))\n",
    "#elif !defined(__cplusplus) && defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L && !defined(__STDC_NO_ATOMICS__)\n",
    "#include <stdatomic.h>\n",
    "#define FFTGEN_ONCE_TYPE atomic_int\n",
    "#define FFTGEN_ONCE_LOAD(p) atomic_load_explicit(p, memory_order_acquire)\n",
    "#define FFTGEN_ONCE_CLAIM(p) atomic_compare_exchange_strong(p, &(int){0}, 1)\n",
    "#define FFTGEN_ONCE_STORE(p, v) atomic_store_explicit(p, v, memory_order_release)\n",
    "#define FFTGEN_RESTRICT restrict\n",
    "#define FFTGEN_ALIGNED\n",
    "#else\n",
    "#define FFTGEN_ONCE_TYPE int volatile\n",
    "#define FFTGEN_ONCE_LOAD(p) (*(p))\n",
    "#define FFTGEN_ONCE_CLAIM(p) (*(p) = 1)\n",
    "#define FFTV_SLOTS 0\n",
    "#define FFTGEN_ONCE_STORE(p, v) (*(p) = (v))\n",
    "#if !defined(__cplusplus) && defined(__STDC_VERSION__) && __STDC_VERSION__ >= 199901L\n",
    "#define FFTGEN_RESTRICT restrict\n",
    "#else\n",
    "#define FFTGEN_RESTRICT\n",
    "#endif\n",
    "#define FFTGEN_ALIGNED\n",
    "#endif\n",
    "#if defined(_WIN32)\n",
    "#ifdef __cplusplus\n",
    "extern \"C\"\n",
    "#endif\n",
    "__declspec(dllimport) int __stdcall SwitchToThread(void);\n",
    "#define FFTGEN_ONCE_WAIT() ((void)SwitchToThread())\n",
    "#elif (defined(__unix__) || defined(__APPLE__)) && defined(__GNUC__)\n",
    "#define FFTV_STRING2(x) #x\n",
    "#define FFTV_STRING(x) FFTV_STRING2(x)\n",
    "int fftgenSchedYield(void) __asm__(FFTV_STRING(__USER_LABEL_PREFIX__) \"sched_yield\");\n",
    "#define FFTGEN_ONCE_WAIT() ((void)fftgenSchedYield())\n",
    "#elif defined(__unix__) || defined(__APPLE__)\n",
    "#include <sched.h>\n",
    "#define FFTGEN_ONCE_WAIT() ((void)sched_yield())\n",
    "#else\n",
    "#define FFTGEN_ONCE_WAIT() ((void)0)\n",
    "#endif\n",
    "#ifndef FFTV_SLOTS\n",
    "#ifdef FFTGEN_WORK_SLOTS\n",
    "#define FFTV_SLOTS FFTGEN_WORK_SLOTS\n",
    "#else\n",
    "#define FFTV_SLOTS 8\n",
    "#endif\n",
    "#endif\n",
    "#ifdef FFTGEN_WORK_KEEP_BYTES\n",
    "#define FFTV_KEEP_BYTES FFTGEN_WORK_KEEP_BYTES\n",
    "#else\n",
    "#define FFTV_KEEP_BYTES 1073741824\n",
    "#endif\n",
};

}  // namespace

void emitOnceInUnit(CBuilder& code, const std::string& macro, const std::function<void()>& body) {
  code.line(0, "#ifndef " + macro);
  code.line(0, "#define " + macro);
  body();
  code.line(0, "#endif");
}

void emitSupport(CBuilder& code, const FastPlan& fast) {
  code.raw(jp::kFastOnceComment);
  emitOnceInUnit(code, "FFTGEN_ONCE_DEFINED", [&] {
    for (std::string_view line : kOnce) code.raw(line);
  });
  code.line(0, "");
  code.raw(jp::kFastTablesComment);
  if (fast.twiddleCount > 0) {
    const std::string twiddles = str(fast.twiddleCount);
    code.line(0, std::string("static ") + realType(fast) + " fftTwiddleRe[" + twiddles + "], fftTwiddleIm[" +
                     twiddles + "];");
  }
  if (fast.packed) {
    const std::string n = str(fast.length);
    code.line(0, std::string("static ") + realType(fast) + " fftPackRe[" + n + "], fftPackIm[" + n + "];");
  }
  for (const ChirpPlan& chirp : fast.chirps) {
    const std::string p = str(chirp.prime), M = str(chirp.length);
    const std::string table = "fftChirp" + p, kernel = "fftKernel" + p;
    if (chirp.root != 0)
      code.line(0, "static long fftRaderIn" + p + "[" + M + "], fftRaderOut" + p + "[" + M + "];");
    else
      code.line(0, std::string("static ") + realType(fast) + " " + table + "Re[" + p + "], " + table + "Im[" + p + "];");
    code.line(0, std::string("static ") + realType(fast) + " " + kernel + "Re[" + M + "], " + kernel + "Im[" + M + "];");
  }
  // Radix, length and first table entry of each stage with twiddles.
  std::vector<const FastStage*> twiddled;
  for (const FastStage& s : fast.stages)
    if (s.span > 1) twiddled.push_back(&s);
  for (const FastStage& s : fast.wideStages)
    if (s.span > 1) twiddled.push_back(&s);
  for (const ChirpPlan& chirp : fast.chirps)
    for (const FastStage& s : chirp.stages)
      if (s.span > 1) twiddled.push_back(&s);
  if (!twiddled.empty()) {
    code.line(0, std::string("static const long fftStages[") +
                     str(static_cast<long>(twiddled.size())) + "][3] = {");
    for (const FastStage* s : twiddled)
      code.line(1, std::string("{") + str(s->radix) + ", " + str(s->length) + ", " +
                       str(s->twiddleOffset) + "},");
    code.line(0, "};");
  }
  const std::string stride = str(fast.arrayStride);
  code.line(0, "struct fftWork {");
  code.line(1, std::string(realType(fast)) + " r0[" + stride + "], i0[" + stride + "], r1[" + stride + "], i1[" + stride + "];");
  if (fast.chirpStride > 0) {
    const std::string chirp = str(fast.chirpStride);
    code.line(1, std::string(realType(fast)) + " c0[" + chirp + "], d0[" + chirp + "], c1[" + chirp + "], d1[" + chirp + "];");
  }
  code.line(0, "};");
  code.line(0, "");
  for (std::string_view line : kUnitRoot) code.raw(line);
  bool largerRadices = false;
  for (const ChirpPlan& chirp : fast.chirps) {
    int32_t rest = chirp.length;
    for (int32_t d : {2, 3, 5})
      while (rest % d == 0) rest /= d;
    largerRadices = largerRadices || rest > 1;
  }
  if (!fast.chirps.empty())
    for (std::string_view line : kPreciseTransform)
      if (line != kLargerRadices || largerRadices) code.raw(line);
  emitMake(code, fast, twiddled.size());
  emitReady(code);
  if (fast.singlePrecision)
    emitFloatTwiddler(code);
  else
    emitTwiddler(code);
}
