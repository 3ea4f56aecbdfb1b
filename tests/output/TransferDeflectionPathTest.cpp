// The "Transfer" deflection of the middle strip of a post-tensioned flat
// plate made by File > New > Frame and calculated by the document: the
// transfer curvatures of the flexural design and the span results the
// "Deflections" report shows, against a hand calculation of the strip's
// uncracked section; and how the cracked-section searches of a designed
// frame end.
#include <gtest/gtest.h>

#include <cmath>

#include "design/OutFramedes.h"
#include "document/ErrorList.h"
#include "document/frame/FrameDoc.h"
#include "output/OutDeflect.h"
#include "output/OutFrame.h"
#include "output/OutXLocation.h"
#include "output/SpanPointColumns.h"
#include "tests/app/NewFrameCommand.h"

namespace transfer_deflection_path_test {

class TransferDeflectionPath : public newframecommand::NewFrameCommandTest {
protected:
    void TearDown() override {
        filenewframe::CloseEveryDocument();
        newframecommand::NewFrameCommandTest::TearDown();
    }
    // The calculation point nearest x (mm from support 1).
    int PointNear(const OutXLocation* x, double at) const {
        int best = 1;
        for (int p = 1; p <= x->pointCount; ++p)
            if (std::fabs(x->points.Get(p, 0) - at) < std::fabs(x->points.Get(best, 0) - at)) best = p;
        return best;
    }
};

// The frame: three spans of 8000, a 250 slab in 7000 panels on 400 x 400
// columns, two tendons in the column strip (New Frame's post-tensioned
// flat plate), AS 3600-2018, concrete f'c = 32 MPa (fcm = 39.28), 25 MPa
// at transfer, 24 kN/m3.
//
// Hand calculation of the middle strip at transfer:
//  - section: b = 7000 / 2 = 3500 (the column strip takes a quarter of
//    the panel width each side of the column line), h = 250:
//    A = 875000 mm2, Ig = b h^3 / 12 = 4.557e9 mm4, Z = b h^2 / 6 =
//    3.646e7 mm3; no tendon lies in the middle strip, so P / A = 0 and
//    P e = 0 there: its transfer moment is the self weight's alone;
//  - the self weight at transfer: 0.25 x 25 kN/m3 = 6.25 kPa, on the 7000
//    panel w = 43.75 kN/m; the two strips' moments of an interior span
//    together (with the secondary-only moment of the column strip, whose
//    prestress moment P e is linear between its supports) make the free
//    moment w L^2 / 8 = 43.75 x 8^2 / 8 = 350.0 kN m;
//  - Ec at transfer, AS 3600-2018 cl. 3.1.2: rho = 24000 / 9.80665 =
//    2447.3 kg/m3, fcmi = 0.9 x 25 x 39.28 / 32 = 27.62 MPa, Ec =
//    rho^1.5 x 0.043 sqrt(fcmi) = 121070 x 0.043 x 5.2555 = 27360 MPa;
//    EIg = 1.2468e14 N mm2;
//  - end span, x = 4000: M = +50.0 kN m (the frame's), s = M / Z =
//    +-1.37 MPa, inside the lower tensile strength 0.6 sqrt(f'cp) of
//    AS 3600-2018 cl. 3.1.1.3 (25 MPa: 3.0 MPa), so the section is
//    uncracked: kappa = M / EIg = 50.0e6 / 1.2468e14 = 4.01e-7 /mm
//    (the cracked, tension-free section gave 4.5e-6, eleven times that);
//  - at support 2: M = -82.05 kN m, kappa = -6.58e-7 /mm;
//  - deflection, curvature parabolic between the supports (uniform load,
//    uniform EI): at mid-span from the chord of the span ends
//    delta = L^2 / 96 (kA + 10 kC + kB). Span 2: kA = kB = -75.6e6 /
//    1.2468e14 = -6.07e-7, kC = 29.3e6 / 1.2468e14 = 2.35e-7: delta =
//    64e6 / 96 x (2.35e-6 - 1.21e-6) = 0.76 mm down. Span 1: kA =
//    -27.8e6 / EIg = -2.23e-7, kC = 4.01e-7, kB = -6.58e-7: delta =
//    666667 x 3.13e-6 = 2.09 mm down.
// The bars of the design (n = 200000 / 27360 = 7.3) make the transformed
// section 2 % (mid-span) to 4 % (over the support, with its top bars)
// stiffer than the gross one, and the flat slab's support zones are
// stiffened, hence 5 % on the stresses and curvatures, 6 % on the
// deflections.
TEST_F(TransferDeflectionPath, TheMiddleStripDeflectsAsItsUncrackedSectionUnderTheSelfWeight) {
    CFrameDoc* doc = ThreeSpanFlatPlate(true, "2");
    ASSERT_NE(doc, nullptr);
    doc->GetOutXLocation()->CalculatePoints();
    ASSERT_TRUE(doc->Calculate(true));
    const OutDeflect* d = doc->GetOutDeflect();
    const OutXLocation* x = doc->GetOutXLocation();
    const OutFrame* f = doc->GetOutFrame();
    OutFramedes* des = doc->GetOutFramedes();
    ASSERT_TRUE(d && x && f && des);
    ASSERT_TRUE(d->IsCalculated());
    // Every cracked-section search of the design found its section's
    // state: no warning of one that did not.
    CErrorList& messages = doc->GetOutputItemList()->GetErrorList();
    for (int i = 0; i < messages.GetCount(); ++i) EXPECT_NE(messages.GetAt(i)->msgId, 14373) << messages.GetAt(i)->text1;
    const OutSectanal::CrackedSearchTally& searches = des->crackedSearchTally;
    EXPECT_GT(searches.searches, 0);
    EXPECT_EQ(searches.unsettled, 0);
    EXPECT_EQ(searches.adoptedShort, 0);
    EXPECT_EQ(searches.failed, 0);
    constexpr int kMid = 1;  // strip 2
    const double EI = 27360.0 * 3500.0 * std::pow(250.0, 3) / 12.0;

    // The moment at transfer of span 2: column strip (secondary only) and
    // middle strip together make w L^2 / 8 = 350 kN m.
    const int s2a = x->spanPoints.Get(2, spanpoints::kFirstPoint), s2b = x->spanPoints.Get(2, spanpoints::kLastPoint);
    const int s2m = PointNear(x, 12000.0);
    double free = 0.0;
    for (int j = 0; j < 2; ++j) {
        const int slot = j == 0 ? 1 : 0;
        free += f->transferPointEnvelope.Get(j, s2m, slot).moment -
                0.5 * (f->transferPointEnvelope.Get(j, s2a, slot).moment + f->transferPointEnvelope.Get(j, s2b, slot).moment);
    }
    EXPECT_NEAR(free, 350.0, 0.005 * 350.0);

    // The middle strip's transfer section: no prestress, the stresses and
    // the curvature of the uncracked section.
    struct Case {
        double at, moment, kappa;
    };
    const Case cases[] = {{4000.0, 50.0, 4.01e-7}, {7999.0, -82.05, -6.58e-7}, {12000.0, 29.3, 2.35e-7}};
    for (const Case& c : cases) {
        const int p = PointNear(x, c.at);
        const double m = f->transferPointEnvelope.Get(kMid, p, 0).moment;
        EXPECT_NEAR(m, c.moment, 0.01 * std::fabs(c.moment)) << c.at;
        SectionResultRecord& rec = des->results.At(kMid, p, 0);
        EXPECT_EQ(rec.transferAxialStress(), 0.0f) << c.at;
        const double s = m * 1.0e6 / (3500.0 * 250.0 * 250.0 / 6.0);
        EXPECT_NEAR(rec.transferTopStress(), s, 0.05 * std::fabs(s)) << c.at;
        EXPECT_NEAR(rec.transferBottomStress(), -s, 0.05 * std::fabs(s)) << c.at;
        EXPECT_NEAR(des->curvatures.Get(0, kMid, p, 5), m * 1.0e6 / EI, 0.05 * std::fabs(c.kappa)) << c.at;
        EXPECT_NEAR(des->curvatures.Get(0, kMid, p, 5), c.kappa, 0.05 * std::fabs(c.kappa)) << c.at;
    }

    // "Transfer" (case 0) of the report: span 2 from its deflected support
    // line (value 0) 0.76 mm down; span 1 at x = 4000 from the chord of its
    // ends 2.09 mm down.
    EXPECT_NEAR(d->spanResults.Get(0, kMid, 0, 2, 0), -0.76, 0.06 * 0.76);
    const int s1a = x->spanPoints.Get(1, spanpoints::kFirstPoint), s1b = x->spanPoints.Get(1, spanpoints::kLastPoint);
    const int s1m = PointNear(x, 4000.0);
    const double chord = 0.5 * (d->deflection.Get(0, kMid, 0, s1a) + d->deflection.Get(0, kMid, 0, s1b));
    EXPECT_NEAR(d->deflection.Get(0, kMid, 0, s1m) - chord, -2.09, 0.06 * 2.09);
    // No span of the middle strip deflects at transfer more than under the
    // short-term service loads (self weight and 0.7 x the 3 kPa live load):
    // the same section, a smaller moment and a modulus of 0.88 x the one at
    // 28 days.
    for (int s = 1; s <= 3; ++s)
        EXPECT_LT(std::fabs(d->spanResults.Get(0, kMid, 0, s, 1)), std::fabs(d->spanResults.Get(0, kMid, 1, s, 1))) << s;
}

// The two-span post-tensioned beam of New Frame (two tendons): a few of its
// service and transfer searches run between trials either side of their
// moment without meeting it (the search's own steps overshoot one way and
// the other), and close on it by halving the strain between the two. Every
// search of the design then ends on a state of its section carrying the
// moment within the tolerance (1 % or 0.25 kN m), none short of it or
// failed, and the design gives no warning of an unsettled section.
TEST_F(TransferDeflectionPath, EverySearchOfAPrestressedBeamEndsOnItsMoment) {
    CFrameDoc* doc = TwoSpanPrestressedBeam();
    ASSERT_NE(doc, nullptr);
    doc->GetOutXLocation()->CalculatePoints();
    ASSERT_TRUE(doc->Calculate(true));
    const OutSectanal::CrackedSearchTally& searches = doc->GetOutFramedes()->crackedSearchTally;
    EXPECT_GT(searches.searches, 0);
    EXPECT_GT(searches.bisected, 0);
    EXPECT_EQ(searches.unsettled, 0);
    EXPECT_EQ(searches.adoptedShort, 0);
    EXPECT_EQ(searches.failed, 0);
    CErrorList& messages = doc->GetOutputItemList()->GetErrorList();
    for (int i = 0; i < messages.GetCount(); ++i) EXPECT_NE(messages.GetAt(i)->msgId, 14373) << messages.GetAt(i)->text1;
}

}  // namespace transfer_deflection_path_test
