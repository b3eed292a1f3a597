#!/usr/bin/env bash
# The Wine side of the Windows tests, made fresh once per run (a prefix's
# first start takes seconds to minutes) and removed at its end:
#   wine_prefix.sh create WINE_DIR   two prefixes and the ja_JP.UTF-8 locale
#   wine_prefix.sh remove WINE_DIR
# Wine links its default fonts (Tahoma, and through it the System font of
# the message boxes and captions) to "MS UI Gothic" for Japanese characters,
# as a Windows with Japanese fonts does; here that name is given to the
# installed IPA Gothic, which the window's controls then use by that name.
set -euo pipefail
command=$1
export WINE_DIR=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/wine_env.sh"

case $command in
  create)
    for prefix in console window; do end_wine $prefix; done
    rm -rf "$WINE_DIR"
    mkdir -p "$WINE_DIR/locale"
    localedef -i ja_JP -f UTF-8 "$WINE_DIR/locale/ja_JP.UTF-8"
    for prefix in console window; do
      (
        WINEPREFIX="$WINE_DIR/$prefix" wineboot -i
        WINEPREFIX="$WINE_DIR/$prefix" wine reg add 'HKCU\Software\Wine\Fonts\Replacements' \
          /v 'MS UI Gothic' /d IPAGothic /f >/dev/null
        WINEPREFIX="$WINE_DIR/$prefix" wineserver -w
      ) &
    done
    status=0
    for _ in console window; do wait -n || status=1; done
    exit $status
    ;;
  remove)
    for prefix in console window; do end_wine $prefix; done
    rm -rf "$WINE_DIR"
    ;;
  *)
    echo "usage: wine_prefix.sh create|remove WINE_DIR" >&2
    exit 2
    ;;
esac
