/* Checks of one generated FFT<N>f.cpp, included by the driver programs that
 * fast_style_test.cpp writes after transform_check.c, whose helpers it uses.
 * Through function pointers over floats, so that a driver holds several
 * files at once, it checks against sums taken in long double, each at
 * kFloatLimit relative RMS:
 *   forward    FFT<N>f of real samples: the whole spectrum of N bins
 *   roundtrip  IFFT<N>f of that spectrum against the samples
 *   inverse    IFFT<N>f of another spectrum: the real part of its inverse
 *   twiddler   twiddlerf(N) against exp(-2 pi i k / N)
 * and that the calls write no more than their output, leave their input as
 * it was, give the same bits when called again and through the Work forms
 * with memory of the file's size.
 *
 * Of one CFFT<N>f.cpp, after complex_check.c, whose error it takes on the
 * values widened to double, at the same limit:
 *   forward    CFFT<N>f of complex values against the DFT
 *   roundtrip  ICFFT<N>f of that spectrum against the values
 *   inverse    ICFFT<N>f of another spectrum against its inverse DFT / N
 * and the same bits again, in place and through the Work forms, and NaN
 * from a Work form without memory. */

#define kFloatLimit 2e-6

typedef void (*CheckFloatForward)(float *destination, float *source, float *cache);
typedef void (*CheckFloatInverse)(float *destination, float *source, float *cache);
typedef void (*CheckFloatForwardWork)(float *destination, float *source, float *cache, void *work);
typedef void (*CheckFloatInverseWork)(float *destination, float *source, float *cache, void *work);
typedef void (*CheckFloatTwiddler)(long n, float *cache);

typedef struct {
  long n;
  CheckFloatForward forward;
  CheckFloatInverse inverse;
  CheckFloatForwardWork forwardWork;
  CheckFloatInverseWork inverseWork;
  CheckFloatTwiddler twiddler;
  size_t workBytes;
} CheckedFloatTransform;

/* count floats, NaN throughout, with a guard after them. */
static float *checkFloatArray(long count) {
  float *a = (float *)malloc((size_t)(count + kCheckGuard) * sizeof(float));
  long i;
  if (a == NULL) exit(2);
  for (i = 0; i < count; ++i) a[i] = (float)nan("");
  for (i = 0; i < kCheckGuard; ++i) a[count + i] = 1234.5f + (float)i;
  return a;
}

static int checkFloatGuardIntact(const float *a, long count) {
  long i;
  for (i = 0; i < kCheckGuard; ++i)
    if (a[count + i] != 1234.5f + (float)i) return 0;
  return 1;
}

static int checkFloatSame(const float *a, const float *b, long count) {
  return memcmp(a, b, (size_t)count * sizeof(float)) == 0;
}

static double *checkWiden(const float *a, long count) {
  double *wide = checkArray(count);
  long i;
  for (i = 0; i < count; ++i) wide[i] = a[i];
  return wide;
}

