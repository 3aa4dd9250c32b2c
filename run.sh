#!/usr/bin/env bash
# Builds Kovra and starts it.
set -euo pipefail
KOVRA_ROOT="$(cd "$(dirname "$0")" && pwd)"
. "$KOVRA_ROOT/scripts/setup.sh"

kovra_install_missing qt6-qpa-plugins
kovra_configure build
cmake --build "$KOVRA_ROOT/build" -j "$(kovra_jobs)"
# Without a desktop session the toolkit would only abort; say what works instead.
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ] && [[ " $* " != *" -platform "* ]]; then
  echo "No desktop session (DISPLAY and WAYLAND_DISPLAY are not set): run ./test.sh for the tests, or build/tools/kovra-render/kovra-render --png out.png examples/mandelbrot.kvf for a picture." >&2
  exit 1
fi
if [ -x "$KOVRA_ROOT/build/app/kovra" ]; then
  exec "$KOVRA_ROOT/build/app/kovra" "$@"
fi
echo "Kovra is built, but the explorer's main window is not there yet."
