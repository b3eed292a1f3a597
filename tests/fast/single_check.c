/* One generated file on its own, built as C or as C++ with
 * -DFFTGEN_N=<N> -DFFTGEN_GENERATED_FILE="<path>": the file comes first, so
 * it must compile with nothing before it.
 * Arguments: see checkSettings. Exits 1 when a check fails. */

#include FFTGEN_GENERATED_FILE

#include "transform_check.c"

#define FFTGEN_JOIN2(a, b) a##b
#define FFTGEN_JOIN(a, b) FFTGEN_JOIN2(a, b)

static void checkedTwiddler(long n, double *cache) { twiddler(n, (COMPLEX *)cache); }
static void checkedForward(double *destination, double *source, double *cache) {
  FFTGEN_JOIN(FFT, FFTGEN_N)((COMPLEX *)destination, source, (COMPLEX *)cache);
}
static void checkedInverse(double *destination, double *source, double *cache) {
  FFTGEN_JOIN(IFFT, FFTGEN_N)(destination, (COMPLEX *)source, (COMPLEX *)cache);
}

int main(int argc, char **argv) {
  const CheckSettings settings = checkSettings(argc, argv);
  CheckedTransform transform;
  transform.n = FFTGEN_N;
  transform.twiddler = checkedTwiddler;
  transform.forward = checkedForward;
  transform.inverse = checkedInverse;
  return checkTransform(&transform, NULL, &settings).failed;
}
