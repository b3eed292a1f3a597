#!/usr/bin/env bash
# fftgen without arguments on a real X server, driven by X input: type 60,
# press the generate button, answer both questions (the file is there
# already) and the completion message, compare the file with the terminal
# form's, close the window. Keeps two screenshots: asking.png (the
# confirmation) and done.png (the window afterwards). Then signals that end
# the program are sent during the write of FFT196608.cpp: the old file or the
# new one, and no staging file, is what each leaves. Then the X server is
# killed under a running window, idle and with the question up: the program
# ends with its one line and status 1, never a crash.
#
# Each X server is the test's own: Xvfb picks a free display itself
# (-displayfd), where `xvfb-run -a` races with any other run starting at the
# same moment. -noreset: by default an X server resets when its last client
# leaves and refuses connections meanwhile, so every xdotool run that ends
# before the window is up could make the window's own connection fail.
# Every window carries the desktop entry's StartupWMClass as both parts of
# its WM_CLASS, started by fftgen or as fftgen-window (as a menu does).
# Usage: end_to_end.sh FFTGEN X_HELPER SCREENSHOT_DIR DESKTOP_ENTRY
set -euo pipefail
fftgen=$1 x_helper=$2 screenshots=$3 desktop_entry=$4
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop_entry")
[[ -n "$wm_class" ]] || { echo "end-to-end: no StartupWMClass in $desktop_entry" >&2; exit 1; }
mkdir -p "$screenshots"
# The window sits at x 450, y 120 on a 1024 x 768 screen; no window manager
# draws a frame there.
shoot() { "$x_helper" screenshot "$screenshots/$1" 440 110 484 241 || fail "no screenshot"; }
readonly kLostLine="fftgen: the display went away; the window is gone"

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
  for log in xvfb.log fftgen.err; do
    [[ -s "$work/$log" ]] && { echo "--- $log" >&2; cat "$work/$log" >&2; }
  done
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
exited() { kill -0 "$pid" 2>/dev/null || echo yes; }

display_number() { [[ -s "$work/display" ]] && cat "$work/display"; }
start_x() {
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" \
    2>"$work/xvfb.log" &
  xvfb=$!
  local number
  number=$(poll display_number) || fail "Xvfb did not start"
  export DISPLAY=":$number"
}
has_wm_class() {
  [[ "$(xprop -id "$1" WM_CLASS)" == "WM_CLASS(STRING) = \"$wm_class\", \"$wm_class\"" ]] ||
    fail "$2 has $(xprop -id "$1" WM_CLASS), not the desktop entry's $wm_class"
}
# Starts fftgen, or the program given, and waits for its main window.
start_window() {
  "${1:-$fftgen}" 2>"$work/fftgen.err" &
  pid=$!
  main=$(poll xdotool search --onlyvisible --name '^ヘキサノート$') || fail "the window did not appear"
  [[ $(wc -l <<< "$main") == 1 ]] || fail "more than one main window: $main"
  has_wm_class "$main" "the main window of ${1:-fftgen}"
}
# Positions are in client coordinates: the count box at (53,28) 61x23 and the
# generate button at (264,25) 155x30.
ask_for_sixty() {
  xdotool mousemove --window "$main" 83 39 click 1
  xdotool type --delay 30 "6x0"  # the x is refused
  xdotool mousemove --window "$main" 341 40 click 1
  question=$(poll new_focused_window "$main") || fail "no confirmation"
}
# Sets status to the window's exit status once it has ended, within 10 s.
await_end() {
  poll exited >/dev/null ||
    fail "$1 did not end the program (shown: $(xdotool search --onlyvisible --class fftgen | tr "\n" " "))"
  status=0
  wait "$pid" || status=$?
  pid=
}
unset QT_QPA_PLATFORM

# Generating through the window.
start_x
printf 'stale\n' > FFT60.cpp
start_window
ask_for_sixty
[[ "$(xdotool getwindowname "$question")" == "コードの生成" ]] || fail "the confirmation's caption"
shoot asking.png
has_wm_class "$question" "the confirmation"
xdotool key y

