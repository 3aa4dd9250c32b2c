#!/usr/bin/env bash
# Installs a build folder into a temporary DESTDIR and checks what landed: the
# desktop entry and the AppStream file validate, the manual pages format, the
# installed kovra-render renders an installed example as the built one does,
# and the help document is found from the installed program's folder, also
# after the whole prefix has been moved.
#   scripts/install-check.sh [BUILD_FOLDER]     (default: build)
set -euo pipefail
KOVRA_ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$(cd "${1:-$KOVRA_ROOT/build}" && pwd)"

stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
failed=0
checks=0
check() { # check DESCRIPTION COMMAND...
  local what="$1"; shift
  checks=$((checks + 1))
  if "$@"; then
    echo "ok: $what"
  else
    echo "FAILED: $what"
    failed=$((failed + 1))
  fi
}

DESTDIR="$stage" cmake --install "$BUILD" --prefix /usr >/dev/null
prefix="$stage/usr"
echo "== installed into a temporary DESTDIR:"
(cd "$stage" && find . -type f -o -type l | sed 's|^\./|/|' | sort)

expected="bin/kovra bin/kovra-render share/kovra/kovra.htm share/kovra/examples/mandelbrot.kvf
  share/kovra/examples/fire.kvp share/applications/kovra.desktop share/metainfo/org.example.kovra.metainfo.xml
  share/man/man1/kovra.1 share/man/man1/kovra-render.1 share/doc/kovra/copyright"
for size in 16 32 48 64 128 256; do
  expected="$expected share/icons/hicolor/${size}x${size}/apps/kovra.png"
done
all_there() {
  local file missing=0
  for file in $expected; do
    [ -f "$prefix/$file" ] || { echo "  missing: /usr/$file"; missing=1; }
  done
  return $missing
}
check "every file in its place" all_there

icon_sizes() { # the width and height in each PNG's header
  local size header
  for size in 16 32 48 64 128 256; do
    header="$(od -An -tu1 -j12 -N12 "$prefix/share/icons/hicolor/${size}x${size}/apps/kovra.png" | tr -s ' ')"
    [ "$header" = " 73 72 68 82 0 0 $((size >> 8)) $((size & 255)) 0 0 $((size >> 8)) $((size & 255))" ] ||
      { echo "  ${size}x${size}: header$header"; return 1; }
  done
}
check "icons are PNGs of their sizes" icon_sizes
check "desktop-file-validate" desktop-file-validate "$prefix/share/applications/kovra.desktop"
check "appstreamcli validate" appstreamcli validate --no-net "$prefix/share/metainfo/org.example.kovra.metainfo.xml"

manual_formats() {
  local page warnings
  for page in kovra kovra-render; do
    warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/$page.1" 2>&1 >/dev/null)"
    [ -z "$warnings" ] || { echo "$warnings"; return 1; }
    LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$prefix/share/man/man1/$page.1" 2>/dev/null | grep -q "^NAME" || return 1
  done
}
check "manual pages format without warnings" manual_formats

renders_installed_example() {
  "$prefix/bin/kovra-render" --counts "$stage/installed.counts" --png "$stage/installed.png" \
    "$prefix/share/kovra/examples/mandelbrot.kvf" || return 1
  "$BUILD/tools/kovra-render/kovra-render" --counts "$stage/built.counts" --png "$stage/built.png" \
    "$KOVRA_ROOT/examples/mandelbrot.kvf" || return 1
  [ "$(stat -c %s "$stage/installed.counts")" -eq 115200 ] &&
    cmp -s "$stage/installed.counts" "$stage/built.counts" && cmp -s "$stage/installed.png" "$stage/built.png"
}
check "installed kovra-render renders an installed example as the built one" renders_installed_example

if [ -x "$prefix/bin/kovra" ] && [ -x "$BUILD/kovra-help-lookup" ]; then
  # The lookup beside the installed program finds what it would open; no
  # variable may point it elsewhere.
  help_found_from() { # help_found_from PREFIX
    local shown
    cp "$BUILD/kovra-help-lookup" "$1/bin/"
    shown="$(env -u KOVRA_HELP -u KOVRA_SOURCE_DIR QT_QPA_PLATFORM=offscreen "$1/bin/kovra-help-lookup")"
    rm -f "$1/bin/kovra-help-lookup"
    [ "$shown" = "file://$1/share/kovra/kovra.htm#main" ] || { echo "  opens: $shown"; return 1; }
  }
  check "installed program finds its help document" help_found_from "$prefix"
  mkdir -p "$stage/moved"
  mv "$prefix" "$stage/moved/opt-kovra"
  check "a moved prefix still finds the help document" help_found_from "$stage/moved/opt-kovra"
  mv "$stage/moved/opt-kovra" "$prefix"

  no_desktop_message() {
    local said status=0
    said="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/kovra" 2>&1 </dev/null)" || status=$?
    [ "$status" -eq 1 ] && [ "$(printf '%s\n' "$said" | wc -l)" -eq 1 ] && [[ "$said" == *"desktop session"* ]] ||
      { echo "  status $status: $said"; return 1; }
  }
  check "installed kovra without a desktop session says so in one line" no_desktop_message
fi

if [ "$failed" -ne 0 ]; then
  echo "install check: $failed of $checks checks failed"
  exit 1
fi
echo "install check: all $checks checks passed"
