// The flexural capacity of a drawn section through the section engine,
// against the rectangular stress block worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "app/DruxApp.h"
#include "app/MainFrame.h"
#include "defaults/concrete/InConcreteDataSet.h"
#include "defaults/items/DefGeneral.h"
#include "document/DocumentPorts.h"
#include "document/ErrorList.h"
#include "document/DruxRegistry.h"
#include "platform/Ports.h"
#include "platform/Settings.h"
#include "tests/app/FileNewFrame.h"
#include "tests/app/ShippedDefaults.h"
#include "tests/support/TestEnvironment.h"
#include "tests/xsection/CrossSectionRun.h"
#include "xsection/calc/XSectionFlexure.h"
#include "xsection/documents/XSectionDoc.h"
#include "xsection/items/XSectionItems.h"

namespace xsflexuretest {

class XSectionFlexure : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = testenv::MakeTempFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        crosssectionrun::Start(folder_);
    }
    void TearDown() override {
        crosssectionrun::End();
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

// The "Flexural Capacity" node: its children turn black once it is
// calculated, it is not calculated again until the section changes, and a
// drawing of overlapping solids fails it (red) with the check's message.
TEST_F(XSectionFlexure, TheCapacityNodeIsCalculatedOnceAndFailsOnABadDrawing) {
    TheApp().OnNewCrossSection();
    auto* doc = dynamic_cast<CXSectionDoc*>(GetMainFrame()->GetCurrentDoc(230));
    ASSERT_NE(doc, nullptr);
    constexpr int kCapacity = 33793, kWorkingStress = 33794, kStrain = 33092;
    constexpr COLORREF kRed = 0x000000FF;
    CTreeDoc* tree = doc->GetOutputTreeDoc();
    const int working = tree->FindItemByLabel(kWorkingStress);
    ASSERT_GE(working, 0);
    const std::vector<int> children = tree->GetChildren(working);
    ASSERT_EQ(children.size(), 2u);

    doc->GetShapeList().AddShape(std::make_unique<CRecta>(1, 300.0f, 550.0f));
    doc->SetBarLayers({{500.0f, 1500.0f}});
    EXPECT_TRUE(doc->CalculateNode(false, kWorkingStress));  // rests on the capacity
    EXPECT_EQ(doc->GetCalculatedKeys(), std::vector<int32_t>{kCapacity});
    const int capacityNode = tree->FindItemByLabel(kCapacity);
    EXPECT_EQ(tree->GetColour(capacityNode), 0u);
    EXPECT_GT(doc->GetFlexuralCapacity().moment, 0.0);
    const double first = doc->GetFlexuralCapacity().moment;
    EXPECT_TRUE(doc->CalculateNode(false, kCapacity));
    EXPECT_EQ(doc->GetCalculatedKeys().size(), 1u);
    EXPECT_FALSE(doc->CalculateNode(false, kStrain));  // not calculated by this version

    // An edit forgets the results; a second, overlapping solid fails the node.
    auto second = std::make_unique<CRecta>(1, 300.0f, 300.0f);
    second->MoveTo(100.0f, 100.0f);
    doc->GetShapeList().AddShape(std::move(second));
    doc->SetModifiedFlag(true);
    EXPECT_TRUE(doc->GetCalculatedKeys().empty());
    EXPECT_FALSE(doc->CalculateNode(false, kCapacity));
    EXPECT_TRUE(doc->GetCalculatedKeys().empty());
    EXPECT_EQ(doc->GetDataSets()->GetErrorCount(), 1);
    EXPECT_EQ(doc->GetDataSets()->GetError(0)->text1, "Solid shapes overlapped.");
    EXPECT_EQ(tree->GetColour(capacityNode), kRed);
    for (int child : children) EXPECT_NE(tree->GetColour(child), kRed);  // another node's
    EXPECT_EQ(first, doc->GetFlexuralCapacity().moment);  // the last results stay until a calculation succeeds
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
