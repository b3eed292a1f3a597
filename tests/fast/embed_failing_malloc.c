/* The generated fast files of EMBED_COUNTS, side by side in this C
 * translation unit before it (-include FFT<N>.cpp for each), with a malloc
 * that fails on demand, interposed by this program over the C library's.
 * A call that cannot get its memory must give NaN in every
 * output and leave ENOMEM in errno, never the numbers an earlier call left
 * there; a table that could not be made must give NaN until a later call
 * makes it; twiddler and the entry points that take the caller's work
 * memory need no allocation of their own once the tables are made, nor do
 * FFT<N> and IFFT<N> once a call has made the work memory the count keeps
 * (built with -DFFTGEN_WORK_SLOTS=0, which keeps none, each call above the
 * stack's share allocates, and fails, on its own).
 * Arguments: those of checkSettings. Exits 1 when a check fails. */

#include "transform_check.c"

#include <errno.h>

#include "embed_check.h"

EMBED_COUNTS(EMBED_WRAP)

/* glibc's own allocator, under the name it exports for such wrappers. */
extern void *__libc_malloc(size_t size);

static int embedFailing;
static long embedAllocations;

void *malloc(size_t size) {
  ++embedAllocations;
  if (embedFailing) {
    errno = ENOMEM;
    return NULL;
  }
  return __libc_malloc(size);
}

typedef void (*EmbedForward)(COMPLEX *, double *, COMPLEX *);
typedef void (*EmbedInverse)(double *, COMPLEX *, COMPLEX *);
typedef void (*EmbedForwardWork)(COMPLEX *, double *, COMPLEX *, void *);
typedef void (*EmbedInverseWork)(double *, COMPLEX *, COMPLEX *, void *);

typedef struct {
  long n;
  size_t workBytes;
  EmbedForward forward;
  EmbedInverse inverse;
  EmbedForwardWork forwardWork;
  EmbedInverseWork inverseWork;
} EmbedCalls;

#define EMBED_CALLS(n)                                                                     \
  {n, EMBED_JOIN(EMBED_JOIN(FFT, n), _WORK_BYTES), EMBED_JOIN(FFT, n), EMBED_JOIN(IFFT, n), \
   EMBED_JOIN(EMBED_JOIN(FFT, n), Work), EMBED_JOIN(EMBED_JOIN(IFFT, n), Work)},

static int embedFailures;

static void embedFail(long n, const char *what) {
  printf("N=%ld FAILED: %s\n", n, what);
  embedFailures = 1;
}

static int embedAllNaN(const double *values, long count) {
  long i;
  for (i = 0; i < count; ++i)
    if (!isnan(values[i])) return 0;
  return 1;
}

/* Fills an output with numbers a failed call must not leave behind. */
static void embedStale(double *values, long count) {
  long i;
  for (i = 0; i < count; ++i) values[i] = 1.0 + (double)i;
}

/* What a call under the failing malloc gave: NaN throughout and ENOMEM, or
 * (allowed when mayWork) exactly the expected bits. Returns 1 for NaN. */
static int embedFailed(long n, const char *call, const double *got, const double *expected,
                       long count, int mayWork) {
  char what[160];
  if (embedAllNaN(got, count)) {
    if (errno != ENOMEM) {
      sprintf(what, "%s gave NaN but errno is %d, not ENOMEM", call, errno);
      embedFail(n, what);
    }
    return 1;
  }
  if (!mayWork) {
    sprintf(what, "%s without memory gave numbers", call);
    embedFail(n, what);
  } else if (!checkSame(got, expected, count)) {
    sprintf(what, "%s without memory gave other numbers", call);
    embedFail(n, what);
  }
  return 0;
}

/* Whether FFT<N> and IFFT<N> need no allocation once the tables are made
 * and one call has had its memory: work on the stack, or memory kept. */
static int embedMayWork(const EmbedCalls *c) {
#if defined(FFTGEN_WORK_SLOTS) && FFTGEN_WORK_SLOTS == 0
  return c->workBytes <= 8192;
#else
  (void)c;
  return 1;
#endif
}

