#!/usr/bin/env bash
# Builds everything and runs every test.
#   --sanitize   builds everything (the program, both test programs, the
#                benchmarks and the fuzz targets) once, with clang and the
#                address and undefined-behaviour sanitizers, and runs every
#                test there, instead of the plain GCC build, then plays
#                the random walk of a user's commands in the main window
#                (tests/app/qt/walk/) for a minute
#   --fuzz N     also runs each fuzz target for N seconds
#   -j N         builds and runs tests N at a time (by default
#                CMAKE_BUILD_PARALLEL_LEVEL when set, else every core)
# On CI (CI=true) the sanitizer build is the one made.
# Every phase prints its time when it ends, and the run ends with the list.
set -euo pipefail
cd "$(dirname "$0")/.."
sanitize=0
fuzz=0
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
while [ $# -gt 0 ]; do
  case "$1" in
    --sanitize) sanitize=1 ;;
    --fuzz) fuzz="$2"; shift ;;
    -j) jobs="$2"; shift ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
[ "${CI:-}" = "true" ] && sanitize=1

phases=""
run_start=$(date +%s)
# phase NAME COMMAND...: runs the command and reports how long it took.
phase() {
  local name="$1"; shift
  local start=$(date +%s)
  echo "== $name"
  "$@"
  local took=$(( $(date +%s) - start ))
  echo "== $name: ${took} s"
  phases="${phases}$(printf '%6d s  %s' "$took" "$name")"$'\n'
}
report_phases() {
  echo "== Time of each phase"
  printf '%s' "$phases"
  printf '%6d s  %s\n' $(( $(date +%s) - run_start )) "in all"
}
trap report_phases EXIT

phase "packages" scripts/deps.sh
export QT_QPA_PLATFORM=offscreen
# The lld linker links the large test programs in a fraction of the time of
# the default one.
linker="-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld"

if [ "$sanitize" = 0 ]; then
  # The plain build: GCC, optimised, without debugging information (nothing
  # here reads it). The benchmarks are built with the tests, so that they
  # keep compiling.
  phase "configure (GCC)" cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" "$linker" -DDRUX_BENCH=ON -DDRUX_TEST_SHARDS="$jobs" >/dev/null
  phase "build (GCC)" cmake --build build/test -j "$jobs"
  phase "tests (GCC)" bash -c "cd build/test && ctest --output-on-failure -j $jobs"
  # The calculation benchmarks once each, for their results guard: every
  # frame's results file against its reference (bench/README.md).
  phase "benchmark results (GCC)" build/test/drux_bench \
      --benchmark_filter='BM_CalculateRun|BM_CalculateScale|BM_CalculateGrowth' --benchmark_min_time=0.001
  # Again on the kernels' plain paths, which a processor without vector
  # lanes takes: the same results.
  phase "benchmark results, plain lanes (GCC)" env DRUX_VECTOR_LANES=plain build/test/drux_bench \
      --benchmark_filter='BM_CalculateRun|BM_CalculateScale' --benchmark_min_time=0.001
fi

# The fuzzing (--fuzz): the targets run side by side, fuzz_jobs at a time,
# as many as there are cores (the cores the walks leave when it runs beside
# them): each has its core and its seconds, so its rate is what it would
# read alone, and the fuzzing takes the seconds of one target per round.
targets=()
fuzz_jobs="$jobs"
fuzz_status=0
fuzzed=0
# The fuzz targets of the sanitizer build, once it is built.
find_targets() {
  targets=()
  local f
  # (An if, not "&&": the targets' logs match the pattern too, and the
  # function's status would be the last test's, ending the script under
  # set -e once the logs are there.)
  for f in build/san/fuzz_*; do
    if [ -x "$f" ] && [ -f "$f" ]; then targets+=("$f"); fi
  done
}
# fuzz_one TARGET: one target's run from its seeds, its output in its log.
fuzz_one() {
  local f="$1" name corpus seeds log
  name=$(basename "$f")
  # Every run starts from the seeds alone, so that its rate is measured
  # on the same inputs each time.
  corpus="build/san/corpus-$name"
  rm -rf "$corpus"
  mkdir -p "$corpus"
  seeds="fuzz/seeds/$name"
  [ -d "$seeds" ] || seeds=""
  log="build/san/$name.log"
  # The entropic schedule keeps a count for every feature an input reaches;
  # a frame file reaches some 30,000, and in a run this short the counting
  # took two thirds of the time and made the rate swing between 22 and 114
  # inputs a second from one random seed to the next, for no more coverage
  # at the end than the plain schedule (measured on fuzz_frame_file). The
  # plain schedule leaves the rate to the reader.
  "$f" -entropic=0 -max_total_time=$fuzz -rss_limit_mb=2048 -print_final_stats=1 "$corpus" $seeds >"$log" 2>&1
}
fuzz_all() {
  local i=0 failed=0 pids=() f
  for f in "${targets[@]}"; do
    fuzz_one "$f" &
    pids+=($!)
    i=$(( i + 1 ))
    if [ $(( i % fuzz_jobs )) -eq 0 ]; then
      for p in "${pids[@]}"; do wait "$p" || failed=1; done
      pids=()
    fi
  done
  for p in "${pids[@]}"; do wait "$p" || failed=1; done
  return $failed
}

