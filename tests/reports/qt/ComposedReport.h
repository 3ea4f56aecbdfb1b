// The composed report of the output tree as a user makes it: the ticked
// nodes put together by "Create Report", and the report saved by its
// "Save as PDF" command.
#pragma once

#include <QApplication>
#include <QFileInfo>
#include <QString>

#include <string>

#include "app/MainFrame.h"
#include "app/qt/PanelTree.h"
#include "graphics/qt/QtPrinting.h"
#include "output/OutputTreeDoc.h"
#include "reports/HeaderFooter.h"
#include "reports/qt/ReportViews.h"

namespace composedreport {

// The report of the nodes ticked in the tree, its pages numbered from 1;
// null when "Create Report" makes none.
inline CGraphicReportView* CreateReport(PanelTree& tree) {
    CReportHeaderFooter::SetPageStartNumber(1);
    if (!tree.RunReportCommand(33139)) return nullptr;  // "Create Report"
    QApplication::processEvents();
    return dynamic_cast<CGraphicReportView*>(
        static_cast<CViewWidget*>(GetMainFrame()->FindView(COutputTreeDoc::kComposedReportView, 229, -1)));
}

// The report saved at `pdf` by its "Save as PDF" command; true when the
// file is there.
inline bool SaveAsPdf(CGraphicReportView& view, const std::string& pdf) {
    QtPrintPort::SetNextPdfPath(QString::fromStdString(pdf));
    return view.OnCommand(33695) && QFileInfo::exists(QString::fromStdString(pdf));
}

}  // namespace composedreport
