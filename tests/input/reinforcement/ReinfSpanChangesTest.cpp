// The reinforcement after spans are added and deleted through the spans
// page of a flat plate made by File > New > Frame (four 8000 mm spans,
// columns at 0, 8000, 16000, 24000 and 32000): bars renumbered to their
// columns and copied from the layers beside the new spans, support layers
// merged over a deleted span, ends pulled back to the frame's ends; and
// prepared design zones put among the zones, which keep covering the frame
// end to end.
#include <gtest/gtest.h>


#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "input/reinforcement/InReinfDataSet.h"
#include "tests/input/SpanPageFrame.h"

namespace reinf_span_changes_test {

using spanpageframe::FrameChoice;

// A layer as the test describes it: placement (0 span pattern, 1 support,
// 4 fixed), the reference column and distance of each end.
struct Bar {
    short placement;
    short leftColumn;
    float leftDistance;
    short rightColumn;
    float rightDistance;
    float cover = 30.0f;
    bool operator==(const Bar&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Bar& b) {
    return os << "{" << b.placement << ", " << b.leftColumn << ", " << b.leftDistance << ", " << b.rightColumn << ", "
              << b.rightDistance << ", cover " << b.cover << "}";
}

class ReinfSpanChanges : public spanpageframe::SpanPageFrame {
public:
    InReinfDataSet& R() { return *Sets().GetReinfDataSet(); }
    // Strip 1's layers of a kind, replaced by the bars given.
    void Put(short kind, const std::vector<Bar>& bars) {
        InReinfDataSet& r = R();
        r.EnsureLayerCapacity(static_cast<int>(bars.size()) + 1);
        r.layerCounts.At(1, kind) = static_cast<short>(bars.size());
        for (size_t i = 0; i < bars.size(); ++i) {
            const Bar& b = bars[i];
            ReinfLayer L;
            L.kind = kind;
            L.steelType = 0;
            L.barSize = 2;
            L.numberOfBars = 5;
            L.placementType = b.placement;
            L.leftRefColumn = L.prevLeftRefColumn = b.leftColumn;
            L.leftDistance = b.leftDistance;
            L.rightRefColumn = L.prevRightRefColumn = b.rightColumn;
            L.rightDistance = b.rightDistance;
            L.leftCover = L.rightCover = b.cover;
            L.leftEffectiveCover = L.rightEffectiveCover = b.cover;
            L.coverFace = (kind == 1 || kind == 3) ? 1 : 0;
            r.Layer(1, kind, static_cast<int>(i) + 1) = L;
        }
    }
    std::vector<Bar> Get(short kind) {
        std::vector<Bar> out;
        for (short l = 1; l <= R().GetLayerCount(1, kind); ++l) {
            const ReinfLayer& L = R().Layer(1, kind, l);
            out.push_back({L.placementType, L.leftRefColumn, L.leftDistance, L.rightRefColumn, L.rightDistance,
                           L.leftEffectiveCover});
        }
        return out;
    }
    // Strip 1's layers of a kind where they lie along the frame, against
    // the bars given in the columns of the frame as it now is.
    void ExpectAt(short kind, const std::vector<Bar>& expected) {
        ASSERT_EQ(R().GetLayerCount(1, kind), static_cast<short>(expected.size()));
        for (size_t i = 0; i < expected.size(); ++i) {
            const int l = static_cast<int>(i) + 1;
            const Bar& e = expected[i];
            EXPECT_EQ(R().Layer(1, kind, l).placementType, e.placement) << "layer " << l;
            EXPECT_FLOAT_EQ(R().GetLeftEndLocation(1, kind, l), ColumnAt(e.leftColumn) + e.leftDistance) << "layer " << l;
            EXPECT_FLOAT_EQ(R().GetRightEndLocation(1, kind, l), ColumnAt(e.rightColumn) + e.rightDistance)
                << "layer " << l;
            EXPECT_FLOAT_EQ(R().Layer(1, kind, l).leftEffectiveCover, e.cover) << "layer " << l;
        }
    }
    // The zones of PutZones on the frame as it now is: a support zone over
    // every column, 2000 to either side of it (to the frame's ends at the
    // ends), a span zone between them.
    void ExpectZonesOverEveryColumn(short kind, const std::string& what) {
        const int n = Spans().numOfSpans;
        ASSERT_EQ(R().GetLayerCount(1, kind), 2 * n + 1) << what;
        for (int m = 1; m <= n + 1; ++m) {
            const float left = m == 1 ? R().GetFrameStart() : ColumnAt(m) - 2000.0f;
            const float right = m == n + 1 ? R().GetFrameEnd() : ColumnAt(m) + 2000.0f;
            EXPECT_FLOAT_EQ(R().GetLeftEndLocation(1, kind, 2 * m - 1), left) << what << ", column " << m;
            EXPECT_FLOAT_EQ(R().GetRightEndLocation(1, kind, 2 * m - 1), right) << what << ", column " << m;
        }
        ExpectEndToEnd(kind, what);
    }
    // The design zones of a kind run from the frame's start to its end,
    // each starting where the one before ends.
    void ExpectEndToEnd(short kind, const std::string& what) {
        const short n = R().GetLayerCount(1, kind);
        ASSERT_GE(n, 1) << what;
        EXPECT_FLOAT_EQ(R().GetLeftEndLocation(1, kind, 1), R().GetFrameStart()) << what;
        EXPECT_FLOAT_EQ(R().GetRightEndLocation(1, kind, n), R().GetFrameEnd()) << what;
        for (short l = 1; l < n; ++l)
            EXPECT_FLOAT_EQ(R().GetRightEndLocation(1, kind, l), R().GetLeftEndLocation(1, kind, l + 1))
                << what << ", zone " << l;
    }
    // Zones over the whole frame: supports over columns 1 to 5 and span
    // zones between them.
    void PutZones(short kind) {
        const float c0 = Spans().spanLength.Get(0), cN = Spans().spanLength.Get(Spans().numOfSpans + 1);
        Put(kind, {{1, 1, -c0, 1, 2000},
                   {0, 1, 2000, 2, -2000},
                   {1, 2, -2000, 2, 2000},
                   {0, 2, 2000, 3, -2000},
                   {1, 3, -2000, 3, 2000},
                   {0, 3, 2000, 4, -2000},
                   {1, 4, -2000, 4, 2000},
                   {0, 4, 2000, 5, -2000},
                   {1, 5, -2000, 5, cN}});
    }
};

}  // namespace reinf_span_changes_test

using reinf_span_changes_test::Bar;
using reinf_span_changes_test::ReinfSpanChanges;

TEST_F(ReinfSpanChanges, TwoSpansBeforeSpan3RenumberTheBarsAndCopyTheirTemplates) {
    ASSERT_NE(MakeFrame({}), nullptr);
    // Top bars: span-pattern bars in spans 2 and 3, support bars over
    // columns 3 and 4, a fixed bar from span 2 into span 3.
    Put(2, {{0, 2, 1000, 3, -1000},
            {0, 3, 1000, 4, -1000},
            {1, 3, -2000, 3, 2000},
            {1, 4, -2000, 4, 2000},
            {4, 2, 1000, 3, 2000}});
    AddSpans(3, 2);
    ASSERT_EQ(Spans().numOfSpans, 6);
    // The layers of old span 3 and column 4 on belong to spans and columns
    // two further on; the fixed bar reaches over the new spans. Column 3's
    // support bar is copied to the new columns 4 and 5, span 2's pattern
    // bar to the new spans 3 and 4.
    const std::vector<Bar> expected = {
        {0, 2, 1000, 3, -1000}, {0, 5, 1000, 6, -1000}, {1, 3, -2000, 3, 2000}, {1, 6, -2000, 6, 2000},
        {4, 2, 1000, 5, 2000},  {1, 4, -2000, 4, 2000}, {1, 5, -2000, 5, 2000}, {0, 3, 1000, 4, -1000},
        {0, 4, 1000, 5, -1000},
    };
    EXPECT_EQ(Get(2), expected);
    // One undo step for the command.
    ASSERT_EQ(host.undo.size(), 1u);
}

TEST_F(ReinfSpanChanges, AnAppendedSpanTakesTheEndSpansBarsAndTheEndSupportMovesOn) {
    ASSERT_NE(MakeFrame({}), nullptr);
    const float cN = Spans().spanLength.Get(5);
    // An end-span bar that reaches past the end column into the end length.
    Put(2, {{0, 4, 1000, 5, 100}, {1, 4, -2000, 4, 2000}, {1, 5, -2000, 5, cN}});
    AddSpans(5, 1);  // on the row of the right end
    ASSERT_EQ(Spans().numOfSpans, 5);
    // Span 4 is an inner span now: its bar ends before column 5 as far as
    // it starts after column 4; the copy in the new end span keeps the
    // reach past the end column. The end support goes to the new end
    // column, column 4's support is copied to column 5.
    const std::vector<Bar> expected = {
        {0, 4, 1000, 5, -1000}, {1, 4, -2000, 4, 2000}, {1, 6, -2000, 6, cN}, {1, 5, -2000, 5, 2000},
        {0, 5, 1000, 6, 100},
    };
    EXPECT_EQ(Get(2), expected);
}

TEST_F(ReinfSpanChanges, ZonesKeepCoveringTheFrameThroughEverySpanChange) {
    // New spans take zones copied from the support and span zones beside
    // them, the zones they fall in cut back or split; support zones meeting
    // over a deleted span become one; either way a support zone stands over
    // every column and a span zone between.
    struct Case {
        const char* what;
        std::function<void(ReinfSpanChanges&)> change;
    };
    const Case cases[] = {
        {"two spans before span 3", [](ReinfSpanChanges& f) { f.AddSpans(3, 2); }},
        {"one span appended", [](ReinfSpanChanges& f) { f.AddSpans(5, 1); }},
        {"one span before span 1", [](ReinfSpanChanges& f) { f.AddSpans(1, 1); }},
        {"a left cantilever", [](ReinfSpanChanges& f) { f.MakeCantilever(true); }},
        {"a right cantilever", [](ReinfSpanChanges& f) { f.MakeCantilever(false); }},
        {"span 2 deleted with its right column", [](ReinfSpanChanges& f) { f.DeleteSpans(2, 1, false); }},
        {"span 2 deleted with its left column", [](ReinfSpanChanges& f) { f.DeleteSpans(2, 1, true); }},
        {"spans 2 and 3 deleted", [](ReinfSpanChanges& f) { f.DeleteSpans(2, 2, false); }},
        {"the last span deleted", [](ReinfSpanChanges& f) { f.DeleteSpans(4, 1, false); }},
        {"the first span deleted", [](ReinfSpanChanges& f) { f.DeleteSpans(1, 1, true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(MakeFrame({}), nullptr);
        PutZones(0);
        PutZones(1);
        c.change(*this);
        for (short kind : {0, 1}) ExpectZonesOverEveryColumn(kind, std::string(c.what) + ", kind " + std::to_string(kind));
    }
}

TEST_F(ReinfSpanChanges, CantileversMadeAndRemovedMoveTheEndSupportBars) {
    ASSERT_NE(MakeFrame({}), nullptr);
    const float c0 = Spans().spanLength.Get(0);
    Put(2, {{1, 1, -c0, 1, 2000}, {1, 5, -2000, 5, 150}, {0, 1, 1000, 2, -1000}});
    MakeCantilever(true);
    ASSERT_EQ(Spans().leftCantilever, 1);
    // The support bar over column 1 reaches the cantilever's tip.
    EXPECT_FLOAT_EQ(R().GetLeftEndLocation(1, 2, 1), R().GetFrameStart());
    EXPECT_FLOAT_EQ(R().GetRightEndLocation(1, 2, 1), ColumnAt(1) + 2000.0f);
    MakeCantilever(false);
    ASSERT_EQ(Spans().rightCantilever, 1);
    EXPECT_FLOAT_EQ(R().GetRightEndLocation(1, 2, 2), R().GetFrameEnd());
    // Turned back into ends: the bars start and end at the frame's ends
    // again, and the span bar stays where it was (its ends measured from
    // the column of the span they lie in).
    RemoveCantilever(true);
    RemoveCantilever(false);
    ASSERT_EQ(Spans().leftCantilever, 0);
    ASSERT_EQ(Spans().rightCantilever, 0);
    EXPECT_FLOAT_EQ(R().GetLeftEndLocation(1, 2, 1), R().GetFrameStart());
    EXPECT_FLOAT_EQ(R().GetRightEndLocation(1, 2, 2), R().GetFrameEnd());
    EXPECT_FLOAT_EQ(R().GetLeftEndLocation(1, 2, 3), ColumnAt(1) + 1000.0f);
    EXPECT_FLOAT_EQ(R().GetRightEndLocation(1, 2, 3), ColumnAt(2) - 1000.0f);
    EXPECT_EQ(R().Layer(1, 2, 3).leftRefColumn, 1);
    EXPECT_EQ(R().Layer(1, 2, 3).rightRefColumn, 1);
}

TEST_F(ReinfSpanChanges, SupportBarsMeetingOverADeletedSpanBecomeOne) {
    struct Case {
        bool leftColumn;
        std::vector<Bar> before, after;
    };
    // Support bars over columns 2 and 3 of the same cover merge over the
    // remaining column, from the first one's left end to the second one's
    // right end; a bar of another cover does not, and its left end, which
    // lay in the deleted span, starts at the remaining column; the span bar
    // in span 2 goes, the one in span 3 comes to span 2.
    const Case cases[] = {
        {false,
         {{1, 2, -2000, 2, 2500}, {1, 3, -1500, 3, 3000}, {1, 3, -1000, 3, 1000, 45}, {0, 2, 1000, 3, -1000},
          {0, 3, 1000, 4, -1000}},
         {{1, 2, -2000, 2, 3000}, {1, 2, 0, 2, 1000, 45}, {0, 2, 1000, 3, -1000}}},
        {true,
         {{1, 2, -2000, 2, 2500}, {1, 3, -1500, 3, 3000}, {1, 3, -1000, 3, 1000, 45}, {0, 2, 1000, 3, -1000},
          {0, 3, 1000, 4, -1000}},
         {{1, 2, -2000, 2, 3000}, {1, 2, 0, 2, 1000, 45}, {0, 2, 1000, 3, -1000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leftColumn ? "left column deleted" : "right column deleted");
        ASSERT_NE(MakeFrame({}), nullptr);
        Put(2, c.before);
        DeleteSpans(2, 1, c.leftColumn);
        ASSERT_EQ(Spans().numOfSpans, 3);
        ExpectAt(2, c.after);
    }
}

TEST_F(ReinfSpanChanges, EndsInsideADeletedSpanComeToItsRemainingColumn) {
    ASSERT_NE(MakeFrame({}), nullptr);
    const float cN = Spans().spanLength.Get(5);
    // Fixed bars: one from inside span 2 into span 3, one from span 1 into
    // span 2, one wholly in span 2, one referenced to column 5.
    Put(2, {{4, 3, -2000, 3, 3000}, {4, 2, -1000, 2, 2500}, {4, 2, 500, 3, -500}, {4, 4, 1000, 5, cN}});
    DeleteSpans(2, 1, false);
    // Neither end reaches into a neighbour span it never touched: the left
    // end that lay in span 2 starts at column 2, the right end that lay in
    // it ends at column 2.
    ExpectAt(2, {{4, 2, 0, 2, 3000}, {4, 2, -1000, 2, 0}, {4, 3, 1000, 4, cN}});
}

TEST_F(ReinfSpanChanges, ThePullBackAtADeletedLastSpan) {
    ASSERT_NE(MakeFrame({}), nullptr);
    Put(2, {{4, 3, 1000, 4, 3000}, {4, 4, -3000, 5, 100}});
    DeleteSpans(4, 1, false);
    const float cN = Spans().spanLength.Get(4);
    // Past the new last column only as far as the end length reaches: the
    // bar that lay in the deleted span ends at the frame's end.
    ExpectAt(2, {{4, 3, 1000, 4, cN}, {4, 4, -3000, 4, 100}});
}

TEST_F(ReinfSpanChanges, PreparedZonesSplitCutBackAndAbsorbTheZonesTheyMeet) {
    struct Case {
        const char* what;
        float from, to;                                // the new zone
        std::vector<std::pair<float, float>> after;  // every zone; 0 and 1 stand for the frame's ends
    };
    // Zones from the frame's start to 6000, to 10000 and to the frame's end.
    const Case cases[] = {
        {"split", 11000, 13000, {{0, 6000}, {6000, 10000}, {10000, 11000}, {11000, 13000}, {13000, 1}}},
        {"cut back", 5000, 8000, {{0, 5000}, {5000, 8000}, {8000, 10000}, {10000, 1}}},
        {"absorbed", 5000, 12000, {{0, 5000}, {5000, 12000}, {12000, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(MakeFrame({}), nullptr);
        const float c0 = Spans().spanLength.Get(0), cN = Spans().spanLength.Get(5);
        Put(0, {{4, 1, -c0, 2, -2000}, {4, 2, -2000, 2, 2000}, {4, 2, 2000, 5, cN}});
        MultiDimArray<ReinfLayer> list;
        list.Create(ReinfLayer(), 2);
        ReinfLayer& L = list.At(1);
        L.kind = 0;
        L.placementType = 4;
        L.barSize = 2;
        L.leftRefColumn = 1;
        L.leftDistance = c.from;
        L.rightRefColumn = 1;
        L.rightDistance = c.to;
        R().InsertPreparedLayers(1, 0, 1, 30.0f, 30.0f, &list, 0, 0);
        ASSERT_EQ(R().GetLayerCount(1, 0), static_cast<short>(c.after.size()));
        auto at = [&](float x) { return x == 0.0f ? R().GetFrameStart() : x == 1.0f ? R().GetFrameEnd() : x; };
        for (size_t i = 0; i < c.after.size(); ++i) {
            const int l = static_cast<int>(i) + 1;
            EXPECT_FLOAT_EQ(R().GetLeftEndLocation(1, 0, l), at(c.after[i].first)) << "zone " << l;
            EXPECT_FLOAT_EQ(R().GetRightEndLocation(1, 0, l), at(c.after[i].second)) << "zone " << l;
        }
        ExpectEndToEnd(0, c.what);
    }
}
