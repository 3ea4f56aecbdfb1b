// The rows of the three span tables of a tendon (drape locations 110,
// allowable profiles 111, adopted profiles 112): the frame span a row shows
// and the row's title cell.
#pragma once

#include "input/prestress/InPrestressDataSet.h"

namespace tendonspanrows {

// The frame span of a row of the span tables, or -1 when the tendon has no
// such row.
inline short RowSpan(const InPrestressDataSet& p, int record, short tendon, short strip) {
    if (record < 0 || tendon < 1 || tendon > p.tendonCount) return -1;
    const int span = p.firstSpan.Get(tendon, strip) + record;
    if (span > p.lastSpan.Get(tendon, strip)) return -1;
    return static_cast<short>(span);
}

// The title cell of a span's row; false past the titles.
inline bool TitleCell(InPrestressDataSet& p, CellValueRef& value, short span) {
    if (span >= p.spanTitles.GetExtent(0)) return false;
    value = CellValueRef(&p.spanTitles.At(span));
    return true;
}

}  // namespace tendonspanrows
