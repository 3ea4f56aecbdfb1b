// The spans: a new frame's values, row titles and cell states, the derived
// positions and the location queries along the frame.
#include <gtest/gtest.h>

#include "tests/input/geometry/GeometryTestSupport.h"

using namespace geomtest;

namespace {

class Spans : public frametest::FrameFixture {};

std::vector<float> Lengths(const InSpansDataSet& s) {
    std::vector<float> v;
    for (int i = 0; i <= s.numOfSpans + 1; ++i) v.push_back(s.spanLength.Get(i));
    return v;
}

std::vector<std::string> Titles(InSpansDataSet& s) {
    const int rows = s.GetRecordCount(1, 0, nullptr);
    std::vector<std::string> titles;
    for (int r = 0; r < rows; ++r) {
        CellValueRef ref;
        EXPECT_TRUE(s.GetCellValuePointer(ref, -1, r, 1, 0, nullptr));
        titles.push_back(ref.AsText()->c_str());
    }
    return titles;
}

// Two spans of 6000 and 8000 mm without cantilevers and end offsets of
// 200 mm (the geometry of the position examples).
std::unique_ptr<FrameDataSets> TwoSpans(int left = 0, float leftLength = 200.0f) {
    NewFrameSettings s;
    s.spanCount = 2;
    s.structuralSystem = 1;
    s.spanLength = 6000.0f;
    s.leftCantilever = left;
    s.cantileverLength = leftLength;
    s.edgeColumnLength = 400.0f;
    auto sets = MakeFrame(s);
    InSpansDataSet* spans = sets->GetSpansDataSet();
    spans->spanLength.At(2) = 8000.0f;
    spans->UpdateSpanPositions();
    return sets;
}

}  // namespace

TEST_F(Spans, NewFrameLengthsAndEndOffsets) {
    struct Case {
        short system;
        int left, right;
        float edgeLength, edgeDiameter;
        std::vector<float> lengths;
    };
    const Case cases[] = {
        {1, 0, 0, 400, 0, {200, 8000, 8000, 8000, 200}},
        {1, 0, 0, 400, 500, {250, 8000, 8000, 8000, 250}},
        {0, 0, 0, 400, 0, {0, 0, 0, 0, 0}},
        {2, 1, 0, 400, 0, {1800, 8000, 8000, 8000, 200}},
        {7, 1, 1, 600, 0, {1800, 8000, 8000, 8000, 1800}},
    };
    for (const Case& c : cases) {
        NewFrameSettings s;
        s.spanCount = 3;
        s.structuralSystem = c.system;
        s.spanLength = 8000.0f;
        s.cantileverLength = 1800.0f;
        s.leftCantilever = c.left;
        s.rightCantilever = c.right;
        s.edgeColumnLength = c.edgeLength;
        s.edgeColumnDiameter = c.edgeDiameter;
        auto sets = MakeFrame(s);
        InSpansDataSet& spans = *sets->GetSpansDataSet();
        EXPECT_EQ(spans.numOfSupports, 4);
        EXPECT_EQ(Lengths(spans), c.lengths) << c.system << " " << c.edgeDiameter;
    }
}

TEST_F(Spans, NewFrameWidthsByStructuralSystem) {
    struct Case {
        short system;
        int external;
        float panel, design;
        float designWidth, edge;
    };
    const Case cases[] = {
        {1, 0, 7000, 3500, 3500, 0},   {4, 0, 7000, 7000, 0, 0},   {4, 0, 7000, 3500, 3500, 0},
        {3, 1, 7000, 7000, 0, 0},      {2, 1, 7000, 7000, 7000, 200}, {5, 1, 7000, 7000, 0, 200},
    };
    for (const Case& c : cases) {
        NewFrameSettings s = FlatPlate(3);
        s.structuralSystem = c.system;
        s.externalPanel = c.external;
        s.slabPanelWidth = c.panel;
        s.slabDesignWidth = c.design;
        auto sets = MakeFrame(s);
        InSpansDataSet& spans = *sets->GetSpansDataSet();
        for (int i = 1; i <= 3; ++i) {
            SCOPED_TRACE(c.system * 10 + i);
            EXPECT_FLOAT_EQ(spans.slabDesignWidth.Get(i), c.designWidth);
            EXPECT_FLOAT_EQ(spans.panelWidth.Get(i, 1), c.panel);
            EXPECT_FLOAT_EQ(spans.panelWidth.Get(i, 2), c.panel);
            EXPECT_FLOAT_EQ(spans.slabDepth.Get(i), 200.0f);
            EXPECT_FLOAT_EQ(spans.edgeDistance.Get(i, 0), c.edge);
            EXPECT_FLOAT_EQ(spans.edgeDistance.Get(i, 1), c.edge);
        }
        // The end offsets keep no widths.
        EXPECT_FLOAT_EQ(spans.panelWidth.Get(0, 1), 0.0f);
    }
}

