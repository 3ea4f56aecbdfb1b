// The strength of an over-reinforced beam under the Australian codes as
// the frame design finds it: the stress-strain curve of the shipped
// concrete grades (File > New > Frame with the shipped standard files),
// held against the rectangular stress block of each edition worked by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "defaults/concrete/InConcreteDataSet.h"
#include "design/OutFramedes.h"
#include "tests/app/NewFrameCommand.h"
#include "tests/design/SectionTestSupport.h"

namespace australian_curve_strength_test {

// The rectangular block of an AS edition at f'c: alpha2 and gamma.
struct Block {
    double alpha2, gamma;
};
// AS 3600-2001 cl. 8.1.2.2: 0.85 and 0.85 - 0.007 (f'c - 28) within 0.65 to
// 0.85; AS 3600-2009 cl. 8.1.3 (and AS 5100.5-2017): 1.0 - 0.003 f'c and
// 1.05 - 0.007 f'c, each within 0.67 to 0.85; AS 3600-2018 cl. 8.1.3: 0.85
// - 0.0015 f'c and 0.97 - 0.0025 f'c, each at least 0.67.
Block BlockOf(int code, double fc) {
    switch (code) {
    case 0: return {0.85, std::clamp(0.85 - 0.007 * (fc - 28.0), 0.65, 0.85)};
    case 11: return {std::max(0.67, 0.85 - 0.0015 * fc), std::max(0.67, 0.97 - 0.0025 * fc)};
    default: return {std::clamp(1.0 - 0.003 * fc, 0.67, 0.85), std::clamp(1.05 - 0.007 * fc, 0.67, 0.85)};
    }
}

class AustralianCurveStrength : public newframecommand::NewFrameCommandTest {
protected:
    // The design section of a new frame: 300 x 550 with 3500 mm2 of 500 MPa
    // bars at 500, of the shipped grade of strength fc, under the code and
    // the concrete model, solved for its strength.
    OutFramedes* Solve(int code, float fc, int model) {
        if (!doc_) {
            doc_ = FrameOfSpans(6, 2);
        }
        OutFramedes* s = doc_ ? doc_->GetOutFramedes() : nullptr;
        ConcretePropertySet* grades = s ? s->GetConcreteGrades() : nullptr;
        if (!grades) return nullptr;
        int row = -1;
        for (int g = 0; g < grades->GetGradeCount(); ++g)
            if (grades->characteristicStrength.Get(g) == fc) row = g;
        if (row < 0) return nullptr;
        s->elementCount = 0;
        s->layerCount = 0;
        s->designCode = static_cast<short>(code);
        s->concreteRow = static_cast<short>(row);
        s->characteristicStrength = s->concreteStrength = fc;
        s->meanStrength = grades->meanStrength.Get(row);
        s->concreteModel = model;
        s->designCase = 0;
        s->concreteMaterialFactor = 1.0f;
        s->reinforcementMaterialFactor = 1.0f;
        s->SetUpConcreteProperties();
        s->sectionDepth = 550.0f;
        sectiontest::AddTrapezium(*s, 0.0f, 550.0f, 300.0f, 300.0f);
        sectiontest::AddLayer(*s, 500.0f, 3500.0f, 500.0f);
        s->isSagging = 1;
        s->PrepareWorkingSection();
        s->phiFlexure = code == 11 ? 0.85f : 0.8f;
        s->phiLowerBound = code == 11 ? 0.65f : 0.6f;
        s->SolveSection(1, 1, 1, 0.0f);
        return s;
    }
    CFrameDoc* doc_ = nullptr;
};

// The hand block: T = 3500 x 500 = 1750 kN (the bars yield: 0.003 (500 -
// dn) / dn is above 500 / 200 000 for every dn below), dn = T / (alpha2 f'c
// 300 gamma), Mu = T (500 - gamma dn / 2). N50 under AS 3600-2009: alpha2
// 0.85, gamma 0.70, dn = 196.08, Mu = 754.90 kN m; under AS 3600-2018:
// alpha2 0.775, gamma 0.845, dn = 178.15, Mu = 743.28 kN m.
//
// Under the block model the section gives the hand values. Under the
// stress-strain curve of the shipped grades (peak 0.9 f'c) the strain at
// the compression face is 0.003, as every edition's cl. 8.1.3 says, and Mu
// lies within 1 % of the 2001 and 2009 blocks; the curve's resultant sits
// a little higher than that of the deeper 2018 block, whose Mu it passes
// by less than 2 %. The curve's force is fuller than the 2009 block's at
// N50 (alpha2 gamma 0.595): its dn there is 179.6, not 196.1.
TEST_F(AustralianCurveStrength, EveryEditionsBlockAndTheCurveOfTheShippedGrades) {
    struct Case {
        int code;
        float fc;
        int model;
        double muTolerance, dnTolerance;
    };
    const Case cases[] = {
        {0, 32, 1, 0.001, 0.002},  {0, 50, 1, 0.001, 0.002},  {9, 32, 1, 0.001, 0.002},
        {9, 50, 1, 0.001, 0.002},  {11, 32, 1, 0.001, 0.002}, {11, 50, 1, 0.001, 0.002},
        {13, 32, 1, 0.001, 0.002}, {13, 50, 1, 0.001, 0.002}, {0, 32, 2, 0.01, 0.02},
        {0, 50, 2, 0.01, 0.10},    {9, 32, 2, 0.01, 0.02},    {9, 50, 2, 0.01, 0.10},
        {11, 32, 2, 0.02, 0.04},   {11, 50, 2, 0.02, 0.02},   {13, 32, 2, 0.01, 0.02},
        {13, 50, 2, 0.01, 0.10},
    };
    for (const Case& c : cases) {
        const std::string at = "code " + std::to_string(c.code) + " f'c " + std::to_string(int(c.fc)) + " model " +
                               std::to_string(c.model);
        OutFramedes* s = Solve(c.code, c.fc, c.model);
        ASSERT_NE(s, nullptr) << at;
        EXPECT_FLOAT_EQ(s->ultimateStrain, 0.003f) << at;
        const Block b = BlockOf(c.code, c.fc);
        const double dn = 3500.0 * 500.0 / (b.alpha2 * c.fc * 300.0 * b.gamma);
        ASSERT_GT(0.003 * (500.0 - dn) / dn, 500.0 / 200000.0) << at;
        const double mu = 3500.0 * 500.0 * (500.0 - b.gamma * dn / 2.0) / 1e6;
        EXPECT_NEAR(s->sectionMoment / 1e6, mu, mu * c.muTolerance) << at;
        EXPECT_NEAR(s->neutralAxisDepth, dn, dn * c.dnTolerance) << at;
    }
}

// Every grade of the shipped materials file carries the strain limit of
// AS 3600 cl. 8.1.3, 0.003, which the section takes as its ultimate strain.
TEST_F(AustralianCurveStrength, TheShippedGradesCarryTheStrainOfTheStandard) {
    ASSERT_NE(Solve(9, 32, 2), nullptr);
    const ConcretePropertySet* grades = doc_->GetOutFramedes()->GetConcreteGrades();
    ASSERT_GE(grades->GetGradeCount(), 8);
    for (int g = 0; g < grades->GetGradeCount(); ++g)
        EXPECT_FLOAT_EQ(grades->strainLimit.Get(g), 0.003f) << grades->characteristicStrength.Get(g);
}

}  // namespace australian_curve_strength_test
