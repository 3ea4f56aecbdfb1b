// The self weight of the concrete as the generated loads of the first Self
// Weight case, on frames made from New Frame settings whose models the
// container builds: panel loads of slabs, line loads of beams, the heavier
// drop panels, the user's rows behind the generated ones, and the cases
// that are not generated.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "document/dataset/FrameDataSets.h"
#include "document/dataset/NewFrameSettings.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "model/FrameModel.h"
#include "platform/Ports.h"
#include "tests/input/loads/LoadsTestSupport.h"

namespace self_weight_test {

class SelfWeight : public loadstest::NewFrameFixture {
protected:
    // The rows of a table of case c: "x1:w1-x2:w2" each.
    std::vector<std::string> Rows(const MultiDimArray<LineLoadRecord>& t, int c, int count) {
        std::vector<std::string> out;
        for (int r = 1; r <= count; ++r) {
            const LineLoadRecord l = t.Get(c, r);
            char b[160];
            std::snprintf(b, sizeof b, "%.1f:%.4f-%.1f:%.4f", X(l.leftRefColumn, l.leftDistance), l.leftLoad,
                          X(l.rightRefColumn, l.rightDistance), l.rightLoad);
            out.push_back(b);
        }
        return out;
    }
};

}  // namespace self_weight_test

using self_weight_test::SelfWeight;
using loadstest::PlateFrame;

TEST_F(SelfWeight, ATwoWaySlabCarriesItsWholePanel) {
    // 250 mm over 8000 mm panels: 2 000 000 mm2 at 25 kN/m3 is 6.25 kPa,
    // and over the model's 8000 mm panel width 50 kN/m.
    Make(PlateFrame());
    InLoadsDataSet& l = Loads();
    ASSERT_EQ(General().concreteUnitWeight, 25.0f);
    ASSERT_GT(l.loadCount.Get(0, 7), 0);
    EXPECT_EQ(l.loadCount.Get(0, 1), 0);
    for (int r = 1; r <= l.loadCount.Get(0, 7); ++r) {
        EXPECT_FLOAT_EQ(l.panelLoads.Get(1, r).leftLoad, 6.25f);
        EXPECT_FLOAT_EQ(l.panelLoads.Get(1, r).rightLoad, 6.25f);
        EXPECT_FLOAT_EQ(l.panelLoads.Get(1, r).liveLoadReduction, 1.0f);
    }
    // The whole frame, from the left end of the frame to its right end.
    const LineLoadRecord first = l.panelLoads.Get(1, 1), last = l.panelLoads.Get(1, l.loadCount.Get(0, 7));
    EXPECT_FLOAT_EQ(X(first.leftRefColumn, first.leftDistance), -200.0f);
    EXPECT_FLOAT_EQ(X(last.rightRefColumn, last.rightDistance), 24200.0f);
    ASSERT_GT(l.loadCount.Get(1, 9), 0);
    for (int q = 1; q <= l.loadCount.Get(1, 9); ++q) {
        EXPECT_FLOAT_EQ(l.spanLoadSegments.Get(1, q).startLoad, 50.0f) << q;
        EXPECT_FLOAT_EQ(l.spanLoadSegments.Get(1, q).endLoad, 50.0f) << q;
    }
}

TEST_F(SelfWeight, DropPanelsWeighMoreOverTheirLength) {
    // 350 mm drops 2000 wide and 2000 long: 250 x 8000 + 100 x 2000 mm2
    // over 8000 mm is 6.875 kPa over the drops, 6.25 between them.
    Make(loadstest::WithDrops(PlateFrame()));
    const std::vector<std::string> rows = Rows(Loads().panelLoads, 1, Loads().loadCount.Get(0, 7));
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "-200.0:6.8750-1000.0:6.8750", "1000.0:6.2500-7000.0:6.2500", "7000.0:6.8750-9000.0:6.8750",
                        "9000.0:6.2500-15000.0:6.2500", "15000.0:6.8750-17000.0:6.8750",
                        "17000.0:6.2500-23000.0:6.2500", "23000.0:6.8750-24200.0:6.8750"}));
}

TEST_F(SelfWeight, ABeamCarriesItsSectionAsALineLoad) {
    // A 100 mm slab 1000 mm wide on a 600 mm beam 400 mm wide: 100 000 +
    // 500 x 400 = 300 000 mm2, 7.5 kN/m at 25 kN/m3.
    NewFrameSettings s = loadstest::OnBeams(PlateFrame(), 6, 600.0f, 400.0f);
    s.slabDepth = 100.0f;
    s.slabPanelWidth = 1000.0f;
    s.slabDesignWidth = 1000.0f;
    Make(s);
    InLoadsDataSet& l = Loads();
    ASSERT_EQ(General().memberType, 1);
    EXPECT_EQ(l.loadCount.Get(0, 7), 0);
    ASSERT_GT(l.loadCount.Get(0, 1), 0);
    for (int r = 1; r <= l.loadCount.Get(0, 1); ++r) {
        EXPECT_FLOAT_EQ(l.lineLoads.Get(1, r).leftLoad, 7.5f);
        EXPECT_FLOAT_EQ(l.lineLoads.Get(1, r).rightLoad, 7.5f);
    }
}

