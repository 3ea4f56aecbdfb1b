// The reinforcement pattern dialogs in the window: a rectangle, a circle
// and a quadrant circle drawn in a new cross section, each selected by a
// click in the editor and reinforced through "Add/Change Reinforcement" on
// the editor's tool bar, its dialog filled in with the mouse and keys. Each
// dialog fits a 1280 x 800 screen; its screenshot and the editor's with the
// bars go to the build folder's "screenshots/".
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>
#include <QDir>
#include <QListWidget>
#include <QScreen>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/DruxApp.h"
#include "app/MainFrame.h"
#include "platform/Ports.h"
#include "tests/app/qt/PagePathSession.h"
#include "ui/ReinPatternDialogs.h"
#include "ui/XSectionPropertyPages.h"
#include "ui/qt/InputTree.h"
#include "xsection/documents/XSectionDoc.h"
#include "xsection/geometry/ReinFormulas.h"
#include "xsection/qt/XSectionViewWidget.h"

namespace xspattern_window_test {

class XSectionPatternWindow : public PagePathSession {
protected:
    CXSectionDoc* Section() const { return dynamic_cast<CXSectionDoc*>(GetMainFrame()->GetCurrentDoc(230)); }
    CXSectionViewWidget* Editor() const { return window_->findChild<CXSectionViewWidget*>(); }
    void OpenEditor() {
        auto* tree = qobject_cast<InputTree*>(window_->PanelTreeAt(2, 0));
        ASSERT_NE(tree, nullptr);
        const int i = tree->FindItemByViewId(42);
        ASSERT_GE(i, 0);
        QTreeWidgetItem* item = tree->GetControlItem(i);
        ASSERT_NE(item, nullptr);
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(item).center());
        QApplication::processEvents();
        ASSERT_NE(Editor(), nullptr);
    }
    // A click in the editor on the model point (the new section's zoom 0.5,
    // no scroll: pixel = model / 2).
    void ClickModel(float x, float y) {
        QWidget* viewport = Editor()->Canvas()->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(int(x / 2), int(y / 2)));
        QApplication::processEvents();
    }
    // The pattern dialog: its screenshot, its size against the 1280 x 800
    // screen, the bar size chosen by its name, the pattern's row clicked
    // and the fields typed.
    void Fill(CDialogWidget& w, const std::string& shot, const char* size, int patternRow,
              const std::vector<std::pair<int, const char*>>& typed) {
        QApplication::processEvents();
        EXPECT_LE(w.frameGeometry().width(), 1280);
        EXPECT_LE(w.frameGeometry().height(), 800);
        auto* sizes = w.findChild<QComboBox*>(QString::number(reindlg::kLevel3));
        ASSERT_NE(sizes, nullptr);
        const int row = sizes->findText(size, Qt::MatchStartsWith);
        ASSERT_GE(row, 0) << size;
        sizes->setCurrentIndex(row);
        emit sizes->activated(row);
        auto* list = w.findChild<QListWidget*>(QString::number(reindlg::kPatternList));
        ASSERT_NE(list, nullptr);
        ASSERT_GT(list->count(), patternRow);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(list->item(patternRow)).center());
        QApplication::processEvents();
        for (const auto& [id, text] : typed) Type(w, id, text);
        QApplication::processEvents();
        QDir().mkpath(DRUX_BINARY_DIR "/screenshots");
        w.grab().save(QString::fromStdString(std::string(DRUX_BINARY_DIR "/screenshots/") + shot + ".png"));
    }
};

using namespace reindlg;

