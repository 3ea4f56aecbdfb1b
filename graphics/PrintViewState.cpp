#include "graphics/PrintViewState.h"

#include "graphics/Glyph.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "graphics/RecordingTarget.h"
#include "graphics/ReportSettings.h"
#include "reports/HeaderFooter.h"

namespace {

// The screen resolution found first, for views that have not painted yet.
int g_sharedScreenDpiX = 0;
int g_sharedScreenDpiY = 0;

}  // namespace

HeadlessViewWindow::HeadlessViewWindow(int w, int h) : width(w), height(h) {}

DrawTarget& HeadlessViewWindow::MeasureTarget() {
    if (!measure_) measure_ = std::make_unique<RecordingTarget>(RecordingTarget::Screen(width, height));
    return *measure_;
}

PrintViewState::PrintViewState(PrintViewWindow* window) : window_(window) {
    ResetView();
    scrollX_ = scrollY_ = -1;
}

// ---------------------------------------------------------------- scrolling

void PrintViewState::SetVirtualSize(int cx, int cy, int lineX, int lineY) {
    docWidth_ = cx;
    docHeight_ = cy;
    maxScrollX_ = cx;
    maxScrollY_ = cy;
    lineX_ = lineX;
    lineY_ = lineY;
    UpdateScrollBars();
}

void PrintViewState::UpdateScrollBars() {
    if (updatingBars_) return;
    updatingBars_ = true;
    auto axis = [](int doc, int client, int& pos, int& max) {
        if (client < doc) {
            max = doc - client + 1;
            if (pos > max) pos = max;
            if (pos < 0) pos = 0;
        } else {
            pos = 0;
            max = doc;
        }
    };
    axis(docWidth_, window_->ClientWidth(), scrollX_, maxScrollX_);
    axis(docHeight_, window_->ClientHeight(), scrollY_, maxScrollY_);
    window_->ScrollBarsChanged();
    updatingBars_ = false;
}

bool PrintViewState::IsBarEnabled(Bar bar) const {
    return bar == kHorz ? window_->ClientWidth() < docWidth_ : window_->ClientHeight() < docHeight_;
}

void PrintViewState::ScrollTo(Bar bar, int pos, bool redraw) {
    int& current = bar == kHorz ? scrollX_ : scrollY_;
    const int max = bar == kHorz ? maxScrollX_ : maxScrollY_;
    const int next = std::clamp(pos, 0, std::max(0, max));
    if (next != current) {
        current = next;
        window_->InvalidateAll();
    }
    window_->ScrollBarsChanged();
}

void PrintViewState::SetScrollX(int x) { ScrollTo(kHorz, x, true); }

void PrintViewState::ScrollToPosition(int x, int y) {
    const int oldX = scrollX_, oldY = scrollY_;
    if (docWidth_ > window_->ClientWidth()) ScrollTo(kHorz, x, true);
    if (docHeight_ > window_->ClientHeight()) ScrollTo(kVert, y, true);
    if (oldX != scrollX_ || oldY != scrollY_) window_->InvalidateAll();
}

bool PrintViewState::IsDocPointVisible(const DevicePoint& p) const {
    const DevicePoint c = DocToClient(p.x, p.y);
    return c.x >= 0 && c.y >= 0 && c.x < window_->ClientWidth() && c.y < window_->ClientHeight();
}

CFRect PrintViewState::GetVisibleDocRect() const {
    const float x = static_cast<float>(std::max(0, scrollX_)), y = static_cast<float>(std::max(0, scrollY_));
    return CFRect(x, y, x + window_->ClientWidth(), y + window_->ClientHeight());
}

void PrintViewState::DoScroll(Bar bar, int code, int thumbPos) {
    const bool h = bar == kHorz;
    const int client = h ? window_->ClientWidth() : window_->ClientHeight();
    if ((h ? docWidth_ : docHeight_) <= client) return;
    const int pos = h ? scrollX_ : scrollY_;
    const int line = h ? lineX_ : lineY_;
    int target = pos;
    switch (code) {
    case kLineUp: target = pos - line; break;
    case kLineDown: target = pos + line; break;
    case kPageUp: target = pos - client; break;
    case kPageDown: target = pos + client; break;
    case kThumbTrack:
        if (!ReportSettings().IsRealTimeScrolling()) return;
        target = thumbPos;
        break;
    case kThumbPosition: target = thumbPos; break;
    case kTop: target = 0; break;
    case kBottom: target = h ? maxScrollX_ : maxScrollY_; break;
    default: return;
    }
    ScrollTo(bar, target, true);
}

