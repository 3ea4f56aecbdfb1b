#include "graphics/NoWrapChart.h"

#include <algorithm>
#include <cmath>

#include "foundation/MyUtil.h"
#include "graphics/ClipDC.h"
#include "graphics/PrintViewState.h"

float CNoWrapChart::GetXScale(CClipDC*, bool recompute) {
    PrintViewState* view = GetView();
    if (!view) return 1;
    if (!recompute && xScale_ > 0) return xScale_;
    const float width = std::round(view->GetScaleX() * static_cast<float>(GetWidth()));
    xScale_ = totalLength_ > 0 ? width / totalLength_ : -1.0f;
    return xScale_;
}

float CNoWrapChart::GetYScale(CClipDC*, bool recompute) {
    PrintViewState* view = GetView();
    if (!view) return 1;
    if (!recompute && yScale_ > 0) return yScale_;
    if (yMax_ - yMin_ == 0) return 0;
    const float height = std::round(view->GetScaleY() * static_cast<float>(GetHeight()));
    yScale_ = height / (yMax_ - yMin_);
    return yScale_;
}

void CNoWrapChart::WrapPoint(DevicePoint* out, CClipDC*, int x, int y, bool) { *out = {x, y}; }

void CNoWrapChart::WrapSegment(CClipDC*, int x1, int y1, int x2, int y2, bool, std::vector<Piece>* out) {
    out->clear();
    out->push_back({x1, y1, x2, y2});
}

void CNoWrapChart::PrintablePage(int* w, int* h) const {
    PrintViewState* view = GetView();
    const PrinterPageInfo page = view->GetPrinterPage();
    *w = page.printableWidth - view->GetMarginPixels(0) - view->GetMarginPixels(2);
    *h = page.printableHeight - view->GetMarginPixels(1) - view->GetMarginPixels(3);
}

bool CNoWrapChart::FitsWindow() const {
    PrintViewState* view = GetView();
    return view && !view->IsZoomMode(true) && !view->IsItemByItem();
}

DeviceSize CNoWrapChart::FittedSize(CClipDC* dc, int w, int h) {
    PrintViewState* view = GetView();
    if (CGlyph* parent = GetParent()) w -= parent->GetInset(0, dc) + parent->GetInset(2, dc);
    const float fw = static_cast<float>(w) * GetWidthFraction() -
                     static_cast<float>(GetMarginPixels(0) + GetMarginPixels(2));
    const float fh = static_cast<float>(h - GetMarginPixels(1) - GetMarginPixels(3));
    const float sx = view->GetScaleX(), sy = view->GetScaleY();
    DeviceSize s;
    s.cx = std::max(50, static_cast<int>(std::lround(fw / sx)));
    s.cy = std::max(50, static_cast<int>(std::lround(fh / sy)));
    return s;
}

void CNoWrapChart::FitTo(CClipDC* dc, int w, int h, float maxHeightOverWidth) {
    DeviceSize s = FittedSize(dc, w, h);
    if (maxHeightOverWidth > 0.0f) {
        // The proportion of the device lengths (the view's two scales may
        // differ).
        PrintViewState* view = GetView();
        const float cap = static_cast<float>(s.cx) * view->GetScaleX() * maxHeightOverWidth / view->GetScaleY();
        s.cy = std::min(s.cy, std::max(50, static_cast<int>(std::lround(cap))));
    }
    SetSize(s.cx, s.cy);
    Arrange(dc);
}

void CNoWrapChart::RecalcLayout(CClipDC* dc, int minWidth) {
    if (IsScreenLayoutWhilePrinting(dc)) return;
    CChart2D::RecalcLayout(dc, minWidth);
    PrintViewState* view = GetView();
    if (!children_.empty() || !view || !(view->GetScaleX() > 0) || !(view->GetScaleY() > 0)) return;
    if (Printing()) {
        int w = 0, h = 0;
        PrintablePage(&w, &h);
        FitTo(dc, w, h);
    } else if (FitsWindow() && view->GetClientWidth() > 0 && view->GetClientHeight() > 0) {
        FitTo(dc, view->GetClientWidth(), view->GetClientHeight());
    }
}

