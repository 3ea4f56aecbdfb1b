// The fixed palette of pens and brushes the drawing code shares: 21 pens
// and 8 solid brushes by index. They are plain records, the same for the
// whole run; a device makes its own drawing objects from them.
#pragma once

#include "graphics/DrawTarget.h"

class CGDIProvider {
public:
    virtual ~CGDIProvider() = default;
    static constexpr int kPenCount = 21;
    static constexpr int kBrushCount = 8;

    // The pen or brush of a kind; null outside 0..20 (pens) or 0..7
    // (brushes). The same record for every call.
    static const DrawPen* GetPen(int kind);
    static const DrawBrush* GetBrush(int kind);

    static const DrawPen* GetLightGrayPen() { return GetPen(0); }
    static const DrawPen* GetDarkGrayPen() { return GetPen(1); }
    static const DrawPen* GetGrayPen() { return GetPen(2); }
    static const DrawPen* GetSilverPen() { return GetPen(3); }
    static const DrawPen* GetLimeGreenPen() { return GetPen(4); }
    static const DrawPen* GetBluePen() { return GetPen(5); }
    static const DrawPen* GetRedPen() { return GetPen(6); }
    static const DrawPen* GetMagentaPen() { return GetPen(7); }
    static const DrawPen* GetPaleTurquoisePen() { return GetPen(8); }
    static const DrawPen* GetDottedBlackPen() { return GetPen(9); }
    static const DrawPen* GetDottedPaleTurquoisePen() { return GetPen(10); }
    static const DrawPen* GetDottedLightGrayPen() { return GetPen(11); }
    static const DrawPen* GetDottedDarkGrayPen() { return GetPen(12); }
    static const DrawPen* GetDottedGrayPen() { return GetPen(13); }
    static const DrawPen* GetDottedLimeGreenPen() { return GetPen(14); }
    static const DrawPen* GetDottedBluePen() { return GetPen(15); }
    static const DrawPen* GetDottedRedPen() { return GetPen(16); }
    static const DrawPen* GetDottedMagentaPen() { return GetPen(17); }
    static const DrawPen* GetDashedLimeGreenPen() { return GetPen(18); }
    static const DrawPen* GetDashedBluePen() { return GetPen(19); }
    static const DrawPen* GetLightSkyBluePen() { return GetPen(20); }

    static const DrawBrush* GetLightGrayBrush() { return GetBrush(0); }
    static const DrawBrush* GetDarkGrayBrush() { return GetBrush(1); }
    static const DrawBrush* GetBlueBrush() { return GetBrush(2); }
    static const DrawBrush* GetLightYellowBrush() { return GetBrush(3); }
    static const DrawBrush* GetGrayBrush() { return GetBrush(4); }
    static const DrawBrush* GetRedBrush() { return GetBrush(5); }
    static const DrawBrush* GetBlackBrush() { return GetBrush(6); }
    static const DrawBrush* GetLightSkyBlueBrush() { return GetBrush(7); }

    // Whether style, width and colour are equal.
    static bool EqualLogPens(const DrawPen& a, const DrawPen& b) {
        return a.style == b.style && a.width == b.width && a.colour == b.colour;
    }
};
