// The dialogs the loads data set asks for, run through the dialog base.
#pragma once

namespace loadsdialogs {
// Installs the dialogs as the loads data set's port.
void Install();
}  // namespace loadsdialogs
