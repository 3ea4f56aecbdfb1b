// Report > Calculate as the user clicks it in the window, offscreen: the
// command, the frame's calculation and the output tree's refresh that
// colours its nodes by what they have to show, on a flat plate made by
// File > New > Frame (bench/qt/BenchSession.h), reinforced or
// post-tensioned, of 3 or 99 spans. Two clicks:
//   calculates 1: the frame's results no longer stand for its input (as
//     after an edit, made outside the timing), so the click calculates;
//   calculates 0: a click again with nothing to calculate (the message
//     window says the results are current).
// As in
//   QT_QPA_PLATFORM=offscreen taskset -c 3 ./drux_gui_bench --benchmark_filter=CalculateClick
//
// Target: the 3-span plate within 6 ms a click, the 99-span within 200 ms.
// The counters tell the click's time apart: "engine ms", the frame's
// calculation from its input check to the last item calculated, and
// "window ms", the rest (the command, the message window, the output
// tree's refresh).
#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include "bench/qt/BenchSession.h"
#include "document/frame/CalculateSteps.h"
#include "document/frame/FrameDoc.h"
#include "output/OutFrame.h"
#include "platform/Archive.h"
#include "reports/ReportProvider.h"

namespace calculate_click_bench {

using benchsession::Session;

// The time from the input check's start to the messages' start, summed
// over the calculations told.
class EngineClock : public calcsteps::StepClock {
public:
    void Begin(calcsteps::Step step) override {
        const auto now = std::chrono::steady_clock::now();
        if (step == calcsteps::kInputCheck) start_ = now, open_ = true;
        if (step == calcsteps::kMessages && open_) {
            ms += std::chrono::duration<double, std::milli>(now - start_).count();
            open_ = false;
        }
    }
    double ms = 0.0;

private:
    std::chrono::steady_clock::time_point start_;
    bool open_ = false;
};

void CalculateClick(benchmark::State& state) {
    const bool prestressed = state.range(0) != 0;
    const int spans = static_cast<int>(state.range(1));
    const bool calculates = state.range(2) != 0;
    Session s(prestressed, spans);
    if (!s.Ok()) {
        state.SkipWithError(s.Failure().c_str());
        return;
    }
    CFrameDoc* doc = s.Frame();
    auto click = [&s] {
        s.Window().OnCommand(33062);  // Report > Calculate
        QApplication::processEvents();
    };
    // The first calculation and the caches it fills, outside the timing.
    click();
    if (!doc->ResultsCurrent()) {
        state.SkipWithError("Report > Calculate left the frame without current results");
        return;
    }
    EngineClock engine;
    calcsteps::SetStepClock(&engine);
    double clicks = 0.0;
    for (auto _ : state) {
        if (calculates) {
            state.PauseTiming();
            doc->SetResultsValid(false);
            state.ResumeTiming();
        }
        const auto start = std::chrono::steady_clock::now();
        click();
        clicks += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    calcsteps::SetStepClock(nullptr);
    if (!doc->ResultsCurrent()) state.SkipWithError("the last click left the frame without current results");
    const double n = static_cast<double>(state.iterations());
    state.counters["target ms"] = spans <= 3 ? 6.0 : 200.0;
    state.counters["engine ms"] = engine.ms / n;
    state.counters["window ms"] = (clicks - engine.ms) / n;
    // DRUX_CLICK_RESULTS=PATH: the frame's whole results file after the
    // last click, to compare one build's with another's byte for byte.
    if (const char* path = std::getenv("DRUX_CLICK_RESULTS")) {
        Archive xml(Archive::store, std::string(), doc);
        CReportProvider::WriteResultsXml(*doc, xml, false);
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(xml.Bytes().data()), static_cast<std::streamsize>(xml.Bytes().size()));
        if (!out) state.SkipWithError("the results file was not written");
    }
    doc->SetModifiedFlag(false);
}
// {post-tensioned, spans, calculates}
BENCHMARK(CalculateClick)
    ->ArgNames({"prestressed", "spans", "calculates"})
    ->Args({1, 3, 1})
    ->Args({1, 3, 0})
    ->Args({0, 3, 1})
    ->Args({1, 99, 1})
    ->Args({1, 99, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace calculate_click_bench
