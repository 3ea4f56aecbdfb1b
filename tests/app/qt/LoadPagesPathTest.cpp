// The load pages in the program's window, along the user's path: File >
// New > Frame, the load-case page opened from the input tree with its tab
// window, a load case added with its tool bar button, loads added through
// the dialogs the buttons open, the tab captions counting them, Save As
// and a second run of the program that opens the file and finds the same
// loads. Also the tabs of each load definition, the dialog grid refusing a
// cell, a disabled button's reason, and the combination and lateral
// distribution pages. Pictures go to the build folder's screenshots/.
#include <QApplication>
#include <QEnterEvent>
#include <QStatusBar>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "app/DruxApp.h"
#include "tests/grid/qt/GridHeadings.h"
#include "app/MainFrame.h"
#include "app/qt/MainWindow.h"
#include "app/qt/MessageViewWidget.h"
#include "document/ErrorList.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "grid/LoadCaseView.h"
#include "grid/LoadPaneViews.h"
#include "grid/SpanView.h"
#include "grid/dialogs/AddLoadDialogs.h"
#include "grid/dialogs/DruxDlgGrid.h"
#include "grid/qt/GridWidget.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "platform/Settings.h"
#include "platform/StringTable.h"
#include "tests/app/qt/FileDialogAnswer.h"
#include "tests/app/qt/PagePathSession.h"
#include "tests/app/qt/WindowSession.h"
#include "ui/NewFrameDialog.h"
#include "ui/qt/ChildFrames.h"
#include "ui/qt/DialogGridWidget.h"
#include "ui/qt/DialogWidget.h"
#include "ui/qt/InputTree.h"
#include "tests/support/SecondRun.h"

namespace loadpagespath_test {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// What the second run is told: the settings and the file to open.
constexpr const char* kSettingsVar = "DRUX_LOADS_SECOND_RUN_SETTINGS";
constexpr const char* kFileVar = "DRUX_LOADS_SECOND_RUN_FILE";

namespace ald = addloaddialogs;

void AnswerFileDialog(const QString& path) { filedialoganswer::AnswerNextFileDialog(path); }

class LoadPagesPath : public PagePathSession {
protected:
    // A new frame's Cases page with the live load case's row current and
    // its first load tab in front: the page's table and the case.
    void OpenLiveCasesFirstTab(CGridViewWidget*& table, int& live) {
        NewThreeSpanFrame();
        ClickPage(9);
        table = Grid(9, 9);
        live = LiveCase();
        ASSERT_GT(live, 0);
        ClickCell(table, table->View().GetHeaderRowCount() + live - 1, table->View().GetHeaderColCount() + 3);
        ClickTab(0);
    }
    std::string SettingsFile() const override {
        const char* settings = std::getenv(kSettingsVar);
        return settings && *settings ? settings : folder_ + "settings.ini";
    }
    // File > New > Frame: a flat plate of three 8 m spans with its dead
    // loads and, unless told otherwise, a live load.
    void NewThreeSpanFrame(bool live = true) {
        ASSERT_TRUE(TheApp().InitInstance({}));
        QApplication::processEvents();
        bool shown = false;
        CDialogWidget::SetShownHook([&](CDialogWidget& w) {
            shown = true;
            w.activateWindow();
            struct Closer {
                CDialogWidget& w;
                ~Closer() {
                    if (w.isVisible()) QTest::mouseClick(w.findChild<QPushButton*>("2"), Qt::LeftButton);
                }
            } closer{w};
            TypeFlatPlate(w, false);
            Type(w, CNewFrameDialog::kSpans, "3");
            Type(w, CNewFrameDialog::kInitialDead, "1");
            Type(w, CNewFrameDialog::kExtraDead, "1.5");
            if (live) Type(w, CNewFrameDialog::kLive, "3");
            QTest::mouseClick(w.findChild<QPushButton*>("1"), Qt::LeftButton);
        });
        window_->OnCommand(12771);
        CDialogWidget::SetShownHook(nullptr);
        ASSERT_TRUE(shown);
        ASSERT_NE(Frame(), nullptr) << plat::DefaultHeadlessUi().LastMessage();
        ASSERT_EQ(Frame()->GetDataSets()->GetSpansDataSet()->numOfSpans, 3);
    }
    InLoadsDataSet& Loads() { return *Frame()->GetDataSets()->GetLoadsDataSet(); }

    // A click on the node of a page in the frame input tree.
    // The grid of a page showing a grid id.
    QTabWidget* LoadTabs() {
        CBaseChildFrame* frame = Page(9);
        return frame ? frame->findChild<QTabWidget*>("CLoadsTabWnd") : nullptr;
    }
    std::vector<int> VisibleTabs() {
        std::vector<int> out;
        QTabWidget* tabs = LoadTabs();
        for (int i = 0; tabs && i < tabs->count(); ++i)
            if (tabs->isTabVisible(i)) out.push_back(i);
        return out;
    }
    std::string TabText(int i) { return LoadTabs()->tabText(i).toStdString(); }
    // A click on a tab of the load tab window.
    void ClickTab(int i) {
        QTabBar* bar = LoadTabs()->tabBar();
        bar->activateWindow();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(i).center());
        QApplication::processEvents();
        ASSERT_EQ(LoadTabs()->currentIndex(), i);
        // The pane shown is the active view with its tool bar.
        if (auto* pane = qobject_cast<CGridViewWidget*>(LoadTabs()->currentWidget())) {
            pane->activateWindow();
            pane->Table()->setFocus(Qt::MouseFocusReason);
            QApplication::processEvents();
        }
    }
    // A click on a row's number.
    // A value typed into a dialog grid's cell (grid row and column).
    static void TypeGridCell(CDialogWidget& w, int row, int col, const char* text) {
        auto* table = w.findChild<CDialogGridWidget*>();
        ASSERT_NE(table, nullptr);
        QTableWidgetItem* item = table->item(row - 1, col - 1);
        ASSERT_NE(item, nullptr) << row << "," << col;
        table->setFocus();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(item).center());
        QTest::keyClicks(table->viewport()->focusWidget() ? table->viewport()->focusWidget() : table, text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
    }
    int LiveCase() {
        for (int c = 1; c <= Loads().numOfLoadCases; ++c)
            if (Loads().loadCaseInfo.Get(c).loadType == InLoadsDataSet::kLiveLoad) return c;
        return -1;
    }
    // The line tab of load case `loadCase` on the open load page, its first
    // cell clicked (null when the tab shows no grid).
    CGridViewWidget* LineTabOf(CGridViewWidget* table, int loadCase) {
        ClickCell(table, table->View().GetHeaderRowCount() + loadCase - 1, table->View().GetHeaderColCount() + 3);
        ClickTab(0);
        CGridViewWidget* line = Grid(9, 96);
        if (line) ClickCell(line, line->View().GetHeaderRowCount(), line->View().GetHeaderColCount());
        return line;
    }
    QImage ShotOf(QWidget* w, const std::string& name) {
        QApplication::processEvents();
        QImage img = w->grab().toImage();
        QDir().mkpath(DRUX_BINARY_DIR "/screenshots");
        img.save(QString::fromStdString(std::string(DRUX_BINARY_DIR "/screenshots/") + name + ".png"));
        return img;
    }
};

