// The recording device keeps every call of a long recording, in order,
// with its arguments and selections, through copies, moves and clears.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "graphics/FontProvider.h"
#include "graphics/RecordingTarget.h"

namespace recordingtargettest {

// What the i-th drawing of the test recording sends: a pen, a line, and
// every fifth time a polygon of 3 + i % 6 corners.
void DrawStep(RecordingTarget& t, int i) {
    DrawPen pen;
    pen.width = i % 7;
    pen.colour = static_cast<COLORREF>(i);
    t.SelectPen(pen);
    t.MoveTo(i, -i);
    t.LineTo(i + 1, 2 * i);
    if (i % 5 == 0) {
        std::vector<DevicePoint> corners;
        for (int k = 0; k < 3 + i % 6; ++k) corners.push_back({i + k, k});
        t.Polygon(corners);
    }
}

// Checks the calls of the steps first..first+count-1 from calls[at] on.
void ExpectSteps(const RecordingTarget& t, size_t at, int first, int count) {
    for (int i = first; i < first + count; ++i) {
        ASSERT_LT(at + 1, t.calls.size()) << i;
        const RecordingTarget::Call& move = t.calls[at++];
        EXPECT_EQ(move.op, "MoveTo") << i;
        EXPECT_EQ(move.args, (std::vector<int>{i, -i})) << i;
        const RecordingTarget::Call& line = t.calls[at++];
        EXPECT_EQ(line.op, "LineTo") << i;
        EXPECT_EQ(line.args, (std::vector<int>{i, -i, i + 1, 2 * i})) << i;
        EXPECT_EQ(line.pen.width, i % 7) << i;
        EXPECT_EQ(line.pen.colour, static_cast<COLORREF>(i)) << i;
        if (i % 5 == 0) {
            ASSERT_LT(at, t.calls.size()) << i;
            const RecordingTarget::Call& polygon = t.calls[at++];
            EXPECT_EQ(polygon.op, "Polygon") << i;
            std::vector<int> corners;
            for (int k = 0; k < 3 + i % 6; ++k) {
                corners.push_back(i + k);
                corners.push_back(k);
            }
            EXPECT_EQ(polygon.args, corners) << i;
        }
    }
}

TEST(RecordingTarget, ALongRecordingKeepsEveryCallInOrder) {
    constexpr int kSteps = 1500;  // several thousand calls
    RecordingTarget t;
    for (int i = 0; i < kSteps; ++i) DrawStep(t, i);
    ASSERT_EQ(t.calls.size(), static_cast<size_t>(2 * kSteps + kSteps / 5));
    ExpectSteps(t, 0, 0, kSteps);
    EXPECT_EQ(t.CallsOf("Polygon").size(), static_cast<size_t>(kSteps / 5));
    EXPECT_EQ(t.calls.back().op, "LineTo");
    EXPECT_EQ(std::count_if(t.calls.begin(), t.calls.end(),
                            [](const RecordingTarget::Call& c) { return c.op == "MoveTo"; }),
              kSteps);

    // A copy holds the same calls, and keeps them when the original is
    // cleared and moved away.
    RecordingTarget copy = t;
    RecordingTarget moved = std::move(t);
    ExpectSteps(moved, 0, 0, kSteps);
    moved.Clear();
    EXPECT_TRUE(moved.calls.empty());
    ExpectSteps(copy, 0, 0, kSteps);

    // A cleared device records afresh, and a copy assigned over another
    // replaces its calls.
    for (int i = 7; i < 12; ++i) DrawStep(moved, i);
    ExpectSteps(moved, 0, 7, 5);
    EXPECT_EQ(moved.calls.size(), 11u);
    copy = moved;
    EXPECT_EQ(copy.calls.size(), 11u);
    ExpectSteps(copy, 0, 7, 5);
}

TEST(RecordingTarget, RecordedArgumentsReadAsAList) {
    RecordingTarget t;
    t.Arc(1, 2, 3, 4, 5, 6, 7, 8);
    t.Polygon({{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}});
    t.Polygon({});
    ASSERT_EQ(t.calls.size(), 3u);
    const std::vector<int> arc = t.calls[0].args;
    EXPECT_EQ(arc, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    const RecordingTarget::Call polygon = t.calls[1];  // a copy of a long one
    EXPECT_EQ(polygon.args.size(), 10u);
    EXPECT_EQ(polygon.args.front(), 1);
    EXPECT_EQ(polygon.args.back(), 10);
    EXPECT_EQ(std::vector<int>(polygon.args.begin(), polygon.args.end()),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_TRUE(t.calls[2].args.empty());
    std::ostringstream name;
    name << t.calls[1].op;
    EXPECT_EQ(name.str(), "Polygon");
    const std::string op = t.calls[0].op;
    EXPECT_EQ(op, "Arc");
}

// Each call carries the font selected when it was made, among more fonts
// than the device looks at first, and a call copied out keeps its font
// after the device has gone.
TEST(RecordingTarget, CallsKeepTheFontSelectedWhenTheyWereMade) {
    std::vector<RecordingTarget::Call> kept;
    {
        RecordingTarget t;
        EXPECT_EQ(t.GetFont(), CFontProvider::GetOutputLogFont(false));
        for (int i = 0; i < 12; ++i) {
            LogFont font;
            font.height = -(8 + i % 6);
            font.weight = i % 2 ? 700 : 400;
            font.faceName = i % 3 ? "Arial" : "A face name longer than the short-string buffer";
            t.SelectFont(font);
            EXPECT_EQ(t.GetFont(), font);
            t.TextOut(i, 0, "x");
        }
        ASSERT_EQ(t.calls.size(), 12u);
        for (const RecordingTarget::Call& c : t.calls) kept.push_back(c);
    }
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const LogFont& font = kept[static_cast<size_t>(i)].font;
        EXPECT_EQ(font.height, -(8 + i % 6));
        EXPECT_EQ(font.weight, i % 2 ? 700 : 400);
        EXPECT_EQ(font.faceName, i % 3 ? "Arial" : "A face name longer than the short-string buffer");
        EXPECT_EQ(kept[static_cast<size_t>(i)].args, (std::vector<int>{i, 0}));
    }
}

}  // namespace recordingtargettest
