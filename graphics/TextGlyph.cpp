#include "graphics/TextGlyph.h"

#include <algorithm>
#include <cmath>

#include "foundation/MyUtil.h"
#include "foundation/XmlWriter.h"
#include "graphics/GdiProvider.h"
#include "graphics/ReportSettings.h"
#include "platform/Archive.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"
#include "platform/Text.h"
#include "reports/HeaderFooter.h"

namespace {

BitmapResourcePort* g_bitmaps = nullptr;

CFRect ToF(const DeviceRect& r) {
    return CFRect(static_cast<float>(r.left), static_cast<float>(r.top), static_cast<float>(r.right),
                  static_cast<float>(r.bottom));
}

}  // namespace

BitmapResourcePort* BitmapResources() { return g_bitmaps; }
void SetBitmapResources(BitmapResourcePort* port) { g_bitmaps = port; }

// ---------------------------------------------------------------- text glyph

CTextGlyph::CTextGlyph(PrintViewState* view) : CGlyph(view) {}

void CTextGlyph::AddLine(const std::string& text, int align, bool singleLine, const LogFont* font) {
    TextGlyphLine line;
    line.text = text;
    line.align = align;
    line.singleLine = singleLine;
    if (font) {
        line.font = *font;
        line.hasFont = true;
    }
    lines_.push_back(line);
}

bool CTextGlyph::AddLabelledLine(int labelId, const std::string& text, const LogFont* font, int align,
                                 bool singleLine) {
    if (text.empty()) return false;
    AddLine(LoadStr(labelId) + ": " + text, align, singleLine, font);
    return true;
}

bool CTextGlyph::AddDocumentPathLine(const LogFont* font, int align, bool singleLine) {
    std::string path = CReportHeaderFooter::GetDocumentPathText();
    if (path.empty()) return false;
    if (path.size() > 100 && path.find(' ') == std::string::npos) CMyUtil::MakePathBreakable(path);
    AddLine(path, align, singleLine, font);
    return true;
}

void CTextGlyph::AddVersionLine(const LogFont* font, int align, bool singleLine) {
    AddLine(LoadStr(228) + "  -  " + LoadStr(33033) + ": " +
                CMyUtil::GetProgramVersionString(ReportSettings().IsShowFullVersion() ? 4 : 2),
            align, singleLine, font);
}

void CTextGlyph::SetLineSpacing(float f) {
    if (f >= 0.8f && f <= 5.0f) lineSpacing_ = f;
}

unsigned CTextGlyph::SingleLineFormat(int align) {
    return DT_SINGLELINE | (align == 1 ? DT_CENTER : align == 2 ? DT_RIGHT : DT_LEFT);
}

unsigned CTextGlyph::MeasureFormat(int align) {
    return DT_CALCRECT | DT_WORDBREAK | (align == 1 ? DT_CENTER : align == 2 ? DT_RIGHT : DT_LEFT);
}

LogFont CTextGlyph::LineFont(const TextGlyphLine& line) const {
    if (line.hasFont) {
        LogFont f = line.font;
        f.height = static_cast<int>(f.height * ScaleY());
        return f;
    }
    return CFontProvider::CreateOutputFont(Printing(), ScaleY(), 0, false);
}

void CTextGlyph::MeasureHeight(CClipDC* dc) {
    if (!GetView()) return;
    std::optional<CClipDC> own;
    if (!dc || !dc->GetTargetDC()) {
        own.emplace(&GetView()->Window().MeasureTarget(), 0.0f, 0.0f, 10000.0f, 10000.0f);
        dc = &*own;
    }
    DeviceSize size;
    GetSize(size, dc);
    const int w = size.cx;
    int sum = 0;
    for (const TextGlyphLine& line : lines_) {
        const LogFont old = dc->SelectFont(LineFont(line));
        const int lh = static_cast<int>(dc->GetTextExtent("A").cy * lineSpacing_);
        if (line.singleLine) {
            sum += lh;
        } else {
            CFRect r(0, 0, static_cast<float>(w), 0);
            sum += dc->DrawText(line.text, &r, MeasureFormat(line.align));
        }
        dc->SelectFont(old);
    }
    SetHeight(static_cast<int>(sum / GetView()->GetPrinterFactorY()));
}

