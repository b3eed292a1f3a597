#!/usr/bin/env python3
"""Calibrates the fast writer's plan cost model against measured times.

For each count, fftgen_plan_costs writes the fast files of several plans
(the model's cheapest, the fixed order used before the model, three from
further down the model's ranking) with the model's terms for each. This
script compiles each at -O2 with no -march (the file then runs its AVX2+FMA
path where the CPU has it, as users build), times them all interleaved in one
process (batches of calls, round after round, each round starting with another
plan; medians over the rounds), checks that every plan computes the same
spectrum, fits the model's weights by least squares (non-negative, one free
constant per count for the work every plan of it does alike, each count's
rows scaled by its time so that every count weighs alike) and prints the
model's error, with the weights in the source and with the fitted ones.

  bench/plan_costs.py [--build DIR] [--best K] [--seconds S] [--jobs J]
                      [--path PATH] [--save FILE] [--also FILE] [--verbose] [N...]

--path picks the file's path the plans are timed on, by the flags the files
are compiled with: avx2 (the default: plain -O2, the AVX2+FMA path chosen at
run time), portable (-DFFTGEN_PORTABLE: the portable C, which GCC vectorises
with SSE2), sse2 (-DFFTGEN_NO_CPU_CHECK: the vector path 2 doubles wide) and
native (-O3 -march=native: 8 doubles wide where the CPU has AVX-512).

Not part of the test command; timings on a shared machine are noisy."""

import argparse
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.dirname(HERE)
TERMS = ["vector operations", "scalar operations", "L1 traffic", "L2 traffic", "memory traffic",
         "scattered stores", "spilled values", "twiddled spills", "scalar spills", "stages"]
# The compiler flags of each path's files.
PATH_FLAGS = {"avx2": ["-O2"], "portable": ["-O2", "-DFFTGEN_PORTABLE"],
              "sse2": ["-O2", "-DFFTGEN_NO_CPU_CHECK"], "native": ["-O3", "-march=native"]}
DEFAULT_COUNTS = [60, 64, 240, 1000, 1024, 2048, 3600, 4096, 6000, 12288, 20000, 30030, 45045,
                  65536, 98304, 100000, 131072, 196608, 200000, 199460, 196611, 199986]

DRIVER_HEAD = r"""
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>
typedef struct { double re, im; } COMPLEX;
void twiddler(long, COMPLEX*);
struct Plan { int n, index; void (*forward)(COMPLEX*, double*, COMPLEX*);
              void (*inverse)(double*, COMPLEX*, COMPLEX*); };
"""

DRIVER_MAIN = r"""
using Clock = std::chrono::steady_clock;
static double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}
int main(int argc, char** argv) {
  const double budget = argc > 1 ? atof(argv[1]) : 2.0;
  const size_t count = sizeof(kPlans) / sizeof(kPlans[0]);
  std::mt19937_64 random(1);
  std::uniform_real_distribution<double> uniform(-1.0, 1.0);
  int failures = 0;
  for (size_t first = 0; first < count;) {
    size_t last = first;
    while (last < count && kPlans[last].n == kPlans[first].n) ++last;
    const int n = kPlans[first].n;
    std::vector<double> signal(n), back(n);
    for (double& x : signal) x = uniform(random);
    std::vector<COMPLEX> cache(n), spectrum(n), reference(n);
    twiddler(n, cache.data());
    kPlans[first].forward(reference.data(), signal.data(), cache.data());
    double scale = 0;
    for (const COMPLEX& c : reference) scale = std::max(scale, std::hypot(c.re, c.im));
    for (size_t p = first; p < last; ++p) {
      kPlans[p].forward(spectrum.data(), signal.data(), cache.data());
      double error = 0;
      for (int k = 0; k < n; ++k)
        error = std::max(error, std::hypot(spectrum[k].re - reference[k].re,
                                           spectrum[k].im - reference[k].im));
      kPlans[p].inverse(back.data(), spectrum.data(), cache.data());
      for (int k = 0; k < n; ++k) error = std::max(error, std::fabs(back[k] - signal[k]) * scale);
      if (!(error <= 1e-12 * scale)) {
        std::printf("wrong %d %d %g\n", n, kPlans[p].index, error / scale);
        ++failures;
      }
    }
    const auto once = [&](size_t p, bool forward, int calls) {
      const auto start = Clock::now();
      for (int c = 0; c < calls; ++c) {
        if (forward)
          kPlans[p].forward(spectrum.data(), signal.data(), cache.data());
        else
          kPlans[p].inverse(back.data(), reference.data(), cache.data());
        asm volatile("" ::: "memory");
      }
      return std::chrono::duration<double>(Clock::now() - start).count() / calls;
    };
    const double single = once(first, true, 3);
    const int calls = std::max(1, static_cast<int>(0.002 / single));
    const size_t plans = last - first;
    const int rounds = std::clamp(static_cast<int>(budget / (2 * single * calls * plans)), 5, 200);
    std::vector<std::vector<double>> forward(plans), inverse(plans);
    for (int r = 0; r < rounds; ++r)
      for (size_t i = 0; i < plans; ++i) {
        const size_t p = (r + i) % plans;
        forward[p].push_back(once(first + p, true, calls));
        inverse[p].push_back(once(first + p, false, calls));
      }
    for (size_t p = 0; p < plans; ++p)
      std::printf("time %d %d %.1f %.1f\n", n, kPlans[first + p].index, 1e9 * median(forward[p]),
                  1e9 * median(inverse[p]));
    std::fflush(stdout);
    first = last;
  }
  return failures ? 1 : 0;
}
"""


