// The grid views of the window side, registered with the view factory by
// their class names. Until the frame input views come, the spans page
// (view 1) shows its grid in a parent grid view of the base.
#pragma once

namespace grid_qt {
void RegisterGridViews();
}
