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

// Runs one data set's own input check and copies its errors that `stops`
// picks into the calculation's messages; the input messages stay as they
// were. False when one was copied.
template <typename Stops>
bool PassesOwnCheck(FrameDataSets* sets, CGridDataItem* item, CErrorList& messages, Stops stops) {
    if (!sets || !item) return true;
    const CErrorList inputMessages = sets->GetErrorList();
    sets->ClearErrors();
    item->CheckInput();
    bool passes = true;
    for (int i = 0; i < sets->GetErrorCount(); ++i) {
        const CError* e = sets->GetError(i);
        if (!e || e->isWarning != 0 || !stops(*e)) continue;
        messages.Append(*e);
        passes = false;
    }
    sets->GetErrorList() = inputMessages;
    return passes;
}

// The general data page refuses settings that do not go together (a
// post-tensioned beam designed in column and middle strips, a reinforced
// frame on the post-tensioned strips, a redistribution beyond the code's),
// and the analysis builds its strip model from them. A frame that has
// them all the same (made in code, or read from a file) is refused with the
// general data's own messages.
bool GeneralDataConsistent(FrameDataSets* sets, CErrorList& messages) {
    return PassesOwnCheck(sets, sets ? sets->GetGeneralDataSet() : nullptr, messages,
                          [](const CError&) { return true; });
}

// A beam frame's strips take their sections from its beams: the web and the
// effective flange width the design strip is designed on. A span whose beam
// misses either has no section to analyse (a plate turned into a beam on the
// general data page has neither until its beams are given). The beams page's
// own check names every such span.
bool BeamSectionsGiven(FrameDataSets* sets, CErrorList& messages) {
    InGeneralDataSet* general = sets ? sets->GetGeneralDataSet() : nullptr;
    if (!general || general->memberType != 1) return true;
    return PassesOwnCheck(sets, sets->GetBeamsDataSet(), messages, [](const CError& e) {
        return e.msgId == kBeamTopWidthMissing || e.msgId == kBeamFlangeWidthMissing;
    });
}

}  // namespace

bool CFrameDoc::Calculate(bool force) {
    if (!NeedsCalculation(force)) return true;
    OutFrame* frame = GetOutFrame();
    if (!frame) return false;
    CErrorList& messages = m_outputItems.GetErrorList();
    messages.Clear();
    SetResultsValid(false);
    // Nothing is run on a frame whose settings do not go together, or
    // without its sections.
    bool done = GeneralDataConsistent(m_pDataSets, messages);
    done = done && BeamSectionsGiven(m_pDataSets, messages);
    if (!done) {
        frame->SetCalculated(false);
        if (OutFramedes* design = GetOutFramedes()) design->SetCalculated(false);
    }
    // The calculation points first: every later step reads them. Then the
    // frame properties: the analysis takes its columns from them.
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
