/*
 * Keeps the item's caption, calculated flag and record: a reset leaves the arrays alone, and
 * Serialize visits them in a fixed order that stored records depend on.
 */
#include "output/OutEframe.h"

#include "platform/Archive.h"

OutEframe::OutEframe(CDruxDoc* doc) : OutputDataItem(doc) { captionId = 21727; }  // "Frame Properties"

void OutEframe::ResetResults() { calculated = 0; }

void OutEframe::Serialize(Archive& ar) {
    columnArea.Serialize(ar);
    columnStiffness.Serialize(ar);
    columnInertia.Serialize(ar);
    segmentInertia.Serialize(ar);
    segmentLength.Serialize(ar);
    segmentArea.Serialize(ar);
    segmentCount.Serialize(ar);
    columnLength.Serialize(ar);
    SerializeBase(ar);
}
