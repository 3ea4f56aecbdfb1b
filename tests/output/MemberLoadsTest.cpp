// The fixed-end actions of the member loads, worked by hand: point moments
// and point loads by end-release code, linearly varying loads reaching the
// member end, trapezoidal loads by end-release code, moment diagrams, and
// the refusals of a load the routines cannot take; a distributed load's
// actions taken as kept for a load of the same inputs.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "output/OutFrame.h"
#include "output/analysis/MemberLoads.h"

namespace {

struct Actions {
    float femMomentStart, femMomentEnd, femShearStart, femShearEnd;
};

// A member of length L, its end-release code, and the workspace of one load.
class MemberLoad : public ::testing::Test {
protected:
    void SetMember(float L, short release, float dx = -1.0f, float dy = 0.0f) {
        frame.memberEndRelease.Resize(3);
        frame.memberEndRelease.At(1) = release;
        frame.curLength = L;
        frame.curDx = dx < 0.0f ? L : dx;
        frame.curDy = dy;
    }
    void SetLoad(float a, float b, float q1, float q2) {
        frame.curLoadStart = a;
        frame.curLoadEnd = b;
        frame.curLoadValueStart = q1;
        frame.curLoadValueEnd = q2;
    }
    void ExpectActions(const Actions& want, const char* what) {
        const float tolerance = 1e-4f;
        EXPECT_NEAR(frame.femMomentStart, want.femMomentStart, tolerance * std::max(1.0f, std::fabs(want.femMomentStart))) << what;
        EXPECT_NEAR(frame.femMomentEnd, want.femMomentEnd, tolerance * std::max(1.0f, std::fabs(want.femMomentEnd))) << what;
        EXPECT_NEAR(frame.femShearStart, want.femShearStart, tolerance * std::max(1.0f, std::fabs(want.femShearStart))) << what;
        EXPECT_NEAR(frame.femShearEnd, want.femShearEnd, tolerance * std::max(1.0f, std::fabs(want.femShearEnd))) << what;
    }
    OutFrame frame{nullptr};
};

}  // namespace

TEST_F(MemberLoad, PointMomentByEndRelease) {
    // M = 8 on a member of 4 m.
    struct Row {
        const char* what;
        short release;
        float a;
        Actions want;
        float simpleStart, nodalMomentStart, nodalMomentEnd, nodalShearStart;
    };
    const float M = 8.0f, L = 4.0f;
    const Row rows[] = {
        {"fixed, mid-length", 0, 2.0f, {-M / 4, -M / 4, 1.5f * M / L, -1.5f * M / L}, -M / L, -M / 4, -M / 4, 1.5f * M / L},
        // Released start, a = 1: -M/2 (1 - 3/16) at the end; 1.5 M/L (1 - 1/16).
        {"start released", 1, 1.0f, {0.0f, -0.5f * M * (1.0f - 3.0f / 16.0f), 3.0f * 15.0f / 16.0f, -3.0f * 15.0f / 16.0f},
         -M / L, 0.0f, -3.25f, 3.0f * 15.0f / 16.0f},
        // Released end, a = 3: the distance from the released end is 1.
        {"end released", 2, 3.0f, {0.5f * M * (1.0f - 3.0f / 16.0f), 0.0f, 3.0f * 15.0f / 16.0f, -3.0f * 15.0f / 16.0f},
         -M / L, 3.25f, 0.0f, 3.0f * 15.0f / 16.0f},
        {"both released", 3, 1.0f, {0.0f, 0.0f, M / L, -M / L}, -M / L, 0.0f, 0.0f, M / L},
        // At the start the moment reaches the start joint whole.
        {"fixed, at the start", 0, 0.0f, {0.0f, 0.0f, 0.0f, 0.0f}, 0.0f, M, 0.0f, 0.0f},
        {"fixed, at the start within the snap", 0, 4e-6f, {0.0f, 0.0f, 0.0f, 0.0f}, 0.0f, M, 0.0f, 0.0f},
    };
    for (const Row& r : rows) {
        SetMember(L, r.release);
        SetLoad(r.a, 0.0f, M, 0.0f);
        frame.CalcPointMomentActions(1);
        ExpectActions(r.want, r.what);
        EXPECT_NEAR(frame.simpleShearStart, r.simpleStart, 1e-5f) << r.what;
        EXPECT_NEAR(frame.nodalMomentStart, r.nodalMomentStart, 1e-4f) << r.what;
        EXPECT_NEAR(frame.nodalMomentEnd, r.nodalMomentEnd, 1e-4f) << r.what;
        EXPECT_NEAR(frame.nodalShearStart, r.nodalShearStart, 1e-4f) << r.what;
    }

    // 0.00002 from the start: not snapped; the member values and the nodal
    // shears are cleared, the nodal moments keep the formula's values.
    SetMember(L, 0);
    SetLoad(2e-5f, 0.0f, M, 0.0f);
    frame.CalcPointMomentActions(1);
    ExpectActions({0.0f, 0.0f, 0.0f, 0.0f}, "near the start");
    const float dS = 2e-5f, dE = L - dS;
    EXPECT_NEAR(frame.nodalMomentStart, (dE * M / (L * L)) * (L - 3.0f * dS), 1e-4f);
    EXPECT_NEAR(frame.nodalMomentEnd, (3.0f * dS - 2.0f * L) * (dS * M / (L * L)), 1e-6f);
    EXPECT_EQ(frame.nodalShearStart, 0.0f);
}

