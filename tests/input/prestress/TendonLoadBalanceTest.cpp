// The load effects a tendon balances, the effects to balance and the
// balanced percentages, on a frame of three 8000 mm spans.
#include <gtest/gtest.h>

#include "tests/document/FrameTestSupport.h"

#include <vector>

#include "input/loads/InLoadsDataSet.h"
#include "tests/input/prestress/TendonProfTestSupport.h"

namespace tendon_load_balance_test {

// The program's views are registered, as in the program.
class TendonLoadEffects : public frametest::FrameFixture {};
// The three fixtures add nothing to their base. They split the cases into suites: moments from
// applied loads, the refresh of spans after a changed tendon range, and the balancing itself.
class TendonSpanRefresh : public frametest::FrameFixture {};
class TendonBalancing : public frametest::FrameFixture {};

using tendontest::TendonFrame;

// A load case of a type carrying uniform loads (kN/m) along whole spans.
struct UniformCase {
    // As the cases below use it: 0 self weight, 1 initial dead load, 2 extra dead load, 3 live
    // load.
    short type;
    float load;
    std::vector<short> spans;
};

// Replaces the load tables of the frame, so whatever was entered before is gone. Cases are
// numbered from 1 and row 0 stays unused, which is why the tables get n + 1 rows. The segments
// within a case count from 0, and there is room for 8 of them, so a case may list at most 8 spans.
void SetLoadCases(TendonFrame& f, const std::vector<UniformCase>& cases) {
    InLoadsDataSet& loads = *f.sets->GetLoadsDataSet();
    const int n = static_cast<int>(cases.size());
    loads.numOfLoadCases = static_cast<short>(n);
    loads.loadCaseInfo.Create(LoadCaseInfo{}, n + 1);
    loads.loadCount.Create(0, n + 1, 10);
    loads.pointLoads.Create(PointLoadRecord{}, n + 1, 4);
    loads.momentLoads.Create(PointLoadRecord{}, n + 1, 4);
    loads.spanLoadSegments.Create(LoadSegmentRecord{}, n + 1, 8);
    for (int c = 1; c <= n; ++c) {
        const UniformCase& u = cases[static_cast<size_t>(c - 1)];
        loads.loadCaseInfo.At(c).loadType = u.type;
        loads.loadCaseInfo.At(c).loadDefinition = 0;
        int i = 0;
        for (short span : u.spans) {
            LoadSegmentRecord piece;
            piece.refColumn = span;
            piece.startDistance = 0.0f;
            // The piece ends at the length the frame holds for this span, so the spans must exist
            // before the loads are set. Span 0, the left cantilever, works the same way.
            piece.endDistance = f.Prestress().spanLength.Get(span);
            piece.startLoad = piece.endLoad = u.load;
            loads.spanLoadSegments.At(c, i++) = piece;
        }
        // Column 9 holds the number of span load segments of the case. Column 2 does the same for
        // point loads, which a test below fills in by hand.
        loads.loadCount.At(c, 9) = static_cast<short>(i);
    }
}

// One tendon over spans first..last with a parabola over the whole of each
// span, taking part in balancing.
short AddSpanTendon(TendonFrame& f, short first, short last) {
    InPrestressDataSet& p = f.Prestress();
    // The count is raised before the resize so that the tables get a row for the new tendon.
    // Tendons are numbered from 1, so the new count is also the new tendon's number.
    p.tendonCount = static_cast<short>(p.tendonCount + 1);
    p.ResizeForTendons();
    const short t = p.tendonCount;
    p.firstSpan.At(t, 1) = first;
    p.lastSpan.At(t, 1) = last;
    for (short k = first; k <= last; ++k) {
        TendonSpanRecord& r = p.spanRecords.At(t, 1, k);
        // With no straight parts and a drape of 8000 mm, the middle of the parabola lies at 4000
        // mm, where the expected moments below are taken. The lengths are fixed, so the helper
        // fits only spans of 8000 mm.
        r.leftStraightLength = 0.0f;
        r.drapeEnd = 8000.0f;
        r.drapeLength = 8000.0f;
        r.rightAnchorageInSpan = 8000.0f;
        r.profileType = 0;
        r.endSpanCase = 0;
    }
    return t;
}

TEST_F(TendonLoadEffects, UniformLoadsGiveTheSimpleSpanMomentAtMidSegment) {
    struct Case {
        const char* name;
        std::vector<UniformCase> cases;
        // Second index of loadEffect: 0 self weight, 1 initial and extra dead load together, 2
        // live load. Index 3, the extra load to balance, has its own test.
        int effect;
        float expected;
    };
    // The expected values are w L^2 / 8 with L = 8 m, that is 8 times the load: 10 kN/m gives 80
    // kNm, and the two live loads 10 + 2.5 give 12.5 x 8 = 100 kNm.
    const Case cases[] = {
        {"live load", {{3, 10.0f, {2}}}, 2, 80.0f},
        {"self weight", {{0, 5.0f, {2}}}, 0, 40.0f},
        // Every case of a type counts, not only the first.
        {"two extra dead load cases", {{2, 10.0f, {2}}, {2, 10.0f, {2}}}, 1, 160.0f},
        {"initial and extra dead load", {{1, 10.0f, {2}}, {2, 5.0f, {2}}}, 1, 120.0f},
        {"two live load cases", {{3, 10.0f, {2}}, {3, 2.5f, {2}}}, 2, 100.0f},
        {"a load on another span", {{3, 10.0f, {1}}}, 2, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TendonFrame f(3);
        SetLoadCases(f, c.cases);
        const short t = AddSpanTendon(f, 1, 3);
        // The strip comes first here, while spanRecords is indexed by tendon, strip and span.
        f.Prestress().CalcSpanLoadEffects(1, t, 2);
        const TendonSpanRecord r = f.Prestress().spanRecords.Get(t, 1, 2);
        EXPECT_NEAR(r.loadEffect[0][c.effect], c.expected, 1e-3f);
        // A load must show up under its own effect alone; one booked under a second effect as well
        // would be balanced twice.
        for (int e = 0; e < 3; ++e)
            if (e != c.effect) EXPECT_NEAR(r.loadEffect[0][e], 0.0f, 1e-4f) << e;
    }
}

TEST_F(TendonLoadEffects, TheExtraLoadToBalanceActsLikeAnAppliedLoad) {
    TendonFrame f(3);
    SetLoadCases(f, {{3, 10.0f, {2}}});
    const short t = AddSpanTendon(f, 1, 3);
    // Index 3 of balanceFractions is a load in kN/m and not a fraction like indices 0 to 2. The 10
    // kN/m equals the live load set above, so both must give 10 x 8^2 / 8 = 80 kNm.
    f.Prestress().balanceFractions.At(t, 2, 3) = 10.0f;
    f.Prestress().CalcSpanLoadEffects(1, t, 2);
    const TendonSpanRecord r = f.Prestress().spanRecords.Get(t, 1, 2);
    EXPECT_NEAR(r.loadEffect[0][3], 80.0f, 1e-3f);
    EXPECT_NEAR(r.loadEffect[0][3], r.loadEffect[0][2], 1e-3f);
}

TEST_F(TendonLoadEffects, CantileverExtraLoadHasTheSignOfTheAppliedLoads) {
    // w z^2 / 2 with z from the free end to the segment's point, as a
    // uniform applied load gives in the cantilever.
    struct Case {
        // Spans are numbered through from the left, so with one interior span the right cantilever
        // is number 2.
        short span;  // 0 the left cantilever, 1 the first span, 2 the right cantilever
        // The point x is measured from the left end of the span in both cantilevers. The free end
        // is at 0 on the left and at 2000 on the right, so x = 0 in span 2 lies at the support,
        // with z = 2 m and 20 kNm.
        float segStart, segEnd, x;
        float expected;
    };
    const Case cases[] = {
        {0, 0.0f, 2000.0f, 2000.0f, 20.0f},  // 10 x 2^2 / 2
        {0, 0.0f, 2000.0f, 1000.0f, 5.0f},
        {2, 0.0f, 2000.0f, 0.0f, 20.0f},
        {2, 0.0f, 2000.0f, 1000.0f, 5.0f},
        {1, 0.0f, 8000.0f, 4000.0f, 80.0f},  // interior: simply supported
        {1, 0.0f, 0.00001f, 0.0f, 0.0f},     // no segment
    };
    NewFrameSettings settings;
    settings.structuralSystem = 1;
    settings.spanCount = 1;
    settings.spanLength = 8000.0f;
    settings.leftCantilever = settings.rightCantilever = 1;
    settings.cantileverLength = 2000.0f;
    settings.slabDepth = 200.0f;
    FrameDataSets sets(settings, nullptr);
    InPrestressDataSet& p = *sets.GetPrestressDataSet();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "span " << c.span << " x " << c.x);
        // Load type 4 takes its load from the last argument, here 10 kN/m. No load cases are set
        // up at this point, so the moment can come only from that argument.
        EXPECT_NEAR(p.CalcLoadTypeMoment(c.span, c.segStart, c.segEnd, c.x, 4, 10.0f), c.expected, 1e-3f);
    }
    // An applied uniform load in the left cantilever gives the same sign.
    TendonFrame frame(&sets);
    // The same cantilever now gets its 10 kN/m as a live load case. Type 3 reads the load tables,
    // so the last argument is 0 and the 20 kNm must match the first case above.
    SetLoadCases(frame, {{3, 10.0f, {0}}});
    EXPECT_NEAR(p.CalcLoadTypeMoment(0, 0.0f, 2000.0f, 2000.0f, 3, 0.0f), 20.0f, 1e-3f);
}

