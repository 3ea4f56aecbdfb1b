// The state and arithmetic of a printable view, apart from its window: the
// scrolling of a virtual document larger than the window, the view's
// identity, its zoom by rubber band, the factors that turn layout units
// into screen or printer pixels, the page margins of printed output, the
// page-break tests of glyphs and tables, and the header and footer bands of
// a print job. The window side's scroll-area widget owns one and forwards
// its paint, resize, key, wheel and mouse events; the tests lay glyph trees
// out on one with a headless window.
//
// Layout units are screen pixels at zoom 1; on the screen a length L
// becomes L x zoom device units, while printing L x the printer factor
// (printer resolution over screen resolution; zoom is 1 while printing).
#pragma once

#include <memory>
#include <string>

#include "foundation/MyUtil.h"
#include "graphics/ClipDC.h"
#include "graphics/DrawTarget.h"

class CGlyph;

// What the view state asks of the window it belongs to.
class PrintViewWindow {
public:
    virtual ~PrintViewWindow() = default;
    // False while the window is not made yet (character sizes are then 0).
    virtual bool HasWindow() const { return true; }
    virtual int ClientWidth() const = 0;
    virtual int ClientHeight() const = 0;
    // The screen's logical pixels per inch.
    virtual int ScreenDpiX() const { return 96; }
    virtual int ScreenDpiY() const { return 96; }
    // A device to measure on, as a client device context of the window.
    virtual DrawTarget& MeasureTarget() = 0;
    virtual void InvalidateAll() {}
    // A rectangle in document coordinates.
    virtual void InvalidateDocRect(const DeviceRect& r) {}
    // The scroll bars follow the state (ranges, positions, enabling).
    virtual void ScrollBarsChanged() {}
    virtual bool IsCtrlDown() const { return false; }
    // The status-bar text of the print job ("Page 2/5").
    virtual void SetStatusText(const std::string& text) {}
};

// A window without a screen: a client area of a given size, measured by a
// recording device.
class HeadlessViewWindow : public PrintViewWindow {
public:
    HeadlessViewWindow(int width = 800, int height = 600);
    int width, height;
    bool hasWindow = true;
    bool ctrlDown = false;
    int invalidations = 0;
    std::string status;
    bool HasWindow() const override { return hasWindow; }
    int ClientWidth() const override { return width; }
    int ClientHeight() const override { return height; }
    DrawTarget& MeasureTarget() override;
    void InvalidateAll() override { ++invalidations; }
    void InvalidateDocRect(const DeviceRect&) override { ++invalidations; }
    bool IsCtrlDown() const override { return ctrlDown; }
    void SetStatusText(const std::string& text) override { status = text; }

private:
    std::unique_ptr<DrawTarget> measure_;
};

class PrintViewState {
public:
    enum Bar { kHorz = 0, kVert = 1 };
    // Scroll requests of the bars and keys.
    enum ScrollCode { kLineUp = 0, kLineDown, kPageUp, kPageDown, kThumbPosition, kThumbTrack, kTop, kBottom };
    enum Key { kKeyPageUp, kKeyPageDown, kKeyEnd, kKeyHome, kKeyLeft, kKeyRight, kKeyUp, kKeyDown };

    explicit PrintViewState(PrintViewWindow* window);
    virtual ~PrintViewState() = default;
    PrintViewWindow& Window() const { return *window_; }

