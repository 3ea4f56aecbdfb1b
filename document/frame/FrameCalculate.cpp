// Calculate on a frame document: the frame analysis run on the frame's
// output items, its messages shown in the message window.

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "design/OutBeamShear.h"
#include "design/OutPunchShear.h"
#include "design/OutDetrebar.h"
#include "design/OutDetreinf.h"
#include "design/OutFramedes.h"
#include "document/DocStrings.h"
#include "document/DocumentHost.h"
#include "document/DocumentPorts.h"
#include "document/ErrorList.h"
#include "document/frame/CalculateSteps.h"
#include "document/frame/FrameDoc.h"
#include "defaults/items/DesignCodes.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "document/dataset/FrameDataSets.h"
#include "output/OutDeflect.h"
#include "output/OutEframe.h"
#include "output/OutFrame.h"
#include "output/OutXLocation.h"
#include "output/OutputTreeDoc.h"
#include "output/analysis/AnalysisMessages.h"
#include "platform/Text.h"
#include "platform/StringTable.h"

namespace {

// The last line of the message window: the input check refused the run,
// the run completed ("in %1 steps (%2 s)"), or it stopped, and Calculate
// found nothing changed since the frame was calculated.
constexpr int kStrNotCalculatedForInput = 84630;
constexpr int kStrCalculated = 84631;
constexpr int kStrStopped = 84632;
constexpr int kStrResultsCurrent = 84633;

// The steps of one Calculate, counted as they are reported and passed on
// to the progress the window shows; once that asks to stop, it stays
// stopped for the rest of the run.
class CountedProgress : public AnalysisProgress {
public:
    explicit CountedProgress(AnalysisProgress& shown) : shown_(shown) {}
    void Step(int textId, int strip) override {
        ++steps;
        shown_.Step(textId, strip);
    }
    bool Cancelled() override { return cancelled = cancelled || shown_.Cancelled(); }
    int steps = 0;
    bool cancelled = false;

private:
    AnalysisProgress& shown_;
};

calcsteps::StepClock* theStepClock = nullptr;

}  // namespace

void calcsteps::SetStepClock(StepClock* clock) { theStepClock = clock; }
void calcsteps::Begin(Step step) {
    if (theStepClock) theStepClock->Begin(step);
}

bool CFrameDoc::PassesInputCheck() {
    if (!m_pDataSets) return true;
    m_pDataSets->CheckAllItems(-1, true);
    for (int i = 0; i < m_pDataSets->GetErrorCount(); ++i)
        if (const CError* e = m_pDataSets->GetError(i); e && e->isWarning == 0) return false;
    return true;
}

std::vector<int> CFrameDoc::ChecksNotMade() const {
    // The output tree's list, each check once.
    std::vector<int> names;
    for (const COutputTreeDoc::CheckNotMade& c : COutputTreeDoc::ChecksNotMade())
        if (std::find(names.begin(), names.end(), c.nameId) == names.end()) names.push_back(c.nameId);
    return names;
}

bool CFrameDoc::ResultsCurrent() {
    if (!IsResultsValid()) return false;
    const OutXLocation* points = GetOutXLocation();
    const OutFrame* frame = GetOutFrame();
    if (!points || !points->IsCalculated() || !frame || !frame->IsCalculated()) return false;
    // A design the run before stopped is not current: its messages are
    // what another run would find again, but the frame has no design.
    const InGeneralDataSet* general = m_pDataSets ? m_pDataSets->GetGeneralDataSet() : nullptr;
    if (!general || defitem::ToDesignCode(general->designCodeIdx) == defitem::DesignCode::NoCode) return true;
    const OutFramedes* design = GetOutFramedes();
    if (!design || !design->IsCalculated()) return false;
    // Nor is a run that stopped after the flexural design (the detailed
    // reinforcement, the beam shear or punching shear check, the layout):
    // a completed run leaves each of them calculated, and the run before
    // stopped at the first it left without results. (The deflections may
    // be left without results by a run that completes.)
    const OutputDataItem* afterDesign[] = {GetOutDetreinf(), GetOutBeamShear(), GetOutPunchShear(), GetOutDetrebar()};
    for (const OutputDataItem* item : afterDesign)
        if (item && !item->IsCalculated()) return false;
    return true;
}

