#include "graphics/ChartPens.h"

#include <array>
#include <utility>

namespace chartpens {

namespace {

std::function<bool(int, DrawPen*)>& Source() {
    static std::function<bool(int, DrawPen*)> source;
    return source;
}

// Blue, red, green, magenta and grey, each pair's second pen dotted.
DrawPen FixedPen(int index) {
    constexpr COLORREF colours[kCount] = {MakeRgb(0, 0, 255),   MakeRgb(0, 0, 255),   MakeRgb(255, 0, 0),
                                          MakeRgb(255, 0, 0),   MakeRgb(0, 160, 0),   MakeRgb(0, 160, 0),
                                          MakeRgb(255, 0, 255), MakeRgb(96, 96, 96), MakeRgb(96, 96, 96)};
    const bool dotted = index == 1 || index == 3 || index == 5 || index == 8;
    return DrawPen{dotted ? DrawPen::kDot : DrawPen::kSolid, 0, colours[index]};
}

}  // namespace

const DrawPen* Get(int index) {
    static std::array<DrawPen, kCount> pens;
    if (index < 0 || index >= kCount) return nullptr;
    DrawPen pen = FixedPen(index);
    if (Source()) {
        DrawPen user;
        if (Source()(index, &user)) pen = user;
    }
    pens[static_cast<size_t>(index)] = pen;
    return &pens[static_cast<size_t>(index)];
}

void SetSource(std::function<bool(int, DrawPen*)> source) { Source() = std::move(source); }

}  // namespace chartpens
