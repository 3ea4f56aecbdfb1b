#include "grid/dialogs/LoadsDialogsPort.h"

#include "grid/dialogs/SmallLoadDialogs.h"
#include "input/loads/LoadsDialogs.h"
#include "ui/DlgBase.h"

namespace loadsdialogs {

namespace {

class DialogLoadsPort : public loadsdlg::LoadsDialogPort {
public:
    bool AskWindLoadFactors(loadsdlg::WindFactors& factors) override {
        CDlgWindLoad dialog;
        dialog.ulsSlsFactor = factors.ulsSls;
        dialog.combinationFactor = factors.combination;
        dialog.shortTermFactor = factors.shortTerm;
        if (dialog.DoModal() != kIdOk) return false;
        factors.ulsSls = dialog.ulsSlsFactor;
        factors.combination = dialog.combinationFactor;
        factors.shortTerm = dialog.shortTermFactor;
        return true;
    }
};

}  // namespace

void Install() {
    static DialogLoadsPort port;
    loadsdlg::SetDialogs(&port);
}

}  // namespace loadsdialogs
