// The cells of the three span tables of the tendons (drape locations 110,
// allowable profiles 111, adopted profiles 112) through the data set's cell
// interface, the way the grid view drives it: the cell's pointer, the value
// stored, the check (a refused value put back) and the change's reaction.
// A tendon stressed at both ends over three 8000 mm spans of a 200 mm flat
// plate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "document/ColoredCellList.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/prestress/TendonCoverPrompt.h"
#include "tests/document/FrameTestSupport.h"
#include "tests/input/prestress/TendonProfTestSupport.h"
#include "tests/model/FrameModelSupport.h"

namespace tendon_span_cells_test {

using tendontest::TendonFrame;

constexpr uint32_t kBlue = MakeRgb(135, 206, 250);

// Stores a number in the cell a handle points at; the old value in `old`.
bool StoreNumber(const CellValueRef& v, double value, double* old) {
    if (float* f = v.AsFloat()) {
        *old = *f;
        *f = static_cast<float>(value);
    } else if (short* s = v.AsShort()) {
        *old = *s;
        *s = static_cast<short>(value);
    } else {
        return false;
    }
    return true;
}

// The forces of a tendon's spans: the strand forces of both passes and the
// balanced load.
std::vector<float> TendonForces(InPrestressDataSet& p, short tendon, short strip) {
    std::vector<float> out;
    for (short k = p.firstSpan.Get(tendon, strip); k <= p.lastSpan.Get(tendon, strip); ++k) {
        const TendonSpanRecord& r = p.spanRecords.Get(tendon, strip, k);
        out.insert(out.end(), {r.prestressForce, r.strandForce, r.balancedUniformLoad});
    }
    return out;
}

// Whether the tendon's forces are those its force recalculation gives for
// the data as they now stand (and it was recalculated at all: none is left
// at the -1 every force was set to before the edit).
void ExpectForcesRecalculated(InPrestressDataSet& p, short tendon, short strip) {
    const std::vector<float> after = TendonForces(p, tendon, strip);
    p.RecalculateTendonForces(tendon, strip);
    const std::vector<float> fresh = TendonForces(p, tendon, strip);
    ASSERT_EQ(after.size(), fresh.size());
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_NE(after[i], -1.0f) << i;
        EXPECT_NEAR(after[i], fresh[i], 1e-3f * std::max(1.0f, std::fabs(fresh[i]))) << i;
    }
}

class TendonSpanCells : public frametest::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        tendoncover::SetCoverPrompt(&prompt);
        frame = std::make_unique<TendonFrame>(3, 8000.0f, 200.0f, 1);
        modeltest::ShapePlate(*frame->sets, 200.0f);
        frame->sets->RebuildModels(0);
        P().RebuildFrameModel();
        ASSERT_EQ(P().AddTendon(-1, 2, 3203, 0), 1);
        ASSERT_EQ(P().firstSpan.Get(1, 1), 1);
        ASSERT_EQ(P().lastSpan.Get(1, 1), 3);
        sub = P().GetTendonRow(1, 1);
        P().GetRecordCount(110, sub, nullptr);  // the row titles
    }
    void TearDown() override {
        tendoncover::SetCoverPrompt(nullptr);
        frame.reset();
        FrameFixture::TearDown();
    }
    InPrestressDataSet& P() { return frame->Prestress(); }
    FrameDataSets& Sets() { return *frame->sets; }
    TendonSpanRecord& Span(short k) { return P().spanRecords.At(1, 1, k); }
    // Gives a span a profile type, straights of 500 mm at both ends, the low
    // point in the middle and point loads at 2000 and 5000.
    void Shape(short k, short type) {
        TendonSpanRecord& r = Span(k);
        r.profileType = type;
        r.leftAnchorageInSpan = 0.0f;
        r.leftStraightLength = 500.0f;
        r.lowPointLocation = 4000.0f;
        r.drapeEnd = 7500.0f;
        r.rightStraightLength = 500.0f;
        r.rightAnchorageInSpan = 8000.0f;
        r.leftPointLoadLocation = 2000.0f;
        r.rightPointLoadLocation = 5000.0f;
    }
    // Whether the table takes the value in the cell; the cell keeps its
    // value whatever the answer.
    bool Accepts(int grid, int field, int record, double value) {
        CellValueRef v;
        if (!P().GetCellValuePointer(v, field, record, grid, sub, nullptr)) return false;
        double old = 0.0;
        if (!StoreNumber(v, value, &old)) return false;
        const bool valid = P().IsCellValueValid(field, record, grid, sub, nullptr);
        double ignored = 0.0;
        StoreNumber(v, old, &ignored);
        return valid;
    }
    // An entry as the grid view makes it: refused values are put back,
    // accepted ones set off their reaction.
    bool Enter(int grid, int field, int record, double value, int deferred = 0) {
        CellValueRef v;
        if (!P().GetCellValuePointer(v, field, record, grid, sub, nullptr)) return false;
        double old = 0.0;
        if (!StoreNumber(v, value, &old)) return false;
        if (!P().IsCellValueValid(field, record, grid, sub, nullptr)) {
            double ignored = 0.0;
            StoreNumber(v, old, &ignored);
            return false;
        }
        EXPECT_TRUE(P().OnCellValueChanged(field, record, deferred, grid, sub, nullptr));
        return true;
    }
    int State(int grid, int field, int record) { return P().GetCellState(field, record, grid, sub, nullptr); }
    std::vector<int> ShownFields(int grid, int last) {
        std::vector<int> shown;
        for (int field = -1; field <= last + 1; ++field) {
            if (grid == 112 && field >= 2 && field <= 14 && field % 2 == 0) continue;  // the covers toggle's
            if (P().IsFieldEnabled(field, grid, sub, nullptr)) shown.push_back(field);
        }
        return shown;
    }

    tendoncover::HeadlessCoverPrompt prompt;
    std::unique_ptr<TendonFrame> frame;
    int sub = 0;
};

