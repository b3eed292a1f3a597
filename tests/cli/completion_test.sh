#!/usr/bin/env bash
# The bash completion: it offers exactly the long options that --help lists,
# directories after -C, files and "-" after -o, nothing after "--".
# Usage: completion_test.sh COMPLETION_FILE FFTGEN
set -euo pipefail
completion=$1 fftgen=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir src out
touch FFT60.cpp notes.txt
# shellcheck source=/dev/null
source "$completion"
failures=0

# The sorted words offered for the command line given, the last word being
# the one completed.
offered() {
  COMP_WORDS=("$@")
  COMP_CWORD=$(($# - 1))
  COMPREPLY=()
  _fftgen
  printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | sort | tr '\n' ' '
}
expect() {
  local want=$1
  shift
  local got
  got=$(offered "$@")
  if [[ $got != "$want" ]]; then
    echo "FAILED: '$*' offers '$got', expected '$want'" >&2
    failures=$((failures + 1))
  fi
}

help_options=$("$fftgen" --help | grep -oE -- '--[a-z]+(=[A-Z]+)?' | sed 's/=[A-Z]*$/=/' | sort -u | tr '\n' ' ')
expect "$help_options" fftgen --
expect "--output= " fftgen --ou
expect "--plan " fftgen 60 --pl
expect "out src " fftgen -C ''
expect "src " fftgen -y --directory s
expect "--directory=out --directory=src " fftgen --directory=
expect "out src " fftgen --directory = ''
expect "- FFT60.cpp notes.txt out src " fftgen -o ''
expect "notes.txt " fftgen --output = n
expect "" fftgen -- -
expect "" fftgen 60

if ((failures)); then
  echo "completion_test: $failures failures" >&2
  exit 1
fi
echo "completion_test: the options of --help, directories, files"
