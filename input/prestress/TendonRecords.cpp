#include "input/prestress/TendonRecords.h"

namespace tendonrecords {

void Floats(Archive& ar, float* values, int n) {
    for (int i = 0; i < n; ++i) {
        if (ar.IsStoring())
            ar << values[i];
        else
            ar >> values[i];
    }
}

void Float(Archive& ar, float& value) { Floats(ar, &value, 1); }

void Short(Archive& ar, short& value) {
    if (ar.IsStoring()) {
        ar << static_cast<int16_t>(value);
    } else {
        int16_t v = 0;
        ar >> v;
        value = v;
    }
}

}  // namespace tendonrecords

void TendonSpanRecord::Serialize(Archive& ar) {
    using tendonrecords::Float;
    using tendonrecords::Floats;
    using tendonrecords::Short;
    Floats(ar, profileHeight, 7);
    Float(ar, availableParabolaDrape);
    Float(ar, adoptedParabolaDrape);
    Float(ar, parabolaDrapePercent);
    Float(ar, availableLeftPointDrape);
    Float(ar, adoptedLeftPointDrape);
    Float(ar, leftPointDrapePercent);
    Float(ar, availableRightPointDrape);
    Float(ar, adoptedRightPointDrape);
    Float(ar, rightPointDrapePercent);
    Floats(ar, limitHeight, 7);
    Float(ar, leftAnchorageInSpan);
    Float(ar, leftStraightLength);
    Float(ar, lowPointLocation);
    Float(ar, drapeEnd);
    Float(ar, rightStraightLength);
    Float(ar, rightAnchorageInSpan);
    Float(ar, rightEndOffset);
    Float(ar, leftPointLoadLocation);
    Float(ar, rightPointLoadLocation);
    Float(ar, prestressForce);
    Float(ar, strandForce);
    Float(ar, spareValue41);
    Float(ar, spareValue42);
    Float(ar, drapeLength);
    Short(ar, solverFlag);
    Float(ar, reverseCurveRadius);
    Float(ar, parabolaValue);
    Float(ar, adjustedParabolaValue);
    Float(ar, extraAngleChange);
    Float(ar, spareValue49);
    Floats(ar, allowableCover, 7);
    Floats(ar, ductOffset, 7);
    Float(ar, spareValue64);
    Floats(ar, profileCover, 7);
    Floats(ar, &concreteLevels[0][0], 7 * 4);
    Floats(ar, &loadEffect[0][0], 3 * 4);
    Floats(ar, effectToBalance, 3);
    Floats(ar, balancingEffect, 3);
    Float(ar, balancedUniformLoad);
    Float(ar, leftPointLoadReaction);
    Float(ar, rightPointLoadReaction);
    Float(ar, stripLoadFraction);
    Short(ar, leftTerminatingStrands);
    Short(ar, leftRestartingStrands);
    Float(ar, leftTerminationLocation);
    Short(ar, rightTerminatingStrands);
    Float(ar, rightTerminationLocation);
    Float(ar, spareValue126);
    Float(ar, averageStripWidth);
    Short(ar, fullLengthStrands);
    Short(ar, endSpanCase);
    Float(ar, relativeMinTendonRatio);
    Float(ar, minTendonNumber);
    Short(ar, drapeSignOk);
    Short(ar, drapeTo);
    Short(ar, profileType);
    Float(ar, profilePointSpacing);
    Float(ar, profileHeightDatum);
}
