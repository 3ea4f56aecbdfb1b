// Pasting a tendon: the stored description of one tendon row (tendon and
// strip) copied onto another row of the same frame and the target solved
// again. The tendon grid remembers only which row was copied; the values
// are read here, at paste time.
#include <algorithm>

#include "input/prestress/InPrestressDataSet.h"

namespace tendonpaste {

// The last frame-span slot the tendon-span records of both tendons hold.
int LastSpanSlot(const MultiDimArray<TendonSpanRecord>& records) {
    return records.GetNumDims() >= 3 ? records.GetExtent(2) - 1 : -1;
}

}  // namespace tendonpaste

void InPrestressDataSet::PasteTendon(short sourceRow, short targetRow) {
    short ts = 0, ss = 0, tt = 0, st = 0;
    GetTendonAndStrip(sourceRow, &ts, &ss);
    GetTendonAndStrip(targetRow, &tt, &st);
    if (ts < 1 || tt < 1 || ts > tendonCount || tt > tendonCount) return;
    if (ts == tt && ss == st) return;

    // What belongs to the tendon as a whole, only between two tendons.
    if (ts != tt) {
        profileOrientation.At(tt) = profileOrientation.Get(ts);
        steel.At(tt) = steel.Get(ts);
        steelType.At(tt) = steelType.Get(ts);
        steelDiameter.At(tt) = steelDiameter.Get(ts);
        prestressType.At(tt) = prestressType.Get(ts);
        includeSecondaryEffects.At(tt) = includeSecondaryEffects.Get(ts);
        externalTendon.At(tt) = externalTendon.Get(ts);
        groutedAtTransfer.At(tt) = groutedAtTransfer.Get(ts);
        spareTendonValue.At(tt) = spareTendonValue.Get(ts);
        const int stages = jackingSequence.GetNumDims() >= 2 ? jackingSequence.GetExtent(1) : 0;
        for (int i = 0; i < stages; ++i) jackingSequence.At(tt, i) = jackingSequence.Get(ts, i);
    }

    // What belongs to the tendon row.
    const int endKinds = anchorageEnds.GetNumDims() >= 2 ? std::min(anchorageEnds.GetExtent(1), 4) : 0;
    for (int e = 0; e < endKinds; ++e) anchorageEnds.At(tt, e, st) = anchorageEnds.Get(ts, e, ss);
    ductMaterial.At(tt, st) = ductMaterial.Get(ts, ss);
    tendonStatus.At(tt, st) = tendonStatus.Get(ts, ss);
    anchorageSize.At(tt, st) = anchorageSize.Get(ts, ss);
    strandCount.At(tt, st) = strandCount.Get(ts, ss);
    tendonNumber.At(tt, st) = tendonNumber.Get(ts, ss);
    tendonSpacing.At(tt, st) = tendonSpacing.Get(ts, ss);
    topCover.At(tt, st) = topCover.Get(ts, ss);
    bottomCover.At(tt, st) = bottomCover.Get(ts, ss);
    endSpanBottomCover.At(tt, st) = endSpanBottomCover.Get(ts, ss);
    leftAnchorageColumn.At(tt, st) = leftAnchorageColumn.Get(ts, ss);
    leftAnchorageDistance.At(tt, st) = leftAnchorageDistance.Get(ts, ss);
    leftAnchorageType.At(tt, st) = leftAnchorageType.Get(ts, ss);
    rightAnchorageColumn.At(tt, st) = rightAnchorageColumn.Get(ts, ss);
    rightAnchorageDistance.At(tt, st) = rightAnchorageDistance.Get(ts, ss);
    rightAnchorageType.At(tt, st) = rightAnchorageType.Get(ts, ss);
    for (int end = 0; end < 2; ++end) coupler.At(tt, st, end) = coupler.Get(ts, ss, end);
    stackedTendons.At(tt, st) = stackedTendons.Get(ts, ss);
    leftAnchorageOffset.At(tt, st) = leftAnchorageOffset.Get(ts, ss);
    rightAnchorageOffset.At(tt, st) = rightAnchorageOffset.Get(ts, ss);
    leftAnchoragePosition.At(tt, st) = leftAnchoragePosition.Get(ts, ss);
    rightAnchoragePosition.At(tt, st) = rightAnchoragePosition.Get(ts, ss);
    tendonExtent.At(tt, st) = tendonExtent.Get(ts, ss);
    firstSpan.At(tt, st) = firstSpan.Get(ts, ss);
    lastSpan.At(tt, st) = lastSpan.Get(ts, ss);
    for (int end = 1; end <= 2; ++end) {
        spareFlags.At(tt, st, end) = spareFlags.Get(ts, ss, end);
        reverseCurve.At(tt, st, end) = reverseCurve.Get(ts, ss, end);
    }
    jackingForcePercent.At(tt, st) = jackingForcePercent.Get(ts, ss);
    tendonLength.At(tt, st) = tendonLength.Get(ts, ss);
    profileCalcState.At(tt, st) = profileCalcState.Get(ts, ss);
    leftAnchorageCheckPending.At(tt, st) = leftAnchorageCheckPending.Get(ts, ss);
    rightAnchorageCheckPending.At(tt, st) = rightAnchorageCheckPending.Get(ts, ss);

    // Every frame span's record and balanced-load inputs: both tendons lie
    // in the same frame, so span k goes to span k.
    const int lastSlot = tendonpaste::LastSpanSlot(spanRecords);
    const int loadSlots = balanceFractions.GetNumDims() >= 2 ? balanceFractions.GetExtent(1) - 1 : -1;
    const int loadKinds = balanceFractions.GetNumDims() >= 3 ? std::min(balanceFractions.GetExtent(2), 4) : 0;
    for (int k = 0; k <= lastSlot; ++k) spanRecords.At(tt, st, k) = spanRecords.Get(ts, ss, k);
    if (ts != tt)
        for (int k = 0; k <= loadSlots; ++k)
            for (int i = 0; i < loadKinds; ++i) balanceFractions.At(tt, k, i) = balanceFractions.Get(ts, k, i);

    RecalculateTendonProfile(tt, st);
    for (int grid : {16, 110, 111, 112, 113, 90}) MarkForUpdate(grid);
}
