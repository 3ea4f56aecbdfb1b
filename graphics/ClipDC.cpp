#include "graphics/ClipDC.h"

#include <algorithm>
#include <cmath>

#include "graphics/GdiProvider.h"
#include "graphics/RecordingTarget.h"
#include "graphics/ReportSettings.h"

namespace {

enum Edge { kTop, kLeft, kRight, kBottom };

int Trunc(float v) { return static_cast<int>(v); }

struct ClipBox {
    float left, top, right, bottom;
    bool Inside(const CFPoint& p, Edge e) const {
        switch (e) {
        case kTop: return p.y >= top;
        case kLeft: return p.x >= left;
        case kRight: return p.x <= right;
        default: return p.y <= bottom;
        }
    }
    CFPoint Intersect(const CFPoint& s, const CFPoint& p, Edge e) const {
        if (e == kTop || e == kBottom) {
            const float y = e == kTop ? top : bottom;
            const float x = p.y == s.y ? 0.0f : (y - s.y) * (p.x - s.x) / (p.y - s.y) + s.x;
            return CFPoint(x, y);
        }
        const float x = e == kLeft ? left : right;
        const float y = p.x == s.x ? 0.0f : (x - s.x) * (p.y - s.y) / (p.x - s.x) + s.y;
        return CFPoint(x, y);
    }
    // One pass of the clipper; out must hold 2 n points.
    int Pass(const CFPoint* in, int n, CFPoint* out, Edge e) const {
        int m = 0;
        if (n == 0) return 0;
        CFPoint s = in[n - 1];
        for (int i = 0; i < n; ++i) {
            const CFPoint& p = in[i];
            if (Inside(p, e)) {
                if (!Inside(s, e)) out[m++] = Intersect(s, p, e);
                out[m++] = p;
            } else if (Inside(s, e)) {
                out[m++] = Intersect(s, p, e);
            }
            s = p;
        }
        return m;
    }
};

}  // namespace

CClipDC::CClipDC(DrawTarget* target, const CFRect& clip) : CClipDC(target, clip.minX, clip.minY, clip.maxX, clip.maxY) {}

CClipDC::CClipDC(DrawTarget* target, float left, float top, float right, float bottom) : target_(target) {
    SetClipRect(left, top, right, bottom);
    layer_ = ReportSettings().GetDxfLayer(kDxfLayerOutline).name;
    if (target_) {
        pen_ = target_->GetPen();
        brush_ = target_->GetBrush();
        font_ = target_->GetFont();
    }
}

void CClipDC::SetClipRect(float left, float top, float right, float bottom) {
    clipLeft_ = left;
    clipTop_ = top;
    clipRight_ = right;
    clipBottom_ = bottom;
}

// ---------------------------------------------------------------- conversion

DevicePoint CClipDC::ToDevice(float x, float y) const { return {Trunc(x - clipLeft_), Trunc(y - clipTop_)}; }

DeviceRect CClipDC::ToDeviceRect(float x1, float y1, float x2, float y2) const {
    const int dx = Trunc(clipLeft_), dy = Trunc(clipTop_);
    return {Trunc(x1) - dx, Trunc(y1) - dy, Trunc(x2) - dx, Trunc(y2) - dy};
}

DevicePoint CClipDC::ToDeviceRadial(float x, float y) const {
    return {Trunc(x) - Trunc(clipLeft_), Trunc(y) - Trunc(clipTop_)};
}

// ---------------------------------------------------------------- clipping

int CClipDC::OutCode(float x, float y) const {
    int code = 0;
    if (x < clipLeft_) code |= 1;
    else if (x > clipRight_) code |= 2;
    if (y < clipTop_) code |= 8;
    else if (y > clipBottom_) code |= 4;
    return code;
}

bool CClipDC::ClipLine(float& x1, float& y1, float& x2, float& y2) const {
    int c1 = OutCode(x1, y1), c2 = OutCode(x2, y2);
    for (;;) {
        if ((c1 | c2) == 0) return true;
        if ((c1 & c2) != 0) return false;
        const bool first = c1 != 0;
        const int c = first ? c1 : c2;
        float x, y;
        if (c & (8 | 4)) {
            y = (c & 8) ? clipTop_ : clipBottom_;
            x = x1 + (x2 - x1) * (y - y1) / (y2 - y1);
        } else {
            x = (c & 2) ? clipRight_ : clipLeft_;
            y = y1 + (y2 - y1) * (x - x1) / (x2 - x1);
        }
        if (first) {
            x1 = x;
            y1 = y;
            c1 = OutCode(x1, y1);
        } else {
            x2 = x;
            y2 = y;
            c2 = OutCode(x2, y2);
        }
    }
}

