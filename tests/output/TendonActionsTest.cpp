// The tendon forces and tendon actions of a frame made by File > New >
// Frame with the shipped files, its tendon laid as the prestress input
// lays it, then Calculate: the forces at every calculation point, the
// equivalent loads of each tendon and the prestress actions of the
// analysis.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "document/ErrorList.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/prestress/TendonProf.h"
#include "output/OutFrame.h"
#include "output/OutPrestact.h"
#include "output/OutPrestressForces.h"
#include "output/OutXLocation.h"
#include "output/SpanPointColumns.h"
#include "tests/app/NewFrameCommand.h"
#include "tests/input/prestress/TendonProfTestSupport.h"

namespace tendon_actions_test {

using tendontest::Drape;

// The equilibrium of the loads of one tendon, strip and kind: the vertical
// sum (kN, downward positive) and the clockwise moment about the frame's
// origin (kNm).
struct Balance {
    double vertical = 0.0, moment = 0.0, distributed = 0.0, anchorages = 0.0;
};

Balance BalanceOf(OutPrestact& a, InSpansDataSet& spans, short t, short s, short kind) {
    Balance b;
    for (int k = 1; k <= a.loadCounts.Get(t, s, kind, 1); ++k) {
        const TendonLineLoad& r = a.distributedLoads.Get(t, s, kind, k);
        const double x0 = spans.GetRowStart(r.column) + r.startLocation, x1 = spans.GetRowStart(r.column) + r.endLocation;
        const double L = (x1 - x0) / 1000.0;
        const double F = (r.startValue + r.endValue) * 0.5 * L;
        // The trapezoid's resultant at its centroid.
        const double xc = r.startValue + r.endValue != 0.0f
                              ? x0 + (x1 - x0) * (r.startValue + 2.0 * r.endValue) / (3.0 * (r.startValue + r.endValue))
                              : (x0 + x1) * 0.5;
        b.vertical += F;
        b.distributed += F;
        b.moment += F * xc / 1000.0;
    }
    for (int k = 1; k <= a.loadCounts.Get(t, s, kind, 2); ++k) {
        const PointLoadRecord& r = a.pointLoads.Get(t, s, kind, k);
        b.vertical += r.load;
        if (r.spareCode == -1 || r.spareCode == -2) b.anchorages += r.load;
        b.moment += r.load * (spans.GetRowStart(r.refColumn) + r.distance) / 1000.0;
    }
    for (int k = 1; k <= a.loadCounts.Get(t, s, kind, 3); ++k) {
        const PointLoadRecord& r = a.pointMoments.Get(t, s, kind, k);
        // The anchorage moments are P e at both ends: clockwise at the
        // start, counter-clockwise at the end.
        b.moment += r.spareCode == -2 ? -r.load : r.load;
    }
    return b;
}

class TendonActions : public newframecommand::NewFrameCommandTest {
protected:
    static constexpr int kRowStripType = 9;
    // A prestressed one-way slab of `spans` spans of `length`, `depth`
    // deep in panels 1000 wide designed whole (one strip), knife-edge
    // supports, no loads but its self weight.
    CFrameDoc* PrestressedSlab(int spans, int length, int depth) {
        if (auto* before = dynamic_cast<CFrameDoc*>(GetMainFrame()->GetCurrentDoc(229))) before->SetModifiedFlag(false);
        CFrameDoc* doc = NewFrameBy([&](D& d) {
            d.SelectComboFromWindow(D::kSystem, 1);
            Type(d, D::kSpans, std::to_string(spans));
            d.OnEditChange(D::kSpans);
            d.CheckItem(D::kPrestressed, true);
            d.OnCommand(D::kPrestressed);
            Type(d, D::kSpanLength, std::to_string(length));
            Type(d, D::kSlabDepth, std::to_string(depth));
            Type(d, D::kPanelWidth, "1000");
            if (d.IsItemEnabled(D::kDesignWidth)) Type(d, D::kDesignWidth, "1000");
            Type(d, D::kHeightAbove, "0");
            Type(d, D::kHeightBelow, "0");
            Type(d, D::kInitialDead, "0");
            Type(d, D::kExtraDead, "0");
            Type(d, D::kLive, "0");
            if (d.IsItemEnabled(D::kTendons)) Type(d, D::kTendons, "0");
        });
        if (!doc) return doc;
        InGeneralDataSet* general = doc->GetDataSets()->GetGeneralDataSet();
        general->stripTypeIdx = 1;
        EXPECT_TRUE(general->OnCellValueChanged(0, kRowStripType, 0, 0, 0, nullptr));
        doc->GetDataSets()->ApplyGeometryChanges();
        general->patternLiveLoad = 'N';
        return doc;
    }
    // A tendon over the spans from `first`, with 5 strands of 200 kN each
    // (P = 1000 kN) and neither friction, wobble, draw-in nor time losses.
    short LayTendon(CFrameDoc* doc, short first, const std::vector<Drape>& drapes, float drawIn = 0.0f) {
        tendontest::TendonFrame f(doc->GetDataSets(), 1);
        const short t = f.AddTendon(first, drapes, 0.0f);
        InPrestressDataSet& p = f.Prestress();
        TendonSteelRecord st;
        st.strandArea = 98.6f;
        st.strandDiameter = 12.7f;
        st.breakingLoad = 250.0f;
        st.elasticModulus = 195000.0f;
        p.steel.At(t) = st;
        p.steelType.At(t) = 0;
        p.prestressType.At(t) = 1;
        p.ductMaterial.At(t, 1).cableCount = 5;
        p.ductMaterial.At(t, 1).ductFriction = 0.0f;
        p.ductMaterial.At(t, 1).wobbleFactor = 0.0f;
        p.ductMaterial.At(t, 1).anchorFriction = 0.0f;
        p.ductMaterial.At(t, 1).drawIn = drawIn;
        p.tendonNumber.At(t, 1) = 1.0f;
        p.tendonSpacing.At(t, 1) = 0.0f;
        p.jackingForcePercent.At(t, 1) = 80.0f;
        p.leftAnchorageType.At(t, 1) = 0;
        p.rightAnchorageType.At(t, 1) = 0;
        p.includeSecondaryEffects.At(t) = 'Y';
        // No time-dependent losses: the air saturated.
        doc->GetDataSets()->GetDesignDataSet()->relativeHumidity = 100.0f;
        return t;
    }
    static InSpansDataSet& Spans(CFrameDoc* doc) { return *doc->GetDataSets()->GetSpansDataSet(); }
};

// A parabola from the centroid at both ends (200 up from the soffit of a
// 400 slab) to 150 below it at mid-span.
Drape CentroidParabola(float length) { return Drape{200, 200, 50, 200, 200, 0, 0, length / 2, length, length, 150.0f}; }

// The moment of the equivalent loads at x as a load case of a single span
// on knife edges (self-equilibrated loads leave no reactions): the upward
// forces left of x times their lever arms plus the clockwise couples left
// of x, kNm, sagging positive.
double StaticMomentAt(OutPrestact& a, InSpansDataSet& spans, short t, short s, short kind, double x) {
    double m = 0.0;
    for (int k = 1; k <= a.loadCounts.Get(t, s, kind, 1); ++k) {
        const TendonLineLoad& r = a.distributedLoads.Get(t, s, kind, k);
        const double x0 = spans.GetRowStart(r.column) + r.startLocation;
        double x1 = spans.GetRowStart(r.column) + r.endLocation;
        if (x0 >= x) continue;
        double w1 = r.endValue;
        if (x1 > x) {
            w1 = r.startValue + (r.endValue - r.startValue) * (x - x0) / (x1 - x0);
            x1 = x;
        }
        const double L = (x1 - x0) / 1000.0;
        const double F = (r.startValue + w1) * 0.5 * L;
        const double xc = r.startValue + w1 != 0.0 ? x0 + (x1 - x0) * (r.startValue + 2.0 * w1) / (3.0 * (r.startValue + w1))
                                                   : (x0 + x1) * 0.5;
        m -= F * (x - xc) / 1000.0;
    }
    for (int k = 1; k <= a.loadCounts.Get(t, s, kind, 2); ++k) {
        const PointLoadRecord& r = a.pointLoads.Get(t, s, kind, k);
        const double at = spans.GetRowStart(r.refColumn) + r.distance;
        if (at < x) m -= r.load * (x - at) / 1000.0;
    }
    for (int k = 1; k <= a.loadCounts.Get(t, s, kind, 3); ++k) {
        const PointLoadRecord& r = a.pointMoments.Get(t, s, kind, k);
        const double at = spans.GetRowStart(r.refColumn) + r.distance;
        if (at < x) m += r.spareCode == -2 ? -r.load : r.load;
    }
    return m;
}

int CountCode(const MultiDimArray<PointLoadRecord>& list, int count, short t, short s, short kind, short code) {
    int n = 0;
    for (int k = 1; k <= count; ++k) n += list.Get(t, s, kind, k).spareCode == code ? 1 : 0;
    return n;
}

int PointAt(OutXLocation& x, float at) {
    for (int p = 1; p <= x.pointCount; ++p)
        if (std::fabs(x.points.Get(p, 0) - at) < 0.5f) return p;
    return 0;
}

// One span of 9000, 1000 x 400 (centroid 200 down), a parabola from the
// centroid at both ends to 150 below it at mid-span, P = 1000 kN: the
// curvature load 8 P a / L^2 = 14.815 kN/m upward, P sin(4a/L) = 66.62 kN
// down at each anchorage, no anchorage moment; the analysis' total
// moment at mid-span is the primary P e = -150 kNm, nothing secondary.
TEST_F(TendonActions, AParabolicTendon) {
    CFrameDoc* doc = PrestressedSlab(1, 9000, 400);
    ASSERT_NE(doc, nullptr);
    const short t = LayTendon(doc, 1, {CentroidParabola(9000)});
    ASSERT_TRUE(doc->GetOutXLocation()->CalculatePoints());
    ASSERT_TRUE(doc->Calculate(true));
    OutPrestact& a = *doc->GetOutPrestact();
    OutPrestressForces& f = *doc->GetOutPrestressForces();
    EXPECT_TRUE(a.IsCalculated());
    EXPECT_TRUE(f.IsCalculated());
    InSpansDataSet& spans = Spans(doc);
    const double theta = 4.0 * 150.0 / 9000.0;

    const int pieces = a.loadCounts.Get(t, 1, 2, 1);
    ASSERT_GT(pieces, 50);
    double total = 0.0;
    for (int k = 1; k <= pieces; ++k) {
        const TendonLineLoad& r = a.distributedLoads.Get(t, 1, 2, k);
        const double xm = (r.startLocation + r.endLocation) * 0.5;
        const double slope = theta * (2.0 * xm / 9000.0 - 1.0);
        EXPECT_NEAR(r.startValue, -14.815 * std::cos(slope), 2e-3) << k;
        EXPECT_NEAR(r.endValue, r.startValue, 1e-4) << k;
        EXPECT_EQ(r.typeCode, -6);
        EXPECT_NEAR(r.prestressForce, 1000.0, 1e-2);
        EXPECT_NEAR(r.transferFactor, 1.0, 1e-5);
        total += (r.startValue + r.endValue) * 0.5 * (r.endLocation - r.startLocation) / 1000.0;
    }
    EXPECT_NEAR(a.distributedLoads.Get(t, 1, 2, 1).startValue, -14.78, 5e-3);
    EXPECT_NEAR(total, -2000.0 * std::sin(theta), 0.02);
    ASSERT_EQ(a.loadCounts.Get(t, 1, 2, 2), 2);
    EXPECT_NEAR(a.pointLoads.Get(t, 1, 2, 1).load, 66.62, 5e-3);
    EXPECT_EQ(a.pointLoads.Get(t, 1, 2, 1).spareCode, -1);
    EXPECT_NEAR(a.pointLoads.Get(t, 1, 2, 2).load, 66.62, 5e-3);
    EXPECT_EQ(a.pointLoads.Get(t, 1, 2, 2).spareCode, -2);
    EXPECT_EQ(CountCode(a.pointMoments, a.loadCounts.Get(t, 1, 2, 3), t, 1, 2, -1), 0);
    EXPECT_EQ(CountCode(a.pointMoments, a.loadCounts.Get(t, 1, 2, 3), t, 1, 2, -2), 0);
    EXPECT_NEAR(BalanceOf(a, spans, t, 1, 2).vertical, 0.0, 1.0);

    // The analysis.
    OutXLocation& x = *doc->GetOutXLocation();
    OutFrame& frame = *doc->GetOutFrame();
    const int mid = PointAt(x, 4500.0f);
    ASSERT_GT(mid, 0);
    EXPECT_NEAR(frame.prestressPointActions.Get(2, 0, 0, mid).moment, -150.0, 0.05);
    for (int p = 1; p <= x.pointCount; ++p)
        EXPECT_NEAR(frame.prestressPointActions.Get(2, 1, 0, p).moment, 0.0, 1e-3) << p;
    for (int k = 1; k <= spans.numOfSupports; ++k)
        EXPECT_NEAR(frame.prestressSupportActions.Get(2, 1, k).reaction, 0.0, 1e-3) << k;
    // The primary actions on their own give the same.
    frame.prestressPointActions.Create(PointActions{}, 3, 2, 1, x.pointCount + 1);
    frame.AddPrimaryTendonActions(1, t, 2, 0);
    EXPECT_NEAR(frame.prestressPointActions.Get(2, 0, 0, mid).moment, -150.0, 0.05);
    // The equivalent loads as a load case of the span: -150 within 0.3 %.
    EXPECT_NEAR(StaticMomentAt(a, spans, t, 1, 2, 4500.0), -150.0, 0.45);
}

// Two spans of 9000, the centroid at the three supports, a drape of 150 in
// each span and a kink over support 2: secondary +150 at support 2 and +75
// at mid-span, totals +150 and -75, secondary reactions -16.67, +33.33,
// -16.67 kN (the analysis' share, not checked here); the kink load 2 P sin(4a/L) = 133.2 kN down at support 2.
TEST_F(TendonActions, TheSameTendonOverTwoSpans) {
    CFrameDoc* doc = PrestressedSlab(2, 9000, 400);
    ASSERT_NE(doc, nullptr);
    const short t = LayTendon(doc, 1, {CentroidParabola(9000), CentroidParabola(9000)});
    ASSERT_TRUE(doc->GetOutXLocation()->CalculatePoints());
    ASSERT_TRUE(doc->Calculate(true));
    OutPrestact& a = *doc->GetOutPrestact();
    InSpansDataSet& spans = Spans(doc);
    const int kinks = CountCode(a.pointLoads, a.loadCounts.Get(t, 1, 2, 2), t, 1, 2, -4);
    ASSERT_EQ(kinks, 1);
    for (int k = 1; k <= a.loadCounts.Get(t, 1, 2, 2); ++k) {
        const PointLoadRecord& r = a.pointLoads.Get(t, 1, 2, k);
        if (r.spareCode == -4) {
            EXPECT_NEAR(r.load, 133.23, 0.01);
            EXPECT_NEAR(spans.GetRowStart(r.refColumn) + r.distance, 9000.0, 0.01);
        }
        if (r.spareCode == -1 || r.spareCode == -2) EXPECT_NEAR(r.load, 66.62, 5e-3);
    }
    const Balance b = BalanceOf(a, spans, t, 1, 2);
    EXPECT_NEAR(b.vertical, 0.0, 1.0);
    EXPECT_NEAR(b.moment, 0.0, 1.0);

    OutXLocation& x = *doc->GetOutXLocation();
    OutFrame& frame = *doc->GetOutFrame();
    const int support = x.spanPoints.Get(1, spanpoints::kLastPoint);
    const int mid = PointAt(x, 4500.0f);
    ASSERT_GT(mid, 0);
    auto total = [&](int p) { return frame.prestressPointActions.Get(2, 0, 0, p).moment; };
    auto secondary = [&](int p) { return frame.prestressPointActions.Get(2, 1, 0, p).moment; };
    EXPECT_NEAR(secondary(support), 150.0, 0.3);
    EXPECT_NEAR(secondary(mid), 75.0, 0.15);
    EXPECT_NEAR(total(support), 150.0, 0.3);
    EXPECT_NEAR(total(mid), -75.0, 0.15);
}

// The loads of one tendon, strip and kind are self-equilibrated: their
// vertical sum and their moment sum within 1e-3 P, for a parabola, two
// spans with their kink, an eccentric tendon with anchorage moments, and
// a tendon whose force falls along it (friction and draw-in).
TEST_F(TendonActions, TheLoadsOfATendonAreSelfEquilibrated) {
    struct Case {
        const char* name;
        int spans;
        std::vector<Drape> drapes;
        float friction, drawIn;
    };
    const Drape eccentric{120, 120, 60, 120, 120, 0, 0, 4500, 9000, 9000, 60.0f};
    const std::vector<Case> cases = {
        {"parabola", 1, {CentroidParabola(9000)}, 0.0f, 0.0f},
        {"two spans", 2, {CentroidParabola(9000), CentroidParabola(9000)}, 0.0f, 0.0f},
        {"eccentric anchorages", 1, {eccentric}, 0.0f, 0.0f},
        {"friction", 2, {CentroidParabola(9000), CentroidParabola(9000)}, 0.2f, 0.0f},
        {"friction and draw-in, eccentric", 1, {eccentric}, 0.2f, 6.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFrameDoc* doc = PrestressedSlab(c.spans, 9000, 400);
        ASSERT_NE(doc, nullptr);
        const short t = LayTendon(doc, 1, c.drapes, c.drawIn);
        doc->GetDataSets()->GetPrestressDataSet()->ductMaterial.At(t, 1).ductFriction = c.friction;
        ASSERT_TRUE(doc->GetOutXLocation()->CalculatePoints());
        ASSERT_TRUE(doc->Calculate(true));
        OutPrestact& a = *doc->GetOutPrestact();
        for (short kind = 1; kind <= 2; ++kind) {
            SCOPED_TRACE(kind);
            ASSERT_GT(a.loadCounts.Get(t, 1, kind, 2), 1);
            const double P = a.pointLoads.Get(t, 1, kind, 1).spareB;
            EXPECT_GT(P, 100.0);
            const Balance b = BalanceOf(a, Spans(doc), t, 1, kind);
            EXPECT_NEAR(b.vertical, 0.0, 1e-3 * P);
            EXPECT_NEAR(b.moment, 0.0, 1e-3 * P);
        }
        if (c.drapes.front().h0 != 200)
            EXPECT_EQ(CountCode(a.pointMoments, a.loadCounts.Get(t, 1, 2, 3), t, 1, 2, -1), 1);
        doc->SetModifiedFlag(false);
    }
}

// The direction of a curved piece's load is theta + pi/2 for a sag and a
// hog alike: a hogging curve pushes the slab down. The opposite direction
// for a hog (theta - pi/2) would push it up like a sag.
TEST_F(TendonActions, AHoggingCurveLoadsTheSlabDownward) {
    const double P = 1000.0, kappa = 6.25e-6, L = 100.0;
    EXPECT_NEAR(OutPrestact::CurvedPieceLoad(P, kappa, 0.0, 0.0, L), -12.5, 1e-9);
    EXPECT_NEAR(OutPrestact::CurvedPieceLoad(P, -kappa, 0.0, 0.0, L), 12.5, 1e-9);
    const double partsHog = P * (-2000.0 * -kappa) * std::sin(0.0 - 1.5707963267948966);
    EXPECT_LT(partsHog, 0.0);
    // Along a tendon over two spans with reverse curves over support 2: the
    // pieces there load downward.
    CFrameDoc* doc = PrestressedSlab(2, 9000, 400);
    ASSERT_NE(doc, nullptr);
    Drape left = CentroidParabola(9000), right = CentroidParabola(9000);
    left.h3 = left.h4 = right.h0 = right.h1 = 300;
    left.x33 = 8100;
    right.x31 = 900;
    left.radius = right.radius = 3000.0f;
    const short t = LayTendon(doc, 1, {left, right});
    ASSERT_TRUE(doc->GetOutXLocation()->CalculatePoints());
    ASSERT_TRUE(doc->Calculate(true));
    OutPrestact& a = *doc->GetOutPrestact();
    InSpansDataSet& spans = Spans(doc);
    // The profile runs straight 900 either side of the support; the
    // reverse curves lie beyond, 900 to about 1230 from it.
    int down = 0, up = 0;
    for (int k = 1; k <= a.loadCounts.Get(t, 1, 2, 1); ++k) {
        const TendonLineLoad& r = a.distributedLoads.Get(t, 1, 2, k);
        const double at = std::fabs(spans.GetRowStart(r.column) + (r.startLocation + r.endLocation) * 0.5 - 9000.0);
        if (at > 910.0 && at < 1220.0) (r.startValue > 0.0f ? down : up) += 1;
    }
    EXPECT_GT(down, 0);
    EXPECT_EQ(up, 0);
    EXPECT_NEAR(BalanceOf(a, spans, t, 1, 2).vertical, 0.0, 1.0);
}

}  // namespace tendon_actions_test
