#!/usr/bin/env python3
"""Tables and plot of one benchmark run, from Google Benchmark's JSON output.

Usage: report.py TRANSFORMS.json GENERATOR.json --plot OUT.png

Prints the Markdown tables of bench/README.md and draws time per point
against N with gnuplot. Times are wall-clock (real_time) per call, the fastest
of the repetitions of each benchmark.
"""

import argparse
import json
import re
import os
import subprocess
import sys
import tempfile

UNIT_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}

PEERS = [  # (name in the benchmark, column title)
    ("ours", "ours"),
    ("fftw_estimate", "FFTW est."),
    ("fftw_measure", "FFTW meas."),
    ("kissfft", "KissFFT (float)"),
]


def load(path):
    """Runs by name; of several repetitions the fastest, the one least
    disturbed by the rest of the machine."""
    with open(path) as f:
        data = json.load(f)
    runs = {}
    for run in data["benchmarks"]:
        if run.get("run_type", "iteration") != "iteration":
            continue
        run["ns"] = run["real_time"] * UNIT_NS[run["time_unit"]]
        # Runs with an iteration or repetition count of their own carry it
        # in the name.
        name = re.sub(r"/(iterations|repeats):\d+", "", run.get("run_name", run["name"]))
        best = runs.get(name)
        if best is None or (not run.get("error_occurred") and run["ns"] < best["ns"]):
            run["repetitions_seen"] = 1 + (best or {}).get("repetitions_seen", 0)
            runs[name] = run
        else:
            best["repetitions_seen"] += 1
    return data.get("context", {}), runs


def fmt_time(ns):
    if ns is None:
        return "–"
    for unit, scale in (("s", 1e9), ("ms", 1e6), ("µs", 1e3)):
        if ns >= scale:
            return f"{ns / scale:.3g} {unit}"
    return f"{ns:.3g} ns"


def fmt_num(x, digits=3):
    if x is None:
        return "–"
    return f"{x:.0f}" if abs(x) >= 10 ** digits else f"{x:.{digits}g}"


def fmt_err(x):
    return "–" if x is None else f"{x:.1e}"


def table(header, rows):
    lines = ["| " + " | ".join(header) + " |",
             "|" + "|".join("---:" if i else "---" for i in range(len(header))) + "|"]
    lines += ["| " + " | ".join(str(c) for c in row) + " |" for row in rows]
    return "\n".join(lines)


def counts(runs, family):
    return sorted({int(name.split("/")[-1]) for name in runs if name.startswith(family + "/")})


def get(runs, name, key="ns"):
    run = runs.get(name)
    if run is None or run.get("error_occurred"):
        return None
    return run.get(key)


def ratio(a, b):
    return None if a is None or b is None or b == 0 else a / b


def radix_sum(n):
    """radix[1] + ... + radix[M]: the prime factors of n with multiplicity."""
    total, d = 0, 2
    while n > 1:
        while n % d == 0:
            total, n = total + d, n // d
        d += 1
    return total


def transform_tables(runs):
    ns = counts(runs, "transform")
    t = lambda peer, d, n: get(runs, f"transform/{peer}/{d}/{n}")
    out = ["### Time per call (same run, same data)", ""]
    rows = []
    for n in ns:
        row = [n]
        for d in ("forward", "inverse"):
            row += [fmt_time(t(p, d, n)) for p, _ in PEERS]
        row += [fmt_num(ratio(t("ours", d, n), t("fftw_measure", d, n))) for d in ("forward", "inverse")]
        rows.append(row)
    header = ["N"] + [f"{title} fwd" for _, title in PEERS] + [f"{title} inv" for _, title in PEERS] \
        + ["FFT/FFTW meas.", "IFFT/FFTW meas."]
    out += [table(header, rows), ""]

    out += ["### Time per point and the twiddle cache", ""]
    rows = []
    for n in ns:
        row = [n] + [fmt_num(None if t(p, "forward", n) is None else t(p, "forward", n) / n)
                     for p, _ in PEERS]
        row += [fmt_time(t("ours", "twiddler", n)),
                fmt_num(get(runs, f"transform/fftw_measure/forward/{n}", "plan_seconds"))]
        rows.append(row)
    header = ["N"] + [f"{title} fwd ns/point" for _, title in PEERS] \
        + ["twiddler (once)", "FFTW meas. planning, s"]
    out += [table(header, rows), ""]

    out += ["### Cost per term: N·(radix[1]+…+radix[M]) complex multiply-adds per call", ""]
    rows = []
    for n in ns:
        terms = n * radix_sum(n)
        fwd, inv = t("ours", "forward", n), t("ours", "inverse", n)
        rows.append([n, radix_sum(n), terms, fmt_num(None if fwd is None else fwd / terms),
                     fmt_num(None if inv is None else inv / terms)])
    out += [table(["N", "radix sum", "terms per call", "FFT<N> ns per term", "IFFT<N> ns per term"],
                  rows), ""]

    out += ["### Accuracy: relative RMS error", "",
            "Forward: against a long-double direct DFT of the same input (every bin up to "
            "N = 4096, a fixed sample of about 260 bins above). Round trip: inverse of the "
            "peer's own forward result, divided by N, against the input.", ""]
    rows = []
    for n in ns:
        row = [n]
        row += [fmt_err(get(runs, f"transform/{p}/forward/{n}", "error")) for p, _ in PEERS]
        row += [fmt_err(get(runs, f"transform/{p}/inverse/{n}", "round_trip")) for p, _ in PEERS]
        rows.append(row)
    header = ["N"] + [f"{title} fwd" for _, title in PEERS] + [f"{title} round trip" for _, title in PEERS]
    out += [table(header, rows), ""]
    return out


