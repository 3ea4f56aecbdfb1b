// The load-case update: distributed loads become load segments (split at
// zero crossings, area loads through their widths), the segments and spread
// point loads become span load segments cut at the supports, point and
// moment loads move into their spans, and the tables shrink again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/input/loads/LoadsTestSupport.h"

using loadstest::LoadsFixture;

namespace {

// One distributed piece: distances in mm measured from the start of slot, with the load at each
// end. In a frame of two spans slot 0 is the part left of support 1, slots 1 and 2 are the spans
// and slot 3 is the part beyond support 3.
struct Seg {
    int slot;
    float from, w1, to, w2;
};

// Copies the finished span segments of case c in table order. Rows count from 1, so index 0 is
// skipped, and column 9 of loadCount says how many rows are filled.
std::vector<Seg> SpanSegments(InLoadsDataSet& loads, int c) {
    std::vector<Seg> out;
    for (int j = 1; j <= loads.loadCount.Get(c, 9); ++j) {
        const LoadSegmentRecord& r = loads.spanLoadSegments.At(c, j);
        out.push_back({r.refColumn, r.startDistance, r.startLoad, r.endDistance, r.endLoad});
    }
    return out;
}

// Puts the whole list into one string, so that a failed comparison shows the actual cuts and not
// just the first number that differs.
std::string Describe(const std::vector<Seg>& segs) {
    std::string s;
    for (const Seg& g : segs)
        s += "[" + std::to_string(g.slot) + " " + std::to_string(g.from) + "(" + std::to_string(g.w1) + ")-" +
             std::to_string(g.to) + "(" + std::to_string(g.w2) + ")]";
    return s;
}

// Order counts: entry i is compared with entry i. The size check comes first because it returns
// before the loop could index past the shorter list; it leaves this helper but not the calling
// test. Distances may differ by 0.01 mm, loads by 0.0001.
void ExpectSegments(const std::vector<Seg>& got, const std::vector<Seg>& want) {
    ASSERT_EQ(got.size(), want.size()) << Describe(got);
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].slot, want[i].slot) << i << " " << Describe(got);
        EXPECT_NEAR(got[i].from, want[i].from, 1e-2) << i << " " << Describe(got);
        EXPECT_NEAR(got[i].w1, want[i].w1, 1e-4) << i << " " << Describe(got);
        EXPECT_NEAR(got[i].to, want[i].to, 1e-2) << i << " " << Describe(got);
        EXPECT_NEAR(got[i].w2, want[i].w2, 1e-4) << i << " " << Describe(got);
    }
}

}  // namespace

namespace load_segments_test {

// Adds nothing to the shared fixture; the class exists so that these tests run under a suite name
// of their own.
class LoadSegments : public LoadsFixture {};

}  // namespace load_segments_test

using load_segments_test::LoadSegments;

