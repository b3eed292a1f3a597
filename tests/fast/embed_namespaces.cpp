// Two generated fast files each in a namespace of its own, FFT60.cpp and
// FFT106.cpp (a prime factor of 53, through the chirp), from the directory
// given with -I: the guards of COMPLEX and twiddler are undone before the
// second, so that each namespace has its own. Each forward transform is
// checked against a direct DFT in long double. Exits 1 when a check fails.

#include <math.h>
#include <stdio.h>
#include <stdlib.h>

#include <vector>

namespace n60 {
#include "FFT60.cpp"
}
#undef FFTGEN_COMPLEX_DEFINED
#undef FFTGEN_TWIDDLER_DEFINED
namespace n106 {
#include "FFT106.cpp"
}

template <typename Complex>
double largestError(long n, void (*twiddlerOf)(long, Complex*),
                    void (*fft)(Complex*, double*, Complex*)) {
  std::vector<Complex> cache(n), spectrum(n);
  std::vector<double> samples(n);
  for (long i = 0; i < n; ++i) samples[i] = sin(0.7 * i) + i % 3;
  twiddlerOf(n, cache.data());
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
  const double e60 = largestError(60, n60::twiddler, n60::FFT60);
  const double e106 = largestError(106, n106::twiddler, n106::FFT106);
  const bool right = e60 < 1e-13 && e106 < 1e-13;
  printf("namespaces: N=60 %.1e, N=106 %.1e%s\n", e60, e106, right ? "" : " FAILED");
  return right ? 0 : 1;
}
