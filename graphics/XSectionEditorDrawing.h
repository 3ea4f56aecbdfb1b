// The picture of the cross-section editor: the grid with its labels and
// axes, the drawing's shapes (solids filled, voids cut out), the reference
// lines, the bars, the grips of the selected shapes, the border of the
// drawing area and the editor's overlay (band, cut line, moved outlines,
// the floating shape). Drawn onto any drawing target, in client pixels:
// view pixel = round(model * zoom), client = view - scroll.
#pragma once

#include "graphics/DrawTarget.h"

class CXSectionDoc;
class XSectionEditor;

// The grid as the user's grid settings give it.
struct XSectionGridLook {
    bool verticalLines = true;    // lines at every stepX along x
    bool horizontalLines = true;  // lines at every stepY along y
    float stepX = 100.0f;         // spacing times "every", mm
    float stepY = 100.0f;
    bool inForeground = false;    // grid drawn over the shapes
};

struct XSectionViewPlace {
    float zoom = 1.0f;
    int scrollX = 0, scrollY = 0;
    int clientWidth = 0, clientHeight = 0;
};

// Pixels per model unit below which grid lines are not drawn at all: a
// step closer than this many pixels shows no grid, labels or axes.
inline constexpr float kMinGridPixels = 3.0f;

// Draws the whole editor. While printing only the shapes and reference
// lines are drawn (no background, grid, grips, border or feedback).
void DrawXSectionEditor(DrawTarget& dc, CXSectionDoc& doc, const XSectionEditor& editor,
                        const XSectionGridLook& grid, const XSectionViewPlace& place);

// Colours of the picture.
inline constexpr COLORREF kSolidFill = MakeRgb(200, 200, 200);
inline constexpr COLORREF kVoidFill = MakeRgb(255, 255, 255);
inline constexpr COLORREF kGridColour = MakeRgb(192, 192, 192);
inline constexpr COLORREF kSelectedColour = MakeRgb(0, 0, 255);
// Reinforcement chosen in the palette's list.
inline constexpr COLORREF kHighlightColour = MakeRgb(255, 0, 255);
