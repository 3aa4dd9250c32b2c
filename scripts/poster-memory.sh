#!/usr/bin/env bash
# Measures the peak memory (maximum resident set size) and the time of a
# kovra-render poster: by default the Mandelbrot example at 16384 x 16384 with
# both outputs, written to a temporary folder that is removed afterwards.
#   scripts/poster-memory.sh [SIDE [VIEW.kvf [more kovra-render options...]]]
# Needs a build in build/ (./run.sh or ./test.sh make one) and /usr/bin/time.
set -euo pipefail
KOVRA_ROOT="$(cd "$(dirname "$0")/.." && pwd)"
side="${1:-16384}"
view="${2:-$KOVRA_ROOT/examples/mandelbrot.kvf}"
shift $(( $# < 2 ? $# : 2 ))
render="$KOVRA_ROOT/build/tools/kovra-render/kovra-render"
[ -x "$render" ] || { echo "build kovra-render first (cmake --build build)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (Debian package time)" >&2; exit 1; }

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
/usr/bin/time -v "$render" --quiet --size "$side" --png "$out/poster.png" --counts "$out/poster.counts" \
  "$@" "$view" 2>"$out/time.txt"
echo "kovra-render --size $side $* $(basename "$view"), $(nproc) processors"
grep -E 'Maximum resident set size|Elapsed \(wall clock\)|Percent of CPU' "$out/time.txt" | sed 's/^\s*/  /'
echo "  PNG: $(stat -c %s "$out/poster.png") bytes, counts: $(stat -c %s "$out/poster.counts") bytes"
