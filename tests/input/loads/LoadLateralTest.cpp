// The lateral distribution of the span moments: the direct design method's
// column-strip fractions, the torsional constant of the end supports, the
// defaults of two-way flat slabs and beams, the BS 8110 table, prestressed
// and one-way strips, and which cells a reset marks. Frames are made from
// New Frame settings with their models built by the container.
#include <gtest/gtest.h>

#include <cmath>

#include "document/ColoredCellList.h"
#include "document/GridDataItemList.h"
#include "input/geometry/InBeamsDataSet.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "tests/input/loads/LoadsTestSupport.h"

namespace load_lateral_test {

class LoadLateral : public loadstest::NewFrameFixture {
protected:
    // The three percentages and the beam share of set 0 of a slot.
    std::vector<float> Row(int slot, int set = 0) {
        InLoadsDataSet& l = Loads();
        return {l.columnStripPercent.Get(set, slot, 1), l.columnStripPercent.Get(set, slot, 2),
                l.columnStripPercent.Get(set, slot, 3), l.beamMomentPercent.Get(set, slot)};
    }
    // Transverse column spacing l2 at every support.
    void Spacing(float l2) {
        auto* c = doc.sets->GetColumnsDataSet();
        for (int s = 1; s <= Spans().numOfSupports; ++s) c->transverseSpacing.At(s) = l2;
    }
    // The row of a slot against the expected values, to float precision.
    void ExpectRow(int slot, const std::vector<float>& expected, int set = 0) {
        const std::vector<float> row = Row(slot, set);
        for (size_t k = 0; k < expected.size(); ++k)
            EXPECT_NEAR(row[k], expected[k], 1e-4f) << "slot " << slot << " entry " << k << " set " << set;
    }
    uint32_t Colour(int row, int col) { return doc.sets->GetHighlightColour(11, row, col, 0, 0); }
};

using V = std::vector<float>;

}  // namespace load_lateral_test

using load_lateral_test::LoadLateral;
using load_lateral_test::V;
using loadstest::PlateFrame;

TEST(LateralFractions, InteriorAndPositiveByTheSpanRatio) {
    struct Case {
        float ratio, interior, positive;
    };
    // alpha l2/l1 = 1 (the beam twice the slab over the ratio).
    for (const Case c : {Case{0.5f, 0.9f, 0.9f}, Case{1.0f, 0.75f, 0.75f}, Case{2.0f, 0.45f, 0.45f}}) {
        EXPECT_NEAR(InLoadsDataSet::InteriorNegativeColumnStripFraction(1.0f, 2.0f, 1.0f, c.ratio), c.interior, 1e-6f);
        EXPECT_NEAR(InLoadsDataSet::PositiveColumnStripFraction(1.0f, 3.0f / c.ratio, 1.0f, c.ratio), c.positive, 1e-6f);
        // Equal slab and beam: the plain slab's fractions.
        EXPECT_FLOAT_EQ(InLoadsDataSet::InteriorNegativeColumnStripFraction(3.0f, 3.0f, 1.0f, c.ratio), 0.75f);
        EXPECT_FLOAT_EQ(InLoadsDataSet::PositiveColumnStripFraction(3.0f, 3.0f, 1.0f, c.ratio), 0.6f);
    }
    // alpha l2/l1 = 0.7 at l2/l1 = 2: 60 + 0.7 (45 - 60) at midspan.
    EXPECT_NEAR(InLoadsDataSet::PositiveColumnStripFraction(1.0f, 0.35f, 1.0f, 2.0f), 0.495f, 1e-6f);
}

TEST_F(LoadLateral, ExteriorFractionFallsWithTheTorsionalStiffness) {
    Make(PlateFrame(3));
    InLoadsDataSet& l = Loads();
    const float slabI = 1000.0f;
    struct Case {
        float beta, alpha, expected;
    };
    // C / (2 Is) from 0 to 2.5 and beyond; with alpha the value rises
    // towards 1 - (1 - k) e / 2.5.
    for (const Case c : {Case{0.0f, 0.0f, 1.0f}, Case{1.25f, 0.0f, 0.875f}, Case{2.5f, 0.0f, 0.75f},
                         Case{4.0f, 0.0f, 0.75f}, Case{2.5f, 1.0f, 0.75f}, Case{0.0f, 1.0f, 1.0f}}) {
        l.torsionalConstant.At(1) = c.beta * 2.0f * slabI;
        EXPECT_NEAR(l.ExteriorNegativeColumnStripFraction(slabI, 0.0f, c.alpha, 0.0f, 1.0f, 1), c.expected, 1e-6f)
            << c.beta << " " << c.alpha;
    }
    l.torsionalConstant.At(1) = 2.5f * 2.0f * slabI;
    // r = 2: k = 0.45, so 1 - 0.55 = 0.45 with alpha 1.
    EXPECT_NEAR(l.ExteriorNegativeColumnStripFraction(slabI, 0.0f, 1.0f, 0.0f, 2.0f, 1), 0.45f, 1e-6f);
}

