#!/usr/bin/env bash
# Makes docs/examples/*.png, the row of pictures at the top of the README:
# a few views of examples/ computed by kovra-render, each PNG recompressed so
# that it stays small.
set -euo pipefail
KOVRA_ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${KOVRA_PICTURES_BUILD:-$KOVRA_ROOT/build}"
cmake -S "$KOVRA_ROOT" -B "$BUILD" >/dev/null
cmake --build "$BUILD" -j "${KOVRA_JOBS:-4}" --target kovra-render
render="$BUILD/tools/kovra-render/kovra-render"
out="$KOVRA_ROOT/docs/examples"
examples="$KOVRA_ROOT/examples"
mkdir -p "$out"

# NAME VIEW [kovra-render options...]
picture() {
  local name="$1" view="$2"; shift 2
  "$render" "$@" --png "$out/$name.png" "$examples/$view"
  # Same pixels, deflated at the highest level.
  python3 - "$out/$name.png" <<'PY'
import struct, sys, zlib
path = sys.argv[1]
data = open(path, 'rb').read()
pos, chunks, idat = 8, [], b''
while pos < len(data):
    length, kind = struct.unpack('>I4s', data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + length]
    pos += 12 + length
    if kind == b'IDAT':
        idat += body
    elif kind != b'IEND':
        chunks.append((kind, body))
def chunk(kind, body):
    return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))
packed = zlib.compress(zlib.decompress(idat), 9)
with open(path, 'wb') as f:
    f.write(data[:8])
    for kind, body in chunks:
        f.write(chunk(kind, body))
    f.write(chunk(b'IDAT', packed) + chunk(b'IEND', b''))
PY
  echo "wrote $out/$name.png ($(stat -c %s "$out/$name.png") bytes)"
}

picture mandelbrot mandelbrot.kvf
picture julia julia.kvf --palette "$examples/ocean.kvp"
picture deep-fixed64 deep-fixed64.kvf --palette "$examples/fire.kvp"
picture spider spider.kvf --palette "$examples/rainbow-text.kvp"
picture manowar manowar.kvf
