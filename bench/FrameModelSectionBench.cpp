// The section-property query that every calculation point of every
// calculation asks: 10 000 column-strip queries of a T-beam frame with drop
// panels at locations along a span, through a drop, the beam and the other
// drop. Each iteration runs the 10 000 queries; perQuery is the time of one.
#include <benchmark/benchmark.h>

#include <memory>

#include "document/dataset/FrameDataSets.h"
#include "document/dataset/NewFrameSettings.h"
#include "input/geometry/InBeamsDataSet.h"
#include "input/geometry/InDropsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "model/FrameModel.h"

namespace section_bench {

constexpr int kQueries = 10000;

// Makes a three-span frame owned by the caller. Spans are numbered from 1 and supports run one
// further, so the loops below end at 3 and 4.
std::unique_ptr<FrameDataSets> MakeBeamFrame() {
    NewFrameSettings s;
    s.spanCount = 3;
    s.structuralSystem = 1;
    s.spanLength = 8000.0f;
    s.slabDepth = 200.0f;
    s.slabPanelWidth = 6000.0f;
    s.slabDesignWidth = 3000.0f;
    auto sets = std::make_unique<FrameDataSets>(s, nullptr);
    InGeneralDataSet* g = sets->GetGeneralDataSet();
    g->numOfStrips = 1;
    g->stripWidthType = 0;
    g->memberType = 1;
    InSpansDataSet* sp = sets->GetSpansDataSet();
    InBeamsDataSet* beams = sets->GetBeamsDataSet();
    InDropsDataSet* drops = sets->GetDropsDataSet();
    for (int span = 1; span <= 3; ++span) {
        sp->slabDesignWidth.At(span) = 3000.0f;
        for (int k = 1; k <= 2; ++k) {
            sp->panelWidth.At(span, k) = 6000.0f;
            sp->columnStripWidth.At(span, k) = 3000.0f;
        }
        beams->beamDepth.At(span) = 600.0f;
        beams->beamWidthTop.At(span) = 500.0f;
        beams->beamWidthBottom.At(span) = 400.0f;
    }
    for (int k = 1; k <= 4; ++k) {
        // Deeper than the 600 beams, and 1500 long at the top against 1200 at the bottom, so the
        // section changes along the taper as well as at the drop's ends.
        drops->dropDepth.At(k) = 800.0f;
        drops->lengthLeftTop.At(k) = drops->lengthRightTop.At(k) = 1500.0f;
        drops->lengthBottom.At(k, 1) = drops->lengthBottom.At(k, 2) = 1200.0f;
        for (int side = 1; side <= 2; ++side) {
            drops->widthTop.At(k, side) = 1200.0f;
            drops->widthBottom.At(k, side) = 1000.0f;
        }
    }
    // These calls come after the last table write, since what they derive would otherwise come
    // from the values before the edits.
    sp->UpdateSpanPositions();
    sp->UpdateFlangeWidthZones();
    sets->RebuildModels(0);
    return sets;
}

void BM_StripSectionProperties(benchmark::State& state) {
    std::unique_ptr<FrameDataSets> sets = MakeBeamFrame();
    // The input model keeps the drops in its sections.
    FrameModel model(0, sets.get());
    // Built once outside the timed loop, so the iterations measure the queries alone.
    model.Recalculate();
    double area = 0.0;
    for (auto _ : state) {
        for (int i = 0; i < kQueries; ++i) {
            // Steps of 0.8 over one span length: i = 0 gives 8000, i = 5000 gives 12000 and i =
            // 9999 gives 15999.2, so 16000 itself is not reached.
            const float x = 8000.0f + 8000.0f * static_cast<float>(i) / kQueries;
            // Set afresh for every query, so that none starts from what the one before it wrote
            // through these pointers.
            short strip = 1, point = 0;
            float bottom = 0.0f, top = 0.0f;
            GrossSectionProps props;
            model.GetStripSectionProperties(x, &strip, 1 + i % 2, &point, &bottom, &top, 1, 0, &props, 2, 0);
            // The running sum makes every query's result count, so the compiler cannot drop the
            // calls.
            area += props.area;
        }
        benchmark::DoNotOptimize(area);
    }
    // Inverted rate: elapsed time over iterations times kQueries, in seconds. An iteration of 5 ms
    // gives 500 ns.
    state.counters["perQuery"] =
        benchmark::Counter(kQueries, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["points"] = model.stripPointCount.Get(1);
}
BENCHMARK(BM_StripSectionProperties)->Unit(benchmark::kMillisecond);

}  // namespace section_bench
