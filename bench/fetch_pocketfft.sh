#!/usr/bin/env bash
# Puts pocketfft's C++ header into DIR as DIR/pocketfft_hdronly.h, for the
# benchmarks (FFTGEN_POCKETFFT_DIR), and prints DIR; prints nothing, and why
# on standard error, where it cannot. pocketfft is no Debian package, but
# Debian's python3-pythran carries its header whole (BSD licence) as
# pythran/pythonic/numpy/fft/pocketfft.hpp: the package is downloaded, not
# installed, into a temporary folder and that one file taken out of it.
# Usage: bench/fetch_pocketfft.sh DIR
set -euo pipefail
dir="$1"
if [ -f "$dir/pocketfft_hdronly.h" ]; then
  echo "$dir"
  exit 0
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# apt downloads as its own user, who must be able to write there.
chmod 755 "$work"
if ! (cd "$work" && apt-get download -q python3-pythran >/dev/null 2>"$work/apt.log"); then
  echo "pocketfft left out: apt-get download python3-pythran failed:" \
       "$(tail -n 1 "$work/apt.log")" >&2
  exit 0
fi
member=./usr/lib/python3/dist-packages/pythran/pythonic/numpy/fft/pocketfft.hpp
if ! dpkg-deb --fsys-tarfile "$work"/python3-pythran_*.deb | tar -xO "$member" >"$work/header" ||
   ! grep -q '^#define POCKETFFT_HDRONLY_H' "$work/header"; then
  echo "pocketfft left out: python3-pythran holds no pocketfft header at $member" >&2
  exit 0
fi
mkdir -p "$dir"
mv "$work/header" "$dir/pocketfft_hdronly.h"
# The package's version, for the report.
dpkg-deb -f "$work"/python3-pythran_*.deb Version >"$dir/version"
echo "$dir"
