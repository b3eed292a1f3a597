/* A C program of several translation units: the generated fast files of the
 * counts in EMBED_COUNTS, each compiled on its own, and this one, linked with
 * no option of their own. Each count goes through twiddler, FFT<N> and
 * IFFT<N> as a user's program calls them, and its cache is checked. With
 * -DEMBED_CLASSIC=<N> the classic file of that count is linked beside them:
 * its twiddler then fills every cache (with its own pi), the fast transforms
 * must not care, and the classic transforms must still compute.
 * Arguments: those of checkSettings. Exits 1 when a check fails. */

#include "transform_check.c"

typedef struct {
  double re, im;
} COMPLEX;

void twiddler(long, COMPLEX *);

#include "embed_check.h"

EMBED_COUNTS(EMBED_DECLARE)
EMBED_COUNTS(EMBED_WRAP)

#ifdef EMBED_CLASSIC
void EMBED_JOIN(FFT, EMBED_CLASSIC)(COMPLEX *, double *, COMPLEX *);
void EMBED_JOIN(IFFT, EMBED_CLASSIC)(double *, COMPLEX *, COMPLEX *);
EMBED_WRAP(EMBED_CLASSIC)
#endif

int main(int argc, char **argv) {
  const CheckedTransform fast[] = {EMBED_COUNTS(EMBED_TRANSFORM)};
  const int count = (int)(sizeof fast / sizeof fast[0]);
  int failed = 0;
#ifdef EMBED_CLASSIC
  {
    /* The classic file is about 1e-14 from the exact result. */
    const CheckedTransform classic[] = {EMBED_TRANSFORM(EMBED_CLASSIC)};
    const CheckSettings settings = checkSettings(argc, argv);
    CheckSettings loose = settings;
    int i;
    loose.limit = 1e-12;
    failed |= checkTransform(&classic[0], NULL, &loose).failed;
    /* The fast transforms keep their own accuracy whatever fills the cache. */
    for (i = 0; i < count; ++i) failed |= checkTransform(&fast[i], NULL, &settings).failed;
  }
#else
  failed = embedCheckAll(fast, count, argc, argv);
#endif
  return failed;
}
