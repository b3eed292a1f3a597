/* Checks of one generated FFT<N>.cpp, included by the driver programs that
 * fast_style_test.cpp writes. It is written in the common subset of C99 and
 * C++11, so one text serves the C builds and the C++ builds alike, and it
 * reaches the transforms only through function pointers over interleaved
 * doubles (the layout of the generated COMPLEX), so that a driver can hold
 * several generated files at once, each in a namespace of its own.
 *
 * For one count it checks, against sums taken in long double:
 *   forward    FFT<N> of real samples against sum_n x[n] exp(-2 pi i n m / N)
 *   offset     FFT<N> of the same samples plus 10 against that spectrum with
 *              10 N added to bin 0 (a mean that a sum taken one sample at a
 *              time, rather than by the transform's tree, loses digits to)
 *   roundtrip  IFFT<N> of that spectrum against the samples
 *   inverse    IFFT<N> of a spectrum that is not the transform of real
 *              samples against Re(sum_m Z[m] exp(+2 pi i n m / N)) / N
 *   classic    the same IFFT<N> (and FFT<N>) through the classic file of the
 *              same N, when the driver has it
 * and that twiddler writes only its N COMPLEX, that the calls read no more
 * than they are given (every array starts as NaN), write no more than their
 * output, leave their inputs and the cache as they were, and give the same
 * bits when called again. */

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef void (*CheckTwiddler)(long n, double *cache);
typedef void (*CheckForward)(double *destination, double *source, double *cache);
typedef void (*CheckInverse)(double *destination, double *source, double *cache);

typedef struct {
  long n;
  CheckTwiddler twiddler;
  CheckForward forward; /* destination and cache: 2 * n doubles each */
  CheckInverse inverse; /* source and cache: 2 * n doubles each */
} CheckedTransform;

typedef struct {
  long bins;         /* positions compared above kCheckAllBinsUpTo */
  double limit;      /* against the long-double sums */
  double classicLimit;
  unsigned long long seed;
} CheckSettings;

typedef struct {
  double forward, offset, roundTrip, inverse, classicInverse, classicForward;
  long compared;
  int failed;
} CheckResult;

/* Up to this many points every bin and every sample is compared (a driver
 * run under emulation, where long double is slow, compares fewer). */
#ifndef kCheckAllBinsUpTo
#define kCheckAllBinsUpTo 4096
#endif
/* Doubles written after each array and checked afterwards. */
#define kCheckGuard 16

