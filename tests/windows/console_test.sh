#!/usr/bin/env bash
# The console fftgen.exe under Wine: the files it writes for a table of counts
# are byte-identical to the Linux build's, its statuses are the documented
# ones, its texts reach a file or a pipe in the console's code page (932
# under a Japanese locale) or in UTF-8, and a console shows them right in
# code pages 437, 1252, 65001 and 932.
# Usage: console_test.sh FFTGEN_EXE LINUX_FFTGEN WINE_DIR
set -euo pipefail
exe=$1 linux=$2
export WINE_DIR=$3
source "$(dirname "${BASH_SOURCE[0]}")/wine_env.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}
win() { in_wine console en "$exe" "$@"; }

# A random count that is not a prime: one the Linux tool accepts.
random_count() {
  local n
  while :; do
    n=$((50 + (RANDOM * 32768 + RANDOM) % 199951))
    "$linux" --plan -q "$n" >/dev/null 2>&1 && echo "$n" && return
  done
}

# --- The files, all in one run of each program.
counts=(60 1024 65542 199982 200000 "$(random_count)")
echo "counts: ${counts[*]}"
mkdir "$work/windows" "$work/linux"
(cd "$work/windows" && win --yes -q "${counts[@]}") > "$work/out" 2>&1 || fail "fftgen.exe --yes -q ${counts[*]}: status $?: $(cat "$work/out")"
[[ -s "$work/out" ]] && fail "--quiet printed: $(cat "$work/out")"
(cd "$work/linux" && "$linux" --yes -q "${counts[@]}")
for n in "${counts[@]}"; do
  cmp "$work/windows/FFT$n.cpp" "$work/linux/FFT$n.cpp" || fail "FFT$n.cpp differs from the Linux build's"
done
# The fast style computes its constants while it writes: the same bytes with
# Windows' maths library.
mkdir "$work/windows-fast" "$work/linux-fast"
(cd "$work/windows-fast" && win --fast --yes -q "${counts[@]}") || fail "fftgen.exe --fast: status $?"
(cd "$work/linux-fast" && "$linux" --fast --yes -q "${counts[@]}")
for n in "${counts[@]}"; do
  cmp "$work/windows-fast/FFT$n.cpp" "$work/linux-fast/FFT$n.cpp" || fail "the fast FFT$n.cpp differs from the Linux build's"
done

# --- Statuses: ARGS... expected status, with an empty stdin.
status_of() {
  local status=0
  (cd "$work/status" && win "$@" < /dev/null > "$work/stdout" 2> "$work/stderr") || status=$?
  echo "$status"
}
mkdir "$work/status"
while read -r expected args; do
  # shellcheck disable=SC2086
  got=$(status_of $args)
  [[ $got == "$expected" ]] || fail "fftgen.exe $args: status $got, expected $expected ($(cat "$work/stderr"))"
done <<'TABLE'
0 --help
0 --version
2 --bogus 60
2 -q
2 -C missing-directory 60
1 97
1 49
1 200001
3 60
TABLE
[[ -z "$(ls "$work/status")" ]] || fail "a refused or declined count left a file: $(ls "$work/status")"

# A pipe is no console: the answers in it are not read, nothing is asked or
# written, and one line says to add --yes.
printf 'stale\r\n' > "$work/status/FFT60.cpp"
status=0
(cd "$work/status" && printf 'y\ny\n' | win 60 > "$work/stdout" 2>&1) || status=$?
[[ $status == 3 ]] || fail "answers in a pipe: status $status, expected 3"
[[ "$(cat "$work/status/FFT60.cpp")" == $'stale\r' ]] || fail "answers in a pipe changed FFT60.cpp"
grep -q -- "add --yes" "$work/stdout" || fail "answers in a pipe: no line on --yes: $(cat "$work/stdout")"

# Without arguments and without fftgen-window.exe beside it: the one-line hint, 2.
cp "$exe" "$work/alone.exe"
status=0
in_wine console en "$work/alone.exe" > "$work/stdout" 2> "$work/stderr" || status=$?
[[ $status == 2 ]] || fail "no arguments, no window program: status $status, expected 2"
grep -q "fftgen --help" "$work/stderr" || fail "no arguments: the hint is missing: $(cat "$work/stderr")"

# --- Replacing: whole, in place of the old file, never beside it; what is not
# a writable regular file is refused with status 4 and left as it was.
staging_left() { ls -a "$1" | grep '^\.FFT' || true; }
mkdir "$work/files"
cd "$work/files"
printf 'stale\r\n' > FFT1024.cpp
win --yes -q 1024 || fail "overwriting FFT1024.cpp: status $?"
cmp FFT1024.cpp "$work/linux/FFT1024.cpp" || fail "the overwritten FFT1024.cpp differs"
mkdir FFT60.cpp
status=0
win --yes -q 60 2> "$work/stderr" || status=$?
[[ $status == 4 && -d FFT60.cpp ]] || fail "a directory named FFT60.cpp: status $status, expected 4"
# The system's reason, as on Linux.
[[ "$(tr -d '\r' < "$work/stderr")" == "fftgen: FFT60.cpp: Is a directory" ]] ||
  fail "a directory named FFT60.cpp: $(cat "$work/stderr")"
