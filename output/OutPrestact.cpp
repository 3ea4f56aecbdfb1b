#include "output/OutPrestact.h"

#include "platform/Archive.h"

void TendonLineLoad::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        ar << column << startLocation << startValue << endLocation << endValue << factor1 << factor2 << spare1
           << spare2 << prestressForce << typeCode << transferFactor;
        return;
    }
    ar >> column >> startLocation >> startValue >> endLocation >> endValue >> factor1;
    factor2 = 1.0f;
    if (loadrec::ReadingVersion() >= 6213) ar >> factor2;
    ar >> spare1 >> spare2 >> prestressForce >> typeCode >> transferFactor;
}

OutPrestact::OutPrestact(CDruxDoc* doc) : OutputDataItem(doc) { captionId = 412; }  // "Prestress"

void OutPrestact::ResetResults() { calculated = 0; }

void OutPrestact::Serialize(Archive& ar) {
    loadCounts.Serialize(ar);
    distributedLoads.Serialize(ar);
    pointLoads.Serialize(ar);
    pointMoments.Serialize(ar);
    // The moments are written twice; a reader keeps the second copy.
    pointMoments.Serialize(ar);
    SerializeBase(ar);
}
