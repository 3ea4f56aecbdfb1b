// Moving loads: the pattern's key offsets and move increments, the sweep's
// first and last positions, the column and cantilever candidates, the
// numbering of a "Return" case, limits, a sweep that cannot move, and the
// placement of the pattern across spans and frame ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/input/loads/LoadsTestSupport.h"

using loadstest::LoadsFixture;

namespace moving_loads_test {

class MovingLoads : public LoadsFixture {
protected:
    // A frame whose case 2 is a moving-loads case.
    short MovingCase(std::initializer_list<float> spans, float right = 0.0f) {
        MakeFrame(spans, 0.0f, right);
        AddCases({InLoadsDataSet::kLiveLoad});
        Loads().loadCaseInfo.At(2).loadDefinition = 3;
        return 2;
    }
    std::vector<float> Positions(int movingCase = 1) {
        std::vector<float> xs;
        InLoadsDataSet& l = Loads();
        for (int g = 1; g <= l.numOfMovingGeneratedCases; ++g)
            if (l.movingGeneratedCases.Get(g, 0) == movingCase)
                xs.push_back(l.movingPositionX.Get(movingCase, l.movingGeneratedCases.Get(g, 1)));
        return xs;
    }
    void PointTrain(short c, std::initializer_list<float> gaps) {
        for (float gap : gaps) {
            short row = -1;
            Loads().InsertMovingPointLoad(c, row, gap, 10.0f, 0.0f);
        }
    }
    // Output tables for direct placements (one moving case).
    void PrepareOutputs() {
        InLoadsDataSet& l = Loads();
        l.movingPositionLoadCount.Create(0, 2, 2, 4);
        l.movingPositionPieces.Create(LoadSegmentRecord{}, 2, 2, 20);
        l.movingPositionPointLoads.Create(PointLoadRecord{}, 2, 2, 20);
        l.movingPositionMoments.Create(PointLoadRecord{}, 2, 2, 20);
        l.movingPositionX.Create(0.0f, 2, 2);
    }
};

}  // namespace moving_loads_test

using moving_loads_test::MovingLoads;

namespace {

LoadSegmentRecord Piece(float start, float length, float w1, float w2) {
    LoadSegmentRecord p;
    p.startDistance = start;
    p.endDistance = length;
    p.startLoad = w1;
    p.endLoad = w2;
    return p;
}

PointLoadRecord At(float x, float load) {
    PointLoadRecord p;
    p.distance = x;
    p.load = load;
    return p;
}

}  // namespace

TEST_F(MovingLoads, KeyOffsetsOfThePattern) {
    MakeFrame({8000});
    struct Case {
        std::vector<LoadSegmentRecord> pieces;
        std::vector<float> points;
        std::vector<float> offsets;
    };
    const Case cases[] = {
        {{Piece(0, 800, 1, 1)}, {}, {400}},
        {{Piece(0, 1500, 1, 1)}, {}, {0, 750, 1500}},
        {{Piece(0, 2500, 1, 1)}, {}, {0, 625, 1250, 1875, 2500}},
        {{}, {100, 100.5f}, {100}},
        {{}, {0, 3000, 4000}, {0, 1500, 3000, 3500, 4000}},
    };
    for (const Case& c : cases) {
        MultiDimArray<LoadSegmentRecord> pieces(LoadSegmentRecord{}, static_cast<int>(c.pieces.size()) + 1);
        for (size_t i = 0; i < c.pieces.size(); ++i) pieces.At(static_cast<int>(i) + 1) = c.pieces[i];
        MultiDimArray<PointLoadRecord> points(PointLoadRecord{}, static_cast<int>(c.points.size()) + 1);
        for (size_t i = 0; i < c.points.size(); ++i) points.At(static_cast<int>(i) + 1) = At(c.points[i], 1);
        MultiDimArray<PointLoadRecord> moments(PointLoadRecord{}, 1);
        const int counts[4] = {0, static_cast<int>(c.pieces.size()), static_cast<int>(c.points.size()), 0};
        short count = 0;
        MultiDimArray<float> offsets(0.0f, 10);
        Loads().CollectPatternKeyOffsets(count, offsets, counts, pieces, points, moments);
        std::vector<float> got;
        for (int i = 0; i < count; ++i) got.push_back(offsets.Get(i));
        EXPECT_EQ(got, c.offsets);
    }
}

