#include "writer/fast/fast_stages.h"

#include <algorithm>
#include <cassert>
#include <functional>
#include <vector>

#include "plan/codelets/codelet_generator.h"

const SplitArrays kWorkArrays[2] = {{"w->r0", "w->i0"}, {"w->r1", "w->i1"}};
const SplitArrays kChirpArrays[2] = {{"w->c0", "w->d0"}, {"w->c1", "w->d1"}};

Source splitSource(const SplitArrays& arrays) {
  return {StageInput::kSplit, arrays.re, arrays.im};
}

namespace {

// A complex transform being printed: the file's or a chirp's, its stages
// going back and forth between two pairs of split arrays.
struct Transform {
  const FastPlan& fast;
  const std::vector<FastStage>& stages;
  const SplitArrays* arrays;
};

// One stage being printed: the builder, the plan (whose chirps a stage may
// run), the stage's description, where it reads and where it writes.
struct StageText {
  CBuilder& code;
  const FastPlan& fast;
  const FastStage& stage;
  const Source& src;
  const SplitArrays& dst;
  const Output& out;
  // A shared stage function's body: the stride, span and twiddle offset are
  // its parameters S, m and o (with Sm = S*m and Sr = S*r), not numbers.
  bool shared = false;
};

// Where a butterfly is printed: its depth and the names of the loop
// variables over the rows (p) and over the sub-transforms (q), empty where
// that loop is absent.
struct Place {
  int depth;
  std::string p, q;
};

int emitStages(CBuilder& code, int depth, const Transform& transform, int start,
               const Source& first, const Output& output = {});

// Twiddle k (from 1) of row p of stage s.
std::string twiddleIndex(const FastStage& s, const std::string& k, const std::string& p) {
  return str(s.twiddleOffset) + " + " + k + "*" + str(s.span) + " + " + p;
}

// q + a*p + j*b in a shared stage function, a and b the names of its
// strides, without the absent terms.
std::string sharedIndex(const Place& at, const std::string& a, long j, const std::string& b) {
  std::string text = at.q;
  const auto term = [&](const std::string& t) { text += (text.empty() ? "" : " + ") + t; };
  if (!at.p.empty()) term(a + "*" + at.p);
  if (j != 0) term(j == 1 ? b : str(j) + "*" + b);
  return text.empty() ? "0" : text;
}

// fftStage<r>Portable or fftStage<r>Vector: the shared function of radix r
// on the builder's path.
std::string sharedName(const CBuilder& code, int r) {
  return "fftStage" + str(r) + (code.vector() ? "Vector" : "Portable");
}

ComplexText twiddle(const CBuilder& code, const FastStage& s, const std::string& k,
                    const std::string& p) {
  const std::string index = twiddleIndex(s, k, p);
  return {code.load("fftTwiddleRe", index), code.load("fftTwiddleIm", index)};
}

// The input at index; its imaginary part is empty for real samples.
ComplexText input(const CBuilder& code, const Source& src, const std::string& index) {
  switch (src.kind) {
    case StageInput::kPairs: {
      ComplexText z = code.loadPair(src.re, index);
      if (src.swapped) std::swap(z.re, z.im);
      if (!src.scale.empty()) z = {src.scale + " * " + z.re, src.scale + " * " + z.im};
      return z;
    }
    case StageInput::kReal: return {code.load(src.re, index), ""};
    default: return {code.load(src.re, index), code.load(src.im, index)};
  }
}

// An output of a butterfly at index, into the stage's destination or where
// its output says.
void storeOutput(const StageText& t, int depth, const std::string& index,
                 const ComplexText& value) {
  CBuilder& code = t.code;
  const long laneStride = t.stage.laneStride();
  switch (t.out.kind) {
    case Output::kSwappedPairs:
      code.storePair(depth, t.out.array, "(" + index + ")", value.im, value.re);
      return;
    case Output::kSwappedReal: code.store(depth, t.out.array, index, value.im, laneStride); return;
    case Output::kComplex: code.storeComplex(depth, t.out.array, index, value); return;
    case Output::kExchangedProduct: {
      const ComplexText product =
          times(value, {code.load(t.out.array + "Re", index), code.load(t.out.array + "Im", index)});
      code.store(depth, t.dst.re, t.dst.im, index, {product.im, product.re}, laneStride);
      return;
    }
    default: code.store(depth, t.dst.re, t.dst.im, index, value, laneStride);
  }
}

// The butterfly of one (p, q) of a codelet stage: loads, the codelet, the
// twiddle products and the stores. In the vector flavour the lanes run as
// the stage's description says.
void emitCodeletBody(const StageText& t, const Place& at) {
  CBuilder& code = t.code;
  const FastStage& s = t.stage;
  const int r = s.radix;
  const long S = s.stride, m = s.span;
  const int depth = at.depth;
  std::vector<std::string> inRe(r), inIm(r);
  std::vector<ComplexText> x(r);
  for (int j = 0; j < r; ++j) {
    x[j] = input(code, t.src,
                 t.shared ? sharedIndex(at, "S", j, "Sm") : affine({{at.q, 1}, {at.p, S}}, S * m * j));
    // An input whose elements are all padding is the codelet's zero.
    if (t.src.zerosFrom > 0 && !t.shared && S * m * j >= t.src.zerosFrom) continue;
    inRe[j] = std::string("a") + str(j) + "r";
    if (!x[j].im.empty()) inIm[j] = std::string("a") + str(j) + "i";
  }
  // Where only the imaginary outputs are stored, some inputs are not read.
  const bool imaginaryOnly = m == 1 && t.out.kind == Output::kSwappedReal;
  const Codelet c = generateCodelet(r, inRe, inIm, "t", imaginaryOnly);
  // Each input is loaded where the codelet first reads it, so that it is
  // not live before.
  const auto loadInputs = [&](size_t i) {
    for (int j = 0; j < r; ++j) {
      if (c.inputFirstUse[2 * j] == static_cast<int>(i)) code.declare(depth, inRe[j], x[j].re);
      if (c.inputFirstUse[2 * j + 1] == static_cast<int>(i)) code.declare(depth, inIm[j], x[j].im);
    }
  };
  if (code.vector() && s.lanes == StageLanes::kInterleaved) {
    for (size_t i = 0; i < c.statements.size(); ++i) {
      loadInputs(i);
      code.declare(depth, c.statements[i].name, c.statements[i].value);
    }
    loadInputs(c.statements.size());
    // Lanes along the rows, outputs r apart: r vectors interleaved into r
    // stores.
    std::vector<std::string> re(r), im(r);
    for (int k = 0; k < r; ++k) {
      const ComplexText value = {c.outputRe[k], c.outputIm[k]};
      const ComplexText out =
          k == 0 || m == 1 ? value : times(value, twiddle(code, s, str(k - 1), at.p));
      re[k] = out.re;
      im[k] = out.im;
    }
    const std::string base = affine({{at.p, S * r}}, 0);
    code.storeInterleaved(depth, t.dst.re, base, re, "ur");
    code.storeInterleaved(depth, t.dst.im, base, im, "ui");
    return;
  }
  // Each output is stored as soon as the statements have computed it, so
  // that it need not stay live until the end of the codelet. Where the
  // butterflies of a row run innermost, the row's twiddles are loaded
  // before them (see emitStage).
  const bool twiddlesLoaded = s.inner == StageLoop::kSubTransforms;
  const auto storeK = [&](int k) {
    const std::string index =
        t.shared ? sharedIndex(at, "Sr", k, "S") : affine({{at.q, 1}, {at.p, S * r}}, S * k);
    const ComplexText value = {imaginaryOnly ? std::string() : c.outputRe[k], c.outputIm[k]};
    if (k == 0 || m == 1) {
      storeOutput(t, depth, index, value);
      return;
    }
    const ComplexText w = twiddlesLoaded ? ComplexText{std::string("w") + str(k) + "r", std::string("w") + str(k) + "i"}
                                         : twiddle(code, s, str(k - 1), at.p);
    code.store(depth, t.dst.re, t.dst.im, index, times(value, w), s.laneStride());
  };
  for (size_t i = 0; i <= c.statements.size(); ++i) {
    loadInputs(i);
    for (int k = 0; k < r; ++k)
      if (c.readyAfter[k] == static_cast<int>(i)) storeK(k);
    if (i < c.statements.size()) code.declare(depth, c.statements[i].name, c.statements[i].value);
  }
}

void emitChirpBody(const StageText& t, const Place& at);
void emitRaderBody(const StageText& t, const Place& at);

// The loops of a stage around its butterflies, the inner one as its
// description says. A codelet stage of span 1 stores where t.out says; any
// other into t.dst.
void emitStage(const StageText& t, int depth) {
  CBuilder& code = t.code;
  const FastStage& s = t.stage;
  const long S = s.stride, m = s.span;
  if (code.vector() && s.lanes == StageLanes::kScalar) {
    code.with(kScalar, [&] { emitStage(t, depth); });
    return;
  }
  if (!t.shared && isSharedStage(t.fast, s)) {
    code.line(depth, sharedName(code, s.radix) + "(" + t.src.re + ", " + t.src.im + ", " + t.dst.re +
                         ", " + t.dst.im + ", " + str(S) + ", " + str(m) + ", " +
                         str(s.twiddleOffset) + ");");
    return;
  }
  // A stage of the transform or a convolution that writes work arrays
  // streams its stores where the plan says; then a fence, so that they are
  // in memory before anything else the function stores (a caller's other
  // thread may read the work memory next).
  if (code.vector() && s.streamed && !t.shared && t.out.kind == Output::kWorkArrays) {
    FastStage plain = s;
    plain.streamed = false;
    const StageText unstreamed = {t.code, t.fast, plain, t.src, t.dst, t.out};
    code.setStreamed(true);
    emitStage(unstreamed, depth);
    code.setStreamed(false);
    code.line(depth, "FFTV_STREAMED_FENCE();");
    return;
  }
  const auto body = [&](const Place& at) {
    if (s.chirp >= 0 && t.fast.chirps[s.chirp].root != 0)
      emitRaderBody(t, at);
    else if (s.chirp >= 0)
      emitChirpBody(t, at);
    else
      emitCodeletBody(t, at);
  };
  // A chirp's own stages run inside this stage's loops: its loop variables
  // have other names, which theirs would otherwise shadow.
  const std::string P = s.chirp >= 0 ? "pc" : "p", Q = s.chirp >= 0 ? "qc" : "q";
  const std::string p = m > 1 ? P : "";
  if (s.inner == StageLoop::kSubTransforms) {
    // Rows of contiguous butterflies: the twiddles once per row.
    const auto inner = [&](int d) {
      if (m > 1 && s.chirp < 0) {
        for (int k = 1; k < s.radix; ++k) {
          const std::string index =
              t.shared ? "o + " + str(k - 1) + "*m + p" : twiddleIndex(s, str(k - 1), "p");
          code.declareScalar(d, std::string("w") + str(k) + "r", element("fftTwiddleRe", index));
          code.declareScalar(d, std::string("w") + str(k) + "i", element("fftTwiddleIm", index));
        }
      }
      if (t.shared && code.vector()) {
        code.line(d, "for (long qv = 0; qv < S; qv += FFTV_W) {");
        code.line(d + 1, "const long q = qv + FFTV_W > S ? S - FFTV_W : qv;");
        body({d + 1, p, Q});
        code.line(d, "}");
      } else if (t.shared) {
        code.line(d, "for (long q = 0; q < S; q++) {");
        body({d + 1, p, Q});
        code.line(d, "}");
      } else if (S > 1)
        code.loop(d, Q, 0, S, [&](int dd) { body({dd, p, Q}); });
      else
        body({d, p, ""});
    };
    if (m > 1) {
      code.line(depth, "for (long " + P + " = 0; " + P + " < " + (t.shared ? std::string("m") : str(m)) +
                           "; " + P + "++) {");
      inner(depth + 1);
      code.line(depth, "}");
    } else {
      code.block(depth, inner);
    }
    return;
  }
  const auto rows = [&](int d, const std::string& q) {
    code.loop(d, P, 0, m, [&](int dd) { body({dd, P, q}); });
  };
  if (S > 1) {
    code.line(depth, "for (long " + Q + " = 0; " + Q + " < " + str(S) + "; " + Q + "++) {");
    rows(depth + 1, Q);
    code.line(depth, "}");
  } else {
    rows(depth, "");
  }
}

// The cyclic convolution of the chirp's and Rader's stages: the sequence in
// the first chirp arrays transformed (transformed then prints what reads
// that transform), times the kernel's transform (divided by M), transformed
// back with real and imaginary parts exchanged; returns the arrays that hold
// the result, its parts still exchanged.
// fftConvolution<p>Forward or fftConvolution<p>Back, then Portable or
// Vector: a compact file's function of the prime p's convolution on the
// builder's path, before or after what the caller reads of its transform.
// The flavour of the path the builder prints a function for.
Flavour pathFlavour(const CBuilder& code) { return code.vectorPath() ? kVector : kScalar; }

std::string convolutionName(const CBuilder& code, int32_t prime, const char* half) {
  return "fftConvolution" + str(prime) + half + (code.vectorPath() ? "Vector" : "Portable");
}

// The product with the kernel's transform of the sequence in b, real and
// imaginary parts exchanged for the transform back.
void emitKernelProduct(CBuilder& code, int d, const SplitArrays& b, long M,
                       const std::string& kernel) {
  const auto product = [&](int dd) {
    code.declareBoth(dd, {"ar", code.load(b.re, "j")}, {"ai", code.load(b.im, "j")});
    // Real and imaginary parts exchanged for the transform back.
    const ComplexText product =
        times({"ar", "ai"}, {code.load(kernel + "Re", "j"), code.load(kernel + "Im", "j")});
    code.store(dd, b.re, b.im, "j", {product.im, product.re});
  };
  if (!code.vector() || M % code.widestVector() == 0) {
    code.loop(d, "j", 0, M, product);
    return;
  }
  // In place, so not the loop whose last vector covers some lanes again
  // (they would be multiplied twice): whole vectors, then the lanes past
  // them one by one.
  const std::string whole = str(M) + " - " + str(M) + " % FFTV_W";
  code.line(d, "for (long j = 0; j < " + whole + "; j += FFTV_W) {");
  product(d + 1);
  code.line(d, "}");
  code.line(d, "for (long j = " + whole + "; j < " + str(M) + "; j++) {");
  code.with(kScalar, [&] { product(d + 1); });
  code.line(d, "}");
}

// What the convolution's transform reads: the first chirp arrays, whose
// elements from p on are a chirp's padding (none for Rader's).
Source chirpSource(const ChirpPlan& chirp) {
  Source first = splitSource(kChirpArrays[0]);
  if (chirp.root == 0) first.zerosFrom = chirp.prime;
  return first;
}

// The end of the chirp's padding that its transform's first stage reads:
// the rest of the span of its inputs that reach below p (its later inputs
// are all padding, not read); the length M for Rader's, which has none.
long paddingRead(const ChirpPlan& chirp) {
  if (chirp.root != 0) return chirp.length;
  const long m = chirp.stages[0].span, p = chirp.prime;
  return std::min<long>(chirp.length, (p + m - 1) / m * m);
}

// A compact file prints the two halves once on each path, as functions on
// the chirp arrays (fftConvolution<p>Forward and Back, see
// emitSharedConvolutions) that every stage of the prime calls in both
// directions. Where nothing reads the transform (transformed is null), the
// last stage of the transform multiplies by the kernel's as it stores, so
// that no pass of its own goes over the arrays for the product.
const SplitArrays& emitConvolution(
    CBuilder& code, int d, const Transform& convolution, int32_t prime, long M,
    const std::string& kernel, const Source& first,
    const std::function<void(const SplitArrays&)>* transformed = nullptr) {
  if (convolution.fast.compact) {
    // The arrays each half leaves its result in, as the functions' own
    // stages go (their text is not kept).
    CBuilder scratch;
    const int forward = emitStages(scratch, d, convolution, 0, first);
    const int back = emitStages(scratch, d, convolution, forward, splitSource(kChirpArrays[forward]));
    code.line(d, convolutionName(code, prime, "Forward") + "(w);");
    if (transformed != nullptr) (*transformed)(kChirpArrays[forward]);
    code.line(d, convolutionName(code, prime, "Back") + "(w);");
    return kChirpArrays[back];
  }
  // The convolution's stages and product on the path of the function that
  // prints them, as the transform's own are; what reads the transform, in
  // the chirp's stage, stays scalar.
  const Flavour path = pathFlavour(code);
  const Output product = transformed != nullptr ? Output{} : Output{Output::kExchangedProduct, kernel};
  int forward = 0, back = 0;
  code.with(path, [&] {
    forward = emitStages(code, d, convolution, 0, first, product);
  });
  // A convolution's last stage is a codelet of span 1, which stores where
  // the output says.
  assert(forward >= 0);
  const SplitArrays& b = kChirpArrays[forward];
  if (transformed != nullptr) (*transformed)(b);
  code.with(path, [&] {
    if (transformed != nullptr) emitKernelProduct(code, d, b, M, kernel);
    back = emitStages(code, d, convolution, forward, splitSource(b));
  });
  return kChirpArrays[back];
}

// One DFT of the prime s.radix by the chirp z-transform: the inputs times
// conj c[j], c[j] = exp(i pi j^2 / p), padded to M; transformed; times the
// kernel's transform (divided by M); transformed back with real and imaginary
// parts exchanged; times conj c[k].
void emitChirpBody(const StageText& t, const Place& at) {
  CBuilder& code = t.code;
  const FastStage& s = t.stage;
  const ChirpPlan& chirp = t.fast.chirps[s.chirp];
  const Transform convolution = {t.fast, chirp.stages, kChirpArrays};
  const long r = s.radix, S = s.stride, m = s.span, M = chirp.length;
  const std::string& p = at.p;
  const std::string& q = at.q;
  const int depth = at.depth;
  const bool realInput = t.src.kind == StageInput::kReal;
  const std::string table = std::string("fftChirp") + str(r), kernel = std::string("fftKernel") + str(r);
  const SplitArrays& a = kChirpArrays[0];
  code.line(depth, "{");
  const int d = depth + 1;
  code.loop(d, "j", 0, r, [&](int dd) {
    const ComplexText x = input(code, t.src, affine({{q, 1}, {p, S}, {"j", S * m}}, 0));
    code.declare(dd, "xr", x.re);
    code.declare(dd, "xi", realInput ? std::string("0.0") : x.im);
    code.store(dd, a.re, a.im, "j", times({"xr", "xi"}, {element(table + "Re", "j"), element(table + "Im", "j")}));
  });
  const long zerosEnd = paddingRead(chirp);
  if (zerosEnd > r)
    code.loop(d, "j", r, zerosEnd, [&](int dd) { code.store(dd, a.re, a.im, "j", {"0.0", "0.0"}); });
  const SplitArrays& c = emitConvolution(code, d, convolution, s.radix, M, kernel, chirpSource(chirp));
  code.line(d, std::string("for (long k = 0; k < ") + str(r) + "; k++) {");
  code.declareBoth(d + 1, {"cr", element(c.im, "k")}, {"ci", element(c.re, "k")});
  const ComplexText unchirped =
      times({"cr", "ci"}, {element(table + "Re", "k"), element(table + "Im", "k")});
  code.declare(d + 1, "sr", unchirped.re);
  code.declare(d + 1, "si", unchirped.im);
  const std::string out = affine({{q, 1}, {p, S * r}, {"k", S}}, 0);
  if (m == 1) {
    storeOutput(t, d + 1, out, {"sr", "si"});
  } else {
    code.line(d + 1, "if (k == 0) {");
    code.store(d + 2, t.dst.re, t.dst.im, out, {"sr", "si"});
    code.line(d + 1, "} else {");
    code.store(d + 2, t.dst.re, t.dst.im, out, times({"sr", "si"}, twiddle(code, s, "(k - 1)", p)));
    code.line(d + 1, "}");
  }
  code.line(d, "}");
  code.line(depth, "}");
}

// One DFT of the prime s.radix by Rader's algorithm: the inputs x[g^j]
// gathered into a sequence of M = p-1, transformed; times the
// kernel's transform (divided by M); transformed back with real and
// imaginary parts exchanged; output k of the convolution plus x[0] is
// X[g^-k], and X[0] is x[0] plus the sum.
//
// The sum of the p-1 inputs is the transform's output 0, whose stages add
// them in a tree: added one by one in the gather, its rounding grew with p
// (measured at 196611 with inputs of mean 10: 5.5e-15 relative RMS against
// FFTW, nearly all of it in X[0]; 2.7e-16 from the transform's).
void emitRaderBody(const StageText& t, const Place& at) {
  CBuilder& code = t.code;
  const FastStage& s = t.stage;
  const ChirpPlan& rader = t.fast.chirps[s.chirp];
  const Transform convolution = {t.fast, rader.stages, kChirpArrays};
  const long r = s.radix, S = s.stride, m = s.span, M = rader.length;
  const std::string& p = at.p;
  const std::string& q = at.q;
  const int depth = at.depth;
  const bool realInput = t.src.kind == StageInput::kReal;
  const std::string gather = std::string("fftRaderIn") + str(r), scatter = std::string("fftRaderOut") + str(r);
  const std::string kernel = std::string("fftKernel") + str(r);
  const SplitArrays& a = kChirpArrays[0];
  code.line(depth, "{");
  const int d = depth + 1;
  const ComplexText x0 = input(code, t.src, affine({{q, 1}, {p, S}}, 0));
  code.declare(d, "dcRe", x0.re);
  code.declare(d, "dcIm", realInput ? std::string("0.0") : x0.im);
  code.loop(d, "j", 0, M, [&](int dd) {
    code.line(dd, "long g = " + element(gather, "j") + ";");
    const ComplexText x = input(code, t.src, affine({{q, 1}, {p, S}, {"g", S * m}}, 0));
    code.declare(dd, "xr", x.re);
    code.declare(dd, "xi", realInput ? std::string("0.0") : x.im);
    code.store(dd, a.re, a.im, "j", {"xr", "xi"});
  });
  const std::function<void(const SplitArrays&)> sum = [&](const SplitArrays& b) {
    code.declareBoth(d, {"sumRe", "dcRe + " + element(b.re, "0")}, {"sumIm", "dcIm + " + element(b.im, "0")});
  };
  const SplitArrays& c =
      emitConvolution(code, d, convolution, s.radix, M, kernel, chirpSource(rader), &sum);
  const std::string first = affine({{q, 1}, {p, S * r}}, 0);
  if (m == 1)
    storeOutput(t, d, first, {"sumRe", "sumIm"});
  else
    code.store(d, t.dst.re, t.dst.im, first, {"sumRe", "sumIm"});
  code.line(d, std::string("for (long k = 0; k < ") + str(M) + "; k++) {");
  code.line(d + 1, "long o = " + element(scatter, "k") + ";");
  code.declare(d + 1, "sr", std::string("dcRe + ") + element(c.im, "k"));
  code.declare(d + 1, "si", std::string("dcIm + ") + element(c.re, "k"));
  const std::string out = affine({{q, 1}, {p, S * r}, {"o", S}}, 0);
  if (m == 1)
    storeOutput(t, d + 1, out, {"sr", "si"});
  else
    code.store(d + 1, t.dst.re, t.dst.im, out, times({"sr", "si"}, twiddle(code, s, "(o - 1)", p)));
  code.line(d, "}");
  code.line(depth, "}");
}

// The stages of transform from its arrays[start], the first reading first
// and stage h writing arrays[(start+h+1)%2], or the last one into output
// where it is a codelet of span 1; returns the index of the arrays that
// hold the result, or -1 where output does.
int emitStages(CBuilder& code, int depth, const Transform& transform, int start,
               const Source& first, const Output& output) {
  const std::vector<FastStage>& stages = transform.stages;
  int at = start;
  for (size_t h = 0; h < stages.size(); ++h) {
    const Source src = h == 0 ? first : splitSource(transform.arrays[at]);
    const bool last = h + 1 == stages.size() && !stages[h].twiddled() && stages[h].chirp < 0;
    emitStage({code, transform.fast, stages[h], src, transform.arrays[1 - at],
               last ? output : Output{}},
              depth);
    const bool intoWorkArrays =
        output.kind == Output::kWorkArrays || output.kind == Output::kExchangedProduct;
    at = last && !intoWorkArrays ? -1 : 1 - at;
  }
  return at;
}

}  // namespace

