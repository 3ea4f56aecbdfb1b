// The service and transfer checks of a 10-span post-tensioned slab in two
// strips with 21 design points a span (420 a strip), AS3600-2009, a design
// crack width of 0.2 mm: at every point the ultimate design of a 1000 x 250
// strip with a lightly stressed bonded tendon (150 kN, 175 kN at transfer),
// then crack control at short-term and permanent service, the
// characteristic stresses and the transfer check. The service moments
// exceed the ultimate ones, so that the tension limit is exceeded and the
// steel stress passes the bar table: crack control adds steel in rounds.
//  - BM_ServiceTransferChecksOfAFrame: the counter "perPoint" is the time of
//    one design point (ultimate design included), "maxAnalyses" the largest
//    number of engine stress analyses at one point; the label is a 32-bit
//    digest of every number and note the first pass over the frame leaves
//    in the point records (later passes start from its records), so that a
//    change made for speed can be seen to change none.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "bench/BenchSections.h"
#include "design/OutFramedes.h"

namespace {

constexpr int kSpans = 10;
constexpr int kPointsPerSpan = 21;
constexpr int kStrips = 2;
constexpr int kPoints = kSpans * kPointsPerSpan;

SectionLayer& AddServiceLayer(OutFramedes& s, float depth, int kind) {
    return benchsections::AddSteelLayer(s, depth, kind, 12.0f);
}

void SetUpSlab(OutFramedes& s) {
    benchsections::SetUpRectangle(s, 11, 1000.0f, 250.0f, 2, 8);
    s.peakStrain = 0.002f;
    s.squashLoadFactor = 0.85f;
    s.grossInertia = 1000.0f * 250.0f * 250.0f * 250.0f / 12.0f;
    s.grossTopModulus = s.grossBottomModulus = s.grossInertia / 125.0f;
    s.prestressType = 'Y';
    // The mean strength scales the concrete of the transfer and long-term
    // checks (f'cp fcm / f'c): without it they would analyse a concrete
    // of no strength. AS 3600-2018 Table 3.1.2: fcm = 39.28 MPa for 32.
    s.meanStrength = 39.28f;
    s.transferStrength = 25.0f;
    s.transferParam = 1.0f;
    s.crackWidthMethod = 3.0f;  // 0.2 mm
    s.minClearSpacing = 25.0f;
    s.minClearSpacingFactor = 1.0f;
    s.maxAggregateSize = 20.0f;
    s.recordMode = 3;
    s.sectionMode = 1;
    s.predominantSign = -1;
    s.results.Resize(kStrips, kPoints + 1, 2);
    s.faceResults.Resize(kStrips, kPoints + 1, 2);
    s.designNotes.Resize(kStrips, kSpans + 2, 19);
    s.curvatures.Resize(1, kStrips, kPoints + 1, 6);
}

// The section of a point: the two design layers and the tendon at the
// depth of its parabola (t from 0 at a support to 1 at the next).
void BuildPoint(OutFramedes& s, float t) {
    s.layerCount = 0;
    AddServiceLayer(s, 40.0f, kDeformedBarLayer);
    AddServiceLayer(s, 210.0f, kDeformedBarLayer);
    const float drape = 4.0f * t * (1.0f - t);
    SectionLayer& tendon = AddServiceLayer(s, 60.0f + 130.0f * drape, kBondedTendonLayer);
    tendon.steelArea = 740.0f;
    tendon.yieldStrength = 1600.0f;
    tendon.peakStress = 1860.0f;
    tendon.elasticModulus = 195000.0f;
    tendon.steelStrainLimit = 1.0f;
    tendon.steelPeakStrain = tendon.steelUltimateStrain = 0.035f;
    tendon.serviceForce = 150.0f;
    tendon.transferForce = 175.0f;
    tendon.groutedAtTransfer = 'Y';
    s.tendonLayerCount = 1;
    s.ecInitial = 30100.0f;
    s.designCase = 0;
    s.SetUltimateStrain();
    s.SetDuctilityLimits(0, 0);
}

// FNV-1a over the bytes of each value (not of whole records, whose padding
// is no result).
struct Digest {
    std::uint32_t h = 2166136261u;
    void Bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 16777619u;
    }
    template <class T>
    void Value(const T& v) {
        Bytes(&v, sizeof v);
    }
    template <class T, std::size_t N>
    void Values(const T (&v)[N]) {
        for (const T& x : v) Value(x);
    }
};

