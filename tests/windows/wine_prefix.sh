#!/usr/bin/env bash
# The Wine side of the Windows tests, made fresh once per run (a prefix's
# first start takes seconds to minutes) and removed at its end:
#   wine_prefix.sh create WINE_DIR   three prefixes and the ja_JP.UTF-8 locale
#   wine_prefix.sh remove WINE_DIR
# Wine links its default fonts (Tahoma, and through it the System font of
# the message boxes and captions) to "MS UI Gothic" for Japanese characters,
# as a Windows with Japanese fonts does; here that name is given to the
# installed IPA Gothic, which the window's controls then use by that name.
# The third prefix, latin, is a system without Japanese fonts: its fontconfig
# (latin-fonts.conf) shows Wine the DejaVu fonts alone.
set -euo pipefail
command=$1
export WINE_DIR=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/wine_env.sh"
prefixes="console window latin"
# The latin prefix's only fonts (fonts-dejavu-core).
latin_fonts=/usr/share/fonts/truetype/dejavu

case $command in
  create)
    for prefix in $prefixes; do end_wine $prefix; done
    rm -rf "$WINE_DIR"
    mkdir -p "$WINE_DIR/locale"
    localedef -i ja_JP -f UTF-8 "$WINE_DIR/locale/ja_JP.UTF-8"
    cat > "$WINE_DIR/latin-fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <dir>$latin_fonts</dir>
  <cachedir>$WINE_DIR/latin-fonts.cache</cachedir>
</fontconfig>
CONF
    for prefix in $prefixes; do
      (
        in_wine $prefix en wineboot -i
        if [[ $prefix != latin ]]; then
          in_wine $prefix en reg add 'HKCU\Software\Wine\Fonts\Replacements' \
            /v 'MS UI Gothic' /d IPAGothic /f >/dev/null
        fi
        WINEPREFIX="$WINE_DIR/$prefix" wineserver -w
      ) &
    done
    status=0
    for _ in $prefixes; do wait -n || status=1; done
    exit $status
    ;;
  remove)
    for prefix in $prefixes; do end_wine $prefix; done
    rm -rf "$WINE_DIR"
    ;;
  *)
    echo "usage: wine_prefix.sh create|remove WINE_DIR" >&2
    exit 2
    ;;
esac
