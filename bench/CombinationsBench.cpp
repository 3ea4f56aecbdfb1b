// The combination driver on the 20-span frame of the frame-analysis
// benchmark (its design strips, 220 calculation points) with 40 load cases
// (one of them a live load, two a reversing wind load) and 30 combinations
// of every kind (the deflection table holds three): sizing, the ultimate,
// service, characteristic, transfer, pre-existing, construction and
// deflection steps and the ultimate pattern envelope.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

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
        // The program's document kinds, which name the data items the
        // analysis looks up.
        CDruxRegistry::Reset();
        RegisterProgramViews({{229, {"CFrameDoc", &CFrameDoc::CreateObject}}});
        NewFrameSettings settings;
        settings.spanCount = kSpans;
        settings.structuralSystem = 1;
        settings.spanLength = 8000.0f;
        settings.slabDepth = 250.0f;
        settings.slabPanelWidth = 7000.0f;
        settings.heightAbove = 3000.0f;
        settings.heightBelow = 3000.0f;
        settings.internalColumnWidth = 400.0f;
        settings.internalColumnLength = 400.0f;
        settings.edgeColumnWidth = 400.0f;
        settings.edgeColumnLength = 400.0f;
        TheNewFrameSettings() = settings;
        s.doc = std::make_unique<CFrameDoc>();
        s.doc->EnsureDataSets(true);
        s.doc->CreateOutputItems();
        FrameDataSets* sets = s.doc->GetDataSets();
        InSpansDataSet* spans = sets->GetSpansDataSet();
        InColumnsDataSet* columns = sets->GetColumnsDataSet();
        for (int k = 1; k <= spans->numOfSupports; ++k) {
            columns->columnHeightAbove.At(k) = 3000.0f;
            columns->columnHeightBelow.At(k) = 3000.0f;
            columns->pinBaseBelow.At(k) = 'N';
        }

        // Calculation points at every tenth of a span.
        OutXLocation* xloc = s.doc->GetOutXLocation();
        xloc->spanPoints.Create(0, kSpans + 2, 3);
        xloc->points.Create(0.0f, (kSpans + 2) * 11 + 1, 1);
        int p = 0;
        for (int row = 1; row <= kSpans; ++row) {
            xloc->spanPoints.At(row, 1) = p + 1;
            for (int k = 0; k <= 10; ++k)
                xloc->points.At(++p, 0) = spans->GetRowStart(row) + spans->spanLength.Get(row) * k / 10.0f;
            xloc->spanPoints.At(row, 2) = p;
        }
        xloc->pointCount = p;

        // The member table: 10 members a span, a column above and below
        // every support.
        StripMemberTable table;
        table.spanModulus = table.columnModulus = 3.2e7;
        table.spanRows.resize(kSpans + 2);
        for (int row = 1; row <= kSpans; ++row)
            for (int k = 1; k <= kMembersPerSpan; ++k)
                table.spanRows[static_cast<size_t>(row)].push_back(
                    {1.75, 9.1e-3 * (1.0 + 0.1 * (k % 3)), (spans->GetRowStart(row) + 800.0 * k) / 1000.0});
        table.below.assign(kSpans + 2, {true, 0.16, 2.13e-3});
        table.above.assign(kSpans + 2, {true, 0.16, 2.13e-3});
        OutEframe* properties = s.doc->GetOutEframe();
        properties->columnLength.Resize(kSpans + 2, 3);
        for (int k = 1; k <= kSpans + 1; ++k) properties->columnLength.At(k, 1) = properties->columnLength.At(k, 2) = 3000.0f;
        s.frame = s.doc->GetOutFrame();
        s.frame->stripMemberTables.assign(static_cast<size_t>(s.frame->StripCount()), table);

        // 40 load cases: a uniform load on a different choice of spans each,
        // and a point load.
        InLoadsDataSet* loads = sets->GetLoadsDataSet();
        loads->numOfLoadCases = kCases;
        loads->loadCaseInfo.Resize(kCases + 1);
        loads->loadCount.Resize(kCases + 1, 10);
        loads->loadCount.FillDefault();
        loads->spanLoadSegments.Resize(kCases + 1, kSpans + 1);
        loads->pointLoads.Resize(kCases + 1, 2);
        for (int c = 1; c <= kCases; ++c) {
            const short type = c == kCases - 2   ? InLoadsDataSet::kLiveLoad
                               : c == kCases - 1 ? InLoadsDataSet::kWindLoad
                               : c == kCases     ? InLoadsDataSet::kAlternateWind
                                                 : InLoadsDataSet::kExtraDead;
            loads->loadCaseInfo.At(c) = LoadCaseInfo{type, 0, 'Y'};
            for (int row = 1; row <= kSpans; ++row) {
                if ((row + c) % 3 == 0) continue;
                LoadSegmentRecord r;
                r.refColumn = static_cast<short>(row);
                r.endDistance = spans->spanLength.Get(row);
                r.startLoad = r.endLoad = 5.0f + static_cast<float>(c % 7);
                loads->spanLoadSegments.At(c, ++loads->loadCount.At(c, 9)) = r;
            }
            PointLoadRecord point;
            point.refColumn = static_cast<short>(1 + c % kSpans);
            point.distance = 2600.0f;
            point.load = 40.0f;
            loads->pointLoads.At(c, ++loads->loadCount.At(c, 2)) = point;
        }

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

}  // namespace
