// The questions the loads data set asks through a dialog, as a small port:
// the window side runs the dialog, headless runs answer as configured
// (cancel unless told otherwise).
#pragma once

namespace loadsdlg {

// The wind factors of the Wind Load dialog (573): "ULS / SLS Wind Load
// Factor", "Combination Wind Factor", "Short Term Service Wind factor".
struct WindFactors {
    float ulsSls = 0.0f;
    float combination = 0.0f;
    float shortTerm = 0.0f;
};

class LoadsDialogPort {
public:
    virtual ~LoadsDialogPort() = default;
    // Shows the factors; true with the user's values on OK.
    virtual bool AskWindLoadFactors(WindFactors& factors) = 0;
};

class HeadlessLoadsDialogs : public LoadsDialogPort {
public:
    bool AskWindLoadFactors(WindFactors& factors) override {
        ++asked;
        shown = factors;
        if (!accept) return false;
        factors = answer;
        return true;
    }
    void Reset() { *this = HeadlessLoadsDialogs(); }

    bool accept = false;
    WindFactors answer;
    WindFactors shown;
    int asked = 0;
};

// The port in use (the headless one until the window side installs its
// own; null puts the headless one back).
LoadsDialogPort& Dialogs();
void SetDialogs(LoadsDialogPort* port);
HeadlessLoadsDialogs& DefaultHeadlessDialogs();

}  // namespace loadsdlg
