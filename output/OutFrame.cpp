/*
 * Sets up, invalidates and stores the frame item.
 */
#include "output/OutFrame.h"

#include "platform/Archive.h"

OutFrame::OutFrame(CDruxDoc* doc) : OutputDataItem(doc) { captionId = 21731; }  // "Bending Moments"

// Result arrays keep their old values.
void OutFrame::ResetResults() { calculated = 0; }

void OutFrame::Serialize(Archive& ar) {
    // Existing files depend on this order.
    results.Serialize(ar);
    SerializeBase(ar);
}
