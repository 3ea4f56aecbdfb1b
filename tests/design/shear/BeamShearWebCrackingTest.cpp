// A prestressed beam whose web-shear cracking capacity governs its
// concrete shear strength near a support: a thin-webbed I-beam with an
// ungrouted duct in the web, so that the web width at the centroid that
// resists the principal tension is small. Each design code's own clause,
// worked by hand in the comments.
#include <gtest/gtest.h>

#include <cmath>

#include "design/shear/BeamShearRules.h"

namespace beam_shear_web_cracking_test {

using beamshear::Family;
using beamshear::SectionInput;
using beamshear::SectionResult;

// The I-beam: flanges 400 x 100, web 100 x 400, D = 600, A = 2 x 40000 +
// 40000 = 120000 mm2, I = 400 x 600^3 / 12 - 300 x 400^3 / 12 = 7.2e9 -
// 1.6e9 = 5.6e9 mm4, Q about the centroid = 400 x 100 x 250 + 100 x 200 x
// 100 = 1.2e7 mm3. The web at the centroid less the ungrouted duct: b = 20.
// P = 500 kN: sigma-cp = 500000 / 120000 = 4.166667 MPa; f'c = 40.
// The web-shear cracking shear at a principal tension of f't = 0.36
// sqrt(f'c) = 2.276840 at the centroid (AS 3600-2009 cl. 8.2.7.2(b),
// Mohr's circle): Vt = I b / Q sqrt(f't^2 + sigma-cp f't) = 9333.333 x
// sqrt(5.184000 + 9.486833) = 9333.333 x 3.830252 = 35749.0 N.
constexpr double kVt = 35.749022;  // kN, before phi
constexpr double kPv = 10.0;       // kN, the tendon's vertical component there

SectionInput Beam(Family family, double phi) {
    SectionInput in;
    in.family = family;
    in.fc = 40.0;
    in.bv = 100.0;
    in.d = 540.0;
    in.D = 600.0;
    in.Ast = 1000.0;
    in.Vstar = 60.0;
    in.phi = phi;
    in.fsy = 500.0;
    in.gammaC = family == Family::BS8110 ? 1.25 : 1.5;
    in.prestressed = true;
    in.Vt = kVt * phi;  // the cracking shear is handed over with phi
    in.Pv = family == Family::BS8110 ? 0.0 : kPv;
    return in;
}

TEST(BeamShearWebCracking, TheWebShearCapacityGovernsNearTheSupport) {
    struct Case {
        const char* name;
        Family family;
        double phi;
        double flexureShear;  // kN, the other concrete strength (before phi)
        double phiVuc;        // kN
    };
    const Case cases[] = {
        // AS 3600-2009 cl. 8.2.7.1: Vuc = beta1 bv do fcv (Ast / bv do)^(1/3)
        // = 1.1 (1.6 - 0.54) x 100 x 540 x 40^(1/3) x (1000 / 54000)^(1/3)
        // = 1.166 x 54000 x 3.419952 x 0.264567 = 56970 N; cl. 8.2.7.2: the
        // lesser with Vt, plus Pv: 35749 + 10000 = 45749 N; x 0.7 = 32.024.
        {"AS 3600-2009", Family::AS3600Legacy, 0.7, 56.970 + kPv, 32.024315},
        // AS 3600:2018 cl. 8.2.4: Vuc = kv bv dv sqrt(f'c) with dv = max(0.72
        // x 600, 0.9 x 540) = 486 and kv 0.15 (with the minimum ties):
        // 0.15 x 100 x 486 x 6.324555 = 46106 N; Vuc + Pv = 56106 above Vt +
        // Pv = 45749: phi Vuc = 0.7 x 45749 = 32.024.
        {"AS 3600-2018", Family::AS3600_2018, 0.7, 46.106 + kPv, 32.024315},
        // ACI 318-05 cl. 11.3.1.1: Vc = sqrt(f'c) / 6 bw d = 6.324555 / 6 x
        // 100 x 540 = 56921 N; cl. 11.4.3.2: not above Vcw = Vt + Vp = 45749
        // N; phi Vc = 0.75 x 45749 = 34.312.
        {"ACI 318", Family::ACI318, 0.75, 56.921, 34.311766},
        // BS 8110-1 Table 3.8: vc = 0.79 x (100 x 1000 / 54000)^(1/3) x 1 /
        // 1.25 x (40 / 25)^(1/3) = 0.79 x 1.228283 / 1.25 x 1.169607 =
        // 0.907735 MPa, Vc = 49018 N; cl. 4.3.8.4: a section uncracked in
        // flexure takes Vco, the shear of a principal tension ft at the
        // centroid (0.67 bv h sqrt(ft^2 + 0.8 fcp ft) of a rectangle; I b / Q
        // of this section): Vt = 35749 N.
        {"BS 8110", Family::BS8110, 1.0, 49.018, 35.749022},
    };
    for (const Case& c : cases) {
        const SectionResult r = beamshear::DesignSection(Beam(c.family, c.phi));
        // The web-shear capacity is the lesser: it is the one kept.
        EXPECT_LT(c.phiVuc, c.phi * c.flexureShear) << c.name;
        EXPECT_NEAR(r.phiVuc, c.phiVuc, 0.001) << c.name;
        EXPECT_FALSE(r.fails) << c.name;
        // V* = 60 kN above phi Vuc: shear reinforcement for the rest.
        EXPECT_GT(r.asvPerS, 0.0) << c.name;
        // Without the web-shear capacity the flexure-shear strength stands.
        SectionInput open = Beam(c.family, c.phi);
        open.Vt = 99999.0;
        EXPECT_NEAR(beamshear::DesignSection(open).phiVuc, c.phi * c.flexureShear, 0.002 * c.flexureShear) << c.name;
    }
}

}  // namespace beam_shear_web_cracking_test