// The load-case page of a new frame with a live load case added by its
// button, a full-length line load and a point load added through their
// dialogs, saved as a file that a second run of the program opens.
TEST_F(LoadPagesPath, LoadsAddedOnTheLoadPagesAreSavedAndOpenAgainInTheNextRun) {
    NewThreeSpanFrame(false);
    ClickPage(9);
    CGridViewWidget* table = Grid(9, 9);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(LoadTabs(), nullptr);
    ASSERT_EQ(LoadTabs()->count(), 13);
    EXPECT_EQ(VisibleTabs(), (std::vector<int>{0, 1, 2, 3, 4}));
    ShotOf(Page(9), "load_cases_page");

    // Case 1 is the Self Weight with its generated panel loads, which the
    // user cannot change.
    EXPECT_EQ(Loads().loadCaseInfo.Get(1).loadType, InLoadsDataSet::kSelfWeight);
    ClickCell(table, table->View().GetHeaderRowCount(), table->View().GetHeaderColCount() + 3);
    ClickTab(1);
    CGridViewWidget* panel = Grid(9, 97);
    ASSERT_NE(panel, nullptr);
    {
        const int hr = panel->View().GetHeaderRowCount(), hc = panel->View().GetHeaderColCount();
        ASSERT_GT(panel->View().RowTotal(), hr) << "no generated self weight";
        const std::string shown = panel->View().GetValueRowCol(hr, hc + 2);
        EXPECT_FALSE(shown.empty());
        const float before = Loads().panelLoads.Get(1, 1).leftLoad;
        TypeCell(panel, hr, hc + 2, "9");
        EXPECT_FLOAT_EQ(Loads().panelLoads.Get(1, 1).leftLoad, before);
        EXPECT_EQ(panel->View().GetValueRowCol(hr, hc + 2), shown);
        if (panel->Editor()) QTest::keyClick(panel->Editor(), Qt::Key_Escape);
        ShotOf(Page(9), "load_self_weight_panel");
    }

    // Add Load Case with no row selected: a case at the end, the Live
    // Load case the frame lacks.
    ASSERT_EQ(LiveCase(), -1);
    const int before = Loads().numOfLoadCases;
    ClickCell(table, table->View().GetHeaderRowCount(), table->View().GetHeaderColCount());
    ClickButton(CLoadCaseView::kAddLoadCase);
    ASSERT_EQ(Loads().numOfLoadCases, before + 1);
    const int live = LiveCase();
    EXPECT_EQ(live, before + 1);
    // The table shows the new row.
    EXPECT_EQ(table->RowHeader()->count(), Loads().numOfLoadCases);
    ASSERT_GT(live, 0);
    ClickCell(table, table->View().GetHeaderRowCount() + live - 1, table->View().GetHeaderColCount() + 3);

    // The line tab: Full length with 5 kN/m at the start; the end follows.
    ClickTab(0);
    CGridViewWidget* line = Grid(9, 96);
    ASSERT_NE(line, nullptr);
    ClickCell(line, line->View().GetHeaderRowCount(), line->View().GetHeaderColCount());
    WhenDialogShown([](CDialogWidget& w) {
        Type(w, ald::kEdit1, "5");
        EXPECT_EQ(Edit(w, ald::kEdit2)->text().toStdString(), "5");
    });
    ClickButton(CLoadCaseLineView::kFullLength);
    CDialogWidget::SetShownHook(nullptr);
    const short lines = Loads().loadCount.Get(live, 1);
    ASSERT_GE(lines, 1);
    EXPECT_FLOAT_EQ(Loads().lineLoads.Get(live, lines).leftLoad, 5.0f);
    EXPECT_FLOAT_EQ(Loads().lineLoads.Get(live, lines).rightLoad, 5.0f);
    EXPECT_EQ(TabText(0), LoadStr(13356) + ": " + std::to_string(lines));
    ShotOf(Page(9), "load_line_tab");

    // The point tab: 20 kN at 3000 from column 2.
    ClickTab(3);
    CGridViewWidget* point = Grid(9, 99);
    ASSERT_NE(point, nullptr);
    WhenDialogShown([](CDialogWidget& w) {
        EXPECT_FALSE(Edit(w, ald::kEdit5)->isVisible());
        Type(w, ald::kEdit1, "2");
        Type(w, ald::kEdit2, "3000");
        Type(w, ald::kEdit3, "20");
    });
    ClickButton(CLoadCaseLineView::kSinglePoint);
    CDialogWidget::SetShownHook(nullptr);
    ASSERT_EQ(Loads().loadCount.Get(live, 2), 1);
    EXPECT_EQ(Loads().pointLoads.Get(live, 1).refColumn, 2);
    EXPECT_FLOAT_EQ(Loads().pointLoads.Get(live, 1).distance, 3000.0f);
    EXPECT_FLOAT_EQ(Loads().pointLoads.Get(live, 1).load, 20.0f);
    EXPECT_EQ(TabText(3), LoadStr(13359) + ": 1");
    ShotOf(Page(9), "load_point_tab");

    // The Edit menu names the step to undo.
    window_->UpdateEditMenu();
    QAction* undo = window_->CommandAction(1223);
    ASSERT_NE(undo, nullptr);
    EXPECT_TRUE(undo->isEnabled());

    // Save As, quit, and a second run opens the file.
    const std::string path = folder_ + "loads.kpf";
    AnswerFileDialog(Q(path));
    window_->OnCommand(57604);
    ASSERT_TRUE(plat::FileExists(path)) << plat::DefaultHeadlessUi().LastMessage();
    ASSERT_TRUE(window_->close());
    const secondrun::Result second =
        secondrun::Run("LoadPagesPath.DISABLED_SecondRunFindsTheLoads",
                       {{kSettingsVar, plat::Settings::Instance().Path()}, {kFileVar, path}});
    ASSERT_TRUE(second.Passed()) << second.output;
}

