// The tendon table's reactions to a tendon's new steel type, steel size,
// prestress type, anchorage size and number of strands: the material rows
// chosen again where needed, the material values copied, the profile moved
// by a changed duct, and nothing left as the old material gave it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/input/prestress/TendonTableReactionsSupport.h"

namespace tendon_table_reactions_test {

using tendonreactionstest::ExpectNothingStale;
using tendonreactionstest::ExpectSameCalculatedValues;
using tendonreactionstest::PrestressedFrame;

class TendonTableReactions : public PrestressedFrame {};

TEST_F(TendonTableReactions, EveryMaterialEditLeavesNothingStale) {
    struct Case {
        const char* name;
        std::function<void(InPrestressDataSet&, short)> edit;
    } cases[] = {
        {"strand count", [](InPrestressDataSet& p, short t) {
             p.strandCount.At(t, 1) = 0;
             p.ApplyStrandCountChange(t, 1);
         }},
        {"anchorage size", [](InPrestressDataSet& p, short t) {
             p.anchorageSize.At(t, 1) = 1;
             p.ApplyAnchorageSizeChange(t, 1);
         }},
        {"steel diameter", [](InPrestressDataSet& p, short t) {
             p.steelDiameter.At(t) = 1;
             p.ApplySteelDiameterChange(t);
         }},
        {"steel type to bar", [](InPrestressDataSet& p, short t) {
             p.steelType.At(t) = 1;
             p.ApplySteelTypeChange(t);
         }},
        {"prestress type to multistrand", [](InPrestressDataSet& p, short t) {
             p.prestressType.At(t) = 1;
             p.ApplyPrestressTypeChange(t);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InPrestressDataSet& p = MakeFrame(2);
        const short t = AddTendon();
        ASSERT_EQ(p.ductMaterial.Get(t, 1).cableCount, 5);
        c.edit(p, t);
        ExpectNothingStale(p, t, c.name);
        Close(doc);
        doc = nullptr;
    }
}

TEST_F(TendonTableReactions, FewerStrandsInAShallowerDuctMoveTheProfileAndTheFullLengthStrands) {
    InPrestressDataSet& p = MakeFrame();
    const short t = AddTendon();
    const auto before = p.spanRecords;
    // Row 2 of the duct table: 5 strands, 25 deep, steel 6 from the duct
    // centre; row 0: 3 strands, 19 deep, 3 from the centre (6 mm less reach).
    p.strandCount.At(t, 1) = 0;
    p.ApplyStrandCountChange(t, 1);
    EXPECT_EQ(p.ductMaterial.Get(t, 1).cableCount, 3);
    for (short k = p.firstSpan.Get(t, 1); k <= p.lastSpan.Get(t, 1); ++k) {
        EXPECT_EQ(p.spanRecords.Get(t, 1, k).fullLengthStrands, 3) << k;
        EXPECT_NEAR(p.spanRecords.Get(t, 1, k).ductOffset[2], before.Get(t, 1, k).ductOffset[2] - 6.0f, 1e-3f) << k;
    }
    // Forces and balanced loads are those of a tendon added with the rows.
    const short fresh = AddTendon();
    ASSERT_EQ(p.strandCount.Get(fresh, 1), 0) << "a later tendon copies tendon 1";
    for (short k = p.firstSpan.Get(t, 1); k <= p.lastSpan.Get(t, 1); ++k) {
        const TendonSpanRecord& a = p.spanRecords.Get(t, 1, k);
        const TendonSpanRecord& b = p.spanRecords.Get(fresh, 1, k);
        EXPECT_NEAR(a.strandForce, b.strandForce, 1e-3f * std::fabs(b.strandForce) + 1e-4f) << k;
        EXPECT_NEAR(a.balancedUniformLoad, b.balancedUniformLoad, 1e-3f * std::fabs(b.balancedUniformLoad) + 1e-4f)
            << k;
        for (int i = 0; i < 7; ++i) EXPECT_NEAR(a.limitHeight[i], b.limitHeight[i], 0.01f) << k << " " << i;
    }
}

TEST_F(TendonTableReactions, ADeeperDuctWithTheSameReachMovesTheTendonEnds) {
    InPrestressDataSet& p = MakeFrame();
    const short t = AddTendon();
    // Duct row 0 made 31 deep with its steel 3 from the centre: 18.5 from
    // the face to the steel, as row 2 (25 deep, 6 from the centre) has.
    CGridDataItem* mono = Sets().GetItem(32, p.steelDiameter.Get(t));
    const short a = p.anchorageSize.Get(t, 1);
    ASSERT_TRUE(tendonreactionstest::SetCell(mono, 1, 0, 132, a, 31.0f));
    p.strandCount.At(t, 1) = 0;
    p.ApplyStrandCountChange(t, 1);
    const short first = p.firstSpan.Get(t, 1), last = p.lastSpan.Get(t, 1);
    // The anchorage ends sit half the new duct depth from the face.
    EXPECT_FLOAT_EQ(p.spanRecords.Get(t, 1, first).ductOffset[0], 15.5f);
    EXPECT_FLOAT_EQ(p.spanRecords.Get(t, 1, last).ductOffset[4], 15.5f);
    EXPECT_FLOAT_EQ(p.spanRecords.Get(t, 1, first).ductOffset[2], 18.5f);
}

TEST_F(TendonTableReactions, ADeeperDuctRaisesTheDefaultProfileToItsNewLimits) {
    InPrestressDataSet& p = MakeFrame();
    const short t = AddTendon();
    const auto before = p.spanRecords;
    // Anchorage 1: ducts 4 mm deeper (2 mm more reach).
    p.anchorageSize.At(t, 1) = 1;
    p.ApplyAnchorageSizeChange(t, 1);
    EXPECT_FLOAT_EQ(p.ductMaterial.Get(t, 1).ductDepth, 29.0f);
    EXPECT_EQ(p.strandCount.Get(t, 1), 2);
    const short k = static_cast<short>(p.firstSpan.Get(t, 1) + 1);
    const TendonSpanRecord& r = p.spanRecords.Get(t, 1, k);
    // The low point lies 2 mm higher: the adopted profile follows its limit.
    EXPECT_NEAR(r.limitHeight[2], before.Get(t, 1, k).limitHeight[2] + 2.0f, 0.01f);
    EXPECT_NEAR(r.profileHeight[2], r.limitHeight[2], 0.01f);
    ExpectNothingStale(p, t, "anchorage size");
}

TEST_F(TendonTableReactions, ANewSteelKeepsTheStrandsAndTakesTheNearestSize) {
    InPrestressDataSet& p = MakeFrame();
    const short t = AddTendon();
    const float forceBefore = p.spanRecords.Get(t, 1, 1).strandForce;
    // A larger strand: the anchorage and duct that hold 5 strands again.
    p.steelDiameter.At(t) = 1;
    p.ApplySteelDiameterChange(t);
    EXPECT_FLOAT_EQ(p.steel.Get(t).strandArea, 108.6f);
    EXPECT_EQ(p.ductMaterial.Get(t, 1).cableCount, 5);
    EXPECT_GT(p.spanRecords.Get(t, 1, 1).strandForce, forceBefore);

    // Bar and back to strand: the strand size nearest to the bar's steel.
    const TendonSteelRecord strand = p.steel.Get(t);
    p.steelType.At(t) = 1;
    p.ApplySteelTypeChange(t);
    p.steelType.At(t) = 0;
    p.steel.At(t) = strand;
    p.ApplySteelTypeChange(t);
    EXPECT_EQ(p.steelDiameter.Get(t), 1);
    ExpectNothingStale(p, t, "steel type");
}

TEST_F(TendonTableReactions, ANewSteelRaisesCoversToTheMinimumAndHighlightsThem) {
    InPrestressDataSet& p = MakeFrame();
    const short t = AddTendon();
    General().bottomAxisDepthLimit = 60.0f;
    p.bottomCover.At(t, 1) = 20.0f;
    p.steelDiameter.At(t) = 1;
    p.ApplySteelDiameterChange(t);
    const float minimum = p.GetMinimumCover(t, 1, true);
    ASSERT_GT(minimum, 20.0f);
    EXPECT_FLOAT_EQ(p.bottomCover.Get(t, 1), minimum);
    EXPECT_EQ(Sets().GetHighlightColour(16, p.GetTendonRow(t, 1), 9, 0, 0), MakeRgb(135, 206, 250));
    ExpectNothingStale(p, t, "raised cover");
}

// The tendon grid's row after an add or delete reaches the document's
// window; headless (the built-in port) nothing is selected.
class SelectingWindow : public doctest::RecordingWindow {
public:
    void SelectGridRecord(CDruxDoc& d, int gridId, int record) override {
        selections.push_back({&d, gridId, record});
    }
    struct Selection {
        CDruxDoc* doc;
        int gridId, record;
    };
    std::vector<Selection> selections;
};

TEST_F(TendonTableReactions, TheTendonGridRowAfterAnAddOrDeleteGoesToTheWindow) {
    InPrestressDataSet& p = MakeFrame(2);
    SelectingWindow selecting;
    selecting.views = window.views;
    SetDocWindow(&selecting);
    AddTendon();
    AddTendon();
    ASSERT_EQ(selecting.selections.size(), 2u);
    EXPECT_EQ(selecting.selections[1].doc, doc);
    EXPECT_EQ(selecting.selections[1].gridId, 16);
    EXPECT_EQ(selecting.selections[1].record, p.GetTendonRow(2, 1));
    // Inserting before tendon 1 selects the new first tendon.
    ASSERT_EQ(p.AddTendon(0, 0, 3203, 0), 1);
    EXPECT_EQ(selecting.selections.back().record, 0);
    // Deleting the last tendon selects the one left last; deleting all, none.
    p.DeleteTendons(p.GetTendonRow(3, 2), 1);
    EXPECT_EQ(selecting.selections.back().record, p.GetTendonRow(2, 1));
    p.DeleteTendons(0, static_cast<short>(2 * p.tendonCount));
    EXPECT_EQ(p.tendonCount, 0);
    EXPECT_EQ(selecting.selections.back().record, -1);
    SetDocWindow(&window);
    // The headless port takes the request and selects nothing.
    SetDocWindow(nullptr);
    AddTendon();
    EXPECT_EQ(p.selectionTarget, 0);
    SetDocWindow(&window);
}

}  // namespace tendon_table_reactions_test
