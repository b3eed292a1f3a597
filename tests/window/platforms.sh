#!/usr/bin/env bash
# The window program on each Qt platform it may meet, started as a user
# starts it (its own main, the window-system exits in place) and driven by
# the scripted user linked into it: it shows the window, generates FFT60.cpp
# through it and exits with 0, and every platform tells the same story.
# offscreen and minimal run with no display at all (the X connection is
# asked after on xcb only); wayland runs on weston's headless compositor,
# started in this test's own XDG_RUNTIME_DIR, and xcb on Xvfb, each where
# installed. Nothing is written outside the test's own folder.
# Usage: platforms.sh DRIVEN_WINDOW FFTGEN WAYLAND(yes|no) XCB(yes|no)
set -euo pipefail
driven=$1 fftgen=$2 wayland=$3 xcb=$4
work=$(mktemp -d)
server=
cleanup() {
  [[ -n "$server" ]] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "window platforms: $*" >&2
  for log in "$work"/*.log "$work"/*/err; do
    [[ -s "$log" ]] && { echo "--- $log" >&2; cat "$log" >&2; }
  done
  exit 1
}
ulimit -c 0
mkdir "$work/expected"
"$fftgen" -q -y -C "$work/expected" 60 || fail "the terminal form could not write FFT60.cpp"
cat >"$work/expected/story" <<'STORY'
window [ヘキサノート] 464x221
box [コードの生成] ソースファイル FFT60.cpp を作成します。よろしいですか？
box [] ソースファイル FFT60.cppを作成しました。
edit 60
edit 2　2　3　5　
STORY

# Runs the window on platform $1 with the environment given after it.
run_on() {
  local platform=$1 dir="$work/$1" status=0
  shift
  mkdir "$dir"
  (cd "$dir" && env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$work/runtime" \
     QT_QPA_PLATFORM="$platform" "$@" timeout 60 "$driven" >story 2>err) || status=$?
  [[ $status == 0 ]] || fail "$platform: exit status $status"
  diff -u "$work/expected/story" "$dir/story" >&2 || fail "$platform: another story"
  cmp "$dir/FFT60.cpp" "$work/expected/FFT60.cpp" || fail "$platform: FFT60.cpp differs"
  [[ -z "$(find "$dir" -name '.FFT60.cpp.*')" ]] || fail "$platform: a staging file is left"
  echo "window platforms: $platform: the window wrote FFT60.cpp"
}
# Polls for up to 10 s until the command succeeds.
poll() {
  for _ in $(seq 200); do "$@" 2>/dev/null && return 0; sleep 0.05; done
  return 1
}

mkdir -m 700 "$work/runtime"
run_on offscreen
run_on minimal

if [[ $wayland == yes ]]; then
  # weston reads no configuration of the user's: XDG_CONFIG_HOME is ours.
  XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work" \
    weston --backend=headless-backend.so --socket=fftgen-window-test --idle-time=0 \
    >"$work/weston.log" 2>&1 &
  server=$!
  poll test -S "$work/runtime/fftgen-window-test" || fail "weston did not start"
  # No input method: weston offers one, and Qt's wayland platform asks the
  # seat's for it at each key and click, where a headless compositor has no
  # seat (a crash in Qt; a real desktop has a seat).
  run_on wayland WAYLAND_DISPLAY=fftgen-window-test QT_IM_MODULE=none
  # The compositor goes away under the real window program: it ends with 1
  # and the line it says when an X server goes away, never by a signal.
  (cd "$work/wayland" && env -u DISPLAY XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=wayland \
     WAYLAND_DISPLAY=fftgen-window-test QT_IM_MODULE=none "$(dirname "$fftgen")/fftgen-window" \
     2>lost.err) &
  window=$!
  sleep 2  # well after the window is up
  kill "$server" && wait "$server" 2>/dev/null || true
  server=
  status=0
  wait "$window" || status=$?
  [[ $status == 1 ]] || fail "wayland: the compositor's end: exit status $status ($(cat "$work/wayland/lost.err"))"
  [[ "$(tail -n 1 "$work/wayland/lost.err")" == "fftgen: the display went away; the window is gone" ]] ||
    fail "wayland: the compositor's end: $(cat "$work/wayland/lost.err")"
  echo "window platforms: wayland: the compositor's end under the window: exit status 1"
fi

if [[ $xcb == yes ]]; then
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" \
    2>"$work/xvfb.log" &
  server=$!
  poll test -s "$work/display" || fail "Xvfb did not start"
  run_on xcb DISPLAY=":$(cat "$work/display")"
fi
