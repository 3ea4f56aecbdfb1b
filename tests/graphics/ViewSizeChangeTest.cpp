// The border changes "Change View Size" proposes, its size texts and the
// arrows that show each border's way.
#include <gtest/gtest.h>

#include "graphics/ViewSizeChange.h"

TEST(ViewSizeChange, TheProposalFitsTheShapesWithATenthAround) {
    // Shapes over x 100..500, y 50..250 in a view of 1000 x 800: the area
    // becomes x 60..540, y 30..270.
    const ViewSizeChange c = ProposeViewSizeChange(1000, 800, 100, 50, 500, 250);
    EXPECT_FLOAT_EQ(c.top, -30);
    EXPECT_FLOAT_EQ(c.left, -60);
    EXPECT_FLOAT_EQ(c.right, -460);
    EXPECT_FLOAT_EQ(c.bottom, -530);
    EXPECT_FLOAT_EQ(1000 + c.left + c.right, 480);
    EXPECT_FLOAT_EQ(800 + c.top + c.bottom, 240);
    EXPECT_EQ(FormatViewSizeText("New Size", 1000 + c.left + c.right, 800 + c.top + c.bottom, 694),
              "New Size: 480 x 240");
}

// A drawing without shapes has an empty box: nothing is proposed (fitting
// the area to it would make it 0 x 0).
TEST(ViewSizeChange, AnEmptyDrawingKeepsItsArea) {
    for (const float box : {0.0f, 250.0f}) {
        const ViewSizeChange c = ProposeViewSizeChange(3000, 3000, box, box, box, box);
        EXPECT_FLOAT_EQ(c.top, 0);
        EXPECT_FLOAT_EQ(c.left, 0);
        EXPECT_FLOAT_EQ(c.right, 0);
        EXPECT_FLOAT_EQ(c.bottom, 0);
    }
}

TEST(ViewSizeChange, EachBorderShowsItsWay) {
    ViewSizeChange c;
    c.top = 5;      // grows: up only
    c.bottom = -5;  // shrinks: up (inward) only
    c.left = 0;     // unchanged: both
    c.right = 12;   // grows: right only
    const std::vector<ViewSizeArrow> a = ViewSizeArrows(c, 10, 20, 110, 220);
    ASSERT_EQ(a.size(), 8u);
    struct Expect {
        int direction, length;
    } expected[] = {{0, 10}, {1, 0}, {1, 0}, {0, 10}, {2, 10}, {3, 10}, {3, 10}, {2, 0}};
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].direction, expected[i].direction) << i;
        EXPECT_EQ(a[i].length, expected[i].length) << i;
    }
    // The top arrows start at the centre 6 below the top, the side arrows
    // midway between there and the bottom edge.
    EXPECT_EQ(a[0].x, 60);
    EXPECT_EQ(a[0].y, 26);
    EXPECT_EQ(a[4].x, 10);
    EXPECT_EQ(a[4].y, (26 + 220) / 2);
    // An arrow drawn: its line to the tip and two head strokes; one of
    // length 0 draws nothing.
    const auto strokes = ArrowStrokes(a[0]);
    ASSERT_EQ(strokes.size(), 3u);
    EXPECT_EQ(strokes[0], (std::vector<int>{60, 26, 60, 16}));
    EXPECT_TRUE(ArrowStrokes(a[1]).empty());
}
