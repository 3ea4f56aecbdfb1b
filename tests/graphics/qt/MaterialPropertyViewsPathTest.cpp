// The stress-strain panes of the materials pages along the user's path: a
// flat plate made with File > New > Frame, its concrete page opened, the
// pane below the grids draws the curve of the grade of the current cell
// and follows the cell to another grade; the strand page's pane draws the
// force-strain curve of the current size. Each pane saves itself as PDF,
// which a second process reads.
#include <QApplication>
#include <QTabWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/MainFrame.h"
#include "app/qt/MainWindow.h"
#include "defaults/concrete/InConcreteDataSet.h"
#include "defaults/items/DefStrand.h"
#include "graphics/Chart2D.h"
#include "graphics/qt/MaterialPropertyViews.h"
#include "graphics/qt/QtPrinting.h"
#include "grid/GridBaseView.h"
#include "grid/qt/GridWidget.h"
#include "tests/app/qt/WindowSession.h"
#include "tests/reports/SecondProcess.h"
#include "ui/qt/ChildFrames.h"

namespace material_views_path_test {

class MaterialViewsPath : public WindowSession {
protected:
    template <class View>
    static View* PaneOf(CBaseChildFrame* frame) {
        if (!frame) return nullptr;
        for (CViewWidget* w : frame->findChildren<CViewWidget*>())
            if (auto* v = dynamic_cast<View*>(w)) return v;
        return nullptr;
    }
    static CGridViewWidget* GridNamed(CBaseChildFrame* frame, const char* name) {
        for (CGridViewWidget* g : frame->findChildren<CGridViewWidget*>())
            if (g->GetClassName() == name) return g;
        return nullptr;
    }
    static CChart2D* ChartOf(CMaterialPropertyView& v) { return dynamic_cast<CChart2D*>(v.GetRoot()); }
    static float LargestY(const CChart2D& c) {
        float y = 0.0f;
        for (int i = 0; i < c.GetSegmentCount(); ++i) y = std::max({y, c.GetSegment(i).y1, c.GetSegment(i).y2});
        return y;
    }
    // The pane saved as PDF with its own command and read back by
    // pdftotext in a second process.
    std::string SavedText(CMaterialPropertyView& view, const std::string& name) {
        const std::string pdf = folder_ + name + ".pdf";
        QtPrintPort::SetNextPdfPath(QString::fromStdString(pdf));
        DocCommandState state;
        EXPECT_TRUE(view.OnUpdateCommand(33695, state));
        EXPECT_TRUE(state.enabled);
        EXPECT_TRUE(view.OnCommand(33695));
        if (!secondprocess::HaveProgram("/usr/bin/pdftotext")) return "(no pdftotext)";
        return secondprocess::Run("/usr/bin/pdftotext -raw " + secondprocess::Quote(pdf) + " -").text;
    }
};

// The concrete page: the pane shows the grade of the grades grid's current
// column, in the type of the types grid's current row; its largest stress
// is that grade's f'c (the curve's plateau, EN 1992-1-1 cl. 3.1.5 (3.14)
// as the table draws it); another column chosen, the pane follows.
TEST_F(MaterialViewsPath, TheConcretePaneFollowsTheGradeOfTheCurrentCell) {
    ASSERT_NE(NewFlatPlate(false), nullptr);
    CMainFrame* mf = GetMainFrame();
    mf->OpenTreeItemView(216, 232);
    QApplication::processEvents();
    CBaseChildFrame* frame = mf->GetChildFrame(26);
    ASSERT_NE(frame, nullptr);
    auto* pane = PaneOf<CConcPropGraphicView>(frame);
    ASSERT_NE(pane, nullptr) << "the chart pane is a placeholder";
    CGridViewWidget* grades = GridNamed(frame, "CConcreteView");
    CGridViewWidget* types = GridNamed(frame, "CConcreteCtrlView");
    ASSERT_NE(grades, nullptr);
    ASSERT_NE(types, nullptr);
    auto* table = dynamic_cast<InConcreteDataSet*>(grades->View().GetDataItem());
    ASSERT_NE(table, nullptr);
    int typeRow = 0, typeCol = 0;
    types->View().GetCurrentCell(typeRow, typeCol);
    const int type = std::max(0, typeRow - types->View().GetHeaderRowCount());
    ConcretePropertySet& set = table->GetTypeRecord(type);
    ASSERT_GE(set.GetGradeCount(), 3);

    CGridBaseView& g = grades->View();
    for (int grade : {0, 2}) {
        SCOPED_TRACE(grade);
        g.SetCurrentCell(g.GetHeaderRowCount(), g.GetHeaderColCount() + grade, 10);
        QApplication::processEvents();
        QApplication::processEvents();
        CChart2D* chart = ChartOf(*pane);
        ASSERT_NE(chart, nullptr);
        EXPECT_EQ(chart->GetKind(), 28);
        EXPECT_NE(chart->GetHeaderText().find("Stress-Strain Curve"), std::string::npos) << chart->GetHeaderText();
        const float fc = set.characteristicStrength.Get(grade);
        EXPECT_NEAR(LargestY(*chart), fc, 0.01f * fc);
        // Points every 0.0001 of strain up to the grade's strain limit.
        const float limit = set.strainLimit.Get(grade);
        EXPECT_NEAR(chart->GetSegmentCount(), std::lround(limit / 0.0001f), 1);
        EXPECT_NEAR(chart->GetTotalLength(), std::max(limit, 0.0035f), 1e-6f);
    }
    Shot("concrete_stress_strain_pane");
    const std::string text = SavedText(*pane, "concrete_curve");
    EXPECT_NE(text.find("Stress-Strain Curve"), std::string::npos) << text.substr(0, 400);
}

// The strand page: the pane shows the force-strain curve of the size of
// the current row, strain in per cent to the size's breaking strain, the
// force rising to about the breaking load.
TEST_F(MaterialViewsPath, TheStrandPaneDrawsTheCurrentSize) {
    ASSERT_NE(NewFlatPlate(true), nullptr);
    CMainFrame* mf = GetMainFrame();
    mf->OpenTreeItemView(31, 232);
    QApplication::processEvents();
    CBaseChildFrame* frame = mf->GetChildFrame(31);
    ASSERT_NE(frame, nullptr);
    auto* pane = PaneOf<CSteelPropGraphicView>(frame);
    ASSERT_NE(pane, nullptr) << "the chart pane is a placeholder";
    auto* grid = qobject_cast<CGridViewWidget*>(frame->GetMainView());
    ASSERT_NE(grid, nullptr);
    auto* strands = dynamic_cast<DefStrand*>(grid->View().GetDataItem());
    ASSERT_NE(strands, nullptr);
    ASSERT_GE(strands->sizes.GetExtent(0), 1);
    CGridBaseView& g = grid->View();
    g.SetCurrentCell(g.GetHeaderRowCount(), g.GetHeaderColCount(), 10);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(pane->GetCurveViewId(), 193);
    CChart2D* chart = ChartOf(*pane);
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->GetKind(), 24);
    const StrandSizeRecord s = strands->sizes.Get(0);
    // The x axis runs to the breaking strain in per cent; the force at
    // the end is the breaking load within the curve fit's 5 %.
    EXPECT_NEAR(chart->GetTotalLength(), s.breakingStrain * 100.0f, 0.1f);
    EXPECT_NEAR(LargestY(*chart), s.breakingLoad, 0.05f * s.breakingLoad);
    // The first step of 0.1 % lies on the elastic line Ep eps Ap.
    ASSERT_GE(chart->GetSegmentCount(), 2);
    EXPECT_NEAR(chart->GetSegment(1).y1, s.elasticModulus * 0.001f * s.area / 1000.0f,
                0.01f * s.elasticModulus * 0.001f * s.area / 1000.0f);
    EXPECT_NE(chart->GetHeaderText().find("Size 1"), std::string::npos) << chart->GetHeaderText();
    Shot("strand_force_strain_pane");
    const std::string text = SavedText(*pane, "strand_curve");
    EXPECT_NE(text.find("Stress-Strain Curve"), std::string::npos) << text.substr(0, 400);
}

