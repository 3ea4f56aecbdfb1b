// The self weight along the user's path: a program past its first start
// with the shipped design code and materials makes a frame by File > New >
// Frame; its Self Weight case holds the generated panel loads, a slab-depth
// edit in the spans grid changes them, the frame is saved and opened by a
// new run of the program with the same values, and saved again to the same
// bytes but for the save time. A prestressed frame laid out for a fraction
// of its self weight gets its tendon.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/DruxApp.h"
#include "app/MainFrame.h"
#include "document/DocTemplate.h"
#include "document/DocumentPorts.h"
#include "document/DruxRegistry.h"
#include "document/dataset/FrameDataSets.h"
#include "document/dataset/NewFrameSettings.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "platform/Archive.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "platform/Settings.h"
#include "tests/app/FileNewFrame.h"
#include "tests/document/FrameDocTestSupport.h"
#include "tests/support/SaveTime.h"
#include "tests/support/TestEnvironment.h"
#include "ui/NewFrameDialog.h"

namespace self_weight_path_test {

using D = CNewFrameDialog;

class SelfWeightPath : public filenewframe::FreshRunTest {
protected:
    static void Type(D& d, int id, const std::string& text) { filenewframe::TypeInto(d, id, text); }
    // File > New > Frame: a flat plate of three 8000 mm spans with a 250 mm
    // slab and 8000 mm panels, prestressed for a fraction of its self weight
    // when one is given.
    CFrameDoc* NewFrame(const char* balanced = nullptr) {
        return filenewframe::NewFrame([balanced](D& d) {
            d.SelectComboFromWindow(D::kSystem, 1);
            Type(d, D::kSpans, "3");
            d.OnEditChange(D::kSpans);
            if (balanced) {
                d.CheckItem(D::kPrestressed, true);
                d.OnCommand(D::kPrestressed);
            }
            Type(d, D::kSpanLength, "8000");
            Type(d, D::kSlabDepth, "250");
            Type(d, D::kPanelWidth, "8000");
            if (d.IsItemEnabled(D::kDesignWidth)) Type(d, D::kDesignWidth, "8000");
            Type(d, D::kHeightAbove, "3000");
            if (d.IsItemEnabled(D::kIntWidth)) Type(d, D::kIntWidth, "400");
            Type(d, D::kLive, "3");
            if (balanced) {
                d.SelectComboFromWindow(D::kStressingEnds, 2);
                Type(d, D::kBalancedLoad, balanced);
            }
        });
    }
    // The generated rows of the self-weight case: their loads at both ends.
    static std::vector<float> Generated(InLoadsDataSet& l) {
        std::vector<float> out;
        for (int r = 1; r <= l.loadCount.Get(0, 7); ++r) {
            out.push_back(l.panelLoads.Get(1, r).leftLoad);
            out.push_back(l.panelLoads.Get(1, r).rightLoad);
        }
        return out;
    }
    static std::vector<uint8_t> Record(InLoadsDataSet& l) {
        Archive ar(Archive::store);
        l.Serialize(ar);
        return ar.TakeBytes();
    }

};

}  // namespace self_weight_path_test

using self_weight_path_test::SelfWeightPath;

