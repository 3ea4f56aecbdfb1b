#include "input/loads/LoadsDialogs.h"

namespace loadsdlg {

namespace {
LoadsDialogPort* installed = nullptr;
}  // namespace

HeadlessLoadsDialogs& DefaultHeadlessDialogs() {
    static HeadlessLoadsDialogs headless;
    return headless;
}

LoadsDialogPort& Dialogs() { return installed ? *installed : DefaultHeadlessDialogs(); }

void SetDialogs(LoadsDialogPort* port) { installed = port; }

}  // namespace loadsdlg
