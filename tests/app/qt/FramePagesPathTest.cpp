// The pages of a new frame in the window, as a newcomer goes through them:
// each page shows what it holds (the General page's rows, the header
// pictures and their column names, the tab captions), refused input says
// why and never stays on screen, the span commands keep the grid and the
// tree whole, Check Logic's messages stay in their docked view, the window
// keeps its layout and says in its title when the frame is changed, and
// the commands that cannot run say why. Opening never loses the open
// frame. Screenshots go to the build folder's "screenshots/".
#include <QApplication>
#include <QDockWidget>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTableView>
#include <QTextBlock>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "app/qt/MainWindow.h"
#include "app/qt/MessageViewWidget.h"
#include "app/qt/PanelTree.h"
#include "output/OutputTreeDoc.h"
#include "tests/app/qt/FileDialogAnswer.h"
#include "document/DruxRegistry.h"
#include "document/ErrorList.h"
#include "document/GridDataItem.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "foundation/MyUtil.h"
#include "grid/SpanView.h"
#include "grid/qt/GridWidget.h"
#include "input/geometry/InSpansDataSet.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"
#include "tests/app/qt/WindowSession.h"
#include "tests/grid/qt/GridHeadings.h"
#include "ui/ValueInputDialogs.h"
#include "ui/qt/ChildFrames.h"
#include "ui/qt/DialogWidget.h"
#include "ui/qt/InputTree.h"

