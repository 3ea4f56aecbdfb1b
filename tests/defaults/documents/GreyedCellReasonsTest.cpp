// The greyed cells of the design-code and materials pages say why they take
// no value (their tip and the status bar show it), on documents made with
// File > New Defaults from the shipped standard files: the design code of
// defaults read from a file, the beneficial factor of a load that has none,
// the flexural bar's and mesh's sizes given in the table of limits. A cell
// that takes a value gives no reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "defaults/documents/DefaultProvider.h"
#include "defaults/documents/DesignCodeDoc.h"
#include "defaults/documents/MaterialDoc.h"
#include "defaults/items/DefGeneral.h"
#include "defaults/items/DefLoadCombo.h"
#include "defaults/items/DefMatReinforcement.h"
#include "defaults/items/DefReinBar.h"
#include "document/dataset/NewFrameSettings.h"
#include "platform/Files.h"
#include "platform/StringTable.h"
#include "tests/app/FileNewFrame.h"
#include "tests/support/TestEnvironment.h"
#include "ui/FileListDialogs.h"

namespace defaults_greyed_reasons_test {

const std::string kCodeFixed =
    "The design code of defaults read from a file stays the code they were saved with. For another code, make a new "
    "file with File > New Defaults > Design Code, based on that code.";
const std::string kNoBeneficial =
    "Only the prestress and the dead load take a Beneficial factor: the live, wind and earthquake loads have one "
    "ultimate load factor each, their Adverse one.";
const std::string kBarSizes =
    "Only the flexural bar's type is chosen here: its sizes are the Maximum, Minimum and Preferred Bar Size below, of "
    "each top and bottom reinforcement of Reinforcement Type \"Bar\".";
const std::string kMeshSizes =
    "Only the flexural mesh's type is chosen here: its sizes are the Maximum, Minimum and Preferred Bar Size below, "
    "of each top and bottom reinforcement of Reinforcement Type \"Mesh\".";

constexpr int kGeneralGrid = 17, kUltimateFactorGrid = 23, kPartialFactorGrid = 130;
constexpr int kChoicesGrid = 25, kLimitsGrid = 142;

struct Case {
    int grid, col, row;
    int state;
    const std::string* reason;  // none where the cell takes a value
};

void Check(CGridDataItem& item, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.grid) + ": " + std::to_string(c.col) + "," + std::to_string(c.row));
        EXPECT_EQ(item.GetCellState(c.col, c.row, c.grid, 0, nullptr), c.state);
        EXPECT_EQ(item.GetDisabledReason(c.col, c.row, c.grid, 0), c.reason ? *c.reason : std::string());
    }
}

class GreyedDefaultsCells : public filenewframe::FreshRunTest {
protected:
    void SetUp() override {
        FreshRunTest::SetUp();
        ASSERT_TRUE(filenewframe::OpenDefaultsDocuments());
    }
    // File > New Defaults of the kind, the standard file of that name
    // chosen in its list: the document made.
    CDruxDoc* NewDefaults(int kind, const std::string& standard) {
        DefaultHeadlessFileListDialogs().newAnswer = [standard](CFileNewDlg& d) {
            const auto& names = d.GetNames();
            const auto it = std::find(names.begin(), names.end(), standard);
            if (it == names.end()) return 2;
            d.OnOK(static_cast<int>(it - names.begin()));
            return 1;
        };
        GetMainFrame()->OnNewDefaults(kind);
        DefaultHeadlessFileListDialogs().newAnswer = nullptr;
        return GetMainFrame()->GetCurrentDoc(kind);
    }

};

