// The camera of the 3D view, headless: turns about the screen's axes
// against Rodrigues' closed form, the keys, the zoom clicks that keep the
// point under the pointer, and the zoom rectangle that brings its centre
// to the middle of the window. And Tools > 3D View (command 12808) as the
// main frame gives it: it needs a frame, a window that draws the view, and
// OpenGL there; greyed, it says which is missing, and chosen, it asks the
// window to open the view.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "app/DruxApp.h"
#include "app/MainFrame.h"
#include "app/MainFrameCommands.h"
#include "graphics/Rotate3D.h"
#include "graphics/View3DState.h"
#include "platform/StringTable.h"
#include "tests/app/NewFrameCommand.h"

namespace view3d_state_test {

constexpr double kPi = 3.141592653589793;

TEST(Rotate3D, MatchesTheClosedFormOfAKnownTurn) {
    // About z by 90 degrees: R = cos I + (1 - cos) u u^T - sin [u]x with
    // u = (0, 0, 1): [[0, 1, 0], [-1, 0, 0], [0, 0, 1]], so (1, 0, 0)
    // becomes (0, -1, 0). An axis of any length is normalised first.
    for (double len : {1.0, 5.0}) {
        const CRotate r(0, 0, len, 90.0);
        const double expected[3][3] = {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) EXPECT_NEAR(r.At(i, j), expected[i][j], 1e-15) << len << " " << i << j;
        double x = 1, y = 0, z = 0;
        r.Apply(x, y, z);
        EXPECT_NEAR(x, 0.0, 1e-15);
        EXPECT_NEAR(y, -1.0, 1e-15);
        EXPECT_NEAR(z, 0.0, 1e-15);
    }
    // A general axis u = (1, 2, 2)/3 by 60 degrees, entry (0, 1):
    // (1 - cos) u0 u1 - sin (-u2) = 0.5 * 2/9 + (sqrt 3 / 2)(2/3) = 0.68846...
    const CRotate g(1, 2, 2, 60.0);
    EXPECT_NEAR(g.At(0, 1), 0.5 * 2.0 / 9.0 + std::sqrt(3.0) / 2.0 * 2.0 / 3.0, 1e-14);
    // The turn keeps lengths; 0 and 360 degrees turn nothing.
    double x = 3, y = -4, z = 12;
    g.Apply(x, y, z);
    EXPECT_NEAR(std::sqrt(x * x + y * y + z * z), 13.0, 1e-12);
    for (double a : {0.0, 360.0}) {
        const CRotate id(1, 2, 2, a);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) EXPECT_NEAR(id.At(i, j), i == j ? 1.0 : 0.0, 1e-14) << a;
    }
    // A zero axis gives the identity rather than a division by zero.
    const CRotate none(0, 0, 0, 45.0);
    EXPECT_EQ(none.At(0, 0), 1.0);
    EXPECT_EQ(none.At(0, 1), 0.0);
    double m[16];
    g.GetMatrix4(m);
    EXPECT_EQ(m[15], 1.0);
    EXPECT_EQ(m[3], 0.0);
    EXPECT_DOUBLE_EQ(m[1], g.At(0, 1));
}

// The eye coordinates of the model's unit x direction: column 0 of the
// model-view turn.
void EyeOfModelX(const View3DState& s, double out[3]) {
    const View3DState::Matrix m = s.ModelView();
    out[0] = m[0], out[1] = m[1], out[2] = m[2];
}

