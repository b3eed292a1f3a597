#!/usr/bin/env bash
# Prints the SHA-256 of the file that fftgen writes for a fixed set of 420
# counts in a style (--fast by default), one "count hash" a line: run it
# before and after a change that must not change a byte, and compare.
# Usage: bench/file_hashes.sh FFTGEN [STYLE_OPTION]   ("" for the classic file)
set -euo pipefail
fftgen=$1
style=(${2:---fast})
[[ ${2-x} == "" ]] && style=()
# The benchmarks' counts, then every 440th count from 50 on that is not a
# prime (the classic file refuses primes): every shape of plan the model gives.
counts=$(grep -h -o '[0-9][0-9]*' <(grep -v '^#' "$(dirname "$0")/counts.txt") | sort -n -u)
for ((n = 50; n <= 200000; n += 440)); do counts+=" $n"; done
count=0
for n in $counts; do
  hash=$("$fftgen" --yes --quiet "${style[@]}" -o - "$n" 2>/dev/null | sha256sum) || continue
  [[ $hash == e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855* ]] && continue
  echo "$n ${hash%% *}"
  count=$((count + 1))
  ((count < 420)) || break
done
