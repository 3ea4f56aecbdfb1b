// The rounding of the layout's layer ends on the flat plate of two spans
// of 8000 made by File > New > Frame: column lines at x = 0, 8000 and
// 16000, no change of the slab's faces within the spans.
#include <gtest/gtest.h>

#include <vector>

#include "design/OutDetrebar.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "tests/app/NewFrameCommand.h"

namespace layer_end_rounding_test {

// A layer: kind 5 (top) or 6 (bottom) of the design, its ends as a column
// and a distance, its bars and bar area, its staggers.
struct Layer {
    int kind;
    short leftColumn;
    float left;
    short rightColumn;
    float right;
    short bars;
    float barArea;
    float leftStagger = 0.0f, rightStagger = 0.0f;
};
struct Ends {
    float left, right, leftStagger, rightStagger;
};

class LayerEndRounding : public newframecommand::NewFrameCommandTest {
protected:
    void SetUp() override {
        NewFrameCommandTest::SetUp();
        doc_ = FrameOfSpans(1, 2);
        ASSERT_NE(doc_, nullptr);
        item_ = doc_->GetOutDetrebar();
        ASSERT_NE(item_, nullptr);
        const InSpansDataSet& spans = *doc_->GetDataSets()->GetSpansDataSet();
        ASSERT_EQ(spans.spanPosition.Get(1, 1), 0.0f);
        ASSERT_EQ(spans.spanPosition.Get(2, 1), 8000.0f);
        ASSERT_EQ(spans.spanPosition.Get(3, 1), 16000.0f);
    }
    void TearDown() override {
        if (doc_) doc_->SetModifiedFlag(false);
        NewFrameCommandTest::TearDown();
    }
    std::vector<Ends> Round(const std::vector<Layer>& layers) {
        item_->currentStrip = 1;
        item_->layoutLayers.Resize(0, 0);
        item_->layoutLayers.Resize(2, static_cast<int>(layers.size()) + 2);
        item_->layoutLayerCount.At(0) = static_cast<short>(layers.size());
        for (size_t i = 0; i < layers.size(); ++i) {
            ReinfLayer& L = item_->layoutLayers.At(0, static_cast<int>(i) + 1);
            const Layer& c = layers[i];
            L.kind = c.kind;
            L.leftRefColumn = c.leftColumn;
            L.leftDistance = c.left;
            L.rightRefColumn = c.rightColumn;
            L.rightDistance = c.right;
            L.numberOfBars = c.bars;
            L.barValue = c.barArea;
            L.leftStagger = c.leftStagger;
            L.rightStagger = c.rightStagger;
        }
        item_->RoundLayerEnds();
        std::vector<Ends> out;
        for (size_t i = 0; i < layers.size(); ++i) {
            const ReinfLayer& L = item_->layoutLayers.Get(0, static_cast<int>(i) + 1);
            out.push_back({L.leftDistance, L.rightDistance, L.leftStagger, L.rightStagger});
        }
        return out;
    }
    CFrameDoc* doc_ = nullptr;
    OutDetrebar* item_ = nullptr;
};

TEST_F(LayerEndRounding, EndsGoToColumnLinesOrTheIncrementAndJointsIntoTheLighterLayer) {
    struct Case {
        const char* what;
        std::vector<Layer> layers;
        std::vector<Ends> ends;
    };
    const Case cases[] = {
        // Left end 1230 from line 1 moves left (lengthening) to 1200; right
        // end 5230 from line 2 (x = 13230) moves right to 5250. The stagger
        // 275 rounds down to 250; 0 stays 0.
        {"lone layer", {{6, 1, 1230, 2, 5230, 5, 201, 275, 0}}, {{1200, 5250, 250, 0}}},
        // 30 mm either side of a line: onto the line, even against the
        // direction of movement (7970 -> 8000 shortens the layer by 30).
        {"near lines", {{5, 2, -30, 3, -30, 5, 201}}, {{0, 0, 0, 0}}},
        // A joint at 4020 between 4 x 314 = 1256 and 3 x 314 = 942: it
        // moves into the lighter right layer, up to 4050; both keep it.
        {"joint", {{6, 1, 500, 1, 4020, 4, 314}, {6, 1, 4020, 2, -500, 3, 314}},
         {{500, 4050, 0, 0}, {4050, -500, 0, 0}}},
        // The same joint with the lighter layer visited first.
        {"joint, lighter first", {{6, 1, 4020, 2, -500, 3, 314}, {6, 1, 500, 1, 4020, 4, 314}},
         {{4050, -500, 0, 0}, {500, 4050, 0, 0}}},
        // Equal steel (942 each): into the layer visited first, the left
        // one, whose right end moves down to 4000.
        {"joint, equal steel", {{6, 1, 500, 1, 4020, 3, 314}, {6, 1, 4020, 2, -500, 3, 314}},
         {{500, 4000, 0, 0}, {4000, -500, 0, 0}}},
        // A top layer and a bottom layer meeting at 4020 are not joined:
        // each end lengthens its own layer (4000 and 4050).
        {"other face", {{5, 1, 500, 1, 4020, 4, 314}, {6, 1, 4020, 2, -500, 3, 314}},
         {{500, 4050, 0, 0}, {4000, -500, 0, 0}}},
    };
    for (const Case& c : cases) {
        const std::vector<Ends> got = Round(c.layers);
        ASSERT_EQ(got.size(), c.ends.size()) << c.what;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_FLOAT_EQ(got[i].left, c.ends[i].left) << c.what << " layer " << i + 1;
            EXPECT_FLOAT_EQ(got[i].right, c.ends[i].right) << c.what << " layer " << i + 1;
            EXPECT_FLOAT_EQ(got[i].leftStagger, c.ends[i].leftStagger) << c.what << " layer " << i + 1;
            EXPECT_FLOAT_EQ(got[i].rightStagger, c.ends[i].rightStagger) << c.what << " layer " << i + 1;
        }
    }
}

TEST_F(LayerEndRounding, TheCopiedInputLayersAreLeftAsTheUserGaveThem) {
    // One user-defined layer of the input: the layout's layer 1 is its
    // copy and stays at 1230; layer 2, the design's, rounds to 1200.
    auto* reinf = doc_->GetDataSets()->GetReinfDataSet();
    reinf->EnsureLayerCapacity(1);
    reinf->layerCounts.At(1, 2) = 1;
    const std::vector<Ends> got = Round({{6, 1, 1230, 2, 5230, 5, 201}, {6, 1, 1230, 2, 5230, 5, 201}});
    EXPECT_FLOAT_EQ(got[0].left, 1230.0f);
    EXPECT_FLOAT_EQ(got[0].right, 5230.0f);
    EXPECT_FLOAT_EQ(got[1].left, 1200.0f);
    EXPECT_FLOAT_EQ(got[1].right, 5250.0f);
    reinf->layerCounts.At(1, 2) = 0;
}

TEST(LayerEndIncrement, FiftyMillimetresOrTwoInches) {
    EXPECT_FLOAT_EQ(OutDetrebar::DetailingIncrement(0), 50.0f);
    EXPECT_FLOAT_EQ(OutDetrebar::DetailingIncrement(1), 50.0f);
    EXPECT_NEAR(OutDetrebar::DetailingIncrement(2), 50.8f, 1e-4f);  // 2 x 25.4
}

}  // namespace layer_end_rounding_test
