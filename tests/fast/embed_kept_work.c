/* The generated fast files of EMBED_COUNTS, side by side in this C
 * translation unit before it (-include FFT<N>.cpp for each), built with
 * -pthread. First four threads make a count's first calls at once, one of
 * them making the tables while the others wait: no call may hold a block of
 * work memory (an allocation of FFT<N>_WORK_BYTES) while the tables' own
 * buffer (any other allocation of 64 KiB or more) is made, so that the
 * first calls need no more memory than later ones. Then, the tables made,
 * four threads call FFT<N> and
 * IFFT<N> at once, round after round, with a malloc interposed by this
 * program that counts its calls. Each thread's calls must give the bits of
 * the same calls made alone, and, where the count keeps work memory for as
 * many calls at once (FFTGEN_WORK_SLOTS unset: 8 blocks), the rounds may
 * allocate at most one block per thread, never one per call; with fewer
 * blocks kept (-DFFTGEN_WORK_SLOTS=2), or a budget of bytes that keeps
 * fewer (-DFFTGEN_WORK_KEEP_BYTES), the calls that find them all taken
 * allocate their own and must give the same bits. After the rounds no more
 * blocks stay than the count may keep (its slots, as many as the budget
 * holds, one at least), and one thread's further calls allocate nothing.
 * Exits 1 when a check fails. */

#include "transform_check.c"

#include <pthread.h>

#include "embed_check.h"

/* glibc's own allocator, under the names it exports for such wrappers. */
extern void *__libc_malloc(size_t size);
extern void __libc_free(void *p);

static long embedAllocations;

/* While the first calls run (embedWatching): the blocks of work memory
 * live (their addresses, under a lock), and the most of them live when
 * another large allocation was made. */
static pthread_mutex_t embedLock = PTHREAD_MUTEX_INITIALIZER;
static int embedWatching;
static size_t embedWorkBytes;
static void *embedWork[64];
static int embedWorkLive, embedWorkAtOther, embedOthers;

void *malloc(size_t size) {
  void *p;
  int i;
  __atomic_fetch_add(&embedAllocations, 1, __ATOMIC_RELAXED);
  p = __libc_malloc(size);
  if (p == NULL || size < 65536 || !__atomic_load_n(&embedWatching, __ATOMIC_ACQUIRE)) return p;
  pthread_mutex_lock(&embedLock);
  if (size == embedWorkBytes) {
    for (i = 0; i < 64; ++i)
      if (embedWork[i] == NULL) {
        embedWork[i] = p;
        ++embedWorkLive;
        break;
      }
  } else {
    ++embedOthers;
    if (embedWorkLive > embedWorkAtOther) embedWorkAtOther = embedWorkLive;
  }
  pthread_mutex_unlock(&embedLock);
  return p;
}

void free(void *p) {
  int i;
  if (p != NULL && __atomic_load_n(&embedWatching, __ATOMIC_ACQUIRE)) {
    pthread_mutex_lock(&embedLock);
    for (i = 0; i < 64; ++i)
      if (embedWork[i] == p) {
        embedWork[i] = NULL;
        --embedWorkLive;
        break;
      }
    pthread_mutex_unlock(&embedLock);
  }
  __libc_free(p);
}

typedef void (*EmbedForward)(COMPLEX *, double *, COMPLEX *);
typedef void (*EmbedInverse)(double *, COMPLEX *, COMPLEX *);

typedef struct {
  long n;
  EmbedForward forward;
  EmbedInverse inverse;
  size_t workBytes;
} EmbedCalls;

#define EMBED_CALLS(n) {n, EMBED_JOIN(FFT, n), EMBED_JOIN(IFFT, n), EMBED_JOIN(FFT, n##_WORK_BYTES)},

enum { kThreads = 4, kRounds = 20 };

/* The blocks a count may keep: its slots, as many as the budget holds, and
 * one whatever the budget (1 GiB unless given). */
#ifdef FFTGEN_WORK_SLOTS
#define EMBED_SLOTS FFTGEN_WORK_SLOTS
#else
#define EMBED_SLOTS 8
#endif
#ifdef FFTGEN_WORK_KEEP_BYTES
#define EMBED_KEEP_BYTES FFTGEN_WORK_KEEP_BYTES
#else
#define EMBED_KEEP_BYTES 1073741824
#endif

static int embedMayKeep(size_t workBytes) {
  size_t blocks = (size_t)EMBED_KEEP_BYTES / workBytes;
  if (blocks > EMBED_SLOTS) blocks = EMBED_SLOTS;
  return blocks < 1 ? 1 : (int)blocks;
}

typedef struct {
  const EmbedCalls *calls;
  pthread_barrier_t *start;
  double *samples, *spectrum, *back;
} EmbedThread;

static void *embedFirstCall(void *argument) {
  EmbedThread *t = (EmbedThread *)argument;
  pthread_barrier_wait(t->start);
  t->calls->forward((COMPLEX *)t->spectrum, t->samples, NULL);
  return NULL;
}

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

/* Starts kThreads threads of body, each with arrays of its own for the
 * outputs, held at the barrier start until the caller waits on it too. */
