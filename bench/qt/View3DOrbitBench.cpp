// One orbit step of the 3D view: an arrow key turns the camera by 10
// degrees and the picture is rendered again, off screen at the window's
// size and read back, as the view's paint does. The frame is the 20-span
// flat slab of the solids benchmark (drop panels at every interior
// support, columns above and below). Budget: 16 ms a redraw (one frame at
// 60 Hz) on the software rasteriser, at 1000 x 640 pixels.
//
// Needs an OpenGL context: run it on an X display (Xvfb with Mesa's
// software rasteriser, QT_QPA_PLATFORM=offscreen); without one the
// benchmark stops with that error.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include <memory>

#include "app/MainFrame.h"
#include "document/DruxRegistry.h"
#include "document/dataset/FrameDataSets.h"
#include "document/dataset/NewFrameSettings.h"
#include "document/frame/FrameDoc.h"
#include "graphics/View3DState.h"
#include "graphics/qt/View3DWidget.h"
#include "input/geometry/InSpansDataSet.h"

namespace view3d_orbit_bench {

constexpr int kSpans = 20;
constexpr int kWidth = 1000, kHeight = 640;

std::unique_ptr<CFrameDoc> MakeFrame() {
    CDruxRegistry::Reset();
    RegisterProgramViews({{229, {"CFrameDoc", &CFrameDoc::CreateObject}}});
    NewFrameSettings settings;
    settings.spanCount = kSpans;
    settings.structuralSystem = 2;  // flat slab: drop panels at the columns
    settings.spanLength = 8000.0f;
    settings.slabDepth = 250.0f;
    settings.slabPanelWidth = 7000.0f;
    settings.heightAbove = settings.heightBelow = 3000.0f;
    settings.internalColumnWidth = settings.internalColumnLength = 400.0f;
    settings.edgeColumnWidth = settings.edgeColumnLength = 400.0f;
    settings.dropPanelDepth = 400.0f;
    settings.dropPanelWidth = settings.dropPanelLength = 2400.0f;
    TheNewFrameSettings() = settings;
    auto doc = std::make_unique<CFrameDoc>();
    doc->EnsureDataSets(true);
    FrameDataSets* sets = doc->GetDataSets();
    sets->GetSpansDataSet()->UpdateSpanPositions();
    sets->RebuildModels(0);
    return doc;
}

void Orbit(benchmark::State& state, bool solid) {
    if (!View3DWindow::IsAvailable(nullptr)) {
        state.SkipWithError("no OpenGL context on this display");
        return;
    }
    std::unique_ptr<CFrameDoc> doc = MakeFrame();
    GetMainFrame()->SetCurrentDoc(229, doc.get());
    View3DState camera;
    View3DGLWidget picture(camera);
    picture.resize(kWidth, kHeight);
    camera.Resize(kWidth, kHeight);
    if (!solid) camera.ToggleSolid();
    // The first render builds the solids and uploads the mesh; the orbit
    // redraws only turn the camera.
    if (picture.RenderImage(kWidth, kHeight).isNull()) {
        state.SkipWithError("OpenGL could not render");
        GetMainFrame()->SetCurrentDoc(229, nullptr);
        return;
    }
    long inked = 0;
    for (auto _ : state) {
        camera.OnKeyDown(View3DState::kRight);
        const QImage image = picture.RenderImage(kWidth, kHeight);
        inked += image.isNull() ? 0 : 1;
        benchmark::DoNotOptimize(inked);
    }
    state.counters["solids"] = picture.Solids().GetCount();
    state.counters["scene_builds"] = picture.SceneBuilds();
    GetMainFrame()->SetCurrentDoc(229, nullptr);
}

void BM_View3DOrbitSolid(benchmark::State& state) { Orbit(state, true); }
void BM_View3DOrbitWire(benchmark::State& state) { Orbit(state, false); }
BENCHMARK(BM_View3DOrbitSolid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_View3DOrbitWire)->Unit(benchmark::kMillisecond);

}  // namespace view3d_orbit_bench

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
