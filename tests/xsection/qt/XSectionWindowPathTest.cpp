// A new user draws a cross section in the window: File > New > Cross
// Section, the "Section Input" node of the section's tree, New Rectangle
// from the editor's tool bar with its dialog filled in, a click in the
// editor that places the shape, Undo and Redo, the section's area and
// centroid from the editor's context menu, Save As, and a fresh document
// that opens the file. Screenshots go to the build folder's "screenshots/".
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/ConfigSetting.h"
#include "app/DruxApp.h"
#include "app/MainFrame.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "app/qt/PanelTree.h"
#include "graphics/TextGlyph.h"
#include "tests/reports/GlyphsOf.h"
#include "reports/qt/ReportViews.h"
#include "graphics/qt/QtPrinting.h"
#include "tests/reports/SecondProcess.h"
#include "tests/reports/qt/ComposedReport.h"
#include "xsection/documents/ReinPlacement.h"
#include "xsection/documents/ReinTendons.h"
#include "xsection/geometry/ReinFormulas.h"
#include <QDir>
#include <QFileInfo>
#include "tests/app/qt/PagePathSession.h"
#include "defaults/concrete/InConcreteDataSet.h"
#include "defaults/items/DefGeneral.h"
#include "defaults/items/DefMesh.h"
#include "defaults/items/DefReinBar.h"
#include "ui/XSectionDialogs.h"
#include "ui/XSectionPalette.h"
#include "xsection/items/XSectionItems.h"
#include "ui/qt/InputTree.h"
#include "xsection/documents/XSectionDoc.h"
#include "xsection/qt/XSectionViewWidget.h"

namespace xsection_window_test {

class XSectionWindowPath : public PagePathSession {
protected:
    CXSectionDoc* Section() const { return dynamic_cast<CXSectionDoc*>(GetMainFrame()->GetCurrentDoc(230)); }
    CXSectionViewWidget* Editor() const { return window_->findChild<CXSectionViewWidget*>(); }
    // A click on the node of a view in the cross section's input tree.
    void ClickSectionNode(int viewId) {
        auto* tree = qobject_cast<InputTree*>(window_->PanelTreeAt(2, 0));
        ASSERT_NE(tree, nullptr);
        const int i = tree->FindItemByViewId(viewId);
        ASSERT_GE(i, 0) << viewId;
        QTreeWidgetItem* item = tree->GetControlItem(i);
        ASSERT_NE(item, nullptr);
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(item).center());
        QApplication::processEvents();
    }
    // The editor's context menu at a point, and the item of a command
    // chosen in it.
    void ChooseFromContextMenu(QPoint at, int command) {
        QWidget* viewport = Editor()->Canvas()->viewport();
        bool chosen = false;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            for (QAction* a : menu->actions())
                if (a->objectName() == QString::number(command) && a->isEnabled()) {
                    chosen = true;
                    a->trigger();
                }
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &event);
        QApplication::processEvents();
        ASSERT_TRUE(chosen) << command;
    }
    // The lines of the drop-down list of a grid cell, each as its
    // columns' texts joined by " | "; a click chooses the first line that
    // holds the text to choose, else the list closes unchosen.
    static std::vector<std::string> ListLines(CGridViewWidget* grid, int row, int col,
                                              const std::string& choose = std::string()) {
        std::vector<std::string> lines;
        ClickCell(grid, row, col);
        QTest::keyClick(grid->Table(), Qt::Key_Space);
        QTreeWidget* popup = grid->DropDownPopup();
        if (!popup || !popup->isVisible()) return lines;
        for (int i = 0; i < popup->topLevelItemCount(); ++i) {
            std::string line;
            for (int c = 0; c < popup->columnCount(); ++c)
                line += popup->topLevelItem(i)->text(c).toStdString() + " | ";
            lines.push_back(line);
        }
        QTreeWidgetItem* chosen = nullptr;
        for (size_t i = 0; i < lines.size() && !chosen && !choose.empty(); ++i)
            if (lines[i].find(choose) != std::string::npos) chosen = popup->topLevelItem(static_cast<int>(i));
        if (chosen)
            QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, popup->visualItemRect(chosen).center());
        else
            QTest::keyClick(popup, Qt::Key_Escape);
        QApplication::processEvents();
        return lines;
    }
    static int LineWith(const std::vector<std::string>& lines, const std::string& text) {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
        return -1;
    }
    // The grid of a data page of the section, opened from its input tree.
    CGridViewWidget* OpenSectionGrid(int viewId) {
        ClickSectionNode(viewId);
        CBaseChildFrame* frame = GetMainFrame()->GetChildFrame(viewId);
        return frame ? qobject_cast<CGridViewWidget*>(frame->GetMainView()) : nullptr;
    }
    // The text of the report the output-tree node of the label opens.
    void ReportOfNode(int label, std::string& text) {
        auto* tree = dynamic_cast<PanelTree*>(window_->PanelTreeAt(2, 2));
        ASSERT_NE(tree, nullptr);
        window_->ShowTreePanel(230, true);
        CTreeDoc* model = tree->GetTreeDoc();
        ASSERT_NE(model, nullptr);
        const int node = model->FindItemByLabel(label);
        ASSERT_GE(node, 0);
        QTreeWidgetItem* item = tree->GetControlItem(node);
        ASSERT_NE(item, nullptr);
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(item).center());
        QApplication::processEvents();
        auto* view = dynamic_cast<CGraphicReportView*>(static_cast<CViewWidget*>(GetMainFrame()->FindView(153, 230, -1)));
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->GetRoot(), nullptr);
        text.clear();
        for (CTextGlyph* t : GlyphsOf<CTextGlyph>(view->GetRoot()))
            for (const TextGlyphLine& line : t->GetLines()) text += line.text + "\n";
    }
};

