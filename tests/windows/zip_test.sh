#!/usr/bin/env bash
# The Windows package: cpack makes the zip in the cross build's tree; it holds
# both programs, the README and the licence, and fftgen.exe from it writes
# FFT60.cpp under Wine identical to the Linux build's, with no DLL beside it.
# Usage: zip_test.sh SOURCE_DIR WINDOWS_BUILD_DIR LINUX_FFTGEN WINE_DIR
set -euo pipefail
source_dir=$1 build=$2 linux=$3
export WINE_DIR=$4
source "$(dirname "${BASH_SOURCE[0]}")/wine_env.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "zip_test: $*" >&2
  exit 1
}

(cd "$build" && cpack -G ZIP -B "$work/package" > "$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack failed"; }
zip=$(ls "$work"/package/fftgen-*.zip) || fail "no zip"
echo "package: $(basename "$zip")"
unzip -q "$zip" -d "$work/unpacked"
top=$(ls -d "$work"/unpacked/*/)
expected=(fftgen.exe fftgen-window.exe README.md)
[[ -f "$source_dir/LICENSE" ]] && expected+=(LICENSE)
[[ "$(cd "$top" && ls)" == "$(printf '%s\n' "${expected[@]}" | sort)" ]] ||
  fail "the zip holds $(cd "$top" && ls | tr '\n' ' '), expected ${expected[*]}"

# Only Windows' own DLLs: the C++ runtime is linked in.
for program in fftgen.exe fftgen-window.exe; do
  dlls=$(x86_64-w64-mingw32-objdump -p "$top/$program" | awk '/DLL Name:/ { print tolower($3) }' | sort -u)
  other=$(grep -vx -e kernel32.dll -e msvcrt.dll -e user32.dll -e gdi32.dll <<< "$dlls" || true)
  [[ -z $other ]] || fail "$program needs DLLs that Windows lacks: $other"
done

mkdir "$work/windows" "$work/linux"
(cd "$work/windows" && in_wine console en "$top/fftgen.exe" --yes -q 60) || fail "fftgen.exe from the zip failed"
(cd "$work/linux" && "$linux" --yes -q 60)
cmp "$work/windows/FFT60.cpp" "$work/linux/FFT60.cpp" || fail "FFT60.cpp differs"
echo "zip_test: $(cd "$top" && ls | tr '\n' ' ')- fftgen.exe writes FFT60.cpp"
