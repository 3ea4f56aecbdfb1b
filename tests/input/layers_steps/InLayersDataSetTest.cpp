// The layer builder: the generated layers follow the slab, beams and drop
// panels; user layers keep their places next to them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <cstdlib>
#include <memory>
#include "tests/document/FrameTestSupport.h"
#include "tests/model/FrameModelSupport.h"

using modeltest::Frame;

namespace layer_builder_test {

using LayerBuilder = frametest::FrameFixture;

std::string Name(InLayersDataSet& l, int slot) { return l.layerDescription.Get(slot).c_str(); }

// The slots of the generated parts 1 to 6.
std::vector<short> Parts(InLayersDataSet& l) {
    std::vector<short> out;
    for (int p = 1; p <= 6; ++p) out.push_back(l.partLayer.Get(p));
    return out;
}

std::vector<float> Kinds(InLayersDataSet& l, int strip) {
    std::vector<float> out;
    for (int k = 0; k <= l.lastLayer; ++k) out.push_back(l.layerKind.Get(strip, k));
    return out;
}

TEST_F(LayerBuilder, FlatPlateHasTheSlabPanelAndItsCompanion) {
    Frame f;
    f.Rebuild();
    InLayersDataSet& l = *f.layers();
    EXPECT_EQ(l.lastLayer, 4);
    EXPECT_EQ(Parts(l), (std::vector<short>{-1, 3, -1, -1, -1, -1}));
    EXPECT_EQ(Kinds(l, 1), (std::vector<float>{2, 2, 2, 0, 0}));
    EXPECT_EQ(Name(l, 3), "Slab Panel");
    EXPECT_EQ(Name(l, 4), "Design Slab Width");
    EXPECT_EQ(std::string(l.layerTitle.Get(4).c_str()), "4");
    // The input model gives the generated layers the section it finds at
    // the frame's first point: the slab panel's top at 0, its widths.
    EXPECT_FLOAT_EQ(l.layerDims.Get(3, 1), 0.0f);
    for (int c = 2; c <= 5; ++c) EXPECT_GT(l.layerDims.Get(3, c), 0.0f);

    // The companion's name follows the general data.
    struct Case {
        short strips, widthType, member;
        const char* name;
    };
    for (const Case& c : {Case{1, 1, 0, "Soffit of Slab"}, Case{1, 0, 1, "Effective Beam Flange"},
                          Case{2, 0, 0, "Column Strip Width"}, Case{-2, 0, 0, "Column Strip Width"}}) {
        SCOPED_TRACE(c.name);
        f.general()->numOfStrips = c.strips;
        f.general()->stripWidthType = c.widthType;
        f.general()->memberType = c.member;
        l.RebuildLayers();
        EXPECT_EQ(Name(l, 4), c.name);
        EXPECT_EQ(l.layerKind.GetExtent(0), std::abs(c.strips) + 1);
    }
    // With a column and a middle strip the slab lies in both.
    EXPECT_EQ(Kinds(l, 2), (std::vector<float>{-1, -1, -1, 0, 0}));
}

TEST_F(LayerBuilder, BeamsAndDropsTakeTheSlotsBelowTheSlab) {
    struct Case {
        const char* what;
        void (*set)(Frame&);
        std::vector<short> parts;
        short last;
    };
    const Case cases[] = {
        {"downturn beam", [](Frame& f) { f.SetBeam(2, 500.0f, 400.0f, 400.0f); }, {-1, 3, -1, 5, -1, -1}, 5},
        {"beam within 0.1 of the slab", [](Frame& f) { f.SetBeam(2, 200.1f, 400.0f, 400.0f); },
         {-1, 3, -1, -1, -1, -1}, 4},
        {"upturn and downturn",
         [](Frame& f) {
             f.SetBeam(1, -300.0f, 400.0f, 400.0f);
             f.SetBeam(3, 500.0f, 400.0f, 400.0f);
         },
         {2, 3, -1, 5, -1, -1}, 5},
        {"drops under the slab and under a beam",
         [](Frame& f) {
             for (int s = 1; s <= 3; ++s) f.SetBeam(s, 200.0f, 3000.0f, 3000.0f);
             f.SetDrop(2, 400.0f, 1000.0f, 1000.0f);  // narrower than the beam
             f.SetDrop(3, 400.0f, 1000.0f, 2000.0f);  // wider
         },
         {-1, 3, 5, -1, 6, -1}, 6},
        {"all three below",
         [](Frame& f) {
             f.SetBeam(1, 600.0f, 3000.0f, 3000.0f);
             f.SetDrop(2, 700.0f, 1000.0f, 1000.0f);
             f.SetDrop(4, 400.0f, 1000.0f, 2000.0f);
         },
         {-1, 3, 5, 6, 7, -1}, 7},
        {"drop as deep as the slab", [](Frame& f) { f.SetDrop(2, 200.0f, 1000.0f); }, {-1, 3, -1, -1, -1, -1}, 4},
        {"drop 0.1 long to the left",
         [](Frame& f) {
             f.SetDrop(4, 400.0f, 0.0f);
             f.drops()->lengthLeftTop.At(4) = 0.1f;
         },
         {-1, 3, -1, -1, -1, -1}, 4},
        {"no slab, no beam", [](Frame& f) { for (int s = 1; s <= 3; ++s) f.spans()->slabDepth.At(s) = 0.0f; },
         {-1, -1, -1, -1, -1, -1}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Frame f;
        c.set(f);
        f.Rebuild();
        InLayersDataSet& l = *f.layers();
        EXPECT_EQ(Parts(l), c.parts);
        EXPECT_EQ(l.lastLayer, c.last);
        for (int p = 1; p <= 5; ++p) {
            const short slot = l.partLayer.Get(p);
            if (slot < 0) continue;
            EXPECT_EQ(l.layerKind.Get(1, slot), 0.0f) << p;
            const char* names[] = {"", "Upturn Beam", "Slab Panel", "Drop Panel under Slab", "Downturn Beam",
                                   "Drop Panel under Beam"};
            EXPECT_EQ(Name(l, slot), names[p]);
        }
        // Without layers the models are not built.
        EXPECT_EQ(f.model()->pointCount == 0, c.last < 0);
    }
}

TEST_F(LayerBuilder, MiddleStripDropOnlyWhereItReachesPastATenth) {
    for (float width : {1600.0f, 1700.0f}) {
        SCOPED_TRACE(width);
        Frame f;
        f.general()->numOfStrips = 2;
        f.general()->stripWidthType = 0;
        for (int s = 1; s <= 3; ++s)
            for (int k = 1; k <= 2; ++k) f.spans()->middleStripWidth.At(s, k) = 3000.0f;
        // 2 x width against a column strip of 3000: past 300 into the middle
        // strip from 1700.
        f.SetDrop(2, 400.0f, 1000.0f, width);
        f.Rebuild();
        InLayersDataSet& l = *f.layers();
        const bool middle = width > 1650.0f;
        EXPECT_EQ(l.partLayer.Get(6), middle ? 5 : -1);
        EXPECT_EQ(l.layerKind.Get(2, 5), middle ? 0.0f : -1.0f);
        EXPECT_EQ(l.partLayer.Get(3), 5);
    }
}

TEST_F(LayerBuilder, UserLayersKeepTheirOrderNextToTheGeneratedOnes) {
    Frame f;
    f.Rebuild();
    InLayersDataSet& l = *f.layers();
    // Three user layers above the slab and one below it.
    l.lastLayer = 5;
    l.layerKind.Resize(2, 6);
    l.layerDescription.Resize(6);
    l.layerDims.Resize(6, 6);
    const char* names[] = {"A", "B", "C"};
    for (int k = 0; k < 3; ++k) {
        l.layerKind.At(1, k) = 1.0f;
        l.layerDescription.At(k) = CStr(names[k]);
        l.layerDims.At(k, 1) = -100.0f * (3 - k);
    }
    l.layerKind.At(1, 5) = 1.0f;
    l.layerDescription.At(5) = CStr("D");
    l.layerDims.At(5, 1) = 600.0f;
    l.layerDims.At(5, 4) = 250.0f;

    // A new upturn beam leaves room for two of them above it; the one
    // farthest from the slab is dropped.
    f.SetBeam(2, -300.0f, 400.0f, 400.0f);
    f.Rebuild();
    EXPECT_EQ(l.lastLayer, 5);
    EXPECT_EQ(Name(l, 0), "B");
    EXPECT_EQ(Name(l, 1), "C");
    EXPECT_EQ(Name(l, 2), "Upturn Beam");
    EXPECT_FLOAT_EQ(l.layerDims.Get(1, 1), -100.0f);
    EXPECT_EQ(Name(l, 5), "D");
    EXPECT_FLOAT_EQ(l.layerDims.Get(5, 1), 600.0f);
    EXPECT_FLOAT_EQ(l.layerDims.Get(5, 4), 250.0f);
    EXPECT_EQ(Kinds(l, 1), (std::vector<float>{1, 1, 0, 0, 0, 1}));

    // A drop panel takes slot 5; the layer below moves down one slot, and
    // back up when the drop panel goes.
    f.SetDrop(2, 400.0f, 1000.0f);
    f.Rebuild();
    EXPECT_EQ(l.lastLayer, 6);
    EXPECT_EQ(Name(l, 5), "Drop Panel under Slab");
    EXPECT_EQ(Name(l, 6), "D");
    f.SetDrop(2, 0.0f, 0.0f);
    f.Rebuild();
    EXPECT_EQ(l.lastLayer, 5);
    EXPECT_EQ(Name(l, 5), "D");
    EXPECT_EQ(l.layerKind.Get(1, 5), 1.0f);
    // The models build with the user layers as parts of the strip.
    EXPECT_EQ(f.model()->firstLayer.Get(1), 0);
    EXPECT_EQ(f.model()->lastLayer.Get(1), 5);
}

TEST_F(LayerBuilder, CopyKeepsTheStack) {
    Frame f;
    f.SetDrop(2, 400.0f, 1000.0f);
    f.Rebuild();
    InLayersDataSet& l = *f.layers();
    std::unique_ptr<CGridDataItem> copy(l.Clone(nullptr));
    auto* c = dynamic_cast<InLayersDataSet*>(copy.get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->lastLayer, 5);
    EXPECT_EQ(Parts(*c), Parts(l));
    EXPECT_EQ(Kinds(*c, 1), Kinds(l, 1));
    EXPECT_EQ(Name(*c, 5), "Drop Panel under Slab");

}

}  // namespace layer_builder_test
