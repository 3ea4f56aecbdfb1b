// The ultimate design of a 10-span frame in two strips with 21 design
// points a span (420 a strip): at every point the order of the two design
// actions of a parabolic envelope (hogging over the supports, sagging at
// mid-span) and the design of a 300 x 500 section for them, AS3600-2009,
// rectangular stress block. The section of each point is set up in place
// (its building at a location is timed by FrameSectionBench).
//  - BM_UltimateDesignOfAFrame: the counter "perPoint" is the time of one
//    design point.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/BenchSections.h"
#include "design/OutFramedes.h"

namespace {

constexpr int kSpans = 10;
constexpr int kPointsPerSpan = 21;
constexpr int kStrips = 2;
constexpr int kPoints = kSpans * kPointsPerSpan;

void SetUpSection(OutFramedes& s) {
    benchsections::SetUpRectangle(s, 9, 300.0f, 500.0f, 1, 6);
    s.designCase = 0;
    benchsections::AddSteelLayer(s, 50.0f, kDeformedBarLayer, 0.0f);
    benchsections::AddSteelLayer(s, 450.0f, kDeformedBarLayer, 0.0f);
    s.grossTopModulus = s.grossBottomModulus = 300.0f * 500.0f * 500.0f / 6.0f;
    s.SetUltimateStrain();
    s.SetDuctilityLimits(0, 0);
    s.recordMode = 3;
    s.sectionMode = 1;
    s.predominantSign = -1;
    s.results.Resize(kStrips, kPoints + 1, 2);
    s.faceResults.Resize(kStrips, kPoints + 1, 2);
}

void BM_UltimateDesignOfAFrame(benchmark::State& state) {
    OutFramedes s(nullptr);
    SetUpSection(s);
    double area = 0.0;
    for (auto _ : state) {
        area = 0.0;
        for (short strip = 1; strip <= kStrips; ++strip) {
            for (int p = 1; p <= kPoints; ++p) {
                const float t = static_cast<float>((p - 1) % kPointsPerSpan) / (kPointsPerSpan - 1);
                const float m = 240.0f * t * (1.0f - t) * 4.0f - 120.0f;  // kN m: -120 at the supports, +120 mid-span
                s.layers.At(1).steelArea = s.layers.At(2).steelArea = 0.0f;
                s.designActions.FillDefault();
                s.designActions.At(1, 1) = std::min(m, 0.6f * m) * 1.0e6f;
                s.designActions.At(1, 2) = std::max(m, 0.6f * m) * 1.0e6f;
                s.OrderDesignActions();
                s.DesignUltimateAtPoint(0, 1, static_cast<short>(p), strip, s.firstAction, s.secondAction);
                area += s.faceResults.Get(strip - 1, p, 0).designArea + s.faceResults.Get(strip - 1, p, 1).designArea;
            }
        }
        benchmark::DoNotOptimize(area);
    }
    state.counters["designPoints"] = kPoints * kStrips;
    state.counters["areaPerPoint"] = area / (kPoints * kStrips);
    state.counters["perPoint"] = benchmark::Counter(static_cast<double>(kPoints * kStrips),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}
BENCHMARK(BM_UltimateDesignOfAFrame)->Unit(benchmark::kMillisecond);

}  // namespace
