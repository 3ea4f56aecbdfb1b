#include "reports/ColumnReport.h"

#include <memory>
#include <vector>

#include "graphics/ColumnInteractionChart.h"
#include "graphics/Glyph.h"
#include "reports/FlexuralDesignReports.h"
#include "reports/ReportGrid.h"
#include "ui/tree/TreeDoc.h"
#include "xsection/documents/ColumnDoc.h"

namespace columnreport {

constexpr int kGraphicsLabel = 21725;
constexpr int kTextLabel = 21724;
constexpr int kRotationLabel = 12832;
constexpr int kSlendernessLabel = 33612;
constexpr int kHalfPageWidth = 300;

CGlyph* BuildOutputGlyph(CColumnDoc& doc, CTreeDoc* tree, int node, PrintViewState* view) {
    if (!tree || !tree->IsValidIndex(node)) return nullptr;
    const int own = tree->GetLabelId(node);
    if (own != kGraphicsLabel && own != kTextLabel) return nullptr;
    int label = -1, rotation = 0;
    doc.GetRotationOfNode(node, label, rotation);
    if (!CColumnDoc::IsCalculableNode(label)) return nullptr;
    // The node's calculation first, once.
    if (!doc.IsKeyCalculated(label, rotation)) {
        const int keep = doc.GetSelectedOutputNode();
        doc.SelectOutputNode(node);
        const int parent = tree->GetParentIndex(node);
        doc.CalculateNode(false, tree->GetLabelId(parent) == kRotationLabel ? kRotationLabel : label);
        doc.SelectOutputNode(keep);
    }
    OutColumn* column = doc.GetColumnResult();
    if (!column || !doc.IsKeyCalculated(label, rotation)) return nullptr;
    const short p = static_cast<short>(label == kSlendernessLabel ? 0 : rotation);

    auto page = std::make_unique<CGlyph>(view);
    if (own == kGraphicsLabel) {
        // The report text (its first line the diagram's title) on the left
        // half of the page, the chart beside it; the
        // tables from the next page on.
        page->AddChild(BuildColumnReportText(*column, view, label, p));
        CGlyph* chart = BuildInteractionChart(*column, view, label, p,
                                              label == kSlendernessLabel ? std::vector<ColumnAction>{} : doc.ActionsOf(p));
        // Half the page's width (600 layout units), as high as wide.
        chart->SetSize(kHalfPageWidth, kHalfPageWidth);
        page->AddChild(chart);
    } else {
        page->SetHeaderText(CColumnDoc::GetDiagramTitle(label));
    }
    bool first = true;
    for (const flexreport::Table& t : doc.BuildTextTables(label, p)) {
        CGlyph* grid = flexuralreports::MakeGrid(t, view);
        if (first && own == kGraphicsLabel) grid->SetPageBreakBefore(true);
        first = false;
        page->AddChild(grid);
    }
    return page.release();
}

}  // namespace columnreport
