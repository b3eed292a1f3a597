#include <cctype>
#include <string>
#include <string_view>

#include "text/japanese_texts.h"
#include "writer/fast/fast_sections.h"
#include "writer/fast/fast_stages.h"

namespace {

// The exact reciprocal of N as a literal.
std::string reciprocal(const FastPlan& fast) { return std::string("(1.0 / ") + str(fast.pointCount) + ".0)"; }

// The pair of work arrays that holds the stages' result.
const SplitArrays& result(const FastPlan& fast) { return kWorkArrays[fast.stages.size() % 2]; }

const ComplexText kPack = {"vr", "vi"};

// X[k] = E + T and X[n-k] = conj(E - T) with E = (Z[k] + conj Z[n-k]) / 2
// and T = V[k] (Z[k] - conj Z[n-k]), V[k] = -i W^k / 2; the upper half
// holds the conjugates. middle: k = n/2, its own mirror. In the vector
// flavour the lanes run up from k and down from n-k, N-k.
// The double file's vector loop takes its lanes in the order of the pair
// stores (loadPaired), which saves the 4-wide path two exchanges of halves
// per pair store and the reversed stores' own (the float file's forms keep
// the lanes in order).
void emitPostPass(CBuilder& code, int d, const FastPlan& fast, const std::string& k,
                  bool middle) {
  const SplitArrays& z = result(fast);
  const std::string N = str(fast.pointCount), n = str(fast.length);
  const bool paired = !fast.singlePrecision;
  const auto load = [&](const std::string& array, const std::string& index, bool reversed) {
    return paired ? code.loadPaired(array, index, reversed) : code.load(array, index, reversed);
  };
  code.declareBoth(d, {"ar", load(z.re, k, false)}, {"ai", load(z.im, k, false)});
  if (middle)
    code.declareBoth(d, {"br", "ar"}, {"bi", "ai"});
  else
    code.declareBoth(d, {"br", load(z.re, n + " - " + k, true)},
                     {"bi", load(z.im, n + " - " + k, true)});
  code.declareBoth(d, {"er", "0.5 * (ar + br)"}, {"ei", "0.5 * (ai - bi)"});
  code.declareBoth(d, {"dr", "ar - br"}, {"di", "ai + bi"});
  code.declareBoth(d, {"vr", load("fftPackRe", k, false)}, {"vi", load("fftPackIm", k, false)});
  const ComplexText t = times({"dr", "di"}, kPack);
  code.declareBoth(d, {"tr", t.re}, {"ti", t.im});
  code.storeComplexConjugated(d, "pDestination", k, N + " - " + k, {"er + tr", "ei + ti"},
                              "-(ei + ti)", paired);
  if (middle) return;
  code.storeComplexConjugated(d, "pDestination", n + " + " + k, n + " - " + k,
                              {"er - tr", "ei - ti"}, "ti - ei", paired);
}

// The real part of the inverse is the inverse of the Hermitian part
// H[k] = (X[k] + conj X[N-k]) / 2; H is folded into n points
// Z[k] = (H[k] + conj H[n-k]) / 2 + conj V[k] (H[k] - conj H[n-k]),
// divided by N, whose inverse holds the even and odd samples. The sums
// A = 2 H[k] and B = 2 conj H[n-k] come from X at k, mirror, low and high.
void emitFold(CBuilder& code, int d, const FastPlan& fast, const std::string& k,
              const std::string& mirror, const std::string& low, const std::string& high) {
  const auto x = [&](const std::string& i) { return code.loadComplex("pSource", i); };
  code.declare(d, "ar", x(k).re + " + " + x(mirror).re);
  code.declare(d, "ai", x(k).im + " - " + x(mirror).im);
  code.declare(d, "br", x(low).re + " + " + x(high).re);
  code.declare(d, "bi", x(high).im + " - " + x(low).im);
  code.declareBoth(d, {"dr", "ar - br"}, {"di", "ai - bi"});
  code.declareBoth(d, {"vr", element("fftPackRe", k)}, {"vi", element("fftPackIm", k)});
  const ComplexText p = conjugateTimes(kPack, {"dr", "di"});
  const SplitArrays& z = kWorkArrays[0];
  code.assign(d, element(z.im, k), reciprocal(fast) + " * (0.5 * (ar + br) + " + p.re + ")");
  code.assign(d, element(z.re, k), reciprocal(fast) + " * (0.5 * (ai + bi) + " + p.im + ")");
}

// Z[k] and Z[n-k] from the same four values: with S = A + B and
// P = conj V[k] (A - B), Z[k] = (S/2 + P) / N and Z[n-k] = conj(S/2 - P) / N.
void emitFoldPair(CBuilder& code, int d, const FastPlan& fast) {
  const std::string c = reciprocal(fast), n = str(fast.length), N = str(fast.pointCount);
  const auto x = [&](const std::string& i, bool reversed) {
    return code.loadComplex("pSource", i, reversed);
  };
  code.declare(d, "ar", x("k", false).re + " + " + x(N + " - k", true).re);
  code.declare(d, "ai", x("k", false).im + " - " + x(N + " - k", true).im);
  code.declare(d, "br", x(n + " - k", true).re + " + " + x(n + " + k", false).re);
  code.declare(d, "bi", x(n + " + k", false).im + " - " + x(n + " - k", true).im);
  code.declareBoth(d, {"sr", "0.5 * (ar + br)"}, {"si", "0.5 * (ai + bi)"});
  code.declareBoth(d, {"dr", "ar - br"}, {"di", "ai - bi"});
  code.declareBoth(d, {"vr", code.load("fftPackRe", "k")}, {"vi", code.load("fftPackIm", "k")});
  const ComplexText p = conjugateTimes(kPack, {"dr", "di"});
  code.declareBoth(d, {"pr", p.re}, {"pi", p.im});
  const SplitArrays& z = kWorkArrays[0];
  code.store(d, z.im, "k", c + " * (sr + pr)");
  code.store(d, z.re, "k", c + " * (si + pi)");
  code.store(d, z.im, n + " - k", c + " * (sr - pr)", 1, true);
  code.store(d, z.re, n + " - k", c + " * (pi - si)", 1, true);
}

void emitForwardBody(CBuilder& code, const FastPlan& fast) {
  const long n = fast.length;
  const SplitArrays& z = result(fast);
  if (fast.packed) {
    // The samples in pairs: z[j] = x[2j] + i x[2j+1].
    emitTransform(code, fast, {StageInput::kPairs, "pSource", ""});
    const std::string ns = str(n);
    code.with(kScalar, [&] {
      code.storeComplex(1, "pDestination", "0", {z.re + "[0] + " + z.im + "[0]", "0.0"});
      code.storeComplex(1, "pDestination", ns, {z.re + "[0] - " + z.im + "[0]", "0.0"});
    });
    code.loop(1, "k", 1, (n + 1) / 2, [&](int d) { emitPostPass(code, d, fast, "k", false); });
    if (n % 2 == 0)
      code.with(kScalar, [&] {
        code.block(1, [&](int d) { emitPostPass(code, d, fast, str(n / 2), true); });
      });
  } else {
    // A single codelet (N = 2, 3, 5, 7, ...) goes from the samples straight
    // to the spectrum.
    if (fast.stages.size() == 1 && fast.stages[0].chirp < 0) code.line(1, "(void)w;");
    if (emitTransform(code, fast, {StageInput::kReal, "pSource", ""},
                      {Output::kComplex, "pDestination"}) >= 0)
      code.loop(1, "k", 0, n, [&](int d) {
        code.storeComplex(d, "pDestination", "k", {code.load(z.re, "k"), code.load(z.im, "k")});
      });
  }
}

// The inverse runs the forward stages on the spectrum with real and imaginary
// parts exchanged, which conjugates the roots of unity.
void emitInverseBody(CBuilder& code, const FastPlan& fast) {
  const long n = fast.length, N = fast.pointCount;
  const SplitArrays& z = result(fast);
  if (fast.packed) {
    code.with(kScalar, [&] {
      code.block(1, [&](int d) { emitFold(code, d, fast, "0", "0", str(n), str(n)); });
    });
    code.loop(1, "k", 1, (n + 1) / 2, [&](int d) { emitFoldPair(code, d, fast); });
    if (n % 2 == 0) {
      const std::string k = str(n / 2);
      code.with(kScalar, [&] {
        code.block(1, [&](int d) { emitFold(code, d, fast, k, str(N - n / 2), k, str(n + n / 2)); });
      });
    }
    if (emitTransform(code, fast, splitSource(kWorkArrays[0]),
                      {Output::kSwappedPairs, "pDestination"}) >= 0)
      code.loop(1, "k", 0, n, [&](int d) {
        code.storePair(d, "pDestination", "k", code.load(z.im, "k"), code.load(z.re, "k"));
      });
  } else {
    code.loop(1, "k", 0, n, [&](int d) {
      const ComplexText x = code.loadComplex("pSource", "k");
      code.store(d, kWorkArrays[0].re, "k", reciprocal(fast) + " * " + x.im);
      code.store(d, kWorkArrays[0].im, "k", reciprocal(fast) + " * " + x.re);
    });
    if (emitTransform(code, fast, splitSource(kWorkArrays[0]),
                      {Output::kSwappedReal, "pDestination"}) >= 0)
      code.loop(1, "k", 0, n, [&](int d) { code.store(d, "pDestination", "k", code.load(z.im, "k")); });
  }
}

// CFFT<N>: the values' pairs of doubles straight into the first stage, the
// last stage into the destination.
void emitComplexForwardBody(CBuilder& code, const FastPlan& fast) {
  const SplitArrays& z = result(fast);
  if (fast.stages.size() == 1 && fast.stages[0].chirp < 0) code.line(1, "(void)w;");
  const std::string real = code.real();
  code.line(1, real + " *pPairs = (" + real + " *)pSource;");
  if (emitTransform(code, fast, {StageInput::kPairs, "pPairs", ""},
                    {Output::kComplex, "pDestination"}) >= 0)
    code.loop(1, "k", 0, fast.length, [&](int d) {
      code.storeComplex(d, "pDestination", "k", {code.load(z.re, "k"), code.load(z.im, "k")});
    });
}

// ICFFT<N>: the forward stages on the values with real and imaginary parts
// exchanged and divided by N as the first stage reads them, exchanged back
// as the last one stores them. The first stage reads its inputs before any
// output of theirs is stored, and a later one reads only the work arrays, so
// the destination may be the source.
void emitComplexInverseBody(CBuilder& code, const FastPlan& fast) {
  const SplitArrays& z = result(fast);
  if (fast.stages.size() == 1 && fast.stages[0].chirp < 0) code.line(1, "(void)w;");
  const std::string real = code.real();
  code.line(1, real + " *pPairs = (" + real + " *)pDestination;");
  code.line(1, real + " *pValues = (" + real + " *)pSource;");
  Source values = {StageInput::kPairs, "pValues", ""};
  values.swapped = true;
  values.scale = reciprocal(fast);
  if (emitTransform(code, fast, values, {Output::kSwappedPairs, "pPairs"}) >= 0)
    code.loop(1, "k", 0, fast.length, [&](int d) {
      code.storePair(d, "pPairs", "k", code.load(z.im, "k"), code.load(z.re, "k"));
    });
}

// text with f after each floating literal (0.5, 1024.0, 1e-3).
std::string withFloatLiterals(const std::string& text) {
  const auto isName = [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
  };
  const auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
  std::string out;
  out.reserve(text.size() + text.size() / 32);
  size_t at = 0;
  while (at < text.size()) {
    if (!isDigit(text[at]) || (at > 0 && isName(text[at - 1]))) {
      out += text[at++];
      continue;
    }
    size_t end = at;
    bool floating = false;
    while (end < text.size() && isDigit(text[end])) ++end;
    if (end < text.size() && text[end] == '.') {
      floating = true;
      for (++end; end < text.size() && isDigit(text[end]);) ++end;
    }
    if (end + 1 < text.size() && (text[end] == 'e' || text[end] == 'E')) {
      size_t digits = end + 1;
      if (text[digits] == '+' || text[digits] == '-') ++digits;
      if (digits < text.size() && isDigit(text[digits])) {
        floating = true;
        for (end = digits; end < text.size() && isDigit(text[end]);) ++end;
      }
    }
    out.append(text, at, end - at);
    if (floating && (end >= text.size() || !isName(text[end]))) out += 'f';
    at = end;
  }
  return out;
}

const char* suffix(const Flavour& flavour) { return flavour.vector ? "Vector" : "Portable"; }

// One direction's functions: fft<name>Vector and fft<name>Portable do its
// work, fft<name>Run picks one, <entry>N, <entry>NWork are the caller's.
struct Direction {
  const char* name;
  const char* entry;
  const char* parameters;  // the destination and the source, which each takes first
  const char* fillNaN;     // the statement that gives destination element i NaN
  std::string_view comment;
  void (*body)(CBuilder&, const FastPlan&);
  bool cache = true;  // the entry points take the cache (the real file's, unused)
};

const Direction kForward = {"Forward", "FFT", "COMPLEX *pDestination, double *pSource",
                            "pDestination[i].re = pDestination[i].im = NAN",
                            jp::kForwardComment, emitForwardBody};
const Direction kInverse = {"Inverse", "IFFT", "double *pDestination, COMPLEX *pSource",
                            "pDestination[i] = NAN", jp::kInverseComment, emitInverseBody};
const Direction kFloatForward = {"Forward", "FFT", "COMPLEXF *pDestination, float *pSource",
                                 "pDestination[i].re = pDestination[i].im = NAN",
                                 jp::kForwardComment, emitForwardBody};
const Direction kFloatInverse = {"Inverse", "IFFT", "float *pDestination, COMPLEXF *pSource",
                                 "pDestination[i] = NAN", jp::kInverseComment, emitInverseBody};
const Direction kComplexForward = {"Forward", "CFFT", "COMPLEX *pDestination, COMPLEX *pSource",
                                   "pDestination[i].re = pDestination[i].im = NAN",
                                   jp::kForwardComment, emitComplexForwardBody, false};
const Direction kComplexInverse = {"Inverse", "ICFFT", "COMPLEX *pDestination, COMPLEX *pSource",
                                   "pDestination[i].re = pDestination[i].im = NAN",
                                   jp::kInverseComment, emitComplexInverseBody, false};
const Direction kComplexFloatForward = {"Forward", "CFFT", "COMPLEXF *pDestination, COMPLEXF *pSource",
                                        "pDestination[i].re = pDestination[i].im = NAN",
                                        jp::kForwardComment, emitComplexForwardBody, false};
const Direction kComplexFloatInverse = {"Inverse", "ICFFT", "COMPLEXF *pDestination, COMPLEXF *pSource",
                                        "pDestination[i].re = pDestination[i].im = NAN",
                                        jp::kInverseComment, emitComplexInverseBody, false};

// The static function of each path that does the work of an entry point.
// The float file's constants are written as floats (0.5f), so that its
// arithmetic stays in floats.
void emitBody(CBuilder& code, const FastPlan& fast, const Direction& direction, const Flavour& flavour) {
  code.line(0, std::string("static ") + (flavour.vector ? "FFTV_TARGET " : "") + "void fft" +
                   direction.name + suffix(flavour) + "(struct fftWork *FFTGEN_RESTRICT w, " +
                   direction.parameters + ") {");
  if (fast.singlePrecision) {
    CBuilder body;
    body.setReal(code.real());
    body.setWidestVector(code.widestVector());
    body.setCompact(fast.compact);
    body.with(flavour, [&] { direction.body(body, fast); });
    body.flush([&](const std::string& text) { code.raw(withFloatLiterals(text)); });
  } else {
    code.with(flavour, [&] { direction.body(code, fast); });
  }
  code.line(0, "}");
}

// The file's plan with stages as the stages of every path.
FastPlan withStages(const FastPlan& fast, const std::vector<FastStage>& stages) {
  FastPlan own = fast;
  own.stages = stages;
  return own;
}

// The portable C's body and the vector path's, and where the vector path
// eight doubles wide has stages of its own, that width's body apart, for
// the width the target chose.
void emitBodies(CBuilder& code, const FastPlan& fast, const Direction& direction) {
  for (const Flavour& flavour : {kScalar, kVector}) {
    code.line(0, flavour.vector ? "#if FFTV_PATH != 0" : "#if FFTV_PATH != 1");
    if (flavour.vector && !fast.wideStages.empty()) {
      code.line(0, "#if FFTV_W == 8");
      emitBody(code, withStages(fast, fast.wideStages), direction, flavour);
      code.line(0, "#else");
      emitBody(code, fast, direction, flavour);
      code.line(0, "#endif");
    } else {
      emitBody(code, fast, direction, flavour);
    }
    code.line(0, "#endif");
  }
  code.line(0, "");
}

// The work memory of FFT<N> and IFFT<N> where it is too large for the stack:
// FFTV_SLOTS blocks of FFT<N>_WORK_BYTES, each taken by one call at a time
// through its flag, made by the first call that takes it and kept to the end
// of the process, so that calls allocate nothing once the blocks they take
// are made. The count keeps its first block whatever its size, and a later
// one only while its blocks, that one included, stay within FFTV_KEEP_BYTES
// (1 GiB keeps all 8 of every count up to 200000, 8 x 78 MB at 199982 the
// most, and 2 of 384 MiB at 4194301, 1 of 1.6 GB near 2^24), a bound the
// compiler works out from two constants. A call that finds every block it
// may take taken, or a file without atomics, makes its own for the call. A block that cannot be made is tried again by
// the next call that takes it. At exit (atexit, registered by the first block
// made) the blocks are freed, each taken for good first, so that a call
// still running in another thread keeps its own and later calls make theirs.
const std::string_view kWorkSlots[] = {
    "#if FFTV_SLOTS > 0\n",
    "static FFTGEN_ONCE_TYPE fftSlotTaken[FFTV_SLOTS], fftSlotsFreed;\n",
    "static void *fftSlot[FFTV_SLOTS];\n",
    "\n",
    "static void fftFreeSlots(void)\n",
    "{\n",
    "\tint i;\n",
    "\tfor (i = 0; i < FFTV_SLOTS; i++)\n",
    "\t\tif (FFTGEN_ONCE_LOAD(&fftSlotTaken[i]) == 0 && FFTGEN_ONCE_CLAIM(&fftSlotTaken[i])) {\n",
    "\t\t\tfree(fftSlot[i]);\n",
    "\t\t\tfftSlot[i] = NULL;\n",
    "\t\t}\n",
    "}\n",
    "#endif\n",
    "\n",
    "static void *fftTakeWork(int *pSlot)\n",
    "{\n",
    "#if FFTV_SLOTS > 0\n",
    "\tint i;\n",
    "\tfor (i = 0; i < FFTV_SLOTS && (i == 0 || (i + 1) * (double)FFTV_WORK_BYTES <= (double)FFTV_KEEP_BYTES); i++)\n",
    "\t\tif (FFTGEN_ONCE_LOAD(&fftSlotTaken[i]) == 0 && FFTGEN_ONCE_CLAIM(&fftSlotTaken[i])) {\n",
    "\t\t\tif (fftSlot[i] == NULL) {\n",
    "\t\t\t\tfftSlot[i] = malloc(FFTV_WORK_BYTES);\n",
    "\t\t\t\tif (fftSlot[i] != NULL && FFTGEN_ONCE_LOAD(&fftSlotsFreed) == 0 &&\n",
    "\t\t\t\t\tFFTGEN_ONCE_CLAIM(&fftSlotsFreed))\n",
    "\t\t\t\t\t(void)atexit(fftFreeSlots);\n",
    "\t\t\t}\n",
    "\t\t\tif (fftSlot[i] == NULL) {\n",
    "\t\t\t\tFFTGEN_ONCE_STORE(&fftSlotTaken[i], 0);\n",
    "\t\t\t\treturn NULL;\n",
    "\t\t\t}\n",
    "\t\t\t*pSlot = i;\n",
    "\t\t\treturn fftSlot[i];\n",
    "\t\t}\n",
    "#endif\n",
    "\t*pSlot = -1;\n",
    "\treturn malloc(FFTV_WORK_BYTES);\n",
    "}\n",
    "\n",
    "static void fftGiveWork(void *pWork, int slot)\n",
    "{\n",
    "#if FFTV_SLOTS > 0\n",
    "\tif (slot >= 0) {\n",
    "\t\tFFTGEN_ONCE_STORE(&fftSlotTaken[slot], 0);\n",
    "\t\treturn;\n",
    "\t}\n",
    "#endif\n",
    "\t(void)slot;\n",
    "\tfree(pWork);\n",
    "}\n",
    "\n",
};

void emitWorkSlots(CBuilder& code, const FastPlan& fast) {
  code.line(0, std::string("#define FFTV_WORK_BYTES ") + entryPrefix(fast) + str(fast.pointCount) +
                   entrySuffix(fast) + "_WORK_BYTES");
  for (std::string_view line : kWorkSlots) code.raw(line);
  code.line(0, "#undef FFTV_WORK_BYTES");
}

// The entry points of a direction. fft<Name>Run makes the tables on its
// first call and gives NaN throughout when they cannot be made or w is NULL,
// then takes the path the file was built for or that this CPU has.
// FFT<N>Work rounds the caller's work memory up to a cache line (the slack
// is part of FFT<N>_WORK_BYTES, so memory aligned for a double is enough);
// FFT<N> has its work memory on the stack where it is small, aligned to a
// cache line where the compiler can say so, else a block kept for the count
// (fftTakeWork) through FFT<N>Work, taken once the tables are made, so that
// the threads of a first call hold none while one of them makes the tables. The bodies take w as restrict: the compiler may take
// the work arrays to overlap nothing else, as it could a local or a fresh
// allocation.
void emitEntry(CBuilder& code, const FastPlan& fast, const Direction& direction) {
  const std::string N = str(fast.pointCount);
  const std::string entry = direction.entry + N + entrySuffix(fast);
  const std::string parameters =
      std::string(direction.parameters) +
      (!direction.cache ? "" : fast.singlePrecision ? ", COMPLEXF *pCache" : ", COMPLEX *pCache");
  const std::string cache = direction.cache ? ", pCache" : "";
  const std::string arguments = "pDestination, pSource";
  const std::string name = direction.name;
  const std::string run = "fft" + name + "Run";
  code.line(0, "static void " + run + "(struct fftWork *w, " + direction.parameters + ") {");
  code.line(1, "long i;");
  code.line(1, "if (w == NULL || (FFTGEN_ONCE_LOAD(&fftMade) != 2 && !fftReady())) {");
  code.line(2, "for (i = 0; i < " + N + "; i++) " + direction.fillNaN + ";");
  code.line(2, "return;");
  code.line(1, "}");
  const std::string vector = "fft" + name + "Vector(w, " + arguments + ");";
  const std::string portable = "fft" + name + "Portable(w, " + arguments + ");";
  code.line(0, "#if FFTV_PATH == 2");
  code.line(1, "if (FFTV_CHOSEN)");
  code.line(2, vector);
  code.line(1, "else");
  code.line(2, portable);
  code.line(0, "#elif FFTV_PATH == 1");
  code.line(1, vector);
  code.line(0, "#else");
  code.line(1, portable);
  code.line(0, "#endif");
  code.line(0, "}");
  code.line(0, "");
  code.line(0, "void " + entry + "Work(" + parameters + ", void *pWork) {");
  code.line(1, "size_t skip = pWork == NULL ? 0 : (" + str(kWorkAlignment) + " - (size_t)pWork % " +
                   str(kWorkAlignment) + ") % " + str(kWorkAlignment) + ";");
  if (direction.cache) code.line(1, "(void)pCache;");
  code.line(1, run + "(pWork == NULL ? NULL : (struct fftWork *)((char *)pWork + skip), " +
                   arguments + ");");
  code.line(0, "}");
  code.line(0, "");
  code.raw(direction.comment);
  code.line(0, "void " + entry + "(" + parameters + ") {");
  if (fast.onStack) {
    code.line(1, "FFTGEN_ALIGNED struct fftWork work;");
    if (direction.cache) code.line(1, "(void)pCache;");
    code.line(1, run + "(&work, " + arguments + ");");
  } else {
    // The tables first: a call that waits for them, or makes them, holds no
    // work memory meanwhile (none where they cannot be made: NaN).
    code.line(1, "int slot = -1;");
    code.line(1, "void *pWork = FFTGEN_ONCE_LOAD(&fftMade) == 2 || fftReady() ? fftTakeWork(&slot) : NULL;");
    code.line(1, entry + "Work(" + arguments + cache + ", pWork);");
    code.line(1, "fftGiveWork(pWork, slot);");
  }
  code.line(0, "}");
  code.line(0, "");
}

// Of a direction's four forms, the file's: real or complex, in doubles or
// floats.
const Direction& directionOf(const FastPlan& fast, const Direction& real, const Direction& realFloat,
                             const Direction& complex, const Direction& complexFloat) {
  if (fast.complexData) return fast.singlePrecision ? complexFloat : complex;
  return fast.singlePrecision ? realFloat : real;
}

// A compact file's shared stage functions, before the functions of both
// directions that call them, on each path as emitBodies prints it.
void emitSharedStageFunctions(CBuilder& code, const FastPlan& fast) {
  if (!fast.compact) return;
  for (const Flavour& flavour : {kScalar, kVector}) {
    code.line(0, flavour.vector ? "#if FFTV_PATH != 0" : "#if FFTV_PATH != 1");
    if (fast.singlePrecision) {
      CBuilder stages;
      stages.setReal(code.real());
      stages.setWidestVector(code.widestVector());
      stages.setCompact(true);
      stages.with(flavour, [&] {
        emitSharedStages(stages, fast);
        emitSharedConvolutions(stages, fast);
      });
      stages.flush([&](const std::string& text) { code.raw(withFloatLiterals(text)); });
    } else {
      code.with(flavour, [&] {
        emitSharedStages(code, fast);
        emitSharedConvolutions(code, fast);
      });
    }
    code.line(0, "#endif");
  }
}

}  // namespace