static void embedStart(EmbedThread *threads, pthread_t *ids, pthread_barrier_t *start,
                       const EmbedCalls *c, double *samples, void *(*body)(void *)) {
  int k;
  pthread_barrier_init(start, NULL, kThreads + 1);
  for (k = 0; k < kThreads; ++k) {
    threads[k].calls = c;
    threads[k].start = start;
    threads[k].samples = samples;
    threads[k].spectrum = checkArray(2 * c->n);
    threads[k].back = checkArray(c->n);
    if (pthread_create(&ids[k], NULL, body, &threads[k]) != 0) exit(2);
  }
}

static int embedCheckCount(const EmbedCalls *c) {
  const long n = c->n;
  double *samples = checkArray(n), *spectrum = checkArray(2 * n), *back = checkArray(n);
  EmbedThread threads[kThreads];
  pthread_t ids[kThreads];
  pthread_barrier_t start;
  long allocations, i;
  int failed = 0, k, others, workAtOther, kept;
  for (i = 0; i < n; ++i) samples[i] = sin(0.3 * (double)i) - (double)(i % 5);
  /* The first calls, all at once. */
  embedStart(threads, ids, &start, c, samples, embedFirstCall);
  embedWorkBytes = c->workBytes;
  embedWorkLive = embedWorkAtOther = embedOthers = 0;
  memset(embedWork, 0, sizeof embedWork);
  __atomic_store_n(&embedWatching, 1, __ATOMIC_RELEASE);
  pthread_barrier_wait(&start);
  for (k = 0; k < kThreads; ++k) pthread_join(ids[k], NULL);
  __atomic_store_n(&embedWatching, 0, __ATOMIC_RELEASE);
  others = embedOthers;
  workAtOther = embedWorkAtOther;
  pthread_barrier_destroy(&start);
  c->forward((COMPLEX *)spectrum, samples, NULL);
  c->inverse(back, (COMPLEX *)spectrum, NULL);
  for (k = 0; k < kThreads; ++k) {
    if (!checkSame(threads[k].spectrum, spectrum, 2 * n)) {
      printf("N=%ld FAILED: first call %d gave other numbers\n", n, k);
      failed = 1;
    }
    free(threads[k].spectrum);
    free(threads[k].back);
  }
  if (workAtOther > 0) {
    printf("N=%ld FAILED: %d blocks of work memory held while the tables were made\n", n,
           workAtOther);
    failed = 1;
  }
  printf("N=%ld first calls=%d tables' allocations=%d work held meanwhile=%d\n", n, kThreads,
         others, workAtOther);
  embedStart(threads, ids, &start, c, samples, embedRun);
  __atomic_store_n(&embedAllocations, 0, __ATOMIC_RELAXED);
  /* The blocks made by the rounds join those the first calls kept, and
   * those given back leave. */
  __atomic_store_n(&embedWatching, 1, __ATOMIC_RELEASE);
  pthread_barrier_wait(&start);
  for (k = 0; k < kThreads; ++k) pthread_join(ids[k], NULL);
  allocations = __atomic_load_n(&embedAllocations, __ATOMIC_RELAXED);
  __atomic_store_n(&embedWatching, 0, __ATOMIC_RELEASE);
  pthread_mutex_lock(&embedLock);
  kept = embedWorkLive;
  pthread_mutex_unlock(&embedLock);
  for (k = 0; k < kThreads; ++k) {
    if (!checkSame(threads[k].spectrum, spectrum, 2 * n) || !checkSame(threads[k].back, back, n)) {
      printf("N=%ld FAILED: thread %d gave other numbers\n", n, k);
      failed = 1;
    }
    free(threads[k].spectrum);
    free(threads[k].back);
  }
  if (embedMayKeep(c->workBytes) >= kThreads && allocations > kThreads) {
    printf("N=%ld FAILED: %ld allocations in %d calls\n", n, allocations,
           2 * kThreads * kRounds);
    failed = 1;
  }
  printf("N=%ld threads=%d calls=%d allocations=%ld\n", n, kThreads, 2 * kThreads * kRounds,
         allocations);
  if (kept < 1 || kept > embedMayKeep(c->workBytes)) {
    printf("N=%ld FAILED: %d blocks of %lu bytes kept, where at most %d may be\n", n, kept,
           (unsigned long)c->workBytes, embedMayKeep(c->workBytes));
    failed = 1;
  }
  printf("N=%ld blocks kept=%d of at most %d\n", n, kept, embedMayKeep(c->workBytes));
  /* One thread, its block kept: no call allocates. */
  __atomic_store_n(&embedAllocations, 0, __ATOMIC_RELAXED);
  for (k = 0; k < 4; ++k) {
    c->forward((COMPLEX *)spectrum, samples, NULL);
    c->inverse(back, (COMPLEX *)spectrum, NULL);
  }
  allocations = __atomic_load_n(&embedAllocations, __ATOMIC_RELAXED);
  if (allocations != 0) {
    printf("N=%ld FAILED: %ld allocations in 8 calls of one thread\n", n, allocations);
    failed = 1;
  }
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