printf 'old\r\n' > FFT50.cpp
chmod a-w FFT50.cpp
status=0
win --yes -q 50 2> "$work/stderr" || status=$?
[[ $status == 4 && "$(cat FFT50.cpp)" == $'old\r' ]] || fail "a read-only FFT50.cpp: status $status, expected 4 and the old bytes"
[[ "$(tr -d '\r' < "$work/stderr")" == "fftgen: FFT50.cpp: Permission denied" ]] ||
  fail "a read-only FFT50.cpp: $(cat "$work/stderr")"
# Runs at the same time each put a whole file in place.
pids=()
for _ in 1 2 3 4 5 6; do
  win --yes -q 1024 &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid" || fail "a concurrent run failed"; done
cmp FFT1024.cpp "$work/linux/FFT1024.cpp" || fail "FFT1024.cpp after concurrent runs differs"
[[ -z "$(staging_left .)" ]] || fail "staging files left: $(staging_left .)"
cd - > /dev/null

# --- The plan report is the Linux tool's (text mode adds CR before LF).
win --plan 65542 | tr -d '\r' > "$work/plan.windows"
"$linux" --plan 65542 > "$work/plan.linux"
cmp "$work/plan.windows" "$work/plan.linux" || fail "--plan 65542 differs from the Linux build's"

# --- Charset and language: an English system gets the English texts (in UTF-8
# where the code page cannot hold Japanese), a Japanese one the Japanese in CP932.
mkdir "$work/texts"
(cd "$work/texts" && LC_ALL=C.UTF-8 "$linux" 60 < /dev/null > "$work/linux.txt" 2>&1) || true
(cd "$work/texts" && in_wine console en "$exe" 60 < /dev/null 2>&1 | tr -d '\r' > "$work/en.txt") || true
cmp "$work/en.txt" "$work/linux.txt" || fail "texts under code page 1252 are not the UTF-8 ones: $(cat "$work/en.txt")"
(cd "$work/texts" && in_wine console ja "$exe" 60 < /dev/null 2>&1 | tr -d '\r' > "$work/ja.txt") || true
(cd "$work/texts" && LC_ALL=ja_JP.UTF-8 "$linux" 60 < /dev/null > "$work/linux-ja.txt" 2>&1) || true
iconv -f UTF-8 -t CP932 "$work/linux-ja.txt" > "$work/linux.cp932"
cmp "$work/ja.txt" "$work/linux.cp932" || fail "texts under code page 932 are not CP932: $(iconv -f CP932 -t UTF-8 "$work/ja.txt")"
LC_ALL=C grep -qF "$(printf '\x92\x5b\x96\x96')" "$work/ja.txt" || fail "no CP932 端末 in the line on --yes"

# --- A console shows the texts, written to it as UTF-16, in every code page.
# Wine gives a program started on a terminal a console on that terminal
# (script(1) makes one) and shows there what the console holds, in UTF-8;
# cmd's chcp sets the console's code page first. The console may draw blanks
# as cursor moves: those become blanks again, its other control sequences
# and carriage returns are left out, and so are blanks at line ends.
export -f in_wine
as_shown() { perl -pe 's/\e\[(\d*)C/" " x ($1 || 1)/ge; s/\e\[[0-9;?]*[A-Za-z]//g; s/\r//g; s/ +$//'; }
on_console() {
  local locale=$1 codepage=$2 command
  shift 2
  printf -v command '%q ' in_wine console "$locale" cmd /c \
    "chcp $codepage >nul & $(WINEPREFIX="$WINE_DIR/console" winepath -w "$exe") $*"
  SHELL=/bin/bash script -qec "$command < /dev/null" /dev/null | as_shown
}
# The Japanese texts of a Japanese system in code pages that cannot hold
# them as well as in 932; the English of an English system.
as_shown < "$work/linux.txt" > "$work/en.shown"
as_shown < "$work/linux-ja.txt" > "$work/ja.shown"
for run in "ja 437" "ja 1252" "ja 65001" "ja 932" "en 437" "en 65001"; do
  read -r locale codepage <<< "$run"
  (cd "$work/texts" && on_console "$locale" "$codepage" 60 > "$work/console.txt") || true
  cmp -s "$work/console.txt" "$work/$locale.shown" ||
    fail "the console in code page $codepage ($locale) shows: $(cat "$work/console.txt")"
done

if ((failures)); then
  echo "console_test: $failures failures" >&2
  exit 1
fi
echo "console_test: ${#counts[@]} files identical to the Linux build's, statuses and code pages right"
