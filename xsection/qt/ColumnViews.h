// The windows of a column document: its general data (grid 184),
// slenderness (187) and design-rotation (186, with the grids 626, 570 and
// 624 of the rotation chosen) pages, the graphic reports of its
// interaction diagrams and the section editor (view 42, the cross
// section's editor on the column's drawing). Its design-data page is the
// cross section's (196).
#pragma once

namespace column_views {

void Register();

}  // namespace column_views