// The numbers that tell the shared stages apart are their function's
// parameters, and its loop over the sub-transforms, at least the widest
// vector of them, is whole vectors of any width but the last, which ends at S.
bool isSharedStage(const FastPlan& fast, const FastStage& s) {
  return fast.compact && s.chirp < 0 && s.twiddled() && s.lanes == StageLanes::kContiguous &&
         s.input == StageInput::kSplit && s.stride >= widestVector(fast.singlePrecision);
}

void emitSharedStages(CBuilder& code, const FastPlan& fast) {
  std::vector<int32_t> radices;
  const auto share = [&](const FastStage& s) {
    if (isSharedStage(fast, s) && std::find(radices.begin(), radices.end(), s.radix) == radices.end())
      radices.push_back(s.radix);
  };
  for (const FastStage& s : fast.stages) share(s);
  // A convolution's stages call them too.
  for (const ChirpPlan& chirp : fast.chirps)
    for (const FastStage& s : chirp.stages) share(s);
  const std::string real = code.real();
  for (int32_t r : radices) {
    const std::string pointer = real + " *FFTGEN_RESTRICT ";
    code.line(0, std::string("static ") + (code.vector() ? "FFTV_TARGET " : "") + "void " +
                     sharedName(code, r) + "(" + pointer + "sr, " + pointer + "si, " + pointer + "dr, " +
                     pointer + "di, long S, long m, long o) {");
    code.line(1, "const long Sm = S * m, Sr = S * " + str(r) + ";");
    // Numbers that make it a twiddled stage across the sub-transforms; the
    // text takes S, m and o from the parameters.
    FastStage stage;
    stage.radix = r;
    stage.span = 2;
    stage.stride = static_cast<int32_t>(widestVector(fast.singlePrecision));
    stage.length = r * stage.span;
    stage.lanes = StageLanes::kContiguous;
    const Source src = {StageInput::kSplit, "sr", "si"};
    const SplitArrays dst = {"dr", "di"};
    const Output out;
    StageText text = {code, fast, stage, src, dst, out};
    text.shared = true;
    emitStage(text, 1);
    code.line(0, "}");
  }
}

