#!/usr/bin/env bash
# Makes docs/main-window.png: the main window after a calculation, drawn by
# the offscreen desktop backend.
set -euo pipefail
KOVRA_ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${KOVRA_SCREENSHOT_BUILD:-$KOVRA_ROOT/build}"
cmake -S "$KOVRA_ROOT" -B "$BUILD" >/dev/null
cmake --build "$BUILD" -j "${KOVRA_JOBS:-4}" --target kovra_screenshot
QT_QPA_PLATFORM=offscreen "$BUILD/tests/app/kovra_screenshot" "$KOVRA_ROOT/docs/main-window.png"
echo "wrote $KOVRA_ROOT/docs/main-window.png"