TEST_F(MemberLoad, PointLoadByEndRelease) {
    struct Row {
        const char* what;
        short release;
        float X, a, P;
        Actions want;
        float simpleStart, simpleEnd;
    };
    // Fixed: P = 12 at 2 of 6: -P a b^2/L^2 = -10.667, P a^2 b/L^2 = 5.333,
    // P b^2 (3a + b)/L^3 = 8.889, P a^2 (a + 3b)/L^3 = 3.111.
    const Row rows[] = {
        {"fixed", 0, 6.0f, 2.0f, 12.0f, {-12.0f * 2 * 16 / 36, 12.0f * 4 * 4 / 36, 12.0f * 16 * 10 / 216, 12.0f * 4 * 14 / 216}, -8.0f, -4.0f},
        {"start released", 1, 6.0f, 3.0f, 16.0f, {0.0f, 18.0f, 5.0f, 11.0f}, -8.0f, -8.0f},
        {"end released", 2, 6.0f, 3.0f, 16.0f, {-18.0f, 0.0f, 11.0f, 5.0f}, -8.0f, -8.0f},
        {"both released", 3, 6.0f, 2.0f, 12.0f, {0.0f, 0.0f, 8.0f, 4.0f}, -8.0f, -4.0f},
        // At the start nothing stays on the member: the joint takes it.
        {"fixed, at the start", 0, 6.0f, 3e-6f, 12.0f, {0.0f, 0.0f, 0.0f, 0.0f}, 0.0f, 0.0f},
        {"fixed, before the start", 0, 6.0f, -0.5f, 12.0f, {0.0f, 0.0f, 0.0f, 0.0f}, 0.0f, 0.0f},
    };
    for (const Row& r : rows) {
        SetMember(r.X, r.release);
        SetLoad(r.a, 0.0f, r.P, 0.0f);
        frame.CalcPointLoadActions(1);
        ExpectActions(r.want, r.what);
        EXPECT_NEAR(frame.simpleShearStart, r.simpleStart, 1e-4f) << r.what;
        EXPECT_NEAR(frame.simpleShearEnd, r.simpleEnd, 1e-4f) << r.what;
    }
    // At the start of a fixed member the whole force is the start joint's.
    SetMember(6.0f, 0);
    SetLoad(0.0f, 0.0f, 12.0f, 0.0f);
    frame.CalcPointLoadActions(1);
    EXPECT_NEAR(frame.nodalShearStart, 12.0f, 1e-5f);
    EXPECT_EQ(frame.nodalShearEnd, 0.0f);
    EXPECT_EQ(frame.loadDistStart, 0.0f);
    // Within the snap of the end the load is at the end.
    SetLoad(6.0f - 3e-6f, 0.0f, 12.0f, 0.0f);
    frame.CalcPointLoadFixedEndActions(1);
    EXPECT_EQ(frame.loadDistStart, 6.0f);
}

