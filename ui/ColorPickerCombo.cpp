#include "ui/ColorPickerCombo.h"

uint32_t ColorPickerItemColour(const uint32_t* table, int count, int index) {
    // -1 (no item) taken as unsigned lies beyond any table.
    if (!table || count <= 0 || static_cast<unsigned>(index) >= static_cast<unsigned>(count)) return kColorPickerNoEntry;
    return table[index];
}
