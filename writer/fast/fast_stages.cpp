#include "writer/fast/fast_stages.h"

#include "plan/codelets/codelet_generator.h"

const Pair kWork[2] = {{"w->r0", "w->i0"}, {"w->r1", "w->i1"}};
const Pair kChirpWork[2] = {{"w->c0", "w->d0"}, {"w->c1", "w->d1"}};

Source arrays(const Pair& pair) { return {Source::kSplit, pair.re, pair.im}; }

namespace {

// Twiddle k (from 1) of row p of stage s.
std::string twiddleIndex(const FastStage& s, const std::string& k, const std::string& p) {
  return str(s.twiddleOffset) + " + " + k + "*" + str(s.span) + " + " + p;
}

ComplexText twiddle(const CBuilder& code, const FastStage& s, const std::string& k,
                    const std::string& p) {
  const std::string index = twiddleIndex(s, k, p);
  return {code.load("fftTwiddleRe", index), code.load("fftTwiddleIm", index)};
}

// The input at index; its imaginary part is empty for real samples.
ComplexText input(const CBuilder& code, const Source& src, const std::string& index) {
  switch (src.kind) {
    case Source::kPairs: return code.loadPair(src.re, index);
    case Source::kReal: return {code.load(src.re, index), ""};
    default: return {code.load(src.re, index), code.load(src.im, index)};
  }
}

// Output k of a butterfly at index, into dst or where out says.
void storeOutput(CBuilder& code, int depth, const Pair& dst, const Output& out,
                 const std::string& index, const ComplexText& value, long laneStride) {
  switch (out.kind) {
    case Output::kSwappedPairs:
      code.storePair(depth, out.array, "(" + index + ")", value.im, value.re);
      return;
    case Output::kSwappedReal: code.store(depth, out.array, index, value.im, laneStride); return;
    case Output::kComplex: code.storeComplex(depth, out.array, index, value); return;
    default: code.store(depth, dst.re, dst.im, index, value, laneStride);
  }
}

// The butterfly of one (p, q) of a codelet stage: loads, the codelet, the
// twiddle products and the stores. p and q are the names of the loop
// variables, or empty where the loop is absent. In the vector flavour the
// lanes run over q, or over p where S is 1 (then the outputs of a lane are r
// apart).
void emitCodeletBody(CBuilder& code, int depth, const FastStage& s, const Source& src,
                     const Pair& dst, const Output& out, const std::string& p,
                     const std::string& q, bool twiddlesLoaded) {
  const int r = s.radix;
  const long S = s.stride, m = s.span;
  std::vector<std::string> inRe(r), inIm(r);
  std::vector<ComplexText> x(r);
  for (int j = 0; j < r; ++j) {
    x[j] = input(code, src, affine({{q, 1}, {p, S}}, S * m * j));
    inRe[j] = std::string("a") + str(j) + "r";
    if (!x[j].im.empty()) inIm[j] = std::string("a") + str(j) + "i";
  }
  // Where only the imaginary outputs are stored, some inputs are not read.
  const bool imaginaryOnly = m == 1 && out.kind == Output::kSwappedReal;
  const Codelet c = generateCodelet(r, inRe, inIm, "t", imaginaryOnly);
  for (int j = 0; j < r; ++j) {
    if (c.inputUsed[2 * j]) code.declare(depth, inRe[j], x[j].re);
    if (c.inputUsed[2 * j + 1]) code.declare(depth, inIm[j], x[j].im);
  }
  const long laneStride = q.empty() ? S * r : 1;
  if (code.vector() && q.empty() && (r & (r - 1)) == 0) {
    for (const CodeletStatement& t : c.statements) code.declare(depth, t.name, t.value);
    // Lanes over p, outputs r apart: r vectors interleaved into r stores.
    std::vector<std::string> re(r), im(r);
    for (int k = 0; k < r; ++k) {
      const ComplexText value = {c.outputRe[k], c.outputIm[k]};
      const ComplexText out =
          k == 0 || m == 1 ? value : times(value, twiddle(code, s, str(k - 1), p));
      re[k] = out.re;
      im[k] = out.im;
    }
    const std::string base = affine({{p, S * r}}, 0);
    code.storeInterleaved(depth, dst.re, base, re, "ur");
    code.storeInterleaved(depth, dst.im, base, im, "ui");
    return;
  }
  // Each output is stored as soon as the statements have computed it, so
  // that it need not stay live until the end of the codelet.
  const auto storeK = [&](int k) {
    const std::string index = affine({{q, 1}, {p, S * r}}, S * k);
    const ComplexText value = {imaginaryOnly ? std::string() : c.outputRe[k], c.outputIm[k]};
    if (k == 0 || m == 1) {
      storeOutput(code, depth, dst, out, index, value, laneStride);
      return;
    }
    const ComplexText w = twiddlesLoaded ? ComplexText{std::string("w") + str(k) + "r", std::string("w") + str(k) + "i"}
                                         : twiddle(code, s, str(k - 1), p);
    code.store(depth, dst.re, dst.im, index, times(value, w), laneStride);
  };
  for (size_t i = 0; i <= c.statements.size(); ++i) {
    for (int k = 0; k < r; ++k)
      if (c.readyAfter[k] == static_cast<int>(i)) storeK(k);
    if (i < c.statements.size()) code.declare(depth, c.statements[i].name, c.statements[i].value);
  }
}

void emitChirpBody(CBuilder& code, int depth, const FastPlan& fast, const FastStage& s,
                   const Source& src, const Pair& dst, const Output& out, const std::string& p,
                   const std::string& q, bool realInput);

// A codelet stage of span 1 stores where out says; any other into dst.
void emitStage(CBuilder& code, int depth, const FastPlan& fast, const FastStage& s,
               const Source& src, const Pair& dst, const Output& out) {
  const long S = s.stride, m = s.span;
  // The vector flavour runs its lanes over q where S >= 4 and over p where
  // S is 1; the other stages and the chirps are scalar.
  if (code.vector() && (s.chirp >= 0 || (S > 1 && S < 4) || (S == 1 && m == 1))) {
    code.with(kScalar, [&] { emitStage(code, depth, fast, s, src, dst, out); });
    return;
  }
  const auto body = [&](int d, const std::string& p, const std::string& q, bool loaded) {
    if (s.chirp >= 0)
      emitChirpBody(code, d, fast, s, src, dst, out, p, q, src.kind == Source::kReal);
    else
      emitCodeletBody(code, d, s, src, dst, out, p, q, loaded);
  };
  // A chirp's own stages run inside this stage's loops: its loop variables
  // have other names, which theirs would otherwise shadow.
  const std::string P = s.chirp >= 0 ? "pc" : "p", Q = s.chirp >= 0 ? "qc" : "q";
  const std::string p = m > 1 ? P : "";
  if (S >= 4 || m == 1) {
    // Rows of contiguous butterflies: the twiddles once per row.
    const auto inner = [&](int d) {
      if (m > 1 && s.chirp < 0) {
        for (int k = 1; k < s.radix; ++k) {
          const std::string index = twiddleIndex(s, str(k - 1), "p");
          code.declareScalar(d, std::string("w") + str(k) + "r", element("fftTwiddleRe", index));
          code.declareScalar(d, std::string("w") + str(k) + "i", element("fftTwiddleIm", index));
        }
      }
      if (S > 1)
        code.loop(d, Q, 0, S, [&](int dd) { body(dd, p, Q, true); });
      else
        body(d, p, "", true);
    };
    if (m > 1) {
      code.line(depth, "for (long " + P + " = 0; " + P + " < " + str(m) + "; " + P + "++) {");
      inner(depth + 1);
      code.line(depth, "}");
    } else {
      code.block(depth, inner);
    }
    return;
  }
  const auto rows = [&](int d, const std::string& q) {
    code.loop(d, P, 0, m, [&](int dd) { body(dd, P, q, false); });
  };
  if (S > 1) {
    code.line(depth, "for (long " + Q + " = 0; " + Q + " < " + str(S) + "; " + Q + "++) {");
    rows(depth + 1, Q);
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
                   const Source& src, const Pair& dst, const Output& output,
                   const std::string& p, const std::string& q, bool realInput) {
  const ChirpPlan& chirp = fast.chirps[s.chirp];
  const long r = s.radix, S = s.stride, m = s.span, M = chirp.length;
  const std::string table = std::string("fftChirp") + str(r), kernel = std::string("fftKernel") + str(r);
  const Pair& a = kChirpWork[0];
  code.line(depth, "{");
  const int d = depth + 1;
  code.loop(d, "j", 0, r, [&](int dd) {
    const ComplexText x = input(code, src, affine({{q, 1}, {p, S}, {"j", S * m}}, 0));
    code.declare(dd, "xr", x.re);
    code.declare(dd, "xi", realInput ? std::string("0.0") : x.im);
    code.store(dd, a.re, a.im, "j", times({"xr", "xi"}, {element(table + "Re", "j"), element(table + "Im", "j")}));
  });
  code.loop(d, "j", r, M, [&](int dd) { code.store(dd, a.re, a.im, "j", {"0.0", "0.0"}); });
  const int forward =
      emitStages(code, d, fast, chirp.stages, kChirpWork, 0, arrays(kChirpWork[0]));
  const Pair& b = kChirpWork[forward];
  code.loop(d, "j", 0, M, [&](int dd) {
    code.declareBoth(dd, {"ar", element(b.re, "j")}, {"ai", element(b.im, "j")});
    // Real and imaginary parts exchanged for the transform back.
    const ComplexText product =
        times({"ar", "ai"}, {element(kernel + "Re", "j"), element(kernel + "Im", "j")});
    code.store(dd, b.re, b.im, "j", {product.im, product.re});
  });
  const int back = emitStages(code, d, fast, chirp.stages, kChirpWork, forward, arrays(b));
  const Pair& c = kChirpWork[back];
  code.line(d, std::string("for (long k = 0; k < ") + str(r) + "; k++) {");
  code.declareBoth(d + 1, {"cr", element(c.im, "k")}, {"ci", element(c.re, "k")});
  const ComplexText unchirped =
      times({"cr", "ci"}, {element(table + "Re", "k"), element(table + "Im", "k")});
  code.declare(d + 1, "sr", unchirped.re);
  code.declare(d + 1, "si", unchirped.im);
  const std::string out = affine({{q, 1}, {p, S * r}, {"k", S}}, 0);
  if (m == 1) {
    storeOutput(code, d + 1, dst, output, out, {"sr", "si"}, 1);
  } else {
    code.line(d + 1, "if (k == 0) {");
    code.store(d + 2, dst.re, dst.im, out, {"sr", "si"});
    code.line(d + 1, "} else {");
    code.store(d + 2, dst.re, dst.im, out, times({"sr", "si"}, twiddle(code, s, "(k - 1)", p)));
    code.line(d + 1, "}");
  }
  code.line(d, "}");
  code.line(depth, "}");
}

}  // namespace

int emitStages(CBuilder& code, int depth, const FastPlan& fast,
               const std::vector<FastStage>& stages, const Pair* pairs, int start,
               const Source& first, const Output& output) {
  int at = start;
  for (size_t h = 0; h < stages.size(); ++h) {
    const Source src = h == 0 ? first : arrays(pairs[at]);
    const bool last = h + 1 == stages.size() && stages[h].span == 1 && stages[h].chirp < 0;
    emitStage(code, depth, fast, stages[h], src, pairs[1 - at], last ? output : Output{});
    at = last && output.kind != Output::kWork ? -1 : 1 - at;
  }
  return at;
}
