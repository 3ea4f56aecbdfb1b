// The grid views of the window side, registered with the view factory by
// their class names: the frame's geometry pages (general data, spans,
// columns, beams, drop panels, transverse beams), the load-case page with
// its load panes, the combinations and the lateral distribution.
#pragma once

namespace grid_qt {
void RegisterGridViews();
}