# The name of each path's weights in plan/fast/fast_plan.cpp.
PATH_WEIGHTS = {"avx2": "kPlanCostWeights", "portable": "kPortableWeights", "sse2": "kTwoWideWeights",
                "native": "kEightWideWeights"}


def source_weights(path):
    text = open(os.path.join(TOP, "plan", "fast", "fast_plan.cpp"), encoding="utf-8").read()
    block = re.search(PATH_WEIGHTS[path] + r" = \{(.*?)\};", text, re.S).group(1)
    return [float(w) for w in re.findall(r"\d+", re.sub(r"//[^\n]*", "", block))]


def solve(matrix, vector):
    """Gaussian elimination with partial pivoting; singular columns give 0."""
    size = len(vector)
    a = [row[:] + [vector[i]] for i, row in enumerate(matrix)]
    for col in range(size):
        pivot = max(range(col, size), key=lambda r: abs(a[r][col]))
        if abs(a[pivot][col]) < 1e-300:
            continue
        a[col], a[pivot] = a[pivot], a[col]
        for r in range(size):
            if r != col and a[r][col] != 0:
                f = a[r][col] / a[col][col]
                a[r] = [x - f * y for x, y in zip(a[r], a[col])]
    return [a[i][size] / a[i][i] if abs(a[i][i]) > 1e-300 else 0.0 for i in range(size)]


def least_squares(rows, targets, free):
    """Non-negative least squares on the columns not in free, by dropping
    the most negative column and solving again."""
    columns = len(rows[0])
    active = list(range(columns))
    while True:
        normal = [[sum(r[i] * r[j] for r in rows) for j in active] for i in active]
        right = [sum(r[i] * t for r, t in zip(rows, targets)) for i in active]
        # A little ridge keeps columns that no count varies solvable.
        for k in range(len(active)):
            normal[k][k] += 1e-9 * (normal[k][k] + 1)
        x = solve(normal, right)
        worst = min((v, k) for k, v in enumerate(x) if active[k] not in free) if len(x) > len(free) else (0, -1)
        if worst[0] >= 0:
            full = [0.0] * columns
            for k, v in zip(active, x):
                full[k] = v
            return full
        del active[worst[1]]


def fit(data):
    """Weights (thousandths of ns per unit) and one constant per group (a
    count in one run) for forward + inverse time."""
    groups = sorted(data)
    rows, targets = [], []
    for g, plans in data.items():
        scale = min(fwd + inv for _, _, fwd, inv in plans)
        for _, terms, fwd, inv in plans:
            rows.append([t / 1000.0 / scale for t in terms] +
                        [1.0 / scale if h == g else 0.0 for h in groups])
            targets.append((fwd + inv) / scale)
    x = least_squares(rows, targets, set(range(len(TERMS), len(TERMS) + len(groups))))
    return x[:len(TERMS)], dict(zip(groups, x[len(TERMS):]))


def chirps_last(radices):
    """Whether a plan's chirps (primes above 19) come after its codelets, as
    the writer orders them."""
    chirp = [int(r) > 19 and int(r) != 32 for r in radices.split("*")]
    return chirp == sorted(chirp)


