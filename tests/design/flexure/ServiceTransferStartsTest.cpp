// The service and transfer checks of a whole post-tensioned frame as
// Calculate gives them, made by File > New > Frame with the shipped
// standard files: a one-way slab of three 8 m spans, 220 mm deep and 1 m
// wide, with one tendon. The cracked-section searches of a point start from the states
// its neighbour settled on; the answers they reach are the section's own:
//  - a second Calculate gives every number of the first again;
//  - each point checked again alone, with no neighbour to start from (the
//    points taken from the last to the first), settles on the same state
//    within the searches' tolerance: the moment of a trial within 1 % of
//    the working moment (or 0.25 kN m), so the strains and stresses within
//    about as much; the steel that crack control adds in rounds of 2 % of
//    the steel stress within one such round;
//  - the elastic face stresses of every point are P / A + M' / Z of its
//    uncracked transformed section (M' the frame's moment plus P times the
//    offset of the transformed centroid below the gross one), from the
//    area, second moment and centroid the check records, by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "design/OutFramedes.h"
#include "document/ErrorList.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/prestress/InPrestressDataSet.h"
#include "output/OutFrame.h"
#include "output/OutXLocation.h"
#include "output/SpanPointColumns.h"
#include "tests/app/NewFrameCommand.h"

namespace service_transfer_starts_test {

class ServiceTransferStarts : public newframecommand::NewFrameCommandTest {
protected:
    CFrameDoc* ThreeSpanSlab() {
        CFrameDoc* doc = NewFrameBy([](D& d) {
            d.SelectComboFromWindow(D::kSystem, 3);
            Type(d, D::kSpans, "3");
            d.OnEditChange(D::kSpans);
            d.CheckItem(D::kPrestressed, true);
            d.OnCommand(D::kPrestressed);
            Type(d, D::kSpanLength, "8000");
            Type(d, D::kSlabDepth, "220");
            if (d.IsItemEnabled(D::kPanelWidth)) Type(d, D::kPanelWidth, "1000");
            if (d.IsItemEnabled(D::kDesignWidth)) Type(d, D::kDesignWidth, "1000");
            if (d.IsItemEnabled(D::kHeightAbove)) Type(d, D::kHeightAbove, "3000");
            if (d.IsItemEnabled(D::kTendons)) Type(d, D::kTendons, "1");
        });
        if (!doc) return nullptr;
        InPrestressDataSet* prestress = doc->GetDataSets()->GetPrestressDataSet();
        if (prestress && prestress->tendonCount == 0) prestress->AddTendon(-1, 2, 3203, 0);
        return doc;
    }
    static std::string FirstError(CFrameDoc* doc) {
        return doc->GetOutputErrorList()->GetCount() > 0 ? doc->GetOutputErrorList()->GetAt(0)->GetText()
                                                         : std::string();
    }
};

// The numbers of a point's checks: both records' service, permanent and
// transfer values and the layer areas crack control leaves.
struct PointChecks {
    int point = 0;
    std::vector<float> stresses, strains, areas;
};

struct Named {
    const char* name;
    float value;
};

std::vector<Named> StressesOf(SectionResultRecord r) {
    return {{"service top", r.serviceTopStress()},
            {"service bottom", r.serviceBottomStress()},
            {"service cracked compression", r.serviceCrackedCompStress()},
            {"service steel stress change", r.serviceSteelStress()},
            {"permanent top", r.permanentGroup().values[2]},
            {"permanent bottom", r.permanentGroup().values[3]},
            {"permanent cracked compression", r.permanentGroup().values[4]},
            {"transfer top", r.transferTopStress()},
            {"transfer bottom", r.transferBottomStress()}};
}

std::vector<Named> StrainsOf(SectionResultRecord r) {
    return {{"service neutral axis", r.serviceNeutralAxisDepth()},
            {"service compression strain", static_cast<float>(r.serviceCompressionFaceStrain())},
            {"permanent neutral axis", r.permanentGroup().values[5]},
            {"transfer compression strain", static_cast<float>(r.transferCompressionFaceStrain())}};
}

std::vector<Named> AreasOf(SectionResultRecord r) {
    return {{"top area", r.topTotalArea()}, {"bottom area", r.bottomTotalArea()}};
}

std::vector<PointChecks> ChecksOf(const OutFramedes& item, const OutXLocation& xloc, int spans) {
    std::vector<PointChecks> all;
    for (int span = 1; span <= spans; ++span) {
        const int first = xloc.spanPoints.Get(span, spanpoints::kFirstDesignPoint);
        const int last = xloc.spanPoints.Get(span, spanpoints::kLastDesignPoint);
        for (int p = first; first > 0 && p <= last; ++p) {
            PointChecks c;
            c.point = p;
            for (int f = 0; f < 2; ++f) {
                SectionResultRecord r = item.results.Get(0, p, f);
                for (const Named& n : StressesOf(r)) c.stresses.push_back(n.value);
                for (const Named& n : StrainsOf(r)) c.strains.push_back(n.value);
                for (const Named& n : AreasOf(r)) c.areas.push_back(n.value);
            }
            all.push_back(c);
        }
    }
    return all;
}

TEST_F(ServiceTransferStarts, ASecondCalculateGivesEveryCheckAgain) {
    CFrameDoc* doc = ThreeSpanSlab();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->Calculate(true)) << FirstError(doc);
    const OutFramedes& item = *doc->GetOutFramedes();
    const OutXLocation& xloc = *doc->GetOutXLocation();
    const std::vector<PointChecks> first = ChecksOf(item, xloc, 3);
    ASSERT_GT(first.size(), 20u);
    ASSERT_TRUE(doc->Calculate(true)) << FirstError(doc);
    const std::vector<PointChecks> second = ChecksOf(item, xloc, 3);
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].stresses, second[i].stresses) << "point " << first[i].point;
        EXPECT_EQ(first[i].strains, second[i].strains) << "point " << first[i].point;
        EXPECT_EQ(first[i].areas, second[i].areas) << "point " << first[i].point;
    }
    doc->SetModifiedFlag(false);
}