TEST_F(Spans, RowTitlesAndStatesOfTheEndRows) {
    struct Case {
        short spans;
        int left, right;
        std::vector<std::string> titles;
    };
    const Case cases[] = {{0, 0, 0, {"LE", "RE"}}, {2, 1, 0, {"LC", "1", "2", "RE"}}, {1, 1, 1, {"LC", "1", "RC"}}};
    for (const Case& c : cases) {
        NewFrameSettings s;
        s.spanCount = c.spans;
        s.leftCantilever = c.left;
        s.rightCantilever = c.right;
        auto sets = MakeFrame(s);
        InSpansDataSet& spans = *sets->GetSpansDataSet();
        EXPECT_EQ(Titles(spans), c.titles);
        const int last = spans.numOfSpans + 1;
        for (int field = 0; field <= 8; ++field) {
            SCOPED_TRACE(field);
            EXPECT_EQ(spans.GetCellState(field, 0, 1, 0, nullptr), field == 0 || c.left ? 0 : 2);
            EXPECT_EQ(spans.GetCellState(field, last, 1, 0, nullptr), field == 0 || c.right ? 0 : 2);
        }
        EXPECT_EQ(spans.GetCellState(9, 1, 1, 0, nullptr), 1);
        EXPECT_EQ(spans.GetCellState(-1, 1, 1, 0, nullptr), 1);
    }
    // A new left cantilever changes the title and un-greys the row.
    auto sets = MakeFrame(NewFrameSettings());
    InSpansDataSet& spans = *sets->GetSpansDataSet();
    EXPECT_EQ(Titles(spans).front(), "LE");
    spans.leftCantilever = 1;
    EXPECT_EQ(Titles(spans).front(), "LC");
    EXPECT_EQ(spans.GetCellState(3, 0, 1, 0, nullptr), 0);
}

TEST_F(Spans, EnabledFieldsFollowTheGeneralData) {
    auto sets = MakeFrame(NewFrameSettings());
    InSpansDataSet& spans = *sets->GetSpansDataSet();
    InGeneralDataSet& g = *sets->GetGeneralDataSet();
    struct Case {
        short widthType, strips, member, panel;
        bool design, edge, strip;
    };
    const Case cases[] = {{0, 1, 0, 0, true, false, false}, {1, 1, 0, 1, false, true, false},
                          {0, 2, 0, 0, false, false, true}, {0, 1, 1, 0, false, false, false},
                          {0, -2, 0, 1, false, true, true}};
    for (const Case& c : cases) {
        g.stripWidthType = c.widthType;
        g.numOfStrips = c.strips;
        g.memberType = c.member;
        g.panelType = c.panel;
        EXPECT_EQ(spans.IsFieldEnabled(2, 1, 0, nullptr), c.design);
        EXPECT_EQ(spans.IsFieldEnabled(5, 1, 0, nullptr), c.edge);
        EXPECT_EQ(spans.IsFieldEnabled(6, 1, 0, nullptr), c.edge);
        EXPECT_EQ(spans.IsFieldEnabled(7, 1, 0, nullptr), c.strip);
        EXPECT_EQ(spans.IsFieldEnabled(8, 1, 0, nullptr), c.strip);
        EXPECT_TRUE(spans.IsFieldEnabled(0, 1, 0, nullptr));
    }
    CellValueRef ref;
    EXPECT_FALSE(spans.GetCellValuePointer(ref, 9, 1, 1, 0, nullptr));
    EXPECT_FALSE(spans.GetCellValuePointer(ref, 0, -1, 1, 0, nullptr));
    ASSERT_TRUE(spans.GetCellValuePointer(ref, 6, 2, 1, 0, nullptr));
    EXPECT_EQ(ref.AsFloat(), &spans.edgeDistance.At(2, 1));
}

