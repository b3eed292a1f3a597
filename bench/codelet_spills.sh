#!/usr/bin/env bash
# What the compiler spills in a codelet: each radix's butterfly as a loop of
# vectors (bench/codelet_kernels.cpp), compiled with plain -O2 for the AVX2
# path (four doubles, 16 registers) and for the AVX-512 one (eight doubles,
# 32 registers); counts the instructions that move a vector to or from the
# stack, and all instructions, per butterfly of a vector, without and with
# twiddles. No CPU is needed: the counts are of the object code.
# Usage: bench/codelet_spills.sh BUILD_DIR [R...]   (default 4 5 8 16 32;
# prints a Markdown table)
set -euo pipefail
build="$1"
shift
radices=("$@")
[ ${#radices[@]} -gt 0 ] || radices=(4 5 8 16 32)
kernels="$build/bench/fftgen_codelet_kernels"
if [ ! -x "$kernels" ]; then
  echo "$kernels is not built: cmake --build $build --target fftgen_codelet_kernels" >&2
  exit 1
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# spilled W FLAGS [twiddled]: "stack accesses / instructions" of one butterfly.
spilled() {
  local w="$1" flags="$2"
  shift 2
  "$kernels" "$r" "$w" "$@" >"$work/kernel.c"
  # shellcheck disable=SC2086
  cc -x c -O2 $flags -c "$work/kernel.c" -o "$work/kernel.o"
  objdump -d --no-show-raw-insn "$work/kernel.o" | awk '
    /^ +[0-9a-f]+:\t/ { all++; if ($0 ~ /mm[0-9]+/ && $0 ~ /\(%r[sb]p\)/) stack++ }
    END { printf "%d / %d", stack, all }'
}
echo "| radix | AVX2 (16 registers) | twiddled | AVX-512 (32 registers) | twiddled |"
echo "|---:|---:|---:|---:|---:|"
for r in "${radices[@]}"; do
  echo "| $r | $(spilled 4 "-mavx2 -mfma") | $(spilled 4 "-mavx2 -mfma" twiddled)" \
       "| $(spilled 8 "-mavx512f -mfma") | $(spilled 8 "-mavx512f -mfma" twiddled) |"
done