std::uint32_t ResultsDigest(const OutFramedes& s) {
    Digest d;
    for (int strip = 0; strip < kStrips; ++strip) {
        for (int p = 0; p <= kPoints; ++p) {
            for (int c = 0; c < 2; ++c) {
                const SectionResultRecord& r = s.results.Get(strip, p, c);
                d.Value(r.state);
                d.Values(r.values);
                d.Values(r.wideValues);
                for (const SectionResultRecord::Group* g : {&r.group1, &r.group2, &r.group3}) {
                    d.Values(g->values);
                    d.Values(g->wide);
                }
                d.Values(r.group4.values);
                d.Values(r.group4.wide);
                d.Values(r.endValues);
                const FaceResultRecord& f = s.faceResults.Get(strip, p, c);
                d.Value(f.designArea);
                d.Value(f.secondMomentOfArea);
                d.Value(f.designCapacity);
                d.Value(f.crackBarSpacing);
                d.Value(f.crackBarDiameter);
            }
            for (int k = 0; k < 6; ++k) d.Value(s.curvatures.Get(0, strip, p, k));
        }
        for (int span = 0; span < kSpans + 2; ++span) {
            for (int slot = 0; slot < 19; ++slot) {
                const CStr& note = s.designNotes.Get(strip, span, slot);
                d.Bytes(note.c_str(), std::strlen(note.c_str()));
                d.Value('|');
            }
        }
    }
    return d.h;
}

void BM_ServiceTransferChecksOfAFrame(benchmark::State& state) {
    OutFramedes s(nullptr);
    SetUpSlab(s);
    int maxAnalyses = 0;
    double steel = 0.0;
    OutSectanal::CrackedSearchTally tally;
    std::uint32_t digest = 0;
    bool digested = false;
    for (auto _ : state) {
        steel = 0.0;
        s.crackedSearchTally = OutSectanal::CrackedSearchTally{};
        for (short strip = 1; strip <= kStrips; ++strip) {
            for (int p = 1; p <= kPoints; ++p) {
                const float t = static_cast<float>((p - 1) % kPointsPerSpan) / (kPointsPerSpan - 1);
                const float m = 400.0f * t * (1.0f - t) * 4.0f - 200.0f;  // kN m: -200 at the supports, +200 mid-span
                BuildPoint(s, t);
                // The flexural design holds a point's input from its section
                // build to the end of its checks.
                const OutSectdes::PointInputHold heldInput(&s);
                s.designActions.FillDefault();
                s.noValueRows.FillDefault();
                s.designActions.At(1, 1) = std::min(m, 0.6f * m) * 1.0e6f;
                s.designActions.At(1, 2) = std::max(m, 0.6f * m) * 1.0e6f;
                for (int a = 1; a <= 2; ++a) {
                    const float service = 1.6f * s.designActions.Get(1, a);  // the ultimate moment is light
                    s.designActions.At(2, a) = s.designActions.At(3, a) = service;
                    s.designActions.At(19, a) = s.designActions.At(20, a) = 0.6f * service;
                    s.designActions.At(21, a) = s.designActions.At(22, a) = 0.85f * service;
                    s.designActions.At(4, a) = -0.3f * service;
                    for (int row : {17, 18}) s.noValueRows.At(row, a) = 1;
                }
                s.OrderDesignActions();
                s.DesignUltimateAtPoint(0, 1, static_cast<short>(p), strip, s.firstAction, s.secondAction);
                s.stressCheckRuns = 0;
                s.CheckServiceAndTransferAtPoint(static_cast<short>(p), strip, static_cast<short>(1 + (p - 1) / kPointsPerSpan));
                maxAnalyses = std::max(maxAnalyses, s.stressCheckRuns);
                steel += s.layers.Get(1).steelArea + s.layers.Get(2).steelArea;
            }
        }
        benchmark::DoNotOptimize(steel);
        tally = s.crackedSearchTally;
        if (!digested) {
            digest = ResultsDigest(s);
            digested = true;
        }
    }
    char label[32];
    std::snprintf(label, sizeof label, "results %08x", static_cast<unsigned>(digest));
    state.SetLabel(label);
    state.counters["designPoints"] = kPoints * kStrips;
    state.counters["maxAnalyses"] = maxAnalyses;
    state.counters["steelPerPoint"] = steel / (kPoints * kStrips);
    // The cracked-section searches of one pass over the frame.
    state.counters["searches"] = static_cast<double>(tally.searches);
    state.counters["passes"] = static_cast<double>(tally.passes);
    state.counters["failed"] = static_cast<double>(tally.failed);
    state.counters["bisected"] = static_cast<double>(tally.bisected);
    state.counters["evaluations"] = static_cast<double>(tally.evaluations);
    state.counters["unsettled"] = static_cast<double>(tally.unsettled);
    state.counters["adoptedShort"] = static_cast<double>(tally.adoptedShort);
    state.counters["worstMiss"] = tally.worstMiss;
    state.counters["pastPeak"] = static_cast<double>(tally.pastPeak);
    state.counters["perPoint"] = benchmark::Counter(static_cast<double>(kPoints * kStrips),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}
BENCHMARK(BM_ServiceTransferChecksOfAFrame)->Unit(benchmark::kMillisecond);

}  // namespace