// ---------------------------------------------------------------- values and states

TEST_F(TendonSpanCells, EachCellHandsOutItsStoredValue) {
    struct Case {
        int grid, field;
        const void* value;
    };
    Shape(2, 0);
    TendonSpanRecord& r = Span(2);
    const Case cases[] = {
        {110, 0, &r.profileType},           {110, 1, &r.leftStraightLength},
        {110, 2, &r.lowPointLocation},      {110, 3, &r.rightStraightLength},
        {110, 4, &r.leftPointLoadLocation}, {110, 5, &r.rightPointLoadLocation},
        {110, 6, &r.reverseCurveRadius},    {110, 7, &r.leftRestartingStrands},
        {110, 8, &r.leftTerminatingStrands}, {110, 9, &r.leftTerminationLocation},
        {110, 10, &r.rightTerminatingStrands}, {110, 11, &r.rightTerminationLocation},
        {110, 12, &r.extraAngleChange},     {110, 13, &r.profilePointSpacing},
        {110, 14, &r.fullLengthStrands},    {111, 0, &r.allowableCover[0]},
        {111, 6, &r.allowableCover[6]},     {111, 7, &r.availableParabolaDrape},
        {111, 8, &r.availableLeftPointDrape}, {111, 9, &r.availableRightPointDrape},
        {111, 10, &r.relativeMinTendonRatio}, {112, 0, &r.profileHeightDatum},
        {112, 1, &r.shownHeight[0]},        {112, 2, &r.profileCover[0]},
        {112, 13, &r.shownHeight[6]},       {112, 14, &r.profileCover[6]},
        {112, 15, &r.adoptedParabolaDrape}, {112, 16, &r.parabolaDrapePercent},
        {112, 17, &r.adoptedLeftPointDrape}, {112, 18, &r.leftPointDrapePercent},
        {112, 19, &r.adoptedRightPointDrape}, {112, 20, &r.rightPointDrapePercent},
        {112, 21, &r.prestressForce},       {112, 22, &r.balancedUniformLoad},
        {112, 23, &r.leftPointLoadReaction}, {112, 24, &r.rightPointLoadReaction},
        {110, -1, &P().spanTitles.At(2)},   {112, -1, &P().spanTitles.At(2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "grid " << c.grid << " field " << c.field);
        CellValueRef v;
        ASSERT_TRUE(P().GetCellValuePointer(v, c.field, 1, c.grid, sub, nullptr));
        const void* p = v.AsFloat() ? static_cast<const void*>(v.AsFloat())
                        : v.AsShort() ? static_cast<const void*>(v.AsShort())
                                      : static_cast<const void*>(v.AsText());
        EXPECT_EQ(p, c.value);
    }
    // Beyond the tables' fields and rows nothing is handed out.
    CellValueRef v;
    for (int grid : {110, 111, 112}) {
        EXPECT_FALSE(P().GetCellValuePointer(v, 0, 3, grid, sub, nullptr)) << grid;  // a fourth span
        EXPECT_FALSE(P().GetCellValuePointer(v, 0, -1, grid, sub, nullptr)) << grid;
        EXPECT_FALSE(P().GetCellValuePointer(v, 0, 0, grid, sub + 1, nullptr)) << grid;  // no second tendon
    }
    EXPECT_FALSE(P().GetCellValuePointer(v, 15, 1, 110, sub, nullptr));
    EXPECT_FALSE(P().GetCellValuePointer(v, 11, 1, 111, sub, nullptr));
    EXPECT_FALSE(P().GetCellValuePointer(v, 25, 1, 112, sub, nullptr));
}

TEST_F(TendonSpanCells, HandingOutCellsRemembersTheTypeAndRefreshesTheShownHeight) {
    Shape(2, 6);
    P().oldProfileType = 0;
    CellValueRef v;
    ASSERT_TRUE(P().GetCellValuePointer(v, 0, 1, 110, sub, nullptr));
    EXPECT_EQ(P().oldProfileType, 6);
    // The shown height is the datum plus the height above the span's depth.
    Span(2).profileHeightDatum = 30.0f;
    Span(2).profileHeight[2] = 55.0f;
    Span(2).shownHeight[2] = -999.0f;
    ASSERT_TRUE(P().GetCellValuePointer(v, 5, 1, 112, sub, nullptr));
    EXPECT_FLOAT_EQ(*v.AsFloat(), 30.0f + 55.0f - P().GetSpanMaxDepth(2));
}

TEST_F(TendonSpanCells, CellStatesFollowTheProfileType) {
    struct Case {
        int grid, field;
        short type;
        int state;
    };
    const Case cases[] = {
        // Drape locations.
        {110, 0, 4, 0}, {110, 1, 0, 0}, {110, 2, 1, 0}, {110, 2, 0, 2}, {110, 3, 0, 0}, {110, 4, 5, 0},
        {110, 4, 6, 0}, {110, 4, 1, 2}, {110, 5, 6, 0}, {110, 5, 5, 2}, {110, 6, 0, 0}, {110, 7, 0, 0},
        {110, 8, 0, 0}, {110, 9, 0, 2}, {110, 10, 0, 0}, {110, 11, 0, 2}, {110, 12, 0, 0}, {110, 13, 0, 0},
        {110, 14, 0, 1}, {110, 15, 0, 3},
        // Allowable profiles.
        {111, 0, 4, 0}, {111, 1, 0, 0}, {111, 1, 4, 2}, {111, 1, 7, 2}, {111, 2, 0, 0}, {111, 2, 1, 0},
        {111, 2, 2, 2}, {111, 3, 3, 0}, {111, 3, 7, 2}, {111, 4, 6, 0}, {111, 5, 5, 0}, {111, 5, 0, 2},
        {111, 6, 6, 0}, {111, 6, 5, 2}, {111, 7, 3, 1}, {111, 7, 4, 2}, {111, 8, 5, 1}, {111, 8, 0, 2},
        {111, 9, 6, 1}, {111, 9, 5, 2}, {111, 10, 4, 1}, {111, 11, 0, 3},
        // Adopted profiles: heights and covers by the point rule.
        {112, 0, 4, 0}, {112, 1, 4, 0}, {112, 2, 4, 0}, {112, 3, 0, 0}, {112, 4, 0, 0}, {112, 3, 4, 2},
        {112, 5, 1, 0}, {112, 6, 0, 0}, {112, 5, 2, 2}, {112, 7, 0, 0}, {112, 8, 7, 2}, {112, 9, 7, 0},
        {112, 11, 5, 0}, {112, 12, 6, 0}, {112, 11, 0, 2}, {112, 13, 6, 0}, {112, 14, 5, 2},
        // Drapes, percentages, forces and loads.
        {112, 15, 3, 0}, {112, 15, 4, 2}, {112, 16, 5, 2}, {112, 17, 5, 0}, {112, 18, 6, 0}, {112, 17, 0, 2},
        {112, 19, 6, 0}, {112, 20, 5, 2}, {112, 21, 0, 1}, {112, 22, 0, 1}, {112, 22, 7, 2}, {112, 23, 5, 1},
        {112, 23, 0, 2}, {112, 24, 6, 1}, {112, 24, 5, 2}, {112, 25, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "grid " << c.grid << " field " << c.field << " type " << c.type);
        Shape(2, c.type);
        EXPECT_EQ(State(c.grid, c.field, 1), c.state);
    }
    // A parabola end is open only beyond a straight of more than 50 mm.
    Shape(2, 0);
    Span(2).leftStraightLength = 50.0f;
    Span(2).drapeEnd = 7950.0f;
    for (int field : {1, 3}) EXPECT_EQ(State(111, field, 1), 2) << field;
    for (int field : {3, 4, 7, 8}) EXPECT_EQ(State(112, field, 1), 2) << field;
    Span(2).leftStraightLength = 51.0f;
    Span(2).drapeEnd = 7949.0f;
    for (int field : {1, 3}) EXPECT_EQ(State(111, field, 1), 0) << field;
    for (int field : {3, 4, 7, 8}) EXPECT_EQ(State(112, field, 1), 0) << field;
    // The termination locations open with strands that terminate.
    Span(2).leftRestartingStrands = 1;
    EXPECT_EQ(State(110, 9, 1), 0);
    Span(2).leftRestartingStrands = 0;
    Span(2).leftTerminatingStrands = 1;
    EXPECT_EQ(State(110, 9, 1), 0);
    Span(2).rightTerminatingStrands = 1;
    EXPECT_EQ(State(110, 11, 1), 0);
    // The header row and rows beyond the tendon.
    for (int grid : {110, 111, 112}) {
        EXPECT_EQ(State(grid, 0, -1), 1) << grid;
        EXPECT_EQ(State(grid, 0, 3), 2) << grid;
    }
}

TEST_F(TendonSpanCells, StraightsAtTheFrameEndsFollowTheTendonsEnds) {
    // A frame of two spans with cantilevers of 1500 mm: the tendon runs
    // from the left cantilever (span 0) to the right one (span 3).
    frame = std::make_unique<TendonFrame>(2, 8000.0f, 200.0f, 1);
    InSpansDataSet& spans = *Sets().GetSpansDataSet();
    spans.leftCantilever = 1;
    spans.rightCantilever = 1;
    spans.spanLength.At(0) = 1500.0f;
    spans.spanLength.At(3) = 1500.0f;
    frame->SetStrips(1);
    ASSERT_EQ(P().AddTendon(-1, 2, 3203, 0), 1);
    ASSERT_EQ(P().firstSpan.Get(1, 1), 0);
    ASSERT_EQ(P().lastSpan.Get(1, 1), 3);
    sub = P().GetTendonRow(1, 1);

    Span(0).leftAnchorageInSpan = 200.0f;
    Span(0).leftStraightLength = 900.0f;
    P().profileStatus.At(1, 1) = 7;
    Sets().ClearNeedsUpdate(90);
    EXPECT_EQ(State(110, 1, 0), 1);
    EXPECT_EQ(Span(0).leftStraightLength, 200.0f);
    EXPECT_NE(P().profileStatus.Get(1, 1), 7);  // recalculated
    EXPECT_TRUE(Sets().NeedsUpdate(90));
    // Asked again with nothing to follow, nothing is recalculated.
    P().profileStatus.At(1, 1) = 7;
    EXPECT_EQ(State(110, 1, 0), 1);
    EXPECT_EQ(P().profileStatus.Get(1, 1), 7);

    Span(3).rightAnchorageInSpan = 1200.0f;
    Span(3).drapeEnd = 700.0f;
    EXPECT_EQ(State(110, 3, 3), 1);
    EXPECT_EQ(Span(3).drapeEnd, 1200.0f);
    EXPECT_EQ(Span(3).rightStraightLength, 300.0f);
    EXPECT_NE(P().profileStatus.Get(1, 1), 7);
    // Elsewhere the straights are entered.
    const TendonSpanRecord before = Span(1);
    EXPECT_EQ(State(110, 1, 1), 0);
    EXPECT_EQ(State(110, 3, 1), 0);
    EXPECT_EQ(Span(1), before);
}

TEST_F(TendonSpanCells, AMiddleStripRowEditsTheMiddleStripsSpans) {
    frame = std::make_unique<TendonFrame>(3, 8000.0f, 200.0f, 2);
    ASSERT_EQ(P().GetStripCount(), 2);
    ASSERT_EQ(P().AddTendon(-1, 2, 3203, 0), 1);
    ASSERT_EQ(P().AddTendon(-1, 2, 3203, 0), 1);
    sub = P().GetTendonRow(2, 2);
    P().spanRecords.At(2, 2, 2).profileType = 6;
    P().spanRecords.At(2, 1, 2).profileType = 0;
    EXPECT_EQ(State(110, 5, 1), 0);  // the middle strip's type 6
    const TendonSpanRecord columnStrip = P().spanRecords.Get(2, 1, 2);
    P().profileStatus.At(2, 2) = 7;
    EXPECT_TRUE(Enter(110, 13, 1, 450.0));
    EXPECT_EQ(P().spanRecords.Get(2, 2, 2).profilePointSpacing, 450.0f);
    EXPECT_EQ(P().spanRecords.Get(2, 1, 2), columnStrip);
    EXPECT_NE(P().profileStatus.Get(2, 2), 7);
    EXPECT_TRUE(P().IsFieldEnabled(13, 112, sub, nullptr));
    sub = P().GetTendonRow(2, 1);
    EXPECT_FALSE(P().IsFieldEnabled(13, 112, sub, nullptr));
}

// ---------------------------------------------------------------- accepted values

TEST_F(TendonSpanCells, DrapeLocationEntriesMustLieInTheSpan) {
    struct Case {
        int field;
        short type;
        double value;
        bool accepted;
        short leftStrands = 0, rightStrands = 0;  // strands terminating in the span
        float tendonStart = 0.0f;                 // where the tendon starts in the span
    };
    const Case cases[] = {
        // Left straight: from the tendon's start (0.01 tolerance) to 10 before the drape end.
        {1, 0, -0.01, true}, {1, 0, -0.02, false}, {1, 0, 7490.0, true}, {1, 0, 7491.0, false},
        // Low point: 10 mm inside the parabola.
        {2, 1, 510.0, true}, {2, 1, 509.99, false}, {2, 1, 7490.0, true}, {2, 1, 7490.01, false},
        // Right straight, entered as a length from the span's right end.
        {3, 0, 500.0, true}, {3, 0, 0.0, true}, {3, 0, -0.02, false}, {3, 0, 7490.0, true}, {3, 0, 7491.0, false},
        // Point loads: after the drape start, before the right point load or the drape end.
        {4, 6, 510.0, true}, {4, 6, 509.0, false}, {4, 6, 4990.0, true}, {4, 6, 4991.0, false},
        {4, 5, 7490.0, true}, {4, 5, 7491.0, false},
        {5, 6, 2010.0, true}, {5, 6, 2009.0, false}, {5, 6, 7490.0, true}, {5, 6, 7491.0, false},
        // Reverse curve radius.
        {6, 0, -1.0, false}, {6, 0, 0.0, true}, {6, 0, 999999.0, true}, {6, 0, 1000000.0, false},
        // Termination from the left: any without terminating strands, else 50 inside the tendon.
        {9, 0, 1.0e6, true}, {9, 0, 50.0, true, 1}, {9, 0, 49.0, false, 1}, {9, 0, 7950.0, true, 1},
        {9, 0, 7951.0, false, 1}, {9, 0, 1049.0, false, 1, 0, 1000.0f}, {9, 0, 1050.0, true, 1, 0, 1000.0f},
        // Termination from the right, measured from the span's right end.
        {11, 0, -5.0, true}, {11, 0, 50.0, true, 0, 1}, {11, 0, 49.0, false, 0, 1}, {11, 0, 7950.0, true, 0, 1},
        {11, 0, 7951.0, false, 0, 1}, {11, 0, 6950.0, true, 0, 1, 1000.0f}, {11, 0, 6951.0, false, 0, 1, 1000.0f},
        // Extra angle change: 0 to pi.
        {12, 0, -0.001, false}, {12, 0, 0.0, true}, {12, 0, 3.14159265358979, true}, {12, 0, 3.1416, false},
        // Profile point spacing: 100 to 5000.
        {13, 0, 99.0, false}, {13, 0, 100.0, true}, {13, 0, 5000.0, true}, {13, 0, 5001.0, false},
        // The full-length strands are never entered.
        {14, 0, 0.0, false}, {14, 0, 3.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "field " << c.field << " type " << c.type << " value " << c.value);
        Shape(2, c.type);
        Span(2).leftAnchorageInSpan = c.tendonStart;
        Span(2).leftTerminatingStrands = c.leftStrands;
        Span(2).rightTerminatingStrands = c.rightStrands;
        EXPECT_EQ(Accepts(110, c.field, 1, c.value), c.accepted);
    }
}

TEST_F(TendonSpanCells, AdoptedProfileEntriesStayWithinTheAvailableDrapes) {
    struct Case {
        int field;
        double value;
        bool accepted;
    };
    const Case cases[] = {
        {0, 100000.0, true}, {0, 100001.0, false}, {0, -100000.0, true}, {0, -100001.0, false},
        {15, 80.0, true}, {15, 80.5, false}, {15, -20.0, true},
        {16, 0.0, false}, {16, 0.01, true}, {16, 100.0, true}, {16, 100.5, false},
        {17, 60.0, true}, {17, 61.0, false}, {17, 0.1, true}, {17, 0.05, false}, {17, -0.05, false},
        {18, 0.0, false}, {18, 100.0, true}, {18, 100.5, false},
        {19, 40.0, true}, {19, 40.5, false}, {19, 0.05, false},
        {20, -1.0, false}, {20, 50.0, true},
        {21, 123.0, true}, {25, 0.0, false},
    };
    Shape(2, 6);
    Span(2).availableParabolaDrape = 80.0f;
    Span(2).availableLeftPointDrape = 60.0f;
    Span(2).availableRightPointDrape = 40.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "field " << c.field << " value " << c.value);
        EXPECT_EQ(Accepts(112, c.field, 1, c.value), c.accepted);
    }
    // Every allowable-profile field takes any value; beyond them none.
    for (int field = 0; field <= 10; ++field) EXPECT_TRUE(Accepts(111, field, 1, -3.0)) << field;
    EXPECT_FALSE(Accepts(111, 11, 1, 0.0));
}