// The prestressing bar page: its third tab is the pane of the current
// bar size, drawn as the bars' force-strain curve (view 194).
TEST_F(MaterialViewsPath, ThePrestressBarTabDrawsTheCurrentBar) {
    ASSERT_NE(NewFlatPlate(true), nullptr);
    CMainFrame* mf = GetMainFrame();
    mf->OpenTreeItemView(37, 232);
    QApplication::processEvents();
    auto* frame = dynamic_cast<CSplitterFrame*>(mf->GetChildFrame(37));
    ASSERT_NE(frame, nullptr);
    QTabWidget* tabs = frame->GetTabWindow();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(2).toStdString(), "Stress-Strain Curve");
    tabs->setCurrentIndex(2);
    QApplication::processEvents();
    QApplication::processEvents();
    auto* pane = PaneOf<CSteelPropGraphicView>(frame);
    ASSERT_NE(pane, nullptr) << "the chart tab is a placeholder";
    auto* grid = qobject_cast<CGridViewWidget*>(frame->GetMainView());
    ASSERT_NE(grid, nullptr);
    auto* bars = dynamic_cast<DefStrand*>(grid->View().GetDataItem());
    ASSERT_NE(bars, nullptr);
    ASSERT_GE(bars->sizes.GetExtent(0), 1);
    EXPECT_EQ(pane->GetCurveViewId(), 194);
    CChart2D* chart = ChartOf(*pane);
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->GetKind(), 24);
    const StrandSizeRecord s = bars->sizes.Get(0);
    EXPECT_NEAR(chart->GetTotalLength(), s.breakingStrain * 100.0f, 0.1f);
    // Elastic at 0.1 %: Ep x 0.001 x Ap / 1000 kN.
    ASSERT_GE(chart->GetSegmentCount(), 2);
    const float elastic = s.elasticModulus * 0.001f * s.area / 1000.0f;
    EXPECT_NEAR(chart->GetSegment(1).y1, elastic, 0.01f * elastic);
}

}  // namespace material_views_path_test
