#include <string>
#include <string_view>
#include <vector>

#include "text/japanese_texts.h"
#include "writer/fast/fast_sections.h"

namespace {

const std::string_view kUnitRoot[] = {
    "static void fftUnitRoot(long t, long n, double *pRe, double *pIm)\n",
    "{\n",
    "\tlong q, r;\n",
    "\tlong double a;\n",
    "\tdouble c, s;\n",
    "\tt %= n;\n",
    "\tq = (4 * t + n / 2) / n;\n",
    "\tr = 4 * t - q * n;\n",
    "\ta = 3.14159265358979323846264338327950288L * (long double)r / (2.0L * (long double)n);\n",
    "\tc = (double)cosl(a);\n",
    "\ts = (double)sinl(a);\n",
    "\tswitch (q & 3) {\n",
    "\tcase 0: *pRe = c; *pIm = -s; break;\n",
    "\tcase 1: *pRe = -s; *pIm = -c; break;\n",
    "\tcase 2: *pRe = -c; *pIm = s; break;\n",
    "\tdefault: *pRe = s; *pIm = c; break;\n",
    "\t}\n",
    "}\n\n",
};

// The kernel's transform is made once in long double by a plain mixed-radix
// transform: rounded to double only at the end, it adds no error of its own to
// the transforms that use it.
const std::string_view kPreciseTransform[] = {
    "static void fftPreciseTransform(long M, long double *xr, long double *xi, long double *yr,\n",
    "\tlong double *yi, const long double *cr, const long double *ci)\n",
    "{\n",
    "\tlong L = M, S = 1, r, m, p, q, k, j, stages = 0;\n",
    "\tlong double *t;\n",
    "\twhile (L > 1) {\n",
    "\t\tr = L % 4 == 0 ? 4 : L % 2 == 0 ? 2 : L % 3 == 0 ? 3 : 5;\n",
    "\t\tm = L / r;\n",
    "\t\tfor (p = 0; p < m; p++)\n",
    "\t\t\tfor (q = 0; q < S; q++)\n",
    "\t\t\t\tfor (k = 0; k < r; k++) {\n",
    "\t\t\t\t\tlong double sr = 0.0L, si = 0.0L;\n",
    "\t\t\t\t\tlong e;\n",
    "\t\t\t\t\tfor (j = 0; j < r; j++) {\n",
    "\t\t\t\t\t\tlong double ar = xr[q + S * (p + m * j)], ai = xi[q + S * (p + m * j)];\n",
    "\t\t\t\t\t\te = (j * k % r) * (M / r);\n",
    "\t\t\t\t\t\tsr += ar * cr[e] - ai * ci[e];\n",
    "\t\t\t\t\t\tsi += ar * ci[e] + ai * cr[e];\n",
    "\t\t\t\t\t}\n",
    "\t\t\t\t\te = p * k * (M / L);\n",
    "\t\t\t\t\tyr[q + S * (r * p + k)] = sr * cr[e] - si * ci[e];\n",
    "\t\t\t\t\tyi[q + S * (r * p + k)] = sr * ci[e] + si * cr[e];\n",
    "\t\t\t\t}\n",
    "\t\tt = xr; xr = yr; yr = t;\n",
    "\t\tt = xi; xi = yi; yi = t;\n",
    "\t\tL = m;\n",
    "\t\tS *= r;\n",
    "\t\tstages++;\n",
    "\t}\n",
    "\tif (stages % 2 == 1)\n",
    "\t\tfor (j = 0; j < M; j++) {\n",
    "\t\t\tyr[j] = xr[j];\n",
    "\t\t\tyi[j] = xi[j];\n",
    "\t\t}\n",
    "}\n\n",
};

// The chirp conj c[j] = exp(-i pi j^2 / p), from j^2 reduced modulo 2p, and
// the transform of the kernel c[j] (at j and M-j) divided by M.
void emitChirpTables(CBuilder& code, const ChirpPlan& chirp) {
  const long r = chirp.prime, M = chirp.length;
  const std::string table = std::string("fftChirp") + str(r), kernel = std::string("fftKernel") + str(r);
  const std::string Ms = str(M);
  code.line(1, "{");
  code.line(2, "long j, t = 0;");
  code.line(2, "long double *pBuffer = (long double *)malloc(6 * " + Ms +
                   " * sizeof(long double));");
  code.line(2, std::string("for (j = 0; j < ") + str(r) + "; j++) {");
  code.line(3, std::string("fftUnitRoot(t, ") + str(2 * r) + ", &" + table + "Re[j], &" + table + "Im[j]);");
  code.line(3, std::string("t = (t + 2 * j + 1) % ") + str(2 * r) + ";");
  code.line(2, "}");
  code.line(2, "if (pBuffer != NULL) {");
  code.line(3, "long double *xr = pBuffer, *xi = pBuffer + " + Ms + ";");
  code.line(3, std::string("long double *cr = pBuffer + ") + str(4 * M) + ", *ci = pBuffer + " + str(5 * M) +
                   ";");
  code.line(3, "for (j = 0; j < " + Ms + "; j++) {");
  code.line(4, "cr[j] = cosl(6.283185307179586476925286766559005768L * (long double)j / " + Ms +
                   ".0L);");
  code.line(4, "ci[j] = -sinl(6.283185307179586476925286766559005768L * (long double)j / " + Ms +
                   ".0L);");
  code.line(4, "xr[j] = 0.0L;");
  code.line(4, "xi[j] = 0.0L;");
  code.line(3, "}");
  code.line(3, std::string("for (j = 0; j < ") + str(r) + "; j++) {");
  code.line(4, "xr[j] = " + table + "Re[j];");
  code.line(4, "xi[j] = -" + table + "Im[j];");
  code.line(4, "if (j > 0) {");
  code.line(5, "xr[" + Ms + " - j] = " + table + "Re[j];");
  code.line(5, "xi[" + Ms + " - j] = -" + table + "Im[j];");
  code.line(4, "}");
  code.line(3, "}");
  code.line(3, "fftPreciseTransform(" + Ms + ", xr, xi, pBuffer + " + str(2 * M) + ", pBuffer + " +
                   str(3 * M) + ", cr, ci);");
  code.line(3, "for (j = 0; j < " + Ms + "; j++) {");
  code.line(4, kernel + "Re[j] = (double)(xr[j] / " + Ms + ".0L);");
  code.line(4, kernel + "Im[j] = (double)(xi[j] / " + Ms + ".0L);");
  code.line(3, "}");
  code.line(3, "free(pBuffer);");
  code.line(2, "}");
  code.line(1, "}");
}

// twiddler: the caller's N roots, then the tables of the stages, the real
// split and the chirps.
void emitTwiddler(CBuilder& code, const FastPlan& fast, size_t twiddledStages) {
  code.raw(jp::kTwiddlerComment);
  code.line(0, "void twiddler(long N, COMPLEX *pCache)");
  code.line(0, "{");
  code.line(1, "long i;");
  code.line(1, "for (i = 0; i < N; i++) fftUnitRoot(i, N, &pCache[i].re, &pCache[i].im);");
  if (twiddledStages > 0) {
    code.line(1, std::string("for (i = 0; i < ") + str(static_cast<long>(twiddledStages)) + "; i++) {");
    code.line(2, "long r = fftStages[i][0], L = fftStages[i][1], m = L / r, k, p;");
    code.line(2, "double *pRe = fftTwiddleRe + fftStages[i][2];");
    code.line(2, "double *pIm = fftTwiddleIm + fftStages[i][2];");
    code.line(2, "for (k = 1; k < r; k++)");
    code.line(3, "for (p = 0; p < m; p++, pRe++, pIm++) fftUnitRoot(p * k, L, pRe, pIm);");
    code.line(1, "}");
  }
  if (fast.packed) {
    const std::string n = str(fast.length);
    code.line(1, "for (i = 0; i < " + n + "; i++) {");
    code.line(2, "double c, s;");
    code.line(2, std::string("fftUnitRoot(i, ") + str(fast.pointCount) + ", &c, &s);");
    code.line(2, "fftPackRe[i] = 0.5 * s;");
    code.line(2, "fftPackIm[i] = -0.5 * c;");
    code.line(1, "}");
  }
  for (const ChirpPlan& chirp : fast.chirps) emitChirpTables(code, chirp);
  code.line(0, "}");
  code.line(0, "");
}

}  // namespace