TEST_F(TendonSpanCells, ATerminationOfEveryStrandIsRefusedAndMarked) {
    P().ductMaterial.At(1, 1).cableCount = 4;
    P().UpdateFullLengthStrands(1, 1);
    ASSERT_EQ(Span(1).fullLengthStrands, 4);
    Sets().ClearHighlights(110);
    // Terminating all four strands from the left is refused and its cell marked.
    EXPECT_FALSE(Enter(110, 8, 0, 4));
    EXPECT_EQ(Span(1).leftTerminatingStrands, 0);
    EXPECT_EQ(Sets().GetHighlightColour(110, 0, 8, sub, 0), kBlue);
    for (short k = 1; k <= 3; ++k) EXPECT_EQ(Span(k).fullLengthStrands, 4) << k;
    // Three are taken: one strand runs on.
    EXPECT_TRUE(Enter(110, 8, 0, 3));
    EXPECT_EQ(Span(1).fullLengthStrands, 1);
    EXPECT_EQ(Span(3).fullLengthStrands, 1);
    // The sum over the spans counts, and restarting strands count with them.
    EXPECT_FALSE(Enter(110, 7, 1, 1));
    EXPECT_EQ(Span(2).leftRestartingStrands, 0);
    EXPECT_EQ(Sets().GetHighlightColour(110, 1, 7, sub, 0), kBlue);
    EXPECT_FALSE(Enter(110, 8, 1, -1));
    // From the right: fewer than the anchorage's strands, and no span left
    // with fewer than no full-length strands.
    EXPECT_FALSE(Enter(110, 10, 2, 4));
    EXPECT_FALSE(Enter(110, 10, 2, 2));  // would leave span 1 with -1 full-length strands
    for (short k = 1; k <= 3; ++k) EXPECT_EQ(Span(k).fullLengthStrands, 1) << k;
    EXPECT_EQ(Sets().GetHighlightColour(110, 2, 10, sub, 0), kBlue);
    EXPECT_TRUE(Enter(110, 10, 2, 1));
    EXPECT_EQ(Span(1).fullLengthStrands, 0);
    // Without highlighting a refused count is not marked.
    Sets().ClearHighlights(110);
    P().highlightChanges = 0;
    EXPECT_FALSE(Enter(110, 8, 2, 4));
    EXPECT_NE(Sets().GetHighlightColour(110, 2, 8, sub, 0), kBlue);
    P().highlightChanges = 1;
    // No terminating strand left from the left clears the location.
    Span(1).leftTerminationLocation = 3000.0f;
    EXPECT_TRUE(Enter(110, 8, 0, 0));
    EXPECT_EQ(Span(1).leftTerminationLocation, 0.0f);
    Span(3).rightTerminationLocation = 3000.0f;
    EXPECT_TRUE(Enter(110, 10, 2, 0));
    EXPECT_EQ(Span(3).rightTerminationLocation, 0.0f);
}