TEST_F(MemberLoad, LinearlyVaryingLoadReachingTheMemberEnd) {
    struct Row {
        const char* what;
        float L, b, w1, w2;
        float momentStart, momentEnd, shearStart, shearEnd, simpleStart, simpleEnd;
    };
    const float L = 6.0f, w = 10.0f;
    const Row rows[] = {
        {"uniform, full length", L, 0.0f, w, w, -w * L * L / 12, -w * L * L / 12, w * L / 2, w * L / 2, w * L / 2, w * L / 2},
        {"triangle rising to the end", L, 0.0f, 0.0f, w, -w * L * L / 30, -w * L * L / 20, 3 * w * L / 20, 7 * w * L / 20,
         w * L / 6, w * L / 3},
        {"negated", L, 0.0f, -w, -w, w * L * L / 12, w * L * L / 12, -w * L / 2, -w * L / 2, -w * L / 2, -w * L / 2},
        {"nothing", L, 2.0f, 0.0f, 0.0f, 0, 0, 0, 0, 0, 0},
        // Uniform over the right half: 5wL^2/192 at the far start, 3wL/32.
        {"uniform, right half", L, 3.0f, w, w, -5 * w * L * L / 192, -11 * w * L * L / 192, 3 * w * L / 32, 13 * w * L / 32,
         w * L / 8, 3 * w * L / 8},
    };
    for (const Row& r : rows) {
        frame.curLength = r.L;
        frame.trapStart = r.b;
        frame.trapLoadedLength = r.L - r.b;
        frame.curIntensityStart = r.w1;
        frame.curIntensityEnd = r.w2;
        frame.CalcPartialLinearLoadActions();
        const float t = 1e-4f * w * L * L;
        EXPECT_NEAR(frame.nodalMomentStart, r.momentStart, t) << r.what;
        EXPECT_NEAR(frame.nodalMomentEnd, r.momentEnd, t) << r.what;
        EXPECT_NEAR(frame.trapShearStart, r.shearStart, t) << r.what;
        EXPECT_NEAR(frame.trapShearEnd, r.shearEnd, t) << r.what;
        EXPECT_NEAR(frame.trapSimpleShearStart, r.simpleStart, t) << r.what;
        EXPECT_NEAR(frame.trapSimpleShearEnd, r.simpleEnd, t) << r.what;
    }
}

TEST_F(MemberLoad, DistributedLoadByEndRelease) {
    const float L = 6.0f, w = 10.0f;
    struct Row {
        const char* what;
        short release;
        float a, b, q1, q2;
        Actions want;
        float simpleStart, simpleEnd;
    };
    const Row rows[] = {
        {"fixed, full uniform", 0, 0, L, w, w, {-w * L * L / 12, w * L * L / 12, w * L / 2, w * L / 2}, -w * L / 2, -w * L / 2},
        {"start released", 1, 0, L, w, w, {0, w * L * L / 8, 3 * w * L / 8, 5 * w * L / 8}, -w * L / 2, -w * L / 2},
        {"end released", 2, 0, L, w, w, {-w * L * L / 8, 0, 5 * w * L / 8, 3 * w * L / 8}, -w * L / 2, -w * L / 2},
        {"both released", 3, 0, L, w, w, {0, 0, w * L / 2, w * L / 2}, -w * L / 2, -w * L / 2},
        // A triangle rising to the end, start released: tL/10, tL^2/15.
        {"triangle, start released", 1, 0, L, 0, w, {0, w * L * L / 15, w * L / 10, w * L / 2 - w * L / 10}, -w * L / 6,
         -w * L / 3},
        // End released: 11tL/40 at the end, -7tL^2/120 at the start.
        {"triangle, end released", 2, 0, L, 0, w, {-7 * w * L * L / 120, 0, w * L / 2 - 11 * w * L / 40, 11 * w * L / 40},
         -w * L / 6, -w * L / 3},
        // The middle third, fixed, by superposition of the two loads that
        // run to the end: w/L^2 of the integral of x (L - x)^2 from 2 to 4,
        // 13 wL^2/324, at either end.
        {"middle third, fixed", 0, 2, 4, w, w, {-13.0f * w * L * L / 324, 13.0f * w * L * L / 324, w * L / 6, w * L / 6},
         -w * L / 6, -w * L / 6},
        {"no length", 0, 3, 3, w, 2 * w, {0, 0, 0, 0}, 0, 0},
    };
    for (const Row& r : rows) {
        SetMember(L, r.release);
        SetLoad(r.a, r.b, r.q1, r.q2);
        ASSERT_EQ(frame.CalcDistributedLoadActions(1), 1) << r.what;
        ExpectActions(r.want, r.what);
        EXPECT_NEAR(frame.simpleShearStart, r.simpleStart, 1e-3f) << r.what;
        EXPECT_NEAR(frame.simpleShearEnd, r.simpleEnd, 1e-3f) << r.what;
        // The joint loads are the fixed-end actions.
        EXPECT_EQ(frame.nodalMomentStart, frame.femMomentStart) << r.what;
        EXPECT_EQ(frame.nodalShearEnd, frame.femShearEnd) << r.what;
    }
}

