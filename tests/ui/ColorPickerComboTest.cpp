// The colour drop list's item colours.
#include <gtest/gtest.h>

#include "ui/ColorPickerCombo.h"

namespace colorpickercombo_test {

TEST(ColorPickerCombo, ItemsBeyondTheTableAreGreen) {
    // The first colours of the drawing-exchange palette: 0 black, 1 red,
    // 2 yellow (COLORREF: red in the low byte).
    const uint32_t table[] = {0x00000000, 0x000000FF, 0x0000FFFF};
    struct Case {
        int index;
        uint32_t colour;
    } cases[] = {{0, 0x00000000}, {1, 0x000000FF}, {2, 0x0000FFFF}, {3, 0x0000FF00}, {255, 0x0000FF00},
                 {-1, 0x0000FF00}};
    for (const Case& c : cases) EXPECT_EQ(ColorPickerItemColour(table, 3, c.index), c.colour) << c.index;
    // An empty table: every item, and no item, is green.
    EXPECT_EQ(ColorPickerItemColour(nullptr, 0, -1), 0x0000FF00u);
    EXPECT_EQ(ColorPickerItemColour(table, 0, 0), 0x0000FF00u);
}

}  // namespace colorpickercombo_test
