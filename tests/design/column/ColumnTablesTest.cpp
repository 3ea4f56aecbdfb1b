// The report tables of a column design rotation: the curve table with its
// columns, remarks and titles, and the crossings of a curve with the
// lines through a defined action.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "design/column/OutColumn.h"
#include "foundation/UnitConverter.h"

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
    // The moment and the force are the design values, in the units in use.
    EXPECT_EQ(t.At(0, 1).text, "\xCF\x86M");
    EXPECT_EQ(t.At(0, 2).text, "\xCF\x86N");
    EXPECT_EQ(t.columnUnits[1], UnitConverter::GetQuantityUnit(11));
    EXPECT_EQ(t.columnUnits[2], UnitConverter::GetQuantityUnit(10));
    EXPECT_NE(t.columnUnits[1], 0);
    // Point 1, the squash point: its neutral axis is at infinity, so the
    // ratio and the depth are "-", not numbers; curvature 0.
    for (int c : {4, 5}) {
        EXPECT_FALSE(t.At(2, c).isNumber) << c;
        EXPECT_EQ(t.At(2, c).text, "-") << c;
    }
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

namespace column_tables_test {

// Keys weigh as decimal numbers (0-2-5 is 25, 1-0-0 is 100); a bar key
// counts its fourth value + 1 bars; equal keys share the first three
// values, and the last two only for strands of kinds 0, 1, 3 and wires of
// kind 0.
TEST(ColumnReportText, ReinforcementKeys) {
    const ReinforcementKey bar{{0, 2, 5}}, mesh{{1, 0, 0}}, bars4{{0, 2, 5, 3, 0}};
    EXPECT_EQ(bar.Weight(), 25);
    EXPECT_EQ(mesh.Weight(), 100);
    EXPECT_EQ(bars4.Weight(), 2530);
    EXPECT_EQ(bar.BarFactor(), 1);
    EXPECT_EQ(bars4.BarFactor(), 4);
    EXPECT_EQ(mesh.BarFactor(), 0);
    EXPECT_EQ(mesh.Multiplier(), 1);
    EXPECT_EQ(bar.ToText(), "0-2-5-");
    EXPECT_TRUE(bar < mesh);
    EXPECT_FALSE(bar < bar);
    const ReinforcementKey strandA{{3, 1, 0, 2, 7}}, strandB{{3, 1, 0, 4, 7}}, barA{{0, 1, 2, 2, 7}},
        barB{{0, 1, 2, 4, 7}};
    EXPECT_FALSE(strandA == strandB);
    EXPECT_TRUE(barA == barB);
    EXPECT_FALSE(bar == bars4);
}

// The slenderness results at N* 300 kN on a curve with design forces 500
// (point 2) and 0 (point 3): t = (300 - 0) / 500 = 0.6, so phi M = 50 +
// 0.6 x (100 - 50) = 80, the magnified moment 60 + 0.6 x (120 - 60) = 96
// and the buckling load 2e6 + 0.6 x (1e6 - 2e6) = 1.4e6.
TEST(ColumnReportText, SlendernessResultsAtTheAppliedLoad) {
    OutColumn c(nullptr);
    c.designPoints = {ColumnRotation{}};
    c.SyncWithDesignPoints();
    struct Pt {
        float m, n, mag, nc;
    } pts[] = {{0, 1000, 150, 5e5f}, {100, 500, 120, 1e6f}, {50, 0, 60, 2e6f}, {0, -300, 1, 0}};
    for (int i = 1; i <= 4; ++i) {
        InteractionPoint& p = c.interactionPoints.At(0, OutColumn::kSlenderness, 1, i);
        p.moment = pts[i - 1].m;
        p.axial = pts[i - 1].n;
        p.phi = 1.0f;
        p.magnifiedMoment = pts[i - 1].mag;
        p.bucklingLoad = pts[i - 1].nc;
    }
    c.curveInfo.At(0, OutColumn::kSlenderness, 1).PureMoment() = 4;
    c.curveInfo.At(0, OutColumn::kSlenderness, 1).Last() = 4;
    c.slendernessInput.axialLoad = 300.0f;
    c.ReadSlendernessResults(0);
    EXPECT_NEAR(c.slendernessResults[0], 80.0f, 1e-4);
    EXPECT_NEAR(c.slendernessResults[1], 1.4e6f, 1.0f);
    EXPECT_NEAR(c.slendernessResults[2], 96.0f, 1e-4);
    // A point whose magnified moment is 0 ends the scan without a result.
    c.interactionPoints.At(0, OutColumn::kSlenderness, 1, 3).magnifiedMoment = 0.0f;
    c.ReadSlendernessResults(0);
    EXPECT_EQ(c.slendernessResults[2], 0.0f);

    c.slendernessState = 0;
    EXPECT_EQ(c.SlendernessVerdict().rfind("Slenderness - Column is STOCKY", 0), 0u);
    c.slendernessState = 3;
    EXPECT_NE(c.SlendernessVerdict().find("Buckling Load is less than applied axial load."), std::string::npos);
    c.slendernessState = 1;
    EXPECT_EQ(c.SlendernessVerdict(), "");
}

}  // namespace column_tables_test
