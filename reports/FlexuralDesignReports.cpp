#include "reports/FlexuralDesignReports.h"

#include <memory>
#include <string>

#include "design/OutFramedes.h"
#include "graphics/Glyph.h"
#include "graphics/TextGlyph.h"
#include "reports/ReportGrid.h"

namespace flexuralreports {

namespace {

constexpr int kUltimateCaption = 13361;
// "Reinforcement", "Transfer Prestress", "Service", "Permanent", "Pre
// Existing", "Characteristic Service".
constexpr int kLaterTables[] = {413, 13365, 21735, 33888, 13399, 13401};

// A table record as the report grid shows it.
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
    for (int c = 0; c < t.columnCount; ++c)
        if (t.columnUnits[static_cast<size_t>(c)] != 0) grid->SetColumnUnit(t.columnUnits[static_cast<size_t>(c)], c);
    for (int r = 0; r < t.rowCount; ++r)
        for (int c = 0; c < t.columnCount; ++c)
            if (t.At(r, c).isNumber) grid->SetCellValue(r, c, static_cast<float>(t.At(r, c).value));
    for (const auto& m : t.merges) grid->MergeCells(m[0], m[1], m[2], m[3]);
    grid->SetMarginsInChars(t.margins[0], t.margins[1], t.margins[2], t.margins[3]);
    grid->SetHeaderText(t.headerText);
    return grid;
}

CGlyph* MakeText(const flexreport::TextBlock& b, PrintViewState* view) {
    auto* text = new CTextGlyph(view);
    text->SetMarginsInChars(b.margins[0], b.margins[1], b.margins[2], b.margins[3]);
    if (!b.headerText.empty()) text->SetHeaderText(b.headerText);
    for (const std::string& line : b.lines) text->AddLine(line, 0, false);
    return text;
}

}  // namespace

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
    // The reinforcement, transfer and service tables are not built yet:
    // their nodes say there is no output. The construction load kind has a
    // chart and no table.
    for (int later : kLaterTables)
        if (captionId == later) return nullptr;
    std::vector<flexreport::Block> blocks;
    if (captionId == kUltimateCaption) design.BuildUltimateTable(blocks, kUltimateCaption, static_cast<short>(strip));
    for (const flexreport::Block& b : blocks) {
        if (b.table) container->AddChild(MakeGrid(*b.table, view));
        if (b.text) container->AddChild(MakeText(*b.text, view));
    }
    return container.release();
}

}  // namespace flexuralreports