// Hand values of the 300 x 600 rectangle with its top-left corner at the
// drawing's corner (0, 0): area 300 * 600 = 180000 mm2 (the message's
// "%.5g" shows 1.8e+05), centroid (300 / 2, 600 / 2) = (150, 300).
TEST_F(XSectionWindowPath, NewUserDrawsARectangleSavesAndOpensIt) {
    ASSERT_TRUE(Start());
    window_->OnCommand(12772);  // File > New > Cross Section
    QApplication::processEvents();
    CXSectionDoc* doc = Section();
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    // The tree panel shows the section's input tree; its "Section Input"
    // node opens the editor.
    ClickSectionNode(42);
    CXSectionViewWidget* editor = Editor();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor->Canvas(), nullptr);
    QApplication::processEvents();
    // "Snap object to grid" in the drawing palette beside the editor.
    auto* palette = window_->findChild<CXSectionPaletteWidget*>();
    ASSERT_NE(palette, nullptr);
    auto* snap = palette->Form()->findChild<QCheckBox*>(QString::number(CXSectionPalette::kSnapToGrid));
    ASSERT_NE(snap, nullptr);
    ASSERT_FALSE(snap->isChecked());
    ASSERT_TRUE(snap->isVisible());
    // A click on the box itself, at the left of its row.
    QTest::mouseClick(snap, Qt::LeftButton, Qt::NoModifier, QPoint(8, snap->height() / 2));
    ASSERT_TRUE(snap->isChecked());
    ASSERT_EQ(CConfigSetting::GetGridSnapToGrid(), 1);

    // New Rectangle: 300 wide, 600 high, solid.
    WhenDialogShown([](CDialogWidget& w) {
        Type(w, CDlgRect::kWidth, "300");
        Type(w, CDlgRect::kHeight, "600");
    });
    ClickButton(33081);
    CDialogWidget::SetShownHook(nullptr);
    ASSERT_NE(editor->Engine()->Editor().GetFloatingShape(), nullptr);
    // The shape follows the pointer and a click places it. A new section
    // shows the drawing at zoom 0.5: pixel (75, 150) is the model point
    // (150.5, 300.5) for the rectangle's centre; its corner (0.5, 0.5)
    // snaps to the grid point (0, 0).
    ASSERT_FLOAT_EQ(editor->Engine()->GetZoom(), 0.5f);
    ASSERT_EQ(editor->Engine()->GetScrollX(), 0);
    QWidget* viewport = editor->Canvas()->viewport();
    QTest::mouseMove(viewport, QPoint(70, 140));
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(75, 150));
    QApplication::processEvents();
    ASSERT_EQ(doc->GetShapeList().GetCount(), 1);
    const auto* rect = dynamic_cast<const CRecta*>(doc->GetShapeList().GetAt(0));
    ASSERT_NE(rect, nullptr);
    EXPECT_FLOAT_EQ(rect->GetWidth(), 300.0f);
    EXPECT_FLOAT_EQ(rect->GetHeight(), 600.0f);
    EXPECT_FLOAT_EQ(rect->GetOrigin().x, 0.0f);
    EXPECT_FLOAT_EQ(rect->GetOrigin().y, 0.0f);
    EXPECT_TRUE(doc->IsModified());
    Shot("xsection_editor_rectangle");

    // A drag of the rectangle by 50 px at zoom 0.5 moves it by 50 / 0.5 =
    // 100 mm (the press at its centre, model (150.5, 300.5); the release at
    // pixel 125 is model 250.5, so its corner comes to (100, 0), a grid
    // point). Undo puts it back.
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(75, 150));
    QTest::mouseMove(viewport, QPoint(100, 150));
    QTest::mouseMove(viewport, QPoint(125, 150));
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(125, 150));
    QApplication::processEvents();
    ASSERT_EQ(Section()->GetShapeList().GetCount(), 1);
    EXPECT_FLOAT_EQ(Section()->GetShapeList().GetAt(0)->GetOrigin().x, 100.0f);
    EXPECT_FLOAT_EQ(Section()->GetShapeList().GetAt(0)->GetOrigin().y, 0.0f);
    ClickButton(1223);
    ASSERT_EQ(Section()->GetShapeList().GetCount(), 1);
    EXPECT_FLOAT_EQ(Section()->GetShapeList().GetAt(0)->GetOrigin().x, 0.0f);

    // Undo takes the shape away, Redo brings it back.
    ClickButton(1223);
    EXPECT_EQ(Section()->GetShapeList().GetCount(), 0);
    ClickButton(1224);
    ASSERT_EQ(Section()->GetShapeList().GetCount(), 1);
    doc = Section();

    // Area and centroid from the editor's context menu.
    ChooseFromContextMenu(QPoint(75, 150), XSectionEditorView::kSectionArea);
    EXPECT_EQ(plat::DefaultHeadlessUi().LastMessage(), "Area: 1.8e+05");
    // The centroid is marked in the editor, with no message.
    const size_t messages = plat::DefaultHeadlessUi().messages.size();
    ChooseFromContextMenu(QPoint(75, 150), XSectionEditorView::kSectionCentroid);
    EXPECT_EQ(plat::DefaultHeadlessUi().messages.size(), messages);
    const EditorOverlay& overlay = Editor()->Engine()->Editor().GetOverlay();
    EXPECT_TRUE(overlay.hasCentroidMark);
    EXPECT_FLOAT_EQ(overlay.centroidMark.x, 150.0f);
    EXPECT_FLOAT_EQ(overlay.centroidMark.y, 300.0f);

    // File > Save As "rect.kpx"; a fresh document opens it with the same
    // rectangle.
    const std::string path = folder_ + "Documents/rect.kpx";
    plat::CreateFolders(folder_ + "Documents/");
    DocServices().SetRuntimeDirectory(folder_ + "Documents/");
    filedialoganswer::AnswerNextFileDialog(QString::fromStdString(path));
    window_->OnCommand(57604);
    QApplication::processEvents();
    ASSERT_TRUE(plat::FileExists(path)) << plat::DefaultHeadlessUi().LastMessage();
    EXPECT_FALSE(Section()->IsModified());
    CXSectionDoc fresh;
    ASSERT_TRUE(fresh.OnOpenDocument(path)) << plat::DefaultHeadlessUi().LastMessage();
    ASSERT_EQ(fresh.GetShapeList().GetCount(), 1);
    const auto* read = dynamic_cast<const CRecta*>(fresh.GetShapeList().GetAt(0));
    ASSERT_NE(read, nullptr);
    EXPECT_FLOAT_EQ(read->GetWidth(), 300.0f);
    EXPECT_FLOAT_EQ(read->GetHeight(), 600.0f);
    EXPECT_FLOAT_EQ(read->GetOrigin().x, 0.0f);
    EXPECT_FLOAT_EQ(read->GetOrigin().y, 0.0f);
    EXPECT_EQ(fresh.SectionAreaText(), "Area: 1.8e+05");
}

