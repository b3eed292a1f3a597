/* Checks of one generated CFFT<N>.cpp, included by the driver programs that
 * fast_style_test.cpp writes after transform_check.c, whose helpers it uses.
 * Through function pointers over interleaved doubles, so that a driver holds
 * several files at once, it checks against sums taken in long double:
 *   forward    CFFT<N> of complex values against sum_n x[n] exp(-2 pi i n m / N)
 *   roundtrip  ICFFT<N> of that spectrum against the values
 *   inverse    ICFFT<N> of another spectrum against sum_m Z[m] exp(+2 pi i n m / N) / N
 * and that the calls read no more than they are given and write no more than
 * their output, leave their input as it was, give the same bits when called
 * again, in place (destination and source one array) and through the Work
 * forms with memory of the file's size. */

typedef void (*CheckComplexTransform)(double *destination, double *source);
typedef void (*CheckComplexWork)(double *destination, double *source, void *work);

typedef struct {
  long n;
  CheckComplexTransform forward, inverse;
  CheckComplexWork forwardWork, inverseWork;
  size_t workBytes;
} CheckedComplexTransform;

/* The relative RMS error of got against the DFT of values at the positions,
 * with the sign of the exponent and a scale. */
static double checkComplexError(const double *values, const double *got, const long *bins,
                                long count, const CheckRoots *roots, int sign, long double scale) {
  const long n = roots->n;
  long double errors = 0, references = 0;
  long b, t;
  for (b = 0; b < count; ++b) {
    const long m = bins[b];
    long double re = 0, im = 0, dr, di;
    for (t = 0; t < n; ++t) {
      const long k = (long)(((unsigned long long)t * (unsigned long long)m) % (unsigned long long)n);
      const long double c = roots->cosine[k], s = sign * roots->sine[k];
      re += values[2 * t] * c + values[2 * t + 1] * s;
      im += values[2 * t + 1] * c - values[2 * t] * s;
    }
    re *= scale;
    im *= scale;
    dr = got[2 * m] - re;
    di = got[2 * m + 1] - im;
    errors += dr * dr + di * di;
    references += re * re + im * im;
  }
  return checkRelativeRms(errors, references);
}

static int checkComplexTransform(const CheckedComplexTransform *t, const CheckSettings *settings) {
  const long n = t->n, doubles = 2 * n;
  unsigned long long random = settings->seed * 7919ULL + (unsigned long long)n;
  CheckRoots roots = checkRoots(n);
  long count, i;
  long *bins = checkPositions(n, settings->bins, &random, &count);
  double *x = checkArray(doubles), *spectrum = checkArray(doubles), *back = checkArray(doubles);
  double *z = checkArray(doubles), *values = checkArray(doubles), *again = checkArray(doubles);
  double *xCopy, *inPlace, forward, roundTrip, inverse;
  void *work = malloc(t->workBytes);
  int failed = 0;
  if (work == NULL) exit(2);
  for (i = 0; i < doubles; ++i) x[i] = checkUniform(&random);
  for (i = 0; i < doubles; ++i) z[i] = checkUniform(&random);
  xCopy = checkCopy(x, doubles);
  t->forward(spectrum, x);
  t->inverse(back, spectrum);
  t->inverse(values, z);
  forward = checkComplexError(x, spectrum, bins, count, &roots, 1, 1.0L);
  roundTrip = 0;
  {
    long double errors = 0, references = 0;
    for (i = 0; i < doubles; ++i) {
      errors += (long double)(back[i] - x[i]) * (back[i] - x[i]);
      references += (long double)x[i] * x[i];
    }
    roundTrip = checkRelativeRms(errors, references);
  }
  inverse = checkComplexError(z, values, bins, count, &roots, -1, 1.0L / (long double)n);
  printf("N=%ld complex long=%d bits compared=%ld forward=%.3e roundtrip=%.3e inverse=%.3e\n", n,
         (int)(8 * sizeof(long)), count, forward, roundTrip, inverse);
  if (!(forward <= settings->limit && roundTrip <= settings->limit && inverse <= settings->limit)) {
    printf("N=%ld FAILED: above %.1e\n", n, settings->limit);
    failed = 1;
  }
  if (!checkSame(x, xCopy, doubles) || !checkGuardIntact(x, doubles)) {
    printf("N=%ld FAILED: the forward transform changed its input\n", n);
    failed = 1;
  }
  if (!checkGuardIntact(spectrum, doubles) || !checkGuardIntact(back, doubles) ||
      !checkGuardIntact(values, doubles)) {
    printf("N=%ld FAILED: a call wrote beyond its output\n", n);
    failed = 1;
  }
  /* Again, in place, and through the Work forms: the same bits. */
  t->forward(again, x);
  inPlace = checkCopy(x, doubles);
  t->forward(inPlace, inPlace);
  if (!checkSame(again, spectrum, doubles) || !checkSame(inPlace, spectrum, doubles)) {
    printf("N=%ld FAILED: the forward transform gave other bits again or in place\n", n);
    failed = 1;
  }
  t->forwardWork(again, x, work);
  if (!checkSame(again, spectrum, doubles)) {
    printf("N=%ld FAILED: the forward Work form gave other bits\n", n);
    failed = 1;
  }
  t->inverse(inPlace, inPlace);
  t->inverseWork(again, spectrum, work);
  if (!checkSame(inPlace, back, doubles) || !checkSame(again, back, doubles)) {
    printf("N=%ld FAILED: the inverse gave other bits in place or through its Work form\n", n);
    failed = 1;
  }
  free(work);
  free(bins);
  free(x), free(spectrum), free(back), free(z), free(values), free(again), free(xCopy),
      free(inPlace);
  free(roots.cosine), free(roots.sine);
  return failed;
}
