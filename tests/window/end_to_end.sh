#!/usr/bin/env bash
# fftgen without arguments on a real X server, driven by X input: type 60,
# press the generate button, answer both questions (the file is there
# already) and the completion message, compare the file with the library's,
# close the window. Keeps two screenshots: asking.png (the confirmation) and
# done.png (the window afterwards). It starts an X server of its own: Xvfb
# picks a free display itself (-displayfd), where `xvfb-run -a` races with
# any other run starting at the same moment.
# Usage: end_to_end.sh FFTGEN WRITE_LIBRARY_FILE X_HELPER SCREENSHOT_DIR
set -euo pipefail
fftgen=$1 write_library_file=$2 x_helper=$3 screenshots=$4
mkdir -p "$screenshots"
# The window sits at x 450, y 120 on a 1024 x 768 screen; no window manager
# draws a frame there.
shoot() { "$x_helper" screenshot "$screenshots/$1" 440 110 484 241 || fail "no screenshot"; }

work=$(mktemp -d)
pid=
xvfb=
cleanup() {
  [[ -n "$pid" ]] && kill "$pid" 2>/dev/null || true
  [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "end-to-end: $*" >&2
  exit 1
}
cd "$work"

# Polls for up to 10 s until the command succeeds and prints something.
poll() {
  local out
  for _ in $(seq 200); do
    if out=$("$@" 2>/dev/null) && [[ -n "$out" ]]; then
      echo "$out"
      return 0
    fi
    sleep 0.05
  done
  return 1
}
# A shown window of ours that is none of the given ones, once it has the focus.
new_focused_window() {
  local focused
  focused=$(xdotool getwindowfocus) || return 1
  for known in "$@"; do [[ "$focused" == "$known" ]] && return 1; done
  xdotool search --onlyvisible --class fftgen | grep -qx "$focused" && echo "$focused"
}
no_window_but() {
  [[ "$(xdotool search --onlyvisible --class fftgen | sort)" == "$1" ]] && echo gone
}

display_number() { [[ -s "$work/display" ]] && cat "$work/display"; }
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
number=$(poll display_number) || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$number"
unset QT_QPA_PLATFORM

printf 'stale\n' > FFT60.cpp
"$fftgen" &
pid=$!

main=$(poll xdotool search --onlyvisible --name '^ヘキサノート$') || fail "the window did not appear"
[[ $(wc -l <<< "$main") == 1 ]] || fail "more than one main window: $main"
# Positions are in client coordinates: the count box at (53,28) 61x23 and the
# generate button at (264,25) 155x30.
xdotool mousemove --window "$main" 83 39 click 1
xdotool type --delay 30 "6x0"  # the x is refused
xdotool mousemove --window "$main" 341 40 click 1

question=$(poll new_focused_window "$main") || fail "no confirmation"
[[ "$(xdotool getwindowname "$question")" == "コードの生成" ]] || fail "the confirmation's caption"
shoot asking.png
xdotool key y

overwrite=$(poll new_focused_window "$main" "$question") || fail "no overwrite question"
[[ -z "$(xdotool getwindowname "$overwrite")" ]] || fail "the overwrite question has a caption: $(xdotool getwindowname "$overwrite")"
xdotool key Return  # the default button: はい(Y)

done_box=$(poll new_focused_window "$main" "$question" "$overwrite") || fail "no completion message"
xdotool key Escape  # an OK box closes with Escape
poll no_window_but "$main" >/dev/null || fail "a message box stayed"

"$write_library_file" 60 expected.cpp
cmp FFT60.cpp expected.cpp || fail "FFT60.cpp differs from the library's output"
shoot done.png

"$x_helper" close "$main"
exited() { kill -0 "$pid" 2>/dev/null || echo yes; }
poll exited >/dev/null || fail "the close request did not end the program (main $main; visible $(xdotool search --onlyvisible --class fftgen | tr "\n" " "))"
status=0
wait "$pid" || status=$?
pid=
[[ $status == 0 ]] || fail "exit code $status"
echo "end-to-end: FFT60.cpp written through the window, exit code 0"
