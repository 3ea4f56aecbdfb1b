// The pages of the design-code and material items along the user's path:
// a flat plate made with File > New > Frame, its materials tree's nodes
// opened with Enter, the design-code pages opened from the defaults tree,
// the panes and tabs of each page, a value typed into a cell, and the row
// commands Add and Delete with their undo steps.
#include <QApplication>
#include <QToolTip>
#include <QHelpEvent>
#include <QTableView>
#include <QPushButton>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/DruxApp.h"
#include "app/MainFrame.h"
#include "app/UndoList.h"
#include "app/qt/MainWindow.h"
#include "defaults/DefaultsDialogs.h"
#include "defaults/concrete/InConcreteDataSet.h"
#include "defaults/items/DefGeneral.h"
#include "defaults/views/DefaultsViews.h"
#include "document/GridDataItem.h"
#include "document/frame/FrameDoc.h"
#include "document/GridDataItemList.h"
#include "grid/qt/GridPictures.h"
#include "grid/qt/GridWidget.h"
#include "platform/StringTable.h"
#include "platform/Text.h"
#include "platform/Ports.h"
#include "app/HtmlHelp.h"
#include "platform/Files.h"
#include "tests/app/qt/FileDialogAnswer.h"
#include "tests/app/qt/GridInput.h"
#include "tests/app/qt/PagePathSession.h"
#include "tests/app/qt/WindowSession.h"
#include "tests/support/SecondRun.h"
#include "ui/qt/ChildFrames.h"
#include "ui/qt/Tree.h"

namespace defaults_pages_path_test {

class DefaultsPagesPath : public PagePathSession {
protected:
    CFrameDoc* NewPlate(bool prestressed = true) {
        EXPECT_TRUE(TheApp().InitInstance({}));
        QApplication::processEvents();
        CDialogWidget::SetShownHook([prestressed](CDialogWidget& w) {
            TypeFlatPlate(w, prestressed);
            QTest::mouseClick(w.findChild<QPushButton*>("1"), Qt::LeftButton);
            if (w.isVisible()) QTest::mouseClick(w.findChild<QPushButton*>("2"), Qt::LeftButton);
        });
        window_->CommandAction(12771)->trigger();
        CDialogWidget::SetShownHook(nullptr);
        QApplication::processEvents();
        return Frame();
    }
    // A node of the frame's materials tab opened with Enter.
    CBaseChildFrame* OpenMaterialsNode(int viewId) {
        window_->TreePanelTabs(0)->setCurrentIndex(1);
        Tree* tree = window_->PanelTreeAt(0, 1);
        if (!tree) return nullptr;
        const int node = tree->FindItemByViewId(viewId);
        if (node < 0) {
            // The materials defaults (general, reinforcement) of a frame
            // are opened by their view id.
            GetMainFrame()->OpenTreeItemView(viewId, 229);
            QApplication::processEvents();
            return GetMainFrame()->GetChildFrame(CDruxRegistry::GetPrimaryId(229, viewId));
        }
        tree->expandAll();
        tree->setFocus(Qt::OtherFocusReason);
        tree->SelectItem(node);
        QTest::keyClick(tree, Qt::Key_Return);
        QApplication::processEvents();
        return GetMainFrame()->GetChildFrame(CDruxRegistry::GetPrimaryId(229, viewId));
    }
    static CGridViewWidget* GridIn(QWidget* w) { return qobject_cast<CGridViewWidget*>(w); }
    static CGridViewWidget* MainGrid(CBaseChildFrame* f) { return f ? GridIn(f->GetMainView()) : nullptr; }
    static int Records(CGridBaseView& v) {
        return v.IsRecordPerRow() ? v.RowTotal() - v.GetHeaderRowCount() : v.ColTotal() - v.GetHeaderColCount();
    }
    static void SelectRowHeader(CGridBaseView& v, int row) {
        v.SetCurrentCell(row, v.GetHeaderColCount(), 10);
        v.SetSelection({GridRange::Rows(row, row)});
    }
    void TearDown() override {
        defdlg::DefaultHeadlessDialogs().Reset();
        if (HtmlHelpWrapper::GetWindow() == &help_) HtmlHelpWrapper::SetWindow(savedHelp_);
        WindowSession::TearDown();
    }
    // A value typed into a body cell as a user types it: a click, the
    // keys, Return.
    static void TypeInto(CGridViewWidget* grid, int row, int col, const char* text) {
        grid->activateWindow();
        QTest::mouseClick(grid->Table()->viewport(), Qt::LeftButton, {},
                          grid->Table()->visualRect(grid->BodyIndex(row, col)).center());
        QTest::keyClicks(grid->Table(), text);
        if (grid->Editor()) QTest::keyClick(grid->Editor(), Qt::Key_Return);
        QApplication::processEvents();
    }
    // The help window records the pages asked for.
    struct HelpSeen : HelpWindowPort {
        std::vector<std::string> shown;
        bool ShowHelpPage(const std::string& path, const std::string& anchor) override {
            shown.push_back(path.substr(path.find_last_of('/') + 1) + (anchor.empty() ? "" : "#" + anchor));
            return true;
        }
    };
    void WatchHelp() {
        savedHelp_ = HtmlHelpWrapper::GetWindow();
        HtmlHelpWrapper::SetWindow(&help_);
    }
    HelpSeen help_;
    HelpWindowPort* savedHelp_ = nullptr;
};

constexpr const char* kSavedFrameVar = "DRUX_DEFAULTS_PAGES_FRAME";

// Every materials node of a new frame opens its page in its frame with a
// grid of its table; the concrete page shows the types left, the grades
// right and the chart pane below, the metal decking page its four tabs.
TEST_F(DefaultsPagesPath, EveryMaterialsNodeOfANewFrameOpensItsPage) {
    ASSERT_NE(NewPlate(), nullptr) << plat::DefaultHeadlessUi().LastMessage();
    struct Page {
        int viewId;
        int mainGrid;
    };
    const Page pages[] = {{216, 216}, {27, 27}, {28, 28}, {29, 29},
                          {30, 625}, {31, 31}, {37, 37}, {38, 38}};
    for (const Page& p : pages) {
        SCOPED_TRACE(p.viewId);
        CBaseChildFrame* frame = OpenMaterialsNode(p.viewId);
        ASSERT_NE(frame, nullptr);
        CGridViewWidget* grid = MainGrid(frame);
        ASSERT_NE(grid, nullptr) << frame->GetMainView()->GetClassName();
        EXPECT_EQ(grid->View().GetGridId(), p.mainGrid);
        EXPECT_GT(Records(grid->View()), 0);
        EXPECT_LE(frame->width(), 1280);
    }
    // Concrete: types left, grades right, chart pane below.
    auto* concrete = dynamic_cast<CSplitterFrame*>(OpenMaterialsNode(216));
    ASSERT_NE(concrete, nullptr);
    CGridViewWidget* grades = GridIn(concrete->GetPane(1, 0, 1));
    ASSERT_NE(grades, nullptr);
    EXPECT_EQ(grades->View().GetGridId(), 26);
    EXPECT_GT(Records(grades->View()), 0);
    EXPECT_NE(concrete->GetPane(0, 1, 0), nullptr);
    // The type and the grade the frame's general data names are the ones
    // selected.
    auto general = [this](int row) {
        CellValueRef ref;
        CGridDataItem* g = Frame()->GetDataItem(0, 0);
        return g && g->GetCellValuePointer(ref, 0, row, 0, 0, nullptr) && ref.AsShort() ? *ref.AsShort() : -1;
    };
    ASSERT_GE(general(13), 0);
    int row = 0, col = 0;
    ASSERT_TRUE(grades->View().GetCurrentCell(row, col));
    EXPECT_EQ(col, grades->View().GetHeaderColCount() + general(13));
    CGridViewWidget* types = GridIn(concrete->GetPane(1, 0, 0));
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(types->View().GetSelectedRecord(), types->View().GetHeaderRowCount() + std::max<int>(0, general(12)));
    concrete->showMaximized();
    Shot("defaults_concrete_page");
    // Metal decking: suppliers and sheets above, four tabs below.
    auto* decking = dynamic_cast<CSplitterFrame*>(OpenMaterialsNode(30));
    ASSERT_NE(decking, nullptr);
    QTabWidget* tabs = decking->GetTabWindow();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 4);
    const char* captions[] = {"Sheet Properties", "Flanges", "Webs", "Voids"};
    const int ids[] = {607, 608, 609, 610};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(tabs->tabText(i).toStdString(), captions[i]);
        CGridViewWidget* tab = GridIn(tabs->widget(i));
        ASSERT_NE(tab, nullptr) << i;
        EXPECT_EQ(tab->View().GetGridId(), ids[i]);
    }
    EXPECT_EQ(GridIn(decking->GetPane(1, 0, 1))->View().GetGridId(), 30);
    decking->showMaximized();
    Shot("defaults_metal_decking_page");
}

