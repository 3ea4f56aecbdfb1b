// The "Reinforcement Layout" graphics as the user opens them: File > New >
// Frame's flat plate with a user-defined bar row, Calculate, a click on the
// layout's Graphics node in the output tree; the view shows the layout's
// reinforcement chart, captured for a look.
#include <QApplication>
#include <QDir>
#include <gtest/gtest.h>

#include <vector>

#include "app/MainFrame.h"
#include "app/qt/PanelTree.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "design/OutDetrebar.h"
#include "graphics/ReinChart.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "output/OutputTreeDoc.h"
#include "reports/qt/ReportViews.h"
#include "tests/app/qt/WindowSession.h"

namespace layout_graphic_shot_test {

class LayoutGraphicShot : public WindowSession {};

void ChartsOf(CGlyph* g, std::vector<CReinChart2D*>& out) {
    if (!g) return;
    if (auto* c = dynamic_cast<CReinChart2D*>(g)) out.push_back(c);
    for (int i = 0; i < g->GetChildCount(); ++i) ChartsOf(g->GetChild(i), out);
}

TEST_F(LayoutGraphicShot, TheLayoutsGraphicsNodeShowsItsChart) {
    CFrameDoc* doc = NewFlatPlate(false);
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    InReinfDataSet* reinf = doc->GetDataSets()->GetReinfDataSet();
    ASSERT_NE(reinf, nullptr);
    // A user-defined bottom bar row over span 1.
    reinf->EnsureLayerCapacity(1);
    ReinfLayer& own = reinf->Layer(1, 2, 1);
    own.numberOfBars = 6;
    own.leftRefColumn = 1;
    own.leftDistance = 300.0f;
    own.rightRefColumn = 2;
    own.rightDistance = -300.0f;
    reinf->layerCounts.At(1, 2) = 1;
    ClickCalculate();
    ASSERT_TRUE(doc->IsResultsValid()) << plat::DefaultHeadlessUi().LastMessage();
    ASSERT_TRUE(doc->GetOutDetrebar()->IsCalculated());
    auto* tree = window_->findChild<PanelTree*>("OutputTree");
    ASSERT_NE(tree, nullptr);
    tree->Show(doc->GetOutputTreeDoc());
    CTreeDoc* model = doc->GetOutputTreeDoc();
    int node = -1;
    for (int k = 0; k < model->GetCount() && node < 0; ++k)
        if (model->GetViewId(k) == 182) node = k;
    ASSERT_GE(node, 0);
    CGraphicReportView* view = tree->OpenReport(node);
    QApplication::processEvents();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->HasReport());
    std::vector<CReinChart2D*> charts;
    ChartsOf(view->GetRoot(), charts);
    ASSERT_GE(charts.size(), 1u);
    ASSERT_GE(charts[0]->GetReinGraphListCount(), 1);
    view->resize(1000, 600);
    QApplication::processEvents();
    QDir().mkpath(DRUX_BINARY_DIR "/screenshots");
    EXPECT_TRUE(view->grab().save(DRUX_BINARY_DIR "/screenshots/layout_graphic.png"));
    Shot("layout_graphic_main_window");
    // Drawn: the bars' labels are placed.
    EXPECT_FALSE(charts[0]->GetPlacedLabels().empty());
    doc->SetModifiedFlag(false);
}

}  // namespace layout_graphic_shot_test