void CTextGlyph::RecalcLayout(CClipDC* dc, int minWidth) {
    if (IsScreenLayoutWhilePrinting(dc)) return;
    CGlyph::RecalcLayout(dc, minWidth);
    if (IsLeaf() && FitToViewWidth(dc, minWidth)) MeasureHeight(dc);
    CGlyph::RecalcLayout(dc, minWidth);
}

void CTextGlyph::DrawLines(CClipDC* dc) {
    DevicePoint p;
    GetPosition(p, dc, false);
    DeviceSize size;
    GetSize(size, dc);
    float top = static_cast<float>(p.y + GetMarginPixels(1));
    const float left = static_cast<float>(p.x + GetMarginPixels(0));
    dc->SetBackgroundTransparent(true);
    for (const TextGlyphLine& line : lines_) {
        const LogFont old = dc->SelectFont(LineFont(line));
        int lh = static_cast<int>(dc->GetTextExtent("A").cy * lineSpacing_);
        CFRect r(left, top, left + size.cx, top + lh);
        if (line.singleLine) {
            dc->DrawText(line.text, &r, SingleLineFormat(line.align));
        } else {
            CFRect m(left, top, left + size.cx, top);
            lh = dc->DrawText(line.text, &m, MeasureFormat(line.align));
            r.maxY = top + lh;
            dc->DrawText(line.text, &r, MeasureFormat(line.align) & ~static_cast<unsigned>(DT_CALCRECT));
        }
        top += static_cast<float>(lh);
        dc->SelectFont(old);
    }
    dc->SetBackgroundTransparent(false);
    DrawSelection(dc);
}

void CTextGlyph::Draw(CClipDC* dc, const CPrintInfo* info) {
    if (!IsLeaf()) {
        CGlyph::Draw(dc, info);
        return;
    }
    if (GetWidth() < 10 || !dc) return;
    DrawHeaderFooter(dc);
    DrawLines(dc);
}

void CTextGlyph::GetCharSize(DeviceSize& out, bool scaled) const {
    PrintViewState* view = GetView();
    if (!view) {
        out = {1, 1};
        return;
    }
    if (!view->Window().HasWindow()) {
        out = {0, 0};
        return;
    }
    LogFont font;
    if (lines_.empty()) font = CFontProvider::CreateOutputFont(Printing(), scaled ? view->GetScaleY() : view->GetZoomY(), 0, true);
    else if (lines_.front().hasFont) font = lines_.front().font;
    else font = CFontProvider::CreateOutputFont(Printing(), view->GetZoomY(), 0, true);
    DrawTarget& t = view->Window().MeasureTarget();
    const LogFont old = t.GetFont();
    t.SelectFont(font);
    const DeviceSize a = t.GetTextExtent("A");
    t.SelectFont(old);
    out = {static_cast<int>(a.cx * 1.15), static_cast<int>(a.cy * 1.15)};
}

void CTextGlyph::GetText(std::string& out) const {
    out.clear();
    if (!IsSelected() || !IsLeaf()) return;
    if (!GetHeaderText().empty()) out = GetHeaderText() + "\r\n";
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (i) out += "\r\n";
        out += lines_[i].text;
    }
}

void CTextGlyph::WriteXml(Archive& ar, int level) {
    WriteXmlStart(ar, level);
    WriteXmlTag(ar, "stringCollection", level, false);
    for (const TextGlyphLine& line : lines_) WriteXmlTextElement(ar, "text", line.text, level + 1);
    WriteChildrenXml(ar, level);
    WriteXmlTag(ar, "stringCollection", level, true);
    WriteXmlEnd(ar, level);
}

