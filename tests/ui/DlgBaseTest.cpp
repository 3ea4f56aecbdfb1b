// The dialog base: exchange in units, range checks, spins, unit labels,
// texts set before the dialog opens, transparency.
#include <gtest/gtest.h>

#include "platform/Ports.h"
#include "ui/DlgBase.h"

namespace dlgbase_test {

class LengthDialog : public CDlgBase {
public:
    LengthDialog() : CDlgBase(100, nullptr) {
        AddControl(10, DlgControl::edit, "", 0, 0);
        AddControl(11, DlgControl::edit, "", 1, 0);
        AddControl(12, DlgControl::edit, "", 2, 0);
        AddControl(kIdOk, DlgControl::button, "OK", 3, 0);
    }
    void DoDataExchange(DlgExchange& dx) override {
        DDX_UnitFloat(dx, 10, length);
        DDV_UnitMinMax(dx, 10, length, 100.0f, 5000.0f);
        DDX_UnitInt(dx, 11, count);
        DDX_UnitFloat(dx, 12, depth);
    }
    float length = 1000.0f;
    int count = 3;
    float depth = 250.0f;
};

class DlgBaseTest : public ::testing::Test {
protected:
    void SetUp() override { plat::SetUi(&ui); }
    void TearDown() override {
        plat::SetUi(nullptr);
        DialogPort::SetScript(nullptr);
    }
    plat::HeadlessUi ui;
};

TEST_F(DlgBaseTest, ValuesAreShownAndReadInTheUnitOfTheirLabels) {
    LengthDialog d;
    d.AddUnitLabel(693, 10);
    d.AddUnitLabel(735, 11);
    d.AddUnitLabel(694, 12);
    d.OnInitDialog();
    EXPECT_EQ(d.GetItemText(10), "1");
    EXPECT_EQ(d.GetItemText(12), "250");
    d.SetItemText(10, "2.5");
    d.SetItemText(11, "7");
    d.OnOK();
    EXPECT_TRUE(d.IsEnded());
    EXPECT_EQ(d.GetResult(), kIdOk);
    EXPECT_FLOAT_EQ(d.length, 2500.0f);
    EXPECT_EQ(d.count, 7);
}

TEST_F(DlgBaseTest, RangeAndReadingFailuresKeepTheDialogOpen) {
    struct Case {
        const char* length;
        const char* count;
        const char* message;
    };
    const Case cases[] = {
        {"6", "1", "Please input between 0.1m and 5m EXCLUSIVE."},
        {"0.05", "1", "Please input between 0.1m and 5m EXCLUSIVE."},
        {"abc", "1", "Invalid Input"},
        {"5", "1", nullptr},  // the limits themselves pass
        {"0.1", "1", nullptr},
        {"1", "1e12", "Invalid Input"},  // an int cannot hold it
    };
    for (const Case& c : cases) {
        ui.Reset();
        LengthDialog d;
        d.AddUnitLabel(693, 10);
        d.AddUnitLabel(735, 11);
        d.AddUnitLabel(694, 12);
        d.OnInitDialog();
        d.SetItemText(10, c.length);
        d.SetItemText(11, c.count);
        d.OnOK();
        EXPECT_EQ(d.IsEnded(), c.message == nullptr) << c.length;
        if (c.message) {
            ASSERT_EQ(ui.messages.size(), 1u) << c.length;
            EXPECT_EQ(ui.messages[0].text, c.message);
        }
    }
}

TEST_F(DlgBaseTest, HiddenControlsAreFilledButNeitherReadNorChecked) {
    LengthDialog d;
    d.AddUnitLabel(693, 10);
    d.AddUnitLabel(735, 11);
    d.AddUnitLabel(694, 12);
    d.OnInitDialog();
    d.ShowItem(10, false);
    d.SetItemText(10, "999");
    d.OnOK();
    EXPECT_TRUE(d.IsEnded());
    EXPECT_FLOAT_EQ(d.length, 1000.0f);
}

TEST_F(DlgBaseTest, UnitLabelsAndTheirPainting) {
    LengthDialog d;
    d.AddUnitLabel(691, 10);
    d.AddUnitLabelEx(802, 11, false, false);
    d.AddUnitLabel(694, 12);
    EXPECT_EQ(d.GetUnitType(10), 691);
    EXPECT_EQ(d.GetUnitType(11), 0);  // a picture label defines no unit
    std::vector<int> painted;
    for (const auto& l : d.GetPaintedUnitLabels()) painted.push_back(l.bitmapId);
    EXPECT_EQ(painted, (std::vector<int>{802, 694}));  // feet-inch labels are never painted
    d.SetShowUnitLabels(false);
    painted.clear();
    for (const auto& l : d.GetPaintedUnitLabels()) painted.push_back(l.bitmapId);
    EXPECT_EQ(painted, (std::vector<int>{802}));
}

// A ratio, a factor or a count reads in its number format ("#.#" 652 and
// 655, "#" 735 and 790), which gives the control its unit type but is
// never painted as a unit.
TEST_F(DlgBaseTest, ANumberFormatIsNoUnitLabel) {
    LengthDialog d;
    d.AddUnitLabel(652, 10);
    d.AddUnitLabel(790, 11);
    d.AddUnitLabel(694, 12);
    d.AddUnitLabel(655, 13);
    d.AddUnitLabel(735, 14);
    EXPECT_EQ(d.GetUnitType(10), 652);
    EXPECT_EQ(d.GetUnitType(11), 790);
    std::vector<int> painted;
    for (const auto& l : d.GetPaintedUnitLabels()) painted.push_back(l.bitmapId);
    EXPECT_EQ(painted, std::vector<int>{694});
}

// Feet-inch and inch values carry their own marks: their labels are never
// painted, yet they give the control its unit.
TEST_F(DlgBaseTest, FeetInchAndInchLabelsDefineTheUnitWithoutAPicture) {
    LengthDialog d;
    d.AddUnitLabel(692, 10);
    d.AddUnitLabel(691, 12);
    d.AddUnitLabel(694, 11);
    EXPECT_EQ(d.GetUnitType(10), 692);
    EXPECT_EQ(d.GetUnitType(12), 691);
    std::vector<int> painted;
    for (const auto& l : d.GetPaintedUnitLabels()) painted.push_back(l.bitmapId);
    EXPECT_EQ(painted, std::vector<int>{694});
    d.OnInitDialog();
    d.SetItemText(10, "100");
    d.SetItemText(11, "2");
    d.OnOK();
    ASSERT_TRUE(d.IsEnded());
    EXPECT_NEAR(d.length, 2540.0f, 1e-2);  // 100 in
}

class BeepCounter : public DialogWindow {
public:
    void Beep() override { ++beeps; }
    int beeps = 0;
};

TEST_F(DlgBaseTest, AWarningBeepsOnceInADialogsLife) {
    LengthDialog d;
    BeepCounter w;
    d.SetWindow(&w);
    d.OnInitDialog();
    d.WarnOnce(11);
    EXPECT_EQ(w.beeps, 1);
    EXPECT_EQ(d.GetFocusItem(), 11);
    d.WarnOnce(12);
    EXPECT_EQ(w.beeps, 1);
    EXPECT_EQ(d.GetFocusItem(), 11);
    d.SetWindow(nullptr);
}

TEST_F(DlgBaseTest, SpinsStepWithinTheirBounds) {
    LengthDialog d;
    struct Case {
        const char* text;
        int delta;
        const char* result;
    };
    const Case cases[] = {{"10", -1, "10"}, {"9", -1, "10"}, {"1", 1, "1"}, {"5", 1, "4"}, {"", -1, ""},
                          {"x", -1, "1"},   {"40", 1, "10"}};
    for (const Case& c : cases) {
        d.SetItemText(10, c.text);
        UpdateSpinEditInt(d, c.delta, 10, 1, 10, 1);
        EXPECT_EQ(d.GetItemText(10), c.result) << c.text;
    }
    d.SetItemText(10, "1.5");
    UpdateSpinEditFloat(d, -1, 10, 0.0f, 2.0f, 0.25f);
    EXPECT_EQ(d.GetItemText(10), "1.75");
}

TEST_F(DlgBaseTest, TextsCaptionAndTransparency) {
    LengthDialog d;
    d.SetInitialItemText(10, "first");
    d.SetInitialItemText(10, "second");
    ASSERT_EQ(d.GetInitialItemTexts().size(), 1u);
    d.SetCaption("Caption");
    d.OnInitDialog();
    EXPECT_EQ(d.GetItemText(10), "second");
    EXPECT_EQ(d.GetCaption(), "Caption");
    d.SetTransparency(150);
    EXPECT_EQ(d.GetAlpha(), 255);
    d.SetTransparency(-5);
    EXPECT_EQ(d.GetAlpha(), 0);
    d.SetTransparency(50);
    EXPECT_EQ(d.GetAlpha(), 127);
}

TEST_F(DlgBaseTest, EditUtilities) {
    LengthDialog d;
    d.SetItemText(10, "250");
    d.SetItemText(11, "0");
    EXPECT_TRUE(d.FillIfNotPositive(10, 11));
    EXPECT_EQ(d.GetItemText(11), "250");
    EXPECT_FALSE(d.FillIfNotPositive(10, 11));
    d.SetItemText(12, "-3");
    EXPECT_EQ(d.ReadUnitValue(12, 694, false), 0.0f);
    EXPECT_EQ(d.GetItemText(12), "0");
    d.SetItemText(12, "-3");
    EXPECT_EQ(d.ReadUnitValue(12, 694, true), -3.0f);
    d.MirrorItemText(10, 12);
    EXPECT_EQ(d.GetItemText(12), "250");
    d.SetMirrorSuspended(true);
    d.SetItemText(10, "1");
    d.MirrorItemText(10, 12);
    EXPECT_EQ(d.GetItemText(12), "250");
    EXPECT_TRUE(d.FocusNextTabStop(true, false));
    EXPECT_EQ(d.GetFocusItem(), 11);
}

TEST_F(DlgBaseTest, HeadlessDialogsRunTheirScript) {
    LengthDialog d;
    EXPECT_EQ(d.DoModal(), kIdCancel);
    DialogPort::SetScript([](CDlgBase& dlg) {
        dlg.SetItemText(10, "3");
        dlg.OnCommand(kIdOk);
    });
    LengthDialog e;
    e.AddUnitLabel(693, 10);
    e.AddUnitLabel(735, 11);
    e.AddUnitLabel(694, 12);
    EXPECT_EQ(e.DoModal(), kIdOk);
    EXPECT_FLOAT_EQ(e.length, 3000.0f);
}

}  // namespace dlgbase_test
