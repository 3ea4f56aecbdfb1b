// The strands a duct holds and the offset of a bundle's centroid below the
// duct's centre: a flat duct's strands lie side by side on its floor, a
// round duct's settle one by one into the lowest free place.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "input/prestress/DuctStrandPacking.h"

namespace {

struct Packing {
    bool ok = false;
    short limit = 0, strands = 0;
    std::vector<float> offsets;  // [i - 1]: the offset of i strands
};

Packing Pack(int round, float width, float depth, float wall, float diameter, short asked) {
    MultiDimArray<float> offsets;
    offsets.Create(0.0f, 201);
    Packing p;
    p.limit = asked;
    p.strands = asked;
    p.ok = CalcDuctStrandPacking(round, width, depth, wall, diameter, &p.limit, &p.strands, offsets);
    for (int i = 1; i <= p.strands; ++i) p.offsets.push_back(offsets.Get(i));
    return p;
}

}  // namespace

TEST(DuctStrandPacking, BundlesSettleIntoTheLowestPlaces) {
    struct Case {
        const char* what;
        int round;
        float width, depth, wall;
        short asked;
        bool ok;
        short strands;
        std::vector<float> offsets;  // the first ones, to 0.01 mm
    };
    const Case cases[] = {
        // (20 - 2 - 12.7) / 2 below the centre, however many strands.
        {"flat 70 x 20", 0, 70, 20, 1, 4, true, 4, {-2.65f, -2.65f, -2.65f, -2.65f}},
        // Three strands fill a 37 mm bore: the fourth finds no place. One
        // strand lies o = (37 - 12.7) / 2 below the centre; two lie side by
        // side on the wall, o cos t below it with sin t = d / 2o.
        {"round 40", 1, 40, 40, 1.5f, 4, true, 3, {-12.15f, -10.36f, -6.69f}},
        {"round 60, nine placed", 1, 60, 60, 2, 9, true, 9, {-21.65f, -20.70f}},
        {"one strand in a round duct", 1, 40, 40, 1.5f, 1, true, 1, {-12.15f}},
        // An inner depth of two strand diameters leaves no pair a place.
        {"round bore of 2 d", 1, 25.4f, 25.4f, 0, 2, false, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Packing p = Pack(c.round, c.width, c.depth, c.wall, 12.7f, c.asked);
        EXPECT_EQ(p.ok, c.ok);
        EXPECT_EQ(p.strands, c.strands);
        EXPECT_LE(p.limit, p.strands);
        if (!c.ok) continue;
        ASSERT_GE(p.offsets.size(), c.offsets.size());
        for (size_t i = 0; i < c.offsets.size(); ++i) EXPECT_NEAR(p.offsets[i], c.offsets[i], 0.01f) << i + 1;
    }
}

TEST(DuctStrandPacking, RoundBundlesStayInsideTheBoreAndBelowItsCentre) {
    // Every bundle of a 60 mm duct: its centroid below the centre, never
    // further down than one strand resting on the wall, and rising as
    // strands fill the upper part.
    const Packing p = Pack(1, 60, 60, 2, 12.7f, 9);
    ASSERT_TRUE(p.ok);
    const float lowest = -(60.0f - 4.0f - 12.7f) / 2.0f;
    for (size_t i = 0; i < p.offsets.size(); ++i) {
        EXPECT_LT(p.offsets[i], 0.0f) << i + 1;
        EXPECT_GE(p.offsets[i], lowest - 1e-3f) << i + 1;
    }
    EXPECT_GT(p.offsets.back(), p.offsets.front());
}

TEST(DuctStrandPacking, TheAreaLimitCapsTheStrandsAndTheirLimit) {
    // 60 % of a 70 x 20 flat duct's bore of 68 x 18 is about 642 mm2: five
    // 12.7 mm strands (127 mm2 each) fit, not eight.
    const Packing p = Pack(0, 70, 20, 1, 12.7f, 8);
    EXPECT_TRUE(p.ok);
    EXPECT_EQ(p.strands, 5);
    EXPECT_EQ(p.limit, 5);
}
