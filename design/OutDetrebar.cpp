#include "design/OutDetrebar.h"

#include "platform/Archive.h"

OutDetrebar::OutDetrebar(CDruxDoc* doc) : SectionData(doc) { captionId = 33244; }  // "Reinforcement Layout"

void OutDetrebar::ResetResults() { calculated = 0; }

void OutDetrebar::Serialize(Archive& ar) {
    results.Serialize(ar);
    SerializeBase(ar);
}