# The clang build with the address and undefined-behaviour sanitizers and
# the fuzzer's coverage in the engine. With --sanitize it is the build of
# everything, and every test runs there: the engine tests split into
# processes over the cores, the window tests, the layer checks; the
# benchmarks are compiled. For fuzzing alone it builds only the fuzz targets.
# Line tables are enough for the sanitizers' reports, and -O1 is what they
# are meant to run at. Its programs share the engine and the window side as
# shared libraries (CMakeLists.txt says why), linked by lld as well.
if [ "$sanitize" = 1 ] || [ "$fuzz" != 0 ]; then
  # Under the sanitizers the window tests took some 250 s a process in two
  # processes, and each engine shard 60 to 100 s, on a busy machine: each
  # program is split into at least eight processes, so that no process
  # runs minutes alone at the end of the phase while the other cores wait
  # (more on a machine of more cores).
  san_shards=$(( jobs * 2 > 8 ? jobs * 2 : 8 ))
  san_gui_shards=$(( jobs > 8 ? jobs : 8 ))
  phase "configure (clang, sanitizers)" cmake -S . -B build/san -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" "$linker" \
      -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=lld -DDRUX_SHARED_LIBS=ON \
      -DDRUX_SANITIZE=ON -DDRUX_FUZZ=ON -DDRUX_TEST_SHARDS=$san_shards -DDRUX_GUI_TEST_SHARDS=$san_gui_shards \
      -DDRUX_GUI="$([ "$sanitize" = 1 ] && echo ON || echo OFF)" \
      -DDRUX_TESTS="$([ "$sanitize" = 1 ] && echo ON || echo OFF)" \
      -DDRUX_BENCH="$([ "$sanitize" = 1 ] && echo ON || echo OFF)" >/dev/null
  if [ "$sanitize" = 1 ]; then
    phase "build (clang, sanitizers)" cmake --build build/san -j "$jobs"
    phase "tests (clang, sanitizers)" bash -c "cd build/san && ASAN_OPTIONS=detect_leaks=1 \
        UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $jobs"
    # The random walk of a user's commands in the main window: a fixed seed
    # and one from the date, side by side, each for walk_seconds; a fault,
    # a signal or a sanitizer's report fails the run with the seed and the
    # walk's last 50 steps.
    walk_seconds=60
    # The replays' walks, six side by side on a machine kept busy, each as
    # long as fits beside the walks' minute in this build (some 500 steps);
    # the plain build's window tests replay 2000 steps of each seed.
    replay_steps=500
    # The leak reports name every frame: a library unloaded before the
    # report leaves its frames as "<unknown module>", so the walk runs with
    # dlclose made a no-op (build/san/libdrux_keep_loaded.so preloaded).
    # (The slower unwinder of fast_unwind_on_malloc=0 would name them too,
    # but deadlocks in the GL driver's code generator, whose allocations it
    # unwinds while the unwinder's own lock is held: the 3D view hangs.)
    # A leak is judged by scripts/check_leaks.py against the outside
    # libraries listed in tests/app/qt/walk/outside_leaks.txt: a leak with
    # an unnamed frame or with a frame of ours fails the walk, even reached
    # through a listed library (the sanitizer's own suppressions would let
    # that one pass).
    # Every frame of a report names its module (a frame of a library with
    # debugging information would otherwise name its source file only).
    walk_asan='detect_leaks=1:stack_trace_format="    #%n %p in %f %S (%m+%o)"'
    walk_preload="$PWD/build/san/libdrux_keep_loaded.so"
    # A walk under an X display (QT_QPA_PLATFORM=xcb with DISPLAY) reaches
    # libdbus, which has no frame pointers: the fast unwinder leaves its
    # leak's stack ending in a frame it cannot place. There the slower
    # unwinder names every frame, with the software GL driver that generates
    # no code (softpipe, no LLVM for the vertex stages), so the 3D view
    # cannot deadlock it; the walk plays about a third of the steps.
    walk_env=()
    if [ "${QT_QPA_PLATFORM:-offscreen}" = xcb ]; then
      walk_asan="$walk_asan:fast_unwind_on_malloc=0"
      walk_env=(GALLIUM_DRIVER=softpipe DRAW_USE_LLVM=0)
    fi
    walk_one() {
      local seed="$1" log="build/san/walk-$1.log" out="build/san/walk-$1.out" rc=0 leaks=0
      rm -f "$log"
      # The walk stops starting steps after its seconds; the limit here is
      # for a step that never ends.
      env "${walk_env[@]}" ASAN_OPTIONS="$walk_asan" LSAN_OPTIONS=exitcode=23 UBSAN_OPTIONS=print_stacktrace=1 \
        LD_PRELOAD="$walk_preload" timeout $(( walk_seconds + 240 )) build/san/drux_walk --seed "$seed" --seconds "$walk_seconds" \
        --log "$log" >"$out" 2>&1 || rc=$?
      if grep -q 'ERROR: LeakSanitizer' "$out"; then
        python3 scripts/check_leaks.py tests/app/qt/walk/outside_leaks.txt "$out" "$PWD" >"$out.leaks" || leaks=1
        # Leaks the check allowed end the program with the leak exit code
        # and nothing else.
        [ "$leaks" = 0 ] && [ "$rc" = 23 ] && rc=0
      fi
      if [ "$rc" != 0 ] || [ "$leaks" != 0 ] || grep -q 'ERROR: AddressSanitizer\|runtime error:' "$out" ||
         grep -v 'SUMMARY: AddressSanitizer: [0-9]* byte(s) leaked' "$out" | grep -q 'SUMMARY: '; then
        echo "== The random walk of seed $seed failed (exit $rc); its output:" >&2
        tail -n 200 "$out" >&2
        [ -f "$out.leaks" ] && cat "$out.leaks" >&2
        # The steps up to the one it failed in play the walk again.
        local last
        last=$(grep -oE '^[0-9]+ ' "$log" | tail -n 1 | tr -d ' ')
        echo "== Its last 50 steps (replay: build/san/drux_walk --seed $seed --steps ${last:-1} --log walk.log):" >&2
        tail -n 50 "$log" >&2
        return 1
      fi
      tail -n 1 "$out"
    }
    # Beside the walks: three seeds each walked twice by processes of their
    # own on a machine kept busy, their step lists compared whole (the walks
    # above check the leaks; these check that a seed replays).
    walk_replays() {
      local out=build/san/walk-replays.out
      if ! ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 DRUX_WALK_REPLAY_STEPS=$replay_steps \
          build/san/gui_tests --gtest_filter=RandomWalk.ASeedPlaysTheSameStepsAgainWithoutAFault >"$out" 2>&1; then
        echo "== The walk's replays failed; their output:" >&2
        tail -n 100 "$out" >&2
        return 1
      fi
      grep -E '^\[  (PASSED|FAILED) ' "$out" | head -n 1
    }
    walk_both() {
      local fixed=85 dated
      dated=$(date -u +%Y%m%d)
      echo "walk seeds: $fixed (fixed) and $dated (from the date); replays of $replay_steps steps"
      local failed=0 a b c
      walk_one "$fixed" & a=$!
      walk_one "$dated" & b=$!
      walk_replays & c=$!
      wait "$a" || failed=1
      wait "$b" || failed=1
      wait "$c" || failed=1
      return $failed
    }
    # Where the cores allow, the fuzzing runs beside the walks: the walks
    # take three processes, and the fuzz targets the other cores, at least
    # three, each target its core and its seconds as before.
    walk_and_fuzz() {
      local w f walk_rc=0
      find_targets
      walk_both & w=$!
      fuzz_all & f=$!
      wait "$f" || fuzz_status=1
      wait "$w" || walk_rc=1
      fuzzed=1
      return $walk_rc
    }
    if [ "$fuzz" != 0 ] && [ "$jobs" -ge 6 ]; then
      fuzz_jobs=$(( jobs - 3 ))
      phase "random walk (clang, sanitizers, ${walk_seconds} s) beside fuzzing, $fuzz_jobs targets at a time, $fuzz s each" walk_and_fuzz
    else
      phase "random walk (clang, sanitizers, ${walk_seconds} s)" walk_both
    fi
  else
    phase "build (fuzz targets)" cmake --build build/san -j "$jobs" --target fuzz_targets
  fi