bool CClipDC::ClipPolygon(const std::vector<CFPoint>& in, std::vector<CFPoint>& out) const {
    const ClipBox box{clipLeft_, clipTop_, clipRight_, clipBottom_};
    std::vector<CFPoint> a(in), b;
    for (Edge e : {kTop, kLeft, kRight, kBottom}) {
        b.resize(2 * a.size() + 2);
        b.resize(static_cast<size_t>(box.Pass(a.data(), static_cast<int>(a.size()), b.data(), e)));
        if (b.empty()) {
            out.clear();
            return false;
        }
        a.swap(b);
    }
    out = a;
    return true;
}

bool CClipDC::CornersVisible(float x1, float y1, float x2, float y2) const {
    // Corners all inside every edge pass whole.
    if (x1 >= clipLeft_ && x2 >= clipLeft_ && x1 <= clipRight_ && x2 <= clipRight_ && y1 >= clipTop_ &&
        y2 >= clipTop_ && y1 <= clipBottom_ && y2 <= clipBottom_)
        return true;
    const ClipBox box{clipLeft_, clipTop_, clipRight_, clipBottom_};
    // Four corners grow by at most one vertex per edge.
    CFPoint a[16] = {CFPoint(x1, y1), CFPoint(x2, y1), CFPoint(x2, y2), CFPoint(x1, y2)}, b[16];
    int n = 4;
    for (Edge e : {kTop, kLeft, kRight, kBottom}) {
        n = box.Pass(a, n, b, e);
        if (n == 0) return false;
        std::copy(b, b + n, a);
    }
    return true;
}

bool CClipDC::SegmentTouchesClip(float x1, float y1, float x2, float y2, bool withBands) const {
    float ax = x1, ay = y1, bx = x2, by = y2;
    if (ClipLine(ax, ay, bx, by)) return true;
    const float w = static_cast<float>(pen_.width);
    if (!withBands || pen_.width < 2) return false;
    const float minX = std::min(x1, x2), maxX = std::max(x1, x2);
    const float minY = std::min(y1, y2), maxY = std::max(y1, y2);
    ax = minX - 2 * w;
    ay = minY - 2 * w;
    bx = maxX + 2 * w;
    by = maxY - 2 * w;
    if (ClipLine(ax, ay, bx, by)) return true;
    ax = minX - 2 * w;
    ay = minY + 2 * w;
    bx = maxX + 2 * w;
    by = maxY + 2 * w;
    return ClipLine(ax, ay, bx, by);
}

bool CClipDC::PtInClip(float x, float y) const {
    return x >= clipLeft_ && x <= clipRight_ && y >= clipTop_ && y <= clipBottom_;
}

bool CClipDC::IsRectVisible(const CFRect& r) const {
    int l = Trunc(std::min(r.minX, r.maxX)), t = Trunc(std::min(r.minY, r.maxY));
    int rr = Trunc(std::max(r.minX, r.maxX)), b = Trunc(std::max(r.minY, r.maxY));
    DeviceRect area;
    if (IsPrinting() || !target_) {
        area = {Trunc(clipLeft_), Trunc(clipTop_), Trunc(clipRight_), Trunc(clipBottom_)};
    } else {
        area = target_->GetVisibleRect();
        const int dx = Trunc(clipLeft_), dy = Trunc(clipTop_);
        area = {area.left + dx, area.top + dy, area.right + dx, area.bottom + dy};
    }
    return std::max(l, area.left) < std::min(rr, area.right) && std::max(t, area.top) < std::min(b, area.bottom);
}

bool CClipDC::IsRectOutlineVisible(const CFRect& r) const {
    const float edges[4][4] = {{r.minX, r.maxY, r.maxX, r.maxY},
                               {r.minX, r.minY, r.minX, r.maxY},
                               {r.minX, r.minY, r.maxX, r.minY},
                               {r.maxX, r.minY, r.maxX, r.maxY}};
    for (const auto& e : edges) {
        float x1 = e[0], y1 = e[1], x2 = e[2], y2 = e[3];
        if (ClipLine(x1, y1, x2, y2)) return true;
    }
    return false;
}

// ---------------------------------------------------------------- selections

DrawPen CClipDC::SelectPen(const DrawPen& pen) {
    DrawPen old = pen_;
    pen_ = pen;
    if (target_) target_->SelectPen(pen);
    return old;
}

DrawBrush CClipDC::SelectBrush(const DrawBrush& brush) {
    DrawBrush old = brush_;
    brush_ = brush;
    if (target_) target_->SelectBrush(brush);
    return old;
}

LogFont CClipDC::SelectFont(const LogFont& font) {
    LogFont old = font_;
    font_ = font;
    if (target_) target_->SelectFont(font);
    return old;
}

DrawPen CClipDC::SelectPen(int kind) {
    const DrawPen* p = CGDIProvider::GetPen(kind);
    return p ? SelectPen(*p) : pen_;
}

