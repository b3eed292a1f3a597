// Generated fast files in namespaces of their own, from the directory given
// with -I, as a program that keeps its classic files so may hold them, with
// no guard undone for COMPLEX or COMPLEXF: FFT60.cpp and FFT60f.cpp in one
// namespace, FFT106.cpp (a prime factor of 53, by Rader's algorithm or the
// chirp), FFT106f.cpp and CFFT106.cpp in another, where each kind's type is
// a type of that namespace's own and the complex file takes the real file's
// (its inverse runs on the real file's spectrum). Only twiddler's guard is
// undone, so that the second namespace has a twiddler for its COMPLEX.
// Each forward transform is checked against a direct DFT in long double,
// and CFFT106's inverse of FFT106's spectrum against the samples. Exits 1
// when a check fails.

#include <math.h>
#include <stdio.h>
#include <stdlib.h>

#include <type_traits>
#include <vector>

namespace n60 {
#include "FFT60.cpp"
#include "FFT60f.cpp"
}
#undef FFTGEN_TWIDDLER_DEFINED
namespace n106 {
#include "FFT106.cpp"
#include "FFT106f.cpp"
#include "CFFT106.cpp"
}

static_assert(!std::is_same<n60::COMPLEX, n106::COMPLEX>::value,
              "each namespace has a COMPLEX of its own");
static_assert(!std::is_same<n60::COMPLEXF, n106::COMPLEXF>::value,
              "each namespace has a COMPLEXF of its own");

template <typename Complex, typename Real>
double largestError(long n, void (*fft)(Complex*, Real*, Complex*), std::vector<Complex>& spectrum,
                    std::vector<Real>& samples) {
  std::vector<Complex> cache(n);
  spectrum.resize(n);
  samples.resize(n);
  for (long i = 0; i < n; ++i) samples[i] = (Real)(sin(0.7 * i) + i % 3);
  fft(spectrum.data(), samples.data(), cache.data());
  const long double pi = acosl(-1.0L);
  double largest = 0;
  for (long k = 0; k < n; ++k) {
    long double re = 0, im = 0;
    for (long i = 0; i < n; ++i) {
      const long double angle = 2 * pi * (long double)(k * i % n) / n;
      re += samples[i] * cosl(angle);
      im -= samples[i] * sinl(angle);
    }
    largest = fmax(largest, (double)fabsl(re - spectrum[k].re));
    largest = fmax(largest, (double)fabsl(im - spectrum[k].im));
  }
  return largest;
}

int main() {
  std::vector<n60::COMPLEX> s60;
  std::vector<n60::COMPLEXF> s60f;
  std::vector<n106::COMPLEX> s106, back(106);
  std::vector<n106::COMPLEXF> s106f;
  std::vector<double> x60, x106;
  std::vector<float> x60f, x106f;
  std::vector<n60::COMPLEX> roots60(60);
  std::vector<n106::COMPLEX> roots106(106);
  n60::twiddler(60, roots60.data());
  n106::twiddler(106, roots106.data());
  const double e60 = largestError(60, n60::FFT60, s60, x60);
  const double e60f = largestError(60, n60::FFT60f, s60f, x60f);
  const double e106 = largestError(106, n106::FFT106, s106, x106);
  const double e106f = largestError(106, n106::FFT106f, s106f, x106f);
  n106::ICFFT106(back.data(), s106.data());
  double inverse = 0;
  for (long i = 0; i < 106; ++i)
    inverse = fmax(inverse, fmax(fabs(back[i].re - x106[i]), fabs(back[i].im)));
  const double root = fmax(fabs(roots60[15].re), fabs(roots106[53].re + 1));
  const bool right = e60 < 1e-13 && e106 < 1e-13 && e60f < 1e-4 && e106f < 1e-4 &&
                     inverse < 1e-14 && root < 1e-15;
  printf("namespaces: N=60 %.1e, N=106 %.1e, N=60f %.1e, N=106f %.1e, ICFFT106 %.1e, roots %.1e%s\n",
         e60, e106, e60f, e106f, inverse, root, right ? "" : " FAILED");
  return right ? 0 : 1;
}
