#include "output/OutDeflect.h"

#include "platform/Archive.h"

OutDeflect::OutDeflect(CDruxDoc* doc) : OutputDataItem(doc) { captionId = 13364; }  // "Deflection"

void OutDeflect::ResetResults() { calculated = 0; }

void OutDeflect::Serialize(Archive& ar) {
    results.Serialize(ar);
    SerializeBase(ar);
}
