#include "defaults/documents/DefaultsShell.h"

#include "document/DocumentHost.h"

namespace defdoc {

namespace {
DefaultsShell* installedShell = nullptr;
}  // namespace

int DefaultsShell::GetCurrentDocType() {
    for (int kind : {259, 232, 229, 230, 952})
        if (DocHost().GetCurrentDoc(kind)) return kind;
    return -1;
}

DefaultsShell& Shell() {
    static DefaultsShell builtin;
    return installedShell ? *installedShell : builtin;
}

void SetShell(DefaultsShell* shell) { installedShell = shell; }

}  // namespace defdoc
