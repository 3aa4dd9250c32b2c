#!/usr/bin/env bash
# Makes docs/dialog-*.png: every dialog as the offscreen desktop backend draws
# it, after the first calculation of a fresh start.
set -euo pipefail
KOVRA_ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${KOVRA_SCREENSHOT_BUILD:-$KOVRA_ROOT/build}"
cmake -S "$KOVRA_ROOT" -B "$BUILD" >/dev/null
cmake --build "$BUILD" -j "${KOVRA_JOBS:-4}" --target kovra_dialog_screenshots
QT_QPA_PLATFORM=offscreen "$BUILD/tests/dialogs/kovra_dialog_screenshots" "$KOVRA_ROOT/docs"
