// A device that records every call with its integer arguments and the pen,
// brush and font selected at the time, for the tests of everything that
// draws. Its text metrics are fixed, so that layouts come out exact without
// any font:
//   a character is  h = round(|font height| x 16 / 13)  high (at least 1)
//   and h / 2 wide (at least 1); a text is that width times its characters
//   (UTF-8 sequences count as one character) and one such height high.
// The bold output font (height -13) measures 8 x 16 per character. Word
// wrapping breaks at blanks into lines no wider than the rectangle; each
// line is one height.
#pragma once

#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

#include "graphics/DrawTarget.h"

class RecordingMeasure : public TextMeasure {
public:
    static int CharHeight(const LogFont& font);
    static int CharWidth(const LogFont& font);
    static int CharacterCount(const std::string& text);
    // The lines a text breaks into at the width.
    static std::vector<std::string> WrapLines(const LogFont& font, const std::string& text, int width);
    DeviceSize TextExtent(const LogFont& font, const std::string& text) override;
    int WrappedHeight(const LogFont& font, const std::string& text, int width) override;
};

class RecordingTarget : public DrawTarget {
public:
    struct Call {
        std::string op;          // "MoveTo", "LineTo", "Polygon", "TextOut", "DrawText", ...
        std::vector<int> args;   // the integer arguments in call order
        std::string text;        // text calls
        unsigned format = 0;     // DrawText
        DrawPen pen;
        DrawBrush brush;
        LogFont font;
        COLORREF textColour = 0;
    };

    // A printer page of A4 at 600 dots per inch (the printable area of a
    // sheet with 1/6-inch unprintable edges) or a screen window.
    static DeviceCaps A4At600();
    static DeviceCaps Screen(int width, int height);

    explicit RecordingTarget(const DeviceCaps& caps = Screen(800, 600), bool printing = false);

    // In recording order. A deque: a long recording grows in small blocks
    // the allocator hands round again, instead of in ever larger fresh
    // ones that each cost their pages.
    std::deque<Call> calls;
    // Text calls record only, measuring calls (DT_CALCRECT, extents) too
    // when set.
    bool recordMeasures = false;

    // The calls of one kind; the texts drawn (TextOut and DrawText without
    // DT_CALCRECT), in order.
    std::vector<Call> CallsOf(const std::string& op) const;
    std::vector<std::string> Texts() const;
    void Clear() { calls.clear(); }

    void SelectPen(const DrawPen& pen) override { pen_ = pen; }
    void SelectBrush(const DrawBrush& brush) override { brush_ = brush; }
    void SelectFont(const LogFont& font) override { font_ = font; }
    void SetTextColour(COLORREF colour) override { textColour_ = colour; }
    void SetBackgroundTransparent(bool) override {}
    void MoveTo(int x, int y) override;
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
    DeviceRect GetVisibleRect() const override { return {0, 0, caps_.horzRes, caps_.vertRes}; }
    DrawPen GetPen() const override { return pen_; }
    DrawBrush GetBrush() const override { return brush_; }
    LogFont GetFont() const override { return font_; }

    void SetPrinting(bool on) { printing_ = on; }
    void SetCaps(const DeviceCaps& caps) { caps_ = caps; }

private:
    // Appends a call in place with the selections of the moment.
    Call& Record(const char* op, std::initializer_list<int> args);
    Call& Record(const char* op, std::initializer_list<int> args, const std::string& text, unsigned format = 0);

    DeviceCaps caps_;
    bool printing_;
    DrawPen pen_;
    DrawBrush brush_;
    LogFont font_;
    COLORREF textColour_ = 0;
    DevicePoint pos_;
};
