// Printing a grid view: the grid's data item fills a report table, which a
// glyph tree prints page by page with the report header and footer, on the
// printer, in the preview or into a PDF file.
#include <algorithm>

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
    table->FillFromItem(list, item, m_nGridId, GetLinkedItemIndex(true, false), {}, this);
    root.AddChild(table);
    static const PrintMode kModes[] = {PrintMode::kDialog, PrintMode::kDirect, PrintMode::kPreview, PrintMode::kPdf};
    const PrintMode mode = kModes[std::clamp(kind, 0, 3)];
    m_bPrintingGrid = true;
    const bool printed = Printing().PrintView(view, mode, table->GetHeaderText());
    m_bPrintingGrid = false;
    return printed;
}