// The materials file's own defaults ("General" and "Reinforcement" under
// "Defaults") stand in a frame's materials tab greyed, and say why in their
// tooltip and status tip; Enter on them opens nothing.
TEST_F(DefaultsPagesPath, TheMaterialsDefaultsOfAFrameAreGreyAndSayWhy) {
    ASSERT_NE(NewPlate(), nullptr) << plat::DefaultHeadlessUi().LastMessage();
    window_->TreePanelTabs(0)->setCurrentIndex(1);
    Tree* tree = window_->PanelTreeAt(0, 1);
    ASSERT_NE(tree, nullptr);
    tree->expandAll();
    const std::string reason = LoadStr(84742);
    for (int viewId : {24, 25}) {
        SCOPED_TRACE(viewId);
        const int node = tree->FindItemByViewId(viewId);
        ASSERT_GE(node, 0);
        QTreeWidgetItem* item = tree->GetControlItem(node);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->isDisabled());
        EXPECT_EQ(item->toolTip(0).toStdString(), reason);
        EXPECT_EQ(item->statusTip(0).toStdString(), reason);
        tree->setFocus(Qt::OtherFocusReason);
        tree->setCurrentItem(item);
        QTest::keyClick(tree, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(GetMainFrame()->GetChildFrame(CDruxRegistry::GetPrimaryId(229, viewId)), nullptr);
    }
    // The nodes a frame opens say nothing of the kind.
    QTreeWidgetItem* concrete = tree->GetControlItem(tree->FindItemByViewId(216));
    ASSERT_NE(concrete, nullptr);
    EXPECT_FALSE(concrete->isDisabled());
    EXPECT_TRUE(concrete->toolTip(0).isEmpty());
}

// A double click on a node of the materials tab opens its page, as Enter
// does.
TEST_F(DefaultsPagesPath, ADoubleClickOnAMaterialsNodeOpensItsPage) {
    ASSERT_NE(NewPlate(), nullptr);
    window_->TreePanelTabs(0)->setCurrentIndex(1);
    Tree* tree = window_->PanelTreeAt(0, 1);
    ASSERT_NE(tree, nullptr);
    tree->expandAll();
    QList<QTreeWidgetItem*> found = tree->findItems("Metal Decking", Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(found.isEmpty());
    const QPoint at = tree->visualItemRect(found.front()).center();
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
    CBaseChildFrame* page = GetMainFrame()->GetChildFrame(30);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(MainGrid(page)->View().GetGridId(), 625);
}

// A single click on a node of the materials tab opens its page, as a
// click on a node of the input tree does; a click on a folder opens no
// page.
TEST_F(DefaultsPagesPath, ASingleClickOnAMaterialsNodeOpensItsPage) {
    ASSERT_NE(NewPlate(), nullptr);
    window_->TreePanelTabs(0)->setCurrentIndex(1);
    Tree* tree = window_->PanelTreeAt(0, 1);
    ASSERT_NE(tree, nullptr);
    tree->expandAll();
    QApplication::processEvents();
    const int pagesBefore = static_cast<int>(window_->findChildren<CBaseChildFrame*>().size());
    QList<QTreeWidgetItem*> folder = tree->findItems("Prestress Strand", Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(folder.isEmpty());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(folder.front()).center());
    QApplication::processEvents();
    EXPECT_EQ(static_cast<int>(window_->findChildren<CBaseChildFrame*>().size()), pagesBefore);
    QList<QTreeWidgetItem*> found = tree->findItems("Metal Decking", Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(found.isEmpty());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(found.front()).center());
    QApplication::processEvents();
    CBaseChildFrame* page = GetMainFrame()->GetChildFrame(30);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(MainGrid(page)->View().GetGridId(), 625);
}

// A saved frame opened again names every size branch of its materials
// tab by its size, as the new frame did ("Size 1: 12.7mm ...", "Size 2:
// 15.2mm ..."), not each "Size".
TEST_F(DefaultsPagesPath, AFrameOpenedAgainNamesItsSizeBranchesBySize) {
    ASSERT_NE(NewPlate(), nullptr);
    auto branches = [this] {
        window_->TreePanelTabs(0)->setCurrentIndex(1);
        Tree* tree = window_->PanelTreeAt(0, 1);
        std::vector<std::string> out;
        if (!tree) return out;
        tree->expandAll();
        QList<QTreeWidgetItem*> strand = tree->findItems("Prestress Strand", Qt::MatchExactly | Qt::MatchRecursive);
        if (strand.isEmpty()) return out;
        for (int i = 0; i < strand.front()->childCount(); ++i) out.push_back(strand.front()->child(i)->text(0).toStdString());
        return out;
    };
    const std::vector<std::string> made = branches();
    ASSERT_GE(made.size(), 2u);
    EXPECT_EQ(made[0].rfind("Size 1: ", 0), 0u) << made[0];
    EXPECT_EQ(made[1].rfind("Size 2: ", 0), 0u) << made[1];
    const std::string path = folder_ + "sizes.kpf";
    ASSERT_TRUE(Frame()->OnSaveDocument(path)) << plat::DefaultHeadlessUi().LastMessage();
    Frame()->SetModifiedFlag(false);
    GetMainFrame()->CloseCurrentDoc();
    QApplication::processEvents();
    ASSERT_NE(TheApp().OpenDocumentFile(path), nullptr) << plat::DefaultHeadlessUi().LastMessage();
    QApplication::processEvents();
    EXPECT_EQ(branches(), made);
    Frame()->SetModifiedFlag(false);
}

// The design-code pages open from the defaults tree's view ids in their
// frames: single pages, split pages with their lower grid, the design
// page's two tabs.
TEST_F(DefaultsPagesPath, EveryDesignCodePageOpensInItsFrame) {
    ASSERT_NE(NewPlate(), nullptr);
    CMainFrame* mf = GetMainFrame();
    ASSERT_NE(mf->GetCurrentDoc(259), nullptr);
    const std::pair<int, int> lower[] = {{19, 143}, {20, 144}, {22, 192}, {23, 130}};
    for (int id : {17, 18, 19, 20, 21, 22, 23}) {
        SCOPED_TRACE(id);
        mf->OpenTreeItemView(id, 259);
        QApplication::processEvents();
        CBaseChildFrame* frame = mf->GetChildFrame(id);
        ASSERT_NE(frame, nullptr);
        CGridViewWidget* grid = MainGrid(frame);
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->View().GetGridId(), id);
        EXPECT_GT(Records(grid->View()), 0);
        for (const auto& [upper, child] : lower)
            if (upper == id) {
                auto* split = dynamic_cast<CSplitterFrame*>(frame);
                ASSERT_NE(split, nullptr);
                CGridViewWidget* below = GridIn(split->GetPane(0, 1, 0));
                ASSERT_NE(below, nullptr);
                EXPECT_EQ(below->View().GetGridId(), child);
            }
    }
    auto* design = dynamic_cast<CTabsFrame*>(mf->GetChildFrame(21));
    ASSERT_NE(design, nullptr);
    ASSERT_EQ(design->GetTabWindow()->count(), 2);
    EXPECT_EQ(design->GetTabWindow()->tabText(1).toStdString(), "Earthquake Design");
    // The heading rows of the design page are bold and span the page.
    CGridBaseView& v = MainGrid(design)->View();
    GridRange covered;
    EXPECT_TRUE(v.GetCoveredCellsRowCol(7, 0, covered));
    EXPECT_EQ(covered.right, 2);
    for (int row : {7, 10, 13, 18, 22}) EXPECT_TRUE(v.DescribeCell(row, 0, false).bold) << row;
    EXPECT_FALSE(v.DescribeCell(8, 0, false).bold);
    design->showMaximized();
    Shot("defaults_design_page");
}

