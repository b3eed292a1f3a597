#!/usr/bin/env bash
# The fast files of several counts, each compiled as C on its own with a
# MinGW-w64 cross compiler, linked with a C program that calls twiddler and
# every count's transforms (tests/fast/embed_counts.c, which checks them
# against long-double sums), and run under Wine: the link needs no option of
# the user's on Windows either. For x86_64 the objects must hold the AVX2
# path (32-byte vectors), which the file takes where the CPU has AVX2 and FMA.
# Then the files compiled as C++ serve a C program and a C++ one.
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
# The same files compiled as C++ (the cross g++ beside CROSS_CC): a C program
# links them by C's names, a C++ program that declares the seed's
# signatures by C++'s.
cxx=${cc%gcc}g++
cxx_objects=()
for n in "$@"; do
  quiet "$cxx" -std=c++11 -O2 -Wall -Wextra -pedantic -Werror -x c++ -c "$work/FFT$n.cpp" \
    -o "$work/FFT$n-cxx.o"
  cxx_objects+=("$work/FFT$n-cxx.o")
done
quiet "$cc" -std=c99 -O2 -I "$check" "-DEMBED_COUNTS(X)=$list" "$check/embed_counts.c" \
  "${cxx_objects[@]}" -static -o "$work/c-cxx.exe"
quiet "$cxx" -std=c++11 -O2 -I "$check" "-DEMBED_COUNTS(X)=$list" -x c++ "$check/embed_counts.c" \
  -x none "${cxx_objects[@]}" -static -o "$work/cxx-cxx.exe"
for program in counts c-cxx cxx-cxx; do
  output=$(in_wine console en "$work/$program.exe") || { echo "$output"; fail "$program.exe"; }
  echo "$program: $output"
  [[ $output != *FAILED* ]] || fail "a check of $program.exe failed"
  for n in "$@"; do
    [[ $output == *"N=$n cache="* ]] || fail "$program.exe: no result for N=$n"
  done
done
