// CFFT<N> and ICFFT<N> (fftgen --complex) beside FFTW 3's complex-to-complex
// plans (FFTW_MEASURE, out of place) in one process, and the fast FFT<N> and
// IFFT<N> of counts only the fast style takes beside FFTW's r2c and c2r
// plans: each round times a block of calls of each in turn, and the report
// gives each one's fastest round per call and the ratio; the float files
// FFT<N>f and IFFT<N>f beside fftwf's r2c and c2r plans where the build found
// libfftw3f (FFTGEN_BENCH_FFTWF). Built at the
// project's -O2 (RelWithDebInfo), as a user builds. Usage:
// fftgen_complex_bench [ROUNDS]; the counts are in bench/CMakeLists.txt.

#include <fftw3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "complex_transforms.h"  // kComplexTransforms, written by CMake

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

// Seconds per call of f over a block of at least 2 ms.
template <typename F>
double perCall(F f, int calls) {
  const double start = now();
  for (int i = 0; i < calls; ++i) f();
  return (now() - start) / calls;
}

// Times ours and FFTW's forward and inverse in turn, rounds times each, and
// prints the best per-call times and their ratios as one row.
template <class OurForward, class TheirForward, class OurInverse, class TheirInverse>
void timeAndReport(long n, int rounds, OurForward ourForward, TheirForward theirForward,
                   OurInverse ourInverse, TheirInverse theirInverse) {
  const int calls = static_cast<int>(std::max<long>(1, 4000000 / (n * 5 + 1)));
  double best[4] = {1e9, 1e9, 1e9, 1e9};
  for (int r = 0; r < rounds; ++r) {
    best[0] = std::min(best[0], perCall(ourForward, calls));
    best[1] = std::min(best[1], perCall(theirForward, calls));
    best[2] = std::min(best[2], perCall(ourInverse, calls));
    best[3] = std::min(best[3], perCall(theirInverse, calls));
  }
  std::printf("%9ld %12.0f %12.0f %6.2f %12.0f %12.0f %6.2f\n", n, best[0] * 1e9, best[1] * 1e9,
              best[0] / best[1], best[2] * 1e9, best[3] * 1e9, best[2] / best[3]);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 15;
  std::printf("CPU: %s; fastest of %d interleaved rounds, ns per call\n", cpuName().c_str(),
              rounds);
  std::printf("%9s %12s %12s %6s %12s %12s %6s\n", "N", "CFFT", "FFTW fwd", "ratio", "ICFFT",
              "FFTW bwd", "ratio");
  for (const ComplexTransform& t : kComplexTransforms) {
    const long n = t.n;
    std::vector<double> x(2 * n), y(2 * n);
    for (long i = 0; i < 2 * n; ++i) x[i] = std::sin(0.37 * i) + 0.1 * (i % 7);
    fftw_complex* in = fftw_alloc_complex(n);
    fftw_complex* out = fftw_alloc_complex(n);
    fftw_plan forward = fftw_plan_dft_1d(static_cast<int>(n), in, out, FFTW_FORWARD, FFTW_MEASURE);
    fftw_plan backward =
        fftw_plan_dft_1d(static_cast<int>(n), in, out, FFTW_BACKWARD, FFTW_MEASURE);
    for (long i = 0; i < n; ++i) in[i][0] = x[2 * i], in[i][1] = x[2 * i + 1];
    // The first calls make the file's tables; the agreement with FFTW shows
    // that what is timed is the transform.
    t.forward(y.data(), x.data());
    fftw_execute(forward);
    double largest = 0, scale = 0;
    for (long i = 0; i < n; ++i) {
      largest = std::max(largest, std::hypot(y[2 * i] - out[i][0], y[2 * i + 1] - out[i][1]));
      scale = std::max(scale, std::hypot(out[i][0], out[i][1]));
    }
    if (!(largest <= 1e-12 * scale)) {
      std::printf("N=%ld: CFFT differs from FFTW by %g\n", n, largest);
      return 1;
    }
    timeAndReport(
        n, rounds, [&] { t.forward(y.data(), x.data()); }, [&] { fftw_execute(forward); },
        [&] { t.inverse(y.data(), x.data()); }, [&] { fftw_execute(backward); });
    fftw_destroy_plan(forward);
    fftw_destroy_plan(backward);
    fftw_free(in);
    fftw_free(out);
  }
  std::printf("\nreal data: FFT<N> (the whole spectrum) and IFFT<N> beside r2c and c2r\n");
  std::printf("%9s %12s %12s %6s %12s %12s %6s\n", "N", "FFT", "FFTW r2c", "ratio", "IFFT",
              "FFTW c2r", "ratio");
  for (const ComplexTransform& t : kRealTransforms) {
    const long n = t.n;
    std::vector<double> x(n), spectrum(2 * n), back(n), samples(n);
    for (long i = 0; i < n; ++i) x[i] = std::sin(0.37 * i) + 0.1 * (i % 7);
    double* in = fftw_alloc_real(n);
    fftw_complex* out = fftw_alloc_complex(n / 2 + 1);
    double* real = fftw_alloc_real(n);
    fftw_plan forward = fftw_plan_dft_r2c_1d(static_cast<int>(n), in, out, FFTW_MEASURE);
    fftw_plan backward = fftw_plan_dft_c2r_1d(static_cast<int>(n), out, real, FFTW_MEASURE);
    for (long i = 0; i < n; ++i) in[i] = x[i];
    t.forward(spectrum.data(), x.data());
    fftw_execute(forward);
    double largest = 0, scale = 0;
    for (long i = 0; i <= n / 2; ++i) {
      largest = std::max(largest,
                         std::hypot(spectrum[2 * i] - out[i][0], spectrum[2 * i + 1] - out[i][1]));
      scale = std::max(scale, std::hypot(out[i][0], out[i][1]));
    }
    if (!(largest <= 1e-12 * scale)) {
      std::printf("N=%ld: FFT differs from FFTW by %g\n", n, largest);
      return 1;
    }
    // c2r overwrites its input: the spectrum is the same each call only for
    // IFFT<N>; FFTW's time is of the same work.
    timeAndReport(
        n, rounds, [&] { t.forward(spectrum.data(), x.data()); }, [&] { fftw_execute(forward); },
        [&] { t.inverse(back.data(), spectrum.data()); }, [&] { fftw_execute(backward); });
    fftw_destroy_plan(forward);
    fftw_destroy_plan(backward);
    fftw_free(in);
    fftw_free(out);
    fftw_free(real);
  }
#ifdef FFTGEN_BENCH_FFTWF
  std::printf("\nfloats: FFT<N>f (the whole spectrum) and IFFT<N>f beside fftwf's r2c and c2r\n");
  std::printf("%9s %12s %12s %6s %12s %12s %6s\n", "N", "FFTf", "fftwf r2c", "ratio", "IFFTf",
              "fftwf c2r", "ratio");
  for (const FloatTransform& t : kFloatTransforms) {
    const long n = t.n;
    std::vector<float> x(n), spectrum(2 * n), back(n);
    for (long i = 0; i < n; ++i) x[i] = static_cast<float>(std::sin(0.37 * i) + 0.1 * (i % 7));
    float* in = fftwf_alloc_real(n);
    fftwf_complex* out = fftwf_alloc_complex(n / 2 + 1);
    float* real = fftwf_alloc_real(n);
    fftwf_plan forward = fftwf_plan_dft_r2c_1d(static_cast<int>(n), in, out, FFTW_MEASURE);
    fftwf_plan backward = fftwf_plan_dft_c2r_1d(static_cast<int>(n), out, real, FFTW_MEASURE);
    for (long i = 0; i < n; ++i) in[i] = x[i];
    t.forward(spectrum.data(), x.data());
    fftwf_execute(forward);
    double largest = 0, scale = 0;
    for (long i = 0; i <= n / 2; ++i) {
      largest = std::max(largest, std::hypot(double(spectrum[2 * i]) - out[i][0],
                                             double(spectrum[2 * i + 1]) - out[i][1]));
      scale = std::max(scale, std::hypot(double(out[i][0]), double(out[i][1])));
    }
    if (!(largest <= 1e-5 * scale)) {
      std::printf("N=%ld: FFT%ldf differs from fftwf by %g\n", n, n, largest);
      return 1;
    }
    timeAndReport(
        n, rounds, [&] { t.forward(spectrum.data(), x.data()); }, [&] { fftwf_execute(forward); },
        [&] { t.inverse(back.data(), spectrum.data()); }, [&] { fftwf_execute(backward); });
    fftwf_destroy_plan(forward);
    fftwf_destroy_plan(backward);
    fftwf_free(in);
    fftwf_free(out);
    fftwf_free(real);
  }
#endif
  return 0;
}
