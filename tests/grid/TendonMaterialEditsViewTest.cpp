// The tendon table of a new prestressed frame in its grid view: a typed
// number of strands, steel size or number of tendons is carried through the
// tendon, the frame saved and opened again as a new document keeps it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "grid/GridParentView.h"
#include "tests/input/prestress/TendonTableReactionsSupport.h"

namespace tendonmaterialeditsview_test {

using tendonreactionstest::PrestressedFrame;

class TendonMaterialEditsView : public PrestressedFrame {
protected:
    CGridParentView& OpenTendons() {
        auto view = std::make_unique<CGridParentView>(doc, 16);
        view->SetWindow(&viewWindow);
        window.views.push_back({16, view.get()});
        view->OnInitialUpdate();
        view->RebuildGrid(false, true);
        CGridParentView& v = *view;
        views.push_back(std::move(view));
        return v;
    }
};

TEST_F(TendonMaterialEditsView, TypedMaterialsAndQuantitiesReachTheTendonAndTheFile) {
    InPrestressDataSet& p = MakeFrame();
    const short t = AddTendon();
    CGridParentView& v = OpenTendons();
    const int hr = v.GetHeaderRowCount(), hc = v.GetHeaderColCount();
    const int row = hr + p.GetTendonRow(t, 1);

    // Number of Strands: the duct row of 3 strands.
    ASSERT_TRUE(Type(v, row, hc + 5, "0"));
    EXPECT_EQ(p.strandCount.Get(t, 1), 0);
    EXPECT_EQ(p.ductMaterial.Get(t, 1).cableCount, 3);
    tendonreactionstest::ExpectNothingStale(p, t, "typed strands");
    // Steel Diameter: the second strand size, still 3 strands.
    ASSERT_TRUE(Type(v, row, hc + 2, "1"));
    EXPECT_EQ(p.steelDiameter.Get(t), 1);
    EXPECT_FLOAT_EQ(p.steel.Get(t).strandArea, 108.6f);
    EXPECT_EQ(p.ductMaterial.Get(t, 1).cableCount, 3);
    tendonreactionstest::ExpectNothingStale(p, t, "typed steel size");
    // Number of Tendons.
    ASSERT_TRUE(Type(v, row, hc + 6, "4"));
    EXPECT_FLOAT_EQ(p.tendonNumber.Get(t, 1), 4.0f);
    for (short k = p.firstSpan.Get(t, 1); k <= p.lastSpan.Get(t, 1); ++k)
        EXPECT_FLOAT_EQ(p.spanTendonCount.Get(t, 1, k), 4.0f) << k;
    const float balanced = p.spanRecords.Get(t, 1, 1).balancedUniformLoad;

    // Saved and opened by a new document, the tendon is as it was left.
    const std::string path = folder + "materials.kpf";
    ASSERT_TRUE(doc->OnSaveDocument(path));
    views.clear();
    window.views.clear();
    Close(doc);
    doc = Open(path);
    ASSERT_NE(doc, nullptr);
    InPrestressDataSet& q = *Sets().GetPrestressDataSet();
    ASSERT_EQ(q.tendonCount, 1);
    EXPECT_EQ(q.strandCount.Get(1, 1), 0);
    EXPECT_EQ(q.steelDiameter.Get(1), 1);
    EXPECT_FLOAT_EQ(q.tendonNumber.Get(1, 1), 4.0f);
    EXPECT_EQ(q.ductMaterial.Get(1, 1).cableCount, 3);
    EXPECT_NEAR(q.spanRecords.Get(1, 1, 1).balancedUniformLoad, balanced, 1e-4f);
}

TEST_F(TendonMaterialEditsView, ANumberOfTendonsOfZeroMarksTheTendonTable) {
    InPrestressDataSet& p = MakeFrame();
    const short t = AddTendon();
    const int record = p.GetTendonRow(t, 1);
    for (float number : {3.0f, 0.0f}) {
        CellValueRef ref;
        ASSERT_TRUE(p.GetCellValuePointer(ref, 6, record, 16, 0, nullptr));
        ASSERT_NE(ref.AsFloat(), nullptr);
        p.SetOldValue(*ref.AsFloat());
        *ref.AsFloat() = number;
        ASSERT_TRUE(p.IsCellValueValid(6, record, 16, 0, nullptr));
        ClearMarks();
        ASSERT_TRUE(p.OnCellValueChanged(6, record, 0, 16, 0, nullptr));
        EXPECT_EQ(Marked(16), number == 0.0f) << number;
        for (int id : {110, 111, 112}) EXPECT_TRUE(Marked(id)) << id;
    }
}

}  // namespace tendonmaterialeditsview_test