// ---------------------------------------------------------------- comment glyph

CCommentGlyph::CCommentGlyph(PrintViewState* view) : CTextGlyph(view) {
    SetMargins(10, 10, 10, 10, true);
    SetLineSpacing(1.0f);
}

void CCommentGlyph::SetAnchor(int itemId, int depth, const std::vector<int>& path) {
    anchorItemId_ = itemId;
    anchorDepth_ = depth;
    if (&path != &anchorPath_) anchorPath_ = path;
}

void CCommentGlyph::Draw(CClipDC* dc, const CPrintInfo* info) {
    if (!dc || !GetView()) return;
    if (IsLeaf() && GetWidth() >= 10) {
        DeviceRect r;
        GetBoundingRect(dc, r);
        const DrawBrush oldBrush = dc->SelectBrush(*CGDIProvider::GetLightYellowBrush());
        const DrawPen oldPen = dc->SelectPen(DrawPen{DrawPen::kSolid, 0, MakeRgb(0, 0, 0)});
        PrintViewState* v = GetView();
        dc->RoundRect(ToF(r), CFPoint(16 * v->GetPrinterFactorX(), 16 * v->GetPrinterFactorY()));
        dc->SelectHollowBrush();
        dc->SelectPen(oldPen);
        (void)oldBrush;
    }
    CTextGlyph::Draw(dc, info);
}

// ---------------------------------------------------------------- bitmap glyphs

DeviceRect FitPictureRect(const DeviceRect& dest, int pw, int ph) {
    DeviceRect r = dest;
    if (pw <= 0 || ph <= 0) return r;
    const float a = static_cast<float>(pw) / ph;
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (h <= 0) return r;
    const float ratio = static_cast<float>(w) / h;
    if (ratio < a) {
        const int nh = static_cast<int>(w / a);
        r.top += (h - nh) / 2;
        r.bottom = r.top + nh;
    } else if (ratio > a) {
        const int nw = static_cast<int>(h * a);
        r.left += (w - nw) / 2;
        r.right = r.left + nw;
    }
    return r;
}

void FitBitmapGlyph(CGlyph& g, CClipDC* dc, int minWidth) {
    PrintViewState* view = g.GetView();
    if (!view) return;
    auto inset = [&](int side) {
        return g.GetParent() ? g.GetParent()->GetInset(side, dc) : view->GetMarginPixels(side);
    };
    if (view->IsPrinting()) {
        const int horz = dc ? dc->GetDeviceCaps().horzRes : view->GetPrinterPage().printableWidth;
        g.SetWidth(CMyUtil::Round((horz - inset(0) - inset(2)) / view->GetPrinterFactorX()));
        return;
    }
    if (view->IsZoomMode(true) || view->IsItemByItem()) return;
    view->SetScrollSizes(1000, 1000);
    if (minWidth <= 0) minWidth = static_cast<int>(plat::Ui().ScreenWidth() * 0.5);
    const int cw = view->GetClientWidth(), ch = view->GetClientHeight();
    if (cw <= 0 || ch <= 0) return;
    int w = g.GetWidth();
    if (!(w > cw && cw <= minWidth)) w = cw;
    g.SetWidth(std::max(w, minWidth) - inset(0) - inset(2));
}

CBMPGlyph::CBMPGlyph(PrintViewState* view) : CPictureGlyph(view) {}