// A load is cut at a support and its intensity there is interpolated. The trapezoid rises from 0
// to 10 over 8000 + 2000 mm, so it carries 10 x 8000 / 10000 = 8 at support 2, which ends the
// first piece and starts the second. In the left cantilever distances run from its free end, so
// 500 to 1500 is the 1000 mm next to support 1.
TEST_F(LoadSegments, DistributedLoadsBecomeSpanSegmentsCutAtTheSupports) {
    struct Line {
        short c1;
        float d1, w1;
        short c2;
        float d2, w2;
    };
    struct Case {
        const char* what;
        float left, right;  // cantilever lengths (0: none)
        std::vector<Line> lines;
        std::vector<Seg> expected;
    };
    // Spans 8000 and 6000.
    const Case cases[] = {
        {"uniform across a support", 0, 0, {{1, 1000, 5, 2, 2000, 5}}, {{1, 1000, 5, 8000, 5}, {2, 0, 5, 2000, 5}}},
        {"trapezoid across a support", 0, 0, {{1, 0, 0, 2, 2000, 10}}, {{1, 0, 0, 8000, 8}, {2, 0, 8, 2000, 10}}},
        {"reaching less than 0.5 mm past a support stays whole", 0, 0, {{1, 1000, 5, 2, 0.4f, 5}},
         {{1, 1000, 5, 8000.4f, 5}}},
        {"reaching 0.5 mm past a support is cut", 0, 0, {{1, 1000, 5, 2, 0.5f, 5}},
         {{1, 1000, 5, 8000, 5}, {2, 0, 5, 0.5f, 5}}},
        {"zero loads leave no span segment", 0, 0, {{1, 0, 0, 1, 4000, 0}}, {}},
        {"across a left cantilever", 1500, 0, {{0, 500, 2, 1, 1000, 2}}, {{0, 500, 2, 1500, 2}, {1, 0, 2, 1000, 2}}},
        {"over a right cantilever", 0, 2000, {{2, 5000, 3, 3, 1500, 3}},
         {{2, 5000, 3, 6000, 3}, {3, 0, 3, 1500, 3}}},
        {"signs changing: cut at zero", 0, 0, {{1, 0, 10, 1, 4000, -10}},
         {{1, 0, 10, 2000, 0}, {1, 2000, 0, 4000, -10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The frame is built anew for each case, so no loads are left over from the case before.
        MakeFrame({8000, 6000}, c.left, c.right);
        AddCases({InLoadsDataSet::kInitialDead});
        // The load case added above is number 2, which is why the calls below use index 2.
        for (const Line& l : c.lines) ASSERT_GT(AddLine(2, l.c1, l.d1, l.w1, l.c2, l.d2, l.w2), 0);
        Loads().UpdateLoadCase(2);
        ExpectSegments(SpanSegments(Loads(), 2), c.expected);
    }
}

// Looks at the intermediate table, before the cuts at the supports. A row keeps the kind of load
// it came from and its row in that kind's own table, so the area load has source row 1 although
// four line loads precede it.
TEST_F(LoadSegments, LoadSegmentsKeepTheirSourceAndOrigin) {
    MakeFrame({8000, 6000, 5000});
    AddCases({InLoadsDataSet::kInitialDead});
    InLoadsDataSet& loads = Loads();
    // From 10 to -10 over 4000 mm the load is zero at 4000 x 10 / 20 = 2000, giving two segments
    // that share source row 1.
    ASSERT_EQ(AddLine(2, 1, 0, 10, 1, 4000, -10), 1);  // split at the zero crossing
    ASSERT_EQ(AddLine(2, 1, 0, 0, 1, 3000, 5), 2);     // from 0: one segment
    ASSERT_EQ(AddLine(2, 1, 0, -2, 1, 3000, -6), 3);   // same signs: one segment
    // The right end is 500 mm past column 3, which is 6000 + 500 = 6500 from column 2. The segment
    // stays in one piece across the support.
    ASSERT_EQ(AddLine(2, 2, 1000, 4, 3, 500, 4), 4);   // right end from another column
    short row = -1;
    // The intensity 5 is multiplied by the width at each end in metres: 5 x 2 = 10 on the left and
    // 5 x 3 = 15 on the right.
    ASSERT_EQ(loads.InsertAreaLoad(2, row, 1, 1, 1000, 5000, 5.0f, 2000.0f, 3000.0f), 1);
    loads.UpdateLoadCase(2);

    struct Expected {
        short refColumn;
        float from, w1, to, w2;
        short kind, row;
    };
    const Expected expected[] = {
        {1, 0, 10, 2000, 0, 0, 1}, {1, 2000, 0, 4000, -10, 0, 1}, {1, 0, 0, 3000, 5, 0, 2},
        {1, 0, -2, 3000, -6, 0, 3}, {2, 1000, 4, 6500, 4, 0, 4},  {1, 1000, 10, 5000, 15, 2, 1},
    };
    // Two pieces from the split line load, one from each of the other three and one from the area
    // load.
    ASSERT_EQ(loads.loadCount.Get(2, 8), 6);
    for (int j = 0; j < 6; ++j) {
        SCOPED_TRACE(j);
        const LoadSegmentRecord& r = loads.loadSegments.At(2, j + 1);
        EXPECT_EQ(r.refColumn, expected[j].refColumn);
        EXPECT_NEAR(r.startDistance, expected[j].from, 1e-3);
        EXPECT_NEAR(r.startLoad, expected[j].w1, 1e-4);
        EXPECT_NEAR(r.endDistance, expected[j].to, 1e-3);
        EXPECT_NEAR(r.endLoad, expected[j].w2, 1e-4);
        EXPECT_EQ(r.loadKind, expected[j].kind);
        EXPECT_EQ(r.sourceRow, expected[j].row);
    }
}

// A load with a spread width turns into a uniform piece centred on its position: 10 over 500 mm is
// 10 / 0.5 = 20 from 3750 to 4250. With zero width it stays a point load and adds no span segment.
TEST_F(LoadSegments, PointLoadsSpreadOrStayConcentratedAndMoveIntoTheirSpans) {
    MakeFrame({8000, 6000});
    AddCases({InLoadsDataSet::kLiveLoad});
    InLoadsDataSet& loads = Loads();
    short row = -1;
    ASSERT_EQ(loads.InsertPointLoad(2, row, 1, 4000, 10.0f, 500.0f), 1);
    row = -1;
    ASSERT_EQ(loads.InsertPointLoad(2, row, 1, 3000, 7.0f, 0.0f), 2);
    // Entered beyond its column's span: re-expressed from the next column.
    loads.pointLoads.At(2, 2).distance = 12000.0f;
    // The moment load is written straight into its table. Two columns are needed to hold row 1, as
    // index 0 is unused.
    loads.loadCount.At(2, 3) = 1;
    loads.momentLoads.Resize(loads.numOfLoadCases + 1, 2);
    loads.momentLoads.At(2, 1).refColumn = 2;
    // 1000 mm before column 2 lies in span 1, so the update should turn it into 8000 - 1000 = 7000
    // from column 1.
    loads.momentLoads.At(2, 1).distance = -1000.0f;
    loads.UpdateLoadCase(2);

    ExpectSegments(SpanSegments(loads, 2), {{1, 3750, 20, 4250, 20}});
    EXPECT_EQ(loads.pointLoads.Get(2, 2).refColumn, 2);
    EXPECT_FLOAT_EQ(loads.pointLoads.Get(2, 2).distance, 4000.0f);
    EXPECT_EQ(loads.momentLoads.Get(2, 1).refColumn, 1);
    EXPECT_FLOAT_EQ(loads.momentLoads.Get(2, 1).distance, 7000.0f);
}

// The second dimension of the segment tables is shared by the load cases, so it can shrink only to
// what the fullest remaining case needs.
TEST_F(LoadSegments, TablesShrinkWhenTheLoadsAreGone) {
    MakeFrame({8000, 6000, 7000});
    AddCases({InLoadsDataSet::kInitialDead, InLoadsDataSet::kExtraDead});
    InLoadsDataSet& loads = Loads();
    for (int k = 0; k < 3; ++k) ASSERT_GT(AddLine(2, 1, 100.0f * k, 1, 3, 6000, 1), 0);  // 3 spans each
    ASSERT_GT(AddLine(3, 1, 0, 1, 1, 1000, 1), 0);
    loads.UpdateLoadCase(2);
    loads.UpdateLoadCase(3);
    EXPECT_EQ(loads.loadCount.Get(2, 8), 3);
    EXPECT_EQ(loads.loadCount.Get(2, 9), 9);
    // Nine segments in rows 1 to 9 need an extent of at least 10.
    EXPECT_GE(loads.spanLoadSegments.GetExtent(1), 10);

    // Setting the count to zero is enough to remove the loads; the old line rows may stay in their
    // table.
    loads.loadCount.At(2, 1) = 0;  // the case's loads removed
    loads.UpdateLoadCase(2);
    EXPECT_EQ(loads.loadCount.Get(2, 9), 0);
    // Case 3 still holds one segment, so both tables keep an extent of 1 + 1 = 2.
    EXPECT_EQ(loads.loadSegments.GetExtent(1), 2);
    EXPECT_EQ(loads.spanLoadSegments.GetExtent(1), 2);
    // Shrinking the tables for case 2 must leave the rows of case 3 intact.
    ExpectSegments(SpanSegments(loads, 3), {{1, 0, 1, 1000, 1}});
}

// The panel load is multiplied by the strip width in metres: 4 x 6 = 24. The drop's edges lie 1200
// mm either side of support 2, at 6800 and 9200 from column 1. The trapezoid rises from 0 to 8
// between 6000 and 10000, so at 6800 it is 1.6 x 6 = 9.6 and at 9200 it is 6.4 x 6 = 38.4.
TEST_F(LoadSegments, PanelLoadsTakeThePanelWidthAndAreCutAtTheColumnStripPoints) {
    struct Panel {
        short c1;
        float d1, w1;
        short c2;
        float d2, w2;
    };
    struct Case {
        const char* what;
        int frameCase;  // 0 prismatic, 1 a drop panel at support 2, 2 a deeper and narrower span 2
        Panel load;
        std::vector<Seg> expected;  // load segments: slot, from, kN/m, to, kN/m
    };
    // Two spans of 8000 mm, a slab strip 6000 mm wide.
    // The column strip of a plate has points at the frame's ends and where
    // its section changes; a load segment may run over a support (the span
    // segments cut it there).
    const Case cases[] = {
        {"prismatic spans, over the whole frame", 0, {1, 0, 4, 3, 0, 4}, {{1, 0, 24, 16000, 24}}},
        {"prismatic spans, part of the frame", 0, {1, 1000, 5, 2, 2000, 5}, {{1, 1000, 30, 10000, 30}}},
        {"prismatic spans, changing sign", 0, {1, 0, 4, 1, 8000, -4}, {{1, 0, 24, 4000, 0}, {1, 4000, 0, 8000, -24}}},
        {"a drop panel's edges cut the load", 1, {1, 0, 4, 3, 0, 4},
         {{1, 0, 24, 6800, 24}, {1, 6800, 24, 9200, 24}, {2, 1200, 24, 8000, 24}}},
        {"each part takes the width of the section it covers", 2, {1, 0, 4, 3, 0, 4},
         {{1, 0, 24, 8000, 24}, {2, 0, 20, 8000, 20}}},
        {"a trapezoid interpolated at the cuts", 1, {1, 6000, 0, 2, 2000, 8},
         {{1, 6000, 0, 6800, 9.6f}, {1, 6800, 9.6f, 9200, 38.4f}, {2, 1200, 38.4f, 2000, 48}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeFrame({8000, 8000});
        if (c.frameCase == 1) modeltest::SetDrop(*doc.sets, 2, 100, 1200, 1500);
        if (c.frameCase == 2) {
            Spans().slabDepth.At(2) = 250.0f;
            // Span 2 becomes 5 m wide, so the same load of 4 gives 20 there instead of 24.
            Spans().slabDesignWidth.At(2) = 5000.0f;
        }
        // The geometry was edited directly, so spans and models are brought up to date before the
        // loads are converted; the widths and cut points follow from them.
        modeltest::UpdateSpans(*doc.sets);
        doc.sets->RebuildModels(0);
        AddCases({InLoadsDataSet::kInitialDead});
        short row = -1;
        // This call takes both columns first, then both distances, then both loads, unlike
        // AddLine, which takes column, distance and load for one end after the other.
        ASSERT_EQ(Loads().InsertPanelLoad(2, row, c.load.c1, c.load.c2, c.load.d1, c.load.d2, c.load.w1, c.load.w2), 1);
        Loads().UpdateLoadCase(2);
        std::vector<Seg> got;
        // Reads the load segments, counted in column 8, and not the span segments, so a piece may
        // still cross support 2.
        for (int j = 1; j <= Loads().loadCount.Get(2, 8); ++j) {
            const LoadSegmentRecord& r = Loads().loadSegments.At(2, j);
            EXPECT_EQ(r.loadKind, 1);
            EXPECT_EQ(r.sourceRow, 1);
            got.push_back({r.refColumn, r.startDistance, r.startLoad, r.endDistance, r.endLoad});
        }
        ExpectSegments(got, c.expected);
        // Picks the uniform load over the drop panel; the trapezoid starts at 0. The middle
        // segment from 6800 to 9200 is now cut at 8000, so three load segments give four span
        // segments.
        if (c.frameCase == 1 && c.load.w1 == 4)
            ExpectSegments(SpanSegments(Loads(), 2),
                           {{1, 0, 24, 6800, 24}, {1, 6800, 24, 8000, 24}, {2, 0, 24, 1200, 24}, {2, 1200, 24, 8000, 24}});
    }
}

// The 'Y' flag alone does not count: the query stays false until the update has produced span
// segments for the case.
TEST_F(LoadSegments, ALiveLoadDeflectionCaseCountsOnceItHasSpanSegments) {
    MakeFrame({8000, 8000});
    AddCases({InLoadsDataSet::kLiveLoad});
    EXPECT_EQ(Loads().loadCaseInfo.Get(2).liveLoadDeflectionCase, 'Y');
    EXPECT_FALSE(Loads().HasLiveLoadDeflectionCase());
    ASSERT_EQ(AddLine(2, 1, 0, 3, 1, 2000, 3), 1);
    Loads().UpdateLoadCase(2);
    EXPECT_TRUE(Loads().HasLiveLoadDeflectionCase());
}

// The stubs use the same slots as cantilevers, 0 and 3. Slot 0 is measured from the outer end, so
// its distance 300 is support 1, and a load from 100 into span 1 covers 200 mm of the stub.
TEST_F(LoadSegments, LoadsOnTheEndStubsOfAFrameWithoutCantilevers) {
    struct Case {
        const char* what;
        short c1;
        float d1;
        short c2;
        float d2;
        std::vector<Seg> expected;
    };
    // Spans 8000 and 6000, no cantilevers, a stub of 300 before support 1
    // and one of 200 after support 3.
    const Case cases[] = {
        {"wholly on the left stub", 0, 50, 0, 250, {{0, 50, 5, 250, 5}}},
        {"from the left stub into span 1", 0, 100, 1, 1000, {{0, 100, 5, 300, 5}, {1, 0, 5, 1000, 5}}},
        {"from span 2 onto the right stub", 2, 5000, 3, 100, {{2, 5000, 5, 6000, 5}, {3, 0, 5, 100, 5}}},
        {"wholly on the right stub", 3, 20, 3, 150, {{3, 20, 5, 150, 5}}},
        {"over the whole frame", 0, 0, 3, 200,
         {{0, 0, 5, 300, 5}, {1, 0, 5, 8000, 5}, {2, 0, 5, 6000, 5}, {3, 0, 5, 200, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeFrame({8000, 6000});
        Spans().spanLength.At(0) = 300.0f;
        Spans().spanLength.At(3) = 200.0f;
        // Positions along the frame depend on the lengths just changed, so they are recomputed
        // before a load is placed.
        Spans().UpdateSpanPositions();
        AddCases({InLoadsDataSet::kInitialDead});
        InLoadsDataSet& loads = Loads();
        // The row is filled in directly instead of through AddLine; it takes part once its count
        // is set to 1 below.
        loads.lineLoads.Resize(loads.numOfLoadCases + 1, 2);
        LineLoadRecord& r = loads.lineLoads.At(2, 1);
        r.leftRefColumn = c.c1;
        r.leftDistance = c.d1;
        r.leftLoad = 5;
        r.rightRefColumn = c.c2;
        r.rightDistance = c.d2;
        r.rightLoad = 5;
        loads.loadCount.At(2, 1) = 1;
        loads.UpdateLoadCase(2);
        ExpectSegments(SpanSegments(loads, 2), c.expected);
    }
}