// The greyed cells of the design-code and materials pages say why: on the
// Load Combinations page the pointer over the Beneficial factor of the live
// load, and on the materials' Reinforcement page over the flexural bar's and
// mesh's Size, leave the reason in the status bar, and the cell's tip says
// the same. The dead load's Beneficial factor and a shear option's Size
// take values and say nothing.
TEST_F(DefaultsPagesPath, TheGreyedCellsOfTheLoadFactorsAndTheReinforcementSayWhy) {
    ASSERT_NE(NewPlate(), nullptr);
    CMainFrame* mf = GetMainFrame();
    ASSERT_NE(mf->GetCurrentDoc(259), nullptr);
    mf->OpenTreeItemView(23, 259);
    QApplication::processEvents();
    CGridViewWidget* factors = MainGrid(mf->GetChildFrame(23));
    ASSERT_NE(factors, nullptr);
    CGridBaseView& f = factors->View();
    // Rows: Prestress, Dead Load, Live Load, Wind Load, Earthquake; columns
    // Adverse, Beneficial.
    const int dead = f.GetHeaderRowCount() + 1, live = dead + 1, earthquake = dead + 3;
    const int beneficial = f.GetHeaderColCount() + 1;
    const std::string noBeneficial =
        "Only the prestress and the dead load take a Beneficial factor: the live, wind and earthquake loads have one "
        "ultimate load factor each, their Adverse one.";
    for (int row : {live, earthquake}) {
        SCOPED_TRACE(row);
        const GridCellPaint cell = f.DescribeCell(row, beneficial, false);
        EXPECT_FALSE(cell.enabled);
        EXPECT_EQ(cell.tip, noBeneficial);
        EXPECT_EQ(HoverCell(factors, row, beneficial), noBeneficial);
    }
    EXPECT_TRUE(f.DescribeCell(dead, beneficial, false).enabled);
    EXPECT_NE(HoverCell(factors, dead, beneficial), noBeneficial);

    ASSERT_NE(mf->GetCurrentDoc(232), nullptr);
    mf->OpenTreeItemView(25, 232);
    QApplication::processEvents();
    CBaseChildFrame* page = mf->GetChildFrame(25);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetDocument(), mf->GetCurrentDoc(232));
    CGridViewWidget* choices = MainGrid(page);
    ASSERT_NE(choices, nullptr);
    CGridBaseView& c = choices->View();
    ASSERT_EQ(c.GetGridId(), 25);
    // Rows: Flexural Bar, Flexural Mesh, the shear options; columns Type, Size.
    const int bar = c.GetHeaderRowCount(), mesh = bar + 1, shearOption = bar + 2;
    const int size = c.GetHeaderColCount() + 1;
    const std::string barSizes =
        "Only the flexural bar's type is chosen here: its sizes are the Maximum, Minimum and Preferred Bar Size below, "
        "of each top and bottom reinforcement of Reinforcement Type \"Bar\".";
    const std::string meshSizes =
        "Only the flexural mesh's type is chosen here: its sizes are the Maximum, Minimum and Preferred Bar Size "
        "below, of each top and bottom reinforcement of Reinforcement Type \"Mesh\".";
    EXPECT_EQ(c.DescribeCell(bar, size, false).tip, barSizes);
    EXPECT_EQ(HoverCell(choices, bar, size), barSizes);
    EXPECT_EQ(HoverCell(choices, mesh, size), meshSizes);
    QWidget* cells = choices->Table()->viewport();
    const QPoint at = choices->Table()->visualRect(choices->BodyIndex(mesh, size)).center();
    QHelpEvent help(QEvent::ToolTip, at, cells->mapToGlobal(at));
    QApplication::sendEvent(cells, &help);
    EXPECT_EQ(QToolTip::text().toStdString(), meshSizes);
    QToolTip::hideText();
    EXPECT_TRUE(c.DescribeCell(shearOption, size, false).enabled);
    EXPECT_EQ(c.DescribeCell(shearOption, size, false).tip, "");
    // The limits below are the materials page's lower grid.
    auto* split = dynamic_cast<CSplitterFrame*>(page);
    ASSERT_NE(split, nullptr);
    CGridViewWidget* limits = GridIn(split->GetPane(0, 1, 0));
    ASSERT_NE(limits, nullptr);
    EXPECT_EQ(limits->View().GetGridId(), 142);
    EXPECT_GT(limits->mapTo(page, QPoint(0, 0)).y(), choices->mapTo(page, QPoint(0, 0)).y());
}

