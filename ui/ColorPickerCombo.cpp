#include "ui/ColorPickerCombo.h"

#include <array>
#include <cmath>

uint32_t ColorPickerItemColour(const uint32_t* table, int count, int index) {
    // -1 (no item) taken as unsigned lies beyond any table.
    if (!table || count <= 0 || static_cast<unsigned>(index) >= static_cast<unsigned>(count)) return kColorPickerNoEntry;
    return table[index];
}

namespace colorpicker {

uint32_t Rgb(int r, int g, int b) {
    return static_cast<uint32_t>(r) | (static_cast<uint32_t>(g) << 8) | (static_cast<uint32_t>(b) << 16);
}

// Index 10 + 10 h + v: hue h x 15 degrees; even v the full colour, odd v the
// pale one (half saturation), both at the shade v / 2 of 255, 165, 127, 76
// and 38 for the brightest component.
uint32_t HueShade(int h, int v) {
    static const int shade[5] = {255, 165, 127, 76, 38};
    const double value = shade[v / 2];
    const double low = (v % 2 == 0) ? 0.0 : 0.5;  // the smallest component, as a share of the value
    const double angle = h * 15.0;
    const int sector = static_cast<int>(angle / 60.0);
    const double f = angle / 60.0 - sector;
    const double up = low + (1.0 - low) * f, down = low + (1.0 - low) * (1.0 - f);
    double r = 0, g = 0, b = 0;
    switch (sector) {
    case 0: r = 1; g = up; b = low; break;
    case 1: r = down; g = 1; b = low; break;
    case 2: r = low; g = 1; b = up; break;
    case 3: r = low; g = down; b = 1; break;
    case 4: r = up; g = low; b = 1; break;
    default: r = 1; g = low; b = down; break;
    }
    const auto c = [value](double share) { return static_cast<int>(value * share); };
    return Rgb(c(r), c(g), c(b));
}

}  // namespace colorpicker

const uint32_t* DxfColourIndexPalette() {
    using colorpicker::Rgb;
    static const std::array<uint32_t, kDxfPaletteColours> table = [] {
        std::array<uint32_t, kDxfPaletteColours> t{};
        const uint32_t first[10] = {Rgb(0, 0, 0),     Rgb(255, 0, 0),   Rgb(255, 255, 0),   Rgb(0, 255, 0),
                                    Rgb(0, 255, 255), Rgb(0, 0, 255),   Rgb(255, 0, 255),   Rgb(255, 255, 255),
                                    Rgb(128, 128, 128), Rgb(192, 192, 192)};
        for (int i = 0; i < 10; ++i) t[static_cast<size_t>(i)] = first[i];
        for (int i = 10; i < 250; ++i) t[static_cast<size_t>(i)] = colorpicker::HueShade((i - 10) / 10, (i - 10) % 10);
        const int greys[5] = {51, 91, 132, 173, 214};
        for (int i = 250; i < kDxfPaletteColours; ++i) {
            const int g = greys[i - 250];
            t[static_cast<size_t>(i)] = Rgb(g, g, g);
        }
        return t;
    }();
    return table.data();
}