void emitTables(CBuilder& code, const FastPlan& fast) {
  code.raw(jp::kFastTablesComment);
  if (fast.twiddleCount > 0) {
    const std::string twiddles = str(fast.twiddleCount);
    code.line(0, "static double fftTwiddleRe[" + twiddles + "], fftTwiddleIm[" + twiddles + "];");
  }
  if (fast.packed) {
    const std::string n = str(fast.length);
    code.line(0, "static double fftPackRe[" + n + "], fftPackIm[" + n + "];");
  }
  for (const ChirpPlan& chirp : fast.chirps) {
    const std::string p = str(chirp.prime), M = str(chirp.length);
    code.line(0, "static double fftChirp" + p + "Re[" + p + "], fftChirp" + p + "Im[" + p + "];");
    code.line(0, "static double fftKernel" + p + "Re[" + M + "], fftKernel" + p + "Im[" + M + "];");
  }
  // Radix, length and first table entry of each stage with twiddles.
  std::vector<const FastStage*> twiddled;
  for (const FastStage& s : fast.stages)
    if (s.span > 1) twiddled.push_back(&s);
  for (const ChirpPlan& chirp : fast.chirps)
    for (const FastStage& s : chirp.stages)
      if (s.span > 1) twiddled.push_back(&s);
  if (!twiddled.empty()) {
    code.line(0, std::string("static const long fftStages[") + str(static_cast<long>(twiddled.size())) +
                     "][3] = {");
    for (const FastStage* s : twiddled)
      code.line(1, std::string("{") + str(s->radix) + ", " + str(s->length) + ", " + str(s->twiddleOffset) +
                       "},");
    code.line(0, "};");
  }
  const std::string stride = str(fast.arrayStride);
  code.line(0, "struct fftWork {");
  code.line(1, "double r0[" + stride + "], i0[" + stride + "], r1[" + stride + "], i1[" + stride + "];");
  if (fast.chirpStride > 0) {
    const std::string chirp = str(fast.chirpStride);
    code.line(1, "double c0[" + chirp + "], d0[" + chirp + "], c1[" + chirp + "], d1[" + chirp + "];");
  }
  code.line(0, "};");
  code.line(0, "");
  for (std::string_view line : kUnitRoot) code.raw(line);
  if (!fast.chirps.empty())
    for (std::string_view line : kPreciseTransform) code.raw(line);
  emitTwiddler(code, fast, twiddled.size());
}