TEST_F(MemberLoad, DistributedLoadOnAnInclinedMember) {
    // A member of 5 whose x-extent is 4: a load from 1.0 to 2.5 is worked
    // from 0.8 to 2.0 on a length of 4, its intensities projected by 0.8.
    SetMember(5.0f, 0, 4.0f, 3.0f);
    SetLoad(1.0f, 2.5f, 10.0f, 10.0f);
    ASSERT_EQ(frame.CalcDistributedLoadActions(1), 1);
    EXPECT_NEAR(frame.curLoadStart, 0.8f, 1e-6f);
    EXPECT_NEAR(frame.curLoadEnd, 2.0f, 1e-6f);
    EXPECT_EQ(frame.curLength, 4.0f);
    EXPECT_NEAR(frame.curIntensityStart, 8.0f, 1e-5f);
    EXPECT_NEAR(frame.curIntensityEnd, 8.0f, 1e-5f);
    EXPECT_NEAR(frame.curAngle, std::atan(0.75f), 1e-6f);
    // The same as a load from 0.8 to 2.0 of 10 on a member of 4.
    OutFrame flat{nullptr};
    flat.memberEndRelease.Resize(3);
    flat.curLength = flat.curDx = 4.0f;
    flat.curLoadStart = 0.8f;
    flat.curLoadEnd = 2.0f;
    flat.curLoadValueStart = flat.curLoadValueEnd = 10.0f;
    ASSERT_EQ(flat.CalcDistributedLoadActions(1), 1);
    EXPECT_FLOAT_EQ(frame.femMomentStart, flat.femMomentStart);
    EXPECT_FLOAT_EQ(frame.femShearEnd, flat.femShearEnd);
}

TEST_F(MemberLoad, MomentDiagrams) {
    const float L = 6.0f, m = -50.0f;
    struct Row {
        const char* what;
        short release;
        float a, b, q1, q2;
        Actions want;
    };
    const Row rows[] = {
        {"uniform over the member", 0, 0, L, m, m, {m, -m, 0, 0}},
        {"released end: the same", 2, 0, L, m, m, {m, -m, 0, 0}},
        {"no length", 0, 2, 2, m, m, {0, 0, 0, 0}},
        // A triangle rising to m at the end: the integrals give A = mL/6 and
        // B = mL/3, so 0 at the start and -m at the end.
        {"triangle", 0, 0, L, 0, m, {0, -m, 0, 0}},
    };
    for (const Row& r : rows) {
        SetMember(L, r.release);
        SetLoad(r.a, r.b, r.q1, r.q2);
        ASSERT_EQ(frame.CalcMomentDiagramActions(1), 1) << r.what;
        const float V = (frame.femMomentEnd + frame.femMomentStart) / L;
        Actions want = r.want;
        want.femShearStart = -(want.femMomentEnd + want.femMomentStart) / L;
        want.femShearEnd = (want.femMomentEnd + want.femMomentStart) / L;
        ExpectActions(want, r.what);
        EXPECT_FLOAT_EQ(frame.simpleShearStart, V) << r.what;
        EXPECT_FLOAT_EQ(frame.nodalMomentEnd, frame.femMomentEnd) << r.what;
    }
}

TEST_F(MemberLoad, LoadsTheRoutinesCannotTake) {
    struct Row {
        const char* what;
        int kind;  // 1 distributed, 4 moment diagram
        float dx, a, b, q1, q2;
        int ok;
    };
    const Row rows[] = {
        {"intensities 5 and -5", 1, 4, 0, 4, 5, -5, 0},
        {"intensities 0 and -5", 1, 4, 0, 4, 0, -5, 1},
        {"start right of the end", 1, 4, 3, 1, 5, 5, 0},
        {"start at the end", 1, 4, 2, 2, 5, 5, 1},
        {"vertical member", 1, 0, 0, 4, 5, 5, 0},
        {"diagram, start right of the end", 4, 4, 3, 1, 5, 5, 0},
        {"diagram on a vertical member", 4, 0, 0, 4, 5, 5, 0},
        {"diagram of opposite signs", 4, 4, 0, 4, 5, -5, 1},
    };
    for (const Row& r : rows) {
        SetMember(4.0f, 0, r.dx);
        frame.curDx = r.dx;
        SetLoad(r.a, r.b, r.q1, r.q2);
        const int ok = r.kind == 1 ? frame.CalcDistributedLoadActions(1) : frame.CalcMomentDiagramActions(1);
        EXPECT_EQ(ok, r.ok) << r.what;
        if (!ok) {
            EXPECT_EQ(frame.nodalMomentStart, 0.0f) << r.what;
            EXPECT_EQ(frame.nodalShearEnd, 0.0f) << r.what;
        }
    }
}