TEST_F(Spans, PositionsInBothSystems) {
    struct Case {
        int left;
        std::vector<std::pair<float, float>> span, edge;
        float total;
    };
    const Case cases[] = {
        {0,
         {{-200, 0}, {0, 6000}, {6000, 14000}, {14000, 14200}, {14200, 14200}},
         {{0, 200}, {200, 6200}, {6200, 14200}, {14200, 14400}, {14400, 14400}},
         14000},
        // A left cantilever of 2000: its tip is the origin.
        {1,
         {{0, 2000}, {2000, 8000}, {8000, 16000}, {16000, 16200}, {16200, 16200}},
         {{0, 2000}, {2000, 8000}, {8000, 16000}, {16000, 16200}, {16200, 16200}},
         16000},
    };
    for (const Case& c : cases) {
        auto sets = TwoSpans(c.left, 2000.0f);
        InSpansDataSet& s = *sets->GetSpansDataSet();
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(c.left * 10 + i);
            EXPECT_FLOAT_EQ(s.spanPosition.Get(i, 1), c.span[i].first);
            EXPECT_FLOAT_EQ(s.spanPosition.Get(i, 2), c.span[i].second);
            EXPECT_FLOAT_EQ(s.edgePosition.Get(i, 1), c.edge[i].first);
            EXPECT_FLOAT_EQ(s.edgePosition.Get(i, 2), c.edge[i].second);
        }
        EXPECT_FLOAT_EQ(s.totalLength, c.total);
    }
    // A negative end offset gives no edge length.
    auto sets = TwoSpans();
    InSpansDataSet& s = *sets->GetSpansDataSet();
    s.spanLength.At(0) = -150.0f;
    s.UpdateSpanPositions();
    EXPECT_FLOAT_EQ(s.edgePosition.Get(0, 1), 0.0f);
    EXPECT_FLOAT_EQ(s.edgePosition.Get(0, 2), 0.0f);
    EXPECT_FLOAT_EQ(s.edgePosition.Get(1, 1), 0.0f);
    // The frame then starts 150 mm inside span 1.
    EXPECT_FLOAT_EQ(s.spanPosition.Get(0, 1), 150.0f);
    EXPECT_EQ(s.LocateInFrame(1, 100.0f), 0);
    EXPECT_EQ(s.LocateInFrame(1, 150.0f), 1);
    EXPECT_EQ(s.LocateInFrame(2, 8200.0f), 1);
    EXPECT_EQ(s.GetSpanAtPosition(-100.0f, false, false), -1);
    EXPECT_EQ(s.GetSpanAtPosition(0.0f, true, false), 1);
    EXPECT_EQ(s.GetSpanAtPosition(100.0f, false, false), 1);
    int span = 1;
    float d = -100.0f;
    EXPECT_FALSE(s.NormaliseLocation(&span, &d));
    EXPECT_EQ(span, 1);
    span = 2;
    d = -6000.0f;
    EXPECT_TRUE(s.NormaliseLocation(&span, &d));
    EXPECT_EQ(span, 1);
    EXPECT_FLOAT_EQ(d, 0.0f);
}

TEST_F(Spans, NormaliseLocateAndFindAlongTheFrame) {
    auto sets = TwoSpans();
    InSpansDataSet& s = *sets->GetSpansDataSet();
    struct Normalise {
        int span;
        float distance;
        int toSpan;
        float toDistance;
        bool changed;
    };
    const Normalise normal[] = {
        {1, 6000, 2, 0, true},     {2, -1000, 1, 5000, true}, {2, 20000, 3, 12000, true},
        {1, 5999.5f, 1, 5999.5f, false}, {1, 0, 1, 0, false},     {0, -300, 0, -300, false},
        {4, 0, 3, 200, true},      {3, 500, 3, 500, false},   {1, -100, 1, -100, false},
    };
    for (const Normalise& c : normal) {
        int span = c.span;
        float d = c.distance;
        EXPECT_EQ(s.NormaliseLocation(&span, &d), c.changed) << c.span << " " << c.distance;
        EXPECT_EQ(span, c.toSpan) << c.span << " " << c.distance;
        EXPECT_FLOAT_EQ(d, c.toDistance) << c.span << " " << c.distance;
    }
    struct Locate {
        int span;
        float distance;
        int where;
    };
    const Locate locate[] = {{1, -300, 0}, {1, -150, 1}, {1, -200, 1}, {2, 8000, 1}, {2, 8200, 1},
                             {2, 8201, 2}, {0, 0, 0},    {4, 0, 2},    {3, 0, 1}};
    for (const Locate& c : locate) EXPECT_EQ(s.LocateInFrame(c.span, c.distance), c.where) << c.span << c.distance;
    struct Find {
        float x;
        bool start, end;
        int span;
    };
    const Find find[] = {{6000, false, false, -1}, {6000, true, false, 2}, {6000, false, true, 1},
                         {3000, false, false, 1},  {-100, false, false, 0}, {0, false, true, 0},
                         {0, true, false, 1},      {14100, false, false, 3}, {14000, true, false, 3},
                         {14300, false, false, -1}};
    for (const Find& c : find) EXPECT_EQ(s.GetSpanAtPosition(c.x, c.start, c.end), c.span) << c.x;

    // With a left cantilever of 2000 mm the cantilever is span index 0.
    auto withCantilever = TwoSpans(1, 2000.0f);
    InSpansDataSet& t = *withCantilever->GetSpansDataSet();
    int span = 1;
    float d = -100.0f;
    EXPECT_TRUE(t.NormaliseLocation(&span, &d));
    EXPECT_EQ(span, 0);
    EXPECT_FLOAT_EQ(d, 1900.0f);
    short shortSpan = 0;
    d = 2000.0f;
    EXPECT_TRUE(t.NormaliseLocation(&shortSpan, &d));
    EXPECT_EQ(shortSpan, 1);
    EXPECT_FLOAT_EQ(d, 0.0f);
    EXPECT_EQ(t.LocateInFrame(0, -1.0f), 0);
    EXPECT_EQ(t.LocateInFrame(0, 0.0f), 1);
    EXPECT_EQ(t.GetSpanAtPosition(2000.0f, false, false), -1);
    EXPECT_EQ(t.GetSpanAtPosition(2000.0f, true, false), 1);
    EXPECT_EQ(t.GetSpanAtPosition(2000.0f, false, true), 0);
    EXPECT_EQ(t.GetSpanAtPosition(-1.0f, false, false), -1);
}

