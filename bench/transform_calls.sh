#!/usr/bin/env bash
# Lists the functions each compiled FFT<N> and IFFT<N> of the transform
# benchmark calls, classic and fast style, as a Markdown table: the twiddle
# factors come from the cache, so no sine or cosine may appear here. (Calls
# made by a function of the file that is not inlined into them are not seen.)
# Usage: bench/transform_calls.sh BENCH_EXECUTABLE
set -euo pipefail
echo "| function | calls |"
echo "|---|---|"
objdump -d --no-show-raw-insn -C "$1" | awk '
  /^[0-9a-f]+ <generated_[0-9]+_(plain|fast)::I?FFT[0-9]+\(/ {
    name = $2; style = (name ~ /_fast::/) ? " (fast)" : ""
    sub(/^<generated_[0-9]+_[a-z]+::/, "", name); sub(/\(.*/, "", name); name = name style
    on = 1; names[name] = 1; next
  }
  /^[0-9a-f]+ </ { on = 0 }
  on && match($0, /<[^>]*@plt>/) {
    callee = substr($0, RSTART + 1, RLENGTH - 6)
    if (!((name, callee) in seen)) { seen[name, callee] = 1; calls[name] = calls[name] " " callee }
  }
  END { for (f in names) print "| " f " |" (f in calls ? calls[f] : " none") " |" }' |
  sort -t'|' -k2,2V
