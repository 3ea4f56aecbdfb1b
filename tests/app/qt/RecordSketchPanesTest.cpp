// The section panes of the Elements and Layers pages in the program's
// window, along the user's path: File > New > Frame (a flat plate of three
// 8000 mm spans, a 250 mm slab, 7000 mm panels), a rib added on the
// Elements page through "Add element via dialog", a layer added on the
// Layers page and typed into the grid; a click on the row shows the row's
// picture in both panes, the element or layer in blue on screen.
// Screenshots go to the build folder's screenshots/.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/dataset/FrameDataSets.h"
#include "graphics/qt/SectionPaneWidget.h"
#include "grid/ElementViews.h"
#include "input/layers_steps/InElementsDataSet.h"
#include "input/layers_steps/InLayersDataSet.h"
#include "tests/app/qt/PagePathSession.h"
#include "ui/ElementDialogs.h"

namespace recordsketchpanes_test {

constexpr uint32_t kBlue = ShapeRgb(0, 0, 255);

class RecordSketchPanes : public PagePathSession {
protected:
    void ClickTab(int viewId, const char* window, int i) {
        auto* tabs = Page(viewId)->findChild<QTabWidget*>(window);
        ASSERT_NE(tabs, nullptr) << window;
        QTabBar* bar = tabs->tabBar();
        bar->activateWindow();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(i).center());
        QApplication::processEvents();
        ASSERT_EQ(tabs->currentIndex(), i);
    }
    // Both panes of an open page.
    void Panes(int viewId, CSectionPaneWidget*& left, CSectionPaneWidget*& right) {
        left = Page(viewId)->findChild<CSectionPaneWidget*>("CLeftGraphicsView");
        right = Page(viewId)->findChild<CSectionPaneWidget*>("CRightGraphicsView");
    }
    // The blue trapezoids the pane shows, as top, bottom, top left, top
    // right, bottom left, bottom right.
    static std::vector<std::vector<float>> BlueOutlines(CSectionPaneWidget* pane) {
        std::vector<std::vector<float>> out;
        for (const Shape2D* s : pane->Pane().GetShapes())
            if (auto* t = dynamic_cast<const TrapezoidShape*>(s); t && t->colour == kBlue)
                out.push_back({t->topY, t->bottomY, t->topLeftX, t->topRightX, t->bottomLeftX, t->bottomRightX});
        return out;
    }
    // Pixels of pure blue on screen.
    static int BluePixels(CSectionPaneWidget* pane) {
        const QImage img = pane->grab().toImage();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (QColor(img.pixel(x, y)) == QColor(0, 0, 255)) ++n;
        return n;
    }
    QImage ShotOf(QWidget* w, const std::string& name) {
        QApplication::processEvents();
        QImage img = w->grab().toImage();
        QDir().mkpath(DRUX_BINARY_DIR "/screenshots");
        img.save(QString::fromStdString(std::string(DRUX_BINARY_DIR "/screenshots/") + name + ".png"));
        return img;
    }
};

