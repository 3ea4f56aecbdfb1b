// The prestress data set's shape, default records, deep copy and small
// operations: the quadratic root and the tendon rows.
#include <gtest/gtest.h>

#include "tests/document/FrameTestSupport.h"

#include <memory>

#include "document/dataset/FrameDataSets.h"
#include "document/dataset/NewFrameSettings.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/prestress/TendonProf.h"
#include "model/FrameModel.h"

namespace prestress_dataset_test {

// The program's views are registered, as in the program.
class PrestressDataSet : public frametest::FrameFixture {};

std::unique_ptr<FrameDataSets> ThreeSpansWithRightCantilever(short strips) {
    NewFrameSettings settings;
    settings.structuralSystem = 1;
    settings.spanCount = 3;
    settings.spanLength = 8000.0f;
    settings.rightCantilever = 1;
    settings.cantileverLength = 2000.0f;
    settings.slabDepth = 200.0f;
    auto sets = std::make_unique<FrameDataSets>(settings, nullptr);
    sets->GetGeneralDataSet()->numOfStrips = strips;
    InPrestressDataSet& p = *sets->GetPrestressDataSet();
    p.tendonCount = 0;
    p.FitTendonGeometry();
    p.UpdateSpanLengths();
    return sets;
}

TEST_F(PrestressDataSet, ANewFrameShapesItsTablesForItsStripsAndSpans) {
    struct Case {
        short strips;
        int stripExtent;
    };
    for (const Case c : {Case{1, 2}, Case{2, 3}, Case{-2, 3}}) {
        SCOPED_TRACE(c.strips);
        auto sets = ThreeSpansWithRightCantilever(c.strips);
        InPrestressDataSet& p = *sets->GetPrestressDataSet();
        EXPECT_EQ(p.spanLength.GetExtent(0), 5);
        EXPECT_EQ(p.spanPosition.GetExtent(0), 5);
        EXPECT_EQ(p.spanRecords.GetExtent(0), 1);
        EXPECT_EQ(p.spanRecords.GetExtent(1), c.stripExtent);
        EXPECT_EQ(p.spanRecords.GetExtent(2), 5);
        EXPECT_EQ(p.endSlopes.GetExtent(2), 5);
        EXPECT_EQ(p.balanceFractions.GetExtent(1), 5);
        for (auto* table : {&p.tendonNumber, &p.topCover, &p.leftAnchoragePosition, &p.jackingForcePercent}) {
            EXPECT_EQ(table->GetExtent(0), 1);
            EXPECT_EQ(table->GetExtent(1), c.stripExtent);
        }
        EXPECT_EQ(p.steel.GetExtent(0), 1);
        EXPECT_EQ(p.ductMaterial.GetExtent(1), 3);
        EXPECT_EQ(p.jackingSequence.GetExtent(1), 21);
        EXPECT_EQ(p.coupler.GetExtent(2), 2);
        EXPECT_EQ(p.reverseCurve.GetExtent(2), 3);
        EXPECT_EQ(p.chartStale, 1);
        EXPECT_EQ(p.highlightChanges, 1);
        EXPECT_EQ(p.shownCoverColumn, -1);
    }
}

TEST_F(PrestressDataSet, ATendonThatDoesNotExistReadsAsTheDefaultRecords) {
    auto sets = ThreeSpansWithRightCantilever(1);
    InPrestressDataSet& p = *sets->GetPrestressDataSet();
    const TendonSpanRecord r = p.spanRecords.Get(4, 1, 2);
    EXPECT_EQ(r.profileType, 0);
    EXPECT_EQ(r.endSpanCase, -1);
    EXPECT_EQ(r.drapeSignOk, 1);
    EXPECT_EQ(r.drapeTo, 3203);
    EXPECT_EQ(p.coupler.Get(4, 1, 0), 'N');
    EXPECT_EQ(p.coupler.Get(4, 1, 1), 'N');
    EXPECT_EQ(p.reverseCurve.Get(4, 1, 1), 'Y');
    EXPECT_EQ(p.includeSecondaryEffects.Get(4), 'Y');
    EXPECT_EQ(p.externalTendon.Get(4), 'N');
    const TendonSteelRecord steel = p.steel.Get(4);
    EXPECT_EQ(steel.designStrainLimit, 90.0f);
    EXPECT_EQ(steel.materialFactorFlexure, -1.0f);
    EXPECT_EQ(steel.materialFactorShear, -1.0f);
    EXPECT_EQ(steel.capacityFactorFlexure, -1.0f);
    EXPECT_EQ(steel.capacityFactorShear, -1.0f);
    EXPECT_EQ(steel.flexuralForShear, 89.0f);
    EXPECT_EQ(p.tendonEnds.Get(4, 1).endPartner, -1);
    // A stray write outside the extents changes nothing a new tendon gets.
    p.spanRecords.At(9, 1, 2).profileType = 6;
    p.steel.At(9).designStrainLimit = 5.0f;
    p.tendonCount = 1;
    p.ResizeForTendons();
    EXPECT_EQ(p.spanRecords.Get(1, 1, 2).profileType, 0);
    EXPECT_EQ(p.steel.Get(1).designStrainLimit, 90.0f);
}

TEST_F(PrestressDataSet, ACloneIsADeepCopyBoundToItsNewOwner) {
    auto sets = ThreeSpansWithRightCantilever(2);
    InPrestressDataSet& p = *sets->GetPrestressDataSet();
    p.tendonCount = 2;
    p.ResizeForTendons();
    p.spanRecords.At(2, 2, 3).adoptedParabolaDrape = 123.0f;
    p.topCover.At(1, 2) = 25.0f;
    p.steel.At(2).breakingLoad = 184.0f;
    p.balanceFractions.At(1, 2, 3) = 4.5f;
    p.coupler.At(2, 1, 1) = 'Y';
    p.chartKeyTitle = CStr("chart");
    FrameDataSets other(nullptr);
    std::unique_ptr<InPrestressDataSet> copy(static_cast<InPrestressDataSet*>(p.Clone(&other)));
    EXPECT_EQ(copy->tendonCount, 2);
    EXPECT_EQ(copy->spanRecords.Get(2, 2, 3), p.spanRecords.Get(2, 2, 3));
    EXPECT_EQ(copy->topCover.Get(1, 2), 25.0f);
    EXPECT_EQ(copy->steel.Get(2), p.steel.Get(2));
    EXPECT_EQ(copy->balanceFractions.Get(1, 2, 3), 4.5f);
    EXPECT_EQ(copy->coupler.Get(2, 1, 1), 'Y');
    EXPECT_EQ(copy->chartKeyTitle, p.chartKeyTitle);
    EXPECT_EQ(copy->spanLength.Get(2), p.spanLength.Get(2));
    // Separate arrays, separate embedded items, bound to the new owner.
    copy->spanRecords.At(2, 2, 3).adoptedParabolaDrape = 1.0f;
    EXPECT_EQ(p.spanRecords.Get(2, 2, 3).adoptedParabolaDrape, 123.0f);
    EXPECT_NE(copy->GetTendonProf(), p.GetTendonProf());
    EXPECT_NE(copy->GetFrameModel(), p.GetFrameModel());
    EXPECT_EQ(copy->GetItemList(), &other);
    EXPECT_EQ(copy->GetTendonProf()->GetItemList(), &other);
    EXPECT_EQ(copy->GetFrameModel()->GetDataSets(), &other);
    EXPECT_EQ(p.GetFrameModel()->GetDataSets(), sets.get());
}

TEST_F(PrestressDataSet, SolveQuadraticGivesTheRootOfSmallerMagnitude) {
    struct Case {
        short exact;
        double quad, lin, con;
        double root;
        double quadAfter;
    };
    const Case cases[] = {
        {0, 0.004, 1, 1, 0.0, 0.0},      // a vanishing leading term: 0, and quad cleared
        {1, 0.004, 1, 1, -1.0040324, 0.004},  // solved when only exact zero counts
        {0, 1, -3, 2, 1.0, 1},           // roots 1 and 2
        {0, 1, 0, -1, 1.0, 1},           // roots 1 and -1: the magnitude
        {0, 1, 0, 1, 0.0, 1},            // no real root
        {0, 1, 3, 2, -1.0, 1},           // roots -1 and -2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.quad << " " << c.lin << " " << c.con << " exact " << c.exact);
        double quad = c.quad, out1 = 7.0, out2 = 7.0;
        EXPECT_NEAR(InPrestressDataSet::SolveQuadratic(c.exact, &quad, c.lin, c.con, &out1, &out2), c.root, 1e-6);
        EXPECT_EQ(quad, c.quadAfter);
    }
    double quad = 1.0, out1 = 7.0, out2 = 7.0;
    InPrestressDataSet::SolveQuadratic(0, &quad, 0.0, 1.0, &out1, &out2);
    EXPECT_EQ(out1, 0.0);
    EXPECT_EQ(out2, 0.0);
}

TEST_F(PrestressDataSet, TendonRowsAndSpanRowsMapBothWays) {
    struct Case {
        short strips;
        int row;
        short tendon, strip;
    };
    const Case cases[] = {{1, 0, 1, 1}, {1, 4, 5, 1}, {2, 4, 3, 1}, {2, 5, 3, 2}, {-2, 0, 1, 1}, {-2, 1, 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.strips << " row " << c.row);
        auto sets = ThreeSpansWithRightCantilever(c.strips);
        InPrestressDataSet& p = *sets->GetPrestressDataSet();
        p.tendonCount = 5;
        p.ResizeForTendons();
        short t = -1, s = -1;
        p.GetTendonAndStrip(c.row, &t, &s);
        EXPECT_EQ(t, c.tendon);
        EXPECT_EQ(s, c.strip);
        EXPECT_EQ(p.GetTendonRow(c.tendon, c.strip), c.row);
    }
    auto sets = ThreeSpansWithRightCantilever(1);
    InPrestressDataSet& p = *sets->GetPrestressDataSet();
    EXPECT_EQ(p.GetTendonRow(1, 2), 0);
    short t = -1, s = -1;
    p.GetTendonAndStrip(0, &t, &s);  // no tendons
    EXPECT_EQ(t, 0);
    EXPECT_EQ(s, 0);
    p.tendonCount = 3;
    p.ResizeForTendons();
    p.firstSpan.At(3, 1) = 2;
    EXPECT_EQ(p.ToTendonSpan(3, 1, 2), 0);
    EXPECT_EQ(p.ToTendonSpan(3, 1, 4), 2);
    EXPECT_EQ(p.ToFrameSpan(2, 0), 2);  // tendon 3's row
    EXPECT_EQ(p.ToFrameSpan(2, 1), 3);
}

TEST_F(PrestressDataSet, RemovingAllTendonsKeepsTheOtherExtents) {
    auto sets = ThreeSpansWithRightCantilever(2);
    InPrestressDataSet& p = *sets->GetPrestressDataSet();
    p.tendonCount = 3;
    p.ResizeForTendons();
    p.RemoveAllTendons();
    EXPECT_EQ(p.tendonCount, 0);
    EXPECT_EQ(p.spanRecords.GetExtent(0), 0);
    EXPECT_EQ(p.spanRecords.GetExtent(1), 3);
    EXPECT_EQ(p.spanRecords.GetExtent(2), 5);
    EXPECT_EQ(p.anchorageEnds.GetExtent(1), 4);
    EXPECT_EQ(p.jackingSequence.GetExtent(1), 21);
    EXPECT_EQ(p.endSlopes.GetExtent(4), 2);
}

TEST_F(PrestressDataSet, TheSixTablesAreLaidOutAsTheInputShowsThem) {
    auto sets = ThreeSpansWithRightCantilever(2);
    InPrestressDataSet& p = *sets->GetPrestressDataSet();
    EXPECT_EQ(p.GetHeaderRowCount(16), 2);
    EXPECT_EQ(p.GetHeaderColCount(16), 1);
    EXPECT_EQ(p.GetHeaderRowCount(113), 1);
    EXPECT_EQ(p.GetHeaderColCount(113), 2);
    for (int grid : {110, 111, 112, 116}) {
        EXPECT_EQ(p.GetHeaderRowCount(grid), 2) << grid;
        EXPECT_EQ(p.GetHeaderColCount(grid), 1) << grid;
    }
    EXPECT_EQ(p.GetGridBitmapId(16), 263);
    EXPECT_EQ(p.GetGridBitmapId(112), 266);
    EXPECT_EQ(p.GetRowTitleStringId(113), 13449);
    EXPECT_EQ(p.GetColumnTitleStringId(116), 13475);
    // The steel type list, the placeholder of the material lists until they
    // are built, and the profile-type pictures on the first data column.
    EXPECT_EQ(p.GetChoiceList(16, 2, 1 + 1).choices, "0\tStrand\n1\tBar\n2\tWire\n");
    EXPECT_EQ(p.GetChoiceList(16, 2, 1 + 2).choices, "0\tfake 0\n1\tfake 1\n2\tfake 2\n");
    EXPECT_EQ(p.GetChoiceList(110, 2, 1).choices.rfind("0\t#BMP(492)\n1\t#BMP(495)\n", 0), 0u);
}

}  // namespace prestress_dataset_test
