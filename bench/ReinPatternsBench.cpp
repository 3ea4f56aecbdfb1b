// Placing the bars of a drawing's reinforcement patterns: 200 rectangles of
// 400 x 600 mm, each with two sets (4 N20 corner bars, and 2 N16 on each
// long face without corners, both at 40 cover), 1600 bars in all, placed
// again as after a move of every shape.
//
//   cmake -S . -B build-bench -DDRUX_BENCH=ON -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target drux_bench && build-bench/drux_bench --benchmark_filter=ReinPatterns
//
// Target: under 5 ms for the 200 shapes.
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>
#include <vector>

#include "xsection/documents/ReinPlacement.h"
#include "xsection/documents/XSectionShapeList.h"
#include "xsection/geometry/ReinFormulas.h"

namespace reinpatternsbench {

constexpr int kShapes = 200;

CReinforcement SetOf(const rein::RectNumberFields& f, float diameter) {
    CReinforcement set;
    set.formula = std::make_unique<ReinPattern>();
    set.formula->id = kPatternRectNumber;
    set.formula->barData = {kBarDataBars, 0, 3, 0};
    set.formula->barTemplate = rein::MakeBarShape(diameter);
    set.formula->parameters = rein::Pack(f);
    return set;
}

void BM_ReinPatternsPlace200Shapes(benchmark::State& state) {
    CXSectionShapeList list;
    rein::RectNumberFields corners;
    rein::RectNumberFields faces;
    faces.top = faces.bottom = 0;
    faces.noCornerBars = 1;
    std::vector<CShape2D*> shapes;
    for (int i = 0; i < kShapes; ++i) {
        auto rect = std::make_unique<CRecta>(1, 400.0f, 600.0f);
        rect->MoveTo(static_cast<float>(i % 20) * 500.0f, static_cast<float>(i / 20) * 700.0f);
        CShape2D* added = list.AddShape(std::move(rect));
        std::vector<CReinforcement> sets;
        sets.push_back(SetOf(corners, 20.0f));
        sets.push_back(SetOf(faces, 16.0f));
        list.SetReinforcement(added, std::move(sets));
        shapes.push_back(added);
    }
    for (auto _ : state) {
        for (CShape2D* s : shapes) reinplace::PlaceShapeBarsAgain(list, s, 0.0f, 0.0f);
        benchmark::ClobberMemory();
    }
    state.counters["bars"] = static_cast<double>(list.GetBars().size());
}
BENCHMARK(BM_ReinPatternsPlace200Shapes)->Unit(benchmark::kMillisecond);

}  // namespace reinpatternsbench