namespace frame_pages_path_test {

class FramePagesPath : public WindowSession {
protected:
    // A new flat plate of four 8 m spans, made with File > New > Frame,
    // prestressed when asked.
    CFrameDoc* NewPlate(bool prestressed = false) {
        EXPECT_TRUE(TheApp().InitInstance({}));
        QApplication::processEvents();
        CDialogWidget::SetShownHook([prestressed](CDialogWidget& w) {
            TypeFlatPlate(w, prestressed);
            Type(w, CNewFrameDialog::kSpans, "4");
            QTest::mouseClick(w.findChild<QPushButton*>("1"), Qt::LeftButton);
            if (w.isVisible()) QTest::mouseClick(w.findChild<QPushButton*>("2"), Qt::LeftButton);
        });
        window_->CommandAction(12771)->trigger();
        CDialogWidget::SetShownHook(nullptr);
        QApplication::processEvents();
        return Frame();
    }
    // The window shown, and the frame OK makes of the New Frame dialog as
    // it opens, then Tools > Check Logic on it.
    CFrameDoc* NewFrameAsTheDialogOpensChecked() {
        window_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        EXPECT_TRUE(TheApp().InitInstance({}));
        QApplication::processEvents();
        CDialogWidget::SetShownHook(
            [](CDialogWidget& w) { QTest::mouseClick(w.findChild<QPushButton*>("1"), Qt::LeftButton); });
        window_->CommandAction(12771)->trigger();
        CDialogWidget::SetShownHook(nullptr);
        QApplication::processEvents();
        if (!Frame()) return nullptr;
        window_->CommandAction(12777)->trigger();  // Tools > Check Logic
        QApplication::processEvents();
        return Frame();
    }
    InputTree* Tree() const { return qobject_cast<InputTree*>(window_->PanelTreeAt(0, 0)); }
    // A page opened from the input tree: its node selected and Enter.
    CBaseChildFrame* OpenPage(int viewId) {
        InputTree* tree = Tree();
        if (!tree) return nullptr;
        const int node = tree->FindItemByViewId(viewId);
        if (node < 0) return nullptr;
        tree->setFocus(Qt::OtherFocusReason);
        tree->SelectItem(node);
        QTest::keyClick(tree, Qt::Key_Return);
        QApplication::processEvents();
        return GetMainFrame()->GetChildFrame(viewId);
    }
    static CGridViewWidget* GridOf(CBaseChildFrame* page) {
        return page ? qobject_cast<CGridViewWidget*>(page->GetMainView()) : nullptr;
    }
    // The text the table shows in a body cell.
    static std::string Shown(CGridViewWidget* grid, int row, int col) {
        return grid->Table()->model()->data(grid->BodyIndex(row, col)).toString().toStdString();
    }
};

// The General page lists the frame's general data, row by row, as its
// grid describes them.
TEST_F(FramePagesPath, TheGeneralPageShowsEveryRowOfItsGrid) {
    ASSERT_NE(NewPlate(), nullptr) << plat::DefaultHeadlessUi().LastMessage();
    CBaseChildFrame* page = OpenPage(0);
    CGridViewWidget* grid = GridOf(page);
    ASSERT_NE(grid, nullptr);
    CGridBaseView& v = grid->View();
    const int rows = v.RowTotal() - v.GetHeaderRowCount();
    // One row for each of the general data's 26 titles.
    EXPECT_EQ(rows, 26);
    EXPECT_EQ(grid->Table()->model()->rowCount(), rows);
    std::vector<std::string> titles;
    for (int r = v.GetHeaderRowCount(); r < v.RowTotal(); ++r) titles.push_back(v.GetValueRowCol(r, 0));
    ASSERT_FALSE(titles.empty());
    EXPECT_EQ(titles.front(), "Designer");
    EXPECT_EQ(titles[1], "Project Name");
    EXPECT_EQ(titles[4], "Design Code");
    EXPECT_EQ(titles.back(), "Eurocode Ultimate Load Combination Basis");
    // The rows are on screen: the table shows the grid's own texts.
    for (int r = v.GetHeaderRowCount(); r < v.RowTotal(); ++r)
        EXPECT_EQ(Shown(grid, r, 1), v.DescribeCell(r, 1, false).text) << r;
    Shot("general_page");
}

// The geometry pages show a picture over every column and name the column
// when the pointer rests on its header.
TEST_F(FramePagesPath, GeometryHeadersShowPicturesAndNameTheirColumns) {
    ASSERT_NE(NewPlate(), nullptr);
    for (int id : {2, 3, 4, 5}) {
        SCOPED_TRACE(id);
        CGridViewWidget* grid = GridOf(OpenPage(id));
        ASSERT_NE(grid, nullptr);
        CGridBaseView& v = grid->View();
        CGridDataItem* item = v.GetDataItem();
        ASSERT_NE(item, nullptr);
        const int bitmap = item->GetGridBitmapId(v.GetGridId());
        EXPECT_TRUE(plat::FileExists(testenv::SourceDir() + "/resources/bitmaps/" + std::to_string(bitmap) + ".xpm"))
            << bitmap;
        for (int col = v.GetHeaderColCount(); col < v.ColTotal(); ++col) {
            const std::string tip = v.DescribeCell(0, col, false).tip;
            EXPECT_FALSE(tip.empty()) << col;
            EXPECT_EQ(tip.find("#BMP"), std::string::npos) << tip;
        }
        // The picture row is drawn: not only the face colour.
        const QImage img = grid->grab().toImage();
        const QRect strip = grid->CellRect(0, v.GetHeaderColCount());
        int dark = 0;
        for (int y = strip.top(); y <= strip.bottom(); ++y)
            for (int x = strip.left(); x <= strip.right(); ++x)
                if (QColor(img.pixel(x, y)).lightness() < 100) ++dark;
        EXPECT_GT(dark, 5);
        Shot("header_pictures_" + std::to_string(id));
    }
}

// The tabs of the pages with tab windows carry their titles.
TEST_F(FramePagesPath, TabsShowTheirTitles) {
    // Prestressed: the Prestress page is open to prestressed frames only.
    ASSERT_NE(NewPlate(true), nullptr);
    struct Case {
        int page;
        const char* window;
        std::vector<std::string> tabs;
    };
    const Case cases[] = {
        {7, "CElementTab", {"Trapezoidal", "Circular"}},
        {8, "CStepsTabWnd", {"Vertical", "Horizontal"}},
        {16, "CPrestressTabWnd", {"Drape Locations", "Allowable Profiles", "Adopted Profiles", "Details",
                                  "Jacking Sequence"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        CBaseChildFrame* page = OpenPage(c.page);
        ASSERT_NE(page, nullptr);
        auto* tabs = page->findChild<QTabWidget*>(c.window);
        ASSERT_NE(tabs, nullptr);
        std::vector<std::string> shown;
        for (int i = 0; i < tabs->count(); ++i) shown.push_back(tabs->tabText(i).toStdString());
        EXPECT_EQ(shown, c.tabs);
        Shot(std::string("tabs_") + c.window);
        // No heading of any tab's grid is clipped.
        for (int i = 0; i < tabs->count(); ++i) {
            SCOPED_TRACE(shown[static_cast<size_t>(i)]);
            tabs->setCurrentIndex(i);
            QApplication::processEvents();
            gridheadings::ExpectHeadingsWhole(page);
        }
    }
    CBaseChildFrame* loads = OpenPage(9);
    ASSERT_NE(loads, nullptr);
    auto* tabs = loads->findChild<QTabWidget*>("CLoadsTabWnd");
    ASSERT_NE(tabs, nullptr);
    ASSERT_GT(tabs->count(), 0);
    for (int i = 0; i < tabs->count(); ++i) {
        // A title in words, not the name of a class ("CLoadCaseLineView").
        const std::string t = tabs->tabText(i).toStdString();
        EXPECT_FALSE(t.empty());
        EXPECT_FALSE(t.size() > 1 && t[0] == 'C' && std::isupper(static_cast<unsigned char>(t[1]))) << t;
        for (const char* part : {"View", "Wnd", "Tab"}) EXPECT_EQ(t.find(part), std::string::npos) << t;
    }
}

// A refused span length: the reason in the status bar and the cell's
// tooltip, the old value in the data; after the user goes to another page
// and comes back, the grid shows the stored value.
TEST_F(FramePagesPath, ARefusedSpanLengthSaysWhyAndTheGridShowsTheData) {
    CFrameDoc* doc = NewPlate();
    ASSERT_NE(doc, nullptr);
    InSpansDataSet& spans = *doc->GetDataSets()->GetSpansDataSet();
    for (const char* typed : {"-8000", "abc", "0"}) {
        SCOPED_TRACE(typed);
        CGridViewWidget* grid = GridOf(OpenPage(1));
        ASSERT_NE(grid, nullptr);
        CGridBaseView& v = grid->View();
        const int row = v.GetHeaderRowCount() + 2;  // span 2
        int col = -1;
        for (int c = v.GetHeaderColCount(); c < v.ColTotal() && col < 0; ++c)
            if (v.GetValueRowCol(row, c) == "8000") col = c;
        ASSERT_GE(col, 0);
        QTest::mouseClick(grid->Table()->viewport(), Qt::LeftButton, {},
                          grid->Table()->visualRect(grid->BodyIndex(row, col)).center());
        QTest::keyClicks(grid->Table(), typed);
        ASSERT_NE(grid->Editor(), nullptr);
        QTest::keyClick(grid->Editor(), Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_TRUE(v.HasInvalidCell());
        const std::string reason = v.GetRefusalText();
        EXPECT_NE(reason.find(typed), std::string::npos) << reason;
        EXPECT_EQ(window_->StatusPane(0)->text().toStdString(), reason);
        EXPECT_EQ(grid->Editor()->toolTip().toStdString(), reason);
        EXPECT_FLOAT_EQ(spans.spanLength.Get(2), 8000.0f);
        Shot(std::string("refused_span_") + typed);

        // Another page, and back.
        ASSERT_NE(OpenPage(0), nullptr);
        EXPECT_FALSE(v.HasInvalidCell());
        EXPECT_NE(window_->StatusPane(0)->text().toStdString().find("8000"), std::string::npos)
            << window_->StatusPane(0)->text().toStdString();
        ASSERT_EQ(GridOf(OpenPage(1)), grid);
        EXPECT_EQ(Shown(grid, row, col), "8000");
        EXPECT_FLOAT_EQ(spans.spanLength.Get(2), 8000.0f);
    }
}

// The input tree's highlight follows the page in front, however the page
// came there: opened from the tree, or brought back by a click on its
// window (as the Window menu does).
TEST_F(FramePagesPath, TheTreesHighlightFollowsThePageInFront) {
    ASSERT_NE(NewPlate(), nullptr);
    InputTree* tree = Tree();
    ASSERT_NE(tree, nullptr);
    CBaseChildFrame* spans = OpenPage(1);
    CBaseChildFrame* columns = OpenPage(3);
    ASSERT_NE(spans, nullptr);
    ASSERT_NE(columns, nullptr);
    ASSERT_NE(GetMainFrame()->GetChildFrame(1), nullptr) << "the spans page stays open";
    EXPECT_EQ(tree->GetViewIdOf(tree->GetSelectedIndex()), 3);
    for (auto [page, viewId] : {std::pair{spans, 1}, std::pair{columns, 3}, std::pair{spans, 1}}) {
        SCOPED_TRACE(viewId);
        window_->MdiArea()->setActiveSubWindow(page);
        QApplication::processEvents();
        EXPECT_EQ(window_->MdiArea()->activeSubWindow(), page);
        EXPECT_EQ(tree->GetViewIdOf(tree->GetSelectedIndex()), viewId);
    }
}

// Add Span keeps the spans grid whole, the tree's pictures and the node
// the user is on.
TEST_F(FramePagesPath, AddSpanKeepsTheGridAndTheTree) {
    CFrameDoc* doc = NewPlate();
    ASSERT_NE(doc, nullptr);
    CBaseChildFrame* page = OpenPage(1);
    CGridViewWidget* grid = GridOf(page);
    ASSERT_NE(grid, nullptr);
    CGridBaseView& v = grid->View();
    InputTree* tree = Tree();
    ASSERT_NE(tree, nullptr);
    const int selected = tree->GetSelectedIndex();
    ASSERT_EQ(tree->GetViewIdOf(selected), 1);
    // On span 2: Add Span, one span.
    QTest::mouseClick(grid->Table()->viewport(), Qt::LeftButton, {},
                      grid->Table()->visualRect(grid->BodyIndex(v.GetHeaderRowCount() + 2, 1)).center());
    std::string caption;
    CDialogWidget::SetShownHook([&caption](CDialogWidget& w) {
        caption = w.windowTitle().toStdString();
        Type(w, CInputDlg::kEdit, "1");
        QTest::mouseClick(w.findChild<QPushButton*>("1"), Qt::LeftButton);
    });
    window_->OnCommand(CSpanView::kAddSpans);
    CDialogWidget::SetShownHook(nullptr);
    QApplication::processEvents();
    EXPECT_EQ(caption, LoadStr(76276));
    EXPECT_EQ(doc->GetDataSets()->GetSpansDataSet()->numOfSpans, 5);
    const int rows = v.RowTotal() - v.GetHeaderRowCount();
    EXPECT_EQ(rows, 7);  // LE, five spans, RE
    EXPECT_EQ(grid->Table()->model()->rowCount(), rows);
    EXPECT_EQ(v.GetValueRowCol(v.RowTotal() - 1, 0), "RE");
    EXPECT_EQ(v.GetValueRowCol(v.GetHeaderRowCount(), 0), "LE");
    EXPECT_EQ(grid->Table()->verticalHeader()->count(), rows);
    // The nodes keep a picture: the page's, or the one of a page whose new
    // cells are marked for input.
    for (int id : {1, 2, 3}) {
        SCOPED_TRACE(id);
        const QImage picture = Tree::ImagePixmap(tree->GetItemImageByViewId(id)).toImage();
        ASSERT_FALSE(picture.isNull());
        int drawn = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (qAlpha(picture.pixel(x, y)) > 0) ++drawn;
        EXPECT_GT(drawn, 20);
    }
    EXPECT_EQ(tree->GetViewIdOf(tree->GetSelectedIndex()), 1);
    Shot("add_span");
}

// Deleting spans on the spans page, rows chosen by dragging over their
// row headers as a user does: beside a left cantilever the rows from the
// cantilever to the right end cover every span, and the command is
// refused with the program's message, nothing asked and nothing lost;
// spans 1 to 3 go and leave one span with its cantilever.
TEST_F(FramePagesPath, DeletingSpansNeverEmptiesTheFrame) {
    CFrameDoc* doc = NewPlate();
    ASSERT_NE(doc, nullptr);
    InSpansDataSet& spans = *doc->GetDataSets()->GetSpansDataSet();
    ASSERT_EQ(spans.numOfSpans, 4);
    CGridViewWidget* grid = GridOf(OpenPage(1));
    ASSERT_NE(grid, nullptr);
    CGridBaseView& v = grid->View();
    const int hr = v.GetHeaderRowCount();
    QHeaderView* rows = grid->Table()->verticalHeader();
    auto rowHeader = [&](int viewRow) {
        const int section = viewRow - hr;
        return QPoint(rows->width() / 2, rows->sectionViewportPosition(section) + rows->sectionSize(section) / 2);
    };
    auto dragOverRows = [&](int from, int to) {
        QTest::mousePress(rows->viewport(), Qt::LeftButton, {}, rowHeader(from));
        for (int r = from; r <= to; ++r) QTest::mouseMove(rows->viewport(), rowHeader(r));
        QTest::mouseRelease(rows->viewport(), Qt::LeftButton, {}, rowHeader(to));
        QApplication::processEvents();
    };
    // The left end row, and the left cantilever.
    QTest::mouseClick(grid->Table()->viewport(), Qt::LeftButton, {},
                      grid->Table()->visualRect(grid->BodyIndex(hr, 1)).center());
    window_->OnCommand(CSpanView::kLeftCantilever);
    QApplication::processEvents();
    ASSERT_EQ(spans.leftCantilever, 1);
    ASSERT_EQ(v.GetValueRowCol(hr, 0), "LC");
    std::vector<std::string> asked;
    CDialogWidget::SetShownHook([&asked](CDialogWidget& w) {
        asked.push_back(w.windowTitle().toStdString());
        QTest::mouseClick(w.findChild<QPushButton*>("1"), Qt::LeftButton);
    });
    // LC to RE.
    dragOverRows(hr, v.LastRow());
    ASSERT_EQ(v.GetSelectedRanges().size(), 1u);
    EXPECT_EQ(v.GetSelectedRanges().front().top, hr);
    EXPECT_EQ(v.GetSelectedRanges().front().bottom, v.LastRow());
    plat::DefaultHeadlessUi().Reset();
    window_->OnCommand(CSpanView::kDeleteSpans);
    QApplication::processEvents();
    EXPECT_EQ(plat::DefaultHeadlessUi().LastMessage(), LoadStr(33406));
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(spans.numOfSpans, 4);
    EXPECT_EQ(spans.leftCantilever, 1);
    EXPECT_EQ(grid->Table()->model()->rowCount(), 6);  // LC, four spans, RE
    Shot("delete_every_span_refused");

    // Spans 1 to 3.
    dragOverRows(hr + 1, hr + 3);
    plat::DefaultHeadlessUi().Reset();
    window_->OnCommand(CSpanView::kDeleteSpans);
    CDialogWidget::SetShownHook(nullptr);
    QApplication::processEvents();
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(spans.numOfSpans, 1);
    EXPECT_EQ(spans.leftCantilever, 1);
    EXPECT_EQ(v.GetValueRowCol(hr, 0), "LC");
    EXPECT_EQ(v.GetValueRowCol(v.LastRow(), 0), "RE");
    EXPECT_EQ(grid->Table()->model()->rowCount(), 3);  // LC, one span, RE
    // The rows chosen are gone, and nothing else is shown chosen.
    EXPECT_TRUE(v.GetSelectedRanges().empty());
    Shot("delete_three_spans");
}

// A click on a page's node in the input tree brings that page forward,
// also when it is open behind another one or the click falls on the edge
// of the node's row, and the tree keeps the node of the page shown
// selected.
TEST_F(FramePagesPath, AClickOnATreeNodeShowsItsPageAlsoWhenItIsOpenBehindAnother) {
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    ASSERT_NE(NewPlate(), nullptr);
    InputTree* tree = Tree();
    ASSERT_NE(tree, nullptr);
    auto click = [&](int viewId, bool onTheEdge) {
        const int node = tree->FindItemByViewId(viewId);
        QTreeWidgetItem* item = tree->GetControlItem(node);
        if (!item) return;
        tree->scrollToItem(item);
        const QRect row = tree->visualItemRect(item);
        const QPoint at(row.center().x(), onTheEdge ? row.top() : row.center().y());
        ASSERT_EQ(tree->itemAt(at), item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    };
    int n = 0;
    for (int viewId : {1, 0, 2, 1, 0, 3, 0}) {
        SCOPED_TRACE(viewId);
        click(viewId, ++n > 3);
        CBaseChildFrame* page = GetMainFrame()->GetChildFrame(viewId);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(window_->MdiArea()->activeSubWindow(), page);
        EXPECT_EQ(tree->GetViewIdOf(tree->GetSelectedIndex()), viewId);
    }
}

// On a narrow screen, a General page narrower than its titles and values
// scrolls sideways to its values, which are right-aligned at the far end of
// their column.
TEST_F(FramePagesPath, TheGeneralPageScrollsToItsValuesOnANarrowScreen) {
    window_->resize(1000, 700);
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    ASSERT_NE(NewPlate(), nullptr);
    CBaseChildFrame* page = OpenPage(0);
    CGridViewWidget* grid = GridOf(page);
    ASSERT_NE(grid, nullptr);
    QApplication::processEvents();
    QTableView* table = grid->Table();
    // The page made narrower than its values' column, by a third.
    const int tooWide = table->viewport()->width() - table->horizontalHeader()->length() * 2 / 3;
    page->resize(page->width() - tooWide, page->height());
    QApplication::processEvents();
    ASSERT_GT(table->horizontalHeader()->length(), table->viewport()->width());
    QScrollBar* bar = table->horizontalScrollBar();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_GE(bar->maximum(), table->horizontalHeader()->length() - table->viewport()->width());
    bar->setValue(bar->maximum());
    QApplication::processEvents();
    // The end of the design code's value, where its text is, on screen.
    const QRect cell = table->visualRect(grid->BodyIndex(grid->View().GetHeaderRowCount() + 4, 2));
    EXPECT_LE(cell.right(), table->viewport()->width());
    EXPECT_GT(cell.right(), 0);
    Shot("general_page_narrow");
}

// Check Logic's messages: in the docked view under its own title, read
// only, still there after a page change; a double click opens the page of
// a message and selects its node in the tree. The frame is the one OK
// makes of the New Frame dialog as it opens ("General": five spans whose
// dimensions are still to be entered), which Check Logic finds faults in.
TEST_F(FramePagesPath, CheckLogicMessagesStayDockedAndLeadToTheirPage) {
    CFrameDoc* doc = NewFrameAsTheDialogOpensChecked();
    ASSERT_NE(doc, nullptr);
    QDockWidget* messages = window_->DockNode(89);
    ASSERT_NE(messages, nullptr);
    EXPECT_FALSE(messages->isHidden());
    EXPECT_TRUE(window_->isVisible());
    EXPECT_TRUE(messages->isVisible());
    EXPECT_EQ(messages->windowTitle().toStdString(), "Messages");
    auto* view = qobject_cast<CMessageViewWidget*>(messages->widget());
    ASSERT_NE(view, nullptr);
    QPlainTextEdit* edit = view->Edit();
    EXPECT_TRUE(edit->isReadOnly());
    FrameDataSets& sets = *doc->GetDataSets();
    ASSERT_GT(sets.GetErrorCount(), 0);
    const CError first = *sets.GetError(0);
    EXPECT_EQ(edit->document()->findBlockByNumber(0).text().toStdString(), first.GetText());

    // A page change leaves the messages where they are.
    ASSERT_NE(OpenPage(0), nullptr);
    EXPECT_TRUE(messages->isVisible());
    EXPECT_FALSE(messages->isFloating());
    const QRect dock(messages->mapTo(window_.get(), QPoint(0, 0)), messages->size());
    const QRect pages(window_->MdiArea()->mapTo(window_.get(), QPoint(0, 0)), window_->MdiArea()->size());
    EXPECT_FALSE(dock.intersects(pages));
    // Beside the page's own docked view, wide enough to read.
    EXPECT_GE(messages->width(), window_->width() / 3);
    EXPECT_EQ(edit->document()->findBlockByNumber(0).text().toStdString(), first.GetText());
    Shot("messages_after_page_change");

    // A double click on the first message.
    QTextCursor at(edit->document()->findBlockByNumber(0));
    edit->setTextCursor(at);
    QTest::mouseDClick(edit->viewport(), Qt::LeftButton, Qt::NoModifier, edit->cursorRect(at).center());
    QApplication::processEvents();
    const int primary = CDruxRegistry::GetPrimaryId(229, first.gridId);
    CBaseChildFrame* page = GetMainFrame()->GetChildFrame(primary);
    ASSERT_NE(page, nullptr) << first.gridId;
    EXPECT_EQ(window_->MdiArea()->activeSubWindow(), page);
    EXPECT_EQ(Tree()->GetViewIdOf(Tree()->GetSelectedIndex()), primary);
    EXPECT_TRUE(messages->isVisible());
    EXPECT_EQ(window_->StatusPane(0)->text().toStdString(), first.GetText());
    EXPECT_EQ(edit->textCursor().selectedText().toStdString(), first.GetText());
    Shot("message_opens_its_page");
}

// Check Logic's messages stay while the user opens pages, also pages whose
// opening checks the pages before them: the frame New Frame makes as its
// dialog opens has faults on the spans page, and opening the spans and
// columns pages (whose check of the general data finds nothing), or any
// later page (refused for the faults of the spans page), leaves every
// message and its line where Check Logic put them, the last line still
// leading to its page. Calculate lists its own findings in their
// place.
TEST_F(FramePagesPath, CheckLogicMessagesStayAsPagesOpenUntilCalculate) {
    CFrameDoc* doc = NewFrameAsTheDialogOpensChecked();
    ASSERT_NE(doc, nullptr);
    FrameDataSets& sets = *doc->GetDataSets();
    const int count = sets.GetErrorCount();
    ASSERT_GT(count, 0);
    const std::vector<std::string> listed = window_->GetMessageLines();
    ASSERT_GT(listed.size(), static_cast<size_t>(count - 1));
    EXPECT_EQ(listed[static_cast<size_t>(count - 1)], sets.GetError(count - 1)->GetText());

    for (int page : {1, 2, 1}) {
        ASSERT_NE(OpenPage(page), nullptr) << page;
        EXPECT_EQ(window_->GetMessageLines(), listed) << page;
        EXPECT_EQ(sets.GetErrorCount(), count) << page;
    }
    // Every other page of the input tree opened in turn, then the spans
    // page again: the messages are still those of Check Logic, also where
    // the page is refused for the faults of the spans page (which Check
    // Logic listed with the rest), and the message window stays in view.
    std::vector<int> pages;
    for (int i = 0; i < Tree()->GetItemCount(); ++i) {
        const int id = Tree()->GetViewIdOf(i);
        if (id > 0 && std::find(pages.begin(), pages.end(), id) == pages.end()) pages.push_back(id);
    }
    ASSERT_GE(pages.size(), 10u);
    pages.push_back(1);
    int refused = 0;
    for (int page : pages) {
        if (!OpenPage(page)) ++refused;
        EXPECT_EQ(window_->GetMessageLines(), listed) << page;
        EXPECT_EQ(sets.GetErrorCount(), count) << page;
        EXPECT_TRUE(window_->DockNode(89)->isVisible()) << page;
    }
    EXPECT_GT(refused, 0);
    // A message's line still leads to its page.
    auto* view = qobject_cast<CMessageViewWidget*>(window_->DockNode(89)->widget());
    ASSERT_NE(view, nullptr);
    QPlainTextEdit* edit = view->Edit();
    const CError last = *sets.GetError(0);
    QTextCursor at(edit->document()->findBlockByNumber(0));
    edit->setTextCursor(at);
    QTest::mouseDClick(edit->viewport(), Qt::LeftButton, Qt::NoModifier, edit->cursorRect(at).center());
    QApplication::processEvents();
    const int primary = CDruxRegistry::GetPrimaryId(229, last.gridId);
    ASSERT_NE(GetMainFrame()->GetChildFrame(primary), nullptr) << last.gridId;
    EXPECT_EQ(window_->MdiArea()->activeSubWindow(), GetMainFrame()->GetChildFrame(primary));

    // Calculate refuses the faulty input and says so in the last line.
    window_->OnCommand(33062);
    QApplication::processEvents();
    EXPECT_EQ(LastMessageLine(), LoadStr(84630));
    doc->SetModifiedFlag(false);
}

// The report's Errors and Warnings page checks the whole input again, as a
// save that writes the results file does: finding what the message window
// shows, the check leaves it, and the line that says how the run went
// stays under the run's messages (before, the window was emptied and given
// the input's messages alone).
TEST_F(FramePagesPath, CalculateMessagesStayWhenTheWarningsPageIsBuiltOrTheFrameSaved) {
    CFrameDoc* doc = NewPlate();
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    window_->OnCommand(33062);  // Report > Calculate
    QApplication::processEvents();
    const std::vector<std::string> said = window_->GetMessageLines();
    const std::string completed = LoadStr(84631);
    ASSERT_EQ(LastMessageLine().rfind(completed.substr(0, completed.find('%')), 0), 0u) << LastMessageLine();
    auto* tree = qobject_cast<PanelTree*>(window_->PanelTreeAt(0, 2));
    ASSERT_NE(tree, nullptr);
    const int warnings = doc->GetOutputTreeDoc()->FindItemByLabel(21726);
    ASSERT_GE(warnings, 0);
    tree->OnItemSelected(warnings);
    QApplication::processEvents();
    EXPECT_EQ(window_->GetMessageLines(), said);
    const std::string path = folder_ + "warnings.kpf";
    filedialoganswer::AnswerNextFileDialog(QString::fromStdString(path));
    window_->OnCommand(57604);  // File > Save As
    QApplication::processEvents();
    ASSERT_TRUE(plat::FileExists(path)) << plat::DefaultHeadlessUi().LastMessage();
    EXPECT_EQ(window_->GetMessageLines(), said);
}

// Calculate's messages stay as well, with the line that says how the run
// went. A new plate passes its input with a warning of a later page (no
// live load case for the deflections), which its run lists. The spans and
// columns pages are open, the columns page in front, when the frame is
// calculated; the user then looks at the results tree. When the focus then
// comes to the spans page (the user clicks into it, or the window is given
// the focus back as a window manager gives it when another window that took
// it closes, the run's progress window, and the spans page is the one in
// front), the input tree comes back to the front at the spans page; or the
// user clicks the input tree's tab. Either way the page's quiet check of the
// pages before it finds nothing and leaves every line of the run as it was.
TEST_F(FramePagesPath, CalculateMessagesStayWhenAPageTakesTheFocusOrTheInputTreeComesBack) {
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    ASSERT_NE(NewPlate(), nullptr) << plat::DefaultHeadlessUi().LastMessage();
    QTabWidget* tabs = window_->TreePanelTabs(0);
    ASSERT_NE(tabs, nullptr);
    auto clickTab = [tabs](int tab) {
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier, tabs->tabBar()->tabRect(tab).center());
        QApplication::processEvents();
    };
    const std::string completed = LoadStr(84631);
    enum class Then { spansPageClicked, windowActiveAgain, inputTabClicked };
    for (Then then : {Then::spansPageClicked, Then::windowActiveAgain, Then::inputTabClicked}) {
        SCOPED_TRACE(static_cast<int>(then));
        // Each case on a new frame: the pages' checks have listed its
        // messages before its first run.
        if (then != Then::spansPageClicked) {
            Frame()->SetModifiedFlag(false);
            NewFlatPlateByTheDialog(false);
            QApplication::processEvents();
        }
        CFrameDoc* doc = Frame();
        ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
        if (QApplication::activeWindow() != window_.get()) QApplication::setActiveWindow(window_.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        CGridViewWidget* spans = GridOf(OpenPage(1));
        ASSERT_NE(spans, nullptr);
        ASSERT_NE(OpenPage(2), nullptr);

        window_->OnCommand(33062);  // Report > Calculate
        QApplication::processEvents();
        const std::vector<std::string> said = window_->GetMessageLines();
        ASSERT_EQ(LastMessageLine().rfind(completed.substr(0, completed.find('%')), 0), 0u) << LastMessageLine();
        FrameDataSets& sets = *doc->GetDataSets();
        ASSERT_GT(sets.GetErrorCount(), 0);
        EXPECT_EQ(said.front(), sets.GetError(0)->GetText());
        clickTab(2);
        ASSERT_EQ(tabs->currentWidget(), window_->PanelTreeAt(0, 2));
        ASSERT_EQ(window_->GetMessageLines(), said);

        if (then == Then::spansPageClicked) {
            spans->Table()->setFocus(Qt::MouseFocusReason);
        } else if (then == Then::windowActiveAgain) {
            QWidget other;
            auto* cancel = new QPushButton("Cancel", &other);
            other.show();
            QApplication::setActiveWindow(&other);
            cancel->setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), cancel);
            // The spans page comes in front while the window is not the
            // active one: it has the focus once the window is again.
            spans->Table()->setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), cancel);
            other.close();
            QApplication::setActiveWindow(window_.get());
        } else {
            clickTab(0);
        }
        QApplication::processEvents();
        EXPECT_EQ(tabs->currentWidget(), window_->PanelTreeAt(0, 0));
        if (then != Then::inputTabClicked) {
            EXPECT_TRUE(spans->isAncestorOf(QApplication::focusWidget()));
            EXPECT_EQ(Tree()->GetViewIdOf(Tree()->GetSelectedIndex()), 1);
        }
        EXPECT_EQ(window_->GetMessageLines(), said);
        EXPECT_TRUE(doc->IsResultsValid());
    }
}

// The tree panel and the docked message view come back where and as large
// as the user left them, through the settings.
TEST_F(FramePagesPath, TheWindowKeepsItsLayoutAcrossARestart) {
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    CFrameDoc* doc = NewPlate();
    ASSERT_NE(doc, nullptr);
    window_->CommandAction(12777)->trigger();
    QApplication::processEvents();
    QDockWidget* tree = window_->TreePanel(0);
    QDockWidget* messages = window_->DockNode(89);
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(messages, nullptr);
    ASSERT_TRUE(tree->isVisible());
    ASSERT_TRUE(messages->isVisible());
    window_->resizeDocks({tree}, {333}, Qt::Horizontal);
    window_->resizeDocks({messages}, {222}, Qt::Vertical);
    QApplication::processEvents();
    const int treeWidth = tree->width(), messagesHeight = messages->height();
    const Qt::DockWidgetArea treeArea = window_->dockWidgetArea(tree);
    const Qt::DockWidgetArea messagesArea = window_->dockWidgetArea(messages);
    Shot("layout_before");

    // Quit and start again.
    doc->SetModifiedFlag(false);
    ASSERT_TRUE(window_->close());
    window_.reset();
    GetMainFrame()->Reset();
    window_ = std::make_unique<MainWindow>();
    window_->resize(1280, 900);
    window_->Install();
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    CFrameDoc* again = NewPlate();
    ASSERT_NE(again, nullptr);
    window_->CommandAction(12777)->trigger();
    QApplication::processEvents();
    tree = window_->TreePanel(0);
    messages = window_->DockNode(89);
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(messages, nullptr);
    EXPECT_TRUE(tree->isVisible());
    EXPECT_TRUE(messages->isVisible());
    EXPECT_EQ(window_->dockWidgetArea(tree), treeArea);
    EXPECT_EQ(window_->dockWidgetArea(messages), messagesArea);
    EXPECT_NEAR(tree->width(), treeWidth, 2);
    EXPECT_NEAR(messages->height(), messagesHeight, 2);
    Shot("layout_after");
}

// Every page with a tool bar of its own gets it, each button with a picture
// and a tip; the diagnostic log records no bar that failed.
TEST_F(FramePagesPath, EveryPageGetsItsToolBar) {
    CMyUtil::SetDumpFileFolderForTesting(folder_);
    CFrameDoc* doc = NewPlate(true);
    ASSERT_NE(doc, nullptr);
    for (int id : {1, 3, 4, 5, 6, 8, 16}) {
        SCOPED_TRACE(id);
        ASSERT_NE(OpenPage(id), nullptr);
        QToolBar* bar = nullptr;
        for (QToolBar* b : window_->findChildren<QToolBar*>())
            if (b->objectName().startsWith("ChildToolBar")) bar = b;
        ASSERT_NE(bar, nullptr);
        int buttons = 0;
        for (QAction* a : bar->actions()) {
            if (a->isSeparator()) continue;
            ++buttons;
            EXPECT_FALSE(a->icon().isNull()) << a->data().toInt();
            EXPECT_FALSE(a->text().isEmpty()) << a->data().toInt();
        }
        EXPECT_GT(buttons, 0);
    }
    Shot("page_tool_bar");
    std::string log;
    plat::ReadFileText(CMyUtil::GetDumpFilePath(), log);
    EXPECT_EQ(log.find("Failed to create toolbar"), std::string::npos) << log;
    CMyUtil::SetDumpFileFolderForTesting("");
}

// The main window shows the program's own picture, at every size the
// desktop asks for.
TEST_F(FramePagesPath, TheWindowShowsTheProgramsOwnIcon) {
    const QIcon own = MainWindow::ProgramIcon();
    ASSERT_FALSE(own.isNull());
    for (int size : {16, 32, 48, 256}) {
        SCOPED_TRACE(size);
        const QImage a = own.pixmap(size, size).toImage();
        const QImage b = window_->windowIcon().pixmap(size, size).toImage();
        ASSERT_FALSE(a.isNull());
        EXPECT_EQ(a, b);
    }
}

// The window's title says when the frame has changes not saved.
TEST_F(FramePagesPath, TheTitleMarksAChangedFrame) {
    CFrameDoc* doc = NewPlate();
    ASSERT_NE(doc, nullptr);
    doc->SetModifiedFlag(false);
    window_->UpdateEditMenu();
    QApplication::processEvents();
    const std::string clean = window_->windowTitle().toStdString();
    EXPECT_EQ(clean.find('*'), std::string::npos) << clean;
    doc->SetModifiedFlag(true);
    window_->UpdateEditMenu();
    QApplication::processEvents();
    const std::string changed = window_->windowTitle().toStdString();
    const std::string name = doc->GetTitle();
    EXPECT_NE(changed.find(name + " *"), std::string::npos) << changed;
    EXPECT_EQ(clean.find(name + " *"), std::string::npos) << clean;
}

// Without a document the commands on one are off, and their tip says why.
TEST_F(FramePagesPath, CommandsThatCannotRunSayWhy) {
    ASSERT_TRUE(TheApp().InitInstance({}));
    QApplication::processEvents();
    window_->UpdateEditMenu();
    for (int id : {57602, 57603, 57604, 12777}) {
        SCOPED_TRACE(id);
        QAction* a = window_->CommandAction(id);
        ASSERT_NE(a, nullptr);
        EXPECT_FALSE(a->isEnabled());
        EXPECT_NE(a->statusTip().toStdString().find(LoadStr(76321)), std::string::npos) << a->statusTip().toStdString();
    }
    ASSERT_NE(NewPlate(), nullptr);
    window_->UpdateEditMenu();
    for (int id : {57602, 57603, 57604, 12777}) EXPECT_TRUE(window_->CommandAction(id)->isEnabled()) << id;
}

// A damaged file or a cancelled New Frame leaves the open frame open.
TEST_F(FramePagesPath, OpeningNeverLosesTheOpenFrameFirst) {
    CFrameDoc* doc = NewPlate();
    ASSERT_NE(doc, nullptr);
    // The frame's windows, which stay as they are.
    const QList<QMdiSubWindow*> windows = window_->MdiArea()->subWindowList();
    ASSERT_FALSE(windows.isEmpty());
    const std::string damaged = folder_ + "damaged.kpf";
    const char bytes[] = "not a frame";
    plat::WriteFileAtomic(damaged, bytes, sizeof bytes);
    // Not saved first: the frame stays as it is.
    plat::DefaultHeadlessUi().answers = {plat::IdNo};
    TheApp().OpenDocumentFile(damaged);
    QApplication::processEvents();
    EXPECT_EQ(Frame(), doc);
    EXPECT_FALSE(plat::DefaultHeadlessUi().messages.empty());
    EXPECT_EQ(window_->MdiArea()->subWindowList(), windows) << "after the damaged file";

    CDialogWidget::SetShownHook(
        [](CDialogWidget& w) { QTest::mouseClick(w.findChild<QPushButton*>("2"), Qt::LeftButton); });
    window_->CommandAction(12771)->trigger();
    CDialogWidget::SetShownHook(nullptr);
    QApplication::processEvents();
    EXPECT_EQ(Frame(), doc);
    EXPECT_EQ(window_->MdiArea()->subWindowList(), windows) << "after the cancelled New Frame";
}

}  // namespace frame_pages_path_test