DrawBrush CClipDC::SelectBrush(int kind) {
    const DrawBrush* b = CGDIProvider::GetBrush(kind);
    return b ? SelectBrush(*b) : brush_;
}

DrawBrush CClipDC::SelectHollowBrush() {
    DrawBrush hollow;
    hollow.style = DrawBrush::kHollow;
    return SelectBrush(hollow);
}

void CClipDC::SetTextColour(COLORREF colour) {
    if (target_) target_->SetTextColour(colour);
}

void CClipDC::SetBackgroundTransparent(bool transparent) {
    if (target_) target_->SetBackgroundTransparent(transparent);
}

void CClipDC::SetXorMode(bool on) {
    if (target_) target_->SetXorMode(on);
}

DeviceSize CClipDC::GetTextExtent(const std::string& text) {
    if (target_) return target_->GetTextExtent(text);
    if (measure_) return measure_->TextExtent(font_, text);
    return RecordingMeasure().TextExtent(font_, text);
}

DeviceCaps CClipDC::GetDeviceCaps() const { return target_ ? target_->GetDeviceCaps() : DeviceCaps(); }

bool CClipDC::IsPrinting() const {
    if (printingSet_ >= 0) return printingSet_ == 1;
    return target_ && target_->IsPrinting();
}

// ---------------------------------------------------------------- primitives

std::string CClipDC::SetLayer(const std::string& name) {
    std::string old = layer_;
    layer_ = name;
    return old;
}

CFPoint CClipDC::MoveTo(float x, float y) {
    CFPoint old(currentX_, currentY_);
    currentX_ = x;
    currentY_ = y;
    if (target_) {
        const DevicePoint p = ToDevice(x, y);
        target_->MoveTo(p.x, p.y);
    }
    return old;
}

bool CClipDC::LineTo(float x, float y) {
    if (SegmentTouchesClip(currentX_, currentY_, x, y, true)) {
        currentX_ = x;
        currentY_ = y;
        if (!target_) return false;
        const DevicePoint p = ToDevice(x, y);
        return target_->LineTo(p.x, p.y);
    }
    MoveTo(x, y);
    return false;
}

bool CClipDC::Line(float x1, float y1, float x2, float y2) {
    if (!target_ || !SegmentTouchesClip(x1, y1, x2, y2, true)) {
        MoveTo(x2, y2);
        return false;
    }
    // The line leaves the device's position at its end: no move there
    // beforehand.
    currentX_ = x2;
    currentY_ = y2;
    const DevicePoint a = ToDevice(x1, y1), b = ToDevice(x2, y2);
    target_->MoveTo(a.x, a.y);
    return target_->LineTo(b.x, b.y);
}

bool CClipDC::Chord(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) {
    if (!CornersVisible(x1, y1, x2, y2) || !target_) return false;
    const DeviceRect r = ToDeviceRect(x1, y1, x2, y2);
    const DevicePoint a = ToDeviceRadial(x3, y3), b = ToDeviceRadial(x4, y4);
    return target_->Chord(r.left, r.top, r.right, r.bottom, a.x, a.y, b.x, b.y);
}

bool CClipDC::Arc(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) {
    if (!CornersVisible(x1, y1, x2, y2) || !target_) return false;
    const DeviceRect r = ToDeviceRect(x1, y1, x2, y2);
    const DevicePoint a = ToDeviceRadial(x3, y3), b = ToDeviceRadial(x4, y4);
    return target_->Arc(r.left, r.top, r.right, r.bottom, a.x, a.y, b.x, b.y);
}

bool CClipDC::Pie(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) {
    if (!CornersVisible(x1, y1, x2, y2) || !target_) return false;
    const DeviceRect r = ToDeviceRect(x1, y1, x2, y2);
    const DevicePoint a = ToDeviceRadial(x3, y3), b = ToDeviceRadial(x4, y4);
    return target_->Pie(r.left, r.top, r.right, r.bottom, a.x, a.y, b.x, b.y);
}

bool CClipDC::AngleArc(float x, float y, float radius, float startAngle, float sweepAngle) {
    if (!CornersVisible(x - radius, y - radius, x + radius, y + radius) || !target_) return false;
    const DevicePoint c = ToDevice(x, y);
    return target_->AngleArc(c.x, c.y, static_cast<unsigned>(radius), startAngle, sweepAngle);
}

