// The "Decompression", "Cracking Moment" and "Strain" nodes of a new cross
// section in the real window: File > New > Cross Section, a prestressed
// section drawn with its bars and tendon placed as the pattern dialog
// places them, each node clicked in the output tree and its report view
// opened, and the report of the three ticked nodes saved as PDF. Each page
// prints its title and table, never "No Output Available for this Run";
// the PDF's pages go to screenshots/xsection_node_pages_*.png for a look.
#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidgetItem>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/MainFrame.h"
#include "app/qt/MainWindow.h"
#include "app/qt/PanelTree.h"
#include "defaults/concrete/InConcreteDataSet.h"
#include "defaults/items/DefReinBar.h"
#include "document/GridDataItem.h"
#include "platform/StringTable.h"
#include "reports/qt/ReportViews.h"
#include "tests/app/qt/WindowSession.h"
#include "tests/reports/SecondProcess.h"
#include "tests/reports/qt/ComposedReport.h"
#include "ui/qt/DialogWidget.h"
#include "xsection/documents/ReinPlacement.h"
#include "xsection/documents/ReinTendons.h"
#include "xsection/documents/XSectionDoc.h"
#include "xsection/geometry/Reinforcement.h"
#include "xsection/geometry/Shapes.h"
#include "xsection/items/XSectionItems.h"
#include "tests/xsection/PlacedSets.h"

namespace xsection_node_pages_window {

using placedsets::SetOf;

constexpr int kDecompression = 33095;
constexpr int kCrackingMoment = 33796;
constexpr int kStrain = 33092;
constexpr int kNoOutput = 33865;  // "No Output Available for this Run."

class XSectionNodePagesWindow : public WindowSession {
protected:
    // File > New > Cross Section from the menu; the 400 x 700 section of
    // N32 with two D500N N20 650 deep and a tendon of five AS/NZS 4672.1
    // 12.7 mm strands at 120 kN a strand 550 deep; its output tree shown.
    void NewPrestressedSection() {
        ASSERT_TRUE(Start());
        CDialogWidget::SetShownHook([](CDialogWidget& w) {
            QTest::mouseClick(w.findChild<QPushButton*>("1"), Qt::LeftButton);
            if (w.isVisible()) QTest::mouseClick(w.findChild<QPushButton*>("2"), Qt::LeftButton);
        });
        window_->OnCommand(12772);
        CDialogWidget::SetShownHook(nullptr);
        QApplication::processEvents();
        doc_ = dynamic_cast<CXSectionDoc*>(GetMainFrame()->GetCurrentDoc(230));
        ASSERT_NE(doc_, nullptr);
        XSectionDataSets* sets = doc_->GetDataSets();
        auto* concrete = dynamic_cast<InConcreteDataSet*>(sets->GetItem(26, 0));
        auto* bars = dynamic_cast<DefReinBar*>(sets->GetItem(27, 0));
        ASSERT_TRUE(concrete && bars);
        const auto& names = concrete->GetCodeRecord().description;
        for (short g = 0; g < names.GetExtent(0); ++g)
            if (std::string(names.Get(g).c_str()) == "N32") sets->GetGeneral()->concreteStrength = g;
        int type = -1, size = -1;
        for (int t = 0; t < bars->GetTypeCount() && type < 0; ++t)
            if (std::string(bars->Types().Get(t).designation.c_str()) == "D500N") type = t;
        ASSERT_GE(type, 0);
        for (int i = 0; i < bars->Sizes(type)->GetExtent(0) && size < 0; ++i)
            if (std::string(bars->Sizes(type)->Get(i).nominalSize.c_str()) == "N20") size = i;
        ASSERT_GE(size, 0);
        CGridDataItem* item = doc_->GetDataItem(31, 0);
        ASSERT_NE(item, nullptr);
        int def = 0, strand = -1;
        const int rows = static_cast<int>(reinplace::TendonSizes(*doc_, 31, &def).size());
        for (int row = 0; row < rows && strand < 0; ++row) {
            CellValueRef cell;
            if (!item->GetCellValuePointer(cell, 17, row, 31, 0, nullptr)) continue;
            if (const CStr* text = cell.AsText())
                if (std::string(text->c_str()) == "AS/NZS 4672.1 12.7 mm") strand = row;
        }
        int anchorageItem = 0, table = 0, anchorage = 0, five = -1;
        ASSERT_GE(strand, 0);
        ASSERT_TRUE(reinplace::AnchorageTables(kBarDataStrand, 1, &anchorageItem, &table));
        reinplace::Anchorages(*doc_, anchorageItem, strand, &anchorage);
        const std::vector<reinplace::Choice> counts = reinplace::StrandCounts(*doc_, table, strand, anchorage, &def);
        for (size_t i = 0; i < counts.size(); ++i)
            if (counts[i].text.rfind("5", 0) == 0) five = static_cast<int>(i);
        ASSERT_GE(five, 0);
        auto rect = std::make_unique<CRecta>(1, 400.0f, 700.0f);
        rect->MoveTo(0.0f, 0.0f);
        CShape2D* shape = doc_->GetShapeList().AddShape(std::move(rect));
        std::vector<CReinforcement> reinforcement;
        reinforcement.push_back(SetOf(*doc_, {kBarDataBars, type, size, 0}, {{60.0f, 650.0f}, {340.0f, 650.0f}}, 0.0f));
        reinforcement.push_back(SetOf(*doc_, {kBarDataStrand, strand, 1, anchorage, five}, {{200.0f, 550.0f}}, 120.0f));
        doc_->GetShapeList().SetReinforcement(shape, std::move(reinforcement));
        window_->ShowTreePanel(230, true);
        tree_ = dynamic_cast<PanelTree*>(window_->PanelTreeAt(2, 2));
        ASSERT_NE(tree_, nullptr);
        ASSERT_EQ(tree_->GetTreeDoc(), doc_->GetOutputTreeDoc());
    }
    // A click on the node's text in the output tree.
    void ClickNode(int node) {
        for (QWidget* w = tree_->parentWidget(); w; w = w->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
                if (tabs->indexOf(tree_) >= 0) tabs->setCurrentWidget(tree_);
                break;
            }
        QApplication::processEvents();
        QTreeWidgetItem* item = tree_->GetControlItem(node);
        ASSERT_NE(item, nullptr);
        tree_->scrollToItem(item);
        const QRect row = tree_->visualItemRect(item);
        QTest::mouseClick(tree_->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(row.left() + 40, row.center().y()));
        QApplication::processEvents();
    }

