// The deflections of frames made by File > New > Frame and analysed by
// Calculate: curvature diagrams given in closed form are integrated on the
// frame's spans and supports and compared with the beam formulas; the
// whole Calculate of a designed frame integrates the flexural design's own
// curvatures.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "design/OutFramedes.h"
#include "document/ErrorList.h"
#include "document/dataset/FrameDataSets.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "output/OutDeflect.h"
#include "output/OutFrame.h"
#include "output/OutXLocation.h"
#include "output/SpanPointColumns.h"
#include "tests/app/NewFrameCommand.h"

namespace deflection_run_test {

constexpr double kW = 10.0;     // N/mm
constexpr double kEI = 1.0e14;  // N mm2

class DeflectionRun : public newframecommand::NewFrameCommandTest {
protected:
    void TearDown() override {
        filenewframe::CloseEveryDocument();
        newframecommand::NewFrameCommandTest::TearDown();
    }
    // The frame calculated by the frame analysis, then its points laid out
    // again at `divisions` equal parts of every member (the span's first
    // and last points at its supports), so that the closed forms are met
    // at known x.
    void Analyse(CFrameDoc* doc, int divisions) {
        ASSERT_NE(doc, nullptr);
        doc_ = doc;
        doc->Calculate(true);
        spans_ = doc->GetDataSets()->GetSpansDataSet();
        xloc_ = doc->GetOutXLocation();
        frame_ = doc->GetOutFrame();
        deflect_ = doc->GetOutDeflect();
        ASSERT_TRUE(spans_ && xloc_ && frame_ && deflect_);
        const int members = spans_->GetMemberCount();
        const int count = members * (divisions + 1);
        xloc_->pointCount = count;
        xloc_->points.Resize(count + 1, 3);
        int p = 0;
        for (int s = spans_->GetFirstMember(); s <= spans_->GetLastMember(); ++s) {
            const float x0 = spans_->spanPosition.Get(s, 1), x1 = spans_->spanPosition.Get(s, 2);
            xloc_->spanPoints.At(s, spanpoints::kFirstPoint) = xloc_->spanPoints.At(s, spanpoints::kFirstDesignPoint) = p + 1;
            for (int k = 0; k <= divisions; ++k) {
                ++p;
                xloc_->points.At(p, 0) = x0 + (x1 - x0) * k / divisions;
                xloc_->points.At(p, 1) = xloc_->points.At(p, 2) = 1.0f;
            }
            xloc_->spanPoints.At(s, spanpoints::kLastPoint) = xloc_->spanPoints.At(s, spanpoints::kLastDesignPoint) = p;
        }
        frame_->supportCasePointActions.Resize(2, count + 1, 4);
        frame_->supportCasePointActions.FillDefault();
        frame_->deflectionPointEnvelope.Resize(1, 2, count + 1, 6);
        frame_->deflectionPointEnvelope.FillDefault();
        frame_->deflectionSupportEnvelope.FillDefault();
        frame_->deflectionPatterns = 1;
    }
    // The short-term curvature kappa(x) (x from the left end of the frame)
    // at every point, its moment the same diagram; the deflections run.
    void Integrate(const std::function<double(double, int)>& kappa) {
        MultiDimArray<double> c(0.0, 1, 1, xloc_->pointCount + 1, 6);
        for (int s = spans_->GetFirstMember(); s <= spans_->GetLastMember(); ++s)
            for (int p = xloc_->spanPoints.Get(s, 1); p <= xloc_->spanPoints.Get(s, 2); ++p) {
                c.At(0, 0, p, 1) = kappa(xloc_->points.Get(p, 0), s);
                frame_->deflectionPointEnvelope.At(0, 0, p, 0).moment = static_cast<float>(c.Get(0, 0, p, 1) * 1.0e9);
            }
        ASSERT_TRUE(deflect_->CalculateDeflections(c));
    }
    double ShortTerm(int p) const { return deflect_->deflection.Get(0, 0, 1, p); }
    int PointAt(int span, int k) const { return xloc_->spanPoints.Get(span, 1) + k; }

