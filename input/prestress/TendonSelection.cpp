// The tendon grid's row after tendons were added or deleted, handed to the
// window of the document that owns the data set.
#include "document/DocumentPorts.h"
#include "document/GridDataItemList.h"
#include "input/prestress/InPrestressDataSet.h"

void InPrestressDataSet::PostTendonSelection() {
    if (selectionTarget == -2 || !itemList) return;
    if (CDruxDoc* doc = itemList->GetDocument()) DocWindow().SelectGridRecord(*doc, 16, selectionTarget);
}
