// The small value dialogs without a window: their defaults, ranges, range
// messages, spin bounds and the choices they report.
#include <gtest/gtest.h>

#include "foundation/UnitContext.h"
#include "foundation/UnitFormat.h"
#include "platform/Ports.h"
#include "ui/ValueInputDialogs.h"

namespace valueinputdlg_test {

// Drives the small value dialogs directly, by setting item texts and sending commands, with no
// modal loop. Each test sets a dialog's options, calls OnInitDialog to fill the controls, acts as
// the user and then reads the public members. Those members take the typed values only when OK is
// accepted; a refused OK leaves the dialog open with a message in the shared headless UI.
class ValueInputDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The headless UI is shared between tests, so it is reset before any of them looks at
        // LastMessage().
        plat::DefaultHeadlessUi().Reset();
        CUnitFormatProvider::TempFormatFromSI();
    }
    void TearDown() override { DialogPort::SetScript(nullptr); }
    // Types a text into an edit and presses OK; true when the dialog ended.
    static bool TypeAndOk(CDlgBase& d, int edit, const std::string& text) {
        // A refused text leaves the dialog open, so a test may call this again on the same dialog
        // with another text.
        d.SetItemTextFromWindow(edit, text);
        d.OnCommand(kIdOk);
        return d.IsEnded();
    }
};

TEST_F(ValueInputDialogsTest, WholeNumberDialogKeepsItsBoundsAndRefusesOthers) {
    CInputDlg d;
    EXPECT_EQ(d.m_nValue, 1u);
    EXPECT_EQ(d.m_nMin, 0u);
    EXPECT_EQ(d.m_nMax, 99999u);
    d.OnInitDialog();
    EXPECT_EQ(d.GetItemText(CInputDlg::kEdit), "1");
    EXPECT_TRUE(d.IsItemVisible(CInputDlg::kSpin));
    EXPECT_EQ(d.GetFocusItem(), CInputDlg::kEdit);
    // One above the maximum of 99999; the message has to name that bound.
    EXPECT_FALSE(TypeAndOk(d, CInputDlg::kEdit, "100000"));
    EXPECT_NE(plat::DefaultHeadlessUi().LastMessage().find("99999"), std::string::npos);
    EXPECT_FALSE(TypeAndOk(d, CInputDlg::kEdit, "-3"));
    // The lower bound itself is accepted, so the range includes its ends.
    EXPECT_TRUE(TypeAndOk(d, CInputDlg::kEdit, "0"));
    EXPECT_EQ(d.m_nValue, 0u);

    // Bounds in either order; the spin stops at them.
    CInputDlg r;
    // Given as 10 and 2, the bounds are stored in order, minimum 2 and maximum 10.
    r.SetRange(10, 2);
    EXPECT_EQ(r.m_nMin, 2u);
    EXPECT_EQ(r.m_nMax, 10u);
    // The value must be set before OnInitDialog, which copies it into the edit.
    r.m_nValue = 10;
    r.OnInitDialog();
    // A negative delta counts up. At 10 the step up is held, at 2 the step down is held, and from
    // 2 one step up gives 3; the spin starts from the text now in the edit, not from m_nValue.
    r.OnSpin(CInputDlg::kSpin, -1);  // up
    EXPECT_EQ(r.GetItemText(CInputDlg::kEdit), "10");
    r.SetItemTextFromWindow(CInputDlg::kEdit, "2");
    r.OnSpin(CInputDlg::kSpin, 1);  // down
    EXPECT_EQ(r.GetItemText(CInputDlg::kEdit), "2");
    r.OnSpin(CInputDlg::kSpin, -1);
    EXPECT_EQ(r.GetItemText(CInputDlg::kEdit), "3");

    // A caller that hides the spin.
    CInputDlg h;
    h.ShowSpin(false);
    h.OnInitDialog();
    EXPECT_FALSE(h.IsItemVisible(CInputDlg::kSpin));

    // Cancel leaves the value.
    CInputDlg c;
    c.OnInitDialog();
    // The 7 reaches the edit only; without an accepted OK, m_nValue keeps its default of 1.
    c.SetItemTextFromWindow(CInputDlg::kEdit, "7");
    c.OnCommand(kIdCancel);
    EXPECT_EQ(c.GetResult(), kIdCancel);
    EXPECT_EQ(c.m_nValue, 1u);
}

