// CFFT<N> and ICFFT<N> (fftgen --complex) beside FFTW 3's complex-to-complex
// plans (FFTW_MEASURE, out of place), the fast FFT<N> and IFFT<N> of counts
// only the fast style takes beside FFTW's r2c and c2r plans, and the float
// files FFT<N>f and IFFT<N>f beside fftwf's r2c and c2r plans and CFFT<N>f and
// ICFFT<N>f beside fftwf's complex-to-complex plans where the build found
// libfftw3f (FFTGEN_BENCH_FFTWF); pocketfft's plans of the same kind
// beside each where the build found its header (FFTGEN_WITH_POCKETFFT). In
// one process: each round times a block of calls of each in turn, and the
// tables (Markdown) give each one's fastest round per call and the ratios of
// ours to each peer; every result is first checked against FFTW's. Built at
// the project's -O2 (RelWithDebInfo), as a user builds. Usage:
// fftgen_complex_bench [ROUNDS]; the counts are in bench/CMakeLists.txt.

#include <fftw3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "complex_transforms.h"  // kComplexTransforms, written by CMake
#ifdef FFTGEN_WITH_POCKETFFT
#include "bench/pocketfft_calls.h"
#endif

namespace {

double now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::string cpuName() {
  std::ifstream info("/proc/cpuinfo");
  for (std::string line; std::getline(info, line);)
    if (line.rfind("model name", 0) == 0) return line.substr(line.find(':') + 2);
  return "unknown CPU";
}

std::string timeText(double seconds) {
  static const struct {
    double size;
    const char* name;
  } kUnits[] = {{1e-9, "ns"}, {1e-6, "µs"}, {1e-3, "ms"}, {1, "s"}};
  size_t u = 0;
  while (u + 1 < std::size(kUnits) && seconds >= 999.5 * kUnits[u].size) ++u;
  char text[32];
  std::snprintf(text, sizeof text, "%.3g %s", seconds / kUnits[u].size, kUnits[u].name);
  return text;
}

// One column of a table: a transform and its name in the header.
struct Timed {
  std::string name;
  std::function<void()> call;
};
// The columns of one row: ours first, then the peers, forward and inverse.
struct Row {
  std::vector<Timed> forward, inverse;
};

// Seconds per call of f over a block of calls.
double perCall(const std::function<void()>& f, int calls) {
  const double start = now();
  for (int i = 0; i < calls; ++i) f();
  return (now() - start) / calls;
}

void printHeader(const Row& row) {
  std::string names = "| N |", rule = "|---:|";
  for (const auto* side : {&row.forward, &row.inverse})
    for (size_t i = 0; i < side->size(); ++i) {
      names += " " + (*side)[i].name + " |";
      rule += "---:|";
      if (i > 0) names += " ratio |", rule += "---:|";
    }
  std::printf("%s\n%s\n", names.c_str(), rule.c_str());
}

// Times every transform of the row in turn, rounds times each, and prints
// the best per-call times and the ratios of ours to each peer.
void timeAndReport(long n, int rounds, const Row& row) {
  const int calls = static_cast<int>(std::max<long>(1, 4000000 / (n * 5 + 1)));
  std::vector<const Timed*> all;
  for (const auto* side : {&row.forward, &row.inverse})
    for (const Timed& t : *side) all.push_back(&t);
  std::vector<double> best(all.size(), 1e9);
  for (int r = 0; r < rounds; ++r)
    for (size_t i = 0; i < all.size(); ++i)
      best[i] = std::min(best[i], perCall(all[i]->call, calls));
  std::string text = "| " + std::to_string(n) + " |";
  size_t at = 0;
  for (const auto* side : {&row.forward, &row.inverse}) {
    const double ours = best[at];
    for (size_t i = 0; i < side->size(); ++i, ++at) {
      text += " " + timeText(best[at]) + " |";
      char ratio[16];
      std::snprintf(ratio, sizeof ratio, " %.2f |", ours / best[at]);
      if (i > 0) text += ratio;
    }
  }
  std::printf("%s\n", text.c_str());
  std::fflush(stdout);
}

// Whether a result is within tolerance of FFTW's, relative to the largest
// bin: the check that what is timed computes the transform.
template <typename Ours, typename Theirs>
bool agrees(long bins, Ours ours, Theirs theirs, double tolerance) {
  double largest = 0, scale = 0;
  for (long i = 0; i < bins; ++i) {
    largest = std::max(largest, double(std::abs(ours(i) - theirs(i))));
    scale = std::max(scale, double(std::abs(theirs(i))));
  }
  return largest <= tolerance * scale;
}

double sample(long i) { return std::sin(0.37 * i) + 0.1 * (i % 7); }

// CFFT<N> and ICFFT<N> (T = double) or CFFT<N>f and ICFFT<N>f (T = float)
// beside FFTW's or fftwf's complex-to-complex plans (Fftw: the one's calls).
template <typename T, typename Transform, typename Fftw>
bool timeComplex(int rounds, const Transform* begin, const Transform* end, const char* ours,
                 double tolerance, Fftw) {
  using Complex = typename Fftw::Complex;
  for (const Transform* t = begin; t != end; ++t) {
    const long n = t->n;
    std::vector<std::complex<T>> x(n), y(n), z(n);
    for (long i = 0; i < n; ++i) x[i] = {T(sample(2 * i)), T(sample(2 * i + 1))};
    T* xs = reinterpret_cast<T*>(x.data());
    T* ys = reinterpret_cast<T*>(y.data());
    Complex* in = Fftw::allocComplex(n);
    Complex* out = Fftw::allocComplex(n);
    auto forward = Fftw::planComplex(static_cast<int>(n), in, out, FFTW_FORWARD);
    auto backward = Fftw::planComplex(static_cast<int>(n), in, out, FFTW_BACKWARD);
    for (long i = 0; i < n; ++i) in[i][0] = x[i].real(), in[i][1] = x[i].imag();
    Fftw::execute(forward);
    const auto fftw = [&](long i) { return std::complex<double>(out[i][0], out[i][1]); };
    t->forward(ys, xs);  // the first call makes the file's tables
    bool same = agrees(n, [&](long i) { return std::complex<double>(y[i]); }, fftw, tolerance);
    const std::string name = ours;
    Row row{{{name, [&] { t->forward(ys, xs); }},
             {Fftw::kName + std::string(" fwd"), [&] { Fftw::execute(forward); }}},
            {{"I" + name, [&] { t->inverse(ys, xs); }},
             {Fftw::kName + std::string(" bwd"), [&] { Fftw::execute(backward); }}}};
#ifdef FFTGEN_WITH_POCKETFFT
    pocketfftComplex<T>(n, x.data(), z.data(), true);
    same = same && agrees(n, [&](long i) { return std::complex<double>(z[i]); }, fftw, tolerance);
    row.forward.push_back({"pocketfft fwd", [&] { pocketfftComplex(n, x.data(), z.data(), true); }});
    row.inverse.push_back({"pocketfft bwd", [&] { pocketfftComplex(n, x.data(), z.data(), false); }});
#endif
    if (!same) {
      std::printf("N=%ld: a complex transform differs from %s's\n", n, Fftw::kName);
      return false;
    }
    if (t == begin) printHeader(row);
    timeAndReport(n, rounds, row);
    Fftw::destroy(forward);
    Fftw::destroy(backward);
    Fftw::free(in);
    Fftw::free(out);
  }
  return true;
}

// FFT<N> and IFFT<N> of real samples (T = double) or FFT<N>f and IFFT<N>f
// (T = float) beside FFTW's or fftwf's r2c and c2r (Fftw: the one's calls).
template <typename T, typename Transform, typename Fftw>
bool timeReal(int rounds, const Transform* begin, const Transform* end, const char* ours,
              double tolerance, Fftw) {
  using Complex = typename Fftw::Complex;
  for (const Transform* t = begin; t != end; ++t) {
    const long n = t->n;
    std::vector<T> x(n), spectrum(2 * n), back(n);
    std::vector<std::complex<T>> bins(n / 2 + 1);
    for (long i = 0; i < n; ++i) x[i] = static_cast<T>(sample(i));
    T* in = Fftw::allocReal(n);
    Complex* out = Fftw::allocComplex(n / 2 + 1);
    T* real = Fftw::allocReal(n);
    auto forward = Fftw::planForward(static_cast<int>(n), in, out);
    auto backward = Fftw::planInverse(static_cast<int>(n), out, real);
    std::copy(x.begin(), x.end(), in);
    Fftw::execute(forward);
    const auto fftw = [&](long i) { return std::complex<double>(out[i][0], out[i][1]); };
    t->forward(spectrum.data(), x.data());  // the first call makes the file's tables
    bool same = agrees(n / 2 + 1, [&](long i) {
      return std::complex<double>(spectrum[2 * i], spectrum[2 * i + 1]); }, fftw, tolerance);
    // c2r overwrites its input, IFFT<N> does not: each of FFTW's calls first
    // copies the spectrum back in, so that, like IFFT<N>, every call reads
    // the same spectrum. Its time includes the copy: planned with
    // FFTW_PRESERVE_INPUT instead (as bench/fftw_bench.cpp does), FFTW's c2r
    // of 4194304 took 36.6 ms against 17.5 ms overwriting its input and
    // 19.5 ms with the copy (busy AMD EPYC Zen 5), so the copy is the
    // fairer of the two to FFTW.
    T* outParts = &out[0][0];
    const std::vector<T> kept(outParts, outParts + 2 * (n / 2 + 1));
    const std::string name = ours;
    Row row{{{name, [&] { t->forward(spectrum.data(), x.data()); }},
             {Fftw::kName + std::string(" r2c"), [&] { Fftw::execute(forward); }}},
            {{"I" + name, [&] { t->inverse(back.data(), spectrum.data()); }},
             {Fftw::kName + std::string(" c2r"), [&] {
                std::copy(kept.begin(), kept.end(), outParts);
                Fftw::execute(backward);
              }}}};
#ifdef FFTGEN_WITH_POCKETFFT
    pocketfftReal<T>(n, x.data(), bins.data());
    same = same && agrees(n / 2 + 1, [&](long i) { return std::complex<double>(bins[i]); }, fftw,
                          tolerance);
    row.forward.push_back({"pocketfft r2c", [&] { pocketfftReal<T>(n, x.data(), bins.data()); }});
    row.inverse.push_back(
        {"pocketfft c2r", [&] { pocketfftRealInverse<T>(n, bins.data(), back.data()); }});
#endif
    if (!same) {
      std::printf("N=%ld: a real transform differs from %s's\n", n, Fftw::kName);
      return false;
    }
    if (t == begin) printHeader(row);
    timeAndReport(n, rounds, row);
    Fftw::destroy(forward);
    Fftw::destroy(backward);
    Fftw::free(in);
    Fftw::free(out);
    Fftw::free(real);
  }
  return true;
}

struct DoubleFftw {
  using Complex = fftw_complex;
  static constexpr const char* kName = "FFTW";
  static double* allocReal(long n) { return fftw_alloc_real(n); }
  static Complex* allocComplex(long n) { return fftw_alloc_complex(n); }
  static fftw_plan planForward(int n, double* in, Complex* out) {
    return fftw_plan_dft_r2c_1d(n, in, out, FFTW_MEASURE);
  }
  static fftw_plan planInverse(int n, Complex* in, double* out) {
    return fftw_plan_dft_c2r_1d(n, in, out, FFTW_MEASURE);
  }
  static fftw_plan planComplex(int n, Complex* in, Complex* out, int sign) {
    return fftw_plan_dft_1d(n, in, out, sign, FFTW_MEASURE);
  }
  static void execute(fftw_plan p) { fftw_execute(p); }
  static void destroy(fftw_plan p) { fftw_destroy_plan(p); }
  static void free(void* p) { fftw_free(p); }
};

#ifdef FFTGEN_BENCH_FFTWF
struct FloatFftw {
  using Complex = fftwf_complex;
  static constexpr const char* kName = "fftwf";
  static float* allocReal(long n) { return fftwf_alloc_real(n); }
  static Complex* allocComplex(long n) { return fftwf_alloc_complex(n); }
  static fftwf_plan planForward(int n, float* in, Complex* out) {
    return fftwf_plan_dft_r2c_1d(n, in, out, FFTW_MEASURE);
  }
  static fftwf_plan planInverse(int n, Complex* in, float* out) {
    return fftwf_plan_dft_c2r_1d(n, in, out, FFTW_MEASURE);
  }
  static fftwf_plan planComplex(int n, Complex* in, Complex* out, int sign) {
    return fftwf_plan_dft_1d(n, in, out, sign, FFTW_MEASURE);
  }
  static void execute(fftwf_plan p) { fftwf_execute(p); }
  static void destroy(fftwf_plan p) { fftwf_destroy_plan(p); }
  static void free(void* p) { fftwf_free(p); }
};
#endif

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 15;
  std::printf("CPU: %s; the fastest of %d interleaved rounds per call.\n\n", cpuName().c_str(),
              rounds);
  std::printf("Complex data: CFFT<N> and ICFFT<N> beside complex-to-complex plans\n\n");
  if (!timeComplex<double>(rounds, std::begin(kComplexTransforms), std::end(kComplexTransforms),
                           "CFFT", 1e-12, DoubleFftw{}))
    return 1;
  std::printf("\nReal data: FFT<N> (the whole spectrum) and IFFT<N> beside r2c and c2r plans\n\n");
  if (!timeReal<double>(rounds, std::begin(kRealTransforms), std::end(kRealTransforms), "FFT",
                        1e-12, DoubleFftw{}))
    return 1;
#ifdef FFTGEN_BENCH_FFTWF
  std::printf("\nFloats: FFT<N>f (the whole spectrum) and IFFT<N>f beside r2c and c2r plans\n\n");
  if (!timeReal<float>(rounds, std::begin(kFloatTransforms), std::end(kFloatTransforms), "FFTf",
                       1e-5, FloatFftw{}))
    return 1;
  std::printf("\nComplex data in floats: CFFT<N>f and ICFFT<N>f beside complex-to-complex "
              "plans\n\n");
  if (!timeComplex<float>(rounds, std::begin(kComplexFloatTransforms),
                          std::end(kComplexFloatTransforms), "CFFTf", 1e-5, FloatFftw{}))
    return 1;
#endif
  return 0;
}
