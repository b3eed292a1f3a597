/* One generated file, -DFFTGEN_N=<N> -DFFTGEN_GENERATED_FILE="<path>", whose
 * path the CPU chooses: its transforms checked against the long-double DFT
 * (transform_check.c), then the bits of a forward and an inverse transform of
 * fixed samples hashed and printed ("bits=..."), so that a run shows which
 * path computed them: the portable C and the AVX2 and FMA code round
 * differently. With -DFFTGEN_FLOAT_FILE="<path>", the float file of N too,
 * whose bits go into the same hash: its own dispatcher chooses its path.
 * Arguments: see checkSettings. Exits 1 when a check fails. */

#include FFTGEN_GENERATED_FILE
#ifdef FFTGEN_FLOAT_FILE
#include FFTGEN_FLOAT_FILE
#endif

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

/* FNV-1a over size bytes. */
static unsigned long long choiceHash(unsigned long long h, const void *values, size_t size) {
  const unsigned char *bytes = (const unsigned char *)values;
  size_t i;
  for (i = 0; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ULL;
  return h;
}

int main(int argc, char **argv) {
  const CheckSettings settings = checkSettings(argc, argv);
  CheckedTransform transform;
  double *samples = checkArray(FFTGEN_N), *spectrum = checkArray(2 * FFTGEN_N);
  double *back = checkArray(FFTGEN_N), *cache = checkArray(2 * FFTGEN_N);
  unsigned long long random = 7, h = 14695981039346656037ULL;
  long i;
  int failed;
  transform.n = FFTGEN_N;
  transform.twiddler = checkedTwiddler;
  transform.forward = checkedForward;
  transform.inverse = checkedInverse;
  failed = checkTransform(&transform, NULL, &settings).failed;
  for (i = 0; i < FFTGEN_N; ++i) samples[i] = checkUniform(&random);
  checkedTwiddler(FFTGEN_N, cache);
  checkedForward(spectrum, samples, cache);
  checkedInverse(back, spectrum, cache);
  h = choiceHash(h, spectrum, 2 * FFTGEN_N * sizeof(double));
  h = choiceHash(h, back, FFTGEN_N * sizeof(double));
#ifdef FFTGEN_FLOAT_FILE
  {
    static float floatSamples[FFTGEN_N], floatBack[FFTGEN_N];
    static COMPLEXF floatSpectrum[FFTGEN_N];
    for (i = 0; i < FFTGEN_N; ++i) floatSamples[i] = (float)samples[i];
    FFTGEN_JOIN(FFTGEN_JOIN(FFT, FFTGEN_N), f)(floatSpectrum, floatSamples, NULL);
    FFTGEN_JOIN(FFTGEN_JOIN(IFFT, FFTGEN_N), f)(floatBack, floatSpectrum, NULL);
    h = choiceHash(h, floatSpectrum, sizeof floatSpectrum);
    h = choiceHash(h, floatBack, sizeof floatBack);
  }
#endif
  printf("bits=%016llx\n", h);
  free(samples);
  free(spectrum);
  free(back);
  free(cache);
  return failed;
}