namespace {

// Every work value of the member-load calculations, by name, and its bits.
struct WorkValue {
    const char* name;
    float OutFrame::*f;
    double OutFrame::*d;
    int OutFrame::*i;
};
#define DRUX_F(m) WorkValue{#m, &OutFrame::m, nullptr, nullptr}
#define DRUX_D(m) WorkValue{#m, nullptr, &OutFrame::m, nullptr}
#define DRUX_I(m) WorkValue{#m, nullptr, nullptr, &OutFrame::m}
const WorkValue kWorkValues[] = {
    DRUX_F(loadDistStart),     DRUX_F(loadDistEnd),       DRUX_I(curStartNode),      DRUX_I(curEndNode),
    DRUX_F(curLength),         DRUX_F(curLoadStart),      DRUX_F(curLoadEnd),        DRUX_F(curLoadValueStart),
    DRUX_F(curLoadValueEnd),   DRUX_F(curIntensityStart), DRUX_F(curIntensityEnd),   DRUX_F(curDx),
    DRUX_F(curDy),             DRUX_F(curAngle),          DRUX_F(femMomentStart),    DRUX_F(femMomentEnd),
    DRUX_F(femShearStart),     DRUX_F(femShearEnd),       DRUX_F(femAxialStart),     DRUX_F(femAxialEnd),
    DRUX_F(simpleShearStart),  DRUX_F(simpleShearEnd),    DRUX_F(nodalMomentStart),  DRUX_F(nodalMomentEnd),
    DRUX_F(nodalShearStart),   DRUX_F(nodalShearEnd),     DRUX_D(nodalAxialStart),   DRUX_D(nodalAxialEnd),
    DRUX_F(trapStart),         DRUX_F(trapLoadedLength),  DRUX_F(trapShearStart),    DRUX_F(trapShearEnd),
    DRUX_F(trapSimpleShearStart), DRUX_F(trapSimpleShearEnd)};
#undef DRUX_F
#undef DRUX_D
#undef DRUX_I

uint64_t BitsOf(const OutFrame& f, const WorkValue& v) {
    if (v.f) return std::bit_cast<uint32_t>(f.*v.f);
    if (v.d) return std::bit_cast<uint64_t>(f.*v.d);
    return static_cast<uint32_t>(f.*v.i);
}

// Every work value set to a value no calculation gives, different by
// `seed`: what a calculation leaves unwritten shows as it was.
void FillWorkValues(OutFrame& f, int seed) {
    int k = 0;
    for (const WorkValue& v : kWorkValues) {
        const float junk = 1000.0f + 37.0f * static_cast<float>(seed) + 0.125f * static_cast<float>(++k);
        if (v.f) f.*v.f = junk;
        if (v.d) f.*v.d = -static_cast<double>(junk);
        if (v.i) f.*v.i = seed * 100 + k;
    }
}

// The names of the work values whose bits differ.
std::string Differing(const OutFrame& a, const OutFrame& b) {
    std::string names;
    for (const WorkValue& v : kWorkValues)
        if (BitsOf(a, v) != BitsOf(b, v)) names += std::string(names.empty() ? "" : ", ") + v.name;
    return names;
}

// Everything a distributed load's actions are worked from.
struct DistributedInputs {
    float q1 = -4.0f, q2 = -7.0f, a = 0.6f, b = 3.4f, length = 5.0f, dx = 4.0f, dy = 3.0f;
    short release = 0;
};

// The load's inputs put in frame f, the member 2, after every work value
// is made junk of `seed`.
void PutLoad(OutFrame& f, const DistributedInputs& in, int seed) {
    FillWorkValues(f, seed);
    f.memberEndRelease.Resize(4);
    f.memberEndRelease.At(2) = in.release;
    f.curLoadValueStart = in.q1;
    f.curLoadValueEnd = in.q2;
    f.curLoadStart = in.a;
    f.curLoadEnd = in.b;
    f.curLength = in.length;
    f.curDx = in.dx;
    f.curDy = in.dy;
}

}  // namespace

