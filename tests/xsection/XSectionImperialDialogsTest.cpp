// A new section drawn in Imperial units through the editor's dialogs,
// each accepted without touching a field: the shape and the bars are the
// dialogs' defaults to the millimetre, as in SI. The fields show the
// defaults rounded (500 mm as 19 5/8", 40 mm as 1 5/8", 10 m as 32'-9 3/4"),
// and those texts read back are 498, 41.275 and 10001.25 mm.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "foundation/UnitConverter.h"
#include "tests/xsection/CrossSectionEditorFixture.h"
#include "ui/XSectionDialogs.h"

namespace xsimperialtest {

class XSectionImperialDialogs : public CrossSectionEditorTest<LabelUndoHost> {
protected:
    // Units Type Imperial, as the User Preference sheet chooses it.
    void SetUp() override {
        CrossSectionEditorTest::SetUp();
        if (HasFatalFailure()) return;
        GetMainFrame()->SetUnitSystem(6, false);
        ASSERT_EQ(UnitConverter::GetQuantityUnit(4), 691);
    }
    void TearDown() override {
        GetMainFrame()->SetUnitSystem(4, false);
        CrossSectionEditorTest::TearDown();
    }
};

// Each shape dialog of the editor, opened and accepted as it comes: the
// sizes kept are its defaults, whatever the unit shows them.
TEST_F(XSectionImperialDialogs, ShapeDialogsAcceptedUntouchedKeepTheirDefaults) {
    std::vector<std::string> shown;
    int unit = 0;
    DialogPort::SetScript([&shown, &unit](CDlgBase& d) {
        if (unit == 0) unit = d.GetUnitType(CDlgRect::kWidth);
        for (const DlgControl& c : d.GetControls())
            if (c.kind == DlgControl::edit) shown.push_back(c.text);
        d.OnCommand(kIdOk);
    });
    CDlgRect rect;
    ASSERT_EQ(rect.DoModal(), kIdOk);
    EXPECT_EQ(rect.width, 500);
    EXPECT_EQ(rect.height, 500);
    // The section's lengths are Imperial here: the fixture shows the fault.
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(unit == 691 || unit == 692) << unit;
    float reread = 0.0f;
    ASSERT_TRUE(UnitConverter::ParseValue(unit, shown.front(), reread)) << shown.front();
    EXPECT_NE(reread, 500.0f) << shown.front();

    CDlgCircle circle;
    ASSERT_EQ(circle.DoModal(), kIdOk);
    EXPECT_EQ(circle.radius, 250);
    CDlgTrap trap;
    ASSERT_EQ(trap.DoModal(), kIdOk);
    EXPECT_EQ(trap.bottomWidth, 500);
    EXPECT_EQ(trap.height, 500);
    EXPECT_EQ(trap.topLeft, 50);
    EXPECT_EQ(trap.topWidth, 400);
}

// A size typed is the size kept, in whole mm (truncated): 1'-8" = 20 x
// 25.4 = 508; 1'-7 1/2" = 19.5 x 25.4 = 495.3, kept as 495; the height
// beside it untouched stays 500.
TEST_F(XSectionImperialDialogs, ATypedSizeIsKeptAsTyped) {
    struct Case {
        const char* typed;
        int width;
    };
    for (const Case& c : {Case{"1'-8\"", 508}, Case{"1'-7 1/2\"", 495}}) {
        CDlgRect d;
        DialogPort::SetScript([&c](CDlgBase& dlg) {
            dlg.SetFocusItem(CDlgRect::kWidth);
            dlg.OnSetFocus(CDlgRect::kWidth);
            dlg.SetItemTextFromWindow(CDlgRect::kWidth, c.typed);
            dlg.OnKillFocus(CDlgRect::kWidth);
            dlg.OnCommand(kIdOk);
        });
        ASSERT_EQ(d.DoModal(), kIdOk) << c.typed;
        EXPECT_EQ(d.width, c.width) << c.typed;
        EXPECT_EQ(d.height, 500) << c.typed;
    }
}

// New Rectangle, OK, a click to place it: 500 x 500 mm (area 250000 mm2).
TEST_F(XSectionImperialDialogs, NewRectangleAcceptedUntouchedIsFiveHundredSquare) {
    DialogPort::SetScript([](CDlgBase& d) { d.OnCommand(kIdOk); });
    ASSERT_TRUE(view_->OnCommand(XSectionEditorView::kNewRectangle));
    ASSERT_NE(view_->Editor().GetFloatingShape(), nullptr);
    Click(400, 400);
    ASSERT_EQ(doc_->GetShapeList().GetCount(), 1);
    const CShape2D* s = doc_->GetShapeList().GetAt(0);
    CFRect r;
    s->GetBoundingRect(r);
    EXPECT_EQ(r.maxX - r.minX, 500.0f);
    EXPECT_EQ(r.maxY - r.minY, 500.0f);
    EXPECT_EQ(s->GetArea(), 250000.0f);
}

// Add Element Reinforcement on a 400 x 600 rectangle at (100, 100), N20
// corner bars, every field as the dialog shows it: cover 40, so the bar
// centres 40 + 20 / 2 = 50 in from the faces (x 150 and 450, y 150 and
// 650), and 10 m of bar beyond the section.
TEST_F(XSectionImperialDialogs, ReinforcementAcceptedUntouchedKeepsCoverAndDistance) {
    CShape2D* rect = Add(std::make_unique<CRecta>(1, 400.0f, 600.0f), 100, 100);
    Click(300, 400);
    ASSERT_TRUE(view_->Editor().IsSelected(rect));
    std::string cover, message;
    DialogPort::SetScript([&](CDlgBase& d) {
        patterndialog::ChooseSize(d, "N20");
        d.SelectComboFromWindow(reindlg::kLevel4, 0);
        d.ClickListRowFromWindow(reindlg::kPatternList, 0);
        cover = d.GetItemText(reindlg::kRectCoverTop);
        message = patterndialog::PressOk(d);
    });
    ASSERT_TRUE(view_->OnCommand(XSectionEditorView::kReinforcement));
    EXPECT_EQ(message, "");
    EXPECT_NE(cover.find("1 5/8"), std::string::npos) << cover;
    ASSERT_EQ(Sets(rect).size(), 1u);
    const CReinforcement& set = Sets(rect)[0];
    EXPECT_EQ(set.formula->distanceToEnd, 10000.0f);
    std::vector<std::pair<float, float>> centres;
    for (const ReinBar& b : set.bars) {
        CFRect r;
        b.shape->GetBoundingRect(r);
        centres.emplace_back((r.minX + r.maxX) / 2, (r.minY + r.maxY) / 2);
    }
    ASSERT_EQ(centres.size(), 4u);
    for (const auto& [x, y] : centres) {
        EXPECT_TRUE(std::fabs(x - 150.0f) < 1e-3f || std::fabs(x - 450.0f) < 1e-3f) << x;
        EXPECT_TRUE(std::fabs(y - 150.0f) < 1e-3f || std::fabs(y - 650.0f) < 1e-3f) << y;
    }
}

}  // namespace xsimperialtest
