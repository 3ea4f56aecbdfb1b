// The scroll and print state of the printable views, on a headless window:
// scroll maxima and clamping, the wheel, the zoom band, the print line
// widths and the page arithmetic.
#include <gtest/gtest.h>

#include "graphics/ClipDC.h"
#include "graphics/PrintViewState.h"
#include "graphics/RecordingTarget.h"
#include "graphics/ReportSettings.h"

namespace {

struct View {
    HeadlessViewWindow window;
    PrintViewState state{&window};
    View(int w, int h) : window(w, h) {
        BuiltinSettings().Reset();
        SetReportSettings(nullptr);
    }
};

}  // namespace

TEST(PrintViewState, ScrollMaximaAndClamping) {
    View v(800, 500);
    v.state.SetScrollSizes(1000, 100000);
    EXPECT_EQ(v.state.GetMaxScrollY(), 99501);
    EXPECT_TRUE(v.state.IsBarEnabled(PrintViewState::kVert));
    struct Case {
        int to, at;
    };
    const Case cases[] = {{-5, 0}, {50000, 50000}, {99501, 99501}, {200000, 99501}};
    for (const Case& c : cases) {
        v.state.ScrollTo(PrintViewState::kVert, c.to);
        EXPECT_EQ(v.state.GetScrollY(), c.at) << c.to;
    }
    // An unchanged position does not redraw.
    const int before = v.window.invalidations;
    v.state.ScrollTo(PrintViewState::kVert, 99501);
    EXPECT_EQ(v.window.invalidations, before);
    // The horizontal position keeps its clamped value.
    v.state.SetScrollX(5000);
    EXPECT_EQ(v.state.GetScrollX(), v.state.GetMaxScrollX());
}

TEST(PrintViewState, ADocumentSmallerThanTheWindowDoesNotScroll) {
    View v(800, 600);
    v.state.SetScrollSizes(300, 200);
    EXPECT_FALSE(v.state.IsBarEnabled(PrintViewState::kVert));
    v.state.OnKeyDown(PrintViewState::kKeyDown);
    v.state.OnMouseWheel(-120);
    EXPECT_EQ(v.state.GetScrollY(), 0);
}

TEST(PrintViewState, OneWheelNotchMovesTwoHundredPixels) {
    View v(800, 500);
    v.state.SetScrollSizes(1000, 100000);
    v.state.OnMouseWheel(-120);
    EXPECT_EQ(v.state.GetScrollY(), 200);
    v.state.OnMouseWheel(120);
    EXPECT_EQ(v.state.GetScrollY(), 0);
}

TEST(PrintViewState, TheZoomBandZoomsOnlyAboveItsThreshold) {
    struct Case {
        int w, h;
        float zoom;
    };
    // 40 x 15 and 41 x 15 do not zoom; 41 x 16 does; 200 x 100 in 800 x 600
    // zooms by 800 / 200.
    const Case cases[] = {{40, 15, 1.0f}, {41, 15, 1.0f}, {40, 16, 1.0f}, {41, 16, 800.0f / 41}, {200, 100, 4.0f}};
    for (const Case& c : cases) {
        View v(800, 600);
        v.state.SetScrollSizes(1000, 1000);
        v.state.ToggleZoomToSelection();
        v.state.OnLButtonDown({10, 10});
        v.state.OnMouseMove({10 + c.w, 10 + c.h}, true);
        v.state.OnLButtonUp({10 + c.w, 10 + c.h});
        EXPECT_FLOAT_EQ(v.state.GetZoomX(), c.zoom) << c.w << " x " << c.h;
        EXPECT_FLOAT_EQ(v.state.GetZoomY(), c.zoom) << c.w << " x " << c.h;
        if (c.zoom == 4.0f) {
            EXPECT_EQ(v.state.GetDocWidth(), 4000);
            EXPECT_EQ(v.state.GetDocHeight(), 4000);
        }
    }
}

TEST(PrintViewState, PrintLineWidthFollowsTheSetting) {
    struct Case {
        int setting, width;
    };
    const Case cases[] = {{0, 0}, {1, 5}, {2, 9}, {3, 19}};
    DeviceCaps caps = RecordingTarget::A4At600();
    caps.horzRes = 4960;
    RecordingTarget page(caps, true);
    for (const Case& c : cases) {
        View v(800, 600);
        BuiltinSettings().printLineThickness = c.setting;
        CClipDC dc(&page, 0, 0, 4960, 7000);
        v.state.SetPrinting(true);
        EXPECT_EQ(v.state.GetPrintLineWidth(dc), c.width) << c.setting;
        v.state.SetPrinting(false);
        EXPECT_EQ(v.state.GetPrintLineWidth(dc), 0) << "screen, setting " << c.setting;
    }
    BuiltinSettings().Reset();
}

TEST(PrintViewState, MarginsAndPagesOnTheScreen) {
    View v(800, 600);
    RecordingTarget screen;
    CClipDC dc(&screen, 0, 0, 800, 600);
    EXPECT_EQ(v.state.GetMarginPixels(4), 0);
    EXPECT_EQ(v.state.GetPageOfY(dc, 5000), 0);
    v.state.SetMargin(10, 20, 30, 40);
    v.state.SetMargin(-1, 30, -1, 45);
    EXPECT_EQ(v.state.GetMargin(0), 10);
    EXPECT_EQ(v.state.GetMargin(1), 30);
    EXPECT_EQ(v.state.GetMargin(2), 30);
    EXPECT_EQ(v.state.GetMargin(3), 45);
}
