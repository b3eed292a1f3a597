#!/usr/bin/env bash
# The programs as users build, install and package them, all in one scratch
# directory:
# 1. each build type with g++ and clang without a warning, as a user builds
#    (FFTGEN_WERROR off) or as we do (on);
# 2. the g++ Release build installed into a prefix of its own; a consumer
#    project (the README's) finds it with find_package(fftgen), writes its
#    transforms with fftgen_add_transform, builds, runs and checks them
#    against a direct DFT, and writes them again when fftgen changes;
# 3. that build, configured with dpkg-buildflags' hardening flags as the
#    README's recipe does, packaged with cpack as a .deb: lintian --pedantic
#    finds no error, no warning and no missing hardening; its files, its
#    fields (the Maintainer the changelog's signer, the Homepage the
#    project's), its desktop entry valid, its icons of each size, and its
#    fftgen writing the build tree's FFT60.cpp byte for byte;
# 4. a second build of the same sources, from nothing in the same directory
#    and later, packaged again: the same .deb, byte for byte.
# Nothing outside the scratch directory is touched: not the source tree, not
# the build tree, not /usr/local.
# Usage: builds_install_package_test.sh SOURCE_DIR BUILD_DIR FFTGEN
set -euo pipefail
source_dir=$1 build_dir=$2 fftgen=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "install test: $*" >&2
  exit 1
}
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
touch "$scratch/stamp"
export HOME=$scratch/home
mkdir "$HOME"
seconds() { echo $((SECONDS - $1)) s; }
# The package's build takes Debian's flags (CPPFLAGS too: CMake reads no
# CPPFLAGS, so they go with CXXFLAGS).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
debian_flags=("CXXFLAGS=$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
  "LDFLAGS=$(dpkg-buildflags --get LDFLAGS)")

# 1. The build types, each without a warning. g++ Release is configured as
# a user does (FFTGEN_WERROR off), with Debian's flags, and is installed and
# packaged below; its compile commands carry no -Werror. The others are
# configured as we build (FFTGEN_WERROR on: every compile command carries
# -Werror), so that a warning fails them as well; a build without a warning
# is one without one whatever FFTGEN_WERROR says, as the option adds -Werror
# and nothing else. The programs are built for real once per compiler (the
# two Release builds); the other types compile every source of theirs and
# link nothing: MinSizeRel for real (the optimiser's warnings differ from
# -O2's), the Debug builds with -fsyntax-only (-O0 leaves only the front
# end's warnings).
configurations=("g++ Release" "clang++ Release" "g++ MinSizeRel" "g++ Debug" "clang++ Debug")
# Compiles as asked with -fsyntax-only, and leaves the empty object file.
syntax_only="$scratch/syntax-only"
cat >"$syntax_only" <<'SCRIPT'
#!/bin/sh
object=
previous=
for argument; do
  [ "$previous" = -o ] && object=$argument
  previous=$argument
