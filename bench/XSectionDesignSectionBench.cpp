// The design section of a large reinforced drawing: a 2500 x 2000 block
// holding 500 sets of four N20 bars on a 100 mm grid (2000 bars in all),
// read into the section engine as a calculation of the section loads it:
// the concrete cut into strips and every bar a layer with its steel from
// the section's materials.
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
#include "defaults/items/DefReinBar.h"
#include "design/section/OutSectanal.h"
#include "document/GridDataItemList.h"
#include "design/section/XSectionLoad.h"
#include "platform/Ports.h"
#include "tests/xsection/PlacedSets.h"
#include "xsection/documents/XSectionDoc.h"

namespace xsdesignbench {

constexpr int kColumns = 25, kRows = 20;  // 500 shapes
constexpr float kSide = 100.0f;

class Engine : public OutSectanal {
public:
    explicit Engine(CDruxDoc* document) : OutSectanal(document) {}
    void ResetResults() override { calculated = 0; }
};

using placedsets::CircleBar;

void Fill(CXSectionDoc& doc) {
    CXSectionShapeList& list = doc.GetShapeList();
    auto block = std::make_unique<CRecta>(1, kColumns * kSide, kRows * kSide);
    block->MoveTo(0.0f, 0.0f);
    CShape2D* added = list.AddShape(std::move(block));
    std::vector<CReinforcement> sets;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            const float x = c * kSide, y = r * kSide;
            CReinforcement set;
            for (float bx : {x + 25.0f, x + 75.0f})
                for (float by : {y + 25.0f, y + 75.0f}) set.AddBar(CircleBar(10.0f, bx, by));
            set.formula = std::make_unique<ReinPattern>();
            set.formula->distanceToEnd = 100000.0f;
            set.formula->barData = {kBarDataBars, 0, 3, 0};
            sets.push_back(std::move(set));
        }
    list.SetReinforcement(added, std::move(sets));
}

// The bar type and size the sets name: D500N (fsy 500, Es 200000), N20
// (20 mm, 314 mm²) at size row 3, as the shipped materials have them.
bool SetBarMaterials(CXSectionDoc& doc) {
    CGridDataItemList* items = doc.GetDataItemList();
    if (!items) return false;
    if (!doc.GetDataItem(27, 0)) items->InsertItem(27, 0, new DefReinBar(items));
    auto* bars = dynamic_cast<DefReinBar*>(doc.GetDataItem(27, 0));
    if (!bars || bars->GetTypeCount() < 1) return false;
    ReinfTypeRecord& type = bars->Types().At(0);
    type.surfaceType = 1;
    type.yieldStress = 500.0f;
    type.elasticModulus = 200000.0f;
    type.peakStress = 540.0f;
    type.peakStrain = 0.05f;
    MultiDimArray<BarSizeRecord>* sizes = bars->Sizes(0);
    if (!sizes) return false;
    if (sizes->GetExtent(0) < 4) sizes->Resize(4);
    for (int row = 0; row < 4; ++row) {
        BarSizeRecord& size = sizes->At(row);
        size.diameter = 10.0f + 2.0f * row;
        size.area = 3.14159265f * size.diameter * size.diameter / 4.0f;
    }
    sizes->At(3).diameter = 20.0f;
    sizes->At(3).area = 314.0f;
    return true;
}

void BM_XSectionDesignSection2000Bars(benchmark::State& state) {
    plat::HeadlessUi ui;
    plat::SetUi(&ui);
    defitem::InstallItemFactories();
    CXSectionDoc doc;
    doc.EnsureDataSets();
    if (!SetBarMaterials(doc)) state.SkipWithError("no bar materials in the section");
    Fill(doc);
    int layers = 0, elements = 0;
    double steel = 0.0;
    for (auto _ : state) {
        Engine s(&doc);
        s.designCode = 11;  // AS3600-2018
        s.concreteStrength = s.characteristicStrength = 32.0f;
        XSectionExtent extent;
        LoadXSectionShapes(s, doc.GetShapeList(), 24, extent);
        LoadXSectionReinforcement(s, doc.GetShapeList().GetBarRows(extent.top));
        layers = s.layerCount;
        elements = s.elementCount;
        steel = 0.0;
        for (int i = 1; i <= s.layerCount; ++i) steel += s.layers.At(i).steelArea;
        benchmark::DoNotOptimize(s.layers.At(1).steelArea);
    }
    state.counters["layers"] = layers;
    state.counters["elements"] = elements;
    state.counters["steel_mm2"] = steel;
    plat::SetUi(nullptr);
}
BENCHMARK(BM_XSectionDesignSection2000Bars)->Unit(benchmark::kMillisecond);

}  // namespace xsdesignbench
