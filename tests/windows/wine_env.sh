# Sourced by the Windows tests. Runs Windows programs under Wine in the
# prefixes that wine_prefix.sh made in WINE_DIR:
#   in_wine PREFIX LOCALE PROGRAM.exe ARGS...
# PREFIX is console (the terminal and the compiled files, side by side),
# window (the window tests, one at a time: each ends its wineserver) or latin
# (a system without Japanese fonts: fontconfig shows Wine the DejaVu fonts alone).
# LOCALE is ja (ja_JP.UTF-8: Wine's code pages 932) or en (C.UTF-8: 1252/437).
: "${WINE_DIR:?}"
export WINEDEBUG=-all
# No Mono or Gecko to install from anywhere.
export WINEDLLOVERRIDES="mscoree,mshtml="

in_wine() {
  local prefix=$1 locale=$2
  shift 2
  local lang=C.UTF-8
  [[ $locale == ja ]] && lang=ja_JP.UTF-8
  # The Japanese locale is compiled into the run's own directory; Wine takes
  # its code pages from the Unix locale.
  # The latin prefix's fontconfig, for every program started in it.
  local fonts=()
  [[ $prefix == latin ]] && fonts=("FONTCONFIG_FILE=$WINE_DIR/latin-fonts.conf")
  WINEPREFIX="$WINE_DIR/$prefix" LOCPATH="$WINE_DIR/locale" LANG=$lang LC_ALL=$lang \
    env "${fonts[@]}" wine "$@"
}

# Ends the prefix's wineserver and waits until it has gone: a program started
# in the prefix while the old server is still going down would be taken by it
# (and its display, which the last test's Xvfb was) and show no window.
end_wine() {
  WINEPREFIX="$WINE_DIR/$1" wineserver -k 2>/dev/null || true
  WINEPREFIX="$WINE_DIR/$1" timeout 30 wineserver -w 2>/dev/null || true
}
