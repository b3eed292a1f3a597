#!/usr/bin/env bash
# Files the tool writes, compiled with a MinGW-w64 cross compiler into the
# compile-and-run harness and run under Wine: FFT<N> against a long-double
# DFT and IFFT<N> back, where long has 32 bits whatever the pointer size.
# Usage: generated_test.sh CROSS_CXX HARNESS_SOURCE LINUX_FFTGEN WINE_DIR WORK_DIR N...
# An N of "random" is a random count whose largest prime factor is at most
# 400, so that its direct sums stay within seconds; "fast:N" is the fast
# style's file for N.
set -euo pipefail
cxx=$1 harness=$2 linux=$3
export WINE_DIR=$4
work=$5
shift 5
source "$(dirname "${BASH_SOURCE[0]}")/wine_env.sh"

random_count() {
  local n largest
  while :; do
    n=$((50 + (RANDOM * 32768 + RANDOM) % 199951))
    largest=$("$linux" --plan -q "$n" 2>/dev/null | awk '/^factors:/ { print $NF }') || continue
    [[ -n $largest ]] && ((largest <= 400)) && echo "$n" && return
  done
}

rm -rf "$work"
mkdir -p "$work"
for wanted in "$@"; do
  style=classic n=$wanted
  [[ $wanted == fast:* ]] && style=fast n=${wanted#fast:}
  [[ $n == random ]] && n=$(random_count)
  dir="$work/$style-N$n"
  mkdir -p "$dir"
  options=(--yes -q)
  [[ $style == fast ]] && options+=(--fast)
  (cd "$dir" && "$linux" "${options[@]}" "$n")
  "$cxx" -std=c++20 -O2 -Wall -Wextra -Werror -static "-DFFTGEN_N=$n" \
    "-DFFTGEN_GENERATED_FILE=\"$dir/FFT$n.cpp\"" "$harness" -o "$dir/harness.exe" \
    > "$dir/compile.log" 2>&1 || { cat "$dir/compile.log"; echo "FAILED: $style N=$n does not compile" >&2; exit 1; }
  [[ -s "$dir/compile.log" ]] && { cat "$dir/compile.log"; echo "FAILED: the compiler said something" >&2; exit 1; }
  # 300 bins; the classic 65542 sums 32771 terms per point, so no general
  # inverse there.
  general=1
  [[ $style == classic ]] && ((n == 65542)) && general=0
  output=$(in_wine console en "$dir/harness.exe" 300 "$general") || { echo "$output"; echo "FAILED: $style N=$n" >&2; exit 1; }
  echo "$style: $output"
  [[ $output == *"long=32 bits"* ]] || { echo "FAILED: long is not 32 bits" >&2; exit 1; }
done
