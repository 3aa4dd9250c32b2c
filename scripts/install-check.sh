#!/usr/bin/env bash
# Installs a build folder into a temporary DESTDIR and checks what landed: the
# desktop entry and the AppStream file validate, the file types are known to
# the desktop's MIME database, the manual pages format, the installed
# kovra-render renders an installed example as the built one does, the help
# document is found from the installed program's folder, also after the
# whole prefix has been moved, and the installed program opens the files it
# is given, hands them over from a second start and saves its settings when
# the session ends it. Last, the Debian package made from the same build is
# checked by lintian.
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

metainfo="$(cd "$prefix/share/metainfo" 2>/dev/null && ls -- *.metainfo.xml 2>/dev/null | head -1)"
expected="bin/kovra bin/kovra-render share/kovra/kovra.htm share/kovra/examples/mandelbrot.kvf
  share/kovra/examples/fire.kvp share/applications/kovra.desktop share/metainfo/${metainfo:-ID.metainfo.xml}
  share/mime/packages/kovra.xml share/man/man1/kovra.1.gz share/man/man1/kovra-render.1.gz
  share/doc/kovra/copyright share/doc/kovra/changelog.gz share/doc/kovra/README.md"
for size in 16 32 48 64 128 256; do
  expected="$expected share/icons/hicolor/${size}x${size}/apps/kovra.png"
  expected="$expected share/icons/hicolor/${size}x${size}/mimetypes/application-x-kovra-view.png"
  expected="$expected share/icons/hicolor/${size}x${size}/mimetypes/application-x-kovra-palette.png"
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
metainfo_valid() { # valid, and without a warning even in the pedantic reading
  local said
  said="$(appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$metainfo" 2>&1)" || { echo "$said"; return 1; }
  ! printf '%s\n' "$said" | grep -E '^[EW]: ' || return 1
  grep -q "<id>$(basename "$metainfo" .metainfo.xml)</id>" "$prefix/share/metainfo/$metainfo"
}
check "appstreamcli validate without warnings" metainfo_valid

versions_agree() { # one version: the programs', the manual pages', the AppStream release's
  local version
  version="$("$prefix/bin/kovra-render" --version)"
  version="${version#kovra-render }"
  [[ "$("$prefix/bin/kovra" --version)" == "Kovra $version "* ]] &&
    zcat "$prefix/share/man/man1/kovra.1.gz" | head -1 | grep -qF "\"Kovra $version\"" &&
    zcat "$prefix/share/man/man1/kovra-render.1.gz" | head -1 | grep -qF "\"Kovra $version\"" &&
    grep -qF "<release version=\"$version\"" "$prefix/share/metainfo/$metainfo" &&
    zcat "$prefix/share/doc/kovra/changelog.gz" | head -1 | grep -qF "kovra ($version)" ||
    { echo "  version $version is not everywhere"; return 1; }
}
check "one version in the programs, the manual pages, the AppStream file and the changelog" versions_agree

readme_without_pictures() {
  ! grep -nE '<img|\]\(docs/[^)]*\.png\)' "$prefix/share/doc/kovra/README.md"
}
check "the installed README shows no pictures that are not installed" readme_without_pictures

# The desktop's MIME database built from the installed tree alone: the types
# by name and, for files without the extension, by their first bytes.
mime_types_known() {
  local file want got failed=0
  XDG_DATA_DIRS="$prefix/share" update-mime-database "$prefix/share/mime" || return 1
  mkdir -p "$stage/mime" "$stage/no-home"
  cp "$prefix/share/kovra/examples/julia.kvf" "$stage/mime/julia.kvf"
  cp "$prefix/share/kovra/examples/julia.kvf" "$stage/mime/view"
  cp "$prefix/share/kovra/examples/fire.kvp" "$stage/mime/fire.kvp"
  cp "$prefix/share/kovra/examples/fire.kvp" "$stage/mime/binary-palette"
  cp "$prefix/share/kovra/examples/rainbow-text.kvp" "$stage/mime/rainbow-text.kvp"
  cp "$prefix/share/kovra/examples/rainbow-text.kvp" "$stage/mime/text-palette"
  for file in julia.kvf:view view:view fire.kvp:palette binary-palette:palette rainbow-text.kvp:palette \
              text-palette:palette; do
    want="application/x-kovra-${file#*:}"
    got="$(XDG_CURRENT_DESKTOP=GNOME XDG_DATA_HOME="$stage/no-home" XDG_DATA_DIRS="$prefix/share:/usr/share" \
           xdg-mime query filetype "$stage/mime/${file%%:*}" 2>&1)"
    [ "$got" = "$want" ] || { echo "  ${file%%:*}: $got, not $want"; failed=1; }
  done
  return $failed
}
check "xdg-mime names Kovra's types for a view and both palette forms" mime_types_known
desktop_entry_takes_files() {
  grep -q '^MimeType=application/x-kovra-view;application/x-kovra-palette;$' "$prefix/share/applications/kovra.desktop" &&
    grep -q '^Exec=kovra %F$' "$prefix/share/applications/kovra.desktop"
}
check "the desktop entry names both types and takes files" desktop_entry_takes_files