    CFrameDoc* doc_ = nullptr;
    InSpansDataSet* spans_ = nullptr;
    OutXLocation* xloc_ = nullptr;
    OutFrame* frame_ = nullptr;
    OutDeflect* deflect_ = nullptr;
};

// One simply supported span L = 8000 under w = 10 N/mm, EI = 1e14 N mm2,
// kappa = w x (L - x) / (2 EI), points at L/20:
//   mid-span 5 w L^4 / (384 EI) = 5 x 10 x 4.096e15 / 3.84e16 = 5.3333 mm
//   down; the supports are the datum (no support displacement), so the
//   deflection from the support line is the same; L / delta = 1500.
TEST_F(DeflectionRun, OneSpanMidSpanIsFiveWL4Over384EI) {
    Analyse(KnifeEdgeStrip(1, "8000", "250", "1000", "3", 25.0f), 20);
    const double L = 8000.0;
    Integrate([&](double x, int) { return kW * x * (L - x) / (2.0 * kEI); });
    const double expected = 5.0 * kW * std::pow(L, 4) / (384.0 * kEI);
    EXPECT_NEAR(ShortTerm(PointAt(1, 10)), -expected, expected * 0.005);
    EXPECT_NEAR(ShortTerm(PointAt(1, 0)), 0.0, 1e-9);
    EXPECT_NEAR(ShortTerm(PointAt(1, 20)), 0.0, 1e-6);
    // The span's results of "Short Term": both measures, at mid-span.
    auto r = [&](int value) { return deflect_->spanResults.Get(0, 0, 1, 1, value); };
    EXPECT_NEAR(r(1), -expected, expected * 0.005);
    EXPECT_NEAR(r(0), -expected, expected * 0.005);
    EXPECT_NEAR(r(2), 4000.0, 1e-3);
    EXPECT_EQ(r(3), PointAt(1, 10));
    EXPECT_NEAR(r(4), 1500.0, 1500.0 * 0.005);
    EXPECT_NEAR(r(7), 1500.0, 1500.0 * 0.005);
    // Only the short-term component was given: "Total Long Term" =
    // c2 + c4 + (c1 - c3) = c1, "Incremental" = total - c3 = c1, "Transfer" 0.
    EXPECT_NEAR(deflect_->deflection.Get(0, 0, 3, PointAt(1, 10)), ShortTerm(PointAt(1, 10)), 1e-12);
    EXPECT_NEAR(deflect_->deflection.Get(0, 0, 2, PointAt(1, 10)), ShortTerm(PointAt(1, 10)), 1e-12);
    EXPECT_EQ(deflect_->deflection.Get(0, 0, 0, PointAt(1, 10)), 0.0);
}

// Two equal spans L = 8000, w on both, EI constant. Each span is a propped
// cantilever: M(x) = w (3 L x / 8 - x^2 / 2) in span 1, mirrored in span 2,
// delta(x) = w x (L^3 - 3 L x^2 + 2 x^3) / (48 EI), greatest 0.0054163
// w L^4 / EI (= w L^4 / 185 EI: 2.2185 mm) at 0.4215 L = 3372; points at
// L/80 = 100: 3400 gives 0.0054157 w L^4 / EI. The interior support is a
// knife edge: the deflection there is 0.
// A curvature that leaves the interior support out (each span simply
// supported, kappa = w x (L - x) / 2EI) has the free shape 0.0130208 w L^4
// / EI down at the interior support; the correction brings it to 0 there.
TEST_F(DeflectionRun, TwoSpansGiveWL4Over185EIAndPassThroughTheInteriorSupport) {
    Analyse(KnifeEdgeStrip(2, "8000", "250", "1000", "3", 25.0f), 80);
    const double L = 8000.0, wl4 = kW * std::pow(L, 4) / kEI;
    auto local = [&](double x, int s) { return s == 1 ? x : 2.0 * L - x; };
    Integrate([&](double x, int s) {
        const double u = local(x, s);
        return kW * (3.0 * L * u / 8.0 - u * u / 2.0) / kEI;
    });
    for (int k = 0; k <= 80; k += 8) {
        const double x = 100.0 * k;
        const double closed = kW * x * (std::pow(L, 3) - 3.0 * L * x * x + 2.0 * x * x * x) / (48.0 * kEI);
        EXPECT_NEAR(ShortTerm(PointAt(1, k)), -closed, 0.002 * wl4 * 0.0054) << x;
        EXPECT_NEAR(ShortTerm(PointAt(2, 80 - k)), -closed, 0.002 * wl4 * 0.0054) << x;
    }
    auto r = [&](int span, int value) { return deflect_->spanResults.Get(0, 0, 1, span, value); };
    for (int span = 1; span <= 2; ++span) {
        EXPECT_NEAR(r(span, 1), -wl4 / 185.0, wl4 / 185.0 * 0.01) << span;
        EXPECT_NEAR(r(span, 2), span == 1 ? 3372.0 : L - 3372.0, 50.0) << span;
    }
    EXPECT_NEAR(ShortTerm(PointAt(2, 0)), 0.0, 1e-6);

    Integrate([&](double x, int s) {
        const double u = local(x, s);
        return kW * u * (L - u) / (2.0 * kEI);
    });
    EXPECT_NEAR(ShortTerm(PointAt(1, 80)), 0.0, 1e-6);
    EXPECT_NEAR(ShortTerm(PointAt(2, 0)), 0.0, 1e-6);
    // Before the correction the support was 5 w (2L)^4 / 384 EI =
    // 0.2083 w L^4 / EI down; each span now deflects less than that.
    EXPECT_LT(std::fabs(ShortTerm(PointAt(1, 40))), 0.2083 * wl4);
    EXPECT_FALSE(deflect_->supportSolveFailed);
}

// A left cantilever a = 2000 on a span L = 8000, w = 10 N/mm on both,
// EI 1e14: the cantilever's own curvature -w u^2 / 2EI (u from the tip);
// the span's -w a^2/2 (1 - x/L) / EI + w x (L - x) / 2EI. The rotation at
// support 1 is (1/L) integral kappa (L - x) dx = w L^3 / 24EI - w a^2 L /
// 6EI = 2.1333e-3 - 5.3333e-4 = 1.6e-3; the tip deflection is the
// cantilever's own bending -w a^4 / 8EI = -0.2 mm plus a x 1.6e-3 = 3.2 mm:
// 3.0 mm up.
TEST_F(DeflectionRun, ALeftCantileverTipIsItsOwnBendingPlusTheSupportRotation) {
    Analyse(NewFrameBy([](D& d) {
                d.SelectComboFromWindow(D::kSystem, 1);
                Type(d, D::kSpans, "1");
                d.OnEditChange(D::kSpans);
                d.CheckItem(D::kLeft, true);
                d.OnCommand(D::kLeft);
                TypeFrameDimensions(d);
                if (d.IsItemEnabled(D::kCantileverLength)) Type(d, D::kCantileverLength, "2000");
            }),
            40);
    ASSERT_EQ(spans_->leftCantilever, 1);
    const double a = spans_->spanLength.Get(0), L = spans_->spanLength.Get(1);
    ASSERT_NEAR(a, 2000.0, 0.5);
    ASSERT_NEAR(L, 8000.0, 0.5);
    Integrate([&](double x, int s) {
        if (s == 0) return -kW * x * x / (2.0 * kEI);
        const double u = x - a;
        return (-kW * a * a / 2.0 * (1.0 - u / L) + kW * u * (L - u) / 2.0) / kEI;
    });
    const double own = kW * std::pow(a, 4) / (8.0 * kEI);
    const double theta = kW * std::pow(L, 3) / (24.0 * kEI) - kW * a * a * L / (6.0 * kEI);
    EXPECT_NEAR(ShortTerm(PointAt(0, 0)), -own + a * theta, 0.003);
    EXPECT_NEAR(ShortTerm(PointAt(0, 40)), 0.0, 1e-9);
    // For a cantilever the support line is level at the supported end.
    EXPECT_NEAR(deflect_->spanResults.Get(0, 0, 1, 0, 0), -own + a * theta, 0.003);
}

// A curvature diagram with 3000 sign changes on one span of 16000: 3001
// points 5.333 mm apart (each segment split at the zero crossing of its
// moment, here the curvature itself), kappa_i = B + (-1)^i A with A = 2e-7,
// B = 1e-7 per mm, linear between points. The deflection of a simply
// supported member at x is -[(L - x)/L int_0^x s kappa ds + x/L int_x^L
// (L - s) kappa ds]; Simpson's rule is exact on each linear piece. Every
// second triangle counts: a table of 1999 would lose the rest.
TEST_F(DeflectionRun, ThreeThousandSignChangesMatchTheDoubleIntegral) {
    Analyse(KnifeEdgeStrip(1, "16000", "250", "1000", "3", 25.0f), 3000);
    const double L = 16000.0, A = 2.0e-7, B = 1.0e-7, h = L / 3000.0;
    auto kappaAt = [&](int i) { return B + (i % 2 == 0 ? A : -A); };
    Integrate([&](double x, int) { return kappaAt(static_cast<int>(std::lround(x / h))); });
    for (int node : {750, 1500, 2101}) {
        const double x = node * h;
        double left = 0.0, right = 0.0;
        for (int i = 0; i < 3000; ++i) {
            const double s0 = i * h, s1 = s0 + h, k0 = kappaAt(i), k1 = kappaAt(i + 1);
            const double km = 0.5 * (k0 + k1), sm = 0.5 * (s0 + s1);
            if (i < node) left += h / 6.0 * (s0 * k0 + 4.0 * sm * km + s1 * k1);
            else right += h / 6.0 * ((L - s0) * k0 + 4.0 * (L - sm) * km + (L - s1) * k1);
        }
        const double closed = -((L - x) / L * left + x / L * right);
        EXPECT_NEAR(ShortTerm(PointAt(1, node)), closed, std::fabs(closed) * 1e-6) << node;
    }
}

// The support displacements the components take (no curvature given, so
// the shape is the line through the end supports alone), on one span of
// 8000 with its points at L/20:
//   component 1 "Short Term": the short-term deflection combination (slot 0
//     of the frame analysis' deflection supports), support 2 moved -0.003 m:
//     -3 mm there, -1.5 mm at mid-span, in slot 4;
//   component 5 "Transfer": the transfer stage's supports, support 1 moved
//     +0.002 m: +2 mm there, +1 mm at mid-span, in slot 8, and reported as
//     case 0 "Transfer";
//   components 2 to 4 (permanent, initial, permanent) keep 0.
TEST_F(DeflectionRun, EachComponentTakesTheSupportDisplacementsOfItsCombination) {
    Analyse(KnifeEdgeStrip(1, "8000", "250", "1000", "3", 25.0f), 20);
    frame_->deflectionSupportEnvelope.Resize(1, 3, 6);
    frame_->deflectionSupportEnvelope.FillDefault();
    frame_->deflectionSupportEnvelope.At(0, 2, 0).shortening = -0.003;
    frame_->transferSupportEnvelope.Resize(3, 2);
    frame_->transferSupportEnvelope.FillDefault();
    frame_->transferSupportEnvelope.At(1, 0).shortening = 0.002;
    Integrate([](double, int) { return 0.0; });
    struct Case {
        int slot;
        double atSupport1, atMid, atSupport2;
    };
    const Case cases[] = {{4, 0.0, -1.5, -3.0}, {5, 0.0, 0.0, 0.0}, {6, 0.0, 0.0, 0.0}, {7, 0.0, 0.0, 0.0},
                          {8, 2.0, 1.0, 0.0},   {0, 2.0, 1.0, 0.0},  {1, 0.0, -1.5, -3.0}};
    for (const Case& c : cases) {
        EXPECT_NEAR(deflect_->deflection.Get(0, 0, c.slot, PointAt(1, 0)), c.atSupport1, 1e-6) << c.slot;
        EXPECT_NEAR(deflect_->deflection.Get(0, 0, c.slot, PointAt(1, 10)), c.atMid, 1e-6) << c.slot;
        EXPECT_NEAR(deflect_->deflection.Get(0, 0, c.slot, PointAt(1, 20)), c.atSupport2, 1e-6) << c.slot;
    }
    // From the support line nothing is left: the chord is the shape.
    EXPECT_NEAR(deflect_->spanResults.Get(0, 0, 1, 1, 0), 0.0, 1e-6);
    EXPECT_NEAR(deflect_->spanResults.Get(0, 0, 1, 1, 1), -3.0, 1e-6);
    EXPECT_EQ(deflect_->spanResults.Get(0, 0, 1, 1, 7), 0.0);  // below 0.001 mm: no ratio
}

}  // namespace deflection_run_test
