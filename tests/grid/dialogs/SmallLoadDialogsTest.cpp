// The building type, wind load, number-of-loads and repeat-confirm dialogs.
#include <gtest/gtest.h>

#include "defaults/items/DefLoadCombo.h"
#include "document/DocumentHost.h"
#include "grid/dialogs/LoadComboDefaults.h"
#include "grid/dialogs/SmallLoadDialogs.h"
#include "platform/Ports.h"
#include "tests/grid/GridTestSupport.h"

namespace smallloaddialogs_test {

// The design code's load-combination item with known factors: ultimate
// factors 1 to 5 (adverse), 1.1 and 2.1 (beneficial); partial factors
// 0.1 x (field + 1) + 0.01 x record.
DefLoadCombo* MakeCombo() {
    auto* combo = new DefLoadCombo();
    for (int r = 0; r < 5; ++r) combo->adverseFactors[r] = 1.0f + r;
    combo->beneficialFactors[0] = 1.1f;
    combo->beneficialFactors[1] = 2.1f;
    for (int r = 0; r < 4; ++r)
        for (int f = 0; f < 10; ++f) combo->PartialFactors(r)->At(f) = 0.1f * (f + 1) + r * 0.01f;
    return combo;
}

class ComboDoc : public gridtest::TestDoc {
public:
    ComboDoc() { list.AddItem(combo = MakeCombo()); }
    CGridDataItem* GetDataItem(int id, int index) override { return id == 23 ? combo : TestDoc::GetDataItem(id, index); }
    DefLoadCombo* combo;
};

class SmallDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::SetUi(&ui);
        DocHost().SetCurrentDoc(229, &doc);
    }
    void TearDown() override {
        DocHost().SetCurrentDoc(229, nullptr);
        DialogPort::SetScript(nullptr);
        plat::SetUi(nullptr);
    }
    plat::HeadlessUi ui;
    ComboDoc doc;
};

TEST_F(SmallDialogsTest, BuildingTypesShowTheirDefaultsLocked) {
    CDlgBuildingType d(nullptr);
    d.OnInitDialog();
    EXPECT_TRUE(d.IsItemChecked(2051));
    EXPECT_EQ(d.GetItemText(3219), "1.00");
    EXPECT_EQ(d.GetItemText(913), "2.10");
    EXPECT_EQ(d.GetItemText(3223), "0.10");  // Tc of Domestic
    for (int id : {3219, 3220, 3221, 913, 3222, 908, 911, 3223, 3224, 3225, 3226}) EXPECT_FALSE(d.IsItemEnabled(id));
    d.OnCommand(2053);  // Office
    EXPECT_EQ(d.GetItemText(3224), "0.31");
    d.OnOK();
    EXPECT_EQ(d.GetResult(), kIdOk);
    EXPECT_EQ(d.selectedType, 2053);
    EXPECT_FLOAT_EQ(d.tm, 0.31f);
    EXPECT_FLOAT_EQ(d.deadBeneficial, 2.1f);
}

TEST_F(SmallDialogsTest, AUserDefinedTypeShowsTheCallersValuesEditable) {
    CDlgBuildingType d(nullptr);
    d.SetUserFactors(1.111f, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11);
    d.OnInitDialog();
    EXPECT_TRUE(d.IsItemChecked(2060));
    EXPECT_EQ(d.GetItemText(3219), "1.111");
    EXPECT_TRUE(d.IsItemEnabled(3219));
    d.OnCommand(2053);
    EXPECT_FALSE(d.IsItemEnabled(3219));
    d.OnCommand(2060);
    EXPECT_TRUE(d.IsItemEnabled(3219));
    EXPECT_EQ(d.GetItemText(3219), "1.00");  // Office's values stay, editable
    d.SetItemText(3219, "x");
    d.OnOK();
    EXPECT_FALSE(d.IsEnded());
    ASSERT_EQ(ui.messages.size(), 1u);
}

TEST_F(SmallDialogsTest, WindFactorsComeFromTheDefaultsAndTakePlainNumbers) {
    CDlgWindLoad d;
    d.OnInitDialog();
    EXPECT_EQ(d.GetItemText(3567), "4");
    EXPECT_EQ(d.GetUnitType(3570), 652);
    d.SetItemText(3570, "abc");
    d.OnOK();
    EXPECT_FALSE(d.IsEnded());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Invalid Input");
    d.SetItemText(3570, "1.25");
    d.OnOK();
    EXPECT_TRUE(d.IsEnded());
    EXPECT_FLOAT_EQ(d.combinationFactor, 1.25f);
    loadcombo::WriteWindFactors(doc.combo, d.ulsSlsFactor, d.combinationFactor, d.shortTermFactor);
    EXPECT_FLOAT_EQ(doc.combo->partialFactorsTc.Get(8), 1.25f);
}

TEST_F(SmallDialogsTest, TheNumberOfLoadsStaysWithinOneToNinetyNine) {
    CDlgAddNumOfLoads d(nullptr);
    d.OnInitDialog();
    EXPECT_EQ(d.GetItemText(3439), "1");
    d.OnSpin(918, 1);
    EXPECT_EQ(d.GetItemText(3439), "1");
    d.SetItemText(3439, "99");
    d.OnSpin(918, -1);
    EXPECT_EQ(d.GetItemText(3439), "99");
    d.SetItemText(3439, "100");
    d.OnOK();
    EXPECT_FALSE(d.IsEnded());
    d.SetItemText(3439, "12");
    d.OnOK();
    EXPECT_TRUE(d.IsEnded());
    EXPECT_EQ(d.numberOfLoads, 12u);
}

TEST_F(SmallDialogsTest, TheRepeatConfirmationAnswersWithItsButton) {
    for (int answer : {kRepeatYes, kRepeatYesToAll, kRepeatNo, kRepeatCancel}) {
        DialogPort::SetScript([answer](CDlgBase& d) { d.OnCommand(answer); });
        CDlgRepeatConfirm d(nullptr);
        d.SetInitialItemText(900, "question");
        EXPECT_EQ(d.DoModal(), answer);
        EXPECT_EQ(d.GetItemText(900), "question");
    }
    DialogPort::SetScript(nullptr);  // closed with the window's close box
    CDlgRepeatConfirm d(nullptr);
    EXPECT_EQ(d.DoModal(), kIdCancel);
}

}  // namespace smallloaddialogs_test
