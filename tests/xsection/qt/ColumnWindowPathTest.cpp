// A user opens a column file in the window: File > Open of the ".kpo"
// written by the engine, the "Defined" node of the output tree chosen and
// Report > Calculate, the interaction diagram's graphic report opened from
// its node and saved as PDF; the PDF read back in a second process, its
// first page a screenshot in the build folder's "screenshots/".
#include <QApplication>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QTabWidget>
#include <QPushButton>

#include <string>
#include <vector>

#include "app/DruxApp.h"
#include "app/MainFrame.h"
#include "app/qt/PanelTree.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "reports/qt/ReportViews.h"
#include "tests/app/qt/PagePathSession.h"
#include "tests/reports/qt/ComposedReport.h"
#include "tests/xsection/ColumnFixture.h"
#include "defaults/concrete/InConcreteDataSet.h"
#include "defaults/items/DefReinBar.h"
#include "ui/ColumnDialogs.h"
#include "ui/qt/DialogWidget.h"
#include "xsection/documents/ColumnDoc.h"

namespace column_window_test {

class ColumnWindowPath : public PagePathSession {
protected:
    std::string DesignCodeFile() const override { return "AS3600-2009"; }

    // The fixture's column opened by File > Open, its output tree shown.
    void OpenColumn() {
        ASSERT_TRUE(Start());
        const std::string path = folder_ + "square.kpo";
        ASSERT_TRUE(columnfixture::WriteSquareColumn(path)) << plat::DefaultHeadlessUi().LastMessage();
        GetMainFrame()->GetCurrentDoc(952)->SetModifiedFlag(false);
        GetMainFrame()->CloseCurrentDoc();
        QApplication::processEvents();
        doc_ = dynamic_cast<CColumnDoc*>(TheApp().OpenDocumentFile(path));
        ASSERT_NE(doc_, nullptr) << plat::DefaultHeadlessUi().LastMessage();
        QApplication::processEvents();
        window_->ShowTreePanel(952, true);
        tree_ = dynamic_cast<PanelTree*>(window_->PanelTreeAt(2, 2));
        ASSERT_NE(tree_, nullptr);
        model_ = tree_->GetTreeDoc();
        ASSERT_EQ(model_, doc_->GetOutputTreeDoc());
    }
    // The node below a range's first rotation branch with the label (the
    // branch itself for 0).
    int NodeOf(int rangeLabel, int childLabel) {
        const int range = model_->FindItemByLabel(rangeLabel);
        if (range < 0 || model_->GetChildren(range).empty()) return -1;
        const int branch = model_->GetChildren(range)[0];
        if (childLabel == 0) return branch;
        for (int child : model_->GetChildren(branch))
            if (model_->GetLabelId(child) == childLabel) return child;
        return -1;
    }
    // A click on the node's text in the output tree, its folders opened
    // first as the user opens them.
    void ClickNode(int node) {
        // The output tree's tab of the tree panel brought to the front.
        for (QWidget* w = tree_->parentWidget(); w; w = w->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
                if (tabs->indexOf(tree_) >= 0) tabs->setCurrentWidget(tree_);
                break;
            }
        for (int p = model_->GetParentIndex(node); p >= 0; p = model_->GetParentIndex(p))
            if (QTreeWidgetItem* folder = tree_->GetControlItem(p)) tree_->expandItem(folder);
        QApplication::processEvents();
        QTreeWidgetItem* item = tree_->GetControlItem(node);
        ASSERT_NE(item, nullptr);
        tree_->scrollToItem(item);
        const QRect row = tree_->visualItemRect(item);
        ASSERT_TRUE(tree_->isVisible());
        ASSERT_TRUE(tree_->viewport()->rect().contains(row.center())) << row.x() << "," << row.y();
        QTest::mouseClick(tree_->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(row.left() + 40, row.center().y()));
        QApplication::processEvents();
    }
    // Chooses a row of a drop list of the open dialog as the user does.
    static void Choose(CDialogWidget& w, int id, int row) {
        auto* combo = qobject_cast<QComboBox*>(w.ControlWidget(id));
        ASSERT_NE(combo, nullptr) << id;
        ASSERT_LT(row, combo->count()) << id;
        combo->setCurrentIndex(row);
        emit combo->activated(row);
    }

