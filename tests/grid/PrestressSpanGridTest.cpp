// The drape-locations table of a new prestressed frame, opened as an
// engine grid view under the tendon table: typing into its cells stores
// accepted entries with their reactions and puts refused ones back.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "grid/GridParentView.h"
#include "input/prestress/InPrestressDataSet.h"
#include "tests/grid/GeometryPageFixture.h"

namespace prestress_span_grid_test {

class PrestressSpanGrid : public geometrypagetest::GeometryPageFixture {
protected:
    // A new frame with one tendon stressed at both ends, its tendon table
    // and its drape-locations table open.
    CGridBaseView& OpenDrapeLocations() {
        TheNewFrameSettings().prestressed = 1;
        doc = NewFrame();
        InPrestressDataSet& p = *Sets().GetPrestressDataSet();
        if (p.tendonCount == 0) EXPECT_EQ(p.AddTendon(-1, 2, 3203, 0), 1);
        auto tendons = std::make_unique<CGridParentView>(doc, 16);
        tendons->SetWindow(&viewWindow);
        window.views.push_back({16, tendons.get()});
        tendons->OnInitialUpdate();
        views.push_back(std::move(tendons));
        auto drapes = std::make_unique<CGridBaseView>(doc, 110);
        drapes->SetWindow(&viewWindow);
        window.views.push_back({110, drapes.get()});
        drapes->OnInitialUpdate();
        CGridBaseView& v = *drapes;
        views.push_back(std::move(drapes));
        for (auto& view : views) view->RebuildGrid(nullptr, true);
        return v;
    }
    InPrestressDataSet& Prestress() { return *Sets().GetPrestressDataSet(); }
};

TEST_F(PrestressSpanGrid, TypingAProfilePointSpacingStoresItOrPutsItBack) {
    CGridBaseView& v = OpenDrapeLocations();
    InPrestressDataSet& p = Prestress();
    const int hr = v.GetHeaderRowCount(), hc = v.GetHeaderColCount();
    const short first = p.firstSpan.Get(1, 1);
    ASSERT_EQ(v.LastRow() - hr + 1, p.lastSpan.Get(1, 1) - first + 1);
    EXPECT_EQ(v.GetValueRowCol(hr, 0), p.spanTitles.Get(first).c_str());

    // An accepted spacing is stored and the tendon's profile solved again.
    const float before = p.spanRecords.Get(1, 1, first).profilePointSpacing;
    p.profileStatus.At(1, 1) = 7;
    ASSERT_TRUE(Type(v, hr, hc + 13, "400"));
    EXPECT_FLOAT_EQ(p.spanRecords.Get(1, 1, first).profilePointSpacing, 400.0f);
    EXPECT_NE(p.profileStatus.Get(1, 1), 7);
    EXPECT_EQ(p.profileCalcState.Get(1, 1), 0);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_NE(before, 400.0f);

    // Spacings of 99 and 5001 mm are refused: the stored value stays.
    for (const char* text : {"99", "5001"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Type(v, hr, hc + 13, text));
        EXPECT_FLOAT_EQ(p.spanRecords.Get(1, 1, first).profilePointSpacing, 400.0f);
        v.ProcessKeys(kMsgKeyDown, kKeyEscape, 1, 0);
    }
    // The full-length strands are calculated and cannot be typed over.
    const short strands = p.spanRecords.Get(1, 1, first).fullLengthStrands;
    EXPECT_FALSE(Type(v, hr, hc + 14, "7") && p.spanRecords.Get(1, 1, first).fullLengthStrands == 7);
    EXPECT_EQ(p.spanRecords.Get(1, 1, first).fullLengthStrands, strands);
}

}  // namespace prestress_span_grid_test
