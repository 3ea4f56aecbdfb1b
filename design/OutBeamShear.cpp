#include "design/OutBeamShear.h"

#include "platform/Archive.h"

OutBeamShear::OutBeamShear(CDruxDoc* doc) : SectionData(doc) { captionId = 33359; }  // "Shear Design"

void OutBeamShear::ResetResults() { calculated = 0; }

void OutBeamShear::Serialize(Archive& ar) {
    results.Serialize(ar);
    SerializeBase(ar);
}