    CColumnDoc* doc_ = nullptr;
    PanelTree* tree_ = nullptr;
    CTreeDoc* model_ = nullptr;
};

constexpr int kDefined = 33609, kBarSizeRange = 33608, kStrengthRange = 33610;
constexpr int kTextLabel = 21724;

// "Strength Range" > "Rotation 0" > "Text" clicked, Report > Calculate:
// the strength-range dialog asks for the grades (32 to 50, after a
// reversed choice it refuses), and only that key is calculated: three
// curves. A click on the "Rotation 0" branch itself and Calculate does
// nothing.
TEST_F(ColumnWindowPath, CalculateRunsTheClickedNodeOfTheOutputTree) {
    OpenColumn();
    if (HasFatalFailure()) return;
    auto* concrete = dynamic_cast<InConcreteDataSet*>(doc_->GetColumnDataSets()->GetItem(26, 0));
    ASSERT_NE(concrete, nullptr);
    const int g32 = columnfixture::GradeOf(*concrete, 32.0f), g50 = columnfixture::GradeOf(*concrete, 50.0f);
    ASSERT_GE(g32, 0);
    ASSERT_EQ(g50, g32 + 2);

    const int branch = NodeOf(kStrengthRange, 0);
    ASSERT_GE(branch, 0);
    ClickNode(branch);
    EXPECT_EQ(doc_->GetSelectedOutputNode(), branch);
    bool shown = false;
    WhenDialogShown([&](CDialogWidget&) { shown = true; });
    ClickCalculate();
    EXPECT_FALSE(shown);
    EXPECT_TRUE(doc_->GetCalculatedKeys().empty());

    // The click opens the node's report, which asks for the range first:
    // cancelled there, the report shows nothing and nothing is calculated.
    const int text = NodeOf(kStrengthRange, kTextLabel);
    ASSERT_GE(text, 0);
    WhenDialogShown([&](CDialogWidget& w) {
        shown = true;
        QTest::mouseClick(w.findChild<QPushButton*>("2"), Qt::LeftButton);
    });
    ClickNode(text);
    EXPECT_TRUE(shown);
    EXPECT_EQ(doc_->GetSelectedOutputNode(), text);
    EXPECT_TRUE(doc_->GetCalculatedKeys().empty());
    shown = false;
    bool refused = false;
    WhenDialogShown([&](CDialogWidget& w) {
        shown = true;
        Choose(w, CDlgStrengthRange::kMinStrength, g50);
        Choose(w, CDlgStrengthRange::kMaxStrength, g32);
        QTest::mouseClick(w.findChild<QPushButton*>("1"), Qt::LeftButton);
        refused = w.isVisible() && plat::DefaultHeadlessUi().LastMessage() ==
                                       "The minimum strength can not be greater than maximum strength.";
        Choose(w, CDlgStrengthRange::kMinStrength, g32);
        Choose(w, CDlgStrengthRange::kMaxStrength, g50);
    });
    ClickCalculate();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(refused);
    ASSERT_EQ(doc_->GetCalculatedKeys(), std::vector<int32_t>{CColumnDoc::Key(kStrengthRange, 0)});
    EXPECT_FALSE(doc_->IsKeyCalculated(kDefined, 0));
    EXPECT_EQ(doc_->GetColumnResult()->variantCounts.Get(0, 2), 3);
}

// "Bar Size Range" > "Rotation 0" > "Text" clicked, Calculate, N16 to N24
// chosen in the dialog: three variants labelled by type and size.
TEST_F(ColumnWindowPath, BarSizeRangeDialogFilledGivesThreeVariants) {
    OpenColumn();
    if (HasFatalFailure()) return;
    auto* bars = dynamic_cast<DefReinBar*>(doc_->GetColumnDataSets()->GetItem(27, 0));
    ASSERT_NE(bars, nullptr);
    int n16 = -1, n24 = -1;
    for (int i = 0; i < bars->Sizes(0)->GetExtent(0); ++i) {
        const std::string name = bars->Sizes(0)->Get(i).nominalSize.c_str();
        if (name == "N16") n16 = i;
        if (name == "N24") n24 = i;
    }
    ASSERT_GE(n16, 0);
    ASSERT_EQ(n24, n16 + 2);
    const int text = NodeOf(kBarSizeRange, kTextLabel);
    ASSERT_GE(text, 0);
    std::string caption;
    // The dialog comes with the node's report (which calculates its node
    // first) and again with Calculate when the results are not current.
    WhenDialogShown([&](CDialogWidget& w) {
        caption = w.windowTitle().toStdString();
        Choose(w, CDlgBarSizeRange::kMinSize, n16);
        Choose(w, CDlgBarSizeRange::kMaxSize, n24);
        QDir().mkpath(DRUX_BINARY_DIR "/screenshots");
        w.grab().save(DRUX_BINARY_DIR "/screenshots/dialog_column_bar_size_range.png");
    });
    ClickNode(text);
    EXPECT_EQ(doc_->GetSelectedOutputNode(), text);
    ClickCalculate();
    EXPECT_EQ(caption, "Bar Size Range");
    ASSERT_EQ(doc_->GetCalculatedKeys(), std::vector<int32_t>{CColumnDoc::Key(kBarSizeRange, 0)});
    OutColumn* c = doc_->GetColumnResult();
    ASSERT_EQ(c->variantCounts.Get(0, 1), 3);
    const std::string type = bars->Types().Get(0).designation.c_str();
    EXPECT_EQ(std::string(c->variantLabels.Get(0, 1, 1).c_str()), type + " N16");
    EXPECT_EQ(std::string(c->variantLabels.Get(0, 1, 2).c_str()), type + " N20");
    EXPECT_EQ(std::string(c->variantLabels.Get(0, 1, 3).c_str()), type + " N24");
}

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
