// Runs one generated file: FFT<N> against a direct DFT summed in long double,
// IFFT<N> on that spectrum against the input, and IFFT<N> on a spectrum that
// is not the transform of real samples against the direct inverse. Prints the
// relative RMS errors; exits 1 when one is not below 1e-10 (or FFTGEN_LIMIT).
//
// Built by the test with -DFFTGEN_N=<N> -DFFTGEN_GENERATED_FILE="<path>".
// Arguments: the number of bins to compare (0: all of them), and whether to
// check the inverse on a general spectrum (0 or 1).

#include FFTGEN_GENERATED_FILE

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#define FFTGEN_JOIN2(a, b) a##b
#define FFTGEN_JOIN(a, b) FFTGEN_JOIN2(a, b)
#define FORWARD FFTGEN_JOIN(FFT, FFTGEN_N)
#define INVERSE FFTGEN_JOIN(IFFT, FFTGEN_N)

namespace {

const long kCount = FFTGEN_N;
#ifndef FFTGEN_LIMIT
#define FFTGEN_LIMIT 1e-10
#endif
const double kLimit = FFTGEN_LIMIT;

struct Roots {
  std::vector<long double> cosine, sine;  // of 2*pi*t/N
};

Roots rootsOfUnity() {
  const long double pi = std::acos(-1.0L);
  Roots roots{std::vector<long double>(kCount), std::vector<long double>(kCount)};
  for (long t = 0; t < kCount; ++t) {
    const long double angle = 2.0L * pi * static_cast<long double>(t) / kCount;
    roots.cosine[t] = std::cos(angle);
    roots.sine[t] = std::sin(angle);
  }
  return roots;
}

// The positions to compare: all, or the edges and a random sample.
std::vector<long> positions(long sampled, std::mt19937_64& random) {
  std::vector<long> chosen;
  if (sampled <= 0 || sampled >= kCount) {
    for (long m = 0; m < kCount; ++m) chosen.push_back(m);
    return chosen;
  }
  chosen = {0, 1, kCount / 2, kCount - 1};
  std::uniform_int_distribution<long> any(0, kCount - 1);
  while (static_cast<long>(chosen.size()) < sampled) chosen.push_back(any(random));
  return chosen;
}

double relativeRms(long double errorSquares, long double referenceSquares) {
  return static_cast<double>(std::sqrt(errorSquares / referenceSquares));
}

// FFT<N> of real samples against sum_n x[n] exp(-2 pi i n m / N).
double forwardError(const std::vector<double>& samples, const std::vector<COMPLEX>& spectrum,
                    const std::vector<long>& bins, const Roots& roots) {
  long double errors = 0, references = 0;
  for (long m : bins) {
    long double re = 0, im = 0;
    long t = 0;  // n*m mod N
    for (long n = 0; n < kCount; ++n) {
      re += samples[n] * roots.cosine[t];
      im -= samples[n] * roots.sine[t];
      t += m;
      if (t >= kCount) t -= kCount;
    }
    const long double dre = spectrum[m].re - re, dim = spectrum[m].im - im;
    errors += dre * dre + dim * dim;
    references += re * re + im * im;
  }
  return relativeRms(errors, references);
}

// IFFT<N> of any spectrum against Re(sum_m Z[m] exp(+2 pi i n m / N)) / N.
double inverseError(const std::vector<COMPLEX>& spectrum, const std::vector<double>& values,
                    const std::vector<long>& points, const Roots& roots) {
  long double errors = 0, references = 0;
  for (long n : points) {
    long double sum = 0;
    long t = 0;
    for (long m = 0; m < kCount; ++m) {
      sum += spectrum[m].re * roots.cosine[t] - spectrum[m].im * roots.sine[t];
      t += n;
      if (t >= kCount) t -= kCount;
    }
    sum /= kCount;
    errors += (values[n] - sum) * (values[n] - sum);
    references += sum * sum;
  }
  return relativeRms(errors, references);
}

double roundTripError(const std::vector<double>& samples, const std::vector<double>& back) {
  long double errors = 0, references = 0;
  for (long n = 0; n < kCount; ++n) {
    errors += (static_cast<long double>(back[n]) - samples[n]) * (back[n] - samples[n]);
    references += static_cast<long double>(samples[n]) * samples[n];
  }
  return relativeRms(errors, references);
}

}  // namespace

int main(int argc, char** argv) {
  const long sampled = argc > 1 ? std::atol(argv[1]) : 0;
  const bool checkGeneralInverse = argc > 2 ? std::atoi(argv[2]) != 0 : true;

  std::vector<COMPLEX> cache(kCount);
  twiddler(kCount, cache.data());
  std::mt19937_64 random(static_cast<unsigned long long>(kCount));
  std::uniform_real_distribution<double> uniform(-1.0, 1.0);
  const Roots roots = rootsOfUnity();
  const std::vector<long> chosen = positions(sampled, random);

  std::vector<double> samples(kCount);
  for (double& x : samples) x = uniform(random);
  std::vector<COMPLEX> spectrum(kCount);
  FORWARD(spectrum.data(), samples.data(), cache.data());
  const double forward = forwardError(samples, spectrum, chosen, roots);

  std::vector<double> back(kCount);
  INVERSE(back.data(), spectrum.data(), cache.data());
  const double roundTrip = roundTripError(samples, back);

  double general = 0;
  if (checkGeneralInverse) {
    std::vector<COMPLEX> any(kCount);
    for (COMPLEX& z : any) z = {uniform(random), uniform(random)};
    std::vector<double> values(kCount);
    INVERSE(values.data(), any.data(), cache.data());
    general = inverseError(any, values, chosen, roots);
  }

  std::printf("N=%ld long=%d bits compared=%zu forward=%.3e roundtrip=%.3e", kCount,
              static_cast<int>(8 * sizeof(long)), chosen.size(), forward, roundTrip);
  if (checkGeneralInverse)
    std::printf(" inverse=%.3e\n", general);
  else
    std::printf(" inverse=skipped\n");
  // A NaN compares false, so it fails too.
  const bool good = forward < kLimit && roundTrip < kLimit && general < kLimit;
  return good ? 0 : 1;
}
