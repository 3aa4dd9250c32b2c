#!/usr/bin/env bash
# Builds the normal and the sanitizer configuration and runs every test of both.
set -euo pipefail
KOVRA_ROOT="$(cd "$(dirname "$0")" && pwd)"
. "$KOVRA_ROOT/scripts/setup.sh"

kovra_install_missing
jobs=$(kovra_jobs)
status=0
for config in "build:" "build-sanitize:-DKOVRA_SANITIZE=ON"; do
  dir="${config%%:*}"; opts="${config#*:}"
  echo "== $dir"
  kovra_configure "$dir" $opts
  cmake --build "$KOVRA_ROOT/$dir" -j "$jobs"
  export ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1
  if ! (cd "$KOVRA_ROOT/$dir" && ctest --output-on-failure -j "$jobs" --timeout 300); then
    status=1
  fi
done
# What `cmake --install` of the normal build puts in place, checked.
if ! "$KOVRA_ROOT/scripts/install-check.sh" "$KOVRA_ROOT/build"; then
  status=1
fi
exit $status