TEST(View3DState, KeysTurnAboutTheScreenAxes) {
    // Each key turns by 10 degrees about a screen axis (right-handed, x
    // right, y up, z towards the eye). The model's x direction (1, 0, 0)
    // in eye coordinates after one key press:
    //  Right (+y): (cos 10, 0, -sin 10); Left (-y): (cos 10, 0, sin 10);
    //  Up and Down turn about x and leave it at (1, 0, 0);
    //  Home (+z): (cos 10, sin 10, 0); Page Up (-z): (cos 10, -sin 10, 0).
    const double c = std::cos(10.0 * kPi / 180.0), s = std::sin(10.0 * kPi / 180.0);
    struct Case {
        int key;
        double x, y, z;
    };
    const Case cases[] = {
        {View3DState::kRight, c, 0, -s}, {View3DState::kLeft, c, 0, s},   {View3DState::kUp, 1, 0, 0},
        {View3DState::kDown, 1, 0, 0},   {View3DState::kHome, c, s, 0},   {View3DState::kEnd, c, s, 0},
        {View3DState::kPageUp, c, -s, 0}, {View3DState::kPageDown, c, -s, 0},
    };
    for (const Case& k : cases) {
        View3DState st;
        st.SetSolid(false);
        ASSERT_TRUE(st.OnKeyDown(k.key)) << k.key;
        double e[3];
        EyeOfModelX(st, e);
        EXPECT_NEAR(e[0], k.x, 1e-12) << k.key;
        EXPECT_NEAR(e[1], k.y, 1e-12) << k.key;
        EXPECT_NEAR(e[2], k.z, 1e-12) << k.key;
    }
    // Down turns the model's y direction towards the eye: (0, cos, sin).
    View3DState st;
    st.OnKeyDown(View3DState::kDown);
    const View3DState::Matrix m = st.ModelView();
    EXPECT_NEAR(m[4], 0.0, 1e-12);
    EXPECT_NEAR(m[5], c, 1e-12);
    EXPECT_NEAR(m[6], s, 1e-12);
    // Other keys turn nothing.
    EXPECT_FALSE(st.OnKeyDown(65));
    EXPECT_FALSE(st.OnKeyDown(32));
}

TEST(View3DState, TurnsStayAboutTheScreenAxesAfterEarlierTurns) {
    // Nine Right presses (90 degrees about the screen's y) bring the model's
    // x direction to the depth axis: (0, 0, -1). A Home press then turns
    // about the screen's z, which is now the model's x: the model's x stays
    // where it is, and the model's z (which pointed right) goes up.
    View3DState st;
    for (int i = 0; i < 9; ++i) st.OnKeyDown(View3DState::kRight);
    double e[3];
    EyeOfModelX(st, e);
    EXPECT_NEAR(e[0], 0.0, 1e-12);
    EXPECT_NEAR(e[2], -1.0, 1e-12);
    for (int i = 0; i < 9; ++i) st.OnKeyDown(View3DState::kHome);
    EyeOfModelX(st, e);
    EXPECT_NEAR(e[0], 0.0, 1e-12);
    EXPECT_NEAR(e[1], 0.0, 1e-12);
    EXPECT_NEAR(e[2], -1.0, 1e-12);
    const View3DState::Matrix m = st.ModelView();
    EXPECT_NEAR(m[8], 0.0, 1e-12);   // model z in eye x
    EXPECT_NEAR(m[9], 1.0, 1e-12);   // model z in eye y
    // The axes stay a right-handed orthonormal set.
    const auto& a = st.Axis(0);
    const auto& b = st.Axis(1);
    const auto& cz = st.Axis(2);
    EXPECT_NEAR(a[1] * b[2] - a[2] * b[1], cz[0], 1e-12);
    EXPECT_NEAR(a[2] * b[0] - a[0] * b[2], cz[1], 1e-12);
    EXPECT_NEAR(a[0] * b[1] - a[1] * b[0], cz[2], 1e-12);
    st.ResetCamera();
    EyeOfModelX(st, e);
    EXPECT_EQ(e[0], 1.0);
}

TEST(View3DState, TheSceneFillsTheMiddleOfTheWindow) {
    // A box 24000 x 3000 x 6000 from (0, -500, -3000): centre (12000,
    // 1000, 0), R = half its diagonal = 0.5 sqrt(24000^2 + 3000^2 + 6000^2)
    // = 12463.9. In a 1400 x 900 window the viewport is the square of side
    // max(1400, 900) = 1400 centred: x = 0, y = (900 - 1400) / 2 = -250.
    View3DState st;
    st.SetScene(CGLQuad(0, -500, -3000), CGLQuad(24000, 2500, 3000));
    st.Resize(1400, 900);
    EXPECT_NEAR(st.GetRadius(), 0.5 * std::sqrt(24000.0 * 24000 + 3000 * 3000 + 6000 * 6000), 1e-6);
    EXPECT_EQ(st.GetViewport().x, 0.0);
    EXPECT_EQ(st.GetViewport().y, -250.0);
    EXPECT_EQ(st.GetViewport().width, 1400.0);
    double px, py;
    st.ProjectToWindow(12000, 1000, 0, &px, &py);
    EXPECT_NEAR(px, 700.0, 1e-9);
    EXPECT_NEAR(py, 450.0, 1e-9);
    // In perspective the point R to the right at the centre's depth: eye
    // distance 3.5 R, f = 1 / tan 19 deg, so its unit x is f / 3.5 and it
    // lands at 700 + 700 f / 3.5 = 700 + 200 / tan 19 deg = 1280.8.
    st.ProjectToWindow(12000 + st.GetRadius(), 1000, 0, &px, &py);
    EXPECT_NEAR(px, 700.0 + 200.0 / std::tan(19.0 * kPi / 180.0), 1e-6);
    // In parallel projection the box is 1.206 R on each side: 700 + 700 /
    // 1.206 = 1280.4.
    st.SetSolid(false);
    st.ProjectToWindow(12000 + st.GetRadius(), 1000, 0, &px, &py);
    EXPECT_NEAR(px, 700.0 + 700.0 / 1.206, 1e-6);
}