fi

if [ "$fuzz" != 0 ]; then
  # Each target should read at least target_rate inputs a second, or its
  # seconds find little; a loaded or small machine reads fewer, so only a
  # rate below min_rate (a reader that goes through files or hangs) fails.
  target_rate=1000
  min_rate=100
  slow=""
  find_targets
  if [ "$fuzzed" = 0 ]; then
    phase "fuzzing ${#targets[@]} targets, $fuzz_jobs at a time, $fuzz s each" fuzz_all || fuzz_status=$?
  fi
  for f in "${targets[@]}"; do
    name=$(basename "$f")
    log="build/san/$name.log"
    echo "== $name"
    # A finding's report in full; of a clean run its final statistics.
    if grep -q 'ERROR: \|SUMMARY: ' "$log"; then cat "$log"; else tail -n 12 "$log"; fi
    rate=$(sed -n 's/^stat::average_exec_per_sec: *\([0-9]*\).*/\1/p' "$log" | tail -1)
    echo "$name: ${rate:-0} inputs a second"
    [ "${rate:-0}" -ge "$target_rate" ] || echo "warning: $name reads fewer than $target_rate inputs a second" >&2
    [ "${rate:-0}" -ge "$min_rate" ] || slow="$slow $name"
  done
  if [ "$fuzz_status" != 0 ]; then
    echo "A fuzz target stopped on a finding; its log above names it" >&2
    exit 1
  fi
  if [ -n "$slow" ]; then
    echo "Fewer than $min_rate inputs a second:$slow" >&2
    exit 1
  fi
fi
