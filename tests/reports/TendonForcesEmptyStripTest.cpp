// The tendon-force reports of a post-tensioned flat plate made by File >
// New > Frame with one tendon: New Frame lays it out in the column strip
// only, the middle strip's share is 0 tendons. The middle strip's table
// shows no forces per strand and no gross extension, and says that the
// strip has no tendons; its chart draws no force curve. The column strip
// keeps its tables, its extension and its curves.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/frame/FrameDoc.h"
#include "graphics/Chart2D.h"
#include "graphics/PrintViewState.h"
#include "graphics/SpansChart.h"
#include "graphics/TextGlyph.h"
#include "input/prestress/InPrestressDataSet.h"
#include "output/OutPrestressForces.h"
#include "reports/FrameResultTables.h"
#include "reports/ReportGrid.h"
#include "tests/app/NewFrameCommand.h"

namespace tendonforces_emptystrip_test {

template <class T>
void CollectUnder(CGlyph* g, std::vector<T*>& out) {
    if (!g) return;
    if (auto* t = dynamic_cast<T*>(g)) out.push_back(t);
    for (int k = 0; k < g->GetChildCount(); ++k) CollectUnder(g->GetChild(k), out);
}
template <class T>
std::vector<T*> GlyphsUnder(CGlyph* g) {
    std::vector<T*> out;
    CollectUnder(g, out);
    return out;
}

class TendonForcesEmptyStrip : public newframecommand::NewFrameCommandTest {};

TEST_F(TendonForcesEmptyStrip, AStripWithoutTendonsShowsNoForcesPerStrand) {
    CFrameDoc* doc = ThreeSpanFlatPlate(true, "1");
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->Calculate(true)) << newframecommand::CalculateRefusal(doc);
    InPrestressDataSet* prestress = doc->GetDataSets()->GetPrestressDataSet();
    ASSERT_EQ(prestress->tendonCount, 1);
    // The strips as New Frame laid the tendon out: one in the column
    // strip, none in the middle strip.
    ASSERT_FLOAT_EQ(prestress->tendonNumber.Get(1, 1), 1.0f);
    ASSERT_FLOAT_EQ(prestress->tendonNumber.Get(1, 2), 0.0f);
    OutPrestressForces* forces = doc->GetOutPrestressForces();
    ASSERT_NE(forces, nullptr);
    ASSERT_TRUE(forces->IsCalculated());

    HeadlessViewWindow window;
    PrintViewState view(&window);
    std::unique_ptr<CGlyph> tables(frameresults::BuildTendonForceTables(*forces, &view));
    ASSERT_NE(tables, nullptr);
    ASSERT_EQ(tables->GetChildCount(), 2);
    CGlyph* column = tables->GetChild(0);
    CGlyph* middle = tables->GetChild(1);
    EXPECT_NE(column->GetHeaderText().find("Column Strip"), std::string::npos) << column->GetHeaderText();
    EXPECT_NE(column->GetHeaderText().find("Gross Extension"), std::string::npos) << column->GetHeaderText();
    EXPECT_FALSE(GlyphsUnder<CReportGrid>(column).empty());
    EXPECT_NE(middle->GetHeaderText().find("Middle Strip"), std::string::npos) << middle->GetHeaderText();
    EXPECT_EQ(middle->GetHeaderText().find("Gross Extension"), std::string::npos) << middle->GetHeaderText();
    EXPECT_TRUE(GlyphsUnder<CReportGrid>(middle).empty());
    const std::vector<CTextGlyph*> texts = GlyphsUnder<CTextGlyph>(middle);
    ASSERT_EQ(texts.size(), 1u);
    ASSERT_EQ(texts[0]->GetLines().size(), 1u);
    const std::string said = texts[0]->GetLines()[0].text;
    EXPECT_NE(said.find("No tendons"), std::string::npos) << said;

    std::unique_ptr<CGlyph> charts(frameresults::BuildTendonForceCharts(*forces, &view));
    ASSERT_NE(charts, nullptr);
    const std::vector<CSpansChart2D*> shown = GlyphsUnder<CSpansChart2D>(charts.get());
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_GT(shown[0]->GetSegmentCount(), 0);
    EXPECT_EQ(shown[1]->GetSegmentCount(), 0);
    EXPECT_EQ(shown[1]->GetHeaderText().find("Gross Extension"), std::string::npos);
    EXPECT_NE(shown[1]->GetFooterText().find("No tendons"), std::string::npos);
}

}  // namespace tendonforces_emptystrip_test
