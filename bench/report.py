#!/usr/bin/env python3
"""Tables and plots of one benchmark run, from Google Benchmark's JSON output.

Usage: report.py TRANSFORMS.json GENERATOR.json --plot OUT.png
                 [--native NATIVE.json] [--sweep SWEEP.json --sweep-plot OUT.png]
                 [--files FILES.json] [--fast-plot OUT.png] [--fftw-simd SIMD.json]

SIMD.json is the run of fftgen_fftw_simd_bench: the fast files at -O2 and at
-O3 -march=native beside an FFTW built with the AVX2, AVX-512 and FMA
codelets, in a process of their own; without it the tables say that this
peer was left out.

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

# The FFTW of fftgen_fftw_simd_bench, in column titles.
SIMD_FFTW = "FFTW AVX2/AVX-512/FMA"
FFTW_FLAG = {"fftw_measure": "meas.", "fftw_patient": "patient"}

PEERS = [  # (name in the benchmark, column title)
    ("ours", "classic"),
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
    ns = counts(runs, "transform/ours")
    t = lambda peer, d, n: get(runs, f"transform/{peer}/{d}/{n}")
    out = ["### The classic file: time per call (same run, same data)", ""]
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


def read_goals():
    """The goals table of bench/README.md, between its two marker comments:
    (variant, counts or None for all, limit) per row; the variant "error"
    is the accuracy limit."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "README.md")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    block = text.split("<!-- goals -->", 1)[1].split("<!-- end of goals -->", 1)[0]
    goals = []
    for line in block.splitlines():
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) != 3 or not cells[0].startswith("`"):
            continue
        variant = cells[0].strip("`")
        counts = None if cells[1] == "all" else {int(c) for c in cells[1].split()}
        goals.append((variant, counts, float(cells[2].rstrip("×"))))
    return goals


GOALS = read_goals()
ACCURACY_GOAL = next(limit for variant, _, limit in GOALS if variant == "error")


def goal_of(variant, n):
    for v, counts, limit in GOALS:
        if v == variant and (counts is None or n in counts):
            return limit
    return None


def factorization(n):
    factors, d = [], 2
    while n > 1:
        while n % d == 0:
            factors.append(d)
            n //= d
        d += 1
    return "·".join(str(f) for f in factors)


def goal_verdict(goal, fwd, inv):
    if goal is None:
        return "–"
    if fwd is None or inv is None:
        return f"≤ {goal}: not measured"
    missed = [f"{d} by {r / goal:.2f}×" for d, r in (("fwd", fwd), ("inv", inv)) if r > goal]
    return f"≤ {goal}: " + ("met" if not missed else "missed " + ", ".join(missed))


def simd_patient(simd):
    return bool(counts(simd, "transform/fftw_patient"))


def left_out(runs, simd):
    """The lines that say which optional peer is missing from the tables."""
    out = []
    if not counts(runs, "transform/pocketfft"):
        out += ["pocketfft: left out (its header was not found at build time: "
                "FFTGEN_POCKETFFT_DIR).", ""]
    if not simd:
        out += [f"{SIMD_FFTW} (FFTW built with the AVX2, AVX-512 and FMA codelets): left out "
                "(no FFTGEN_FFTW_SIMD_DIR at build time).", ""]
    elif not simd_patient(simd):
        out += [f"{SIMD_FFTW}'s FFTW_PATIENT: not run (it plans for about ten minutes; "
                "FFTGEN_FFTW_SIMD_PATIENT=1 runs it).", ""]
    return out


def pair_ratio(source, variant, peer, n, other=None):
    """"fwd / inv" of variant over peer for N, both from source (the same
    process) unless other names the peer's."""
    other = other or source
    return " / ".join(fmt_num(ratio(get(source, f"transform/{variant}/{d}/{n}"),
                                    get(other, f"transform/{peer}/{d}/{n}")))
                      for d in ("forward", "inverse"))