// A 400 x 600 rectangle at (0, 0), 4 N20 at 40 cover: centres 40 + 20 / 2
// = 50 in from the faces, (50, 50), (350, 550), (50, 550), (350, 50); a
// circle of diameter 500 at (600, 0), 8 N24 at 50 cover on the radius 250
// - 50 - 12 = 188 about (850, 250); a quadrant circle of radius 500 at
// (0, 800), its arc upper left, with the arc pattern of 3 N16 and 2 per
// side at 40 cover.
TEST_F(XSectionPatternWindow, EachPatternDialogOpensAndPlacesItsBars) {
    ASSERT_TRUE(Start());
    window_->OnCommand(12772);  // File > New > Cross Section
    QApplication::processEvents();
    CXSectionDoc* doc = Section();
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    OpenEditor();
    CShape2D* rect = doc->GetShapeList().AddShape(std::make_unique<CRecta>(1, 400.0f, 600.0f));
    auto circle0 = std::make_unique<CCircle>(1, 250.0f);
    circle0->MoveTo(600.0f, 0.0f);
    CShape2D* circle = doc->GetShapeList().AddShape(std::move(circle0));
    auto quad0 = std::make_unique<CQuadCircle>(1, 0, 500.0f);
    quad0->MoveTo(0.0f, 800.0f);
    CShape2D* quad = doc->GetShapeList().AddShape(std::move(quad0));
    Editor()->update();

    ClickModel(200, 300);
    ASSERT_TRUE(Editor()->Engine()->Editor().IsSelected(rect));
    WhenDialogShown([this](CDialogWidget& w) {
        Fill(w, "xsection_pattern_rectangle", "N20", 0,
             {{kRectCoverLeft, "40"}, {kRectCoverRight, "40"}, {kRectCoverTop, "40"}, {kRectCoverBottom, "40"}});
    });
    ClickButton(XSectionEditorView::kReinforcement);
    CDialogWidget::SetShownHook(nullptr);
    const std::vector<CReinforcement>& rs = doc->GetShapeList().GetReinforcement(rect);
    ASSERT_EQ(rs.size(), 1u) << plat::DefaultHeadlessUi().LastMessage();
    const double expected[4][2] = {{50, 50}, {350, 550}, {50, 550}, {350, 50}};
    ASSERT_EQ(rs[0].bars.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const CFPoint c = rein::BarCentre(rs[0].bars[i]);
        EXPECT_NEAR(c.x, expected[i][0], 1e-3);
        EXPECT_NEAR(c.y, expected[i][1], 1e-3);
    }

    ClickModel(850, 250);
    ASSERT_TRUE(Editor()->Engine()->Editor().IsSelected(circle));
    WhenDialogShown([this](CDialogWidget& w) {
        Fill(w, "xsection_pattern_circle", "N24", 0, {{kCircleCount, "8"}, {kCircleCover, "50"}});
    });
    ClickButton(XSectionEditorView::kReinforcement);
    CDialogWidget::SetShownHook(nullptr);
    const std::vector<CReinforcement>& cs = doc->GetShapeList().GetReinforcement(circle);
    ASSERT_EQ(cs.size(), 1u) << plat::DefaultHeadlessUi().LastMessage();
    ASSERT_EQ(cs[0].bars.size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        const CFPoint c = rein::BarCentre(cs[0].bars[i]);
        const double t = static_cast<double>(i) * 3.14159265358979 / 4.0;
        EXPECT_NEAR(c.x, 850.0 + 188.0 * std::sin(t), 1e-3);
        EXPECT_NEAR(c.y, 250.0 - 188.0 * std::cos(t), 1e-3);
    }

    ClickModel(300, 1100);
    ASSERT_TRUE(Editor()->Engine()->Editor().IsSelected(quad));
    WhenDialogShown([this](CDialogWidget& w) {
        Fill(w, "xsection_pattern_quadrant", "N16", 0,
             {{kQuadCoverSide1, "40"}, {kQuadCoverSide2, "40"}, {kQuadCoverArc, "40"}, {kQuadBarsArc, "3"}});
    });
    ClickButton(XSectionEditorView::kReinforcement);
    CDialogWidget::SetShownHook(nullptr);
    ASSERT_EQ(doc->GetShapeList().GetReinforcement(quad).size(), 1u) << plat::DefaultHeadlessUi().LastMessage();
    EXPECT_EQ(doc->GetShapeList().GetReinforcement(quad)[0].bars.size(), 4u);

    // The general bar page of the rectangle, looked at and cancelled.
    ClickModel(200, 300);
    WhenDialogShown([this](CDialogWidget& w) {
        Fill(w, "xsection_pattern_general_bar", "N20", 2, {});
        QTest::mouseClick(w.findChild<QPushButton*>("2"), Qt::LeftButton);
    });
    ClickButton(XSectionEditorView::kReinforcement);
    CDialogWidget::SetShownHook(nullptr);
    EXPECT_EQ(doc->GetShapeList().GetReinforcement(rect).size(), 1u);
    // The spacing pages of the rectangle and the quadrant circle, looked at
    // and cancelled.
    ClickModel(200, 300);
    WhenDialogShown([this](CDialogWidget& w) {
        Fill(w, "xsection_pattern_rectangle_spacing", "N20", 1, {{kRectSpTop, "150"}});
        QTest::mouseClick(w.findChild<QPushButton*>("2"), Qt::LeftButton);
    });
    ClickButton(XSectionEditorView::kReinforcement);
    CDialogWidget::SetShownHook(nullptr);
    ClickModel(300, 1100);
    WhenDialogShown([this](CDialogWidget& w) {
        Fill(w, "xsection_pattern_quadrant_spacing", "N16", 1, {{kQuadSpArc, "300"}});
        QTest::mouseClick(w.findChild<QPushButton*>("2"), Qt::LeftButton);
    });
    ClickButton(XSectionEditorView::kReinforcement);
    CDialogWidget::SetShownHook(nullptr);
    EXPECT_EQ(doc->GetShapeList().GetReinforcement(rect).size(), 1u);
    EXPECT_EQ(doc->GetShapeList().GetReinforcement(quad).size(), 1u);
    Editor()->update();
    Shot("xsection_patterns_editor");
}

