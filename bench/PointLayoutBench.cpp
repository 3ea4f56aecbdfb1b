// The layout of the calculation points of a 20-span flat plate with two
// design strips: in every span a tendon with its anchorage zones and a
// strand termination, a point load and a user-defined bar ending in it.
//  - BM_CalculatePoints: the whole layout (critical sections, special and
//    extra points, merge, section types, step zones); the target is under
//    1 ms a layout (counter `targetMs`).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BenchFrames.h"
#include "document/dataset/FrameDataSets.h"
#include "document/dataset/NewFrameSettings.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "output/OutXLocation.h"

namespace {

constexpr int kLayoutSpans = 20;

struct LayoutFrame {
    std::unique_ptr<CFrameDoc> doc;
    OutXLocation* points = nullptr;
    bool ready = false;
};

LayoutFrame& TheLayoutFrame() {
    static LayoutFrame f = [] {
        LayoutFrame s;
        s.doc = benchframes::MakeFlatPlate(kLayoutSpans, true);
        FrameDataSets* sets = s.doc->GetDataSets();
        InSpansDataSet* spans = sets->GetSpansDataSet();
        InGeneralDataSet* general = sets->GetGeneralDataSet();
        InLoadsDataSet* loads = sets->GetLoadsDataSet();
        auto* reinf = sets->GetReinfDataSet();
        auto* prestress = sets->GetPrestressDataSet();
        s.points = s.doc->GetOutXLocation();
        if (!spans || !general || !loads || !reinf || !prestress || !s.points) return s;
        general->prestressed = 'Y';
        // The frame's data as New Frame's confirmation leaves it: positions,
        // models, loads and design zones.
        NewFrameSettings settings = TheNewFrameSettings();
        settings.settingsPresent = true;
        sets->ApplyNewFrameData(settings);

        // A 40 kN point load 3100 from the start of every span.
        loads->numOfLoadCases = 1;
        loads->loadCaseInfo.Resize(2);
        loads->loadCaseInfo.At(1) = LoadCaseInfo{InLoadsDataSet::kExtraDead, 0, 'N'};
        loads->loadCount.Resize(2, 10);
        loads->loadCount.FillDefault();
        loads->pointLoads.Resize(2, kLayoutSpans + 1);
        for (int c = 1; c <= kLayoutSpans; ++c) {
            PointLoadRecord p;
            p.refColumn = static_cast<short>(c);
            p.distance = 3100.0f;
            p.load = 40.0f;
            loads->pointLoads.At(1, ++loads->loadCount.At(1, 2)) = p;
        }
        // A top bar over every support, ending 2000 into the spans beside.
        reinf->EnsureLayerCapacity(kLayoutSpans + 1);
        for (int c = 1; c <= kLayoutSpans + 1; ++c) {
            ReinfLayer& bar = reinf->layers.At(1, 2, c);
            bar = ReinfLayer{};
            bar.leftRefColumn = bar.rightRefColumn = static_cast<short>(c);
            bar.leftDistance = -2000.0f;
            bar.rightDistance = 2000.0f;
        }
        reinf->layerCounts.At(1, 2) = kLayoutSpans + 1;
        // A tendon over every span, in both strips, anchored 500 inside its
        // supports with end zones, and a strand terminating at 5000.
        while (prestress->tendonCount < kLayoutSpans)
            if (!prestress->AddTendon(-1, 2, 0, 1)) return s;
        prestress->CheckInput();
        if (prestress->tendonEnds.GetNumDims() != 3) prestress->tendonEnds.Resize(kLayoutSpans + 1, 3, 2);
        for (int t = 1; t <= kLayoutSpans; ++t)
            for (int k = 1; k <= 2; ++k) {
                const float start = spans->spanPosition.Get(t, 1) + 500.0f, end = spans->spanPosition.Get(t, 2) - 500.0f;
                prestress->leftAnchoragePosition.At(t, k) = start;
                prestress->rightAnchoragePosition.At(t, k) = end;
                for (int e = 0; e <= 1; ++e) {
                    TendonEndRecord& r = prestress->tendonEnds.At(t, k, e);
                    r.ineffectiveLength = 100.0f;
                    r.transferEnd = 600.0f;
                    r.transitionEnd = 700.0f;
                    r.developmentLength = 1500.0f;
                }
                prestress->effectiveStart.At(t, k) = start + 100.0f;
                prestress->effectiveEnd.At(t, k) = end - 100.0f;
                TendonSpanRecord& span = prestress->spanRecords.At(t, k, t);
                span.leftTerminatingStrands = 1;
                span.leftTerminationLocation = 5000.0f;
            }
        s.ready = s.points->CalculatePoints();
        // Every span carries its load pair, bar ends and tendon positions.
        if (s.ready) s.ready = s.points->spanPoints.Get(2, 0) > 25;
        return s;
    }();
    return f;
}

void BM_CalculatePoints(benchmark::State& state) {
    LayoutFrame& f = TheLayoutFrame();
    if (!f.ready) {
        state.SkipWithError("the frame's points could not be laid out");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(f.points->CalculatePoints());
    state.counters["points"] = f.points->pointCount;
    int types = 0;
    for (int t = 1; t < f.points->sectionProperties.GetExtent(1); ++t) types += f.points->sectionProperties.Get(1, t, 0) > 0.0f;
    state.counters["types"] = types;
    state.counters["targetMs"] = 1.0;
}
BENCHMARK(BM_CalculatePoints)->Unit(benchmark::kMicrosecond);

}  // namespace
