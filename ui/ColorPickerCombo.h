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
