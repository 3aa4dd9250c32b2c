#!/usr/bin/env bash
# Lists the writable static objects of the static libraries given (default:
# the platform's, in build/): symbols in .data, .data.rel, .bss and their
# thread-local kin, that is, what the program may change while it runs.
# Tables made const that hold addresses land in .data.rel.ro (vtables too),
# read-only once loaded, and are not listed. Ends with the count.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
libraries=("$@")
if [ ${#libraries[@]} -eq 0 ]; then
  mapfile -t libraries < <(find "$root/build/platform" -name 'libkovra_platform*.a' | sort)
fi
for library in "${libraries[@]}"; do
  nm -C --defined-only -f sysv "$library" 2>/dev/null |
    awk -F'|' -v lib="$(basename "$library")" '
      /^Symbols from / { object = $0; sub(/.*\[/, "", object); sub(/\].*/, "", object) }
      $3 ~ /[bBdD]/ { section = $7; gsub(/ /, "", section); name = $1; sub(/ +$/, "", name)
                      if (section ~ /^\.(bss|data|tbss|tdata)$/ || section ~ /^\.data\.rel(\.local)?$/)
                        print lib ": " object ": " name }'
done | tee /dev/stderr | wc -l
