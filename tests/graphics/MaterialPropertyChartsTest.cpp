// The materials' stress-strain charts: the curve of a concrete grade and
// the force-strain curve of a strand size, point by point against the
// material laws worked by hand, their axes and their extents.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "defaults/concrete/InConcreteDataSet.h"
#include "defaults/items/DefStrand.h"
#include "graphics/MaterialPropertyCharts.h"
#include "graphics/PrintViewState.h"
#include "tests/defaults/items/ItemTestSupport.h"

namespace material_charts_test {

class MaterialCharts : public itemtest::ItemFixture {
protected:
    void SetUp() override {
        ItemFixture::SetUp();
        materials = std::make_unique<itemtest::DefaultsDoc>(232);
        concrete = dynamic_cast<InConcreteDataSet*>(materials->List().GetItem(26, 0));
        strands = dynamic_cast<DefStrand*>(materials->List().GetItem(31, 0));
        ASSERT_NE(concrete, nullptr);
        ASSERT_NE(strands, nullptr);
    }
    // Grade 0 of type 0: f'c 40, Ec 30 000, peak strain 0.002 and the
    // strain limit given.
    void SetGrade(float limit) {
        ConcretePropertySet& type = concrete->GetTypeRecord(0);
        if (type.characteristicStrength.GetExtent(0) < 1) type.InsertGrade(-1, 26, nullptr);
        type.characteristicStrength.At(0) = 40;
        type.designModulus.At(0) = 30000;
        type.strainAtPeakStress.At(0) = 0.002f;
        type.strainLimit.At(0) = limit;
    }
    // The y at the start of the segment that starts at x (NaN when none).
    static float YAt(const CChart2D& c, float x) {
        for (int i = 0; i < c.GetSegmentCount(); ++i)
            if (std::fabs(c.GetSegment(i).x1 - x) < 1e-7f) return c.GetSegment(i).y1;
        return std::nanf("");
    }

    HeadlessViewWindow window{800, 600};
    PrintViewState view{&window};
    std::unique_ptr<itemtest::DefaultsDoc> materials;
    InConcreteDataSet* concrete = nullptr;
    DefStrand* strands = nullptr;
};

TEST_F(MaterialCharts, TheConcreteCurveFollowsTheParabolicLawUpToTheStrainLimit) {
    SetGrade(0.0035f);
    std::unique_ptr<CSteelPropChart> chart(
        materialcharts::BuildConcreteCurve(&view, concrete, 0, 0, "Concrete Stress-Strain Curve"));
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->GetKind(), 28);
    EXPECT_EQ(chart->GetHeaderText(), "Concrete Stress-Strain Curve");
    // EN 1992-1-1 cl. 3.1.5 (3.14): sigma = f (k eta - eta^2) / (1 + (k - 2)
    // eta), eta = eps / eps_c1, k = 1.05 Ec eps_c1 / f = 1.05 x 30 000 x
    // 0.002 / 40 = 1.575; beyond the peak the table holds f.
    struct Case {
        float strain, stress;
    };
    const std::vector<Case> cases = {
        {0.0f, 0.0f},
        // eta 0.25: 40 (0.39375 - 0.0625) / (1 - 0.10625) = 14.8252
        {0.0005f, 14.8252f},
        // eta 0.5: 40 (0.7875 - 0.25) / (1 - 0.2125) = 27.3016
        {0.001f, 27.3016f},
        // eta 0.75: 40 (1.18125 - 0.5625) / (1 - 0.31875) = 36.3303
        {0.0015f, 36.3303f},
        // eta 1: 40 x 0.575 / 0.575 = 40, the peak
        {0.002f, 40.0f},
        {0.003f, 40.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(YAt(*chart, c.strain), c.stress, 0.002f) << c.strain;
    // Points every 0.0001 from 0 to 0.0035: 36 points, 35 segments; the
    // last segment ends at the strain limit.
    ASSERT_EQ(chart->GetSegmentCount(), 35);
    EXPECT_NEAR(chart->GetSegment(34).x2, 0.0035f, 1e-7f);
    EXPECT_NEAR(chart->GetTotalLength(), 0.0035f, 1e-7f);
    EXPECT_EQ(chart->GetYMin(), 0.0f);
    EXPECT_NEAR(chart->GetYMax(), 40.0f, 1e-4f);
    for (int i = 0; i < chart->GetSegmentCount(); ++i) EXPECT_EQ(chart->GetSegment(i).curveId, -1);
}

TEST_F(MaterialCharts, AShortStrainLimitStillShowsTheAxisTo0_0035) {
    SetGrade(0.003f);
    std::unique_ptr<CSteelPropChart> chart(materialcharts::BuildConcreteCurve(&view, concrete, 0, 0, ""));
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->GetSegmentCount(), 30);  // 0 to 0.003
    EXPECT_NEAR(chart->GetTotalLength(), 0.0035f, 1e-7f);
    // Without a table no chart is made.
    EXPECT_EQ(materialcharts::BuildConcreteCurve(&view, nullptr, 0, 0, ""), nullptr);
}

TEST_F(MaterialCharts, TheStrandCurveRisesAlongTheModulusToTheBreakingLoad) {
    StrandSizeRecord s;
    s.diameter = 12.7f;
    s.area = 98.6f;
    s.breakingLoad = 184.0f;
    s.onePercentStress = 90.0f;
    s.breakingStrain = 0.035f;
    s.elasticModulus = 195000.0f;
    s.plasticModulus = 5000.0f;
    strands->sizes.At(0) = s;
    std::unique_ptr<CSteelPropChart> chart(materialcharts::BuildSteelCurve(&view, strands, 0, "Strand"));
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->GetKind(), 24);
    // Strain in per cent every 0.1 % up to the breaking strain of 3.5 %:
    // 36 points.
    ASSERT_EQ(chart->GetSegmentCount(), 35);
    EXPECT_NEAR(chart->GetTotalLength(), 3.5f, 1e-4f);
    // In the elastic range the force is Ep eps Ap: at 0.1 %, 195 000 x
    // 0.001 x 98.6 / 1000 = 19.227 kN (AS/NZS 4672.1 strand, the stress
    // 195 MPa far below the 0.9 fpu = 1679 MPa proof stress).
    EXPECT_NEAR(chart->GetSegment(1).y1, 19.227f, 19.227f * 0.01f);
    EXPECT_EQ(chart->GetSegment(0).y1, 0.0f);
    // At the breaking strain the curve reaches the breaking load, 184 kN.
    EXPECT_NEAR(chart->GetSegment(34).y2, 184.0f, 184.0f * 0.05f);
    EXPECT_NEAR(chart->GetYMax(), chart->GetSegment(34).y2, 1e-3f);
    // The force never falls along the curve.
    for (int i = 0; i < chart->GetSegmentCount(); ++i)
        EXPECT_GE(chart->GetSegment(i).y2, chart->GetSegment(i).y1 - 1e-3f) << i;
}

}  // namespace material_charts_test