bool CClipDC::ParabolicArc(const CFRect& rect, bool flip, bool leftHalf, bool rightHalf) {
    if (!(leftHalf || rightHalf) || !CornersVisible(rect.minX, rect.minY, rect.maxX, rect.maxY) || !target_)
        return false;
    const DeviceRect r = ToDeviceRect(rect.minX, rect.minY, rect.maxX, rect.maxY);
    const double h = std::abs(r.bottom - r.top);
    const double half = std::abs(r.right - r.left) * 0.5;
    if (half <= 0) return false;
    const double q = (flip ? -h : h) * 0.5;
    const double k = -q / (half * half);
    const double apexX = r.left + half;
    const double apexY = flip ? r.top - h * 0.5 : r.bottom + h * 0.5;
    const DevicePoint saved = target_->GetCurrentPosition();
    const int from = static_cast<int>(leftHalf ? -half : 0.0);
    const double to = rightHalf ? half : 0.0;
    bool first = true;
    for (int t = from; t <= to; ++t) {
        const int px = static_cast<int>(t + apexX);
        const int py = static_cast<int>(k * t * t - q + 0.5 + apexY);
        if (first) target_->MoveTo(px, py);
        else target_->LineTo(px, py);
        first = false;
    }
    target_->MoveTo(saved.x, saved.y);
    return true;
}

bool CClipDC::Ellipse(float x1, float y1, float x2, float y2) {
    if (!CornersVisible(x1, y1, x2, y2) || !target_) return false;
    const DeviceRect r = ToDeviceRect(x1, y1, x2, y2);
    return target_->Ellipse(r.left, r.top, r.right, r.bottom);
}

bool CClipDC::Rectangle(float x1, float y1, float x2, float y2) {
    if (!CornersVisible(x1, y1, x2, y2) || !target_) return false;
    const DeviceRect r = ToDeviceRect(x1, y1, x2, y2);
    return target_->Rectangle(r.left, r.top, r.right, r.bottom);
}

bool CClipDC::RoundRect(float x1, float y1, float x2, float y2, float ew, float eh) {
    if (!CornersVisible(x1, y1, x2, y2) || !target_) return false;
    const DeviceRect r = ToDeviceRect(x1, y1, x2, y2);
    return target_->RoundRect(r.left, r.top, r.right, r.bottom, Trunc(ew), Trunc(eh));
}

bool CClipDC::Polygon(const CFPoint* points, int count) {
    if (count <= 0 || !target_) return false;
    std::vector<CFPoint> in(points, points + count), clipped;
    if (!ClipPolygon(in, clipped)) return false;
    std::vector<DevicePoint> device;
    device.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) device.push_back(ToDevice(points[i].x, points[i].y));
    return target_->Polygon(device);
}

bool CClipDC::PolygonClipped(const CFPoint* points, int count) {
    if (count <= 0) return false;
    std::vector<CFPoint> in(points, points + count), clipped;
    if (!ClipPolygon(in, clipped)) return false;
    if (!target_) return true;
    std::vector<DevicePoint> device;
    for (const CFPoint& p : clipped) device.push_back(ToDevice(p.x, p.y));
    return target_->Polygon(device);
}

bool CClipDC::TextOut(float x, float y, const std::string& text) {
    const DeviceSize size = GetTextExtent(text);
    const float testY = font_.escapement == 900 ? y - static_cast<float>(size.cx) : y;
    if (!PtInClip(x, testY) && !IsRectVisible(CFRect(x, y, x + size.cx, y + size.cy))) return false;
    if (!target_) return false;
    const DevicePoint p = ToDevice(x, y);
    return target_->TextOut(p.x, p.y, text);
}

int CClipDC::DrawText(const std::string& text, CFRect* rect, unsigned format) {
    if (!rect) return 0;
    DeviceRect r = ToDeviceRect(rect->minX, rect->minY, rect->maxX, rect->maxY);
    if (format & DT_CALCRECT) {
        if (target_) return target_->DrawText(text, r, format);
        RecordingMeasure fallback;
        TextMeasure& m = measure_ ? *measure_ : fallback;
        return (format & DT_WORDBREAK) ? m.WrappedHeight(font_, text, r.right - r.left) : m.TextExtent(font_, text).cy;
    }
    if (!CornersVisible(rect->minX, rect->minY, rect->maxX, rect->maxY) || !target_) return 0;
    return target_->DrawText(text, r, format);
}

COLORREF CClipDC::SetPixel(float x, float y, COLORREF colour) {
    if (!target_) return 0;
    const DevicePoint p = ToDevice(x, y);
    return target_->SetPixel(p.x, p.y, colour);
}

void CClipDC::FillRect(const CFRect& rect, COLORREF colour) {
    if (!CornersVisible(rect.minX, rect.minY, rect.maxX, rect.maxY) || !target_) return;
    target_->FillRect(ToDeviceRect(rect.minX, rect.minY, rect.maxX, rect.maxY), colour);
}

void CClipDC::DrawImage(const CFRect& dest, const DeviceImage& image) {
    if (!CornersVisible(dest.minX, dest.minY, dest.maxX, dest.maxY) || !target_) return;
    target_->DrawImage(ToDeviceRect(dest.minX, dest.minY, dest.maxX, dest.maxY), image);
}