def cost_tables(runs):
    ns = counts(runs, "cost")
    if not ns:
        return []
    out = ["### Where the time of a generated transform goes: cut-down variants", "",
           "The plain file and three cut-down copies of it timed in alternation, batch by "
           "batch, round after round; each copy drops one more part: allocation = plain − "
           "noalloc, zeroing = noalloc − nozero, wrap test and modulo = nozero − nomod, and "
           "what is left (the stage sums: loads, multiply-adds, stores, loop and index "
           "updates) = nomod. Medians over the rounds of the paired differences, as shares of "
           "the plain file's time.", ""]
    rows = []
    for d in ("forward", "inverse"):
        for n in ns:
            g = lambda key: get(runs, f"cost/{d}/{n}", key)
            if g("plain_ns") is None:
                continue
            pct = lambda key: f"{100 * g(key):.1f} %"
            rows.append([d, n, fmt_time(g("plain_ns")), pct("allocation"), pct("zeroing"),
                         pct("wrap_modulo"), pct("rest"), f"{g('rounds'):.0f}"])
    header = ["", "N", "plain (median)", "allocation", "zeroing", "wrap test + modulo",
              "rest: the stage sums", "rounds"]
    out += [table(header, rows), ""]
    return out


def generator_tables(runs):
    if not runs:
        return []
    out = ["### Generator: one file, in-process", ""]
    rows = []
    for n in counts(runs, "generator"):
        g = lambda what, key="ns": get(runs, f"generator/{what}/{n}", key)
        rows.append([n, fmt_time(g("plan")), fmt_time(g("text")), fmt_time(g("file")),
                     fmt_time(g("one_write")), fmt_num(g("text", "file_bytes"), 6)])
    header = ["N", "plan", "writers into memory", "plan + writers into a file",
              "one write of the same bytes", "bytes"]
    out += [table(header, rows), ""]

    out += ["### Generator: every composite count 50..200000", ""]
    rows = []
    titles = {
        "range/plan": "plan of every count 50..200000 (factorize, tables)",
        "range/memory": "writers into memory, plans made beforehand",
        "range/files": "writers into one file per count, plans made beforehand",
        "range/generate": "plan + writers into one file per count",
        "range/one_write": "one write call of all those bytes (floor)",
    }
    for name, title in titles.items():
        ns = get(runs, name)
        files_s = get(runs, name, "items_per_second")
        bytes_s = get(runs, name, "bytes_per_second")
        rows.append([title, fmt_time(ns), fmt_num(files_s),
                     "–" if bytes_s is None else f"{bytes_s / 1e6:.0f}"])
    out += [table(["", "time", "files/s", "MB/s"], rows), ""]
    total = get(runs, "range/memory", "total_bytes")
    if total:
        out += [f"All composite files together: {total / 1e6:.0f} MB.", ""]
    return out


def isolated(n):
    """A count with a large prime factor (65542 = 2 * 32771) is drawn as a
    point of its own: the line through it would hide the others."""
    return n == 65542


def plot(runs, path):
    series = [("ours", "forward", "FFT<N> (ours)", "#c0392b", 7),
              ("ours", "inverse", "IFFT<N> (ours)", "#e67e22", 5),
              ("kissfft", "forward", "KissFFT real, float", "#27ae60", 9),
              ("fftw_estimate", "forward", "FFTW r2c ESTIMATE", "#8e44ad", 13),
              ("fftw_measure", "forward", "FFTW r2c MEASURE", "#2c3e50", 11),
              ("fftw_measure", "inverse", "FFTW c2r MEASURE", "#2980b9", 4)]
    ns = counts(runs, "transform")
    with tempfile.TemporaryDirectory() as tmp:
        data = os.path.join(tmp, "points.dat")
        with open(data, "w") as f:
            # Two blocks per series: the line, then the isolated points.
            for peer, d, *_ in series:
                for alone in (False, True):
                    for n in ns:
                        v = get(runs, f"transform/{peer}/{d}/{n}")
                        if v is not None and isolated(n) == alone:
                            f.write(f"{n} {v / n}\n")
                    f.write("\n\n")
        plots = ", ".join(
            f"'{data}' index {2 * i} with linespoints lw 2 pt {pt} ps 1.2 lc rgb '{color}' "
            f"title '{title}', '{data}' index {2 * i + 1} with points pt {pt} ps 1.2 "
            f"lc rgb '{color}' notitle"
            for i, (_, _, title, color, pt) in enumerate(series))
        script = f"""
set terminal pngcairo size 1000,640 font ",11"
set output '{path}'
set logscale xy
set grid
set key top left box opaque
set xlabel 'N (points)'
set ylabel 'time per point, ns (time per call / N)'
set title 'Time per point of one transform call (fastest of the repetitions)'
set xrange [40:300000]
set yrange [1:1e6]
set format y '10^{{%L}}'
set label 1 '65542 = 2 x 32771' at 65542,3e5 center
plot {plots}
"""
        subprocess.run(["gnuplot"], input=script, text=True, check=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("transforms")
    parser.add_argument("generator")
    parser.add_argument("--plot")
    args = parser.parse_args()
    context, transforms = load(args.transforms)
    _, generator = load(args.generator)
    caches = ", ".join(f"L{c['level']} {c['type'].lower()} {c['size'] // 1024} KiB"
                       for c in context.get("caches", []))
    out = [f"Run of {context.get('date', '?')}: {context.get('num_cpus', '?')} CPUs at "
           f"{context.get('mhz_per_cpu', '?')} MHz ({caches}).", ""]
    out += transform_tables(transforms) + cost_tables(transforms) + generator_tables(generator)
    print("\n".join(out))
    if args.plot:
        plot(transforms, args.plot)
        print(f"Plot written to {args.plot}", file=sys.stderr)


if __name__ == "__main__":
    main()