// The rib of the dialogs: its top at the slab's soffit (250), 300 deep,
// 200 each side of the frame's line at top and bottom, from support
// 1 + 1000 to support 2 - 1000. Both panes show it from 250 to 550 and
// from -200 to +200 in blue.
TEST_F(RecordSketchPanes, TheElementsPageShowsTheCurrentElement) {
    NewThreeSpanFrame();
    ClickPage(7);
    ClickTab(7, "CElementTab", 0);
    CGridViewWidget* grid = Grid(7, 92);
    ASSERT_NE(grid, nullptr);
    ClickCell(grid, grid->View().GetHeaderRowCount() - 1, grid->View().GetHeaderColCount());
    CDialogWidget::SetShownHook([](CDialogWidget& w) {
        w.activateWindow();
        const int id = w.Dialog().GetTemplateId();
        if (id == 505) {
            Type(w, CDlgPreGraphic::kLeftColumn, "1");
            Type(w, CDlgPreGraphic::kLeftDistance, "1000");
            Type(w, CDlgPreGraphic::kRightColumn, "2");
            Type(w, CDlgPreGraphic::kRightDistance, "-1000");
        } else if (id == 2159) {
            Type(w, CDlgTrapeGraphic::kTopDepth, "250");
            for (int field : {CDlgTrapeGraphic::kTopLeft, CDlgTrapeGraphic::kTopRight, CDlgTrapeGraphic::kBottomLeft,
                              CDlgTrapeGraphic::kBottomRight})
                Type(w, field, "200");
            Type(w, CDlgTrapeGraphic::kDepth, "300");
        } else if (id == 2162) {
            Type(w, CDlgElementSpacingGraphic::kCount, "1");
        }
        if (w.isVisible()) QTest::mouseClick(w.findChild<QPushButton*>("1"), Qt::LeftButton);
    });
    ClickButton(CElementView::kAddViaDialog);
    CDialogWidget::SetShownHook(nullptr);
    InElementsDataSet* el = Frame()->GetDataSets()->GetElementsDataSet();
    ASSERT_EQ(el->GetElementCount(0), 1) << plat::DefaultHeadlessUi().LastMessage();
    const ElementRecord& e = el->elementRecords.Get(0, 1);
    ASSERT_FLOAT_EQ(e.depthTop, 250.0f);
    ASSERT_FLOAT_EQ(e.elementDepth, 300.0f);

    ClickCell(grid, grid->View().GetHeaderRowCount(), grid->View().GetHeaderColCount() + 1);
    QApplication::processEvents();
    CSectionPaneWidget *left = nullptr, *right = nullptr;
    Panes(7, left, right);
    ASSERT_TRUE(left && right);
    const std::vector<std::vector<float>> rib{{250, 550, -200, 200, -200, 200}};
    for (CSectionPaneWidget* pane : {left, right}) {
        SCOPED_TRACE(pane->objectName().toStdString());
        EXPECT_EQ(pane->Pane().GetGraphicRecord(), 0);
        ASSERT_GT(pane->Pane().GetScale(), 0.0f);
        EXPECT_EQ(BlueOutlines(pane), rib);
        EXPECT_GT(BluePixels(pane), 50);
    }
    ShotOf(Page(7), "elements_page_sketches");
}

// The upturn layer typed in: from -150 to the slab's top, 1000 each side.
TEST_F(RecordSketchPanes, TheLayersPageShowsTheCurrentLayer) {
    NewThreeSpanFrame();
    ClickPage(6);
    CGridViewWidget* grid = Grid(6, 6);
    ASSERT_NE(grid, nullptr);
    CGridBaseView& v = grid->View();
    const int hr = v.GetHeaderRowCount(), hc = v.GetHeaderColCount();
    ClickCell(grid, hr, hc);
    ClickButton(CLayerView::kAddLayerAbove);
    InLayersDataSet* layers = Frame()->GetDataSets()->GetLayersDataSet();
    short first = 0, last = 0;
    layers->GetVisibleLayerRange(first, last);
    ASSERT_EQ(layers->layerKind.Get(1, first), InLayersDataSet::kUserLayer);
    TypeCell(grid, hr, hc + 1, "-150");
    for (int field = 2; field <= 5; ++field) TypeCell(grid, hr, hc + field, "1000");
    ASSERT_FLOAT_EQ(layers->layerDims.Get(first, 1), -150.0f) << plat::DefaultHeadlessUi().LastMessage();
    ASSERT_FLOAT_EQ(layers->layerDims.Get(first, 5), 1000.0f) << plat::DefaultHeadlessUi().LastMessage();
    ClickCell(grid, hr + 1, hc + 1);
    ClickCell(grid, hr, hc + 1);
    CSectionPaneWidget *left = nullptr, *right = nullptr;
    Panes(6, left, right);
    ASSERT_TRUE(left && right);
    const std::vector<std::vector<float>> layer{{-150, 0, -1000, 1000, -1000, 1000}};
    for (CSectionPaneWidget* pane : {left, right}) {
        SCOPED_TRACE(pane->objectName().toStdString());
        ASSERT_GT(pane->Pane().GetScale(), 0.0f);
        EXPECT_EQ(BlueOutlines(pane), layer);
        EXPECT_GT(BluePixels(pane), 50);
    }
    // The right pane shows the slab under the layer too.
    EXPECT_GT(right->Pane().GetShapes().size(), 1u);
    ShotOf(Page(6), "layers_page_sketches");
}

}  // namespace recordsketchpanes_test
