// The small modal dialogs of the defaults, as the engine asks them:
//   486 "Default Concrete Properties": a design code for the concrete
//       properties when the document holds no design-code item;
//   493 "Monostrand: Anchor Size - Tendon Size" and 491 "Multistrand:
//       Anchor Type - Tendon Size": the cable range and the duct data of new
//       anchorages of a strand size;
//   554 "Basic Shrinkage Strain": whether a typed shrinkage strain is a
//       56-day test value or already the basic one.
// The window side installs a port that shows them; the built-in headless
// port answers from queues of configured answers and cancels every dialog
// it has no answer for, so that a run without a window never blocks and
// never applies anything it was not told to.
#pragma once

#include <deque>
#include <string>

namespace defdlg {

// The values of the monostrand dialog (493), in internal units.
struct MonostrandAnchorTendon {
    int minCables = 0;
    int maxCables = 0;
    float ductWallThickness = 0.0f;
    float ductWobble = 0.0f;
    float ductWidth = 0.0f;
    float ductDepth = 0.0f;
    float ductFriction = 0.0f;
};

// The values of the multistrand dialog (491), in internal units.
struct MultistrandAnchorTendon {
    int minCables = 0;
    int maxCables = 0;
    float ductDiameter = 0.0f;
    float ductWallThickness = 0.0f;
    float ductWobble = 0.0f;
    float ductFriction = 0.0f;
};

// The OK check of the monostrand dialog: a maximum not above the minimum
// shows message 21832 "Max Cables should be more than Min Cables" and keeps
// the dialog open (false). The multistrand dialog takes what it is given.
bool AcceptMonostrandRange(const MonostrandAnchorTendon& values);

// The design codes the concrete dialog offers, one name a line: the codes
// 0 to 11 (strings 10100 to 10111).
std::string DesignCodeDialogList();

class DefaultsDialogPort {
public:
    virtual ~DefaultsDialogPort() = default;
    // Dialog 486; true after OK with the chosen code's id (10100 + the
    // code number); false when cancelled (the id stays -1).
    virtual bool ChooseDesignCode(int& codeId) = 0;
    // Dialogs 493 and 491 for the anchorage grid of the view (32, or 33, 35
    // and 39) and the strand size row; true after Accept.
    virtual bool AskMonostrandAnchorTendon(int gridId, MonostrandAnchorTendon& values) = 0;
    virtual bool AskMultistrandAnchorTendon(int gridId, MultistrandAnchorTendon& values) = 0;
    // Dialog 554; true after OK with the button chosen (0 "56 Day test
    // shrinkage", 1 "30 year Basic shrinkage").
    virtual bool ChooseShrinkageStrain(int& choice) = 0;
};

// The headless port: every call takes the next configured answer of its
// kind; with none left the dialog counts as cancelled. The strand dialogs
// run the monostrand check on each answer as the window does: a refused
// answer is recorded and the next one is taken.
class HeadlessDefaultsDialogs : public DefaultsDialogPort {
public:
    std::deque<int> designCodes;  // a code id, or -1 for Cancel
    std::deque<MonostrandAnchorTendon> monostrand;
    std::deque<MultistrandAnchorTendon> multistrand;
    std::deque<int> shrinkageChoices;  // 0, 1, or -1 for Cancel
    int designCodeAsked = 0;
    int monostrandAsked = 0;
    int multistrandAsked = 0;
    int shrinkageAsked = 0;
    int lastGridId = -1;

    bool ChooseDesignCode(int& codeId) override;
    bool AskMonostrandAnchorTendon(int gridId, MonostrandAnchorTendon& values) override;
    bool AskMultistrandAnchorTendon(int gridId, MultistrandAnchorTendon& values) override;
    bool ChooseShrinkageStrain(int& choice) override;
    void Reset() { *this = HeadlessDefaultsDialogs(); }
};

// The port in use; never null (the built-in headless one until another is
// installed). SetDialogs installs one (not owned); null returns to the
// built-in one.
DefaultsDialogPort& Dialogs();
void SetDialogs(DefaultsDialogPort* port);
HeadlessDefaultsDialogs& DefaultHeadlessDialogs();

}  // namespace defdlg