    // ------------------------------------------------------------ scrolling (document pixels)
    void SetVirtualSize(int cx, int cy, int lineX, int lineY);
    void SetScrollSizes(int cx, int cy) { SetVirtualSize(cx, cy, 20, 20); }
    void SetScrollSizes(int cx, int cy, int lineX, int lineY) { SetVirtualSize(cx, cy, lineX, lineY); }
    // Recomputes the maximum positions from the client size.
    void UpdateScrollBars();
    void ScrollTo(Bar bar, int pos, bool redraw = true);
    void SetScrollX(int x);
    void SetScrollY(int y) { ScrollTo(kVert, y, true); }
    void ScrollToPosition(int x, int y);
    int GetScrollX() const { return scrollX_; }
    int GetScrollY() const { return scrollY_; }
    int GetMaxScrollX() const { return maxScrollX_; }
    int GetMaxScrollY() const { return maxScrollY_; }
    int GetDocWidth() const { return docWidth_; }
    int GetDocHeight() const { return docHeight_; }
    int GetLineX() const { return lineX_; }
    int GetLineY() const { return lineY_; }
    // Whether a bar scrolls (the document is larger than the client area).
    bool IsBarEnabled(Bar bar) const;
    int GetClientWidth() const { return window_->ClientWidth(); }
    int GetClientHeight() const { return window_->ClientHeight(); }
    DevicePoint DocToClient(int x, int y) const { return {x - scrollX_, y - scrollY_}; }
    DevicePoint ClientToDoc(int x, int y) const { return {x + scrollX_, y + scrollY_}; }
    void InvalidateDocRect(const DeviceRect& r) { window_->InvalidateDocRect(r); }
    bool IsDocPointVisible(const DevicePoint& p) const;
    // The visible part of the document.
    CFRect GetVisibleDocRect() const;
    virtual void DoHScroll(int code, int thumbPos);
    virtual void DoVScroll(int code, int thumbPos);
    // The scroll of one bar by a request of the bars and keys.
    void DoScroll(Bar bar, int code, int thumbPos);
    void OnKeyDown(Key key);
    // The wheel's delta (120 per notch, positive away from the user).
    void OnMouseWheel(int delta);
    void OnSize() { UpdateScrollBars(); }

    // ------------------------------------------------------------ identity and zoom
    int GetViewType() const { return viewType_; }
    void SetViewType(int id) { viewType_ = id; }
    int GetSubId() const { return subId_; }
    void SetSubId(int id) { subId_ = id; }
    virtual void ResetView();
    float GetZoomX() const { return zoomX_; }
    float GetZoomY() const { return zoomY_; }
    bool IsItemByItem() const { return itemByItem_; }
    bool IsZoomMode(bool zoomedIn) const;
    virtual void ToggleZoomToSelection();
    virtual void ToggleItemByItem();
    // The zoom band, in document coordinates.
    void OnLButtonDown(const DevicePoint& docPoint);
    void OnMouseMove(const DevicePoint& docPoint, bool leftOnly);
    void OnLButtonUp(const DevicePoint& docPoint);
    void OnMouseLeave();
    bool IsBandDragging() const { return bandDragging_; }
    // The band being dragged, in document coordinates; false when none is
    // to be drawn (not dragging, not moved yet, or a layout pending).
    bool GetBandRect(DeviceRect* out) const;
    void SetLayoutPending(bool on) { layoutPending_ = on; }

    // ------------------------------------------------------------ scale
    float GetPrinterFactorX() const { return printing_ && printerFactorX_ > 0 ? printerFactorX_ : 1.0f; }
    float GetPrinterFactorY() const { return printing_ && printerFactorY_ > 0 ? printerFactorY_ : 1.0f; }
    float GetScaleX() const { return zoomX_ * GetPrinterFactorX(); }
    float GetScaleY() const { return zoomY_ * GetPrinterFactorY(); }
    // The font with its height and width scaled by the printer factors
    // while printing.
    LogFont GetScaledLogFont(const LogFont& font) const;
    // The pen width of printed lines from the print line thickness setting.
    int GetPrintLineWidth(const CClipDC& dc) const;
    // Reads the device's resolution: the printer factors while printing,
    // the screen resolution otherwise.
    void OnPrepareDC(const DrawTarget& dc, bool printing);
    int GetScreenDpiX() const;
    int GetScreenDpiY() const;