TEST_F(TendonLoadEffects, PointLoadsAtTheSegmentEndsAndWithALengthAreLeftOut) {
    TendonFrame f(3);
    // A live load case without spans creates the tables and leaves the uniform part empty, so the
    // moments below come from the point loads alone.
    SetLoadCases(f, {{3, 0.0f, {}}});
    InLoadsDataSet& loads = *f.sets->GetLoadsDataSet();
    auto point = [](short column, float at, float load, float length) {
        PointLoadRecord r;
        r.refColumn = column;
        r.distance = at;
        r.load = load;
        r.loadLength = length;
        return r;
    };
    loads.pointLoads.At(1, 0) = point(2, 4000.0f, 20.0f, 0.0f);  // 20 x 8 / 4 = 40 kNm at mid-span
    loads.pointLoads.At(1, 1) = point(2, 0.0f, 50.0f, 0.0f);     // at segStart: out
    loads.pointLoads.At(1, 2) = point(2, 8000.0f, 50.0f, 0.0f);  // at segEnd: out
    loads.pointLoads.At(1, 3) = point(2, 2000.0f, 50.0f, 300.0f);  // spread: out
    // All four loads are counted, so the three that are left out must be dropped by the
    // calculation itself and not by a short count.
    loads.loadCount.At(1, 2) = 4;
    InPrestressDataSet& p = f.Prestress();
    EXPECT_NEAR(p.CalcLoadTypeMoment(2, 0.0f, 8000.0f, 4000.0f, 3, 0.0f), 40.0f, 1e-3f);
    // Half the load, 10 kN, is carried at the left support, and 10 x 2 m = 20 kNm. The spread load
    // stands at this very point and would add 50 x 2 x 6 / 8 = 75 kNm if it were taken as a point
    // load.
    EXPECT_NEAR(p.CalcLoadTypeMoment(2, 0.0f, 8000.0f, 2000.0f, 3, 0.0f), 20.0f, 1e-3f);
}

