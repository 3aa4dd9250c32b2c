#!/usr/bin/env bash
# Builds Kovra and starts it.
set -euo pipefail
KOVRA_ROOT="$(cd "$(dirname "$0")" && pwd)"
. "$KOVRA_ROOT/scripts/setup.sh"

kovra_install_missing qt6-qpa-plugins
kovra_configure build
cmake --build "$KOVRA_ROOT/build" -j "$(kovra_jobs)"
if [ -x "$KOVRA_ROOT/build/app/kovra" ]; then
  exec "$KOVRA_ROOT/build/app/kovra" "$@"
fi
echo "Kovra is built, but the explorer's main window is not there yet."
