// The text report of the deflections of one load pattern: per design strip
// the tables "Deflection from Zero Datum" and "Deflection from Deflected
// Support Line" (per span, for "Transfer", "Short Term", "Incremental" and
// "Total Long Term", the deflection, the span/deflection ratio and its
// location), then the design comments of the pattern.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "graphics/Glyph.h"
#include "graphics/TextGlyph.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "output/OutDeflect.h"
#include "platform/StringTable.h"
#include "reports/DeflectionComments.h"
#include "reports/FrameResultTables.h"
#include "reports/ReportGrid.h"

namespace frameresults {

namespace {

constexpr int kCaseTitles[4] = {33096, 21736, 33184, 33185};  // "Transfer" ... "Total Long Term"

// The ratio as the table shows it: the nearest whole number, halves away
// from zero.
float RoundedRatio(double r) { return static_cast<float>(r < 0.0 ? -std::floor(-r + 0.5) : std::floor(r + 0.5)); }

CReportGrid* SpanTable(OutDeflect& item, PrintViewState* view, const InSpansDataSet& spans, short pattern,
                       short strip, int title, int valueAt, int ratioAt, int locationAt) {
    auto* grid = new CReportGrid(view);
    const int first = spans.GetFirstMember(), last = spans.GetLastMember();
    grid->SetColumnCount(last - first + 1 + 3);
    grid->SetRowCount(13);
    grid->SetHeaderRowCount(0);
    grid->SetHeaderColumnCount(3);
    grid->SetQuantitiesInColumns(0);
    grid->SetHeaderText(LoadStr(title));
    for (int i = 0; i < 4; ++i) grid->SetCellText(3 * i + 1, 0, LoadStr(kCaseTitles[i]));
    grid->SetCellText(0, 1, LoadStr(21346));  // "Span"
    for (int i = 0; i < 4; ++i) {
        grid->SetCellText(3 * i + 1, 1, LoadStr(13364));  // "Deflection"
        grid->SetCellText(3 * i + 2, 1, LoadStr(33186));  // "Span/Deflection"
        grid->SetCellText(3 * i + 3, 1, LoadStr(15101));  // "Location"
    }
    for (int r = 0; r <= 12; ++r) grid->SetColumnUnit(OutDeflect::GetColumnUnitId(-1, r), r);
    for (int s = first; s <= last; ++s) {
        const int col = s - first + 3;
        grid->SetCellValue(0, col, static_cast<float>(s));
        for (int i = 0; i < 4; ++i) {
            auto v = [&](int value) { return item.spanResults.Get(pattern, strip - 1, i, s, value); };
            grid->SetCellValue(3 * i + 1, col, static_cast<float>(v(valueAt)));
            // A span that does not deflect has no ratio (the calculation
            // keeps 0 for it): "-", where the rounded ratio printed "0", a
            // span/deflection that reads as the worst there is.
            const double ratio = v(ratioAt);
            if (std::isfinite(ratio) && RoundedRatio(ratio) != 0.0f)
                grid->SetCellValue(3 * i + 2, col, RoundedRatio(ratio));
            else
                grid->SetCellText(3 * i + 2, col, "-");
            grid->SetCellValue(3 * i + 3, col, static_cast<float>(v(locationAt)));
        }
    }
    return grid;
}

}  // namespace

bool AddDeflectionComments(OutDeflect& item, PrintViewState* view, CGlyph* parent, bool withSpanHeadings,
                           short pattern) {
    auto* spans = dynamic_cast<InSpansDataSet*>(item.GetDataSet(1, 0));
    if (!spans || !parent) return false;
    bool any = false;
    for (int s = spans->GetFirstMember(); s <= spans->GetLastMember(); ++s) {
        CTextGlyph* block = nullptr;
        for (int c = 0; c < 4; ++c) {
            const CStr& text = item.designComments.Get(pattern, s, c);
            if (text.IsEmpty()) continue;
            if (!block) {
                block = new CTextGlyph(view);
                block->SetMarginsInChars(1, 0.5f, 0, 1);
                if (withSpanHeadings) block->SetHeaderText(LoadStr(21346) + " " + std::to_string(s));  // "Span"
                block->AddLine(LoadStr(14397), 0, false);  // "Design Comments:-"
                parent->AddChild(block);
                any = true;
            }
            block->AddLine(std::string("    -  ") + text.c_str(), 0, false);
        }
    }
    return any;
}

bool DeflectionTablesShown(OutDeflect& item, int reportId) {
    // The even and odd patterns exist only when the run formed them.
    return item.IsCalculated() && dynamic_cast<InSpansDataSet*>(item.GetDataSet(1, 0)) &&
           OutDeflect::PatternOfReport(reportId) < item.patternCount;
}

CGlyph* BuildDeflectionTables(OutDeflect& item, PrintViewState* view, int reportId) {
    if (!DeflectionTablesShown(item, reportId)) return nullptr;
    auto* general = dynamic_cast<InGeneralDataSet*>(item.GetDataSet(0, 0));
    auto* spans = dynamic_cast<InSpansDataSet*>(item.GetDataSet(1, 0));
    const short pattern = OutDeflect::PatternOfReport(reportId);
    auto container = std::make_unique<CGlyph>(view);
    const int strips = general ? std::max(1, std::abs(static_cast<int>(general->numOfStrips))) : 1;
    for (short j = 1; j <= strips; ++j) {
        auto* strip = new CGlyph(view);
        strip->SetHeaderText(strips == 2 ? item.FormatStripTitle(j, 0, 0, 0, 0.0f, 0) : std::string());
        CReportGrid* zero = SpanTable(item, view, *spans, pattern, j, 15205, 1, 4, 2);
        zero->SetMarginsInChars(1, 1, 1, 1);
        strip->AddChild(zero);
        strip->AddChild(SpanTable(item, view, *spans, pattern, j, 15206, 0, 7, 5));
        container->AddChild(strip);
    }
    // The comments follow the tables; the charts of the same composed
    // report then leave them out.
    if (AddDeflectionComments(item, view, container.get(), true, pattern)) item.RegisterReportId(reportId);
    return container.release();
}

}  // namespace frameresults