void CFillHeightChart::RecalcLayout(CClipDC* dc, int minWidth) {
    if (IsScreenLayoutWhilePrinting(dc)) return;
    CChart2D::RecalcLayout(dc, minWidth);
    PrintViewState* view = GetView();
    if (!children_.empty() || !IsVisible() || !view) return;
    const float sx = view->GetScaleX(), sy = view->GetScaleY();
    if (!(sx > 0) || !(sy > 0)) return;
    // The margins afresh: the guides or the legend may have changed them.
    SetLayoutValid(false, false);
    UpdateMargins(false);
    CGlyph* parent = GetParent();
    const int insets = parent ? parent->GetInset(0, dc) + parent->GetInset(2, dc) : 0;
    const int margins = GetMarginPixels(1) + GetMarginPixels(3);
    float w = 0, h = 0;  // device units
    if (Printing()) {
        const PrinterPageInfo page = view->GetPrinterPage();
        w = static_cast<float>(page.printableWidth - insets) * GetWidthFraction();
        const int pageHeight = dc ? dc->GetDeviceCaps().vertRes : 0;
        const int fullPage = page.printableHeight - view->GetMarginPixels(1) - view->GetMarginPixels(3) - margins;
        h = static_cast<float>(fullPage);
        if (pageHeight > 0) {
            // What is left of the current page below the chart's place.
            // The glyphs before it are laid out: the parent places them,
            // and this chart below them, for this page.
            if (parent) parent->Arrange(dc);
            DevicePoint at;
            GetPosition(at, dc, !parent);
            const int withinPage = ((at.y % pageHeight) + pageHeight) % pageHeight;
            int left = pageHeight - withinPage - view->GetMarginPixels(3) - margins;
            if (parent && parent->GetChildCount() > 0 && parent->GetChild(parent->GetChildCount() - 1) == this)
                left -= parent->GetMarginPixels(3);
            h = static_cast<float>(left > 1 ? left : fullPage);
        }
    } else {
        if (!FitsWindow()) return;
        w = static_cast<float>(view->GetClientWidth() - 2 * kScrollBarSize - insets) * GetWidthFraction();
        h = static_cast<float>(view->GetClientHeight() - 2 * kScrollBarSize);
        // The taller of the two siblings before it stands above it.
        int above = 0;
        if (parent) {
            int index = -1;
            for (int i = 0; i < parent->GetChildCount(); ++i)
                if (parent->GetChild(i) == this) index = i;
            for (int i = std::max(0, index - 2); i < index; ++i) {
                DeviceSize o;
                parent->GetChild(i)->GetOuterSize(o, dc);
                above = std::max(above, o.cy);
            }
        }
        h -= static_cast<float>(above + margins);
    }
    w -= static_cast<float>(GetMarginPixels(0) + GetMarginPixels(2));
    const int width = std::max(10, static_cast<int>(std::lround(w / sx)));
    const int height = std::max(10, static_cast<int>(std::lround(h / sy)));
    SetSize(width, height);
    Arrange(dc);
}

CShapesGlyph::CShapesGlyph(PrintViewState* view) : CNoWrapChart(view) {
    SetKind(23);
    ShowSupportLabels(false, false);
}

void CShapesGlyph::UpdateMargins(bool force) {
    // A hidden picture keeps the margins it had.
    if (IsVisible()) CNoWrapChart::UpdateMargins(force);
}

void CShapesGlyph::FitPicture(float ratio, float w, float h, int left, int right, int top, int bottom,
                              float widthFraction, float* outW, float* outH) {
    // The box the picture keeps its ratio in: the space less the margins,
    // or a 50-unit box where the space has no room for one.
    float boxW = 50.0f, boxH = 50.0f / ratio;
    const float high = h - static_cast<float>(top + bottom);
    if (high > 49.0f) {
        boxW = w - static_cast<float>(left + right);
        boxH = high;
        if (boxW < 50.0f) {
            boxW = 50.0f * ratio;
            boxH = 50.0f;
        }
    }
    float height = std::min(boxH, boxW / ratio);
    height = std::min(height, HeightCap(widthFraction) * h);
    *outH = height;
    *outW = height * ratio;
}

void CShapesGlyph::RecalcLayout(CClipDC* dc, int minWidth) {
    if (IsScreenLayoutWhilePrinting(dc)) return;
    CNoWrapChart::RecalcLayout(dc, minWidth);
    PrintViewState* view = GetView();
    if (!children_.empty() || !view) return;
    const float sx = view->GetScaleX(), sy = view->GetScaleY();
    const float across = GetTotalLength(), up = GetYMax() - GetYMin();
    if (!(sx > 0) || !(sy > 0) || !(across > 0) || !(up > 0)) return;
    CGlyph* parent = GetParent();
    const int insets = parent ? parent->GetInset(0, dc) + parent->GetInset(2, dc) : 0;
    float w = 0, h = 0;  // device units
    if (Printing()) {
        int pw = 0, ph = 0;
        PrintablePage(&pw, &ph);
        w = static_cast<float>(pw - insets) * GetWidthFraction();
        h = static_cast<float>(ph);
    } else {
        if (!FitsWindow() || view->GetClientWidth() <= 0 || view->GetClientHeight() <= 0) return;
        w = static_cast<float>(view->GetClientWidth() - 2 * CFillHeightChart::kScrollBarSize - insets) *
            GetWidthFraction();
        h = static_cast<float>(view->GetClientHeight() - 2 * CFillHeightChart::kScrollBarSize);
    }
    float pictureW = 0, pictureH = 0;
    FitPicture(across / up, w, h, GetMarginPixels(0), GetMarginPixels(2), GetMarginPixels(1), GetMarginPixels(3),
               GetWidthFraction(), &pictureW, &pictureH);
    SetSize(std::max(1, static_cast<int>(std::lround(pictureW / sx))),
            std::max(1, static_cast<int>(std::lround(pictureH / sy))));
    GetXScale(dc, true);
    GetYScale(dc, true);
    Arrange(dc);
}
