// A frame of three spans or more given three faults that its input check
// finds, spans 2 and 3 without length and span 1 thinner than a slab can
// be, and one message of its results, which names no grid (the frame stands
// for one whose results hold that message).
#pragma once

#include "document/ErrorList.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InSpansDataSet.h"

namespace framefaults {

inline void GiveThreeInputFaultsAndAResultsMessage(CFrameDoc& doc) {
    InSpansDataSet* spans = doc.GetDataSets()->GetSpansDataSet();
    spans->spanLength.At(2) = 0.0f;
    spans->spanLength.At(3) = 0.0f;
    spans->slabDepth.At(1) = 1.0f;
    doc.GetOutputErrorList()->AddError(15011, 0, 0, 0, -1, 9);
    doc.SetResultsValid(true);
}

}  // namespace framefaults