// Run by the test above as a second process.
TEST_F(LoadPagesPath, DISABLED_SecondRunFindsTheLoads) {
    const char* file = std::getenv(kFileVar);
    ASSERT_TRUE(file && *file);
    ASSERT_TRUE(TheApp().InitInstance({}));
    QApplication::processEvents();
    ASSERT_NE(TheApp().OpenDocumentFile(file), nullptr) << plat::DefaultHeadlessUi().LastMessage();
    ASSERT_NE(Frame(), nullptr);
    const int live = LiveCase();
    ASSERT_GT(live, 0);
    const short lines = Loads().loadCount.Get(live, 1);
    ASSERT_GE(lines, 1);
    EXPECT_FLOAT_EQ(Loads().lineLoads.Get(live, lines).leftLoad, 5.0f);
    ASSERT_EQ(Loads().loadCount.Get(live, 2), 1);
    EXPECT_FLOAT_EQ(Loads().pointLoads.Get(live, 1).distance, 3000.0f);
    EXPECT_FLOAT_EQ(Loads().pointLoads.Get(live, 1).load, 20.0f);

    // The page shows them under their tab captions.
    ClickPage(9);
    CGridViewWidget* table = Grid(9, 9);
    ASSERT_NE(table, nullptr);
    ClickCell(table, table->View().GetHeaderRowCount() + live - 1, table->View().GetHeaderColCount() + 3);
    EXPECT_EQ(TabText(0), LoadStr(13356) + ": " + std::to_string(lines));
    EXPECT_EQ(TabText(3), LoadStr(13359) + ": 1");
    CGridViewWidget* point = Grid(9, 99);
    ASSERT_NE(point, nullptr);
    const int hr = point->View().GetHeaderRowCount(), hc = point->View().GetHeaderColCount();
    EXPECT_EQ(point->View().GetValueRowCol(hr, hc), "2");

    // The self weight follows the slab: a slab depth typed on the spans
    // page changes the rows the open load page shows, and Undo brings
    // them back.
    ClickCell(table, table->View().GetHeaderRowCount(), table->View().GetHeaderColCount() + 3);
    ClickTab(1);
    CGridViewWidget* panel = Grid(9, 97);
    ASSERT_NE(panel, nullptr);
    const int phr = panel->View().GetHeaderRowCount(), phc = panel->View().GetHeaderColCount();
    const std::string before = panel->View().GetValueRowCol(phr, phc + 2);
    const float load = Loads().panelLoads.Get(1, 1).leftLoad;
    ClickPage(1);
    CGridViewWidget* spans = Grid(1, 1);
    ASSERT_NE(spans, nullptr);
    const int shr = spans->View().GetHeaderRowCount(), shc = spans->View().GetHeaderColCount();
    const float depth = Frame()->GetDataSets()->GetSpansDataSet()->slabDepth.Get(1);
    TypeCell(spans, shr + 1, shc + 1, std::to_string(static_cast<int>(depth * 2.0f)).c_str());
    ASSERT_FLOAT_EQ(Frame()->GetDataSets()->GetSpansDataSet()->slabDepth.Get(1), depth * 2.0f);
    EXPECT_NE(Loads().panelLoads.Get(1, 1).leftLoad, load);
    QApplication::processEvents();
    EXPECT_NE(panel->View().GetValueRowCol(phr, phc + 2), before);
    window_->UpdateEditMenu();
    QAction* undo = window_->CommandAction(1223);
    ASSERT_TRUE(undo && undo->isEnabled());
    undo->trigger();
    QApplication::processEvents();
    EXPECT_FLOAT_EQ(Loads().panelLoads.Get(1, 1).leftLoad, load);
    panel = Grid(9, 97);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->View().GetValueRowCol(phr, phc + 2), before);
}

// Tools > Check Logic with a line load of no load: the warning names the
// load, and a double click on it opens the load page on the live case's
// line pane, in the column of the load at its left end.
TEST_F(LoadPagesPath, CheckLogicOpensTheLineLoadOfItsWarning) {
    NewThreeSpanFrame();
    ClickPage(9);
    CGridViewWidget* table = Grid(9, 9);
    ASSERT_NE(table, nullptr);
    const int live = LiveCase();
    ASSERT_GT(live, 0);
    CGridViewWidget* line = LineTabOf(table, live);
    ASSERT_NE(line, nullptr);
    WhenDialogShown([](CDialogWidget& w) {
        for (QLineEdit* e : w.findChildren<QLineEdit*>())
            if (e->isVisible()) {
                Type(w, e->objectName().toInt(), "1");
                break;
            }
    });
    ClickButton(CLoadCaseLineView::kAddNumberOfLoads);
    CDialogWidget::SetShownHook(nullptr);
    ASSERT_EQ(Loads().loadCount.Get(live, 1), 1);
    // Another case is current when the check runs.
    ClickCell(table, table->View().GetHeaderRowCount(), table->View().GetHeaderColCount() + 3);

    window_->CommandAction(12777)->trigger();  // Tools > Check Logic
    QApplication::processEvents();
    FrameDataSets& sets = *Frame()->GetDataSets();
    int line15123 = -1;
    for (int i = 0; i < sets.GetErrorCount(); ++i)
        if (sets.GetError(i)->msgId == 15123 && line15123 < 0) line15123 = i;
    ASSERT_GE(line15123, 0);
    const CError e = *sets.GetError(line15123);
    EXPECT_EQ(e.gridId, 96);
    EXPECT_EQ(e.field, 3);
    auto* view = qobject_cast<CMessageViewWidget*>(window_->DockNode(89)->widget());
    ASSERT_NE(view, nullptr);
    QPlainTextEdit* edit = view->Edit();
    QTextCursor at(edit->document()->findBlockByNumber(line15123));
    edit->setTextCursor(at);
    edit->ensureCursorVisible();
    QTest::mouseDClick(edit->viewport(), Qt::LeftButton, Qt::NoModifier, edit->cursorRect(at).center());
    QApplication::processEvents();
    EXPECT_EQ(LoadTabs()->currentIndex(), 0);
    EXPECT_EQ(table->View().GetCurrentItemIndex(false, false), table->View().GetHeaderRowCount() + live - 1);
    int row = 0, col = 0;
    ASSERT_TRUE(line->View().CGridCore::GetCurrentCell(row, col));
    EXPECT_EQ(row, line->View().GetHeaderRowCount());
    EXPECT_EQ(col, line->View().GetHeaderColCount() + 3);
    ShotOf(window_.get(), "load_check_logic");
}