namespace frame_pages_path_test {

// File > New > Frame and File > Open from every input page in turn, the
// page open and shown, its grid's current row changed just before: the
// calls the page's windows deferred run after the frame they showed is
// gone, and find nothing of it.
TEST_F(FramePagesPath, ReplacingTheFrameFromEveryPageKeepsTheProgramRunning) {
    CFrameDoc* doc = NewPlate(true);
    ASSERT_NE(doc, nullptr);
    const std::string saved = folder_ + "Documents/replaced.kpf";
    plat::CreateFolders(folder_ + "Documents/");
    ASSERT_TRUE(doc->OnSaveDocument(saved)) << plat::DefaultHeadlessUi().LastMessage();
    std::vector<int> pages;
    for (int i = 0; i < Tree()->GetItemCount(); ++i) {
        const int id = Tree()->GetViewIdOf(i);
        if (id > 0 && std::find(pages.begin(), pages.end(), id) == pages.end()) pages.push_back(id);
    }
    ASSERT_GE(pages.size(), 10u);
    int opened = 0;
    for (int id : pages) {
        for (bool byOpen : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "page " << id << (byOpen ? ", File > Open" : ", New Frame"));
            CBaseChildFrame* page = OpenPage(id);
            if (!page) continue;  // a node without a page of its own for this frame
            ++opened;
            // A row changed and a resize: the panes and views defer their
            // rebuild to the event loop.
            if (CGridViewWidget* grid = GridOf(page)) {
                const int hr = grid->View().GetHeaderRowCount(), hc = grid->View().GetHeaderColCount();
                grid->Table()->setCurrentIndex(grid->BodyIndex(hr + 1, hc));
            }
            page->resize(page->size() + QSize(7, 5));
            CFrameDoc* before = Frame();
            doc->SetModifiedFlag(true);
            plat::DefaultHeadlessUi().answers = {plat::IdNo};  // "Save changes": No
            if (byOpen) {
                TheApp().OpenDocumentFile(saved);
            } else {
                CDialogWidget::SetShownHook([](CDialogWidget& w) {
                    TypeFlatPlate(w, true);
                    Type(w, CNewFrameDialog::kSpans, "3");
                    QTest::mouseClick(w.findChild<QPushButton*>("1"), Qt::LeftButton);
                    if (w.isVisible()) QTest::mouseClick(w.findChild<QPushButton*>("2"), Qt::LeftButton);
                });
                window_->CommandAction(12771)->trigger();
                CDialogWidget::SetShownHook(nullptr);
            }
            for (int k = 0; k < 4; ++k) QApplication::processEvents();
            doc = Frame();
            ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
            EXPECT_NE(doc, before);
            // The new frame's pages open as they did.
            ASSERT_NE(OpenPage(id), nullptr);
            QApplication::processEvents();
        }
    }
    EXPECT_GE(opened, 20);
}

}  // namespace frame_pages_path_test
