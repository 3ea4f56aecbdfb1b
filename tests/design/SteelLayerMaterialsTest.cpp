// The bar layers of a design section from the shipped material tables of a
// frame made by File > New > Frame, and the mechanical resistance of a deck
// sheet from its formula.
#include <gtest/gtest.h>

#include <string>

#include "design/OutFramedes.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "tests/app/NewFrameCommand.h"
#include "tests/design/SectionTestSupport.h"

namespace steel_layer_materials_test {

class SteelLayerMaterials : public newframecommand::NewFrameCommandTest {
protected:
    SectionData* Section() {
        CFrameDoc* doc = NewFrameBy([](D& d) {
            d.SelectComboFromWindow(D::kSystem, 1);
            Type(d, D::kSpans, "3");
            d.OnEditChange(D::kSpans);
            TypeFrameDimensions(d);
        });
        if (!doc) return nullptr;
        s_ = doc->GetOutFramedes();
        auto* reinf = s_ ? dynamic_cast<InReinfDataSet*>(s_->GetDataSet(13, 0)) : nullptr;
        if (!reinf) return nullptr;
        barType_ = reinf->generalReinf.Get(0).materialRow;
        s_->reinforcementMaterialFactor = 1.0f;
        s_->phiFlexure = 0.8f;
        s_->phiShear = 0.7f;
        return s_;
    }
    SectionData* s_ = nullptr;
    short barType_ = 0;
};

// Layer 10 of arrays of 10 grows both to 20 before it is written; the layer
// takes its name, its size's inertia and a modulus factor of 1.
TEST_F(SteelLayerMaterials, ALayerAtTheEndGrowsTheArrays) {
    ASSERT_NE(Section(), nullptr);
    s_->layers.Create(SectionLayer{}, 10);
    s_->workingLayers.Create(SectionLayer{}, 10);
    s_->layerCount = 10;
    s_->layers.At(10).modulusFactor = 3.0f;
    s_->layers.At(10).lateralPosition = 500.0f;
    s_->SetBarLayerMaterial(4, 2, barType_, 1, 10);
    EXPECT_EQ(s_->layers.GetExtent(0), 20);
    EXPECT_EQ(s_->workingLayers.GetExtent(0), 20);
    const SectionLayer& l = s_->layers.At(10);
    EXPECT_GT(l.barDiameter, 0.0f);
    EXPECT_GT(l.barArea, 0.0f);
    EXPECT_GT(l.yieldStrength, 0.0f);
    EXPECT_EQ(l.modulusFactor, 1.0f);
    EXPECT_EQ(l.lateralPosition, 0.0f);
    EXPECT_EQ(l.layerTag, 4);
    EXPECT_EQ(l.barIndex, 2);
    EXPECT_FALSE(std::string(l.name.c_str()).empty());
    EXPECT_EQ(l.materialFactor, 1.0f);  // the shipped type gives no factor of its own
}

// t 1.0 and 0.75 with 4 rib spaces: k = (1.2 - 0.4) 0.85 = 0.68.
TEST(DeckResistance, TheFormulaValuesReplaceMinusOneAndMinusTwo) {
    sectiontest::EngineSection s;
    s.concreteStrength = 32.0f;
    const struct {
        float thickness, entry, expected;
    } cases[] = {{1.0f, -1.0f, 258.4f}, {1.0f, -2.0f, 317.3f}, {0.75f, -1.0f, 199.5f}, {0.75f, -2.0f, 249.9f},
                 {1.0f, 5.0f, 5.0f},    {0.75f, 0.0f, 0.0f}};
    for (const auto& c : cases) {
        float r = c.entry;
        s.CalcDeckMechanicalResistance(c.thickness, 4.0f, &r);
        EXPECT_NEAR(r, c.expected, 0.05) << c.thickness << " " << c.entry;
    }
}

}  // namespace steel_layer_materials_test