bool CFrameDoc::Calculate(bool force) {
    DocView* view = DocWindow().GetDockView(kMessageViewId);
    if (!NeedsCalculation(force)) {
        // Nothing has changed since the frame was calculated: the message
        // window says so rather than showing the run before as this one.
        if (view && !IsBatchPrint() && ResultsCurrent()) {
            view->ClearText();
            if (ListMessages(view, m_pDataSets, &m_outputItems.GetErrorList()).total == 0)
                view->AppendLine(LoadStr(kStrNoErrorsFound));
            view->AppendLine(LoadStr(kStrResultsCurrent));
            NoteListed(view, m_pDataSets, &m_outputItems.GetErrorList());
            DocHost().ShowDockView(kMessageViewId);
        }
        return true;
    }
    // A copy (a frame brought back by Undo or Redo) has its output items
    // made again by its first calculation.
    if (!m_outputItemsWanted && m_pDataSets) CreateOutputItems();
    // A frame without an output tree gets one: its reports are reached there.
    EnsureOutputTree();
    OutFrame* frame = GetOutFrame();
    if (!frame) return false;
    // The run's steps may keep what they build for the steps after it.
    const CalculationRunScope run(*this);
    const auto started = std::chrono::steady_clock::now();
    // Every step of the run is counted and passed on to the progress the
    // window shows; a cancel there stops the run at its next step.
    CountedProgress progress(TheAnalysisProgress());
    struct Installed {
        AnalysisProgress* before;
        ~Installed() { SetAnalysisProgress(before); }
    } installed{SetAnalysisProgress(&progress)};
    CErrorList& messages = m_outputItems.GetErrorList();
    messages.Clear();
    SetResultsValid(false);
    calcsteps::Begin(calcsteps::kInputCheck);
    // Nothing is calculated on input its check refuses (settings of the
    // general data that do not go together, a beam frame's spans without
    // their web or flange width, a tendon without its strand or jacking
    // sequence, ...): every output item is left without results.
    const bool inputPasses = PassesInputCheck();
    bool done = inputPasses;
    if (!done)
        for (int i = 0; i < m_outputItems.GetCount(); ++i)
            if (OutputDataItem* item = m_outputItems.GetAt(i)) item->ResetResults();
    // Between the steps of the whole frame: false, with the message, when
    // the user asked to stop.
    auto goOn = [&] {
        if (!progress.Cancelled()) return true;
        messages.AddError(analysis_msg::kCancelled, 1, -1, -1, -1);
        return false;
    };
    const InGeneralDataSet* general = m_pDataSets ? m_pDataSets->GetGeneralDataSet() : nullptr;
    // The calculation points first: every later step reads them. Then the
    // frame properties: the analysis takes its columns from them.
    calcsteps::Begin(calcsteps::kPoints);
    if (OutXLocation* points = done ? GetOutXLocation() : nullptr) {
        progress.Step(analysis_msg::kPointsStep, 0);
        done = goOn() && points->CalculatePoints();
    }
    calcsteps::Begin(calcsteps::kProperties);
    if (OutEframe* properties = done ? GetOutEframe() : nullptr) {
        progress.Step(analysis_msg::kPropertiesStep, 0);
        properties->model = m_pDataSets ? m_pDataSets->GetFrameModel() : nullptr;
        done = goOn() && properties->CalculateFrameProperties();
        properties->model = nullptr;
    }
    calcsteps::Begin(calcsteps::kTendons);
    if (done && general && general->GetPrestressedIndicator() == 'Y') {
        progress.Step(analysis_msg::kTendonsStep, 0);
        done = goOn();
    }
    if (done) done = CalculateTendons();
    calcsteps::Begin(calcsteps::kAnalysis);
    // The analysis queries the document's output models.
    frame->modelMode1 = m_pModelMode1;
    frame->modelMode5 = m_pModelMode5;
    if (done) done = frame->Calculate() != 0;
    // The flexural design on the analysis, for a frame that names a design
    // code; without one the item has nothing to report. A design that stops
    // (its messages say why) leaves its item not calculated and Calculate
    // failed, while the analysis results it was given stand.
    bool analysed = done;
    calcsteps::Begin(calcsteps::kDesign);
    bool designed = false;
    const InDesignDataSet* designData = m_pDataSets ? m_pDataSets->GetDesignDataSet() : nullptr;
    // Capacity shears develop the strengths of the bars laid at the joint
    // faces, and a special moment frame's beams take hoops over the laps
    // the layout makes (ACI 318-05 cl. 21.3.2.3): their shear design follows
    // the layout.
    const bool capacityShears = general && general->earthquakeDesign > 0 && designData &&
                                (designData->earthquakeParams.shearCapacityBasis == 1 ||
                                 (general->earthquakeDesign == 2 && general->memberType == 1 &&
                                  defitem::ToDesignCode(general->designCodeIdx) == defitem::DesignCode::ACI318));
    // The deflections on the flexural design's curvatures (a frame the
    // deflections cannot be integrated on, no calculation points in its
    // spans, leaves the item without results and the run as it went), and
    // the punching shear check of every support on the same design. Nothing
    // of the layout reads them: an earthquake frame's design rounds work
    // them once, on the design the rounds settle on.
    const bool laidBarRounds = general && general->earthquakeDesign > 0;
    auto deflectionsAndPunching = [&] {
        if (OutDeflect* deflect = GetOutDeflect()) {
            deflect->ResetResults();
            const OutFramedes* design = GetOutFramedes();
            if (done && designed && design) {
                progress.Step(analysis_msg::kDeflectionStep, 0);
                done = goOn();
                deflect->model = m_pDataSets ? m_pDataSets->GetFrameModel() : nullptr;
                if (done) deflect->CalculateDeflections(design->curvatures, &design->longTermMultipliers, &design->curvatureSegments);
                deflect->model = nullptr;
            }
        }
        if (OutPunchShear* punch = GetOutPunchShear()) {
            punch->ResetResults();
            // The run names its step, with the strip, itself.
            if (done && designed) done = goOn() && punch->CalculatePunchingShear();
        }
    };
    // An earthquake design's capacity rules are shares of the strengths of
    // the reinforcement provided at the joint faces (ACI 318-05 cl.
    // 21.3.2.2, IS 13920 cl. 6.2.3 and 6.2.4, EN 1998-1 cl. 5.4.3.1.2(4),
    // AS 3600:2018 cl. 14.5.2.1), which the layout lays, rounded up to
    // whole bars: the design is made again with the strengths of the bars
    // laid until the layout lays what it laid before (a few rounds at
    // most), and a span whose bars then break the rules is reported.
    if (OutFramedes* design = GetOutFramedes()) design->ForgetLaidBars();
    const int messagesBeforeDesign = messages.GetCount();
    constexpr int kLaidBarRounds = 4;
    for (int round = 1;; ++round) {
        if (OutFramedes* design = done ? GetOutFramedes() : nullptr) {
            if (general && defitem::ToDesignCode(general->designCodeIdx) != defitem::DesignCode::NoCode)
                done = designed = design->CalculateFlexuralDesign();
            else
                design->ResetResults();
        }
        // The detailed reinforcement works on the design's results in place,
        // before anything reads the required areas.
        if (OutDetreinf* detail = GetOutDetreinf()) {
            detail->ResetResults();
            if (designed) {
                progress.Step(analysis_msg::kDetailStep, 0);
                done = goOn() && detail->CalculateDetailedReinforcement();
            }
        }
        // The beam shear design on the flexural design's tension steel.
        if (OutBeamShear* shear = GetOutBeamShear()) {
            shear->ResetResults();
            if (done && designed && !capacityShears) {
                progress.Step(analysis_msg::kBeamShearStep, 0);
                done = goOn() && shear->CalculateBeamShear();
            }
        }
        if (!laidBarRounds) deflectionsAndPunching();
        // The reinforcement layout on the detailed reinforcement's requirements.
        if (OutDetrebar* layout = GetOutDetrebar()) {
            layout->ResetResults();
            if (done && designed) {
                progress.Step(analysis_msg::kLayoutStep, 0);
                done = goOn() && layout->CalculateLayout();
            }
        }
        OutFramedes* design = GetOutFramedes();
        const OutDetrebar* layout = GetOutDetrebar();
        if (!(done && designed && design && layout && layout->IsCalculated() && general && general->earthquakeDesign > 0))
            break;
        bool settled = true;
        const bool met = design->CheckLaidCapacityRules(
            [&](short strip, float x, int face) { return layout->LaidBarsArea(strip, x, face); }, &settled);
        if (settled || round >= kLaidBarRounds) {
            if (!met) design->ReportLaidCapacityRules(round);
            break;
        }
        messages.Truncate(messagesBeforeDesign);
    }
    if (laidBarRounds) deflectionsAndPunching();
    // Capacity shears develop the strengths of the bars laid at the joint
    // faces (ACI 318-05 cl. 21.3.4.1), which the layout chooses: the beam
    // shear design follows it then (nothing of the layout reads it).
    if (OutBeamShear* shear = GetOutBeamShear(); shear && capacityShears && done && designed) {
        progress.Step(analysis_msg::kBeamShearStep, 0);
        done = goOn() && shear->CalculateBeamShear();
    }
    // A cancelled run leaves nothing calculated: no item keeps results of
    // a run the user stopped halfway.
    if (progress.cancelled) {
        done = analysed = false;
        for (int i = 0; i < m_outputItems.GetCount(); ++i)
            if (OutputDataItem* item = m_outputItems.GetAt(i)) item->ResetResults();
    }
    SetResultsValid(analysed);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    calcsteps::Begin(calcsteps::kMessages);

    // The message window lists the input check's messages and then the
    // run's, as a double click on a line finds them, and ends with how the
    // run went.
    // A printout from the command line keeps its printing lines.
    if (view && !IsBatchPrint()) view->ClearText();
    const MessageCounts listed = ListMessages(view, m_pDataSets, &messages);
    const bool errors = listed.errors > 0;
    if (listed.total == 0 && view) view->AppendLine(LoadStr(kStrNoErrorsFound));
    if (view) {
        const std::string steps = std::to_string(progress.steps), time = FormatC("%.2f", seconds);
        if (!inputPasses) view->AppendLine(LoadStr(kStrNotCalculatedForInput));
        else if (done) view->AppendLine(FormatMessageArgs(LoadStr(kStrCalculated), steps, time));
        else view->AppendLine(FormatMessageArgs(LoadStr(kStrStopped), steps, time));
        // The run's lines stay when the focus comes back to a page (the
        // progress window closed) or another page opens: the pages' quiet
        // checks find the input messages listed here.
        if (!IsBatchPrint()) NoteListed(view, m_pDataSets, &messages);
    }
    // The message window shows how the run went, also when it went well (a
    // printout from the command line shows it only for errors).
    if (errors || !done || !IsBatchPrint()) DocHost().ShowDockView(kMessageViewId);
    calcsteps::Begin(calcsteps::kEnd);
    return done;
}
