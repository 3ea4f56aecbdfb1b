// A user opens a column file in the window: File > Open of the ".kpo"
// written by the engine, the "Defined" node of the output tree chosen and
// Report > Calculate, the interaction diagram's graphic report opened from
// its node and saved as PDF; the PDF read back in a second process, its
// first page a screenshot in the build folder's "screenshots/".
#include <QApplication>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QMouseEvent>
#include <QSplitter>
#include <QDir>
#include <QTabWidget>
#include <QPushButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/DruxApp.h"
#include "app/MainFrame.h"
#include "app/qt/PanelTree.h"
#include "foundation/UnitConverter.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "reports/qt/ReportViews.h"
#include "graphics/qt/QtPrinting.h"
#include "xsection/documents/XSectionDoc.h"
#include "graphics/qt/ChartInfoWindow.h"
#include "graphics/qt/PrintViewWidget.h"
#include "graphics/PrintJob.h"
#include "graphics/ClipDC.h"
#include "graphics/PrintViewState.h"
#include "graphics/RecordingTarget.h"
#include "reports/HeaderFooter.h"
#include "tests/app/qt/PagePathSession.h"
#include "tests/graphics/RecordingPrinter.h"
#include "tests/reports/PageInk.h"
#include "tests/reports/qt/ComposedReport.h"
#include "tests/xsection/ColumnFixture.h"
#include "defaults/concrete/InConcreteDataSet.h"
#include "defaults/items/DefReinBar.h"
#include "ui/ColumnDialogs.h"
#include "ui/qt/DialogWidget.h"
#include "ui/qt/ChildFrames.h"
#include "ui/qt/InputTree.h"
#include "ui/ValueInputDialogs.h"
#include <QCheckBox>
#include <QImage>
#include <QListWidget>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QHelpEvent>
#include <QStatusBar>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include "xsection/documents/ColumnDoc.h"
#include "xsection/geometry/Reinforcement.h"
#include "graphics/ColumnInteractionChart.h"
#include "reports/ColumnReport.h"

namespace column_window_test {

class ColumnWindowPath : public PagePathSession {
protected:
    std::string DesignCodeFile() const override { return "AS3600-2009"; }

