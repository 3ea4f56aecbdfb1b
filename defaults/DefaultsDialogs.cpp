#include "defaults/DefaultsDialogs.h"

#include "defaults/items/DesignCodes.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"

namespace defdlg {

namespace {

constexpr int kStrMaxCablesBelowMin = 21832;

DefaultsDialogPort* installedDialogs = nullptr;

}  // namespace

bool AcceptMonostrandRange(const MonostrandAnchorTendon& values) {
    if (values.maxCables > values.minCables) return true;
    plat::Ui().MessageBox(LoadStr(kStrMaxCablesBelowMin), plat::MsgOk | plat::MsgIconWarning);
    return false;
}

std::string DesignCodeDialogList() {
    std::string list;
    for (int code = 0; code <= defitem::kLastOfferedDesignCode; ++code) list += defitem::DesignCodeName(code) + "\n";
    return list;
}

bool HeadlessDefaultsDialogs::ChooseDesignCode(int& codeId) {
    ++designCodeAsked;
    codeId = -1;
    if (designCodes.empty()) return false;
    const int answer = designCodes.front();
    designCodes.pop_front();
    if (answer < 0) return false;
    codeId = answer;
    return true;
}

bool HeadlessDefaultsDialogs::AskMonostrandAnchorTendon(int gridId, MonostrandAnchorTendon& values) {
    ++monostrandAsked;
    lastGridId = gridId;
    while (!monostrand.empty()) {
        MonostrandAnchorTendon answer = monostrand.front();
        monostrand.pop_front();
        if (AcceptMonostrandRange(answer)) {
            values = answer;
            return true;
        }
    }
    return false;
}

bool HeadlessDefaultsDialogs::AskMultistrandAnchorTendon(int gridId, MultistrandAnchorTendon& values) {
    ++multistrandAsked;
    lastGridId = gridId;
    if (multistrand.empty()) return false;
    values = multistrand.front();
    multistrand.pop_front();
    return true;
}

bool HeadlessDefaultsDialogs::ChooseShrinkageStrain(int& choice) {
    ++shrinkageAsked;
    if (shrinkageChoices.empty()) return false;
    const int answer = shrinkageChoices.front();
    shrinkageChoices.pop_front();
    if (answer < 0) return false;
    choice = answer;
    return true;
}

HeadlessDefaultsDialogs& DefaultHeadlessDialogs() {
    static HeadlessDefaultsDialogs dialogs;
    return dialogs;
}

DefaultsDialogPort& Dialogs() { return installedDialogs ? *installedDialogs : DefaultHeadlessDialogs(); }

void SetDialogs(DefaultsDialogPort* port) { installedDialogs = port; }

}  // namespace defdlg
