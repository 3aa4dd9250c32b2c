#!/usr/bin/env bash
# The poster figures of kovra-render: the wall time of the counts alone and
# of the whole picture (the median of RUNS runs each, on all processors), and
# the size of the PNG against one single-stream deflate level 6 of the same
# image data (recompressed here with Python's zlib, as any one-stream writer
# would store it).
#   scripts/poster-figures.sh [SIDE [VIEW.kvf [RUNS [more kovra-render options...]]]]
# Defaults: 16384, the Mandelbrot example, 3 runs. Needs a build in build/
# (./run.sh or ./test.sh make one), /usr/bin/time and python3.
set -euo pipefail
KOVRA_ROOT="$(cd "$(dirname "$0")/.." && pwd)"
side="${1:-16384}"
view="${2:-$KOVRA_ROOT/examples/mandelbrot.kvf}"
runs="${3:-3}"
shift $(( $# < 3 ? $# : 3 ))
render="$KOVRA_ROOT/build/tools/kovra-render/kovra-render"
[ -x "$render" ] || { echo "build kovra-render first (cmake --build build)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (Debian package time)" >&2; exit 1; }

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

# The median wall time of a kovra-render run, in seconds.
median() {
  local i
  for ((i = 0; i < runs; i++)); do
    /usr/bin/time -f %e -o "$out/t" "$render" --quiet --size "$side" "$@"
    cat "$out/t"
  done | sort -n | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'
}

counts=$(median --counts /dev/null "$@" "$view")
whole=$(median --png "$out/poster.png" "$@" "$view")
echo "kovra-render --size $side $* $(basename "$view"), $(nproc) processors, median of $runs"
echo "  counts only: ${counts} s"
echo "  with the PNG: ${whole} s ($(awk -v a="$whole" -v b="$counts" 'BEGIN { printf "%.2f", a / b }') x)"
python3 - "$out/poster.png" <<'PY'
import os, struct, sys, zlib
path = sys.argv[1]
inflate = zlib.decompressobj()
deflate = zlib.compressobj(6, zlib.DEFLATED, 15, 8)
single = 0
with open(path, "rb") as f:
    f.read(8)
    while True:
        head = f.read(8)
        if len(head) < 8:
            break
        length, kind = struct.unpack(">I4s", head)
        data = f.read(length)
        f.read(4)
        if kind == b"IDAT":
            single += len(deflate.compress(inflate.decompress(data)))
single += len(deflate.flush())
size = os.path.getsize(path)
print(f"  PNG: {size} bytes; single stream at level 6: {single} bytes of image data "
      f"({size / single:.3f} x)")
PY