/* splitmix64: the same numbers in C and C++ and on every platform. */
static unsigned long long checkNext(unsigned long long *state) {
  unsigned long long z = (*state += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

static double checkUniform(unsigned long long *state) { /* [-1, 1) */
  return (double)(checkNext(state) >> 11) * (2.0 / 9007199254740992.0) - 1.0;
}

/* An array of count doubles, NaN throughout, with a guard after it. */
static double *checkArray(long count) {
  double *a = (double *)malloc((size_t)(count + kCheckGuard) * sizeof(double));
  long i;
  if (a == NULL) {
    fprintf(stderr, "out of memory\n");
    exit(2);
  }
  for (i = 0; i < count; ++i) a[i] = nan("");
  for (i = 0; i < kCheckGuard; ++i) a[count + i] = 1234.5 + (double)i;
  return a;
}

static int checkGuardIntact(const double *a, long count) {
  long i;
  for (i = 0; i < kCheckGuard; ++i)
    if (a[count + i] != 1234.5 + (double)i) return 0;
  return 1;
}

static double *checkCopy(const double *a, long count) {
  double *copy = checkArray(count);
  memcpy(copy, a, (size_t)count * sizeof(double));
  return copy;
}

static int checkSame(const double *a, const double *b, long count) {
  return memcmp(a, b, (size_t)count * sizeof(double)) == 0;
}

static double checkRelativeRms(long double errors, long double references) {
  return (double)sqrtl(errors / references);
}

/* Every position, or 0, 1, N/2, N-1 and a random sample of the others. */
static long *checkPositions(long n, long sampled, unsigned long long *random, long *count) {
  long *chosen;
  long i;
  if (n <= kCheckAllBinsUpTo || sampled <= 0 || sampled >= n) sampled = n;
  chosen = (long *)malloc((size_t)(sampled + 4) * sizeof(long));
  if (chosen == NULL) exit(2);
  if (sampled == n) {
    for (i = 0; i < n; ++i) chosen[i] = i;
    *count = n;
    return chosen;
  }
  chosen[0] = 0;
  chosen[1] = 1;
  chosen[2] = n / 2;
  chosen[3] = n - 1;
  for (i = 4; i < sampled + 4; ++i) chosen[i] = (long)(checkNext(random) % (unsigned long long)n);
  *count = sampled + 4;
  return chosen;
}

typedef struct {
  long n;
  long double *cosine, *sine; /* of 2 pi t / N */
} CheckRoots;

static CheckRoots checkRoots(long n) {
  CheckRoots roots;
  const long double pi = acosl(-1.0L);
  long t;
  roots.n = n;
  roots.cosine = (long double *)malloc((size_t)n * sizeof(long double));
  roots.sine = (long double *)malloc((size_t)n * sizeof(long double));
  if (roots.cosine == NULL || roots.sine == NULL) exit(2);
  for (t = 0; t < n; ++t) {
    const long double angle = 2.0L * pi * (long double)t / (long double)n;
    roots.cosine[t] = cosl(angle);
    roots.sine[t] = sinl(angle);
  }
  return roots;
}

static double checkForwardError(const double *samples, const double *spectrum,
                                const long *bins, long count, const CheckRoots *roots) {
  const long n = roots->n;
  long double errors = 0, references = 0;
  long b, k;
  for (b = 0; b < count; ++b) {
    const long m = bins[b];
    long double re = 0, im = 0, dre, dim;
    long t = 0; /* k * m mod N */
    for (k = 0; k < n; ++k) {
      re += samples[k] * roots->cosine[t];
      im -= samples[k] * roots->sine[t];
      t += m;
      if (t >= n) t -= n;
    }
    dre = spectrum[2 * m] - re;
    dim = spectrum[2 * m + 1] - im;
    errors += dre * dre + dim * dim;
    references += re * re + im * im;
  }
  return checkRelativeRms(errors, references);
}

static double checkInverseError(const double *spectrum, const double *values, const long *points,
                                long count, const CheckRoots *roots) {
  const long n = roots->n;
  long double errors = 0, references = 0;
  long p, m;
  for (p = 0; p < count; ++p) {
    const long k = points[p];
    long double sum = 0;
    long t = 0;
    for (m = 0; m < n; ++m) {
      sum += spectrum[2 * m] * roots->cosine[t] - spectrum[2 * m + 1] * roots->sine[t];
      t += k;
      if (t >= n) t -= n;
    }
    sum /= n;
    errors += (values[k] - sum) * (values[k] - sum);
    references += sum * sum;
  }
  return checkRelativeRms(errors, references);
}

static double checkDifference(const double *got, const double *expected, long count) {
  long double errors = 0, references = 0;
  long i;
  for (i = 0; i < count; ++i) {
    const long double d = (long double)got[i] - expected[i];
    errors += d * d;
    references += (long double)expected[i] * expected[i];
  }
  return checkRelativeRms(errors, references);
}

static void checkFail(CheckResult *result, long n, const char *what) {
  printf("N=%ld FAILED: %s\n", n, what);
  result->failed = 1;
}

/* A value that is not below its limit fails, and so does a NaN. */
static void checkBelow(CheckResult *result, long n, const char *what, double value, double limit) {
  if (!(value < limit)) {
    printf("N=%ld FAILED: %s error %.3e is not below %.1e\n", n, what, value, limit);
    result->failed = 1;
  }
}

static CheckResult checkTransform(const CheckedTransform *fast, const CheckedTransform *classic,
                                  const CheckSettings *settings) {
  const long n = fast->n;
  unsigned long long random = settings->seed ^ (unsigned long long)n;
  CheckResult result;
  CheckRoots roots = checkRoots(n);
  long count = 0, i;
  long *chosen = checkPositions(n, settings->bins, &random, &count);
  double *cache = checkArray(2 * n), *cacheAfter;
  double *samples = checkArray(n), *samplesBefore;
  double *spectrum = checkArray(2 * n), *spectrumAgain = checkArray(2 * n), *spectrumBefore;
  double *back = checkArray(n), *backAgain = checkArray(n);
  double *any = checkArray(2 * n), *anyBefore, *values = checkArray(n);
  double *shifted = checkArray(n), *shiftedSpectrum = checkArray(2 * n);

  memset(&result, 0, sizeof result);
  result.compared = count;

  fast->twiddler(n, cache);
  if (!checkGuardIntact(cache, 2 * n)) checkFail(&result, n, "twiddler writes past N COMPLEX");
  cacheAfter = checkCopy(cache, 2 * n);

  for (i = 0; i < n; ++i) samples[i] = checkUniform(&random);
  samplesBefore = checkCopy(samples, n);
  fast->forward(spectrum, samples, cache);
  fast->forward(spectrumAgain, samples, cache);
  if (!checkGuardIntact(spectrum, 2 * n)) checkFail(&result, n, "FFT writes past N COMPLEX");
  if (!checkSame(samples, samplesBefore, n)) checkFail(&result, n, "FFT changes its input");
  if (!checkSame(spectrum, spectrumAgain, 2 * n))
    checkFail(&result, n, "FFT gives other bits when called again");
  result.forward = checkForwardError(samples, spectrum, chosen, count, &roots);
  checkBelow(&result, n, "forward", result.forward, settings->limit);

  for (i = 0; i < n; ++i) shifted[i] = samples[i] + 10.0;
  fast->forward(shiftedSpectrum, shifted, cache);
  spectrumAgain[0] = spectrum[0] + 10.0 * (double)n;
  for (i = 1; i < 2 * n; ++i) spectrumAgain[i] = spectrum[i];
  result.offset = checkDifference(shiftedSpectrum, spectrumAgain, 2 * n);
  checkBelow(&result, n, "forward of samples of mean 10", result.offset, settings->limit);

  spectrumBefore = checkCopy(spectrum, 2 * n);
  fast->inverse(back, spectrum, cache);
  fast->inverse(backAgain, spectrum, cache);
  if (!checkGuardIntact(back, n)) checkFail(&result, n, "IFFT writes past N doubles");
  if (!checkSame(spectrum, spectrumBefore, 2 * n)) checkFail(&result, n, "IFFT changes its input");
  if (!checkSame(back, backAgain, n)) checkFail(&result, n, "IFFT gives other bits when called again");
  result.roundTrip = checkDifference(back, samples, n);
  checkBelow(&result, n, "round trip", result.roundTrip, settings->limit);

  for (i = 0; i < 2 * n; ++i) any[i] = checkUniform(&random);
  anyBefore = checkCopy(any, 2 * n);
  fast->inverse(values, any, cache);
  if (!checkSame(any, anyBefore, 2 * n)) checkFail(&result, n, "IFFT changes its input");
  result.inverse = checkInverseError(any, values, chosen, count, &roots);
  checkBelow(&result, n, "inverse of a general spectrum", result.inverse, settings->limit);
  if (!checkSame(cache, cacheAfter, 2 * n)) checkFail(&result, n, "the calls change the cache");

  result.classicInverse = result.classicForward = -1;
  if (classic != NULL) {
    double *classicCache = checkArray(2 * n), *classicValues = checkArray(n);
    double *classicSpectrum = checkArray(2 * n);
    classic->twiddler(n, classicCache);
    classic->inverse(classicValues, any, classicCache);
    classic->forward(classicSpectrum, samples, classicCache);
    result.classicInverse = checkDifference(values, classicValues, n);
    result.classicForward = checkDifference(spectrum, classicSpectrum, 2 * n);
    checkBelow(&result, n, "IFFT beside the classic file's", result.classicInverse,
               settings->classicLimit);
    checkBelow(&result, n, "FFT beside the classic file's", result.classicForward,
               settings->classicLimit);
    free(classicCache);
    free(classicValues);
    free(classicSpectrum);
  }

  printf("N=%ld long=%d bits compared=%ld forward=%.3e offset=%.3e roundtrip=%.3e inverse=%.3e", n,
         (int)(8 * sizeof(long)), count, result.forward, result.offset, result.roundTrip,
         result.inverse);
  if (classic != NULL)
    printf(" classic_inverse=%.3e classic_forward=%.3e", result.classicInverse,
           result.classicForward);
  printf("%s\n", result.failed ? " FAILED" : "");
  fflush(stdout);

  free(roots.cosine);
  free(roots.sine);
  free(chosen);
  free(cache);
  free(cacheAfter);
  free(samples);
  free(samplesBefore);
  free(spectrum);
  free(spectrumAgain);
  free(spectrumBefore);
  free(back);
  free(backAgain);
  free(any);
  free(anyBefore);
  free(values);
  free(shifted);
  free(shiftedSpectrum);
  return result;
}

/* Reads the settings a driver was started with: BINS LIMIT CLASSIC_LIMIT SEED. */
static CheckSettings checkSettings(int argc, char **argv) {
  CheckSettings settings;
  settings.bins = argc > 1 ? atol(argv[1]) : 300;
  settings.limit = argc > 2 ? atof(argv[2]) : 2e-15;
  settings.classicLimit = argc > 3 ? atof(argv[3]) : 1e-12;
  settings.seed = argc > 4 ? strtoull(argv[4], NULL, 10) : 1;
  return settings;
}
