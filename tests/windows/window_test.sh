#!/usr/bin/env bash
# The window under Wine on an X server of its own, driven by X input: the
# console fftgen.exe without arguments starts fftgen-window.exe; type 60,
# confirm, overwrite, close the completion message, then 97 and its prime
# message, then 終了. The file must equal the Linux build's, the title read
# from X must be ヘキサノート, and the exit status 0 (passed on by fftgen.exe).
# LOCALE is ja (code page 932) or en (1252): the texts are the same in both.
# Keeps the screenshots NAME-asking.png, NAME-prime.png and NAME-done.png.
# Usage: window_test.sh NAME LOCALE FFTGEN_EXE LINUX_FFTGEN X_HELPER WINE_DIR SCREENSHOT_DIR
set -euo pipefail
name=$1 locale=$2 exe=$3 linux=$4 x_helper=$5
export WINE_DIR=$6
screenshots=$7
source "$(dirname "${BASH_SOURCE[0]}")/wine_env.sh"
mkdir -p "$screenshots"

work=$(mktemp -d)
pid=
xvfb=
cleanup() {
  [[ -n "$pid" ]] && kill "$pid" 2>/dev/null || true
  end_wine window
  [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "window_test ($name): $*" >&2
  echo "--- the program's windows (focus: $(xdotool getwindowfocus 2>&1)):" >&2
  for w in $(windows_of_program 2>/dev/null); do
    echo "$w '$(xdotool getwindowname "$w")' $(xdotool getwindowgeometry "$w" | tr '\n' ' ')" >&2
  done
  echo "--- Xvfb:" >&2
  cat "$work/xvfb.log" >&2
  echo "--- fftgen.exe:" >&2
  cat "$work/fftgen.log" >&2
  exit 1
}
cd "$work"

# Polls for up to 60 s (a Wine program's first window takes seconds) until
# the command succeeds and prints something; tries=N sets other tenths.
poll() {
  local out
  for _ in $(seq "${tries:-600}"); do
    if out=$("$@" 2>/dev/null) && [[ -n "$out" ]]; then
      echo "$out"
      return 0
    fi
    sleep 0.1
  done
  return 1
}
windows_of_program() { xdotool search --onlyvisible --class 'fftgen-window' | sort; }
# The one shown window of the program that is none of the given ones.
new_window() {
  local found
  found=$(windows_of_program | grep -vxF -f <(printf '%s\n' "$@")) || return 1
  [[ $(wc -l <<< "$found") == 1 ]] && echo "$found"
}
only_main() { [[ "$(windows_of_program)" == "$main" ]] && echo yes; }
# The screen's upper middle: the main window at 450, 120 and the boxes below it.
shoot() { "$x_helper" screenshot "$screenshots/$name-$1" 300 80 700 400 2>/dev/null || fail "no screenshot"; }
# Keys go to the X focus, which no window manager moves here.
focused_is() { [[ "$(xdotool getwindowfocus)" == "$1" ]] && echo yes; }
answer() {
  xdotool windowfocus "$1"
  poll focused_is "$1" > /dev/null || fail "window $1 does not take the focus"
  xdotool key "$2"
}

display_number() { [[ -s "$work/display" ]] && cat "$work/display"; }
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
number=$(poll display_number) || fail "Xvfb did not start"
export DISPLAY=":$number"

printf 'stale\n' > FFT60.cpp
in_wine window "$locale" "$exe" > "$work/fftgen.log" 2>&1 &
pid=$!

# Wine's first start in a prefix took over a minute once on a machine busy
# with the rest of the suite: the main window gets three.
main=$(tries=1800 poll xdotool search --onlyvisible --name '^ヘキサノート$') || fail "no window titled ヘキサノート"
[[ $(wc -l <<< "$main") == 1 ]] || fail "more than one main window: $main"
[[ "$(xdotool getwindowname "$main")" == "ヘキサノート" ]] || fail "the title read from X"
# Client coordinates: the count box at (53,28) 61x23, the generate button at
# (264,25) 155x30, 終了 at (193,175) 75x27.
xdotool mousemove --window "$main" 83 39 click 1
xdotool type --delay 30 "6x0"  # the x is refused
xdotool mousemove --window "$main" 341 40 click 1

question=$(poll new_window "$main") || fail "no confirmation"
[[ "$(xdotool getwindowname "$question")" == "コードの生成" ]] || fail "the confirmation's caption: $(xdotool getwindowname "$question")"
shoot asking.png
answer "$question" y

overwrite=$(poll new_window "$main" "$question") || fail "no overwrite question"
[[ -z "$(xdotool getwindowname "$overwrite")" ]] || fail "the overwrite question has a caption: $(xdotool getwindowname "$overwrite")"
answer "$overwrite" Return  # the default button: Yes

done_box=$(poll new_window "$main" "$question" "$overwrite") || fail "no completion message"
answer "$done_box" Escape  # an OK box closes with Escape
poll only_main > /dev/null || fail "a message box stayed"

mkdir linux
(cd linux && "$linux" --yes -q 60)
cmp FFT60.cpp linux/FFT60.cpp || fail "FFT60.cpp differs from the Linux build's"

xdotool mousemove --window "$main" 83 39 click 1
xdotool key End BackSpace BackSpace
xdotool type --delay 30 "97"
xdotool mousemove --window "$main" 341 40 click 1
prime=$(poll new_window "$main" "$question" "$overwrite" "$done_box") || fail "no prime message"
shoot prime.png
answer "$prime" Escape
poll only_main > /dev/null || fail "the prime message stayed"
[[ ! -e FFT97.cpp ]] || fail "FFT97.cpp was written"
shoot done.png

xdotool mousemove --window "$main" 230 188 click 1  # 終了
exited() { kill -0 "$pid" 2>/dev/null || echo yes; }
poll exited > /dev/null || fail "終了 did not end the program"
status=0
wait "$pid" || status=$?
pid=
[[ $status == 0 ]] || fail "exit code $status"
echo "window_test ($name): title ヘキサノート, FFT60.cpp written through the window, prime message for 97, exit code 0"
