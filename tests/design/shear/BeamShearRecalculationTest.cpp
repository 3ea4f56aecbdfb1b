// A beam shear run depends on its input alone: a post-tensioned flat plate
// as New Frame makes it, calculated, edited and calculated again, gives
// every location record a fresh calculation of the edited frame gives.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "design/OutBeamShear.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "output/OutXLocation.h"
#include "output/SpanPointColumns.h"
#include "design/section/SectionRecords.h"
#include "tests/app/NewFrameCommand.h"

namespace beam_shear_recalculation_test {

class BeamShearRecalculation : public newframecommand::NewFrameCommandTest {
protected:
    static void Calculate(CFrameDoc* doc) {
        ASSERT_TRUE(doc->GetOutXLocation()->CalculatePoints());
        ASSERT_TRUE(doc->Calculate(true));
        ASSERT_TRUE(doc->GetOutBeamShear()->IsCalculated());
    }
};

TEST_F(BeamShearRecalculation, ASecondRunAfterAnEditEqualsAFreshRun) {
    struct Edit {
        const char* name;
        std::function<void(CFrameDoc*)> apply;
    };
    const Edit edits[] = {
        {"a span fewer", [](CFrameDoc* doc) { ASSERT_TRUE(doc->GetDataSets()->DeleteSpans(3, 1, 1)); }},
        {"a left cantilever", [](CFrameDoc* doc) { ASSERT_TRUE(doc->GetDataSets()->InsertSpans(0, 0, 1, 0)); }},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        CFrameDoc* edited = ThreeSpanFlatPlate(true, "2");
        ASSERT_NE(edited, nullptr);
        Calculate(edited);
        edit.apply(edited);
        edited->SetModifiedFlag(true);
        Calculate(edited);
        // A new frame closes the one before it: keep its results.
        OutBeamShear a(nullptr);
        a.locationResults = edited->GetOutBeamShear()->locationResults;
        a.designComments = edited->GetOutBeamShear()->designComments;
        CFrameDoc* fresh = ThreeSpanFlatPlate(true, "2");
        ASSERT_NE(fresh, nullptr);
        edit.apply(fresh);
        fresh->SetModifiedFlag(true);
        Calculate(fresh);
        const OutBeamShear& b = *fresh->GetOutBeamShear();
        ASSERT_EQ(a.locationResults.GetExtent(0), b.locationResults.GetExtent(0));
        int differing = 0;
        for (int p = 0; p < a.locationResults.GetExtent(0); ++p) {
            const ShearLocationRecord& x = a.locationResults.Get(p);
            const ShearLocationRecord& y = b.locationResults.Get(p);
            if (x == y) continue;
            if (++differing > 3) continue;
            ADD_FAILURE() << "location " << p << ": V " << x.designShear << "/" << y.designShear << " bv " << x.webWidth
                          << "/" << y.webWidth << " d " << x.effectiveDepth << "/" << y.effectiveDepth << " Ast "
                          << x.tensionSteelArea << "/" << y.tensionSteelArea << " Vt " << x.webCrackingCapacity << "/"
                          << y.webCrackingCapacity << " Pv " << x.prestressShear << "/" << y.prestressShear << " Vuc "
                          << x.concreteShearCapacity << "/" << y.concreteShearCapacity;
        }
        EXPECT_EQ(differing, 0);
        ASSERT_EQ(a.designComments.GetExtent(0), b.designComments.GetExtent(0));
        for (int s = 0; s < a.designComments.GetExtent(0); ++s)
            for (int c = 0; c < a.designComments.GetExtent(1); ++c)
                EXPECT_EQ(std::string(a.designComments.Get(s, c).c_str()), std::string(b.designComments.Get(s, c).c_str()))
                    << s << " " << c;
    }
}

// The web-shear cracking capacity of the post-tensioned plate counts the
// prestress: at the centroid of the rectangular strip section b x D the
// principal tension reaches ft = 0.36 sqrt f'c (AS 3600-2018 cl. 8.2.4.2)
// at V = I b / Q sqrt(ft^2 + ft sigma), and I b / Q = (b D^3 / 12) b / (b
// D^2 / 8) = 2/3 b D: phi Vt = phi 2/3 b D sqrt(ft^2 + ft sigma), with sigma
// = 0.9 P / A (P the tendons' effective force at the location, taken at
// the prestress factor 0.9 the design parameters give AS 3600:2018).
TEST_F(BeamShearRecalculation, TheWebCrackingCapacityCountsTheEffectivePrestress) {
    CFrameDoc* doc = ThreeSpanFlatPlate(true, "2");
    ASSERT_NE(doc, nullptr);
    Calculate(doc);
    OutBeamShear& shear = *doc->GetOutBeamShear();
    const OutXLocation* xloc = doc->GetOutXLocation();
    const int first = xloc->spanPoints.Get(2, spanpoints::kFirstShearPoint);
    const int last = xloc->spanPoints.Get(2, spanpoints::kLastShearPoint);
    ASSERT_GT(first, 0);
    int checked = 0;
    for (int p = first; p <= last; ++p) {
        const ShearLocationRecord r = shear.ResultAt(p);
        if (!(r.webCrackingCapacity < 99998.0f)) continue;
        // The section and its tendons at the location, as the run set them up.
        shear.flexureItem = doc->GetOutFramedes();
        shear.PrepareFrameSection(static_cast<short>(p), 0);
        shear.flexureItem = nullptr;
        double P = 0.0;
        for (int i = 1; i <= shear.layerCount; ++i) {
            const SectionLayer& L = shear.layers.Get(i);
            if (IsTendonKind(L.kind)) P += 1000.0 * (L.serviceForce - L.longTermForceLoss);
        }
        ASSERT_GT(P, 0.0) << p;
        const double D = shear.sectionDepth, b = shear.grossArea / D;
        const double ft = 0.36 * std::sqrt(static_cast<double>(shear.concreteStrength));
        const double expected = shear.phiShear * 2.0 / 3.0 * b * D * std::sqrt(ft * ft + ft * 0.9 * P / (b * D)) / 1000.0;
        EXPECT_NEAR(r.webCrackingCapacity, expected, expected * 0.01) << p;
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

// A location of the run takes the concrete of the location before it where
// both are of one section type: a flat slab with drop panels, whose points
// change section type at the drops' edges and back, gives every location the web
// width, effective depth and tension steel of its own section built afresh
// (PrepareFrameSection outside a run builds each location's section alone).
TEST_F(BeamShearRecalculation, EveryLocationHasTheSectionOfItsOwnType) {
    // Drops 2400 x 2400, 400 below the slab, as the dialog takes them.
    CFrameDoc* doc = FrameOfSpans(2, 3, [](D& d) {
        Type(d, D::kDropDepth, "400");
        Type(d, D::kDropWidth, "2400");
        Type(d, D::kDropLength, "2400");
    });
    ASSERT_NE(doc, nullptr);
    Calculate(doc);
    OutBeamShear& shear = *doc->GetOutBeamShear();
    const OutXLocation* xloc = doc->GetOutXLocation();
    int changes = 0, checked = 0;
    for (int p = 2; p <= xloc->pointCount; ++p)
        if (xloc->points.Get(p, 1) != xloc->points.Get(p - 1, 1)) ++changes;
    // The frame shows the fault only where the type changes between points.
    ASSERT_GE(changes, 2);
    shear.flexureItem = doc->GetOutFramedes();
    for (int p = 1; p <= xloc->pointCount; ++p) {
        const ShearLocationRecord r = shear.ResultAt(p);
        if (r.setSpacing[0] == 8888.0f || r.webWidth == 0.0f) continue;
        shear.PrepareFrameSection(static_cast<short>(p), 0);
        shear.tensionFace = r.designMoment >= 0.0f ? 1 : 0;
        shear.SelectTensionSteel(static_cast<short>(p));
        double ast = 0.0;
        for (int j = 1; j <= shear.selectedLayerCount; ++j) ast += shear.tensionLayers.Get(j).steelArea;
        EXPECT_EQ(r.webWidth, shear.minWebWidth) << p;
        EXPECT_EQ(r.tensionSteelArea, static_cast<float>(ast)) << p;
        if (shear.flexuralResultA > 0.0f) EXPECT_EQ(r.effectiveDepth, shear.flexuralResultA) << p;
        ++checked;
    }
    shear.flexureItem = nullptr;
    EXPECT_GT(checked, 0);
}

}  // namespace beam_shear_recalculation_test