static void embedCheckCount(const EmbedCalls *c, const CheckedTransform *transform,
                            const CheckSettings *settings) {
  const long n = c->n;
  double *samples = checkArray(n), *spectrum = checkArray(2 * n), *back = checkArray(n);
  double *expectedSpectrum = checkArray(2 * n), *expectedBack = checkArray(n);
  double *first = checkArray(2 * n);
  int firstMade;
  COMPLEX *cache = (COMPLEX *)checkArray(2 * n);
  void *work = checkArray((long)(c->workBytes / sizeof(double)) + 1);
  long i;
  for (i = 0; i < n; ++i) samples[i] = sin(0.1 * (double)i) + (double)(i % 3);

  /* The first calls, with nothing made yet and no memory to be had:
   * FFT<N>Work may make tables that need none (its output is held to the
   * bits below), the others need memory for their work or their tables. */
  embedFailing = 1;
  twiddler(n, cache);
  if (embedCacheError(n, cache) > 2e-16) embedFail(n, "twiddler without memory");
  embedStale(first, 2 * n);
  errno = 0;
  c->forwardWork((COMPLEX *)first, samples, cache, work);
  firstMade = !embedAllNaN(first, 2 * n);
  if (!firstMade && errno != ENOMEM) embedFail(n, "the first FFT<N>Work gave NaN without ENOMEM");
  embedStale(spectrum, 2 * n);
  errno = 0;
  c->forward((COMPLEX *)spectrum, samples, cache);
  embedFailed(n, "the first FFT<N>", spectrum, NULL, 2 * n, 0);
  embedStale(back, n);
  errno = 0;
  c->inverse(back, (COMPLEX *)spectrum, cache);
  embedFailed(n, "the first IFFT<N>", back, NULL, n, 0);
  embedFailing = 0;

  /* With memory again: right numbers (checkTransform), and the bits that
   * the calls below are held to. */
  if (checkTransform(transform, NULL, settings).failed) embedFailures = 1;
  c->forward((COMPLEX *)expectedSpectrum, samples, cache);
  c->inverse(expectedBack, (COMPLEX *)expectedSpectrum, cache);
  if (firstMade && !checkSame(first, expectedSpectrum, 2 * n))
    embedFail(n, "the first FFT<N>Work without memory gave other numbers");

  /* Without memory once the tables are made: the caller's work memory
   * needs none; the drop-in calls need none once their memory is kept, or
   * without kept memory some above the stack's share. */
  embedFailing = 1;
  embedStale(spectrum, 2 * n);
  c->forwardWork((COMPLEX *)spectrum, samples, cache, work);
  if (!checkSame(spectrum, expectedSpectrum, 2 * n)) embedFail(n, "FFT<N>Work needs memory");
  embedStale(back, n);
  c->inverseWork(back, (COMPLEX *)expectedSpectrum, cache, work);
  if (!checkSame(back, expectedBack, n)) embedFail(n, "IFFT<N>Work needs memory");
  embedStale(spectrum, 2 * n);
  errno = 0;
  c->forward((COMPLEX *)spectrum, samples, cache);
  if (embedFailed(n, "FFT<N>", spectrum, expectedSpectrum, 2 * n, embedMayWork(c)) &&
      embedMayWork(c))
    embedFail(n, "FFT<N> allocates though its work memory is small or kept");
  embedStale(back, n);
  errno = 0;
  c->inverse(back, (COMPLEX *)expectedSpectrum, cache);
  if (embedFailed(n, "IFFT<N>", back, expectedBack, n, embedMayWork(c)) && embedMayWork(c))
    embedFail(n, "IFFT<N> allocates though its work memory is small or kept");
  embedFailing = 0;

  /* Steady state: many calls, no allocation where the memory is kept. */
  embedAllocations = 0;
  for (i = 0; i < 20; ++i) {
    c->forward((COMPLEX *)spectrum, samples, cache);
    c->inverse(back, (COMPLEX *)expectedSpectrum, cache);
  }
  if (embedAllocations != 0 && embedMayWork(c))
    embedFail(n, "FFT<N> and IFFT<N> allocate in every call");
  if (!checkSame(spectrum, expectedSpectrum, 2 * n) || !checkSame(back, expectedBack, n))
    embedFail(n, "calls on kept memory gave other numbers");
  printf("N=%ld work=%ld bytes: failing malloc checked\n", n, (long)c->workBytes);

  free(samples);
  free(spectrum);
  free(back);
  free(expectedSpectrum);
  free(expectedBack);
  free(first);
  free(cache);
  free(work);
}

int main(int argc, char **argv) {
  const EmbedCalls calls[] = {EMBED_COUNTS(EMBED_CALLS)};
  const CheckedTransform transforms[] = {EMBED_COUNTS(EMBED_TRANSFORM)};
  const CheckSettings settings = checkSettings(argc, argv);
  unsigned i;
  for (i = 0; i < sizeof calls / sizeof calls[0]; ++i)
    embedCheckCount(&calls[i], &transforms[i], &settings);
  return embedFailures;
}