// The design notes of every span (the clauses and limits the checks
// write, among them the steel stress-change limit crack control added
// steel for) are the same after a second Calculate: the texts kept from
// one point to the next are written afresh for a frame whose notes a new
// run cleared.
TEST_F(ServiceTransferStarts, ASecondCalculateWritesEveryNoteAgain) {
    CFrameDoc* doc = ThreeSpanSlab();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->Calculate(true)) << FirstError(doc);
    const OutFramedes& item = *doc->GetOutFramedes();
    auto notesOf = [&] {
        std::vector<std::string> notes;
        for (int strip = 0; strip < item.designNotes.GetExtent(0); ++strip)
            for (int span = 0; span < item.designNotes.GetExtent(1); ++span)
                for (int slot = 0; slot < item.designNotes.GetExtent(2); ++slot)
                    notes.emplace_back(item.designNotes.Get(strip, span, slot).c_str());
        return notes;
    };
    const std::vector<std::string> first = notesOf();
    int written = 0;
    for (const std::string& n : first) written += n.empty() ? 0 : 1;
    EXPECT_GT(written, 0);
    ASSERT_TRUE(doc->Calculate(true)) << FirstError(doc);
    EXPECT_EQ(notesOf(), first);
    doc->SetModifiedFlag(false);
}

TEST_F(ServiceTransferStarts, EachPointCheckedAloneSettlesOnTheSameState) {
    CFrameDoc* doc = ThreeSpanSlab();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->Calculate(true)) << FirstError(doc);
    OutFramedes& item = *doc->GetOutFramedes();
    const OutXLocation& xloc = *doc->GetOutXLocation();
    ASSERT_TRUE(item.IsCalculated());
    const std::vector<PointChecks> run = ChecksOf(item, xloc, 3);
    ASSERT_GT(run.size(), 20u);
    std::vector<int> spanOf(run.back().point + 1, 0);
    for (int span = 1; span <= 3; ++span)
        for (int p = xloc.spanPoints.Get(span, spanpoints::kFirstDesignPoint);
             p > 0 && p <= xloc.spanPoints.Get(span, spanpoints::kLastDesignPoint); ++p)
            spanOf[p] = span;

    // Every point again, from the last to the first, as the design of a
    // point takes it: its section, its ultimate design, then the checks.
    int cracked = 0;
    for (auto it = run.rbegin(); it != run.rend(); ++it) {
        const short location = static_cast<short>(it->point), strip = 1;
        const short span = static_cast<short>(spanOf[location]);
        item.locationX = xloc.points.Get(location, 0);
        item.designCase = 0;
        item.BuildConcreteSectionAtLocation(location, strip, 0);
        const OutSectdes::PointInputHold held(&item);
        item.CalcGrossSectionProperties();
        item.SetUltimateStrain();
        item.SetDuctilityLimits(span, 0);
        item.CalcSectionWidths(strip, location);
        item.FillDesignActions(strip, location);
        item.ShiftDesignMoment(1, 0, span, location, strip);
        item.ShiftDesignMoment(2, 1, span, location, strip);
        item.OrderDesignActions();
        item.designStage = 0;
        ASSERT_TRUE(item.DesignUltimateAtPoint(0, span, location, strip, item.firstAction, item.secondAction));
        item.AddShrinkageTemperatureSteel(strip, location);
        item.CheckServiceAndTransferAtPoint(location, strip, span);

        for (int f = 0; f < 2; ++f) {
            SectionResultRecord r = item.results.Get(0, location, f);
            if (r.serviceNeutralAxisDepth() < item.sectionDepth) ++cracked;
            const int base = f * 9;
            const std::vector<Named> stresses = StressesOf(r);
            for (size_t k = 0; k < stresses.size(); ++k) {
                const float was = it->stresses[base + k];
                // 1 % of the stress, or 0.02 MPa where it is near zero.
                EXPECT_NEAR(stresses[k].value, was, std::max(0.01f * std::fabs(was), 0.02f))
                    << stresses[k].name << " at point " << location << " record " << f;
            }
            const std::vector<Named> strains = StrainsOf(r);
            for (size_t k = 0; k < strains.size(); ++k) {
                const float was = it->strains[f * 4 + k];
                EXPECT_NEAR(strains[k].value, was, 0.02f * std::fabs(was) + 1e-7f)
                    << strains[k].name << " at point " << location << " record " << f;
            }
            const std::vector<Named> areas = AreasOf(r);
            for (size_t k = 0; k < areas.size(); ++k) {
                const float was = it->areas[f * 2 + k];
                EXPECT_NEAR(areas[k].value, was, 0.02f * was + 1.0f)
                    << areas[k].name << " at point " << location << " record " << f;
            }
        }
    }
    EXPECT_GT(cracked, 0);  // some points are analysed cracked
    doc->SetModifiedFlag(false);
}

