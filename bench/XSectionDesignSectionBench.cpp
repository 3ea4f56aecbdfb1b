// The design section of a large reinforced drawing: 500 squares of 100 x
// 100 mm side by side (a 2500 x 2000 block), each with four N20 bars at
// 25 from its sides (2000 bars in all), read into the section engine: the
// concrete cut into strips and every bar a layer with its steel from the
// section's materials, as a calculation of the section loads it.
//
//   cmake -S . -B build-bench -DDRUX_BENCH=ON -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target drux_bench && build-bench/drux_bench --benchmark_filter=XSectionDesign
//
// Target: the whole design section under 5 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>
#include <vector>

#include "defaults/DefaultItemFrame.h"
#include "design/OutSectanal.h"
#include "design/XSectionLoad.h"
#include "platform/Ports.h"
#include "xsection/documents/XSectionDoc.h"

namespace xsdesignbench {

constexpr int kColumns = 25, kRows = 20;  // 500 shapes
constexpr float kSide = 100.0f;

class Engine : public OutSectanal {
public:
    explicit Engine(CDruxDoc* document) : OutSectanal(document) {}
    void ResetResults() override { calculated = 0; }
};

ReinBar CircleBar(float radius, float x, float y) {
    ReinBar bar;
    bar.kind = kShapeCircle;
    bar.shape = std::make_unique<CCircle>(0, radius);
    bar.shape->MoveTo(x - radius, y - radius);
    bar.fields.bar = 1;
    return bar;
}

void Fill(CXSectionDoc& doc) {
    CXSectionShapeList& list = doc.GetShapeList();
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            auto rect = std::make_unique<CRecta>(1, kSide, kSide);
            const float x = c * kSide, y = r * kSide;
            rect->MoveTo(x, y);
            CShape2D* added = list.AddShape(std::move(rect));
            CReinforcement set;
            for (float bx : {x + 25.0f, x + 75.0f})
                for (float by : {y + 25.0f, y + 75.0f}) set.AddBar(CircleBar(10.0f, bx, by));
            set.formula = std::make_unique<ReinPattern>();
            set.formula->distanceToEnd = 100000.0f;
            set.formula->barData = {kBarDataBars, 0, 3, 0};
            std::vector<CReinforcement> sets;
            sets.push_back(std::move(set));
            list.SetReinforcement(added, std::move(sets));
        }
}

void BM_XSectionDesignSection2000Bars(benchmark::State& state) {
    plat::HeadlessUi ui;
    plat::SetUi(&ui);
    defitem::InstallItemFactories();
    CXSectionDoc doc;
    doc.EnsureDataSets();
    Fill(doc);
    int layers = 0, elements = 0;
    for (auto _ : state) {
        Engine s(&doc);
        s.designCode = 10;
        s.concreteStrength = s.characteristicStrength = 32.0f;
        XSectionExtent extent;
        LoadXSectionShapes(s, doc.GetShapeList(), 24, extent);
        LoadXSectionReinforcement(s, doc.GetShapeList().GetBarRows(extent.top));
        layers = s.layerCount;
        elements = s.elementCount;
        benchmark::DoNotOptimize(s.layers.At(1).steelArea);
    }
    state.counters["layers"] = layers;
    state.counters["elements"] = elements;
    plat::SetUi(nullptr);
}
BENCHMARK(BM_XSectionDesignSection2000Bars)->Unit(benchmark::kMillisecond);

}  // namespace xsdesignbench
