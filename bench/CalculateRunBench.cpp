// Calculate on a 20-span flat plate from its own input: columns above and
// below every support, the whole panel as one design strip, 40 load cases,
// 10 ultimate and 10 short-term service combinations.
//  - BM_CalculateRun/0: the calculation points laid out from the frame, then
//    CFrameDoc::Calculate (force): the input check, the frame properties,
//    the stiffness analysis of every case, the combinations and the
//    flexural design. The counters give the share of each step (ms a run),
//    the run before the design and its target.
//  - BM_CalculateRun/1: the same plate post-tensioned, with four tendons as
//    the prestress page adds them: the run adds their forces and
//    equivalent loads, and the analysis their cases.
#include <benchmark/benchmark.h>

#include <algorithm>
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
#include "input/prestress/InPrestressDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "design/OutFramedes.h"
#include "output/OutEframe.h"
#include "output/OutFrame.h"
#include "output/OutXLocation.h"
#include "output/analysis/AnalysisMessages.h"
#include "platform/Archive.h"
#include "platform/Files.h"

namespace {

constexpr int kRunSpans = 20;
constexpr int kRunCases = 40;
constexpr int kRunCombinations = 10;
constexpr int kRunTendons = 4;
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
    // The design data the program fills from the design code when the frame
    // is made: the capacity reduction and material factors, the neutral-axis
    // limit and the minimum strength (a frame made here had no design-code
    // item to take them from, and a capacity reduction factor of 0 would
    // give every section no capacity at all).
    sets.GetDesignDataSet()->OnGeneralDataChanged(0);
    // And the covers of the code's slab limits (without the code's items
    // the new frame had none, which the general data refuses).
    sets.GetGeneralDataSet()->ApplyCoverDefaults();
    return true;
}

struct RunFrame {
    std::unique_ptr<CFrameDoc> doc;
    std::string failure;
};

RunFrame MakeRunFrame(bool prestressed) {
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
        // Four tendons as the prestress page adds them, stressed at both
        // ends, of the strand and anchorage of the frame's materials.
        InPrestressDataSet* prestress = sets->GetPrestressDataSet();
        while (prestressed && prestress && prestress->tendonCount < kRunTendons)
            if (!prestress->AddTendon(-1, 2, 3203, 0)) break;
        if (prestressed && (!prestress || prestress->tendonCount != kRunTendons)) {
            s.failure = "the tendons were not added";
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
        if (!s.doc->GetOutXLocation()->CalculatePoints() || !s.doc->Calculate(true)) {
            // The input check's first error, or else the run's first message.
            for (int i = 0; i < sets->GetErrorCount() && s.failure.empty(); ++i)
                if (sets->GetError(i)->isWarning == 0) s.failure = sets->GetError(i)->GetText();
            CErrorList* errors = s.doc->GetOutputErrorList();
            if (s.failure.empty())
                s.failure = errors && errors->GetCount() > 0 ? errors->GetAt(0)->GetText() : "no message";
        }
        return s;
}

RunFrame& TheRunFrame(bool prestressed) {
    if (prestressed) {
        static RunFrame frame = MakeRunFrame(true);
        return frame;
    }
    static RunFrame frame = MakeRunFrame(false);
    return frame;
}

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The times of the run's own steps: a strip's stiffness analysis (model,
// factorisation, support-load cases) up to its load cases, and its load
// cases with their passes up to the next strip or the run's end.
class StepClock : public AnalysisProgress {
public:
    void Step(int textId, int) override {
        Close();
        open_ = textId;
        start_ = std::chrono::steady_clock::now();
    }
    void Close() {
        if (open_ == analysis_msg::kStiffnessStep) stiffness += MillisecondsSince(start_);
        if (open_ == analysis_msg::kLoadCaseStep) cases += MillisecondsSince(start_);
        open_ = 0;
    }
    double stiffness = 0.0, cases = 0.0;

private:
    int open_ = 0;
    std::chrono::steady_clock::time_point start_;
};

void BM_CalculateRun(benchmark::State& state) {
    RunFrame& f = TheRunFrame(state.range(0) == 1);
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
    // The strips' stiffness analysis and load cases (the clock of the
    // run's steps), and the combinations on their own.
    StepClock clock;
    SetAnalysisProgress(&clock);
    const bool timed = doc.Calculate(true);
    SetAnalysisProgress(nullptr);
    double combinationsTime = 0.0;
    for (int i = 0; i < shares && timed; ++i) {
        const auto start = std::chrono::steady_clock::now();
        frame->CalcCombinationsAndEnvelopes();
        combinationsTime += MillisecondsSince(start);
    }
    // The input check Calculate runs first, on its own.
    double checkTime = 0.0;
    for (int i = 0; i < shares; ++i) {
        const auto start = std::chrono::steady_clock::now();
        doc.PassesInputCheck();
        checkTime += MillisecondsSince(start);
    }
    // The tendon forces and actions, the frame analysis (the stiffness
    // analysis of every case and the combinations) and the flexural design,
    // each on its own.
    double tendonsTime = 0.0, frameTime = 0.0, designTime = 0.0;
    for (int i = 0; i < shares && timed; ++i) {
        auto start = std::chrono::steady_clock::now();
        doc.CalculateTendons();
        tendonsTime += MillisecondsSince(start);
        frame->modelMode1 = doc.m_pModelMode1;
        frame->modelMode5 = doc.m_pModelMode5;
        start = std::chrono::steady_clock::now();
        frame->Calculate();
        frameTime += MillisecondsSince(start);
        start = std::chrono::steady_clock::now();
        if (OutFramedes* design = doc.GetOutFramedes()) design->CalculateFlexuralDesign();
        designTime += MillisecondsSince(start);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["points ms"] = points / n;
    state.counters["Calculate ms"] = run / n;
    state.counters["input check ms"] = checkTime / shares;
    state.counters["properties ms"] = propertiesTime / shares;
    state.counters["analysis ms"] = run / n - propertiesTime / shares;
    // The load cases' share: the rest of Calculate after its calculation
    // points, the frame properties, the strips' stiffness analysis and the
    // combinations.
    state.counters["stiffness ms"] = clock.stiffness;
    state.counters["combinations ms"] = combinationsTime / shares;
    state.counters["tendons ms"] = tendonsTime / shares;
    state.counters["design ms"] = designTime / shares;
    state.counters["load cases ms"] = std::max(0.0, (run - points) / n - propertiesTime / shares - clock.stiffness -
                                                        combinationsTime / shares - tendonsTime / shares -
                                                        designTime / shares - checkTime / shares);
    state.counters["calc points"] = xloc->pointCount;
    state.counters["tendon cases"] = frame->caseGroupTable.Get(3, 1);
    // The 50 ms target is that of the run up to the design: the input
    // check, the calculation points, the frame properties, the tendons, the
    // stiffness analysis of every case and the combinations. The flexural
    // design's share is reported on its own and has no target here.
    state.counters["run before design ms"] =
        (checkTime + propertiesTime + tendonsTime + frameTime) / shares + points / n;
    state.counters["target ms"] = 50;
}
BENCHMARK(BM_CalculateRun)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
