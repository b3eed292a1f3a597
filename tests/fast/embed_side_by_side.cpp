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

#include <cstdint>
#include <vector>

#define EMBED_SIDE_BY_SIDE(X) X(60) X(106)

EMBED_SIDE_BY_SIDE(EMBED_WRAP)

namespace {

// FFT<N>Work and IFFT<N>Work on memory of FFT<N>_WORK_BYTES, against the
// calls that find their own, at each of the eight places a double can start
// within a cache line: the calls round the memory up to a line themselves
// and write nothing outside the FFT<N>_WORK_BYTES they were given.
template <long n>
bool sameWithCallersWork(void (*fft)(COMPLEX*, double*, COMPLEX*),
                         void (*ifft)(double*, COMPLEX*, COMPLEX*),
                         void (*fftWork)(COMPLEX*, double*, COMPLEX*, void*),
                         void (*ifftWork)(double*, COMPLEX*, COMPLEX*, void*), size_t workBytes) {
  constexpr double kGuard = -12345.5;
  constexpr long kPlaces = 8;
  std::vector<COMPLEX> cache(n), spectrum(n), spectrumWork(n);
  std::vector<double> samples(n), back(n), backWork(n);
  const size_t workDoubles = workBytes / sizeof(double);
  for (long i = 0; i < n; ++i) samples[i] = sin(0.3 * i) + 0.25 * (i % 5);
  twiddler(n, cache.data());
  fft(spectrum.data(), samples.data(), cache.data());
  ifft(back.data(), spectrum.data(), cache.data());
  bool same = true;
  for (long place = 0; place < kPlaces; ++place) {
    std::vector<double> work(workDoubles + 2 * kPlaces, kGuard);
    double* line = work.data() + (kPlaces - (reinterpret_cast<uintptr_t>(work.data()) / sizeof(double)) % kPlaces);
    double* given = line + place;
    fftWork(spectrumWork.data(), samples.data(), cache.data(), given);
    ifftWork(backWork.data(), spectrum.data(), cache.data(), given);
    bool inside = true;
    for (size_t i = 0; i < work.size(); ++i)
      if ((work.data() + i < given || work.data() + i >= given + workDoubles) && work[i] != kGuard)
        inside = false;
    const bool placeSame = checkSame(&spectrum[0].re, &spectrumWork[0].re, 2 * n) &&
                           checkSame(back.data(), backWork.data(), n);
    if (!placeSame || !inside)
      printf("N=%ld work at %ld bytes past a line: %s\n", n, place * 8L,
             !placeSame ? "FAILED: other bits with the caller's work memory"
                        : "FAILED: written outside the work memory");
    same = same && placeSame && inside;
  }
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
