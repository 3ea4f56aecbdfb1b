// The service and transfer checks of the frame of bench/ServiceTransferFrame.h
// (a 10-span post-tensioned slab in two strips, 420 design points a strip).
//  - BM_ServiceTransferChecksOfAFrame: the counter "perPoint" is the time of
//    one design point (ultimate design included), "maxAnalyses" the largest
//    number of engine stress analyses at one point; the label is a 32-bit
//    digest of every number and note the first pass over the frame leaves
//    in the point records (later passes start from its records), so that a
//    change made for speed can be seen to change none.
//  - BM_ServiceTransferChecksEveryRound: the same with crack control
//    analysing every round of its steel-stress target, as the design did
//    before it skipped the rounds its code rule shows cannot meet it (label
//    44b6ec16); tests/design/flexure/CrackControlRoundsTest.cpp holds the
//    two ways' results within the rounds' own tolerance.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "bench/ServiceTransferFrame.h"
#include "design/OutFramedes.h"

namespace {

using namespace servicetransferframe;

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

void RunServiceTransferChecks(benchmark::State& state, bool skipUnmetRounds) {
    OutFramedes s(nullptr);
    SetUpSlab(s);
    s.skipUnmetCrackControlRounds = skipUnmetRounds;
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
                CheckPoint(s, strip, p);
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
void BM_ServiceTransferChecksOfAFrame(benchmark::State& state) { RunServiceTransferChecks(state, true); }
BENCHMARK(BM_ServiceTransferChecksOfAFrame)->Unit(benchmark::kMillisecond);

// The same checks with crack control analysing every round of its
// steel-stress target (none skipped where the code's rule shows the round
// cannot meet it), for comparison in the same run.
void BM_ServiceTransferChecksEveryRound(benchmark::State& state) { RunServiceTransferChecks(state, false); }
BENCHMARK(BM_ServiceTransferChecksEveryRound)->Unit(benchmark::kMillisecond);

}  // namespace