void PrintViewState::DoHScroll(int code, int thumbPos) { DoScroll(kHorz, code, thumbPos); }

void PrintViewState::DoVScroll(int code, int thumbPos) { DoScroll(kVert, code, thumbPos); }

void PrintViewState::OnKeyDown(Key key) {
    switch (key) {
    case kKeyPageUp: DoVScroll(kPageUp, 0); break;
    case kKeyPageDown: DoVScroll(kPageDown, 0); break;
    case kKeyEnd: DoVScroll(kBottom, 0); break;
    case kKeyHome: DoVScroll(kTop, 0); break;
    case kKeyLeft: DoHScroll(kLineUp, 0); break;
    case kKeyRight: DoHScroll(kLineDown, 0); break;
    case kKeyUp: DoVScroll(kLineUp, 0); break;
    case kKeyDown: DoVScroll(kLineDown, 0); break;
    }
}

void PrintViewState::OnMouseWheel(int delta) {
    if (window_->ClientHeight() >= docHeight_) return;
    const int notches = delta / 120;
    const int step = std::abs(notches) * lineY_ * 10;
    if (notches < 0) {
        if (scrollY_ == maxScrollY_) return;
        ScrollTo(kVert, scrollY_ + step, true);
    } else if (notches > 0) {
        if (scrollY_ == 0) return;
        ScrollTo(kVert, scrollY_ - step, true);
    }
}

// ---------------------------------------------------------------- identity and zoom

void PrintViewState::ResetView() {
    viewType_ = subId_ = -1;
    ResetMargins(nullptr);
    pageNumber_ = 1;
    zoomX_ = zoomY_ = 1.0f;
    zoomMode_ = itemByItem_ = bandDragging_ = printing_ = headerFooterReady_ = layoutPending_ = false;
    maxPrintedHeight_ = 0;
    screenDpiX_ = screenDpiY_ = printerDpiX_ = printerDpiY_ = 0;
    printerFactorX_ = printerFactorY_ = 0.0f;
    bandStart_ = bandEnd_ = DevicePoint();
    headerRect_ = footerRect_ = DeviceRect();
    SetScrollSizes(5, 5);
}

bool PrintViewState::IsZoomMode(bool zoomedIn) const {
    if (!zoomedIn) return zoomMode_;
    return zoomMode_ && zoomX_ > 1.0f && zoomY_ > 1.0f;
}

void PrintViewState::ToggleZoomToSelection() {
    if (zoomMode_) {
        zoomX_ = zoomY_ = 1.0f;
        itemByItem_ = false;
        ScrollToPosition(0, 0);
    }
    zoomMode_ = !zoomMode_;
    window_->InvalidateAll();
}

void PrintViewState::ToggleItemByItem() {
    zoomX_ = zoomY_ = 1.0f;
    itemByItem_ = !itemByItem_;
    if (zoomMode_) {
        zoomMode_ = false;
        ScrollToPosition(0, 0);
    }
    window_->InvalidateAll();
}

void PrintViewState::OnLButtonDown(const DevicePoint& p) {
    if (!zoomMode_ || zoomX_ != 1.0f || zoomY_ != 1.0f) return;
    bandStart_ = bandEnd_ = p;
    bandDragging_ = true;
}

void PrintViewState::OnMouseMove(const DevicePoint& p, bool leftOnly) {
    if (leftOnly && bandDragging_ && zoomMode_ && zoomX_ <= 1.0f && zoomY_ <= 1.0f && !layoutPending_) {
        bandEnd_ = p;
        window_->InvalidateAll();
    }
}

