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

cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/test -j "$jobs"
(cd build/test && ctest --output-on-failure -j "$jobs")

if [ "$sanitize" = 1 ]; then
  cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDRUX_GUI=OFF -DDRUX_SANITIZE=ON >/dev/null
  cmake --build build/asan -j "$jobs" --target engine_tests
  (cd build/asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -R engine_tests)
fi

if [ "$fuzz" != 0 ]; then
  CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDRUX_GUI=OFF \
      -DDRUX_TESTS=OFF -DDRUX_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ >/dev/null
  cmake --build build/fuzz -j "$jobs"
  for f in build/fuzz/fuzz_*; do
    [ -x "$f" ] || continue
    corpus="build/fuzz/corpus-$(basename "$f")"
    mkdir -p "$corpus"
    seeds="fuzz/seeds/$(basename "$f")"
    [ -d "$seeds" ] || seeds=""
    echo "Fuzzing $(basename "$f") for $fuzz s"
    "$f" -max_total_time="$fuzz" -rss_limit_mb=2048 "$corpus" $seeds
  done
fi