// A reinforcement line laid from the editor's context menu on the common
// top face of three 300 x 200 rectangles side by side (x 0 to 900, y 0):
// the face runs from (900, 0) to (0, 0); 4 N16 at 40 cover and end covers
// 40 lie 48 below it at x = 852, 584, 316, 48.
TEST_F(XSectionPatternWindow, ALineOfBarsAlongTheOutlineFromTheContextMenu) {
    ASSERT_TRUE(Start());
    window_->OnCommand(12772);
    QApplication::processEvents();
    CXSectionDoc* doc = Section();
    ASSERT_NE(doc, nullptr);
    OpenEditor();
    for (float x : {0.0f, 300.0f, 600.0f}) {
        auto r = std::make_unique<CRecta>(1, 300.0f, 200.0f);
        r->MoveTo(x, 0.0f);
        doc->GetShapeList().AddShape(std::move(r));
    }
    WhenDialogShown([this](CDialogWidget& w) {
        Fill(w, "xsection_pattern_line", "N16", 0,
             {{kLineCover, "40"}, {kLineStartCover, "40"}, {kLineEndCover, "40"}, {kLineCount, "4"}});
    });
    // The context menu at pixel (225, 0): the model point (450, 0) on the face.
    QWidget* viewport = Editor()->Canvas()->viewport();
    bool chosen = false;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        for (QAction* a : menu->actions())
            if (a->objectName() == QString::number(XSectionEditorView::kLineReinforcement) && a->isEnabled()) {
                chosen = true;
                a->trigger();
            }
        menu->close();
    });
    const QPoint at(225, 0);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &event);
    QApplication::processEvents();
    CDialogWidget::SetShownHook(nullptr);
    ASSERT_TRUE(chosen);
    ASSERT_EQ(doc->GetShapeList().GetReinLines().size(), 1u) << plat::DefaultHeadlessUi().LastMessage();
    const CReinforcement& set = doc->GetShapeList().GetReinLines()[0].sets.at(0);
    ASSERT_EQ(set.bars.size(), 4u);
    const double xs[] = {852, 584, 316, 48};
    for (size_t i = 0; i < 4; ++i) {
        const CFPoint c = rein::BarCentre(set.bars[i]);
        EXPECT_NEAR(c.x, xs[i], 1e-3);
        EXPECT_NEAR(c.y, 48.0, 1e-3);
    }
    Editor()->update();
    Shot("xsection_line_bars_editor");
}