def fast_tables(runs, native, simd):
    ns = counts(runs, "transform/fast")
    if not ns:
        return []
    t = lambda peer, d, n: get(runs, f"transform/{peer}/{d}/{n}")
    tn = lambda peer, d, n: get(native, f"transform/{peer}/{d}/{n}")
    out = ["### The fast style against FFTW", "",
           "Each ratio is of two times of the same process: -O2, portable and FFTW_PATIENT "
           "from the transform benchmark, native from the native one"
           + (f", {SIMD_FFTW} from the run against it" if simd else "") + ".", ""]
    out += left_out(runs, simd)
    rows = []
    for n in ns:
        row = [n, factorization(n)]
        verdicts = {}
        for variant, source, peer in (("fast", t, "fftw_measure"),
                                      ("fast", t, "fftw_patient"),
                                      ("fast_portable", t, "fftw_measure"),
                                      ("fast_native", tn, "fftw_measure"),
                                      ("fast_native", tn, "fftw_patient")):
            pair = [ratio(source(variant, d, n), source(peer, d, n)) for d in ("forward", "inverse")]
            row += [f"{fmt_num(pair[0])} / {fmt_num(pair[1])}"]
            if peer == "fftw_measure":
                verdicts[variant] = goal_verdict(goal_of(variant, n), *pair)
        row.insert(2, f"{fmt_time(t('fast', 'forward', n))} / {fmt_time(t('fast', 'inverse', n))}")
        row.insert(3, f"{fmt_time(t('fftw_measure', 'forward', n))} / "
                      f"{fmt_time(t('fftw_measure', 'inverse', n))}")
        if simd:
            row += [pair_ratio(simd, "fast", "fftw_measure", n),
                    pair_ratio(simd, "fast_native", "fftw_measure", n)]
        row += [verdicts["fast"], verdicts["fast_portable"], verdicts["fast_native"]]
        rows.append(row)
    header = ["N", "factors", "-O2 fwd / inv", "FFTW meas. fwd / inv", "-O2 / meas.",
              "-O2 / patient", "portable / meas.", "native / meas.", "native / patient"]
    if simd:
        header += [f"-O2 / {SIMD_FFTW} meas.", f"native / {SIMD_FFTW} meas."]
    header += ["-O2 goal", "portable goal", "native goal"]
    out += [table(header, rows), ""]

    out += ["### The fast style: accuracy, relative RMS error", ""]
    rows = []
    for n in ns:
        errors = [get(runs, f"transform/fast/forward/{n}", "error"),
                  get(runs, f"transform/fast/inverse/{n}", "round_trip"),
                  get(runs, f"transform/fast_portable/forward/{n}", "error"),
                  get(runs, f"transform/fast_portable/inverse/{n}", "round_trip"),
                  get(native, f"transform/fast_native/forward/{n}", "error"),
                  get(native, f"transform/fast_native/inverse/{n}", "round_trip")]
        seen = [e for e in errors if e is not None]
        verdict = "–" if not seen else ("met" if max(seen) <= ACCURACY_GOAL else "missed")
        rows.append([n] + [fmt_err(e) for e in errors] +
                    [fmt_err(get(runs, f"transform/fftw_measure/forward/{n}", "error")), verdict])
    out += [table(["N", "-O2 fwd", "-O2 round trip", "portable fwd", "portable round trip",
                   "native fwd", "native round trip", "FFTW meas. fwd", f"≤ {ACCURACY_GOAL:g}?"],
                  rows), ""]

    out += ["### The fast style: times per call beside the other peers (-O2)", ""]
    rows = []
    for n in ns:
        row = [n]
        for d in ("forward", "inverse"):
            row += [fmt_time(t(p, d, n)) for p in ("fast", "fast_portable", "fftw_measure",
                                                   "fftw_patient", "pocketfft", "kissfft",
                                                   "ours")]
        row += [fmt_time(t("fast", "twiddler", n)),
                fmt_num(get(runs, f"transform/fftw_measure/forward/{n}", "plan_seconds"))]
        rows.append(row)
    header = ["N"]
    for d in ("fwd", "inv"):
        header += [f"fast {d}", f"portable {d}", f"FFTW meas. {d}", f"FFTW patient {d}",
                   f"pocketfft {d}", f"KissFFT (float) {d}", f"classic {d}"]
    header += ["fast twiddler", "FFTW meas. planning, s"]
    out += [table(header, rows), ""]
    return out


