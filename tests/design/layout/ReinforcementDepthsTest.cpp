// The depth, size and type of each face's design bars the layout records
// at every calculation point of a frame made by File > New > Frame whose
// design zones differ along the strip: each point takes the cover and the
// preferred bar of the zone that holds it, whatever location the layout's
// pass before left the section at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "design/OutDetrebar.h"
#include "design/OutFramedes.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "output/OutXLocation.h"
#include "tests/app/NewFrameCommand.h"

namespace reinforcement_depths_test {

// The Design Zones pages' grids (118 top, 119 bottom), their "Preferred
// Bar Size" column and the "Add support pattern" choice of local zones.
constexpr int kTopZoneGrid = 118;
constexpr int kPreferredBarField = 11;
constexpr int kLocalSupportPattern = 1094;
// The bar table's rows of the shipped AS/NZS 4671 bars.
constexpr short kN10 = 0, kN16 = 2;

class ReinforcementDepths : public newframecommand::NewFrameCommandTest {
protected:
    void TearDown() override {
        if (doc_) doc_->SetModifiedFlag(false);
        NewFrameCommandTest::TearDown();
    }
    InReinfDataSet& Reinf() { return *doc_->GetDataSets()->GetReinfDataSet(); }
    // A zone's preferred bar chosen on its Design Zones page: the cell
    // written, then the data set's reaction to the edit.
    void PreferBar(short face, short zone, short row) {
        InReinfDataSet& r = Reinf();
        r.currentStrip = 0;
        r.Layer(1, face, zone).barSize = row;
        EXPECT_TRUE(r.OnCellValueChanged(kPreferredBarField, zone - 1, 0, kTopZoneGrid + face, 0, nullptr));
    }
    // The zone of the face that holds x well inside its ends (0 where x is
    // within 1 mm of an end).
    short ZoneAt(short face, float x) {
        InReinfDataSet& r = Reinf();
        for (short z = 1; z <= r.GetLayerCount(1, face); ++z)
            if (r.GetLeftEndLocation(1, face, z) + 1.0f < x && x < r.GetRightEndLocation(1, face, z) - 1.0f) return z;
        return 0;
    }
    CFrameDoc* doc_ = nullptr;
};

}  // namespace reinforcement_depths_test

using namespace reinforcement_depths_test;

TEST_F(ReinforcementDepths, EachPointTakesTheCoverAndBarOfTheDesignZoneThatHoldsIt) {
    // File > New > Frame: a one-way slab of two 6000 spans on knife edges,
    // 200 deep, 1000 wide, 5 kPa live; AS 3600-2018, covers 20. On each
    // Design Zones page, "Add support pattern" of a local zone over the
    // interior support (column 2), 0.3 of the spans each side, cut into
    // the frame's one zone: three zones a face, the support zone between
    // two span zones. The top support zone has a 30 cover; the support
    // zones prefer N16, the span zones N10.
    doc_ = filenewframe::KnifeEdgeStrip(2, "6000", "200", "1000", "5", 24.0f);
    ASSERT_NE(doc_, nullptr);
    InReinfDataSet& r = Reinf();
    r.currentStrip = 0;
    for (short face = 0; face < 2; ++face)
        r.AddSupportPattern(kLocalSupportPattern, face, face, -1, 2, 2, 0.3f, 0.3f, face == 0 ? 30.0f : 20.0f);
    for (short face = 0; face < 2; ++face) {
        ASSERT_EQ(r.GetLayerCount(1, face), 3) << face;
        EXPECT_FLOAT_EQ(r.Layer(1, face, 2).leftCover, face == 0 ? 30.0f : 20.0f);
        EXPECT_FLOAT_EQ(r.Layer(1, face, 1).leftCover, 20.0f);
        for (short z = 1; z <= 3; ++z) PreferBar(face, z, z == 2 ? kN16 : kN10);
    }
    // The rows' bars: 10 and 16 mm (AS/NZS 4671).
    EXPECT_FLOAT_EQ(r.GetLayerBarDiameter(1, 0, 1), 10.0f);
    EXPECT_FLOAT_EQ(r.GetLayerBarDiameter(1, 0, 2), 16.0f);
    ASSERT_TRUE(doc_->GetOutXLocation()->CalculatePoints());
    ASSERT_TRUE(doc_->Calculate(true));

    // Hand depths below the top of the 200 slab to the centre of each
    // face's design bar (AS 3600-2018 cl. 8.1.2, d to the steel's centroid):
    //   top, span zones:      cover 20 + 10 / 2 = 25
    //   top, support zone:    cover 30 + 16 / 2 = 38
    //   bottom, span zones:   200 - (20 + 10 / 2) = 175
    //   bottom, support zone: 200 - (20 + 16 / 2) = 172
    const float depth[2][2] = {{25.0f, 38.0f}, {175.0f, 172.0f}};  // [face][support zone]
    const short size[2] = {kN10, kN16};
    const OutXLocation* xl = doc_->GetOutXLocation();
    OutDetrebar* layout = doc_->GetOutDetrebar();
    OutFramedes* design = doc_->GetOutFramedes();
    // The depths the design's bar records hold after Calculate (those of
    // the Detailed Reinforcement tables); then the records of the step run
    // again on the calculated frame, whose section the layout's last pass
    // left at another location, with the zone's size row.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "after Calculate" : "the step again");
        if (pass == 1) layout->FillReinforcementDepths();
        int seen[2][2] = {};
        for (int p = 1; p <= xl->pointCount; ++p)
            for (short face = 0; face < 2; ++face) {
                const float x = xl->points.Get(p, 0);
                const short zone = ZoneAt(face, x);
                if (zone == 0) continue;
                const int support = zone == 2 ? 1 : 0;
                ++seen[face][support];
                const FaceResultRecord& rec = design->faceResults.Get(0, p, face);
                EXPECT_FLOAT_EQ(rec.reinfDepth, depth[face][support]) << "point " << p << " x " << x << " face " << face;
                if (pass == 1) EXPECT_EQ(rec.sizeRow, size[support]) << "point " << p << " face " << face;
            }
        for (short face = 0; face < 2; ++face)
            for (int support = 0; support < 2; ++support) EXPECT_GT(seen[face][support], 0) << face << support;
    }
}