TEST_F(MovingLoads, MoveIncrementFollowsTheSpansUnderThePattern) {
    struct Case {
        const char* what;
        std::vector<float> spans;
        short points;
        float maxIncrement, left, right, step;
    };
    const Case cases[] = {
        {"the shorter span sets the step", {8000, 4000}, 20, 1000, 6000, 10000, 200},
        {"capped by the maximum increment", {10500}, 5, 1000, 100, 200, 1000},
        {"never finer than a twentieth", {8000}, 40, 1000, 100, 200, 400},
        {"hanging off the left end", {4000, 2000, 6000}, 20, 1000, -3000, 5000, 100},
        {"hanging off the left end into span 3", {4000, 2000, 6000}, 20, 1000, -3000, 7000, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.spans.size() == 1) MakeFrame({c.spans[0]});
        if (c.spans.size() == 2) MakeFrame({c.spans[0], c.spans[1]});
        if (c.spans.size() == 3) MakeFrame({c.spans[0], c.spans[1], c.spans[2]});
        Loads().movingLoadPointCount.At(1) = c.points;
        Loads().movingLoadMaxIncrement.At(1) = c.maxIncrement;
        EXPECT_FLOAT_EQ(Loads().GetMovingIncrement(c.left, c.right, 1), c.step);
    }
}

TEST_F(MovingLoads, SweepColumnsAndTheFrameEnds) {
    const short c = MovingCase({8000, 8000});
    PointTrain(c, {0});
    EXPECT_EQ(Loads().GenerateMovingLoadCases(), 1);
    EXPECT_EQ(Loads().numOfMovingCases, 1);
    EXPECT_EQ(Loads().movingCaseNumber.Get(2), 1);
    EXPECT_EQ(Loads().movingCaseNumber.Get(1), 0);
    const std::vector<float> xs = Positions();
    // The sweep from 400 mm inside the frame's left end in steps of 400 to
    // the last position before the right end, then the three columns.
    ASSERT_EQ(xs.size(), 39u + 3u);
    EXPECT_FLOAT_EQ(xs.front(), 400.0f);
    EXPECT_FLOAT_EQ(xs[1], 800.0f);
    EXPECT_FLOAT_EQ(xs[38], 15600.0f);
    EXPECT_FLOAT_EQ(xs[39], 0.0f);
    EXPECT_FLOAT_EQ(xs[40], 8000.0f);
    EXPECT_FLOAT_EQ(xs[41], 16000.0f);
    // A load on an interior column belongs to the span on its left, one at
    // the frame's right end to the last span.
    const PointLoadRecord onColumn = Loads().movingPositionPointLoads.Get(1, 41, 1);
    EXPECT_EQ(onColumn.refColumn, 1);
    EXPECT_FLOAT_EQ(onColumn.distance, 8000.0f);
    const PointLoadRecord atEnd = Loads().movingPositionPointLoads.Get(1, 42, 1);
    EXPECT_EQ(atEnd.refColumn, 2);
    EXPECT_FLOAT_EQ(atEnd.distance, 8000.0f);
}

TEST_F(MovingLoads, StartIncrementOfTheEndSpan) {
    struct Case {
        float span;
        short points;
        float first, second;
    };
    // 5 points on 10500 mm: ten steps of 1050, not capped at the start; the
    // next step is capped at 1000. 40 points on 8000 mm: 8000 / 20.
    const Case cases[] = {{10500, 5, 1050, 2050}, {8000, 40, 400, 800}};
    for (const Case& k : cases) {
        const short c = MovingCase({k.span});
        PointTrain(c, {0});
        Loads().movingLoadPointCount.At(c) = k.points;
        Loads().GenerateMovingLoadCases();
        const std::vector<float> xs = Positions();
        ASSERT_GE(xs.size(), 2u);
        EXPECT_FLOAT_EQ(xs[0], k.first) << k.span;
        EXPECT_FLOAT_EQ(xs[1], k.second) << k.span;
    }
}

TEST_F(MovingLoads, AReturnCaseNumbersItsWayBackAfterItsWayOut) {
    const short c = MovingCase({8000, 8000});
    PointTrain(c, {0});
    Loads().movingLoadDirection.At(c) = 2;
    EXPECT_EQ(Loads().GenerateMovingLoadCases(), 1);
    InLoadsDataSet& l = Loads();
    ASSERT_EQ(l.numOfMovingGeneratedCases, 84);
    for (int g = 1; g <= l.numOfMovingGeneratedCases; ++g) {
        EXPECT_EQ(l.movingGeneratedCases.Get(g, 0), 1);
        EXPECT_EQ(l.movingGeneratedCases.Get(g, 1), g);
    }
    // The way back starts one increment inside the right end.
    EXPECT_FLOAT_EQ(l.movingPositionX.Get(1, 43), 15600.0f);
    EXPECT_FLOAT_EQ(l.movingPositionX.Get(1, 44), 15200.0f);
}

