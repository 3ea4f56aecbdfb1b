// The benchmarks' program: every benchmark asked for, then exit code 1 when
// a calculation benchmark's results differed from their reference
// (bench/ResultsGuard.h), so that a run that changed the results fails.
// DRUX_VECTOR_LANES (plain, avx, avx2 or avx512) holds the calculation's
// kernels to narrower lanes than the processor has, so that the guard can
// check that their narrower paths give the same results.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "bench/ResultsGuard.h"
#include "foundation/VectorLanes.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!vectorlanes::LimitFromEnvironment()) {
        std::fprintf(stderr, "DRUX_VECTOR_LANES is \"%s\": it names plain, avx, avx2 or avx512\n",
                     std::getenv("DRUX_VECTOR_LANES"));
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return benchguard::FailureCount() > 0 ? 1 : 0;
}
