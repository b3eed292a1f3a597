#!/usr/bin/env bash
# The terminal form alone: a run with counts loads no window library (the
# loader's own trace), and fftgen without its window program beside it says
# how to use the terminal form.
# Usage: terminal_form_test.sh FFTGEN
set -euo pipefail
fftgen=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "terminal form: $*" >&2
  exit 1
}
cd "$work"

LD_DEBUG=libs "$fftgen" --yes --quiet 60 2>loads.txt || fail "fftgen --yes --quiet 60 failed"
[[ -s FFT60.cpp ]] || fail "no FFT60.cpp"
grep -q 'calling init: .*libc\.so' loads.txt || fail "no loader trace: $(head -3 loads.txt)"
if grep -E 'calling init: .*(Qt|libxcb|libX11|libGL|libEGL|libdbus)' loads.txt; then
  fail "a run with counts loads a window library"
fi
echo "loaded: $(sed -n 's/.*calling init: //p' loads.txt | xargs -n1 basename | sort -u | xargs)"

# The same program with no fftgen-window beside it.
cp "$fftgen" alone
status=0
./alone >out.txt 2>err.txt || status=$?
[[ $status == 2 ]] || fail "without its window program: exit status $status, not 2"
[[ ! -s out.txt ]] || fail "it printed on standard output: $(cat out.txt)"
[[ "$(cat err.txt)" == "fftgen: the window program $(pwd -P)/fftgen-window is missing; to write a file from the terminal, run: fftgen [--yes] N (see fftgen --help)" ]] ||
  fail "it said: $(cat err.txt)"
echo "terminal form: no window library loaded; without the window program, the hint and exit 2"
