// The values a new frame takes from its copies of the real design-code and
// materials items (not stand-ins): each cell the frame reads is the
// item's cell of that meaning.
#include <gtest/gtest.h>

#include <memory>

#include "defaults/DefaultItemFrame.h"
#include "defaults/items/DefDeflection.h"
#include "defaults/items/DefDesign.h"
#include "defaults/items/DefGeneral.h"
#include "defaults/items/DefMaterialsGeneral.h"
#include "defaults/items/DefPrestress.h"
#include "defaults/items/DefReinLimit.h"
#include "input/geometry/FrameCodeValues.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "tests/defaults/items/ItemTestSupport.h"
#include "tests/input/geometry/GeometryTestSupport.h"

namespace {

// Puts real default items behind the document host, as document 259 for the design code and 232
// for the materials, and builds frames on top of them. A test first writes values into the code's
// items through Code(), then calls MakeFrame, and last compares the fields of the frame's data
// sets with what it wrote. The edits have to come before MakeFrame, because the checks look at
// values taken over while the frame is made. The earthquake test alone goes a step further and
// asks the design data to take its record again.
class RealCodeItems : public frametest::FrameFixture {
protected:
    void SetUp() override {
        frametest::FrameFixture::SetUp();
        defitem::InstallItemFactories();
        codes = std::make_unique<itemtest::DefaultsDoc>(259);
        materials = std::make_unique<itemtest::DefaultsDoc>(232);
        DocHost().SetCurrentDoc(259, codes.get());
        DocHost().SetCurrentDoc(232, materials.get());
    }
    // The host holds raw pointers to documents this fixture owns, so both entries are cleared
    // before the unique_ptr members are destroyed. The base fixture goes last, the reverse of
    // SetUp.
    void TearDown() override {
        DocHost().SetCurrentDoc(259, nullptr);
        DocHost().SetCurrentDoc(232, nullptr);
        frametest::FrameFixture::TearDown();
    }
    // T must be the class the list holds under the id, as DefGeneral for 17. The reference leads
    // into the list of codes itself, so a write through it changes the current design code.
    template <class T>
    T& Code(int id) {
        auto* item = dynamic_cast<T*>(codes->List().GetItem(id, 0));
        EXPECT_NE(item, nullptr) << id;
        return *item;
    }
    std::unique_ptr<itemtest::DefaultsDoc> codes;
    std::unique_ptr<itemtest::DefaultsDoc> materials;
};

}  // namespace