TEST_F(Spans, ClearSpansTakeTheColumnsBelowAndTheirCapitals) {
    NewFrameSettings settings = FlatPlate(2);
    settings.internalColumnLength = 600.0f;
    settings.edgeColumnLength = 400.0f;
    auto sets = MakeFrame(settings);
    InSpansDataSet& s = *sets->GetSpansDataSet();
    InColumnsDataSet& c = *sets->GetColumnsDataSet();
    // Span 1: half of the 400 edge column and half of the 600 internal one.
    EXPECT_FLOAT_EQ(s.clearSpan.Get(1), 6000.0f - 200.0f - 300.0f);
    c.capitalDepth.At(2) = 100.0f;
    c.parallelDimension.At(2, 1) = 5000.0f;  // the column above does not count
    s.UpdateClearSpans();
    EXPECT_FLOAT_EQ(s.clearSpan.Get(2), 6000.0f - 300.0f - 100.0f - 200.0f);
}

TEST_F(Spans, SupportSpacingFromThePanelWidths) {
    struct Case {
        short panel;
        float widthLeft, widthRight, edge;
        float spacing1, spacing2, spacing3;
    };
    const Case cases[] = {
        {0, 7000, 8000, 0, 7000, 7500, 8000},
        {1, 7000, 8000, 500, 2 * 6500, 6500 + 7500, 2 * 7500},
    };
    for (const Case& c : cases) {
        NewFrameSettings s = FlatPlate(2);
        s.externalPanel = c.panel;
        auto sets = MakeFrame(s);
        InSpansDataSet& spans = *sets->GetSpansDataSet();
        InColumnsDataSet& columns = *sets->GetColumnsDataSet();
        spans.panelWidth.At(1, 1) = spans.panelWidth.At(1, 2) = c.widthLeft;
        spans.panelWidth.At(2, 1) = spans.panelWidth.At(2, 2) = c.widthRight;
        for (int i = 1; i <= 2; ++i) spans.edgeDistance.At(i, 0) = spans.edgeDistance.At(i, 1) = c.edge;
        for (int i = 1; i <= 2; ++i) spans.UpdateSupportWidths(i);
        EXPECT_FLOAT_EQ(columns.transverseSpacing.Get(1), c.spacing1);
        EXPECT_FLOAT_EQ(columns.transverseSpacing.Get(2), c.spacing2);
        EXPECT_FLOAT_EQ(columns.transverseSpacing.Get(3), c.spacing3);
    }
    // A missing width leaves the spacing; a new frame of an internal panel
    // gets the panel width at every support.
    NewFrameSettings s = FlatPlate(2);
    auto sets = MakeFrame(s);
    InColumnsDataSet& columns = *sets->GetColumnsDataSet();
    EXPECT_FLOAT_EQ(columns.transverseSpacing.Get(2), 7000.0f);
    InSpansDataSet& spans = *sets->GetSpansDataSet();
    spans.panelWidth.At(1, 2) = 0.0f;
    spans.UpdateSupportWidths(1);
    EXPECT_FLOAT_EQ(columns.transverseSpacing.Get(2), 7000.0f);
}

