#!/usr/bin/env bash
# Builds the normal, the address/undefined-behaviour sanitizer and the thread
# sanitizer configuration and runs every test of each.
set -euo pipefail
KOVRA_ROOT="$(cd "$(dirname "$0")" && pwd)"
. "$KOVRA_ROOT/scripts/setup.sh"

kovra_install_missing
jobs=$(kovra_jobs)
status=0
export ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1
# Any race report ends the test process and fails the test.
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$KOVRA_ROOT/tests/tsan.supp"
for config in "build:" "build-sanitize:-DKOVRA_SANITIZE=ON" "build-tsan:-DKOVRA_SANITIZE=thread"; do
  dir="${config%%:*}"; opts="${config#*:}"
  echo "== $dir"
  # The thread sanitizer of GCC 12 cannot lay out its shadow memory under
  # strong address randomisation (vm.mmap_rnd_bits above 28): its test
  # programs (also listed at build time) run without it where the system allows.
  runner=""
  if [ "$dir" = build-tsan ] && setarch "$(uname -m)" -R true 2>/dev/null; then
    runner="setarch $(uname -m) -R"
  fi
  kovra_configure "$dir" $opts
  $runner cmake --build "$KOVRA_ROOT/$dir" -j "$jobs"
  if ! (cd "$KOVRA_ROOT/$dir" && $runner ctest --output-on-failure -j "$jobs" --timeout 300); then
    status=1
  fi
done
# What `cmake --install` of the normal build puts in place, checked.
if ! "$KOVRA_ROOT/scripts/install-check.sh" "$KOVRA_ROOT/build"; then
  status=1
fi
exit $status
