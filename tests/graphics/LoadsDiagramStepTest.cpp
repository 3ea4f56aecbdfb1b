// Next point and Previous point of the docked loads view on a moment/shear
// diagram case of a frame made by New Frame, with the diagram's span-point
// grid (102) open: the charts' cursors step along the points and the grid
// follows to the span and the row of the point now current.
#include <gtest/gtest.h>

#include <algorithm>

#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "graphics/ChartInfo.h"
#include "graphics/Chart2D.h"
#include "graphics/Glyph.h"
#include "graphics/LoadsGraphicsView.h"
#include "graphics/PrintViewState.h"
#include "grid/LoadDiagramViews.h"
#include "input/loads/InLoadsDataSet.h"
#include "tests/grid/GeometryPageFixture.h"

namespace loadsdiagramstep_test {

class LoadsDiagramStep : public geometrypagetest::GeometryPageFixture {
protected:
    InLoadsDataSet& Loads() { return *Sets().GetLoadsDataSet(); }
    HeadlessViewWindow headless{1000, 400};
    PrintViewState state{&headless};
};

// The first case made a diagram with points at 1000 and 3000 mm in span 1
// and at 2000 mm in span 2. Next point three times: span 1 point 0, span 1
// point 1, span 2 point 0 (x = 8000 + 2000 = 10000 mm); the grid shows span
// 2 with its first point's row current. Previous point: back to span 1,
// the second point's row.
TEST_F(LoadsDiagramStep, TheSpanPointGridFollowsThePointsOfTheDiagram) {
    doc = NewFrame();
    InLoadsDataSet& loads = Loads();
    const int c = 1;
    loads.loadCaseInfo.At(c).loadDefinition = 1;
    if (loads.spanDiagramPoints.GetExtent(2) < 3)
        loads.spanDiagramPoints.Resize(std::max(loads.spanDiagramPoints.GetExtent(0), c + 1),
                                       std::max(loads.spanDiagramPoints.GetExtent(1), 3), 3);
    loads.diagramPointCount.At(c, 1) = 2;
    loads.diagramPointCount.At(c, 2) = 1;
    const float places[3][2] = {{1, 1000}, {1, 3000}, {2, 2000}};
    int index[3] = {1, 2, 1};
    for (int i = 0; i < 3; ++i) {
        DiagramPointRecord p;
        p.location = places[i][1];
        p.moment = 10.0f * static_cast<float>(i + 1);
        p.shear = 5.0f;
        loads.spanDiagramPoints.At(c, static_cast<int>(places[i][0]), index[i]) = p;
    }
    ASSERT_FLOAT_EQ(loads.spanDiagramPoints.Get(c, 1, 2).location, 3000.0f);
    CLoadCaseDiagramSpanView& grid = OpenView<CLoadCaseDiagramSpanView>(CLoadsGraphicsView::kSpanDiagramGrid);
    CLoadsGraphicsView view;
    view.RebuildGraphics(doc, 0, &state);
    ASSERT_NE(view.GetRoot(), nullptr);
    ASSERT_EQ(view.GetLoadDefinition(), 1);
    ChartInfoContent info;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(view.StepDiagramPoint(true, &info));
    auto* shear = dynamic_cast<CChart2D*>(view.GetRoot()->GetChild(1));
    ASSERT_NE(shear, nullptr);
    EXPECT_FLOAT_EQ(shear->GetCursor().x, 10000.0f);
    EXPECT_EQ(loads.diagramSpan, 2);
    int row = -1, col = -1;
    ASSERT_TRUE(grid.GetCurrentCell(row, col));
    EXPECT_EQ(row, grid.GetHeaderRowCount() + 0);
    ASSERT_TRUE(view.StepDiagramPoint(false, &info));
    EXPECT_FLOAT_EQ(shear->GetCursor().x, 3000.0f);
    EXPECT_EQ(loads.diagramSpan, 1);
    ASSERT_TRUE(grid.GetCurrentCell(row, col));
    EXPECT_EQ(row, grid.GetHeaderRowCount() + 1);
    doc->SetModifiedFlag(false);
}

}  // namespace loadsdiagramstep_test