// Picking reinforcement with the mouse and changing it from the palette's
// list: a 400 x 600 rectangle at (100, 100) with two sets placed through
// the pattern dialog, A: 4 N20 at 40 cover, centres 40 + 10 = 50 in from
// the faces, (150, 150), (450, 650), (150, 650), (450, 150); B: 4 N16 at 80
// cover, 80 + 8 = 88 in, (188, 188), (412, 612), (188, 612), (412, 188). A
// click on a bar of A where the view draws it (model times the view's zoom,
// less its scroll) and a Shift+click on a bar of B pick both: the list
// page shows two rows. Row 0 clicked chooses A (drawn highlighted); the
// list's right-click menu "Modify" opens A's pattern dialog on its values,
// N24 chosen: A's corners 40 + 12 = 52 in from the faces, (152, 152),
// (448, 648), (152, 648), (448, 152), B as it was. Undo (the tool bar's
// button) puts A back as it was.
TEST_F(XSectionPatternWindow, BarsPickedInTheDrawingAreChangedFromTheList) {
    ASSERT_TRUE(Start());
    window_->resize(1280, 800);
    window_->OnCommand(12772);  // File > New > Cross Section
    QApplication::processEvents();
    CXSectionDoc* doc = Section();
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    OpenEditor();
    auto made = std::make_unique<CRecta>(1, 400.0f, 600.0f);
    made->MoveTo(100.0f, 100.0f);
    CShape2D* rect = doc->GetShapeList().AddShape(std::move(made));
    Editor()->update();
    const char* covers[2] = {"40", "80"};
    const char* sizes[2] = {"N20", "N16"};
    for (int k = 0; k < 2; ++k) {
        ClickModel(300, 400);
        ASSERT_TRUE(Editor()->Engine()->Editor().IsSelected(rect));
        const char* cover = covers[k];
        const char* size = sizes[k];
        WhenDialogShown([this, cover, size](CDialogWidget& w) {
            Fill(w, std::string("xsection_pick_pattern_") + size, size, 0,
                 {{kRectCoverLeft, cover}, {kRectCoverRight, cover}, {kRectCoverTop, cover}, {kRectCoverBottom, cover}});
        });
        ClickButton(XSectionEditorView::kReinforcement);
        CDialogWidget::SetShownHook(nullptr);
    }
    const std::vector<CReinforcement>& sets = doc->GetShapeList().GetReinforcement(rect);
    ASSERT_EQ(sets.size(), 2u) << plat::DefaultHeadlessUi().LastMessage();
    // The rectangle as the drawing holds it now (Undo puts a copy in its
    // place).
    auto expectCentres = [&](size_t set, const double (&xy)[4][2], double diameter) {
        ASSERT_EQ(doc->GetShapeList().GetCount(), 1);
        const CShape2D* now = doc->GetShapeList().GetAt(0);
        ASSERT_EQ(doc->GetShapeList().GetReinforcement(now).size(), 2u);
        const CReinforcement& s = doc->GetShapeList().GetReinforcement(now)[set];
        ASSERT_EQ(s.bars.size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            const CFPoint c = rein::BarCentre(s.bars[i]);
            EXPECT_NEAR(c.x, xy[i][0], 1e-3);
            EXPECT_NEAR(c.y, xy[i][1], 1e-3);
            CFRect box;
            s.bars[i].shape->GetBoundingRect(box);
            EXPECT_NEAR(std::fabs(box.maxX - box.minX), diameter, 1e-3);
        }
    };
    const double a20[4][2] = {{150, 150}, {450, 650}, {150, 650}, {450, 150}};
    const double b16[4][2] = {{188, 188}, {412, 612}, {188, 612}, {412, 188}};
    const double a24[4][2] = {{152, 152}, {448, 648}, {152, 648}, {448, 152}};
    expectCentres(0, a20, 20.0);
    expectCentres(1, b16, 16.0);

    // Where the view draws a model point.
    XSectionEditorView* view = Editor()->Engine();
    auto pixel = [view](double x, double y) {
        return QPoint(static_cast<int>(std::lround(x * view->GetZoom())) - view->GetScrollX(),
                      static_cast<int>(std::lround(y * view->GetZoom())) - view->GetScrollY());
    };
    QWidget* viewport = Editor()->Canvas()->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, pixel(450, 650));
    QApplication::processEvents();
    EXPECT_EQ(sets[0].selected, 1);
    EXPECT_TRUE(Editor()->Engine()->Editor().IsSelected(rect));
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, pixel(188, 612));
    QApplication::processEvents();
    EXPECT_EQ(sets[0].selected, 1);
    EXPECT_EQ(sets[1].selected, 1);
    EXPECT_FALSE(Editor()->Engine()->Editor().IsSelected(rect));

    auto* palette = window_->findChild<CXSectionPaletteWidget*>();
    ASSERT_NE(palette, nullptr);
    palette->RefreshPage();
    QApplication::processEvents();
    CXSectionPropertySheet* sheet = palette->Sheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(sheet->Sheet().GetActiveIndex(), CXSectionPropertySheet::kReinListPage);
    CDialogWidget* page = palette->PageWindow(sheet->Page(CXSectionPropertySheet::kReinListPage));
    ASSERT_NE(page, nullptr);
    auto* rows = qobject_cast<QListWidget*>(page->ControlWidget(kPageReinList));
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->count(), 2);
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier, rows->visualItemRect(rows->item(0)).center());
    QApplication::processEvents();
    EXPECT_TRUE(rows->item(0)->isSelected());
    EXPECT_FALSE(rows->item(1)->isSelected());
    EXPECT_EQ(sets[0].marked, 1);
    EXPECT_EQ(sets[1].marked, 0);
    Editor()->update();
    QApplication::processEvents();
    Shot("xsection_reinforcement_picked");

    // The list's menu: Modify, then N24 in the dialog and OK.
    std::string caption;
    WhenDialogShown([&caption](CDialogWidget& w) {
        QApplication::processEvents();
        caption = w.windowTitle().toStdString();
        auto* sizes = w.findChild<QComboBox*>(QString::number(reindlg::kLevel3));
        ASSERT_NE(sizes, nullptr);
        const int row = sizes->findText("N24", Qt::MatchStartsWith);
        ASSERT_GE(row, 0);
        sizes->setCurrentIndex(row);
        emit sizes->activated(row);
        QApplication::processEvents();
    });
    bool chosen = false;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        for (QAction* a : menu->actions())
            if (a->objectName() == QString::number(kPageReinModify) && a->isEnabled()) {
                chosen = true;
                a->trigger();
            }
        menu->close();
    });
    const QPoint at = rows->visualItemRect(rows->item(0)).center();
    emit rows->customContextMenuRequested(at);
    QApplication::processEvents();
    CDialogWidget::SetShownHook(nullptr);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(caption, "Modify Element Reinforcement");
    expectCentres(0, a24, 24.0);
    expectCentres(1, b16, 16.0);
    EXPECT_EQ(doc->GetShapeList().GetReinforcement(rect)[1].selected, 1);
    Editor()->update();
    QApplication::processEvents();
    Shot("xsection_reinforcement_modified");

    ClickButton(1223);  // Undo
    QApplication::processEvents();
    expectCentres(0, a20, 20.0);
    expectCentres(1, b16, 16.0);
    Editor()->update();
    QApplication::processEvents();
    Shot("xsection_reinforcement_undone");
}

}  // namespace xspattern_window_test
