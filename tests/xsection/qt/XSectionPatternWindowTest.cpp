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
#include <QPushButton>
#include <QTimer>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/DruxApp.h"
#include "app/MainFrame.h"
#include "platform/Ports.h"
#include "tests/xsection/StripSets.h"
#include "tests/xsection/qt/XSectionEditorWindowFixture.h"
#include "ui/MultiReinDialog.h"
#include "ui/ReinPatternDialogs.h"
#include "ui/XSectionPropertyPages.h"
#include "ui/qt/InputTree.h"
#include "xsection/documents/XSectionDoc.h"
#include "xsection/geometry/ReinFormulas.h"
#include "xsection/qt/XSectionViewWidget.h"

namespace xspattern_window_test {

class XSectionPatternWindow : public XSectionEditorWindowTest {
protected:
    // The rectangle page's four covers, each the same.
    static std::vector<std::pair<int, const char*>> RectCovers(const char* cover) {
        return {{reindlg::kRectCoverLeft, cover},
                {reindlg::kRectCoverRight, cover},
                {reindlg::kRectCoverTop, cover},
                {reindlg::kRectCoverBottom, cover}};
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
    CXSectionDoc* doc = nullptr;
    ASSERT_NO_FATAL_FAILURE(NewSectionInEditor(doc));
    CShape2D* rect = doc->GetShapeList().AddShape(std::make_unique<CRecta>(1, 400.0f, 600.0f));
    CShape2D* circle = stripsets::AddAt(doc->GetShapeList(), std::make_unique<CCircle>(1, 250.0f), 600.0f, 0.0f);
    CShape2D* quad = stripsets::AddAt(doc->GetShapeList(), std::make_unique<CQuadCircle>(1, 0, 500.0f), 0.0f, 800.0f);
    Editor()->update();

    ClickModel(200, 300);
    ASSERT_TRUE(Editor()->Engine()->Editor().IsSelected(rect));
    ReinforceThrough([this](CDialogWidget& w) {
        Fill(w, "xsection_pattern_rectangle", "N20", 0, RectCovers("40"));
    });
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
    ReinforceThrough([this](CDialogWidget& w) {
        Fill(w, "xsection_pattern_circle", "N24", 0, {{kCircleCount, "8"}, {kCircleCover, "50"}});
    });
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
    ReinforceThrough([this](CDialogWidget& w) {
        Fill(w, "xsection_pattern_quadrant", "N16", 0,
             {{kQuadCoverSide1, "40"}, {kQuadCoverSide2, "40"}, {kQuadCoverArc, "40"}, {kQuadBarsArc, "3"}});
    });
    ASSERT_EQ(doc->GetShapeList().GetReinforcement(quad).size(), 1u) << plat::DefaultHeadlessUi().LastMessage();
    EXPECT_EQ(doc->GetShapeList().GetReinforcement(quad)[0].bars.size(), 4u);

    // The general bar page of the rectangle, looked at and cancelled.
    ClickModel(200, 300);
    ReinforceThrough([this](CDialogWidget& w) {
        Fill(w, "xsection_pattern_general_bar", "N20", 2, {});
        QTest::mouseClick(w.findChild<QPushButton*>("2"), Qt::LeftButton);
    });
    EXPECT_EQ(doc->GetShapeList().GetReinforcement(rect).size(), 1u);
    // A bar alone has no direction: the general bar page's "Direction" is
    // off and its tip says why; a bundle of two turns it on.
    ClickModel(200, 300);
    bool offAlone = false, onBundled = false;
    std::string tip;
    ReinforceThrough([&](CDialogWidget& w) {
        Fill(w, "xsection_pattern_direction_off", "N20", 2, {});
        if (QLineEdit* direction = Edit(w, kOffsetDirection)) {
            offAlone = !direction->isEnabled();
            tip = direction->toolTip().toStdString();
            if (auto* bundle = w.findChild<QComboBox*>(QString::number(kLevel4))) {
                bundle->setCurrentIndex(1);
                emit bundle->activated(1);
                QApplication::processEvents();
                onBundled = direction->isEnabled() && direction->toolTip().isEmpty();
            }
        }
        QTest::mouseClick(w.findChild<QPushButton*>("2"), Qt::LeftButton);
    });
    EXPECT_TRUE(offAlone);
    EXPECT_EQ(tip, "Only a bundle of two or three bars has a direction: choose 2 or 3 in \"Number of bundled bars\".");
    EXPECT_TRUE(onBundled);
    // "Repeat Data": 45 typed into the left cover, then the button clicked:
    // every cover of the page shows 45.
    ClickModel(200, 300);
    std::vector<std::string> covers;
    std::string repeatTip;
    ReinforceThrough([&](CDialogWidget& w) {
        Fill(w, "xsection_pattern_repeat_data", "N20", 0, {});
        QLineEdit* left = Edit(w, kRectCoverLeft);
        auto* repeat = w.findChild<QPushButton*>(QString::number(kRepeatData));
        if (left && repeat) {
            repeatTip = repeat->toolTip().toStdString();
            if (QApplication::activeWindow() != &w) QApplication::setActiveWindow(&w);
            left->setFocus(Qt::OtherFocusReason);
            left->selectAll();
            QTest::keyClicks(left, "45");
            QTest::mouseClick(repeat, Qt::LeftButton);
            QApplication::processEvents();
            for (int id : {kRectCoverLeft, kRectCoverRight, kRectCoverTop, kRectCoverBottom})
                if (QLineEdit* e = Edit(w, id)) covers.push_back(e->text().toStdString());
        }
        QTest::mouseClick(w.findChild<QPushButton*>("2"), Qt::LeftButton);
    });
    EXPECT_EQ(repeatTip, "Repeat Data");
    ASSERT_EQ(covers.size(), 4u);
    for (const std::string& c : covers) EXPECT_EQ(std::stof(c), 45.0f) << c;
    EXPECT_EQ(doc->GetShapeList().GetReinforcement(rect).size(), 1u);
    // The spacing pages of the rectangle and the quadrant circle, looked at
    // and cancelled.
    ClickModel(200, 300);
    ReinforceThrough([this](CDialogWidget& w) {
        Fill(w, "xsection_pattern_rectangle_spacing", "N20", 1, {{kRectSpTop, "150"}});
        QTest::mouseClick(w.findChild<QPushButton*>("2"), Qt::LeftButton);
    });
    ClickModel(300, 1100);
    ReinforceThrough([this](CDialogWidget& w) {
        Fill(w, "xsection_pattern_quadrant_spacing", "N16", 1, {{kQuadSpArc, "300"}});
        QTest::mouseClick(w.findChild<QPushButton*>("2"), Qt::LeftButton);
    });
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
    CXSectionDoc* doc = nullptr;
    ASSERT_NO_FATAL_FAILURE(NewSectionInEditor(doc));
    for (float x : {0.0f, 300.0f, 600.0f})
        stripsets::AddAt(doc->GetShapeList(), std::make_unique<CRecta>(1, 300.0f, 200.0f), x, 0.0f);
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
    CXSectionDoc* doc = nullptr;
    ASSERT_NO_FATAL_FAILURE(NewSectionInEditor(doc));
    CShape2D* rect = stripsets::AddAt(doc->GetShapeList(), std::make_unique<CRecta>(1, 400.0f, 600.0f), 100.0f, 100.0f);
    Editor()->update();
    const char* covers[2] = {"40", "80"};
    const char* sizes[2] = {"N20", "N16"};
    for (int k = 0; k < 2; ++k) {
        ClickModel(300, 400);
        ASSERT_TRUE(Editor()->Engine()->Editor().IsSelected(rect));
        const char* cover = covers[k];
        const char* size = sizes[k];
        ReinforceThrough([this, cover, size](CDialogWidget& w) {
            Fill(w, std::string("xsection_pick_pattern_") + size, size, 0, RectCovers(cover));
        });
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

// A single bar dragged where the view draws it, then two rows of the
// palette's list changed together. The 400 x 600 rectangle at (100, 100)
// takes an N20 General Bar at the offsets (100, 200), centre (200, 300),
// and 4 N16 corner bars at 40 cover, centres 48 in from the faces. The bar
// pressed and dragged to the pixel of (260, 340): at the new section's zoom
// 0.5 that pixel reads back as the model point (260.5, 340.5) (the middle of
// its 2 mm step), where the bar's centre goes; its pattern's offsets become
// (160.5, 240.5), one step, which Undo takes back. Then both sets picked,
// both rows chosen and the page's Modify button: "Modify Multiple
// Reinforcement" on N20, N24 chosen: the corner bars 40 + 12 = 52 in, the
// bar where it was, every bar 24 mm across.
TEST_F(XSectionPatternWindow, ASingleBarDraggedAndTwoSetsModifiedTogether) {
    ASSERT_TRUE(Start());
    window_->resize(1280, 800);
    CXSectionDoc* doc = nullptr;
    ASSERT_NO_FATAL_FAILURE(NewSectionInEditor(doc));
    CShape2D* rect = stripsets::AddAt(doc->GetShapeList(), std::make_unique<CRecta>(1, 400.0f, 600.0f), 100.0f, 100.0f);
    Editor()->update();
    ClickModel(300, 600);
    ReinforceThrough([this](CDialogWidget& w) {
        Fill(w, "xsection_drag_general_bar", "N20", 2, {{kOffsetX, "100"}, {kOffsetY, "200"}});
    });
    ClickModel(300, 600);
    ReinforceThrough([this](CDialogWidget& w) {
        Fill(w, "xsection_drag_corners", "N16", 0, RectCovers("40"));
    });
    auto setsNow = [doc]() -> const std::vector<CReinforcement>& {
        return doc->GetShapeList().GetReinforcement(doc->GetShapeList().GetAt(0));
    };
    ASSERT_EQ(setsNow().size(), 2u) << plat::DefaultHeadlessUi().LastMessage();
    auto centre = [&](size_t set, size_t bar) { return rein::BarCentre(setsNow()[set].bars[bar]); };
    EXPECT_NEAR(centre(0, 0).x, 200.0, 1e-3);
    EXPECT_NEAR(centre(0, 0).y, 300.0, 1e-3);

    XSectionEditorView* view = Editor()->Engine();
    auto pixel = [view](double x, double y) {
        return QPoint(static_cast<int>(std::lround(x * view->GetZoom())) - view->GetScrollX(),
                      static_cast<int>(std::lround(y * view->GetZoom())) - view->GetScrollY());
    };
    QWidget* viewport = Editor()->Canvas()->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, pixel(200, 300));
    QTest::mouseMove(viewport, pixel(230, 320));
    QTest::mouseMove(viewport, pixel(260, 340));
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, pixel(260, 340));
    QApplication::processEvents();
    EXPECT_NEAR(centre(0, 0).x, 260.5, 1e-3);
    EXPECT_NEAR(centre(0, 0).y, 340.5, 1e-3);
    const rein::OffsetBarFields moved = rein::OffsetBarOf(*setsNow()[0].formula);
    EXPECT_NEAR(moved.x, 160.5, 1e-3);
    EXPECT_NEAR(moved.y, 240.5, 1e-3);
    EXPECT_EQ(doc->GetShapeList().GetAt(0)->GetOriginX(), 100.0f);
    Editor()->update();
    QApplication::processEvents();
    Shot("xsection_single_bar_dragged");
    ClickButton(1223);  // Undo
    QApplication::processEvents();
    EXPECT_NEAR(centre(0, 0).x, 200.0, 1e-3);
    EXPECT_NEAR(centre(0, 0).y, 300.0, 1e-3);

    // Both sets picked, both rows chosen, the Modify button.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, pixel(200, 300));
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, pixel(148, 148));
    QApplication::processEvents();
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
    for (int r = 0; r < 2; ++r)
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier, rows->visualItemRect(rows->item(r)).center());
    QApplication::processEvents();
    EXPECT_TRUE(rows->item(0)->isSelected());
    EXPECT_TRUE(rows->item(1)->isSelected());
    std::string caption;
    bool typeEnabled = true;
    WhenDialogShown([&](CDialogWidget& w) {
        QApplication::processEvents();
        caption = w.windowTitle().toStdString();
        auto* type = w.findChild<QComboBox*>(QString::number(CMultiReinDlg::kType));
        ASSERT_NE(type, nullptr);
        typeEnabled = type->isEnabled();
        auto* sizes = w.findChild<QComboBox*>(QString::number(CMultiReinDlg::kLevel3));
        ASSERT_NE(sizes, nullptr);
        const int row = sizes->findText("N24", Qt::MatchStartsWith);
        ASSERT_GE(row, 0);
        sizes->setCurrentIndex(row);
        emit sizes->activated(row);
        QApplication::processEvents();
        QDir().mkpath(DRUX_BINARY_DIR "/screenshots");
        w.grab().save(DRUX_BINARY_DIR "/screenshots/xsection_modify_multiple.png");
    });
    auto* modify = qobject_cast<QPushButton*>(page->ControlWidget(kPageReinModify));
    ASSERT_NE(modify, nullptr);
    ASSERT_TRUE(modify->isEnabled()) << modify->toolTip().toStdString();
    QTest::mouseClick(modify, Qt::LeftButton);
    QApplication::processEvents();
    CDialogWidget::SetShownHook(nullptr);
    EXPECT_EQ(caption, "Modify Multiple Reinforcement");
    EXPECT_FALSE(typeEnabled);
    ASSERT_EQ(setsNow().size(), 2u);
    EXPECT_NEAR(centre(0, 0).x, 200.0, 1e-3);
    EXPECT_NEAR(centre(0, 0).y, 300.0, 1e-3);
    const double corners[4][2] = {{152, 152}, {448, 648}, {152, 648}, {448, 152}};
    ASSERT_EQ(setsNow()[1].bars.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(centre(1, i).x, corners[i][0], 1e-3);
        EXPECT_NEAR(centre(1, i).y, corners[i][1], 1e-3);
    }
    for (size_t k = 0; k < 2; ++k)
        for (const ReinBar& b : setsNow()[k].bars) {
            CFRect box;
            b.shape->GetBoundingRect(box);
            EXPECT_NEAR(std::fabs(box.maxX - box.minX), 24.0, 1e-3);
        }
    (void)rect;
    Editor()->update();
    QApplication::processEvents();
    Shot("xsection_multiple_modified");
}

