// The tendon steps of Calculate on a frame document: the tendon forces at
// every calculation point, then the loads of every tendon and strip.

#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/prestress/TendonProf.h"
#include "model/FrameModel.h"
#include "output/OutEframe.h"
#include "output/OutFrame.h"
#include "output/OutPrestact.h"
#include "output/OutPrestressForces.h"
#include "output/OutXLocation.h"

bool CFrameDoc::CalculateTendons() {
    OutPrestressForces* forces = GetOutPrestressForces();
    OutPrestact* actions = GetOutPrestact();
    if (!forces || !actions || !m_pDataSets) return false;
    InGeneralDataSet* general = m_pDataSets->GetGeneralDataSet();
    InPrestressDataSet* prestress = m_pDataSets->GetPrestressDataSet();
    // A reinforced frame has no tendon forces nor actions to find: the
    // items keep what they hold.
    if (!general || general->GetPrestressedIndicator() != 'Y' || !prestress) return true;
    // The profiles the forces and loads follow: the document's own, solved
    // from the tendons as they are now. Where the input check of this
    // Calculate solved every one of them, without a message and nothing
    // changed since, they are as solving them again leaves them.
    if (m_pTendonProf) {
        const int strips = prestress->GetStripCount();
        bool solved = true;
        for (short t = 1; t <= prestress->tendonCount && solved; ++t)
            for (short s = 1; s <= strips && solved; ++s) solved = m_pTendonProf->SolvedInThisRun(t, s);
        if (!solved) {
            m_pTendonProf->FitArrays();
            for (short t = 1; t <= prestress->tendonCount; ++t)
                for (short s = 1; s <= strips; ++s) m_pTendonProf->SolveProfile(t, s, 0);
        }
    }
    // The strip widths of tendons laid by spacing come from the mode-1
    // model, built from the frame as it is when it has not been yet.
    if (m_pModelMode1 && m_pModelMode1->GetPointCount() < 2) m_pModelMode1->Recalculate();
    forces->boundSpans = m_pDataSets->GetSpansDataSet();
    forces->boundPrestress = prestress;
    forces->profile = m_pTendonProf;
    forces->model1 = m_pModelMode1;
    forces->points = GetOutXLocation();
    const bool done = forces->CalculateTendonForces();
    actions->SetCalculated(false);
    if (!done) {
        // The analysis after the tendons is not run.
        if (OutFrame* frame = GetOutFrame()) frame->SetCalculated(false);
        forces->profile = nullptr;
        forces->model1 = nullptr;
        forces->points = nullptr;
        forces->boundSpans = nullptr;
        forces->boundPrestress = nullptr;
        return false;
    }

    OutEframe* properties = GetOutEframe();
    actions->forces = forces;
    actions->points = GetOutXLocation();
    actions->profile = m_pTendonProf;
    actions->sectionModel = m_pModelMode5;
    actions->segmentCounts = properties && properties->IsCalculated() ? &properties->segmentCount : nullptr;
    actions->segmentLengths = properties && properties->IsCalculated() ? &properties->segmentLength : nullptr;
    actions->CalcEveryTendonsActions();
    actions->forces = nullptr;
    actions->points = nullptr;
    actions->profile = nullptr;
    actions->sectionModel = nullptr;
    actions->segmentCounts = nullptr;
    actions->segmentLengths = nullptr;
    forces->profile = nullptr;
    forces->model1 = nullptr;
    forces->points = nullptr;
    forces->boundSpans = nullptr;
    forces->boundPrestress = nullptr;
    actions->SetCalculated(true);
    return true;
}