TEST_F(ValueInputDialogsTest, FloatDialogsOpenWithoutSpinsAndRefuseOutOfRange) {
    CFloatInputDlg f(694);
    EXPECT_FALSE(f.m_bShowSpin);
    EXPECT_EQ(f.m_fMin, 0.0f);
    EXPECT_EQ(f.m_fMax, 99999.9f);
    f.OnInitDialog();
    EXPECT_FALSE(f.IsItemVisible(CInputDlg::kSpin));
    EXPECT_EQ(f.GetUnitType(CInputDlg::kEdit), 694);
    // Just over the maximum of 99999.9, so the dialog stays open and the 250 below can still be
    // entered.
    EXPECT_FALSE(TypeAndOk(f, CInputDlg::kEdit, "100000"));
    EXPECT_NE(plat::DefaultHeadlessUi().LastMessage().find("EXCLUSIVE"), std::string::npos);
    EXPECT_TRUE(TypeAndOk(f, CInputDlg::kEdit, "250"));
    EXPECT_FLOAT_EQ(f.m_fValue, 250.0f);

    CFloatInputDlg r(652);
    r.SetRange(5.0f, 1.0f);
    EXPECT_EQ(r.m_fMin, 1.0f);
    EXPECT_EQ(r.m_fMax, 5.0f);

    CFloatInputDlg2 two(694, 713);
    EXPECT_FALSE(two.m_bShowSpin1);
    EXPECT_FALSE(two.m_bShowSpin2);
    two.OnInitDialog();
    EXPECT_FALSE(two.IsItemVisible(CFloatInputDlg2::kSpin1));
    EXPECT_FALSE(two.IsItemVisible(CFloatInputDlg2::kSpin2));
    EXPECT_EQ(two.GetFocusItem(), CFloatInputDlg2::kEdit1);

    CFloatInputDlg2 second(694, 694);
    second.ShowSpin2(true);
    // The range belongs to the second value alone: 3 in the first edit is accepted although it
    // exceeds 1, while 2 in the second is refused and 0.5 passes.
    second.SetRange2(0.0f, 1.0f);
    second.OnInitDialog();
    EXPECT_FALSE(second.IsItemVisible(CFloatInputDlg2::kSpin1));
    EXPECT_TRUE(second.IsItemVisible(CFloatInputDlg2::kSpin2));
    second.SetItemTextFromWindow(CFloatInputDlg2::kEdit1, "3");
    second.SetItemTextFromWindow(CFloatInputDlg2::kEdit2, "2");
    second.OnCommand(kIdOk);
    EXPECT_FALSE(second.IsEnded());  // the second value is beyond 1
    second.SetItemTextFromWindow(CFloatInputDlg2::kEdit2, "0.5");
    second.OnCommand(kIdOk);
    ASSERT_TRUE(second.IsEnded());
    EXPECT_FLOAT_EQ(second.m_fValue1, 3.0f);
    EXPECT_FLOAT_EQ(second.m_fValue2, 0.5f);
}

// The drape controls follow the drape locations box, which starts cleared, so they start disabled.
TEST_F(ValueInputDialogsTest, RecalculateProfilesOpensItsDrapeGroupWithDrapeLocations) {
    CRecalcProfileDlg d;
    d.OnInitDialog();
    EXPECT_FALSE(d.IsItemChecked(CRecalcProfileDlg::kDrapeLocations));
    EXPECT_FALSE(d.IsItemChecked(CRecalcProfileDlg::kCovers));
    EXPECT_TRUE(d.IsItemChecked(CRecalcProfileDlg::kAdoptedProfiles));
    EXPECT_TRUE(d.IsItemChecked(CRecalcProfileDlg::kDefault));
    for (int id : {3208, 3203, 3204, 3205, 3206}) EXPECT_FALSE(d.IsItemEnabled(id)) << id;
    d.CheckItem(CRecalcProfileDlg::kDrapeLocations, true);
    // Ticking the box does not enable the group by itself; the dialog reacts to the command, as it
    // would to a real click.
    d.OnCommand(CRecalcProfileDlg::kDrapeLocations);
    for (int id : {3208, 3203, 3204, 3205, 3206}) EXPECT_TRUE(d.IsItemEnabled(id)) << id;
    d.OnCommand(CRecalcProfileDlg::kFaceDrops);
    d.OnCommand(kIdOk);
    ASSERT_TRUE(d.IsEnded());
    EXPECT_TRUE(d.m_bDrapeLocations);
    EXPECT_TRUE(d.m_bAdoptedProfiles);
    // The choice is reported as the control's own id, not as an index within the group.
    EXPECT_EQ(d.m_nDrapeTo, CRecalcProfileDlg::kFaceDrops);
}

TEST_F(ValueInputDialogsTest, DeleteSpanConfirmationReportsTheEndColumnChosen) {
    CDlgDelSpanConfirm d;
    // The question is given before OnInitDialog and must still be there after it.
    d.SetInitialItemText(CDlgDelSpanConfirm::kQuestion, "Do you want to delete span number  2?");
    d.OnInitDialog();
    EXPECT_EQ(d.GetItemText(CDlgDelSpanConfirm::kQuestion), "Do you want to delete span number  2?");
    EXPECT_EQ(d.GetCaption(), "DRUX");
    EXPECT_TRUE(d.IsItemChecked(CDlgDelSpanConfirm::kRightColumn));
    d.OnCommand(kIdOk);
    // The right column is the initial choice, so OK without a click reports that the left one is
    // not to be deleted.
    EXPECT_FALSE(d.m_bDeleteLeftColumn);

    CDlgDelSpanConfirm left;
    left.OnInitDialog();
    // The command alone moves the choice: it clears the right column's button without a CheckItem
    // call.
    left.OnCommand(CDlgDelSpanConfirm::kLeftColumn);
    EXPECT_FALSE(left.IsItemChecked(CDlgDelSpanConfirm::kRightColumn));
    left.OnCommand(kIdOk);
    EXPECT_TRUE(left.m_bDeleteLeftColumn);
}

}  // namespace valueinputdlg_test
