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

// The DXF colour indices against the drawing format's published colour
// table (red, green, blue): the seven named colours, the two greys after
// them, the five shades of the first hue (full and pale), two later hues,
// and the greys at the end.
TEST(ColorPickerCombo, TheDxfPaletteHoldsTheColourIndexTable) {
    struct Case {
        int index;
        int r, g, b;
    } cases[] = {
        {0, 0, 0, 0},         {1, 255, 0, 0},       {2, 255, 255, 0},     {3, 0, 255, 0},
        {4, 0, 255, 255},     {5, 0, 0, 255},       {6, 255, 0, 255},     {7, 255, 255, 255},
        {8, 128, 128, 128},   {9, 192, 192, 192},   {10, 255, 0, 0},      {11, 255, 127, 127},
        {12, 165, 0, 0},      {13, 165, 82, 82},    {14, 127, 0, 0},      {15, 127, 63, 63},
        {16, 76, 0, 0},       {17, 76, 38, 38},     {18, 38, 0, 0},       {19, 38, 19, 19},
        {20, 255, 63, 0},     {21, 255, 159, 127},  {30, 255, 127, 0},    {50, 255, 255, 0},
        {90, 0, 255, 0},      {130, 0, 255, 255},   {170, 0, 0, 255},     {210, 255, 0, 255},
        {250, 51, 51, 51},    {254, 214, 214, 214},
    };
    const uint32_t* table = DxfColourIndexPalette();
    ASSERT_NE(table, nullptr);
    for (const Case& c : cases) {
        const uint32_t want = static_cast<uint32_t>(c.r) | (static_cast<uint32_t>(c.g) << 8) |
                              (static_cast<uint32_t>(c.b) << 16);
        EXPECT_EQ(ColorPickerItemColour(table, kDxfPaletteColours, c.index), want) << c.index;
    }
    // The list's 256th item (index 255) lies beyond the 255 colours: green.
    EXPECT_EQ(ColorPickerItemColour(table, kDxfPaletteColours, 255), kColorPickerNoEntry);
}

}  // namespace colorpickercombo_test
