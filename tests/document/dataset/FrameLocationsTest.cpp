#include <gtest/gtest.h>

#include "app/DruxApp.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "model/FrameModel.h"
#include "tests/document/FrameTestSupport.h"

using namespace frametest;

namespace {

class FrameLocations : public FrameFixture {
protected:
    // Three spans of 6000 mm; no cantilevers, no left end, no columns: view
    // and row coordinates coincide.
    void MakeFrame(int leftCantilever = 0) {
        NewFrameSettings settings;
        settings.spanCount = 3;
        settings.leftCantilever = leftCantilever;
        settings.structuralSystem = 1;
        settings.spanLength = 6000.0f;
        sets = std::make_unique<FrameDataSets>(settings, nullptr);
        spans = sets->GetSpansDataSet();
        columns = sets->GetColumnsDataSet();
        spans->UpdateSpanPositions();
    }
    // Model points at row 1 offsets (row coordinates = offsets).
    void SetPoints(std::initializer_list<float> offsets) {
        std::vector<std::pair<int, float>> points;
        for (float o : offsets) points.emplace_back(1, o);
        sets->GetFrameModel()->SetPoints(points);
    }
    FrameItemDataSet& Item() { return *sets->GetSpansDataSet(); }

    std::unique_ptr<FrameDataSets> sets;
    InSpansDataSet* spans = nullptr;
    InColumnsDataSet* columns = nullptr;
};

}  // namespace

TEST_F(FrameLocations, LeftEndOffsetIsTheWidestOfTheLeftEndAndHalfTheFirstColumn) {
    struct Case {
        int leftCantilever;
        float leftEnd, column1, column2;
        float offset;
    };
    const Case cases[] = {
        {1, 2000.0f, 600.0f, 800.0f, 0.0f},
        {0, 300.0f, 600.0f, 0.0f, 300.0f},
        {0, 300.0f, 800.0f, 0.0f, 400.0f},
        {0, 300.0f, 0.0f, 900.0f, 450.0f},
        {0, 0.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        MakeFrame(c.leftCantilever);
        spans->spanLength.At(0) = c.leftEnd;
        spans->UpdateSpanPositions();
        columns->parallelDimension.At(1, 1) = c.column1;
        columns->parallelDimension.At(1, 2) = c.column2;
        EXPECT_FLOAT_EQ(Item().GetLeftEndOffset(), c.offset) << c.leftEnd << " " << c.column1;
    }
}

TEST_F(FrameLocations, SpanRowAndSupportAtALocation) {
    MakeFrame();
    struct Case {
        float location;
        int row, support;
    };
    const Case cases[] = {
        {-500.0f, 0, 0},    // before the frame: its start
        {0.0f, 0, 0},       // the empty left end and row 1 meet: the left one
        {100.0f, 1, 0},     {3000.0f, 1, 0},  // the middle of row 1 belongs to support 0
        {3000.5f, 1, 1},    {6000.0f, 1, 1},
        {12000.0f, 2, 2},   // end of row 2 and start of row 3
        {15001.0f, 3, 3},   {18000.0f, 3, 3},
        {99999.0f, 3, 3},   // beyond the end: the end (row 4 is empty)
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Item().GetSpanIndexAtX(c.location), c.row) << c.location;
        EXPECT_EQ(Item().GetSupportIndexAtX(c.location), c.support) << c.location;
    }
}

TEST_F(FrameLocations, LookupsTakeViewCoordinates) {
    MakeFrame();
    spans->spanLength.At(0) = 500.0f;
    spans->UpdateSpanPositions();
    // The left end runs from -500 to 0 in row coordinates, 0 to 500 in view
    // coordinates.
    ASSERT_FLOAT_EQ(Item().GetLeftEndOffset(), 500.0f);
    EXPECT_EQ(Item().GetSpanIndexAtX(250.0f), 0);
    EXPECT_EQ(Item().GetSpanIndexAtX(600.0f), 1);
    EXPECT_EQ(spans->GetRecordAtX(600.0f, -1), 1);
    EXPECT_EQ(columns->GetRecordAtX(6500.0f, -1), 1);
}

TEST_F(FrameLocations, SnappingMovesOntoANearbyModelPoint) {
    MakeFrame();
    SetPoints({0.0f, 1000.0f, 1500.0f, 6000.0f});
    struct Case {
        float location, tolerance;
        float result;
        int snapped;
    };
    const Case cases[] = {
        {1200.0f, 500.0f, 1000.0f, 1},   // 200 after one point, 300 before the next
        {1300.0f, 500.0f, 1500.0f, 1},
        {1250.0f, 500.0f, 1000.0f, 1},   // equally near: the point before
        {1200.0f, 100.0f, 1200.0f, 0},   // too far
        {1200.0f, 0.05f, 1200.0f, 0},    // a tolerance below 0.1 never snaps
        {1000.05f, 500.0f, 1000.05f, 0}, // already on the point
        {-300.0f, 500.0f, 0.0f, 0},      // clamped to the frame, no snap
        {1200.0f, -500.0f, 1200.0f, 0},  // a negative tolerance passes the size test but reaches no point
        {1200.0f, -0.05f, 1200.0f, 0},
        {1000.0f + 200.0f, 200.0f, 1000.0f, 1},  // exactly at the tolerance
    };
    for (const Case& c : cases) {
        float x = c.location;
        EXPECT_EQ(Item().SnapToModelPoint(&x, c.tolerance), c.snapped) << c.location << " " << c.tolerance;
        EXPECT_FLOAT_EQ(x, c.result) << c.location << " " << c.tolerance;
    }
}

TEST_F(FrameLocations, SteppingBetweenModelPointsWrapsAround) {
    MakeFrame();
    SetPoints({0.0f, 1000.0f, 1500.0f, 6000.0f});
    struct Case {
        float location;
        float next, previous;
    };
    const Case cases[] = {
        {0.0f, 1000.0f, 6000.0f},      // from point 1 back to the last
        {1000.0f, 1500.0f, 0.0f},
        {1200.0f, 1500.0f, 1000.0f},
        {6000.0f, 0.0f, 1500.0f},      // from the last forward to point 1
        {1000.005f, 1500.0f, 1000.0f}, // just after a point counts as on it going forward
    };
    for (const Case& c : cases) {
        float x = c.location;
        EXPECT_EQ(Item().GetNextPointLocation(&x), 1);
        EXPECT_FLOAT_EQ(x, c.next) << c.location;
        x = c.location;
        EXPECT_EQ(Item().GetPreviousPointLocation(&x), 1);
        EXPECT_FLOAT_EQ(x, c.previous) << c.location;
    }
}

TEST_F(FrameLocations, SteppingReturnsViewCoordinates) {
    MakeFrame();
    spans->spanLength.At(0) = 400.0f;
    spans->UpdateSpanPositions();
    SetPoints({0.0f, 1000.0f});
    float x = 400.0f;  // point 1 in view coordinates
    Item().GetNextPointLocation(&x);
    EXPECT_FLOAT_EQ(x, 1400.0f);
    Item().GetPreviousPointLocation(&x);
    EXPECT_FLOAT_EQ(x, 400.0f);
}

TEST_F(FrameLocations, WithoutModelPointsNothingMoves) {
    MakeFrame();
    sets->GetFrameModel()->SetPoints({});
    float x = 1234.0f;
    EXPECT_EQ(Item().GetNextPointLocation(&x), 1);
    EXPECT_FLOAT_EQ(x, 1234.0f);
    EXPECT_EQ(Item().SnapToModelPoint(&x, 500.0f), 0);
    EXPECT_FLOAT_EQ(x, 1234.0f);
}
