// Calculate on a 20-span flat plate from its own input: columns above and
// below every support, the whole panel as one design strip, 40 load cases,
// 10 ultimate and 10 short-term service combinations.
//  - BM_CalculateRun: the calculation points laid out from the frame, then
//    CFrameDoc::Calculate (force): the frame properties, the stiffness
//    analysis of every case and the combinations. The counters give the
//    share of each step (ms a run) and the target of the whole run.
//  - BM_CalculateTendonRun: the same plate post-tensioned, with four
//    tendons over the whole frame: the run adds the tendon forces and the
//    tendon actions of every tendon, and the analysis the tendon cases.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchFrames.h"
#include "defaults/DefaultItemFrame.h"
#include "defaults/concrete/InConcreteDataSet.h"
#include "document/ErrorList.h"
#include "document/dataset/FrameDataSets.h"
#include "document/dataset/NewFrameSettings.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/prestress/TendonProf.h"
#include "output/OutEframe.h"
#include "output/OutFrame.h"
#include "output/OutPrestact.h"
#include "output/OutXLocation.h"
#include "platform/Archive.h"
#include "platform/Files.h"

namespace {

constexpr int kRunSpans = 20;
constexpr int kRunCases = 40;
constexpr int kRunCombinations = 10;
constexpr int kStripTypeRow = 9;  // the general data grid's "Strip Type"

// A frame saved by the program beside the benchmarks (the frame fuzz
// target's New Frame seed); a relative source name is relative to the
// build folder the program is in.
std::vector<uint8_t> SavedNewFrame() {
    std::string source = __FILE__;
    source = source.substr(0, source.find_last_of('/') + 1);
    if (source.empty() || source[0] != '/') {
        const std::string program = plat::ProgramFile();
        source = program.substr(0, program.find_last_of('/') + 1) + source;
    }
    std::vector<uint8_t> bytes;
    plat::ReadFileBytes(source + "../fuzz/seeds/fuzz_frame_file/new_frame.kpf", bytes);
    return bytes;
}

// The items a frame takes from the design-code and materials documents when
// New Frame makes it in the program, which this benchmark does not open
// (the concrete table among them), with the slab's concrete grade for the
// spans and the columns and the cap of the effective second moment, from a
// frame the program saved.
bool TakeDesignCodeValues(FrameDataSets& sets) {
    const std::vector<uint8_t> bytes = SavedNewFrame();
    if (bytes.empty()) return false;
    CFrameDoc saved;
    saved.EnsureDataSets(false);
    saved.CreateOutputItems();
    Archive ar(std::vector<uint8_t>(bytes), "new_frame.kpf", &saved);
    saved.Serialize(ar);
    FrameDataSets* from = saved.GetDataSets();
    // The ids the program copies from its design-code and materials
    // documents, which a frame made here has no item of.
    for (int id : from->GetIds()) {
        if (sets.GetItemCount(id) > 0) continue;
        for (int i = 0; i < from->GetItemCount(id); ++i)
            if (CGridDataItem* item = from->GetItem(id, i)) sets.AddItem(item->Clone(&sets));
    }
    auto* concrete = dynamic_cast<InConcreteDataSet*>(sets.GetItem(26, 0));
    if (!concrete || concrete->GetTypeCount() < 1) return false;
    sets.GetGeneralDataSet()->spanConcrete = from->GetGeneralDataSet()->spanConcrete;
    sets.GetGeneralDataSet()->columnConcrete = from->GetGeneralDataSet()->spanConcrete;
    sets.GetDesignDataSet()->maxIeffRatio = from->GetDesignDataSet()->maxIeffRatio;
    return true;
}

struct RunFrame {
    std::unique_ptr<CFrameDoc> doc;
    std::string failure;
};

// Four tendons over every span of the plate, each a parabola from 125 up
// (the centroid of the 250 slab) at the supports to 40 at mid-span, two
// tendons of four strands each, jacked to 75 %.
void LayTendons(FrameDataSets& sets, int spans) {
    InPrestressDataSet& p = *sets.GetPrestressDataSet();
    InSpansDataSet& frame = *sets.GetSpansDataSet();
    const int strips = p.GetStripCount();
    p.tendonCount = 4;
    p.ResizeForTendons();
    for (short t = 1; t <= 4; ++t) {
        TendonSteelRecord st;
        st.strandArea = 98.6f;
        st.strandDiameter = 12.7f;
        st.breakingLoad = 184.0f;
        st.elasticModulus = 195000.0f;
        p.steel.At(t) = st;
        p.includeSecondaryEffects.At(t) = 'Y';
        for (short s = 1; s <= strips; ++s) {
            p.firstSpan.At(t, s) = 1;
            p.lastSpan.At(t, s) = static_cast<short>(spans);
            p.tendonExtent.At(t, s) = 1;
            p.leftAnchoragePosition.At(t, s) = frame.GetRowStart(1);
            p.rightAnchoragePosition.At(t, s) = frame.GetRowEnd(spans);
            p.reverseCurve.At(t, s, 1) = p.reverseCurve.At(t, s, 2) = 'N';
            TendonMaterialRecord& m = p.ductMaterial.At(t, s);
            m = TendonMaterialRecord{};
            m.cableCount = 4;
            m.ductFriction = 0.2f;
            m.wobbleFactor = 0.01f;
            m.drawIn = 6.0f;
            p.tendonNumber.At(t, s) = 2.0f;
            p.tendonSpacing.At(t, s) = 0.0f;
            p.jackingForcePercent.At(t, s) = 75.0f;
            p.leftAnchorageType.At(t, s) = 0;
            p.rightAnchorageType.At(t, s) = 0;
            for (int k = 1; k <= spans; ++k) {
                TendonSpanRecord r;
                const float heights[7] = {125, 125, 40, 125, 125, 0, 0};
                for (int i = 0; i < 7; ++i) r.profileHeight[i] = heights[i];
                r.leftStraightLength = 0.0f;
                r.lowPointLocation = 4000.0f;
                r.drapeEnd = 8000.0f;
                r.rightAnchorageInSpan = 8000.0f;
                r.adoptedParabolaDrape = 85.0f;
                r.profilePointSpacing = 500.0f;
                p.spanRecords.At(t, s, k) = r;
            }
        }
        p.GetTendonProf()->OnTendonAdded(t);
    }
}

RunFrame MakeRunFrame(bool prestressed) {
    {
        RunFrame s;
        // The New Frame settings of the plate, and the frame made from them
        // as File > New makes it.
        benchframes::MakeFlatPlate(kRunSpans, true);
        defitem::InstallItemFactories();
        TheNewFrameSettings().heightBelow = 3000.0f;
        TheNewFrameSettings().prestressed = prestressed ? 1 : 0;
        s.doc = std::make_unique<CFrameDoc>();
        if (!s.doc->OnNewDocument()) {
            s.failure = "no new frame";
            return s;
        }
        FrameDataSets* sets = s.doc->GetDataSets();
        InGeneralDataSet* general = sets->GetGeneralDataSet();
        // "One way - Full Width": the whole panel as one design strip.
        general->stripTypeIdx = 1;
        general->OnCellValueChanged(0, kStripTypeRow, 0, 0, 0, nullptr);
        sets->ApplyGeometryChanges();
        general->patternLiveLoad = 'N';
        if (!TakeDesignCodeValues(*sets)) {
            s.failure = "the saved frame beside the benchmarks was not read";
            return s;
        }
        InColumnsDataSet* columns = sets->GetColumnsDataSet();
        for (int k = 1; k <= kRunSpans + 1; ++k) {
            columns->bracedFrame.At(k) = 'Y';
            columns->shorteningRestrained.At(k) = 'Y';
        }
        benchframes::AddVariedLoadCases(*sets, kRunSpans, kRunCases, [](int c) {
            const short type = c == kRunCases ? InLoadsDataSet::kLiveLoad : InLoadsDataSet::kExtraDead;
            return LoadCaseInfo{type, 0, 'Y'};
        });
        InLoadsDataSet* loads = sets->GetLoadsDataSet();
        loads->combinationCount.Create(0, 9);
        for (int kind : {InLoadsDataSet::kUltimate, InLoadsDataSet::kShortTerm}) {
            MultiDimArray<float>& table = loads->ComboFactors(kind);
            table.Create(0.0f, kRunCombinations + 1, kRunCases + 3);
            const int offset = kind == InLoadsDataSet::kUltimate ? 2 : 1;
            for (int j = 1; j <= kRunCombinations; ++j)
                for (int k = 1; k <= kRunCases; ++k)
                    if ((j + k) % 3 != 0) table.At(j, k + offset) = (j + k) % 2 == 0 ? 1.2f : 1.5f;
            loads->combinationCount.At(kind) = static_cast<short>(kRunCombinations);
        }
        if (prestressed) {
            general->prestressed = 'Y';
            LayTendons(*sets, kRunSpans);
        }
        if (!s.doc->GetOutXLocation()->CalculatePoints() || !s.doc->Calculate(true)) {
            CErrorList* errors = s.doc->GetOutputErrorList();
            s.failure = errors && errors->GetCount() > 0 ? errors->GetAt(0)->GetText() : "no message";
        } else if (prestressed && s.doc->GetOutPrestact()->analysisLoadCounts.Get(1, 1, 2, 3) < 1) {
            s.failure = "no tendon loads";
        }
        return s;
    }
}

RunFrame& TheRunFrame() {
    static RunFrame frame = MakeRunFrame(false);
    return frame;
}

RunFrame& TheTendonRunFrame() {
    static RunFrame frame = MakeRunFrame(true);
    return frame;
}

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void RunCalculate(benchmark::State& state, RunFrame& f, bool prestressed) {
    if (!f.failure.empty()) {
        state.SkipWithError(("the frame was not calculated: " + f.failure).c_str());
        return;
    }
    CFrameDoc& doc = *f.doc;
    OutXLocation* xloc = doc.GetOutXLocation();
    OutEframe* properties = doc.GetOutEframe();
    OutFrame* frame = doc.GetOutFrame();
    double points = 0.0, run = 0.0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (!xloc->CalculatePoints()) {
            state.SkipWithError("the calculation points failed");
            return;
        }
        points += MillisecondsSince(start);
        start = std::chrono::steady_clock::now();
        if (!doc.Calculate(true)) {
            state.SkipWithError("Calculate failed");
            return;
        }
        run += MillisecondsSince(start);
        benchmark::DoNotOptimize(frame->ultimatePointEnvelope.data);
    }
    // The frame properties and the analysis apart, once more, for their
    // shares of Calculate.
    const int shares = 5;
    double propertiesTime = 0.0;
    for (int i = 0; i < shares; ++i) {
        properties->model = doc.GetDataSets()->GetFrameModel();
        const auto start = std::chrono::steady_clock::now();
        properties->CalculateFrameProperties();
        propertiesTime += MillisecondsSince(start);
        properties->model = nullptr;
    }
    double tendonsTime = 0.0;
    if (prestressed)
        for (int i = 0; i < shares; ++i) {
            const auto start = std::chrono::steady_clock::now();
            doc.CalculateTendons();
            tendonsTime += MillisecondsSince(start);
        }
    const double n = static_cast<double>(state.iterations());
    state.counters["points ms"] = points / n;
    state.counters["Calculate ms"] = run / n;
    state.counters["properties ms"] = propertiesTime / shares;
    if (prestressed) state.counters["tendons ms"] = tendonsTime / shares;
    state.counters["analysis ms"] = run / n - propertiesTime / shares - tendonsTime / shares;
    state.counters["calc points"] = xloc->pointCount;
    state.counters["target ms"] = 50;
}

void BM_CalculateRun(benchmark::State& state) { RunCalculate(state, TheRunFrame(), false); }
BENCHMARK(BM_CalculateRun)->Unit(benchmark::kMillisecond);

void BM_CalculateTendonRun(benchmark::State& state) { RunCalculate(state, TheTendonRunFrame(), true); }
BENCHMARK(BM_CalculateTendonRun)->Unit(benchmark::kMillisecond);

}  // namespace