// R: a 300 x 550 rectangle with 1500 mm2 at 500 mm (the bars a section file
// holds; set here as the file would give them), f'c 32 MPa, fsy 500 MPa,
// AS 3600-2018 cl. 8.1.3: alpha2 = 0.802, gamma = 0.89, T = 750 kN, dn =
// 750000 / (0.802 x 32 x 0.89 x 300) = 109.45 mm, Mu = 750 x (0.500 - 0.89
// x 0.10945 / 2) = 338.47 kN m. A click on "Flexural Capacity" in the
// section's output tree calculates it and opens its report; with no bars
// the node turns red and the report says why.
TEST_F(XSectionWindowPath, OutputTreeNodeCalculatesAndShowsItsReport) {
    ASSERT_TRUE(Start());
    window_->OnCommand(12772);  // File > New > Cross Section
    QApplication::processEvents();
    CXSectionDoc* doc = Section();
    ASSERT_NE(doc, nullptr);
    XSectionDataSets* sets = doc->GetDataSets();
    ASSERT_NE(sets, nullptr);
    auto* concrete = dynamic_cast<InConcreteDataSet*>(sets->GetItem(26, 0));
    ASSERT_NE(concrete, nullptr);
    int grade = -1;
    for (short g = 0; g < 30 && grade < 0; ++g)
        if (std::fabs(concrete->GetCompressiveStrength(false, g) - 32.0f) < 1e-3f) grade = g;
    ASSERT_GE(grade, 0);
    sets->GetGeneral()->concreteStrength = grade;
    doc->GetShapeList().AddShape(std::make_unique<CRecta>(1, 300.0f, 550.0f));

    auto* tree = dynamic_cast<PanelTree*>(window_->PanelTreeAt(2, 2));
    ASSERT_NE(tree, nullptr);
    window_->ShowTreePanel(230, true);
    auto reportText = [&](std::string& text) {
        CTreeDoc* model = tree->GetTreeDoc();
        ASSERT_NE(model, nullptr);
        const int node = model->FindItemByLabel(33793);
        ASSERT_GE(node, 0);
        QTreeWidgetItem* item = tree->GetControlItem(node);
        ASSERT_NE(item, nullptr);
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(item).center());
        QApplication::processEvents();
        // The report window of the text view the node opens (a modified
        // section closed the last one).
        auto* view = dynamic_cast<CGraphicReportView*>(static_cast<CViewWidget*>(GetMainFrame()->FindView(153, 230, -1)));
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->GetRoot(), nullptr);
        text.clear();
        for (CTextGlyph* t : GlyphsOf<CTextGlyph>(view->GetRoot()))
            for (const TextGlyphLine& line : t->GetLines()) text += line.text + "\n";
    };
    // No bars: no tension steel, the node fails.
    std::string text;
    reportText(text);
    EXPECT_NE(text.find("could not be found"), std::string::npos) << text;
    EXPECT_EQ(doc->GetOutputTreeDoc()->GetColour(doc->GetOutputTreeDoc()->FindItemByLabel(33793)), 0x000000FFu);
    Shot("xsection_capacity_failed");

    doc->SetBarLayers({{500.0f, 1500.0f}});
    doc->SetModifiedFlag(true);  // forgets the failed result
    // Report > Calculate makes the capacity: the node turns black.
    ClickCalculate();
    EXPECT_EQ(doc->GetOutputTreeDoc()->GetColour(doc->GetOutputTreeDoc()->FindItemByLabel(33793)), 0u);
    EXPECT_NEAR(doc->GetFlexuralCapacity().moment, 338.47, 338.47 * 0.001);
    reportText(text);
    const size_t at = text.find("Flexural capacity Mu:");
    ASSERT_NE(at, std::string::npos) << text;
    EXPECT_NEAR(std::atof(text.c_str() + at + 21), 338.47, 338.47 * 0.001) << text;
    EXPECT_EQ(doc->GetOutputTreeDoc()->GetColour(doc->GetOutputTreeDoc()->FindItemByLabel(33793)), 0u);
    Shot("xsection_capacity_report");
}

