#include "reports/FlexuralDesignReports.h"

#include "foundation/UnitFormat.h"

#include <memory>
#include <string>

#include "design/OutDetrebar.h"
#include "design/OutDetreinf.h"
#include "design/OutFramedes.h"
#include "graphics/Glyph.h"
#include "graphics/TextGlyph.h"
#include "platform/StringTable.h"
#include "reports/ReportGrid.h"
#include "reports/StressCharts.h"
#include "reports/UltimateDesignChart.h"

namespace flexuralreports {

namespace {

constexpr int kUltimateCaption = 13361;
constexpr int kReinforcementCaption = 413;
constexpr int kTransferCaption = 13365;
// The service nodes and their load kinds.
struct ServiceNode {
    int caption, loadKind;
};
constexpr ServiceNode kServiceNodes[] = {{21735, 0}, {33888, 1}, {13399, 2}, {13401, 3}};

}  // namespace

CReportGrid* MakeGrid(const flexreport::Table& t, PrintViewState* view) {
    auto* grid = new CReportGrid(view);
    grid->SetColumnCount(t.columnCount);
    grid->SetRowCount(t.rowCount);
    grid->SetHeaderRowCount(t.headerRowCount);
    grid->SetHeaderColumnCount(t.headerColumnCount);
    for (int r = 0; r < t.rowCount; ++r)
        for (int c = 0; c < t.columnCount; ++c) {
            const flexreport::Cell& cell = t.At(r, c);
            if (cell.isNumber) continue;
            if (!cell.text.empty()) grid->SetCellText(r, c, cell.text);
        }
    for (int c = 0; c < t.columnCount; ++c) {
        const int unit = t.columnUnits[static_cast<size_t>(c)];
        if (unit == 0) continue;
        grid->SetColumnUnit(unit, c);
        // A plain number's column keeps the label its table gives it (an
        // angle's "deg").
        const int unitRow = t.headerRowCount - 1;
        if (unitRow >= 0 && CUnitFormat::ShownUnitLabel(unit).empty() && !t.At(unitRow, c).isNumber &&
            !t.At(unitRow, c).text.empty())
            grid->SetCellText(unitRow, c, t.At(unitRow, c).text);
    }
    for (int r = 0; r < t.rowCount; ++r)
        for (int c = 0; c < t.columnCount; ++c)
            if (t.At(r, c).isNumber) grid->SetCellValue(r, c, static_cast<float>(t.At(r, c).value));
    for (const auto& m : t.merges) grid->MergeCells(m[0], m[1], m[2], m[3]);
    for (int c : t.hiddenColumns) grid->SetColumnHidden(c, true);
    grid->SetMarginsInChars(t.margins[0], t.margins[1], t.margins[2], t.margins[3]);
    grid->SetHeaderText(t.headerText);
    return grid;
}

CGlyph* MakeTextGlyph(const flexreport::TextBlock& b, PrintViewState* view) {
    auto* text = new CTextGlyph(view);
    text->SetMarginsInChars(b.margins[0], b.margins[1], b.margins[2], b.margins[3]);
    if (!b.headerText.empty()) text->SetHeaderText(b.headerText);
    for (const std::string& line : b.lines) text->AddLine(line, 0, false);
    return text;
}

int StripOfBranch(int branchCaption) {
    switch (branchCaption) {
    case 21740:
    case 33021: return 1;
    case 33022: return 2;
    default: return 0;
    }
}

CGlyph* BuildFlexuralDesignTables(OutFramedes& design, PrintViewState* view, int captionId,
                                  const std::vector<int>* context) {
    auto container = std::make_unique<CGlyph>(view);
    const int strip = context && !context->empty() ? StripOfBranch(context->front()) : 0;
    if (strip == 0) return container.release();
    // The construction load kind has a chart and no table.
    // A frame without prestress has no transfer check to show.
    if (captionId == kTransferCaption && design.prestressType == 'N') return nullptr;
    std::vector<flexreport::Block> blocks;
    const auto s = static_cast<short>(strip);
    if (captionId == kReinforcementCaption) design.BuildReinforcementTable(blocks, kReinforcementCaption, s);
    if (captionId == kUltimateCaption) design.BuildUltimateTable(blocks, kUltimateCaption, s);
    if (captionId == kTransferCaption) design.BuildTransferTable(blocks, kTransferCaption, s);
    for (const ServiceNode& n : kServiceNodes)
        if (captionId == n.caption) design.BuildServiceTable(blocks, n.caption, s, n.loadKind);
    for (const flexreport::Block& b : blocks) {
        if (b.table) container->AddChild(MakeGrid(*b.table, view));
        if (b.text) container->AddChild(MakeTextGlyph(*b.text, view));
    }
    return container.release();
}

CGlyph* BuildFlexuralDesignGraphic(OutFramedes& design, PrintViewState* view, int reportType) {
    auto container = std::make_unique<CGlyph>(view);
    // The ultimate charts of a strip's ultimate types.
    struct UltimateGraphic {
        int type, strip;
    };
    static constexpr UltimateGraphic kUltimateGraphics[] = {{172, 1}, {178, 1}, {175, 2}};
    for (const UltimateGraphic& g : kUltimateGraphics)
        if (g.type == reportType) ultimatechart::BuildUltimateChart(design, container.get(), view, kUltimateCaption, g.strip);
    // The stress charts of a report type: the strip, the caption whose
    // comments they close with and the load kind (-1 transfer).
    struct StressGraphic {
        int type, strip, caption, loadKind;
    };
    static constexpr StressGraphic kStressGraphics[] = {
        {173, 1, 21735, 0}, {176, 2, 21735, 0}, {179, 1, 21735, 0}, {174, 1, 13365, -1}, {177, 2, 13365, -1},
        {180, 1, 13365, -1}, {210, 1, 33888, 1}, {213, 2, 33888, 1}, {394, 1, 33888, 1}, {211, 1, 13399, 2},
        {214, 2, 13399, 2},  {395, 1, 13399, 2}, {269, 1, 21735, 3}, {270, 2, 21735, 3}, {396, 1, 21735, 3},
        {212, 1, 13400, 4},  {215, 2, 13400, 4}};
    for (const StressGraphic& g : kStressGraphics) {
        if (g.type != reportType) continue;
        if (g.loadKind < 0) stresscharts::BuildTransferChart(design, container.get(), view, g.caption, g.strip);
        else stresscharts::BuildServiceChart(design, container.get(), view, g.caption, g.strip, g.loadKind);
    }
    return container.release();
}

CGlyph* BuildDetailedReinforcementTables(OutDetreinf& detail, PrintViewState* view) {
    auto container = std::make_unique<CGlyph>(view);
    container->SetHeaderText(LoadStr(33235));  // "Detailed Reinforcement"
    std::vector<flexreport::Block> blocks;
    detail.BuildDetailTables(blocks);
    for (const flexreport::Block& b : blocks) {
        if (b.table) container->AddChild(MakeGrid(*b.table, view));
        if (b.text) container->AddChild(MakeTextGlyph(*b.text, view));
    }
    return container.release();
}

CGlyph* BuildLayoutTables(OutDetrebar& layout, PrintViewState* view) {
    auto container = std::make_unique<CGlyph>(view);
    std::vector<flexreport::Block> blocks;
    layout.BuildBarTables(blocks);
    for (const flexreport::Block& b : blocks) {
        if (b.table) container->AddChild(MakeGrid(*b.table, view));
        if (b.text && !b.text->lines.empty()) container->AddChild(MakeTextGlyph(*b.text, view));
    }
    return container.release();
}

}  // namespace flexuralreports