manual_formats() {
  local page warnings
  for page in kovra kovra-render; do
    warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/$page.1.gz" 2>&1 >/dev/null)"
    [ -z "$warnings" ] || { echo "$warnings"; return 1; }
    LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$prefix/share/man/man1/$page.1.gz" 2>/dev/null | grep -q "^NAME" || return 1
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

examples_commands_work() { # the renderer's commands of the installed examples' README, run where it lies
  local line ran=0
  mkdir -p "$stage/home"
  while IFS= read -r line; do
    ran=1
    (cd "$prefix/share/kovra/examples" && HOME="$stage/home" PATH="$prefix/bin:$PATH" bash -c "$line") ||
      { echo "  failed: $line"; return 1; }
  done < <(sed -n 's/^    \(kovra-render .*\)$/\1/p' "$prefix/share/kovra/examples/README.md")
  [ "$ran" -eq 1 ] && [ -n "$(ls "$stage/home")" ] || { echo "  no command ran or wrote"; return 1; }
}
check "the installed examples' commands work in their folder" examples_commands_work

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

  help_without_display() {
    local said status=0
    said="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/kovra" --help 2>&1 </dev/null)" || status=$?
    [ "$status" -eq 0 ] && [[ "$said" == "Usage: kovra "* ]] || { echo "  status $status: $said"; return 1; }
  }
  check "installed kovra --help answers without a desktop session" help_without_display

  # The program on a virtual X display, driven as a user would: started with
  # a palette and a view, it shows the view (Save, offered only once a view
  # is shown, writes the file's very bytes); a second start hands its palette
  # over and ends; the end of the session (SIGTERM) saves the settings, in a
  # folder of the user's alone, naming the palette loaded last.
  opens_files_on_a_display() {
    local session="$stage/session" examples="$prefix/share/kovra/examples" status=0
    mkdir -p "$session/runtime"
    chmod 700 "$session/runtime"
    cat >"$session/run.sh" <<'SESSION'
set -u
session="$1" program="$2" examples="$3"
export XDG_RUNTIME_DIR="$session/runtime" KOVRA_REGISTRY="$session/config/kovra/registry.reg"
unset KOVRA_INSTANCE QT_QPA_PLATFORM WAYLAND_DISPLAY
"$program" "$examples/fire.kvp" "$examples/julia.kvf" 2>"$session/first.err" &
first=$!
window="$(timeout 20 xdotool search --sync --name '^Kovra$' | head -1)"
[ -n "$window" ] || { echo "  no window"; kill -KILL $first; exit 1; }
chooser=""
for attempt in $(seq 80); do
  xdotool windowfocus --sync "$window" 2>/dev/null
  xdotool key ctrl+s
  sleep 0.25
  chooser="$(xdotool search --name '^Save File As$' | head -1)"
  [ -n "$chooser" ] && break
done
[ -n "$chooser" ] || { echo "  Save was never offered: no view shown"; kill -KILL $first; exit 1; }
sleep 0.3
xdotool type --delay 5 "$session/saved.kvf"
xdotool key Return
for attempt in $(seq 100); do [ -s "$session/saved.kvf" ] && break; sleep 0.1; done
timeout 20 "$program" "$examples/ocean.kvp" 2>"$session/second.err"
echo "second start: $?" >"$session/second.status"
sleep 0.5
kill -TERM $first
wait $first
echo "first: $?" >"$session/first.status"
SESSION
    timeout 90 xvfb-run -a bash "$session/run.sh" "$session" "$prefix/bin/kovra" "$examples" || status=$?
    [ "$status" -eq 0 ] || { echo "  session status $status"; cat "$session"/*.err 2>/dev/null; return 1; }
    cmp -s "$session/saved.kvf" "$examples/julia.kvf" || { echo "  the saved view is not julia.kvf"; return 1; }
    [ "$(cat "$session/second.status")" = "second start: 0" ] && [ "$(cat "$session/first.status")" = "first: 0" ] ||
      { cat "$session"/*.status; return 1; }
    grep -qxF "\"palette\"=\"$examples/ocean.kvp\"" "$session/config/kovra/registry.reg" ||
      { echo "  registry:"; cat "$session/config/kovra/registry.reg"; return 1; }
    [ "$(stat -c %a "$session/config/kovra")" = 700 ] && [ "$(stat -c %a "$session/config")" = 700 ] ||
      { echo "  settings folders: $(stat -c '%a %n' "$session/config" "$session/config/kovra")"; return 1; }
  }
  check "installed kovra opens its files, takes a second start's and saves its settings on SIGTERM" opens_files_on_a_display
fi

# The Debian package of the same build: lintian reports no error and no
# warning (its overrides, if any, say why in the package).
package_clean() {
  local said deb
  (cd "$BUILD" && cpack -G DEB -B "$stage/package" >"$stage/cpack.log" 2>&1) || { tail -5 "$stage/cpack.log"; return 1; }
  deb="$(ls "$stage"/package/kovra_*.deb | head -1)"
  said="$(lintian --tag-display-limit 0 "$deb" 2>&1 | grep -v '^running with root privileges')"
  ! printf '%s\n' "$said" | grep -E '^[EW]: ' || return 1
  dpkg-deb --field "$deb" Depends | grep -q 'qt6-wayland' || { echo "  no qt6-wayland in Depends"; return 1; }
  [ -z "$(dpkg-deb --field "$deb" Recommends)" ] || { echo "  Recommends: $(dpkg-deb --field "$deb" Recommends)"; return 1; }
}
check "lintian finds no error and no warning in the package" package_clean

if [ "$failed" -ne 0 ]; then
  echo "install check: $failed of $checks checks failed"
  exit 1
fi
echo "install check: all $checks checks passed"
