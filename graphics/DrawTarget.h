// The device a drawing context draws on: the screen, a printer page or a PDF
// page through the window side's painter, or the recorder of the tests. It
// takes integer device coordinates (pixels of the device, y downward) and
// the pen, brush and font selected for the next calls; the clipping context
// (ClipDC.h) decides what reaches it.
//
// Text formats are the flags of the formatted text call (DT_*): the caller's
// rectangle is kept; with DT_CALCRECT nothing is drawn and the rectangle the
// text takes is returned through the rectangle.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "document/ColoredCellList.h"
#include "graphics/FontProvider.h"
#include "xsection/geometry/GeomPrimitives.h"

// Colours are 0x00BBGGRR values, made by MakeRgb (red lowest).
using COLORREF = uint32_t;

constexpr int RgbRed(COLORREF c) { return static_cast<int>(c & 0xFF); }
constexpr int RgbGreen(COLORREF c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int RgbBlue(COLORREF c) { return static_cast<int>((c >> 16) & 0xFF); }

// Formatted text flags.
enum DrawTextFormat : unsigned {
    DT_TOP = 0x0,
    DT_LEFT = 0x0,
    DT_CENTER = 0x1,
    DT_RIGHT = 0x2,
    DT_VCENTER = 0x4,
    DT_BOTTOM = 0x8,
    DT_WORDBREAK = 0x10,
    DT_SINGLELINE = 0x20,
    DT_EXPANDTABS = 0x40,
    DT_NOCLIP = 0x100,
    DT_CALCRECT = 0x400,
    DT_END_ELLIPSIS = 0x8000,
};

// A pen: style, width in device units (0: one pixel, whatever the device)
// and colour.
struct DrawPen {
    enum Style : int { kSolid = 0, kDash = 1, kDot = 2, kNull = 5, kAlternate = 8 };
    int style = kSolid;
    int width = 0;
    COLORREF colour = 0;
    friend bool operator==(const DrawPen&, const DrawPen&) = default;
};

// A brush: a solid colour or hollow (nothing filled).
struct DrawBrush {
    enum Style : int { kSolid = 0, kHollow = 1 };
    int style = kSolid;
    COLORREF colour = MakeRgb(255, 255, 255);
    friend bool operator==(const DrawBrush&, const DrawBrush&) = default;
};

struct DeviceSize {
    int cx = 0;
    int cy = 0;
    friend bool operator==(const DeviceSize&, const DeviceSize&) = default;
};

// What a device tells of itself.
struct DeviceCaps {
    int horzRes = 0;    // printable width in device units (HORZRES)
    int vertRes = 0;    // printable height (VERTRES)
    int dpiX = 96;      // LOGPIXELSX
    int dpiY = 96;      // LOGPIXELSY
    int physicalWidth = 0, physicalHeight = 0;  // the whole sheet
    int offsetX = 0, offsetY = 0;               // of the printable area on the sheet
};

// A checked bitmap handed to a device: 32-bit pixels 0xAARRGGBB, rows top
// down.
struct DeviceImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

// The measures of text in a font, without a device: the recorder's and the
// painter's, and what the drawing-file writer measures with.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual DeviceSize TextExtent(const LogFont& font, const std::string& text) = 0;
    // The height of the text broken at blanks into lines no wider than the
    // width.
    virtual int WrappedHeight(const LogFont& font, const std::string& text, int width) = 0;
};

class DrawTarget {
public:
    virtual ~DrawTarget() = default;

    virtual void SelectPen(const DrawPen& pen) = 0;
    virtual void SelectBrush(const DrawBrush& brush) = 0;
    virtual void SelectFont(const LogFont& font) = 0;
    virtual void SetTextColour(COLORREF colour) = 0;
    // Transparent: text leaves the background as it is.
    virtual void SetBackgroundTransparent(bool transparent) = 0;
    // Raster operation of lines and frames: the XOR-like one of the zoom
    // band when set.
    virtual void SetXorMode(bool on) {}

    virtual void MoveTo(int x, int y) = 0;
    virtual DevicePoint GetCurrentPosition() const = 0;
    virtual bool LineTo(int x, int y) = 0;
    virtual bool Polygon(const std::vector<DevicePoint>& points) = 0;
    virtual bool Rectangle(int left, int top, int right, int bottom) = 0;
    virtual bool RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight) = 0;
    virtual bool Ellipse(int left, int top, int right, int bottom) = 0;
    // The arc of the ellipse in the rectangle from the radial through
    // (x3, y3) anticlockwise to the radial through (x4, y4); a chord closes
    // it with a line, a pie with two radii.
    virtual bool Arc(int left, int top, int right, int bottom, int x3, int y3, int x4, int y4) = 0;
    virtual bool Chord(int left, int top, int right, int bottom, int x3, int y3, int x4, int y4) = 0;
    virtual bool Pie(int left, int top, int right, int bottom, int x3, int y3, int x4, int y4) = 0;
    // A line from the current position to the start of the arc, then the
    // arc; angles in degrees anticlockwise from the x axis.
    virtual bool AngleArc(int x, int y, unsigned radius, float startAngle, float sweepAngle) = 0;
    virtual COLORREF SetPixel(int x, int y, COLORREF colour) = 0;
    virtual void FillRect(const DeviceRect& rect, COLORREF colour) = 0;
    virtual bool TextOut(int x, int y, const std::string& text) = 0;
    // The height of the text drawn (or measured with DT_CALCRECT, which
    // returns the rectangle the text needs through rect).
    virtual int DrawText(const std::string& text, DeviceRect& rect, unsigned format) = 0;
    // The extent of the text in the selected font.
    virtual DeviceSize GetTextExtent(const std::string& text) = 0;
    virtual void DrawImage(const DeviceRect& dest, const DeviceImage& image) = 0;

    virtual DeviceCaps GetDeviceCaps() const = 0;
    virtual bool IsPrinting() const = 0;
    // The device area that can be seen (a window's client area; the page
    // while printing), in device units.
    virtual DeviceRect GetVisibleRect() const = 0;

    // The selections as they stand.
    virtual DrawPen GetPen() const = 0;
    virtual DrawBrush GetBrush() const = 0;
    virtual LogFont GetFont() const = 0;
};
