// The drawing device of the window side: one QPainter, on a widget, a
// QPrinter, a QPdfWriter or an image. Pens, brushes and fonts are made on
// selection; GDI-style arcs take their angles from the radial points; a
// negative font height is the character height in device pixels; an
// escapement turns the text about its anchor.
#pragma once

#include <QFont>
#include <QPainter>

#include "graphics/DrawTarget.h"

class QPaintDevice;

// Text metrics of a font at a device's resolution, for the file writers
// and the layout of views that have no painter at hand.
class QtTextMeasure : public TextMeasure {
public:
    explicit QtTextMeasure(QPaintDevice* device = nullptr) : device_(device) {}
    DeviceSize TextExtent(const LogFont& font, const std::string& text) override;
    int WrappedHeight(const LogFont& font, const std::string& text, int width) override;

private:
    QPaintDevice* device_;
};

class QtPainterTarget : public DrawTarget {
public:
    // caps: the device's description (printers: the printable area and the
    // sheet). The painter must be active on its device.
    QtPainterTarget(QPainter* painter, const DeviceCaps& caps, bool printing);

    // The QFont of a stored font at the device's resolution (a face the
    // system lacks falls back to DejaVu Sans).
    static QFont MakeFont(const LogFont& font, QPaintDevice* device);
    static QColor Colour(COLORREF c) { return QColor(RgbRed(c), RgbGreen(c), RgbBlue(c)); }
    // The description of a widget or image.
    static DeviceCaps CapsOf(QPaintDevice* device);

    void SelectPen(const DrawPen& pen) override;
    void SelectBrush(const DrawBrush& brush) override;
    void SelectFont(const LogFont& font) override;
    void SetTextColour(COLORREF colour) override { textColour_ = colour; }
    void SetBackgroundTransparent(bool transparent) override;
    void SetXorMode(bool on) override;
    void MoveTo(int x, int y) override { pos_ = {x, y}; }
    DevicePoint GetCurrentPosition() const override { return pos_; }
    bool LineTo(int x, int y) override;
    bool Polygon(const std::vector<DevicePoint>& points) override;
    bool Rectangle(int left, int top, int right, int bottom) override;
    bool RoundRect(int left, int top, int right, int bottom, int w, int h) override;
    bool Ellipse(int left, int top, int right, int bottom) override;
    bool Arc(int l, int t, int r, int b, int x3, int y3, int x4, int y4) override;
    bool Chord(int l, int t, int r, int b, int x3, int y3, int x4, int y4) override;
    bool Pie(int l, int t, int r, int b, int x3, int y3, int x4, int y4) override;
    bool AngleArc(int x, int y, unsigned radius, float startAngle, float sweepAngle) override;
    COLORREF SetPixel(int x, int y, COLORREF colour) override;
    void FillRect(const DeviceRect& rect, COLORREF colour) override;
    bool TextOut(int x, int y, const std::string& text) override;
    int DrawText(const std::string& text, DeviceRect& rect, unsigned format) override;
    DeviceSize GetTextExtent(const std::string& text) override;
    void DrawImage(const DeviceRect& dest, const DeviceImage& image) override;
    DeviceCaps GetDeviceCaps() const override { return caps_; }
    bool IsPrinting() const override { return printing_; }
    DeviceRect GetVisibleRect() const override;
    DrawPen GetPen() const override { return pen_; }
    DrawBrush GetBrush() const override { return brush_; }
    LogFont GetFont() const override { return font_; }

    // GDI angles of an arc: the start and span in Qt's sixteenths of a
    // degree (anticlockwise) from the radial points about the centre.
    static void ArcAngles(int l, int t, int r, int b, int x3, int y3, int x4, int y4, int& start16, int& span16);
    // Qt alignment flags of DT_* flags.
    static int AlignmentOf(unsigned format);

private:
    QPainter* p_;
    DeviceCaps caps_;
    bool printing_;
    DrawPen pen_;
    DrawBrush brush_;
    LogFont font_;
    COLORREF textColour_ = 0;
    DevicePoint pos_;
};
