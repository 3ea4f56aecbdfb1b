// The leaf glyphs of text and pictures: a block of text lines (each with
// its alignment, wrapping and optional font), a user's comment on a light
// yellow box, a picture from a bitmap file (the logo of a title page) and a
// picture from the program's bitmaps.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "graphics/Dib.h"
#include "graphics/Glyph.h"

struct TextGlyphLine {
    std::string text;
    LogFont font;          // in screen units; used when hasFont
    bool hasFont = false;
    int align = 0;         // 0 left, 1 centred, 2 right
    bool singleLine = true;
};

class CTextGlyph : public CGlyph {
public:
    explicit CTextGlyph(PrintViewState* view);

    // A line in the output font (font null) or its own font.
    void AddLine(const std::string& text, int align = 0, bool singleLine = true, const LogFont* font = nullptr);
    // "<label>: <text>"; nothing for an empty text (false).
    bool AddLabelledLine(int labelId, const std::string& text, const LogFont* font = nullptr, int align = 0,
                         bool singleLine = true);
    // The path of the main window's current document; a path above 100
    // characters without a blank is made breakable first. False when empty.
    bool AddDocumentPathLine(const LogFont* font = nullptr, int align = 0, bool singleLine = true);
    // "DRUX  -  Version: 7.0.0.0" (two numbers unless the full version is
    // shown).
    void AddVersionLine(const LogFont* font = nullptr, int align = 0, bool singleLine = true);
    void ClearLines() { lines_.clear(); }
    const std::vector<TextGlyphLine>& GetLines() const { return lines_; }
    // Accepted only for 0.8 <= f <= 5.
    void SetLineSpacing(float f);
    float GetLineSpacing() const { return lineSpacing_; }
    // The height from the lines at the glyph's width.
    void MeasureHeight(CClipDC* dc);

    void GetText(std::string& out) const override;
    bool IsTextSelected() const override { return IsSelected() && IsLeaf(); }
    void WriteXml(Archive& ar, int level) override;
    void Draw(CClipDC* dc, const CPrintInfo* info) override;
    void RecalcLayout(CClipDC* dc, int minWidth) override;
    void GetCharSize(DeviceSize& out, bool scaled) const override;

    // The formats of a line: drawn on one line, or measured and wrapped.
    static unsigned SingleLineFormat(int align);
    static unsigned MeasureFormat(int align);

protected:
    void DrawLines(CClipDC* dc);
    LogFont LineFont(const TextGlyphLine& line) const;

private:
    float lineSpacing_ = 1.5f;
    std::vector<TextGlyphLine> lines_;
};

class CCommentGlyph : public CTextGlyph {
public:
    explicit CCommentGlyph(PrintViewState* view);
    void SetAnchor(int itemId, int depth, const std::vector<int>& path);
    int GetAnchorItemId() const { return anchorItemId_; }
    int GetAnchorDepth() const { return anchorDepth_; }
    std::vector<int> GetAnchorPath() const { return anchorPath_; }
    void Draw(CClipDC* dc, const CPrintInfo* info) override;

private:
    std::vector<int> anchorPath_;
    int anchorItemId_ = -1;
    int anchorDepth_ = -1;
};

// Where the program's own bitmaps come from (the window side's resource
// pictures); headless there are none.
class BitmapResourcePort {
public:
    virtual ~BitmapResourcePort() = default;
    virtual std::optional<DeviceImage> LoadBitmap(int resourceId) = 0;
};
BitmapResourcePort* BitmapResources();
void SetBitmapResources(BitmapResourcePort* port);

// A glyph showing one picture: laid out to the picture's fitted size.
class CPictureGlyph : public CGlyph {
public:
    using CGlyph::CGlyph;
    void RecalcLayout(CClipDC* dc, int minWidth) override;

protected:
    // The glyph's size inside its margins, in device units.
    DeviceRect ContentRect(CClipDC* dc);
};

class CBMPGlyph : public CPictureGlyph {
public:
    explicit CBMPGlyph(PrintViewState* view);
    bool LoadFile(const std::string& path);
    const std::string& GetFileName() const { return fileName_; }
    bool IsLoaded() const { return loaded_; }
    const CDibDoc& GetDib() const { return dib_; }
    void Draw(CClipDC* dc, const CPrintInfo* info) override;

private:
    std::string fileName_;
    CDibDoc dib_;
    bool loaded_ = true;
};

class CResourceBmpGlyph : public CPictureGlyph {
public:
    explicit CResourceBmpGlyph(PrintViewState* view);
    bool LoadResource(int id);
    int GetResourceId() const { return resourceId_; }
    void Draw(CClipDC* dc, const CPrintInfo* info) override;

private:
    int resourceId_ = -1;
    std::optional<DeviceImage> bitmap_;
};

// The layout of the bitmap glyphs: the width fitted to the page or the
// window.
void FitBitmapGlyph(CGlyph& glyph, CClipDC* dc, int minWidth);
// The destination of a picture of the aspect in the rectangle, centred.
DeviceRect FitPictureRect(const DeviceRect& dest, int pictureWidth, int pictureHeight);