def report(title, data, weights, constants, verbose, fixed, shared=None):
    print(f"\n{title}")
    picks = regrets = errors = rows = 0
    gains = []
    worst = 0.0
    for g in sorted(data):
        plans = data[g]
        model = [sum(w * t / 1000.0 for w, t in zip(weights, terms)) for _, terms, _, _ in plans]
        measured = [fwd + inv for _, _, fwd, inv in plans]
        c = constants.get(g)
        if c is None:  # the constant that fits this group best
            c = sum(m - p for m, p in zip(measured, model)) / len(plans)
        best = min(range(len(plans)), key=lambda i: measured[i])
        pick = min((i for i in range(len(plans)) if chirps_last(plans[i][0])), key=lambda i: (model[i], i))
        picks += pick == best
        regret = measured[pick] / measured[best] - 1
        regrets += regret
        before = [i for i, p in enumerate(plans) if p[0] == fixed.get(g[1])]
        against = ""
        if before:
            gains.append(measured[pick] / measured[before[0]])
            against = f"; {gains[-1]:.3f} of the fixed order {plans[before[0]][0]}"
        four = [i for i, p in enumerate(plans) if shared and p[0] == shared.get(g[1])]
        if four and shared:
            against += f"; {measured[pick] / measured[four[0]]:.3f} of the four-wide model's {plans[four[0]][0]}"
        print(f"  {g[1]} (run {g[0]}): picks {plans[pick][0]} ({measured[pick]/1000:.1f} us),"
              f" measured best {plans[best][0]} ({measured[best]/1000:.1f} us), regret {100*regret:.1f} %"
              + against)
        for i, (radices, _, fwd, inv) in enumerate(plans):
            e = (model[i] + c) / measured[i] - 1
            errors += abs(e)
            worst = max(worst, abs(e))
            rows += 1
            if verbose:
                print(f"      {radices:24} fwd {fwd/1000:9.2f} inv {inv/1000:9.2f} us"
                      f"  model {(model[i] + c)/1000:9.2f}  error {100*e:+6.1f} %")
    print(f"  mean |relative error| {100*errors/rows:.1f} %, worst {100*worst:.1f} %;"
          f" measured best picked for {picks} of {len(data)}; mean regret {100*regrets/len(data):.1f} %")
    if gains:
        gains.sort()
        print(f"  the pick's time over the fixed order's (forward + inverse): median {gains[len(gains)//2]:.3f},"
              f" from {gains[0]:.3f} to {gains[-1]:.3f}")


def with_terms(tool, records, path):
    """records: (run, N, radices, fwd, inv); the model's terms of each plan
    as the tool counts them now, grouped by run and count."""
    by_count = {}
    for run, n, radices, _, _ in records:
        by_count.setdefault(n, set()).add(radices)
    terms = {}
    for n, radices in by_count.items():
        out = subprocess.run([tool, "--path", path, "terms", str(n)] + sorted(radices), check=True,
                             capture_output=True, text=True).stdout
        for line in out.splitlines():
            m, r, t = line.split()
            terms[(int(m), r)] = [int(v) for v in t.split(",")]
    data = {}
    for run, n, radices, fwd, inv in records:
        data.setdefault((run, n), []).append((radices.replace(",", "*"), terms[(n, radices)], fwd, inv))
    return data


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(TOP, "build"))
    parser.add_argument("--best", type=int, default=6)
    parser.add_argument("--seconds", type=float, default=2.0, help="timing budget per count")
    parser.add_argument("--jobs", type=int, default=6)
    parser.add_argument("--compiler", default="g++")
    parser.add_argument("--path", choices=sorted(PATH_FLAGS), default="avx2",
                        help="the path the files are compiled for (see above)")
    parser.add_argument("--save", help="append this run's times to this file")
    parser.add_argument("--also", action="append", default=[],
                        help="fit the times of earlier runs (--save's file) too")
    parser.add_argument("--verbose", action="store_true", help="every plan's time and error")
    parser.add_argument("--fit-only", action="store_true",
                        help="time nothing: fit the times of the --also files alone")
    parser.add_argument("counts", type=int, nargs="*")
    args = parser.parse_args()
    counts = args.counts or DEFAULT_COUNTS
    tool = os.path.join(args.build, "bench", "fftgen_plan_costs")
    records = [] if args.fit_only else measure(args, tool, counts)
    this_run = {record[0] for record in records}
    for path in args.also:
        with open(path) as earlier:
            for line in earlier:
                run, n, radices, fwd, inv = line.split()
                if run not in this_run:  # --save wrote this run there too
                    records.append((run, int(n), radices, float(fwd), float(inv)))
    data = with_terms(tool, records, args.path)
    out = subprocess.run([tool, "--path", args.path, "plans"] + sorted({str(n) for _, n in data}), check=True,
                         capture_output=True, text=True).stdout
    fixed = {int(m.group(1)): m.group(2).replace(",", "*")
             for m in re.finditer(r"^(\d+): \S+ \(before: (\S+)\)$", out, re.M)}
    shared = None
    if args.path != "avx2":  # the plans the file has on the four-wide path
        out = subprocess.run([tool, "plans"] + sorted({str(n) for _, n in data}), check=True,
                             capture_output=True, text=True).stdout
        shared = {int(m.group(1)): m.group(2).replace(",", "*")
                  for m in re.finditer(r"^(\d+): (\S+) \(before", out, re.M)}
    report(f"the weights of the {args.path} path in plan/fast/fast_plan.cpp (each count's constant fitted):",
           data, source_weights(args.path), {}, args.verbose, fixed, shared)
    weights, constants = fit(data)
    report("fitted weights:", data, weights, constants, args.verbose, fixed, shared)
    print(f"\nfitted weights (thousandths of a nanosecond per unit), for {PATH_WEIGHTS[args.path]}:")
    for name, w in zip(TERMS, weights):
        print(f"    {round(w)},  // {name}")


