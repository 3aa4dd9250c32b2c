#!/usr/bin/env bash
# Kills saves at random moments and checks what they leave: the file saved
# must always be one of the two complete contents the saver alternates
# between (never torn), and the temporary file a killed save leaves behind
# must be gone after the next save. Not part of ./test.sh: it takes a while
# and its moments are random.
#
#   scripts/kill-saves.sh [kills per kind]   (default 200)
set -euo pipefail
KOVRA_ROOT="$(cd "$(dirname "$0")/.." && pwd)"
. "$KOVRA_ROOT/scripts/setup.sh"

kills="${1:-200}"
kovra_configure build
cmake --build "$KOVRA_ROOT/build" -j "$(kovra_jobs)" --target kovra_save_loop >/dev/null
saver="$KOVRA_ROOT/build/fuzz/kovra_save_loop"
status=0
for kind in fractal palette registry; do
  folder="$(mktemp -d "${TMPDIR:-/tmp}/kovra-kill-XXXXXX")"
  "$saver" save "$kind" "$folder" 1
  torn=0 leftBehind=0 stayed=0
  for _ in $(seq 1 "$kills"); do
    "$saver" save "$kind" "$folder" &
    pid=$!
    sleep "$(printf "0.%03d" $(( RANDOM % 40 + 1 )))"
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    if ! temporaries=$("$saver" check "$kind" "$folder" 2>/dev/null); then
      torn=$((torn + 1))
    fi
    [ "${temporaries:-0}" -gt 0 ] && leftBehind=$((leftBehind + 1))
    # The next save (of another process) removes what the killed one left.
    "$saver" save "$kind" "$folder" 1
    after=$("$saver" check "$kind" "$folder" || echo 99)
    [ "$after" -gt 0 ] && stayed=$((stayed + 1))
  done
  echo "$kind: $kills kills, $torn torn files, $leftBehind left a temporary file, $stayed still there after the next save"
  [ "$torn" -eq 0 ] && [ "$stayed" -eq 0 ] || status=1
  rm -rf "$folder"
done
exit $status