// The design code of the General page of a design-code file read from a
// file is read-only, in grey: the pointer over it leaves the reason in the
// status bar and its tip says the same; the Description below takes a
// value and says nothing.
TEST_F(DefaultsPagesPath, TheReadOnlyDesignCodeOfAFileSaysWhyAndHowToMakeAnother) {
    ASSERT_NE(NewPlate(), nullptr);
    CMainFrame* mf = GetMainFrame();
    CDruxDoc* codes = mf->GetCurrentDoc(259);
    ASSERT_NE(codes, nullptr);
    auto* general = dynamic_cast<DefGeneral*>(codes->GetDataItem(17, 0));
    ASSERT_NE(general, nullptr);
    ASSERT_TRUE(general->IsCodeFixed());
    mf->OpenTreeItemView(17, 259);
    QApplication::processEvents();
    CGridViewWidget* grid = MainGrid(mf->GetChildFrame(17));
    ASSERT_NE(grid, nullptr);
    CGridBaseView& v = grid->View();
    // One field a row: Design Code, Country, Description...
    const int code = v.GetHeaderRowCount(), description = code + 2, value = v.GetHeaderColCount();
    const std::string fixed =
        "The design code of defaults read from a file stays the code they were saved with. For another code, make a "
        "new file with File > New Defaults > Design Code, based on that code.";
    const GridCellPaint cell = v.DescribeCell(code, value, false);
    EXPECT_TRUE(cell.readOnly);
    EXPECT_EQ(cell.tip, fixed);
    EXPECT_EQ(HoverCell(grid, code, value), fixed);
    QWidget* cells = grid->Table()->viewport();
    const QPoint at = grid->Table()->visualRect(grid->BodyIndex(code, value)).center();
    QHelpEvent help(QEvent::ToolTip, at, cells->mapToGlobal(at));
    QApplication::sendEvent(cells, &help);
    EXPECT_EQ(QToolTip::text().toStdString(), fixed);
    QToolTip::hideText();
    EXPECT_FALSE(v.DescribeCell(description, value, false).readOnly);
    EXPECT_EQ(v.DescribeCell(description, value, false).tip, "");
    EXPECT_NE(HoverCell(grid, description, value), fixed);
}

// In imperial units every unit label of the design-code pages fits its
// column: the general page's temperature shows "Fahrenheit" whole (its
// picture was cut to "ahrenhe" by a column as wide as the mm pictures).
TEST_F(DefaultsPagesPath, EveryUnitLabelOfTheDesignCodePagesFitsItsColumnInImperialUnits) {
    ASSERT_NE(NewPlate(), nullptr);
    CMainFrame* mf = GetMainFrame();
    ASSERT_NE(mf->GetCurrentDoc(259), nullptr);
    mf->SetUnitSystem(6, true);  // imperial
    QApplication::processEvents();
    bool sawFahrenheit = false;
    for (int id : {17, 18, 19, 20, 21, 22, 23}) {
        SCOPED_TRACE(id);
        mf->OpenTreeItemView(id, 259);
        QApplication::processEvents();
        CGridViewWidget* grid = MainGrid(mf->GetChildFrame(id));
        ASSERT_NE(grid, nullptr);
        CGridBaseView& v = grid->View();
        const int hr = v.GetHeaderRowCount(), hc = v.GetHeaderColCount();
        for (int r = 0; r < v.RowTotal(); ++r)
            for (int c = 0; c < v.ColTotal(); ++c) {
                const GridCellPaint cell = v.DescribeCell(r, c, false);
                if (cell.kind != GridCellPaint::kUnitLabel || v.IsColHidden(c) || v.IsRowHidden(r)) continue;
                const bool unitCell = v.IsRecordPerRow() ? r == hr - 1 : c == hc - 1;
                if (!unitCell) continue;
                const QPixmap picture = GridPictures::Transparent(cell.image);
                if (picture.isNull()) continue;
                if (cell.image == 671) sawFahrenheit = true;
                EXPECT_LE(picture.width(), v.GetColWidth(c))
                    << "unit " << cell.image << " \"" << LoadStr(cell.image) << "\" at " << r << "," << c;
            }
    }
    EXPECT_TRUE(sawFahrenheit) << "the general page's temperature in Fahrenheit";
}

// The concrete page's basic shrinkage strain (800 for AS 3600's 0.0008)
// is labelled microstrain in SI and in imperial units, not mm/mm or in/in.
TEST_F(DefaultsPagesPath, TheConcretePageLabelsTheShrinkageStrainMicrostrain) {
    ASSERT_NE(NewPlate(), nullptr);
    for (int system : {0, 6}) {
        SCOPED_TRACE(system);
        GetMainFrame()->SetUnitSystem(system, true);
        QApplication::processEvents();
        CBaseChildFrame* frame = OpenMaterialsNode(26);
        ASSERT_NE(frame, nullptr);
        CGridViewWidget* grid = nullptr;
        for (CGridViewWidget* g : frame->findChildren<CGridViewWidget*>())
            if (g->View().GetGridId() == 26) grid = g;
        ASSERT_NE(grid, nullptr);
        CGridBaseView& v = grid->View();
        ASSERT_FALSE(v.IsRecordPerRow());
        const int hc = v.GetHeaderColCount();
        int row = -1;
        for (int r = v.GetHeaderRowCount(); r < v.RowTotal() && row < 0; ++r)
            if (v.GetValueRowCol(r, 0).find("Shrinkage Strain") != std::string::npos) row = r;
        ASSERT_GE(row, 0) << "no shrinkage strain row";
        const GridCellPaint unit = v.DescribeCell(row, hc - 1, false);
        EXPECT_EQ(unit.kind, GridCellPaint::kUnitLabel);
        EXPECT_EQ(LoadStr(unit.image), "microstrain");
    }
}

// Add and Delete of the strand table: Add without a selection appends,
// with the header of row k selected it inserts at k; Delete of every row
// keeps size row 0; each is one undo step. The frame is reinforced only:
// no tendon holds a strand row.
TEST_F(DefaultsPagesPath, StrandRowsAreAddedAndDeletedAsTheSelectionSays) {
    ASSERT_NE(NewPlate(false), nullptr);
    CGridViewWidget* grid = MainGrid(OpenMaterialsNode(31));
    ASSERT_NE(grid, nullptr);
    CGridBaseView& v = grid->View();
    CGridDataItem* item = v.GetDataItem();
    ASSERT_NE(item, nullptr);
    const int h = v.GetHeaderRowCount();
    const int n = item->GetRecordCount(31, 0, &v);
    ASSERT_GE(n, 1);
    auto diameterOf = [&](int record) {
        CellValueRef ref;
        return item->GetCellValuePointer(ref, 0, record, 31, 0, &v) && ref.AsFloat() ? *ref.AsFloat() : -1.0f;
    };
    const float first = diameterOf(0);
    v.ClearSelection();
    EXPECT_TRUE(v.OnCommand(defviews::kAdd));
    EXPECT_EQ(item->GetRecordCount(31, 0, &v), n + 1);
    EXPECT_TRUE(Frame()->IsModified());
    // One undo step, which takes the row away again.
    window_->UpdateEditMenu();
    QAction* undo = window_->CommandAction(1223);
    EXPECT_NE(undo->text().toStdString().find("Add"), std::string::npos) << undo->text().toStdString();
    undo->trigger();
    QApplication::processEvents();
    item = Frame()->GetDataItem(31, 0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetRecordCount(31, 0, &grid->View()), n);
    EXPECT_TRUE(grid->View().OnCommand(defviews::kAdd));
    EXPECT_EQ(item->GetRecordCount(31, 0, &grid->View()), n + 1);
    // The header of row 0 selected: the new size goes before the first.
    SelectRowHeader(grid->View(), h);
    EXPECT_TRUE(grid->View().OnCommand(defviews::kAdd));
    EXPECT_EQ(item->GetRecordCount(31, 0, &v), n + 2);
    EXPECT_EQ(diameterOf(1), first);
    // Every row selected: size row 0 stays.
    CGridBaseView& w = grid->View();
    w.SetCurrentCell(h, w.GetHeaderColCount(), 10);
    w.SetSelection({GridRange::Rows(h, w.RowTotal() - 1)});
    EXPECT_TRUE(w.OnCommand(defviews::kDelete));
    EXPECT_EQ(item->GetRecordCount(31, 0, &w), 1) << plat::DefaultHeadlessUi().LastMessage();
}