void PrintViewState::OnLButtonUp(const DevicePoint& p) {
    if (zoomMode_ && zoomX_ == 1.0f && zoomY_ == 1.0f && bandDragging_) {
        bandEnd_ = p;
        const int w = std::abs(p.x - bandStart_.x), h = std::abs(p.y - bandStart_.y);
        if (w > 40 && h > 15) {
            const int cw = window_->ClientWidth(), ch = window_->ClientHeight();
            const int minX = std::min(bandStart_.x, bandEnd_.x), minY = std::min(bandStart_.y, bandEnd_.y);
            int newX, newY;
            float zoom;
            if (static_cast<float>(cw) / ch > static_cast<float>(w) / h) {
                zoom = static_cast<float>(ch) / h;
                newY = CMyUtil::Round(minY * zoom);
                newX = CMyUtil::Round(minX * zoom - ((cw - w) / 2) / zoom);
            } else {
                zoom = static_cast<float>(cw) / w;
                newX = CMyUtil::Round(minX * zoom);
                newY = CMyUtil::Round(minY * zoom - ((ch - h) / 2) / zoom);
            }
            zoomX_ = zoomY_ = zoom;
            SetScrollSizes(CMyUtil::Round(docWidth_ * zoomX_), CMyUtil::Round(docHeight_ * zoomY_), 20, 20);
            window_->InvalidateAll();
            ScrollToPosition(newX, newY);
        }
    }
    bandDragging_ = false;
}

bool PrintViewState::GetBandRect(DeviceRect* out) const {
    if (!bandDragging_ || layoutPending_ || (bandEnd_.x == bandStart_.x && bandEnd_.y == bandStart_.y)) return false;
    if (out) {
        out->left = std::min(bandStart_.x, bandEnd_.x);
        out->right = std::max(bandStart_.x, bandEnd_.x);
        out->top = std::min(bandStart_.y, bandEnd_.y);
        out->bottom = std::max(bandStart_.y, bandEnd_.y);
    }
    return true;
}

void PrintViewState::SetRoot(CGlyph* root) {
    root_ = root;
    if (root) root->OnUnitsChanged();
}

void PrintViewState::OnMouseLeave() {
    if (bandDragging_) OnLButtonUp(bandEnd_);
}

// ---------------------------------------------------------------- scale

LogFont PrintViewState::GetScaledLogFont(const LogFont& font) const {
    LogFont f = font;
    if (printing_) {
        f.height = CMyUtil::Round(f.height * printerFactorY_);
        f.width = CMyUtil::Round(f.width * printerFactorX_);
    }
    return f;
}

int PrintViewState::GetPrintLineWidth(const CClipDC& dc) const {
    const int setting = ReportSettings().GetPrintLineThickness();
    if (!printing_ || setting <= 0) return 0;
    const int divisor = setting == 1 ? 1000 : setting == 2 ? 500 : 250;
    int w = dc.GetDeviceCaps().horzRes / divisor;
    if (w % 2 == 0) ++w;
    return w;
}

int PrintViewState::GetScreenDpiX() const {
    if (screenDpiX_ > 0) return screenDpiX_;
    if (g_sharedScreenDpiX > 0) return g_sharedScreenDpiX;
    return window_->ScreenDpiX();
}

int PrintViewState::GetScreenDpiY() const {
    if (screenDpiY_ > 0) return screenDpiY_;
    if (g_sharedScreenDpiY > 0) return g_sharedScreenDpiY;
    return window_->ScreenDpiY();
}

void PrintViewState::OnPrepareDC(const DrawTarget& dc, bool printing) {
    const DeviceCaps caps = dc.GetDeviceCaps();
    if (printing) {
        printerDpiX_ = caps.dpiX;
        printerDpiY_ = caps.dpiY;
        if (screenDpiX_ <= 0 || screenDpiY_ <= 0) {
            screenDpiX_ = GetScreenDpiX();
            screenDpiY_ = GetScreenDpiY();
        }
        printerFactorX_ = screenDpiX_ > 0 ? static_cast<float>(printerDpiX_) / screenDpiX_ : 1.0f;
        printerFactorY_ = screenDpiY_ > 0 ? static_cast<float>(printerDpiY_) / screenDpiY_ : 1.0f;
        return;
    }
    if (screenDpiX_ <= 0 || screenDpiY_ <= 0) {
        screenDpiX_ = caps.dpiX;
        screenDpiY_ = caps.dpiY;
        if (g_sharedScreenDpiX <= 0) g_sharedScreenDpiX = screenDpiX_;
        if (g_sharedScreenDpiY <= 0) g_sharedScreenDpiY = screenDpiY_;
    }
}

// ---------------------------------------------------------------- margins

