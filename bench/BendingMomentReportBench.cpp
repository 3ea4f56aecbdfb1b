// The "Bending Moments" load-case reports of a 20-span frame with 40 load
// cases: for every case the column moments, the span tables and the moment
// and shear charts built, laid out and drawn once through the recording
// device. The results are filled directly (the analysis has its own
// benchmark).
//
//   cmake -S . -B build-bench -DDRUX_BENCH=ON -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target drux_bench && build-bench/drux_bench
//
// Target: the whole set under 100 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "bench/BenchFrames.h"
#include "graphics/ClipDC.h"
#include "graphics/Glyph.h"
#include "graphics/PrintViewState.h"
#include "graphics/RecordingTarget.h"
#include "graphics/ReportSettings.h"
#include "reports/FrameResultGraphs.h"
#include "reports/FrameResultTables.h"

namespace bendingmomentbench {

constexpr int kSpans = 20;
constexpr int kCases = 40;

struct Results {
    std::unique_ptr<CFrameDoc> doc;
    OutFrame* frame = nullptr;
};

Results& TheResults() {
    static Results r = [] {
        Results s;
        s.doc = benchframes::MakeFlatPlate(kSpans, true);
        s.frame = benchframes::StandInStripModel(*s.doc, kSpans, 10, 1);
        benchframes::AddVariedLoadCases(*s.doc->GetDataSets(), kSpans, kCases,
                                        [](int) { return LoadCaseInfo{InLoadsDataSet::kExtraDead, 0, 'N'}; });
        OutFrame* f = s.frame;
        const int points = s.doc->GetOutXLocation()->pointCount;
        f->loadCasePointActions.Create(PointActions{}, kCases + 1, 1, 1, points + 1);
        f->loadCaseSupportActions.Create(SupportActions{}, kCases + 1, 1, kSpans + 2);
        for (int c = 1; c <= kCases; ++c) {
            for (int p = 1; p <= points; ++p) {
                PointActions& a = f->loadCasePointActions.At(c, 0, 0, p);
                const float t = static_cast<float>(p % 11) / 10.0f;
                a.moment = 10.0f * c * (4.0f * t * (1.0f - t) - 0.5f);
                a.shear = 20.0f * c * (0.5f - t);
            }
            for (int k = 1; k <= kSpans + 1; ++k) {
                SupportActions& a = f->loadCaseSupportActions.At(c, 0, k);
                a.momentAbove = 5.0f * c;
                a.momentBelow = -5.0f * c;
                a.reaction = 30.0f * c;
                a.value3 = 30.0f * c;
            }
        }
        s.doc->SetResultsValid(true);
        return s;
    }();
    return r;
}

void BM_BendingMomentLoadCaseReports(benchmark::State& state) {
    BuiltinSettings().Reset();
    SetReportSettings(nullptr);
    OutFrame& frame = *TheResults().frame;
    size_t calls = 0;
    int glyphs = 0;
    for (auto _ : state) {
        HeadlessViewWindow window(1200, 800);
        PrintViewState view(&window);
        auto root = std::make_unique<CGlyph>(&view);
        for (int c = 0; c < kCases; ++c) {
            const std::vector<int> context{c, 32966};
            root->AddChild(frameresults::BuildFrameTables(frame, &view, 32966, &context));
            root->AddChild(frameresults::BuildFrameGraphic(frame, &view, 161, &context));
        }
        view.SetRoot(root.get());
        RecordingTarget target(RecordingTarget::Screen(1200, 200000), false);
        view.OnPrepareDC(target, false);
        CClipDC dc(&target, 0, 0, 1200, 1e8f);
        root->RecalcLayout(&dc, 1200);
        CPrintInfo info;
        root->Draw(&dc, &info);
        calls = target.calls.size();
        glyphs = root->GetChildCount();
        benchmark::DoNotOptimize(target);
    }
    state.counters["reports"] = glyphs;
    state.counters["drawing calls"] = static_cast<double>(calls);
}
BENCHMARK(BM_BendingMomentLoadCaseReports)->Unit(benchmark::kMillisecond);

// The building alone: the tables and charts of the 40 cases.
void BM_BendingMomentLoadCaseReportsBuilt(benchmark::State& state) {
    OutFrame& frame = *TheResults().frame;
    for (auto _ : state) {
        HeadlessViewWindow window(1200, 800);
        PrintViewState view(&window);
        auto root = std::make_unique<CGlyph>(&view);
        for (int c = 0; c < kCases; ++c) {
            const std::vector<int> context{c, 32966};
            root->AddChild(frameresults::BuildFrameTables(frame, &view, 32966, &context));
            root->AddChild(frameresults::BuildFrameGraphic(frame, &view, 161, &context));
        }
        benchmark::DoNotOptimize(root.get());
    }
}
BENCHMARK(BM_BendingMomentLoadCaseReportsBuilt)->Unit(benchmark::kMillisecond);

}  // namespace bendingmomentbench