def measure(args, tool, counts):
    """Writes, compiles and times the candidates of counts; their records."""
    with tempfile.TemporaryDirectory(prefix="fftgen-plan-costs-") as tmp:
        listing = subprocess.run([tool, "--path", args.path, "write", tmp, str(args.best)] + [str(n) for n in counts],
                                 check=True, capture_output=True, text=True).stdout
        plans = {}
        for line in listing.splitlines():
            n, i, radices, terms = line.split()
            plans[(int(n), int(i))] = (radices.replace(",", "*"), [int(t) for t in terms.split(",")])

        def compile_one(key):
            n, i = key
            name = f"FFT{n}_{i}"
            rename = [f"-DFFT{n}={name}", f"-DIFFT{n}=I{name}", f"-DFFT{n}Work={name}Work",
                      f"-DIFFT{n}Work=I{name}Work"]
            start = time.time()
            subprocess.run([args.compiler] + PATH_FLAGS[args.path] + ["-w", "-c", f"{name}.cpp", "-o", f"{name}.o"] + rename,
                           cwd=tmp, check=True)
            return key, time.time() - start, os.path.getsize(os.path.join(tmp, f"{name}.cpp"))

        print(f"compiling {len(plans)} files ({args.jobs} at a time)", file=sys.stderr)
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            built = list(pool.map(compile_one, sorted(plans)))
        largest = max(built, key=lambda b: b[2])
        slowest = max(built, key=lambda b: b[1])
        print(f"largest file FFT{largest[0][0]} {plans[largest[0]][0]}: {largest[2]} bytes;"
              f" slowest compile FFT{slowest[0][0]} {plans[slowest[0]][0]}: {slowest[1]:.1f} s wall")
        with open(os.path.join(tmp, "driver.cpp"), "w") as driver:
            driver.write(DRIVER_HEAD)
            for n, i in sorted(plans):
                driver.write(f"void FFT{n}_{i}(COMPLEX*, double*, COMPLEX*);\n"
                             f"void IFFT{n}_{i}(double*, COMPLEX*, COMPLEX*);\n")
            driver.write("static const Plan kPlans[] = {\n")
            for n, i in sorted(plans):
                driver.write(f"  {{{n}, {i}, FFT{n}_{i}, IFFT{n}_{i}}},\n")
            driver.write("};\n" + DRIVER_MAIN)
        objects = [f"FFT{n}_{i}.o" for n, i in sorted(plans)]
        subprocess.run([args.compiler, "-O2", "driver.cpp", "-o", "driver"] + objects, cwd=tmp, check=True)
        print("timing", file=sys.stderr)
        run = subprocess.run([os.path.join(tmp, "driver"), str(args.seconds)], capture_output=True, text=True)
        times = {}
        for line in run.stdout.splitlines():
            words = line.split()
            if words[0] == "time":
                times[(int(words[1]), int(words[2]))] = (float(words[3]), float(words[4]))
            else:
                print("PLAN COMPUTES A WRONG RESULT:", line)
        if run.returncode != 0:
            print("some plans compute wrong results (above)")
    run_id = time.strftime("%Y%m%d%H%M%S")
    records = [(run_id, n, radices.replace("*", ","), *times[(n, i)])
               for (n, i), (radices, _) in sorted(plans.items()) if (n, i) in times]
    if args.save:
        with open(args.save, "a") as out:
            for record in records:
                out.write(" ".join(str(v) for v in record) + "\n")
    return records


if __name__ == "__main__":
    main()
