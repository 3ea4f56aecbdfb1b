// The flexural capacity of a drawn section through the section engine,
// against the rectangular stress block worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "app/DruxApp.h"
#include "app/MainFrame.h"
#include "defaults/concrete/InConcreteDataSet.h"
#include "defaults/items/DefGeneral.h"
#include "document/DocumentPorts.h"
#include "document/DruxRegistry.h"
#include "platform/Ports.h"
#include "platform/Settings.h"
#include "tests/app/FileNewFrame.h"
#include "tests/app/ShippedDefaults.h"
#include "tests/support/TestEnvironment.h"
#include "xsection/calc/XSectionFlexure.h"
#include "xsection/documents/XSectionDoc.h"
#include "xsection/items/XSectionItems.h"

namespace xsflexuretest {

class XSectionFlexure : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = testenv::MakeTempFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        plat::Settings::UseFile(folder_ + "settings.ini");
        plat::DefaultHeadlessUi().Reset();
        GetMainFrame()->Reset();
        CDruxRegistry::Reset();
        CDRUXWApp::RegisterDocumentKinds();
        shippeddefaults::Configure(folder_);  // AS3600-2018
    }
    void TearDown() override {
        filenewframe::CloseEveryDocument();
        GetMainFrame()->Reset();
        shippeddefaults::Forget();
    }
    std::string folder_;
};

// R: a 300 x 550 rectangle with 1500 mm² at 500 mm, f'c 32 MPa, fsy 500
// MPa, AS 3600-2018 cl. 8.1.3: alpha2 = 0.85 - 0.0015 x 32 = 0.802, gamma =
// 0.97 - 0.0025 x 32 = 0.89; T = 1500 x 500 = 750 kN; dn = T / (alpha2 f'c
// gamma b) = 750000 / (0.802 x 32 x 0.89 x 300) = 109.45 mm; Mu = T (d -
// gamma dn / 2) = 750 x (0.500 - 0.04871) = 338.47 kN m. Placed anywhere
// in the drawing, the result is the same.
TEST_F(XSectionFlexure, ARectangleWithOneLayerReachesTheHandWorkedCapacity) {
    TheApp().OnNewCrossSection();
    auto* doc = dynamic_cast<CXSectionDoc*>(GetMainFrame()->GetCurrentDoc(230));
    ASSERT_NE(doc, nullptr);
    XSectionDataSets* sets = doc->GetDataSets();
    auto* code = dynamic_cast<DefGeneral*>(sets->GetItem(17, 0));
    ASSERT_NE(code, nullptr);
    auto* concrete = dynamic_cast<InConcreteDataSet*>(sets->GetItem(26, 0));
    ASSERT_NE(concrete, nullptr);
    int grade = -1;
    for (short g = 0; g < 30 && grade < 0; ++g)
        if (std::fabs(concrete->GetCompressiveStrength(false, g) - 32.0f) < 1e-3f) grade = g;
    ASSERT_GE(grade, 0) << "no 32 MPa grade";
    sets->GetGeneral()->concreteStrength = grade;
    ASSERT_EQ(sets->GetDesignData()->gammaConcreteFlexure, 1.0f);
    ASSERT_EQ(sets->GetDesignData()->gammaReinforcement, 1.0f);

    const struct {
        float x, y;
    } places[] = {{0.0f, 0.0f}, {250.0f, 120.0f}};
    for (const auto& p : places) {
        doc->GetShapeList().RemoveAll();
        auto rect = std::make_unique<CRecta>(1, 300.0f, 550.0f);
        rect->MoveTo(p.x, p.y);
        doc->GetShapeList().AddShape(std::move(rect));
        const FlexuralCapacity c = CalculateFlexuralCapacity(*doc, {{p.y + 500.0f, 1500.0f}});
        ASSERT_TRUE(c.solved);
        EXPECT_NEAR(c.depth, 550.0, 1e-3);
        EXPECT_NEAR(c.neutralAxisDepth, 109.45, 109.45 * 0.005) << p.x;
        EXPECT_NEAR(c.moment, 338.47, 338.47 * 0.001) << p.x;
    }
}

// A void in the compression zone: the same rectangle with a 100 x 50 hole
// from 20 to 70 mm below the top. The block must hold C = T / (alpha2 f'c)
// = 750000 / (0.802 x 32) = 29223.8 mm² net: 300 a - 5000 = C gives a =
// 114.08 mm (below the hole), dn = a / gamma = 128.18 mm; the centroid of
// the net block lies at (300 a² / 2 - 5000 x 45) / C = 59.10 mm, so Mu =
// 750 x (0.500 - 0.05910) = 330.68 kN m.
TEST_F(XSectionFlexure, AVoidInTheCompressionZoneDeepensTheBlock) {
    TheApp().OnNewCrossSection();
    auto* doc = dynamic_cast<CXSectionDoc*>(GetMainFrame()->GetCurrentDoc(230));
    ASSERT_NE(doc, nullptr);
    XSectionDataSets* sets = doc->GetDataSets();
    auto* concrete = dynamic_cast<InConcreteDataSet*>(sets->GetItem(26, 0));
    ASSERT_NE(concrete, nullptr);
    int grade = -1;
    for (short g = 0; g < 30 && grade < 0; ++g)
        if (std::fabs(concrete->GetCompressiveStrength(false, g) - 32.0f) < 1e-3f) grade = g;
    ASSERT_GE(grade, 0);
    sets->GetGeneral()->concreteStrength = grade;
    doc->GetShapeList().AddShape(std::make_unique<CRecta>(1, 300.0f, 550.0f));
    auto hole = std::make_unique<CRecta>(0, 100.0f, 50.0f);
    hole->MoveTo(100.0f, 20.0f);
    doc->GetShapeList().AddShape(std::move(hole));
    const FlexuralCapacity c = CalculateFlexuralCapacity(*doc, {{500.0f, 1500.0f}});
    ASSERT_TRUE(c.solved);
    EXPECT_NEAR(c.neutralAxisDepth, 128.18, 128.18 * 0.005);
    EXPECT_NEAR(c.moment, 330.68, 330.68 * 0.001);
}

// Without steel, or without a drawing, nothing is solved.
TEST_F(XSectionFlexure, NoSteelOrNoDrawingSolvesNothing) {
    TheApp().OnNewCrossSection();
    auto* doc = dynamic_cast<CXSectionDoc*>(GetMainFrame()->GetCurrentDoc(230));
    ASSERT_NE(doc, nullptr);
    EXPECT_FALSE(CalculateFlexuralCapacity(*doc, {{500.0f, 1500.0f}}).solved);
    doc->GetShapeList().AddShape(std::make_unique<CRecta>(1, 300.0f, 550.0f));
    EXPECT_FALSE(CalculateFlexuralCapacity(*doc, {}).solved);
    EXPECT_FALSE(CalculateFlexuralCapacity(*doc, {{500.0f, 0.0f}}).solved);
}

}  // namespace xsflexuretest
