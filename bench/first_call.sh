#!/usr/bin/env bash
# The first call of a large count (default FFT199982, whose chirp's tables
# take the longest to make) on two cores (taskset -c 0,1): one thread, and
# eight threads first-calling at once, seven of them waiting for the one that
# makes the tables. Processes taken in turn; prints the minima and the ratio
# (goal: eight threads within 1.5x of one).
# Usage: bench/first_call.sh FFTGEN [N] [PROCESSES]   (default 199982, 5)
set -euo pipefail
fftgen=$(realpath "$1")
n=${2:-199982}
processes=${3:-5}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$fftgen" --fast --yes -q "$n"
gcc -O2 -pthread "-DFFTGEN_N=$n" "-DFFTGEN_GENERATED_FILE=\"$work/FFT$n.cpp\"" -x c \
  "$here/first_call.c" -lm -o first_call
for ((p = 0; p < processes; p++)); do
  echo "1 $(taskset -c 0,1 ./first_call 1)"
  echo "8 $(taskset -c 0,1 ./first_call 8)"
done | awk -v n="$n" '
  !($1 in best) || $2 < best[$1] { best[$1] = $2 }
  END { printf "FFT%d first call on 2 cores: 1 thread %.3f s, 8 threads %.3f s: %.2fx\n",
        n, best[1], best[8], best[8] / best[1] }'