// A new design-code file based on a standard holds that standard's code:
// the code cell is read-only and says why, and so it stays in the file
// saved and opened again with File > Open Defaults > Design Code; its other
// rows take their values. A new file whose standard went away before it was
// read holds no code yet: its code cell takes one and gives no reason.
TEST_F(GreyedDefaultsCells, TheCodeOfADesignCodeFileReadFromAFile) {
    auto* codes = dynamic_cast<CDesignCodeDoc*>(NewDefaults(259, "AS3600-2009"));
    ASSERT_NE(codes, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    auto* general = dynamic_cast<DefGeneral*>(codes->GetDataItem(17, 0));
    ASSERT_NE(general, nullptr);
    ASSERT_TRUE(general->IsCodeFixed());
    const std::vector<Case> fixed = {{kGeneralGrid, 0, 0, 1, &kCodeFixed},
                                     {kGeneralGrid, 0, 1, 0, nullptr},
                                     {kGeneralGrid, 0, 2, 0, nullptr},
                                     {kGeneralGrid, 0, 15, 0, nullptr}};
    Check(*general, fixed);

    const std::string path = folder_ + "Mine2009.kdc";
    ASSERT_TRUE(codes->OnSaveDocument(path)) << plat::DefaultHeadlessUi().LastMessage();
    window_.answer = path;
    GetMainFrame()->OnOpenDefaults(259);
    auto* opened = dynamic_cast<CDesignCodeDoc*>(GetMainFrame()->GetCurrentDoc(259));
    ASSERT_NE(opened, nullptr);
    ASSERT_EQ(opened->GetPathName(), path);
    Check(*opened->GetDataItem(17, 0), fixed);

    // A standard folder of its own, whose file goes while its list is open.
    const std::string standards = folder_ + "codes/";
    ASSERT_TRUE(plat::CreateFolders(standards));
    ASSERT_TRUE(plat::CopyFile(std::string(DRUX_BINARY_DIR) + "/DefaultCodes/ACI-318.kds", standards + "ACI-318.kds"));
    CDefaultProvider::SetDesignCodeTemplateDirectory(standards);
    DefaultHeadlessFileListDialogs().newAnswer = [&standards](CFileNewDlg& d) {
        d.OnOK(0);
        plat::RemoveFile(standards + "ACI-318.kds");
        return 1;
    };
    GetMainFrame()->OnNewDefaults(259);
    DefaultHeadlessFileListDialogs().newAnswer = nullptr;
    auto* empty = dynamic_cast<CDesignCodeDoc*>(GetMainFrame()->GetCurrentDoc(259));
    ASSERT_NE(empty, nullptr);
    ASSERT_TRUE(empty->GetPathName().empty()) << empty->GetPathName();
    auto* unfixed = dynamic_cast<DefGeneral*>(empty->GetDataItem(17, 0));
    ASSERT_NE(unfixed, nullptr);
    ASSERT_FALSE(unfixed->IsCodeFixed());
    Check(*unfixed, {{kGeneralGrid, 0, 0, 0, nullptr}});
}

// The ultimate load factors: the live, wind and earthquake rows have no
// beneficial factor (their cells hold nothing); the prestress and dead load
// rows and every partial factor take their values.
TEST_F(GreyedDefaultsCells, TheBeneficialFactorsOfTheLoadsThatHaveNone) {
    CDruxDoc* codes = NewDefaults(259, "AS3600-2018");
    ASSERT_NE(codes, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    auto* combos = dynamic_cast<DefLoadCombo*>(codes->GetDataItem(23, 0));
    ASSERT_NE(combos, nullptr);
    // Rows: prestress, dead, live, wind, earthquake; columns Adverse, Beneficial.
    std::vector<Case> cases;
    for (int row = 0; row < 5; ++row) {
        cases.push_back({kUltimateFactorGrid, 0, row, 0, nullptr});
        cases.push_back({kUltimateFactorGrid, 1, row, row >= 2 ? 2 : 0, row >= 2 ? &kNoBeneficial : nullptr});
    }
    for (int row = 0; row < 4; ++row)
        for (int col : {0, 5, 9}) cases.push_back({kPartialFactorGrid, col, row, 0, nullptr});
    // A grid the item does not have.
    cases.push_back({kGeneralGrid, 1, 2, 3, nullptr});
    Check(*combos, cases);
    // The greyed cells hold nothing the combinations could read.
    CellValueRef v;
    for (int row = 2; row < 5; ++row) EXPECT_FALSE(combos->GetCellValuePointer(v, 1, row, kUltimateFactorGrid, 0, nullptr));
}

// The materials' reinforcement: the flexural bar and mesh take their type
// only; their sizes are the size limits of the slabs' and beams' top and
// bottom reinforcement, whose lists follow the type chosen (the flexural
// bar's type changed as the grid changes it, a limit of a bar record offers
// the sizes of the new type). The shear options and the punching shear
// reinforcement take both.
TEST_F(GreyedDefaultsCells, TheFlexuralBarAndMeshSizesAreTheLimitsBelow) {
    CDruxDoc* materials = NewDefaults(232, "STANDARD MATERIALS");
    ASSERT_NE(materials, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    auto* choices = dynamic_cast<DefMatReinforcement*>(materials->GetDataItem(25, 0));
    auto* bars = dynamic_cast<DefReinBar*>(materials->GetDataItem(27, 0));
    ASSERT_TRUE(choices && bars);
    std::vector<Case> cases = {{kChoicesGrid, 1, 0, 2, &kBarSizes}, {kChoicesGrid, 1, 1, 2, &kMeshSizes}};
    for (int row = 0; row < 6; ++row) cases.push_back({kChoicesGrid, 0, row, 0, nullptr});
    for (int row = 2; row < 6; ++row) cases.push_back({kChoicesGrid, 1, row, 0, nullptr});
    for (int record : {1, 2, 4, 5})
        for (int col = 0; col < 4; ++col) cases.push_back({kLimitsGrid, col, record, 0, nullptr});
    Check(*choices, cases);

    // The limits of a record of bars offer the flexural bar's sizes.
    const int hr = choices->GetHeaderRowCount(kLimitsGrid), hc = choices->GetHeaderColCount(kLimitsGrid);
    auto limitSizes = [&](int record) { return choices->GetChoiceList(kLimitsGrid, hr + record, hc + 1).choices; };
    ASSERT_EQ(*choices->RecordType(1), 0);  // slab top: bars
    ASSERT_GE(bars->GetTypeCount(), 2);
    for (short type : {short(0), short(1)}) {
        SCOPED_TRACE(type);
        CellValueRef ref;
        ASSERT_TRUE(choices->GetCellValuePointer(ref, 0, 0, kChoicesGrid, 0, nullptr));
        ASSERT_NE(ref.AsShort(), nullptr);
        *ref.AsShort() = type;
        ASSERT_TRUE(choices->OnCellValueChanged(0, 0, 0, kChoicesGrid, 0, nullptr));
        EXPECT_EQ(limitSizes(1), bars->GetBarSizeChoiceList(type, false));
        Check(*choices, {{kChoicesGrid, 1, 0, 2, &kBarSizes}});
    }
    EXPECT_NE(bars->GetBarSizeChoiceList(0, false), bars->GetBarSizeChoiceList(1, false));
}

TEST_F(GreyedDefaultsCells, TheTextsAreTheProgramsOwn) {
    EXPECT_EQ(LoadStr(79320), kCodeFixed);
    EXPECT_EQ(LoadStr(79321), kNoBeneficial);
    EXPECT_EQ(LoadStr(79322), kBarSizes);
    EXPECT_EQ(LoadStr(79323), kMeshSizes);
}

}  // namespace defaults_greyed_reasons_test
