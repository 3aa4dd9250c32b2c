#!/usr/bin/env bash
# Lists the loops of includes between units under the folders given (default:
# platform). A unit is a header with the .cpp of the same name beside it; unit
# A uses unit B when A's header or source includes B's header by its path from
# the source tree's top ("platform/device/windows.h"), directly or through
# headers that are no unit of their own. Prints each unit that
# lies on a loop with the units it reaches back through, and fails if there is
# any.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
folders=("$@")
[ ${#folders[@]} -gt 0 ] || folders=(platform)

# A header without a .cpp of its name (a shared internal header, an -inl.h)
# belongs to the units that include it: the edges through it are theirs.
find "${folders[@]}" -name '*.h' -o -name '*.cpp' | sort | while read -r file; do
  stem="${file%.*}"
  if [ -f "$stem.h" ] && [ -f "$stem.cpp" ]; then echo "unit $stem"; fi
  { grep -Eo '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+\.h"' "$file" || true; } |
    sed -E 's/.*"([^"]+)\.h"/\1/' | while read -r used; do
      if [ "$used" != "$stem" ]; then echo "uses $stem $used"; fi
    done
done | sort -u | awk '
  $1 == "unit" { unit[$2] = 1; next }
  { uses[$2] = uses[$2] " " $3 }
  END {
    # The units each unit includes, directly or through headers that are no unit.
    n = 0
    for (u in unit) name[n++] = u
    for (i = 0; i < n; i++) {
      delete seen; top = 0; stack[top++] = name[i]
      while (top > 0) {
        v = stack[--top]; m = split(uses[v], next_, " ")
        for (k = 1; k <= m; k++) {
          w = next_[k]
          if (w in seen) continue
          seen[w] = 1
          if (!(w in unit)) stack[top++] = w; else if (w != name[i]) edge[name[i], w] = 1
        }
      }
    }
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
