// The prestress input check of a frame of twenty 8000 spans with two design
// strips and ten tendons, each over two spans: the end zones, the profile
// of every tendon and strip, the span checks and the covers along every
// span.
//
//   cmake -S . -B build-bench -DDRUX_BENCH=ON -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target drux_bench && build-bench/drux_bench
//
// "Check Logic" runs it with the checks of every other data set; the time
// of one check is reported in ms, with the number of messages it posted
// (0: the frame's input is clean, so every check runs to its end).
#include <benchmark/benchmark.h>

#include <memory>

#include "defaults/items/DefPrestress.h"
#include "document/DruxRegistry.h"
#include "document/dataset/FrameDataSets.h"
#include "document/dataset/NewFrameSettings.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/prestress/TendonProf.h"

namespace tendoninputcheckbench {

constexpr int kSpans = 20;
constexpr int kTendons = 10;
constexpr float kSpan = 8000.0f;

// A parabola from end to end of a span: 170 at the ends, 50 at the middle.
TendonSpanRecord SpanRecord() {
    TendonSpanRecord r;
    const float heights[5] = {170.0f, 170.0f, 50.0f, 170.0f, 170.0f};
    for (int i = 0; i < 5; ++i) r.profileHeight[i] = heights[i];
    r.leftAnchorageInSpan = 0.0f;
    r.leftStraightLength = 0.0f;
    r.lowPointLocation = 4000.0f;
    r.drapeEnd = kSpan;
    r.rightAnchorageInSpan = kSpan;
    r.adoptedParabolaDrape = 120.0f;
    r.profilePointSpacing = 500.0f;
    r.prestressForce = 600.0f;
    r.averageStripWidth = 3000.0f;
    r.profileType = 0;
    return r;
}

std::unique_ptr<FrameDataSets> MakeFrame() {
    CDruxRegistry::Reset();
    RegisterProgramViews({});
    NewFrameSettings settings;
    settings.structuralSystem = 1;
    settings.spanCount = kSpans;
    settings.spanLength = kSpan;
    settings.slabDepth = 250.0f;
    settings.slabPanelWidth = settings.slabDesignWidth = 6000.0f;
    auto sets = std::make_unique<FrameDataSets>(settings, nullptr);
    InGeneralDataSet& general = *sets->GetGeneralDataSet();
    general.prestressed = 'Y';
    general.bonded = 'Y';
    general.numOfStrips = -2;
    sets->GetDesignDataSet()->materialFactorReinforcement = 1.0f;
    // Column and middle strips of 3000 each; the design code's jacking limit.
    for (int k = 1; k <= kSpans; ++k)
        for (int side = 1; side <= 2; ++side) sets->GetSpansDataSet()->middleStripWidth.At(k, side) = 3000.0f;
    if (!sets->GetItem(18, 0)) sets->InsertItem(18, 0, new DefPrestress(sets.get()));
    for (int row : {4, 5, 6}) {
        CellValueRef ref;
        if (sets->GetItem(18, 0)->GetCellValuePointer(ref, 0, row, 18, -1, nullptr) && ref.AsFloat())
            *ref.AsFloat() = 80.0f;
    }
    sets->GetSpansDataSet()->UpdateSpanPositions();
    InPrestressDataSet& p = *sets->GetPrestressDataSet();
    p.tendonCount = kTendons;
    p.FitTendonGeometry();
    p.UpdateSpanLengths();
    InSpansDataSet& spans = *sets->GetSpansDataSet();
    for (short t = 1; t <= kTendons; ++t) {
        const short first = static_cast<short>(2 * t - 1), last = static_cast<short>(2 * t);
        TendonSteelRecord& st = p.steel.At(t);
        st.strandArea = 98.6f;
        st.strandDiameter = 12.7f;
        st.breakingLoad = 184.0f;
        st.proofStress = 82.0f;
        st.curveParameterA = st.curveParameterB = 1.0f;
        p.prestressType.At(t) = 1;
        p.jackingSequence.At(t, 4) = 100.0f;
        p.jackingSequence.At(t, 5) = 3.0f;
        p.jackingSequence.At(t, 6) = 25.0f;
        for (short s = 1; s <= 2; ++s) {
            p.firstSpan.At(t, s) = first;
            p.lastSpan.At(t, s) = last;
            p.leftAnchoragePosition.At(t, s) = spans.GetRowStart(first);
            p.rightAnchoragePosition.At(t, s) = spans.GetRowStart(last) + kSpan;
            p.leftAnchorageColumn.At(t, s) = first;
            p.rightAnchorageColumn.At(t, s) = last;
            p.rightAnchorageDistance.At(t, s) = kSpan;
            p.rightAnchorageType.At(t, s) = 3;
            p.coupler.At(t, s, 0) = p.coupler.At(t, s, 1) = 'N';
            p.tendonExtent.At(t, s) = 4;
            p.tendonNumber.At(t, s) = 4.0f;
            p.topCover.At(t, s) = p.bottomCover.At(t, s) = 25.0f;
            p.jackingForcePercent.At(t, s) = 70.0f;
            TendonMaterialRecord& duct = p.ductMaterial.At(t, s);
            duct.ductWidth = 70.0f;
            duct.ductDepth = 20.0f;
            for (short k = first; k <= last; ++k) p.spanRecords.At(t, s, k) = SpanRecord();
        }
    }
    p.GetTendonProf()->FitArrays();
    sets->RebuildModels(0);
    return sets;
}

void CheckTenTendons(benchmark::State& state) {
    std::unique_ptr<FrameDataSets> sets = MakeFrame();
    InPrestressDataSet& p = *sets->GetPrestressDataSet();
    int messages = 0;
    for (auto _ : state) {
        sets->ClearErrors();
        benchmark::DoNotOptimize(p.CheckInput());
        messages = sets->GetErrorCount();
    }
    state.counters["messages"] = messages;
    state.counters["tendon ends"] = 2.0 * kTendons * 2;
}
BENCHMARK(CheckTenTendons)->Unit(benchmark::kMillisecond);

}  // namespace tendoninputcheckbench