PrinterPageInfo PrintViewState::GetPrinterPage() const {
    if (!(printing_ && hasJobDevice_)) return CMyUtil::GetPrinterPageInfo(nullptr);
    PrinterPageInfo info;
    const DeviceCaps& c = jobDevice_;
    info.printableWidth = c.horzRes;
    info.printableHeight = c.vertRes;
    info.dpiX = c.dpiX;
    info.dpiY = c.dpiY;
    const double mmX = 25.4 / std::max(1, c.dpiX), mmY = 25.4 / std::max(1, c.dpiY);
    info.pageWidth = static_cast<float>(c.physicalWidth * mmX);
    info.pageHeight = static_cast<float>(c.physicalHeight * mmY);
    info.marginLeft = static_cast<float>(c.offsetX * mmX);
    info.marginTop = static_cast<float>(c.offsetY * mmY);
    info.marginRight = static_cast<float>((c.physicalWidth - c.offsetX - c.horzRes) * mmX);
    info.marginBottom = static_cast<float>((c.physicalHeight - c.offsetY - c.vertRes) * mmY);
    return info;
}

void PrintViewState::SetJobDevice(const DeviceCaps* caps) {
    hasJobDevice_ = caps != nullptr;
    if (caps) jobDevice_ = *caps;
}

void PrintViewState::ResetMargins(DrawTarget* dc) {
    if (!dc) {
        std::fill(std::begin(margins_), std::end(margins_), 0);
        return;
    }
    const PrinterPageInfo page = GetPrinterPage();
    const float pxPerMmX = std::trunc(page.dpiX / 25.4f), pxPerMmY = std::trunc(page.dpiY / 25.4f);
    const float physical[4] = {page.marginLeft, page.marginTop, page.marginRight, page.marginBottom};
    ReportSettingsPort& settings = ReportSettings();
    float d[4];
    for (int side = 0; side < 4; ++side) {
        d[side] = settings.GetMargin(side) - physical[side];
        if (d[side] <= 0) {
            settings.RaiseMarginsToPrinter();
            d[side] = settings.GetMargin(side) - physical[side];
        }
    }
    float px[4];
    for (int side = 0; side < 4; ++side) px[side] = std::trunc((side % 2 == 0 ? pxPerMmX : pxPerMmY) * d[side]);
    const DeviceCaps caps = dc->GetDeviceCaps();
    CClipDC clip(dc, 0, 0, static_cast<float>(caps.horzRes), static_cast<float>(caps.vertRes));
    const DeviceRect header = CReportHeaderFooter::DrawReportHeader(
        true, clip, 1, 1, GetPrinterFactorY(), DeviceRect{0, 0, caps.horzRes, -1}, false);
    const DeviceRect footer = CReportHeaderFooter::DrawReportFooter(
        true, clip, 1, 1, GetPrinterFactorY(), DeviceRect{0, -1, caps.horzRes, caps.vertRes}, false);
    px[1] += static_cast<float>(header.bottom - header.top);
    px[3] += static_cast<float>(footer.bottom - footer.top);
    const int sx = GetScreenDpiX(), sy = GetScreenDpiY();
    if (sx <= 0 && sy <= 0) CMyUtil::WriteDumpFile("m_screenCapX<=0 && m_screenCapY<=0");
    const float fx = sx > 0 ? static_cast<float>(caps.dpiX) / sx : 1.0f;
    const float fy = sy > 0 ? static_cast<float>(caps.dpiY) / sy : 1.0f;
    margins_[0] = static_cast<int>(px[0] / fx);
    margins_[2] = static_cast<int>(px[2] / fx);
    margins_[1] = static_cast<int>(px[1] / fy);
    margins_[3] = static_cast<int>(px[3] / fy);
    if (std::any_of(std::begin(margins_), std::end(margins_), [](int m) { return m < 0; }))
        CMyUtil::WriteDumpFile("ResetMargins: margin < 0");
}

void PrintViewState::SetMargin(int left, int top, int right, int bottom) {
    const int given[4] = {left, top, right, bottom};
    for (int side = 0; side < 4; ++side)
        if (given[side] >= 0) margins_[side] = given[side];
    if (std::any_of(std::begin(margins_), std::end(margins_), [](int m) { return m < 0; }))
        CMyUtil::WriteDumpFile("SetMargin: margin < 0");
}

int PrintViewState::GetMarginPixels(int side) const {
    if (side == 0 || side == 2) return CMyUtil::Round(GetScaleX() * margins_[side]);
    if (side == 1 || side == 3) return CMyUtil::Round(GetScaleY() * margins_[side]);
    return 0;
}

// ---------------------------------------------------------------- pages

int PrintViewState::GetPageOfY(const CClipDC& dc, int y) const {
    if (!printing_) return 0;
    const int h = dc.GetDeviceCaps().vertRes;
    if (h <= 0) return 0;
    const int v = y + CMyUtil::Round(printerFactorY_ * margins_[3]);
    return v >= 0 ? (v + h - 1) / h : v / h;
}