TEST_F(LoadLateral, TheTorsionalMemberOfAOneSpanSlabIsItsColumnStrip) {
    // A 200 mm slab over 400 mm columns: R(200, 400) at both ends only.
    NewFrameSettings s = PlateFrame(1, 8000.0f, 400.0f);
    s.slabDepth = 200.0f;
    Make(s);
    InLoadsDataSet& l = Loads();
    for (int c = 0; c < l.torsionalConstant.GetExtent(0); ++c) l.torsionalConstant.At(c) = -1.0f;
    l.CalculateTorsionalConstants();
    EXPECT_NEAR(l.torsionalConstant.Get(1), 730666667.0f, 100.0f);
    EXPECT_NEAR(l.torsionalConstant.Get(2), 730666667.0f, 100.0f);
    EXPECT_EQ(l.torsionalConstant.Get(0), -1.0f);
}

TEST_F(LoadLateral, ADropPanelDeepensTheTorsionalMemberAtItsOwnSupport) {
    // 350 mm drops 2000 mm wide (1000 each side) on a 250 mm slab, 8000 mm
    // panels: the drop is narrower than l2 / 3, so the member over the end
    // column is 250 + 2000 / (8000 / 3) x (350 - 250) = 325 mm deep, and
    // R(325, 400) = (1 - 0.63 x 325 / 400) 325^3 x 400 / 3.
    Make(loadstest::WithDrops(PlateFrame(3)));
    InLoadsDataSet& l = Loads();
    l.CalculateTorsionalConstants();
    EXPECT_NEAR(l.torsionalConstant.Get(1), 2234188802.0f, 300.0f);
    EXPECT_NEAR(l.torsionalConstant.Get(4), 2234188802.0f, 300.0f);
    // Without drops the slab alone: R(250, 400).
    Make(PlateFrame(3));
    Loads().CalculateTorsionalConstants();
    EXPECT_NEAR(Loads().torsionalConstant.Get(1), 1263020833.0f, 200.0f);
}

TEST_F(LoadLateral, AFlatSlabOfSquarePanels) {
    Make(PlateFrame(3));
    Spacing(8000.0f);
    ASSERT_EQ(General().numOfStrips, 2);
    Loads().ResetLateralDistribution();
    ExpectRow(1, V{100, 60, 75, 0});
    ExpectRow(2, V{75, 60, 75, 0});
    ExpectRow(3, V{75, 60, 100, 0});
}

TEST_F(LoadLateral, AShortLeftCantileverStandsBetweenTheEndAndAnInteriorSupport) {
    struct Case {
        float cantilever;
        bool interior;
    };
    for (const Case c : {Case{1000.0f, false}, Case{2000.0f, true}, Case{2500.0f, true}}) {
        NewFrameSettings s = PlateFrame(3, 5000.0f);
        s.leftCantilever = 1;
        s.cantileverLength = c.cantilever;
        Make(s);
        Spacing(5000.0f);
        InLoadsDataSet& l = Loads();
        l.ResetLateralDistribution();
        const float Is = l.slabInertia.Get(1);
        const float E = 100.0f * l.ExteriorNegativeColumnStripFraction(Is, 0.0f, 0.0f, 0.0f, 1.0f, 1);
        const float expected = c.interior ? 75.0f : 0.5f * (E - 75.0f) + 75.0f;
        EXPECT_NEAR(Row(1)[0], expected, 1e-3f) << c.cantilever;
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(Row(0)[k], expected, 1e-3f) << c.cantilever;
    }
}

TEST_F(LoadLateral, TheParallelBeamTakesItsShareByItsDepth) {
    NewFrameSettings s = loadstest::OnBeams(PlateFrame(3), 7, 600.0f, 400.0f);  // beams, two-way
    s.slabDepth = 200.0f;
    Make(s);
    ASSERT_EQ(General().memberType, 1);
    InBeamsDataSet& b = *doc.sets->GetBeamsDataSet();
    b.beamDepth.At(1) = 260.0f;   // 1.3 h
    b.beamDepth.At(2) = 280.0f;   // 1.4 h
    b.beamDepth.At(3) = 200.0f;   // no deeper than the slab
    Loads().CalculateDefaultLateralDistribution(1, 3);
    EXPECT_EQ(Loads().defaultBeamMomentPercent.Get(1), 100.0f);
    EXPECT_EQ(Loads().defaultBeamMomentPercent.Get(2), 85.0f);
    EXPECT_EQ(Loads().defaultBeamMomentPercent.Get(3), 0.0f);
    b.beamDepth.At(3) = -300.0f;  // an upturn beam of 1.5 h
    Loads().CalculateDefaultLateralDistribution(3, 3);
    EXPECT_EQ(Loads().defaultBeamMomentPercent.Get(3), 85.0f);
}