    // ------------------------------------------------------------ margins (layout units)
    // All 0 without a device; otherwise from the page margin settings, the
    // device's unprintable edges and the header and footer bands.
    void ResetMargins(DrawTarget* dc);
    void SetMargin(int left, int top, int right, int bottom);
    int GetMargin(int side) const { return side >= 0 && side < 4 ? margins_[side] : 0; }
    int GetMarginPixels(int side) const;

    // ------------------------------------------------------------ pages (inert unless printing)
    int GetPageNumber() const { return pageNumber_; }
    void SetPageNumber(int page) { pageNumber_ = page; }
    void ResetPageNumber() { pageNumber_ = 1; }
    int GetPageOfY(const CClipDC& dc, int y) const;
    // True when an object of the height at pt must start on the next page;
    // pt->y has then been moved there and the page number counts on.
    bool IsSkipToNextPage(const CClipDC& dc, DevicePoint* pt, int height);
    bool SkipPageMargins(const CClipDC& dc, int* y);

    // ------------------------------------------------------------ printing
    bool IsPrinting() const { return printing_; }
    void SetPrinting(bool on) { printing_ = on; }
    // The first page of a job: margins, header and footer bands, zoom 1.
    void BeginPrintLayout(DrawTarget& dc);
    void SetupHeaderFooter(DrawTarget& dc);
    // The header and footer bands of the page in device pixels.
    void GetPageHeaderFooterRects(DrawTarget& dc, DeviceRect* header, DeviceRect* footer, float fontScale);
    const DeviceRect& GetHeaderRect() const { return headerRect_; }
    const DeviceRect& GetFooterRect() const { return footerRect_; }
    void EndPrinting();
    int GetMaxPrintedHeight() const { return maxPrintedHeight_; }
    void NotePrintedHeight(int h) { maxPrintedHeight_ = std::max(maxPrintedHeight_, h); }
    const DeviceRect& GetPageRect() const { return pageRect_; }
    void SetPageRect(const DeviceRect& r) { pageRect_ = r; }
    // The printer page: the job's device while printing, else the default
    // printer's page.
    PrinterPageInfo GetPrinterPage() const;
    void SetJobDevice(const DeviceCaps* caps);

    // The warning of a print job (a text cut to fit the page); shown when
    // the job ends.
    void SetWarningText(const std::string& text) { warning_ = text; }
    const std::string& GetWarningText() const { return warning_; }

    // ------------------------------------------------------------ the glyph tree
    // The root glyph the view shows (not owned here).
    CGlyph* GetRoot() const { return root_; }
    // The tree shown (not owned); it takes the units of the unit system in
    // use.
    void SetRoot(CGlyph* root);

private:
    PrintViewWindow* window_;
    // scrolling
    int scrollX_ = -1, scrollY_ = -1;
    int maxScrollX_ = 0, maxScrollY_ = 0;
    int docWidth_ = 0, docHeight_ = 0;
    int lineX_ = 0, lineY_ = 0;
    bool updatingBars_ = false;
    // print base
    DevicePoint bandStart_, bandEnd_;
    int screenDpiX_ = 0, screenDpiY_ = 0;
    int printerDpiX_ = 0, printerDpiY_ = 0;
    float zoomX_ = 1.0f, zoomY_ = 1.0f;
    float printerFactorX_ = 0.0f, printerFactorY_ = 0.0f;
    int pageNumber_ = 1;
    bool zoomMode_ = false;
    int margins_[4] = {0, 0, 0, 0};
    bool itemByItem_ = false;
    int maxPrintedHeight_ = 0;
    int viewType_ = -1;
    int subId_ = -1;
    bool bandDragging_ = false;
    DeviceRect pageRect_;
    bool printing_ = false;
    bool headerFooterReady_ = false;
    DeviceRect headerRect_, footerRect_;
    bool layoutPending_ = false;
    bool hasJobDevice_ = false;
    DeviceCaps jobDevice_;
    CGlyph* root_ = nullptr;
    std::string warning_;
};