bool CBMPGlyph::LoadFile(const std::string& path) {
    fileName_ = path;
    if (GetWidth() == 0 || GetHeight() == 0) SetSize(150, 60);
    if (!dib_.OnOpenDocument(path)) {
        loaded_ = false;
        return false;
    }
    if (!dib_.HasDib()) return false;
    int w = dib_.GetWidth(), h = dib_.GetHeight();
    const PrinterPageInfo page = GetView() ? GetView()->GetPrinterPage() : CMyUtil::GetPrinterPageInfo(nullptr);
    const int sx = GetView() ? GetView()->GetScreenDpiX() : 96, sy = GetView() ? GetView()->GetScreenDpiY() : 96;
    const float px = static_cast<float>(page.dpiX) / std::max(1, sx), py = static_cast<float>(page.dpiY) / std::max(1, sy);
    if (w * px > page.printableWidth) w = static_cast<int>(page.printableWidth / px);
    if (h * py > page.printableHeight / 3) h = static_cast<int>((page.printableHeight / 3) / py);
    SetSize(w, h);
    loaded_ = true;
    return true;
}

DeviceRect CPictureGlyph::ContentRect(CClipDC* dc) {
    DevicePoint p;
    GetPosition(p, dc, false);
    DeviceSize s;
    GetSize(s, dc);
    const DeviceRect r{p.x + GetMarginPixels(0), p.y + GetMarginPixels(1), 0, 0};
    return DeviceRect{r.left, r.top, r.left + s.cx, r.top + s.cy};
}

void CPictureGlyph::RecalcLayout(CClipDC* dc, int minWidth) {
    if (IsScreenLayoutWhilePrinting(dc)) return;
    CGlyph::RecalcLayout(dc, minWidth);
    if (!IsLeaf()) return;
    FitBitmapGlyph(*this, dc, minWidth);
    CGlyph::RecalcLayout(dc, minWidth);
}

void CBMPGlyph::Draw(CClipDC* dc, const CPrintInfo* info) {
    if (!IsLeaf()) {
        CGlyph::Draw(dc, info);
        return;
    }
    if (!dc || !GetView()) return;
    DeviceRect bounds;
    GetBoundingRect(dc, bounds);
    const LogFont old = dc->SelectFont(CFontProvider::CreateOutputFont(Printing(), ScaleY(), 0, false));
    const DeviceRect dest = ContentRect(dc);
    if (!loaded_) {
        const std::string text = FillPlaceholders(LoadStr(21829), {fileName_});
        CFRect r = ToF(bounds);
        CFRect m = r;
        const int h = dc->DrawText(text, &m, DT_CALCRECT | DT_CENTER | DT_WORDBREAK);
        r.maxY = r.minY + h;
        dc->DrawText(text, &r, DT_CENTER | DT_WORDBREAK);
        const DrawBrush ob = dc->SelectHollowBrush();
        dc->Rectangle(r);
        dc->SelectBrush(ob);
    } else if (!dib_.HasDib()) {
        CFRect r = ToF(bounds);
        dc->Rectangle(r);
        dc->DrawText("Error: Can't get hDIB.", &r, DT_CENTER | DT_WORDBREAK);
    } else if (dc->IsDeviceDC()) {
        dib_.Draw(*dc, ToF(FitPictureRect(dest, dib_.GetWidth(), dib_.GetHeight())));
    }
    dc->SelectFont(old);
}

CResourceBmpGlyph::CResourceBmpGlyph(PrintViewState* view) : CPictureGlyph(view) {}

bool CResourceBmpGlyph::LoadResource(int id) {
    bitmap_.reset();
    if (!g_bitmaps) return false;
    bitmap_ = g_bitmaps->LoadBitmap(id);
    if (!bitmap_) return false;
    resourceId_ = id;
    if (GetWidth() == 0 || GetHeight() == 0) SetSize(150, 60);
    return true;
}

void CResourceBmpGlyph::Draw(CClipDC* dc, const CPrintInfo* info) {
    if (!IsLeaf()) {
        CGlyph::Draw(dc, info);
        return;
    }
    if (!dc || !bitmap_ || !dc->IsDeviceDC()) return;
    const DeviceRect dest = ContentRect(dc);
    dc->DrawImage(ToF(FitPictureRect(dest, bitmap_->width, bitmap_->height)), *bitmap_);
}