TEST_F(TendonSpanCells, EndSpanCodes) {
    struct Case {
        short first, last, extent, span, code;
    };
    // Spans 1 to 3; frame span 0 and 4 are the frame's end portions.
    const Case cases[] = {
        {1, 3, 1, 1, 0}, {1, 3, 1, 2, 0}, {1, 3, 1, 3, 0},  // both ends at the frame's ends
        {1, 3, 3, 1, 3}, {1, 3, 3, 3, 0},                   // the left end inside
        {1, 3, 2, 1, 0}, {1, 3, 2, 3, 2},                   // the right end inside
        {1, 3, 4, 1, 3}, {1, 3, 4, 2, 0}, {1, 3, 4, 3, 2},  // both inside
        {0, 3, 1, 0, 3}, {0, 2, 3, 0, 3}, {1, 4, 1, 4, 2},  // the frame's end portions
        {2, 2, 4, 2, 0}, {2, 2, 3, 2, 3}, {2, 2, 2, 2, 0}, {2, 2, 1, 2, 0},  // one span
        {0, 0, 4, 0, 0}, {0, 0, 1, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "spans " << c.first << "-" << c.last << " extent " << c.extent
                                        << " span " << c.span);
        P().firstSpan.At(1, 1) = c.first;
        P().lastSpan.At(1, 1) = c.last;
        P().tendonExtent.At(1, 1) = c.extent;
        EXPECT_EQ(P().GetEndSpanProfileCode(1, 1, c.span), c.code);
    }
}