TEST(View3DState, ZoomClicksKeepThePointUnderThePointer) {
    // Zoom in: the square grows by 1.25 about the pointer (pan += 0.25 of
    // the pointer's offset from the centre, reversed), so the viewport unit
    // under the pointer is the same before and after; zoom out likewise
    // with 1 / 1.25 and 0.2.
    for (int mode : {View3DState::kZoomIn, View3DState::kZoomOut}) {
        View3DState st;
        st.Resize(1000, 600);
        st.SetMouseMode(mode);
        double u0, v0;
        st.WindowToUnit(300, 150, &u0, &v0);
        EXPECT_TRUE(st.OnButtonDown(300, 150));
        st.OnButtonUp(300, 150);
        EXPECT_FLOAT_EQ(st.GetZoom(), mode == View3DState::kZoomIn ? 1.25f : 0.8f);
        double u1, v1;
        st.WindowToUnit(300, 150, &u1, &v1);
        EXPECT_NEAR(u1, u0, 1e-6) << mode;
        EXPECT_NEAR(v1, v0, 1e-6) << mode;
    }
    // Past the limits the mode ends: zoom in 1.25^8 = 5.96 > 5 after eight
    // clicks; the command is then no longer offered.
    View3DState st;
    st.Resize(1000, 600);
    st.SetMouseMode(View3DState::kZoomIn);
    for (int i = 0; i < 8; ++i) st.OnButtonDown(500, 300), st.OnButtonUp(500, 300);
    EXPECT_EQ(st.GetMouseMode(), View3DState::kNone);
    EXPECT_NEAR(st.GetZoom(), std::pow(1.25, 8), 1e-4);
    EXPECT_FALSE(st.CanZoomIn());
    EXPECT_TRUE(st.CanZoomOut());
}

TEST(View3DState, AZoomRectangleFillsTheWindowWithItsCentreInTheMiddle) {
    // A 1000 x 600 window; a band from (100, 100) to (300, 220), 200 x 120.
    // 600 / 1000 = 0.6 equals 120 / 200 = 0.6, not greater, so the factor
    // is the height's, 600 / 120 = 5: the band's height fills the window
    // and its centre (200, 160) comes to (500, 300).
    View3DState st;
    st.Resize(1000, 600);
    st.OnKeyDown(View3DState::kPageUp);  // zoom to a band starts unzoomed whatever was before
    st.SetMouseMode(View3DState::kZoomIn);
    st.OnButtonDown(10, 10), st.OnButtonUp(10, 10);
    st.SetMouseMode(View3DState::kZoomRect);
    EXPECT_FLOAT_EQ(st.GetZoom(), 1.0f);
    double u, v;
    st.WindowToUnit(200, 160, &u, &v);
    st.OnButtonDown(100, 100);
    st.OnMouseMove(200, 200);
    ASSERT_TRUE(st.HasRubberBand());
    int x0, y0, x1, y1;
    st.RubberBand(&x0, &y0, &x1, &y1);
    EXPECT_EQ(x0, 100);
    EXPECT_EQ(x1, 200);
    st.OnMouseMove(300, 220);
    EXPECT_TRUE(st.OnButtonUp(300, 220));
    EXPECT_FALSE(st.HasRubberBand());
    EXPECT_FLOAT_EQ(st.GetZoom(), 5.0f);
    double px, py;
    st.UnitToWindow(u, v, &px, &py);
    EXPECT_NEAR(px, 500.0, 1e-3);
    EXPECT_NEAR(py, 300.0, 1e-3);
    EXPECT_EQ(st.GetMouseMode(), View3DState::kNone);

    // Bands under 15 pixels a side or 625 square pixels are no rectangle:
    // the mode stays and nothing zooms.
    struct Small {
        int w, h;
    };
    for (const Small& b : {Small{14, 100}, Small{100, 14}, Small{20, 20}}) {
        View3DState s2;
        s2.Resize(1000, 600);
        s2.SetMouseMode(View3DState::kZoomRect);
        s2.OnButtonDown(100, 100);
        s2.OnButtonUp(100 + b.w, 100 + b.h);
        EXPECT_FLOAT_EQ(s2.GetZoom(), 1.0f) << b.w << "x" << b.h;
        EXPECT_EQ(s2.GetMouseMode(), View3DState::kZoomRect);
    }
}

