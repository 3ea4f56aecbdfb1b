// The main frame's decision rules, apart from any window or document so that
// they can be checked on their own: the input-order gate of the frame input
// pages, the docked view that goes with a view, and the tiling of windows.
#pragma once

#include <string>
#include <vector>

namespace mainframe_rules {

// One input check before a frame input page opens: CheckCurrentDoc (mode,
// maxId). A required check that fails keeps the page closed; the others only
// list the messages of the whole document.
struct GateCheck {
    int mode;
    int maxId;
    bool required;
};
// The checks, in order, for the frame page of primary id `page` (0 to 16;
// other ids have none), opened normally or from a message.
std::vector<GateCheck> InputGateChecks(int page, bool fromMessage);

struct DockContext {
    int activeKind = -1;
    int shownDockViewId = -1;
    int lastGraphicDockViewId = -1;
    bool loadsGridOpen = false;          // the frame's load-case grid (view 9) is open
    bool isMaterialsView = false;        // the id is registered for the materials kind
    bool isReportWithMessages = false;   // a report view while the message window holds messages
};
// The docked view of a (primary) view id: 85 to 91, -1 keep the shown one,
// -2 none.
int DockViewForView(int viewId, const DockContext& ctx);

struct Cell {
    int x, y, width, height;
};
// Cells for n windows over a client area. Mode 1: floor(sqrt n) columns,
// filled row by row; mode 0: the transpose, filled column by column.
std::vector<Cell> TileCells(int n, int mode, int clientWidth, int clientHeight);

// True when `backupPath` is a backup name ("stem_<pid>.~ext") of the
// document `docPath` ("stem.ext"), ignoring case.
bool IsBackupOf(const std::string& backupPath, const std::string& docPath);

}  // namespace mainframe_rules
