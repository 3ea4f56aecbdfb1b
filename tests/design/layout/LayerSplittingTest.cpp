// The split of a layout layer at the ends of the design zones of its face,
// on the flat plate of two spans of 8000 made by File > New > Frame: column
// lines at x = 0, 8000 and 16000, a slab of one depth (no change of its
// faces within the spans), the bottom design zones set by each test.
#include <gtest/gtest.h>

#include <vector>

#include "design/OutDetrebar.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "output/OutXLocation.h"
#include "tests/app/NewFrameCommand.h"

namespace layer_splitting_test {

constexpr short kBottom = 1;

// A design zone: frame x of its ends (from column line 1) and its covers.
struct Zone {
    float start, end, leftCover, rightCover;
};
// A piece of the split: frame x of its ends, staggers, bars, end
// development in tension.
struct Piece {
    float left, right, leftStagger, rightStagger;
    short bars;
    float leftDev, rightDev;
};

class LayerSplitting : public newframecommand::NewFrameCommandTest {
protected:
    void SetUp() override {
        NewFrameCommandTest::SetUp();
        doc_ = FrameOfSpans(1, 2);
        ASSERT_NE(doc_, nullptr);
        item_ = doc_->GetOutDetrebar();
        ASSERT_NE(item_, nullptr);
        reinf_ = doc_->GetDataSets()->GetReinfDataSet();
        ASSERT_NE(reinf_, nullptr);
        const InSpansDataSet& spans = *doc_->GetDataSets()->GetSpansDataSet();
        ASSERT_EQ(spans.spanPosition.Get(1, 1), 0.0f);
        ASSERT_EQ(spans.spanPosition.Get(2, 1), 8000.0f);
        ASSERT_EQ(spans.spanPosition.Get(3, 1), 16000.0f);
        generalBottomCover_ = doc_->GetDataSets()->GetGeneralDataSet()->bottomCover;
        savedCount_ = reinf_->GetLayerCount(1, kBottom);
    }
    void TearDown() override {
        if (reinf_) reinf_->layerCounts.At(1, kBottom) = savedCount_;
        if (doc_) doc_->SetModifiedFlag(false);
        NewFrameCommandTest::TearDown();
    }
    // The bottom design zones of strip 1, ends referred to column line 1.
    void SetZones(const std::vector<Zone>& zones) {
        reinf_->EnsureLayerCapacity(static_cast<int>(zones.size()) + 1);
        reinf_->layerCounts.At(1, kBottom) = static_cast<short>(zones.size());
        for (size_t i = 0; i < zones.size(); ++i) {
            ReinfLayer& z = reinf_->Layer(1, kBottom, static_cast<int>(i) + 1);
            z.leftRefColumn = z.rightRefColumn = 1;
            z.leftDistance = zones[i].start;
            z.rightDistance = zones[i].end;
            z.leftCover = zones[i].leftCover;
            z.rightCover = zones[i].rightCover;
        }
    }
    // Places one bottom layer of bars, ends as column line 1 plus x, as
    // the only layer of strip 1 and splits it.
    std::vector<Piece> Split(float left, float right, short bars, float leftStagger, float rightStagger) {
        item_->currentStrip = 1;
        item_->layoutLayers.Resize(0, 0);
        item_->layoutLayers.Resize(2, 3);
        item_->layoutLayerCount.At(0) = 1;
        ReinfLayer& L = item_->layoutLayers.At(0, 1);
        L.steelType = 0;
        L.leftRefColumn = L.rightRefColumn = 1;
        L.leftDistance = left;
        L.rightDistance = right;
        L.numberOfBars = bars;
        L.leftStagger = leftStagger;
        L.rightStagger = rightStagger;
        L.leftDevTension = L.rightDevTension = 40.0f;
        L.leftDevCompression = L.rightDevCompression = 30.0f;
        item_->FinishLayoutLayer(kBottom);
        std::vector<Piece> out;
        for (int i = 1; i <= item_->layoutLayerCount.Get(0); ++i) {
            const ReinfLayer& P = item_->layoutLayers.Get(0, i);
            EXPECT_EQ(P.leftRefColumn, 1);
            EXPECT_EQ(P.rightRefColumn, 1);
            EXPECT_EQ(P.kind, 6) << "the layout's bottom layers are kind 6";
            out.push_back({P.leftDistance, P.rightDistance, P.leftStagger, P.rightStagger, P.numberOfBars,
                           P.leftDevTension, P.rightDevTension});
            EXPECT_EQ(P.leftDevCompression == 100.0f, P.leftDevTension == 100.0f);
            EXPECT_EQ(P.rightDevCompression == 100.0f, P.rightDevTension == 100.0f);
        }
        return out;
    }
    CFrameDoc* doc_ = nullptr;
    OutDetrebar* item_ = nullptr;
    InReinfDataSet* reinf_ = nullptr;
    float generalBottomCover_ = 0.0f;
    short savedCount_ = 0;
};

TEST_F(LayerSplitting, PiecesAtZoneEndsWithTheirStaggersBarsAndDevelopment) {
    struct Case {
        const char* what;
        std::vector<Zone> zones;
        float left, right;
        short bars;
        float sL, sR;
        std::vector<Piece> pieces;
    };
    const Case cases[] = {
        // One zone over the frame: one piece, the layer as it was.
        {"one zone", {{0, 16000, 30, 30}}, 1000, 7000, 7, 500, 500, {{1000, 7000, 500, 500, 7, 40, 40}}},
        // Zones meeting at 8000: two pieces joined at 8000, both 100 %
        // developed there. Left stagger zone 2000..3000, right 11000..12000:
        // the first piece (2000..8000) ends before the right stagger zone
        // (11000 >= 8000): left stagger 3000 - 2000 = 1000, right 0; the
        // second (8000..12000) starts after the left one: left 0, right
        // 12000 - 11000 = 1000.
        {"two zones",
         {{0, 8000, 30, 30}, {8000, 16000, 40, 40}},
         2000,
         12000,
         7,
         1000,
         1000,
         {{2000, 8000, 1000, 0, 7, 40, 100}, {8000, 12000, 0, 1000, 7, 100, 40}}},
        // A zone end at 2500, inside the left stagger zone 2000..3000: the
        // piece 2000..2500 carries the alternate bars only, 7 x 0.5 = 3.5
        // -> 4, no staggers; the piece 2500..12000 reaches into both stagger
        // zones: left 3000 - 2500 = 500, right 12000 - 11000 = 1000.
        {"inside the left stagger",
         {{0, 2500, 30, 30}, {2500, 16000, 30, 30}},
         2000,
         12000,
         7,
         1000,
         1000,
         {{2000, 2500, 0, 0, 4, 40, 100}, {2500, 12000, 500, 1000, 7, 100, 40}}},
        // The mirror: a zone end at 11500 inside the right stagger zone
        // 11000..12000: the piece 11500..12000 holds 4 of the 7 bars.
        {"inside the right stagger",
         {{0, 11500, 30, 30}, {11500, 16000, 30, 30}},
         2000,
         12000,
         7,
         1000,
         1000,
         {{2000, 11500, 1000, 500, 7, 40, 100}, {11500, 12000, 0, 0, 4, 100, 40}}},
        // Three zones, the layer over the middle one and into both others:
        // three pieces, inner ends 100 %.
        {"three zones",
         {{0, 4000, 30, 30}, {4000, 12000, 30, 30}, {12000, 16000, 30, 30}},
         3000,
         13000,
         5,
         0,
         0,
         {{3000, 4000, 0, 0, 5, 40, 100}, {4000, 12000, 0, 0, 5, 100, 100}, {12000, 13000, 0, 0, 5, 100, 40}}},
        // A zone end 0.005 past the layer's right end (8000.005 against
        // 8000, within 0.01): the layer's own end, one piece and no sliver.
        {"zone end at the layer end",
         {{0, 8000.005f, 30, 30}, {8000.005f, 16000, 30, 30}},
         1000,
         8000,
         6,
         0,
         0,
         {{1000, 8000, 0, 0, 6, 40, 40}}},
    };
    for (const Case& c : cases) {
        SetZones(c.zones);
        const std::vector<Piece> got = Split(c.left, c.right, c.bars, c.sL, c.sR);
        ASSERT_EQ(got.size(), c.pieces.size()) << c.what;
        for (size_t i = 0; i < got.size(); ++i) {
            const Piece& e = c.pieces[i];
            EXPECT_FLOAT_EQ(got[i].left, e.left) << c.what << " piece " << i + 1;
            EXPECT_FLOAT_EQ(got[i].right, e.right) << c.what << " piece " << i + 1;
            EXPECT_FLOAT_EQ(got[i].leftStagger, e.leftStagger) << c.what << " piece " << i + 1;
            EXPECT_FLOAT_EQ(got[i].rightStagger, e.rightStagger) << c.what << " piece " << i + 1;
            EXPECT_EQ(got[i].bars, e.bars) << c.what << " piece " << i + 1;
            EXPECT_FLOAT_EQ(got[i].leftDev, e.leftDev) << c.what << " piece " << i + 1;
            EXPECT_FLOAT_EQ(got[i].rightDev, e.rightDev) << c.what << " piece " << i + 1;
        }
    }
}

TEST_F(LayerSplitting, EachPieceTakesTheCoverOfItsZoneAtItsEnds) {
    // Zone 1 (0..8000) from cover 30 to 50, zone 2 (8000..16000) 60 to 40.
    // The layer 2000..12000 splits at 8000: piece 1 covers 30 + 2000/8000 x
    // 20 = 35 and, at the end of zone 1, 50; piece 2 at the start of zone 2
    // 60 and at 12000 60 - 4000/8000 x 20 = 50.
    SetZones({{0, 8000, 30, 50}, {8000, 16000, 60, 40}});
    Split(2000, 12000, 5, 0, 0);
    ASSERT_EQ(item_->layoutLayerCount.Get(0), 2);
    const ReinfLayer& a = item_->layoutLayers.Get(0, 1);
    const ReinfLayer& b = item_->layoutLayers.Get(0, 2);
    EXPECT_NEAR(a.leftCover, 35.0f, 1e-3f);
    EXPECT_NEAR(a.rightCover, 50.0f, 1e-3f);
    EXPECT_NEAR(b.leftCover, 60.0f, 1e-3f);
    EXPECT_NEAR(b.rightCover, 50.0f, 1e-3f);
}

TEST_F(LayerSplitting, ALayerOfAMillimetreOrLessIsLeftAlone) {
    SetZones({{0, 8000, 30, 30}, {8000, 16000, 40, 40}});
    const std::vector<Piece> got = Split(7999.5f, 8000.5f, 3, 0, 0);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_FLOAT_EQ(got[0].left, 7999.5f);
    EXPECT_FLOAT_EQ(got[0].right, 8000.5f);
    EXPECT_FLOAT_EQ(got[0].leftDev, 40.0f);
    EXPECT_FLOAT_EQ(got[0].rightDev, 40.0f);
    EXPECT_FLOAT_EQ(item_->layoutLayers.Get(0, 1).leftCover, 0.0f) << "covers not recomputed";
}

TEST_F(LayerSplitting, WithoutDesignZonesTheLayerStaysOnePiece) {
    // No zone on the face and no face change: the layer itself, covered at
    // the general bottom cover less half the bar (0 when that is below 0).
    SetZones({});
    const std::vector<Piece> got = Split(1000, 9000, 5, 300, 300);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_FLOAT_EQ(got[0].left, 1000.0f);
    EXPECT_FLOAT_EQ(got[0].right, 9000.0f);
    EXPECT_FLOAT_EQ(got[0].leftStagger, 300.0f);
    EXPECT_FLOAT_EQ(got[0].rightStagger, 300.0f);
    const ReinfLayer& L = item_->layoutLayers.Get(0, 1);
    const float db = item_->ReadMaterialCell(27, 141, 1, L.barSize, L.materialRow);
    EXPECT_FLOAT_EQ(L.leftCover, std::max(0.0f, generalBottomCover_ - 0.5f * db));
}

TEST_F(LayerSplitting, TheZoneAtAPositionWithinTheToleranceOfItsEnds) {
    // Zones 0..500, 500..5000, 5000..10000. The tolerance of an end is
    // 0.01 mm below 1000 mm, 1e-5 of the position above: at 5000 the band
    // is 4999.95..5000.05, at 500 it is 499.99..500.01.
    SetZones({{0, 500, 20, 20}, {500, 5000, 30, 30}, {5000, 10000, 40, 40}});
    struct Case {
        float x;
        int endKind;
        short zone;
        float cover;
    };
    const Case cases[] = {
        {5000.04f, 2, 3, 40},  // within the band of zone 3's start
        {5000.04f, 1, 2, 30},  // within the band of zone 2's end
        {500.02f, 1, 2, 30},   // 0.02 past 500 is past zone 1's end: zone 2 holds it
        {500.005f, 1, 1, 20},  // within 0.01 of zone 1's end
        {2000.0f, 0, 2, 30},   // inside zone 2
        {10000.05f, 1, 3, 40},  // the last zone's end, within its band
    };
    for (const Case& c : cases) {
        item_->locationX = c.x;
        float cover = -1.0f;
        EXPECT_EQ(item_->GetZoneCoverAt(3, 1, 1, kBottom, &cover, c.endKind, 0.0f), c.zone) << c.x;
        EXPECT_NEAR(cover, std::max(c.cover, generalBottomCover_), 1e-3f) << c.x;
    }
    // Past every zone: lastZone + 1 and the general cover less half a 16
    // bar (0 when negative); with no zone asked for, firstZone.
    item_->locationX = 12000.0f;
    float cover = -1.0f;
    EXPECT_EQ(item_->GetZoneCoverAt(3, 1, 1, kBottom, &cover, 0, 16.0f), 4);
    EXPECT_FLOAT_EQ(cover, std::max(0.0f, generalBottomCover_ - 8.0f));
    EXPECT_EQ(item_->GetZoneCoverAt(0, 1, 1, kBottom, &cover, 0, 16.0f), 1);
}

// A flat slab of two spans of 8000 with a drop panel 2400 long over the
// interior column only (x = 8000): the slab's bottom face steps down at
// 8000 - 1200 = 6800 and back up at 8000 + 1200 = 9200.
class LayerSplittingAtDrops : public newframecommand::NewFrameCommandTest {
protected:
    void TearDown() override {
        if (doc_) doc_->SetModifiedFlag(false);
        NewFrameCommandTest::TearDown();
    }
    CFrameDoc* doc_ = nullptr;
};

TEST_F(LayerSplittingAtDrops, ABottomLayerSplitsWhereTheDropPanelStepsItsFace) {
    doc_ = FrameOfSpans(2, 2, [](D& d) {
        if (d.IsItemEnabled(D::kDropsAtEdge)) d.CheckItem(D::kDropsAtEdge, false);
        Type(d, D::kDropDepth, "400");
        Type(d, D::kDropWidth, "2400");
        Type(d, D::kDropLength, "2400");
    });
    ASSERT_NE(doc_, nullptr);
    doc_->GetOutXLocation()->CalculatePoints();
    OutDetrebar* item = doc_->GetOutDetrebar();
    InReinfDataSet* reinf = doc_->GetDataSets()->GetReinfDataSet();
    ASSERT_TRUE(item && reinf);
    // One bottom design zone over the frame, cover 30.
    reinf->EnsureLayerCapacity(2);
    const short saved = reinf->GetLayerCount(1, kBottom);
    reinf->layerCounts.At(1, kBottom) = 1;
    ReinfLayer& z = reinf->Layer(1, kBottom, 1);
    z.leftRefColumn = z.rightRefColumn = 1;
    z.leftDistance = 0.0f;
    z.rightDistance = 16000.0f;
    z.leftCover = z.rightCover = 30.0f;
    item->currentStrip = 1;
    item->layoutLayers.Resize(0, 0);
    item->layoutLayers.Resize(2, 3);
    item->layoutLayerCount.At(0) = 1;
    ReinfLayer& L = item->layoutLayers.At(0, 1);
    L.leftRefColumn = L.rightRefColumn = 1;
    L.leftDistance = 2000.0f;
    L.rightDistance = 14000.0f;
    L.numberOfBars = 6;
    item->FinishLayoutLayer(kBottom);
    const float want[][2] = {{2000, 6800}, {6800, 9200}, {9200, 14000}};
    ASSERT_EQ(item->layoutLayerCount.Get(0), 3);
    for (int k = 0; k < 3; ++k) {
        const ReinfLayer& P = item->layoutLayers.Get(0, k + 1);
        EXPECT_NEAR(P.leftDistance, want[k][0], 0.5f) << k;
        EXPECT_NEAR(P.rightDistance, want[k][1], 0.5f) << k;
        EXPECT_EQ(P.numberOfBars, 6) << k;
        EXPECT_FLOAT_EQ(P.leftDevTension, k == 0 ? 0.0f : 100.0f) << k;
        EXPECT_FLOAT_EQ(P.rightDevTension, k == 2 ? 0.0f : 100.0f) << k;
    }
    reinf->layerCounts.At(1, kBottom) = saved;
}

}  // namespace layer_splitting_test
