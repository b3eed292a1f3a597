#!/usr/bin/env bash
# The CP932 adapter's checks (cp932_calls_check.exe) under Wine with a
# Japanese and a Western code page, and on a system without Japanese fonts,
# on an X server of its own (Wine makes windows only where it has a display).
# Usage: adapter_test.sh CHECK_EXE WINE_DIR
set -euo pipefail
check=$1
export WINE_DIR=$2
source "$(dirname "${BASH_SOURCE[0]}")/wine_env.sh"
work=$(mktemp -d)
xvfb=
cleanup() {
  end_wine window
  [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
  [[ -s "$work/display" ]] && break
  sleep 0.1
done
[[ -s "$work/display" ]] || { cat "$work/xvfb.log"; echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")"

status=0
for locale in ja en; do
  echo "code page of $locale:"
  in_wine window "$locale" "$check" || status=1
done
echo "a system without Japanese fonts:"
in_wine latin en "$check" no-japanese-font || status=1
end_wine latin
exit $status
