// The composed report of the output tree as a user makes it: the ticked
// nodes put together by "Create Report", and the report saved by its
// "Save as PDF" command.
#pragma once

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QString>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/MainFrame.h"
#include "app/qt/PanelTree.h"
#include "graphics/qt/QtPrinting.h"
#include "output/OutputTreeDoc.h"
#include "reports/HeaderFooter.h"
#include "reports/qt/ReportViews.h"
#include "tests/reports/SecondProcess.h"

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

// The output tree shown with nothing ticked, then every node labelled
// `child` under the folder labelled `folder` ticked; how many were ticked.
inline int TickOnly(PanelTree& tree, COutputTreeDoc& model, int folder, int child) {
    tree.Show(&model);
    model.ClearAllTicks();
    const int parent = model.FindItemByLabel(folder);
    int ticked = 0;
    for (int k = 0; parent >= 0 && k < model.GetCount(); ++k)
        if (model.GetParentIndex(k) == parent && model.GetLabelId(k) == child) {
            tree.ToggleCheckItem(k);
            ++ticked;
        }
    return ticked;
}

// The words of a report's text that print a number as not a number or an
// infinity.
inline std::vector<std::string> NotANumberWords(const std::string& text) {
    std::vector<std::string> found;
    std::istringstream words(text);
    for (std::string w; words >> w;)
        for (const char* bad : {"nan", "-nan", "inf", "-inf", "NaN", "Inf"})
            if (w == bad) found.push_back(w);
    return found;
}

// The report saved at `pdf` by its "Save as PDF" command; true when the
// file is there.
inline bool SaveAsPdf(CGraphicReportView& view, const std::string& pdf) {
    QtPrintPort::SetNextPdfPath(QString::fromStdString(pdf));
    return view.OnCommand(33695) && QFileInfo::exists(QString::fromStdString(pdf));
}

// The text of a PDF as pdftotext reads it, its ligatures as their letters.
inline std::string PdfText(const std::string& pdf) {
    std::string text = secondprocess::Run("/usr/bin/pdftotext -raw " + secondprocess::Quote(pdf) + " -").text;
    for (const auto& [ligature, letters] : {std::pair<std::string, std::string>{"\xef\xac\x81", "fi"}, {"\xef\xac\x82", "fl"}})
        for (size_t at = text.find(ligature); at != std::string::npos; at = text.find(ligature, at))
            text.replace(at, ligature.size(), letters);
    return text;
}

// The first page of a PDF as the screenshot `name`.png, where pdftoppm is
// there to make it.
inline void ShootFirstPage(const std::string& pdf, const std::string& name) {
    QDir().mkpath(DRUX_BINARY_DIR "/screenshots");
    if (secondprocess::HaveProgram("/usr/bin/pdftoppm"))
        secondprocess::Run("/usr/bin/pdftoppm -r 60 -png -f 1 -l 1 -singlefile " + secondprocess::Quote(pdf) + " " +
                           secondprocess::Quote(std::string(DRUX_BINARY_DIR "/screenshots/") + name));
}

}  // namespace composedreport
