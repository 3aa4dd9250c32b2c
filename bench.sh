#!/usr/bin/env bash
# Builds the release configuration and runs the benchmarks.
set -euo pipefail
KOVRA_ROOT="$(cd "$(dirname "$0")" && pwd)"
. "$KOVRA_ROOT/scripts/setup.sh"

kovra_install_missing
kovra_configure build-release -DCMAKE_BUILD_TYPE=Release -DKOVRA_BUILD_TESTS=OFF -DKOVRA_BUILD_BENCH=ON
cmake --build "$KOVRA_ROOT/build-release" -j "$(kovra_jobs)" --target kovra_bench
exec "$KOVRA_ROOT/build-release/bench/kovra_bench" "$@"
