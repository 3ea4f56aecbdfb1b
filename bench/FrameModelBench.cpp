// Rebuilding the frame models of a 20-span frame with beams, drop panels and
// transverse beams at every support. Each iteration rebuilds one model, so
// the time per iteration is the time per model.
#include <benchmark/benchmark.h>

#include <memory>

#include "document/dataset/FrameDataSets.h"
#include "document/dataset/NewFrameSettings.h"
#include "input/geometry/InBeamsDataSet.h"
#include "input/geometry/InDropsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/geometry/InTransBeamsDataSet.h"
#include "input/layers_steps/InElementsDataSet.h"
#include "input/layers_steps/InLayersDataSet.h"
#include "input/layers_steps/InStepsDataSet.h"
#include "model/FrameModel.h"

namespace {

constexpr int kSpans = 20;

std::unique_ptr<FrameDataSets> MakeFrame() {
    NewFrameSettings s;
    s.spanCount = kSpans;
    s.structuralSystem = 1;
    s.spanLength = 8000.0f;
    s.slabDepth = 200.0f;
    s.slabPanelWidth = 6000.0f;
    s.slabDesignWidth = 6000.0f;
    auto sets = std::make_unique<FrameDataSets>(s, nullptr);
    InGeneralDataSet* g = sets->GetGeneralDataSet();
    g->numOfStrips = 1;
    g->stripWidthType = 0;
    g->memberType = 1;
    InSpansDataSet* sp = sets->GetSpansDataSet();
    InBeamsDataSet* beams = sets->GetBeamsDataSet();
    InDropsDataSet* drops = sets->GetDropsDataSet();
    InTransBeamsDataSet* trans = sets->GetTransBeamsDataSet();
    sp->spanLength.At(0) = sp->spanLength.At(kSpans + 1) = 250.0f;
    for (int s1 = 1; s1 <= kSpans; ++s1) {
        // Every other span a little deeper, so that the columns are points.
        sp->slabDepth.At(s1) = s1 % 2 ? 200.0f : 220.0f;
        sp->slabDesignWidth.At(s1) = 2400.0f;
        for (int k = 1; k <= 2; ++k) {
            sp->panelWidth.At(s1, k) = 6000.0f;
            sp->columnStripWidth.At(s1, k) = 3000.0f;
        }
        beams->beamDepth.At(s1) = 550.0f;
        beams->beamWidthTop.At(s1) = 600.0f;
        beams->beamWidthBottom.At(s1) = 450.0f;
    }
    for (int k = 1; k <= kSpans + 1; ++k) {
        // Tapered drop panels wider than the beams, and transverse beams
        // with sloping faces deeper than the beams.
        drops->dropDepth.At(k) = 700.0f;
        drops->lengthLeftTop.At(k) = drops->lengthRightTop.At(k) = 1600.0f;
        drops->lengthBottom.At(k, 1) = drops->lengthBottom.At(k, 2) = 1200.0f;
        for (int side = 1; side <= 2; ++side) {
            drops->widthTop.At(k, side) = 1200.0f;
            drops->widthBottom.At(k, side) = 1000.0f;
            trans->transverseSideTop.At(k, side) = 400.0f;
            trans->transverseSideBottom.At(k, side) = 250.0f;
        }
        trans->transverseType.At(k) = 1;
        trans->transverseDepth.At(k) = 800.0f;
    }
    sp->UpdateSpanPositions();
    sp->UpdateFlangeWidthZones();
    sets->RebuildModels(0);
    return sets;
}

// A trapezoidal rib from 1000 to 7000 in every span.
void AddRibs(FrameDataSets& sets) {
    InElementsDataSet* el = sets.GetElementsDataSet();
    for (int s1 = 1; s1 <= kSpans; ++s1) {
        el->AddElement(0, 0, -1);
        ElementRecord& e = el->elementRecords.At(0, s1);
        e.leftReferenceColumn = e.rightReferenceColumn = static_cast<short>(s1);
        e.leftDistance = 1000.0f;
        e.rightDistance = 7000.0f;
        e.depthTop = 200.0f;
        e.elementDepth = 300.0f;
        e.widthTopLeft = e.widthTopRight = e.widthBottomLeft = e.widthBottomRight = 150.0f;
    }
}

void BM_RebuildFrameModel(benchmark::State& state) {
    std::unique_ptr<FrameDataSets> sets = MakeFrame();
    FrameModel model(static_cast<int>(state.range(0)), sets.get());
    for (auto _ : state) {
        model.Recalculate();
        benchmark::DoNotOptimize(model.pointCount);
    }
    state.counters["points"] = model.pointCount;
    state.counters["stripPoints"] = model.stripPointCount.Get(1);
}
BENCHMARK(BM_RebuildFrameModel)->ArgName("mode")->Arg(0)->Arg(1)->Arg(4)->Arg(5)->Unit(benchmark::kMicrosecond);

// The same frame with a trapezoidal rib in every span and a full step
// down with a taper 500 past every support.
void BM_RebuildFrameModelWithElementsAndSteps(benchmark::State& state) {
    std::unique_ptr<FrameDataSets> sets = MakeFrame();
    AddRibs(*sets);
    InStepsDataSet* steps = sets->GetStepsDataSet();
    for (int s1 = 1; s1 <= kSpans; ++s1) {
        steps->InsertStep(-1);
        steps->stepRecords.At(s1).referenceColumn = static_cast<short>(s1);
        steps->stepRecords.At(s1).distance = 500.0f;
        steps->AddFullStep(static_cast<short>(s1), true, true, true, 10.0f, 1000.0f, 0.0f, 10.0f, 0.0f);
    }
    sets->RebuildModels(0);
    FrameModel model(static_cast<int>(state.range(0)), sets.get());
    for (auto _ : state) {
        model.Recalculate();
        benchmark::DoNotOptimize(model.pointCount);
    }
    state.counters["points"] = model.pointCount;
    state.counters["stripPoints"] = model.stripPointCount.Get(1);
}
BENCHMARK(BM_RebuildFrameModelWithElementsAndSteps)->ArgName("mode")->Arg(0)->Unit(benchmark::kMicrosecond);

// The outline, support symbols and extents that the views and reports
// draw, made when first asked for after a build of the input model.
void BM_FrameModelDrawingData(benchmark::State& state) {
    std::unique_ptr<FrameDataSets> sets = MakeFrame();
    FrameModel model(0, sets.get());
    int segments = 0;
    for (auto _ : state) {
        model.Recalculate();
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        int style = 0;
        segments = 0;
        while (model.GetOutlineSegment(1, segments + 1, &x1, &y1, &x2, &y2, &style)) ++segments;
        benchmark::DoNotOptimize(segments);
    }
    state.counters["elevationSegments"] = segments;
}
BENCHMARK(BM_FrameModelDrawingData)->Unit(benchmark::kMicrosecond);

// The layers and every model the container rebuilds after an edit.
void BM_RebuildContainerModels(benchmark::State& state) {
    std::unique_ptr<FrameDataSets> sets = MakeFrame();
    for (auto _ : state) sets->RebuildModels(0);
    // Two models of the container (modes 0 and 4) per rebuild.
    state.counters["perModel"] =
        benchmark::Counter(2, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RebuildContainerModels)->Unit(benchmark::kMicrosecond);

// Making and destroying the six models of a frame document before any of
// them is built, as every opened file does (the container's modes 0 and 4,
// the prestress and loads data sets' modes 2 and 3, the document's 1 and 5).
void BM_MakeFrameModels(benchmark::State& state) {
    std::unique_ptr<FrameDataSets> sets = MakeFrame();
    for (auto _ : state) {
        for (int mode : {0, 4, 2, 3, 1, 5}) {
            auto model = std::make_unique<FrameModel>(mode, sets.get());
            benchmark::DoNotOptimize(model.get());
        }
    }
}
BENCHMARK(BM_MakeFrameModels)->Unit(benchmark::kMicrosecond);

// The first build of a fresh model and its destruction: the tables are
// made by the build.
void BM_MakeAndBuildFrameModel(benchmark::State& state) {
    std::unique_ptr<FrameDataSets> sets = MakeFrame();
    for (auto _ : state) {
        FrameModel model(0, sets.get());
        model.Recalculate();
        benchmark::DoNotOptimize(model.pointCount);
    }
}
BENCHMARK(BM_MakeAndBuildFrameModel)->Unit(benchmark::kMicrosecond);

// The first builds of fresh models of modes `firstMode`, `mode` and
// `lastMode` after an opened file is read: arg 0 builds each, arg 1 builds
// the first and copies it into the others where their builds agree (as the
// container's rebuild does).
void FirstBuilds(benchmark::State& state, FrameDataSets* sets, int firstMode, int mode, int lastMode) {
    const bool copy = state.range(0) != 0;
    for (auto _ : state) {
        FrameModel first(firstMode, sets), next(mode, sets), last(lastMode, sets);
        first.Recalculate();
        next.RecalculateOrCopy(copy ? &first : nullptr);
        last.RecalculateOrCopy(copy ? &first : nullptr);
        benchmark::DoNotOptimize(last.pointCount);
    }
}

// The models of modes 5 and 2 from the mode-1 model.
void BM_FirstBuildsOfResultModels(benchmark::State& state) {
    std::unique_ptr<FrameDataSets> sets = MakeFrame();
    FirstBuilds(state, sets.get(), 1, 5, 2);
}
BENCHMARK(BM_FirstBuildsOfResultModels)->ArgName("copy")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The section model (mode 4) and the loads model (mode 3) from the input
// model, for the frame with a rib in every span.
void BM_FirstBuildsOfSectionAndLoadsModels(benchmark::State& state) {
    std::unique_ptr<FrameDataSets> sets = MakeFrame();
    AddRibs(*sets);
    FirstBuilds(state, sets.get(), 0, 4, 3);
}
BENCHMARK(BM_FirstBuildsOfSectionAndLoadsModels)->ArgName("copy")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The survey of the segments (the strip parts and element members over
// every segment) of the frame with a rib in every span.
void BM_SurveySegments(benchmark::State& state) {
    std::unique_ptr<FrameDataSets> sets = MakeFrame();
    AddRibs(*sets);
    sets->RebuildModels(0);
    FrameModel model(4, sets.get());
    model.Recalculate();
    for (auto _ : state) {
        model.SurveySegments();
        benchmark::DoNotOptimize(model.pointProperties.data);
    }
    state.counters["segments"] = model.pointCount - 1;
}
BENCHMARK(BM_SurveySegments)->Unit(benchmark::kMicrosecond);

// ------------------------------------------------ the frame with every hard feature
// The 20-span frame above (beams, tapered drop panels, transverse beams
// with sloping faces) with a rib in every span, a void through the beam
// from 2000 to 3000 in every span, a full step down with a taper 500 past
// every support and a rebate of the top from 5000 to 6000 in every span.
// Budgets (Release, one core): the whole input model, its drawing data
// included, under 40 ms (12 to 20 ms measured when written, 8 ms once the
// outline build walked only the element members present over a segment
// and kept its lists' room between builds, on a shared machine); the
// outline of its elevation (the drawing data of a built model) under 5 ms
// (10 to 18 ms before that change, 4 ms after it).
std::unique_ptr<FrameDataSets> MakeHardFrame() {
    std::unique_ptr<FrameDataSets> sets = MakeFrame();
    AddRibs(*sets);
    InElementsDataSet* el = sets->GetElementsDataSet();
    for (int s1 = 1; s1 <= kSpans; ++s1) {
        el->AddElement(1, 0, el->GetElementCount(0));
        ElementRecord& e = el->elementRecords.At(0, el->GetElementCount(0));
        e.leftReferenceColumn = e.rightReferenceColumn = static_cast<short>(s1);
        e.leftDistance = 2000.0f;
        e.rightDistance = 3000.0f;
        e.depthTop = 300.0f;
        e.elementDepth = 150.0f;
        e.widthTopLeft = e.widthTopRight = e.widthBottomLeft = e.widthBottomRight = 50.0f;
    }
    InStepsDataSet* steps = sets->GetStepsDataSet();
    auto addStep = [&](int support, float distance) {
        steps->InsertStep(-1);
        steps->stepRecords.At(steps->numOfSteps).referenceColumn = static_cast<short>(support);
        steps->stepRecords.At(steps->numOfSteps).distance = distance;
        return static_cast<short>(steps->numOfSteps);
    };
    for (int s1 = 1; s1 <= kSpans; ++s1) {
        steps->AddFullStep(addStep(s1, 500.0f), true, true, true, 10.0f, 1000.0f, 0.0f, 10.0f, 0.0f);
        steps->AddTopStep(addStep(s1, 5000.0f), true, true, false, 0.0f, 0.0f, 0.0f, 20.0f);
        steps->AddTopStep(addStep(s1, 6000.0f), true, true, false, 0.0f, 0.0f, 0.0f, -20.0f);
    }
    sets->RebuildModels(0);
    return sets;
}

int ElevationSegments(const FrameModel& model) {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int style = 0, segments = 0;
    while (model.GetOutlineSegment(1, segments + 1, &x1, &y1, &x2, &y2, &style)) ++segments;
    return segments;
}

// The whole input model: the build passes, the finishing and the drawing
// data. Budget 40 ms.
void BM_HardFrameWholeModel(benchmark::State& state) {
    std::unique_ptr<FrameDataSets> sets = MakeHardFrame();
    FrameModel model(0, sets.get());
    int segments = 0;
    for (auto _ : state) {
        model.Recalculate();
        segments = ElevationSegments(model);
        benchmark::DoNotOptimize(segments);
    }
    state.counters["points"] = model.pointCount;
    state.counters["elevationSegments"] = segments;
}
BENCHMARK(BM_HardFrameWholeModel)->Unit(benchmark::kMillisecond);

// The outline of the built model's elevation (face records, chains,
// section edges and edge lists of every segment). Budget 5 ms.
void BM_HardFrameElevationOutline(benchmark::State& state) {
    std::unique_ptr<FrameDataSets> sets = MakeHardFrame();
    FrameModel model(0, sets.get());
    model.Recalculate();
    model.EnsureDrawingData();
    for (auto _ : state) {
        model.BuildDrawingData();
        benchmark::DoNotOptimize(ElevationSegments(model));
    }
    state.counters["points"] = model.pointCount;
}
BENCHMARK(BM_HardFrameElevationOutline)->Unit(benchmark::kMillisecond);

}  // namespace