TEST_F(MovingLoads, LimitsOfTheTravel) {
    const short c = MovingCase({8000, 8000});
    short row = -1;
    Loads().InsertMovingLineLoad(c, row, 0, 1000, 2, 2);
    Loads().movingLoadLimitExtent.At(c, 0) = 'Y';
    Loads().movingLoadExtentColumn.At(c, 0) = 1;
    Loads().movingLoadExtentDistance.At(c, 0) = 0;
    EXPECT_EQ(Loads().GenerateMovingLoadCases(), 1);
    // The first position has the pattern's left end on column 1.
    const LoadSegmentRecord first = Loads().movingPositionPieces.Get(1, 1, 1);
    EXPECT_EQ(first.refColumn, 1);
    EXPECT_FLOAT_EQ(first.startDistance, 0.0f);
    EXPECT_FLOAT_EQ(first.endDistance, 1000.0f);
    // Limits closer than the pattern and two increments: nothing moves.
    Loads().movingLoadLimitExtent.At(c, 1) = 'Y';
    Loads().movingLoadExtentColumn.At(c, 1) = 1;
    Loads().movingLoadExtentDistance.At(c, 1) = 1500;
    EXPECT_EQ(Loads().GenerateMovingLoadCases(), 0);
    EXPECT_EQ(Loads().numOfMovingGeneratedCases, 0);
    // A case without moving loads gives nothing either.
    MovingCase({8000});
    EXPECT_EQ(Loads().GenerateMovingLoadCases(), 0);
}

TEST_F(MovingLoads, ASweepThatCannotMoveEnds) {
    struct Case {
        short points;
        float maxIncrement;
    };
    // No increment, or no points and spans shorter than the increment.
    for (const Case k : {Case{0, 0.0f}, Case{20, 0.0f}, Case{0, -5.0f}, Case{0, 20000.0f}}) {
        const short c = MovingCase({8000, 8000});
        PointTrain(c, {0});
        Loads().movingLoadPointCount.At(c) = k.points;
        Loads().movingLoadMaxIncrement.At(c) = k.maxIncrement;
        Loads().movingLoadDirection.At(c) = 2;
        EXPECT_EQ(Loads().GenerateMovingLoadCases(), 0) << k.points << " " << k.maxIncrement;
        // Only the column positions, in each direction.
        EXPECT_EQ(Positions(), (std::vector<float>{0, 8000, 16000, 0, 8000, 16000}));
    }
    // A direction the list does not have.
    const short c = MovingCase({8000});
    PointTrain(c, {0});
    Loads().movingLoadDirection.At(c) = 3;
    EXPECT_EQ(Loads().GenerateMovingLoadCases(), 0);
    EXPECT_EQ(Loads().numOfMovingGeneratedCases, 0);
}

TEST_F(MovingLoads, CantileverTipsAndSortedPieces) {
    const short c = MovingCase({8000}, 2000);
    InLoadsDataSet& l = Loads();
    short row = -1;
    l.InsertMovingLineLoad(c, row, 0, 3000, 4, 4);  // 0..3000
    row = -1;
    l.InsertMovingPointLoad(c, row, 500, 10, 400);  // spread 300..700, 25 kN/m
    row = -1;
    l.InsertMovingPointLoad(c, row, 1500, 10, 0);   // at 2000
    EXPECT_EQ(l.GenerateMovingLoadCases(), 1);
    // The pattern runs from 0 to 3000, its reference point at 1500. At the
    // right cantilever's tip (10000): the pieces' ends and the point load.
    const std::vector<float> xs = Positions();
    for (float tip : {10000.0f + 1500 - 3000, 10000.0f + 1500 - 700, 10000.0f + 1500 - 2000})
        EXPECT_NE(std::find(xs.begin(), xs.end(), tip), xs.end()) << tip;
    // Pieces stand sorted by their ends: the spread load before the line load.
    bool seen = false;
    for (int p = 1; p <= static_cast<int>(xs.size()) && !seen; ++p)
        if (l.movingPositionLoadCount.Get(1, p, 1) == 2) {
            EXPECT_FLOAT_EQ(l.movingPositionPieces.Get(1, p, 1).startLoad, 25.0f);
            EXPECT_FLOAT_EQ(l.movingPositionPieces.Get(1, p, 2).startLoad, 4.0f);
            seen = true;
        }
    EXPECT_TRUE(seen);
}