// The data pages of the section's input tree open as grids of the
// section's own data: general data, design data, design reinforcement and
// design actions, each with its rows.
TEST_F(XSectionWindowPath, DataPagesOpenAsGrids) {
    ASSERT_TRUE(Start());
    window_->OnCommand(12772);  // File > New > Cross Section
    QApplication::processEvents();
    ASSERT_NE(Section(), nullptr);
    for (int viewId : {183, 196, 197, 198}) {
        SCOPED_TRACE(viewId);
        ClickSectionNode(viewId);
        CBaseChildFrame* frame = GetMainFrame()->GetChildFrame(viewId);
        ASSERT_NE(frame, nullptr);
        auto* grid = qobject_cast<CGridViewWidget*>(frame->GetMainView());
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->View().GetGridId(), viewId);
        EXPECT_GT(grid->View().GetBodyRowCount(), 0);
        EXPECT_GT(grid->View().GetBodyColCount(), 0);
        Shot("xsection_page_" + std::to_string(viewId));
        // Every row's cell takes a click and Space (a list opens or does
        // nothing) without harm.
        for (int row = 0; row < grid->View().GetBodyRowCount(); ++row) {
            ClickCell(grid, row, grid->View().GetBodyColCount() - 1);
            QTest::keyClick(grid->Table(), Qt::Key_Space);
            QTest::keyClick(grid->Table(), Qt::Key_Escape);
            QApplication::processEvents();
        }
    }
}