void emitSharedConvolutions(CBuilder& code, const FastPlan& fast) {
  if (!fast.compact) return;
  // On the path of the function that calls it, and built for its target.
  const std::string head = std::string("static ") + (code.vectorPath() ? "FFTV_TARGET " : "") + "void ";
  const std::string parameters = "(struct fftWork *FFTGEN_RESTRICT w) {";
  code.with(pathFlavour(code), [&] {
    for (const ChirpPlan& chirp : fast.chirps) {
      const Transform convolution = {fast, chirp.stages, kChirpArrays};
      code.line(0, head + convolutionName(code, chirp.prime, "Forward") + parameters);
      const int forward = emitStages(code, 1, convolution, 0, chirpSource(chirp));
      code.line(0, "}");
      code.line(0, head + convolutionName(code, chirp.prime, "Back") + parameters);
      emitKernelProduct(code, 1, kChirpArrays[forward], chirp.length,
                        std::string("fftKernel") + str(chirp.prime));
      emitStages(code, 1, convolution, forward, splitSource(kChirpArrays[forward]));
      code.line(0, "}");
    }
  });
}

int emitTransform(CBuilder& code, const FastPlan& fast, const Source& first,
                  const Output& output) {
  return emitStages(code, 1, {fast, fast.stages, kWorkArrays}, 0, first, output);
}