TEST_F(MovingLoads, PlacingThePatternAcrossSpansAndFrameEnds) {
    struct Expected {
        short slot;
        float from, to;
    };
    struct Case {
        const char* what;
        float right;  // right cantilever
        LoadSegmentRecord piece;
        std::vector<Expected> parts;
    };
    const Case cases[] = {
        {"from before the frame start", 0, Piece(-1000, 1500, 2, 5), {{1, 0, 500}}},
        {"ending at the frame start", 0, Piece(-1000, 1000.005f, 2, 5), {}},
        {"across a column", 0, Piece(7000, 5000, 2, 5), {{1, 7000, 8000}, {2, 0, 4000}}},
        {"past the frame end", 0, Piece(15000, 2000, 2, 5), {{2, 7000, 8000}}},
        {"past a right cantilever", 2000, Piece(15000, 4000, 2, 5), {{2, 7000, 8000}, {3, 0, 2000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeFrame({8000, 8000}, 0, c.right);
        PrepareOutputs();
        MultiDimArray<LoadSegmentRecord> pieces(LoadSegmentRecord{}, 2);
        pieces.At(1) = c.piece;
        MultiDimArray<PointLoadRecord> none(PointLoadRecord{}, 1);
        const int counts[4] = {0, 1, 0, 0};
        int position = 1;
        const int placed = Loads().PlaceMovingPattern(position, 1, 100, 100, counts, pieces, none, none);
        EXPECT_EQ(placed, c.parts.empty() ? 0 : 1);
        EXPECT_EQ(position, c.parts.empty() ? 0 : 1);
        ASSERT_EQ(Loads().movingPositionLoadCount.Get(1, 1, 1), static_cast<int>(c.parts.size()));
        for (size_t k = 0; k < c.parts.size(); ++k) {
            const LoadSegmentRecord r = Loads().movingPositionPieces.Get(1, 1, static_cast<int>(k) + 1);
            EXPECT_EQ(r.refColumn, c.parts[k].slot);
            EXPECT_FLOAT_EQ(r.startDistance, c.parts[k].from);
            EXPECT_FLOAT_EQ(r.endDistance, c.parts[k].to);
            EXPECT_FLOAT_EQ(r.startLoad, 2.0f);
            EXPECT_FLOAT_EQ(r.endLoad, 5.0f);
        }
        EXPECT_FLOAT_EQ(Loads().movingPositionX.Get(1, 1), c.parts.empty() ? 0.0f : 100.0f);
    }
}

TEST_F(MovingLoads, PlacementsGrowTheirTables) {
    // 25 spans of 1000: one piece over all of them, at the second position.
    MakeFrame({1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000,
               1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000});
    PrepareOutputs();
    MultiDimArray<LoadSegmentRecord> pieces(LoadSegmentRecord{}, 2);
    pieces.At(1) = Piece(0, 25000, 1, 1);
    MultiDimArray<PointLoadRecord> points(PointLoadRecord{}, 2);
    points.At(1) = At(24500, 3);
    const int counts[4] = {0, 1, 1, 1};
    int position = 2;
    ASSERT_EQ(Loads().PlaceMovingPattern(position, 1, 0, 0, counts, pieces, points, points), 1);
    EXPECT_EQ(Loads().movingPositionLoadCount.Get(1, 2, 1), 25);
    const LoadSegmentRecord last = Loads().movingPositionPieces.Get(1, 2, 25);
    EXPECT_EQ(last.refColumn, 25);
    EXPECT_FLOAT_EQ(last.endDistance, 1000.0f);
    EXPECT_EQ(Loads().movingPositionLoadCount.Get(1, 2, 3), 1);
    EXPECT_EQ(Loads().movingPositionMoments.Get(1, 2, 1).refColumn, 25);
}

TEST_F(MovingLoads, SpanAtALocation) {
    MakeFrame({8000, 8000}, 1000, 0);
    struct Case {
        float x;
        int closed;
        short slot;
    };
    // Slot 0 the cantilever (0..1000), spans 1000..9000 and 9000..17000, no
    // right stub.
    const Case cases[] = {{500, 0, 0},   {1000, 0, 1},  {1000, 1, 0}, {9000, 1, 1}, {9000, 0, 2},
                          {17000, 1, 2}, {17000, 0, 0}, {-5, 1, 0}};
    for (const Case& c : cases) EXPECT_EQ(Loads().FindSpanAtLocation(c.x, c.closed), c.slot) << c.x << " " << c.closed;
}
