// The deflections as the user reaches them: a flat plate made by File > New
// > Frame, calculated with the window's Calculate; "Deflections" and its three pattern nodes ticked into
// one composed report and printed to PDF on the program's own print path.
// pdftotext (a second process) reads back the two table titles, the cases
// and the design comment that a total deflection limit below the computed
// deflection gives; page 1 goes to build/test/screenshots as a PNG.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "app/qt/PanelTree.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "graphics/qt/QtPrinting.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "output/OutDeflect.h"
#include "output/OutputTreeDoc.h"
#include "reports/HeaderFooter.h"
#include "reports/qt/ReportViews.h"
#include "tests/app/qt/WindowSession.h"
#include "tests/reports/SecondProcess.h"
#include "tests/reports/qt/ComposedReport.h"

namespace deflection_report_test {

class DeflectionReport : public WindowSession {
protected:
    PanelTree* OutputTree() const { return window_->findChild<PanelTree*>("OutputTree"); }
};

TEST_F(DeflectionReport, TheDeflectionReportsArePrintedWithTheirTablesAndComments) {
    ASSERT_TRUE(secondprocess::HaveProgram("/usr/bin/pdftotext"));
    CFrameDoc* doc = NewFlatPlate(false);
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    FrameDataSets& sets = *doc->GetDataSets();
    InDesignDataSet& design = *sets.GetDesignDataSet();
    // The live load counts for the deflections; a total limit of 1 mm:
    // every span's "Total Long Term" deflection is more.
    InLoadsDataSet* loads = sets.GetLoadsDataSet();
    for (int c = 1; c <= loads->numOfLoadCases; ++c)
        if (loads->loadCaseInfo.Get(c).loadType == InLoadsDataSet::kLiveLoad) loads->loadCaseInfo.At(c).liveLoadDeflectionCase = 'Y';
    design.totalDeflectionLimit.At(2) = 1.0f;
    ClickCalculate();
    ASSERT_TRUE(doc->IsResultsValid()) << plat::DefaultHeadlessUi().LastMessage();
    OutDeflect* d = doc->GetOutDeflect();
    ASSERT_TRUE(d->IsCalculated());
    ASSERT_TRUE(d->HasDesignComments(0));

    auto* model = dynamic_cast<COutputTreeDoc*>(doc->GetOutputTreeDoc());
    ASSERT_NE(model, nullptr);
    PanelTree* tree = OutputTree();
    ASSERT_NE(tree, nullptr);
    tree->Show(model);
    model->ClearAllTicks();
    int ticked = 0;
    const int folder = model->FindItemByLabel(21486);  // "Deflections"
    ASSERT_GE(folder, 0);
    for (int k = 0; k < model->GetCount(); ++k) {
        const int parent = model->GetParentIndex(k);
        if (!model->IsValidIndex(parent) || model->GetParentIndex(parent) != folder) continue;
        if (model->GetLabelId(k) == COutputTreeDoc::kLabelText || model->GetLabelId(k) == COutputTreeDoc::kLabelGraphics) {
            tree->ToggleCheckItem(k);
            ++ticked;
        }
    }
    ASSERT_GE(ticked, 2);
    CGraphicReportView* view = composedreport::CreateReport(*tree);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->HasReport());

    const std::string pdf = folder_ + "deflections.pdf";
    ASSERT_TRUE(composedreport::SaveAsPdf(*view, pdf));
    composedreport::ShootFirstPage(pdf, "deflections");
    const std::string text = composedreport::PdfText(pdf);
    for (const char* expected : {"Deflection from Zero Datum", "Deflection from Deflected Support Line", "Short Term",
                                 "Total Long Term", "Total Deflection greater than user defined limit"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

}  // namespace deflection_report_test
