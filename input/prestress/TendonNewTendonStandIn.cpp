// A minimal new-tendon default until the full new-tendon defaults are in:
// the tendon's slice inserted, its anchorages at the frame ends with the
// stressed ends of type 0 and reverse curves where an end offset beyond
// 500 mm has no cantilever, and the other tendon-table values taken from
// tendon 1 (or plain defaults for the first tendon).
// The full defaults replace this file.
#include "input/geometry/InSpansDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/prestress/TendonFrameGeometry.h"

void InPrestressDataSet::InitNewTendon(short t, short kind) {
    if (!InsertTendonSlice(t)) return;
    const InSpansDataSet* spans = GetSpans();
    const short n = spans ? spans->numOfSpans : 0;
    const bool leftCantilever = spans && spans->leftCantilever;
    const bool rightCantilever = spans && spans->rightCantilever;
    // The tendon the values come from: tendon 1 as it is now.
    const short from = static_cast<short>(t == 1 ? (tendonCount > 1 ? 2 : 0) : 1);
    const short strips = static_cast<short>(GetStripCount());
    if (from > 0) {
        profileOrientation.At(t) = profileOrientation.Get(from);
        steelType.At(t) = steelType.Get(from);
        steelDiameter.At(t) = steelDiameter.Get(from);
        prestressType.At(t) = prestressType.Get(from);
        includeSecondaryEffects.At(t) = includeSecondaryEffects.Get(from);
        externalTendon.At(t) = externalTendon.Get(from);
        groutedAtTransfer.At(t) = groutedAtTransfer.Get(from);
        for (int k = 0; k < jackingSequence.GetExtent(1); ++k) jackingSequence.At(t, k) = jackingSequence.Get(from, k);
    } else {
        includeSecondaryEffects.At(t) = 'Y';
        externalTendon.At(t) = 'N';
        groutedAtTransfer.At(t) = 'N';
    }
    for (short s = 1; s <= strips; ++s) {
        if (from > 0) {
            anchorageSize.At(t, s) = anchorageSize.Get(from, s);
            strandCount.At(t, s) = strandCount.Get(from, s);
            tendonNumber.At(t, s) = tendonNumber.Get(from, s);
            tendonSpacing.At(t, s) = tendonSpacing.Get(from, s);
            topCover.At(t, s) = topCover.Get(from, s);
            bottomCover.At(t, s) = bottomCover.Get(from, s);
            endSpanBottomCover.At(t, s) = endSpanBottomCover.Get(from, s);
            jackingForcePercent.At(t, s) = jackingForcePercent.Get(from, s);
            stackedTendons.At(t, s) = stackedTendons.Get(from, s);
        } else {
            tendonNumber.At(t, s) = 1.0f;
            topCover.At(t, s) = GetMinimumCover(t, s, false);
            bottomCover.At(t, s) = GetMinimumCover(t, s, true);
            endSpanBottomCover.At(t, s) = bottomCover.Get(t, s);
            jackingForcePercent.At(t, s) = 80.0f;
        }
        leftAnchorageColumn.At(t, s) = 0;
        leftAnchorageDistance.At(t, s) = 0.0f;
        rightAnchorageColumn.At(t, s) = static_cast<short>(n + 1);
        rightAnchorageDistance.At(t, s) = TendonSpanLength(static_cast<short>(n + 1));
        leftAnchorageType.At(t, s) = static_cast<short>(kind == 1 ? 1 : 0);
        rightAnchorageType.At(t, s) = static_cast<short>(kind == 0 ? 1 : 0);
        tendonExtent.At(t, s) = 1;
        const bool leftCurve = leftAnchorageType.Get(t, s) == 0 && !leftCantilever && tendongeom::GetSpanLength(itemList, 0) > 500.0f;
        const bool rightCurve =
            rightAnchorageType.Get(t, s) == 0 && !rightCantilever && tendongeom::GetSpanLength(itemList, n + 1) > 500.0f;
        reverseCurve.At(t, s, 1) = leftCurve ? 'Y' : 'N';
        reverseCurve.At(t, s, 2) = rightCurve ? 'Y' : 'N';
        coupler.At(t, s, 0) = 'N';
        coupler.At(t, s, 1) = 'N';
        for (short k = 0; k <= n + 1; ++k) spanRecords.At(t, s, k) = MakeDefaultTendonSpanRecord();
    }
    UpdateTendonMaterials(t);
}