static int checkFloatTransform(const CheckedFloatTransform *t, const CheckSettings *settings) {
  const long n = t->n;
  unsigned long long random = settings->seed * 104729ULL + (unsigned long long)n;
  CheckRoots roots = checkRoots(n);
  long count, i;
  long *bins = checkPositions(n, settings->bins, &random, &count);
  float *x = checkFloatArray(n), *xCopy = checkFloatArray(n), *spectrum = checkFloatArray(2 * n);
  float *back = checkFloatArray(n), *z = checkFloatArray(2 * n), *zCopy = checkFloatArray(2 * n);
  float *values = checkFloatArray(n), *again = checkFloatArray(2 * n);
  float *cache = checkFloatArray(2 * n);
  double *wideX, *wideSpectrum, *wideZ, *wideValues, forward, roundTrip, inverse, twiddler;
  long double errors = 0, references = 0;
  void *work = malloc(t->workBytes);
  int failed = 0;
  if (work == NULL) exit(2);
  for (i = 0; i < n; ++i) x[i] = (float)checkUniform(&random);
  for (i = 0; i < 2 * n; ++i) z[i] = (float)checkUniform(&random);
  memcpy(xCopy, x, (size_t)n * sizeof(float));
  memcpy(zCopy, z, (size_t)(2 * n) * sizeof(float));
  t->twiddler(n, cache);
  t->forward(spectrum, x, cache);
  t->inverse(back, spectrum, cache);
  t->inverse(values, z, cache);
  wideX = checkWiden(x, n);
  wideSpectrum = checkWiden(spectrum, 2 * n);
  wideZ = checkWiden(z, 2 * n);
  wideValues = checkWiden(values, n);
  forward = checkForwardError(wideX, wideSpectrum, bins, count, &roots);
  for (i = 0; i < n; ++i) {
    const long double d = (long double)back[i] - x[i];
    errors += d * d;
    references += (long double)x[i] * x[i];
  }
  roundTrip = checkRelativeRms(errors, references);
  inverse = checkInverseError(wideZ, wideValues, bins, count, &roots);
  errors = references = 0;
  for (i = 0; i < n; ++i) {
    const long double dr = cache[2 * i] - roots.cosine[i], di = cache[2 * i + 1] + roots.sine[i];
    errors += dr * dr + di * di;
    references += 1;
  }
  twiddler = checkRelativeRms(errors, references);
  printf("N=%ld float compared=%ld forward=%.3e roundtrip=%.3e inverse=%.3e twiddler=%.3e\n", n,
         count, forward, roundTrip, inverse, twiddler);
  if (!(forward <= kFloatLimit && roundTrip <= kFloatLimit && inverse <= kFloatLimit &&
        twiddler <= kFloatLimit)) {
    printf("N=%ld FAILED: above %.1e\n", n, kFloatLimit);
    failed = 1;
  }
  if (!checkFloatSame(x, xCopy, n) || !checkFloatSame(z, zCopy, 2 * n)) {
    printf("N=%ld FAILED: a transform changed its input\n", n);
    failed = 1;
  }
  if (!checkFloatGuardIntact(spectrum, 2 * n) || !checkFloatGuardIntact(back, n) ||
      !checkFloatGuardIntact(values, n) || !checkFloatGuardIntact(cache, 2 * n)) {
    printf("N=%ld FAILED: a call wrote beyond its output\n", n);
    failed = 1;
  }
  t->forward(again, x, cache);
  if (!checkFloatSame(again, spectrum, 2 * n)) {
    printf("N=%ld FAILED: the forward transform gave other bits again\n", n);
    failed = 1;
  }
  t->forwardWork(again, x, cache, work);
  if (!checkFloatSame(again, spectrum, 2 * n)) {
    printf("N=%ld FAILED: the forward Work form gave other bits\n", n);
    failed = 1;
  }
  t->inverseWork(again, spectrum, cache, work);
  if (!checkFloatSame(again, back, n)) {
    printf("N=%ld FAILED: the inverse Work form gave other bits\n", n);
    failed = 1;
  }
  t->forwardWork(again, x, cache, NULL);
  if (!(again[0] != again[0]) || !(again[2 * n - 1] != again[2 * n - 1])) {
    printf("N=%ld FAILED: the forward Work form without memory gave no NaN\n", n);
    failed = 1;
  }
  free(work);
  free(bins);
  free(x), free(xCopy), free(spectrum), free(back), free(z), free(zCopy), free(values),
      free(again), free(cache);
  free(wideX), free(wideSpectrum), free(wideZ), free(wideValues);
  free(roots.cosine), free(roots.sine);
  return failed;
}

typedef void (*CheckComplexFloat)(float *destination, float *source);
typedef void (*CheckComplexFloatWork)(float *destination, float *source, void *work);

typedef struct {
  long n;
  CheckComplexFloat forward, inverse;
  CheckComplexFloatWork forwardWork, inverseWork;
  size_t workBytes;
} CheckedComplexFloatTransform;

