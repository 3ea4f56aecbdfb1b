// The loads follow the spans: spans inserted and deleted through the
// container, cantilevers made and removed, span lengths edited in the spans
// grid. Frames are made from New Frame settings with their models built by
// the container; the loads stand in the Extra Dead Load case (case 2).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/dataset/FrameDataSets.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "tests/input/loads/LoadsTestSupport.h"

namespace load_span_changes_test {

constexpr short kCase = 2;

// An end of a load: reference column and distance.
struct End {
    short column;
    float distance;
    friend bool operator==(const End&, const End&) = default;
};

std::ostream& operator<<(std::ostream& os, const End& e) { return os << e.column << " + " << e.distance; }

class LoadSpanChanges : public loadstest::NewFrameFixture {
protected:
    // Adds a load of a kind (1 line, 6 area, 7 panel) straight into the
    // case's table, as a file holds it.
    short Put(int kind, End left, End right) {
        InLoadsDataSet& l = Loads();
        const int r = l.loadCount.Get(kCase, kind) + 1;
        l.loadCount.At(kCase, kind) = static_cast<short>(r);
        auto grow = [&](auto& t) {
            if (r + 1 >= t.GetExtent(1)) t.Resize(l.numOfLoadCases + 1, r + 1);
        };
        if (kind == 6) {
            grow(l.areaLoads);
            grow(l.areaLoadDescription);
            AreaLoadRecord& a = l.areaLoads.At(kCase, r);
            a = AreaLoadRecord{left.column, left.distance, 1000.0f, right.column, right.distance, 1000.0f, 2.0f};
        } else {
            auto& t = kind == 1 ? l.lineLoads : l.panelLoads;
            grow(t);
            grow(kind == 1 ? l.lineLoadDescription : l.panelLoadDescription);
            t.At(kCase, r) = LineLoadRecord{left.column, left.distance, 2.0f, right.column, right.distance, 2.0f};
        }
        return static_cast<short>(r);
    }
    short PutPoint(End at, float length = 0.0f, bool moment = false) {
        InLoadsDataSet& l = Loads();
        const int kind = moment ? 3 : 2;
        auto& t = moment ? l.momentLoads : l.pointLoads;
        auto& d = moment ? l.momentLoadDescription : l.pointLoadDescription;
        const int r = l.loadCount.Get(kCase, kind) + 1;
        l.loadCount.At(kCase, kind) = static_cast<short>(r);
        if (r + 1 >= t.GetExtent(1)) t.Resize(l.numOfLoadCases + 1, r + 1);
        if (r + 1 >= d.GetExtent(1)) d.Resize(l.numOfLoadCases + 1, r + 1);
        PointLoadRecord p;
        p.refColumn = at.column;
        p.distance = at.distance;
        p.load = 10.0f;
        p.loadLength = length;
        t.At(kCase, r) = p;
        return static_cast<short>(r);
    }
    std::pair<End, End> Ends(int kind, int row) {
        InLoadsDataSet& l = Loads();
        if (kind == 6) {
            const AreaLoadRecord a = l.areaLoads.Get(kCase, row);
            return {{a.leftRefColumn, a.leftDistance}, {a.rightRefColumn, a.rightDistance}};
        }
        const LineLoadRecord r = (kind == 1 ? l.lineLoads : l.panelLoads).Get(kCase, row);
        return {{r.leftRefColumn, r.leftDistance}, {r.rightRefColumn, r.rightDistance}};
    }
    End Point(int row, bool moment = false) {
        const PointLoadRecord p = (moment ? Loads().momentLoads : Loads().pointLoads).Get(kCase, row);
        return {p.refColumn, p.distance};
    }
    int Count(int kind) { return Loads().loadCount.Get(kCase, kind); }
};

}  // namespace load_span_changes_test

using load_span_changes_test::End;
using load_span_changes_test::kCase;
using load_span_changes_test::LoadSpanChanges;
using loadstest::PlateFrame;

TEST_F(LoadSpanChanges, ThreeSpansInsertedBeforeSpanTwo) {
    Make(PlateFrame(3));
    // A load over span 2 keeps its left column (at the column) and covers
    // the new spans; loads wholly in span 3 of every kind move with it.
    Put(1, {2, 0.0f}, {3, 0.0f});
    for (int kind : {1, 6, 7}) Put(kind, {3, 1000.0f}, {3, 2000.0f});
    Put(1, {1, 500.0f}, {1, 1500.0f});  // before the insertion: unchanged
    ASSERT_TRUE(doc.sets->InsertSpans(2, 3, 0, 0));
    EXPECT_EQ(Spans().numOfSpans, 6);
    EXPECT_EQ(Ends(1, 1), std::make_pair(End{2, 0.0f}, End{6, 0.0f}));
    EXPECT_EQ(Ends(1, 2), std::make_pair(End{6, 1000.0f}, End{6, 2000.0f}));
    EXPECT_EQ(Ends(6, 1), std::make_pair(End{6, 1000.0f}, End{6, 2000.0f}));
    EXPECT_EQ(Ends(7, 1), std::make_pair(End{6, 1000.0f}, End{6, 2000.0f}));
    EXPECT_EQ(Ends(1, 3), std::make_pair(End{1, 500.0f}, End{1, 1500.0f}));
}
