#!/usr/bin/env python3
"""What one file costs to write and to build, classic and fast style.

Usage: file_costs.py BUILD_DIR OUT.json N...

For every N: the whole `fftgen [--fast] --yes -q N` process (the fastest of
REPEATS runs, each into an empty directory), the bytes of the file, and the
time of `c++ -O2 -c` on the fast file (once, with the build's compiler). A
build whose fftgen has no --fast leaves the fast process times out and takes
the bytes and the compile time from the fast file the benchmark compiles.
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

REPEATS = 7


def run_fftgen(fftgen, style, n, directory):
    command = [fftgen] + (["--fast"] if style == "fast" else []) + \
        ["--yes", "-q", "-C", directory, str(n)]
    start = time.perf_counter()
    done = subprocess.run(command, stdin=subprocess.DEVNULL, capture_output=True)
    seconds = time.perf_counter() - start
    return (seconds if done.returncode == 0 else None), done


def compiler(build):
    with open(os.path.join(build, "CMakeCache.txt")) as cache:
        for line in cache:
            if line.startswith("CMAKE_CXX_COMPILER:"):
                return line.split("=", 1)[1].strip()
    return "c++"


def main():
    build, out, counts = sys.argv[1], sys.argv[2], [int(a) for a in sys.argv[3:]]
    fftgen = os.path.join(build, "fftgen")
    cxx = compiler(build)
    rows = []
    for n in counts:
        row = {"n": n}
        for style in ("classic", "fast"):
            best = None
            for _ in range(REPEATS):
                with tempfile.TemporaryDirectory() as directory:
                    seconds, done = run_fftgen(fftgen, style, n, directory)
                    path = os.path.join(directory, f"FFT{n}.cpp")
                    if seconds is None or not os.path.exists(path):
                        row[f"{style}_failure"] = done.stderr.decode(errors="replace").strip()
                        best = None
                        break
                    best = seconds if best is None else min(best, seconds)
                    row[f"{style}_bytes"] = os.path.getsize(path)
                    if style == "fast" and "fast_compile_seconds" not in row:
                        start = time.perf_counter()
                        subprocess.run([cxx, "-O2", "-x", "c++", "-c", path, "-o", os.devnull],
                                       check=True)
                        row["fast_compile_seconds"] = time.perf_counter() - start
            row[f"{style}_seconds"] = best
        if row.get("fast_seconds") is None:
            # No --fast here: the file the benchmark compiles stands in.
            path = os.path.join(build, "bench", "generated", f"FFT{n}_fast.cpp")
            if os.path.exists(path):
                row["fast_bytes"] = os.path.getsize(path)
                start = time.perf_counter()
                subprocess.run([cxx, "-O2", "-x", "c++", "-c", path, "-o", os.devnull], check=True)
                row["fast_compile_seconds"] = time.perf_counter() - start
        print(f"file costs of {n}: {row}", file=sys.stderr)
        rows.append(row)
    with open(out, "w") as f:
        json.dump({"compiler": cxx, "repeats": REPEATS, "counts": rows}, f, indent=1)


if __name__ == "__main__":
    main()