static int checkComplexFloatTransform(const CheckedComplexFloatTransform *t,
                                      const CheckSettings *settings) {
  const long n = t->n, floats = 2 * n;
  unsigned long long random = settings->seed * 15485863ULL + (unsigned long long)n;
  CheckRoots roots = checkRoots(n);
  long count, i;
  long *bins = checkPositions(n, settings->bins, &random, &count);
  float *x = checkFloatArray(floats), *xCopy = checkFloatArray(floats);
  float *spectrum = checkFloatArray(floats), *back = checkFloatArray(floats);
  float *z = checkFloatArray(floats), *values = checkFloatArray(floats);
  float *again = checkFloatArray(floats), *inPlace = checkFloatArray(floats);
  double *wideX, *wideSpectrum, *wideZ, *wideValues, forward, roundTrip, inverse;
  long double errors = 0, references = 0;
  void *work = malloc(t->workBytes);
  int failed = 0;
  if (work == NULL) exit(2);
  for (i = 0; i < floats; ++i) x[i] = (float)checkUniform(&random);
  for (i = 0; i < floats; ++i) z[i] = (float)checkUniform(&random);
  memcpy(xCopy, x, (size_t)floats * sizeof(float));
  t->forward(spectrum, x);
  t->inverse(back, spectrum);
  t->inverse(values, z);
  wideX = checkWiden(x, floats);
  wideSpectrum = checkWiden(spectrum, floats);
  wideZ = checkWiden(z, floats);
  wideValues = checkWiden(values, floats);
  forward = checkComplexError(wideX, wideSpectrum, bins, count, &roots, 1, 1.0L);
  for (i = 0; i < floats; ++i) {
    const long double d = (long double)back[i] - x[i];
    errors += d * d;
    references += (long double)x[i] * x[i];
  }
  roundTrip = checkRelativeRms(errors, references);
  inverse = checkComplexError(wideZ, wideValues, bins, count, &roots, -1, 1.0L / (long double)n);
  printf("N=%ld complex float compared=%ld forward=%.3e roundtrip=%.3e inverse=%.3e\n", n, count,
         forward, roundTrip, inverse);
  if (!(forward <= kFloatLimit && roundTrip <= kFloatLimit && inverse <= kFloatLimit)) {
    printf("N=%ld FAILED: above %.1e\n", n, kFloatLimit);
    failed = 1;
  }
  if (!checkFloatSame(x, xCopy, floats)) {
    printf("N=%ld FAILED: the forward transform changed its input\n", n);
    failed = 1;
  }
  if (!checkFloatGuardIntact(spectrum, floats) || !checkFloatGuardIntact(back, floats) ||
      !checkFloatGuardIntact(values, floats)) {
    printf("N=%ld FAILED: a call wrote beyond its output\n", n);
    failed = 1;
  }
  /* Again, in place, and through the Work forms: the same bits. */
  t->forward(again, x);
  memcpy(inPlace, x, (size_t)floats * sizeof(float));
  t->forward(inPlace, inPlace);
  if (!checkFloatSame(again, spectrum, floats) || !checkFloatSame(inPlace, spectrum, floats)) {
    printf("N=%ld FAILED: the forward transform gave other bits again or in place\n", n);
    failed = 1;
  }
  t->forwardWork(again, x, work);
  if (!checkFloatSame(again, spectrum, floats)) {
    printf("N=%ld FAILED: the forward Work form gave other bits\n", n);
    failed = 1;
  }
  t->inverse(inPlace, inPlace);
  t->inverseWork(again, spectrum, work);
  if (!checkFloatSame(inPlace, back, floats) || !checkFloatSame(again, back, floats)) {
    printf("N=%ld FAILED: the inverse gave other bits in place or through its Work form\n", n);
    failed = 1;
  }
  t->inverseWork(again, spectrum, NULL);
  if (!(again[0] != again[0]) || !(again[floats - 1] != again[floats - 1])) {
    printf("N=%ld FAILED: the inverse Work form without memory gave no NaN\n", n);
    failed = 1;
  }
  free(work);
  free(bins);
  free(x), free(xCopy), free(spectrum), free(back), free(z), free(values), free(again),
      free(inPlace);
  free(wideX), free(wideSpectrum), free(wideZ), free(wideValues);
  free(roots.cosine), free(roots.sine);
  return failed;
}
