// Printing a grid view: the grid's data item fills a report table, which a
// glyph tree prints page by page with the report header and footer, on the
// printer, in the preview or into a PDF file.
#include <algorithm>

#include "document/ColoredCellList.h"
#include "document/GridDataItemList.h"
#include "graphics/Glyph.h"
#include "graphics/PrintJob.h"
#include "graphics/PrintViewState.h"
#include "grid/GridBaseView.h"
#include "reports/ReportGrid.h"

bool CGridBaseView::PrintGrid(int kind) {
    CGridDataItem* item = GetDataItem();
    CGridDataItemList* list = GetItemList();
    if (!item || !list || m_bPrintingGrid) return false;
    HeadlessViewWindow window;
    PrintViewState view(&window);
    CGlyph root(&view);
    view.SetRoot(&root);
    auto* table = new CReportGrid(&view);
    const int linked = GetLinkedItemIndex(true, false);
    table->FillFromItem(list, item, m_nGridId, linked, {}, this);
    // The grid's cell marks go onto the paper as the view shows them: the
    // cells an input check named, the record a message points to, the
    // cells changed for the user to look at (the list's own rules decided
    // which mark a cell keeps).
    const int hr = table->GetHeaderRowCount(), hc = table->GetHeaderColumnCount();
    const int entry = GetDialogBarValue();
    for (int r = hr; r < table->GetRowCount(); ++r)
        for (int c = hc; c < table->GetColumnCount(); ++c) {
            const uint32_t colour = list->GetHighlightColour(m_nGridId, r - hr, c - hc, linked, entry);
            if (colour != kColourWhite) table->SetCellColour(r, c, colour);
        }
    root.AddChild(table);
    static const PrintMode kModes[] = {PrintMode::kDialog, PrintMode::kDirect, PrintMode::kPreview, PrintMode::kPdf};
    const PrintMode mode = kModes[std::clamp(kind, 0, 3)];
    m_bPrintingGrid = true;
    const bool printed = Printing().PrintView(view, mode, table->GetHeaderText());
    m_bPrintingGrid = false;
    return printed;
}