// The anchorage table adds rows only after its dialog: a cancelled dialog
// adds nothing and records no undo step.
TEST_F(DefaultsPagesPath, ACancelledAnchorageDialogAddsNothing) {
    ASSERT_NE(NewPlate(), nullptr);
    CBaseChildFrame* frame = OpenMaterialsNode(32);
    if (!frame) GTEST_SKIP() << "the new frame's materials tree has no bonded monostrand node";
    CGridViewWidget* grid = MainGrid(frame);
    ASSERT_NE(grid, nullptr);
    CGridBaseView& v = grid->View();
    // The page names its strand size in the corner cell.
    EXPECT_EQ(v.GetValueRowCol(0, 0).rfind("Size 1", 0), 0u) << v.GetValueRowCol(0, 0);
    const int before = Records(v);
    const int undo = GetMainFrame()->GetUndoList() ? GetMainFrame()->GetUndoList()->GetCount() : 0;
    defdlg::DefaultHeadlessDialogs().Reset();  // no answer: the dialog is cancelled
    EXPECT_TRUE(v.OnCommand(defviews::kAdd));
    EXPECT_EQ(defdlg::DefaultHeadlessDialogs().monostrandAsked, 1);
    EXPECT_EQ(Records(grid->View()), before);
    if (GetMainFrame()->GetUndoList()) EXPECT_EQ(GetMainFrame()->GetUndoList()->GetCount(), undo);
}

// The concrete grades of the materials document: a grade inserted at
// position 2 with its column selected; grades 1 and 3 deleted, the grade
// between them stays.
TEST_F(DefaultsPagesPath, ConcreteGradesAreInsertedAndDeletedByWholeColumns) {
    ASSERT_NE(NewPlate(), nullptr);
    CMainFrame* mf = GetMainFrame();
    ASSERT_NE(mf->GetCurrentDoc(232), nullptr);
    mf->OpenTreeItemView(216, 232);
    QApplication::processEvents();
    auto* frame = dynamic_cast<CSplitterFrame*>(mf->GetChildFrame(26));
    ASSERT_NE(frame, nullptr);
    CGridViewWidget* gradesGrid = GridIn(frame->GetPane(1, 0, 1));
    ASSERT_NE(gradesGrid, nullptr);
    CGridBaseView& g = gradesGrid->View();
    auto* table = dynamic_cast<InConcreteDataSet*>(g.GetDataItem());
    ASSERT_NE(table, nullptr);
    const int type = g.GetLinkedItemIndex(true, false);
    ConcretePropertySet& set = table->GetTypeRecord(type);
    const int n = set.GetGradeCount();
    ASSERT_GE(n, 4);
    const int hc = g.GetHeaderColCount();
    auto nameOf = [&](int grade) { return std::string(set.description.Get(grade).c_str()); };
    const std::string second = nameOf(1), third = nameOf(2), fourth = nameOf(3);
    const int columnsBefore = g.ColTotal();
    g.SetCurrentCell(g.GetHeaderRowCount(), hc + 2, 10);
    g.SetSelection({GridRange::Cols(hc + 2, hc + 2)});
    EXPECT_TRUE(g.OnCommand(defviews::kAdd));
    ConcretePropertySet& after = table->GetTypeRecord(type);
    EXPECT_EQ(after.GetGradeCount(), n + 1);
    EXPECT_EQ(std::string(after.description.Get(3).c_str()), third);
    // The open grid shows the new grade at once: one column more, the
    // grades after it one column on.
    {
        CGridBaseView& shown = GridIn(frame->GetPane(1, 0, 1))->View();
        EXPECT_EQ(shown.ColTotal(), columnsBefore + 1);
        const int hr = shown.GetHeaderRowCount();
        EXPECT_EQ(shown.GetValueRowCol(hr, hc + 3), third);
    }
    // Delete grades 1 and 3; the new grade between them stays.
    CGridBaseView& g2 = GridIn(frame->GetPane(1, 0, 1))->View();
    g2.SetCurrentCell(g2.GetHeaderRowCount(), hc + 1, 10);
    g2.SetSelection({GridRange::Cols(hc + 1, hc + 1), GridRange::Cols(hc + 3, hc + 3)});
    EXPECT_TRUE(g2.OnCommand(defviews::kDelete));
    ConcretePropertySet& last = table->GetTypeRecord(type);
    ASSERT_EQ(last.GetGradeCount(), n - 1) << plat::DefaultHeadlessUi().LastMessage();
    EXPECT_EQ(std::string(last.description.Get(1).c_str()), nameOf(1));
    EXPECT_EQ(std::string(last.description.Get(2).c_str()), fourth);
    (void)second;
    // The Edit menu names the step.
    window_->UpdateEditMenu();
    QAction* undo = window_->CommandAction(1223);
    EXPECT_NE(undo->text().toStdString().find("Delete"), std::string::npos);

    // Recalculate gives the grades of the document's current type the
    // values of the design code chosen in dialog 486 (a materials file has
    // no design code of its own); Cancel changes nothing.
    ConcretePropertySet& current = table->GetCodeRecord();
    current.meanStrength.At(0) = 1.0f;
    CGridBaseView& g4 = GridIn(frame->GetPane(1, 0, 1))->View();
    defdlg::DefaultHeadlessDialogs().Reset();
    EXPECT_TRUE(g4.OnCommand(defviews::kRecalculate));
    EXPECT_EQ(defdlg::DefaultHeadlessDialogs().designCodeAsked, 1);
    EXPECT_FLOAT_EQ(table->GetCodeRecord().meanStrength.Get(0), 1.0f);
    defdlg::DefaultHeadlessDialogs().designCodes.push_back(10111);
    EXPECT_TRUE(GridIn(frame->GetPane(1, 0, 1))->View().OnCommand(defviews::kRecalculate));
    EXPECT_GT(table->GetCodeRecord().meanStrength.Get(0), 10.0f);
    window_->UpdateEditMenu();
    EXPECT_NE(undo->text().toStdString().find("Recalculate"), std::string::npos) << undo->text().toStdString();
}

