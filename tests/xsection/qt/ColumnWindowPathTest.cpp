// A user opens a column file in the window: File > Open of the ".kpo"
// written by the engine, the "Defined" node of the output tree chosen and
// Report > Calculate, the interaction diagram's graphic report opened from
// its node and saved as PDF; the PDF read back in a second process, its
// first page a screenshot in the build folder's "screenshots/".
#include <QApplication>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <string>

#include "app/DruxApp.h"
#include "app/MainFrame.h"
#include "app/qt/PanelTree.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "reports/qt/ReportViews.h"
#include "tests/app/qt/PagePathSession.h"
#include "tests/reports/qt/ComposedReport.h"
#include "tests/xsection/ColumnFixture.h"
#include "xsection/documents/ColumnDoc.h"

namespace column_window_test {

class ColumnWindowPath : public PagePathSession {
protected:
    std::string DesignCodeFile() const override { return "AS3600-2009"; }
};

// The column of the fixture (400 x 400, 8 bars of 20 mm, f'c 40, AS
// 3600-2009, rotation 0 with M* 150 kNm and N* 2000 kN).
TEST_F(ColumnWindowPath, DefinedDiagramIsCalculatedPrintedAndReadBack) {
    ASSERT_TRUE(Start());
    const std::string path = folder_ + "square.kpo";
    ASSERT_TRUE(columnfixture::WriteSquareColumn(path)) << plat::DefaultHeadlessUi().LastMessage();
    GetMainFrame()->GetCurrentDoc(952)->SetModifiedFlag(false);
    GetMainFrame()->CloseCurrentDoc();
    QApplication::processEvents();
    ASSERT_EQ(GetMainFrame()->GetCurrentDoc(952), nullptr);

    auto* doc = dynamic_cast<CColumnDoc*>(TheApp().OpenDocumentFile(path));
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    QApplication::processEvents();
    window_->ShowTreePanel(952, true);
    auto* tree = dynamic_cast<PanelTree*>(window_->PanelTreeAt(2, 2));
    ASSERT_NE(tree, nullptr);
    CTreeDoc* model = tree->GetTreeDoc();
    ASSERT_EQ(model, doc->GetOutputTreeDoc());

    // "Defined" chosen, Report > Calculate.
    const int defined = model->FindItemByLabel(33609);
    ASSERT_GE(defined, 0);
    doc->SelectOutputNode(defined);
    ClickCalculate();
    ASSERT_TRUE(doc->IsKeyCalculated(33609, 0));
    OutColumn* column = doc->GetColumnResult();
    ASSERT_NE(column, nullptr);
    const InteractionPoint p0 = column->interactionPoints.Get(0, 0, 1, 0);
    EXPECT_GT(p0.phi * p0.moment, 150.0);  // the design point lies inside the curve
    EXPECT_EQ(model->GetColour(model->GetChildren(model->GetChildren(defined)[0])[0]), 0u);

    // The Graphics node of "Rotation 0" opens the diagram's report.
    const int branch = model->GetChildren(defined)[0];
    const int graphics = model->GetChildren(branch)[0];
    QTreeWidgetItem* item = tree->GetControlItem(graphics);
    ASSERT_NE(item, nullptr);
    tree->scrollToItem(item);
    tree->setCurrentItem(item);
    QApplication::processEvents();
    CGraphicReportView* view = tree->OpenReport(graphics);
    QApplication::processEvents();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetViewId(), 612);
    ASSERT_NE(view->GetRoot(), nullptr);
    Shot("column_defined_report");

    const std::string pdf = folder_ + "column.pdf";
    ASSERT_TRUE(composedreport::SaveAsPdf(*view, pdf));
    const std::string text = composedreport::PdfText(pdf);
    EXPECT_NE(text.find("Column Interaction Diagram - "), std::string::npos) << text.substr(0, 600);
    EXPECT_NE(text.find("Rotation 0"), std::string::npos) << text.substr(0, 600);
    composedreport::ShootFirstPage(pdf, "column_defined_pdf");
}

}  // namespace column_window_test