TEST_F(LoadLateral, StiffBeamsOfWidePanels) {
    Make(loadstest::OnBeams(PlateFrame(3, 4000.0f), 7, 900.0f, 600.0f));
    Spacing(8000.0f);  // l2 / l1 = 2
    InLoadsDataSet& l = Loads();
    l.ResetLateralDistribution();
    ASSERT_GE(l.beamInertia.Get(2) / l.slabInertia.Get(2) * 2.0f, 1.0f);
    EXPECT_NEAR(Row(2)[1], 45.0f, 1e-4f);
    EXPECT_NEAR(Row(2)[0], 45.0f, 1e-4f);
    EXPECT_NEAR(Row(1)[2], 45.0f, 1e-4f);
}

TEST_F(LoadLateral, ALightBeamInterpolatesAtMidspanOnly) {
    // A shallow beam: (Ib / Is)(l2 / l1) between 0 and 1 at l2 / l1 = 2.
    Make(loadstest::OnBeams(PlateFrame(3, 4000.0f), 7, 350.0f, 300.0f));
    Spacing(8000.0f);
    InLoadsDataSet& l = Loads();
    l.ResetLateralDistribution();
    const float ratio = l.beamInertia.Get(2) / l.slabInertia.Get(2) * 2.0f;
    ASSERT_GT(ratio, 0.0f);
    ASSERT_LT(ratio, 1.0f);
    // Midspan: 60 + ratio (45 - 60); the supports take only the integer
    // part of the ratio (0) and stay at 75.
    EXPECT_NEAR(Row(2)[1], 60.0f + ratio * (45.0f - 60.0f), 1e-3f);
    EXPECT_NEAR(Row(2)[0], 75.0f, 1e-4f);
    EXPECT_NEAR(Row(2)[2], 75.0f, 1e-4f);
}

TEST_F(LoadLateral, TheBritishFamilyTakesItsTable) {
    struct Case {
        int code;
        float mid;
    };
    for (const Case c : {Case{3, 55.0f}, Case{8, 60.0f}}) {
        Make(PlateFrame(3));
        General().designCodeIdx = c.code;
        Loads().SetDesignCodeFamily();
        Loads().ResetLateralDistribution();
        ExpectRow(1, V{100, c.mid, 75, 0});
        ExpectRow(2, V{75, c.mid, 75, 0});
        ExpectRow(3, V{75, c.mid, 100, 0});
        // A beam frame gives the whole share to the beam.
        General().memberType = 1;
        Loads().ResetLateralDistribution();
        EXPECT_EQ(Row(2)[3], 100.0f);
    }
    // One span: the end values at both ends; a left cantilever: 75 in it.
    NewFrameSettings one = PlateFrame(1);
    Make(one);
    General().designCodeIdx = 3;
    Loads().SetDesignCodeFamily();
    Loads().ResetLateralDistribution();
    ExpectRow(1, V{100, 55, 100, 0});
    NewFrameSettings left = PlateFrame(3);
    left.leftCantilever = 1;
    Make(left);
    General().designCodeIdx = 3;
    Loads().SetDesignCodeFamily();
    Loads().ResetLateralDistribution();
    ExpectRow(0, V{75, 75, 75, 0});
    EXPECT_EQ(Row(1)[0], 75.0f);
}

TEST_F(LoadLateral, PrestressedAndOneWayStrips) {
    // A prestressed two-way frame: set 0 the column strip's share of the
    // load, set 1 the table.
    Make(PlateFrame(3));
    General().numOfStrips = -2;
    General().columnStripLoadPercent = 70.0f;
    General().designCodeIdx = 3;
    Loads().SetDesignCodeFamily();
    Loads().ResetLateralDistribution();
    ExpectRow(2, V{70, 70, 70, 0}, 0);
    ExpectRow(2, V{75, 55, 75, 0}, 1);
    // One-way strips: everything to the strip, in both sets.
    General().numOfStrips = 1;
    Loads().ResetLateralDistribution();
    for (int set : {0, 1})
        for (int slot = 1; slot <= 3; ++slot) ExpectRow(slot, V{100, 100, 100, 100}, set);
    // A range outside the frame's slots changes nothing.
    Loads().columnStripPercent.At(0, 2, 2) = 33.0f;
    Loads().SetDefaultLateralDistribution(0, 2);
    Loads().SetDefaultLateralDistribution(1, 5);
    EXPECT_EQ(Row(2)[1], 33.0f);
}

TEST_F(LoadLateral, OnlyTheCellsThatChangeAreMarked) {
    Make(PlateFrame(3));
    Spacing(8000.0f);
    InLoadsDataSet& l = Loads();
    l.ResetLateralDistribution();
    doc.sets->ClearHighlights(11);
    // The user's value at midspan of span 2 (row 1) goes back to the
    // default; nothing else changes or is marked.
    l.columnStripPercent.At(0, 2, 2) = 50.0f;
    l.ResetLateralDistribution();
    EXPECT_NEAR(Row(2)[1], 60.0f, 1e-4f);
    EXPECT_EQ(Colour(1, 1), kColourError);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            if (!(row == 1 && col == 1)) {
                EXPECT_EQ(Colour(row, col), kColourWhite) << row << "," << col;
            }
}