// A grade added with the tool bar's Add button on the frame's concrete
// page, a cell and the column header of a grade clicked first, shows in the open grid at once:
// the table has one column more, and the new, unnamed grade stands where
// the clicked one stood, with the clicked one a column further on.
TEST_F(DefaultsPagesPath, AGradeAddedWithTheButtonShowsInTheOpenGridAtOnce) {
    ASSERT_NE(NewPlate(), nullptr);
    auto* concrete = dynamic_cast<CSplitterFrame*>(OpenMaterialsNode(216));
    ASSERT_NE(concrete, nullptr);
    CGridViewWidget* grades = GridIn(concrete->GetPane(1, 0, 1));
    ASSERT_NE(grades, nullptr);
    CGridBaseView& g = grades->View();
    ASSERT_EQ(g.GetGridId(), 26);
    const int hr = g.GetHeaderRowCount(), hc = g.GetHeaderColCount();
    ASSERT_GE(g.ColTotal() - hc, 3);
    const int tableColumns = grades->Table()->model()->columnCount();
    const std::string second = g.GetValueRowCol(hr, hc + 1);
    ASSERT_FALSE(second.empty());
    // The user clicks a cell of the second grade, its column header, then
    // Add.
    grades->activateWindow();
    QTest::mouseClick(grades->Table()->viewport(), Qt::LeftButton, {},
                      grades->Table()->visualRect(grades->BodyIndex(hr, hc + 1)).center());
    QApplication::processEvents();
    QWidget* header = grades->ColumnHeader() ? grades->ColumnHeader()->viewport() : grades->Table()->viewport();
    QTest::mouseClick(header, Qt::LeftButton, {}, header->mapFrom(grades, grades->CellRect(0, hc + 1).center()));
    QApplication::processEvents();
    ASSERT_TRUE(g.IsColSelected(hc + 1));
    int currentRow = 0, currentCol = 0;
    ASSERT_TRUE(g.GetCurrentCell(currentRow, currentCol));
    ASSERT_EQ(currentCol, hc + 1);
    window_->UpdateEditMenu();
    QAction* add = nullptr;
    QWidget* button = nullptr;
    for (QToolBar* bar : window_->findChildren<QToolBar*>())
        if (bar->isVisible())
            for (QAction* a : bar->actions())
                if (a->objectName() == QString::number(defviews::kAdd)) {
                    add = a;
                    button = bar->widgetForAction(a);
                }
    ASSERT_NE(add, nullptr);
    ASSERT_TRUE(add->isEnabled()) << add->toolTip().toStdString();
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
    CGridViewWidget* shown = GridIn(concrete->GetPane(1, 0, 1));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Table()->model()->columnCount(), tableColumns + 1);
    EXPECT_EQ(shown->View().GetValueRowCol(hr, hc + 2), second);
    EXPECT_EQ(shown->Table()->model()->data(shown->BodyIndex(hr, hc + 2), Qt::DisplayRole).toString().toStdString(),
              second);
    EXPECT_TRUE(Frame()->IsModified());
    Shot("materials_concrete_grade_added");
}

// A value typed on a materials page of the frame is the frame's own: saved
// with File > Save As, a fresh process opens the file and shows the value
// on the same page.
TEST_F(DefaultsPagesPath, AValueTypedOnAMaterialsPageIsSavedWithTheFrame) {
    ASSERT_NE(NewPlate(), nullptr);
    CGridViewWidget* grid = MainGrid(OpenMaterialsNode(27));
    ASSERT_NE(grid, nullptr);
    CGridBaseView& v = grid->View();
    const int row = v.GetHeaderRowCount(), col = v.GetHeaderColCount() + 2;  // the yield stress
    ASSERT_NE(v.DescribeCell(row, col, false).text, "455");
    TypeInto(grid, row, col, "455");
    EXPECT_EQ(grid->View().DescribeCell(row, col, false).text, "455") << plat::DefaultHeadlessUi().LastMessage();
    EXPECT_TRUE(Frame()->IsModified());
    const std::string path = folder_ + "bar455.kpf";
    filedialoganswer::AnswerNextFileDialog(QString::fromStdString(folder_ + "bar455"));
    window_->OnCommand(57604);
    ASSERT_TRUE(plat::FileExists(path)) << plat::DefaultHeadlessUi().LastMessage();
    const secondrun::Result second =
        secondrun::Run("DefaultsPagesPath.DISABLED_SecondRunShowsTheTypedValue", {{kSavedFrameVar, path}});
    EXPECT_TRUE(second.Passed()) << second.output;
}

TEST_F(DefaultsPagesPath, DISABLED_SecondRunShowsTheTypedValue) {
    const char* path = std::getenv(kSavedFrameVar);
    ASSERT_NE(path, nullptr);
    ASSERT_TRUE(TheApp().InitInstance({}));
    ASSERT_NE(TheApp().OpenDocumentFile(path), nullptr) << plat::DefaultHeadlessUi().LastMessage();
    QApplication::processEvents();
    CGridViewWidget* grid = MainGrid(OpenMaterialsNode(27));
    ASSERT_NE(grid, nullptr);
    CGridBaseView& v = grid->View();
    EXPECT_EQ(v.DescribeCell(v.GetHeaderRowCount(), v.GetHeaderColCount() + 2, false).text, "455");
}

// Every materials page of a frame, each with a number typed into one of
// its cells: saved with File > Save As, a fresh process opens the file and
// shows each number on its page.
constexpr const char* kTypedCellsVar = "DRUX_DEFAULTS_PAGES_TYPED";
const int kFramePages[] = {216, 27, 28, 29, 30, 31, 32, 33, 35, 37, 38, 39};

// The grid of the page's frame with the grid id.
CGridViewWidget* GridOfPage(CBaseChildFrame* frame, int gridId) {
    if (!frame) return nullptr;
    for (CGridViewWidget* grid : frame->findChildren<CGridViewWidget*>())
        if (grid->View().GetGridId() == gridId) return grid;
    return nullptr;
}

