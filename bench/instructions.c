/* Instructions per call under callgrind: FFT<N> and IFFT<N> of the fast file
 * beside FFTW's r2c and c2r planned with FFTW_MEASURE, each called REPEATS
 * times from a function of its own that callgrind counts inclusively.
 * Built by instructions.sh with -DFFTGEN_N=<N> -DFFTGEN_FILE="<path>". */

#include <fftw3.h>
#include <stdlib.h>

#include FFTGEN_FILE

#define JOIN2(a, b) a##b
#define JOIN(a, b) JOIN2(a, b)
#define REPEATS 20

__attribute__((noinline)) void ours_forward(COMPLEX *spectrum, double *x, COMPLEX *cache) {
  int i;
  for (i = 0; i < REPEATS; i++) JOIN(FFT, FFTGEN_N)(spectrum, x, cache);
}
__attribute__((noinline)) void ours_inverse(double *y, COMPLEX *spectrum, COMPLEX *cache) {
  int i;
  for (i = 0; i < REPEATS; i++) JOIN(IFFT, FFTGEN_N)(y, spectrum, cache);
}
__attribute__((noinline)) void fftw_forward(fftw_plan plan) {
  int i;
  for (i = 0; i < REPEATS; i++) fftw_execute(plan);
}
__attribute__((noinline)) void fftw_inverse(fftw_plan plan) {
  int i;
  for (i = 0; i < REPEATS; i++) fftw_execute(plan);
}

int main(void) {
  const long n = FFTGEN_N;
  COMPLEX *cache = (COMPLEX *)malloc(n * sizeof(COMPLEX));
  COMPLEX *spectrum = (COMPLEX *)malloc(n * sizeof(COMPLEX));
  double *x = (double *)malloc(n * sizeof(double)), *y = (double *)malloc(n * sizeof(double));
  double *fx = fftw_alloc_real(n), *fy = fftw_alloc_real(n);
  fftw_complex *fs = fftw_alloc_complex(n / 2 + 1);
  fftw_plan forward = fftw_plan_dft_r2c_1d(n, fx, fs, FFTW_MEASURE);
  fftw_plan inverse = fftw_plan_dft_c2r_1d(n, fs, fy, FFTW_MEASURE | FFTW_PRESERVE_INPUT);
  long i;
  twiddler(n, cache);
  for (i = 0; i < n; i++) fx[i] = x[i] = rand() / (double)RAND_MAX - 0.5;
  /* The first calls make the file's tables and warm FFTW's plans: not counted. */
  JOIN(FFT, FFTGEN_N)(spectrum, x, cache);
  JOIN(IFFT, FFTGEN_N)(y, spectrum, cache);
  fftw_execute(forward);
  fftw_execute(inverse);
  ours_forward(spectrum, x, cache);
  ours_inverse(y, spectrum, cache);
  fftw_forward(forward);
  fftw_inverse(inverse);
  return 0;
}
