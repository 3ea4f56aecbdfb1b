// The solids of the 3D view of a 20-span flat slab with drop panels at
// every interior support and columns above and below: what the view
// rebuilds when the frame's model was rebuilt. Budget: 5 ms an iteration
// (one rebuild of the solids and their mesh).
#include <benchmark/benchmark.h>

#include "bench/BenchFrames.h"
#include "document/dataset/FrameDataSets.h"
#include "input/geometry/InSpansDataSet.h"
#include "model/FrameModel.h"
#include "model/FrameSolids.h"
#include "model/Shape3D.h"

namespace frame_solids_bench {

constexpr int kSpans = 20;

void BM_FrameSolids(benchmark::State& state) {
    // A flat slab (structural system 2) of the benchmarks' flat plate with
    // 2400 x 2400 drops 400 deep at every column.
    CDruxRegistry::Reset();
    RegisterProgramViews({{229, {"CFrameDoc", &CFrameDoc::CreateObject}}});
    NewFrameSettings settings;
    settings.spanCount = kSpans;
    settings.structuralSystem = 2;
    settings.spanLength = 8000.0f;
    settings.slabDepth = 250.0f;
    settings.slabPanelWidth = 7000.0f;
    settings.heightAbove = settings.heightBelow = 3000.0f;
    settings.internalColumnWidth = settings.internalColumnLength = 400.0f;
    settings.edgeColumnWidth = settings.edgeColumnLength = 400.0f;
    settings.dropPanelDepth = 400.0f;
    settings.dropPanelWidth = settings.dropPanelLength = 2400.0f;
    TheNewFrameSettings() = settings;
    auto doc = std::make_unique<CFrameDoc>();
    doc->EnsureDataSets(true);
    FrameDataSets* sets = doc->GetDataSets();
    sets->GetSpansDataSet()->UpdateSpanPositions();
    sets->RebuildModels(0);
    FrameModel& model = *sets->GetFrameModel();
    CShape3DList list;
    int triangles = 0;
    for (auto _ : state) {
        list.Clear();
        Build3DModel(model, &list);
        triangles = list.BuildMesh().TriangleCount();
        benchmark::DoNotOptimize(triangles);
    }
    state.counters["solids"] = list.GetCount();
    state.counters["triangles"] = triangles;
}
BENCHMARK(BM_FrameSolids)->Unit(benchmark::kMicrosecond);

}  // namespace frame_solids_bench
