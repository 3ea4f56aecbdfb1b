// The deflection run after the curvatures: a flat plate of 20 spans, two
// design strips, three load patterns, five components and 400 calculation
// points (20 a span); the interior-support solve of 19 supports is O(N^3)
// and small beside the integration. It should take well under 50 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/BenchFrames.h"
#include "input/geometry/InGeneralDataSet.h"
#include "output/OutDeflect.h"
#include "output/SpanPointColumns.h"

namespace {

void BM_DeflectionRun(benchmark::State& state) {
    std::unique_ptr<CFrameDoc> doc = benchframes::MakeFlatPlate(20, true);
    FrameDataSets& sets = *doc->GetDataSets();
    sets.GetGeneralDataSet()->numOfStrips = 2;
    InSpansDataSet* spans = sets.GetSpansDataSet();
    OutXLocation* xloc = doc->GetOutXLocation();
    OutFrame* frame = doc->GetOutFrame();
    OutDeflect* deflect = doc->GetOutDeflect();
    if (!spans || !xloc || !frame || !deflect) {
        state.SkipWithError("no frame");
        return;
    }
    const int perSpan = 20, count = 20 * perSpan;
    xloc->pointCount = count;
    xloc->points.Resize(count + 1, 3);
    int p = 0;
    for (int s = 1; s <= 20; ++s) {
        const float x0 = spans->spanPosition.Get(s, 1), x1 = spans->spanPosition.Get(s, 2);
        xloc->spanPoints.At(s, spanpoints::kFirstPoint) = xloc->spanPoints.At(s, spanpoints::kFirstDesignPoint) = p + 1;
        for (int k = 0; k < perSpan; ++k) {
            ++p;
            xloc->points.At(p, 0) = x0 + (x1 - x0) * k / (perSpan - 1);
            xloc->points.At(p, 1) = xloc->points.At(p, 2) = 1.0f;
        }
        xloc->spanPoints.At(s, spanpoints::kLastPoint) = xloc->spanPoints.At(s, spanpoints::kLastDesignPoint) = p;
    }
    frame->deflectionPatterns = 3;
    MultiDimArray<double> curvatures(0.0, 3, 2, count + 1, 6);
    for (int k = 0; k < 3; ++k)
        for (int j = 0; j < 2; ++j)
            for (int q = 1; q <= count; ++q) {
                const double t = ((q - 1) % perSpan) / double(perSpan - 1);
                for (int m = 1; m <= 5; ++m) curvatures.At(k, j, q, m) = 1e-6 * (t * (1.0 - t) - 1.0 / 12.0) * m;
            }
    for (auto _ : state) benchmark::DoNotOptimize(deflect->CalculateDeflections(curvatures));
}

}  // namespace

BENCHMARK(BM_DeflectionRun)->Unit(benchmark::kMillisecond);
