// A printed report of 50 tables of 40 rows and 12 columns laid out and
// drawn on an A4 page at 600 dpi through the recording device, and the clip
// context turning away lines that lie outside its rectangle.
//
//   cmake -S . -B build-bench -DDRUX_BENCH=ON -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target drux_bench && build-bench/drux_bench
//
// Targets: the report under 50 ms; a turned-away line under 20 ns.
#include <benchmark/benchmark.h>

#include <string>

#include "graphics/ClipDC.h"
#include "graphics/Glyph.h"
#include "graphics/PrintJob.h"
#include "graphics/PrintViewState.h"
#include "graphics/RecordingTarget.h"
#include "graphics/ReportSettings.h"
#include "reports/TableGlyph.h"

namespace reportlayoutbench {

// Pages that draw into one recorder, emptied at every page.
class Pages : public PrintDevice {
public:
    Pages() : target_(RecordingTarget::A4At600(), true) {}
    DrawTarget& PageTarget() override { return target_; }
    bool NewPage() override {
        target_.Clear();
        return true;
    }

private:
    RecordingTarget target_;
};

void BM_ReportOf50Tables(benchmark::State& state) {
    BuiltinSettings().Reset();
    SetReportSettings(nullptr);
    int pages = 0;
    for (auto _ : state) {
        HeadlessViewWindow window;
        PrintViewState view(&window);
        CGlyph root(&view);
        view.SetRoot(&root);
        for (int t = 0; t < 50; ++t) {
            auto* table = new CTableGlyph(&view);
            table->SetColumnCount(12);
            table->SetRowCount(40);
            for (int r = 0; r < 40; ++r)
                for (int c = 0; c < 12; ++c) table->SetCellText(r, c, std::to_string(r * 12 + c + t));
            root.AddChild(table);
        }
        Pages device;
        pages = PrintGlyphTree(view, device).pagesPrinted;
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_ReportOf50Tables)->Unit(benchmark::kMillisecond);

void BM_ClipRejectsInvisibleLines(benchmark::State& state) {
    // No device: what is measured is the clipping arithmetic, not a
    // device's handling of the pen moves.
    CClipDC dc(nullptr, 0, 0, 800, 600);
    for (auto _ : state) {
        for (int i = 0; i < 1000000; ++i) {
            const float y = static_cast<float>(700 + (i & 255));
            dc.MoveTo(-100.0f, y);
            benchmark::DoNotOptimize(dc.LineTo(900.0f, y));
        }
    }
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_ClipRejectsInvisibleLines)->Unit(benchmark::kMillisecond);

}  // namespace reportlayoutbench
