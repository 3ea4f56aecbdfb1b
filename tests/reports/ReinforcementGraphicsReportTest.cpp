// The input report's "Reinforcement Graphics" of a frame made by File >
// New > Frame: the design zones' chart, and the user-defined bars' chart
// when the strip has bars, placed in the Input section after the
// reinforcement tables.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "graphics/ClipDC.h"
#include "graphics/PrintViewState.h"
#include "graphics/RecordingTarget.h"
#include "graphics/ReinChart.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "output/OutputTreeDoc.h"
#include "reports/ReportProvider.h"
#include "tests/output/FrameAnalysisFixture.h"

namespace reinforcementgraphicsreport_test {

constexpr int kReinforcementGraphicsNode = 21893;

class ReinforcementGraphicsReport : public frameanalysis::FrameAnalysisTest {
protected:
    HeadlessViewWindow reportWindow{1000, 800};
    PrintViewState state{&reportWindow};

    // The report glyph's reinforcement charts, depth first.
    static void Charts(CGlyph* g, std::vector<CReinChart2D*>& out) {
        if (!g) return;
        if (auto* c = dynamic_cast<CReinChart2D*>(g)) out.push_back(c);
        for (int i = 0; i < g->GetChildCount(); ++i) Charts(g->GetChild(i), out);
    }
};

TEST_F(ReinforcementGraphicsReport, TheNodePrintsTheZonesAndTheUserDefinedBars) {
    CFrameDoc* doc = NewBeam(3, 6000);
    ASSERT_NE(doc, nullptr);
    InReinfDataSet& reinf = *doc->GetDataSets()->GetReinfDataSet();
    reinf.currentStrip = 0;
    CTreeDoc* tree = doc->GetOutputTreeDoc();
    const int node = tree->FindItemByLabel(kReinforcementGraphicsNode);
    ASSERT_GE(node, 0);

    // Without user-defined bars: the design zones alone.
    std::unique_ptr<CGlyph> zonesOnly(CReportProvider::BuildReportGlyph(doc, tree, node, &state));
    ASSERT_TRUE(zonesOnly);
    std::vector<CReinChart2D*> charts;
    Charts(zonesOnly.get(), charts);
    ASSERT_EQ(charts.size(), 1u);
    EXPECT_GT(charts[0]->GetReinGraphListCount(), 0);

    // A top bar over the second support: a second chart with its label.
    reinf.AddLayer(2, 0, -1, 2, 2, -1000.0f, 1000.0f, 25.0f, 25.0f);
    auto parent = std::make_unique<CGlyph>(&state);
    CReportProvider::BuildInputSection(doc, parent.get(), tree, false, -1, -1, -1, -1, node, 7);
    ASSERT_EQ(parent->GetChildCount(), 1);
    CGlyph* section = parent->GetChild(0);
    ASSERT_EQ(section->GetChildCount(), 1);
    EXPECT_EQ(section->GetChild(0)->GetItemId(), node);
    charts.clear();
    Charts(section, charts);
    ASSERT_EQ(charts.size(), 2u);
    ASSERT_EQ(charts[1]->GetReinGraphListCount(), 1);
    const std::string label = charts[1]->GetReinGraphList(0)->Get(0)->LabelText();
    ASSERT_FALSE(label.empty());

    // Laid out in the section and drawn as the page draws it (a group
    // draws its children only for a page, the chart draws itself).
    RecordingTarget target(RecordingTarget::Screen(1000, 4000), false);
    state.SetRoot(parent.get());
    state.OnPrepareDC(target, false);
    CClipDC dc(&target, 0, 0, 1000, 4000);
    parent->RecalcLayout(&dc, 1000);
    parent->Arrange(&dc);
    target.Clear();
    for (CReinChart2D* chart : charts) chart->Draw(&dc, nullptr);
    state.SetRoot(nullptr);
    bool drawn = false;
    for (const std::string& t : target.Texts()) drawn = drawn || t == label;
    EXPECT_TRUE(drawn);
    // The zones are labelled too.
    EXPECT_EQ(static_cast<int>(charts[0]->GetPlacedLabels().size()), charts[0]->GetReinGraphListCount());
}

}  // namespace reinforcementgraphicsreport_test