bool PrintViewState::IsSkipToNextPage(const CClipDC& dc, DevicePoint* pt, int height) {
    if (!dc.IsPrinting() || !dc.IsDeviceDC() || !pt) return false;
    const int h = dc.GetDeviceCaps().vertRes;
    const int limit = pageNumber_ * h - CMyUtil::Round(margins_[3] * GetPrinterFactorX());
    if (pt->y + height <= limit) return false;
    const int newY = pageNumber_ * h + GetMarginPixels(1);
    if (newY <= pt->y) CMyUtil::WriteDumpFile("IsSkipToNextPage: currPt.y <= oldY");
    pt->y = newY;
    ++pageNumber_;
    return true;
}

bool PrintViewState::SkipPageMargins(const CClipDC& dc, int* y) {
    if (!printing_ || !y) return false;
    pageNumber_ = GetPageOfY(dc, *y);
    const int h = dc.GetDeviceCaps().vertRes;
    const int top = (pageNumber_ - 1) * h;
    const int contentTop = top + GetMarginPixels(1);
    const int bottomMargin = GetMarginPixels(3);
    if ((top <= *y && *y < contentTop) || (top - bottomMargin < *y && *y < top)) {
        *y = contentTop;
        return true;
    }
    if (pageNumber_ * h - bottomMargin <= *y && *y < pageNumber_ * h) {
        *y = pageNumber_ * h + GetMarginPixels(1);
        ++pageNumber_;
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- printing

void PrintViewState::BeginPrintLayout(DrawTarget& dc) {
    printing_ = true;
    if (std::all_of(std::begin(margins_), std::end(margins_), [](int m) { return m == 0; })) ResetMargins(&dc);
    if (!headerFooterReady_) {
        SetupHeaderFooter(dc);
        headerFooterReady_ = true;
    }
    zoomX_ = zoomY_ = 1.0f;
    zoomMode_ = false;
    itemByItem_ = false;
}

void PrintViewState::GetPageHeaderFooterRects(DrawTarget& dc, DeviceRect* header, DeviceRect* footer,
                                              float fontScale) {
    *header = *footer = DeviceRect{-1, -1, -1, -1};
    const PrinterPageInfo page = GetPrinterPage();
    const float pxPerMmX = std::trunc(page.dpiX / 25.4f), pxPerMmY = std::trunc(page.dpiY / 25.4f);
    ReportSettingsPort& s = ReportSettings();
    const int left = static_cast<int>(pxPerMmX * (s.GetMargin(0) - page.marginLeft));
    const int right = static_cast<int>(page.printableWidth - pxPerMmX * (s.GetMargin(2) - page.marginRight));
    const int top = static_cast<int>(pxPerMmY * (s.GetMargin(1) - page.marginTop));
    const int bottom = static_cast<int>(page.printableHeight - pxPerMmY * (s.GetMargin(3) - page.marginBottom));
    const DeviceCaps caps = dc.GetDeviceCaps();
    CClipDC clip(&dc, 0, 0, static_cast<float>(caps.horzRes), static_cast<float>(caps.vertRes));
    *header = CReportHeaderFooter::DrawReportHeader(true, clip, 1, 1, fontScale, DeviceRect{left, top, right, -1},
                                                    false);
    *footer = CReportHeaderFooter::DrawReportFooter(true, clip, 1, 1, fontScale,
                                                    DeviceRect{left, -1, right, bottom}, false);
}

void PrintViewState::SetupHeaderFooter(DrawTarget& dc) {
    const LogFont old = dc.GetFont();
    dc.SelectFont(CFontProvider::CreateOutputFont(true, GetScaleY(), 0, false));
    DeviceRect header, footer;
    GetPageHeaderFooterRects(dc, &header, &footer, GetPrinterFactorY());
    const float s = GetScaleY();
    const int h = dc.GetDeviceCaps().vertRes;
    SetMargin(-1, static_cast<int>(header.bottom / s + 5), -1, static_cast<int>((h - footer.top) / s + 5));
    headerRect_ = header;
    footerRect_ = footer;
    dc.SelectFont(old);
}

void PrintViewState::EndPrinting() {
    printing_ = false;
    headerFooterReady_ = false;
    ResetMargins(nullptr);
    SetJobDevice(nullptr);
}
