#include "output/OutPrestact.h"

#include "platform/Archive.h"

OutPrestact::OutPrestact(CDruxDoc* doc) : OutputDataItem(doc) { captionId = 412; }  // "Prestress"

void OutPrestact::ResetResults() { calculated = 0; }

void OutPrestact::Serialize(Archive& ar) {
    results.Serialize(ar);
    SerializeBase(ar);
}
