// The header and footer bands of every printed page: short texts (the
// program and its version, the page number, the document's path, the
// project name and number, the date and time, the designer and the frame
// description), each shown or not, in the header or the footer, aligned
// left, right or centred as the page options say. The operations lay the
// fields out in a band, draw the band with its separator line and report
// the rectangle it takes. Bands are in device units of the context drawn
// on; an edge of -1 leaves the band open on that side (the header's band
// downward, the footer's upward).
#pragma once

#include <string>
#include <vector>

#include "graphics/ClipDC.h"
#include "graphics/ReportSettings.h"

struct HeaderFooterItem {
    std::string text;
    int alignment = 0;
};

class CReportHeaderFooter {
public:
    virtual ~CReportHeaderFooter() = default;

    static DeviceRect DrawReportHeader(bool printer, CClipDC& dc, int page, int pageCount, float fontScale,
                                       const DeviceRect& band, bool draw);
    static DeviceRect DrawReportFooter(bool printer, CClipDC& dc, int page, int pageCount, float fontScale,
                                       const DeviceRect& band, bool draw);
    static DeviceRect LayoutHeaderFooter(bool header, float fontScale, bool printer, CClipDC& dc, int page,
                                         int pageCount, const DeviceRect& band, bool draw);
    // The texts of the enabled fields of a location (0 header, 1 footer),
    // in field order; the project name, number, designer and frame
    // description are left out when empty.
    static std::vector<HeaderFooterItem> CollectHeaderFooterItems(int location, int page, int pageCount);

    static std::string GetProgramVersionText();
    static std::string GetPageNumberText(int page, int pageCount);
    static std::string GetDocumentPathText();
    static std::string GetProjectNameText();
    static std::string GetProjectNumberText();
    static std::string GetDateTimeText();
    static std::string GetDesignerText();
    static std::string GetFrameDescriptionText();

    static HeaderFooterField GetField(int id) { return ReportSettings().GetHeaderFooterField(id); }
    static void SetField(int id, const HeaderFooterField& f) { ReportSettings().SetHeaderFooterField(id, f); }
    static void ResetHeaderFooterFields();

    // The number of the first page (the output tree's "Set Page Start
    // Number"); 1 by default.
    static int GetPageStartNumber();
    static void SetPageStartNumber(int number);
    // The designer copied from the frame's general data when a report is
    // built.
    static const std::string& GetDesignerName();
    static void SetDesignerName(const std::string& name);
};
