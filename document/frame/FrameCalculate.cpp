// Calculate on a frame document: the frame analysis run on the frame's
// output items, its messages shown in the message window.

#include "design/OutFramedes.h"
#include "document/DocStrings.h"
#include "document/DocumentHost.h"
#include "document/DocumentPorts.h"
#include "document/ErrorList.h"
#include "document/frame/FrameDoc.h"
#include "foundation/Language.h"
#include "defaults/items/DesignCodes.h"
#include "input/geometry/InBeamsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "document/dataset/FrameDataSets.h"
#include "output/OutEframe.h"
#include "output/OutFrame.h"
#include "output/OutXLocation.h"
#include "platform/StringTable.h"

namespace {

constexpr int kMessageViewId = 89;
// The beams page's messages of a beam without its web width or its
// effective flange width.
constexpr int kBeamTopWidthMissing = 15016;
constexpr int kBeamFlangeWidthMissing = 15020;

// A beam frame's strips take their sections from its beams: the web and the
// effective flange width the design strip is designed on. A span whose beam
// misses either has no section to analyse (a plate turned into a beam on the
// general data page has neither until its beams are given). The beams page's
// own check names every such span; its messages go to the calculation's,
// and the input messages stay as they were.
bool BeamSectionsGiven(FrameDataSets* sets, CErrorList& messages) {
    InGeneralDataSet* general = sets ? sets->GetGeneralDataSet() : nullptr;
    InBeamsDataSet* beams = sets ? sets->GetBeamsDataSet() : nullptr;
    if (!general || !beams || general->memberType != 1) return true;
    const CErrorList inputMessages = sets->GetErrorList();
    sets->ClearErrors();
    beams->CheckInput();
    bool given = true;
    for (int i = 0; i < sets->GetErrorCount(); ++i) {
        const CError* e = sets->GetError(i);
        if (!e || e->isWarning != 0) continue;
        if (e->msgId != kBeamTopWidthMissing && e->msgId != kBeamFlangeWidthMissing) continue;
        messages.Append(*e);
        given = false;
    }
    sets->GetErrorList() = inputMessages;
    return given;
}

}  // namespace

bool CFrameDoc::Calculate(bool force) {
    if (!NeedsCalculation(force)) return true;
    OutFrame* frame = GetOutFrame();
    if (!frame) return false;
    CErrorList& messages = m_outputItems.GetErrorList();
    messages.Clear();
    SetResultsValid(false);
    // The calculation points first: every later step reads them. Then the
    // frame properties: the analysis takes its columns from them.
    bool done = BeamSectionsGiven(m_pDataSets, messages);
    if (!done) {
        // Nothing is run on a frame without its sections.
        frame->SetCalculated(false);
        if (OutFramedes* design = GetOutFramedes()) design->SetCalculated(false);
    }
    if (OutXLocation* points = done ? GetOutXLocation() : nullptr) done = points->CalculatePoints();
    if (OutEframe* properties = done ? GetOutEframe() : nullptr) {
        properties->model = m_pDataSets ? m_pDataSets->GetFrameModel() : nullptr;
        done = properties->CalculateFrameProperties();
        properties->model = nullptr;
    }
    if (done) done = CalculateTendons();
    // The analysis queries the document's output models.
    frame->modelMode1 = m_pModelMode1;
    frame->modelMode5 = m_pModelMode5;
    if (done) done = frame->Calculate() != 0;
    // The flexural design on the analysis, for a frame that names a design
    // code; without one the item has nothing to report. A design that stops
    // (its messages say why) leaves its item not calculated and Calculate
    // failed, while the analysis results it was given stand.
    const bool analysed = done;
    if (OutFramedes* design = done ? GetOutFramedes() : nullptr) {
        const InGeneralDataSet* general = m_pDataSets ? m_pDataSets->GetGeneralDataSet() : nullptr;
        if (general && defitem::ToDesignCode(general->designCodeIdx) != defitem::DesignCode::NoCode)
            done = design->CalculateFlexuralDesign();
        else
            design->ResetResults();
    }
    SetResultsValid(analysed);

    DocView* view = DocWindow().GetDockView(kMessageViewId);
    // A printout from the command line keeps its printing lines.
    if (view && !IsBatchPrint()) view->ClearText();
    bool errors = false;
    for (int i = 0; i < messages.GetCount(); ++i) {
        const CError* e = messages.GetAt(i);
        if (!e) continue;
        errors = errors || e->isWarning == 0;
        if (view) view->AppendLine(LoadStr(kStrOutput) + LanguageWordSeparator() + e->GetText());
    }
    if (messages.GetCount() == 0 && view) view->AppendLine(LoadStr(kStrNoErrorsFound));
    // The message window shows how the run went, also when it went well (a
    // printout from the command line shows it only for errors).
    if (errors || !done || !IsBatchPrint()) DocHost().ShowDockView(kMessageViewId);
    return done;
}
