#!/usr/bin/env bash
# The whole process of the terminal form, timed with hyperfine in one run:
# fftgen --yes -q 200000 beside a cp of the same file, and fftgen --version.
# Prints a Markdown table and the ratio to cp against the 2.5x goal, of the
# medians: on a shared machine a few runs that wait for the disk or the CPU
# move the means.
# Usage: bench/startup.sh FFTGEN
set -euo pipefail
fftgen=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$fftgen" --yes -q 200000
hyperfine --shell=none --warmup 20 --min-runs 200 --export-json times.json \
  --export-markdown times.md \
  --command-name "cp FFT200000.cpp copy.cpp" "cp FFT200000.cpp copy.cpp" \
  --command-name "fftgen --yes -q 200000" "$fftgen --yes -q 200000" \
  --command-name "fftgen --version" "$fftgen --version" >&2
sed 's/^| `\(.*\)` |/| \1 |/' times.md
python3 - times.json <<'PY'
import json, sys
results = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
fftgen, cp = results["fftgen --yes -q 200000"], results["cp FFT200000.cpp copy.cpp"]
ratio = fftgen["median"] / cp["median"]
print(f"\nMedians: fftgen --yes -q 200000 {fftgen['median'] * 1e3:.2f} ms, cp {cp['median'] * 1e3:.2f} ms: "
      f"{ratio:.2f}x the time of cp of the same file (goal 2.5x: {'met' if ratio <= 2.5 else 'missed'}; "
      f"means {fftgen['mean'] / cp['mean']:.2f}x).")
PY