TEST_F(LoadPagesPath, EachLoadDefinitionOffersItsTabsAndTheMovingDetails) {
    NewThreeSpanFrame();
    ClickPage(9);
    CGridViewWidget* table = Grid(9, 9);
    ASSERT_NE(table, nullptr);
    ASSERT_GT(LiveCase(), 0) << "the New Frame settings give a live load case";
    // Moving loads go in a live load case that is not the deflection case:
    // a case added at the end and made Alternate LL from its type list
    // (a frame has one Live Load case).
    const int live = Loads().numOfLoadCases + 1;
    const int hr = table->View().GetHeaderRowCount(), hc = table->View().GetHeaderColCount();
    ClickCell(table, hr + live - 2, hc + 3);
    ClickButton(CLoadCaseView::kAddLoadCase);
    ASSERT_EQ(Loads().numOfLoadCases, live);
    ChooseCell(table, hr + live - 1, hc, InLoadsDataSet::kAlternateLive);
    ASSERT_EQ(Loads().loadCaseInfo.Get(live).loadType, InLoadsDataSet::kAlternateLive);
    ASSERT_EQ(Loads().loadCaseInfo.Get(live).liveLoadDeflectionCase, 'N');
    const int row = hr + live - 1, col = hc + 1;
    ClickTab(3);
    ChooseCell(table, row, col, 3);
    EXPECT_EQ(Loads().loadCaseInfo.Get(live).loadDefinition, 3);
    EXPECT_EQ(VisibleTabs(), (std::vector<int>{0, 1, 2, 3, 9, 10, 11, 12}));
    // The point tab stays on.
    EXPECT_EQ(LoadTabs()->currentIndex(), 3);
    ClickTab(12);
    ShotOf(Page(9), "load_moving_details");
    ChooseCell(table, row, col, 1);
    EXPECT_EQ(VisibleTabs(), (std::vector<int>{5, 6}));
    EXPECT_EQ(LoadTabs()->currentIndex(), 5);
    ClickTab(6);
    ShotOf(Page(9), "load_diagram_span");
    gridheadings::ExpectHeadingsWhole(Page(9));
    ClickTab(5);
    gridheadings::ExpectHeadingsWhole(Page(9));
    ChooseCell(table, row, col, 0);
    EXPECT_EQ(VisibleTabs(), (std::vector<int>{0, 1, 2, 3, 4}));
}

// The keys of an add dialog's grid: Ctrl+C copies the chosen block as
// tab-separated text, Ctrl+V pastes it at the current cell, Delete empties
// the chosen cells, Tab takes a typed entry and moves right, Enter on the
// last cell goes back to the first data row, and Tab from the last data
// cell leaves the grid for the dialog's next control.
TEST_F(LoadPagesPath, AnAddDialogsGridCopiesPastesAndDeletesBlocks) {
    CGridViewWidget* table = nullptr;
    int live = 0;
    OpenLiveCasesFirstTab(table, live);
    ASSERT_FALSE(HasFatalFailure());
    std::string copied, pasted, deleted;
    bool wrapped = false;
    WhenDialogShown([&](CDialogWidget& w) {
        auto* grid = w.findChild<CDialogGridWidget*>();
        ASSERT_NE(grid, nullptr);
        // "5" typed into the first data cell and taken with Enter.
        w.activateWindow();
        grid->setFocus();
        grid->setCurrentCell(1, 0);
        QApplication::processEvents();
        // The keys go to the widget with the focus: the editor open on the
        // current cell.
        auto focused = [grid] {
            QWidget* f = QApplication::focusWidget();
            return f && grid->isAncestorOf(f) ? f : static_cast<QWidget*>(grid);
        };
        QTest::keyClicks(focused(), "5");
        QTest::keyClick(focused(), Qt::Key_Return);
        QApplication::processEvents();
        grid->Grid()->EnterText(2, 2, "2000");
        grid->SyncAll();
        // A key goes to the editor open on the current cell, else to the grid.
        auto press = [grid](Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
            QApplication::processEvents();
            QWidget* target = grid;
            const QRect cell = grid->visualItemRect(grid->currentItem());
            for (QLineEdit* e : grid->viewport()->findChildren<QLineEdit*>())
                if (e->isVisible() && e->geometry().intersects(cell)) target = e;
            QTest::keyClick(target, key, mods);
            QApplication::processEvents();
        };
        // Rows 2 of the grid window is table row 1; the block is its first
        // two cells.
        grid->setFocus();
        grid->clearSelection();
        grid->setRangeSelected(QTableWidgetSelectionRange(1, 0, 1, 1), true);
        grid->setCurrentCell(1, 0, QItemSelectionModel::NoUpdate);
        press(Qt::Key_C, Qt::ControlModifier);
        plat::Ui().GetClipboardText(copied);
        grid->clearSelection();
        grid->setCurrentCell(4, 0);
        press(Qt::Key_V, Qt::ControlModifier);
        pasted = grid->Grid()->GetValueRowCol(5, 1) + "|" + grid->Grid()->GetValueRowCol(5, 2);
        grid->setCurrentCell(4, 0);
        press(Qt::Key_Delete);
        deleted = grid->Grid()->GetValueRowCol(5, 1) + "|" + grid->Grid()->GetValueRowCol(5, 2);
        // Enter on the last data cell goes back to the first data row.
        const int lastRow = grid->rowCount() - 1, lastCol = grid->columnCount() - 1;
        grid->setCurrentCell(lastRow, lastCol);
        grid->setFocus();
        press(Qt::Key_Return);
        wrapped = grid->currentRow() == 1 && grid->currentColumn() == 0;
        QTest::mouseClick(w.findChild<QPushButton*>("2"), Qt::LeftButton);
    });
    ClickButton(CLoadCaseLineView::kMultipleTrapezoidal);
    CDialogWidget::SetShownHook(nullptr);
    EXPECT_EQ(copied, "5\t2000");
    EXPECT_EQ(pasted, "5|2000");
    EXPECT_EQ(deleted, "|2000");
    EXPECT_TRUE(wrapped);
}