TEST_F(Spans, MiddleStripsAndFlangeWidthProfile) {
    auto sets = MakeFrame(FlatPlate(1));
    InSpansDataSet& s = *sets->GetSpansDataSet();
    InGeneralDataSet& g = *sets->GetGeneralDataSet();
    s.columnStripWidth.At(1, 1) = 3000.0f;
    s.columnStripWidth.At(1, 2) = 2000.0f;
    g.numOfStrips = 1;
    s.UpdateMiddleStripWidth(1);
    EXPECT_FLOAT_EQ(s.middleStripWidth.Get(1, 1), 0.0f);
    g.numOfStrips = -2;
    s.UpdateMiddleStripWidth(1);
    EXPECT_FLOAT_EQ(s.middleStripWidth.Get(1, 1), 4000.0f);
    EXPECT_FLOAT_EQ(s.middleStripWidth.Get(1, 2), 5000.0f);

    // One span of nominal width without end offsets, a left zone of 1000 x
    // 2000 and a design width of 1500.
    g.numOfStrips = 1;
    g.stripWidthType = 0;
    s.spanLength.At(0) = s.spanLength.At(2) = 0.0f;
    s.slabDesignWidth.At(1) = 1500.0f;
    s.UpdateSpanPositions();
    InBeamsDataSet& b = *sets->GetBeamsDataSet();
    b.leftFlangeZoneLength.At(1) = 1000.0f;
    b.leftFlangeZoneWidth.At(1) = 2000.0f;
    s.UpdateFlangeWidthZones();
    ASSERT_EQ(s.flangeWidthPointCount, 2);
    const float expected[][2] = {{0, 2000}, {1000, 2000}, {6000, 1500}};
    for (int j = 0; j <= 2; ++j) {
        EXPECT_FLOAT_EQ(s.flangeWidthPoints.Get(j, 0), expected[j][0]) << j;
        EXPECT_FLOAT_EQ(s.flangeWidthPoints.Get(j, 1), expected[j][1]) << j;
    }
    // Both zones and a right end offset: a point for the centre zone, the
    // zone's far end and the end beyond the last support.
    b.rightFlangeZoneLength.At(1) = 2000.0f;
    b.rightFlangeZoneWidth.At(1) = 2500.0f;
    s.spanLength.At(2) = 300.0f;
    s.UpdateSpanPositions();
    s.UpdateFlangeWidthZones();
    ASSERT_EQ(s.flangeWidthPointCount, 4);
    EXPECT_FLOAT_EQ(s.flangeWidthPoints.Get(2, 0), 4000.0f);
    EXPECT_FLOAT_EQ(s.flangeWidthPoints.Get(2, 1), 1500.0f);
    EXPECT_FLOAT_EQ(s.flangeWidthPoints.Get(3, 1), 2500.0f);
    EXPECT_FLOAT_EQ(s.flangeWidthPoints.Get(4, 0), 6300.0f);
    EXPECT_FLOAT_EQ(s.flangeWidthPoints.Get(4, 1), 2500.0f);
    // Two strips of a slab have no profile.
    g.numOfStrips = 2;
    s.UpdateFlangeWidthZones();
    EXPECT_EQ(s.flangeWidthPointCount, 0);
    // Points beyond the array grow it ten at a time.
    for (int p = 0; p < 12; ++p) s.AddFlangeWidthPoint(100.0f * p, 1.0f);
    EXPECT_EQ(s.flangeWidthPoints.GetExtent(0), 21);
    EXPECT_FLOAT_EQ(s.flangeWidthPoints.Get(12, 0), 1100.0f);
}

TEST_F(Spans, EdgeDistanceOfASupport) {
    auto sets = MakeFrame(FlatPlate(2));
    InSpansDataSet& s = *sets->GetSpansDataSet();
    s.edgeDistance.At(1, 1) = 300.0f;
    s.edgeDistance.At(2, 0) = 250.0f;
    s.edgeDistance.At(1, 0) = 100.0f;
    EXPECT_FLOAT_EQ(s.GetSupportEdgeDistance(2), 300.0f);
    EXPECT_FLOAT_EQ(s.GetSupportEdgeDistance(1), 100.0f);
    s.edgeDistance.At(2, 0) = 350.0f;
    EXPECT_FLOAT_EQ(s.GetSupportEdgeDistance(2), 350.0f);
}