// "Convert to individual bars" in the window: the 400 x 600 rectangle at
// (0, 0) with 4 N20 corners at 40 cover (centres (50, 50), (350, 550), (50,
// 550), (350, 50)), added through the dialog, is the selection, so the
// tool bar's button splits it into four sets of one bar at those centres;
// then the button is off with its reason, Undo brings back the one set of
// four and Redo the four. The dialog's own box, ticked with the mouse on a
// circle's page (diameter 500 at (600, 0), 4 N24 at 50 cover on the radius
// 188 about (850, 250)), adds the circle's bars as four sets at once.
TEST_F(XSectionPatternWindow, ConvertToIndividualBarsFromTheToolBarAndTheDialog) {
    ASSERT_TRUE(Start());
    window_->resize(1280, 800);
    CXSectionDoc* doc = nullptr;
    ASSERT_NO_FATAL_FAILURE(NewSectionInEditor(doc));
    doc->GetShapeList().AddShape(std::make_unique<CRecta>(1, 400.0f, 600.0f));
    stripsets::AddAt(doc->GetShapeList(), std::make_unique<CCircle>(1, 250.0f), 600.0f, 0.0f);
    Editor()->update();
    auto setsOf = [this](int shape) -> std::vector<CReinforcement> {
        CXSectionShapeList& list = Section()->GetShapeList();
        return list.GetReinforcement(list.GetAt(shape));
    };

    ClickModel(200, 300);
    ReinforceThrough([this](CDialogWidget& w) {
        Fill(w, "xsection_convert_rectangle", "N20", 0, RectCovers("40"));
    });
    ASSERT_EQ(setsOf(0).size(), 1u) << plat::DefaultHeadlessUi().LastMessage();
    ClickButton(XSectionEditorView::kConvertToIndividualBars);
    const double corners[4][2] = {{50, 50}, {350, 550}, {50, 550}, {350, 50}};
    auto expectFour = [&]() {
        const std::vector<CReinforcement> sets = setsOf(0);
        ASSERT_EQ(sets.size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            ASSERT_EQ(sets[i].bars.size(), 1u);
            const CFPoint c = rein::BarCentre(sets[i].bars[0]);
            EXPECT_NEAR(c.x, corners[i][0], 1e-3);
            EXPECT_NEAR(c.y, corners[i][1], 1e-3);
        }
    };
    expectFour();
    Editor()->update();
    QApplication::processEvents();
    // The palette shows the four sets picked, no longer the page of the
    // set of four.
    auto* palette = window_->findChild<CXSectionPaletteWidget*>();
    ASSERT_NE(palette, nullptr);
    ASSERT_NE(palette->Sheet(), nullptr);
    EXPECT_EQ(palette->Sheet()->Sheet().GetActiveIndex(), CXSectionPropertySheet::kReinListPage);
    Shot("xsection_converted_bars");
    // Single bars cannot be split: the button is off and says why.
    window_->UpdateEditMenu();
    QAction* convert = Button(XSectionEditorView::kConvertToIndividualBars);
    ASSERT_NE(convert, nullptr);
    EXPECT_FALSE(convert->isEnabled());
    EXPECT_NE(convert->toolTip().toStdString().find("Select a group of two or more round bars first."),
              std::string::npos)
        << convert->toolTip().toStdString();

    ClickButton(1223);  // Undo
    ASSERT_EQ(setsOf(0).size(), 1u);
    EXPECT_EQ(setsOf(0)[0].bars.size(), 4u);
    ClickButton(1224);  // Redo
    expectFour();

    // The circle's page with the box ticked by a click.
    ClickModel(850, 250);
    bool boxShown = false;
    ReinforceThrough([&](CDialogWidget& w) {
        Fill(w, "xsection_convert_circle_page", "N24", 0, {{kCircleCount, "4"}, {kCircleCover, "50"}});
        auto* box = w.findChild<QWidget*>(QString::number(kCircleConvert));
        ASSERT_NE(box, nullptr);
        boxShown = box->isVisible() && w.rect().contains(QRect(box->mapTo(&w, QPoint(0, 0)), box->size()));
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
        QApplication::processEvents();
        w.grab().save(DRUX_BINARY_DIR "/screenshots/xsection_convert_circle_page_ticked.png");
    });
    EXPECT_TRUE(boxShown);
    // Added and split in one step.
    EXPECT_EQ(GetMainFrame()->GetUndoLabel(GetMainFrame()->GetUndoIndex()), "Add/Change Reinforcement");
    window_->UpdateEditMenu();
    const std::vector<CReinforcement> circle = setsOf(1);
    ASSERT_EQ(circle.size(), 4u) << plat::DefaultHeadlessUi().LastMessage();
    const double at[4][2] = {{850, 62}, {1038, 250}, {850, 438}, {662, 250}};
    for (size_t i = 0; i < 4; ++i) {
        const CFPoint c = rein::BarCentre(circle[i].bars[0]);
        EXPECT_NEAR(c.x, at[i][0], 1e-3);
        EXPECT_NEAR(c.y, at[i][1], 1e-3);
    }
    Editor()->update();
    Shot("xsection_converted_circle");
}

}  // namespace xspattern_window_test