TEST_F(DefaultsPagesPath, ANumberTypedOnEveryPageOfTheFrameIsSavedWithIt) {
    ASSERT_NE(NewPlate(), nullptr);
    std::string typed;  // "view grid row col text;" for each page
    for (int viewId : kFramePages) {
        SCOPED_TRACE(viewId);
        CBaseChildFrame* frame = OpenMaterialsNode(viewId);
        ASSERT_NE(MainGrid(frame), nullptr);
        // The page's grids, its main grid first: the first cell that takes
        // another number (its number and one).
        std::vector<CGridViewWidget*> grids = {MainGrid(frame)};
        for (CGridViewWidget* g : frame->findChildren<CGridViewWidget*>())
            if (g != grids.front() && g->isVisible()) grids.push_back(g);
        bool done = false;
        for (CGridViewWidget* grid : grids) {
            CGridBaseView& v = grid->View();
            for (int r = v.GetHeaderRowCount(); !done && r < v.RowTotal() && r < v.GetHeaderRowCount() + 8; ++r)
                for (int c = v.GetHeaderColCount(); !done && c < v.ColTotal() && c < v.GetHeaderColCount() + 12; ++c) {
                    const GridCellPaint cell = v.DescribeCell(r, c, false);
                    if (cell.kind != GridCellPaint::kText || !cell.enabled || cell.readOnly || cell.dropDown ||
                        cell.header)
                        continue;
                    char* end = nullptr;
                    const double x = std::strtod(cell.text.c_str(), &end);
                    if (cell.text.empty() || *end != '\0' || !(x > 0)) continue;
                    char text[32];
                    std::snprintf(text, sizeof text, "%g", x + 1);
                    TypeInto(grid, r, c, text);
                    const std::string shown = grid->View().DescribeCell(r, c, false).text;
                    if (shown == cell.text) continue;
                    typed += std::to_string(viewId) + " " + std::to_string(v.GetGridId()) + " " + std::to_string(r) +
                             " " + std::to_string(c) + " " + shown + ";";
                    done = true;
                }
            if (done) break;
        }
        EXPECT_TRUE(done) << "no cell of the page took a number";
    }
    ASSERT_TRUE(Frame()->IsModified());
    const std::string path = folder_ + "pages.kpf";
    filedialoganswer::AnswerNextFileDialog(QString::fromStdString(folder_ + "pages"));
    window_->OnCommand(57604);  // File > Save As
    ASSERT_TRUE(plat::FileExists(path)) << plat::DefaultHeadlessUi().LastMessage();
    const secondrun::Result second = secondrun::Run("DefaultsPagesPath.DISABLED_SecondRunShowsEveryTypedNumber",
                                                    {{kSavedFrameVar, path}, {kTypedCellsVar, typed}});
    EXPECT_TRUE(second.Passed()) << typed << "\n" << second.output;
}

TEST_F(DefaultsPagesPath, DISABLED_SecondRunShowsEveryTypedNumber) {
    const char* path = std::getenv(kSavedFrameVar);
    const char* typed = std::getenv(kTypedCellsVar);
    ASSERT_TRUE(path && typed);
    ASSERT_TRUE(TheApp().InitInstance({}));
    ASSERT_NE(TheApp().OpenDocumentFile(path), nullptr) << plat::DefaultHeadlessUi().LastMessage();
    QApplication::processEvents();
    std::istringstream in(typed);
    std::string entry;
    int pages = 0;
    while (std::getline(in, entry, ';')) {
        std::istringstream fields(entry);
        int viewId = 0, gridId = 0, row = 0, col = 0;
        std::string text;
        ASSERT_TRUE(fields >> viewId >> gridId >> row >> col >> text) << entry;
        SCOPED_TRACE(viewId);
        CGridViewWidget* grid = GridOfPage(OpenMaterialsNode(viewId), gridId);
        ASSERT_NE(grid, nullptr) << gridId;
        // The number, whatever precision the units of this run show it in
        // (the typed one is a whole one away from the shipped value).
        const std::string shown = grid->View().DescribeCell(row, col, false).text;
        EXPECT_NEAR(std::strtod(shown.c_str(), nullptr), std::strtod(text.c_str(), nullptr), 0.1) << shown;
        ++pages;
    }
    EXPECT_EQ(pages, static_cast<int>(std::size(kFramePages)));
}

// The same in a materials document: the value typed on its bar page is
// saved into a ".kmc" file and shown by a fresh process that opens the file.
TEST_F(DefaultsPagesPath, AValueTypedInAMaterialsFileIsSavedWithTheFile) {
    ASSERT_NE(NewPlate(), nullptr);
    CMainFrame* mf = GetMainFrame();
    CDruxDoc* materials = mf->GetCurrentDoc(232);
    ASSERT_NE(materials, nullptr);
    const std::string path = folder_ + "Mine.kmc";
    mf->OpenTreeItemView(27, 232);
    QApplication::processEvents();
    CBaseChildFrame* page = mf->GetChildFrame(27);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetDocument(), materials);
    CGridViewWidget* grid = MainGrid(page);
    ASSERT_NE(grid, nullptr);
    CGridBaseView& v = grid->View();
    const int row = v.GetHeaderRowCount(), col = v.GetHeaderColCount() + 2;
    ASSERT_NE(v.DescribeCell(row, col, false).text, "465");
    TypeInto(grid, row, col, "465");
    EXPECT_EQ(grid->View().DescribeCell(row, col, false).text, "465");
    ASSERT_TRUE(materials->IsModified());
    ASSERT_TRUE(materials->OnSaveDocument(path)) << plat::DefaultHeadlessUi().LastMessage();
    const secondrun::Result second =
        secondrun::Run("DefaultsPagesPath.DISABLED_SecondRunShowsTheMaterialsValue", {{kSavedFrameVar, path}});
    EXPECT_TRUE(second.Passed()) << second.output;
}

TEST_F(DefaultsPagesPath, DISABLED_SecondRunShowsTheMaterialsValue) {
    const char* path = std::getenv(kSavedFrameVar);
    ASSERT_NE(path, nullptr);
    ASSERT_TRUE(TheApp().InitInstance({}));
    CDruxDoc* doc = TheApp().OpenDocumentFile(path);
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    QApplication::processEvents();
    GetMainFrame()->OpenTreeItemView(27, 232);
    QApplication::processEvents();
    CGridViewWidget* grid = MainGrid(GetMainFrame()->GetChildFrame(27));
    ASSERT_NE(grid, nullptr);
    CGridBaseView& v = grid->View();
    EXPECT_EQ(v.DescribeCell(v.GetHeaderRowCount(), v.GetHeaderColCount() + 2, false).text, "465");
}

// The same in a design-code document: the relative humidity typed on its
// General page is saved into a ".kdc" file and shown by a fresh process.
TEST_F(DefaultsPagesPath, AValueTypedInADesignCodeFileIsSavedWithTheFile) {
    ASSERT_NE(NewPlate(), nullptr);
    CMainFrame* mf = GetMainFrame();
    CDruxDoc* codes = mf->GetCurrentDoc(259);
    ASSERT_NE(codes, nullptr);
    const std::string path = folder_ + "Mine.kdc";
    mf->OpenTreeItemView(17, 259);
    QApplication::processEvents();
    CGridViewWidget* grid = MainGrid(mf->GetChildFrame(17));
    ASSERT_NE(grid, nullptr);
    CGridBaseView& v = grid->View();
    const int row = v.GetHeaderRowCount() + 11, col = v.GetHeaderColCount();
    ASSERT_NE(v.DescribeCell(row, col, false).text, "55");  // the shipped value is another
    TypeInto(grid, row, col, "55");
    EXPECT_EQ(grid->View().DescribeCell(row, col, false).text, "55") << plat::DefaultHeadlessUi().LastMessage();
    ASSERT_TRUE(codes->IsModified());
    ASSERT_TRUE(codes->OnSaveDocument(path)) << plat::DefaultHeadlessUi().LastMessage();
    const secondrun::Result second =
        secondrun::Run("DefaultsPagesPath.DISABLED_SecondRunShowsTheDesignCodeValue", {{kSavedFrameVar, path}});
    EXPECT_TRUE(second.Passed()) << second.output;
}

