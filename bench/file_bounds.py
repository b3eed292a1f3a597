#!/usr/bin/env python3
"""The largest fast files of every style and their compile times.

Usage: file_bounds.py FFTGEN [JOBS [COMPILED]]

Writes the file of each style (--fast, --complex, --float, --complex
--float) for every count up to 2^24 that has three or more prime factors
from 11 to 19 (times 1 to 64): the counts whose files print the most
codelets. Prints the largest files of each style, then the CPU time of
`c++ -O2 -c` (CXX if set) for the COMPILED largest of each style (default
3), one compile at a time. JOBS (default 4) runs that many fftgen at once.
Files go to standard output and are counted, never kept.
"""

import concurrent.futures
import os
import subprocess
import sys
import tempfile

LARGEST = 1 << 24
PRIMES = [11, 13, 17, 19]
STYLES = [["--fast"], ["--complex"], ["--float"], ["--complex", "--float"]]


def heavy_counts():
    counts = set()

    def grow(n, first, factors):
        if factors >= 3:
            counts.update(n * c for c in range(1, 65) if n * c <= LARGEST)
        for i in range(first, len(PRIMES)):
            if n * PRIMES[i] <= LARGEST:
                grow(n * PRIMES[i], i, factors + 1)

    grow(1, 0, 0)
    return sorted(counts)


def file_bytes(fftgen, style, n):
    done = subprocess.run([fftgen, "--yes", "--quiet", *style, "-o", "-", str(n)],
                          stdin=subprocess.DEVNULL, capture_output=True)
    return len(done.stdout) if done.returncode == 0 else None


def compile_seconds(fftgen, style, n, directory):
    source = os.path.join(directory, "file.cpp")
    subprocess.run([fftgen, "--yes", "--quiet", *style, "-o", source, str(n)], check=True,
                   stdin=subprocess.DEVNULL)
    compiler = os.environ.get("CXX", "c++")
    child = subprocess.Popen([compiler, "-O2", "-c", "-x", "c++", source, "-o", os.devnull])
    _, status, usage = os.wait4(child.pid, 0)
    child.returncode = os.waitstatus_to_exitcode(status)
    return usage.ru_utime + usage.ru_stime if status == 0 else None


def main():
    fftgen = sys.argv[1]
    jobs = int(sys.argv[2]) if len(sys.argv) > 2 else 4
    compiled = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    counts = heavy_counts()
    print(f"{len(counts)} counts")
    with tempfile.TemporaryDirectory() as directory:
        for style in STYLES:
            with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
                sizes = list(pool.map(lambda n: (file_bytes(fftgen, style, n), n), counts))
            largest = sorted((s for s in sizes if s[0] is not None), reverse=True)
            name = " ".join(style)
            print(f"{name}: largest " +
                  ", ".join(f"{n} {size / 1000:.0f} KB" for size, n in largest[:5]))
            for size, n in largest[:compiled]:
                seconds = compile_seconds(fftgen, style, n, directory)
                print(f"{name} {n}: {size / 1000:.0f} KB, " +
                      (f"{seconds:.2f} s of CPU at -O2" if seconds is not None else "did not compile"))


if __name__ == "__main__":
    main()