TEST_F(SelfWeight, ThePanelWidthAtEachEnd) {
    Make(PlateFrame());
    // Span 2 narrows to nothing at its right end.
    Spans().panelWidth.At(2, 2) = 0.0f;
    doc.sets->RebuildModels(1);
    // The panel of span 2 has no width at its right end: no load there.
    // Its slab narrows from 4000 each side of the centreline at 8000 to
    // nothing at 16000, while the two design strips keep their widths: the
    // column strip's edges stay at 2000 each side, and the outer strip
    // edges (the slab's edge less the middle strip's half of 2000) run from
    // 2000 at 8000 to -2000 at 16000, across the centreline. The slab's
    // edges, 4000 (16000 - x) / 8000, cross the column strip's edges at
    // 12000; from there to 16000 they run 2000 -> 0 while the outer edges
    // run 0 -> -2000 on the other side, and the two cross halfway, at
    // 14000. The model cuts the span at both crossings, and the panel load
    // is read at the model's points: the 250 slab's 6.25 kPa up to 14000,
    // falling to nothing at the span's end.
    EXPECT_EQ(Rows(Loads().panelLoads, 1, Loads().loadCount.Get(0, 7)),
              (std::vector<std::string>{"-200.0:6.2500-8000.0:6.2500", "8000.0:6.2500-12000.0:6.2500",
                                        "12000.0:6.2500-14000.0:6.2500", "14000.0:6.2500-16000.0:0.0000",
                                        "16000.0:6.2500-24200.0:6.2500"}));
}

TEST_F(SelfWeight, TheGeneralDataSteerTheSelfWeight) {
    Make(PlateFrame());
    InLoadsDataSet& l = Loads();
    // The user's panel load of the Self Weight case, behind the generated.
    short row = -1;
    ASSERT_GT(l.InsertPanelLoad(1, row, 2, 2, 1000.0f, 2000.0f, 7.0f, 7.0f), 0);
    row = -1;
    ASSERT_GT(l.InsertPanelLoad(1, row, 3, 3, 1000.0f, 2000.0f, 8.0f, 8.0f), 0);
    const int generated = l.loadCount.Get(0, 7);
    // A unit weight of 24 kN/m3 in the general data's grid.
    ASSERT_TRUE(Edit(General(), 0, 19, 0, 24.0f));
    EXPECT_EQ(l.loadCount.Get(0, 7), generated);
    EXPECT_FLOAT_EQ(l.panelLoads.Get(1, 1).leftLoad, 6.0f);
    EXPECT_FLOAT_EQ(l.panelLoads.Get(1, generated + 1).leftLoad, 7.0f);
    // "User Defined" (the user agrees): only the user's rows, in their
    // order, from row 1.
    auto& ui = plat::DefaultHeadlessUi();
    ui.answers = {plat::IdYes};
    ASSERT_TRUE(Edit(General(), 0, 20, 0, short(1)));
    EXPECT_EQ(l.loadCount.Get(0, 7), 0);
    ASSERT_EQ(l.loadCount.Get(1, 7), 2);
    EXPECT_FLOAT_EQ(l.panelLoads.Get(1, 1).leftLoad, 7.0f);
    EXPECT_FLOAT_EQ(l.panelLoads.Get(1, 2).leftLoad, 8.0f);
    // "Program Calculated" again, refused: the user's rows stay alone.
    ui.answers = {plat::IdNo};
    Edit(General(), 0, 20, 0, short(0));
    EXPECT_EQ(General().selfWeightDefinition, 1);
    EXPECT_EQ(l.loadCount.Get(0, 7), 0);
    EXPECT_EQ(l.loadCount.Get(1, 7), 2);
    // Agreed: the case's applied loads give way to the program's.
    ui.answers = {plat::IdYes};
    ASSERT_TRUE(Edit(General(), 0, 20, 0, short(0)));
    EXPECT_EQ(l.loadCount.Get(0, 7), generated);
    EXPECT_EQ(l.loadCount.Get(1, 7), generated);
}

TEST_F(SelfWeight, OnlyTheFirstSelfWeightCaseIsGenerated) {
    Make(PlateFrame());
    InLoadsDataSet& l = Loads();
    l.InsertLoadCase(-1, InLoadsDataSet::kSelfWeight);
    const short second = l.numOfLoadCases;
    doc.sets->RebuildModels(1);
    EXPECT_GT(l.loadCount.Get(1, 7), 0);
    EXPECT_EQ(l.loadCount.Get(second, 7), 0);
    EXPECT_EQ(l.loadCount.Get(second, 1), 0);
}

TEST_F(SelfWeight, AFrameWithoutASelfWeightCaseIsLeftAlone) {
    Make(PlateFrame());
    InLoadsDataSet& l = Loads();
    // The first case made an ordinary dead load: its rows are the user's.
    l.loadCaseInfo.At(1).loadType = InLoadsDataSet::kInitialDead;
    l.loadCount.At(0, 7) = 0;
    const std::vector<std::string> before = Rows(l.panelLoads, 1, l.loadCount.Get(1, 7));
    const int lines = l.loadCount.Get(1, 1);
    ASSERT_TRUE(EditSpanLength(2, 9000.0f));
    EXPECT_EQ(l.UpdateSelfWeightLoadCase(), 0);
    EXPECT_EQ(l.loadCount.Get(0, 7), 0);
    EXPECT_EQ(l.loadCount.Get(1, 1), lines);
    EXPECT_EQ(Rows(l.panelLoads, 1, l.loadCount.Get(1, 7)).size(), before.size());
}
