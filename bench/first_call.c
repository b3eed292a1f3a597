/* The first calls of one fast file (FFTGEN_N, compiled into this program),
 * which make its tables: THREADS threads started at once, each calling
 * FFT<N> once on buffers of its own, timed from their start until all have
 * returned. Run by first_call.sh on two cores, one thread against eight:
 * the waiters must leave the cores to the thread that makes the tables.
 * Usage: first_call THREADS; prints the seconds. */
#define _POSIX_C_SOURCE 200809L
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include FFTGEN_GENERATED_FILE

#define JOIN2(a, b) a##b
#define JOIN(a, b) JOIN2(a, b)

static double *samples;
static COMPLEX *cache;

static void *firstCall(void *spectrum) {
  JOIN(FFT, FFTGEN_N)((COMPLEX *)spectrum, samples, cache);
  return NULL;
}

int main(int argc, char **argv) {
  const long n = FFTGEN_N;
  const int threads = argc > 1 ? atoi(argv[1]) : 1;
  pthread_t ids[64];
  COMPLEX *spectra[64];
  struct timespec start, end;
  long i;
  int t;
  if (threads < 1 || threads > 64) return 2;
  samples = (double *)malloc((size_t)n * sizeof(double));
  cache = (COMPLEX *)malloc((size_t)n * sizeof(COMPLEX));
  if (!samples || !cache) return 2;
  for (i = 0; i < n; i++) samples[i] = (double)(i % 5) - 2.0;
  for (t = 0; t < threads; t++)
    if (!(spectra[t] = (COMPLEX *)malloc((size_t)n * sizeof(COMPLEX)))) return 2;
  clock_gettime(CLOCK_MONOTONIC, &start);
  for (t = 0; t < threads; t++)
    if (pthread_create(&ids[t], NULL, firstCall, spectra[t]) != 0) return 2;
  for (t = 0; t < threads; t++) pthread_join(ids[t], NULL);
  clock_gettime(CLOCK_MONOTONIC, &end);
  printf("%.4f\n", (double)(end.tv_sec - start.tv_sec) + 1e-9 * (double)(end.tv_nsec - start.tv_nsec));
  return 0;
}