TEST_F(SelfWeightPath, ANewFrameCarriesItsSelfWeightThroughAnEditASaveAndANewRun) {
    CFrameDoc* doc = NewFrame();
    ASSERT_NE(doc, nullptr);
    FrameDataSets& sets = *doc->GetDataSets();
    InLoadsDataSet& loads = *sets.GetLoadsDataSet();
    ASSERT_EQ(loads.loadCaseInfo.Get(1).loadType, InLoadsDataSet::kSelfWeight);
    ASSERT_GT(loads.loadCount.Get(0, 7), 0);
    EXPECT_EQ(loads.loadCount.Get(1, 7), loads.loadCount.Get(0, 7));
    // 250 mm of concrete at the shipped unit weight over the whole panel.
    const float gamma = sets.GetGeneralDataSet()->concreteUnitWeight;
    ASSERT_GT(gamma, 0.0f);
    for (float w : Generated(loads)) EXPECT_NEAR(w, gamma * 0.25f, 1e-3f);
    ASSERT_GT(loads.loadCount.Get(1, 9), 0);

    // The slab of span 2 made 300 deep in the spans grid.
    InSpansDataSet& spans = *sets.GetSpansDataSet();
    CellValueRef ref;
    ASSERT_TRUE(spans.GetCellValuePointer(ref, 1, 2, 1, 0, nullptr));
    *ref.AsFloat() = 300.0f;
    ASSERT_TRUE(spans.IsCellValueValid(1, 2, 1, 0, nullptr));
    spans.OnCellValueChanged(1, 2, 1, 1, 0, nullptr);
    sets.ApplyGeometryChanges();
    const std::vector<float> edited = Generated(loads);
    EXPECT_NE(std::find_if(edited.begin(), edited.end(), [&](float w) { return std::abs(w - gamma * 0.3f) < 1e-3f; }),
              edited.end());
    const std::vector<uint8_t> bytes = Record(loads);

    const std::string first = folder_ + "self weight.kpf";
    ASSERT_TRUE(doc->OnSaveDocument(first));
    EndRun();
    StartRun();
    auto* again = dynamic_cast<CFrameDoc*>(TheApp().OpenDocumentFile(first));
    ASSERT_NE(again, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    InLoadsDataSet& reopened = *again->GetDataSets()->GetLoadsDataSet();
    EXPECT_EQ(Generated(reopened), edited);
    EXPECT_EQ(Record(reopened), bytes);
    const std::string second = folder_ + "again.kpf";
    ASSERT_TRUE(again->OnSaveDocument(second));
    const std::vector<uint8_t> a = savetime::Blanked(framedoctest::ReadBytes(first)),
                               b = savetime::Blanked(framedoctest::ReadBytes(second));
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(a, b);
}

TEST_F(SelfWeightPath, ABalancedLoadOfANewFrameGivesItsTendon) {
    CFrameDoc* doc = NewFrame("0.8");
    ASSERT_NE(doc, nullptr);
    InPrestressDataSet& p = *doc->GetDataSets()->GetPrestressDataSet();
    EXPECT_GT(p.tendonCount, 0);
}

// Loads > Cases, a new case, then "Full length" on the panel tab: the load
// runs from the outer face of the first column to that of the last (the
// frame's edge columns are 400 wide).
TEST_F(SelfWeightPath, AFullLengthPanelLoadOfANewFrameRunsOverTheWholeFrame) {
    CFrameDoc* doc = NewFrame();
    ASSERT_NE(doc, nullptr);
    InLoadsDataSet& loads = *doc->GetDataSets()->GetLoadsDataSet();
    loads.InsertLoadCase(-1, InLoadsDataSet::kInitialDead);
    const short c = loads.numOfLoadCases;
    plat::DefaultHeadlessUi().Reset();
    ASSERT_EQ(loads.AddFullLengthPanelLoad(static_cast<short>(c - 1), -1, 1.5f, 1.5f), 1)
        << plat::DefaultHeadlessUi().LastMessage();
    ASSERT_EQ(loads.loadCount.Get(c, 7), 1);
    const auto& r = loads.panelLoads.Get(c, 1);
    EXPECT_EQ(r.leftRefColumn, 1);
    EXPECT_FLOAT_EQ(r.leftDistance, -200.0f);
    EXPECT_EQ(r.rightRefColumn, 4);
    EXPECT_FLOAT_EQ(r.rightDistance, 200.0f);
    EXPECT_FLOAT_EQ(r.leftLoad, 1.5f);
    EXPECT_FLOAT_EQ(r.rightLoad, 1.5f);
}