overwrite=$(poll new_focused_window "$main" "$question") || fail "no overwrite question"
[[ -z "$(xdotool getwindowname "$overwrite")" ]] || fail "the overwrite question has a caption: $(xdotool getwindowname "$overwrite")"
xdotool key Return  # the default button: はい(Y)

done_box=$(poll new_focused_window "$main" "$question" "$overwrite") || fail "no completion message"
xdotool key Escape  # an OK box closes with Escape
poll no_window_but "$main" >/dev/null || fail "a message box stayed"

mkdir expected
"$fftgen" -q -y -C expected 60 || fail "the terminal form could not write FFT60.cpp"
cmp FFT60.cpp expected/FFT60.cpp || fail "FFT60.cpp differs from the terminal form's"
shoot done.png

"$x_helper" close "$main"
await_end "the close request"
[[ $status == 0 ]] || fail "exit code $status"
echo "end-to-end: FFT60.cpp written through the window, exit code 0"

start_window "$(dirname "$fftgen")/fftgen-window"
"$x_helper" close "$main"
await_end "the close request to fftgen-window"
[[ $status == 0 ]] || fail "fftgen-window: exit code $status"
echo "end-to-end: WM_CLASS \"$wm_class\", \"$wm_class\" started as fftgen and as fftgen-window"

# Signals that end the program, sent the moment the window's staging file
# appears as it overwrites FFT196608.cpp: Qt's own threads may take them, and
# still the program ends only once the new file is in place, and leaves no
# staging file.
mkdir -p expected
"$fftgen" -q -y -C expected 196608 || fail "the terminal form could not write FFT196608.cpp"
staging_appeared() {
  local until=$((SECONDS + 10))
  until compgen -G '.FFT196608.cpp.*' >/dev/null; do ((SECONDS < until)) || return 1; done
}
# (SIGINT and SIGQUIT are ignored in a script's background job, and stay so.)
for signal in TERM HUP USR1 PIPE ALRM; do
  for try in 1 2; do
    printf 'stale\n' > FFT196608.cpp
    start_window
    xdotool mousemove --window "$main" 83 39 click 1
    xdotool type --delay 30 "196608"
    xdotool mousemove --window "$main" 341 40 click 1
    question=$(poll new_focused_window "$main") || fail "no confirmation for 196608"
    xdotool key y
    overwrite=$(poll new_focused_window "$main" "$question") || fail "no overwrite question"
    # Watching before the write starts, which it does with this key.
    (staging_appeared || echo "end-to-end: SIG$signal, try $try: no staging file seen" >&2
     kill -s "$signal" "$pid") &
    watcher=$!
    xdotool key Return
    wait "$watcher"
    await_end "SIG$signal during the write"
    [[ $status == $((128 + $(kill -l "$signal"))) ]] || fail "SIG$signal during the write: exit code $status"
    cmp -s FFT196608.cpp expected/FFT196608.cpp || [[ "$(cat FFT196608.cpp)" == stale ]] ||
      fail "SIG$signal during the write: FFT196608.cpp is neither the old file nor the new one"
    ! compgen -G '.FFT196608.cpp.*' >/dev/null || fail "SIG$signal during the write left $(echo .FFT196608.cpp.*)"
  done
done
echo "end-to-end: signals during a write in the window left the old file or the new one, and no staging file"

# The X server goes away under the window: idle, then with the question up.
# A crash would end with 128 + the signal; no core file is left if one does.
ulimit -c 0
for moment in idle asking; do
  start_window
  [[ $moment == asking ]] && ask_for_sixty
  kill "$xvfb"
  wait "$xvfb" || true
  xvfb=
  await_end "the X server's end ($moment)"
  [[ $status == 1 ]] || fail "the X server's end ($moment): exit code $status"
  [[ "$(tail -n 1 fftgen.err)" == "$kLostLine" ]] || fail "the X server's end ($moment): no line"
  [[ $moment == idle ]] && start_x
done
echo "end-to-end: the X server's end under the window, idle and asking, exit code 1"
