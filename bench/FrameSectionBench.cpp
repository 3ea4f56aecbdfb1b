// The complete design section of a frame at every calculation location: a
// 10-span frame with two design strips and 400 locations (40 a span), a
// T-beam section type in each strip, two tendons along the whole frame, the
// design zones and four user-defined bar records in each strip (one of them
// staggered). The frame is made without a materials file, so its bars read
// as 0 and their records are developed by their end percentages.
//  - BM_FrameSectionAtEveryLocation: BuildConcreteSectionAtLocation at the
//    800 locations and strips; the counter "perSection" is the time of one
//    section.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BenchFrames.h"
#include "design/OutFramedes.h"
#include "document/DruxRegistry.h"
#include "document/dataset/FrameDataSets.h"
#include "document/dataset/NewFrameSettings.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "output/OutPrestressForces.h"
#include "output/OutXLocation.h"

namespace {

constexpr int kSpans = 10;
constexpr int kPointsPerSpan = 40;
constexpr int kPoints = kSpans * kPointsPerSpan;
constexpr int kStrips = 2;
constexpr int kTendons = 2;

struct Frame {
    std::unique_ptr<CFrameDoc> doc;
    SectionData* section = nullptr;
};

Frame& TheFrame() {
    static Frame frame = [] {
        Frame f;
        f.doc = benchframes::MakeFlatPlate(kSpans, false);
        FrameDataSets* sets = f.doc->GetDataSets();
        InSpansDataSet* spans = sets->GetSpansDataSet();
        // Positions from the start of span 1, from the span lengths.
        float starts[kSpans + 2] = {};
        for (int row = 1; row <= kSpans; ++row) starts[row + 1] = starts[row] + spans->GetSpanLength(row);
        const float length = starts[kSpans + 1];

        // The calculation points and the section type of each strip.
        OutXLocation* xloc = f.doc->GetOutXLocation();
        xloc->points.Create(0.0f, kPoints + 1, kStrips + 1);
        xloc->spanPoints.Create(0, kSpans + 2, 5);
        int p = 0;
        for (int row = 1; row <= kSpans; ++row) {
            xloc->spanPoints.At(row, 1) = xloc->spanPoints.At(row, 3) = p + 1;
            for (int k = 0; k < kPointsPerSpan; ++k) {
                ++p;
                xloc->points.At(p, 0) = starts[row] + spans->GetSpanLength(row) * (k + 0.5f) / kPointsPerSpan;
                for (int s = 1; s <= kStrips; ++s) xloc->points.At(p, s) = 1.0f;
            }
            xloc->spanPoints.At(row, 2) = xloc->spanPoints.At(row, 4) = p;
        }
        xloc->pointCount = p;
        xloc->sectionProperties.Create(0.0f, kStrips + 1, 2, 8);
        xloc->sectionShapes.Create(0.0f, kStrips + 1, 2, 3, 9);
        xloc->sectionLevels.Create(0.0f, kPoints + 1, kStrips + 1, 2);
        for (int s = 1; s <= kStrips; ++s) {
            const float props[8] = {2, 2350, 210000, 8.0e9f, 300, 2000, 2700, 0};
            for (int c = 0; c < 8; ++c) xloc->sectionProperties.At(s, 1, c) = props[c];
            const float flange[9] = {1, 0, 1, 2000, 2100, 600, 600, -300, -300};
            const float web[9] = {1, 0, 1, 2100, 2700, 250, 250, -125, -125};
            for (int c = 0; c < 9; ++c) {
                xloc->sectionShapes.At(s, 1, 1, c) = flange[c];
                xloc->sectionShapes.At(s, 1, 2, c) = web[c];
            }
            for (int q = 1; q <= kPoints; ++q) {
                xloc->sectionLevels.At(q, s, 0) = 2000.0f;
                xloc->sectionLevels.At(q, s, 1) = 2700.0f;
            }
        }

        // Design zones over the whole frame and four bar records a strip.
        auto* reinf = dynamic_cast<InReinfDataSet*>(f.doc->GetDataItem(13, 0));
        reinf->layers.Resize(kStrips + 1, 6, 4);
        reinf->layerCounts.Resize(kStrips + 1, 6);
        for (int s = 1; s <= kStrips; ++s) {
            for (int k = 0; k < 6; ++k) reinf->layerCounts.At(s, k) = 0;
            auto add = [&](int kind, float from, float to, float level) -> ReinfLayer& {
                const short r = ++reinf->layerCounts.At(s, kind);
                ReinfLayer& z = reinf->layers.At(s, kind, r);
                z = ReinfLayer{};
                z.leftRefColumn = z.rightRefColumn = 1;
                z.leftDistance = from;
                z.rightDistance = to;
                z.leftCover = z.rightCover = 40.0f;
                z.leftBarLevel = z.rightBarLevel = level;
                z.coverFace = kind == 3 ? 1 : 0;
                // Developed at both ends: the frame made here has no bar
                // table behind it (its bars read as 0), so the fractions
                // come from these.
                z.leftDevTension = z.rightDevTension = z.leftDevCompression = z.rightDevCompression = 100.0f;
                return z;
            };
            add(0, 0.0f, length, 0.0f).minSteelPercent = 0.2f;
            add(1, 0.0f, length, 0.0f).minSteelPercent = 0.2f;
            add(2, 0.0f, length / 2.0f, 2040.0f).numberOfBars = 4;
            add(2, length / 2.0f, length, 2040.0f).barSpacing = 200.0f;
            add(3, 0.0f, length, 2660.0f).numberOfBars = 6;
            ReinfLayer& staggered = add(3, 4000.0f, length - 4000.0f, 2620.0f);
            staggered.numberOfBars = 5;
            staggered.leftStagger = staggered.rightStagger = 1500.0f;
        }

        // Two tendons along the whole frame with their forces at every point.
        InPrestressDataSet* prestress = sets->GetPrestressDataSet();
        prestress->tendonCount = kTendons;
        prestress->ResizeForTendonCount();
        OutPrestressForces* forces = f.doc->GetOutPrestressForces();
        forces->strandCount.Resize(kTendons + 1, kStrips + 1, kPoints + 1);
        forces->tendonCount.Resize(kTendons + 1, kStrips + 1, kPoints + 1);
        forces->layerForce.Resize(kTendons + 1, kStrips + 1, kPoints + 1);
        forces->pointForces.Resize(kTendons + 1, kStrips + 1, kPoints + 1);
        for (short t = 1; t <= kTendons; ++t) {
            TendonSteelRecord& st = prestress->steel.At(t);
            st.strandArea = 100.0f;
            st.strandDiameter = 12.7f;
            st.breakingLoad = 184.0f;
            st.breakingStrain = 0.035f;
            st.proofStress = 82.0f;
            st.elasticModulus = 195000.0f;
            for (short s = 1; s <= kStrips; ++s) {
                prestress->leftAnchoragePosition.At(t, s) = 0.0f;
                prestress->rightAnchoragePosition.At(t, s) = length;
                prestress->ductMaterial.At(t, s).ductWidth = 70.0f;
                for (int end = 0; end < 2; ++end) {
                    TendonEndRecord& e = prestress->tendonEnds.At(t, s, end);
                    e.ineffectiveLength = 100.0f;
                    e.transitionEnd = 300.0f;
                    e.developmentLength = 600.0f;
                    e.startForcePercent = 0.0f;
                    e.endForcePercent = 60.0f;
                    e.fullForcePercent = 100.0f;
                }
                for (int q = 1; q <= kPoints; ++q) {
                    forces->strandCount.At(t, s, q) = 4;
                    forces->tendonCount.At(t, s, q) = 2.0f;
                    TendonPointForce& pf = forces->pointForces.At(t, s, q);
                    pf.height = -2600.0f + 50.0f * t;
                    pf.transferForce = 140.0f;
                    pf.serviceForce = 120.0f;
                }
            }
        }

        f.section = f.doc->GetOutFramedes();
        f.section->prestressType = 'Y';
        f.section->designCode = 9;
        f.section->concreteStrength = f.section->characteristicStrength = 32.0f;
        f.section->spanCount = kSpans;
        f.section->reinforcementMaterialFactor = 1.0f;
        f.section->phiFlexure = 0.8f;
        f.section->phiShear = 0.7f;
        return f;
    }();
    return frame;
}

void BM_FrameSectionAtEveryLocation(benchmark::State& state) {
    Frame& f = TheFrame();
    SectionData* s = f.section;
    const OutXLocation* xloc = f.doc->GetOutXLocation();
    int layers = 0, tendonLayers = 0;
    for (auto _ : state) {
        layers = tendonLayers = 0;
        for (short p = 1; p <= kPoints; ++p) {
            for (short strip = 1; strip <= kStrips; ++strip) {
                s->locationX = xloc->points.Get(p, 0);
                s->BuildConcreteSectionAtLocation(p, strip, 0);
                layers += s->layerCount;
                tendonLayers += s->tendonLayerCount;
            }
        }
        benchmark::DoNotOptimize(layers);
    }
    state.counters["sections"] = kPoints * kStrips;
    state.counters["layersPerSection"] = static_cast<double>(layers) / (kPoints * kStrips);
    state.counters["tendonLayersPerSection"] = static_cast<double>(tendonLayers) / (kPoints * kStrips);
    state.counters["frameLength"] = xloc->points.Get(kPoints, 0);
    state.counters["perSection"] = benchmark::Counter(static_cast<double>(kPoints * kStrips),
                                                      benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameSectionAtEveryLocation)->Unit(benchmark::kMillisecond);

}  // namespace
