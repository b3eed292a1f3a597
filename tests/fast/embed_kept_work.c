/* The generated fast files of EMBED_COUNTS, side by side in this C
 * translation unit before it (-include FFT<N>.cpp for each), built with
 * -pthread: once a count's tables are made, four threads call FFT<N> and
 * IFFT<N> at once, round after round, with a malloc interposed by this
 * program that counts its calls. Each thread's calls must give the bits of
 * the same calls made alone, and, where the count keeps work memory for as
 * many calls at once (FFTGEN_WORK_SLOTS unset: 8 blocks), the rounds may
 * allocate at most one block per thread, never one per call; with fewer
 * blocks kept (-DFFTGEN_WORK_SLOTS=2) the calls that find them all taken
 * allocate their own and must give the same bits.
 * Exits 1 when a check fails. */

#include "transform_check.c"

#include <pthread.h>

#include "embed_check.h"

/* glibc's own allocator, under the name it exports for such wrappers. */
extern void *__libc_malloc(size_t size);

static long embedAllocations;

void *malloc(size_t size) {
  __atomic_fetch_add(&embedAllocations, 1, __ATOMIC_RELAXED);
  return __libc_malloc(size);
}

typedef void (*EmbedForward)(COMPLEX *, double *, COMPLEX *);
typedef void (*EmbedInverse)(double *, COMPLEX *, COMPLEX *);

typedef struct {
  long n;
  EmbedForward forward;
  EmbedInverse inverse;
} EmbedCalls;

#define EMBED_CALLS(n) {n, EMBED_JOIN(FFT, n), EMBED_JOIN(IFFT, n)},

enum { kThreads = 4, kRounds = 20 };

typedef struct {
  const EmbedCalls *calls;
  pthread_barrier_t *start;
  double *samples, *spectrum, *back;
} EmbedThread;

static void *embedRun(void *argument) {
  EmbedThread *t = (EmbedThread *)argument;
  int round;
  pthread_barrier_wait(t->start);
  for (round = 0; round < kRounds; ++round) {
    t->calls->forward((COMPLEX *)t->spectrum, t->samples, NULL);
    t->calls->inverse(t->back, (COMPLEX *)t->spectrum, NULL);
  }
  return NULL;
}

static int embedCheckCount(const EmbedCalls *c) {
  const long n = c->n;
  double *samples = checkArray(n), *spectrum = checkArray(2 * n), *back = checkArray(n);
  EmbedThread threads[kThreads];
  pthread_t ids[kThreads];
  pthread_barrier_t start;
  long allocations, i;
  int failed = 0, k;
  for (i = 0; i < n; ++i) samples[i] = sin(0.3 * (double)i) - (double)(i % 5);
  c->forward((COMPLEX *)spectrum, samples, NULL);
  c->inverse(back, (COMPLEX *)spectrum, NULL);
  pthread_barrier_init(&start, NULL, kThreads + 1);
  for (k = 0; k < kThreads; ++k) {
    threads[k].calls = c;
    threads[k].start = &start;
    threads[k].samples = samples;
    threads[k].spectrum = checkArray(2 * n);
    threads[k].back = checkArray(n);
    if (pthread_create(&ids[k], NULL, embedRun, &threads[k]) != 0) exit(2);
  }
  __atomic_store_n(&embedAllocations, 0, __ATOMIC_RELAXED);
  pthread_barrier_wait(&start);
  for (k = 0; k < kThreads; ++k) pthread_join(ids[k], NULL);
  allocations = __atomic_load_n(&embedAllocations, __ATOMIC_RELAXED);
  for (k = 0; k < kThreads; ++k) {
    if (!checkSame(threads[k].spectrum, spectrum, 2 * n) || !checkSame(threads[k].back, back, n)) {
      printf("N=%ld FAILED: thread %d gave other numbers\n", n, k);
      failed = 1;
    }
    free(threads[k].spectrum);
    free(threads[k].back);
  }
#ifndef FFTGEN_WORK_SLOTS
  if (allocations > kThreads) {
    printf("N=%ld FAILED: %ld allocations in %d calls\n", n, allocations,
           2 * kThreads * kRounds);
    failed = 1;
  }
#endif
  printf("N=%ld threads=%d calls=%d allocations=%ld\n", n, kThreads, 2 * kThreads * kRounds,
         allocations);
  pthread_barrier_destroy(&start);
  free(samples);
  free(spectrum);
  free(back);
  return failed;
}

int main(void) {
  const EmbedCalls calls[] = {EMBED_COUNTS(EMBED_CALLS)};
  int failed = 0;
  unsigned i;
  for (i = 0; i < sizeof calls / sizeof calls[0]; ++i) failed |= embedCheckCount(&calls[i]);
  return failed;
}
