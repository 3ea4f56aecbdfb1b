#include "output/OutPrestressForces.h"

#include "platform/Archive.h"

OutPrestressForces::OutPrestressForces(CDruxDoc* doc) : OutputDataItem(doc) { captionId = 412; }  // "Prestress"

void OutPrestressForces::ResetResults() { calculated = 0; }

void OutPrestressForces::Serialize(Archive& ar) {
    results.Serialize(ar);
    SerializeBase(ar);
}
