// The loads chart of one load case with 200 loads on a 20-span frame:
// 100 line loads of three spans each, every one overlapping its
// neighbours, 60 point loads and 40 moments. Built (the symbols placed in
// levels) and then laid out and drawn through the recording device; and
// the level placement alone for 200 loads that all cover each other.
//
//   cmake -S . -B build-bench -DDRUX_BENCH=ON -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target drux_bench && build-bench/drux_bench --benchmark_filter=LoadsChart
//
// Target: building the chart under 5 ms. The level placement compares each
// pair of loads once (n (n - 1) / 2 = 19 900 comparisons for 200).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "graphics/ClipDC.h"
#include "graphics/LoadsChart.h"
#include "graphics/LoadsGraph.h"
#include "graphics/PrintViewState.h"
#include "graphics/RecordingTarget.h"
#include "graphics/ReportSettings.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "reports/ReportProvider.h"

namespace loadschartbench {

constexpr int kSpans = 20;
constexpr int kLines = 100, kPoints = 60, kMoments = 40;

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
        loads.numOfLoadCases = 1;
        loads.loadCount.Create(0, 2, 10);
        loads.loadCaseInfo.Create(LoadCaseInfo{}, 2);
        loads.lineLoads.Create(LineLoadRecord{}, 2, kLines + 1);
        loads.pointLoads.Create(PointLoadRecord{}, 2, kPoints + 1);
        loads.momentLoads.Create(PointLoadRecord{}, 2, kMoments + 1);
        loads.loadCount.At(1, 1) = kLines;
        loads.loadCount.At(1, 2) = kPoints;
        loads.loadCount.At(1, 3) = kMoments;
        for (int j = 1; j <= kLines; ++j) {
            const short first = static_cast<short>(1 + j % (kSpans - 2));
            loads.lineLoads.At(1, j) =
                LineLoadRecord{first, 500.0f * static_cast<float>(j % 8), 1.0f + static_cast<float>(j % 7),
                               static_cast<short>(first + 3), 0.0f, 2.0f + static_cast<float>(j % 5)};
        }
        for (int j = 1; j <= kPoints; ++j) {
            PointLoadRecord p;
            p.refColumn = static_cast<short>(1 + j % kSpans);
            p.distance = 1000.0f * static_cast<float>(j % 7);
            p.load = 10.0f + static_cast<float>(j);
            loads.pointLoads.At(1, j) = p;
        }
        for (int j = 1; j <= kMoments; ++j) {
            PointLoadRecord m;
            m.refColumn = static_cast<short>(1 + j % kSpans);
            m.distance = 4000.0f;
            m.load = 5.0f * static_cast<float>(j);
            loads.momentLoads.At(1, j) = m;
        }
    }
};

void BM_LoadsChartBuild200Loads(benchmark::State& st) {
    SetReportSettings(nullptr);
    Frame frame;
    HeadlessViewWindow window{1000, 400};
    PrintViewState view{&window};
    for (auto _ : st) {
        std::unique_ptr<CLoadsChart2D> chart(CReportProvider::CreateLoadCaseChart(frame.loads, frame.spans, &view, 0));
        benchmark::DoNotOptimize(chart.get());
    }
}
BENCHMARK(BM_LoadsChartBuild200Loads)->Unit(benchmark::kMillisecond);

void BM_LoadsChartBuildAndDraw200Loads(benchmark::State& st) {
    SetReportSettings(nullptr);
    Frame frame;
    HeadlessViewWindow window{1000, 400};
    PrintViewState view{&window};
    RecordingTarget target{RecordingTarget::Screen(1000, 400), false};
    for (auto _ : st) {
        target.Clear();
        std::unique_ptr<CLoadsChart2D> chart(CReportProvider::CreateLoadCaseChart(frame.loads, frame.spans, &view, 0));
        CClipDC dc(&target, 0, 0, 1000, 400);
        chart->SetSize(1000, 300);
        chart->Arrange(&dc);
        chart->Draw(&dc, nullptr);
        benchmark::DoNotOptimize(target.Texts().size());
    }
}
BENCHMARK(BM_LoadsChartBuildAndDraw200Loads)->Unit(benchmark::kMillisecond);

// 200 line loads over the same stretch: every pair overlaps.
void BM_LoadsChartLevels200Overlapping(benchmark::State& st) {
    std::vector<std::unique_ptr<CLoadsGraph>> owned;
    std::vector<ChartLoadGraph*> graphs;
    for (int i = 0; i < 200; ++i) {
        owned.push_back(std::make_unique<CLoadsGraph>(nullptr, i + 1, 0.0f, 5.0f, 0, 8000.0f, 5.0f));
        graphs.push_back(owned.back().get());
    }
    for (auto _ : st) {
        for (ChartLoadGraph* g : graphs) g->SetLevel(0);
        benchmark::DoNotOptimize(CLoadsChart2D::AssignLevels(graphs, 0.1f));
    }
}
BENCHMARK(BM_LoadsChartLevels200Overlapping)->Unit(benchmark::kMicrosecond);

}  // namespace loadschartbench
