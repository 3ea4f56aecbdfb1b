// The points of interest of a tendon's profile in a span, from a segment
// table given by hand.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "input/geometry/InSpansDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/prestress/TendonProf.h"
#include "tests/document/FrameTestSupport.h"
#include "tests/input/prestress/TendonProfTestSupport.h"

namespace tendon_profile_locations_test {

using tendontest::TendonFrame;

class TendonProfileLocations : public frametest::FrameFixture {
protected:
    // Segments (kind, start, end, point, a, b) of tendon 1, strip 1.
    void SetSegments(TendonFrame& f, const std::vector<std::array<float, 6>>& rows) {
        InPrestressDataSet& p = f.Prestress();
        if (p.tendonCount < 1) {
            p.tendonCount = 1;
            p.ResizeForTendons();
        }
        TendonProf& prof = f.Profiles();
        prof.segments.Resize(2, 2, static_cast<int>(rows.size()) + 1, 10);
        prof.segmentCounts.Resize(2, 2);
        prof.segmentCounts.At(1, 1) = static_cast<short>(rows.size());
        for (size_t i = 0; i < rows.size(); ++i)
            for (int e = 0; e < 6; ++e) prof.segments.At(1, 1, static_cast<int>(i) + 1, e + 1) = rows[i][e];
    }
    std::vector<float> Collect(TendonFrame& f, short span) {
        short count = -1;
        MultiDimArray<float> positions;
        positions.Create(0.0f, 1);
        f.Prestress().CollectSpanProfileLocations(1, 1, span, &count, &positions);
        std::vector<float> out;
        for (int i = 1; i <= count; ++i) out.push_back(positions.Get(i));
        return out;
    }
};

TEST_F(TendonProfileLocations, MergedWithinOneAndAHalfMillimetresAndSorted) {
    TendonFrame f(2, 8000.0f, 220.0f, 1);
    const float s1 = f.sets->GetSpansDataSet()->spanPosition.Get(1, 1);
    EXPECT_TRUE(Collect(f, 1).empty());  // no segments
    // Ends 1 mm apart merge, 1.5 mm apart stay; a later one 1 mm below an
    // earlier one stays and is sorted first.
    SetSegments(f, {{1, s1 + 1000.0f, s1 + 2000.0f, 0, 0, 0},
                    {1, s1 + 2001.0f, s1 + 3000.0f, 0, 0, 0},
                    {1, s1 + 3001.5f, s1 + 4000.0f, 0, 0, 0},
                    {3, s1 + 100.0f, s1 + 200.0f, 0, 0, 0},
                    {1, s1 + 999.0f, s1 + 999.0f, 0, 0, 0}});
    const std::vector<float> got = Collect(f, 1);
    const std::vector<float> want = {s1 + 999.0f, s1 + 1000.0f, s1 + 2000.0f, s1 + 3000.0f, s1 + 3001.5f,
                                     s1 + 4000.0f};
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_FLOAT_EQ(got[i], want[i]) << i;
}

TEST_F(TendonProfileLocations, LowPointsAndPointLoadPoints) {
    TendonFrame f(2, 8000.0f, 220.0f, 1);
    InPrestressDataSet& p = f.Prestress();
    const float s1 = f.sets->GetSpansDataSet()->spanPosition.Get(1, 1);
    // A parabola y = a u^2 + b u about the drape's middle (4000): its low
    // point at 4000 - b / 2a = 4500; a = 0 lists none.
    SetSegments(f, {{0, s1 + 800.0f, s1 + 7200.0f, 0, 1e-5f, -0.01f}});
    TendonSpanRecord& r = p.spanRecords.At(1, 1, 1);
    r.profileType = 0;
    r.leftStraightLength = 800.0f;
    r.drapeEnd = 7200.0f;
    std::vector<float> got = Collect(f, 1);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_NEAR(got[1], s1 + 4500.0f, 0.5f);
    SetSegments(f, {{0, s1 + 800.0f, s1 + 7200.0f, 0, 0.0f, -0.01f}});
    EXPECT_EQ(Collect(f, 1).size(), 2u);
    // A point-load segment lists its point inside it, its midpoint when the
    // point lies outside, nothing extra when the point is at an end.
    r.profileType = 5;
    SetSegments(f, {{2, s1 + 1000.0f, s1 + 3000.0f, s1 + 2500.0f, 0, 0}});
    EXPECT_EQ(Collect(f, 1), (std::vector<float>{s1 + 1000.0f, s1 + 2500.0f, s1 + 3000.0f}));
    SetSegments(f, {{2, s1 + 1000.0f, s1 + 3000.0f, s1 + 5000.0f, 0, 0}});
    EXPECT_EQ(Collect(f, 1), (std::vector<float>{s1 + 1000.0f, s1 + 2000.0f, s1 + 3000.0f}));
    SetSegments(f, {{2, s1 + 1000.0f, s1 + 3000.0f, s1 + 3000.0f, 0, 0}});
    EXPECT_EQ(Collect(f, 1).size(), 2u);
}

TEST_F(TendonProfileLocations, ManyPositionsGrowTheList) {
    TendonFrame f(1, 8000.0f, 220.0f, 1);
    const float s1 = f.sets->GetSpansDataSet()->spanPosition.Get(1, 1);
    std::vector<std::array<float, 6>> rows;
    for (int i = 0; i < 60; ++i) rows.push_back({1, s1 + 100.0f * i, s1 + 100.0f * i + 50.0f, 0, 0, 0});
    SetSegments(f, rows);
    const std::vector<float> got = Collect(f, 1);
    ASSERT_EQ(got.size(), 120u);
    for (size_t i = 1; i < got.size(); ++i) EXPECT_LT(got[i - 1], got[i]);
}

// Asking for the spans in turn with a kept order gives every span what it
// is given alone: segments that follow one another (read only where they
// reach the span), and tables where they do not (one running backward,
// one starting before the one before it, an end that is not a number).
TEST_F(TendonProfileLocations, TheSpansAskedInTurnWithAKeptOrderGetWhatEachGetsAlone) {
    TendonFrame f(4, 8000.0f, 220.0f, 1);
    const InSpansDataSet& spans = *f.sets->GetSpansDataSet();
    const float s1 = spans.spanPosition.Get(1, 1);
    const float nan = std::nanf("");
    using Rows = std::vector<std::array<float, 6>>;
    Rows following;
    for (int k = 0; k < 16; ++k) {
        const float a = s1 + 2000.0f * static_cast<float>(k), b = a + 2000.0f;
        following.push_back({static_cast<float>(k % 3), a, b, (a + b) / 2.0f, 1e-5f, -0.01f});
    }
    Rows backward = following;
    std::swap(backward[5][1], backward[5][2]);
    Rows overtaken = following;
    overtaken[9][1] = s1 + 1000.0f;
    overtaken[9][2] = s1 + 30000.0f;
    Rows notANumber = following;
    notANumber[7][2] = nan;
    const struct {
        const char* what;
        const Rows* rows;
    } cases[] = {{"following", &following}, {"backward", &backward}, {"overtaken", &overtaken},
                 {"not a number", &notANumber}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetSegments(f, *c.rows);
        for (short k = 1; k <= 4; ++k) f.Prestress().spanRecords.At(1, 1, k).profileType = k == 3 ? 5 : 0;
        InPrestressDataSet::SpanLocationsOrder order;
        for (short k = 1; k <= 4; ++k) {
            SCOPED_TRACE(k);
            const std::vector<float> alone = Collect(f, k);
            short count = -1;
            MultiDimArray<float> positions;
            positions.Create(0.0f, 1);
            f.Prestress().CollectSpanProfileLocations(1, 1, k, &count, &positions, &order);
            std::vector<float> kept;
            for (int i = 1; i <= count; ++i) kept.push_back(positions.Get(i));
            EXPECT_FALSE(alone.empty());
            EXPECT_EQ(kept, alone);
        }
        // Where the segments follow one another, span 2 starts past the
        // ends of the four segments in span 1.
        if (c.rows == &following) EXPECT_LT(order.endsUpTo[3], s1 + 8000.5f);
    }
}

}  // namespace tendon_profile_locations_test