void emitForward(CBuilder& code, const FastPlan& fast) {
  if (!fast.onStack) emitWorkSlots(code, fast);
  emitSharedStageFunctions(code, fast);
  const Direction& direction = directionOf(fast, kForward, kFloatForward, kComplexForward,
                                           kComplexFloatForward);
  emitBodies(code, fast, direction);
  emitEntry(code, fast, direction);
}

void emitInverse(CBuilder& code, const FastPlan& fast) {
  const Direction& direction = directionOf(fast, kInverse, kFloatInverse, kComplexInverse,
                                           kComplexFloatInverse);
  emitBodies(code, fast, direction);
  emitEntry(code, fast, direction);
}

// Compiled as C++, the entry points under C's names too, in a namespace of
// their own (where they may stand beside C++'s), each calling C++'s through a
// static function outside it; once a translation unit for a count (the
// header says whether, from FFT<N>_WORK_BYTES).
void emitCNames(CBuilder& code, const FastPlan& fast) {
  const std::string N = str(fast.pointCount) + entrySuffix(fast);
  const std::string real = realType(fast), complex = fast.singlePrecision ? "COMPLEXF" : "COMPLEX";
  const std::string forward =
      complex + " *pDestination, " + real + " *pSource, " + complex + " *pCache";
  const std::string inverse =
      real + " *pDestination, " + complex + " *pSource, " + complex + " *pCache";
  const std::string arguments = "pDestination, pSource, pCache";
  const struct {
    std::string entry, forwarder, parameters, arguments;
  } entries[] = {
      {"FFT" + N, "fftForwardCxx", forward, arguments},
      {"IFFT" + N, "fftInverseCxx", inverse, arguments},
      {"FFT" + N + "Work", "fftForwardWorkCxx", forward + ", void *pWork", arguments + ", pWork"},
      {"IFFT" + N + "Work", "fftInverseWorkCxx", inverse + ", void *pWork", arguments + ", pWork"},
  };
  code.line(0, "#ifdef FFTV_C_NAMES");
  for (const auto& e : entries)
    code.line(0, "static void " + e.forwarder + "(" + e.parameters + ") { " + e.entry + "(" +
                     e.arguments + "); }");
  code.line(0, "namespace fftgenC {");
  code.line(0, "extern \"C\" {");
  for (const auto& e : entries)
    code.line(0, "void " + e.entry + "(" + e.parameters + ") { " + e.forwarder + "(" + e.arguments +
                     "); }");
  code.line(0, "}");
  code.line(0, "}");
  code.line(0, "#undef FFTV_C_NAMES");
  code.line(0, "#endif");
}

int keptWorkBlocks(const FastPlan& fast) {
  if (fast.onStack) return 0;
  const int64_t blocks = kKeptWorkBytes / fast.workBytes;
  return blocks < 1 ? 1 : blocks > 8 ? 8 : static_cast<int>(blocks);
}
