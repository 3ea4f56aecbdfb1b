#!/usr/bin/env bash
# Builds everything and runs every test.
#   --sanitize   also builds the engine tests with the address and
#                undefined-behaviour sanitizers and runs them
#   --fuzz N     also runs each fuzz target for N seconds
# On CI (CI=true) the sanitizer build runs as well.
set -euo pipefail
cd "$(dirname "$0")/.."
sanitize=0
fuzz=0
while [ $# -gt 0 ]; do
  case "$1" in
    --sanitize) sanitize=1 ;;
    --fuzz) fuzz="$2"; shift ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
[ "${CI:-}" = "true" ] && sanitize=1

scripts/deps.sh
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

# The benchmarks are built with the tests, so that they keep compiling.
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDRUX_BENCH=ON >/dev/null
cmake --build build/test -j "$jobs"
(cd build/test && ctest --output-on-failure -j "$jobs")

# One more build of the engine with clang, the address and undefined-behaviour
# sanitizers and fuzzer instrumentation: it runs the engine tests under the
# sanitizers and gives the fuzz targets.
if [ "$sanitize" = 1 ] || [ "$fuzz" != 0 ]; then
  cmake -S . -B build/san -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
      -DDRUX_GUI=OFF -DDRUX_SANITIZE=ON -DDRUX_FUZZ=ON -DDRUX_TESTS="$([ "$sanitize" = 1 ] && echo ON || echo OFF)" >/dev/null
  targets=""
  [ "$sanitize" = 1 ] && targets="engine_tests"
  [ "$fuzz" != 0 ] && targets="$targets fuzz_targets"
  cmake --build build/san -j "$jobs" --target $targets
  if [ "$sanitize" = 1 ]; then
    (cd build/san && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -R engine_tests)
  fi
  if [ "$fuzz" != 0 ]; then
    # Each target should read at least target_rate inputs a second, or its
    # seconds find little; a loaded or small machine reads fewer, so only a
    # rate below min_rate (a reader that goes through files or hangs) fails.
    target_rate=1000
    min_rate=100
    slow=""
    for f in build/san/fuzz_*; do
      [ -x "$f" ] || continue
      name=$(basename "$f")
      # Every run starts from the seeds alone, so that its rate is measured
      # on the same inputs each time.
      corpus="build/san/corpus-$name"
      rm -rf "$corpus"
      mkdir -p "$corpus"
      seeds="fuzz/seeds/$name"
      [ -d "$seeds" ] || seeds=""
      log="build/san/$name.log"
      echo "Fuzzing $name for $fuzz s"
      "$f" -max_total_time="$fuzz" -rss_limit_mb=2048 -print_final_stats=1 "$corpus" $seeds 2>&1 | tee "$log"
      rate=$(sed -n 's/^stat::average_exec_per_sec: *\([0-9]*\).*/\1/p' "$log" | tail -1)
      echo "$name: ${rate:-0} inputs a second"
      [ "${rate:-0}" -ge "$target_rate" ] || echo "warning: $name reads fewer than $target_rate inputs a second" >&2
      [ "${rate:-0}" -ge "$min_rate" ] || slow="$slow $name"
    done
    if [ -n "$slow" ]; then
      echo "Fewer than $min_rate inputs a second:$slow" >&2
      exit 1
    fi
  fi
fi
