#!/usr/bin/env bash
# Lists the loops of includes between units under the folders given (default:
# platform). A unit is a header with the .cpp of the same name beside it; unit
# A uses unit B when A's header or source includes B's header by its path from
# the source tree's top ("platform/device/windows.h"). Prints each unit that
# lies on a loop with the units it reaches back through, and fails if there is
# any.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
folders=("$@")
[ ${#folders[@]} -gt 0 ] || folders=(platform)

find "${folders[@]}" -name '*.h' -o -name '*.cpp' | sort | while read -r file; do
  unit="${file%.*}"
  { grep -Eo '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+\.h"' "$file" || true; } |
    sed -E 's/.*"([^"]+)\.h"/\1/' | while read -r used; do
      if [ "$used" != "$unit" ]; then echo "$unit $used"; fi
    done
done | sort -u | awk '
  { edge[$1, $2] = 1; node[$1] = 1; node[$2] = 1 }
  END {
    n = 0
    for (v in node) name[n++] = v
    for (i = 0; i < n; i++) for (j = 0; j < n; j++) reach[i, j] = ((name[i], name[j]) in edge)
    for (k = 0; k < n; k++) for (i = 0; i < n; i++) if (reach[i, k]) for (j = 0; j < n; j++) if (reach[k, j]) reach[i, j] = 1
    loops = 0
    for (i = 0; i < n; i++) if (reach[i, i]) {
      back = ""
      for (j = 0; j < n; j++) if (j != i && reach[i, j] && reach[j, i]) back = back " " name[j]
      print "include loop: " name[i] " <->" back
      loops++
    }
    exit loops > 0
  }'