// Typing along a row of an add dialog's grid as the user types: a value,
// Tab, the next value, Tab, the third; each Tab takes the value typed and
// moves to the next cell, where the next typing lands. Enter after typing
// takes the value and moves too, and Right, Left, Home and End move the
// current cell.
TEST_F(LoadPagesPath, ValuesTypedWithTabBetweenThemFillTheRowOfAnAddDialogsGrid) {
    CGridViewWidget* table = nullptr;
    int live = 0;
    OpenLiveCasesFirstTab(table, live);
    ASSERT_FALSE(HasFatalFailure());
    std::vector<std::string> typed;
    std::string afterEnter;
    std::vector<std::pair<int, int>> moves;
    int columns = 0;
    WhenDialogShown([&](CDialogWidget& w) {
        auto* grid = w.findChild<CDialogGridWidget*>();
        ASSERT_NE(grid, nullptr);
        columns = grid->columnCount();
        ASSERT_GE(columns, 3);
        w.activateWindow();
        grid->setFocus();
        grid->setCurrentCell(1, 0);
        QApplication::processEvents();
        auto focused = [grid] {
            QWidget* f = QApplication::focusWidget();
            return f && grid->isAncestorOf(f) ? f : static_cast<QWidget*>(grid);
        };
        auto key = [&](Qt::Key k) {
            QTest::keyClick(focused(), k);
            QApplication::processEvents();
        };
        QTest::keyClicks(focused(), "5");
        key(Qt::Key_Tab);
        QTest::keyClicks(focused(), "7");
        key(Qt::Key_Tab);
        QTest::keyClicks(focused(), "9");
        key(Qt::Key_Tab);
        for (int c = 1; c <= 3; ++c) typed.push_back(grid->Grid()->GetValueRowCol(2, c));
        // Enter after typing on the next row's first cell.
        grid->setCurrentCell(2, 0);
        QApplication::processEvents();
        QTest::keyClicks(focused(), "4");
        key(Qt::Key_Return);
        afterEnter = grid->Grid()->GetValueRowCol(3, 1);
        moves.emplace_back(grid->currentRow(), grid->currentColumn());
        // The arrows and Home and End from the second cell of that row.
        for (Qt::Key k : {Qt::Key_Right, Qt::Key_Left, Qt::Key_End, Qt::Key_Home}) {
            if (k == Qt::Key_Right) grid->setCurrentCell(2, 1);
            QApplication::processEvents();
            key(k);
            moves.emplace_back(grid->currentRow(), grid->currentColumn());
        }
        QTest::mouseClick(w.findChild<QPushButton*>("2"), Qt::LeftButton);
    });
    ClickButton(CLoadCaseLineView::kMultipleTrapezoidal);
    CDialogWidget::SetShownHook(nullptr);
    EXPECT_EQ(typed, (std::vector<std::string>{"5", "7", "9"}));
    EXPECT_EQ(afterEnter, "4");
    ASSERT_EQ(moves.size(), 5u);
    EXPECT_EQ(moves[0], std::make_pair(2, 1)) << "Enter after typing moves right";
    EXPECT_EQ(moves[1], std::make_pair(2, 2)) << "Right";
    EXPECT_EQ(moves[2], std::make_pair(2, 1)) << "Left";
    EXPECT_EQ(moves[3], std::make_pair(2, columns - 1)) << "End";
    EXPECT_EQ(moves[4], std::make_pair(2, 0)) << "Home";
}

TEST_F(LoadPagesPath, ARefusedCellOfAnAddDialogIsRedAndOkSaysWhy) {
    CGridViewWidget* table = nullptr;
    int live = 0;
    OpenLiveCasesFirstTab(table, live);
    ASSERT_FALSE(HasFatalFailure());
    const short before = Loads().loadCount.Get(live, 1);
    bool stayed = false;
    QImage shot;
    WhenDialogShown([&](CDialogWidget& w) {
        TypeGridCell(w, 2, 2, "12x");
        QTest::mouseClick(w.findChild<QPushButton*>("1"), Qt::LeftButton);
        stayed = w.isVisible();
        auto* grid = w.findChild<CDialogGridWidget*>();
        shot = ShotOf(&w, "load_dialog_refused_cell");
        ASSERT_NE(grid, nullptr);
        const QRect cell = grid->visualItemRect(grid->item(1, 1));
        const QPoint at = grid->viewport()->mapTo(&w, cell.topLeft() + QPoint(3, 3));
        EXPECT_EQ(QColor(shot.pixel(at)), QColor(255, 0, 0));
        QTest::mouseClick(w.findChild<QPushButton*>("2"), Qt::LeftButton);
    });
    ClickButton(CLoadCaseLineView::kMultipleTrapezoidal);
    CDialogWidget::SetShownHook(nullptr);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(plat::DefaultHeadlessUi().LastMessage(), LoadStr(CDruxDlgGrid::kGridError));
    EXPECT_EQ(Loads().loadCount.Get(live, 1), before);
}

// The trapezoidal line load's grid: "3*1.2+0.5" typed as the start load is
// stored as its value, 3 * 1.2 + 0.5 = 4.1 kN/m (internal units), and shown
// as 4.1; "3*" typed over it is refused with the cell's own message (its tip
// says it too) and the 4.1 stays.
TEST_F(LoadPagesPath, AnExpressionIsStoredAsItsValueAndABadOneSaysWhy) {
    CGridViewWidget* table = nullptr;
    int live = 0;
    OpenLiveCasesFirstTab(table, live);
    ASSERT_FALSE(HasFatalFailure());
    float stored = 0, kept = 0;
    std::string shown, message, tip;
    WhenDialogShown([&](CDialogWidget& w) {
        auto* grid = w.findChild<CDialogGridWidget*>();
        ASSERT_NE(grid, nullptr);
        // The cell's editor opened on it, the text typed and Enter.
        auto type = [&](const char* text) {
            QTableWidgetItem* item = grid->item(1, 2);
            ASSERT_NE(item, nullptr);
            QApplication::processEvents();
            grid->setFocus();
            grid->setCurrentItem(item);
            grid->editItem(item);
            QApplication::processEvents();
            QLineEdit* editor = nullptr;
            for (QLineEdit* e : grid->viewport()->findChildren<QLineEdit*>())
                if (e->isVisible() && e->geometry().intersects(grid->visualItemRect(item))) editor = e;
            ASSERT_NE(editor, nullptr);
            editor->setFocus();
            editor->selectAll();
            QTest::keyClicks(editor, text);
            QTest::keyClick(editor, Qt::Key_Return);
            QApplication::processEvents();
        };
        type("3*1.2+0.5");
        stored = grid->Grid()->GetValue(2, 3);
        shown = grid->item(1, 2)->text().toStdString();
        type("3*");
        kept = grid->Grid()->GetValue(2, 3);
        message = plat::DefaultHeadlessUi().LastMessage();
        tip = grid->item(1, 2)->toolTip().toStdString();
        ShotOf(&w, "trapezoidal_dialog_refused_expression");
        QTest::mouseClick(w.findChild<QPushButton*>("2"), Qt::LeftButton);
    });
    ClickButton(CLoadCaseLineView::kTrapezoidal);
    CDialogWidget::SetShownHook(nullptr);
    EXPECT_FLOAT_EQ(stored, 4.1f);
    EXPECT_EQ(shown, "4.1");
    EXPECT_FLOAT_EQ(kept, 4.1f);
    EXPECT_EQ(message, "Start, Load: \"3*\" is not a number or an arithmetic expression (such as 3*1.2+0.5).");
    EXPECT_EQ(tip, message);
}

