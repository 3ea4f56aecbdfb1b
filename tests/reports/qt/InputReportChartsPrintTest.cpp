// The charts of the input report as the user prints them: File > New >
// Frame's post-tensioned flat plate of three spans, and under the "Input"
// folder of the output tree "Load Graphics" (one loads chart per load
// case), "Reinforcement Graphics" and the "Graphics" of "Prestress
// Profiles" (the tendon charts) ticked into one composed report and saved
// as PDF on the program's own print path. pdftotext (a second process)
// finds every chart's title and its support labels; page 1 goes to
// build/test/screenshots as a PNG.
#include <QApplication>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/qt/PanelTree.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "graphics/Chart2D.h"
#include "graphics/Glyph.h"
#include "graphics/PrintViewState.h"
#include "input/loads/InLoadsDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "output/OutputTreeDoc.h"
#include "platform/Ports.h"
#include "reports/ReportProvider.h"
#include "reports/qt/ReportViews.h"
#include "tests/app/qt/WindowSession.h"
#include "tests/reports/SecondProcess.h"
#include "tests/reports/qt/ComposedReport.h"

namespace input_report_charts_print_test {

class InputReportChartsPrint : public WindowSession {
protected:
    PanelTree* OutputTree() const { return window_->findChild<PanelTree*>("OutputTree"); }
};

// Every run of white space as one space.
std::string OneSpaced(const std::string& text) {
    std::istringstream words(text);
    std::string out;
    for (std::string w; words >> w;) out += (out.empty() ? "" : " ") + w;
    return out;
}

// The charts under a glyph, depth first.
void CollectCharts(CGlyph* g, std::vector<CChart2D*>* out) {
    if (!g) return;
    if (auto* chart = dynamic_cast<CChart2D*>(g)) out->push_back(chart);
    for (int i = 0; i < g->GetChildCount(); ++i) CollectCharts(g->GetChild(i), out);
}

TEST_F(InputReportChartsPrint, TheLoadsReinforcementAndTendonChartsArePrintedToPdf) {
    ASSERT_TRUE(secondprocess::HaveProgram("/usr/bin/pdftotext"));
    NewThreeSpanFrame(true);
    CFrameDoc* doc = Frame();
    ASSERT_NE(doc, nullptr);
    FrameDataSets* sets = doc->GetDataSets();
    ASSERT_GE(sets->GetPrestressDataSet()->tendonCount, 1);

    auto* model = dynamic_cast<COutputTreeDoc*>(doc->GetOutputTreeDoc());
    ASSERT_NE(model, nullptr);
    PanelTree* tree = OutputTree();
    ASSERT_NE(tree, nullptr);
    tree->Show(model);
    model->ClearAllTicks();
    std::vector<int> nodes;
    for (int k = 0; k < model->GetCount(); ++k) {
        const int label = model->GetLabelId(k);
        const int parent = model->GetParentIndex(k);
        const bool profiles = label == COutputTreeDoc::kLabelGraphics && model->IsValidIndex(parent) &&
                              model->GetLabelId(parent) == 33380;
        if (label == 21890 || label == 21893 || profiles) nodes.push_back(k);
    }
    ASSERT_EQ(nodes.size(), 3u);

    // The titles and support labels the report's charts carry, as the
    // report builds them for each node.
    HeadlessViewWindow headless(1000, 700);
    PrintViewState state(&headless);
    std::vector<std::string> titles, labels;
    int loadCharts = 0;
    for (int node : nodes) {
        std::unique_ptr<CGlyph> glyph(CReportProvider::BuildReportGlyph(doc, model, node, &state));
        ASSERT_NE(glyph, nullptr) << model->GetLabelId(node);
        std::vector<CChart2D*> charts;
        CollectCharts(glyph.get(), &charts);
        ASSERT_FALSE(charts.empty()) << model->GetLabelId(node);
        for (CChart2D* chart : charts) {
            if (!chart->GetHeaderText().empty()) titles.push_back(OneSpaced(chart->GetHeaderText()));
            if (model->GetLabelId(node) == 21890 && !chart->GetHeaderText().empty()) ++loadCharts;
            for (int i = 0; i < chart->GetSpanCount(); ++i) {
                const std::string label = chart->GetSupportLabel(i);
                if (!label.empty()) labels.push_back(OneSpaced(label));
            }
        }
    }
    // One loads chart per load case at least.
    EXPECT_GE(loadCharts, sets->GetLoadsDataSet()->numOfLoadCases);
    ASSERT_FALSE(titles.empty());

    for (int node : nodes) tree->ToggleCheckItem(node);
    CGraphicReportView* view = composedreport::CreateReport(*tree);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->HasReport());
    const std::string pdf = folder_ + "input_charts.pdf";
    ASSERT_TRUE(composedreport::SaveAsPdf(*view, pdf));
    composedreport::ShootFirstPage(pdf, "input_report_charts");
    const std::string text = OneSpaced(composedreport::PdfText(pdf));
    for (const std::string& title : titles) EXPECT_NE(text.find(title), std::string::npos) << title << "\n" << text;
    for (const std::string& label : labels) EXPECT_NE(text.find(label), std::string::npos) << label;
    doc->SetModifiedFlag(false);
}

}  // namespace input_report_charts_print_test
