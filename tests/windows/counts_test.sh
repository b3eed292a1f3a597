#!/usr/bin/env bash
# The fast files of several counts, each compiled as C on its own with a
# MinGW-w64 cross compiler, linked with a C program that calls twiddler and
# every count's transforms (tests/fast/embed_counts.c, which checks them
# against long-double sums), and run under Wine: the link needs no option of
# the user's on Windows either. For x86_64 the objects must hold the AVX2
# path (32-byte vectors), which the file takes where the CPU has AVX2 and FMA.
# Usage: counts_test.sh CROSS_CC LINUX_FFTGEN CHECK_DIR WINE_DIR WORK_DIR N...
set -euo pipefail
cc=$1 linux=$2 check=$3
export WINE_DIR=$4
work=$5
shift 5
source "$(dirname "${BASH_SOURCE[0]}")/wine_env.sh"

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# Runs a compiler, which must succeed and say nothing.
quiet() {
  local log="$work/compile.log"
  "$@" > "$log" 2>&1 || { cat "$log"; fail "$*"; }
  [[ ! -s $log ]] || { cat "$log"; fail "the compiler said something: $*"; }
}

rm -rf "$work"
mkdir -p "$work"
(cd "$work" && "$linux" --fast --yes -q "$@")
strict=(-std=c99 -O2 -Wall -Wextra -pedantic -Werror)
objects=() list=""
for n in "$@"; do
  quiet "$cc" "${strict[@]}" -x c -c "$work/FFT$n.cpp" -o "$work/FFT$n.o"
  objects+=("$work/FFT$n.o")
  if [[ $(basename "$cc") == x86_64-* ]] && [[ $("${cc%gcc}objdump" -d "$work/FFT$n.o") != *ymm* ]]; then
    fail "FFT$n.o holds no AVX2 code"
  fi
  list+="X($n) "
done
quiet "$cc" -std=c99 -O2 -I "$check" "-DEMBED_COUNTS(X)=$list" "$check/embed_counts.c" \
  "${objects[@]}" -static -o "$work/counts.exe"
output=$(in_wine console en "$work/counts.exe") || { echo "$output"; fail "counts.exe"; }
echo "$output"
[[ $output != *FAILED* ]] || fail "a check failed"
for n in "$@"; do
  [[ $output == *"N=$n cache="* ]] || fail "no result for N=$n"
done
