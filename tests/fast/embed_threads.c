/* Threads over the generated fast files of EMBED_COUNTS, side by side in
 * this C translation unit before it (-include FFT<N>.cpp for each), built
 * with -pthread (and under ThreadSanitizer too).
 *   small ROUNDS ...  each count's first calls (the tables made) and later
 *                     ones in a thread of a 32 KiB stack
 *   shared ROUNDS ... four threads at once from the start, each with a cache
 *                     of its own: three call twiddler, FFT<N> and IFFT<N>
 *                     round after round, the fourth only twiddler
 * Every call must give the bits of the same call made alone afterwards, and
 * those must pass checkTransform. Then the arguments of checkSettings.
 * Exits 1 when a check fails. */

#include "transform_check.c"

#include <limits.h>
#include <pthread.h>

#include "embed_check.h"

EMBED_COUNTS(EMBED_WRAP)

typedef struct {
  const CheckedTransform *transform;
  int rounds, transforms;   /* transforms: 0 for a thread of twiddler alone */
  pthread_barrier_t *start; /* NULL: none */
  double *spectrum, *back;  /* the first round's results */
  long differing;
} EmbedThread;

static double *embedSamples(long n) {
  double *samples = checkArray(n);
  long i;
  for (i = 0; i < n; ++i) samples[i] = cos(0.2 * (double)i) - 0.5 * (double)(i % 4);
  return samples;
}

static void *embedRun(void *argument) {
  EmbedThread *t = (EmbedThread *)argument;
  const long n = t->transform->n;
  double *cache = checkArray(2 * n), *samples = embedSamples(n);
  double *spectrum = checkArray(2 * n), *back = checkArray(n);
  int r;
  if (t->start != NULL) pthread_barrier_wait(t->start);
  for (r = 0; r < t->rounds; ++r) {
    t->transform->twiddler(n, cache);
    if (embedCacheError(n, (const COMPLEX *)cache) > 2e-16) t->differing++;
    if (!t->transforms) continue;
    t->transform->forward(spectrum, samples, cache);
    t->transform->inverse(back, spectrum, cache);
    if (r == 0) {
      memcpy(t->spectrum, spectrum, (size_t)(2 * n) * sizeof(double));
      memcpy(t->back, back, (size_t)n * sizeof(double));
    } else {
      t->differing += !checkSame(spectrum, t->spectrum, 2 * n) + !checkSame(back, t->back, n);
    }
  }
  free(cache);
  free(samples);
  free(spectrum);
  free(back);
  return NULL;
}

/* The results alone, in this thread, against those of a thread. */
static long embedDiffering(const CheckedTransform *transform, const EmbedThread *t) {
  const long n = transform->n;
  double *cache = checkArray(2 * n), *samples = embedSamples(n);
  double *spectrum = checkArray(2 * n), *back = checkArray(n);
  long differing = t->differing;
  transform->twiddler(n, cache);
  transform->forward(spectrum, samples, cache);
  transform->inverse(back, spectrum, cache);
  if (t->transforms)
    differing += !checkSame(spectrum, t->spectrum, 2 * n) + !checkSame(back, t->back, n);
  free(cache);
  free(samples);
  free(spectrum);
  free(back);
  return differing;
}

#define EMBED_THREADS 4
#define EMBED_SMALL_STACK 32768

int main(int argc, char **argv) {
  const CheckedTransform transforms[] = {EMBED_COUNTS(EMBED_TRANSFORM)};
  const int small = argc > 1 && strcmp(argv[1], "small") == 0;
  const int rounds = argc > 2 ? atoi(argv[2]) : 2;
  const CheckSettings settings = checkSettings(argc - 2, argv + 2);
  EmbedThread threads[EMBED_THREADS];
  pthread_t ids[EMBED_THREADS];
  pthread_barrier_t start;
  pthread_attr_t attributes;
  const int count = small ? 1 : EMBED_THREADS;
  int failed = 0, i;
  unsigned c;
  pthread_attr_init(&attributes);
  if (small && pthread_attr_setstacksize(&attributes, EMBED_SMALL_STACK < PTHREAD_STACK_MIN
                                                          ? PTHREAD_STACK_MIN
                                                          : EMBED_SMALL_STACK) != 0) {
    printf("FAILED: no thread stack of %d bytes\n", EMBED_SMALL_STACK);
    return 1;
  }
  /* Each count's first calls in the threads: its tables are made there. */
  for (c = 0; c < sizeof transforms / sizeof transforms[0]; ++c) {
    const long n = transforms[c].n;
    long differing = 0;
    pthread_barrier_init(&start, NULL, (unsigned)count);
    for (i = 0; i < count; ++i) {
      EmbedThread *t = &threads[i];
      t->transform = &transforms[c];
      t->rounds = small ? rounds : (i == count - 1 ? 4 * rounds : rounds);
      t->transforms = small || i < count - 1;
      t->start = small ? NULL : &start;
      t->spectrum = checkArray(2 * n);
      t->back = checkArray(n);
      t->differing = 0;
      if (pthread_create(&ids[i], small ? &attributes : NULL, embedRun, t) != 0) {
        printf("FAILED: no thread\n");
        return 1;
      }
    }
    for (i = 0; i < count; ++i) pthread_join(ids[i], NULL);
    pthread_barrier_destroy(&start);
    for (i = 0; i < count; ++i) {
      differing += embedDiffering(&transforms[c], &threads[i]);
      free(threads[i].spectrum);
      free(threads[i].back);
    }
    failed |= checkTransform(&transforms[c], NULL, &settings).failed;
    printf("N=%ld %s threads=%d rounds=%d calls differing from the results alone: %ld\n", n,
           small ? "small-stack" : "shared", count, rounds, differing);
    failed |= differing != 0;
  }
  pthread_attr_destroy(&attributes);
  return failed;
}
