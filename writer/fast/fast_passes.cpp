#include <string>

#include "text/japanese_texts.h"
#include "writer/fast/fast_sections.h"
#include "writer/fast/fast_stages.h"

namespace {

void emitWorkArrays(CBuilder& code, const FastPlan& fast) {
  if (fast.onStack) {
    code.line(1, "struct fftWork work;");
    code.line(1, "struct fftWork *w = &work;");
  } else {
    code.line(1, "struct fftWork *w = (struct fftWork *)malloc(sizeof(struct fftWork));");
    code.line(1, "if (w == NULL) return;");
  }
  code.line(1, "(void)pCache;");
}

void emitRelease(CBuilder& code, const FastPlan& fast) {
  if (!fast.onStack) code.line(1, "free(w);");
}

// The exact reciprocal of N as a literal.
std::string reciprocal(const FastPlan& fast) { return "(1.0 / " + str(fast.pointCount) + ".0)"; }

// The pair of work arrays that holds the stages' result.
const Pair& result(const FastPlan& fast) { return kWork[fast.stages.size() % 2]; }

const ComplexText kPack = {"vr", "vi"};

// X[k] = E + T and X[n-k] = conj(E - T) with E = (Z[k] + conj Z[n-k]) / 2
// and T = V[k] (Z[k] - conj Z[n-k]), V[k] = -i W^k / 2; the upper half
// holds the conjugates. middle: k = n/2, its own mirror.
void emitPostPass(CBuilder& code, int d, const FastPlan& fast, const std::string& k,
                  bool middle) {
  const Pair& z = result(fast);
  const std::string N = str(fast.pointCount), n = str(fast.length);
  code.declareBoth(d, {"ar", element(z.re, k)}, {"ai", element(z.im, k)});
  if (middle)
    code.declareBoth(d, {"br", "ar"}, {"bi", "ai"});
  else
    code.declareBoth(d, {"br", element(z.re, n + " - " + k)}, {"bi", element(z.im, n + " - " + k)});
  code.declareBoth(d, {"er", "0.5 * (ar + br)"}, {"ei", "0.5 * (ai - bi)"});
  code.declareBoth(d, {"dr", "ar - br"}, {"di", "ai + bi"});
  code.declareBoth(d, {"vr", element("fftPackRe", k)}, {"vi", element("fftPackIm", k)});
  const ComplexText t = times({"dr", "di"}, kPack);
  code.declareBoth(d, {"tr", t.re}, {"ti", t.im});
  code.assign(d, interleavedAt("pDestination", k), {"er + tr", "ei + ti"});
  code.assign(d, interleavedAt("pDestination", N + " - " + k), {"er + tr", "-(ei + ti)"});
  if (middle) return;
  code.assign(d, interleavedAt("pDestination", n + " - " + k), {"er - tr", "ti - ei"});
  code.assign(d, interleavedAt("pDestination", n + " + " + k), {"er - tr", "ei - ti"});
}

// The real part of the inverse is the inverse of the Hermitian part
// H[k] = (X[k] + conj X[N-k]) / 2; H is folded into n points
// Z[k] = (H[k] + conj H[n-k]) / 2 + conj V[k] (H[k] - conj H[n-k]),
// divided by N, whose inverse holds the even and odd samples. The sums
// A = 2 H[k] and B = 2 conj H[n-k] come from X at k, mirror, low and high.
void emitFold(CBuilder& code, int d, const FastPlan& fast, const std::string& k,
              const std::string& mirror, const std::string& low, const std::string& high) {
  const auto x = [](const std::string& i) { return interleavedAt("pSource", i); };
  code.declare(d, "ar", x(k).re + " + " + x(mirror).re);
  code.declare(d, "ai", x(k).im + " - " + x(mirror).im);
  code.declare(d, "br", x(low).re + " + " + x(high).re);
  code.declare(d, "bi", x(high).im + " - " + x(low).im);
  code.declareBoth(d, {"dr", "ar - br"}, {"di", "ai - bi"});
  code.declareBoth(d, {"vr", element("fftPackRe", k)}, {"vi", element("fftPackIm", k)});
  const ComplexText p = conjugateTimes(kPack, {"dr", "di"});
  code.assign(d, element("w->i0", k), reciprocal(fast) + " * (0.5 * (ar + br) + " + p.re + ")");
  code.assign(d, element("w->r0", k), reciprocal(fast) + " * (0.5 * (ai + bi) + " + p.im + ")");
}

// Z[k] and Z[n-k] from the same four values: with S = A + B and
// P = conj V[k] (A - B), Z[k] = (S/2 + P) / N and Z[n-k] = conj(S/2 - P) / N.
void emitFoldPair(CBuilder& code, int d, const FastPlan& fast) {
  const std::string c = reciprocal(fast), n = str(fast.length), N = str(fast.pointCount);
  const auto x = [](const std::string& i) { return interleavedAt("pSource", i); };
  code.declare(d, "ar", x("k").re + " + " + x(N + " - k").re);
  code.declare(d, "ai", x("k").im + " - " + x(N + " - k").im);
  code.declare(d, "br", x(n + " - k").re + " + " + x(n + " + k").re);
  code.declare(d, "bi", x(n + " + k").im + " - " + x(n + " - k").im);
  code.declareBoth(d, {"sr", "0.5 * (ar + br)"}, {"si", "0.5 * (ai + bi)"});
  code.declareBoth(d, {"dr", "ar - br"}, {"di", "ai - bi"});
  code.declareBoth(d, {"vr", "fftPackRe[k]"}, {"vi", "fftPackIm[k]"});
  const ComplexText p = conjugateTimes(kPack, {"dr", "di"});
  code.declareBoth(d, {"pr", p.re}, {"pi", p.im});
  code.assign(d, "w->i0[k]", c + " * (sr + pr)");
  code.assign(d, "w->r0[k]", c + " * (si + pi)");
  code.assign(d, "w->i0[" + n + " - k]", c + " * (sr - pr)");
  code.assign(d, "w->r0[" + n + " - k]", c + " * (pi - si)");
}

}  // namespace

