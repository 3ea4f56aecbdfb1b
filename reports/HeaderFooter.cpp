#include "reports/HeaderFooter.h"

#include <algorithm>
#include <cstdio>

#include "document/DocumentPorts.h"
#include "document/DruxDoc.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "foundation/Language.h"
#include "foundation/MyUtil.h"
#include "input/geometry/InGeneralDataSet.h"
#include "platform/DateTime.h"
#include "platform/StringTable.h"

namespace {

int g_pageStartNumber = 1;
std::string g_designerName;

const InGeneralDataSet* CurrentGeneralData() {
    auto* frame = dynamic_cast<CFrameDoc*>(ReportSettings().GetCurrentDocument());
    if (!frame || !frame->GetDataSets()) return nullptr;
    return frame->GetDataSets()->GetGeneralDataSet();
}

std::string Labelled(int labelId, const std::string& value) {
    return value.empty() ? std::string() : LoadStr(labelId) + ": " + value;
}

}  // namespace

// The number lives with the document services, which set it back to 1 for
// every new or opened document.
int CReportHeaderFooter::GetPageStartNumber() { return g_pageStartNumber = DocServices().GetReportStartPage(); }
void CReportHeaderFooter::SetPageStartNumber(int number) {
    g_pageStartNumber = number;
    DocServices().SetReportStartPage(number);
}
const std::string& CReportHeaderFooter::GetDesignerName() { return g_designerName; }
void CReportHeaderFooter::SetDesignerName(const std::string& name) { g_designerName = name; }

void CReportHeaderFooter::ResetHeaderFooterFields() {
    for (int i = 0; i < kHeaderFooterRecordCount; ++i) SetField(i, BuiltinReportSettings::DefaultField(i));
}

std::string CReportHeaderFooter::GetProgramVersionText() {
    return LoadStr(228) + LanguageWordSeparator() +
           CMyUtil::GetProgramVersionString(ReportSettings().IsShowFullVersion() ? 4 : 2);
}

std::string CReportHeaderFooter::GetPageNumberText(int page, int pageCount) {
    char buf[64];
    GetPageStartNumber();
    if (g_pageStartNumber > 1)
        std::snprintf(buf, sizeof buf, " %d-%d", page + g_pageStartNumber - 1, pageCount + g_pageStartNumber - 1);
    else
        std::snprintf(buf, sizeof buf, " %d/%d", page, pageCount);
    return LoadStr(33411) + buf;
}

std::string CReportHeaderFooter::GetDocumentPathText() {
    CDruxDoc* doc = ReportSettings().GetCurrentDocument();
    return doc ? doc->GetPathName() : std::string();
}

std::string CReportHeaderFooter::GetProjectNameText() {
    const InGeneralDataSet* g = CurrentGeneralData();
    if (!g) return std::string();
    // The frame's own project name; a frame of the open project without
    // one is named by that project.
    std::string name = g->projectName.c_str();
    if (CMyUtil::IsBlankText(name)) name = ReportSettings().GetOpenProjectName();
    return Labelled(13484, name);
}

std::string CReportHeaderFooter::GetProjectNumberText() {
    const InGeneralDataSet* g = CurrentGeneralData();
    return g ? Labelled(13485, g->projectNumber.c_str()) : std::string();
}

std::string CReportHeaderFooter::GetDateTimeText() {
    const ArchiveDateTime now = plat::NowAsDateTime();
    const std::string date = CMyUtil::FormatDate(now), time = CMyUtil::FormatTime(now);
    if (date.empty()) return "Invalid DateTime";
    return time.empty() ? date : date + " " + time;
}

std::string CReportHeaderFooter::GetDesignerText() { return Labelled(13483, g_designerName); }

std::string CReportHeaderFooter::GetFrameDescriptionText() {
    const InGeneralDataSet* g = CurrentGeneralData();
    if (!g) return std::string();
    // Every page names the frame it belongs to: its file name (the title of
    // a frame not saved yet), then its description when it has one.
    const CDruxDoc* doc = ReportSettings().GetCurrentDocument();
    std::string name;
    if (doc) name = doc->GetPathName().empty() ? doc->GetTitle() : CMyUtil::GetFileName(doc->GetPathName());
    const std::string description = Labelled(13486, g->frameDescription.c_str());
    if (name.empty()) return description;
    return description.empty() ? name : name + " - " + description;
}

std::vector<HeaderFooterItem> CReportHeaderFooter::CollectHeaderFooterItems(int location, int page, int pageCount) {
    std::vector<HeaderFooterItem> items;
    struct Source {
        int id;
        bool dropWhenEmpty;
    };
    const Source sources[] = {{kFieldProgramVersion, false}, {kFieldPageNumber, false}, {kFieldDocumentPath, false},
                              {kFieldProjectName, true},     {kFieldProjectNumber, true}, {kFieldDateTime, false},
                              {kFieldDesigner, true},        {kFieldFrameDescription, true}};
    for (const Source& s : sources) {
        const HeaderFooterField f = GetField(s.id);
        if (f.enabled != 1 || f.location != location) continue;
        std::string text;
        switch (s.id) {
        case kFieldProgramVersion: text = GetProgramVersionText(); break;
        case kFieldPageNumber: text = GetPageNumberText(page, pageCount); break;
        case kFieldDocumentPath: text = GetDocumentPathText(); break;
        case kFieldProjectName: text = GetProjectNameText(); break;
        case kFieldProjectNumber: text = GetProjectNumberText(); break;
        case kFieldDateTime: text = GetDateTimeText(); break;
        case kFieldDesigner: text = GetDesignerText(); break;
        default: text = GetFrameDescriptionText(); break;
        }
        if (s.dropWhenEmpty && text.empty()) continue;
        items.push_back({text, f.alignment});
    }
    return items;
}

