#include "writer/fast/fast_stages.h"

#include "writer/fast/codelet_generator.h"

const Pair kWork[2] = {{"w->r0", "w->i0"}, {"w->r1", "w->i1"}};
const Pair kChirpWork[2] = {{"w->c0", "w->d0"}, {"w->c1", "w->d1"}};

Source arrays(const Pair& pair) {
  return {[re = pair.re](const std::string& i) { return element(re, i); },
          [im = pair.im](const std::string& i) { return element(im, i); }};
}

namespace {

// Twiddle k (from 1) of row p of stage s.
ComplexText twiddle(const FastStage& s, const std::string& k, const std::string& p) {
  const std::string index = str(s.twiddleOffset) + " + " + k + "*" + str(s.span) + " + " + p;
  return splitAt("fftTwiddleRe", "fftTwiddleIm", index);
}

// The butterfly of one (p, q) of a codelet stage: loads, the codelet, the
// twiddle products and the stores. p and q are the names of the loop
// variables, or empty where the loop is absent.
void emitCodeletBody(CBuilder& code, int depth, const FastStage& s, const Source& src,
                     const Pair& dst, const std::string& p, const std::string& q, bool realInput,
                     bool twiddlesLoaded) {
  const int r = s.radix;
  const long S = s.stride, m = s.span;
  std::vector<std::string> inRe(r), inIm(r);
  for (int j = 0; j < r; ++j) {
    const std::string index = affine({{q, 1}, {p, S}}, S * m * j);
    inRe[j] = "a" + str(j) + "r";
    code.declare(depth, inRe[j], src.re(index));
    if (!realInput) {
      inIm[j] = "a" + str(j) + "i";
      code.declare(depth, inIm[j], src.im(index));
    }
  }
  const Codelet c = generateCodelet(r, inRe, inIm, "t");
  for (const CodeletStatement& t : c.statements) code.declare(depth, t.name, t.value);
  for (int k = 0; k < r; ++k) {
    const ComplexText out = splitAt(dst.re, dst.im, affine({{q, 1}, {p, S * r}}, S * k));
    const ComplexText value = {c.outputRe[k], c.outputIm[k]};
    if (k == 0 || m == 1) {
      code.assign(depth, out, value);
      continue;
    }
    const ComplexText w = twiddlesLoaded ? ComplexText{"w" + str(k) + "r", "w" + str(k) + "i"}
                                         : twiddle(s, str(k - 1), p);
    code.assign(depth, out, times(value, w));
  }
}

void emitChirpBody(CBuilder& code, int depth, const FastPlan& fast, const FastStage& s,
                   const Source& src, const Pair& dst, const std::string& p,
                   const std::string& q, bool realInput);

void emitStage(CBuilder& code, int depth, const FastPlan& fast, const FastStage& s,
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
    // Rows of contiguous butterflies: the twiddles once per row.
    const auto inner = [&](int d) {
      if (m > 1 && s.chirp < 0) {
        for (int k = 1; k < s.radix; ++k) {
          const ComplexText w = twiddle(s, str(k - 1), "p");
          code.declare(d, "w" + str(k) + "r", w.re);
          code.declare(d, "w" + str(k) + "i", w.im);
        }
      }
      if (S > 1)
        code.loop(d, "q", 0, S, [&](int dd) { body(dd, p, "q", true); });
      else
        body(d, p, "", true);
    };
    if (m > 1) {
      code.line(depth, "for (long p = 0; p < " + str(m) + "; p++) {");
      inner(depth + 1);
      code.line(depth, "}");
    } else {
      code.block(depth, inner);
    }
    return;
  }
  const auto rows = [&](int d, const std::string& q) {
    code.loop(d, "p", 0, m, [&](int dd) { body(dd, "p", q, false); });
  };
  if (S > 1) {
    code.line(depth, "for (long q = 0; q < " + str(S) + "; q++) {");
    rows(depth + 1, "q");
    code.line(depth, "}");
  } else {
    rows(depth, "");
  }
}

// One DFT of the prime s.radix by the chirp z-transform: the inputs times
// conj c[j], c[j] = exp(i pi j^2 / p), padded to M; transformed; times the
// kernel's transform (divided by M); transformed back with real and imaginary
// parts exchanged; times conj c[k].
void emitChirpBody(CBuilder& code, int depth, const FastPlan& fast, const FastStage& s,
                   const Source& src, const Pair& dst, const std::string& p,
                   const std::string& q, bool realInput) {
  const ChirpPlan& chirp = fast.chirps[s.chirp];
  const long r = s.radix, S = s.stride, m = s.span, M = chirp.length;
  const std::string table = "fftChirp" + str(r), kernel = "fftKernel" + str(r);
  const Pair& a = kChirpWork[0];
  code.line(depth, "{");
  const int d = depth + 1;
  code.loop(d, "j", 0, r, [&](int dd) {
    const std::string index = affine({{q, 1}, {p, S}, {"j", S * m}}, 0);
    code.declare(dd, "xr", src.re(index));
    code.declare(dd, "xi", realInput ? std::string("0.0") : src.im(index));
    code.assign(dd, splitAt(a.re, a.im, "j"),
                times({"xr", "xi"}, splitAt(table + "Re", table + "Im", "j")));
  });
  code.loop(d, "j", r, M, [&](int dd) { code.assign(dd, splitAt(a.re, a.im, "j"), {"0.0", "0.0"}); });
  const int forward =
      emitStages(code, d, fast, chirp.stages, kChirpWork, 0, arrays(kChirpWork[0]), false);
  const Pair& b = kChirpWork[forward];
  code.loop(d, "j", 0, M, [&](int dd) {
    code.declareBoth(dd, {"ar", element(b.re, "j")}, {"ai", element(b.im, "j")});
    // Real and imaginary parts exchanged for the transform back.
    const ComplexText product = times({"ar", "ai"}, splitAt(kernel + "Re", kernel + "Im", "j"));
    code.assign(dd, splitAt(b.re, b.im, "j"), {product.im, product.re});
  });
  const int back = emitStages(code, d, fast, chirp.stages, kChirpWork, forward, arrays(b), false);
  const Pair& c = kChirpWork[back];
  code.line(d, "for (long k = 0; k < " + str(r) + "; k++) {");
  code.declareBoth(d + 1, {"cr", element(c.im, "k")}, {"ci", element(c.re, "k")});
  const ComplexText unchirped = times({"cr", "ci"}, splitAt(table + "Re", table + "Im", "k"));
  code.declare(d + 1, "sr", unchirped.re);
  code.declare(d + 1, "si", unchirped.im);
  const ComplexText out = splitAt(dst.re, dst.im, affine({{q, 1}, {p, S * r}, {"k", S}}, 0));
  if (m == 1) {
    code.assign(d + 1, out, {"sr", "si"});
  } else {
    code.line(d + 1, "if (k == 0) {");
    code.assign(d + 2, out, {"sr", "si"});
    code.line(d + 1, "} else {");
    code.assign(d + 2, out, times({"sr", "si"}, twiddle(s, "(k - 1)", p)));
    code.line(d + 1, "}");
  }
  code.line(d, "}");
  code.line(depth, "}");
}

}  // namespace

int emitStages(CBuilder& code, int depth, const FastPlan& fast,
               const std::vector<FastStage>& stages, const Pair* pairs, int start,
               const Source& first, bool realInput) {
  int at = start;
  for (size_t h = 0; h < stages.size(); ++h) {
    const Source src = h == 0 ? first : arrays(pairs[at]);
    emitStage(code, depth, fast, stages[h], src, pairs[1 - at], realInput && h == 0);
    at = 1 - at;
  }
  return at;
}
