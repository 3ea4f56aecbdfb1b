// The trapezoidal void row several tests write through the section editor:
// 100 each side of its reference line at the top and the bottom, 100 deep
// from depth 50, its shape moved 300 right and 50 down in the editor.
#pragma once

#include <gtest/gtest.h>

#include "input/layers_steps/InElementsDataSet.h"

namespace movedvoidrow {

// The row written back: the reference line stays at 0 and the corner
// moves from x = -100 to 200, so the left widths become 0 - 200 = -200
// and the right ones 200 - (-200) = 400; the top goes down to
// 50 + 50 = 100; still one void about reference line 0.
inline void ExpectMovedRightAndDown(const ElementRecord& e) {
    EXPECT_FLOAT_EQ(e.widthTopLeft, -200.0f);
    EXPECT_FLOAT_EQ(e.widthTopRight, 400.0f);
    EXPECT_FLOAT_EQ(e.widthBottomLeft, -200.0f);
    EXPECT_FLOAT_EQ(e.widthBottomRight, 400.0f);
    EXPECT_FLOAT_EQ(e.depthTop, 100.0f);
    EXPECT_FLOAT_EQ(e.groupWidthLeft, 0.0f);
    EXPECT_EQ(e.solidVoid, 1);
}

}  // namespace movedvoidrow