def pocketfft_table(runs, native):
    """The fast files against pocketfft, each ratio of one process: -O2 and
    portable beside pocketfft at -O2 in the transform benchmark, native beside
    pocketfft at -O3 -march=native in the native one."""
    ns = counts(runs, "transform/pocketfft")
    if not ns:
        return []
    pair = lambda source, peer, n: " / ".join(
        fmt_time(get(source, f"transform/{peer}/{d}/{n}")) for d in ("forward", "inverse"))
    rows = [[n, pair(runs, "pocketfft", n), pair_ratio(runs, "fast", "pocketfft", n),
             pair_ratio(runs, "fast_portable", "pocketfft", n), pair(native, "pocketfft", n),
             pair_ratio(native, "fast_native", "pocketfft", n)] for n in ns]
    return ["### The fast style against pocketfft", "",
            "fwd / inv, r2c and c2r plans of one thread; each ratio is of two times of the "
            "same process, pocketfft built as the fast file beside it.", "",
            table(["N", "pocketfft -O2 fwd / inv", "-O2 / pocketfft", "portable / pocketfft",
                   "pocketfft native fwd / inv", "native / pocketfft native"], rows), ""]


def patient_planning(n, *sources):
    """The planning time of FFTW_PATIENT for N in the first source that planned
    it: a later process plans it from the first one's wisdom in no time."""
    times = [get(s, f"transform/fftw_patient/forward/{n}", "plan_seconds") for s in sources]
    return max((x for x in times if x is not None), default=None)


def native_tables(runs, transforms, simd, reused_wisdom=False):
    ns = counts(runs, "transform/fast_native")
    if not ns:
        return []
    t = lambda peer, d, n: get(runs, f"transform/{peer}/{d}/{n}")
    ts = lambda peer, d, n: get(simd, f"transform/{peer}/{d}/{n}")
    simd_peers = ["fftw_measure"] + (["fftw_patient"] if simd_patient(simd) else [])
    out = ["### The fast style at -O3 -march=native beside FFTW_MEASURE and FFTW_PATIENT", ""]
    if simd:
        out += [f"The {SIMD_FFTW} columns are times of its own process (beside the same "
                "files), the others of the native benchmark's.", ""]
    out += left_out(transforms, simd)
    if reused_wisdom:
        out += ["FFTW_PATIENT started from the wisdom of an earlier run on this machine "
                "(FFTGEN_FFTW_WISDOM_FROM): where that held a count's plans, its planning time "
                "is of finding them there, not of planning.", ""]
    rows = []
    for n in ns:
        row = [n]
        for d in ("forward", "inverse"):
            row += [fmt_time(t("fast_native", d, n)), fmt_time(t("fftw_measure", d, n)),
                    fmt_time(t("fftw_patient", d, n))]
            row += [fmt_time(ts(peer, d, n)) for peer in simd_peers if simd]
        row += [fmt_num(patient_planning(n, transforms, runs))]
        if simd_patient(simd):
            row += [fmt_num(patient_planning(n, simd))]
        rows.append(row)
    header = ["N"]
    for d in ("fwd", "inv"):
        header += [f"fast native {d}", f"FFTW meas. {d}", f"FFTW patient {d}"]
        if simd:
            header += [f"{SIMD_FFTW} {FFTW_FLAG[peer]} {d}" for peer in simd_peers]
    header += ["FFTW patient planning, s"]
    if simd_patient(simd):
        header += [f"{SIMD_FFTW} patient planning, s"]
    out += [table(header, rows), ""]
    return out


def simd_tables(simd, transforms):
    """The fast files against FFTW built with the AVX2, AVX-512 and FMA
    codelets, in-process ratios, and how much faster that FFTW is than
    Debian's (two processes: the transform benchmark's and this one's)."""
    ns = counts(simd, "transform/fast")
    if not ns:
        return []
    out = [f"### The fast style against {SIMD_FFTW}", "",
           "fwd / inv; the fast files and this FFTW in one process, except the columns "
           "\"Debian's … / this …\", which compare times of two processes: Debian's FFTW in "
           "the transform benchmark, this one here.", ""]
    patient = simd_patient(simd)
    rows = []
    for n in ns:
        ts = lambda peer, d: get(simd, f"transform/{peer}/{d}/{n}")
        row = [n, " / ".join(fmt_time(ts("fftw_measure", d)) for d in ("forward", "inverse")),
               pair_ratio(simd, "fast", "fftw_measure", n),
               pair_ratio(simd, "fast_native", "fftw_measure", n)]
        if patient:
            row += [pair_ratio(simd, "fast_native", "fftw_patient", n)]
        row += [pair_ratio(transforms, "fftw_measure", "fftw_measure", n, simd)]
        if patient:
            row += [pair_ratio(transforms, "fftw_patient", "fftw_patient", n, simd)]
        rows.append(row)
    header = ["N", f"{SIMD_FFTW} meas. fwd / inv", "-O2 / meas.", "native / meas."]
    if patient:
        header += ["native / patient"]
    header += ["Debian's meas. / this meas."]
    if patient:
        header += ["Debian's patient / this patient"]
    out += [table(header, rows), ""]
    return out


