#include "output/OutXLocation.h"

#include "platform/Archive.h"

OutXLocation::OutXLocation(CDruxDoc* doc) : OutputDataItem(doc) { captionId = 21727; }  // "Frame Properties"

void OutXLocation::ResetResults() { calculated = 0; }

void OutXLocation::Serialize(Archive& ar) {
    results.Serialize(ar);
    SerializeBase(ar);
}
