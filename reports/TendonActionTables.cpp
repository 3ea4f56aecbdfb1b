#include "reports/TendonActionTables.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "foundation/Language.h"
#include "foundation/UnitContext.h"
#include "foundation/UnitOfSystem.h"
#include "graphics/GdiProvider.h"
#include "graphics/Glyph.h"
#include "graphics/LoadsChart.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "output/OutputDataItem.h"
#include "platform/StringTable.h"
#include "reports/ReportGrid.h"

namespace tendonactions {

namespace {

constexpr int kKind = 2;  // the loads at service
constexpr int kStrTendon = 33020;

int Force() { return UnitOfSystem(711, 730, 733); }
int Distributed() { return UnitOfSystem(712, 714, 731); }
int Length() { return UnitOfSystem(694, 690, 691); }
int Moment() { return UnitOfSystem(738, 736, 737); }

float TransferFactor(const LoadSegmentRecord& r) { return std::bit_cast<float>(r.spareLink); }

std::string ColumnLabel(OutputDataItem& item, int column) {
    auto* columns = dynamic_cast<InColumnsDataSet*>(item.GetDataSet(2, 0));
    return columns ? columns->GetColumnLabel(column) : std::to_string(column);
}

// A grid of the report: columns, rows, header rows, no header columns,
// the units of its table, the headings in row 0.
CReportGrid* NewGrid(CGlyph* parent, const std::string& title, int table, int columns, int rows, int headerRows,
                     const int* headings, int headingRow = 0) {
    auto* grid = new CReportGrid(parent->GetView());
    grid->SetColumnCount(columns);
    grid->SetRowCount(rows);
    grid->SetHeaderRowCount(headerRows);
    grid->SetHeaderColumnCount(0);
    grid->SetHeaderText(title);
    for (int c = 0; c < columns; ++c) {
        grid->SetCellText(headingRow, c, LoadStr(headings[c]));
        grid->SetColumnUnit(GetTableColumnUnitId(table, c), c);
    }
    parent->AddChild(grid);
    return grid;
}


// The changes of centroid of a tendon and strip, in the order the report
// lists them: the section model's points, then the column lines (-7).
struct CentroidChange {
    bool hasLoad = false, hasMoment = false;
    PointLoadRecord load, moment;
};

std::vector<CentroidChange> CentroidChanges(OutputDataItem& item, const TendonLoads& loads, int tendon, int strip,
                                            int sectionPoints) {
    const int pointCount = loads.counts.Get(tendon, strip, kKind, 2);
    const int momentCount = loads.counts.Get(tendon, strip, kKind, 3);
    auto* spans = dynamic_cast<InSpansDataSet*>(item.GetDataSet(1, 0));
    std::vector<CentroidChange> rows;
    // The records are read by value (an index outside the arrays reads
    // the default record); the first match of each kind counts.
    auto find = [&](int code, int column) {
        CentroidChange r;
        for (int i = 0; i <= pointCount && !r.hasLoad; ++i) {
            const PointLoadRecord p = loads.points.Get(tendon, strip, kKind, i);
            if (p.spareCode == code && (column == 0 || p.refColumn == column)) {
                r.load = p;
                r.hasLoad = true;
            }
        }
        for (int i = 0; i <= momentCount && !r.hasMoment; ++i) {
            const PointLoadRecord p = loads.moments.Get(tendon, strip, kKind, i);
            if (p.spareCode == code && (column == 0 || p.refColumn == column)) {
                r.moment = p;
                r.hasMoment = true;
            }
        }
        if (r.hasLoad || r.hasMoment) rows.push_back(r);
    };
    for (int k = 1; k <= sectionPoints; ++k) find(k, 0);
    if (spans)
        for (int i = spans->GetFirstMember(); i <= spans->GetLastMember(); ++i) find(-7, i);
    return rows;
}

// A chart of the tendon-action report, its spans those of the frame.
CLoadsChart2D* NewChart(OutputDataItem& item, CGlyph* parent, int kind, const std::string& title,
                        InSpansDataSet& spans) {
    auto* chart = new CLoadsChart2D(parent->GetView());
    chart->SetKind(kind);
    chart->SetHeaderText(title);
    chart->ShowLegend(true);
    chart->ShowYTitle(true);
    chart->ShowSupportLabels(true, false);
    chart->ShowXTitle(true);
    chart->SetXTitleOnTop(false);
    chart->SetSpacing(20);
    chart->SetSize(600, 120);
    chart->SetMarginsInChars(3, 0, 3, 0);
    const bool left = spans.leftCantilever != 0, right = spans.rightCantilever != 0;
    chart->AddSpan(left ? spans.spanLength.Get(0) : 0.0f);
    for (int k = 1; k <= spans.numOfSpans; ++k) chart->AddSpan(spans.spanLength.Get(k));
    chart->AddSpan(right ? spans.spanLength.Get(spans.numOfSpans + 1) : 0.0f);
    chart->SetNoLeftCantilever(!left);
    chart->SetNoRightCantilever(!right);
    chart->EnableReadout(true);
    return chart;
}

// x of a record on the chart: its column's place along the frame plus its
// location, from the chart's origin.
float ChartX(InSpansDataSet& spans, int column, float distance) {
    return spans.GetRowStart(column) + distance - spans.GetRowStart(spans.GetFirstMember());
}

// A moment symbol at the height of its value, of half-size k.
// The height a value is drawn at: a loads chart in its absolute-value mode
// plots magnitudes over 0 .. its largest, so that an upward load stands in
// the plot as a downward one does.
float TendonChartHeight(const CLoadsChart2D& chart, float value) { return chart.IsAbsoluteValues() ? std::fabs(value) : value; }

void AddMomentSymbol(CLoadsChart2D* chart, float x, float value, float k) {
    value = TendonChartHeight(*chart, value);
    chart->AddCircle(x, value, k > 0 ? k : 1.0f, CGDIProvider::GetRedPen(), nullptr, 1, false, 0);
    chart->AddLine(x, value - k, x, value + k, CGDIProvider::GetRedPen(), 4, LoadStr(33328));
}
}  // namespace

int GetTableColumnUnitId(int table, int column) {
    const bool known = Units().GetUnitFormatId() >= 0 && Units().GetUnitFormatId() <= 2;
    auto q = [&](int unit) { return known ? unit : 652; };
    switch (table) {
    case 0: {
        switch (column) {
        case 0: return 735;
        case 1: return q(Force());
        case 2: return 654;
        case 3: case 5: return q(Length());
        case 4: case 6: return q(Distributed());
        case 7: return 652;
        default: return 0;
        }
    }
    case 1: {
        switch (column) {
        case 0: return 735;
        case 1: return 654;
        case 2: return q(Length());
        case 3: case 4: return q(Force());
        case 5: return 652;
        default: return 0;
        }
    }
    case 2: {
        if (column < 0 || column > 11) return 0;
        switch (column % 6) {
        case 0: return q(Moment());
        case 1: return q(Length());
        case 2: return q(Force());
        case 3: return 735;
        case 4: return q(Length());
        default: return 652;
        }
    }
    case 3: {
        switch (column) {
        case 0: return 654;
        case 1: return q(Length());
        case 2: return q(Force());
        case 3: return 652;
        case 4: return q(Force());
        case 5: return q(Length());
        case 6: return q(Moment());
        case 7: return 652;
        default: return 0;
        }
    }
    default: return 652;
    }
}

std::string TableTitle(OutputDataItem& item, int headingId, int tendon, int strip) {
    std::string title = LoadStr(headingId) + " - " + LoadStr(kStrTendon) + LanguageWordSeparator() + std::to_string(tendon);
    auto* general = dynamic_cast<InGeneralDataSet*>(item.GetDataSet(0, 0));
    if (general && std::abs(static_cast<int>(general->numOfStrips)) == 2)
        title += " : " + item.FormatStripTitle(static_cast<short>(strip), 0, 0, 0, 0, 0);
    if (auto* prestress = dynamic_cast<InPrestressDataSet*>(item.GetDataSet(16, 0)))
        title += " - " + prestress->FormatTendonDescription(static_cast<short>(tendon), static_cast<short>(strip));
    return title;
}

void BuildDistributedForceTable(OutputDataItem& item, const TendonLoads& loads, CGlyph* parent, int tendon, int strip) {
    const int count = loads.counts.Get(tendon, strip, kKind, 1);
    if (count <= 0) return;
    static const int headings[8] = {33308, 33309, 33285, 33310, 33311, 33312, 33313, 33314};
    CReportGrid* grid = NewGrid(parent, TableTitle(item, 33304, tendon, strip), 0, 8, count + 2, 2, headings);
    for (int i = 1; i <= count; ++i) {
        const LoadSegmentRecord r = loads.distributed.Get(tendon, strip, kKind, i);
        grid->SetCellValue(i + 1, 0, static_cast<float>(i));
        grid->SetCellValue(i + 1, 1, r.spareValue);
        grid->SetCellText(i + 1, 2, ColumnLabel(item, r.refColumn));
        grid->SetCellValue(i + 1, 3, r.startDistance);
        grid->SetCellValue(i + 1, 4, r.startLoad);
        grid->SetCellValue(i + 1, 5, r.endDistance);
        grid->SetCellValue(i + 1, 6, r.endLoad);
        grid->SetCellValue(i + 1, 7, TransferFactor(r));
    }
}

void BuildConcentratedForceTable(OutputDataItem& item, const TendonLoads& loads, CGlyph* parent, int tendon,
                                 int strip) {
    const int count = loads.counts.Get(tendon, strip, kKind, 2);
    std::vector<int> shown;
    for (int i = 1; i <= count; ++i) {
        const int code = loads.points.Get(tendon, strip, kKind, i).spareCode;
        if (code >= -6 && code <= -1) shown.push_back(i);
    }
    if (shown.empty()) return;
    static const int headings[6] = {33308, 33285, 33316, 33309, 33315, 33314};
    CReportGrid* grid =
        NewGrid(parent, TableTitle(item, 33305, tendon, strip), 1, 6, static_cast<int>(shown.size()) + 2, 2, headings);
    int row = 2;
    for (int i : shown) {
        const PointLoadRecord r = loads.points.Get(tendon, strip, kKind, i);
        grid->SetCellValue(row, 0, static_cast<float>(i));
        grid->SetCellText(row, 1, ColumnLabel(item, r.refColumn));
        grid->SetCellValue(row, 2, r.distance);
        grid->SetCellValue(row, 3, r.spareB);
        grid->SetCellValue(row, 4, r.load);
        grid->SetCellValue(row, 5, r.spareC);
        ++row;
    }
}

int BuildAnchorageMomentTable(OutputDataItem& item, const TendonLoads& loads, CGlyph* parent, int tendon, int strip) {
    const int count = loads.counts.Get(tendon, strip, kKind, 3);
    int start = 0, end = 0;  // the last record of each anchorage
    for (int i = 1; i <= count; ++i) {
        const int code = loads.moments.Get(tendon, strip, kKind, i).spareCode;
        if (code == -1) start = i;
        else if (code == -2) end = i;
    }
    if (start == 0 && end == 0) return count;
    static const int headings[12] = {33317, 33318, 33309, 33319, 33320, 33314, 33321, 33318, 33309, 33319, 33320, 33314};
    CReportGrid* grid = NewGrid(parent, TableTitle(item, 33306, tendon, strip), 2, 12, 3, 2, headings);
    // A half without its anchorage moment stays empty.
    for (int half = 0; half < 2; ++half) {
        const int i = half == 0 ? start : end;
        if (i == 0) continue;
        const PointLoadRecord r = loads.moments.Get(tendon, strip, kKind, i);
        const int c = half * 6;
        grid->SetCellValue(2, c, r.load);
        grid->SetCellValue(2, c + 1, r.spareA);
        grid->SetCellValue(2, c + 2, r.spareB);
        grid->SetCellValue(2, c + 3, static_cast<float>(r.refColumn));
        grid->SetCellValue(2, c + 4, r.distance);
        grid->SetCellValue(2, c + 5, r.spareC);
    }
    return count;
}

void BuildCentroidChangeTable(OutputDataItem& item, const TendonLoads& loads, CGlyph* parent, int tendon, int strip,
                              int sectionPoints) {
    const std::vector<CentroidChange> rows = CentroidChanges(item, loads, tendon, strip, sectionPoints);
    if (rows.empty()) return;
    static const int headings[8] = {33322, 33323, 33309, 33325, 33327, 33329, 33330, 33314};
    CReportGrid* grid = NewGrid(parent, TableTitle(item, 33307, tendon, strip), 3, 8,
                                static_cast<int>(rows.size()) + 3, 3, headings, 1);
    grid->SetCellText(0, 3, LoadStr(33324));
    grid->SetCellText(0, 5, LoadStr(33328));
    grid->MergeCells(0, 3, 0, 4);
    grid->MergeCells(0, 5, 0, 6);
    int row = 3;
    for (const CentroidChange& r : rows) {
        const PointLoadRecord& any = r.hasLoad ? r.load : r.moment;
        grid->SetCellText(row, 0, ColumnLabel(item, any.refColumn));
        grid->SetCellValue(row, 1, any.distance);
        grid->SetCellValue(row, 2, r.hasMoment ? r.moment.spareB : r.load.spareB);
        grid->SetCellValue(row, 3, r.hasLoad ? r.load.spareA : 0.0f);
        grid->SetCellValue(row, 4, r.hasLoad ? r.load.load : 0.0f);
        grid->SetCellValue(row, 5, r.hasMoment ? r.moment.spareA : 0.0f);
        grid->SetCellValue(row, 6, r.hasMoment ? r.moment.load : 0.0f);
        grid->SetCellValue(row, 7, any.spareC);
        ++row;
    }
}

CLoadsChart2D* BuildProfileForceChart(OutputDataItem& item, const TendonLoads& loads, CGlyph* parent, int tendon,
                                      int strip, float& primary, float& secondary) {
    auto* spans = dynamic_cast<InSpansDataSet*>(item.GetDataSet(1, 0));
    auto* prestress = dynamic_cast<InPrestressDataSet*>(item.GetDataSet(16, 0));
    if (!spans) return nullptr;
    std::unique_ptr<CLoadsChart2D> chart(NewChart(item, parent, 12, TableTitle(item, 33331, tendon, strip), *spans));
    bool drawn = false, hasLoad = false, hasPoint = false;
    float lo = 0, hi = 0, lo2 = 0, hi2 = 0;
    auto take = [](bool& has, float& a, float& b, float v) {
        if (!has) a = b = v;
        a = std::min(a, v);
        b = std::max(b, v);
        has = true;
    };
    // 1. the distributed loads;
    const int distributedCount = loads.counts.Get(tendon, strip, kKind, 1);
    for (int i = 1; i <= distributedCount; ++i) {
        const LoadSegmentRecord r = loads.distributed.Get(tendon, strip, kKind, i);
        const float a = ChartX(*spans, r.refColumn, r.startDistance), b = ChartX(*spans, r.refColumn, r.endDistance);
        const float ya = TendonChartHeight(*chart, r.startLoad), yb = TendonChartHeight(*chart, r.endLoad);
        chart->AddPolygon({CFPoint(a, 0), CFPoint(a, ya), CFPoint(b, yb), CFPoint(b, 0)},
                          CGDIProvider::GetBluePen(), CGDIProvider::GetLightSkyBlueBrush(), true, 0, true);
        chart->AddLine(a, ya, b, yb, CGDIProvider::GetBluePen(), 1, LoadStr(33304));
        ChartReadoutPoint p;
        p.x = a;
        p.AddValue(r.startLoad, 1, false);
        chart->AddReadoutPoint(p);
        take(hasLoad, lo, hi, r.startLoad);
        take(hasLoad, lo, hi, r.endLoad);
        drawn = true;
    }
    // 2. the point loads of the profile, on the secondary axis;
    const int pointCount = loads.counts.Get(tendon, strip, kKind, 2);
    for (int i = 1; i <= pointCount; ++i) {
        const PointLoadRecord r = loads.points.Get(tendon, strip, kKind, i);
        if (r.spareCode < -6 || r.spareCode > -1) continue;
        const float x = ChartX(*spans, r.refColumn, r.distance);
        chart->AddSecondaryLine(x, 0, x, TendonChartHeight(*chart, r.load), CGDIProvider::GetRedPen(), 3, LoadStr(33305));
        take(hasPoint, lo2, hi2, r.load);
        drawn = true;
    }
    // 3. the anchorage moments (the last of each end), of half-size k;
    const int momentCount = loads.counts.Get(tendon, strip, kKind, 3);
    int ends[2] = {0, 0};
    for (int i = 1; i <= momentCount; ++i) {
        const int code = loads.moments.Get(tendon, strip, kKind, i).spareCode;
        if (code == -1) ends[0] = i;
        else if (code == -2) ends[1] = i;
    }
    const float k = 0.5f * (std::fabs(lo) + std::fabs(hi)) * CLoadsChart2D::GetSymbolSizeFactor();
    for (int i : ends) {
        if (i == 0) continue;
        const PointLoadRecord r = loads.moments.Get(tendon, strip, kKind, i);
        AddMomentSymbol(chart.get(), ChartX(*spans, r.refColumn, r.distance), r.load, k);
        take(hasLoad, lo, hi, r.load - k);
        take(hasLoad, lo, hi, r.load + k);
        drawn = true;
    }
    // 4. the curved pieces' loads marked at their spans' middles.
    if (prestress)
        for (int span = prestress->firstSpan.Get(tendon, strip); span <= prestress->lastSpan.Get(tendon, strip); ++span)
            for (int i = 1; i <= distributedCount; ++i) {
                const LoadSegmentRecord r = loads.distributed.Get(tendon, strip, kKind, i);
                if (r.refColumn != span || r.spareCode != -6) continue;
                const float x = ChartX(*spans, span, spans->spanLength.Get(span) / 2);
                chart->AddDot(new RoundDot(x, TendonChartHeight(*chart, r.startLoad), 3, 2, 0, 0, 1, std::string(), 1, 0));
            }
    if (!drawn) return nullptr;
    ExpandRangeByFraction(&lo, &hi, 0.2f);
    const float c1 = std::max(std::fabs(lo), std::fabs(hi));
    chart->SetYRange(-c1, c1);
    if (lo2 > 0) lo2 = 0;
    if (hi2 < 0) hi2 = 0;
    ExpandRangeByFraction(&lo2, &hi2, 0.2f);
    const float c2 = std::max(std::fabs(lo2), std::fabs(hi2));
    if (c2 != 0) chart->SetSecondaryYRange(-c2, c2);
    primary = c1;
    if (c2 != 0) secondary = c2;
    parent->AddChild(chart.get());
    return chart.release();
}

CLoadsChart2D* BuildSectionChangeChart(OutputDataItem& item, const TendonLoads& loads, CGlyph* parent, int tendon,
                                       int strip, int sectionPoints, float& low, float& high) {
    auto* spans = dynamic_cast<InSpansDataSet*>(item.GetDataSet(1, 0));
    if (!spans) return nullptr;
    const std::vector<CentroidChange> changes = CentroidChanges(item, loads, tendon, strip, sectionPoints);
    if (changes.empty()) return nullptr;
    CLoadsChart2D* chart = NewChart(item, parent, 13, TableTitle(item, 33332, tendon, strip), *spans);
    float lo = 0, hi = 0, mlo = 0, mhi = 0;
    for (const CentroidChange& c : changes)
        if (c.hasLoad) {
            lo = std::min(lo, c.load.load);
            hi = std::max(hi, c.load.load);
        }
    const float k = 0.5f * (std::fabs(lo) + std::fabs(hi)) * CLoadsChart2D::GetSymbolSizeFactor();
    for (const CentroidChange& c : changes) {
        if (c.hasLoad) {
            const float x = ChartX(*spans, c.load.refColumn, c.load.distance);
            chart->AddLine(x, 0, x, TendonChartHeight(*chart, c.load.load), CGDIProvider::GetRedPen(), 3, LoadStr(33324));
        }
        if (c.hasMoment) {
            AddMomentSymbol(chart, ChartX(*spans, c.moment.refColumn, c.moment.distance), c.moment.load, k);
            mlo = std::min(mlo, c.moment.load - k);
            mhi = std::max(mhi, c.moment.load + k);
        }
    }
    lo = std::min(lo, mlo);
    hi = std::max(hi, mhi);
    ExpandRangeByFraction(&lo, &hi, 0.2f);
    if (lo == hi) {
        lo -= 1;
        hi += 1;
    }
    chart->SetYRange(lo, hi);
    low = lo;
    high = hi;
    parent->AddChild(chart);
    return chart;
}

CGlyph* BuildTendonActionCharts(OutputDataItem& item, const TendonLoads& loads, PrintViewState* view,
                                int sectionPoints) {
    auto root = std::make_unique<CGlyph>(view);
    auto* prestress = dynamic_cast<InPrestressDataSet*>(item.GetDataSet(16, 0));
    auto* general = dynamic_cast<InGeneralDataSet*>(item.GetDataSet(0, 0));
    const int strips = general ? std::max(1, std::abs(static_cast<int>(general->numOfStrips))) : 1;
    bool hasChartData = false;
    std::vector<CLoadsChart2D*> profileCharts;
    float common1 = 0, common2 = 0;
    for (int t = 1; prestress && t <= prestress->tendonCount; ++t)
        for (int s = 1; s <= strips; ++s) {
            float y1 = 0, y2 = 0;
            if (CLoadsChart2D* chart = BuildProfileForceChart(item, loads, root.get(), t, s, y1, y2)) {
                profileCharts.push_back(chart);
                hasChartData = true;
                if (y1 > 0) common1 = std::max(common1, y1);
                if (y2 > 0) common2 = std::max(common2, y2);
            }
            float a = 0, b = 0;
            if (BuildSectionChangeChart(item, loads, root.get(), t, s, sectionPoints, a, b)) hasChartData = true;
        }
    // Every tendon's profile chart on one scale.
    for (CLoadsChart2D* chart : profileCharts) {
        if (common1 > 0) chart->SetYRange(-common1, common1);
        if (common2 > 0) chart->SetSecondaryYRange(-common2, common2);
    }
    if (!hasChartData)
        if (CGlyph* none = BuildNoOutputGlyph(view)) root->AddChild(none);
    return root.release();
}

CGlyph* BuildTendonActionTables(OutputDataItem& item, const TendonLoads& loads, PrintViewState* view,
                                int sectionPoints) {
    auto root = std::make_unique<CGlyph>(view);
    auto* prestress = dynamic_cast<InPrestressDataSet*>(item.GetDataSet(16, 0));
    auto* general = dynamic_cast<InGeneralDataSet*>(item.GetDataSet(0, 0));
    if (!prestress) return root.release();
    const int strips = general ? std::max(1, std::abs(static_cast<int>(general->numOfStrips))) : 1;
    for (int t = 1; t <= prestress->tendonCount; ++t)
        for (int s = 1; s <= strips; ++s) {
            auto* group = new CGlyph(view);
            root->AddChild(group);
            BuildDistributedForceTable(item, loads, group, t, s);
            BuildConcentratedForceTable(item, loads, group, t, s);
            BuildAnchorageMomentTable(item, loads, group, t, s);
            BuildCentroidChangeTable(item, loads, group, t, s, sectionPoints);
        }
    return root.release();
}

}  // namespace tendonactions