TEST_F(LoadPagesPath, ADisabledButtonSaysWhyInItsTip) {
    NewThreeSpanFrame();
    ClickPage(9);
    ClickTab(0);
    CGridViewWidget* line = Grid(9, 96);
    ASSERT_NE(line, nullptr);
    ClickCell(line, line->View().GetHeaderRowCount(), line->View().GetHeaderColCount());
    window_->UpdateEditMenu();
    QAction* del = Button(CLoadCaseLineView::kDeleteLoad);
    ASSERT_NE(del, nullptr);
    EXPECT_FALSE(del->isEnabled());
    EXPECT_NE(del->toolTip().toStdString().find(LoadStr(77945)), std::string::npos) << del->toolTip().toStdString();
}

TEST_F(LoadPagesPath, TheCombinationAndLateralPagesOpenWithTheirButtons) {
    NewThreeSpanFrame();
    ClickPage(10);
    ShotOf(Page(10), "load_combinations_ultimate");
    CGridViewWidget* ultimate = Grid(10, 105);
    ASSERT_NE(ultimate, nullptr);
    // Seven kinds in tabs; the construction combinations have no tab.
    auto* kinds = Page(10)->findChild<QTabWidget*>();
    ASSERT_NE(kinds, nullptr);
    EXPECT_EQ(kinds->count(), 7);
    EXPECT_EQ(Grid(10, 206), nullptr);
    // The columns are titled from the load cases.
    std::vector<std::string> titles;
    Loads().GetLoadCaseTitles(titles);
    ASSERT_FALSE(titles.empty());
    EXPECT_EQ(ultimate->View().GetValueRowCol(0, 4), titles[0]);
    const int n = Loads().combinationCount.Get(InLoadsDataSet::kUltimate);
    ClickCell(ultimate, ultimate->View().GetHeaderRowCount(), ultimate->View().GetHeaderColCount());
    ClickButton(12842);
    EXPECT_EQ(Loads().combinationCount.Get(InLoadsDataSet::kUltimate), n + 1);

    ClickPage(11);
    CGridViewWidget* lateral = Grid(11, 11);
    ASSERT_NE(lateral, nullptr);
    const int hr = lateral->View().GetHeaderRowCount(), hc = lateral->View().GetHeaderColCount();
    const std::string before = lateral->View().GetValueRowCol(hr, hc);
    TypeCell(lateral, hr, hc, "55");
    EXPECT_NE(lateral->View().GetValueRowCol(hr, hc), before);
    ClickButton(12837);
    EXPECT_EQ(lateral->View().GetValueRowCol(hr, hc), before);
    ShotOf(Page(11), "load_lateral_distribution");
    gridheadings::ExpectHeadingsWhole(Page(11));
}

// The status bar after "Add load full length" on the line tab, clicked with
// the pointer over its button: the command's text goes when the command
// ends, and no later page shows a text about a command of the load page;
// the bar says it is ready.
TEST_F(LoadPagesPath, ACommandsStatusTextEndsWithTheCommand) {
    NewThreeSpanFrame(false);
    ClickPage(9);
    CGridViewWidget* table = Grid(9, 9);
    ASSERT_NE(table, nullptr);
    ClickCell(table, table->View().GetHeaderRowCount(), table->View().GetHeaderColCount());
    ClickButton(CLoadCaseView::kAddLoadCase);
    const int live = LiveCase();
    ASSERT_GT(live, 0);
    CGridViewWidget* line = LineTabOf(table, live);
    ASSERT_NE(line, nullptr);
    // The pointer comes over the button: the bar shows the command's text.
    QAction* full = Button(CLoadCaseLineView::kFullLength);
    ASSERT_NE(full, nullptr);
    QWidget* button = nullptr;
    for (QToolBar* bar : window_->findChildren<QToolBar*>())
        if (bar->actions().contains(full)) button = bar->widgetForAction(full);
    ASSERT_NE(button, nullptr);
    QEnterEvent enter(QPointF(4, 4), button->mapTo(window_.get(), QPointF(4, 4)), button->mapToGlobal(QPointF(4, 4)));
    QApplication::sendEvent(button, &enter);
    EXPECT_EQ(window_->statusBar()->currentMessage(), full->statusTip());
    WhenDialogShown([](CDialogWidget& w) { Type(w, ald::kEdit1, "5"); });
    ClickButton(CLoadCaseLineView::kFullLength);
    CDialogWidget::SetShownHook(nullptr);
    ASSERT_GE(Loads().loadCount.Get(live, 1), 1);
    const std::string ready = LoadStr(57345);
    const std::string notHere = LoadStr(76323).substr(LoadStr(76323).find("%s") + 2);
    auto statusText = [this] {
        const QString temporary = window_->statusBar()->currentMessage();
        return (temporary.isEmpty() ? window_->StatusPane(0)->text() : temporary).toStdString();
    };
    EXPECT_EQ(statusText(), ready);
    // The pointer over the button again, and another page opened from the
    // tree: the load page's bars go, and their text with them.
    QApplication::sendEvent(button, &enter);
    EXPECT_EQ(window_->statusBar()->currentMessage(), full->statusTip());
    for (int page : {1, 0, 9}) {
        ASSERT_NO_FATAL_FAILURE(ClickPage(page));
        const std::string shown = statusText();
        EXPECT_EQ(shown.find(notHere), std::string::npos) << page << ": " << shown;
        EXPECT_EQ(shown, ready) << page;
    }
    Frame()->SetModifiedFlag(false);
}