TEST_F(TendonLoadEffects, SegmentsFollowTheProfileType) {
    struct Case {
        short type;
        // Which rows of loadEffect must be filled: 0 for the parabola, 1 for the left and 2 for
        // the right point load of the profile.
        bool parabola, left, right;
    };
    const Case cases[] = {{0, true, false, false}, {1, true, false, false}, {4, false, false, false},
                          {7, false, false, false}, {5, false, true, false}, {6, false, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        TendonFrame f(3);
        SetLoadCases(f, {{3, 10.0f, {2}}});
        const short t = AddSpanTendon(f, 1, 3);
        TendonSpanRecord& r = f.Prestress().spanRecords.At(t, 1, 2);
        r.profileType = c.type;
        // Both locations are set for every type, so an empty row follows from the profile type and
        // not from a location left at zero.
        r.leftPointLoadLocation = 2000.0f;
        r.rightPointLoadLocation = 6000.0f;
        f.Prestress().CalcSpanLoadEffects(1, t, 2);
        const TendonSpanRecord done = f.Prestress().spanRecords.Get(t, 1, 2);
        EXPECT_EQ(done.loadEffect[0][2] != 0.0f, c.parabola);
        EXPECT_EQ(done.loadEffect[1][2] != 0.0f, c.left);
        EXPECT_EQ(done.loadEffect[2][2] != 0.0f, c.right);
        // The moment at 2 m in the 8 m span, w a (L - a) / 2, and not the 80 kNm of mid-span.
        if (c.left) EXPECT_NEAR(done.loadEffect[1][2], 60.0f, 1e-3f);  // 10 x 2 x 6 / 2
    }
}

TEST_F(TendonSpanRefresh, SpansOutsideTheTendonLoseTheirEffectsButKeepTheExtraLoad) {
    TendonFrame f(4);
    SetLoadCases(f, {{0, 10.0f, {1, 2, 3, 4}}});
    const short t = AddSpanTendon(f, 1, 4);
    InPrestressDataSet& p = f.Prestress();
    // Effects are first calculated while the tendon still covers all four spans. Spans 1 and 4
    // therefore hold real values, 80 kNm of self weight and 5 x 8 = 40 kNm of extra load, before
    // the range shrinks.
    for (short k = 1; k <= 4; ++k) {
        p.balanceFractions.At(t, k, 3) = 5.0f;
        p.CalcSpanLoadEffects(1, t, k);
    }
    p.firstSpan.At(t, 1) = 2;
    p.lastSpan.At(t, 1) = 3;
    // The two spans that drop out are marked by hand with case -1 before the refresh, along with
    // the new range.
    p.spanRecords.At(t, 1, 1).endSpanCase = -1;
    p.spanRecords.At(t, 1, 4).endSpanCase = -1;
    p.UpdateTendonSpans(t, 1);
    for (short k : {1, 4}) {
        SCOPED_TRACE(k);
        const TendonSpanRecord r = p.spanRecords.Get(t, 1, k);
        EXPECT_EQ(r.loadEffect[0][0], 0.0f);
        EXPECT_NEAR(r.loadEffect[0][3], 40.0f, 1e-3f);
        EXPECT_EQ(r.effectToBalance[0], 0.0f);
    }
    for (short k : {2, 3}) {
        SCOPED_TRACE(k);
        const TendonSpanRecord r = p.spanRecords.Get(t, 1, k);
        EXPECT_NEAR(r.loadEffect[0][0], 80.0f, 1e-3f);
        // The extra load is a fraction given: no self weight is added.
        EXPECT_EQ(p.balanceFractions.Get(t, k, 0), 0.0f);
        // 5 x 8 = 40 kNm from the extra load alone; with the self weight at its default fraction
        // of 1 this would be 120.
        EXPECT_NEAR(r.effectToBalance[0], 40.0f, 1e-3f);
    }
}

TEST_F(TendonBalancing, ASpanWithNoFractionBalancesItsSelfWeight) {
    TendonFrame f(3);
    SetLoadCases(f, {{0, 10.0f, {1, 2, 3}}, {3, 5.0f, {2}}});
    const short t = AddSpanTendon(f, 1, 3);
    InPrestressDataSet& p = f.Prestress();
    p.UpdateTendonSpans(t, 1);
    // With every fraction at 0, the refresh writes a 1 into the self weight's fraction itself. The
    // default is thus stored and also used by later calculations.
    EXPECT_EQ(p.balanceFractions.Get(t, 2, 0), 1.0f);
    EXPECT_NEAR(p.spanRecords.Get(t, 1, 2).effectToBalance[0], 80.0f, 1e-3f);
    p.balanceFractions.At(t, 2, 2) = 0.5f;  // half the live load as well
    p.CalcEffectsToBalance(t, 2);
    // The self weight's 80 kNm plus half of the live load's 5 x 8 = 40 kNm. The loads did not
    // change, so recalculating the effects to balance is enough.
    EXPECT_NEAR(p.spanRecords.Get(t, 1, 2).effectToBalance[0], 100.0f, 1e-3f);
    // A span that covers at most half its end span takes no part.
    p.spanRecords.At(t, 1, 3).endSpanCase = 2;
    p.CalcEffectsToBalance(t, 3);
    EXPECT_EQ(p.spanRecords.Get(t, 1, 3).effectToBalance[0], 0.0f);
}

TEST_F(TendonBalancing, TheAdoptedDrapeAndForceBalanceAShareOfTheTarget) {
    struct Case {
        const char* name;
        short type;
        float drape, target;
        // The effect is in kNm; uniform and leftReaction are percentages of the target.
        float effect, uniform, leftReaction;
    };
    const Case cases[] = {
        // 100 x 2 x 100000 x 4 / 1e6 = 80 kNm, half of 160.
        {"parabola", 0, 100.0f, 160.0f, 80.0f, 50.0f, 0.0f},
        // Nothing to balance: the percentage is 0, not an older one.
        {"nothing to balance", 0, 100.0f, 0.0f, 80.0f, 0.0f, 0.0f},
        {"straight", 4, 100.0f, 160.0f, 0.0f, 0.0f, 0.0f},
        {"one point load", 5, 100.0f, 160.0f, 80.0f, 0.0f, 50.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TendonFrame f(3);
        const short t = AddSpanTendon(f, 1, 3);
        InPrestressDataSet& p = f.Prestress();
        p.SetTendonQuantity(t, 1, 2.0f, 0.0f);
        TendonSpanRecord& r = p.spanRecords.At(t, 1, 2);
        // Type 5 reads its drape and target from the left point load's places, so both are entered
        // there and the parabola's places are set to 0. The straight type 4 keeps a drape of 100
        // and a target of 160 and must still balance nothing.
        r.profileType = c.type;
        r.prestressForce = 100.0f;
        r.fullLengthStrands = 4;
        r.adoptedParabolaDrape = c.type == 5 ? 0.0f : c.drape;
        r.adoptedLeftPointDrape = c.type == 5 ? c.drape : 0.0f;
        r.effectToBalance[0] = c.type == 5 ? 0.0f : c.target;
        r.effectToBalance[1] = c.type == 5 ? c.target : 0.0f;
        // The 77s must all be overwritten, also where the profile type has no such part or the
        // target is 0.
        r.balancedUniformLoad = 77.0f;  // from an older target
        r.leftPointLoadReaction = 77.0f;
        r.rightPointLoadReaction = 77.0f;
        p.CalcBalancedLoads(t, 1);
        const TendonSpanRecord done = p.spanRecords.Get(t, 1, 2);
        const int segment = c.type == 5 ? 1 : 0;
        EXPECT_NEAR(done.balancingEffect[segment], c.effect, 1e-3f);
        EXPECT_NEAR(done.balancedUniformLoad, c.uniform, 1e-3f);
        EXPECT_NEAR(done.leftPointLoadReaction, c.leftReaction, 1e-3f);
        EXPECT_EQ(done.rightPointLoadReaction, 0.0f);
    }
}

TEST_F(TendonBalancing, ASlabTendonBySpacingBalancesWithItsSpanNumberOfTendons) {
    TendonFrame f(3);
    const short t = AddSpanTendon(f, 1, 3);
    InPrestressDataSet& p = f.Prestress();
    // The width must be in place before the quantity is set, because the number of tendons is
    // worked out at that moment: 6000 / 3000 = 2.
    p.spanRecords.At(t, 1, 2).averageStripWidth = 6000.0f;
    p.SetTendonQuantity(t, 1, 0.0f, 3000.0f);  // two tendons in the 6000 mm strip
    EXPECT_EQ(p.spanTendonCount.Get(t, 1, 2), 2.0f);
    TendonSpanRecord& r = p.spanRecords.At(t, 1, 2);
    r.prestressForce = 100.0f;
    r.fullLengthStrands = 4;
    r.adoptedParabolaDrape = 100.0f;
    r.effectToBalance[0] = 160.0f;
    p.CalcBalancedLoads(t, 1);
    // With two tendons the numbers are those of the parabola case above: 80 kNm of 160, or 50
    // percent.
    EXPECT_NEAR(p.spanRecords.Get(t, 1, 2).balancedUniformLoad, 50.0f, 1e-3f);
}

TEST_F(TendonBalancing, EndSlopesOfTheStraightSections) {
    TendonFrame f(3);
    const short t = AddSpanTendon(f, 1, 3);
    InPrestressDataSet& p = f.Prestress();
    TendonSpanRecord& r = p.spanRecords.At(t, 1, 2);
    r.leftStraightLength = 1000.0f;
    r.rightStraightLength = 500.0f;
    r.profileHeight[0] = 200.0f;
    r.profileHeight[1] = 250.0f;
    r.profileHeight[3] = 150.0f;
    r.profileHeight[4] = 160.0f;
    r.limitHeight[0] = 100.0f;
    r.limitHeight[1] = 100.0f;
    p.CalcSpanEndSlopes(t, 1, 2);
    // Slopes run from the span's end inwards: (250 - 200) / 1000 = 0.05 on the left and (150 -
    // 160) / 500 = -0.02 on the right. The last index is the end; the one before it chooses the
    // entered heights (0) or the limit heights (1).
    EXPECT_NEAR(p.endSlopes.Get(t, 1, 2, 0, 0), 0.05f, 1e-6f);
    EXPECT_NEAR(p.endSlopes.Get(t, 1, 2, 1, 0), 0.0f, 1e-6f);
    EXPECT_NEAR(p.endSlopes.Get(t, 1, 2, 0, 1), -0.02f, 1e-6f);
    // Without a straight section the slope is 0 although the two heights still differ by 50 mm;
    // there is no length to divide by.
    p.spanRecords.At(t, 1, 2).leftStraightLength = 0.0f;
    p.CalcSpanEndSlopes(t, 1, 2);
    EXPECT_EQ(p.endSlopes.Get(t, 1, 2, 0, 0), 0.0f);
}

TEST_F(TendonBalancing, TheDrapeSignCheckFindsOpposedDrapesAndEffects) {
    TendonFrame f(3);
    const short t = AddSpanTendon(f, 1, 3);
    InPrestressDataSet& p = f.Prestress();
    TendonSpanRecord& r = p.spanRecords.At(t, 1, 2);
    r.availableParabolaDrape = 100.0f;
    r.effectToBalance[0] = 50.0f;
    // The result is both returned and stored in drapeSignOk. Drape and effect agree when they have
    // the same sign, and an effect of 0 agrees with any drape tried here.
    EXPECT_EQ(p.UpdateSpanProfileState(t, 2), 1);
    EXPECT_EQ(p.spanRecords.Get(t, 1, 2).drapeSignOk, 1);
    p.spanRecords.At(t, 1, 2).effectToBalance[0] = -50.0f;
    EXPECT_EQ(p.UpdateSpanProfileState(t, 2), 0);
    EXPECT_EQ(p.spanRecords.Get(t, 1, 2).drapeSignOk, 0);
    p.spanRecords.At(t, 1, 2).effectToBalance[0] = 0.0f;
    EXPECT_EQ(p.UpdateSpanProfileState(t, 2), 1);
}

TEST_F(TendonBalancing, TheDeferredUpdateAfterABlockEditRefreshesTheBalancedLoads) {
    // A paste into the tendon table leaves the tendon pending; when it ends
    // the container runs the tendon's recalculation chain.
    TendonFrame f(3);
    SetLoadCases(f, {{0, 10.0f, {1, 2, 3}}});
    const short t = AddSpanTendon(f, 1, 3);
    InPrestressDataSet& p = f.Prestress();
    p.SetTendonQuantity(t, 1, 2.0f, 0.0f);
    for (short k = 1; k <= 3; ++k) {
        TendonSpanRecord& r = p.spanRecords.At(t, 1, k);
        // The drape is the height of the parabola's ends above its low point, 150 - 50 = 100 mm,
        // which the chain must find by itself.
        r.profileHeight[1] = r.profileHeight[3] = 150.0f;
        r.profileHeight[2] = 50.0f;
        r.prestressForce = 100.0f;
        r.fullLengthStrands = 4;
    }
    // Marks strip 1 of the tendon as pending without calculating; the work is done by the
    // container's call that follows.
    p.SetProfileStale(t, 1, 1);
    f.sets->UpdateChangedTendons();
    const TendonSpanRecord r = p.spanRecords.Get(t, 1, 2);
    EXPECT_EQ(r.adoptedParabolaDrape, 100.0f);
    EXPECT_NEAR(r.loadEffect[0][0], 80.0f, 1e-3f);
    EXPECT_NEAR(r.effectToBalance[0], 80.0f, 1e-3f);
    // The strand force is the force calculation's; the balance follows it.
    const float balancing = 100.0f * 2.0f * r.prestressForce * 1000.0f * 4.0f / 1e6f;
    EXPECT_NEAR(r.balancingEffect[0], balancing, 1e-3f);
    // The target is the self weight's 80 kNm, so the percentage follows from whatever force the
    // chain arrived at.
    EXPECT_NEAR(r.balancedUniformLoad, balancing / 80.0f * 100.0f, 1e-2f);
}

}  // namespace tendon_load_balance_test
