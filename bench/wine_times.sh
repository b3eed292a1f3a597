#!/usr/bin/env bash
# The same fast files built for Linux (gcc) and for Windows (MinGW-w64's
# x86_64 gcc), both at plain -O2, and timed on this machine, the Windows
# build under Wine: processes taken in turn, each the minimum over 40 short
# rounds, and the minimum of each build over the processes (on a busy
# machine a few processes are not enough).
# Prints a Markdown table of microseconds per call and the ratio
# Windows / Linux of each direction (goal: at most 1.15).
# Usage: bench/wine_times.sh FFTGEN [PROCESSES] [N...]   (default 15; 1024 65536)
set -euo pipefail
fftgen=$(realpath "$1")
processes=${2:-15}
shift $(($# < 2 ? $# : 2))
counts=("$@")
((${#counts[@]})) || counts=(1024 65536)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'WINEPREFIX="$work/prefix" wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineboot -i > /dev/null 2>&1
cd "$work"
"$fftgen" --fast --yes -q "${counts[@]}"
for n in "${counts[@]}"; do
  gcc -O2 "-DFFTGEN_N=$n" "-DFFTGEN_GENERATED_FILE=\"$work/FFT$n.cpp\"" -x c \
    "$here/wine_timing.c" -lm -o "linux$n"
  x86_64-w64-mingw32-gcc -O2 -static "-DFFTGEN_N=$n" "-DFFTGEN_GENERATED_FILE=\"$work/FFT$n.cpp\"" \
    -x c "$here/wine_timing.c" -o "windows$n.exe"
done
calls() { (($1 <= 8192)) && echo 5000 || echo 50; }
echo "| N | Linux forward | Windows forward | ratio | Linux inverse | Windows inverse | ratio |"
echo "|---:|---:|---:|---:|---:|---:|---:|"
for n in "${counts[@]}"; do
  for ((p = 0; p < processes; p++)); do
    echo "linux $(./"linux$n" "$(calls "$n")" 40)"
    echo "windows $(wine "./windows$n.exe" "$(calls "$n")" 40 | tr -d '\r')"
  done > "times$n.txt"
  awk -v n="$n" '
    !($1 in f) || $3 < f[$1] { f[$1] = $3 }
    !($1 in i) || $4 < i[$1] { i[$1] = $4 }
    END { printf "| %d | %.2f | %.2f | %.2f | %.2f | %.2f | %.2f |\n", n, f["linux"], f["windows"],
          f["windows"] / f["linux"], i["linux"], i["windows"], i["windows"] / i["linux"] }' "times$n.txt"
done
echo
echo "Microseconds per call, minima over $processes processes of each build taken in turn."