done
"$@" -fsyntax-only && : >"$object"
SCRIPT
chmod +x "$syntax_only"
for configuration in "${configurations[@]}"; do
  read -r compiler type <<<"$configuration"
  dir="$scratch/$compiler-$type"
  flags=() launcher=() werror=ON
  [[ $configuration == "g++ Release" ]] && flags=("${debian_flags[@]}") werror=OFF
  [[ $type == Debug ]] && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER="$syntax_only")
  start=$SECONDS
  env "${flags[@]}" cmake -S "$source_dir" -B "$dir" -G Ninja \
    -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_BUILD_TYPE="$type" -DFFTGEN_WERROR=$werror \
    -DBUILD_TESTING=OFF "${launcher[@]}" >"$dir.configure.log" 2>&1 ||
    fail "$configuration: configuring failed: $(cat "$dir.configure.log")"
  ninja -C "$dir" -t commands | grep -e ' -c ' >"$dir.commands" || fail "$configuration: no compile commands"
  if [[ $werror == ON ]]; then
    grep -v -e ' -Werror ' "$dir.commands" &&
      fail "$configuration: FFTGEN_WERROR=ON compiles the above without -Werror"
  else
    grep -e ' -Werror ' "$dir.commands" && fail "$configuration: FFTGEN_WERROR=OFF compiles with -Werror"
  fi
  if [[ $type == Release ]]; then
    targets=(all)
  else
    mapfile -t targets < <(ninja -C "$dir" -t targets all | sed -n 's/^\(.*\.o\): .*/\1/p')
  fi
  cmake --build "$dir" --parallel "$jobs" --target "${targets[@]}" >"$dir.build.log" 2>&1 ||
    fail "$configuration, FFTGEN_WERROR=$werror: the build failed: $(tail -40 "$dir.build.log")"
  if grep -i 'warning' "$dir.configure.log" "$dir.build.log"; then
    fail "$configuration, FFTGEN_WERROR=$werror: warnings"
  fi
  if [[ $type == Release ]]; then
    [[ -x "$dir/fftgen" && -x "$dir/fftgen-window" ]] || fail "$configuration: programs missing"
    echo "$configuration, FFTGEN_WERROR=$werror: built without a warning in $(seconds $start)"
  else
    echo "$configuration, FFTGEN_WERROR=$werror: ${#targets[@]} objects compiled without a warning in $(seconds $start)"
  fi
done
release="$scratch/g++-Release"

# 2. Installed, and used by the README's consumer project.
start=$SECONDS
prefix="$scratch/prefix"
cmake --install "$release" --prefix "$prefix" >"$scratch/install.log"
for file in bin/fftgen bin/fftgen-window share/man/man1/fftgen.1.gz \
  share/man/man1/fftgen-window.1.gz share/applications/fftgen.desktop \
  share/bash-completion/completions/fftgen share/icons/hicolor/32x32/apps/fftgen.png \
  share/icons/hicolor/16x16/apps/fftgen.png share/icons/hicolor/256x256/apps/fftgen.png \
  share/icons/hicolor/scalable/apps/fftgen.svg \
  share/doc/fftgen/changelog.gz lib/cmake/fftgen/fftgenConfig.cmake \
  lib/cmake/fftgen/fftgenConfigVersion.cmake \
  lib/cmake/fftgen/fftgenTargets.cmake lib/cmake/fftgen/fftgen_add_transform.cmake \
  share/doc/fftgen/LICENSE share/doc/fftgen/copyright; do
  [[ -f "$prefix/$file" ]] || fail "not installed: $file"
done

