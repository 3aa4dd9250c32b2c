#!/usr/bin/env bash
# Builds the release configuration and runs the benchmarks: the engine and
# the renderer (arguments go to Google Benchmark), then the user interface's
# part of a calculation on the offscreen desktop.
set -euo pipefail
KOVRA_ROOT="$(cd "$(dirname "$0")" && pwd)"
. "$KOVRA_ROOT/scripts/setup.sh"

kovra_install_missing
kovra_configure build-release -DCMAKE_BUILD_TYPE=Release -DKOVRA_BUILD_TESTS=OFF -DKOVRA_BUILD_BENCH=ON
targets=(kovra_bench)
# grep reads the whole list: -q would end the pipe early and fail it under pipefail.
if cmake --build "$KOVRA_ROOT/build-release" --target help | grep kovra_gui_bench >/dev/null; then
  targets+=(kovra_gui_bench)
fi
cmake --build "$KOVRA_ROOT/build-release" -j "$(kovra_jobs)" --target "${targets[@]}"
"$KOVRA_ROOT/build-release/bench/kovra_bench" "$@"
if [[ -x "$KOVRA_ROOT/build-release/bench/kovra_gui_bench" ]]; then
  QT_QPA_PLATFORM=offscreen "$KOVRA_ROOT/build-release/bench/kovra_gui_bench"
fi
