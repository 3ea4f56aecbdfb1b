// The report tables of a column design rotation: the curve table with its
// columns, remarks and titles, and the crossings of a curve with the
// lines through a defined action.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "design/column/OutColumn.h"

namespace column_tables_test {

// A hand-made Defined curve (phi 1) of design rotation 0 at 90 degrees:
// (M, N) = (0, 1000), (100, 500), (50, -200), (0, -400); point 1 the
// squash point (dn 500), 2 the decompression and balanced point, 3 the
// pure-moment point, 4 the last.
struct Curve {
    OutColumn c{nullptr};
    Curve() {
        c.designPoints = {ColumnRotation{}};
        c.SyncWithDesignPoints();
        const float m[] = {0.0f, 100.0f, 50.0f, 0.0f}, n[] = {1000.0f, 500.0f, -200.0f, -400.0f};
        for (int i = 1; i <= 4; ++i) {
            InteractionPoint& p = c.interactionPoints.At(0, 0, 1, i);
            p.moment = m[i - 1];
            p.axial = n[i - 1];
            p.phi = 1.0f;
            p.neutralAxisDepth = i == 1 ? 500.0f : 100.0f;
            p.curvature = i == 1 ? 0.0f : 2.0e-5f;
        }
        InteractionCurveInfo& k = c.curveInfo.At(0, 0, 1);
        k.Decompression() = 2;
        k.Balanced() = 2;
        k.PureMoment() = 3;
        k.Last() = 4;
        c.variantCounts.At(0, 0) = 1;
        c.effectiveDepth.At(0, 0, 1) = 350.0f;
        c.plasticCentroidDepth.At(0, 0, 1) = 200.0f;
    }
};

// Action (40 kNm, 400 kN). The line N = 400 meets the segment (100, 500)
// - (50, -200) at M = 100 - 50 x 100 / 700 = 92.857; the line M = 40
// meets (0, 1000) - (100, 500) at N = 800 and (50, -200) - (0, -400) at
// N = -240; the ray N = 10 M meets N = 1000 - 5 M at (66.667, 666.67).
TEST(ColumnTables, CrossingsWithTheLinesOfAnAction) {
    Curve k;
    const CurveCrossings x = k.c.FindCurveCrossings(0, 0, 1, ColumnAction{40.0f, 400.0f, "A"});
    ASSERT_EQ(x.axialLine.size(), 1u);
    EXPECT_NEAR(x.axialLine[0].first, 92.857, 1e-3);
    ASSERT_EQ(x.momentLine.size(), 2u);
    EXPECT_NEAR(x.momentLine[0].second, 800.0, 1e-3);
    EXPECT_NEAR(x.momentLine[1].second, -240.0, 1e-3);
    ASSERT_EQ(x.diagonal.size(), 1u);
    EXPECT_NEAR(x.diagonal[0].first, 66.667, 1e-3);
    EXPECT_NEAR(x.diagonal[0].second, 666.667, 1e-3);

    const flexreport::Table t = k.c.BuildIntersectionTable(0, 0, 1, "Rotation 90", {ColumnAction{40.0f, 400.0f, "A"}});
    ASSERT_EQ(t.rowCount, 3);
    EXPECT_DOUBLE_EQ(t.At(2, 0).value, 40.0);
    EXPECT_DOUBLE_EQ(t.At(2, 1).value, 400.0);
    EXPECT_NEAR(t.At(2, 3).value, 800.0, 1e-3);
    EXPECT_NEAR(t.At(2, 4).value, 66.667, 1e-3);
    EXPECT_NEAR(t.At(2, 5).value, 666.667, 1e-3);
    EXPECT_NEAR(t.At(2, 6).value, 92.857, 1e-3);
    EXPECT_NEAR(t.At(2, 7).value, -240.0, 1e-3);
    EXPECT_EQ(t.At(2, 8).text, "A");
    EXPECT_EQ(t.headerText, "Intersection Points - Rotation 90");
}

TEST(ColumnTables, CurveTableRowsColumnsAndRemarks) {
    Curve k;
    std::vector<flexreport::Table> tables = k.c.BuildInteractionTables(33609, 0, {});
    ASSERT_EQ(tables.size(), 1u);
    const flexreport::Table& t = tables[0];
    EXPECT_EQ(t.headerText, "Column Interaction Diagram - Rotation 90");
    EXPECT_EQ(t.columnCount, 12);
    EXPECT_EQ(t.rowCount, 6);
    EXPECT_EQ(t.hiddenColumns, (std::vector<int>{9, 10}));
    EXPECT_EQ(t.At(0, 0).text, "Point");
    EXPECT_EQ(t.At(0, 11).text, "Remarks");
    // Point 1: dn 500 shows 99999 in ratio and depth, curvature 0.
    EXPECT_DOUBLE_EQ(t.At(2, 4).value, 99999.0);
    EXPECT_DOUBLE_EQ(t.At(2, 5).value, 99999.0);
    EXPECT_DOUBLE_EQ(t.At(2, 7).value, 0.0);
    EXPECT_DOUBLE_EQ(t.At(2, 8).value, 0.0);  // curvature 0: EI 0
    EXPECT_EQ(t.At(2, 11).text.rfind("Pure Axial Nuo - dp = ", 0), 0u);
    // Point 3: ratio 100 / 350, curvature 20 x 10^-6, EI = 50 / 2e-5 / 1e6
    // = 2.5.
    EXPECT_NEAR(t.At(4, 4).value, 100.0 / 350.0, 1e-6);
    EXPECT_NEAR(t.At(4, 7).value, 20.0, 1e-4);
    EXPECT_NEAR(t.At(4, 8).value, 2.5, 1e-4);
    EXPECT_EQ(t.At(3, 11).text, "Decompression");  // decompression before balance
    EXPECT_EQ(t.At(4, 11).text.rfind("Pure Moment Muo - d = ", 0), 0u);
    EXPECT_EQ(t.At(5, 11).text, "");

    // With an action and a label: the intersection table follows, and the
    // slenderness report shows every column.
    k.c.variantLabels.At(0, 0, 1) = CStr("N20");
    tables = k.c.BuildInteractionTables(33609, 0, {ColumnAction{40.0f, 400.0f, "A"}});
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0].headerText, "Column Interaction Diagram - N20 - Rotation 90");
    EXPECT_EQ(tables[1].headerText, "Intersection Points - N20 - Rotation 90");
    EXPECT_TRUE(k.c.BuildInteractionTables(33612, 0, {}).empty());  // never calculated
    EXPECT_TRUE(k.c.BuildInteractionTables(1, 0, {}).empty());
}

}  // namespace column_tables_test