TEST_F(TendonSpanCells, EndSpansRefuseTheProfileTypesTheirEndsRuleOut) {
    struct Case {
        short extent, span;
        std::set<short> refused;
    };
    const Case cases[] = {
        {1, 1, {2, 3}},  // code 0
        {4, 3, {2}},     // code 2
        {4, 1, {3}},     // code 3
    };
    for (const Case& c : cases) {
        P().tendonExtent.At(1, 1) = c.extent;
        for (short type = 0; type <= 7; ++type) {
            SCOPED_TRACE(testing::Message() << "extent " << c.extent << " span " << c.span << " type " << type);
            EXPECT_EQ(Accepts(110, 0, c.span - 1, type), c.refused.count(type) == 0);
        }
    }
}

// ---------------------------------------------------------------- shown columns

TEST_F(TendonSpanCells, TheCoversToggleOpensTheCoverBesideAHeightColumn) {
    auto openCovers = [&] {
        std::vector<int> open;
        for (int field = 2; field <= 14; field += 2)
            if (P().IsFieldEnabled(field, 112, sub, nullptr)) open.push_back(field);
        return open;
    };
    EXPECT_EQ(P().shownCoverColumn, -1);
    EXPECT_EQ(openCovers(), std::vector<int>());
    for (int g : {110, 111, 112}) Sets().ClearNeedsUpdate(g);
    P().ToggleCoverColumn(5);
    EXPECT_EQ(openCovers(), std::vector<int>{6});
    for (int g : {110, 111, 112}) EXPECT_TRUE(Sets().NeedsUpdate(g)) << g;
    P().ToggleCoverColumn(5);
    EXPECT_EQ(openCovers(), std::vector<int>());
    P().ToggleCoverColumn(5);
    P().ToggleCoverColumn(7);
    EXPECT_EQ(openCovers(), std::vector<int>{8});
    P().ToggleCoverColumn(6);  // a cover column: no cover opens
    EXPECT_EQ(openCovers(), std::vector<int>());
    P().ToggleCoverColumn(1);
    P().ToggleCoverColumn(-1);
    EXPECT_EQ(openCovers(), std::vector<int>());
}