// The greyed cells of the load pages of a new frame say why they take no
// value, in their tip and in the status bar with the pointer over them, and
// F2 on one says it again; a cell that takes a value says nothing of it.
TEST_F(LoadPagesPath, TheGreyedCellsOfTheLoadPagesSayWhy) {
    NewThreeSpanFrame();
    ClickPage(9);
    CGridViewWidget* cases = Grid(9, 9);
    ASSERT_NE(cases, nullptr);
    const int hr = cases->View().GetHeaderRowCount(), hc = cases->View().GetHeaderColCount();
    const int live = LiveCase();
    ASSERT_GT(live, 1);
    const std::string caseOne = LoadStr(78876), programWeight = LoadStr(78877), notLive = LoadStr(78878),
                      envelope = LoadStr(78879), weightLoad = LoadStr(78880);
    ASSERT_EQ(caseOne.rfind("Load case 1 is the frame's self weight", 0), 0u);
    // Each cell: what its tip and the status bar under the pointer say.
    struct Case {
        int row, col;
        const std::string* reason;  // none where the cell takes a value
    };
    auto check = [&](CGridViewWidget* g, std::initializer_list<Case> cells) {
        for (const Case& c : cells) {
            SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
            const std::string want = c.reason ? *c.reason : std::string();
            EXPECT_EQ(g->View().DescribeCell(c.row, c.col, false).tip, want);
            const std::string bar = HoverCell(g, c.row, c.col);
            if (c.reason) EXPECT_EQ(bar, want);
            else EXPECT_EQ(bar, "");
        }
    };
    // Case 1's type and definition, its deflection box; the live case's.
    check(cases, {{hr, hc, &caseOne},
                  {hr, hc + 1, &programWeight},
                  {hr, hc + 2, &notLive},
                  {hr, hc + 3, nullptr},
                  {hr + live - 1, hc, nullptr},
                  {hr + live - 1, hc + 1, nullptr},
                  {hr + live - 1, hc + 2, nullptr}});
    // F2 on case 1's type opens no editor and says why.
    ClickCell(cases, hr, hc);
    window_->SetStatusText("", 0);
    QTest::keyClick(cases->Table(), Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_FALSE(cases->View().IsActiveCurrentCell());
    EXPECT_EQ(window_->StatusPane(0)->text().toStdString(), caseOne);

    // The self weight's loads, which the program calculates.
    ClickCell(cases, hr, hc + 3);
    const int grids[] = {96, 97};
    CGridViewWidget* weight = nullptr;
    for (int t = 0; t < 2 && !weight; ++t)
        if (Loads().GetLoadRowCount(grids[t], 1) > 0) {
            ClickTab(t);
            weight = Grid(9, grids[t]);
        }
    ASSERT_NE(weight, nullptr) << "the self weight case holds its loads";
    const int wr = weight->View().GetHeaderRowCount(), wc = weight->View().GetHeaderColCount();
    check(weight, {{wr, wc, &weightLoad}, {wr, wc + 2, &weightLoad}});

    // The live case given as moving loads is no deflection case.
    ClickCell(cases, hr + live - 1, hc + 2);
    if (Loads().loadCaseInfo.Get(live).liveLoadDeflectionCase == 'Y') ClickCell(cases, hr + live - 1, hc + 2);
    ASSERT_EQ(Loads().loadCaseInfo.Get(live).liveLoadDeflectionCase, 'N');
    ChooseCell(cases, hr + live - 1, hc + 1, 3);
    ASSERT_EQ(Loads().loadCaseInfo.Get(live).loadDefinition, 3);
    check(cases, {{hr + live - 1, hc + 2, &envelope}});
    ChooseCell(cases, hr + live - 1, hc + 1, 0);
    ASSERT_EQ(Loads().loadCaseInfo.Get(live).loadDefinition, 0);
    check(cases, {{hr + live - 1, hc + 2, nullptr}});

    // The self weight defined by the user on the General page: case 1's
    // definition takes a value, and its loads are the user's.
    ClickPage(0);
    CGridViewWidget* general = Grid(0, 0);
    ASSERT_NE(general, nullptr);
    ChooseCell(general, general->View().GetHeaderRowCount() + 20, general->View().GetHeaderColCount(), 1);
    ASSERT_EQ(Frame()->GetDataSets()->GetGeneralDataSet()->GetSelfWeightDefinition(), 1);
    ClickPage(9);
    cases = Grid(9, 9);
    ASSERT_NE(cases, nullptr);
    check(cases, {{hr, hc, &caseOne}, {hr, hc + 1, nullptr}});
    EXPECT_EQ(Loads().loadCount.Get(0, 1) + Loads().loadCount.Get(0, 7), 0);

    // The combinations: the code's description, the program's kinds.
    ClickPage(10);
    CGridViewWidget* ultimate = Grid(10, 105);
    ASSERT_NE(ultimate, nullptr);
    const int ur = ultimate->View().GetHeaderRowCount(), uc = ultimate->View().GetHeaderColCount();
    const std::string code = LoadStr(78882), program = LoadStr(78883);
    check(ultimate, {{ur, uc, &code}, {ur, uc + 1, nullptr}, {ur, uc + 3, nullptr}});
    ClickCell(ultimate, ur, uc);
    ClickButton(12842);
    // The new combination is the user's: its description takes a value.
    int added = 0;
    for (int r = 1; r <= Loads().combinationCount.Get(InLoadsDataSet::kUltimate); ++r)
        if (Loads().ultimateComboType.Get(r) == InLoadsDataSet::kUserComboType) added = r;
    ASSERT_GT(added, 0);
    check(ultimate, {{ur + added - 1, uc, nullptr}, {ur + (added == 1 ? 1 : 0), uc, &code}});
    auto* kinds = Page(10)->findChild<QTabWidget*>();
    ASSERT_NE(kinds, nullptr);
    for (int i = 0; i < kinds->count(); ++i)
        if (kinds->tabText(i) == "Deflection") {
            QTest::mouseClick(kinds->tabBar(), Qt::LeftButton, Qt::NoModifier, kinds->tabBar()->tabRect(i).center());
            QApplication::processEvents();
        }
    CGridViewWidget* deflection = Grid(10, 108);
    ASSERT_NE(deflection, nullptr);
    const int dr = deflection->View().GetHeaderRowCount(), dc = deflection->View().GetHeaderColCount();
    ASSERT_GT(deflection->View().RowTotal(), dr);
    check(deflection, {{dr, dc, &program}, {dr, dc + 2, nullptr}});
    Frame()->SetModifiedFlag(false);
}

// An Alternate LL case added on the Cases page: a moment/shear diagram's
// end points and its factors in the combinations are greyed and say why,
// and the factor typed for the Live Load case is the alternate case's.
TEST_F(LoadPagesPath, AnAlternateCasesGreyedCellsSayWhy) {
    NewThreeSpanFrame();
    ClickPage(9);
    CGridViewWidget* table = Grid(9, 9);
    ASSERT_NE(table, nullptr);
    const int liveCase = LiveCase();
    ASSERT_GT(liveCase, 0);
    const int alternate = Loads().numOfLoadCases + 1;
    const int hr = table->View().GetHeaderRowCount(), hc = table->View().GetHeaderColCount();
    ClickCell(table, hr + alternate - 2, hc + 3);
    ClickButton(CLoadCaseView::kAddLoadCase);
    ASSERT_EQ(Loads().numOfLoadCases, alternate);
    ChooseCell(table, hr + alternate - 1, hc, InLoadsDataSet::kAlternateLive);
    ASSERT_EQ(Loads().loadCaseInfo.Get(alternate).loadType, InLoadsDataSet::kAlternateLive);
    ChooseCell(table, hr + alternate - 1, hc + 1, 1);
    ASSERT_EQ(Loads().loadCaseInfo.Get(alternate).loadDefinition, 1);
    // The diagram of the first span: its first and last points' locations.
    const std::string ends = LoadStr(78881);
    bool seen = false;
    for (int tab : {5, 6}) {
        ClickTab(tab);
        for (int id : {102, 104}) {
            CGridViewWidget* g = Grid(9, id);
            if (!g || !g->isVisible()) continue;
            CGridBaseView& v = g->View();
            const int r0 = v.GetHeaderRowCount(), c0 = v.GetHeaderColCount();
            const int last = v.RowTotal() - 1;
            ASSERT_GT(last, r0) << id;
            SCOPED_TRACE(id);
            seen = true;
            EXPECT_EQ(v.DescribeCell(r0, c0, false).tip, ends);
            EXPECT_EQ(HoverCell(g, r0, c0), ends);
            EXPECT_EQ(HoverCell(g, last, c0), ends);
            EXPECT_EQ(v.DescribeCell(r0, c0 + 1, false).tip, "");
            if (last > r0 + 1) EXPECT_EQ(v.DescribeCell(r0 + 1, c0, false).tip, "");
        }
    }
    EXPECT_TRUE(seen) << "a diagram grid on the diagram tabs";

    // The ultimate combinations: the alternate case's column follows the
    // Live Load case's.
    ClickPage(10);
    CGridViewWidget* ultimate = Grid(10, 105);
    ASSERT_NE(ultimate, nullptr);
    const int ur = ultimate->View().GetHeaderRowCount(), uc = ultimate->View().GetHeaderColCount();
    // Fields: description, the two prestress factors, then a column a case.
    const int alternateCol = uc + 3 + alternate - 1, liveCol = uc + 3 + liveCase - 1;
    const std::string follows = LoadStr(78885);
    EXPECT_EQ(ultimate->View().DescribeCell(ur, alternateCol, false).tip, follows);
    EXPECT_EQ(HoverCell(ultimate, ur, alternateCol), follows);
    EXPECT_EQ(ultimate->View().DescribeCell(ur, liveCol, false).tip, "");
    TypeCell(ultimate, ur, liveCol, "1.7");
    EXPECT_FLOAT_EQ(Loads().ultimateComboFactor.Get(1, alternate + 2), 1.7f);
    EXPECT_EQ(ultimate->View().GetValueRowCol(ur, alternateCol), "1.7");
    Frame()->SetModifiedFlag(false);
}

}  // namespace loadpagespath_test

