// The load-diagram report of a 20-span frame with 30 load cases of 10 loads
// each (line, panel and point loads): built, laid out and drawn once
// through the recording device; and one read-out step of the whole report
// with the chart information refilled.
//
//   cmake -S . -B build-bench -DDRUX_BENCH=ON -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target drux_bench && build-bench/drux_bench
//
// Targets: the report under 100 ms; a read-out step under 5 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "graphics/ChartInfo.h"
#include "graphics/ClipDC.h"
#include "graphics/Glyph.h"
#include "graphics/LoadsChart.h"
#include "graphics/PrintViewState.h"
#include "graphics/RecordingTarget.h"
#include "graphics/ReportSettings.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "reports/ReportProvider.h"

namespace loaddiagrambench {

constexpr int kSpans = 20;
constexpr int kCases = 30;

// Spans of 8 m, no cantilevers, each case with 4 line, 3 panel and 3 point
// loads spread along the frame.
struct Frame {
    InSpansDataSet spans;
    InLoadsDataSet loads;
    Frame() {
        spans.numOfSpans = kSpans;
        spans.spanLength.Create(0.0f, kSpans + 2);
        spans.spanPosition.Create(0.0f, kSpans + 3, 3);
        spans.slabDepth.Create(250.0f, kSpans + 2);
        float x = 0;
        for (int s = 0; s <= kSpans + 1; ++s) {
            const float l = s == 0 || s == kSpans + 1 ? 0.0f : 8000.0f;
            spans.spanLength.At(s) = l;
            spans.spanPosition.At(s, 1) = x;
            x += l;
            spans.spanPosition.At(s, 2) = x;
        }
        loads.numOfLoadCases = kCases;
        loads.loadCount.Create(0, kCases + 1, 10);
        loads.lineLoads.Create(LineLoadRecord{}, kCases + 1, 5);
        loads.panelLoads.Create(LineLoadRecord{}, kCases + 1, 4);
        loads.pointLoads.Create(PointLoadRecord{}, kCases + 1, 4);
        for (int c = 1; c <= kCases; ++c) {
            loads.loadCount.At(c, 1) = 4;
            loads.loadCount.At(c, 7) = 3;
            loads.loadCount.At(c, 2) = 3;
            for (int j = 1; j <= 4; ++j)
                loads.lineLoads.At(c, j) = LineLoadRecord{short(j * 4), 0.0f, 2.0f * j, short(j * 4 + 2), 0.0f, 3.0f * j};
            for (int j = 1; j <= 3; ++j) {
                loads.panelLoads.At(c, j) = LineLoadRecord{short(j * 5), 1000.0f, 4.0f, short(j * 5 + 1), 0.0f, 4.0f};
                PointLoadRecord p;
                p.refColumn = short(j * 6);
                p.distance = 2000.0f;
                p.load = 10.0f * j;
                loads.pointLoads.At(c, j) = p;
            }
        }
    }
    CGlyph* Report(PrintViewState* view) const {
        auto* group = new CGlyph(view);
        for (int i = 0; i < kCases; ++i) {
            CLoadsChart2D* chart = CReportProvider::CreateLoadCaseChart(loads, spans, view, i);
            chart->SetSpacing(10);
            chart->SetHeaderText("Load Case " + std::to_string(i + 1));
            group->AddChild(chart);
        }
        return group;
    }
};

void BM_LoadDiagramReport(benchmark::State& state) {
    BuiltinSettings().Reset();
    SetReportSettings(nullptr);
    const Frame frame;
    int charts = 0;
    size_t calls = 0, polygons = 0;
    for (auto _ : state) {
        HeadlessViewWindow window(1200, 800);
        PrintViewState view(&window);
        std::unique_ptr<CGlyph> root(frame.Report(&view));
        view.SetRoot(root.get());
        RecordingTarget target(RecordingTarget::Screen(1200, 200000), false);
        view.OnPrepareDC(target, false);
        // The whole report, as if the window were as high as it.
        CClipDC dc(&target, 0, 0, 1200, 1e7f);
        root->RecalcLayout(&dc, 1200);
        CPrintInfo info;
        root->Draw(&dc, &info);
        charts = root->GetChildCount();
        calls = target.calls.size();
        polygons = target.CallsOf("Polygon").size();
        benchmark::DoNotOptimize(target);
    }
    state.counters["charts"] = charts;
    state.counters["drawing calls"] = static_cast<double>(calls);
    state.counters["polygons"] = static_cast<double>(polygons);
}
BENCHMARK(BM_LoadDiagramReport)->Unit(benchmark::kMillisecond);

void BM_ReadoutStepWithInformation(benchmark::State& state) {
    BuiltinSettings().Reset();
    SetReportSettings(nullptr);
    const Frame frame;
    HeadlessViewWindow window(1200, 800);
    PrintViewState view(&window);
    std::unique_ptr<CGlyph> root(frame.Report(&view));
    view.SetRoot(root.get());
    ChartInfoContent info;
    for (auto _ : state) {
        StepReadoutPoints(root.get(), info, true);
        benchmark::DoNotOptimize(info.GetLines().size());
    }
}
BENCHMARK(BM_ReadoutStepWithInformation)->Unit(benchmark::kMicrosecond);

}  // namespace loaddiagrambench