TEST_F(TendonSpanCells, ShownColumnsFollowTheProfileTypesOfTheTendon) {
    struct Case {
        const char* name;
        std::vector<short> types;  // spans 1 to 3
        float straight;            // the straight at both ends of every span
        std::vector<int> adopted, allowable;
    };
    const Case cases[] = {
        {"all straight", {4, 7, 4}, 500.0f, {-1, 0, 1, 9, 21}, {-1, 0, 4, 10}},
        {"one harp point", {0, 5, 0}, 500.0f, {-1, 0, 1, 3, 5, 7, 9, 11, 15, 16, 17, 18, 21, 22, 23},
         {-1, 0, 1, 2, 3, 4, 5, 7, 8, 10}},
        {"two harp points, straights of 50", {6, 6, 6}, 50.0f, {-1, 0, 1, 9, 11, 13, 17, 18, 19, 20, 21, 23, 24},
         {-1, 0, 4, 5, 6, 8, 9, 10}},
        {"end-span curves, straights of 51", {2, 3, 2}, 51.0f, {-1, 0, 1, 3, 7, 9, 15, 16, 21, 22},
         {-1, 0, 1, 3, 4, 7, 10}},
        {"a low point", {4, 1, 4}, 0.0f, {-1, 0, 1, 5, 9, 15, 16, 21, 22}, {-1, 0, 2, 4, 7, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (short k = 1; k <= 3; ++k) {
            Shape(k, c.types[static_cast<size_t>(k - 1)]);
            Span(k).leftStraightLength = c.straight;
            Span(k).drapeEnd = 8000.0f - c.straight;
        }
        EXPECT_EQ(ShownFields(112, 24), c.adopted);
        EXPECT_EQ(ShownFields(111, 10), c.allowable);
    }
    // Another tendon row shows that tendon's columns.
    ASSERT_EQ(P().AddTendon(-1, 2, 3203, 0), 1);
    for (short k = 1; k <= 3; ++k) P().spanRecords.At(2, 1, k).profileType = 6;
    const int first = sub;
    sub = P().GetTendonRow(2, 1);
    EXPECT_TRUE(P().IsFieldEnabled(13, 112, sub, nullptr));
    sub = first;
    EXPECT_FALSE(P().IsFieldEnabled(13, 112, sub, nullptr));
}

TEST_F(TendonSpanCells, ShownDrapeLocationColumns) {
    struct Case {
        const char* name;
        short type;
        short leftType, rightType;
        short leftTerminating, leftRestarting, rightTerminating;
        std::vector<int> hidden;
    };
    const Case cases[] = {
        {"a parabola, stressed at both ends", 0, 0, 0, 0, 0, 0, {2, 4, 5, 9, 11}},
        {"a low point", 1, 0, 0, 0, 0, 0, {4, 5, 9, 11}},
        {"one harp point", 5, 0, 0, 0, 0, 0, {2, 5, 9, 11}},
        {"two harp points", 6, 0, 0, 0, 0, 0, {2, 9, 11}},
        {"a dead left end", 0, 1, 0, 0, 0, 0, {2, 4, 5, 7, 8, 9, 11}},
        {"a dead right end", 0, 0, 2, 0, 0, 0, {2, 4, 5, 7, 9, 10, 11}},
        {"strands terminating from the left", 0, 0, 0, 1, 0, 0, {2, 4, 5, 11}},
        {"strands restarting", 0, 0, 0, 0, 1, 0, {2, 4, 5}},
        {"strands terminating from the right", 0, 0, 0, 0, 0, 1, {2, 4, 5, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (short k = 1; k <= 3; ++k) Shape(k, k == 2 ? c.type : 0);
        P().leftAnchorageType.At(1, 1) = c.leftType;
        P().rightAnchorageType.At(1, 1) = c.rightType;
        Span(3).leftTerminatingStrands = c.leftTerminating;
        Span(3).leftRestartingStrands = c.leftRestarting;
        Span(3).rightTerminatingStrands = c.rightTerminating;
        std::vector<int> hidden;
        for (int field = 0; field <= 14; ++field)
            if (!P().IsFieldEnabled(field, 110, sub, nullptr)) hidden.push_back(field);
        EXPECT_EQ(hidden, c.hidden);
    }
}

TEST_F(TendonSpanCells, TheProfileTypeChoicesFollowTheRowsOrientation) {
    const int row = P().GetHeaderRowCount(110), col = P().GetHeaderColCount(110);
    P().profileOrientation.At(1) = 2;
    Sets().ClearNeedsUpdate(110);
    P().SetProfileTypeChoices(sub);
    EXPECT_EQ(P().GetChoiceList(110, row, col).choices, "4\t#BMP(506)\n");
    EXPECT_TRUE(Sets().NeedsUpdate(110));
    P().profileOrientation.At(1) = 1;
    P().SetProfileTypeChoices(sub);
    EXPECT_EQ(P().GetChoiceList(110, row, col).choices.rfind("0\t#BMP(503)\n1\t#BMP(507)\n", 0), 0u);
    // A row without a tendon changes nothing.
    P().profileOrientation.At(1) = 3;
    P().SetProfileTypeChoices(sub + 1);
    P().SetProfileTypeChoices(-1);
    EXPECT_EQ(P().GetChoiceList(110, row, col).choices.rfind("0\t#BMP(503)\n", 0), 0u);
}

// ---------------------------------------------------------------- reactions

TEST_F(TendonSpanCells, ReactionsRecalculateAtOnceOrLeaveTheTendonPending) {
    // pending: the profile is calculated at once and the tendon is still
    // left for the deferred pass. adopted: the forces of the adopted
    // profile are calculated again, those of the allowable profile's pass
    // are left.
    enum Effect { no, yes, pending, adopted, any };
    struct Case {
        int grid, field;
        short type;
        double value;
        Effect profile, forces;  // when not deferred
    };
    const Case cases[] = {
        {110, 0, 1, 1, yes, yes},       // profile type
        {110, 1, 0, 600.0, yes, yes},   // left straight
        {110, 2, 1, 4100.0, yes, adopted},  // low point
        {110, 3, 0, 600.0, pending, yes},  // right straight
        {110, 4, 5, 2100.0, yes, adopted},  // left point load
        {110, 5, 6, 5100.0, yes, adopted},  // right point load
        {110, 6, 0, 1000.0, yes, yes},  // reverse curve radius
        {110, 7, 0, 1, yes, yes},       // strands restarting (the forces follow them)
        {110, 8, 0, 1, yes, yes},       // strands terminating
        {110, 10, 0, 1, yes, yes},      // strands terminating from the right
        {110, 12, 0, 0.1, no, yes},     // extra angle change: the forces follow it
        {110, 13, 0, 400.0, yes, no},   // point spacing
        {111, 0, 0, 30.0, yes, yes},    // allowable cover
        {111, 3, 0, 30.0, yes, yes},
        {112, 16, 0, 90.0, yes, yes},   // drape percentage: both strand-force passes
    };
    P().ductMaterial.At(1, 1).cableCount = 4;
    for (const Case& c : cases)
        for (int deferred : {1, 0}) {
            SCOPED_TRACE(testing::Message() << "grid " << c.grid << " field " << c.field << " deferred " << deferred);
            for (short k = 1; k <= 3; ++k) {
                Shape(k, c.type);
                Span(k).prestressForce = Span(k).strandForce = Span(k).balancedUniformLoad = -1.0f;
                Span(k).profileHeightDatum = 9999.0f;
            }
            P().UpdateFullLengthStrands(1, 1);
            P().profileStatus.At(1, 1) = 7;
            P().profileCalcState.At(1, 1) = 0;
            ASSERT_TRUE(Enter(c.grid, c.field, 1, c.value, deferred));
            if (deferred) {
                EXPECT_EQ(P().profileCalcState.Get(1, 1), 1);
                EXPECT_EQ(P().profileStatus.Get(1, 1), 7);
                EXPECT_EQ(Span(2).prestressForce, -1.0f);
            } else {
                if (c.profile != any) EXPECT_EQ(P().profileStatus.Get(1, 1) != 7, c.profile != no);
                if (c.profile == yes) EXPECT_EQ(P().profileCalcState.Get(1, 1), 0);
                if (c.profile == pending) EXPECT_EQ(P().profileCalcState.Get(1, 1), 1);
                if (c.forces == no) EXPECT_EQ(Span(2).prestressForce, -1.0f);
                if (c.forces == yes) ExpectForcesRecalculated(P(), 1, 1);
                if (c.forces == adopted) {
                    EXPECT_NE(Span(2).prestressForce, -1.0f);
                    EXPECT_NE(Span(2).balancedUniformLoad, -1.0f);
                    EXPECT_EQ(Span(2).strandForce, -1.0f);
                }
            }
            // The height datum follows the drape locations whatever the deferral.
            if (c.grid == 110 && c.field <= 5) EXPECT_NE(Span(2).profileHeightDatum, 9999.0f);
            else EXPECT_EQ(Span(2).profileHeightDatum, 9999.0f);
        }
}

TEST_F(TendonSpanCells, EntriesThatOnlyRedrawRecalculateNothing) {
    struct Case {
        int grid, field;
        double value;
        int view;  // marked for update
    };
    const Case cases[] = {
        {110, 9, 3000.0, 90}, {110, 11, 3000.0, 90}, {111, 7, 12.0, 0}, {111, 10, 1.0, 0}, {112, 0, 20.0, 112},
        {112, 21, 5.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "grid " << c.grid << " field " << c.field);
        Shape(2, 0);
        Span(2).leftTerminatingStrands = 1;
        Span(2).rightTerminatingStrands = 1;
        P().profileStatus.At(1, 1) = 7;
        P().profileCalcState.At(1, 1) = 0;
        if (c.view) Sets().ClearNeedsUpdate(c.view);
        ASSERT_TRUE(Enter(c.grid, c.field, 1, c.value));
        EXPECT_EQ(P().profileStatus.Get(1, 1), 7);
        EXPECT_EQ(P().profileCalcState.Get(1, 1), 0);
        if (c.view) EXPECT_TRUE(Sets().NeedsUpdate(c.view));
    }
}

TEST_F(TendonSpanCells, AMovedParabolaEndMovesTheLowPointOfAType0Span) {
    for (short type : {0, 1}) {
        SCOPED_TRACE(type);
        frame = std::make_unique<TendonFrame>(3, 8000.0f, 200.0f, 1);
        modeltest::ShapePlate(*frame->sets, 200.0f);
        frame->sets->RebuildModels(0);
        P().RebuildFrameModel();
        ASSERT_EQ(P().AddTendon(-1, 2, 3203, 0), 1);
        for (short k = 1; k <= 3; ++k) Span(k).profileType = type;
        P().UpdateParabolaValue(1, 1, 2);
        const float lowPoint = Span(2).profileHeight[2];
        Sets().ClearHighlights(112);
        CellValueRef v;
        ASSERT_TRUE(P().GetCellValuePointer(v, 3, 1, 112, sub, nullptr));
        ASSERT_TRUE(Enter(112, 3, 1, *v.AsFloat() - 20.0));  // point 2 twenty lower
        if (type == 0) {
            EXPECT_NE(Span(2).profileHeight[2], lowPoint);
            EXPECT_EQ(Sets().GetHighlightColour(112, 1, 5, sub, 0), kBlue);
        } else {
            EXPECT_EQ(Span(2).profileHeight[2], lowPoint);
            EXPECT_NE(Sets().GetHighlightColour(112, 1, 5, sub, 0), kBlue);
        }
    }
}

TEST_F(TendonSpanCells, APointLoadCoverThatLeavesNoDrapeIsMarked) {
    Shape(2, 5);
    Span(2).leftPointLoadLocation = 4000.0f;
    P().UpdateSpanSectionLevels(1, 1, 2);
    for (int i = 0; i < 7; ++i) {
        Span(2).allowableCover[i] = -1000.0f;  // no cover prompt
        Span(2).ductOffset[i] = 0.0f;
    }
    Span(2).profileHeight[1] = Span(2).profileHeight[3] = 150.0f;
    P().CalcProfileCovers(1, 1, 2);
    // The cover that puts point 6 on the line from point 2 to point 4.
    const float depth = P().GetSpanMaxDepth(2);
    const float flat = 150.0f - (depth - Span(2).concreteLevels[5][1]);
    struct Case {
        double cover;
        bool marked;
    };
    for (const Case& c : {Case{flat + 40.0f, false}, Case{flat, true}}) {
        SCOPED_TRACE(c.cover);
        Sets().ClearHighlights(112);
        ASSERT_TRUE(Enter(112, 12, 1, c.cover));
        EXPECT_EQ(std::fabs(Span(2).adoptedLeftPointDrape) < 0.1f, c.marked) << Span(2).adoptedLeftPointDrape;
        EXPECT_EQ(Sets().GetHighlightColour(112, 1, 12, sub, 0) == kBlue, c.marked);
    }
}

}  // namespace tendon_span_cells_test