// A distributed load's actions as the strip model takes them, through the
// actions kept for a load met before: a load that differs from a kept one
// in any one input (each by a little, a zero of the other sign, another
// end release, a member of another length or extent) gets its own actions,
// and a load met again the same actions, every work value bit for bit as
// the calculation leaves it worked out afresh from the same work values.
TEST(DistributedLoadKept, ALoadDifferingInAnyInputGetsItsOwnActionsBitForBit) {
    using In = DistributedInputs;
    const In base;
    In flat;  // a level member: a y extent of +0
    flat.dx = flat.length;
    flat.dy = 0.0f;
    In rising;  // a triangle from +0
    rising.q1 = 0.0f;
    In fromStart;  // from the member's start, +0
    fromStart.a = 0.0f;
    In toZero;  // falling to +0
    toZero.q2 = 0.0f;
    struct Row {
        const char* what;
        In kept;
        void (*change)(In&);
    };
    const Row rows[] = {
        {"the start value", base, [](In& i) { i.q1 = -4.25f; }},
        {"the start value by its last bit", base, [](In& i) { i.q1 = std::nextafter(i.q1, 0.0f); }},
        {"the end value", base, [](In& i) { i.q2 = -7.5f; }},
        {"the start", base, [](In& i) { i.a = 0.8f; }},
        {"the end", base, [](In& i) { i.b = 3.0f; }},
        {"the end at the member's end", base, [](In& i) { i.b = 5.0f; }},
        {"a member of another length", base, [](In& i) { i.length = 5.5f; }},
        {"another x extent", base, [](In& i) { i.dx = 4.5f; }},
        {"an x extent to the left", base, [](In& i) { i.dx = -4.0f; }},
        {"another y extent", base, [](In& i) { i.dy = 2.0f; }},
        {"the start released", base, [](In& i) { i.release = 1; }},
        {"the end released", base, [](In& i) { i.release = 2; }},
        {"both ends released", base, [](In& i) { i.release = 3; }},
        {"an unknown end release", base, [](In& i) { i.release = 4; }},
        {"a load of no length", base, [](In& i) { i.b = i.a; }},
        {"a load the wrong way round", base, [](In& i) { i.b = 0.5f; }},
        {"values of opposite signs", base, [](In& i) { i.q2 = 7.0f; }},
        {"a member of no x extent", base, [](In& i) { i.dx = 0.0f; }},
        {"a y extent of -0", flat, [](In& i) { i.dy = -0.0f; }},
        {"a start value of -0", rising, [](In& i) { i.q1 = -0.0f; }},
        {"an end value of -0", toZero, [](In& i) { i.q2 = -0.0f; }},
        {"a start of -0", fromStart, [](In& i) { i.a = -0.0f; }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        In met = r.kept;
        r.change(met);
        OutFrame kept{nullptr}, fresh{nullptr};
        // The kept load, then the load that differs in one input: twice,
        // from other work values each time, the second time as a load met
        // again.
        PutLoad(kept, r.kept, 1);
        ASSERT_EQ(memberloads::DistributedLoadActions(kept, 2), 1);
        PutLoad(fresh, r.kept, 1);
        ASSERT_EQ(fresh.CalcDistributedLoadActions(2), 1);
        EXPECT_EQ(Differing(kept, fresh), "") << "the kept load";
        for (int seed : {2, 3}) {
            PutLoad(kept, met, seed);
            PutLoad(fresh, met, seed);
            const int ok = fresh.CalcDistributedLoadActions(2);
            EXPECT_EQ(memberloads::DistributedLoadActions(kept, 2), ok) << "seed " << seed;
            EXPECT_EQ(Differing(kept, fresh), "") << "seed " << seed;
        }
        // The kept load met again after the other: its own actions still.
        PutLoad(kept, r.kept, 4);
        PutLoad(fresh, r.kept, 4);
        ASSERT_EQ(fresh.CalcDistributedLoadActions(2), 1);
        ASSERT_EQ(memberloads::DistributedLoadActions(kept, 2), 1);
        EXPECT_EQ(Differing(kept, fresh), "") << "the kept load again";
    }
}
