/* What the embedding programs share, in the common subset of C99 and C++11:
 * a COMPLEX of their own where no generated file is included, wrappers that
 * hand a count's transforms to transform_check.c, and a check of what
 * twiddler writes into the cache. The counts come from the command line as
 * an X-macro, -D'EMBED_COUNTS(X)=X(60) X(106)'. Include transform_check.c
 * first. */

#include <errno.h>

#define EMBED_JOIN2(a, b) a##b
#define EMBED_JOIN(a, b) EMBED_JOIN2(a, b)

/* A program whose generated files are translation units of their own
 * declares what it calls, as a header beside the files would. */
#define EMBED_DECLARE(n)                                             \
  void EMBED_JOIN(FFT, n)(COMPLEX *, double *, COMPLEX *);            \
  void EMBED_JOIN(IFFT, n)(double *, COMPLEX *, COMPLEX *);           \
  void EMBED_JOIN(EMBED_JOIN(FFT, n), Work)(COMPLEX *, double *, COMPLEX *, void *); \
  void EMBED_JOIN(EMBED_JOIN(IFFT, n), Work)(double *, COMPLEX *, COMPLEX *, void *);

/* checkTransform's view of count n: interleaved doubles. */
#define EMBED_WRAP(n)                                                                  \
  static void EMBED_JOIN(embedTwiddler, n)(long count, double *cache) {                \
    twiddler(count, (COMPLEX *)cache);                                                 \
  }                                                                                    \
  static void EMBED_JOIN(embedForward, n)(double *destination, double *source, double *cache) { \
    EMBED_JOIN(FFT, n)((COMPLEX *)destination, source, (COMPLEX *)cache);              \
  }                                                                                    \
  static void EMBED_JOIN(embedInverse, n)(double *destination, double *source, double *cache) { \
    EMBED_JOIN(IFFT, n)(destination, (COMPLEX *)source, (COMPLEX *)cache);             \
  }

#define EMBED_TRANSFORM(n) \
  {n, EMBED_JOIN(embedTwiddler, n), EMBED_JOIN(embedForward, n), EMBED_JOIN(embedInverse, n)},

/* The largest distance of cache[t] from exp(-2 pi i t / n), taken in long
 * double. The exact generator rounds once (at most 1.2e-16); pi to 15
 * digits is 1e-15 away, a swapped or negated part 1. */
static double embedCacheError(long n, const COMPLEX *cache) {
  const long double pi = acosl(-1.0L);
  double largest = 0;
  long t;
  for (t = 0; t < n; ++t) {
    const long double angle = 2.0L * pi * (long double)t / (long double)n;
    const double re = fabs((double)((long double)cache[t].re - cosl(angle)));
    const double im = fabs((double)((long double)cache[t].im + sinl(angle)));
    if (re > largest) largest = re;
    if (im > largest) largest = im;
  }
  return largest;
}

/* Fills twiddler's cache for n and checks it; returns 1 when it is right. */
static int embedCheckCache(long n) {
  COMPLEX *cache = (COMPLEX *)malloc((size_t)n * sizeof(COMPLEX));
  double error;
  if (cache == NULL) exit(2);
  twiddler(n, cache);
  error = embedCacheError(n, cache);
  free(cache);
  printf("N=%ld cache=%.3e%s\n", n, error, error <= 2e-16 ? "" : " FAILED");
  return error <= 2e-16;
}

/* checkTransform and the cache for every count of the list. */
static int embedCheckAll(const CheckedTransform *transforms, int count, int argc, char **argv) {
  const CheckSettings settings = checkSettings(argc, argv);
  int failed = 0, i;
  for (i = 0; i < count; ++i) {
    failed |= checkTransform(&transforms[i], NULL, &settings).failed;
    failed |= !embedCheckCache(transforms[i].n);
  }
  return failed;
}
