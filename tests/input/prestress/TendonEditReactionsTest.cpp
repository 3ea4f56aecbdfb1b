// A tendon of a prestressed flat plate made by File > New > Frame, edited
// in its tables as the user edits it: a drape percentage, the profile type
// of a span, an allowable cover, the straight lengths, its anchorages, its
// prestress type and its anchorage size. After each edit the tendon's
// forces, drapes and balanced loads are those of a fresh full
// recalculation.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "document/ColoredCellList.h"
#include "model/FrameModel.h"
#include "tests/input/prestress/PrestressedNewFrame.h"

namespace tendon_edit_reactions_test {

using prestressednewframe::Anchorages;
using tendonreactionstest::ExpectNothingStale;
using tendonreactionstest::SetCell;

constexpr uint32_t kMarked = MakeRgb(135, 206, 250);

class TendonEditReactions : public prestressednewframe::PrestressedNewFrame {
public:
    float Cell(int grid, short tendon, short span, int field) {
        const int sub = P().GetTendonRow(tendon, 1);
        CellValueRef v;
        if (!P().GetCellValuePointer(v, field, P().ToTendonSpan(tendon, 1, span), grid, sub, nullptr)) return -12345.0f;
        if (v.AsFloat()) return *v.AsFloat();
        if (v.AsShort()) return *v.AsShort();
        return -12345.0f;
    }
    TendonSpanRecord& Span(short tendon, short span) { return P().spanRecords.At(tendon, 1, span); }
};

TEST_F(TendonEditReactions, ADrapePercentageGivesTheForcesOfAFreshRecalculationInBothPasses) {
    MakePrestressedFrame(0, 220);
    ASSERT_FLOAT_EQ(Spans().slabDepth.Get(1), 220.0f);
    ASSERT_NE(Sets().GetFrameModel(), nullptr);
    ASSERT_GT(Sets().GetFrameModel()->GetPointCount(), 0) << "the frame model is built";
    const short t = AddTendon();
    // Every force set to a mark: the edit must calculate each one again.
    for (short k = 1; k <= 4; ++k) {
        TendonSpanRecord& r = Span(t, k);
        r.prestressForce = r.strandForce = r.balancedUniformLoad = -1.0f;
    }
    ASSERT_LE(Span(t, 2).profileType, 3);
    ASSERT_TRUE(EnterSpan(112, t, 2, 16, 90.0));
    EXPECT_FLOAT_EQ(Span(t, 2).parabolaDrapePercent, 90.0f);
    std::vector<float> shown;
    for (short k = 1; k <= 4; ++k) {
        EXPECT_NE(Span(t, k).strandForce, -1.0f) << "the allowable profile's pass, span " << k;
        EXPECT_NE(Span(t, k).prestressForce, -1.0f) << "the adopted profile's pass, span " << k;
        shown.push_back(Cell(112, t, k, 21));
    }
    ExpectNothingStale(P(), t, "drape percentage 90");
    // "Prestress Force" of the adopted profiles shows the fresh values.
    for (short k = 1; k <= 4; ++k)
        EXPECT_NEAR(shown[k - 1], Span(t, k).prestressForce, 1e-3f * std::fabs(Span(t, k).prestressForce)) << k;
}

TEST_F(TendonEditReactions, BetweenTheTwoParabolicTypesOnlyTheLowPointMoves) {
    MakePrestressedFrame();
    const short t = AddTendon();
    ASSERT_TRUE(EnterSpan(110, t, 2, 0, 0));
    const TendonSpanRecord start = Span(t, 2);
    struct Case {
        short from, to;
    };
    const Case cases[] = {{0, 1}, {1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.from << " to " << c.to);
        ASSERT_EQ(Span(t, 2).profileType, c.from);
        const TendonSpanRecord before = Span(t, 2);
        ASSERT_TRUE(EnterSpan(110, t, 2, 0, c.to));
        const TendonSpanRecord& after = Span(t, 2);
        EXPECT_EQ(after.profileType, c.to);
        for (int i : {0, 1, 3, 4}) EXPECT_FLOAT_EQ(after.profileHeight[i], before.profileHeight[i]) << i;
        // To type 1 the low point drops the parabola's offset; back to type
        // 0 it takes the offset again.
        const float shift = c.to == 1 ? -before.parabolaValue : after.parabolaValue;
        EXPECT_NEAR(after.profileHeight[2], before.profileHeight[2] + shift, 0.01f);
        ExpectNothingStale(P(), t, "type edit");
    }
    EXPECT_NEAR(Span(t, 2).profileHeight[2], start.profileHeight[2], 0.01f) << "there and back";
}

TEST_F(TendonEditReactions, TwoPointLoadsTakeTheirAllowableHeightsFirstToLast) {
    MakePrestressedFrame();
    const short t = AddTendon();
    ASSERT_TRUE(EnterSpan(110, t, 2, 0, 6));
    const TendonSpanRecord& r = Span(t, 2);
    EXPECT_EQ(r.profileType, 6);
    EXPECT_GT(r.rightPointLoadLocation, r.leftPointLoadLocation);
    EXPECT_NEAR(r.profileHeight[5], r.limitHeight[5], 0.01f);
    EXPECT_NEAR(r.profileHeight[6], r.limitHeight[6], 0.01f);
    ExpectNothingStale(P(), t, "type 6");
}

TEST_F(TendonEditReactions, AnAllowableCoverInTheLastSpanUpdatesItAndTheSpanBefore) {
    MakePrestressedFrame();
    const short t = AddTendon();
    for (short k = 1; k <= 4; ++k) Span(t, k).parabolaDrapePercent = -1.0f;
    const float limit = Span(t, 4).limitHeight[2];
    const float cover = Span(t, 4).allowableCover[2];
    ASSERT_TRUE(EnterSpan(111, t, 4, 2, cover + 10.0f));
    EXPECT_NEAR(Span(t, 4).limitHeight[2], limit + 10.0f, 0.01f) << "the low point is 10 mm higher";
    for (short k : {3, 4}) EXPECT_NE(Span(t, k).parabolaDrapePercent, -1.0f) << k;
    for (short k : {1, 2}) EXPECT_EQ(Span(t, k).parabolaDrapePercent, -1.0f) << k;
    ExpectNothingStale(P(), t, "allowable cover");
}

TEST_F(TendonEditReactions, AStraightLengthLeavesTheTendonPendingAsItsSideSays) {
    struct Case {
        const char* what;
        int field;
        int deferred;
        int pending;
    };
    const Case cases[] = {
        {"left straight at once", 1, 0, 0},
        {"left straight deferred", 1, 1, 1},
        {"right straight at once", 3, 0, 1},
        {"right straight deferred", 3, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakePrestressedFrame();
        const short t = AddTendon();
        P().SetProfileStale(t, 1, 0);
        ASSERT_TRUE(EnterSpan(110, t, 2, c.field, 600.0, c.deferred));
        EXPECT_EQ(P().GetProfileStale(t, 1), c.pending);
        if (c.field == 1) EXPECT_FLOAT_EQ(Span(t, 2).leftStraightLength, 600.0f);
        else EXPECT_FLOAT_EQ(Span(t, 2).drapeEnd, 8000.0f - 600.0f);
        if (!c.deferred) ExpectNothingStale(P(), t, c.what);
    }
}

// An anchorage moved as the tendon grid moves it: its column typed, and
// then its distance when one is given.
struct Move {
    int columnField;
    short column;
    int distanceField;  // 0: the distance kept
    float distance;
};

TEST_F(TendonEditReactions, AnAnchorageMovedOneSpanTakesItsSpansAndTheirMarksAlong) {
    // A mark on the drape-locations row of span 3 stays on span 3 as rows
    // leave or join the tendon before it. An end on a column line lies
    // inside the frame, whose ends are half an edge column beyond it.
    struct Case {
        const char* what;
        Anchorages start;
        Move move;
        short first, last, extent;
        short gone;  // a span that left the tendon; 0 none
    };
    const Case cases[] = {
        {"left end one span right", {2, 0, -1, 0}, {10, 3, 0, 0}, 3, 4, 3, 2},
        {"left end one span left", {2, 0, -1, 0}, {10, 1, 0, 0}, 1, 4, 3, 0},
        {"left end to the frame's end", {2, 0, -1, 0}, {10, 1, 11, -5000}, 1, 4, 1, 0},
        {"right end one span left", {2, 0, -1, 0}, {14, 4, 0, 0}, 2, 3, 4, 4},
        {"right end one span right", {2, 0, 4, 0}, {14, 5, 0, 0}, 2, 4, 4, 0},
        {"right end to the frame's end", {2, 0, 4, 0}, {14, 5, 15, 5000}, 2, 4, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakePrestressedFrame();
        const short t = AddTendon(c.start);
        for (short k = 0; k <= 5; ++k) Span(t, k).spareValue41 = 7.0f;
        const int row = P().GetTendonRow(t, 1);
        Sets().ClearHighlights(110);
        Sets().ClearHighlights(16);
        const int markedRow = P().ToTendonSpan(t, 1, 3);
        Sets().HighlightCells(110, markedRow, 1, markedRow, 1, kMarked, 0, row);
        Enter(t, 1, c.move.columnField, c.move.column);
        if (c.move.distanceField) Enter(t, 1, c.move.distanceField, c.move.distance);
        EXPECT_EQ(P().firstSpan.Get(t, 1), c.first);
        EXPECT_EQ(P().lastSpan.Get(t, 1), c.last);
        EXPECT_EQ(P().tendonExtent.Get(t, 1), c.extent);
        EXPECT_TRUE(IsMarkedCellColor(Sets().GetHighlightColour(110, P().ToTendonSpan(t, 1, 3), 1, row, 0)));
        if (P().ToTendonSpan(t, 1, 3) != markedRow)
            EXPECT_FALSE(IsMarkedCellColor(Sets().GetHighlightColour(110, markedRow, 1, row, 0)));
        if (c.gone) EXPECT_EQ(Span(t, c.gone).spareValue41, 0.0f) << "a default record";
        // A distance off the frame is brought back to its end, and marked.
        if (c.move.distanceField)
            EXPECT_TRUE(IsMarkedCellColor(Sets().GetHighlightColour(16, row, c.move.distanceField, 0, 0)));
        // A span that joined the tendon has the default radius, marked.
        if (c.first < c.start.leftColumn)
            EXPECT_TRUE(IsMarkedCellColor(Sets().GetHighlightColour(110, P().ToTendonSpan(t, 1, c.first), 6, row, 0)));
        ExpectNothingStale(P(), t, c.what);
    }
}

TEST_F(TendonEditReactions, ACouplerStaysUntilItsEndReachesTheFrameEnd) {
    struct Case {
        const char* what;
        Move move;
        int side;
        char coupler;
    };
    const Case cases[] = {
        {"left end still inside", {10, 1, 0, 0}, 0, 'Y'},
        {"left end at the frame's end", {10, 1, 11, -5000}, 0, 'N'},
        {"right end still inside", {14, 5, 0, 0}, 1, 'Y'},
        {"right end at the frame's end", {14, 5, 15, 5000}, 1, 'N'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakePrestressedFrame();
        const short t = AddTendon({2, 0, 4, 0});
        P().coupler.At(t, 1, c.side) = 'Y';
        Enter(t, 1, c.move.columnField, c.move.column);
        if (c.move.distanceField) Enter(t, 1, c.move.distanceField, c.move.distance);
        EXPECT_EQ(P().coupler.Get(t, 1, c.side), c.coupler);
        ExpectNothingStale(P(), t, c.what);
    }
}

TEST_F(TendonEditReactions, AReverseCurveAtAFrameEndAnchorageReLaysTheEndSpan) {
    // The tendon starts and ends in the frame's end portions: with a reverse
    // curve its drape starts at the span's start (ends at its end), without
    // one at the anchorage.
    struct Case {
        int record;  // of the Details grid: 0 left, 1 right anchorage
        char reverse;
    };
    const Case cases[] = {{0, 'Y'}, {0, 'N'}, {1, 'Y'}, {1, 'N'}};
    MakePrestressedFrame();
    const short t = AddTendon();
    ASSERT_LT(Span(t, 1).leftAnchorageInSpan, 0.0f);
    ASSERT_GT(Span(t, 4).rightAnchorageInSpan, 8000.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.record == 0 ? "left " : "right ") << c.reverse);
        ASSERT_TRUE(EnterRecord(113, t, c.record, 0, c.reverse));
        EXPECT_EQ(P().reverseCurve.Get(t, 1, c.record + 1), c.reverse);
        if (c.record == 0)
            EXPECT_FLOAT_EQ(Span(t, 1).leftStraightLength, c.reverse == 'Y' ? 0.0f : Span(t, 1).leftAnchorageInSpan);
        else
            EXPECT_FLOAT_EQ(Span(t, 4).drapeEnd, c.reverse == 'Y' ? 8000.0f : Span(t, 4).rightAnchorageInSpan);
        ExpectNothingStale(P(), t, "reverse curve");
    }
}

TEST_F(TendonEditReactions, PretensioningLeavesOneFullStage) {
    MakePrestressedFrame();
    const short t = AddTendon();
    P().jackingSequence.At(t, 4) = 40.0f;
    P().jackingSequence.At(t, 7) = 60.0f;
    P().jackingSequence.At(t, 9) = 30.0f;
    P().coupler.At(t, 1, 0) = P().coupler.At(t, 1, 1) = 'Y';
    Enter(t, 1, 3, 2);
    ASSERT_EQ(P().prestressType.Get(t), 2);
    EXPECT_FLOAT_EQ(P().jackingSequence.Get(t, 4), 100.0f);
    EXPECT_FLOAT_EQ(P().jackingSequence.Get(t, 6), P().ductMaterial.Get(t, 1).transferStrength);
    for (int i = 7; i <= 15; ++i) EXPECT_FLOAT_EQ(P().jackingSequence.Get(t, i), 0.0f) << i;
    EXPECT_EQ(P().coupler.Get(t, 1, 0), 'N');
    EXPECT_EQ(P().coupler.Get(t, 1, 1), 'N');
    ExpectNothingStale(P(), t, "pre-tensioned");
}

TEST_F(TendonEditReactions, AnotherAnchorageTakesTheDuctRowNearestTheTendonsStrands) {
    // The tendon has 5 strands (anchorage 0, duct row 2); anchorage 1's duct
    // rows hold the strands below.
    struct Case {
        float strands[3];
        short row;
        bool marked;  // the strand cell, when the count is not the same
    };
    const Case cases[] = {
        {{4, 7, 12}, 0, true},
        {{3, 5, 7}, 1, false},
        {{6, 9, 12}, 0, true},
        {{4, 6, 8}, 0, true},
        {{2, 3, 6}, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.strands[0] << "/" << c.strands[1] << "/" << c.strands[2]);
        MakePrestressedFrame();
        const short t = AddTendon();
        ASSERT_EQ(P().ductMaterial.Get(t, 1).cableCount, 5);
        CGridDataItem* mono = Sets().GetItem(32, P().steelDiameter.Get(t));
        for (int d = 0; d < 3; ++d) ASSERT_TRUE(SetCell(mono, 0, d, 132, 1, c.strands[d]));
        Sets().ClearHighlights(16);
        Enter(t, 1, 4, 1);
        EXPECT_EQ(P().strandCount.Get(t, 1), c.row);
        EXPECT_EQ(P().ductMaterial.Get(t, 1).cableCount, static_cast<short>(c.strands[c.row]));
        EXPECT_EQ(Sets().GetHighlightColour(16, P().GetTendonRow(t, 1), 5, 0, 0) == kMarked, c.marked);
        ExpectNothingStale(P(), t, "anchorage 1");
    }
}

}  // namespace tendon_edit_reactions_test
