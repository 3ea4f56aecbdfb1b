// The windows of a column document that are built: its general data (grid
// 184) and slenderness (187) pages, and the section editor (view 42, the
// cross section's editor on the column's drawing). Its design-data page is
// the cross section's (196).
#pragma once

namespace column_views {

void Register();

}  // namespace column_views