TEST(View3DState, DragsPanAndTurn) {
    View3DState st;
    st.Resize(800, 600);
    st.SetMouseMode(View3DState::kPan);
    st.OnButtonDown(100, 100);
    EXPECT_TRUE(st.OnMouseMove(130, 80));
    st.OnButtonUp(130, 80);
    // Right 30 and up 20 pixels (y up in the viewport).
    EXPECT_FLOAT_EQ(st.GetPanX(), 30.0f);
    EXPECT_FLOAT_EQ(st.GetPanY(), 20.0f);
    EXPECT_FALSE(st.OnMouseMove(200, 200));  // no button, no change
    // A drag of 20 pixels to the right turns by 20 x 0.5 = 10 degrees about
    // the screen's y: as the Right key does.
    View3DState drag, key;
    drag.OnButtonDown(100, 100);
    drag.OnMouseMove(120, 100);
    key.OnKeyDown(View3DState::kRight);
    for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(drag.Axis(j)[k], key.Axis(j)[k], 1e-12);
}

}  // namespace view3d_state_test

namespace view3d_command_test {

constexpr int kCmd3DView = 12808;

class View3DCommand : public newframecommand::NewFrameCommandTest {
protected:
    void TearDown() override {
        TheApp().Services().open3DView = nullptr;
        TheApp().Services().why3DViewUnavailable = nullptr;
        newframecommand::NewFrameCommandTest::TearDown();
    }
};

TEST_F(View3DCommand, SaysWhatItNeedsAndOpensTheView) {
    int opened = 0;
    struct Case {
        const char* what;
        bool frame, window;
        const char* unavailable;  // the window's answer; null: no answer
        bool enabled;
        int reasonId;  // 0: the window's own words, -1: none
    };
    const Case cases[] = {
        {"no frame", false, true, "", false, 83800},
        {"a frame, no window", true, false, nullptr, false, 84918},
        {"a window without OpenGL", true, true, "no OpenGL here", false, 0},
        {"a window that draws", true, true, "", true, -1},
        {"a window that does not say", true, true, nullptr, true, -1},
    };
    CFrameDoc* doc = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.frame && !doc) doc = ThreeSpanFlatPlate(false, "");
        if (c.frame) ASSERT_NE(doc, nullptr);
        AppServices& s = TheApp().Services();
        s.open3DView = c.window ? std::function<void()>([&opened] { ++opened; }) : nullptr;
        const std::string answer = c.unavailable ? c.unavailable : "";
        s.why3DViewUnavailable = c.unavailable ? std::function<std::string()>([answer] { return answer; }) : nullptr;
        const mainframe_commands::CommandState state = mainframe_commands::StateOf(kCmd3DView);
        EXPECT_EQ(state.enabled, c.enabled);
        const std::string reason = c.reasonId > 0 ? LoadStr(c.reasonId) : c.reasonId == 0 ? answer : std::string();
        EXPECT_EQ(state.reason, reason);
        if (c.reasonId > 0) EXPECT_FALSE(reason.empty());
        const int before = opened;
        EXPECT_TRUE(mainframe_commands::Run(kCmd3DView));
        EXPECT_EQ(opened - before, c.enabled ? 1 : 0);
    }
    if (doc) doc->SetModifiedFlag(false);
}

}  // namespace view3d_command_test
