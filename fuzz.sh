#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang's libFuzzer (with AddressSanitizer
# and UndefinedBehaviorSanitizer) in build-fuzz/ and runs each for the given
# number of seconds (default 60), all at once, with the given number of
# processes per target (default 1) that share the target's corpus folder.
#
#   ./fuzz.sh [seconds] [processes]
#
# KOVRA_FUZZ_TARGETS (default: all four) names the targets to run.
# New inputs go to build-fuzz/corpus/<target>/ (the seeds in fuzz/corpus/ are
# read, not changed); a finding is written to build-fuzz/findings/<target>/
# and makes the script fail. To keep a finding as a regression seed, copy it
# into fuzz/corpus/<target>/: ./test.sh replays those with the normal compiler.
set -euo pipefail
KOVRA_ROOT="$(cd "$(dirname "$0")" && pwd)"
. "$KOVRA_ROOT/scripts/setup.sh"

seconds="${1:-60}"
processes="${2:-1}"
kovra_install_missing clang
# libFuzzer's runtime comes in clang's runtime package, which clang only
# recommends: installed without recommendations, it is missing.
if [ ! -f "$(clang++ -print-file-name=libclang_rt.fuzzer-x86_64.a)" ]; then
  kovra_install_missing "libclang-rt-$(clang++ -dumpversion | cut -d. -f1)-dev"
fi

dir="$KOVRA_ROOT/build-fuzz"
flags="-fsanitize=fuzzer-no-link,address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer"
kovra_configure build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DKOVRA_FUZZ=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS="$flags"
targets="${KOVRA_FUZZ_TARGETS:-fractal_file palette_file registry_file settings}"
build_targets=""
for t in $targets; do build_targets="$build_targets fuzz_$t"; done
cmake --build "$dir" -j "$(kovra_jobs)" --target $build_targets

export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1
status=0
pids=""
for t in $targets; do
  mkdir -p "$dir/corpus/$t" "$dir/findings/$t" "$dir/logs"
  rm -f "$dir/logs/$t".*.log
  options="-max_total_time=$seconds -print_final_stats=1 -timeout=10 -artifact_prefix=$dir/findings/$t/"
  case "$t" in
    registry_file|settings) options="$options -max_len=12000 -dict=$KOVRA_ROOT/fuzz/registry.dict" ;;
    *) options="$options -max_len=2048" ;;
  esac
  for p in $(seq 1 "$processes"); do
    (cd "$dir" && exec "$dir/fuzz/fuzz_$t" $options "$dir/corpus/$t" "$KOVRA_ROOT/fuzz/corpus/$t" \
       >"$dir/logs/$t.$p.log" 2>&1) &
    pids="$pids $!"
  done
done
for pid in $pids; do
  wait "$pid" || status=1
done
for t in $targets; do
  runs=$(cat "$dir/logs/$t".*.log | grep -o 'stat::number_of_executed_units: *[0-9]*' |
         grep -o '[0-9]*$' | awk '{ n += $1 } END { print n + 0 }')
  findings=$(find "$dir/findings/$t" -type f | wc -l)
  echo "$t: $runs executions in $processes process(es), $findings findings (logs: build-fuzz/logs/$t.*.log)"
  [ "$findings" -eq 0 ] || status=1
done
exit $status