TEST_F(ReinforcementDepths, APointInAZoneOfTaperedCoverTakesTheCoverAtItsOwnX) {
    // The slab of the test above with its one top zone's cover running from
    // 20 at the frame's left end to 40 at its right end, the zone preferring
    // N10: every point of the zone has a cover of its own, so no point may
    // take the depth of the point before it.
    doc_ = filenewframe::KnifeEdgeStrip(2, "6000", "200", "1000", "5", 24.0f);
    ASSERT_NE(doc_, nullptr);
    InReinfDataSet& r = Reinf();
    ASSERT_EQ(r.GetLayerCount(1, 0), 1);
    PreferBar(0, 1, kN10);
    EXPECT_FLOAT_EQ(r.GetLayerBarDiameter(1, 0, 1), 10.0f);
    r.Layer(1, 0, 1).leftCover = 20.0f;
    r.Layer(1, 0, 1).rightCover = 40.0f;
    ASSERT_TRUE(doc_->GetOutXLocation()->CalculatePoints());
    ASSERT_TRUE(doc_->Calculate(true));

    // Hand depth below the top at x (AS 3600-2018 cl. 8.1.2, d to the
    // bar's centre): the cover between the zone's ends xL and xR,
    //   c(x) = 20 + (40 - 20) (x - xL) / (xR - xL),
    // plus half the 10 bar, e.g. 30 + 5 = 35 at the middle of the frame.
    const float xL = r.GetLeftEndLocation(1, 0, 1), xR = r.GetRightEndLocation(1, 0, 1);
    ASSERT_GT(xR - xL, 11000.0f);
    const OutXLocation* xl = doc_->GetOutXLocation();
    const OutFramedes* design = doc_->GetOutFramedes();
    int inZone = 0;
    for (int p = 1; p <= xl->pointCount; ++p) {
        const float x = xl->points.Get(p, 0);
        if (!(xL + 1.0f < x && x < xR - 1.0f)) continue;
        const float cover = 20.0f + 20.0f * (x - xL) / (xR - xL);
        const float depth = design->faceResults.Get(0, p, 0).reinfDepth;
        EXPECT_NEAR(depth, cover + 5.0f, 1e-3f) << "point " << p << " x " << x;
        ++inZone;
    }
    EXPECT_GT(inZone, 10);
}
