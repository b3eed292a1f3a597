#!/usr/bin/env bash
# Instructions per call of the fast style's FFT<N> and IFFT<N> (plain -O2, as
# a user builds it: under valgrind, whose CPU has AVX2 and FMA but no AVX-512,
# the file takes its AVX2 path) beside FFTW_MEASURE's, counted by callgrind:
# machine-independent enough to compare where timings are noisy.
# Usage: bench/instructions.sh BUILD_DIR N...   (prints a Markdown table)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$1"
shift
if ! command -v valgrind >/dev/null; then
  echo "valgrind is not installed: the instruction counts are left out"
  exit 0
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
echo "| N | FFT<N> | FFTW r2c | ratio | IFFT<N> | FFTW c2r | ratio |"
echo "|---:|---:|---:|---:|---:|---:|---:|"
for n in "$@"; do
  "$build/fftgen" -q -y --fast -C "$work" "$n" >/dev/null
  cc -x c -std=c99 -O2 -DFFTGEN_N="$n" -DFFTGEN_FILE="\"$work/FFT$n.cpp\"" \
    "$here/instructions.c" -o "$work/count" -lfftw3 -lm
  valgrind --tool=callgrind --callgrind-out-file="$work/out" "$work/count" >/dev/null 2>&1
  # Inclusive counts of the four callers, divided by their 20 calls.
  declare -A per
  while read -r count name; do per[$name]=$((${count//,/} / 20)); done < <(
    callgrind_annotate --inclusive=yes --threshold=100 "$work/out" |
      sed -nE 's/^ *([0-9,]+) .*:(ours_forward|ours_inverse|fftw_forward|fftw_inverse) .*/\1 \2/p')
  awk -v n="$n" -v of="${per[ours_forward]}" -v ff="${per[fftw_forward]}" \
      -v oi="${per[ours_inverse]}" -v fi="${per[fftw_inverse]}" 'BEGIN {
    printf "| %d | %.1fk | %.1fk | %.2f | %.1fk | %.1fk | %.2f |\n",
           n, of / 1000, ff / 1000, of / ff, oi / 1000, fi / 1000, oi / fi }'
done
