#include "reports/TendonActionTables.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <memory>
#include <vector>

#include "foundation/Language.h"
#include "foundation/UnitContext.h"
#include "foundation/UnitOfSystem.h"
#include "graphics/Glyph.h"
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
    const int pointCount = loads.counts.Get(tendon, strip, kKind, 2);
    const int momentCount = loads.counts.Get(tendon, strip, kKind, 3);
    auto* spans = dynamic_cast<InSpansDataSet*>(item.GetDataSet(1, 0));
    // The records are read by value (an index outside the arrays reads
    // the default record).
    struct Row {
        bool hasLoad = false, hasMoment = false;
        PointLoadRecord load, moment;
    };
    std::vector<Row> rows;
    auto find = [&](int code, int column) {
        Row r;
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
    if (rows.empty()) return;
    static const int headings[8] = {33322, 33323, 33309, 33325, 33327, 33329, 33330, 33314};
    CReportGrid* grid = NewGrid(parent, TableTitle(item, 33307, tendon, strip), 3, 8,
                                static_cast<int>(rows.size()) + 3, 3, headings, 1);
    grid->SetCellText(0, 3, LoadStr(33324));
    grid->SetCellText(0, 5, LoadStr(33328));
    grid->MergeCells(0, 3, 0, 4);
    grid->MergeCells(0, 5, 0, 6);
    int row = 3;
    for (const Row& r : rows) {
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