    CXSectionDoc* doc_ = nullptr;
    PanelTree* tree_ = nullptr;
};

// Each node clicked and its report view opened: the view holds the node's
// page; then the three ticked and the report created and saved as PDF,
// whose text carries each page's title and its moment, in kNm.
TEST_F(XSectionNodePagesWindow, TheThreeNodesShowTheirPagesOnScreenAndInThePrintedReport) {
    NewPrestressedSection();
    if (HasFatalFailure()) return;
    CTreeDoc* model = doc_->GetOutputTreeDoc();
    for (int label : {kDecompression, kCrackingMoment, kStrain}) {
        SCOPED_TRACE(label);
        const int node = model->FindItemByLabel(label);
        ASSERT_GE(node, 0);
        ClickNode(node);
        CGraphicReportView* view = tree_->OpenReport(node);
        ASSERT_NE(view, nullptr);
        QApplication::processEvents();
        ASSERT_TRUE(view->HasReport());
        const std::string pdf = folder_ + "node_" + std::to_string(label) + ".pdf";
        ASSERT_TRUE(composedreport::SaveAsPdf(*view, pdf));
        if (secondprocess::HaveProgram("/usr/bin/pdftotext")) {
            const std::string text = composedreport::PdfText(pdf);
            EXPECT_NE(text.find(LoadStr(label)), std::string::npos) << text;
            EXPECT_EQ(text.find(LoadStr(kNoOutput)), std::string::npos) << text;
        }
        composedreport::ShootFirstPage(pdf, "xsection_node_pages_" + std::to_string(label));
    }
    // Only the three ticked, as the user ticks them.
    for (int i = 0; i < model->GetCount(); ++i) {
        const int label = model->GetLabelId(i);
        const bool wanted = model->GetParentIndex(i) < 0 &&
                            (label == kDecompression || label == kCrackingMoment || label == kStrain);
        if (model->GetNodeType(i) == kNodeCheckBox && (model->GetNodeState(i) == kStateOn) != wanted)
            tree_->ToggleCheckItem(i);
    }
    const int report = model->FindItemByLabel(21507);
    ASSERT_GE(report, 0);
    CGraphicReportView* view = tree_->OpenReport(report);
    ASSERT_NE(view, nullptr);
    QApplication::processEvents();
    ASSERT_TRUE(view->HasReport());
    const std::string pdf = folder_ + "report.pdf";
    ASSERT_TRUE(composedreport::SaveAsPdf(*view, pdf));
    if (secondprocess::HaveProgram("/usr/bin/pdftotext")) {
        const std::string text = composedreport::PdfText(pdf);
        EXPECT_EQ(text.find(LoadStr(kNoOutput)), std::string::npos) << text;
        // Mdec 190.0 and Mcr 300.87 kNm as the hand calculation of the page
        // tests finds them, in the report's number format.
        for (const char* word : {"Decompression", "Mdec", " 190\n", "Cracking Moment", "Mcr", " 300.87\n", "Strain",
                                 "Compression", "AS/NZS 4672.1 12.7 mm", "kNm"})
            EXPECT_NE(text.find(word), std::string::npos) << word << " in " << text;
    }
    if (secondprocess::HaveProgram("/usr/bin/pdftoppm"))
        secondprocess::Run("/usr/bin/pdftoppm -r 60 -png " + secondprocess::Quote(pdf) + " " +
                           secondprocess::Quote(std::string(DRUX_BINARY_DIR "/screenshots/xsection_node_pages_report")));
    doc_->SetModifiedFlag(false);
}

}  // namespace xsection_node_pages_window