void emitForward(CBuilder& code, const FastPlan& fast) {
  const long n = fast.length;
  const Pair& z = result(fast);
  code.raw(jp::kForwardComment);
  code.line(0, "void FFT" + str(fast.pointCount) +
                   "(COMPLEX *pDestination, double *pSource, COMPLEX *pCache) {");
  emitWorkArrays(code, fast);
  if (fast.packed) {
    // The samples in pairs: z[j] = x[2j] + i x[2j+1].
    const Source samples = {[](const std::string& i) { return "pSource[2*(" + i + ")]"; },
                            [](const std::string& i) { return "pSource[2*(" + i + ") + 1]"; }};
    emitStages(code, 1, fast, fast.stages, kWork, 0, samples, false);
    const std::string ns = str(n);
    code.assign(1, interleavedAt("pDestination", "0"), {z.re + "[0] + " + z.im + "[0]", "0.0"});
    code.assign(1, interleavedAt("pDestination", ns), {z.re + "[0] - " + z.im + "[0]", "0.0"});
    code.loop(1, "k", 1, (n + 1) / 2, [&](int d) { emitPostPass(code, d, fast, "k", false); });
    if (n % 2 == 0)
      code.block(1, [&](int d) { emitPostPass(code, d, fast, str(n / 2), true); });
  } else {
    const Source samples = {[](const std::string& i) { return "pSource[" + i + "]"; },
                            [](const std::string&) { return std::string(); }};
    emitStages(code, 1, fast, fast.stages, kWork, 0, samples, true);
    code.loop(1, "k", 0, n, [&](int d) {
      code.assign(d, interleavedAt("pDestination", "k"), splitAt(z.re, z.im, "k"));
    });
  }
  emitRelease(code, fast);
  code.line(0, "}");
  code.line(0, "");
}

// The inverse runs the forward stages on the spectrum with real and imaginary
// parts exchanged, which conjugates the roots of unity.
void emitInverse(CBuilder& code, const FastPlan& fast) {
  const long n = fast.length, N = fast.pointCount;
  const Pair& z = result(fast);
  code.raw(jp::kInverseComment);
  code.line(0, "void IFFT" + str(N) + "(double *pDestination, COMPLEX *pSource, COMPLEX *pCache) {");
  emitWorkArrays(code, fast);
  if (fast.packed) {
    code.block(1, [&](int d) { emitFold(code, d, fast, "0", "0", str(n), str(n)); });
    code.loop(1, "k", 1, (n + 1) / 2, [&](int d) { emitFoldPair(code, d, fast); });
    if (n % 2 == 0) {
      const std::string k = str(n / 2);
      code.block(1, [&](int d) { emitFold(code, d, fast, k, str(N - n / 2), k, str(n + n / 2)); });
    }
    emitStages(code, 1, fast, fast.stages, kWork, 0, arrays(kWork[0]), false);
    code.loop(1, "k", 0, n, [&](int d) {
      code.assign(d, "pDestination[2*k]", element(z.im, "k"));
      code.assign(d, "pDestination[2*k + 1]", element(z.re, "k"));
    });
  } else {
    code.loop(1, "k", 0, n, [&](int d) {
      code.assign(d, "w->r0[k]", reciprocal(fast) + " * pSource[k].im");
      code.assign(d, "w->i0[k]", reciprocal(fast) + " * pSource[k].re");
    });
    emitStages(code, 1, fast, fast.stages, kWork, 0, arrays(kWork[0]), false);
    code.loop(1, "k", 0, n, [&](int d) { code.assign(d, "pDestination[k]", element(z.im, "k")); });
  }
  emitRelease(code, fast);
  code.line(0, "}");
  code.line(0, "");
}
