#include "output/OutEframe.h"

#include "platform/Archive.h"

OutEframe::OutEframe(CDruxDoc* doc) : OutputDataItem(doc) { captionId = 21727; }  // "Frame Properties"

void OutEframe::ResetResults() { calculated = 0; }

void OutEframe::Serialize(Archive& ar) {
    results.Serialize(ar);
    SerializeBase(ar);
}