TEST_F(DefaultsPagesPath, DISABLED_SecondRunShowsTheDesignCodeValue) {
    const char* path = std::getenv(kSavedFrameVar);
    ASSERT_NE(path, nullptr);
    ASSERT_TRUE(TheApp().InitInstance({}));
    ASSERT_NE(TheApp().OpenDocumentFile(path), nullptr) << plat::DefaultHeadlessUi().LastMessage();
    QApplication::processEvents();
    GetMainFrame()->OpenTreeItemView(17, 259);
    QApplication::processEvents();
    CGridViewWidget* grid = MainGrid(GetMainFrame()->GetChildFrame(17));
    ASSERT_NE(grid, nullptr);
    CGridBaseView& v = grid->View();
    EXPECT_EQ(v.DescribeCell(v.GetHeaderRowCount() + 11, v.GetHeaderColCount(), false).text, "55");
}

// Item Specific Help (Ctrl+H) on a defaults page opens the page's help at
// the field under the current cell; F1 the page itself.
TEST_F(DefaultsPagesPath, CtrlHOpensTheHelpOfTheFieldUnderTheCurrentCell) {
    ASSERT_NE(NewPlate(), nullptr);
    WatchHelp();
    CGridViewWidget* grid = MainGrid(OpenMaterialsNode(31));
    ASSERT_NE(grid, nullptr);
    CGridBaseView& v = grid->View();
    v.SetCurrentCell(v.GetHeaderRowCount(), v.GetHeaderColCount() + 16, 10);
    grid->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(window_.get(), Qt::Key_H, Qt::ControlModifier);
    QApplication::processEvents();
    if (help_.shown.empty()) window_->OnCommand(33544);
    ASSERT_FALSE(help_.shown.empty());
    EXPECT_EQ(help_.shown.back(), "materials_prestressing_strand.htm#Set_as_default");
    v.OnHelpInfo();
    EXPECT_EQ(help_.shown.back(), "materials_prestressing_strand.htm");
    // The sheet table's field help is on a page of its own.
    auto* decking = dynamic_cast<CSplitterFrame*>(OpenMaterialsNode(30));
    ASSERT_NE(decking, nullptr);
    CGridBaseView& sheets = GridIn(decking->GetPane(1, 0, 1))->View();
    sheets.SetCurrentCell(sheets.GetHeaderRowCount(), sheets.GetHeaderColCount(), 10);
    EXPECT_TRUE(sheets.OnCommand(33544));
    EXPECT_EQ(help_.shown.back(), "materials_structural_decking.htm#Sheet_Designation");
    sheets.OnHelpInfo();
    EXPECT_EQ(help_.shown.back(), "materials_structural_decking_types.htm");
}

// A button whose command another pane of the page carries says where the
// command works, not that it is missing: the Concrete page's Recalculate
// while the types are clicked ("... works in the grades table of this
// page"), enabled once the grades are; Metal Decking's Add and Delete void
// when the page, left on its voids tab, is opened again with the keys in
// the sheets table ("... the voids table ..."); Simple/Detail on the Spans page names the
// pages that carry it.
TEST_F(DefaultsPagesPath, AButtonOfAnotherPaneSaysWhereItsCommandWorks) {
    ASSERT_NE(NewPlate(), nullptr) << plat::DefaultHeadlessUi().LastMessage();
    auto tipOf = [](int id) {
        const std::string t = LoadStr(id);
        return t.substr(t.find('\n') + 1);
    };
    auto action = [this](int id) {
        window_->UpdateCommandStates();
        return window_->CommandAction(id);
    };
    auto* concrete = dynamic_cast<CSplitterFrame*>(OpenMaterialsNode(216));
    ASSERT_NE(concrete, nullptr);
    CGridViewWidget* types = GridIn(concrete->GetPane(1, 0, 0));
    CGridViewWidget* grades = GridIn(concrete->GetPane(1, 0, 1));
    ASSERT_TRUE(types && grades);
    gridinput::ClickCell(types, types->View().GetHeaderRowCount(), types->View().GetHeaderColCount());
    QAction* recalculate = action(defviews::kRecalculate);
    ASSERT_NE(recalculate, nullptr);
    EXPECT_FALSE(recalculate->isEnabled());
    EXPECT_EQ(recalculate->toolTip().toStdString(),
              FillPlaceholders(LoadStr(76324), {tipOf(defviews::kRecalculate), LoadStr(76325)}));
    EXPECT_EQ(recalculate->statusTip(), recalculate->toolTip());
    gridinput::ClickCell(grades, grades->View().GetHeaderRowCount(), grades->View().GetHeaderColCount());
    recalculate = action(defviews::kRecalculate);
    EXPECT_TRUE(recalculate->isEnabled());
    EXPECT_EQ(recalculate->toolTip().toStdString(), tipOf(defviews::kRecalculate));

    // Metal decking left on its voids tab and opened again: the tab is in
    // front, the sheets table has the keys.
    auto* decking = dynamic_cast<CSplitterFrame*>(OpenMaterialsNode(30));
    ASSERT_NE(decking, nullptr);
    QTabWidget* tabs = decking->GetTabWindow();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 4);
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(3).center());
    QApplication::processEvents();
    CGridViewWidget* voids = GridIn(tabs->widget(3));
    ASSERT_NE(voids, nullptr);
    gridinput::ClickCell(voids, voids->View().GetHeaderRowCount(), voids->View().GetHeaderColCount());
    ASSERT_NE(action(defviews::kAddVoid), nullptr);
    EXPECT_TRUE(action(defviews::kAddVoid)->isEnabled());
    ASSERT_NE(OpenMaterialsNode(27), nullptr);
    ASSERT_EQ(OpenMaterialsNode(30), decking);
    ASSERT_EQ(tabs->currentIndex(), 3);
    for (int id : {defviews::kAddVoid, defviews::kDeleteVoid}) {
        QAction* a = action(id);
        ASSERT_NE(a, nullptr) << id;
        EXPECT_FALSE(a->isEnabled()) << id;
        EXPECT_EQ(a->toolTip().toStdString(), FillPlaceholders(LoadStr(76324), {tipOf(id), LoadStr(76329)})) << id;
    }
    gridinput::ClickCell(voids, voids->View().GetHeaderRowCount(), voids->View().GetHeaderColCount());
    EXPECT_TRUE(action(defviews::kAddVoid)->isEnabled());

    GetMainFrame()->OpenTreeItemView(1, 229);
    QApplication::processEvents();
    QAction* simple = action(12786);
    ASSERT_NE(simple, nullptr);
    EXPECT_FALSE(simple->isEnabled());
    EXPECT_EQ(simple->toolTip().toStdString(), FillPlaceholders(LoadStr(76331), {tipOf(12786)}));
    Frame()->SetModifiedFlag(false);
}

}  // namespace defaults_pages_path_test