# The README's fenced block of the language that contains marker.
readme_block() {
  awk -v fence="\`\`\`$1" -v marker="$2" '
    $0 == fence { inside = 1; block = ""; next }
    inside && /^```/ { inside = 0; if (index(block, marker)) { printf "%s", block; exit } next }
    inside { block = block $0 "\n" }' "$source_dir/README.md"
}
consumer="$scratch/consumer"
mkdir "$consumer"
readme_block cmake "fftgen_add_transform" >"$consumer/CMakeLists.txt"
readme_block cpp '// spectrum.cpp:' >"$consumer/spectrum.cpp"
[[ -s "$consumer/CMakeLists.txt" && -s "$consumer/spectrum.cpp" ]] ||
  fail "the README's consumer example is missing"
cmake -S "$consumer" -B "$consumer/build" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
  >"$scratch/consumer.log" 2>&1 || fail "the consumer does not configure: $(cat "$scratch/consumer.log")"
cmake --build "$consumer/build" >>"$scratch/consumer.log" 2>&1 ||
  fail "the consumer does not build: $(cat "$scratch/consumer.log")"
[[ -f "$consumer/build/transforms/FFT60.cpp" ]] || fail "no FFT60.cpp in the DIRECTORY given"
# FAST writes the fast style: the same bytes as fftgen --fast.
mkdir "$scratch/fast"
"$prefix/bin/fftgen" -q -y --fast -C "$scratch/fast" 1000 || fail "fftgen --fast 1000 failed"
cmp -s "$scratch/fast/FFT1000.cpp" "$consumer/build/transforms/FFT1000.cpp" ||
  fail "FAST did not write the fast style of FFT1000.cpp"
"$consumer/build/spectrum" >"$scratch/spectrum.txt" || fail "spectrum failed: $(cat "$scratch/spectrum.txt")"
grep -q "largest error against a direct DFT" "$scratch/spectrum.txt" ||
  fail "spectrum printed: $(cat "$scratch/spectrum.txt")"
# A changed fftgen writes the files again; an unchanged one does not.
cmake --build "$consumer/build" >"$scratch/again.log"
grep -q 'Writing FFT' "$scratch/again.log" && fail "the files were written again with fftgen unchanged"
touch "$prefix/bin/fftgen"
cmake --build "$consumer/build" >"$scratch/again.log"
[[ $(grep -c 'Writing FFT' "$scratch/again.log") == 2 ]] ||
  fail "a new fftgen did not write both files again: $(cat "$scratch/again.log")"
echo "installed; the consumer project built and ran: $(cat "$scratch/spectrum.txt") ($(seconds $start))"

# 3. The Debian package.
start=$SECONDS
(cd "$release" && cpack -G DEB >"$scratch/cpack.log" 2>&1) || fail "cpack failed: $(cat "$scratch/cpack.log")"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$release/CMakeCache.txt")
deb="$release/fftgen_${version}_$(dpkg --print-architecture).deb"
[[ -f "$deb" ]] || fail "no $deb: $(ls "$release")"
dpkg-deb --contents "$deb" | awk '{print $6}' >"$scratch/deb-files.txt"
# lintian, with its informational tags shown for the hardening ones: the
# manual pages and the changelog compressed with gzip -9n, the Maintainer's
# address, the changelog's form, the desktop entry are its checks.
lintian --pedantic --fail-on error,warning --display-info "$deb" >"$scratch/lintian.txt" 2>&1 ||
  fail "lintian failed: $(cat "$scratch/lintian.txt")"
if grep -E '^[EW]: |hardening-' "$scratch/lintian.txt"; then
  fail "lintian: $(cat "$scratch/lintian.txt")"
fi
for file in ./usr/bin/fftgen ./usr/bin/fftgen-window ./usr/share/man/man1/fftgen.1.gz \
  ./usr/share/man/man1/fftgen-window.1.gz ./usr/share/doc/fftgen/changelog.gz \
  ./usr/share/bash-completion/completions/fftgen \
  ./usr/share/applications/fftgen.desktop ./usr/share/icons/hicolor/scalable/apps/fftgen.svg \
  ./usr/lib/cmake/fftgen/fftgenConfig.cmake ./usr/lib/cmake/fftgen/fftgenTargets.cmake \
  ./usr/lib/cmake/fftgen/fftgen_add_transform.cmake ./usr/share/doc/fftgen/copyright; do
  grep -qx "$file" "$scratch/deb-files.txt" || fail "the .deb lacks $file: $(cat "$scratch/deb-files.txt")"
done
depends=$(dpkg-deb --field "$deb" Depends)
# One entry a line, without versions.
sed 's/ ([^)]*)//g; s/, /\n/g' <<<"$depends" >"$scratch/depends.txt"
for dependency in libc6 libstdc++6 libqt6widgets6 "fonts-ipafont-gothic | fonts-japanese-gothic"; do
  grep -qxF "$dependency" "$scratch/depends.txt" || fail "the .deb does not depend on $dependency: $depends"
done
maintainer=$(dpkg-deb --field "$deb" Maintainer)
homepage=$(sed -n 's/^CMAKE_PROJECT_HOMEPAGE_URL:STATIC=//p' "$release/CMakeCache.txt")
[[ -n "$homepage" && "$(dpkg-deb --field "$deb" Homepage)" == "$homepage" ]] ||
  fail "the Homepage is not the project's $homepage: $(dpkg-deb --field "$deb" Homepage)"
description=$(dpkg-deb --field "$deb" Description)
[[ $description != *";"* && $(wc -l <<<"$description") -ge 2 ]] ||
  fail "the Description is not a summary and a paragraph: $description"
dpkg-deb --extract "$deb" "$scratch/deb"
for page in FFTGEN:fftgen FFTGEN-WINDOW:fftgen-window; do
  zcat "$scratch/deb/usr/share/man/man1/${page#*:}.1.gz" | grep -q "^\.TH ${page%%:*} 1 .*fftgen $version" ||
    fail "the title line of ${page#*:}(1)"
done
zcat "$scratch/deb/usr/share/doc/fftgen/changelog.gz" | head -n 1 | grep -qF "fftgen ($version) " ||
  fail "the changelog's first entry is not $version"
signer=$(zcat "$scratch/deb/usr/share/doc/fftgen/changelog.gz" | sed -n 's/^ -- \(.*>\)  .*/\1/p' | head -n 1)
[[ "$maintainer" == "$signer" ]] || fail "the Maintainer $maintainer is not the changelog's signer $signer"
grep -q '^License: Expat' "$scratch/deb/usr/share/doc/fftgen/copyright" || fail "the copyright file"
desktop="$scratch/deb/usr/share/applications/fftgen.desktop"
grep -qx 'Exec=fftgen-window' "$desktop" && grep -qx 'Icon=fftgen' "$desktop" ||
  fail "the desktop entry does not start the window with its icon: $(cat "$desktop")"
desktop-file-validate "$desktop" || fail "desktop-file-validate: $(desktop-file-validate "$desktop" 2>&1)"
grep -q '^Name\[ja\]=' "$desktop" && grep -q '^Comment\[ja\]=' "$desktop" ||
  fail "the desktop entry has no Japanese name or comment"
for size in 16 22 24 32 48 64 128 256; do
  file "$scratch/deb/usr/share/icons/hicolor/${size}x$size/apps/fftgen.png" |
    grep -q "PNG image data, $size x $size" || fail "the ${size}x$size icon is not a $size x $size PNG"
done
file "$scratch/deb/usr/share/icons/hicolor/scalable/apps/fftgen.svg" | grep -q 'SVG' ||
  fail "the scalable icon is no SVG"
packaged="$scratch/deb/usr/bin/fftgen"
[[ "$("$packaged" --version | head -n 1)" == "fftgen $version" ]] || fail "--version: $("$packaged" --version)"
mkdir "$scratch/from-deb" "$scratch/from-build"
"$packaged" -q -y -C "$scratch/from-deb" 60
"$fftgen" -q -y -C "$scratch/from-build" 60
cmp "$scratch/from-deb/FFT60.cpp" "$scratch/from-build/FFT60.cpp" ||
  fail "the packaged fftgen writes another FFT60.cpp"
echo "$(basename "$deb"): $(wc -l <"$scratch/deb-files.txt") entries; Depends: $depends ($(seconds $start))"

# 4. The same sources built again from nothing in the same directory, later
# (every file's time differs), give the same package. (The build directory's
# path is in the programs' debug information, and through it in their
# build ids: the README's recipe builds in build-deb under the checkout,
# which dpkg-buildflags' -ffile-prefix-map takes out of the path.)
start=$SECONDS
cp "$deb" "$scratch/first.deb"
rm -rf "$release"
env "${debian_flags[@]}" cmake -S "$source_dir" -B "$release" -G Ninja -DCMAKE_CXX_COMPILER=g++ \
  -DCMAKE_BUILD_TYPE=Release -DFFTGEN_WERROR=OFF -DBUILD_TESTING=OFF >"$release.configure.log" 2>&1 ||
  fail "the second build does not configure: $(cat "$release.configure.log")"
cmake --build "$release" --parallel "$jobs" >"$release.build.log" 2>&1 ||
  fail "the second build failed: $(tail -40 "$release.build.log")"
(cd "$release" && cpack -G DEB >"$scratch/cpack-again.log" 2>&1) ||
  fail "cpack of the second build failed: $(cat "$scratch/cpack-again.log")"
cmp "$scratch/first.deb" "$deb" || fail "two builds of the same sources make different packages"
echo "a second build made the same $(basename "$deb"), byte for byte ($(seconds $start))"
