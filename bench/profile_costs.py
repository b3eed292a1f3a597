#!/usr/bin/env python3
"""Where the time of a generated transform goes, by sampling it with perf.

Usage: profile_costs.py BUILD_DIR N... [--direction forward|inverse|both]
                        [--seconds S]

Runs the transform benchmark of FFT<N> (or IFFT<N>) alone under
`perf record -e cpu-clock`, attributes every sample to the line of FFT<N>.cpp
it fell on (or to the allocator and the kernel's page faults under calloc and
free), sorts the lines into the parts of the generated code and prints the
share of each, as a Markdown table. Samples outside the transform (the
harness, the reference DFT) are left out of the total.

The stage sums are given as one figure: a timer sample lands on the
instruction after the one that waits (a twiddle load that misses the cache
shows up on the loop increment that follows it), so within the sums the
split between the multiply-add lines and the loop and index lines says
little; it is printed for what it is worth.
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile

PARTS = ["allocation", "zeroing", "wrap test + modulo", "twiddle index", "input pointer",
         "loop control", "multiply-add", "normalisation", "other"]

# The allocator's own functions; kernel samples ([k]) count here too, since
# the transform itself makes no system calls: they are calloc's page faults.
ALLOCATOR = re.compile(r"(calloc|malloc|free|memset|_int_|sysmalloc|systrim|brk|mmap|munmap)")


def path_count(path):
    return re.search(r"FFT(\d+)\.cpp$", path)[1]


def line_parts(path, direction):
    """The part of the generated code each line of the direction's function
    belongs to; lines outside that function (twiddler, the other direction)
    are left out."""
    with open(path, "rb") as f:
        raw = f.read().decode("latin-1").split("\r\n")
    lines = [l.strip() for l in raw]
    head = ("void FFT" if direction == "forward" else "void IFFT") + path_count(path) + "("
    first = next(i for i, s in enumerate(raw, start=1) if s.startswith(head) and s.endswith("{"))
    last = next(i for i, s in enumerate(raw, start=1) if i > first and s == "}")  # depth 0
    parts = {}
    block = None  # "zeroing" or "normalisation" while inside such a loop
    after_modulo = False
    for number, s in enumerate(lines, start=1):
        following = lines[number] if number < len(lines) else ""
        if s.startswith("for(i=0; i<N; i++)"):
            block = "zeroing" if "=0.0;" in following else "normalisation"
            parts[number] = block
            continue
        if block:
            parts[number] = block
            if s == "}":
                block = None
            continue
        if "calloc(" in s or s.startswith("free("):
            part = "allocation"
        elif "iBuffer >= N" in s or "iBuffer%N" in s or s.startswith("else pTmp2") or \
                (s == "}" and after_modulo):
            part = "wrap test + modulo"
        elif s.startswith("iBuffer=") or s.startswith("pTmp2=pCache+"):
            part = "twiddle index"
        elif s.startswith("b=pSource") or s.startswith("pTmp1="):
            part = "input pointer"
        elif s.startswith("for(") or s in ("i++;", "}", "i=0;"):
            part = "loop control"
        elif "+=" in s:
            part = "multiply-add"
        else:
            part = "other"
        after_modulo = "iBuffer%N" in s
        parts[number] = part
    return {number: part for number, part in parts.items() if first <= number <= last}


def profile(bench, n, direction, seconds, parts):
    with tempfile.TemporaryDirectory() as tmp:
        data = os.path.join(tmp, "perf.data")
        subprocess.run(["perf", "record", "-q", "-e", "cpu-clock", "-F", "2000", "-o", data, "--",
                        bench, f"--benchmark_filter=^transform/ours/{direction}/{n}(/|$)",
                        f"--benchmark_min_time={seconds}"],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        report = subprocess.run(["perf", "report", "-i", data, "--stdio", "--no-children",
                                 "--sort", "sym,srcline"],
                                check=True, capture_output=True, text=True).stdout
    shares = dict.fromkeys(PARTS, 0.0)
    source = re.compile(rf"\bFFT{n}\.cpp:(\d+)")
    for row in report.splitlines():
        m = re.match(r"\s*([\d.]+)%\s+\[(.)\]\s+(\S+)\s+(.*)$", row)
        if not m:
            continue
        share, space, symbol, srcline = float(m[1]), m[2], m[3], m[4]
        line = source.search(srcline)
        if line:
            if int(line[1]) in parts:
                shares[parts[int(line[1])]] += share
        elif space == "k" or ALLOCATOR.search(symbol):
            shares["allocation"] += share
    total = sum(shares.values())
    return {part: 100 * value / total for part, value in shares.items()} if total else None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("counts", nargs="+", type=int)
    parser.add_argument("--direction", default="both", choices=["forward", "inverse", "both"])
    parser.add_argument("--seconds", type=float, default=3.0)
    args = parser.parse_args()
    bench = os.path.join(args.build, "bench", "fftgen_transform_bench")
    directions = ["forward", "inverse"] if args.direction == "both" else [args.direction]

    columns = ["allocation", "zeroing", "wrap test + modulo", "stage sums",
               "(on multiply-add lines)", "(on loop and index lines)", "normalisation", "other"]
    print("| | N | " + " | ".join(columns) + " |")
    print("|---|---:|" + "---:|" * len(columns))
    for direction in directions:
        for n in args.counts:
            parts = line_parts(os.path.join(args.build, "bench", "generated", f"FFT{n}.cpp"),
                               direction)
            shares = profile(bench, n, direction, args.seconds, parts)
            if shares is None:
                print(f"no samples for {direction} {n}", file=sys.stderr)
                continue
            index = shares["twiddle index"] + shares["input pointer"] + shares["loop control"]
            row = [shares["allocation"], shares["zeroing"], shares["wrap test + modulo"],
                   index + shares["multiply-add"], shares["multiply-add"], index,
                   shares["normalisation"], shares["other"]]
            print(f"| {direction} | {n} | " + " | ".join(f"{v:.1f} %" for v in row) + " |",
                  flush=True)


if __name__ == "__main__":
    main()
