// The flexural design read on paper: New Frame's post-tensioned plate of
// three spans calculated by Report > Calculate, the nine reports of its
// design ticked in the output tree ("Reinforcement", "Ultimate" as table
// and graphic, "Service", "Permanent", "Pre Existing", "Characteristic
// Service", "Transfer Prestress" and "Detailed Reinforcement") and put
// together by "Create Report", saved as PDF and read by pdftotext in a
// second process: every report that has results is there with its column
// heads and units, the one without results is grey and says why. The
// frame saved and opened again prints the same report without a
// Calculate.
#include <QApplication>
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/DruxApp.h"
#include "app/MainFrame.h"
#include "app/qt/PanelTree.h"
#include "document/frame/FrameDoc.h"
#include "foundation/UnitFormat.h"
#include "graphics/ChartInfo.h"
#include "graphics/qt/ChartInfoWindow.h"
#include "output/OutputTreeDoc.h"
#include "platform/Files.h"
#include "platform/StringTable.h"
#include "tests/app/qt/FileDialogAnswer.h"
#include "tests/app/qt/WindowSession.h"
#include "tests/reports/SecondProcess.h"
#include "tests/reports/qt/ComposedReport.h"

namespace flexural_reports_pdf_test {

class FlexuralReportsPdf : public WindowSession {
protected:
    PanelTree* OutputTree() const { return window_->findChild<PanelTree*>("OutputTree"); }
    // The node of the label under a group (21724 "Text" or the graphics
    // group) of the "Flexural Design" branch; top-level nodes by label.
    static int GroupNode(CTreeDoc* model, int label, int groupLabel) {
        for (int k = 0; k < model->GetCount(); ++k) {
            if (model->GetLabelId(k) != label) continue;
            const int g = model->GetParentIndex(k);
            if (!model->IsValidIndex(g) || model->GetLabelId(g) != groupLabel) continue;
            for (int up = model->GetParentIndex(g); model->IsValidIndex(up); up = model->GetParentIndex(up))
                if (model->GetLabelId(up) == 21740) return k;
        }
        return -1;
    }
    static int TopNode(CTreeDoc* model, int label) {
        for (int k = 0; k < model->GetCount(); ++k)
            if (model->GetLabelId(k) == label && model->GetParentIndex(k) < 0) return k;
        return -1;
    }
    // The nine report nodes of the flexural design, in the tree's order of
    // the first strip.
    struct Report {
        const char* name;
        int node;
    };
    static std::vector<Report> Reports(CTreeDoc* model) {
        std::vector<Report> out;
        const char* names[] = {"Reinforcement", "Ultimate",  "Service", "Transfer Prestress", "Permanent",
                               "Pre Existing",  "Characteristic Service"};
        const int labels[] = {413, 13361, 21735, 13365, 33888, 13399, 13401};
        for (int i = 0; i < 7; ++i) out.push_back({names[i], GroupNode(model, labels[i], 21724)});
        out.push_back({"Ultimate graphic", GroupNode(model, 13361, COutputTreeDoc::kLabelGraphics)});
        out.push_back({"Detailed Reinforcement", TopNode(model, 33235)});
        return out;
    }
    // The enabled nodes ticked, "Create Report" given and the report
    // saved as PDF: the text pdftotext reads, "" when none came.
    std::string ComposedPdfText(CFrameDoc* doc, const std::string& pdf) {
        PanelTree* tree = OutputTree();
        auto* model = dynamic_cast<COutputTreeDoc*>(doc->GetOutputTreeDoc());
        if (!tree || !model) return {};
        tree->Show(model);
        model->ClearAllTicks();
        for (const Report& r : Reports(model))
            if (r.node >= 0 && !model->IsItemDisabled(r.node)) tree->ToggleCheckItem(r.node);
        CGraphicReportView* view = composedreport::CreateReport(*tree);
        if (!view || !composedreport::SaveAsPdf(*view, pdf)) return {};
        return composedreport::PdfText(pdf);
    }
};

// The text without the lines that carry the time of printing.
std::string WithoutTimes(const std::string& text) {
    static const std::regex kTime("[0-9]{1,2}:[0-9]{2}");
    std::istringstream in(text);
    std::string line, out;
    while (std::getline(in, line))
        if (!std::regex_search(line, kTime)) out += line + "\n";
    return out;
}

TEST_F(FlexuralReportsPdf, TheNineReportsPrintWithTheirHeadsAndUnitsAndAgainFromTheFile) {
    ASSERT_TRUE(secondprocess::HaveProgram("/usr/bin/pdftotext"));
    NewThreeSpanFrame(true);
    CFrameDoc* doc = Frame();
    ASSERT_NE(doc, nullptr);
    std::string path;
    {
        path = folder_ + "Documents/plate.kpf";
        ASSERT_TRUE(plat::CreateFolders(folder_ + "Documents/"));
        filedialoganswer::AnswerNextFileDialog(QString::fromStdString(path));
        window_->OnCommand(57604);  // File > Save As
        ASSERT_TRUE(plat::FileExists(path)) << plat::DefaultHeadlessUi().LastMessage();
        ASSERT_EQ(doc->GetPathName(), path);
    }
    ClickCalculate();
    ASSERT_TRUE(doc->IsResultsValid()) << plat::DefaultHeadlessUi().LastMessage();
    CTreeDoc* model = doc->GetOutputTreeDoc();
    const std::vector<Report> reports = Reports(model);
    for (const Report& r : reports) {
        SCOPED_TRACE(r.name);
        ASSERT_GE(r.node, 0);
        // The plate carries no pre-existing load: that node alone is grey,
        // with its reason.
        const bool preExisting = std::string(r.name) == "Pre Existing";
        EXPECT_EQ(model->IsItemDisabled(r.node), preExisting) << model->GetDisabledReason(r.node);
        if (preExisting) EXPECT_FALSE(model->GetDisabledReason(r.node).empty());
    }

    const std::string text = ComposedPdfText(doc, folder_ + "flexural.pdf");
    ASSERT_FALSE(text.empty()) << plat::DefaultHeadlessUi().LastMessage();
    composedreport::ShootFirstPage(folder_ + "flexural.pdf", "flexural_reports");
    const std::string mpa = CUnitFormatProvider::IsStressLabelMPa() ? "MPa" : "N/mm2";
    // Words of each report's heads and units, as pdftotext reads them
    // (a head wrapped in its cell is read word by word).
    struct Expect {
        const char* report;
        std::vector<std::string> words;
    };
    const Expect expects[] = {
        {"Reinforcement", {"Tendon", "Location", "Depth", "mm2"}},
        {"Ultimate", {"M*", "kNm", "Ultimate"}},
        {"Service", {"Mser", "Msmod", "Igross", "Kdser", "mm4", mpa}},
        {"Transfer Prestress", {"Mtran", "Mtmod", "Extra", "Tension"}},
        {"Permanent", {"Maximum", "Bar", "Size", "Strain"}},
        {"Characteristic Service", {"Compression", "Face", "Strain"}},
        {"Detailed Reinforcement", {"Rebar", "Reqd"}},
    };
    for (const Expect& e : expects)
        for (const std::string& w : e.words) EXPECT_NE(text.find(w), std::string::npos) << e.report << ": " << w;
    // The report titles of the tree's nodes.
    for (int label : {413, 21735, 13365, 33888, 13401, 33235})
        EXPECT_NE(text.find(LoadStr(label)), std::string::npos) << LoadStr(label);
    EXPECT_EQ(text.find(LoadStr(13399) + "\n"), std::string::npos) << "the grey node printed";
    EXPECT_EQ(text.find("nan"), std::string::npos);

    // Saved with its results, closed and opened: the same report, no
    // Calculate given.
    ASSERT_TRUE(doc->OnSaveDocument(path)) << plat::DefaultHeadlessUi().LastMessage();
    doc->SetModifiedFlag(false);
    ASSERT_TRUE(GetMainFrame()->CloseCurrentDoc());
    auto* opened = dynamic_cast<CFrameDoc*>(TheApp().OpenDocumentFile(path));
    ASSERT_NE(opened, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    ASSERT_TRUE(opened->IsResultsValid());
    const std::string again = ComposedPdfText(opened, folder_ + "flexural_opened.pdf");
    EXPECT_EQ(WithoutTimes(again), WithoutTimes(text));
    opened->SetModifiedFlag(false);
}

// Flexural Design > Graphics > "Service" of the calculated plate opened
// from the output tree: Next point steps the cursor to the next design
// point and the chart information window shows the section check there,
// the P/A and the tension stress change of that point, and its small
// stress diagram.
TEST_F(FlexuralReportsPdf, TheServiceChartsReadOutShowsTheSectionCheckAtTheCursor) {
    NewThreeSpanFrame(true);
    CFrameDoc* doc = Frame();
    ASSERT_NE(doc, nullptr);
    ClickCalculate();
    ASSERT_TRUE(doc->IsResultsValid()) << plat::DefaultHeadlessUi().LastMessage();
    PanelTree* tree = OutputTree();
    ASSERT_NE(tree, nullptr);
    CTreeDoc* model = doc->GetOutputTreeDoc();
    tree->Show(model);
    const int node = GroupNode(model, 21735, COutputTreeDoc::kLabelGraphics);
    ASSERT_GE(node, 0);
    CGraphicReportView* view = tree->OpenReport(node);
    ASSERT_NE(view, nullptr);
    view->resize(1000, 700);
    QApplication::processEvents();
    ASSERT_TRUE(view->HasReport());
    view->OnCommand(12941);  // the information window shown
    ChartInfoWindow* info = ChartInfoWindow::Existing();
    ASSERT_NE(info, nullptr);
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(view->OnCommand(33123));  // Next point
        QApplication::processEvents();
        const std::vector<std::string>& lines = info->Content().GetLines();
        ASSERT_GE(lines.size(), 4u);
        EXPECT_EQ(lines[2].rfind("P/A: ", 0), 0u) << lines[2];
        EXPECT_EQ(lines[3].rfind("Tension Stress Change : ", 0), 0u) << lines[3];
        EXPECT_GE(info->Content().GetSegments().size(), 7u);
        float x = -1.0f;
        EXPECT_TRUE(info->Content().GetReadoutX(&x));
        EXPECT_GE(x, 0.0f);
    }
    doc->SetModifiedFlag(false);
}

}  // namespace flexural_reports_pdf_test
