// One interaction curve of a 600 x 600 column with 20 N28 bars (six a
// face, corners shared) at 50 cover, f'c 50, AS3600-2009: the whole curve
// with its pure-moment search and reduction factors (aim: under 20 ms),
// and the interaction chart built from it.
#include <benchmark/benchmark.h>

#include <memory>

#include "design/column/OutColumn.h"
#include "graphics/ColumnInteractionChart.h"
#include "graphics/PrintViewState.h"

namespace column_bench {

void AddLayer(OutColumn& s, float depth, float area) {
    const int i = ++s.layerCount;
    if (s.layers.GetExtent(0) <= i) {
        s.layers.Resize(i + 10);
        s.workingLayers.Resize(i + 10);
    }
    SectionLayer& l = s.layers.At(i);
    l = SectionLayer{};
    l.depth = depth;
    l.steelArea = area;
    l.yieldStrength = l.peakStress = 500.0f;
    l.elasticModulus = 200000.0f;
    l.tensionDevFraction2 = l.compressionDevFraction2 = 1.0f;
    l.tensionDevFraction0 = l.compressionDevFraction0 = 1.0f;
    l.tensionDevFraction1 = l.compressionDevFraction1 = 1.0f;
}

void Build(OutColumn& s) {
    s.designPoints = {ColumnRotation{90.0f, 4000.0f, 400.0f}};
    s.SyncWithDesignPoints();
    s.designCode = 9;
    s.concreteModel = 1;
    s.concreteStrength = s.characteristicStrength = 50.0f;
    s.stressBlockFactor = 1.05f - 0.007f * 50.0f;
    s.concreteMaterialFactor = 1.0f;
    s.creepDivisor = 1.0f;
    s.sectionDepth = 600.0f;
    s.elementCount = 1;
    SectionElement& e = s.elements.At(1);
    e.multiplicity = 1;
    e.kind = kTrapeziumElement;
    e.solidity = 1;
    e.topY = 0.0f;
    e.bottomY = 600.0f;
    e.topWidth = e.bottomWidth = 600.0f;
    e.leftX = e.bottomLeftX = -300.0f;
    // Six bars on each face: rows at 64 and 536 of six bars, four rows of
    // two between them.
    const float bar = 620.0f;
    AddLayer(s, 64.0f, 6 * bar);
    for (int k = 1; k <= 4; ++k) AddLayer(s, 64.0f + k * (472.0f / 5.0f), 2 * bar);
    AddLayer(s, 536.0f, 6 * bar);
}

void BM_InteractionCurve600x600(benchmark::State& state) {
    OutColumn column(nullptr);
    Build(column);
    for (auto _ : state) {
        const int ok = column.CalcDefinedPoint(0);
        benchmark::DoNotOptimize(ok);
        if (!ok) state.SkipWithError("no curve");
    }
}
BENCHMARK(BM_InteractionCurve600x600)->Unit(benchmark::kMillisecond);

// The interaction chart of that curve with one design action: the curve's
// segments, the minimum-eccentricity, decompression and balanced lines and
// the marks, ranges set.
void BM_InteractionChart600x600(benchmark::State& state) {
    OutColumn column(nullptr);
    Build(column);
    if (!column.CalcDefinedPoint(0)) {
        state.SkipWithError("no curve");
        return;
    }
    HeadlessViewWindow window;
    PrintViewState view(&window);
    const std::vector<ColumnAction> actions = {{400.0f, 4000.0f, "A"}};
    for (auto _ : state) {
        std::unique_ptr<CXSectionChart> chart(BuildInteractionChart(column, &view, 33609, 0, actions));
        benchmark::DoNotOptimize(chart->GetSegmentCount());
    }
}
BENCHMARK(BM_InteractionChart600x600)->Unit(benchmark::kMicrosecond);

}  // namespace column_bench
