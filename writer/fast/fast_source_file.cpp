#include "writer/fast/fast_source_file.h"

#include <cassert>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "text/japanese_texts.h"
#include "writer/fast/codelet_generator.h"
#include "writer/fast/fast_plan.h"

namespace {

// The generated text, one line at a time at an explicit depth.
class Code {
 public:
  void line(int depth, std::string_view text) {
    text_.append(depth, '\t');
    text_ += text;
    text_ += '\n';
  }
  // Lines that already end in "\n", each indented by depth.
  void lines(int depth, std::string_view text) {
    while (!text.empty()) {
      const size_t end = text.find('\n');
      line(depth, text.substr(0, end));
      text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
  }
  void raw(std::string_view text) { text_ += text; }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

std::string str(long v) { return std::to_string(v); }

// "c0*v0 + c1*v1 + constant" without the zero terms.
std::string affine(std::initializer_list<std::pair<std::string, long>> terms, long constant) {
  std::string text;
  for (const auto& [name, factor] : terms) {
    if (factor == 0 || name.empty()) continue;
    if (!text.empty()) text += " + ";
    text += factor == 1 ? name : str(factor) + "*" + name;
  }
  if (constant != 0 || text.empty()) {
    if (!text.empty()) text += " + ";
    text += str(constant);
  }
  return text;
}

std::string operand(const std::string& expression) {
  return expression[0] == '-' ? "(" + expression + ")" : expression;
}

// Where a stage reads its input: an expression of the element index.
struct Source {
  std::function<std::string(const std::string&)> re, im;  // im empty: zero
};

Source arrays(const std::string& re, const std::string& im) {
  return {[re](const std::string& i) { return re + "[" + i + "]"; },
          [im](const std::string& i) { return im + "[" + i + "]"; }};
}

// The work arrays are members of one struct, so that the compiler knows that
// a stage's loads and stores never overlap whatever the indices. Stages go
// back and forth between two pairs of arrays; a chirp convolution has two
// pairs of its own.
struct Pair {
  std::string re, im;
};
const Pair kWork[2] = {{"w->r0", "w->i0"}, {"w->r1", "w->i1"}};
const Pair kChirpWork[2] = {{"w->c0", "w->d0"}, {"w->c1", "w->d1"}};

Source arrays(const Pair& pair) { return arrays(pair.re, pair.im); }

std::string twiddleRe(const FastStage& s, const std::string& k, const std::string& p) {
  return "fftTwiddleRe[" + str(s.twiddleOffset) + " + " + k + "*" + str(s.span) + " + " + p + "]";
}
std::string twiddleIm(const FastStage& s, const std::string& k, const std::string& p) {
  return "fftTwiddleIm[" + str(s.twiddleOffset) + " + " + k + "*" + str(s.span) + " + " + p + "]";
}

// Emits a counted loop over var from begin to end. Where the count is odd, the
// last pass is written out after the loop, so that the loop's own count is
// even and the compiler can vectorise it without a remainder of its own.
void emitLoop(Code& code, int depth, const std::string& var, long begin, long end,
              const std::function<void(int)>& body) {
  const long count = end - begin;
  if (count <= 0) return;
  const long even = count - count % 2;
  if (even > 0) {
    code.line(depth, "for (long " + var + " = " + str(begin) + "; " + var + " < " +
                         str(begin + even) + "; " + var + "++) {");
    body(depth + 1);
    code.line(depth, "}");
  }
  if (even < count) {
    code.line(depth, "{");
    code.line(depth + 1, "const long " + var + " = " + str(end - 1) + ";");
    body(depth + 1);
    code.line(depth, "}");
  }
}

// The butterfly of one (p, q) of a codelet stage: loads, the codelet, the
// twiddle products and the stores. p and q are the names of the loop
// variables, or empty where the loop is absent.
void emitCodeletBody(Code& code, int depth, const FastStage& s, const Source& src,
                     const Pair& dst, const std::string& p, const std::string& q, bool realInput,
                     bool twiddlesLoaded) {
  const int r = s.radix;
  const long S = s.stride, m = s.span;
  std::vector<std::string> inRe(r), inIm(r);
  for (int j = 0; j < r; ++j) {
    const std::string index = affine({{q, 1}, {p, S}}, S * m * j);
    inRe[j] = std::string("a").append(str(j)).append("r");
    code.line(depth, "double " + inRe[j] + " = " + src.re(index) + ";");
    if (!realInput) {
      inIm[j] = std::string("a").append(str(j)).append("i");
      code.line(depth, "double " + inIm[j] + " = " + src.im(index) + ";");
    }
  }
  const Codelet c = generateCodelet(r, inRe, inIm, "t");
  code.lines(depth, c.statements);
  for (int k = 0; k < r; ++k) {
    const std::string index = affine({{q, 1}, {p, S * r}}, S * k);
    const std::string outRe = dst.re + "[" + index + "]";
    const std::string outIm = dst.im + "[" + index + "]";
    if (k == 0 || m == 1) {
      code.line(depth, outRe + " = " + c.outputRe[k] + ";");
      code.line(depth, outIm + " = " + c.outputIm[k] + ";");
      continue;
    }
    const std::string wr = twiddlesLoaded ? "w" + str(k) + "r" : twiddleRe(s, str(k - 1), p);
    const std::string wi = twiddlesLoaded ? "w" + str(k) + "i" : twiddleIm(s, str(k - 1), p);
    const std::string xr = operand(c.outputRe[k]), xi = operand(c.outputIm[k]);
    code.line(depth, outRe + " = " + xr + " * " + wr + " - " + xi + " * " + wi + ";");
    code.line(depth, outIm + " = " + xr + " * " + wi + " + " + xi + " * " + wr + ";");
  }
}

void emitChirpBody(Code& code, int depth, const FastPlan& fast, const FastStage& s,
                   const Source& src, const Pair& dst, const std::string& p,
                   const std::string& q, bool realInput);

void emitStage(Code& code, int depth, const FastPlan& fast, const FastStage& s,
               const Source& src, const Pair& dst, bool realInput) {
  const long S = s.stride, m = s.span;
  const auto body = [&](int d, const std::string& p, const std::string& q, bool loaded) {
    if (s.chirp >= 0)
      emitChirpBody(code, d, fast, s, src, dst, p, q, realInput);
    else
      emitCodeletBody(code, d, s, src, dst, p, q, realInput, loaded);
  };
  const std::string p = m > 1 ? "p" : "";
  if (S >= 4 || m == 1) {
    const auto inner = [&](int d) {
      if (m > 1 && s.chirp < 0) {
        for (int k = 1; k < s.radix; ++k) {
          code.line(d, "double w" + str(k) + "r = " + twiddleRe(s, str(k - 1), "p") + ";");
          code.line(d, "double w" + str(k) + "i = " + twiddleIm(s, str(k - 1), "p") + ";");
        }
      }
      if (S > 1)
        emitLoop(code, d, "q", 0, S, [&](int dd) { body(dd, p, "q", true); });
      else
        body(d, p, "", true);
    };
    if (m > 1) {
      code.line(depth, "for (long p = 0; p < " + str(m) + "; p++) {");
      inner(depth + 1);
      code.line(depth, "}");
    } else {
      code.line(depth, "{");
      inner(depth + 1);
      code.line(depth, "}");
    }
    return;
  }
  const auto rows = [&](int d, const std::string& q) {
    emitLoop(code, d, "p", 0, m, [&](int dd) { body(dd, "p", q, false); });
  };
  if (S > 1) {
    code.line(depth, "for (long q = 0; q < " + str(S) + "; q++) {");
    rows(depth + 1, "q");
    code.line(depth, "}");
  } else {
    rows(depth, "");
  }
}

// The stages from first into the pairs, stage h writing pair (start+h+1)%2;
// returns the pair that holds the result.
int emitStages(Code& code, int depth, const FastPlan& fast, const std::vector<FastStage>& stages,
               const Pair* pairs, int start, const Source& first, bool realInput) {
  int at = start;
  for (size_t h = 0; h < stages.size(); ++h) {
    const Source src = h == 0 ? first : arrays(pairs[at]);
    emitStage(code, depth, fast, stages[h], src, pairs[1 - at], realInput && h == 0);
    at = 1 - at;
  }
  return at;
}

// One DFT of the prime s.radix by the chirp z-transform: the inputs times
// conj c[j], c[j] = exp(i pi j^2 / p), padded to M; transformed; times the
// kernel's transform (divided by M); transformed back with real and imaginary
// parts exchanged; times conj c[k].
void emitChirpBody(Code& code, int depth, const FastPlan& fast, const FastStage& s,
                   const Source& src, const Pair& dst, const std::string& p,
                   const std::string& q, bool realInput) {
  const ChirpPlan& chirp = fast.chirps[s.chirp];
  const long r = s.radix, S = s.stride, m = s.span, M = chirp.length;
  const std::string table = "fftChirp" + str(r), kernel = "fftKernel" + str(r);
  const Pair& a = kChirpWork[0];
  code.line(depth, "{");
  const int d = depth + 1;
  emitLoop(code, d, "j", 0, r, [&](int dd) {
    const std::string index = affine({{q, 1}, {p, S}, {"j", S * m}}, 0);
    code.line(dd, "double xr = " + src.re(index) + ";");
    code.line(dd, "double xi = " + (realInput ? std::string("0.0") : src.im(index)) + ";");
    code.line(dd, a.re + "[j] = xr * " + table + "Re[j] - xi * " + table + "Im[j];");
    code.line(dd, a.im + "[j] = xr * " + table + "Im[j] + xi * " + table + "Re[j];");
  });
  emitLoop(code, d, "j", r, M, [&](int dd) {
    code.line(dd, a.re + "[j] = 0.0;");
    code.line(dd, a.im + "[j] = 0.0;");
  });
  const int forward = emitStages(code, d, fast, chirp.stages, kChirpWork, 0,
                                 arrays(kChirpWork[0]), false);
  const Pair& b = kChirpWork[forward];
  emitLoop(code, d, "j", 0, M, [&](int dd) {
    code.line(dd, "double ar = " + b.re + "[j], ai = " + b.im + "[j];");
    code.line(dd, b.re + "[j] = ar * " + kernel + "Im[j] + ai * " + kernel + "Re[j];");
    code.line(dd, b.im + "[j] = ar * " + kernel + "Re[j] - ai * " + kernel + "Im[j];");
  });
  const int back = emitStages(code, d, fast, chirp.stages, kChirpWork, forward, arrays(b), false);
  const Pair& c = kChirpWork[back];
  code.line(d, "for (long k = 0; k < " + str(r) + "; k++) {");
  code.line(d + 1, "double cr = " + c.im + "[k], ci = " + c.re + "[k];");
  code.line(d + 1, "double sr = cr * " + table + "Re[k] - ci * " + table + "Im[k];");
  code.line(d + 1, "double si = cr * " + table + "Im[k] + ci * " + table + "Re[k];");
  const std::string out = affine({{q, 1}, {p, S * r}, {"k", S}}, 0);
  const std::string outRe = dst.re + "[" + out + "]";
  const std::string outIm = dst.im + "[" + out + "]";
  if (m == 1) {
    code.line(d + 1, outRe + " = sr;");
    code.line(d + 1, outIm + " = si;");
  } else {
    code.line(d + 1, "if (k == 0) {");
    code.line(d + 2, outRe + " = sr;");
    code.line(d + 2, outIm + " = si;");
    code.line(d + 1, "} else {");
    const std::string wr = twiddleRe(s, "(k - 1)", p), wi = twiddleIm(s, "(k - 1)", p);
    code.line(d + 2, outRe + " = sr * " + wr + " - si * " + wi + ";");
    code.line(d + 2, outIm + " = sr * " + wi + " + si * " + wr + ";");
    code.line(d + 1, "}");
  }
  code.line(d, "}");
  code.line(depth, "}");
}

void emitWorkArrays(Code& code, const FastPlan& fast) {
  if (fast.onStack) {
    code.line(1, "struct fftWork work;");
    code.line(1, "struct fftWork *w = &work;");
  } else {
    code.line(1, "struct fftWork *w = (struct fftWork *)malloc(sizeof(struct fftWork));");
    code.line(1, "if (w == NULL) return;");
  }
  code.line(1, "(void)pCache;");
}

void emitRelease(Code& code, const FastPlan& fast) {
  if (!fast.onStack) code.line(1, "free(w);");
}

std::string pointCount(const FastPlan& fast) { return str(fast.pointCount); }

// The exact reciprocal of N as a literal.
std::string reciprocal(const FastPlan& fast) {
  return "(1.0 / " + pointCount(fast) + ".0)";
}

void emitForward(Code& code, const FastPlan& fast) {
  const long n = fast.length, N = fast.pointCount;
  const int last = static_cast<int>(fast.stages.size() % 2);
  const std::string fr = kWork[last].re, fi = kWork[last].im;
  code.raw(jp::kForwardComment);
  code.line(0, "void FFT" + pointCount(fast) +
                   "(COMPLEX *pDestination, double *pSource, COMPLEX *pCache) {");
  emitWorkArrays(code, fast);
  if (fast.packed) {
    // The samples in pairs: z[j] = x[2j] + i x[2j+1].
    const Source samples = {[](const std::string& i) { return "pSource[2*(" + i + ")]"; },
                            [](const std::string& i) { return "pSource[2*(" + i + ") + 1]"; }};
    emitStages(code, 1, fast, fast.stages, kWork, 0, samples, false);
    // X[k] = E + T and X[n-k] = conj(E - T) with E = (Z[k] + conj Z[n-k]) / 2
    // and T = V[k] (Z[k] - conj Z[n-k]), V[k] = -i W^k / 2; the upper half
    // holds the conjugates.
    const std::string Ns = str(N), ns = str(n);
    const auto post = [&](int d, const std::string& k, bool middle) {
      code.line(d, "double ar = " + fr + "[" + k + "], ai = " + fi + "[" + k + "];");
      if (middle)
        code.line(d, "double br = ar, bi = ai;");
      else
        code.line(d, "double br = " + fr + "[" + ns + " - " + k + "], bi = " + fi + "[" + ns +
                         " - " + k + "];");
      code.line(d, "double er = 0.5 * (ar + br), ei = 0.5 * (ai - bi);");
      code.line(d, "double dr = ar - br, di = ai + bi;");
      code.line(d, "double vr = fftPackRe[" + k + "], vi = fftPackIm[" + k + "];");
      code.line(d, "double tr = dr * vr - di * vi, ti = dr * vi + di * vr;");
      code.line(d, "pDestination[" + k + "].re = er + tr;");
      code.line(d, "pDestination[" + k + "].im = ei + ti;");
      code.line(d, "pDestination[" + Ns + " - " + k + "].re = er + tr;");
      code.line(d, "pDestination[" + Ns + " - " + k + "].im = -(ei + ti);");
      if (middle) return;
      code.line(d, "pDestination[" + ns + " - " + k + "].re = er - tr;");
      code.line(d, "pDestination[" + ns + " - " + k + "].im = ti - ei;");
      code.line(d, "pDestination[" + ns + " + " + k + "].re = er - tr;");
      code.line(d, "pDestination[" + ns + " + " + k + "].im = ei - ti;");
    };
    code.line(1, "pDestination[0].re = " + fr + "[0] + " + fi + "[0];");
    code.line(1, "pDestination[0].im = 0.0;");
    code.line(1, "pDestination[" + ns + "].re = " + fr + "[0] - " + fi + "[0];");
    code.line(1, "pDestination[" + ns + "].im = 0.0;");
    emitLoop(code, 1, "k", 1, (n + 1) / 2, [&](int d) { post(d, "k", false); });
    if (n % 2 == 0) {
      code.line(1, "{");
      post(2, str(n / 2), true);
      code.line(1, "}");
    }
  } else {
    const Source samples = {[](const std::string& i) { return "pSource[" + i + "]"; },
                            [](const std::string&) { return std::string(); }};
    emitStages(code, 1, fast, fast.stages, kWork, 0, samples, true);
    emitLoop(code, 1, "k", 0, n, [&](int d) {
      code.line(d, "pDestination[k].re = " + fr + "[k];");
      code.line(d, "pDestination[k].im = " + fi + "[k];");
    });
  }
  emitRelease(code, fast);
  code.line(0, "}");
  code.line(0, "");
}

// The inverse runs the forward stages on the spectrum with real and imaginary
// parts exchanged, which conjugates the roots of unity.
void emitInverse(Code& code, const FastPlan& fast) {
  const long n = fast.length, N = fast.pointCount;
  const int last = static_cast<int>(fast.stages.size() % 2);
  const std::string fr = kWork[last].re, fi = kWork[last].im;
  code.raw(jp::kInverseComment);
  code.line(0, "void IFFT" + pointCount(fast) +
                   "(double *pDestination, COMPLEX *pSource, COMPLEX *pCache) {");
  emitWorkArrays(code, fast);
  if (fast.packed) {
    // The real part of the inverse is the inverse of the Hermitian part
    // H[k] = (X[k] + conj X[N-k]) / 2; H is folded into n points
    // Z[k] = (H[k] + conj H[n-k]) / 2 + conj V[k] (H[k] - conj H[n-k]),
    // divided by N, whose inverse holds the even and odd samples.
    const auto fold = [&](int d, const std::string& k, const std::string& mirror,
                          const std::string& low, const std::string& high) {
      code.line(d, "double ar = pSource[" + k + "].re + pSource[" + mirror + "].re;");
      code.line(d, "double ai = pSource[" + k + "].im - pSource[" + mirror + "].im;");
      code.line(d, "double br = pSource[" + low + "].re + pSource[" + high + "].re;");
      code.line(d, "double bi = pSource[" + high + "].im - pSource[" + low + "].im;");
      code.line(d, "double dr = ar - br, di = ai - bi;");
      code.line(d, "double vr = fftPackRe[" + k + "], vi = fftPackIm[" + k + "];");
      code.line(d, "w->i0[" + k + "] = " + reciprocal(fast) +
                       " * (0.5 * (ar + br) + vr * dr + vi * di);");
      code.line(d, "w->r0[" + k + "] = " + reciprocal(fast) +
                       " * (0.5 * (ai + bi) + vr * di - vi * dr);");
    };
    code.line(1, "{");
    fold(2, "0", "0", str(n), str(n));
    code.line(1, "}");
    // Z[k] and Z[n-k] from the same four values: with S = A + B and
    // P = conj V[k] (A - B), Z[k] = (S/2 + P) / N and Z[n-k] = conj(S/2 - P) / N.
    const std::string c = reciprocal(fast), ns = str(n), Ns = str(N);
    emitLoop(code, 1, "k", 1, (n + 1) / 2, [&](int d) {
      code.line(d, "double ar = pSource[k].re + pSource[" + Ns + " - k].re;");
      code.line(d, "double ai = pSource[k].im - pSource[" + Ns + " - k].im;");
      code.line(d, "double br = pSource[" + ns + " - k].re + pSource[" + ns + " + k].re;");
      code.line(d, "double bi = pSource[" + ns + " + k].im - pSource[" + ns + " - k].im;");
      code.line(d, "double sr = 0.5 * (ar + br), si = 0.5 * (ai + bi);");
      code.line(d, "double dr = ar - br, di = ai - bi;");
      code.line(d, "double vr = fftPackRe[k], vi = fftPackIm[k];");
      code.line(d, "double pr = vr * dr + vi * di, pi = vr * di - vi * dr;");
      code.line(d, "w->i0[k] = " + c + " * (sr + pr);");
      code.line(d, "w->r0[k] = " + c + " * (si + pi);");
      code.line(d, "w->i0[" + ns + " - k] = " + c + " * (sr - pr);");
      code.line(d, "w->r0[" + ns + " - k] = " + c + " * (pi - si);");
    });
    if (n % 2 == 0) {
      const std::string k = str(n / 2);
      code.line(1, "{");
      fold(2, k, str(N - n / 2), k, str(n + n / 2));
      code.line(1, "}");
    }
    emitStages(code, 1, fast, fast.stages, kWork, 0, arrays(kWork[0]), false);
    emitLoop(code, 1, "k", 0, n, [&](int d) {
      code.line(d, "pDestination[2*k] = " + fi + "[k];");
      code.line(d, "pDestination[2*k + 1] = " + fr + "[k];");
    });
  } else {
    emitLoop(code, 1, "k", 0, n, [&](int d) {
      code.line(d, "w->r0[k] = " + reciprocal(fast) + " * pSource[k].im;");
      code.line(d, "w->i0[k] = " + reciprocal(fast) + " * pSource[k].re;");
    });
    emitStages(code, 1, fast, fast.stages, kWork, 0, arrays(kWork[0]), false);
    emitLoop(code, 1, "k", 0, n, [&](int d) { code.line(d, "pDestination[k] = " + fi + "[k];"); });
  }
  emitRelease(code, fast);
  code.line(0, "}");
  code.line(0, "");
}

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
void emitChirpTables(Code& code, const ChirpPlan& chirp) {
  const long r = chirp.prime, M = chirp.length;
  const std::string table = "fftChirp" + str(r), kernel = "fftKernel" + str(r);
  const std::string Ms = str(M);
  code.line(1, "{");
  code.line(2, "long j, t = 0;");
  code.line(2, "long double *pBuffer = (long double *)malloc(6 * " + Ms +
                   " * sizeof(long double));");
  code.line(2, "for (j = 0; j < " + str(r) + "; j++) {");
  code.line(3, "fftUnitRoot(t, " + str(2 * r) + ", &" + table + "Re[j], &" + table + "Im[j]);");
  code.line(3, "t = (t + 2 * j + 1) % " + str(2 * r) + ";");
  code.line(2, "}");
  code.line(2, "if (pBuffer != NULL) {");
  code.line(3, "long double *xr = pBuffer, *xi = pBuffer + " + Ms + ";");
  code.line(3, "long double *cr = pBuffer + " + str(4 * M) + ", *ci = pBuffer + " + str(5 * M) +
                   ";");
  code.line(3, "for (j = 0; j < " + Ms + "; j++) {");
  code.line(4, "cr[j] = cosl(6.283185307179586476925286766559005768L * (long double)j / " + Ms +
                   ".0L);");
  code.line(4, "ci[j] = -sinl(6.283185307179586476925286766559005768L * (long double)j / " + Ms +
                   ".0L);");
  code.line(4, "xr[j] = 0.0L;");
  code.line(4, "xi[j] = 0.0L;");
  code.line(3, "}");
  code.line(3, "for (j = 0; j < " + str(r) + "; j++) {");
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

void emitTables(Code& code, const FastPlan& fast) {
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
    code.line(0, "static const long fftStages[" + str(static_cast<long>(twiddled.size())) +
                     "][3] = {");
    for (const FastStage* s : twiddled)
      code.line(1, "{" + str(s->radix) + ", " + str(s->length) + ", " + str(s->twiddleOffset) +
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

  code.raw(jp::kTwiddlerComment);
  code.line(0, "void twiddler(long N, COMPLEX *pCache)");
  code.line(0, "{");
  code.line(1, "long i;");
  code.line(1, "for (i = 0; i < N; i++) fftUnitRoot(i, N, &pCache[i].re, &pCache[i].im);");
  if (!twiddled.empty()) {
    code.line(1, "for (i = 0; i < " + str(static_cast<long>(twiddled.size())) + "; i++) {");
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
    code.line(2, "fftUnitRoot(i, " + pointCount(fast) + ", &c, &s);");
    code.line(2, "fftPackRe[i] = 0.5 * s;");
    code.line(2, "fftPackIm[i] = -0.5 * c;");
    code.line(1, "}");
  }
  for (const ChirpPlan& chirp : fast.chirps) emitChirpTables(code, chirp);
  code.line(0, "}");
  code.line(0, "");
}

void emitHeader(Code& code, const FastPlan& fast) {
  const std::string n = pointCount(fast);
  code.raw("//" + n + std::string(jp::kTitleCommentTail));
  code.raw(jp::kCreditComment);
  code.line(0, "#include <math.h>");
  code.line(0, "#include <stdlib.h>");
  code.line(0, "");
  code.raw(jp::kStructureComment);
  code.line(0, "typedef struct {");
  code.line(1, "double re,im;");
  code.line(0, "} COMPLEX;");
  code.line(0, "");
  code.line(0, "void twiddler(long, COMPLEX*);");
  code.line(0, "void FFT" + n + "(COMPLEX*, double*, COMPLEX*);");
  code.line(0, "void IFFT" + n + "(double*, COMPLEX*, COMPLEX*);");
  code.line(0, "");
}

}  // namespace

void emitFastSourceFile(OutputFile& file, const TransformPlan& plan) {
  const FastPlan fast = buildFastPlan(plan);
  Code code;
  emitHeader(code, fast);
  emitTables(code, fast);
  emitForward(code, fast);
  emitInverse(code, fast);
  file.write(code.text());
}

std::string fastSourceFileText(const TransformPlan& plan) {
  std::string text;
  OutputFile file(text);
  emitFastSourceFile(file, plan);
  return text;
}
