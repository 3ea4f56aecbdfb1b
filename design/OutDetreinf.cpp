#include "design/OutDetreinf.h"

#include "platform/Archive.h"

OutDetreinf::OutDetreinf(CDruxDoc* doc) : SectionData(doc) { captionId = 21740; }  // "Flexural Design"

void OutDetreinf::ResetResults() { calculated = 0; }

void OutDetreinf::Serialize(Archive& ar) {
    results.Serialize(ar);
    SerializeBase(ar);
}
