// The output items of a frame that the flexural design reads: the
// calculation points and the frame analysis, found in the document's
// output item list.
#pragma once

#include <cmath>

#include "document/DruxDoc.h"
#include "output/OutputDataItem.h"

namespace flexitems {

template <class Item>
Item* ItemOf(CDruxDoc* document) {
    if (!document) return nullptr;
    COutputDataItemList* list = document->GetOutputItemList();
    if (!list) return nullptr;
    for (int i = 0; i < list->GetCount(); ++i)
        if (auto* item = dynamic_cast<Item*>(list->GetAt(i))) return item;
    return nullptr;
}

inline int Sign(double v) { return v > 0.0 ? 1 : (v < 0.0 ? -1 : 0); }

}  // namespace flexitems
