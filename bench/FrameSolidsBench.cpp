// The solids of the 3D view of a 20-span flat slab with drop panels at
// every interior support and columns above and below: what the view
// rebuilds when the frame's model was rebuilt. Budget: 5 ms an iteration
// (one rebuild of the solids and their mesh).
#include <benchmark/benchmark.h>

#include "bench/BenchFrames.h"
#include "document/dataset/FrameDataSets.h"
#include "input/geometry/InDropsDataSet.h"
#include "model/FrameModel.h"
#include "model/FrameSolids.h"
#include "model/Shape3D.h"

namespace frame_solids_bench {

constexpr int kSpans = 20;

void BM_FrameSolids(benchmark::State& state) {
    std::unique_ptr<CFrameDoc> doc = MakeFlatPlate(kSpans, true);
    FrameDataSets* sets = doc->GetDataSets();
    InDropsDataSet* drops = sets->GetDropsDataSet();
    for (int k = 2; k <= kSpans; ++k) {
        drops->dropDepth.At(k) = 400.0f;
        drops->dropWidth.At(k) = 2400.0f;
        drops->dropLengthLeft.At(k) = drops->dropLengthRight.At(k) = 1200.0f;
    }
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