    // The fixture's column opened by File > Open, its output tree shown;
    // the grade of f'c 40 unless another is given.
    void OpenColumn(float fc = 40.0f) {
        ASSERT_TRUE(Start());
        const std::string path = folder_ + "square.kpo";
        ASSERT_TRUE(columnfixture::WriteSquareColumn(path, {0.0f}, fc)) << plat::DefaultHeadlessUi().LastMessage();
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
    // A click on the Design Rotation page's node in the column's input tree:
    // the page, null where the tree or the page did not come.
    CSplitterFrame* ClickDesignRotationPage() {
        auto* inputTree = qobject_cast<InputTree*>(window_->PanelTreeAt(2, 0));
        if (!inputTree) return nullptr;
        const int node = inputTree->FindItemByViewId(186);
        QTreeWidgetItem* item = node >= 0 ? inputTree->GetControlItem(node) : nullptr;
        if (!item) return nullptr;
        inputTree->scrollToItem(item);
        QTest::mouseClick(inputTree->viewport(), Qt::LeftButton, Qt::NoModifier, inputTree->visualItemRect(item).center());
        QApplication::processEvents();
        return dynamic_cast<CSplitterFrame*>(Page(186));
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

constexpr int kDefined = 33609, kBarSizeRange = 33608, kStrengthRange = 33610, kSlenderness = 33612;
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

// "Strength Range" > "Rotation 0" > "Graphics" clicked, the grades 32 to
// 50 chosen: the diagram of three curves printed on the recording printer
// writes every curve's pure moment, and no text of the page covers another
// or a marker not its own (the pure moments of the three curves side by
// side on the axis once read "259.73279.97"). The page goes to PDF and
// screenshots/column_strength_range_pdf.png for a look.
TEST_F(ColumnWindowPath, TheStrengthRangeDiagramPrintsEveryPureMomentApart) {
    OpenColumn();
    if (HasFatalFailure()) return;
    auto* concrete = dynamic_cast<InConcreteDataSet*>(doc_->GetColumnDataSets()->GetItem(26, 0));
    ASSERT_NE(concrete, nullptr);
    const int g32 = columnfixture::GradeOf(*concrete, 32.0f), g50 = columnfixture::GradeOf(*concrete, 50.0f);
    ASSERT_GE(g32, 0);
    const int graphics = NodeOf(kStrengthRange, 21725);  // "Graphics"
    ASSERT_GE(graphics, 0);
    WhenDialogShown([&](CDialogWidget& w) {
        Choose(w, CDlgStrengthRange::kMinStrength, g32);
        Choose(w, CDlgStrengthRange::kMaxStrength, g50);
        QTest::mouseClick(w.findChild<QPushButton*>("1"), Qt::LeftButton);
    });
    ClickNode(graphics);
    ASSERT_TRUE(doc_->IsKeyCalculated(kStrengthRange, 0));
    CGraphicReportView* view = tree_->OpenReport(graphics);
    ASSERT_NE(view, nullptr);
    QApplication::processEvents();
    ASSERT_TRUE(view->HasReport());
    std::function<CXSectionChart*(CGlyph*)> first = [&](CGlyph* g) -> CXSectionChart* {
        if (!g) return nullptr;
        if (auto* c = dynamic_cast<CXSectionChart*>(g)) return c;
        for (int i = 0; i < g->GetChildCount(); ++i)
            if (CXSectionChart* c = first(g->GetChild(i))) return c;
        return nullptr;
    };
    CXSectionChart* chart = first(view->GetRoot());
    ASSERT_NE(chart, nullptr);
    std::vector<std::string> pureMoments;
    for (const InteractionMark& m : chart->GetMarks())
        if (m.kind == InteractionMark::kPureMoment) pureMoments.push_back(m.text1);
    ASSERT_EQ(pureMoments.size(), 3u);

    RecordingPrinter printer;
    ASSERT_GE(PrintGlyphTree(view->PrintView().State(), printer).pagesPrinted, 1);
    std::vector<std::string> faults;
    std::vector<std::string> written;
    for (size_t p = 0; p < printer.pages.size(); ++p) {
        const auto& calls = printer.pages[p]->calls;
        const std::vector<std::string> f = pageink::TextFaults(calls, calls.size(), "page " + std::to_string(p + 1) + ": ");
        faults.insert(faults.end(), f.begin(), f.end());
        for (const std::string& t : printer.pages[p]->Texts()) written.push_back(t);
    }
    std::string texts;
    for (const std::string& t : written) texts += "|" + t;
    for (const std::string& m : pureMoments)
        EXPECT_TRUE(std::any_of(written.begin(), written.end(),
                                [&m](const std::string& t) { return t.find(m) != std::string::npos; }))
            << m << " in " << texts;
    std::string all;
    for (const std::string& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << all;
    const std::string pdf = folder_ + "strength_range.pdf";
    ASSERT_TRUE(composedreport::SaveAsPdf(*view, pdf));
    composedreport::ShootFirstPage(pdf, "column_strength_range_pdf");
    doc_->SetModifiedFlag(false);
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
    EXPECT_EQ(std::string(c->variantLabels.Get(0, 1, 1).c_str()), type + "N16");
    EXPECT_EQ(std::string(c->variantLabels.Get(0, 1, 2).c_str()), type + "N20");
    EXPECT_EQ(std::string(c->variantLabels.Get(0, 1, 3).c_str()), type + "N24");
    // Its text names the section; the bars, whose sizes the variants
    // change, are left to its count of them: the 8 bars of the section.
    const std::vector<std::string> lines = c->BuildReportText(kBarSizeRange, 0);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].rfind("Square ", 0), 0u) << ::testing::PrintToString(lines);
    for (const std::string& l : lines) EXPECT_EQ(l.rfind("Reinforcement Bar", 0), std::string::npos) << l;
    EXPECT_EQ(lines.back(), "8 reinforcing bars of type and sizes shown on graphic.") << ::testing::PrintToString(lines);
}

// The design-rotation page opened from the column's input tree: the
// rotation list above, the tabs of the chosen rotation below. "Add
// Rotation" appends a rotation, its angle typed as 45 captions the new
// output-tree branches "Rotation 45"; on the "Interaction Points" tab of
// that rotation "Add" gives its first point (M 100 kNm, N 1000 kN typed),
// "Add multiple design points" two more (the count asked for), Delete
// takes the second off again. Calculate on the new branch uses the typed
// point: the curve's first point is worked out at its N*, and the curve's squash load is the section's
// whatever the rotation (AS 3600-2009 cl. 10.6.2.2, Nuo = 0.85 x 40 x
// (160 000 - 2513.27) + 2513.27 x 500 = 6611.19 kN, rotation-free since
// the bars are symmetric about both axes and the load uniform).
TEST_F(ColumnWindowPath, TheDesignRotationPageAddsRotationsAndPointsThatCalculateUses) {
    OpenColumn();
    if (HasFatalFailure()) return;
    ColumnDesignPoint* points = doc_->GetDesignPoints();
    ASSERT_EQ(points->RotationCount(), 1);
    CSplitterFrame* frame = ClickDesignRotationPage();
    ASSERT_NE(frame, nullptr);
    QTabWidget* tabs = frame->GetTabWindow();
    ASSERT_NE(tabs, nullptr);
    std::vector<std::string> captions;
    for (int i = 0; i < tabs->count(); ++i) captions.push_back(tabs->tabText(i).toStdString());
    EXPECT_EQ(captions, (std::vector<std::string>{"Interaction Points", "Section Actions", "Design Reinforcement"}));
    CGridViewWidget* rotations = Grid(186, 186);
    CGridViewWidget* pointGrid = Grid(186, 626);
    ASSERT_NE(rotations, nullptr);
    ASSERT_NE(pointGrid, nullptr);
    ASSERT_NE(Grid(186, 570), nullptr);
    ASSERT_NE(Grid(186, 624), nullptr);
    EXPECT_EQ(pointGrid->View().GetCellText(pointGrid->View().GetHeaderRowCount(), pointGrid->View().GetHeaderColCount()),
              "150");  // rotation 0's point
    Shot("column_design_rotations");
    // Grid rows and columns count the header rows and columns.
    const int rh = rotations->View().GetHeaderRowCount(), rc = rotations->View().GetHeaderColCount();
    const int ph = pointGrid->View().GetHeaderRowCount(), pc = pointGrid->View().GetHeaderColCount();

    ClickCell(rotations, rh, rc);
    ClickButton(3650);
    ASSERT_EQ(points->RotationCount(), 2);
    EXPECT_TRUE(doc_->IsModified());
    TypeCell(rotations, rh + 1, rc, "45");
    EXPECT_EQ(points->rotations[1].rotation, 45.0f);
    for (int label : {kDefined, kBarSizeRange, kStrengthRange}) {
        const std::vector<int> branches = model_->GetChildren(model_->FindItemByLabel(label));
        ASSERT_EQ(branches.size(), 2u) << label;
        EXPECT_EQ(model_->GetLabel(branches[1]), "Rotation 45") << label;
    }
    // The new rotation chosen: its points (none yet) are shown below.
    ClickCell(rotations, rh + 1, rc);
    EXPECT_EQ(pointGrid->View().GetLinkedItemIndex(true, false), 1);
    EXPECT_EQ(pointGrid->View().GetCellText(ph, pc), "");
    tabs->setCurrentIndex(0);
    pointGrid->activateWindow();
    QTest::mouseClick(pointGrid->Table()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QApplication::processEvents();
    ClickButton(32928);
    ASSERT_EQ(points->rotations[1].points.size(), 1u);
    EXPECT_TRUE(points->rotations[0].points.size() == 1u);
    TypeCell(pointGrid, ph, pc, "100");
    TypeCell(pointGrid, ph, pc + 1, "1000");
    EXPECT_EQ(points->rotations[1].points[0].moment, 100.0f);
    EXPECT_EQ(points->rotations[1].points[0].axial, 1000.0f);
    std::string prompt;
    WhenDialogShown([&](CDialogWidget& w) {
        prompt = qobject_cast<QLabel*>(w.ControlWidget(CInputDlg::kPrompt)) ? qobject_cast<QLabel*>(w.ControlWidget(CInputDlg::kPrompt))->text().toStdString() : std::string();
        Type(w, CInputDlg::kEdit, "2");
    });
    ClickButton(1238);
    EXPECT_EQ(prompt, "Please enter number of design points");
    ASSERT_EQ(points->rotations[1].points.size(), 3u);
    ClickRowNumber(pointGrid, ph + 1);
    ClickButton(32929);
    ASSERT_EQ(points->rotations[1].points.size(), 2u);
    EXPECT_EQ(points->rotations[1].points[0].moment, 100.0f);

    // Calculate on the new rotation's Text node: its curve, with the point.
    const std::vector<int> branches = model_->GetChildren(model_->FindItemByLabel(kDefined));
    ASSERT_EQ(branches.size(), 2u);
    int text = -1;
    for (int child : model_->GetChildren(branches[1]))
        if (model_->GetLabelId(child) == kTextLabel) text = child;
    ASSERT_GE(text, 0);
    ClickNode(text);
    ClickCalculate();
    ASSERT_TRUE(doc_->IsKeyCalculated(kDefined, 1));
    EXPECT_FALSE(doc_->IsKeyCalculated(kDefined, 0));
    OutColumn* c = doc_->GetColumnResult();
    const double as = 8.0 * 3.14159265358979 * 100.0;
    const double nuo = (0.85 * 40.0 * (160000.0 - as) + as * 500.0) / 1000.0;
    EXPECT_NEAR(c->interactionPoints.Get(1, 0, 1, 1).axial, nuo, 0.005 * nuo);
    // Point 0 of the curve is worked out at the typed N*: phi N = 1000 kN.
    const InteractionPoint p0 = c->interactionPoints.Get(1, 0, 1, 0);
    EXPECT_NEAR(p0.phi * p0.axial, 1000.0, 0.5);

    // Delete Rotation on the selected second row: the branches go back to
    // one.
    ClickRowNumber(rotations, rh + 1);
    ClickButton(3651);
    EXPECT_EQ(points->RotationCount(), 1);
    EXPECT_EQ(model_->GetChildren(model_->FindItemByLabel(kDefined)).size(), 1u);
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
    // The report's text names the section, a square of 400 in the length
    // unit, and its reinforcement: the eight bars of the one entry, with the
    // bar type and size of the section's materials.
    std::string side;
    UnitConverter::FormatValue(400.0f, UnitConverter::GetQuantityUnit(4), side, true);
    const std::string section = "Square " + side, bars = "Reinforcement Bar, 8 D500N N20";
    const std::vector<std::string> lines = column->BuildReportText(33609, 0);
    ASSERT_GE(lines.size(), 3u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[0], section) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[1], bars) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[2].rfind("Reinforcement Ratio - ", 0), 0u) << ::testing::PrintToString(lines);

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
    EXPECT_NE(text.find(section), std::string::npos) << text.substr(0, 600);
    EXPECT_NE(text.find(bars), std::string::npos) << text.substr(0, 600);
    composedreport::ShootFirstPage(pdf, "column_defined_pdf");
}

// The black outline of the section on a page rendered at 72 dots per inch
// (a pixel is a point of the PDF), in the page's upper right quarter where
// the section stands beside the report text: the longest vertical run of
// black pixels (a side of the box: its left edge, top and bottom) and the
// longest horizontal run between its top and bottom.
struct OutlineBox {
    int width = 0, height = 0, left = -1, top = -1, bottom = -1;
};
OutlineBox SectionOutlineOnPage(const QImage& page) {
    OutlineBox box;
    auto black = [&page](int x, int y) {
        const QRgb c = page.pixel(x, y);
        return qRed(c) < 90 && qGreen(c) < 90 && qBlue(c) < 90;
    };
    const int x0 = page.width() / 2, y1 = page.height() / 2;
    for (int x = x0; x < page.width(); ++x)
        for (int y = 0, run = 0; y < y1; ++y) {
            run = black(x, y) ? run + 1 : 0;
            if (run > box.height) {
                box.height = run;
                box.left = x;
                box.bottom = y;
                box.top = y - run + 1;
            }
        }
    // The widest run between the box's top and bottom (the header's rule
    // above it spans the page).
    for (int y = std::max(box.top, 0); y <= box.bottom; ++y)
        for (int x = x0, run = 0; x < page.width(); ++x) {
            run = black(x, y) ? run + 1 : 0;
            box.width = std::max(box.width, run);
        }
    return box;
}

// The extent of the interaction curve (its dark blue pixels) in a picture
// of the report: from the first row holding one down to the first gap of
// a few rows without any (the legend below the chart stands apart).
struct CurveExtent {
    int width = 0, height = 0;
};
CurveExtent CurveExtentIn(const QImage& picture) {
    auto blue = [&picture](int x, int y) {
        const QRgb c = picture.pixel(x, y);
        return qBlue(c) > 90 && qBlue(c) - std::max(qRed(c), qGreen(c)) > 60;
    };
    int left = picture.width(), right = -1, top = -1, bottom = -1;
    for (int y = 0, gap = 0; y < picture.height(); ++y) {
        bool any = false;
        for (int x = 0; x < picture.width(); ++x)
            if (blue(x, y)) {
                any = true;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        if (any) {
            if (top < 0) top = y;
            bottom = y;
            gap = 0;
        } else if (top >= 0 && ++gap > 4) {
            break;
        }
    }
    if (top < 0) return {};
    return {right - left + 1, bottom - top + 1};
}

// The graphic report of the 400 x 400 column's "Defined" diagram saved as
// PDF: page 1 rendered by pdftoppm and its words placed by pdftotext, both
// in second processes. The section stands at one scale on paper as on the
// screen: a square section prints as a square box (its width over its
// height 1 within a few pixels), and kept low beside the text: a picture
// of half the page's width is at most 0.14 of the page's height less its
// margins. On A4 (842 points high) that is at most 0.14 x 842 = 117.9
// points, the 400 mm outline filling its y range (0 to 400, five grid
// steps of 80); the page's margins and its header and footer bands take
// less than a quarter of the page, so at least 0.14 x 842 x 0.75 = 88.4
// points (72 dpi: one pixel a point). Every word of the report text
// beside it (in the page's left half) ends left of the box (the long
// line "Composite Elements 0.00 degrees clockwise. - Top Face in
// Compression" wraps in its half). The interaction chart below fills the
// rest of the page.
TEST_F(ColumnWindowPath, TheSectionPrintsAtOneScaleClearOfTheReportText) {
    OpenColumn();
    if (HasFatalFailure()) return;
    if (!secondprocess::HaveProgram("/usr/bin/pdftoppm") || !secondprocess::HaveProgram("/usr/bin/pdftotext"))
        GTEST_SKIP() << "poppler's tools are not installed";
    const int graphics = NodeOf(kDefined, 21725);
    ASSERT_GE(graphics, 0);
    doc_->SelectOutputNode(model_->FindItemByLabel(kDefined));
    ClickCalculate();
    ASSERT_TRUE(doc_->IsKeyCalculated(kDefined, 0));
    CGraphicReportView* view = tree_->OpenReport(graphics);
    QApplication::processEvents();
    ASSERT_NE(view, nullptr);
    // The interaction curve as the screen shows it, measured on the view's
    // own picture.
    const CurveExtent onScreen = CurveExtentIn(view->grab().toImage());
    ASSERT_GT(onScreen.width, 100) << "no curve on the screen";
    ASSERT_GT(onScreen.height, 50) << "no curve on the screen";
    const std::string pdf = folder_ + "section_scale.pdf";
    ASSERT_TRUE(composedreport::SaveAsPdf(*view, pdf));
    const std::string png = folder_ + "section_scale";
    secondprocess::Run("/usr/bin/pdftoppm -r 72 -png -f 1 -l 1 -singlefile " + secondprocess::Quote(pdf) + " " +
                       secondprocess::Quote(png));
    QImage page(QString::fromStdString(png + ".png"));
    ASSERT_FALSE(page.isNull());
    const OutlineBox box = SectionOutlineOnPage(page);
    ASSERT_GT(box.height, 40) << "no section outline found";
    EXPECT_GE(box.height, 88) << box.height;
    EXPECT_LE(box.height, 118) << box.height;
    EXPECT_NEAR(box.width, box.height, 3) << box.width << " x " << box.height;

    // The interaction chart below it takes the rest of the page: its curve
    // on paper is more than half as high as the page left below the
    // section (the plot's range is the curve's widened by 5 % a side, its
    // axes' labels and legend in the margins), and at least half as wide
    // as the page.
    QImage below = page.copy(0, box.bottom + 2, page.width(), page.height() - box.bottom - 2);
    const CurveExtent onPaper = CurveExtentIn(below);
    ASSERT_GT(onPaper.width, 100) << "no curve on paper";
    EXPECT_GT(onPaper.height, (page.height() - box.bottom) / 2)
        << "paper " << onPaper.width << " x " << onPaper.height << " below " << box.bottom << " of " << page.height();
    EXPECT_GT(onPaper.width, page.width() / 2);

    // The words of page 1 with their boxes in points: none that lies
    // beside the section's box reaches into it.
    const std::string words =
        secondprocess::Run("/usr/bin/pdftotext -bbox -f 1 -l 1 " + secondprocess::Quote(pdf) + " -").text;
    const QRegularExpression word(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
    int beside = 0;
    for (auto it = word.globalMatch(QString::fromStdString(words)); it.hasNext();) {
        const auto m = it.next();
        const double yMin = m.captured(2).toDouble(), yMax = m.captured(4).toDouble();
        const double xMax = m.captured(3).toDouble();
        if (yMax < box.top || yMin > box.bottom) continue;
        // The picture takes the page's right half: what starts there is its
        // own (its coordinates left of the box, its labels inside).
        if (m.captured(1).toDouble() >= page.width() / 2.0) continue;
        ++beside;
        EXPECT_LT(xMax, box.left) << m.captured(5).toStdString() << " ends at " << xMax << ", the box at " << box.left;
    }
    EXPECT_GT(beside, 3) << "the report text beside the section";
    EXPECT_NE(words.find(">Compression</word>"), std::string::npos);
    composedreport::ShootFirstPage(pdf, "column_section_scale_pdf");
}

// The labels of the design-action marks of the view's interaction chart,
// in the order of the rotation's points.
std::vector<std::string> DesignMarkLabels(CGraphicReportView& view) {
    std::vector<std::string> out;
    auto* chart = dynamic_cast<CXSectionChart*>(columnreport::FindInteractionChart(view.GetRoot()));
    if (!chart) return {"no chart"};
    // The design points as the diagram draws them: the shown ones, each
    // with its label.
    for (const auto& dot : chart->GetDots()) {
        const auto* point = dynamic_cast<const DesignPtDot*>(dot.get());
        if (point && point->IsShown()) out.push_back(point->LabelText(chart->GetYUnit()));
    }
    return out;
}

// The diagram's view of rotation 0 with two interaction points ("Design"
// 150 kNm at 2000 kN, and "Wind" 80 kNm at 1200 kN typed on the
// rotation's page): the column tool bar's buttons switch the labels of
// the design points and hide them; "Show selected design points" asks
// which points to show ("Select Design Points", each description once)
// and how to label them, and shows only those. Each case: the command
// pressed, what the dialog is given (nothing: it must not open), the marks'
// labels after it and the pressed button.
TEST_F(ColumnWindowPath, DesignPointButtonsLabelHideAndSelectThePoints) {
    OpenColumn();
    if (HasFatalFailure()) return;
    DesignRotation& rotation = doc_->GetDesignPoints()->rotations[0];
    ASSERT_EQ(rotation.points.size(), 1u);
    DesignRotation::Point wind = rotation.points[0];
    wind.moment = 80.0f;
    wind.axial = 1200.0f;
    wind.description = CStr("Wind");
    rotation.points.push_back(wind);
    // A second "Design" point: the dialog lists the description once.
    DesignRotation::Point again = rotation.points[0];
    again.moment = 20.0f;
    again.axial = 500.0f;
    rotation.points.push_back(again);
    const int graphics = NodeOf(kDefined, 21725);
    ASSERT_GE(graphics, 0);
    CGraphicReportView* view = tree_->OpenReport(graphics);
    QApplication::processEvents();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->GetViewId(), 612);
    // A new document shows every point with its values and description.
    using Labels = std::vector<std::string>;
    EXPECT_EQ(DesignMarkLabels(*view), (Labels{"Design: 150, 2000", "Wind: 80, 1200", "Design: 20, 500"}));

    // The main window shows the column's tool bar for the diagram.
    QToolBar* bar = window_->findChild<QToolBar*>("ChildToolBar1230");
    ASSERT_NE(bar, nullptr);
    auto button = [bar](int id) -> QAction* {
        for (QAction* a : bar->actions())
            if (a->objectName() == QString::number(id)) return a;
        return nullptr;
    };
    for (int id : {1245, 1246, 1247, 1248}) ASSERT_NE(button(id), nullptr) << id;
    // The buttons relabel the shown diagram: it is not built again.
    CChart2D* const shownChart = columnreport::FindInteractionChart(view->GetRoot());
    ASSERT_NE(shownChart, nullptr);

    struct Case {
        const char* what;
        int command;
        std::vector<int> tick;   // rows ticked in the dialog; empty: no dialog expected
        bool clearCoordinate;    // "Show Coordinate" cleared in the dialog
        bool cancel;
        Labels labels;
        int pressed;             // the button shown pressed (0 none)
        bool keyboard = false;   // rows ticked with Space on the current row instead of a click
    };
    const std::vector<Case> cases = {
        {"values alone", 1245, {}, false, false, {"150, 2000", "80, 1200", "20, 500"}, 1245},
        {"the same button again hides the points", 1245, {}, false, false, {}, 0},
        {"description while hidden shows them", 1246, {}, false, false, {"Design", "Wind", "Design"}, 1246},
        {"another mode switches without hiding", 1247, {}, false, false,
         {"Design: 150, 2000", "Wind: 80, 1200", "Design: 20, 500"}, 1247},
        {"selected: Wind, described only", 1248, {1}, true, false, {"Wind"}, 1248},
        {"selected again hides without the dialog", 1248, {}, false, false, {}, 0},
        {"the dialog cancelled leaves them hidden", 1248, {0}, false, true, {}, 0},
        {"selected: Design with both labels", 1248, {0}, false, false, {"Design: 150, 2000", "Design: 20, 500"}, 1248},
        {"hidden again", 1248, {}, false, false, {}, 0},
        {"Space ticks Wind as a click does", 1248, {1}, false, false, {"Wind: 80, 1200"}, 1248, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int shown = 0;
        std::vector<std::string> rows;
        bool okBeforeTick = true, okAfterTick = false;
        WhenDialogShown([&](CDialogWidget& w) {
            ++shown;
            EXPECT_EQ(w.windowTitle().toStdString(), "Select Design Points");
            auto* list = qobject_cast<QListWidget*>(w.ControlWidget(CDlgDesignPointSel::kList));
            ASSERT_NE(list, nullptr);
            for (int i = 0; i < list->count(); ++i) rows.push_back(list->item(i)->text().toStdString());
            auto* ok = w.findChild<QPushButton*>("1");
            ASSERT_NE(ok, nullptr);
            okBeforeTick = ok->isEnabled();
            for (int row : c.tick) {
                if (c.keyboard) {
                    list->setFocus(Qt::TabFocusReason);
                    list->setCurrentRow(row, QItemSelectionModel::NoUpdate);
                    QTest::keyClick(list, Qt::Key_Space);
                    continue;
                }
                const QRect r = list->visualItemRect(list->item(row));
                QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
            }
            QApplication::processEvents();
            okAfterTick = ok->isEnabled();
            if (c.clearCoordinate)
                QTest::mouseClick(qobject_cast<QCheckBox*>(w.ControlWidget(CDlgDesignPointSel::kShowCoordinate)),
                                  Qt::LeftButton);
            if (c.cancel) QTest::mouseClick(w.findChild<QPushButton*>("2"), Qt::LeftButton);
        });
        button(c.command)->trigger();
        QApplication::processEvents();
        CDialogWidget::SetShownHook(nullptr);
        EXPECT_EQ(shown, c.tick.empty() ? 0 : 1);
        if (!c.tick.empty()) {
            EXPECT_EQ(rows, (std::vector<std::string>{"Design", "Wind"}));
            EXPECT_FALSE(okBeforeTick) << "OK needs a ticked point";
            EXPECT_TRUE(okAfterTick);
        }
        EXPECT_EQ(DesignMarkLabels(*view), c.labels);
        EXPECT_EQ(columnreport::FindInteractionChart(view->GetRoot()), shownChart);
        for (int id : {1245, 1246, 1247, 1248}) {
            DocCommandState state;
            ASSERT_TRUE(view->OnUpdateCommand(id, state));
            EXPECT_TRUE(state.enabled) << id;
            EXPECT_EQ(state.checked, id == c.pressed) << id;
        }
    }
    Shot("column_selected_design_points");
}

// The guide lines of the diagram as (x1, y1, x2, y2).
std::vector<std::vector<float>> GuideLinesOf(CGraphicReportView& view) {
    std::vector<std::vector<float>> lines;
    CChart2D* chart = columnreport::FindInteractionChart(view.GetRoot());
    if (!chart) return lines;
    for (int i = 0; i < chart->GetSegmentCount(); ++i) {
        const ChartSegment& s = chart->GetSegment(i);
        if (s.curveId == CChart2D::kGuideCurve) lines.push_back({s.x1, s.y1, s.x2, s.y2});
    }
    return lines;
}

// The moments phi M where the "Defined" curve of rotation 0 reaches the
// design axial force phi N = n, by straight interpolation between the
// table's points (worked here from the curve's points, not by the chart).
std::vector<float> CurveMomentsAt(OutColumn& c, float n) {
    std::vector<float> out;
    const InteractionCurveInfo info = c.curveInfo.Get(0, 0, 1);
    for (int i = 2; i <= info.Last(); ++i) {
        const InteractionPoint a = c.interactionPoints.Get(0, 0, 1, i - 1), b = c.interactionPoints.Get(0, 0, 1, i);
        const float ya = a.phi * a.axial, yb = b.phi * b.axial, xa = a.phi * a.moment, xb = b.phi * b.moment;
        if (n < std::min(ya, yb) || n > std::max(ya, yb) || ya == yb) continue;
        out.push_back(xa + (xb - xa) * (n - ya) / (yb - ya));
    }
    return out;
}

// The plot commands of the diagram's tool bar: "Plot Moment given Axial
// Force" asks for a force within the diagram's range (a force beyond it is
// refused) and draws guides to the curve at that force; "Intersection
// Points for Defined Point" asks for a moment and a force and draws the
// point's guides instead; the document keeps the plot, so that a rebuilt
// view draws it again; "Clear" removes it, and a cancelled dialog changes
// nothing.
TEST_F(ColumnWindowPath, PlotCommandsDrawGuidesToTheCurveAndKeepThemInTheDocument) {
    OpenColumn();
    if (HasFatalFailure()) return;
    const int graphics = NodeOf(kDefined, 21725);
    ASSERT_GE(graphics, 0);
    CGraphicReportView* view = tree_->OpenReport(graphics);
    QApplication::processEvents();
    ASSERT_NE(view, nullptr);
    QToolBar* bar = window_->findChild<QToolBar*>("ChildToolBar1230");
    ASSERT_NE(bar, nullptr);
    auto button = [bar](int id) -> QAction* {
        for (QAction* a : bar->actions())
            if (a->objectName() == QString::number(id)) return a;
        return nullptr;
    };
    for (int id : {1255, 1256, 1257}) {
        ASSERT_NE(button(id), nullptr) << id;
        DocCommandState state;
        ASSERT_TRUE(view->OnUpdateCommand(id, state));
        EXPECT_TRUE(state.enabled) << id;
    }
    CChart2D* chart = columnreport::FindInteractionChart(view->GetRoot());
    ASSERT_NE(chart, nullptr);
    OutColumn* column = doc_->GetColumnResult();
    ASSERT_NE(column, nullptr);
    const float yMax = chart->GetYMax();

    // The axial force typed in the dialog: first beyond the diagram's top
    // (refused, the dialog stays), then 1000 kN.
    auto typeInto = [](CDialogWidget& w, int id, const QString& text) {
        auto* edit = qobject_cast<QLineEdit*>(w.ControlWidget(id));
        ASSERT_NE(edit, nullptr) << id;
        edit->selectAll();
        QTest::keyClicks(edit, text);
    };
    std::string prompt;
    bool refused = false;
    WhenDialogShown([&](CDialogWidget& w) {
        if (auto* label = qobject_cast<QLabel*>(w.ControlWidget(CInputDlg::kPrompt))) prompt = label->text().toStdString();
        typeInto(w, CInputDlg::kEdit, QString::number(std::ceil(yMax) + 100.0));
        QTest::mouseClick(w.findChild<QPushButton*>("1"), Qt::LeftButton);
        refused = w.isVisible();
        typeInto(w, CInputDlg::kEdit, "1000");
        QTest::mouseClick(w.findChild<QPushButton*>("1"), Qt::LeftButton);
    });
    button(1255)->trigger();
    QApplication::processEvents();
    CDialogWidget::SetShownHook(nullptr);
    EXPECT_EQ(prompt, "Please input Axial Force to plot Moment:");
    EXPECT_TRUE(refused) << "a force above the diagram is refused";
    EXPECT_EQ(doc_->GetPlotAxialForces(), std::vector<float>{1000.0f});
    EXPECT_TRUE(doc_->GetPlotPoints().empty());
    // For each crossing of the curve at 1000 kN a line across from the
    // axis and one down to the foot of the chart.
    const std::vector<float> moments = CurveMomentsAt(*column, 1000.0f);
    ASSERT_FALSE(moments.empty());
    auto checkLevelGuides = [&](const char* when) {
        SCOPED_TRACE(when);
        const auto lines = GuideLinesOf(*view);
        ASSERT_EQ(lines.size(), 2 * moments.size());
        for (float m : moments) {
            const bool across = std::any_of(lines.begin(), lines.end(), [&](const std::vector<float>& l) {
                return l[1] == 1000.0f && l[3] == 1000.0f && std::fabs(l[2] - m) < 0.01f * std::max(1.0f, m);
            });
            EXPECT_TRUE(across) << m;
        }
    };
    checkLevelGuides("after the command");
    // A rebuilt picture draws the document's plot again.
    view->RebuildPicture();
    QApplication::processEvents();
    checkLevelGuides("after a rebuild");

    // A cancelled point dialog changes nothing.
    WhenDialogShown([&](CDialogWidget& w) { QTest::mouseClick(w.findChild<QPushButton*>("2"), Qt::LeftButton); });
    button(1257)->trigger();
    QApplication::processEvents();
    checkLevelGuides("after a cancelled dialog");

    // The point 50 kNm at 1500 kN replaces the level's guides.
    std::string labels;
    WhenDialogShown([&](CDialogWidget& w) {
        auto text = [&w](int id) {
            auto* l = qobject_cast<QLabel*>(w.ControlWidget(id));
            return l ? l->text().toStdString() : std::string();
        };
        labels = text(CFloatInputDlg2::kPrompt1) + "|" + text(CFloatInputDlg2::kPrompt2);
        typeInto(w, CFloatInputDlg2::kEdit1, "50");
        typeInto(w, CFloatInputDlg2::kEdit2, "1500");
        QTest::mouseClick(w.findChild<QPushButton*>("1"), Qt::LeftButton);
    });
    button(1257)->trigger();
    QApplication::processEvents();
    CDialogWidget::SetShownHook(nullptr);
    EXPECT_EQ(labels, "Moment|Axial Force");
    EXPECT_TRUE(doc_->GetPlotAxialForces().empty());
    ASSERT_EQ(doc_->GetPlotPoints().size(), 1u);
    EXPECT_EQ(doc_->GetPlotPoints()[0], std::make_pair(50.0f, 1500.0f));
    const auto lines = GuideLinesOf(*view);
    // Across at 1500 kN to each crossing there, and down.
    const std::vector<float> at1500 = CurveMomentsAt(*column, 1500.0f);
    ASSERT_FALSE(at1500.empty());
    for (float m : at1500) {
        const bool across = std::any_of(lines.begin(), lines.end(), [&](const std::vector<float>& l) {
            return l[1] == 1500.0f && l[3] == 1500.0f && std::fabs(l[2] - m) < 0.01f * std::max(1.0f, m);
        });
        EXPECT_TRUE(across) << m;
    }
    const bool levelLeft = std::any_of(lines.begin(), lines.end(), [](const std::vector<float>& l) {
        return l[1] == 1000.0f && l[3] == 1000.0f;
    });
    EXPECT_FALSE(levelLeft) << "the axial force's guides were replaced";
    // The line from the origin through the point (the point's eccentricity).
    const bool ray = std::any_of(lines.begin(), lines.end(), [](const std::vector<float>& l) {
        return l[0] == 0.0f && l[1] == 0.0f && l[2] > 50.0f && std::fabs(l[3] / l[2] - 1500.0f / 50.0f) < 0.3f;
    });
    EXPECT_TRUE(ray);
    // Rebuilt, the view draws the point's guides alone.
    view->RebuildPicture();
    QApplication::processEvents();
    const auto rebuilt = GuideLinesOf(*view);
    EXPECT_EQ(rebuilt.size(), lines.size());
    EXPECT_FALSE(std::any_of(rebuilt.begin(), rebuilt.end(), [](const std::vector<float>& l) {
        return l[1] == 1000.0f && l[3] == 1000.0f;
    }));
    Shot("column_plotted_point");

    // "Clear" removes the guides and the document's plot.
    button(1256)->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(GuideLinesOf(*view).empty());
    EXPECT_TRUE(doc_->GetPlotAxialForces().empty());
    EXPECT_TRUE(doc_->GetPlotPoints().empty());
    view->RebuildPicture();
    QApplication::processEvents();
    EXPECT_TRUE(GuideLinesOf(*view).empty());
}

// "Tile Windows" of the diagram's view closes the column's other windows
// (its general page here) and keeps the diagram's report; the view's menu
// offers it after the report's own commands.
TEST_F(ColumnWindowPath, TileWindowsKeepsOnlyTheDiagramsWindows) {
    OpenColumn();
    if (HasFatalFailure()) return;
    GetMainFrame()->OpenView(952, 184);
    QApplication::processEvents();
    ASSERT_NE(GetMainFrame()->GetChildFrame(184), nullptr);
    const int graphics = NodeOf(kDefined, 21725);
    ASSERT_GE(graphics, 0);
    CGraphicReportView* view = tree_->OpenReport(graphics);
    QApplication::processEvents();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->GetViewId(), 612);
    // The window is titled by its report and rotation.
    EXPECT_EQ(view->GetViewTitle(), "Defined Rotation 0");
    EXPECT_EQ(view->ExtraMenuCommands(), std::vector<int>{33981});
    DocCommandState state;
    ASSERT_TRUE(view->OnUpdateCommand(33981, state));
    EXPECT_TRUE(state.enabled);
    QPointer<CGraphicReportView> kept(view);
    ASSERT_TRUE(view->OnCommand(33981));
    QApplication::processEvents();
    EXPECT_EQ(GetMainFrame()->GetChildFrame(184), nullptr) << "the general page's window is closed";
    EXPECT_FALSE(kept.isNull()) << "the diagram's window stays";
}

// "Add Design Point" on the diagram of the second rotation (90 degrees,
// its one point 60 kNm at 900 kN) opens the design-rotation page with that
// rotation's row current, so that the interaction-point tab below shows
// the second rotation's point to add to.
TEST_F(ColumnWindowPath, AddDesignPointOpensTheRotationsPageOnTheViewsRotation) {
    OpenColumn();
    if (HasFatalFailure()) return;
    ColumnDesignPoint* points = doc_->GetDesignPoints();
    DesignRotation second = points->rotations[0];
    second.rotation = 90.0f;
    second.points.resize(1);
    second.points[0].moment = 60.0f;
    second.points[0].axial = 900.0f;
    points->rotations.push_back(second);
    doc_->OnRotationsInserted(1, 1);
    doc_->RefreshRotationBranches();
    const int defined = model_->FindItemByLabel(kDefined);
    ASSERT_EQ(model_->GetChildren(defined).size(), 2u);
    const int graphics = model_->GetChildren(model_->GetChildren(defined)[1])[0];
    CGraphicReportView* view = tree_->OpenReport(graphics);
    QApplication::processEvents();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetViewTitle(), "Defined Rotation 90");
    QToolBar* bar = window_->findChild<QToolBar*>("ChildToolBar1230");
    ASSERT_NE(bar, nullptr);
    QAction* add = nullptr;
    for (QAction* a : bar->actions())
        if (a->objectName() == "1260") add = a;
    ASSERT_NE(add, nullptr);
    DocCommandState state;
    ASSERT_TRUE(view->OnUpdateCommand(1260, state));
    EXPECT_TRUE(state.enabled) << state.reason;
    add->trigger();
    QApplication::processEvents();
    CGridViewWidget* rotations = Grid(186, 186);
    CGridViewWidget* pointGrid = Grid(186, 626);
    ASSERT_NE(rotations, nullptr);
    ASSERT_NE(pointGrid, nullptr);
    int row = -1, col = -1;
    ASSERT_TRUE(rotations->View().GetCurrentCell(row, col));
    EXPECT_EQ(row, rotations->View().GetHeaderRowCount() + 1);
    EXPECT_EQ(col, rotations->View().GetHeaderColCount());
    QApplication::processEvents();
    EXPECT_EQ(pointGrid->View().GetCellText(pointGrid->View().GetHeaderRowCount(), pointGrid->View().GetHeaderColCount()),
              "60");  // the second rotation's point
}

// The whole report ("Report" in the output tree) with its default ticks
// (the input's two nodes and "Warnings"), and "Defined" > "Rotation 0" >
// "Graphics" ticked too, printed to PDF and read back by pdftotext in a
// second process: the title page names the project and the program, the
// input page holds the general data, the section's shapes, the design
// rotations and the rotation's interaction point ("Design", 150 kNm,
// 2000 kN), the diagram's page its title.
TEST_F(ColumnWindowPath, TheWholeReportPrintsTheTitleAndInputPages) {
    OpenColumn();
    if (HasFatalFailure()) return;
    ColumnGeneral* general = doc_->GetColumnDataSets()->GetColumnGeneral();
    general->projectName = CStr("Harbour Tower");
    general->designer = CStr("K. Ng");
    doc_->ResetReportItems();
    const int graphics = NodeOf(kDefined, 21725);
    ASSERT_GE(graphics, 0);
    model_->SetNodeState(graphics, kStateOn);
    const int report = model_->FindItemByLabel(21507);
    ASSERT_GE(report, 0);
    CGraphicReportView* view = tree_->OpenReport(report);
    QApplication::processEvents();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetViewId(), 41);
    ASSERT_NE(view->GetRoot(), nullptr);
    EXPECT_TRUE(doc_->IsKeyCalculated(kDefined, 0));  // the ticked diagram is calculated for the report
    const std::string pdf = folder_ + "column_report.pdf";
    ASSERT_TRUE(composedreport::SaveAsPdf(*view, pdf));
    const std::string text = composedreport::PdfText(pdf);
    for (const char* expected : {"Project Name: Harbour Tower", "Designer: K. Ng", "Version", "Input",
                                 "General Interaction Diagram", "Rotation", "Design", "2000", "150"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text.substr(0, 1200);
    // The general data's choice cells print the entry's text as the grid
    // shows it: the shipped concrete table's only type and the fixture's
    // f'c 40 (grade "N40" of the AS3600 grades N20 ... N100). pdftotext
    // reads the table's value column downwards: the type, the strength,
    // then the tension curve's "N".
    EXPECT_NE(text.find("\nStandard Concrete\nN40\nN\n"), std::string::npos) << text.substr(0, 1200);
    EXPECT_EQ(text.find("No Output Available"), std::string::npos) << text.substr(0, 1200);
    composedreport::ShootFirstPage(pdf, "column_whole_report_pdf");
}


// The whole report of an ACI 318 column (f'c 28) with "Slenderness" >
// "Graphics" and "Text" ticked (a braced column 6 m long, M1 50, M2 100 kNm, N* 2000 kN), printed to PDF
// and read back by pdftotext -bbox in a second process: every word of
// every page lies within the page's width (the slenderness chart beside
// its text ran past the right edge), and the slenderness table keeps its
// rows whole: a page that prints its "Remarks" column prints the points'
// curvature and buckling load too (the column printed alone on pages of
// its own, the twelve before it not fitting the width).
class ColumnWindowPathAci : public ColumnWindowPath {
protected:
    std::string DesignCodeFile() const override { return "ACI-318"; }
};

TEST_F(ColumnWindowPathAci, ThePrintedSlendernessReportKeepsWithinItsPages) {
    OpenColumn(28.0f);
    if (HasFatalFailure()) return;
    if (!secondprocess::HaveProgram("/usr/bin/pdftotext")) GTEST_SKIP() << "poppler's tools are not installed";
    ColumnSlenderness* s = doc_->GetColumnDataSets()->GetSlenderness();
    s->unsupportedLength = 6000.0f;
    s->framing = 0;
    s->lengthFactorBraced = 1.0f;
    s->momentM1 = 50.0f;
    s->momentM2 = 100.0f;
    s->appliedAxialLoad = 2000.0f;
    s->creepMomentRatio = 0.5f;
    doc_->ResetReportItems();
    const int slender = model_->FindItemByLabel(kSlenderness);
    ASSERT_GE(slender, 0);
    int ticked = 0;
    std::vector<int> open = {slender};
    while (!open.empty()) {
        const int n = open.back();
        open.pop_back();
        for (int child : model_->GetChildren(n)) {
            open.push_back(child);
            if (model_->GetLabelId(child) == 21725 || model_->GetLabelId(child) == kTextLabel) {
                model_->SetNodeState(child, kStateOn);
                ++ticked;
            }
        }
    }
    ASSERT_EQ(ticked, 2);
    const int report = model_->FindItemByLabel(21507);
    ASSERT_GE(report, 0);
    CGraphicReportView* view = tree_->OpenReport(report);
    QApplication::processEvents();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(doc_->IsKeyCalculated(kSlenderness, 0));
    const std::string pdf = folder_ + "slenderness_report.pdf";
    ASSERT_TRUE(composedreport::SaveAsPdf(*view, pdf));
    const std::string words = secondprocess::Run("/usr/bin/pdftotext -bbox " + secondprocess::Quote(pdf) + " -").text;
    const QString all = QString::fromStdString(words);
    const QRegularExpression pageBox("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">");
    const QRegularExpression word(
        "<word xMin=\"([0-9.-]+)\" yMin=\"([0-9.-]+)\" xMax=\"([0-9.-]+)\" yMax=\"([0-9.-]+)\">([^<]*)</word>");
    int pages = 0, remarksPages = 0;
    bool slendernessTitle = false;
    for (auto p = pageBox.globalMatch(all); p.hasNext();) {
        const auto pm = p.next();
        ++pages;
        const double width = pm.captured(1).toDouble();
        const int from = pm.capturedEnd();
        const int to = all.indexOf("</page>", from);
        const QString page = all.mid(from, to < 0 ? -1 : to - from);
        bool remarks = false, curvature = false, buckling = false;
        for (auto it = word.globalMatch(page); it.hasNext();) {
            const auto m = it.next();
            const std::string w = m.captured(5).toStdString();
            EXPECT_GE(m.captured(1).toDouble(), 0.0) << "page " << pages << ": \"" << w << "\" starts off the page";
            EXPECT_LE(m.captured(3).toDouble(), width) << "page " << pages << ": \"" << w << "\" runs off the page";
            if (w == "Remarks") remarks = true;
            if (w == "Curvature") curvature = true;
            if (w == "Buckling") buckling = true;
            if (w == "Slenderness") slendernessTitle = true;
        }
        if (remarks) {
            ++remarksPages;
            EXPECT_TRUE(curvature && buckling) << "page " << pages << " prints the Remarks column without its rows";
        }
    }
    EXPECT_GT(pages, 2);
    EXPECT_GT(remarksPages, 0) << "no slenderness table";
    EXPECT_TRUE(slendernessTitle);
    composedreport::ShootFirstPage(pdf, "column_slenderness_report_pdf");
}

// The moments phi M where a curve (kind, variant) of rotation 0 reaches
// the design axial force phi N = n, by straight interpolation between its
// calculated points.
std::vector<float> VariantMomentsAt(OutColumn& c, int kind, int v, float n) {
    std::vector<float> out;
    const InteractionCurveInfo info = c.curveInfo.Get(0, kind, v);
    for (int i = 2; i <= info.Last(); ++i) {
        const InteractionPoint a = c.interactionPoints.Get(0, kind, v, i - 1);
        const InteractionPoint b = c.interactionPoints.Get(0, kind, v, i);
        const float ya = a.phi * a.axial, yb = b.phi * b.axial, xa = a.phi * a.moment, xb = b.phi * b.moment;
        if (n < std::min(ya, yb) || n > std::max(ya, yb) || ya == yb) continue;
        out.push_back(xa + (xb - xa) * (n - ya) / (yb - ya));
    }
    return out;
}

// The "Bar Size Range" diagram of N16, N20 and N24 (three curves, the
// curve ids 1 to 3) with the axial force 1000 kN plotted: a click on a
// curve's legend entry in the window (the entry's rectangle as the chart
// laid it out when the window drew it) shows that curve alone, with its
// markers, and the guides go to that curve's crossings only; a click on
// another entry moves the choice; a second click on the chosen entry
// shows every curve again, the special points' lines those of the last
// curve. Each step: the entry clicked and the curve then shown alone (0:
// all).
TEST_F(ColumnWindowPath, ALegendClickShowsOneCurveAndItsMarkersAndASecondClickAllAgain) {
    OpenColumn();
    if (HasFatalFailure()) return;
    auto* bars = dynamic_cast<DefReinBar*>(doc_->GetColumnDataSets()->GetItem(27, 0));
    ASSERT_NE(bars, nullptr);
    int n16 = -1;
    for (int i = 0; i < bars->Sizes(0)->GetExtent(0); ++i)
        if (std::string(bars->Sizes(0)->Get(i).nominalSize.c_str()) == "N16") n16 = i;
    ASSERT_GE(n16, 0);
    WhenDialogShown([&](CDialogWidget& w) {
        Choose(w, CDlgBarSizeRange::kMinSize, n16);
        Choose(w, CDlgBarSizeRange::kMaxSize, n16 + 2);
    });
    doc_->SelectOutputNode(model_->FindItemByLabel(kBarSizeRange));
    ClickCalculate();
    CDialogWidget::SetShownHook(nullptr);
    ASSERT_TRUE(doc_->IsKeyCalculated(kBarSizeRange, 0));
    OutColumn* column = doc_->GetColumnResult();
    ASSERT_EQ(column->variantCounts.Get(0, 1), 3);
    doc_->SetPlotAxialForce(1000.0f);
    const int graphics = NodeOf(kBarSizeRange, 21725);
    ASSERT_GE(graphics, 0);
    CGraphicReportView* view = tree_->OpenReport(graphics);
    QApplication::processEvents();
    ASSERT_NE(view, nullptr);
    auto* chart = dynamic_cast<CXSectionChart*>(columnreport::FindInteractionChart(view->GetRoot()));
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->GetDefaultCurve(), 3);
    view->PrintView().viewport()->repaint();
    QApplication::processEvents();

    // What the chart shows: the variant curves, the special points' lines
    // by the curve they belong to, and the curves' markers.
    auto shownCurves = [chart] {
        std::vector<int> out;
        for (int i = 0; i < chart->GetSegmentCount(); ++i) {
            const ChartSegment& s = chart->GetSegment(i);
            if (s.curveId >= 1 && s.curveId <= 3 && chart->IsCurveShown(s) &&
                std::find(out.begin(), out.end(), s.curveId) == out.end())
                out.push_back(s.curveId);
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    auto shownSpecialGroups = [chart] {
        std::vector<int> out;
        for (int i = 0; i < chart->GetSegmentCount(); ++i) {
            const ChartSegment& s = chart->GetSegment(i);
            if (s.curveId > 3 && s.curveId <= 3 + CXSectionChart::kBalancedLine && chart->IsCurveShown(s) &&
                std::find(out.begin(), out.end(), s.group) == out.end())
                out.push_back(s.group);
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    auto markerTags = [chart](bool highlighted) {
        std::vector<int> out;
        for (const auto& dot : chart->GetDots()) {
            if (dynamic_cast<const DesignPtDot*>(dot.get()) || dot->GetTag() < 1 || dot->GetTag() > 3) continue;
            if (!dot->IsShown() || (highlighted && !dot->IsHighlighted())) continue;
            if (std::find(out.begin(), out.end(), dot->GetTag()) == out.end()) out.push_back(dot->GetTag());
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    const std::vector<int> all{1, 2, 3};
    EXPECT_EQ(shownCurves(), all);
    EXPECT_EQ(shownSpecialGroups(), std::vector<int>{3}) << "the last curve's lines before any choice";
    EXPECT_EQ(markerTags(false), all);

    const struct Step {
        int clicked, alone;
    } steps[] = {{2, 2}, {1, 1}, {1, 0}, {3, 3}, {3, 0}};
    for (const Step& step : steps) {
        SCOPED_TRACE("entry " + std::to_string(step.clicked));
        const auto& entries = chart->GetLegendEntries();
        auto it = entries.find(step.clicked);
        ASSERT_NE(it, entries.end()) << "the legend was not laid out";
        const ChartLegendEntry e = it->second;
        const DevicePoint client = view->PrintView().State().DocToClient(static_cast<int>((e.minX + e.maxX) / 2),
                                                                          static_cast<int>((e.minY + e.maxY) / 2));
        ASSERT_TRUE(view->PrintView().viewport()->rect().contains(QPoint(client.x, client.y)))
            << "the legend lies outside the window at " << client.x << "," << client.y;
        QTest::mouseClick(view->PrintView().viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(client.x, client.y));
        QApplication::processEvents();
        const std::vector<int> expected = step.alone ? std::vector<int>{step.alone} : all;
        EXPECT_EQ(shownCurves(), expected);
        EXPECT_EQ(shownSpecialGroups(), std::vector<int>{step.alone ? step.alone : 3});
        EXPECT_EQ(markerTags(false), expected);
        EXPECT_EQ(markerTags(true), std::vector<int>{step.alone ? step.alone : 3});
        EXPECT_EQ(chart->IsSingleCurve(), step.alone != 0);
        int chosen = 0;
        for (const auto& entry : chart->GetLegendEntries()) chosen += entry.second.selected;
        EXPECT_EQ(chosen, step.alone ? 1 : 0) << "at most one entry is chosen";
        // The guides of 1000 kN reach the crossings of the curves shown.
        std::vector<float> expectedEnds;
        for (int v : expected)
            for (float m : VariantMomentsAt(*column, 1, v, 1000.0f)) expectedEnds.push_back(m);
        std::vector<float> ends;
        for (const auto& l : GuideLinesOf(*view))
            if (l[1] == 1000.0f && l[3] == 1000.0f) ends.push_back(l[2]);
        ASSERT_EQ(ends.size(), expectedEnds.size());
        std::sort(ends.begin(), ends.end());
        std::sort(expectedEnds.begin(), expectedEnds.end());
        for (size_t i = 0; i < ends.size(); ++i) EXPECT_NEAR(ends[i], expectedEnds[i], 0.01f * expectedEnds[i]);
    }
    Shot("column_legend_choice");
}

// Printed, the "Defined" diagram takes the rest of page 1 below the text
// and the section: the words of its legend (below the plot) stand in the
// last tenth of the page above the bottom margin, and its y axis's guide
// label of the plotted level (the widest number the axis writes) lies
// wholly on the page, left of the axis' value labels' right end.
TEST_F(ColumnWindowPath, ThePrintedDiagramFillsTheRestOfThePage) {
    OpenColumn();
    if (HasFatalFailure()) return;
    if (!secondprocess::HaveProgram("/usr/bin/pdftotext")) GTEST_SKIP() << "poppler's tools are not installed";
    doc_->SelectOutputNode(model_->FindItemByLabel(kDefined));
    ClickCalculate();
    ASSERT_TRUE(doc_->IsKeyCalculated(kDefined, 0));
    doc_->SetPlotAxialForce(3612.53f);
    CGraphicReportView* view = tree_->OpenReport(NodeOf(kDefined, 21725));
    QApplication::processEvents();
    ASSERT_NE(view, nullptr);
    const std::string pdf = folder_ + "fill_height.pdf";
    ASSERT_TRUE(composedreport::SaveAsPdf(*view, pdf));
    const std::string words =
        secondprocess::Run("/usr/bin/pdftotext -bbox -f 1 -l 1 " + secondprocess::Quote(pdf) + " -").text;
    const QRegularExpression pageBox("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\"");
    const auto pm = pageBox.match(QString::fromStdString(words));
    ASSERT_TRUE(pm.hasMatch());
    const double pageWidth = pm.captured(1).toDouble(), pageHeight = pm.captured(2).toDouble();
    const QRegularExpression word(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
    double legendBottom = -1, footerTop = pageHeight;
    bool guideLabel = false;
    for (auto it = word.globalMatch(QString::fromStdString(words)); it.hasNext();) {
        const auto m = it.next();
        const std::string w = m.captured(5).toStdString();
        const double xMin = m.captured(1).toDouble(), yMax = m.captured(4).toDouble();
        const double xMax = m.captured(3).toDouble();
        if (w == "Minimum" || w == "Decompression" || w == "Balanced") legendBottom = std::max(legendBottom, yMax);
        if (w == "3612.53") {
            guideLabel = true;
            EXPECT_GE(xMin, 0.0) << "the guide label starts off the page";
            EXPECT_LE(xMax, pageWidth);
        }
        if (w.rfind("Page", 0) == 0 && m.captured(2).toDouble() > pageHeight / 2)
            footerTop = std::min(footerTop, m.captured(2).toDouble());
    }
    EXPECT_TRUE(guideLabel) << "the level's label on the y axis";
    ASSERT_GT(legendBottom, 0) << "no legend on page 1";
    // A4 or letter at 72 points an inch: the legend within 10 % of the
    // page's height above the page's foot (its bottom margin of 2.54 cm =
    // 72 points and the legend's line below the plot).
    EXPECT_GT(legendBottom, 0.80 * pageHeight) << "the chart ends at " << legendBottom << " of " << pageHeight;
    EXPECT_LT(legendBottom, footerTop);
    composedreport::ShootFirstPage(pdf, "column_fill_height_pdf");
}

}  // namespace column_window_test

namespace column_window_test {

// The design-rotation page opened from the input tree, its split (the
// rotation list above the tabs) dragged up by a quarter, the program quit
// and started again in the same settings file (a fresh main frame and
// window), the column opened again and the page with it: the page starts
// with the share the drag gave it (within a pixel of rounding per pane),
// not halved.
TEST_F(ColumnWindowPath, TheDesignRotationPageKeepsItsSplitAfterARestart) {
    OpenColumn();
    if (HasFatalFailure()) return;
    const std::string path = folder_ + "square.kpo";
    auto openPage = [&]() -> QSplitter* {
        CBaseChildFrame* page = ClickDesignRotationPage();
        if (!page) return nullptr;
        page->showNormal();
        page->resize(700, 600);
        QApplication::processEvents();
        return page->findChild<QSplitter*>("splitter0");
    };
    auto upperShare = [](QSplitter* s) {
        const QList<int> sizes = s->sizes();
        return sizes.size() == 2 && sizes[0] + sizes[1] > 0 ? double(sizes[0]) / (sizes[0] + sizes[1]) : -1.0;
    };
    QSplitter* split = openPage();
    ASSERT_NE(split, nullptr);
    ASSERT_EQ(split->count(), 2);
    ASSERT_EQ(split->orientation(), Qt::Vertical);
    EXPECT_NEAR(upperShare(split), 0.5, 0.03) << "a first layout is halved";
    {
        QSplitterHandle* handle = split->handle(1);
        ASSERT_NE(handle, nullptr);
        const QPoint from = handle->rect().center(), to = from + QPoint(0, -(split->sizes()[0] + split->sizes()[1]) / 4);
        auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
            QMouseEvent e(type, at, handle->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(handle, &e);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        send(QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
        send(QEvent::MouseMove, to, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::NoButton);
        QApplication::processEvents();
    }
    const double dragged = upperShare(split);
    ASSERT_LT(dragged, 0.35) << "the drag did not move the split";

    // Quit and start again.
    doc_->SetModifiedFlag(false);
    CloseDocumentsUnsaved();
    TheApp().ExitInstance();
    window_->close();
    window_.reset();
    GetMainFrame()->Reset();
    plat::DefaultHeadlessUi().Reset();
    plat::Settings::UseFile(SettingsFile());
    InstallNewWindow();
    ASSERT_TRUE(Start());
    doc_ = dynamic_cast<CColumnDoc*>(TheApp().OpenDocumentFile(path));
    ASSERT_NE(doc_, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    QApplication::processEvents();
    QSplitter* again = openPage();
    ASSERT_NE(again, nullptr);
    ASSERT_EQ(again->count(), 2);
    EXPECT_NEAR(upperShare(again), dragged, 2.0 / (again->sizes()[0] + again->sizes()[1]));
}

// The diagram's window on a main window 1600 pixels wide: every button of
// the column's tool bar, the last five (1248, 12914, 1255, 1257, 1256)
// among them, is shown inside the window (the bar starts a row of its own
// when the row has no room), none hidden behind the bar's overflow arrow.
TEST_F(ColumnWindowPath, EveryButtonOfTheColumnsToolBarLiesInAWindow1600Wide) {
    OpenColumn();
    if (HasFatalFailure()) return;
    window_->resize(1600, 900);
    QApplication::processEvents();
    const int graphics = NodeOf(kDefined, 21725);
    ASSERT_GE(graphics, 0);
    CGraphicReportView* view = tree_->OpenReport(graphics);
    QApplication::processEvents();
    ASSERT_NE(view, nullptr);
    QToolBar* bar = window_->findChild<QToolBar*>("ChildToolBar1230");
    ASSERT_NE(bar, nullptr);
    std::vector<std::string> names;
    for (QAction* a : bar->actions()) {
        if (a->isSeparator() || !a->isVisible()) continue;
        names.push_back(a->objectName().toStdString());
        QWidget* w = bar->widgetForAction(a);
        ASSERT_NE(w, nullptr) << names.back();
        EXPECT_TRUE(w->isVisible()) << names.back() << " is behind the overflow arrow";
        const QPoint left = w->mapTo(window_.get(), QPoint(0, 0));
        EXPECT_LE(left.x() + w->width(), window_->width()) << names.back();
    }
    for (const char* last : {"1248", "12914", "1255", "1257", "1256"})
        EXPECT_NE(std::find(names.begin(), names.end(), last), names.end()) << last;
    Shot("column_toolbar_1600");
    // A window too narrow for the bar even on a row of its own (1100): the
    // buttons past the edge are behind the overflow arrow, and a click on
    // it shows them.
    window_->resize(1100, 900);
    QApplication::processEvents();
    auto* more = bar->findChild<QToolButton*>("qt_toolbar_ext_button");
    ASSERT_NE(more, nullptr);
    ASSERT_TRUE(more->isVisible());
    QAction* lastButton = nullptr;
    for (QAction* a : bar->actions())
        if (a->objectName() == "1256") lastButton = a;
    ASSERT_NE(lastButton, nullptr);
    EXPECT_FALSE(bar->widgetForAction(lastButton)->isVisible());
    QTest::mouseClick(more, Qt::LeftButton);
    // The bar opens out, animated.
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->widgetForAction(lastButton)->isVisible(); }, 3000))
        << "the overflow shows the hidden buttons";
    // Folded back once the opening has run its course.
    QTest::qWait(500);
    QTest::mouseClick(more, Qt::LeftButton);
    QTest::qWait(500);
    // Wide again: every button in the window (once the bar has folded
    // back, animated).
    window_->resize(1600, 900);
    auto allShown = [&] {
        for (QAction* a : bar->actions())
            if (!a->isSeparator() && a->isVisible() && !(bar->widgetForAction(a) && bar->widgetForAction(a)->isVisible()))
                return false;
        return true;
    };
    EXPECT_TRUE(QTest::qWaitFor(allShown, 3000));
    for (QAction* a : bar->actions()) {
        if (a->isSeparator() || !a->isVisible()) continue;
        QWidget* w = bar->widgetForAction(a);
        EXPECT_TRUE(w && w->isVisible()) << a->objectName().toStdString();
    }
}

}  // namespace column_window_test

namespace column_window_test {

// The diagram's window after Window > Cascade (a window of some 500 by 240
// pixels): the report text wraps into more lines, and the diagram below it
// stays at least half as high as wide (the window scrolls) and starts below
// the text's last line, where it was squeezed to a strip of 12 pixels
// whose axis title and value labels ran into the text.
TEST_F(ColumnWindowPath, AfterCascadeTheDiagramStaysBelowTheReportTextAndReadable) {
    OpenColumn();
    if (HasFatalFailure()) return;
    const int graphics = NodeOf(kDefined, 21725);
    ASSERT_GE(graphics, 0);
    CGraphicReportView* view = tree_->OpenReport(graphics);
    QApplication::processEvents();
    ASSERT_NE(view, nullptr);
    window_->OnCommand(57650);  // Window > Cascade
    QApplication::processEvents();
    view->PrintView().viewport()->repaint();
    QApplication::processEvents();
    Shot("column_diagram_after_cascade");
    CGlyph* page = view->GetRoot() && view->GetRoot()->GetChildCount() ? view->GetRoot()->GetChild(0) : nullptr;
    ASSERT_NE(page, nullptr);
    CTextGlyph* text = nullptr;
    CXSectionChart* chart = view->ColumnDiagram();
    for (int i = 0; i < page->GetChildCount(); ++i)
        if (auto* t = dynamic_cast<CTextGlyph*>(page->GetChild(i))) text = t;
    ASSERT_NE(text, nullptr);
    ASSERT_NE(chart, nullptr);
    ASSERT_LT(view->PrintView().viewport()->height(), 300) << "the cascade left the window tall";
    DevicePoint textAt, chartAt;
    DeviceSize textSize, chartSize;
    text->GetPosition(textAt, nullptr, false);
    text->GetSize(textSize, nullptr);
    chart->GetPosition(chartAt, nullptr, false);
    chart->GetSize(chartSize, nullptr);
    EXPECT_GE(chartAt.y, textAt.y + textSize.cy);
    EXPECT_GE(chartSize.cy, chartSize.cx / 2 - 1) << chartSize.cx << " x " << chartSize.cy;
    // The y axis's title ("kN") stands a line and a half above the plot's
    // top: the chart's top margin holds it.
    const DevicePoint plotTop = chart->ChartToDevice(0.0f, chart->GetYMax(), chart->GetXScale(nullptr, false),
                                                     chart->GetYScale(nullptr, false));
    const int line = plotTop.y - chartAt.y;
    DeviceSize ch;
    chart->GetCharSize(ch, true);
    EXPECT_GE(line, ch.cy * 3 / 2) << "the axis title runs above the chart into the text";
}

// "Show extra information" on the diagram opens the information window on
// the read point, at first the pure-moment point of the curve: its number
// and the values the report's table gives it (phi M, phi N, phi, dn); a
// click on the diagram next to the balanced point reads that point.
TEST_F(ColumnWindowPath, TheInformationWindowReadsThePointOfTheCurveClicked) {
    OpenColumn();
    if (HasFatalFailure()) return;
    const int graphics = NodeOf(kDefined, 21725);
    ASSERT_GE(graphics, 0);
    CGraphicReportView* view = tree_->OpenReport(graphics);
    QApplication::processEvents();
    ASSERT_NE(view, nullptr);
    view->resize(900, 800);
    QApplication::processEvents();
    CXSectionChart* chart = view->ColumnDiagram();
    ASSERT_NE(chart, nullptr);
    const std::vector<flexreport::Table> tables = doc_->BuildTextTables(kDefined, 0);
    ASSERT_FALSE(tables.empty());
    const flexreport::Table& t = tables[0];
    auto row = [&](const std::string& remark) {
        for (int r = 2; r < t.rowCount; ++r)
            if (t.cells[static_cast<size_t>(r * t.columnCount + 11)].text.rfind(remark, 0) == 0) return r;
        return -1;
    };
    auto cellText = [&](int r, int c, int quantity) {
        std::string text;
        UnitConverter::FormatValue(static_cast<float>(t.cells[static_cast<size_t>(r * t.columnCount + c)].value),
                                   UnitConverter::GetChartAxisUnit(25, quantity), text);
        return text;
    };
    const int pure = row("Pure Moment"), balanced = row("Balanced");
    ASSERT_GT(pure, 1);
    ASSERT_GT(balanced, 1);

    ASSERT_TRUE(view->OnCommand(12941));  // Show extra information
    QApplication::processEvents();
    ChartInfoWindow* info = ChartInfoWindow::Existing();
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(info->isVisible());
    QStringList lines = info->Lines();
    ASSERT_GE(lines.size(), 5) << lines.join("|").toStdString();
    EXPECT_EQ(lines[0].toStdString(), "Point " + std::to_string(pure - 1)) << lines.join("|").toStdString();
    EXPECT_NE(lines[1].toStdString().find(cellText(pure, 1, 1)), std::string::npos) << lines.join("|").toStdString();

    // A click on the balanced point. Its neighbours lie a pixel or two
    // apart at this scale (above it the curve's points climb the plateau
    // of the capacity reduction factor, below it the planes past yield
    // follow closely), so a click even a few pixels off would be nearer
    // one of them.
    const InteractionPoint b = doc_->GetColumnResult()->interactionPoints.Get(0, 0, 1, balanced - 1);
    const float xs = chart->GetXScale(nullptr, false), ys = chart->GetYScale(nullptr, false);
    const DevicePoint at = chart->ChartToDevice(b.phi * b.moment, b.phi * b.axial, xs, ys);
    const DevicePoint client = view->PrintView().State().DocToClient(at.x, at.y);
    QTest::mouseClick(view->PrintView().viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(client.x, client.y));
    QApplication::processEvents();
    lines = info->Lines();
    ASSERT_GE(lines.size(), 5) << lines.join("|").toStdString();
    EXPECT_EQ(lines[0].toStdString(), "Point " + std::to_string(balanced - 1)) << lines.join("|").toStdString();
    EXPECT_NE(lines[1].toStdString().find(cellText(balanced, 1, 1)), std::string::npos) << lines.join("|").toStdString();
    EXPECT_NE(lines[2].toStdString().find(cellText(balanced, 2, 2)), std::string::npos) << lines.join("|").toStdString();
    Shot("column_diagram_information");
}

}  // namespace column_window_test

namespace column_window_test {

// The printer of the whole report: at each page it draws the header and
// footer the job draws after the page's own drawing on a page of their
// own, to tell them apart, and keeps the count of the page's own calls.
class ReportPagePrinter : public RecordingPrinter {
public:
    explicit ReportPagePrinter(PrintViewState& view) : view_(view) {}
    void OnPage(int page, int pageCount) override {
        RecordingPrinter::OnPage(page, pageCount);
        QApplication::processEvents();
        size_t band = 0;
        const int printed = CReportHeaderFooter::GetPageStartNumber() + page - 1;
        if (printed != 0 && printed != 1) {
            const DeviceCaps caps = pages.back()->GetDeviceCaps();
            RecordingTarget target(caps, true);
            CClipDC dc(&target, 0, 0, static_cast<float>(caps.horzRes), static_cast<float>(caps.vertRes));
            dc.SetPrinting(true);
            const float scale = view_.GetPrinterFactorY();
            DeviceRect header = view_.GetHeaderRect(), footer = view_.GetFooterRect();
            CReportHeaderFooter::DrawReportHeader(true, dc, page, pageCount, scale, header, true);
            CReportHeaderFooter::DrawReportFooter(true, dc, page, pageCount, scale, footer, true);
            band = target.calls.size();
        }
        bandCalls.push_back(band);
    }
    // The calls of the page's own drawing.
    size_t Body(size_t page) const {
        const size_t all = pages[page]->calls.size();
        return all - std::min(all, page < bandCalls.size() ? bandCalls[page] : 0);
    }
    std::vector<size_t> bandCalls;

private:
    PrintViewState& view_;
};

class ColumnReportPages : public ColumnWindowPath {
protected:

    // File > New > Column of the code's shipped files, the square column
    // drawn, every node of its output tree ticked, and the report of the
    // "Report" node printed through the recording printer: every page has
    // drawing of its own, no text stands on another, and the rotation's
    // curve table is printed once. The report is saved as PDF too and its
    // pages rendered into the build folder's "screenshots/" for a look.
    void ExpectCleanReport(float fc, const std::string& shot) {
        ASSERT_TRUE(Start());
        const std::string path = folder_ + "report.kpo";
        ASSERT_TRUE(columnfixture::WriteSquareColumn(path, {0.0f}, fc)) << plat::DefaultHeadlessUi().LastMessage();
        // The saved file opened as File > Open does it: its output tree is
        // the file's own.
        GetMainFrame()->GetCurrentDoc(952)->SetModifiedFlag(false);
        GetMainFrame()->CloseCurrentDoc();
        QApplication::processEvents();
        auto* doc = dynamic_cast<CColumnDoc*>(TheApp().OpenDocumentFile(path));
        ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
        QApplication::processEvents();
        window_->ShowTreePanel(952, true);
        tree_ = dynamic_cast<PanelTree*>(window_->PanelTreeAt(2, 2));
        ASSERT_NE(tree_, nullptr);
        model_ = tree_->GetTreeDoc();
        doc_ = doc;
        // "Defined" calculated, its rotation's graphic and text ticked with
        // the input and the warnings.
        doc->SelectOutputNode(model_->FindItemByLabel(kDefined));
        ClickCalculate();
        ASSERT_TRUE(doc->IsKeyCalculated(kDefined, 0));
        for (int i = 0; i < model_->GetCount(); ++i) {
            if (model_->GetNodeType(i) != kNodeCheckBox) continue;
            const int parent = model_->GetParentIndex(i);
            const int up = parent >= 0 ? model_->GetParentIndex(parent) : -1;
            const bool defined = up >= 0 && model_->GetLabelId(up) == kDefined;
            const bool input = parent >= 0 && model_->GetLabelId(parent) == 233;
            model_->SetNodeState(i, defined || input || model_->GetLabelId(i) == 21726 ? kStateOn : kStateOff);
        }
        const int report = model_->FindItemByLabel(21507);
        ASSERT_GE(report, 0);
        CGraphicReportView* view = tree_->OpenReport(report);
        QApplication::processEvents();
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->HasReport());
        PrintViewState& state = view->PrintView().State();
        ReportPagePrinter printer(state);
        const PrintJobResult result = PrintGlyphTree(state, printer);
        ASSERT_GE(result.pagesPrinted, 3);
        std::vector<std::string> faults;
        int curveTables = 0;
        for (size_t p = 0; p < printer.pages.size() && static_cast<int>(p) < result.pagesPrinted; ++p) {
            const auto& calls = printer.pages[p]->calls;
            const size_t body = printer.Body(p);
            const std::string page = "page " + std::to_string(p + 1) + ": ";
            int ink = 0;
            for (size_t i = 0; i < body; ++i) {
                pageink::Box b;
                if (pageink::InkBox(calls[i], &b)) ++ink;
                if (calls[i].text.rfind("Pure Axial Nuo - dp = ", 0) == 0) ++curveTables;
            }
            if (ink == 0) faults.push_back(page + "blank");
            const std::vector<std::string> over = pageink::TextFaults(calls, body, page);
            faults.insert(faults.end(), over.begin(), over.end());
        }
        std::ostringstream all;
        for (size_t i = 0; i < faults.size() && i < 60; ++i) all << faults[i] << "\n";
        EXPECT_TRUE(faults.empty()) << faults.size() << " faults on " << result.pagesPrinted << " pages:\n" << all.str();
        EXPECT_EQ(curveTables, 1) << "the curve table's first point, once in the report";
        // One diagram page, of the one design rotation.
        int diagrams = 0;
        for (size_t p = 0; p < printer.pages.size() && static_cast<int>(p) < result.pagesPrinted; ++p)
            for (size_t i = 0; i < printer.Body(p); ++i)
                if (printer.pages[p]->calls[i].text.rfind("Composite Elements", 0) == 0) ++diagrams;
        EXPECT_EQ(diagrams, 1);
        const std::string pdf = folder_ + shot + ".pdf";
        ASSERT_TRUE(composedreport::SaveAsPdf(*view, pdf));
        if (secondprocess::HaveProgram("/usr/bin/pdftoppm")) {
            QDir().mkpath(DRUX_BINARY_DIR "/screenshots");
            secondprocess::Run("/usr/bin/pdftoppm -r 50 -png " + secondprocess::Quote(pdf) + " " +
                               secondprocess::Quote(std::string(DRUX_BINARY_DIR "/screenshots/") + shot));
        }
        doc->SetModifiedFlag(false);
    }
};

class AciColumnReport : public ColumnReportPages {
protected:
    std::string DesignCodeFile() const override { return "ACI-318"; }
};
class CsaColumnReport : public ColumnReportPages {
protected:
    std::string DesignCodeFile() const override { return "CSA A23.3"; }
};

// Of a grade of the ACI file (28 MPa, 4000 psi).
TEST_F(AciColumnReport, TheReportPrintsCleanPagesAndEachTableOnce) { ExpectCleanReport(28.0f, "column_report_aci"); }

TEST_F(CsaColumnReport, TheReportPrintsCleanPagesAndEachTableOnce) { ExpectCleanReport(40.0f, "column_report_csa"); }

// File > Print File of a saved cross section (a 300 x 600 rectangle) and of
// the saved column, each chosen in the file dialog as the user chooses it:
// each prints its report (to a PDF file for the printer) after its own
// calculation, between the message window's start and end lines, where both
// were refused before as files that are not frames.
TEST_F(ColumnWindowPath, PrintFilePrintsASavedCrossSectionAndColumn) {
    ASSERT_TRUE(Start());
    const std::string column = folder_ + "square.kpo", section = folder_ + "beam.kpx";
    ASSERT_TRUE(columnfixture::WriteSquareColumn(column)) << plat::DefaultHeadlessUi().LastMessage();
    GetMainFrame()->GetCurrentDoc(952)->SetModifiedFlag(false);
    GetMainFrame()->CloseCurrentDoc();
    window_->OnCommand(12772);  // File > New > Cross Section
    QApplication::processEvents();
    auto* drawn = dynamic_cast<CXSectionDoc*>(GetMainFrame()->GetCurrentDoc(230));
    ASSERT_NE(drawn, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    drawn->GetShapeList().AddShape(std::make_unique<CRecta>(1, 300.0f, 600.0f));
    ASSERT_TRUE(drawn->OnSaveDocument(section));
    drawn->SetModifiedFlag(false);
    GetMainFrame()->CloseCurrentDoc();
    QApplication::processEvents();

    struct Case {
        std::string file;
        const char* pdfName;
        std::vector<const char*> printed;
    } cases[] = {
        {section, "section.pdf", {"Input"}},
        {column, "column.pdf", {"Input", "Version"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string pdf = folder_ + c.pdfName;
        QtPrintPort::SetDirectOutputFile(QString::fromStdString(pdf));
        QStringList seen;
        auto* timer = new QTimer(qApp);
        const QString file = QString::fromStdString(c.file);
        QObject::connect(timer, &QTimer::timeout, [&seen, timer, file] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* setup = qobject_cast<QPrintDialog*>(modal)) {
                seen << "setup";
                setup->accept();
            } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                seen << dialog->windowTitle();
                dialog->selectFile(file);
                if (auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit")) edit->setText(file);
                timer->stop();
                timer->deleteLater();
                static_cast<QDialog*>(dialog)->accept();
            }
        });
        timer->start(10);
        plat::DefaultHeadlessUi().Reset();
        window_->UpdateCommandStates();
        QAction* print = window_->CommandAction(1140);  // File > Print File
        ASSERT_NE(print, nullptr);
        ASSERT_TRUE(print->isEnabled()) << print->toolTip().toStdString();
        print->trigger();
        QApplication::processEvents();
        QtPrintPort::SetDirectOutputFile(QString());
        EXPECT_EQ(seen, (QStringList{"setup", "Please specify DRUX file to print"}));
        for (const auto& m : plat::DefaultHeadlessUi().messages) ADD_FAILURE() << m.text;
        std::vector<std::string> lines = window_->GetMessageLines();
        while (!lines.empty() && lines.back().empty()) lines.pop_back();
        std::string all;
        for (const std::string& l : lines) all += l + "|";
        ASSERT_GE(lines.size(), 2u) << all;
        EXPECT_EQ(lines.front(), ">> Starting printing " + c.file + ".");
        EXPECT_EQ(lines.back(), ">> End printing " + c.file + ".");
        ASSERT_TRUE(plat::FileExists(pdf));
        const std::string text = composedreport::PdfText(pdf);
        for (const char* expected : c.printed) EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text.substr(0, 1200);
        EXPECT_EQ(text.find("No Output Available"), std::string::npos) << text.substr(0, 1200);
        EXPECT_FALSE(GetMainFrame()->IsBatchPrinting());
    }
}

// The Report menu on the column's output tree: Create Report, Select All
// Text and Select All Graphics are enabled as on a frame's; Select All
// Text ticks every text node (the input's and the rotations' "Text"),
// Select All Graphics every other check node; Create Report opens the
// whole report (view 41), whose calculation asks for the strength range
// once, and a Calculate then asks for it once more at most (it came up
// twice for one Calculate).
TEST_F(ColumnWindowPath, TheReportMenuRunsOnTheColumnsOutputTree) {
    OpenColumn();
    if (HasFatalFailure()) return;
    window_->UpdateCommandStates();
    for (int id : {33139, 33145, 33148, 10005}) {
        QAction* a = window_->CommandAction(id);
        ASSERT_NE(a, nullptr) << id;
        EXPECT_TRUE(a->isEnabled()) << id << " " << a->toolTip().toStdString();
    }
    auto ticked = [&](bool text) {
        int on = 0, off = 0;
        for (int k = 0; k < model_->GetCount(); ++k) {
            if (model_->GetNodeType(k) != kNodeCheckBox) continue;
            const int view = model_->GetViewId(k);
            if ((view == 153 || view == 0) != text) continue;
            (model_->GetNodeState(k) == kStateOn ? on : off) += 1;
        }
        return std::make_pair(on, off);
    };
    window_->CommandAction(10005)->trigger();  // Report > Clear All
    EXPECT_EQ(ticked(true).first, 0);
    window_->CommandAction(33145)->trigger();  // Report > Select All Text
    EXPECT_GE(ticked(true).first, 3);          // the input's text and each rotation's
    EXPECT_EQ(ticked(true).second, 0);
    EXPECT_EQ(ticked(false).first, 0);
    window_->CommandAction(33148)->trigger();  // Report > Select All Graphics
    EXPECT_GE(ticked(false).first, 3);  // each range's graphics of the rotation
    EXPECT_EQ(ticked(false).second, 0);

    auto* concrete = dynamic_cast<InConcreteDataSet*>(doc_->GetColumnDataSets()->GetItem(26, 0));
    ASSERT_NE(concrete, nullptr);
    const int g32 = columnfixture::GradeOf(*concrete, 32.0f), g50 = columnfixture::GradeOf(*concrete, 50.0f);
    int strengthAsked = 0;
    WhenDialogShown([&](CDialogWidget& w) {
        if (w.Dialog().GetCaption() != "Strength Range") return;
        ++strengthAsked;
        Choose(w, CDlgStrengthRange::kMinStrength, g32);
        Choose(w, CDlgStrengthRange::kMaxStrength, g50);
    });
    // Report > Calculate with the whole report's node chosen: the ticked
    // strength-range nodes ask for their range once.
    ClickNode(model_->FindItemByLabel(21507));
    strengthAsked = 0;
    ClickCalculate();
    EXPECT_EQ(strengthAsked, 1) << "Calculate";
    strengthAsked = 0;
    window_->CommandAction(33139)->trigger();  // Report > Create Report
    QApplication::processEvents();
    EXPECT_LE(strengthAsked, 1) << "Create Report";
    auto* view = dynamic_cast<CGraphicReportView*>(
        static_cast<CViewWidget*>(GetMainFrame()->FindView(41, 952, -1)));
    ASSERT_NE(view, nullptr) << "no whole report";
    EXPECT_TRUE(view->HasReport());
    EXPECT_TRUE(doc_->IsKeyCalculated(kStrengthRange, 0));
    EXPECT_TRUE(doc_->IsKeyCalculated(kDefined, 0));
    // The whole report's window is the one in front.
    EXPECT_EQ(GetMainFrame()->GetActiveViewWindow(), static_cast<DocView*>(view));
    Shot("column_create_report");

    // Report > Calculate again, the whole report in front: once.
    strengthAsked = 0;
    ClickCalculate();
    EXPECT_EQ(strengthAsked, 1) << "Calculate with the report open";
    // The range's diagram clicked (its window opens on the results there
    // are), then Calculate on it: once.
    strengthAsked = 0;
    ClickNode(NodeOf(kStrengthRange, 21725));
    EXPECT_EQ(strengthAsked, 0) << "the diagram's node";
    ClickCalculate();
    EXPECT_EQ(strengthAsked, 1) << "Calculate on the diagram's node";
    doc_->SetModifiedFlag(false);
}

// The same menu on a new cross section (a 300 x 600 rectangle): enabled,
// Select All Text ticks its text nodes, and Create Report opens its whole
// report (view 41) in place of the page that was in front.
TEST_F(ColumnWindowPath, TheReportMenuRunsOnTheCrossSectionsOutputTree) {
    ASSERT_TRUE(Start());
    window_->OnCommand(12772);  // File > New > Cross Section
    QApplication::processEvents();
    auto* section = dynamic_cast<CXSectionDoc*>(GetMainFrame()->GetCurrentDoc(230));
    ASSERT_NE(section, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    section->GetShapeList().AddShape(std::make_unique<CRecta>(1, 300.0f, 600.0f));
    window_->ShowTreePanel(230, true);
    auto* tree = dynamic_cast<PanelTree*>(window_->PanelTreeAt(2, 2));
    ASSERT_NE(tree, nullptr);
    CTreeDoc* model = tree->GetTreeDoc();
    ASSERT_EQ(model, section->GetOutputTreeDoc());
    window_->UpdateCommandStates();
    for (int id : {33139, 33145, 33148}) {
        QAction* a = window_->CommandAction(id);
        ASSERT_NE(a, nullptr) << id;
        EXPECT_TRUE(a->isEnabled()) << id << " " << a->toolTip().toStdString();
    }
    window_->CommandAction(10005)->trigger();
    window_->CommandAction(33145)->trigger();  // Report > Select All Text
    int text = 0, graphics = 0;
    for (int k = 0; k < model->GetCount(); ++k) {
        if (model->GetNodeType(k) != kNodeCheckBox || model->GetNodeState(k) != kStateOn) continue;
        (model->GetViewId(k) == 153 || model->GetViewId(k) == 0 ? text : graphics) += 1;
    }
    EXPECT_GE(text, 1);
    EXPECT_EQ(graphics, 0);
    window_->CommandAction(33139)->trigger();  // Report > Create Report
    QApplication::processEvents();
    auto* view = dynamic_cast<CGraphicReportView*>(
        static_cast<CViewWidget*>(GetMainFrame()->FindView(41, 230, -1)));
    ASSERT_NE(view, nullptr) << "no whole report";
    EXPECT_TRUE(view->HasReport());
    EXPECT_EQ(GetMainFrame()->GetActiveViewWindow(), static_cast<DocView*>(view));
    Shot("section_create_report");
    section->SetModifiedFlag(false);
}

// "druxw -p FILE" of a saved cross section (a 300 x 600 rectangle), of
// the saved column, and of a cross section whose second set lays a bar on a
// corner bar: the first two print their reports (to a PDF file for the
// printer) between the message window's start and end lines, where nothing
// printed and nothing was said; the third is refused by its drawing's check
// and the program says why before it ends, since the message window goes
// with it.
TEST_F(ColumnWindowPath, ThePrintSwitchPrintsACrossSectionAndAColumnOrSaysWhyNot) {
    ASSERT_TRUE(Start());
    const std::string column = folder_ + "square.kpo", section = folder_ + "beam.kpx", bad = folder_ + "doubled.kpx";
    ASSERT_TRUE(columnfixture::WriteSquareColumn(column)) << plat::DefaultHeadlessUi().LastMessage();
    GetMainFrame()->GetCurrentDoc(952)->SetModifiedFlag(false);
    GetMainFrame()->CloseCurrentDoc();
    auto bar = [](float x, float y) {
        ReinBar b;
        b.kind = kShapeCircle;
        b.shape = std::make_unique<CCircle>(0, 10.0f);
        b.shape->MoveTo(x - 10.0f, y - 10.0f);
        b.fields.bar = 1;
        return b;
    };
    auto set = [&](const std::vector<std::pair<float, float>>& at) {
        CReinforcement s;
        for (const auto& [x, y] : at) s.AddBar(bar(x, y));
        s.formula = std::make_unique<ReinPattern>();
        s.formula->id = kPatternRectGeneralBar;
        s.formula->barData = {0, 0, 3, 0};
        s.formula->barTemplate = bar(10.0f, 10.0f);
        s.formula->parameters = {0, 0, 0};
        return s;
    };
    for (const std::string& path : {section, bad}) {
        window_->OnCommand(12772);  // File > New > Cross Section
        QApplication::processEvents();
        auto* drawn = dynamic_cast<CXSectionDoc*>(GetMainFrame()->GetCurrentDoc(230));
        ASSERT_NE(drawn, nullptr) << plat::DefaultHeadlessUi().LastMessage();
        CShape2D* rect = drawn->GetShapeList().AddShape(std::make_unique<CRecta>(1, 300.0f, 600.0f));
        if (path == bad) {
            std::vector<CReinforcement> sets;
            sets.push_back(set({{50.0f, 50.0f}, {250.0f, 50.0f}, {50.0f, 550.0f}, {250.0f, 550.0f}}));
            sets.push_back(set({{50.0f, 50.0f}}));
            drawn->GetShapeList().SetReinforcement(rect, std::move(sets));
            ASSERT_TRUE(drawn->GetShapeList().HasOverlappingBars());
        }
        ASSERT_TRUE(drawn->OnSaveDocument(path));
        drawn->SetModifiedFlag(false);
        GetMainFrame()->CloseCurrentDoc();
        QApplication::processEvents();
    }

    struct Case {
        std::string file;
        const char* pdfName;
        std::vector<const char*> printed;  // empty: refused
    } cases[] = {
        {section, "section.pdf", {"Input"}},
        {column, "column.pdf", {"Input", "Version"}},
        {bad, "doubled.pdf", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string pdf = folder_ + c.pdfName;
        QtPrintPort::SetDirectOutputFile(QString::fromStdString(pdf));
        plat::DefaultHeadlessUi().Reset();
        EXPECT_FALSE(TheApp().InitInstance({"-p", c.file}));  // the program ends after the print
        QApplication::processEvents();
        QtPrintPort::SetDirectOutputFile(QString());
        std::vector<std::string> lines = window_->GetMessageLines();
        while (!lines.empty() && lines.back().empty()) lines.pop_back();
        std::string all;
        for (const std::string& l : lines) all += l + "|";
        ASSERT_GE(lines.size(), 2u) << all;
        EXPECT_EQ(lines.front(), ">> Starting printing " + c.file + ".");
        std::vector<std::string> said;
        for (const auto& m : plat::DefaultHeadlessUi().messages) said.push_back(m.text);
        if (!c.printed.empty()) {
            EXPECT_EQ(lines.back(), ">> End printing " + c.file + ".");
            EXPECT_TRUE(said.empty()) << said.front();
            ASSERT_TRUE(plat::FileExists(pdf));
            const std::string text = composedreport::PdfText(pdf);
            for (const char* expected : c.printed)
                EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text.substr(0, 1200);
            composedreport::ShootFirstPage(pdf, std::string("print_switch_") + c.pdfName);
        } else {
            EXPECT_EQ(lines.back(), ">> Printing of " + c.file + " aborted due to file validation error.") << all;
            EXPECT_FALSE(plat::FileExists(pdf));
            ASSERT_EQ(said.size(), 1u);
            EXPECT_EQ(said[0].rfind("The report of " + c.file + " was not printed.", 0), 0u) << said[0];
            EXPECT_NE(said[0].find("Some bars overlap each other"), std::string::npos) << said[0];
        }
        EXPECT_FALSE(GetMainFrame()->IsBatchPrinting());
        CloseDocumentsUnsaved();
    }
}

// The Section Actions tab of the design rotation page (grid 570): its four
// columns are titled "Ultimate", "Short Term Service", "Permanent Service"
// and "Characteristic Service" when the page opens and again for a second
// rotation chosen (only the first was titled: the columns came with the
// rotation's record after the first fill); the tab says, in the status bar
// and in the tip over its cells, that the column is checked at the
// interaction points.
TEST_F(ColumnWindowPath, TheSectionActionsTabTitlesItsFourColumnsAndSaysWhatIsChecked) {
    OpenColumn();
    if (HasFatalFailure()) return;
    CSplitterFrame* frame = ClickDesignRotationPage();
    ASSERT_NE(frame, nullptr);
    QTabWidget* tabs = frame->GetTabWindow();
    ASSERT_NE(tabs, nullptr);
    tabs->setCurrentIndex(1);
    QApplication::processEvents();
    CGridViewWidget* rotations = Grid(186, 186);
    CGridViewWidget* actions = Grid(186, 570);
    ASSERT_TRUE(rotations && actions);
    const std::vector<std::string> titles = {"Ultimate", "Short Term Service", "Permanent Service",
                                             "Characteristic Service"};
    auto shownTitles = [&] {
        std::vector<std::string> out;
        const CGridBaseView& v = actions->View();
        for (int k = v.GetHeaderColCount(); k < v.GetHeaderColCount() + 4; ++k) out.push_back(v.GetValueRowCol(0, k));
        return out;
    };
    EXPECT_EQ(shownTitles(), titles) << "opened";
    const int rh = rotations->View().GetHeaderRowCount(), rc = rotations->View().GetHeaderColCount();
    ClickCell(rotations, rh, rc);
    ClickButton(3650);  // Add Rotation
    ASSERT_EQ(doc_->GetDesignPoints()->RotationCount(), 2);
    ClickCell(rotations, rh + 1, rc);
    tabs->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_EQ(actions->View().GetLinkedItemIndex(true, false), 1);
    EXPECT_EQ(shownTitles(), titles) << "second rotation";

    const std::string note = actions->View().GetPageNote();
    EXPECT_NE(note.find("interaction points"), std::string::npos) << note;
    ClickCell(actions, actions->View().GetHeaderRowCount() + 1, actions->View().GetHeaderColCount());
    const QString status = window_->statusBar()->currentMessage().isEmpty() ? window_->StatusPane(0)->text()
                                                                             : window_->statusBar()->currentMessage();
    EXPECT_EQ(status.toStdString(), note);
    // The tip over a cell that has none of its own.
    QWidget* cells = actions->Table()->viewport();
    const QPoint at = actions->Table()->visualRect(actions->Table()->model()->index(1, 0)).center();
    QHelpEvent help(QEvent::ToolTip, at, cells->mapToGlobal(at));
    QApplication::sendEvent(cells, &help);
    EXPECT_EQ(QToolTip::text().toStdString(), note);
    QToolTip::hideText();
    doc_->SetModifiedFlag(false);
}

// On the Section Actions tab of a column, the Characteristic Service
// state's actions are greyed until its Calculation Required box is ticked,
// and the Short Term Service state takes no shear: the pointer over each
// says why in the status bar, and the cell's tip says the same. Ticked, the
// characteristic moment takes a value and says nothing.
TEST_F(ColumnWindowPath, AGreyedSectionActionSaysWhyAndTheTickedBoxOpensIt) {
    OpenColumn();
    if (HasFatalFailure()) return;
    CSplitterFrame* frame = ClickDesignRotationPage();
    ASSERT_NE(frame, nullptr);
    frame->GetTabWindow()->setCurrentIndex(1);
    QApplication::processEvents();
    CGridViewWidget* actions = Grid(186, 570);
    ASSERT_NE(actions, nullptr);
    CGridBaseView& v = actions->View();
    // Rows: Calculation Required, Moment, Axial Force, Shear...; columns
    // Ultimate, Short Term Service, Permanent Service, Characteristic Service.
    const int box = v.GetHeaderRowCount(), moment = box + 1, shear = box + 3;
    const int shortTerm = v.GetHeaderColCount() + 1, characteristic = v.GetHeaderColCount() + 3;
    ASSERT_EQ(v.GetCellUnit(box, characteristic), 656);  // the Y/N box
    const std::string tick = "Tick Calculation Required in the Characteristic Service column to give its actions.";
    const std::string noShear =
        "The Short Term and Permanent Service states take no shear: a shear and its effective width are given for "
        "the Ultimate state, and for the Characteristic Service state once its Calculation Required is ticked.";
    const GridCellPaint greyed = v.DescribeCell(moment, characteristic, false);
    EXPECT_FALSE(greyed.enabled);
    EXPECT_EQ(greyed.tip, tick);
    EXPECT_EQ(HoverCell(actions, moment, characteristic), tick);
    EXPECT_EQ(HoverCell(actions, shear, shortTerm), noShear);
    QWidget* cells = actions->Table()->viewport();
    const QPoint at = actions->Table()->visualRect(actions->BodyIndex(moment, characteristic)).center();
    QHelpEvent help(QEvent::ToolTip, at, cells->mapToGlobal(at));
    QApplication::sendEvent(cells, &help);
    EXPECT_EQ(QToolTip::text().toStdString(), tick);
    QToolTip::hideText();

    // The box ticked: the characteristic moment takes a value, no reason.
    ClickCell(actions, box, characteristic);
    ASSERT_EQ(doc_->GetDesignPoints()->Rotation(0).sectionActions[3].calculationRequired, 'Y');
    const GridCellPaint ticked = v.DescribeCell(moment, characteristic, false);
    EXPECT_TRUE(ticked.enabled);
    EXPECT_EQ(ticked.tip, "");
    EXPECT_NE(HoverCell(actions, moment, characteristic), tick);
    EXPECT_EQ(HoverCell(actions, shear, shortTerm), noShear);
    doc_->SetModifiedFlag(false);
}

}  // namespace column_window_test
