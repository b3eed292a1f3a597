/* Times FFT<N> and IFFT<N> of one fast file (FFTGEN_N, the file compiled
 * into this program) as a caller of the drop-in entry points sees them:
 * the first call (tables made) outside the timing, then the minimum over
 * rounds of the mean of a round's calls. Built the same for Linux and for
 * Windows (run under Wine) by wine_times.sh.
 * Usage: wine_timing CALLS_PER_ROUND ROUNDS; prints "N forward inverse" in
 * microseconds. */
#include <stdio.h>
#include <stdlib.h>

#include FFTGEN_GENERATED_FILE

#ifdef _WIN32
#include <windows.h>
static double nowSeconds(void) {
  LARGE_INTEGER count, frequency;
  QueryPerformanceCounter(&count);
  QueryPerformanceFrequency(&frequency);
  return (double)count.QuadPart / (double)frequency.QuadPart;
}
#else
#include <time.h>
static double nowSeconds(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec + 1e-9 * (double)t.tv_nsec;
}
#endif

#define JOIN2(a, b) a##b
#define JOIN(a, b) JOIN2(a, b)

int main(int argc, char **argv) {
  const long n = FFTGEN_N;
  const int calls = argc > 1 ? atoi(argv[1]) : 100, rounds = argc > 2 ? atoi(argv[2]) : 10;
  COMPLEX *cache = (COMPLEX *)malloc((size_t)n * sizeof(COMPLEX));
  COMPLEX *spectrum = (COMPLEX *)malloc((size_t)n * sizeof(COMPLEX));
  double *samples = (double *)malloc((size_t)n * sizeof(double));
  double *back = (double *)malloc((size_t)n * sizeof(double));
  double best[2] = {1e30, 1e30};
  long i;
  int round, call, direction;
  if (!cache || !spectrum || !samples || !back) return 2;
  for (i = 0; i < n; i++) samples[i] = (double)(i % 7) - 3.0 + 0.001 * (double)i;
  twiddler(n, cache);
  JOIN(FFT, FFTGEN_N)(spectrum, samples, cache);
  JOIN(IFFT, FFTGEN_N)(back, spectrum, cache);
  for (round = 0; round < rounds; round++)
    for (direction = 0; direction < 2; direction++) {
      const double start = nowSeconds();
      double t;
      for (call = 0; call < calls; call++) {
        if (direction == 0)
          JOIN(FFT, FFTGEN_N)(spectrum, samples, cache);
        else
          JOIN(IFFT, FFTGEN_N)(back, spectrum, cache);
      }
      t = (nowSeconds() - start) / calls * 1e6;
      if (t < best[direction]) best[direction] = t;
    }
  printf("%ld %.4f %.4f\n", n, best[0], best[1]);
  return 0;
}
