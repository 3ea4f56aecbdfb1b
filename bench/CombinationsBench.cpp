// The combination driver on the 20-span frame of the frame-analysis
// benchmark (its design strips, 220 calculation points) with 40 load cases
// (one of them a live load, two a reversing wind load) and 30 combinations
// of every kind (the deflection table holds three): sizing, the ultimate,
// service, characteristic, transfer, pre-existing, construction and
// deflection steps and the ultimate pattern envelope.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/BenchFrames.h"
#include "document/ErrorList.h"
#include "document/DruxRegistry.h"
#include "document/dataset/FrameDataSets.h"
#include "document/dataset/NewFrameSettings.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "output/OutEframe.h"
#include "output/OutFrame.h"
#include "output/OutXLocation.h"

namespace {

constexpr int kSpans = 20;
constexpr int kMembersPerSpan = 10;
constexpr int kCases = 40;
constexpr int kCombinations = 30;

// The frame document with its stand-ins filled and 40 load cases (the
// last three a live load and a wind load with its alternate), analysed.
struct ComboFrame {
    std::unique_ptr<CFrameDoc> doc;
    OutFrame* frame = nullptr;
    std::string failure;
};

ComboFrame& TheComboFrame() {
    static ComboFrame frame = [] {
        ComboFrame s;
        s.doc = benchframes::MakeFlatPlate(kSpans, true);
        FrameDataSets* sets = s.doc->GetDataSets();
        s.frame = benchframes::StandInStripModel(*s.doc, kSpans, kMembersPerSpan, 0);

        // 40 load cases: a uniform load on a different choice of spans each,
        // and a point load.
        benchframes::AddVariedLoadCases(*sets, kSpans, kCases, [](int c) {
            const short type = c == kCases - 2   ? InLoadsDataSet::kLiveLoad
                               : c == kCases - 1 ? InLoadsDataSet::kWindLoad
                               : c == kCases     ? InLoadsDataSet::kAlternateWind
                                                 : InLoadsDataSet::kExtraDead;
            return LoadCaseInfo{type, 0, 'Y'};
        });
        InLoadsDataSet* loads = sets->GetLoadsDataSet();

        // 30 combinations of every kind, each holding a different choice
        // of the cases.
        sets->GetGeneralDataSet()->patternLiveLoad = 'N';
        loads->combinationCount.Create(0, 9);
        for (int kind = InLoadsDataSet::kUltimate; kind <= InLoadsDataSet::kCharacteristic; ++kind) {
            const int rows = kind == InLoadsDataSet::kDeflection ? 3 : kCombinations;
            MultiDimArray<float>& table = loads->ComboFactors(kind);
            table.Create(0.0f, rows + 1, kCases + 3);
            const int offset = kind == InLoadsDataSet::kUltimate ? 2 : 1;
            for (int j = 1; j <= rows; ++j)
                for (int k = 1; k <= kCases; ++k)
                    if ((j + k) % 3 != 0) table.At(j, k + offset) = (j + k) % 2 == 0 ? 1.2f : 1.5f;
            loads->combinationCount.At(kind) = static_cast<short>(rows);
        }
        if (s.frame->Calculate() != 1) {
            CErrorList* errors = s.doc->GetOutputErrorList();
            s.failure = errors && errors->GetCount() > 0 ? errors->GetAt(0)->GetText() : "no message";
            s.frame = nullptr;
        }
        return s;
    }();
    return frame;
}

void BM_CombinationDriver(benchmark::State& state) {
    OutFrame* f = TheComboFrame().frame;
    if (!f) {
        state.SkipWithError(("the frame was not analysed: " + TheComboFrame().failure).c_str());
        return;
    }
    for (auto _ : state) {
        if (f->CalcCombinationsAndEnvelopes() != 1) {
            state.SkipWithError("the combinations failed");
            return;
        }
        benchmark::DoNotOptimize(f->ultimatePointEnvelope.data);
    }
    state.counters["points"] = f->Points()->pointCount;
    state.counters["cases"] = kCases;
    state.counters["combinations"] = kCombinations;
}
BENCHMARK(BM_CombinationDriver)->Unit(benchmark::kMillisecond);

// The default combination rows made again after a change of the general
// data (as every new container makes them once): a 3-span frame with two
// live cases and a wind, an earthquake and a snow case under Eurocode 2
// with "Eqns 6.10a and 6.10b" (range(0) 1), or AS3600 (0).
void BM_DefaultCombinations(benchmark::State& state) {
    std::unique_ptr<CFrameDoc> doc = benchframes::MakeFlatPlate(3, true);
    FrameDataSets* sets = doc->GetDataSets();
    InLoadsDataSet* loads = sets->GetLoadsDataSet();
    InGeneralDataSet* general = sets->GetGeneralDataSet();
    for (short type : {InLoadsDataSet::kLiveLoad, InLoadsDataSet::kLiveLoad, InLoadsDataSet::kWindLoad,
                       InLoadsDataSet::kEarthquakeLoad, InLoadsDataSet::kSnowLoad})
        loads->InsertLoadCase(-1, type);
    const bool eurocode = state.range(0) == 1;
    general->designCodeIdx = eurocode ? 2 : 0;
    general->eurocodeCombinationBasis = eurocode ? 1 : 0;
    for (auto _ : state) {
        loads->OnGeneralDataChanged(0);
        benchmark::DoNotOptimize(loads->ultimateComboFactor.data);
    }
    state.counters["ultimate rows"] = loads->combinationCount.Get(InLoadsDataSet::kUltimate);
}
BENCHMARK(BM_DefaultCombinations)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