// The General data page chooses the section's defaults files. The design
// codes offered are the files of the user's design-code folder (here the
// shipped AS 3600:2018, ACI 318-05 and AS 3600-2009 files); choosing one
// imports it: the capacity reduction factor for bending of the design data
// follows it (ACI 318-05 cl. 9.3.2: 0.9 tension-controlled; AS 3600:2018
// Table 2.2.2: 0.85 at most). Choosing the shipped materials file gives the
// Concrete Strength list of its grades, N32 with f'c 32 MPa among them
// (AS 3600-2009 cl. 3.1.1.1), and the section takes the materials' grade of
// spanning members, N32. Saved as ".kpx", a fresh document reads the same
// design code and grade.
TEST_F(XSectionWindowPath, GeneralPageImportsTheChosenDefaultsFiles) {
    const std::string codes = std::string(DRUX_BINARY_DIR) + "/DefaultCodes/";
    ASSERT_TRUE(plat::CopyFile(codes + "ACI-318.kds", folder_ + "ACI-318.kdc"));
    ASSERT_TRUE(plat::CopyFile(codes + "AS3600-2009.kds", folder_ + "AS3600-2009.kdc"));
    ASSERT_TRUE(Start());
    window_->OnCommand(12772);  // File > New > Cross Section
    QApplication::processEvents();
    CXSectionDoc* doc = Section();
    ASSERT_NE(doc, nullptr);
    ClickSectionNode(183);
    CBaseChildFrame* frame = GetMainFrame()->GetChildFrame(183);
    ASSERT_NE(frame, nullptr);
    auto* grid = qobject_cast<CGridViewWidget*>(frame->GetMainView());
    ASSERT_NE(grid, nullptr);
    const int col = grid->View().GetHeaderColCount();
    const int hr = grid->View().GetHeaderRowCount();
    auto linesOf = [&](int row, const std::string& choose = std::string()) {
        return ListLines(grid, hr + row, col, choose);
    };
    auto lineWith = [](const std::vector<std::string>& lines, const std::string& text) { return LineWith(lines, text); };
    const std::vector<std::string> codeLines = linesOf(4);
    ASSERT_FALSE(codeLines.empty()) << plat::DefaultHeadlessUi().LastMessage();
    EXPECT_GE(lineWith(codeLines, "USA - ACI-318"), 0) << ::testing::PrintToString(codeLines);
    EXPECT_GE(lineWith(codeLines, "Australia - AS3600-2018"), 0) << ::testing::PrintToString(codeLines);
    EXPECT_GE(lineWith(codeLines, "Australia - AS3600-2009"), 0) << ::testing::PrintToString(codeLines);

    struct Case {
        const char* line;
        short code;  // resources/defaults/design_codes.tsv "code" rows
        float phiBending;
    } cases[] = {{"USA - ACI-318", 1, 0.9f}, {"Australia - AS3600-2018", 11, 0.85f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ASSERT_GE(lineWith(linesOf(4, c.line), c.line), 0);
        auto* general = dynamic_cast<DefGeneral*>(Section()->GetDataSets()->GetItem(17, 0));
        ASSERT_NE(general, nullptr);
        EXPECT_EQ(general->GetDesignCode(), c.code);
        EXPECT_FLOAT_EQ(Section()->GetDataSets()->GetDesignData()->phiTension, c.phiBending);
        EXPECT_TRUE(Section()->IsModified());
    }

    // The materials file: its line is "Australia - AS 3600 concrete with
    // bars and strand" (resources/defaults/materials.tsv "file").
    const std::vector<std::string> materialLines = linesOf(5);
    const std::string standard = "Australia - AS 3600 concrete with bars and strand";
    ASSERT_GE(lineWith(materialLines, standard), 0) << ::testing::PrintToString(materialLines);
    linesOf(5, standard);
    XSectionDataSets* sets = Section()->GetDataSets();
    EXPECT_EQ(sets->GetGeneral()->concreteStrength, 2);  // N32, the third grade
    auto* concrete = dynamic_cast<InConcreteDataSet*>(sets->GetItem(26, 0));
    ASSERT_NE(concrete, nullptr);
    EXPECT_FLOAT_EQ(concrete->GetCompressiveStrength(false, 2), 32.0f);
    const std::vector<std::string> gradeLines = linesOf(7);
    const int n32 = lineWith(gradeLines, "N32 | 32");
    EXPECT_EQ(n32, 2) << ::testing::PrintToString(gradeLines);
    EXPECT_GE(lineWith(linesOf(8), "N32 | 32"), 0);
    EXPECT_FALSE(linesOf(6).empty());
    Shot("xsection_general_page");

    // Save As "general.kpx"; a fresh document reads the design code and
    // the grade chosen.
    const std::string path = folder_ + "Documents/general.kpx";
    plat::CreateFolders(folder_ + "Documents/");
    DocServices().SetRuntimeDirectory(folder_ + "Documents/");
    filedialoganswer::AnswerNextFileDialog(QString::fromStdString(path));
    window_->OnCommand(57604);
    QApplication::processEvents();
    ASSERT_TRUE(plat::FileExists(path)) << plat::DefaultHeadlessUi().LastMessage();
    CXSectionDoc fresh;
    ASSERT_TRUE(fresh.OnOpenDocument(path)) << plat::DefaultHeadlessUi().LastMessage();
    auto* freshCode = dynamic_cast<DefGeneral*>(fresh.GetDataSets()->GetItem(17, 0));
    ASSERT_NE(freshCode, nullptr);
    EXPECT_EQ(freshCode->GetDesignCode(), 11);
    EXPECT_FLOAT_EQ(fresh.GetDataSets()->GetDesignData()->phiTension, 0.85f);
    EXPECT_EQ(fresh.GetDataSets()->GetGeneral()->concreteStrength, 2);
    auto* freshConcrete = dynamic_cast<InConcreteDataSet*>(fresh.GetDataSets()->GetItem(26, 0));
    ASSERT_NE(freshConcrete, nullptr);
    EXPECT_FLOAT_EQ(freshConcrete->GetCompressiveStrength(false, 2), 32.0f);
}

// The Design Reinforcement page: the Type cell of each record lists the
// bar types and then the mesh types; its Size cell the sizes of its type.
// The bottom record is given N20 bars at 40 mm cover from its lists, the
// Design Actions page an ultimate moment of 250 kNm, and a click on
// "Flexural Design" in the output tree designs the section: a 300 x 600
// rectangle with d = 600 - 40 - 20 / 2 = 550 mm needs, by AS 3600-2018 cl.
// 8.1.3 (alpha2 0.802, phi 0.85), 0.85 T (550 - T / (2 x 0.802 x 32 x
// 300)) = 250 kNm: T = 573.61 kN, As = 1147.2 mm², which the report shows
// and the bottom record's Area takes. Choosing a mesh type for the top
// record then offers the mesh sizes in its Size cell.
TEST_F(XSectionWindowPath, DesignReinforcementListsAndTheFlexuralDesign) {
    ASSERT_TRUE(Start());
    window_->OnCommand(12772);  // File > New > Cross Section
    QApplication::processEvents();
    CXSectionDoc* doc = Section();
    ASSERT_NE(doc, nullptr);
    XSectionDataSets* sets = doc->GetDataSets();
    auto* concrete = dynamic_cast<InConcreteDataSet*>(sets->GetItem(26, 0));
    ASSERT_NE(concrete, nullptr);
    for (short g = 0; g < 30; ++g)
        if (std::fabs(concrete->GetCompressiveStrength(false, g) - 32.0f) < 1e-3f) sets->GetGeneral()->concreteStrength = g;
    doc->GetShapeList().AddShape(std::make_unique<CRecta>(1, 300.0f, 600.0f));

    CGridViewWidget* rein = OpenSectionGrid(197);
    ASSERT_NE(rein, nullptr);
    const int hr = rein->View().GetHeaderRowCount(), hc = rein->View().GetHeaderColCount();
    ASSERT_EQ(hr, 2);
    ASSERT_EQ(hc, 1);
    const int top = hr, bottom = hr + 1, typeCol = hc, sizeCol = hc + 1, coverCol = hc + 2;
    auto* bars = dynamic_cast<DefReinBar*>(sets->GetItem(27, 0));
    auto* meshes = dynamic_cast<DefMesh*>(sets->GetItem(28, 0));
    ASSERT_TRUE(bars && meshes);
    ASSERT_GT(meshes->GetTypeCount(), 0);
    // The bar types, then the mesh types numbered after them.
    const std::vector<std::string> types = ListLines(rein, bottom, typeCol);
    ASSERT_EQ(types.size(), static_cast<size_t>(bars->GetTypeCount() + meshes->GetTypeCount()))
        << ::testing::PrintToString(types);
    const int firstMesh = bars->GetTypeCount();
    const std::string meshLine = std::to_string(firstMesh) + " | " + meshes->Types().At(0).designation.c_str() + " |";
    EXPECT_EQ(types[static_cast<size_t>(firstMesh)].find(meshLine), 0u) << types[static_cast<size_t>(firstMesh)];
    const std::vector<std::string> barSizes = ListLines(rein, bottom, sizeCol, "N20");
    ASSERT_GE(LineWith(barSizes, "N20"), 0) << ::testing::PrintToString(barSizes);
    TypeCell(rein, bottom, coverCol, "40");
    XDesignRein* item = sets->GetDesignRein();
    ASSERT_NE(item, nullptr);
    EXPECT_FLOAT_EQ(item->rein.layers[1].cover, 40.0f);
    Shot("xsection_design_reinforcement");

    CGridViewWidget* actions = OpenSectionGrid(198);
    ASSERT_NE(actions, nullptr);
    TypeCell(actions, actions->View().GetHeaderRowCount(), actions->View().GetHeaderColCount(), "250");
    EXPECT_FLOAT_EQ(sets->GetDesignAction()->actions[0][0], 250.0f);

    std::string text;
    ReportOfNode(21740, text);
    EXPECT_EQ(doc->GetOutputTreeDoc()->GetColour(doc->GetOutputTreeDoc()->FindItemByLabel(21740)), 0u) << text;
    const size_t at = text.find("Bottom design reinforcement:");
    ASSERT_NE(at, std::string::npos) << text;
    EXPECT_NEAR(std::atof(text.c_str() + at + 28), 1147.2, 2.5) << text;
    EXPECT_NEAR(item->rein.layers[1].area, 1147.2, 2.5);
    EXPECT_EQ(item->rein.layers[0].area, 0.0f);
    Shot("xsection_flexural_design_report");

    // A mesh type for the top record: its sizes are the mesh's.
    rein = OpenSectionGrid(197);
    ASSERT_NE(rein, nullptr);
    ASSERT_FALSE(ListLines(rein, top, typeCol, meshLine).empty());
    EXPECT_EQ(item->rein.layers[0].type, firstMesh);
    // The mesh's sizes: as many lines as its size table, the first its
    // first size's name.
    const std::vector<std::string> topSizes = ListLines(rein, top, sizeCol);
    ASSERT_EQ(topSizes.size(), static_cast<size_t>(meshes->GetRecordCount(127, 0, nullptr)));
    EXPECT_NE(topSizes.front().find(meshes->Sizes(0)->At(0).nominalSize.c_str()), std::string::npos) << topSizes.front();
    EXPECT_NE(topSizes, barSizes);
    EXPECT_EQ(ListLines(rein, bottom, sizeCol), barSizes);
}

// The Design Action page of a new cross section: a transfer state's Shear,
// Reverse Moment and Reverse Shear are greyed, and the pointer over one says
// why in the status bar (the cell's tip says the same); its Moment takes a
// typed value and says nothing, as every cell of the ultimate state does.
TEST_F(XSectionWindowPath, ATransferStatesGreyedActionSaysItTakesAMomentOnly) {
    ASSERT_TRUE(Start());
    window_->OnCommand(12772);  // File > New > Cross Section
    QApplication::processEvents();
    CXSectionDoc* doc = Section();
    ASSERT_NE(doc, nullptr);
    CGridViewWidget* actions = OpenSectionGrid(198);
    ASSERT_NE(actions, nullptr);
    CGridBaseView& v = actions->View();
    // Rows: Ultimate, Service Total, Service External, Transfer Total,
    // Transfer External; columns Moment, Shear, Reverse Moment, Reverse Shear.
    const int hr = v.GetHeaderRowCount(), hc = v.GetHeaderColCount();
    const int ultimate = hr, transferTotal = hr + 3, transferExternal = hr + 4;
    const std::string momentOnly =
        "A transfer state takes its moment only: the Transfer Stress Check reads no shear and no reverse action of "
        "the transfer states.";
    for (int row : {transferTotal, transferExternal})
        for (int col = hc + 1; col <= hc + 3; ++col) {
            SCOPED_TRACE(std::to_string(row) + "," + std::to_string(col));
            const GridCellPaint cell = v.DescribeCell(row, col, false);
            EXPECT_FALSE(cell.enabled);
            EXPECT_EQ(cell.tip, momentOnly);
        }
    EXPECT_EQ(HoverCell(actions, transferTotal, hc + 1), momentOnly);
    EXPECT_EQ(HoverCell(actions, transferExternal, hc + 3), momentOnly);
    EXPECT_EQ(v.DescribeCell(ultimate, hc + 1, false).tip, "");
    EXPECT_NE(HoverCell(actions, ultimate, hc + 1), momentOnly);

    TypeCell(actions, transferTotal, hc, "35");
    EXPECT_FLOAT_EQ(doc->GetDataSets()->GetDesignAction()->actions[3][0], 35.0f);
    const GridCellPaint moment = v.DescribeCell(transferTotal, hc, false);
    EXPECT_TRUE(moment.enabled);
    EXPECT_EQ(moment.tip, "");
    EXPECT_NE(HoverCell(actions, transferTotal, hc), momentOnly);
    doc->SetModifiedFlag(false);
}

// File > Save as PDF of the editor: the drawing on one page of a PDF file,
// which pdftoppm (a second process) renders to one picture.
TEST_F(XSectionWindowPath, TheEditorPrintsToPdf) {
    ASSERT_TRUE(Start());
    window_->OnCommand(12772);  // File > New > Cross Section
    QApplication::processEvents();
    CXSectionDoc* doc = Section();
    ASSERT_NE(doc, nullptr);
    doc->GetShapeList().AddShape(std::make_unique<CRecta>(1, 400.0f, 600.0f));
    ClickSectionNode(42);
    ASSERT_NE(Editor(), nullptr);
    window_->UpdateEditMenu();
    const std::string pdf = folder_ + "section.pdf";
    QtPrintPort::SetNextPdfPath(QString::fromStdString(pdf));
    window_->OnCommand(33695);
    QApplication::processEvents();
    ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(pdf))) << plat::DefaultHeadlessUi().LastMessage();
    if (!secondprocess::HaveProgram("/usr/bin/pdftoppm")) GTEST_SKIP() << "no pdftoppm to render the page";
    const std::string prefix = folder_ + "page";
    secondprocess::Run("/usr/bin/pdftoppm -r 40 -png " + secondprocess::Quote(pdf) + " " + secondprocess::Quote(prefix));
    const QStringList pages = QDir(QString::fromStdString(folder_)).entryList({"page*.png"});
    EXPECT_EQ(pages.size(), 1) << pages.join(",").toStdString();
    QDir().mkpath(DRUX_BINARY_DIR "/screenshots");
    if (!pages.isEmpty()) {
        QFile::remove(DRUX_BINARY_DIR "/screenshots/xsection_printed.png");
        QFile::copy(QString::fromStdString(folder_) + pages.front(), DRUX_BINARY_DIR "/screenshots/xsection_printed.png");
    }
}

