// The "Move to" / "Move by" dialog of the section editor's shape page: its
// caption follows the mode, the X box takes the focus with its text selected,
// and the point typed in the length unit of the format in use comes back in mm.
#include <gtest/gtest.h>

#include <string>

#include "foundation/UnitContext.h"
#include "foundation/UnitFormat.h"
#include "platform/Ports.h"
#include "tests/ui/SiUnitsFixture.h"
#include "ui/ElementDialogs.h"

namespace movetoby_test {

class MoveToByDialog : public uitest::SiUnitsTest {};

TEST_F(MoveToByDialog, TheCaptionFollowsTheModeAndTheXBoxTakesTheFocus) {
    CUnitFormatProvider::TempFormatFromSI();
    const struct {
        int mode;
        std::string caption;
    } cases[] = {{0, "Move to"}, {1, "Move by"}, {2, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        CDlgMoveToBy d(nullptr);
        d.SetMode(c.mode);
        std::string caption;
        int focus = 0;
        DialogPort::SetScript([&](CDlgBase& b) {
            caption = b.GetCaption();
            focus = b.GetFocusItem();
            b.OnCommand(kIdCancel);
        });
        EXPECT_EQ(d.DoModal(), kIdCancel);
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(focus, CDlgMoveToBy::kX);
    }
}

TEST_F(MoveToByDialog, ThePointTypedInTheFormatsLengthUnitComesBackInMillimetres) {
    // SI lengths are in mm; the metric format gives lengths in m, so 1.25 m
    // is 1250 mm and -0.04 m is -40 mm.
    const struct {
        CUserDefinedFormat* (*format)();
        const char *x, *y;
        float mmX, mmY;
    } cases[] = {
        {&CUnitFormatProvider::TempFormatFromSI, "250", "-40", 250.0f, -40.0f},
        {&CUnitFormatProvider::TempFormatFromMetric, "1.25", "-0.04", 1250.0f, -40.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        c.format();
        CDlgMoveToBy d(nullptr);
        d.SetMode(1);
        DialogPort::SetScript([&](CDlgBase& b) {
            EXPECT_EQ(b.GetItemText(CDlgMoveToBy::kX), "0");
            b.SetItemTextFromWindow(CDlgMoveToBy::kX, c.x);
            b.SetItemTextFromWindow(CDlgMoveToBy::kY, c.y);
            b.OnCommand(kIdOk);
        });
        EXPECT_EQ(d.DoModal(), kIdOk) << plat::DefaultHeadlessUi().LastMessage();
        EXPECT_NEAR(d.m_fX, c.mmX, 1e-3);
        EXPECT_NEAR(d.m_fY, c.mmY, 1e-3);
    }
}

}  // namespace movetoby_test
