// Calculate on a frame document: the frame analysis run on the frame's
// output items, its messages shown in the message window.

#include "design/OutFramedes.h"
#include "document/DocStrings.h"
#include "document/DocumentHost.h"
#include "document/DocumentPorts.h"
#include "document/ErrorList.h"
#include "document/frame/FrameDoc.h"
#include "defaults/items/DesignCodes.h"
#include "input/geometry/InGeneralDataSet.h"
#include "document/dataset/FrameDataSets.h"
#include "output/OutEframe.h"
#include "output/OutFrame.h"
#include "output/OutXLocation.h"
#include "platform/StringTable.h"

namespace {

constexpr int kMessageViewId = 89;
// The last line of the message window when the input check refused the
// run.
constexpr int kStrNotCalculatedForInput = 84630;

}  // namespace

bool CFrameDoc::PassesInputCheck() {
    if (!m_pDataSets) return true;
    m_pDataSets->CheckAllItems(-1, true);
    for (int i = 0; i < m_pDataSets->GetErrorCount(); ++i)
        if (const CError* e = m_pDataSets->GetError(i); e && e->isWarning == 0) return false;
    return true;
}

bool CFrameDoc::Calculate(bool force) {
    if (!NeedsCalculation(force)) return true;
    OutFrame* frame = GetOutFrame();
    if (!frame) return false;
    CErrorList& messages = m_outputItems.GetErrorList();
    messages.Clear();
    SetResultsValid(false);
    // Nothing is calculated on input its check refuses (settings of the
    // general data that do not go together, a beam frame's spans without
    // their web or flange width, a tendon without its strand or jacking
    // sequence, ...): every output item is left without results.
    const bool inputPasses = PassesInputCheck();
    bool done = inputPasses;
    if (!done)
        for (int i = 0; i < m_outputItems.GetCount(); ++i)
            if (OutputDataItem* item = m_outputItems.GetAt(i)) item->ResetResults();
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

    // The message window lists the input check's messages and then the
    // run's, as a double click on a line finds them.
    DocView* view = DocWindow().GetDockView(kMessageViewId);
    // A printout from the command line keeps its printing lines.
    if (view && !IsBatchPrint()) view->ClearText();
    const MessageCounts listed = ListMessages(view, m_pDataSets, &messages);
    const bool errors = listed.errors > 0;
    if (listed.total == 0 && view) view->AppendLine(LoadStr(kStrNoErrorsFound));
    if (!inputPasses && view) view->AppendLine(LoadStr(kStrNotCalculatedForInput));
    // The message window shows how the run went, also when it went well (a
    // printout from the command line shows it only for errors).
    if (errors || !done || !IsBatchPrint()) DocHost().ShowDockView(kMessageViewId);
    return done;
}
