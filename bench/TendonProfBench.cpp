// The tendon profile solver on a frame of ten 8000 spans with twenty
// tendons in each of two design strips: every tendon and strip calculated
// once per iteration (the prestress input recalculates one tendon after
// each edit, and its input check solves them all).
//
//   cmake -S . -B build-bench -DDRUX_BENCH=ON -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target drux_bench && build-bench/drux_bench
//
// The "per tendon" counter is the time of one CalculateProfile.
#include <benchmark/benchmark.h>

#include <memory>

#include "document/DruxRegistry.h"
#include "document/dataset/FrameDataSets.h"
#include "document/dataset/NewFrameSettings.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/prestress/TendonProf.h"

namespace tendonbench {

constexpr int kSpans = 10;
constexpr int kTendons = 20;
constexpr int kStrips = 2;
constexpr float kSpan = 8000.0f;

// A parabola in every span with straights at the supports and reverse
// curves over them.
TendonSpanRecord SpanRecord(int tendon) {
    TendonSpanRecord r;
    const float heights[5] = {160.0f, 160.0f, 40.0f + tendon, 160.0f, 160.0f};
    for (int i = 0; i < 5; ++i) r.profileHeight[i] = heights[i];
    r.leftAnchorageInSpan = 0.0f;
    r.leftStraightLength = 400.0f;
    r.lowPointLocation = 4000.0f;
    r.drapeEnd = 7600.0f;
    r.rightAnchorageInSpan = kSpan;
    r.adoptedParabolaDrape = 120.0f - tendon;
    r.reverseCurveRadius = 3000.0f;
    r.profilePointSpacing = 500.0f;
    return r;
}

std::unique_ptr<FrameDataSets> MakeFrame() {
    CDruxRegistry::Reset();
    RegisterProgramViews({});
    NewFrameSettings settings;
    settings.spanCount = kSpans;
    settings.spanLength = kSpan;
    settings.slabDepth = 250.0f;
    auto sets = std::make_unique<FrameDataSets>(settings, nullptr);
    sets->GetGeneralDataSet()->numOfStrips = kStrips;
    InPrestressDataSet& p = *sets->GetPrestressDataSet();
    p.FitTendonGeometry();
    p.UpdateSpanLengths();
    p.tendonCount = kTendons;
    p.ResizeForTendons();
    for (int t = 1; t <= kTendons; ++t)
        for (int s = 1; s <= kStrips; ++s) {
            p.firstSpan.At(t, s) = 1;
            p.lastSpan.At(t, s) = kSpans;
            p.leftAnchoragePosition.At(t, s) = 0.0f;
            p.rightAnchoragePosition.At(t, s) = kSpans * kSpan;
            p.ductMaterial.At(t, s).ductDepth = 20.0f;
            p.ductMaterial.At(t, s).centroidDistance = 3.0f;
            for (int sp = 1; sp <= kSpans; ++sp) p.spanRecords.At(t, s, sp) = SpanRecord(t);
        }
    p.GetTendonProf()->FitArrays();
    return sets;
}

void CalculateEveryTendon(benchmark::State& state) {
    std::unique_ptr<FrameDataSets> sets = MakeFrame();
    TendonProf& profiles = *sets->GetPrestressDataSet()->GetTendonProf();
    for (auto _ : state) {
        for (short t = 1; t <= kTendons; ++t)
            for (short s = 1; s <= kStrips; ++s) benchmark::DoNotOptimize(profiles.CalculateProfile(t, s));
    }
    state.counters["per tendon"] = benchmark::Counter(static_cast<double>(state.iterations()) * kTendons * kStrips,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["messages"] = static_cast<double>(sets->GetErrorCount());
}
BENCHMARK(CalculateEveryTendon)->Unit(benchmark::kMillisecond);

}  // namespace tendonbench
