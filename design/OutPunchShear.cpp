#include "design/OutPunchShear.h"

#include "platform/Archive.h"

OutPunchShear::OutPunchShear(CDruxDoc* doc) : SectionData(doc) { captionId = 33359; }  // "Shear Design"

void OutPunchShear::ResetResults() { calculated = 0; }

void OutPunchShear::Serialize(Archive& ar) {
    results.Serialize(ar);
    SerializeBase(ar);
}
