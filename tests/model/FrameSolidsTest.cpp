// The solids of the frame's 3D view, from frames made by File > New >
// Frame: their count and kinds, and their volume against the concrete of
// the frame worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "model/FrameModel.h"
#include "model/FrameSolids.h"
#include "model/Shape3D.h"
#include "tests/app/NewFrameCommand.h"

namespace frame_solids_test {

constexpr double kPi = 3.141592653589793;

class FrameSolids : public newframecommand::NewFrameCommandTest {
protected:
    // File > New > Frame: a flat slab of three 8000 spans, a 250 slab in
    // 7500 panels, 600 x 600 columns 3000 high above and below every
    // support and drop panels 2400 x 2400, 400 deep (150 below the slab),
    // at the interior supports; then, as on the columns page, the interior
    // columns made round, 500 across.
    CFrameDoc* FlatSlabWithDrops() {
        CFrameDoc* doc = NewFrameBy([&](D& d) {
            d.SelectComboFromWindow(D::kSystem, 2);
            Type(d, D::kSpans, "3");
            d.OnEditChange(D::kSpans);
            Type(d, D::kSpanLength, "8000");
            Type(d, D::kSlabDepth, "250");
            Type(d, D::kPanelWidth, "7500");
            Type(d, D::kHeightAbove, "3000");
            Type(d, D::kHeightBelow, "3000");
            for (int id : {D::kIntWidth, D::kEdgeWidth, D::kIntLength, D::kEdgeLength})
                if (d.IsItemEnabled(id)) Type(d, id, "600");
            Type(d, D::kDropDepth, "400");
            Type(d, D::kDropWidth, "2400");
            Type(d, D::kDropLength, "2400");
        });
        if (!doc) return nullptr;
        // The columns grid: record r is support r + 1; the diameter above
        // is field 3, below field 7.
        InColumnsDataSet* columns = doc->GetDataSets()->GetColumnsDataSet();
        for (int support : {2, 3})
            for (int k : {1, 2}) {
                columns->columnDiameter.At(support, k) = 500.0f;
                columns->OnCellValueChanged(k == 1 ? 3 : 7, support - 1, 0, 2, 0, nullptr);
            }
        doc->GetDataSets()->RebuildModels(0);
        return doc;
    }
    static void Solids(CFrameDoc* doc, CShape3DList* list) {
        list->Clear();
        Build3DModel(*doc->GetDataSets()->GetFrameModel(), list);
    }
};

TEST_F(FrameSolids, AThreeSpanFlatSlabOnColumnsWithDropsIsItsConcrete) {
    CFrameDoc* doc = FlatSlabWithDrops();
    ASSERT_NE(doc, nullptr);
    const InColumnsDataSet& col = *doc->GetDataSets()->GetColumnsDataSet();
    ASSERT_FLOAT_EQ(col.columnDiameter.Get(2, 1), 500.0f);
    ASSERT_FLOAT_EQ(col.columnWidth.Get(1, 2), 600.0f);
    CShape3DList list;
    Solids(doc, &list);
    // The frame runs from -300 to 24300 (the 300 stubs beyond the edge
    // columns, half their 600). The slab is cut where the drops start and
    // end (6800, 9200, 14800, 17200): five slab prisms, and the two drops
    // 2400 long; the eight columns: the four at the edges prisms, the four
    // round ones cylinders.
    EXPECT_EQ(list.CountPrisms(), 5 + 2 + 4);
    EXPECT_EQ(list.CountCylinders(), 4);
    // The concrete by hand (mm3):
    //  slab       24600 x 7500 x 250                   = 46.125e9
    //  drops      2 x 2400 x 2400 x (400 - 250)        =  1.728e9
    //  edge, above   2 x 600 x 600 x 3000              =  2.160e9
    //  edge, below   2 x 600 x 600 x (3000 - 250)      =  1.980e9
    //  round, above  2 x pi 250^2 x 3000               =  1.178097e9
    //  round, below  2 x pi 250^2 x (3000 - 400)       =  1.021018e9
    //  total                                             54.192115e9
    const double byHand = 24600.0 * 7500 * 250 + 2 * 2400.0 * 2400 * 150 + 2 * 600.0 * 600 * 3000 +
                          2 * 600.0 * 600 * 2750 + 2 * kPi * 250 * 250 * 3000 + 2 * kPi * 250 * 250 * 2600;
    EXPECT_NEAR(byHand, 54.192115e9, 1e3);
    EXPECT_NEAR(list.TotalVolume(), byHand, 0.005 * byHand);
    // The box: x -300 to 24300, up to the columns' tops at 3000 and down to
    // their feet at -3000, across the 7500 panel.
    EXPECT_NEAR(list.GetMinCorner().x, -300.0, 0.01);
    EXPECT_NEAR(list.GetMaxCorner().x, 24300.0, 0.01);
    EXPECT_NEAR(list.GetMaxCorner().y, 3000.0, 0.01);
    EXPECT_NEAR(list.GetMinCorner().y, -3000.0, 0.01);
    EXPECT_NEAR(list.GetMinCorner().z, -3750.0, 0.01);
    EXPECT_NEAR(list.GetMaxCorner().z, 3750.0, 0.01);
    // The drawn mesh closes every solid: 12 triangles a box, and a round
    // column of 32 sides 2 x 30 end triangles and 64 side triangles.
    const Mesh3D mesh = list.BuildMesh();
    EXPECT_EQ(mesh.TriangleCount(), 11 * 12 + 4 * (2 * 30 + 64));
}

TEST_F(FrameSolids, FollowTheFramesEdits) {
    CFrameDoc* doc = FlatSlabWithDrops();
    ASSERT_NE(doc, nullptr);
    CShape3DList list;
    Solids(doc, &list);
    const double before = list.TotalVolume();
    const int count = list.GetCount();
    // Span 2 made 2000 longer: 2000 more of the 7500 x 250 slab, 3.75e9,
    // and the frame's end moves to 26300; the same solids.
    FrameDataSets* sets = doc->GetDataSets();
    InSpansDataSet* spans = sets->GetSpansDataSet();
    spans->spanLength.At(2) = 10000.0f;
    spans->UpdateSpanPositions();
    sets->RebuildModels(0);
    Solids(doc, &list);
    EXPECT_EQ(list.GetCount(), count);
    EXPECT_NEAR(list.TotalVolume() - before, 2000.0 * 7500 * 250, 1e3);
    EXPECT_NEAR(list.GetMaxCorner().x, 26300.0, 0.01);
    // Columns no longer below: the four below go, with 1.98e9 + 1.021018e9
    // of concrete.
    InColumnsDataSet* columns = sets->GetColumnsDataSet();
    for (int i = 1; i <= 4; ++i) columns->columnHeightBelow.At(i) = 0.0f;
    sets->RebuildModels(0);
    const double withColumns = list.TotalVolume();
    Solids(doc, &list);
    EXPECT_EQ(list.GetCount(), count - 4);
    EXPECT_NEAR(withColumns - list.TotalVolume(), 2 * 600.0 * 600 * 2750 + 2 * kPi * 250 * 250 * 2600, 1e3);
}

TEST_F(FrameSolids, AModelWithoutDataGivesNoSolids) {
    FrameModel empty;
    CShape3DList list;
    Build3DModel(empty, &list);
    EXPECT_EQ(list.GetCount(), 0);
    Build3DModel(empty, nullptr);  // no list, nothing to fill
}

TEST_F(FrameSolids, FlatPlatesAndBeamsOfTheNewFrameDialog) {
    // Three 8000 spans of the dialog's typical dimensions (a 250 slab in
    // 7000 panels, 400 x 400 columns 3000 high above and below, 600 deep
    // beams 400 wide), the frame from -200 to 24200 (stubs of half a
    // column), so 24400 long:
    //  slab            24400 x 7000 x 250                  = 42.7e9
    //  beam web        24400 x 400 x (600 - 250)           =  3.416e9
    //  columns above   4 x 400 x 400 x 3000                =  1.92e9
    //  below the slab  4 x 400 x 400 x (3000 - 250)        =  1.76e9
    //  below the beam  4 x 400 x 400 x (3000 - 600)        =  1.536e9
    struct Case {
        const char* what;
        int system;
        int prisms;
        double volume;
    };
    const Case cases[] = {
        {"flat plate", 1, 1 + 8, 42.7e9 + 1.92e9 + 1.76e9},
        {"beam and slab", 6, 2 + 8, 42.7e9 + 3.416e9 + 1.92e9 + 1.536e9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CFrameDoc* doc = ThreeSpanFrameOf(c.system);
        ASSERT_NE(doc, nullptr);
        CShape3DList list;
        Solids(doc, &list);
        EXPECT_EQ(list.CountPrisms(), c.prisms);
        EXPECT_EQ(list.CountCylinders(), 0);
        EXPECT_NEAR(list.TotalVolume(), c.volume, 0.005 * c.volume);
        EXPECT_NEAR(list.GetMinCorner().x, -200.0, 0.01);
        EXPECT_NEAR(list.GetMaxCorner().x, 24200.0, 0.01);
        doc->SetModifiedFlag(false);
    }
}

TEST_F(FrameSolids, ColumnCapitalsAreFrustumsUnderTheSlab) {
    // The flat plate of the dialog (250 slab, 400 x 400 columns 3000 high
    // below), a capital 300 deep given on the columns page at support 2:
    // its sides at 45 degrees make a frustum from 400 x 400 at 550 down to
    // 1000 x 1000 at the soffit, h/3 (a^2 + a A + A^2) = 100 (160000 +
    // 400000 + 1000000) = 1.56e8, and the column below is 300 shorter,
    // 400 x 400 x 300 = 0.48e8 less: 1.08e8 more concrete, one more prism.
    CFrameDoc* doc = ThreeSpanFrameOf(1);
    ASSERT_NE(doc, nullptr);
    CShape3DList list;
    Solids(doc, &list);
    const double before = list.TotalVolume();
    const int count = list.GetCount();
    doc->GetDataSets()->GetColumnsDataSet()->capitalDepth.At(2) = 300.0f;
    doc->GetDataSets()->RebuildModels(0);
    Solids(doc, &list);
    EXPECT_EQ(list.GetCount(), count + 1);
    EXPECT_NEAR(list.TotalVolume() - before, 1.56e8 - 0.48e8, 1e3);
    doc->SetModifiedFlag(false);
}

}  // namespace frame_solids_test
