// The colour drop list: its items are coloured rectangles, the colours
// taken from a table the caller owns (COLORREF values: red in the low byte,
// green in the second, blue in the third).
#pragma once

#include <cstdint>

// The colour drawn for an item with no table entry (also the empty list's
// selection area).
constexpr uint32_t kColorPickerNoEntry = 0x0000FF00;

// The table's colour of the item; an index at or beyond the table's size,
// or no item (-1), gives green.
uint32_t ColorPickerItemColour(const uint32_t* table, int count, int index);

// The colours of the DXF drawing format's colour indices 0 .. 254 (index 0
// shown black, 1 red, 2 yellow, 3 green, 4 cyan, 5 blue, 6 magenta, 7 white,
// 8 and 9 greys, 10 .. 249 twenty-four hues in steps of 15 degrees with five
// shades each, full and pale, and 250 .. 254 greys), as COLORREF values.
// The layer settings of the DXF export show their colour lists with it.
constexpr int kDxfPaletteColours = 255;
const uint32_t* DxfColourIndexPalette();