DeviceRect CReportHeaderFooter::LayoutHeaderFooter(bool header, float fontScale, bool printer, CClipDC& dc, int page,
                                                   int pageCount, const DeviceRect& band, bool draw) {
    const std::vector<HeaderFooterItem> items = CollectHeaderFooterItems(header ? 0 : 1, page, pageCount);
    const LogFont oldFont = dc.SelectFont(CFontProvider::CreateOutputFont(printer, fontScale, 0, false));
    std::vector<const HeaderFooterItem*> lists[3];  // left, centre, right
    for (const HeaderFooterItem& item : items)
        lists[item.alignment == 2 ? 1 : item.alignment == 1 ? 2 : 0].push_back(&item);
    size_t next[3] = {0, 0, 0};
    const std::string path = GetDocumentPathText();
    const int bandWidth = band.right - band.left;
    int y = band.top;
    auto place = [&](const std::string& text, const DeviceRect& r, unsigned format) {
        if (!draw) return;
        CFRect fr(static_cast<float>(r.left), static_cast<float>(r.top), static_cast<float>(r.right),
                  static_cast<float>(r.bottom));
        dc.DrawText(text, &fr, format);
    };
    while (next[0] < lists[0].size() || next[1] < lists[1].size() || next[2] < lists[2].size()) {
        int curLeft = band.left, lineY = y, rowBottom = y;
        for (int kind = 0; kind < 3; ++kind) {
            if (next[kind] >= lists[kind].size()) continue;
            std::string text = lists[kind][next[kind]++]->text;
            DeviceSize size = dc.GetTextExtent(text);
            const unsigned align = kind == 0 ? DT_LEFT : kind == 1 ? DT_CENTER : DT_RIGHT;
            if (size.cx > bandWidth) {
                if (text == path) {
                    CMyUtil::MakePathBreakable(text);
                    size = dc.GetTextExtent(text);
                }
                const int top = std::max(lineY, rowBottom);
                CFRect measure(static_cast<float>(band.left), static_cast<float>(top), static_cast<float>(band.right),
                               static_cast<float>(top));
                const int h = dc.DrawText(text, &measure, DT_CALCRECT | DT_WORDBREAK | align);
                place(text, DeviceRect{band.left, top, band.right, top + h}, DT_WORDBREAK | align);
                lineY = rowBottom = top + h;
                curLeft = band.left;
                continue;
            }
            int x;
            if (kind == 0) {
                x = band.left;
            } else if (kind == 1) {
                x = (band.left + band.right) / 2 - size.cx / 2;
                if (x <= curLeft) {
                    x = curLeft;
                    lineY += size.cy;
                }
            } else {
                x = band.right - size.cx;
                if (x <= curLeft) lineY += size.cy;
            }
            place(text, DeviceRect{x, lineY, x + size.cx, lineY + size.cy}, DT_SINGLELINE | DT_LEFT);
            curLeft = kind == 2 ? band.left : x + size.cx;
            rowBottom = std::max(rowBottom, lineY + size.cy);
        }
        y = rowBottom;
    }
    DeviceRect block{band.left, band.top, band.right, y};
    if (header) {
        if (block.bottom < 0 || block.bottom < block.top) block.bottom = block.top;
    } else if (block.top < 0 || block.top > block.bottom) {
        block.top = block.bottom;
    }
    if (draw) {
        const float lineY = static_cast<float>(header ? block.bottom : block.top);
        DrawPen pen;
        pen.colour = 0;
        const DrawPen oldPen = dc.SelectPen(pen);
        dc.Line(static_cast<float>(block.left), lineY, static_cast<float>(block.right), lineY);
        dc.SelectPen(oldPen);
    }
    dc.SelectFont(oldFont);
    return block;
}

DeviceRect CReportHeaderFooter::DrawReportHeader(bool printer, CClipDC& dc, int page, int pageCount, float fontScale,
                                                 const DeviceRect& band, bool draw) {
    return LayoutHeaderFooter(true, fontScale, printer, dc, page, pageCount, band, draw);
}

DeviceRect CReportHeaderFooter::DrawReportFooter(bool printer, CClipDC& dc, int page, int pageCount, float fontScale,
                                                 const DeviceRect& band, bool draw) {
    // Measured from the top first; the block then ends at the band's
    // bottom.
    DeviceRect probe = band;
    probe.top = 0;
    const DeviceRect measured = LayoutHeaderFooter(false, fontScale, printer, dc, page, pageCount, probe, false);
    const int height = measured.bottom - measured.top;
    DeviceRect placed = band;
    placed.top = band.bottom - height;
    LayoutHeaderFooter(false, fontScale, printer, dc, page, pageCount, placed, draw);
    return DeviceRect{band.left, placed.top, band.right, band.bottom};
}
