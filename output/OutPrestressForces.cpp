#include "output/OutPrestressForces.h"

#include "platform/Archive.h"

void TendonPointForce::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        ar << reserved6 << height << slope << transferForce << reserved5 << serviceForce << reserved7;
        return;
    }
    ar >> reserved6 >> height >> slope >> transferForce >> reserved5 >> serviceForce >> reserved7;
    secondHeight = 0.0f;
}

void TendonSpanForce::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        ar << reserved1 << serviceForce << transferForce << spanValue1 << spanValue2;
        return;
    }
    ar >> reserved1 >> serviceForce >> transferForce >> spanValue1 >> spanValue2;
}

OutPrestressForces::OutPrestressForces(CDruxDoc* doc) : OutputDataItem(doc) { captionId = 412; }  // "Prestress"

void OutPrestressForces::ResetResults() { calculated = 0; }

void OutPrestressForces::Serialize(Archive& ar) {
    pointForces.Serialize(ar);
    spanForces.Serialize(ar);
    grossExtension.Serialize(ar);
    tendonStartPoint.Serialize(ar);
    tendonEndPoint.Serialize(ar);
    strandCount.Serialize(ar);
    tendonCount.Serialize(ar);
    SerializeBase(ar);
}
