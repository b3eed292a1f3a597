// Two threads calling FFT<N> and IFFT<N> of one generated file on one cache,
// each with buffers of its own, over and over: every call must give the bits
// of the same call made alone. Built with -DFFTGEN_N=<N>
// -DFFTGEN_GENERATED_FILE="<path>" -pthread (and under ThreadSanitizer too).
// Arguments: ROUNDS, then those of checkSettings. Exits 1 on a difference.

#include FFTGEN_GENERATED_FILE

#include "transform_check.c"

#include <atomic>
#include <thread>
#include <vector>

#define FFTGEN_JOIN2(a, b) a##b
#define FFTGEN_JOIN(a, b) FFTGEN_JOIN2(a, b)

namespace {

const long kCount = FFTGEN_N;

void checkedTwiddler(long n, double* cache) { twiddler(n, (COMPLEX*)cache); }
void checkedForward(double* destination, double* source, double* cache) {
  FFTGEN_JOIN(FFT, FFTGEN_N)((COMPLEX*)destination, source, (COMPLEX*)cache);
}
void checkedInverse(double* destination, double* source, double* cache) {
  FFTGEN_JOIN(IFFT, FFTGEN_N)(destination, (COMPLEX*)source, (COMPLEX*)cache);
}

struct Expected {
  std::vector<double> samples, spectrum;  // FFT<N>(samples) = spectrum
  std::vector<double> any, values;        // IFFT<N>(any) = values
};

Expected expectedResults(double* cache, unsigned long long seed) {
  Expected e;
  unsigned long long random = seed;
  e.samples.resize(kCount);
  for (double& x : e.samples) x = checkUniform(&random);
  e.any.resize(2 * kCount);
  for (double& x : e.any) x = checkUniform(&random);
  e.spectrum.resize(2 * kCount);
  e.values.resize(kCount);
  checkedForward(e.spectrum.data(), e.samples.data(), cache);
  checkedInverse(e.values.data(), e.any.data(), cache);
  return e;
}

// One thread's work: its own copies of the inputs and its own outputs; the
// forward first in one thread and the inverse first in the other, so the two
// kinds of call overlap.
long differingCalls(double* cache, const Expected& e, int rounds, bool inverseFirst,
                    std::atomic<int>& ready) {
  std::vector<double> samples = e.samples, any = e.any;
  std::vector<double> spectrum(2 * kCount), values(kCount);
  long differing = 0;
  ready.fetch_add(1);
  while (ready.load() < 2) {
  }
  for (int r = 0; r < rounds; ++r) {
    for (int call = 0; call < 2; ++call) {
      if ((call == 0) == inverseFirst) {
        checkedInverse(values.data(), any.data(), cache);
        differing += !checkSame(values.data(), e.values.data(), kCount);
      } else {
        checkedForward(spectrum.data(), samples.data(), cache);
        differing += !checkSame(spectrum.data(), e.spectrum.data(), 2 * kCount);
      }
    }
  }
  return differing;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 100;
  const CheckSettings settings = checkSettings(argc - 1, argv + 1);
  CheckedTransform transform = {kCount, checkedTwiddler, checkedForward, checkedInverse};
  // The transform itself first, alone.
  if (checkTransform(&transform, NULL, &settings).failed) return 1;

  std::vector<double> cache(2 * kCount);
  checkedTwiddler(kCount, cache.data());
  const Expected expected = expectedResults(cache.data(), settings.seed);
  std::atomic<int> ready(0);
  long differing[2] = {0, 0};
  std::thread other([&] {
    differing[1] = differingCalls(cache.data(), expected, rounds, true, ready);
  });
  differing[0] = differingCalls(cache.data(), expected, rounds, false, ready);
  other.join();
  std::printf("N=%ld threads=2 rounds=%d calls differing from the single-thread result: %ld %ld\n",
              kCount, rounds, differing[0], differing[1]);
  return differing[0] + differing[1] == 0 ? 0 : 1;
}