TEST_F(RealCodeItems, ANewFrameReadsTheCodesValues) {
    auto& general = Code<DefGeneral>(17);
    general.designCode = 8;
    general.columnShortening = 1;
    general.bracedFrame = 'Y';
    general.pinBasedColumns = 'N';
    general.designPeriod = 50.0f;
    general.relativeHumidity = 65.0f;
    general.averageTemperature = 20.0f;
    general.concreteStrengthBasis = 1;
    general.concreteUnitWeight = 24.0f;
    auto& design = Code<DefDesign>(21);
    design.phiFlexureTension = 0.85f;
    design.phiShear = 0.75f;
    design.maxIeffRatio = 0.6f;
    design.considerTransverseBeams = 'Y';
    design.crackWidthCalculations = 'Y';
    design.sideFaceCover.At(2) = 45.0f;
    auto& deflection = Code<DefDeflection>(22);
    deflection.loadingAge = 21.0f;
    deflection.tensionStiffening = 2;
    // Row 6 holds the total limits; its columns 1 and 2 arrive as elements 1 and 2 of
    // totalDeflectionLimit, here 300 and 25.
    deflection.deflectionLimits.At(6, 1) = 300.0f;  // total
    deflection.deflectionLimits.At(6, 2) = 25.0f;
    deflection.deflectionLimits.At(3, 1) = 500.0f;  // brittle finishes
    deflection.deflectionLimits.At(3, 2) = 10.0f;
    Code<DefPrestress>(18).minimumRebarBasis = 2;
    Code<DefReinLimit>(19).axisDepth.At(3) = 55.0f;  // beam support

    NewFrameSettings s = geomtest::FlatPlate();
    // The loading type counts from 0 and the limit rows from 1, so 2 picks row 3, which was given
    // 500 and 10 above.
    s.loadingType = 2;
    auto sets = geomtest::MakeFrame(s);
    CGridDataItemList* list = sets.get();
    EXPECT_EQ(framecode::DesignCodeNumber(list), 8);
    EXPECT_EQ(framecode::CodeStrengthBasis(list), 1);
    EXPECT_EQ(framecode::CodeColumnShortening(list), 1);
    EXPECT_FLOAT_EQ(framecode::CodeConcreteUnitWeight(list), 24.0f);
    // The last argument is 0, so a result of 55 can only come from axisDepth row 3.
    EXPECT_FLOAT_EQ(framecode::CodeReinforcementLimit(list, 1, 4, 0.0f), 55.0f);

    EXPECT_EQ(sets->GetGeneralDataSet()->designCodeIdx, 8);
    EXPECT_EQ(sets->GetColumnsDataSet()->bracedFrame.Get(1), 'Y');
    const InDesignDataSet& d = *sets->GetDesignDataSet();
    EXPECT_FLOAT_EQ(d.phiFlexure, 0.85f);
    EXPECT_FLOAT_EQ(d.phiShear, 0.75f);
    EXPECT_FLOAT_EQ(d.maxIeffRatio, 0.6f);
    EXPECT_EQ(d.criticalSectionAtTransBeams, 'Y');
    // The code's 'Y' becomes the number 1 here, while criticalSectionAtTransBeams keeps the
    // character.
    EXPECT_EQ(d.crackWidthOption, 1);
    EXPECT_FLOAT_EQ(d.beamSideCover.Get(2), 45.0f);
    EXPECT_FLOAT_EQ(d.relativeHumidity, 65.0f);
    EXPECT_FLOAT_EQ(d.averageTemperature, 20.0f);
    EXPECT_FLOAT_EQ(d.loadedPeriod, 50.0f);
    EXPECT_FLOAT_EQ(d.loadingAge, 21.0f);
    EXPECT_EQ(d.tensionStiffening, 2);
    EXPECT_EQ(d.prestressMinReinfBasis, 2);
    EXPECT_FLOAT_EQ(d.totalDeflectionLimit.Get(1), 300.0f);
    EXPECT_FLOAT_EQ(d.totalDeflectionLimit.Get(2), 25.0f);
    // Loading type 2 is the third row of the limits.
    EXPECT_FLOAT_EQ(d.incrementalDeflectionLimit.Get(1), 500.0f);
    EXPECT_FLOAT_EQ(d.incrementalDeflectionLimit.Get(2), 10.0f);
}

TEST_F(RealCodeItems, EarthquakeDesignTakesTheCodesRecordOfTheRiskAndMember) {
    auto& design = Code<DefDesign>(21);
    EarthquakeDesignRecord highBeams;
    highBeams.minReverseFaceCapacity = 0.5f;
    highBeams.strainDuctilityLimit = 0.01f;
    highBeams.shearCapacityBasis = 1;
    highBeams.sectionCapacityMultiplier = 1.25f;
    // Record 3 is the one for risk 2 and member type 1, the pair set on the general data below.
    design.earthquakeRecords.At(3) = highBeams;
    auto sets = geomtest::MakeFrame(geomtest::FlatPlate());
    // Writing the fields directly runs no edit reaction, so the explicit UpdateEarthquakeDesign
    // call is what brings the record into earthquakeParams.
    sets->GetGeneralDataSet()->earthquakeDesign = 2;
    sets->GetGeneralDataSet()->memberType = 1;
    InDesignDataSet& d = *sets->GetDesignDataSet();
    d.UpdateEarthquakeDesign(0);
    EXPECT_EQ(d.earthquakeParams, highBeams);
}

// A design code of -1 must not reach the frame as an index: both the query and the stored
// designCodeIdx give 0.
TEST_F(RealCodeItems, ACodeThatNamesNoCodeCountsAsTheFirst) {
    Code<DefGeneral>(17).designCode = -1;
    auto sets = geomtest::MakeFrame(geomtest::FlatPlate());
    EXPECT_EQ(framecode::DesignCodeNumber(sets.get()), 0);
    EXPECT_EQ(sets->GetGeneralDataSet()->designCodeIdx, 0);
}
