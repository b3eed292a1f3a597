#!/usr/bin/env python3
"""The time of each pass of a fast file's forward and inverse transform.

Usage: pass_times.py FFTGEN N [--complex] [--portable] [--depth D]
                     [--rounds R] [--flags "-O2 ..."]

Writes FFT<N>.cpp (CFFT<N>.cpp with --complex) into a temporary folder,
copies it with a clock read before every loop or block that starts at
depth D (1, the default: the stages and the real passes; 3: the statements
of a chirp's stage, whose convolution's stages are there) of the functions
of the vector path (or of the portable C with --portable, which also builds
with FFTGEN_PORTABLE), builds it with c++ (CXX if set) and FLAGS (default
-O2), calls FFT<N> and IFFT<N> (CFFT<N> and ICFFT<N>) R times (default 7)
and prints the fastest time of each pass, headed by its first line, and
their sum. The clock is read between passes only, so a pass's time is its
own; a call's total is a little above the file's own time. Nothing is kept.
"""

import os
import re
import subprocess
import sys
import tempfile

CLOCK = """#include <time.h>
static double fftgenPassBest[2][256];
static double fftgenPassNow(void) {
	struct timespec t;
	clock_gettime(CLOCK_MONOTONIC, &t);
	return t.tv_sec + 1e-9 * t.tv_nsec;
}
static void fftgenPassMark(int direction, int pass, double *pLast) {
	double now = fftgenPassNow();
	if (pass > 0 && (fftgenPassBest[direction][pass - 1] == 0 || now - *pLast < fftgenPassBest[direction][pass - 1]))
		fftgenPassBest[direction][pass - 1] = now - *pLast;
	*pLast = now;
}
"""

DRIVER = """#include <cstdio>
#include <cstdlib>
#include <vector>
int main() {
	const long n = %(n)d;
	std::vector<COMPLEX> spectrum(n), values(n), back(n);
	std::vector<double> samples(n), real(n);
	for (long i = 0; i < n; i++) {
		samples[i] = std::rand() / (double)RAND_MAX - 0.5;
		values[i].re = samples[i];
		values[i].im = std::rand() / (double)RAND_MAX - 0.5;
	}
	for (int r = 0; r < %(rounds)d; r++) {
		%(forward)s;
		%(inverse)s;
	}
	const char *labels[2][256] = {%(labels)s};
	const int counts[2] = {%(counts)s};
	for (int d = 0; d < 2; d++) {
		double sum = 0;
		std::printf("%%s\\n", d == 0 ? "forward" : "inverse");
		for (int i = 0; i < counts[d]; i++) {
			std::printf("  %%9.3f ms  %%s\\n", fftgenPassBest[d][i] * 1e3, labels[d][i]);
			sum += fftgenPassBest[d][i];
		}
		std::printf("  %%9.3f ms  the sum\\n", sum * 1e3);
	}
	return 0;
}
"""


def instrument(text, name, direction, depth):
    """text with the clock read before each pass of function name; the
    passes' first lines."""
    lines = text.split("\n")
    out, labels = [], []
    inside = False
    indent = "\t" * depth
    for line in lines:
        if not inside and re.match(r"static (FFTV_TARGET )?void " + name + r"\(", line):
            inside = True
            out.append(line)
            out.append("\tdouble fftgenPassLast = fftgenPassNow();")
            continue
        if inside and line == "\t" * (depth - 1) + "}" and depth > 1 and labels:
            # The end of the block that holds the passes.
            out.append(indent + "fftgenPassMark(%d, %d, &fftgenPassLast);" % (direction, len(labels)))
            inside = False
        elif inside and line == "}":
            out.append("\tfftgenPassMark(%d, %d, &fftgenPassLast);" % (direction, len(labels)))
            inside = False
        elif inside and line.startswith(indent) and not line.startswith(indent + "\t"):
            body = line[depth:]
            if body.startswith("for ") or body == "{":
                out.append(indent + "fftgenPassMark(%d, %d, &fftgenPassLast);" % (direction, len(labels)))
                labels.append(body)
        out.append(line)
    return "\n".join(out), labels


def main():
    args = sys.argv[1:]
    if len(args) < 2:
        sys.exit(__doc__)
    fftgen, n = args[0], int(args[1])
    complexData = "--complex" in args
    portable = "--portable" in args
    depth = int(args[args.index("--depth") + 1]) if "--depth" in args else 1
    rounds = int(args[args.index("--rounds") + 1]) if "--rounds" in args else 7
    flags = args[args.index("--flags") + 1].split() if "--flags" in args else ["-O2"]
    prefix = "CFFT" if complexData else "FFT"
    with tempfile.TemporaryDirectory() as folder:
        source = os.path.join(folder, "%s%d.cpp" % (prefix, n))
        subprocess.run([fftgen, "-y", "--complex" if complexData else "--fast", "-o", source, str(n)],
                       check=True, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
        with open(source, encoding="latin-1") as f:
            text = f.read()
        found = re.search(r"static (FFTV_TARGET )?void (\w+)ForwardVector\(", text)
        if not found:
            sys.exit("no vector path's functions in " + source)
        stem = found.group(2)
        path = "Portable" if portable else "Vector"
        text, forward = instrument(text, stem + "Forward" + path, 0, depth)
        text, inverse = instrument(text, stem + "Inverse" + path, 1, depth)
        if not forward or not inverse:
            sys.exit("no passes at depth %d" % depth)

        def quoted(labels):
            return "{" + ", ".join('"' + l.replace("\\", "\\\\").replace('"', '\\"')[:70] + '"'
                                   for l in labels) + "}"

        calls = ({"forward": "CFFT%d(spectrum.data(), values.data())" % n,
                  "inverse": "ICFFT%d(back.data(), spectrum.data())" % n} if complexData else
                 {"forward": "FFT%d(spectrum.data(), samples.data(), NULL)" % n,
                  "inverse": "IFFT%d(real.data(), spectrum.data(), NULL)" % n})
        driver = DRIVER % dict(n=n, rounds=rounds, labels=quoted(forward) + ", " + quoted(inverse),
                               counts="%d, %d" % (len(forward), len(inverse)), **calls)
        timed = os.path.join(folder, "timed.cpp")
        with open(timed, "w", encoding="latin-1") as f:
            f.write(CLOCK + text + "\n" + driver)
        program = os.path.join(folder, "timed")
        compiler = os.environ.get("CXX", "c++")
        build = [compiler] + flags + (["-DFFTGEN_PORTABLE"] if portable else []) + [timed, "-o", program]
        subprocess.run(build, check=True)
        print("%s%d, %s, %s path, passes at depth %d, fastest of %d calls:" %
              (prefix, n, " ".join(flags), path.lower(), depth, rounds))
        sys.stdout.flush()
        subprocess.run([program], check=True)


if __name__ == "__main__":
    main()
