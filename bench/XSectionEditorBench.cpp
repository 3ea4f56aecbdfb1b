// The cross-section editor on a large drawing: 500 rectangles of 100 x 100
// mm, 20 mm apart, each with four bars (2000 bars in all). The whole
// editor picture drawn once through the recording device (a repaint), and
// one mouse move of a drag of 100 selected shapes (each move checks every
// moved shape's place against the drawing).
//
//   cmake -S . -B build-bench -DDRUX_BENCH=ON -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target drux_bench && build-bench/drux_bench --benchmark_filter=XSectionEditor
//
// Targets: the repaint under 10 ms; a move under 5 ms per mouse event.
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>
#include <vector>

#include "graphics/RecordingTarget.h"
#include "graphics/XSectionEditorView.h"
#include "platform/Ports.h"
#include "tests/xsection/PlacedSets.h"
#include "xsection/documents/XSectionDoc.h"

namespace xseditorbench {

constexpr int kColumns = 25, kRows = 20;  // 500 shapes
constexpr float kSide = 100.0f, kPitch = 120.0f;

using placedsets::CircleBar;

void Fill(CXSectionDoc& doc) {
    doc.SetViewSize(kColumns * kPitch + 200.0f, kRows * kPitch + 200.0f);
    CXSectionShapeList& list = doc.GetShapeList();
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            auto rect = std::make_unique<CRecta>(1, kSide, kSide);
            const float x = 50.0f + c * kPitch, y = 50.0f + r * kPitch;
            rect->MoveTo(x, y);
            CShape2D* added = list.AddShape(std::move(rect));
            CReinforcement set;
            for (float bx : {x + 25.0f, x + 75.0f})
                for (float by : {y + 25.0f, y + 75.0f}) set.AddBar(CircleBar(8.0f, bx, by));
            set.formula = std::make_unique<ReinPattern>();
            std::vector<CReinforcement> sets;
            sets.push_back(std::move(set));
            list.SetReinforcement(added, std::move(sets));
        }
}

void BM_XSectionEditorRepaint(benchmark::State& state) {
    plat::HeadlessUi ui;
    plat::SetUi(&ui);
    CXSectionDoc doc;
    Fill(doc);
    XSectionEditorView view(doc);
    view.SetClientSize(800, 600);
    view.SetZoom(0.25f);
    // Every shape selected: its grips are drawn too.
    for (int i = 0; i < doc.GetShapeList().GetCount(); ++i)
        view.Editor().SetSelected(doc.GetShapeList().GetAt(i), true);
    size_t bars = 0;
    for (auto _ : state) {
        RecordingTarget target(RecordingTarget::Screen(800, 600));
        view.Draw(target);
        bars = target.CallsOf("Ellipse").size();
        benchmark::DoNotOptimize(target.calls.size());
    }
    // The bars drawn (a dot each), to see that the picture holds them.
    state.counters["bars"] = static_cast<double>(bars);
    plat::SetUi(nullptr);
}
BENCHMARK(BM_XSectionEditorRepaint)->Unit(benchmark::kMillisecond);

void BM_XSectionEditorMoveHundred(benchmark::State& state) {
    plat::HeadlessUi ui;
    plat::SetUi(&ui);
    CXSectionDoc doc;
    Fill(doc);
    XSectionEditorView view(doc);
    view.SetClientSize(800, 600);
    view.SetZoom(1.0f);
    XSectionGridLook grid;
    view.SetGrid(grid, true, true);
    // The first four rows selected; the drag starts on the first shape.
    for (int i = 0; i < 100; ++i) view.Editor().SetSelected(doc.GetShapeList().GetAt(i), true);
    view.MousePress(0, 100, 100);
    int step = 0;
    for (auto _ : state) {
        // Back and forth by 10 px, past the 5 px threshold.
        const int dx = (step++ % 2) ? 0 : 10;
        view.MouseMove(0, 100 + dx, 100);
    }
    view.MouseRelease(0, 100, 100);
    plat::SetUi(nullptr);
}
BENCHMARK(BM_XSectionEditorMoveHundred)->Unit(benchmark::kMillisecond);

}  // namespace xseditorbench
