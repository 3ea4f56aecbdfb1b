// Layer ends and covers worked by hand on a flat slab of three 6000 mm
// spans on 400 mm columns: L = 6000, face offset F = 200, clear span
// Lc = 5600, no cantilevers (L(0) = L(4) = 0); slab top at level 0, soffit
// at 200.
#include <cmath>
#include <string>

#include "tests/input/reinforcement/ReinfFrameTestSupport.h"

namespace {

using reinftest::SlabFrame;

class ReinfLayerGeometry : public SlabFrame {};

// Each value picks one of the six end-placing functions in the switch below.
enum Rule { kSpanLeft, kSpanRight, kSupportLeft, kSupportRight, kLappedLeft, kLappedRight };

// One call and its expected results. The fraction places the end of the longer bars, and
// shortFraction places the end of the shorter ones, which is returned as a stagger from the first.
// Distances are signed, positive to the right of the reference column, while a stagger is positive
// at both ends.
struct PlacingCase {
    const char* what;
    Rule rule;
    // For kSpanRight this is the number of the span, so 3 is the last one; the support and lapped
    // rules take the column itself, so their last is 4.
    short kind, column;
    float cover, fraction, shortFraction;
    short steelType;
    float distance, stagger;
};

// Rounding goes in steps of 50 mm and never shortens a bar: span pattern ends move towards their
// column, support ends away from it, and staggers go down. In the first row the short bars start
// at 600 + 1250 = 1850, just before the exact 1880. At the frame's outer ends a zone reaches the
// edge with distance 0, while a bar stops short by its cover, or by 20 mm if the cover is less.
TEST_F(ReinfLayerGeometry, PlacingRulesInSiUnits) {
    // The rows cut at the neighbouring column use a fraction above 1: 5600 x 1.2 + 200 = 6920
    // would pass the next column, so the distance is held at 6000.
    const PlacingCase cases[] = {
        // 0.1 x 6000 = 600; stagger 5600 x 0.3 + 200 - 600 = 1280, down to 1250.
        {"span left, column 2", kSpanLeft, 3, 2, 30, 0.1f, 0.3f, 0, 600, 1250},
        // 0.2337 x 6000 = 1402.2, down to 1400; equal fractions: no stagger.
        {"span left, rounded down", kSpanLeft, 3, 2, 30, 0.2337f, 0.2337f, 0, 1400, 0},
        {"span left, mesh has no stagger", kSpanLeft, 3, 2, 30, 0.1f, 0.3f, 1, 600, 0},
        {"span left, short fraction 0", kSpanLeft, 3, 2, 30, 0.1f, 0.0f, 0, 600, 0},
        {"span left, first column, zone", kSpanLeft, 0, 1, 30, 0.1f, 0.3f, 0, 0, 0},
        {"span left, first column, bar keeps its cover", kSpanLeft, 3, 1, 30, 0.1f, 0.3f, 0, 30, 0},
        {"span left, first column, at least 20 mm", kSpanLeft, 3, 1, 5, 0.1f, 0.3f, 0, 20, 0},
        // -(0.1 x 6000); stagger 5600 x 0.3 + 200 - 600 = 1280 -> 1250.
        {"span right, span 2", kSpanRight, 3, 2, 30, 0.1f, 0.3f, 0, -600, 1250},
        {"span right, span 2 rounded towards its column", kSpanRight, 3, 2, 30, 0.2337f, 0.2337f, 0, -1400, 0},
        {"span right, last span, zone", kSpanRight, 1, 3, 30, 0.1f, 0.3f, 0, 0, 0},
        {"span right, last span, bar", kSpanRight, 3, 3, 30, 0.1f, 0.3f, 0, -30, 0},
        // Left ends take negated fractions: 5600 x -0.3 - 200 = -1880, up to
        // -1850; stagger 5600 x -0.2 - 200 + 1850 = 530 -> 500.
        {"support left, column 2", kSupportLeft, 2, 2, 30, -0.3f, -0.2f, 0, -1850, 500},
        {"support left, first column, zone", kSupportLeft, 0, 1, 30, -0.3f, -0.2f, 0, 0, 0},
        {"support left, first column, bar", kSupportLeft, 2, 1, 25, -0.3f, -0.2f, 0, 25, 0},
        {"support left, cut at the neighbouring column", kSupportLeft, 2, 2, 30, -1.2f, -1.2f, 0, -6000, 0},
        // 200 + 5600 x 0.3 = 1880, up to 1900; stagger 1900 - (200 + 1120) = 580 -> 550.
        {"support right, column 2", kSupportRight, 2, 2, 30, 0.3f, 0.2f, 0, 1900, 550},
        {"support right, cut at the neighbouring column", kSupportRight, 2, 2, 30, 1.2f, 1.2f, 0, 6000, 0},
        {"support right, last column, bar", kSupportRight, 2, 4, 30, 0.3f, 0.2f, 0, -30, 0},
        // 6000 x -0.25 = -1500; stagger 5600 x -0.15 - 200 + 1500 = 460 -> 450.
        {"lapped left, column 3", kLappedLeft, 2, 3, 30, -0.25f, -0.15f, 0, -1500, 450},
        {"lapped left, first column, bar", kLappedLeft, 2, 1, 30, -0.25f, -0.15f, 0, 30, 0},
        // 6000 x 0.25 = 1500; stagger 1500 - (200 + 840) = 460 -> 450.
        {"lapped right, column 2", kLappedRight, 2, 2, 30, 0.25f, 0.15f, 0, 1500, 450},
        {"lapped right, last column, zone", kLappedRight, 0, 4, 30, 0.25f, 0.15f, 0, 0, 0},
    };
    for (const PlacingCase& c : cases) {
        // Neither value is an expected result, so a function that leaves an output unwritten fails
        // the row.
        float d = -99.0f, t = -99.0f;
        switch (c.rule) {
            case kSpanLeft: reinf->GetSpanPatternLeftEnd(c.kind, c.column, c.cover, c.fraction, c.shortFraction, c.steelType, &d, &t); break;
            case kSpanRight: reinf->GetSpanPatternRightEnd(c.kind, c.column, c.cover, c.fraction, c.shortFraction, c.steelType, &d, &t); break;
            case kSupportLeft: reinf->GetSupportBarLeftEnd(c.kind, c.column, c.cover, c.fraction, c.shortFraction, c.steelType, &d, &t); break;
            case kSupportRight: reinf->GetSupportBarRightEnd(c.kind, c.column, c.cover, c.fraction, c.shortFraction, c.steelType, &d, &t); break;
            case kLappedLeft: reinf->GetLappedBarLeftEnd(c.kind, c.column, c.cover, c.fraction, c.shortFraction, c.steelType, &d, &t); break;
            case kLappedRight: reinf->GetLappedBarRightEnd(c.kind, c.column, c.cover, c.fraction, c.shortFraction, c.steelType, &d, &t); break;
        }
        EXPECT_NEAR(d, c.distance, 0.01f) << c.what;
        EXPECT_NEAR(t, c.stagger, 0.01f) << c.what;
    }
}

TEST_F(ReinfLayerGeometry, RoundingFollowsTheUnitSystem) {
    // Imperial figures by hand: 1402.2 mm is 55.2 in, down to 55; 1880 mm is 74.02 in, up to 75,
    // which is 1905 mm; the stagger 1905 - 1320 = 585 mm is 23.03 in, down to 23.
    struct Case {
        const CUnitFormat* system;
        float spanLeft, supportRight, supportRightStagger;
    };
    // 1402.2 mm; 1880 mm up, stagger (up value - 1320) down.
    const Case cases[] = {
        {CSIFormat::GetInstance(), 1400.0f, 1900.0f, 550.0f},
        {CMetricFormat::GetInstance(), 1400.0f, 1900.0f, 550.0f},                 // 5 cm
        {CImperialFormat::GetInstance(), 55 * 25.4f, 75 * 25.4f, 23 * 25.4f},    // 1 in
    };
    for (const Case& c : cases) {
        // SetUp installed siFormat as the current format, so changing its base switches the
        // rounding step. Arguments and results stay in mm whichever system is set.
        siFormat.SetBaseFormat(c.system);
        float d = 0, t = 0;
        reinf->GetSpanPatternLeftEnd(3, 2, 30, 0.2337f, 0.2337f, 0, &d, &t);
        EXPECT_NEAR(d, c.spanLeft, 0.05f) << c.system->GetFormatId();
        reinf->GetSupportBarRightEnd(2, 2, 30, 0.3f, 0.2f, 0, &d, &t);
        EXPECT_NEAR(d, c.supportRight, 0.05f) << c.system->GetFormatId();
        EXPECT_NEAR(t, c.supportRightStagger, 0.05f) << c.system->GetFormatId();
    }
}

TEST_F(ReinfLayerGeometry, RelativePositionsOfEndsAndStaggers) {
    // These functions turn distances back into fractions. Their last argument is 1 for the left
    // end and 2 for the right, unlike GetBarLevel, which takes 0 and 1.
    Place(3, 2, 600, 3, -600);
    ReinfLayer& span = reinf->layers.At(1, 3, 1);
    // With placement type 0 the end is divided by the full span, 600 / 6000 = 0.1, but the stagger
    // by the clear span, measured from the column face.
    span.placementType = 0;
    span.leftStagger = 1250;
    span.rightStagger = 1250;
    EXPECT_NEAR(reinf->GetEndRatio(3, 1, 1, 1), 0.1f, 1e-5f);
    EXPECT_NEAR(reinf->GetEndRatio(3, 1, 1, 2), -0.1f, 1e-5f);
    // (1250 + 600 - 200) / 5600 and (-600 - 1250 + 200) / 5600.
    EXPECT_NEAR(reinf->GetStaggerRatio(3, 1, 1, 1), 1650.0f / 5600.0f, 1e-5f);
    // The right end mirrors the left, so the ratio is negative. Its size is 0.2946 and not the 0.3
    // that gives a stagger of 1280, because the stagger was rounded down to 1250.
    EXPECT_NEAR(reinf->GetStaggerRatio(3, 1, 1, 2), -1650.0f / 5600.0f, 1e-5f);

    ReinfLayer& support = Place(2, 2, -1850, 2, 1900);
    // Placement type 1 measures the end itself from the column face over the clear span, so 1900
    // gives 1700 / 5600 = 0.3036.
    support.placementType = 1;
    EXPECT_NEAR(reinf->GetEndRatio(2, 1, 1, 1), (-1850.0f + 200.0f) / 5600.0f, 1e-5f);
    EXPECT_NEAR(reinf->GetEndRatio(2, 1, 1, 2), (1900.0f - 200.0f) / 5600.0f, 1e-5f);

    // A fixed layer records its distances; a divisor of 0 (the empty end
    // slot beyond the last column) gives 0, never an infinity.
    ReinfLayer& fixed = Place(4, 1, 100, 4, -100);
    // Place sets placement type 4, for which the distance comes back undivided.
    EXPECT_EQ(reinf->GetEndRatio(4, 1, 1, 1), 100.0f);
    fixed.placementType = 2;
    fixed.rightRefColumn = 4;
    const float r = reinf->GetStaggerRatio(4, 1, 1, 2);
    EXPECT_TRUE(std::isfinite(r));
    EXPECT_EQ(r, 0.0f);
    fixed.placementType = 0;
    // Column 4 is the last, so the span to its right has length 0 and the division has to be
    // skipped.
    fixed.leftRefColumn = 4;
    EXPECT_EQ(reinf->GetEndRatio(4, 1, 1, 1), 0.0f);
}

TEST_F(ReinfLayerGeometry, ReReferencingMovesAnEndToItsSpanAndTheNeighbourFollows) {
    // The three zones share their ends: the first stops where the second starts, and the third has
    // no length. Moving a shared end must therefore change both layers.
    Place(0, 1, 0, 2, 1000);
    ReinfLayer& second = Place(0, 2, 1000, 4, 0);
    ReinfLayer& third = Place(0, 4, 0, 4, 0);
    // The second zone's left end is moved 7000 right of column 2: 1000 into span 3.
    (void)second;
    // Column 2 stands at 6000, so the end lies at 13000, which is 1000 past column 3 at 12000. The
    // layer is fetched again because the later Place may have moved the storage.
    reinf->layers.At(1, 0, 2).leftDistance = 7000;
    reinf->RereferenceLeftEnd(1, 0, 2);
    EXPECT_EQ(reinf->layers.At(1, 0, 2).leftRefColumn, 3);
    EXPECT_NEAR(reinf->layers.At(1, 0, 2).leftDistance, 1000.0f, 0.01f);
    EXPECT_EQ(reinf->layers.At(1, 0, 1).rightRefColumn, 3);
    EXPECT_NEAR(reinf->layers.At(1, 0, 1).rightDistance, 1000.0f, 0.01f);
    // A right end 500 left of column 4 lies 5500 into span 3.
    reinf->layers.At(1, 0, 2).rightDistance = -500;
    // Column 4 stands at 18000, so the end lies at 17500, and 17500 - 12000 = 5500 from column 3.
    reinf->RereferenceRightEnd(1, 0, 2);
    EXPECT_EQ(reinf->layers.At(1, 0, 2).rightRefColumn, 3);
    EXPECT_NEAR(reinf->layers.At(1, 0, 2).rightDistance, 5500.0f, 0.01f);
    EXPECT_EQ(reinf->layers.At(1, 0, 3).leftRefColumn, 3);
    EXPECT_NEAR(reinf->layers.At(1, 0, 3).leftDistance, 5500.0f, 0.01f);
    (void)third;

    // A support bar over column 3 whose left end lies in span 2 keeps
    // column 3 with a negative distance.
    Place(2, 2, 4500, 3, 1500);
    // Placement type 1 ties the bar to the column it passes over. The end at 6000 + 4500 = 10500
    // becomes 10500 - 12000 = -1500 from column 3.
    reinf->layers.At(1, 2, 1).placementType = 1;
    reinf->RereferenceLeftEnd(1, 2, 1);
    EXPECT_EQ(reinf->layers.At(1, 2, 1).leftRefColumn, 3);
    EXPECT_NEAR(reinf->layers.At(1, 2, 1).leftDistance, -1500.0f, 0.01f);
}

TEST_F(ReinfLayerGeometry, EffectiveCoversAndBarLevelsOnTheFlatSlab) {
    Place(0, 1, 0, 4, 0, 35);                 // top zone
    Place(2, 1, 500, 3, 0, 30);               // top bar
    Place(3, 2, -1000, 2, 1000, 25);          // bottom bar
    // A zone returns its own cover, and its bar level stays 0 because it has no single bar to
    // locate.
    EXPECT_EQ(reinf->GetEffectiveCover(0, 1, 1, 0), 35.0f);
    EXPECT_EQ(reinf->GetBarLevel(0, 1, 1, 0), 0.0f);
    EXPECT_NEAR(reinf->GetGoverningSurfaceLevel(2, 1, 1), 0.0f, 0.01f);
    EXPECT_NEAR(reinf->GetEffectiveCover(2, 1, 1, 0), 30.0f, 0.01f);
    EXPECT_NEAR(reinf->GetBarLevel(2, 1, 1, 1), 30.0f, 0.01f);
    // Levels grow downwards from the slab top, so a bottom bar is measured up from the soffit: 200
    // - 25 = 175.
    EXPECT_NEAR(reinf->GetGoverningSurfaceLevel(3, 1, 1), 200.0f, 0.01f);
    EXPECT_NEAR(reinf->GetEffectiveCover(3, 1, 1, 1), 25.0f, 0.01f);
    EXPECT_NEAR(reinf->GetBarLevel(3, 1, 1, 0), 175.0f, 0.01f);
    float a = 0, b = 0;
    // The stretch is clamped to the frame.
    EXPECT_NEAR(reinf->GetLowestSoffitLevel(1, -500, 99999, &a, &b), 200.0f, 0.01f);
    EXPECT_NEAR(a, 200.0f, 0.01f);
    EXPECT_NEAR(b, 200.0f, 0.01f);
    // Another face computes nothing.
    reinf->layers.At(1, 3, 1).coverFace = 7;
    // Only faces 0 and 1 are known; with 7 the result is 0 instead of the 25 and 175 found above.
    EXPECT_EQ(reinf->GetEffectiveCover(3, 1, 1, 0), 0.0f);
    EXPECT_EQ(reinf->GetBarLevel(3, 1, 1, 0), 0.0f);
}

TEST_F(ReinfLayerGeometry, EnforceMinimumCoversRaisesOnlyWhatIsShort) {
    InGeneralDataSet* general = sets->GetGeneralDataSet();
    general->bottomAxisDepthLimit = 30.0f;
    general->topAxisDepthLimit = 0.0f;
    // 16 mm bottom bar, axis limit 30: the effective cover must be at least
    // 30 - 8 = 22.
    ReinfLayer& L = Place(3, 2, -1000, 2, 1000, 10);
    // Only the left end, at 10, is below the required 22, so the right end must keep its 40.
    L.rightCover = L.rightEffectiveCover = 40;
    // The result tells which ends were raised: 0 the left, 1 the right, 2 both, -1 none. The third
    // argument is the steel type.
    EXPECT_EQ(reinf->EnforceMinimumCovers(3, 1, 0, 0, 2, 1), 0);
    const ReinfLayer& R = reinf->layers.At(1, 3, 1);
    EXPECT_NEAR(R.leftEffectiveCover, 22.0f, 0.01f);
    EXPECT_NEAR(R.leftCover, 22.0f, 0.01f);
    // The bar level is recomputed with the cover: 200 - 22 = 178.
    EXPECT_NEAR(R.leftBarLevel, 178.0f, 0.01f);
    EXPECT_NEAR(R.rightCover, 40.0f, 0.01f);
    // Nothing short any more.
    EXPECT_EQ(reinf->EnforceMinimumCovers(3, 1, 0, 0, 2, 1), -1);
    // Both ends short; a general bar is measured against the top limit.
    general->topAxisDepthLimit = 40.0f;
    Place(4, 1, 100, 2, 0, 5);
    // Both ends rise from 5 to 40 - 8 = 32; the bottom limit of 30 would have given 22.
    EXPECT_EQ(reinf->EnforceMinimumCovers(4, 1, 0, 0, 2, 1), 2);
    EXPECT_NEAR(reinf->layers.At(1, 4, 1).leftCover, 32.0f, 0.01f);
    EXPECT_NEAR(reinf->layers.At(1, 4, 1).rightCover, 32.0f, 0.01f);
    // Only the right end short.
    ReinfLayer& T = Place(2, 1, 100, 2, 0, 50);
    // The left end has 50, above the required 32, so only the right end is raised.
    T.rightCover = T.rightEffectiveCover = 5;
    EXPECT_EQ(reinf->EnforceMinimumCovers(2, 1, 0, 0, 2, 1), 1);
    // FRP is left alone.
    EXPECT_EQ(reinf->EnforceMinimumCovers(2, 1, 2, 0, 2, 1), -1);
}

}  // namespace
