// Two generated fast files included side by side in one C++ file, with no
// namespace and nothing before them: FFT60.cpp and FFT106.cpp (a prime
// factor of 53, through the chirp), from the directory given with -I. Both
// go through twiddler, FFT<N> and IFFT<N>, and through the entry points that
// take the caller's work memory, each of which must give the bits of the
// call without it.
// Arguments: those of checkSettings. Exits 1 when a check fails.

#include "FFT60.cpp"
#include "FFT106.cpp"

#include "transform_check.c"
#include "embed_check.h"

#include <vector>

#define EMBED_SIDE_BY_SIDE(X) X(60) X(106)

EMBED_SIDE_BY_SIDE(EMBED_WRAP)

namespace {

// FFT<N>Work and IFFT<N>Work on memory of FFT<N>_WORK_BYTES, against the
// calls that find their own.
template <long n>
bool sameWithCallersWork(void (*fft)(COMPLEX*, double*, COMPLEX*),
                         void (*ifft)(double*, COMPLEX*, COMPLEX*),
                         void (*fftWork)(COMPLEX*, double*, COMPLEX*, void*),
                         void (*ifftWork)(double*, COMPLEX*, COMPLEX*, void*), size_t workBytes) {
  std::vector<COMPLEX> cache(n), spectrum(n), spectrumWork(n);
  std::vector<double> samples(n), back(n), backWork(n);
  std::vector<double> work(workBytes / sizeof(double) + 1);
  for (long i = 0; i < n; ++i) samples[i] = sin(0.3 * i) + 0.25 * (i % 5);
  twiddler(n, cache.data());
  fft(spectrum.data(), samples.data(), cache.data());
  fftWork(spectrumWork.data(), samples.data(), cache.data(), work.data());
  ifft(back.data(), spectrum.data(), cache.data());
  ifftWork(backWork.data(), spectrum.data(), cache.data(), work.data());
  const bool same = checkSame(&spectrum[0].re, &spectrumWork[0].re, 2 * n) &&
                    checkSame(back.data(), backWork.data(), n);
  printf("N=%ld work=%zu bytes: %s\n", n, workBytes,
              same ? "same bits" : "FAILED: other bits with the caller's work memory");
  return same;
}

}  // namespace

int main(int argc, char** argv) {
  const CheckedTransform transforms[] = {EMBED_SIDE_BY_SIDE(EMBED_TRANSFORM)};
  int failed = embedCheckAll(transforms, 2, argc, argv);
  failed |= !sameWithCallersWork<60>(FFT60, IFFT60, FFT60Work, IFFT60Work, FFT60_WORK_BYTES);
  failed |= !sameWithCallersWork<106>(FFT106, IFFT106, FFT106Work, IFFT106Work, FFT106_WORK_BYTES);
  return failed;
}