namespace loadpagespath_test {

// A frame given a left cantilever on its spans page, then a live load
// case by diagram: the diagram's span pane opens on the cantilever, span
// 0, and the span box of its dialog bar says so; the spin steps both to
// span 1 and back; a span typed below the cantilever is held at 0.
TEST_F(LoadPagesPath, WithALeftCantileverTheSpanBoxAndTheDiagramGridAgree) {
    NewThreeSpanFrame();
    ClickPage(1);
    CGridViewWidget* spansGrid = Grid(1, 1);
    ASSERT_NE(spansGrid, nullptr);
    ClickCell(spansGrid, spansGrid->View().GetHeaderRowCount(), 1);
    window_->OnCommand(CSpanView::kLeftCantilever);
    QApplication::processEvents();
    ASSERT_EQ(Frame()->GetDataSets()->GetSpansDataSet()->leftCantilever, 1);

    ClickPage(9);
    CGridViewWidget* table = Grid(9, 9);
    ASSERT_NE(table, nullptr);
    const int live = LiveCase();
    ASSERT_GT(live, 0);
    const int hr = table->View().GetHeaderRowCount(), hc = table->View().GetHeaderColCount();
    ChooseCell(table, hr + live - 1, hc + 1, 1);
    ASSERT_EQ(Loads().loadCaseInfo.Get(live).loadDefinition, 1);
    ClickTab(6);
    CGridViewWidget* pane = qobject_cast<CGridViewWidget*>(LoadTabs()->currentWidget());
    ASSERT_NE(pane, nullptr);
    ASSERT_EQ(pane->View().GetGridId(), 102);
    QToolBar* bar = window_->ChildDialogBar();
    ASSERT_NE(bar, nullptr);
    auto* box = bar->findChild<QLineEdit*>("955");
    ASSERT_NE(box, nullptr);
    auto agree = [&](int span) {
        QApplication::processEvents();
        EXPECT_EQ(Loads().diagramSpan, span);
        EXPECT_EQ(box->text().toStdString(), std::to_string(span));
        EXPECT_EQ(pane->View().GetValueRowCol(0, 0), "Span " + std::to_string(span));
    };
    {
        SCOPED_TRACE("opened");
        agree(0);
    }
    ShotOf(Page(9), "load_diagram_span_left_cantilever");
    auto* spin = bar->findChild<QSpinBox*>("918");
    ASSERT_NE(spin, nullptr);
    spin->setValue(1);
    {
        SCOPED_TRACE("spun up");
        agree(1);
    }
    spin->setValue(-1);
    {
        SCOPED_TRACE("spun down");
        agree(0);
    }
    box->setText("-3");
    QTest::keyClick(box, Qt::Key_Return);
    {
        SCOPED_TRACE("typed below the cantilever");
        agree(0);
    }
}

// Loads > Cases of a new frame opens on the first listed tab that holds
// loads of the case shown (case 1): the line, panel, area, point and
// moment tabs in that order; it opened on the empty panel tab while the
// case's loads were on another.
TEST_F(LoadPagesPath, TheCasesPageOpensOnTheFirstTabThatHoldsTheCasesLoads) {
    NewThreeSpanFrame();
    const int grids[] = {96, 97, 98, 99, 100};
    int expected = -1;
    for (int tab = 0; tab < 5 && expected < 0; ++tab)
        if (Loads().GetLoadRowCount(grids[tab], 1) > 0) expected = tab;
    ASSERT_GE(expected, 0) << "case 1 of a new frame holds loads";
    ClickPage(9);
    QTabWidget* tabs = LoadTabs();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->currentIndex(), expected) << TabText(tabs->currentIndex());
    auto* pane = qobject_cast<CGridViewWidget*>(tabs->currentWidget());
    ASSERT_NE(pane, nullptr);
    EXPECT_GT(pane->View().RowTotal(), pane->View().GetHeaderRowCount()) << "the tab shown holds the case's loads";
    ShotOf(Page(9), "load_cases_opened");
    Frame()->SetModifiedFlag(false);
}

}  // namespace loadpagespath_test
