/* The memory of one fast file's first calls (FFTGEN_N, compiled into this
 * program): THREADS threads started at once, each calling FFT<N> once on a
 * spectrum of its own, while a thread of this program reads its own
 * /proc/self/status every 10 ms. With "warm" one call makes the tables
 * before the threads start, so that the two runs tell the tables' part from
 * the calls' own. Prints the largest address space (VmSize: what a system
 * without overcommit, or Windows, must commit) and the largest resident set
 * (VmHWM) above what the program held before the calls, what it still
 * holds after them (the blocks of work memory the count keeps), in MiB, and
 * FFT<N>_WORK_BYTES. Linux only.
 * Usage: first_call_memory THREADS [warm] */
#define _POSIX_C_SOURCE 200809L
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include FFTGEN_GENERATED_FILE

#define JOIN2(a, b) a##b
#define JOIN(a, b) JOIN2(a, b)

static double *samples;
static COMPLEX *cache;
static volatile int done;
static long largestSize;

/* The value in kB of the line of /proc/self/status that starts with key. */
static long statusKb(const char *key) {
  char line[256];
  long value = -1;
  FILE *f = fopen("/proc/self/status", "r");
  if (f == NULL) return -1;
  while (fgets(line, sizeof line, f) != NULL)
    if (strncmp(line, key, strlen(key)) == 0) {
      value = atol(line + strlen(key));
      break;
    }
  fclose(f);
  return value;
}

static void *watch(void *unused) {
  const struct timespec pause = {0, 10000000};
  (void)unused;
  while (!done) {
    long size = statusKb("VmSize:");
    if (size > largestSize) largestSize = size;
    nanosleep(&pause, NULL);
  }
  return NULL;
}

static void *firstCall(void *spectrum) {
  JOIN(FFT, FFTGEN_N)((COMPLEX *)spectrum, samples, cache);
  return NULL;
}

int main(int argc, char **argv) {
  const long n = FFTGEN_N;
  const int threads = argc > 1 ? atoi(argv[1]) : 1;
  const int warm = argc > 2 && strcmp(argv[2], "warm") == 0;
  pthread_t ids[64], watcher;
  COMPLEX *spectra[64];
  long i, sizeBefore, residentBefore;
  int t, nan = 0;
  if (threads < 1 || threads > 64) return 2;
  samples = (double *)malloc((size_t)n * sizeof(double));
  cache = (COMPLEX *)malloc((size_t)n * sizeof(COMPLEX));
  if (!samples || !cache) return 2;
  for (i = 0; i < n; i++) samples[i] = (double)(i % 5) - 2.0;
  for (t = 0; t < threads; t++) {
    if (!(spectra[t] = (COMPLEX *)malloc((size_t)n * sizeof(COMPLEX)))) return 2;
    memset(spectra[t], 0, (size_t)n * sizeof(COMPLEX));
  }
  if (warm) JOIN(FFT, FFTGEN_N)(spectra[0], samples, cache);
  sizeBefore = statusKb("VmSize:");
  residentBefore = statusKb("VmRSS:");
  largestSize = sizeBefore;
  if (pthread_create(&watcher, NULL, watch, NULL) != 0) return 2;
  for (t = 0; t < threads; t++)
    if (pthread_create(&ids[t], NULL, firstCall, spectra[t]) != 0) return 2;
  for (t = 0; t < threads; t++) pthread_join(ids[t], NULL);
  done = 1;
  pthread_join(watcher, NULL);
  for (t = 0; t < threads; t++) nan |= spectra[t][1].re != spectra[t][1].re;
  printf("FFT%ld %s, %d threads: address space +%ld MiB, resident +%ld MiB, kept +%ld MiB, "
         "FFT%ld_WORK_BYTES %ld MiB%s\n",
         n, warm ? "tables made before" : "first calls", threads,
         (largestSize - sizeBefore) / 1024, (statusKb("VmHWM:") - residentBefore) / 1024,
         (statusKb("VmRSS:") - residentBefore) / 1024, n,
         (long)(JOIN(JOIN(FFT, FFTGEN_N), _WORK_BYTES) >> 20), nan ? " (NaN)" : "");
  return 0;
}