NEIGHBOURS = 5  # on each side


def sweep_points(runs, d):
    return [(n, get(runs, f"transform/fast/{d}/{n}") / n) for n in counts(runs, "transform/fast")
            if get(runs, f"transform/fast/{d}/{n}") is not None]


def neighbour_ratios(points):
    """Each count's time per point over the median of its 2*NEIGHBOURS nearest
    neighbours in the sweep (fewer at the ends)."""
    ratios = []
    for i, (n, v) in enumerate(points):
        around = sorted(p for _, p in points[max(0, i - NEIGHBOURS):i] +
                        points[i + 1:i + 1 + NEIGHBOURS])
        mid = len(around) // 2
        median = around[mid] if len(around) % 2 else (around[mid - 1] + around[mid]) / 2
        ratios.append((v / median, n, v, median))
    return ratios


def sweep_tables(runs):
    if not runs:
        return []
    out = ["### The fast style over a sweep of the range", ""]
    rows = []
    for d in ("forward", "inverse"):
        points = sweep_points(runs, d)
        if not points:
            continue
        ratios = neighbour_ratios(points)
        worst = max(ratios)
        values = sorted(v for _, v in points)
        key = "error" if d == "forward" else "round_trip"
        errors = [(get(runs, f"transform/fast/{d}/{n}", key), n) for n, _ in points]
        errors = [e for e in errors if e[0] is not None]
        worst_error = max(errors) if errors else (None, None)
        rows.append([d, len(points), fmt_num(values[0]), fmt_num(values[len(values) // 2]),
                     fmt_num(values[-1]),
                     f"{worst[1]} = {factorization(worst[1])}: {worst[0]:.2f}× "
                     f"({fmt_num(worst[2])} against {fmt_num(worst[3])})",
                     "met" if worst[0] <= 10 else "missed",
                     f"{fmt_err(worst_error[0])} ({worst_error[1]})"])
    header = ["", "counts", "fastest ns/point", "median ns/point", "slowest ns/point",
              f"worst against the median of its {2 * NEIGHBOURS} neighbours", "≤ 10×?",
              "largest error (N)"]
    out += [table(header, rows), ""]
    return out


def file_tables(files):
    if not files:
        return []
    out = ["### Writing one file: the whole `fftgen --yes -q N` process", "",
           f"The fastest of {files['repeats']} runs of each, a fresh empty directory each time; "
           "the fast file's compile time is one `c++ -O2 -c` of it.", ""]
    rows = []
    for row in files["counts"]:
        rows.append([row["n"], fmt_time(None if row.get("classic_seconds") is None
                                        else row["classic_seconds"] * 1e9),
                     fmt_time(None if row.get("fast_seconds") is None
                              else row["fast_seconds"] * 1e9),
                     fmt_num(row.get("classic_bytes"), 9), fmt_num(row.get("fast_bytes"), 9),
                     "–" if row.get("fast_compile_seconds") is None
                     else f"{row['fast_compile_seconds']:.2f} s"])
    out += [table(["N", "classic process", "fast process (--fast)", "classic bytes", "fast bytes",
                   "fast file: c++ -O2 -c"], rows), ""]
    if any(row.get("fast_seconds") is None for row in files["counts"]):
        out += ["This build's fftgen has no `--fast`: the fast process times are missing; the "
                "in-process writer times are in the next table.", ""]
    return out


def fast_writer_table(runs):
    ns = counts(runs, "generator/fast_text")
    if not ns:
        return []
    rows = [[n, fmt_time(get(runs, f"generator/fast_text/{n}")),
             fmt_time(get(runs, f"generator/text/{n}")),
             fmt_num(get(runs, f"generator/fast_text/{n}", "file_bytes"), 9)] for n in ns]
    return ["### Generator: the fast style's writer into memory, in-process", "",
            table(["N", "fast writer", "classic writers", "fast bytes"], rows), ""]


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
    for n in counts(runs, "generator/plan"):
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


def largest_prime(n):
    largest, d = 1, 2
    while n > 1:
        while n % d == 0:
            largest, n = d, n // d
        d += 1
    return largest


def isolated(n):
    """A count with a large prime factor (65542 = 2 * 32771, 198907 = 443 *
    449) is drawn as a point of its own: the line through it would hide the
    others."""
    return largest_prime(n) > 100


def plot_per_point(series, ns, path, settings):
    """Time per point of each series (runs, peer, direction, title, colour,
    point type) as a line through the smooth counts and points alone for the
    isolated ones, on log-log axes; settings: gnuplot's title, ranges and
    labels."""
    with tempfile.TemporaryDirectory() as tmp:
        data = os.path.join(tmp, "points.dat")
        with open(data, "w") as f:
            # Two blocks per series: the line, then the isolated points.
            for source, peer, d, *_ in series:
                for alone in (False, True):
                    for n in ns:
                        v = get(source, f"transform/{peer}/{d}/{n}")
                        if v is not None and isolated(n) == alone:
                            f.write(f"{n} {v / n}\n")
                    f.write("\n\n")
        plots = ", ".join(
            f"'{data}' index {2 * i} with linespoints lw 2 pt {pt} ps 1.2 lc rgb '{color}' "
            f"title '{title}', '{data}' index {2 * i + 1} with points pt {pt} ps 1.2 "
            f"lc rgb '{color}' notitle"
            for i, (_, _, _, title, color, pt) in enumerate(series))
        script = f"""
set terminal pngcairo size 1000,640 font ",11"
set output '{path}'
set logscale xy
set grid
set key top left box opaque
set xlabel 'N (points)'
set ylabel 'time per point, ns (time per call / N)'
{settings}
plot {plots}
"""
        subprocess.run(["gnuplot"], input=script, text=True, check=True)


def plot(runs, path):
    series = [("ours", "forward", "FFT<N>, classic", "#c0392b", 7),
              ("ours", "inverse", "IFFT<N>, classic", "#e67e22", 5),
              ("fast", "forward", "FFT<N>, fast style", "#e84393", 6),
              ("fast", "inverse", "IFFT<N>, fast style", "#a0306e", 8),
              ("kissfft", "forward", "KissFFT real, float", "#27ae60", 9),
              ("fftw_estimate", "forward", "FFTW r2c ESTIMATE", "#8e44ad", 13),
              ("fftw_measure", "forward", "FFTW r2c MEASURE", "#2c3e50", 11),
              ("fftw_measure", "inverse", "FFTW c2r MEASURE", "#2980b9", 4)]
    plot_per_point([(runs, *entry) for entry in series], counts(runs, "transform"), path, """\
set title 'Time per point of one transform call (fastest of the repetitions)'
set xrange [40:300000]
set yrange [1:1e6]
set format y '10^{%L}'
set label 1 '65542 = 2 x 32771' at 65542,3e5 center
set label 2 'unconnected: counts with a prime factor > 100 (65542, 196611 ... 199986)' at graph 0.98, graph 0.95 right""")


def plot_fast(runs, native, simd, path):
    """Time per point of the fast style's builds beside FFTW_MEASURE, each
    from its own process's runs; the optional peers where they ran."""
    series = [(runs, "fast", "forward", "FFT<N>, fast style, -O2", "#e84393", 6),
              (runs, "fast", "inverse", "IFFT<N>, fast style, -O2", "#a0306e", 8),
              (runs, "fast_portable", "forward", "FFT<N>, fast style, -O2 portable", "#f39c12", 5),
              (native, "fast_native", "forward", "FFT<N>, fast style, -O3 -march=native",
               "#16a085", 9),
              (runs, "fftw_measure", "forward", "FFTW r2c MEASURE", "#2c3e50", 11),
              (runs, "fftw_measure", "inverse", "FFTW c2r MEASURE", "#2980b9", 4),
              (runs, "fftw_patient", "forward", "FFTW r2c PATIENT", "#7f8c8d", 13)]
    if counts(runs, "transform/pocketfft"):
        series.append((runs, "pocketfft", "forward", "pocketfft r2c", "#27ae60", 12))
    if simd:
        series.append((simd, "fftw_measure", "forward", f"FFTW r2c MEASURE, {SIMD_FFTW} build",
                       "#8e44ad", 3))
    plot_per_point(series, counts(runs, "transform/fast"), path, """\
set title 'The fast style and FFTW: time per point of one call (fastest of the repetitions)'
set xrange [40:300000]
set label 2 'unconnected: counts with a prime factor > 100' at graph 0.98, graph 0.05 right""")


def plot_sweep(runs, path):
    with tempfile.TemporaryDirectory() as tmp:
        data = os.path.join(tmp, "sweep.dat")
        with open(data, "w") as f:
            for d in ("forward", "inverse"):
                for n, v in sweep_points(runs, d):
                    f.write(f"{n} {v}\n")
                f.write("\n\n")
            for _, n, _, median in neighbour_ratios(sweep_points(runs, "forward")):
                f.write(f"{n} {10 * median}\n")
        script = f"""
set terminal pngcairo size 1000,560 font ",11"
set output '{path}'
set logscale xy
set grid
set key top left box opaque
set xlabel 'N (points)'
set ylabel 'time per point, ns (time per call / N)'
set title 'The fast style over a sweep of the range (fastest of the repetitions)'
set xrange [40:300000]
plot '{data}' index 0 with linespoints pt 7 ps 0.6 lc rgb '#16a085' title 'FFT<N>', \\
     '{data}' index 1 with points pt 6 ps 0.6 lc rgb '#e67e22' title 'IFFT<N>', \\
     '{data}' index 2 with lines dt 2 lc rgb '#7f8c8d' title '10 x median of the neighbours (FFT<N>)'
"""
        subprocess.run(["gnuplot"], input=script, text=True, check=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("transforms")
    parser.add_argument("generator")
    parser.add_argument("--plot")
    parser.add_argument("--native")
    parser.add_argument("--sweep")
    parser.add_argument("--sweep-plot")
    parser.add_argument("--files")
    parser.add_argument("--fast-plot")
    parser.add_argument("--fftw-simd")
    args = parser.parse_args()
    context, transforms = load(args.transforms)
    _, generator = load(args.generator)
    native = load(args.native)[1] if args.native else {}
    simd_context, simd = load(args.fftw_simd) if args.fftw_simd else ({}, {})
    sweep = load(args.sweep)[1] if args.sweep else {}
    files = None
    if args.files:
        with open(args.files) as f:
            files = json.load(f)
    caches = ", ".join(f"L{c['level']} {c['type'].lower()} {c['size'] // 1024} KiB"
                       for c in context.get("caches", []))
    out = [f"Run of {context.get('date', '?')}: {context.get('num_cpus', '?')} CPUs at "
           f"{context.get('mhz_per_cpu', '?')} MHz ({caches}).", ""]
    libraries = [f"`{c['fftw_version']}`" for c in (context, simd_context) if "fftw_version" in c]
    if libraries:
        out += ["FFTW: " + ", ".join(libraries) + ".", ""]
    out += fast_tables(transforms, native, simd) + pocketfft_table(transforms, native)
    out += native_tables(native, transforms, simd, context.get("fftw_wisdom", "none") != "none")
    out += simd_tables(simd, transforms) + sweep_tables(sweep)
    out += file_tables(files) + fast_writer_table(generator)
    out += transform_tables(transforms) + cost_tables(transforms) + generator_tables(generator)
    print("\n".join(out))
    if args.plot:
        plot(transforms, args.plot)
        print(f"Plot written to {args.plot}", file=sys.stderr)
    if args.fast_plot:
        plot_fast(transforms, native, simd, args.fast_plot)
        print(f"Plot written to {args.fast_plot}", file=sys.stderr)
    if args.sweep_plot and sweep:
        plot_sweep(sweep, args.sweep_plot)
        print(f"Plot written to {args.sweep_plot}", file=sys.stderr)


if __name__ == "__main__":
    main()
