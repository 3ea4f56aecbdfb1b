// The horizontal interval the tendon chart is scaled to: the shortest gap
// between the solved profile's points above half the tendon's smallest
// requested point spacing s0, at most 1.2 s0.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "input/prestress/InPrestressDataSet.h"
#include "input/prestress/TendonProf.h"
#include "tests/input/prestress/PrestressedNewFrame.h"

namespace tendonchartinterval_test {

class TendonChartInterval : public prestressednewframe::PrestressedNewFrame {
protected:
    // The tendon's spans get the point spacings (first span first) and the
    // solved profile of each span the points at the gaps given, from the
    // span's start.
    void SetTendon(short tendon, const std::vector<float>& spacings, const std::vector<std::vector<float>>& gaps) {
        InPrestressDataSet& p = P();
        TendonProf& prof = *p.GetTendonProf();
        const short first = p.firstSpan.Get(tendon, 1), last = p.lastSpan.Get(tendon, 1);
        ASSERT_EQ(static_cast<size_t>(last - first + 1), spacings.size());
        ASSERT_EQ(spacings.size(), gaps.size());
        prof.pointX.Resize(std::max(prof.pointX.GetExtent(0), tendon + 1), std::max(prof.pointX.GetExtent(1), 3),
                           std::max(prof.pointX.GetExtent(2), last + 2), std::max(prof.pointX.GetExtent(3), 20));
        prof.pointCounts.Resize(std::max(prof.pointCounts.GetExtent(0), tendon + 1),
                                std::max(prof.pointCounts.GetExtent(1), 3),
                                std::max(prof.pointCounts.GetExtent(2), last + 2));
        for (short k = first; k <= last; ++k) {
            const size_t i = static_cast<size_t>(k - first);
            p.spanRecords.At(tendon, 1, k).profilePointSpacing = spacings[i];
            float x = 8000.0f * static_cast<float>(k - 1);
            prof.pointX.At(tendon, 1, k, 0) = x;
            for (size_t j = 0; j < gaps[i].size(); ++j) {
                x += gaps[i][j];
                prof.pointX.At(tendon, 1, k, static_cast<int>(j + 1)) = x;
            }
            prof.pointCounts.At(tendon, 1, k) = static_cast<short>(gaps[i].size());
        }
    }
};

TEST_F(TendonChartInterval, IsTheShortestGapAboveHalfTheSmallestSpacingAndAtMostOnePointTwoTimesIt) {
    MakePrestressedFrame(1);
    const short tendon = AddTendon();
    ASSERT_GE(tendon, 1);
    const short spans = static_cast<short>(P().lastSpan.Get(tendon, 1) - P().firstSpan.Get(tendon, 1) + 1);
    ASSERT_EQ(spans, 4);
    struct Case {
        const char* what;
        std::vector<float> spacings;
        std::vector<std::vector<float>> gaps;
        float interval;  // by hand
    };
    const std::vector<float> even(4, 1000.0f);
    const std::vector<std::vector<float>> regular(4, std::vector<float>(8, 1000.0f));
    const Case cases[] = {
        // Points spaced as asked: 1000 < 1.2 x 1000 and > 500.
        {"as requested", even, regular, 1000.0f},
        // 500 is not above half of 1000; 510 is, and is the shortest.
        {"exactly half", even, {{500, 1100, 6400}, {8000}, {8000}, {8000}}, 1100.0f},
        {"just above half", even, {{510, 1100, 6390}, {8000}, {8000}, {8000}}, 510.0f},
        // No gap below 1.2 s0: the cap 1.2 x 1000.
        {"only long gaps", even, {{4000, 4000}, {8000}, {8000}, {8000}}, 1200.0f},
        // The smallest spacing of the spans counts: s0 = 800, cap 960;
        // the 900 gap of the last span is below it.
        {"smallest spacing", {1000, 1000, 1000, 800}, {{8000}, {8000}, {8000}, {900, 7100}}, 900.0f},
        // No solved points: the cap 1.2 x 700.
        {"no points", {700, 700, 700, 700}, {{}, {}, {}, {}}, 840.0f},
    };
    const int row = P().GetTendonRow(tendon, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetTendon(tendon, c.spacings, c.gaps);
        EXPECT_NEAR(P().GetProfileChartInterval(row), c.interval, 0.01f);
    }
    // Rows of no tendon.
    EXPECT_FLOAT_EQ(P().GetProfileChartInterval(P().GetRecordCount(16, 0, nullptr) + 3), 1000.0f);
    EXPECT_FLOAT_EQ(P().GetProfileChartInterval(-1), 1000.0f);
}

TEST_F(TendonChartInterval, AFrameWithoutTendonsGivesTheDefault) {
    MakePrestressedFrame(1);
    ASSERT_EQ(P().tendonCount, 0);
    EXPECT_FLOAT_EQ(P().GetProfileChartInterval(0), 1000.0f);
}

}  // namespace tendonchartinterval_test