// A reinforced T-section's Input page, printed to PDF and read back by
// pdftotext in a second process. The T: an 800 x 150 flange at (0, 0) and
// a 300 x 450 web under it at (250, 150); 3 N20 along the web's bottom at
// 40 cover through the rectangle's "Number of Bars" pattern (no bar on the
// other faces). Hand layout: no bar on the left and right faces takes
// the bottom corners away, so the 3 bars spread over 4 gaps between the
// corner places: bar edges from 250 + 40 = 290 to 550 - 40 - 20 = 490,
// step 200 / 4 = 50, bars at the inner places 340, 390, 440, centres
// x 350, 400, 450, y 600 - 40 - 10 = 550, measured from the corner (0, 0)
// of the section's bounding rectangle. The page holds the general
// data, a "Rectangle" table with both shapes (widths 800 and 300, depths
// 150 and 450), "Rotation: 0" and under it the "Reinforcement Bar" table
// with the bar's type and size keys and X, Y, Distance, Tendon Force, then
// the design data tables.
TEST_F(XSectionWindowPath, TheInputPagePrintsTheShapeAndBarTables) {
    ASSERT_TRUE(Start());
    if (!secondprocess::HaveProgram("/usr/bin/pdftotext")) GTEST_SKIP() << "no pdftotext to read the page";
    window_->OnCommand(12772);  // File > New > Cross Section
    QApplication::processEvents();
    CXSectionDoc* doc = Section();
    ASSERT_NE(doc, nullptr);
    CXSectionShapeList& list = doc->GetShapeList();
    list.AddShape(std::make_unique<CRecta>(1, 800.0f, 150.0f));
    auto web = std::make_unique<CRecta>(1, 300.0f, 450.0f);
    web->MoveTo(250.0f, 150.0f);
    CShape2D* w = list.AddShape(std::move(web));
    doc->SetOrigin(CFPoint(0.0f, 0.0f));
    int n20 = -1;
    const std::vector<reinplace::Choice> sizes = reinplace::BarSizes(*doc, 0);
    for (size_t i = 0; i < sizes.size() && n20 < 0; ++i)
        if (sizes[i].text.rfind("N20", 0) == 0) n20 = static_cast<int>(i);
    ASSERT_GE(n20, 0);
    CReinforcement set;
    set.formula = std::make_unique<ReinPattern>();
    set.formula->id = kPatternRectNumber;
    set.formula->barData = {kBarDataBars, 0, n20, 0};
    set.formula->distanceToEnd = 10000.0f;
    set.formula->barTemplate = rein::MakeBarShape(20.0f);
    rein::RectNumberFields f;
    f.left = f.right = f.top = 0;
    f.bottom = 3;
    set.formula->parameters = rein::Pack(f);
    std::string error;
    ASSERT_TRUE(rein::PlaceBars(*w, set, &error)) << error;
    ASSERT_EQ(set.bars.size(), 3u);
    std::vector<CReinforcement> sets;
    sets.push_back(std::move(set));
    // A bonded multistrand tendon of 7 x 12.7 mm strands at (400, 450),
    // 130 kN a strand: its table's keys are the dialog's levels (size,
    // type, anchorage, number of strands), each with its heading.
    CReinforcement tendon;
    tendon.formula = std::make_unique<ReinPattern>();
    tendon.formula->id = kPatternRectGeneralBar;
    int def = 0, seven = -1;
    const std::vector<reinplace::Choice> counts = reinplace::StrandCounts(*doc, 134, 0, 0, &def);
    for (size_t i = 0; i < counts.size() && seven < 0; ++i)
        if (counts[i].text.rfind("7", 0) == 0) seven = static_cast<int>(i);
    ASSERT_GE(seven, 0);
    tendon.formula->barData = {kBarDataStrand, 0, 1, 0, seven};
    tendon.formula->tendonForce = 130.0f;
    tendon.formula->distanceToEnd = 10000.0f;
    tendon.formula->barTemplate = rein::MakeBarShape(reinplace::TendonDiameter(*doc, tendon.formula->barData));
    rein::OffsetBarFields at;
    at.x = 150.0f;
    at.y = 300.0f;
    tendon.formula->parameters = rein::Pack(at);
    ASSERT_TRUE(rein::PlaceBars(*w, tendon, &error)) << error;
    ASSERT_EQ(tendon.bars.size(), 1u);
    sets.push_back(std::move(tendon));
    list.SetReinforcement(w, std::move(sets));
    doc->SetModifiedFlag(true);

    auto* tree = dynamic_cast<PanelTree*>(window_->PanelTreeAt(2, 2));
    ASSERT_NE(tree, nullptr);
    window_->ShowTreePanel(230, true);
    CTreeDoc* model = tree->GetTreeDoc();
    const int node = model->FindItemByLabelPath(21724, 233);  // Input > Text
    ASSERT_GE(node, 0);
    QTreeWidgetItem* item = tree->GetControlItem(node);
    ASSERT_NE(item, nullptr);
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(item).center());
    QApplication::processEvents();
    auto* view = dynamic_cast<CGraphicReportView*>(static_cast<CViewWidget*>(GetMainFrame()->FindView(153, 230, -1)));
    ASSERT_NE(view, nullptr);
    const std::string pdf = folder_ + "input.pdf";
    ASSERT_TRUE(composedreport::SaveAsPdf(*view, pdf)) << plat::DefaultHeadlessUi().LastMessage();
    const std::string text = composedreport::PdfText(pdf);
    for (const char* expected : {"Input", "Rectangle", "Solid/Void", "Width", "Depth", "800", "450", "Rotation: 0",
                                 "Reinforcement Bar", "N20", "Distance", "Tendon\nForce"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    // (pdftotext breaks the "Tendon Force" heading over two lines.)
    // The bar rows, pdftotext reading each row left to right: the row
    // number, the keys (size, bundle of 1), x, y, distance to end 10 m and
    // no tendon force.
    for (const char* row : {"N20 1 350 550 10000 0", "N20 1 400 550 10000 0", "N20 1 450 550 10000 0"})
        EXPECT_NE(text.find(row), std::string::npos) << row << "\n" << text;
    // The tendon's table: no raw key number in place of a heading, and the
    // tendon's force, 7 strands x 130 kN.
    for (const char* expected : {"Prestress Strand", "Anchorage", "Bonded", "Multistrand", "Strands", "10000 910"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    composedreport::ShootFirstPage(pdf, "xsection_input_page_pdf");
}

// The output tree keeps the highlight where the user clicked: after
// "Flexural Capacity", a click on "Cracking Moment" highlights "Cracking
// Moment", whatever page the report window shows for it.
TEST_F(XSectionWindowPath, TheOutputTreeHighlightsTheNodeClicked) {
    ASSERT_TRUE(Start());
    window_->OnCommand(12772);  // File > New > Cross Section
    QApplication::processEvents();
    CXSectionDoc* doc = Section();
    ASSERT_NE(doc, nullptr);
    doc->GetShapeList().AddShape(std::make_unique<CRecta>(1, 300.0f, 550.0f));
    doc->SetBarLayers({{500.0f, 1500.0f}});
    auto* tree = dynamic_cast<PanelTree*>(window_->PanelTreeAt(2, 2));
    ASSERT_NE(tree, nullptr);
    window_->ShowTreePanel(230, true);
    CTreeDoc* model = tree->GetTreeDoc();
    ASSERT_NE(model, nullptr);
    for (int label : {33793, 33796}) {
        const int node = model->FindItemByLabel(label);
        ASSERT_GE(node, 0);
        QTreeWidgetItem* item = tree->GetControlItem(node);
        ASSERT_NE(item, nullptr);
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(item).center());
        for (int k = 0; k < 5; ++k) QApplication::processEvents();
        ASSERT_NE(tree->currentItem(), nullptr);
        EXPECT_EQ(tree->currentItem(), tree->GetControlItem(node)) << label << " shows "
                                                                    << tree->currentItem()->text(0).toStdString();
        const QList<QTreeWidgetItem*> chosen = tree->selectedItems();
        ASSERT_EQ(chosen.size(), 1) << label;
        EXPECT_EQ(chosen.front(), tree->GetControlItem(node)) << label << " highlights "
                                                             << chosen.front()->text(0).toStdString();
    }
}

}  // namespace xsection_window_test

namespace xsection_window_test {

// File > Save As of a new cross section with another extension typed
// ("beam.txt"): the file is saved with the section's own after it
// ("beam.txt.kpx"), which File > Open opens as a cross section; a file of
// an extension Open does not read is refused with the kinds it reads
// named. Before, "beam.txt" was saved, and Open refused it with "File Type
// is Illegal. Cannot Open the file." alone.
TEST_F(XSectionWindowPath, SaveAsKeepsTheSectionsExtensionAndOpenNamesTheKindsItReads) {
    ASSERT_TRUE(Start());
    window_->OnCommand(12772);  // File > New > Cross Section
    QApplication::processEvents();
    ASSERT_NE(Section(), nullptr) << plat::DefaultHeadlessUi().LastMessage();
    plat::CreateFolders(folder_ + "Documents/");
    DocServices().SetRuntimeDirectory(folder_ + "Documents/");
    const std::string typed = folder_ + "Documents/beam.txt";
    filedialoganswer::AnswerNextFileDialog(QString::fromStdString(typed));
    window_->OnCommand(57604);  // File > Save As
    QApplication::processEvents();
    EXPECT_FALSE(plat::FileExists(typed));
    ASSERT_TRUE(plat::FileExists(typed + ".kpx")) << plat::DefaultHeadlessUi().LastMessage();
    EXPECT_EQ(Section()->GetPathName(), typed + ".kpx");

    window_->OnCommand(12772);  // another section becomes the current one
    QApplication::processEvents();
    ASSERT_NE(Section(), nullptr);
    Section()->SetModifiedFlag(false);  // nothing to save before the open
    EXPECT_EQ(OpenByFileMenu(typed + ".kpx"), "");
    ASSERT_NE(Section(), nullptr);
    EXPECT_EQ(Section()->GetPathName(), typed + ".kpx");

    // A file of no kind Open reads.
    ASSERT_TRUE(plat::CopyFile(typed + ".kpx", typed));
    Section()->SetModifiedFlag(false);
    const std::string said = OpenByFileMenu(typed);
    EXPECT_EQ(said.rfind("File Type is Illegal. Cannot Open the file.", 0), 0u) << said;
    for (const char* ext : {".kpf", ".kpx", ".kpo", ".kmc", ".kdc"})
        EXPECT_NE(said.find(ext), std::string::npos) << ext << ": " << said;
}

}  // namespace xsection_window_test
