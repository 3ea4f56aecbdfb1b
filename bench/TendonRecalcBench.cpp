// Recalculating one tendon after an edit, on a frame of twenty 8000 spans
// with two design strips and a load case of each kind: per strip the drapes
// and their percentages, both strand-force passes, the relative minimum
// tendon ratio, the load effects and effects to balance of every span and
// the balanced loads, then the tendon's update of all frame spans.
//
//   cmake -S . -B build-bench -DDRUX_BENCH=ON -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target drux_bench && build-bench/drux_bench
//
// RecalculateAllTendonsAfterASpanChange: every tendon re-profiled after a
// span length changed, against the same budget and the progress window's
// threshold.
//
// One edit may take 16 ms before the views redraw: the time of one
// iteration is reported in ms beside that budget ("budget ms").
#include <benchmark/benchmark.h>

#include <memory>

#include "document/DruxRegistry.h"
#include "document/dataset/FrameDataSets.h"
#include "document/dataset/NewFrameSettings.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/prestress/TendonProf.h"

namespace tendonrecalcbench {

constexpr int kSpans = 20;
constexpr int kStrips = 2;
constexpr float kSpan = 8000.0f;
constexpr double kBudgetMs = 16.0;

TendonSpanRecord SpanRecord() {
    TendonSpanRecord r;
    const float heights[5] = {160.0f, 160.0f, 40.0f, 160.0f, 160.0f};
    for (int i = 0; i < 5; ++i) r.profileHeight[i] = r.limitHeight[i] = heights[i];
    r.leftStraightLength = 400.0f;
    r.lowPointLocation = 4000.0f;
    r.drapeEnd = 7600.0f;
    r.rightStraightLength = 400.0f;
    r.rightAnchorageInSpan = kSpan;
    r.drapeLength = 7200.0f;
    r.reverseCurveRadius = 3000.0f;
    r.profilePointSpacing = 500.0f;
    r.prestressForce = 150.0f;
    r.fullLengthStrands = 4;
    r.endSpanCase = 0;
    return r;
}

// Self weight, dead and live load along every span, and a point load in each.
void AddLoads(FrameDataSets& sets) {
    InLoadsDataSet& loads = *sets.GetLoadsDataSet();
    const int n = 3;
    loads.numOfLoadCases = n;
    loads.loadCaseInfo.Create(LoadCaseInfo{}, n + 1);
    loads.loadCount.Create(0, n + 1, 10);
    loads.pointLoads.Create(PointLoadRecord{}, n + 1, kSpans);
    loads.momentLoads.Create(PointLoadRecord{}, n + 1, 1);
    loads.spanLoadSegments.Create(LoadSegmentRecord{}, n + 1, kSpans);
    for (int c = 1; c <= n; ++c) {
        loads.loadCaseInfo.At(c).loadType = static_cast<short>(c == 1 ? 0 : (c == 2 ? 2 : 3));
        for (int k = 1; k <= kSpans; ++k) {
            LoadSegmentRecord piece;
            piece.refColumn = static_cast<short>(k);
            piece.endDistance = kSpan;
            piece.startLoad = piece.endLoad = 2.0f * c;
            loads.spanLoadSegments.At(c, k - 1) = piece;
            PointLoadRecord point;
            point.refColumn = static_cast<short>(k);
            point.distance = 3000.0f;
            point.load = 10.0f;
            loads.pointLoads.At(c, k - 1) = point;
        }
        loads.loadCount.At(c, 9) = kSpans;
        loads.loadCount.At(c, 2) = kSpans;
    }
}

// The frame with `tendons` alike tendons over every span of both strips.
std::unique_ptr<FrameDataSets> MakeFrame(short tendons = 1) {
    CDruxRegistry::Reset();
    RegisterProgramViews({});
    NewFrameSettings settings;
    settings.structuralSystem = 1;
    settings.spanCount = kSpans;
    settings.spanLength = kSpan;
    settings.slabDepth = 250.0f;
    settings.slabPanelWidth = settings.slabDesignWidth = 6000.0f;
    auto sets = std::make_unique<FrameDataSets>(settings, nullptr);
    sets->GetGeneralDataSet()->numOfStrips = kStrips;
    AddLoads(*sets);
    InPrestressDataSet& p = *sets->GetPrestressDataSet();
    p.tendonCount = tendons;
    p.FitTendonGeometry();
    p.UpdateSpanLengths();
    for (short t = 1; t <= tendons; ++t) {
        TendonSteelRecord& steel = p.steel.At(t);
        steel.strandArea = 98.6f;
        steel.strandDiameter = 12.7f;
        steel.breakingLoad = 184.0f;
        steel.elasticModulus = 195000.0f;
        steel.basicRelaxation = 2.5f;
        p.prestressType.At(t) = 1;
        p.profileOrientation.At(t) = 0;
        for (short s = 1; s <= kStrips; ++s) {
            p.strandCount.At(t, s) = 4;
            p.jackingForcePercent.At(t, s) = 80.0f;
            TendonMaterialRecord& duct = p.ductMaterial.At(t, s);
            duct.cableCount = 4;
            duct.drawIn = 6.0f;
            duct.anchorFriction = 2.0f;
            duct.ductFriction = 0.2f;
            duct.wobbleFactor = 0.0033f;
            duct.ductDepth = 20.0f;
            duct.centroidDistance = 3.0f;
            p.firstSpan.At(t, s) = 1;
            p.lastSpan.At(t, s) = kSpans;
            p.leftAnchoragePosition.At(t, s) = 0.0f;
            p.rightAnchoragePosition.At(t, s) = kSpans * kSpan;
            p.SetTendonQuantity(t, s, 2.0f, 0.0f);
            for (short k = 1; k <= kSpans; ++k) p.spanRecords.At(t, s, k) = SpanRecord();
        }
    }
    p.GetTendonProf()->FitArrays();
    return sets;
}

void RecalculateOneTendon(benchmark::State& state) {
    std::unique_ptr<FrameDataSets> sets = MakeFrame();
    InPrestressDataSet& p = *sets->GetPrestressDataSet();
    for (auto _ : state) {
        for (short s = 1; s <= kStrips; ++s) {
            p.UpdateTendonDrapes(1, s);
            p.UpdateTendonDrapePercentages(1, s);
            p.CalculateTendonProfile(1, s, 1);
            p.CalcRelativeMinTendonRatio(1, s);
            p.CalculateTendonProfile(1, s, 0);
            p.UpdateTendonSpans(1, s);
            p.CalcBalancedLoads(1, s);
        }
        p.UpdateTendonAllSpans(1);
        benchmark::DoNotOptimize(p.spanRecords.Get(1, 1, 10).balancedUniformLoad);
    }
    state.counters["budget ms"] = kBudgetMs;
    state.counters["balanced %"] = p.spanRecords.Get(1, 1, 10).balancedUniformLoad;
}
BENCHMARK(RecalculateOneTendon)->Unit(benchmark::kMillisecond);

// Every tendon after a geometry change: ten tendons in two strips, span 10
// made 9000 long. Beside the 16 ms budget the 4 s estimate after which the
// progress window opens ("progress s"); "tendon ms" is the time the
// estimate takes from the first tendon.
void RecalculateAllTendonsAfterASpanChange(benchmark::State& state) {
    constexpr short kTendons = 10;
    std::unique_ptr<FrameDataSets> sets = MakeFrame(kTendons);
    InSpansDataSet& spans = *sets->GetSpansDataSet();
    spans.spanLength.At(10) = 9000.0f;
    spans.UpdateSpanPositions();
    sets->RebuildModels(1);
    InPrestressDataSet& p = *sets->GetPrestressDataSet();
    p.UpdateSpanLengths();
    for (auto _ : state) {
        p.RecalculateAllTendons();
        benchmark::DoNotOptimize(p.spanRecords.Get(kTendons, 2, 10).balancedUniformLoad);
    }
    state.counters["budget ms"] = kBudgetMs;
    state.counters["progress s"] = 4.0;
    state.counters["tendon ms"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kTendons, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(RecalculateAllTendonsAfterASpanChange)->Unit(benchmark::kMillisecond);

// The levels of every tendon's profile points read again from the model,
// as after a file is read: ten tendons in two strips of twenty spans.
void RebuildTendonPointLevels(benchmark::State& state) {
    constexpr short kTendons = 10;
    std::unique_ptr<FrameDataSets> sets = MakeFrame(kTendons);
    sets->RebuildModels(1);
    InPrestressDataSet& p = *sets->GetPrestressDataSet();
    p.RecalculateAllTendons();
    TendonProf& profile = *p.GetTendonProf();
    for (auto _ : state) {
        profile.RebuildPointLevels();
        benchmark::DoNotOptimize(profile.pointLevels.Get(kTendons, 2, 10, 3));
    }
}
BENCHMARK(RebuildTendonPointLevels)->Unit(benchmark::kMicrosecond);

}  // namespace tendonrecalcbench