// The elastic face stresses of every point, by hand from the section the
// check records: P the frame's axial force on the gross centroid (the
// tendon's force at service, N), A and I the transformed section's area
// and second moment, yt its centroid below the top face found from the
// recorded P / A and the top and bottom stresses' difference:
//   s_top - s_bottom = M' h / I,  M' = M + P (yt - h / 2),
//   s_top = P / A + M' yt / I.
// Two equations give yt and then each face: the test holds the stored top
// stress to the value the bottom one and the section's own numbers give.
TEST_F(ServiceTransferStarts, TheElasticFaceStressesAreThoseOfTheTransformedSection) {
    CFrameDoc* doc = ThreeSpanSlab();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->Calculate(true)) << FirstError(doc);
    const OutFramedes& item = *doc->GetOutFramedes();
    const OutFrame& frame = *doc->GetOutFrame();
    const OutXLocation& xloc = *doc->GetOutXLocation();
    const double h = 220.0;
    int checked = 0;
    for (const PointChecks& c : ChecksOf(item, xloc, 3)) {
        SectionResultRecord r = item.results.Get(0, c.point, 0);
        const double area = r.serviceSectionArea(), inertia = r.serviceGrossSecondMoment();
        const double pa = r.serviceAxialStress();
        const double m = 1.0e6 * frame.servicePointEnvelope.Get(0, c.point, 0).moment;
        if (area <= 0.0 || inertia <= 0.0 || std::fabs(m) < 1.0e6) continue;
        if (std::fabs(r.serviceMoment() * 1.0e6 - m) > 0.001 * std::fabs(m)) continue;  // the other envelope's
        const double p = pa * area;
        // The section is uncracked where both faces' stresses lie above
        // the cracking limit; the elastic stresses are recorded either way.
        const double top = r.serviceTopStress(), bottom = r.serviceBottomStress();
        // In sagging the top is the compression face: s_top - s_bottom =
        // (M + P (yt - h / 2)) h / I and s_top = P / A + (M + P (yt - h/2)) yt / I.
        const double sign = m > 0.0 ? 1.0 : -1.0;
        const double mAbs = std::fabs(m);
        // Compression face c (depth yc from it to the centroid).
        const double sc = sign > 0.0 ? top : bottom, st = sign > 0.0 ? bottom : top;
        const double mPrime = (sc - st) * inertia / h;          // M'
        const double yc = (mPrime - mAbs) / p + h / 2.0;        // from M' = M + P (yc - h / 2)
        const double handCompression = pa + mPrime * yc / inertia;
        EXPECT_NEAR(sc, handCompression, 0.005 * std::fabs(handCompression) + 0.005) << "point " << c.point;
        // The transformed centroid lies within a few millimetres of the
        // gross one (the tendon and bars are a small part of the section).
        EXPECT_NEAR(yc, h / 2.0, 10.0) << "point " << c.point;
        ++checked;
    }
    EXPECT_GT(checked, 10);
    doc->SetModifiedFlag(false);
}

}  // namespace service_transfer_starts_test
