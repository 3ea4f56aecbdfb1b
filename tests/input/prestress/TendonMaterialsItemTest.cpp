// A tendon takes its anchorage, duct and transfer values from the material
// items of a frame made with a materials document.
#include <gtest/gtest.h>

#include "defaults/items/DefMaterialsGeneral.h"
#include "document/dataset/FrameDataSets.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "tests/defaults/items/ItemTestSupport.h"
#include "tests/document/FrameTestSupport.h"

namespace {

using itemtest::DefaultsDoc;
using itemtest::ItemFixture;

class TendonMaterialItems : public ItemFixture {};

// Reads a cell as a float whatever number type it holds. A null item, a failed lookup or a cell
// that is no number gives -12345, so a wrong address fails a comparison instead of passing as a 0.
float Cell(CGridDataItem* item, int field, int record, int grid, int sub) {
    CellValueRef v;
    if (!item || !item->GetCellValuePointer(v, field, record, grid, sub, nullptr)) return -12345.0f;
    if (v.AsFloat()) return *v.AsFloat();
    if (v.AsShort()) return *v.AsShort();
    if (v.AsInt()) return static_cast<float>(*v.AsInt());
    return -12345.0f;
}

TEST_F(TendonMaterialItems, ChoicesBeyondTheTablesAreClampedAndTheValuesCopied) {
    DefaultsDoc materials(232);
    frametest::OwnerDoc frame;
    // The materials document has to be the current one while the frame is made. It is cleared
    // right after, so the rest of the test reaches the items through the frame's own sets.
    DocHost().SetCurrentDoc(232, &materials);
    FrameDataSets& sets = frame.Make();
    DocHost().SetCurrentDoc(232, nullptr);
    InPrestressDataSet* p = sets.GetPrestressDataSet();
    ASSERT_NE(p, nullptr);
    sets.GetGeneralDataSet()->bonded = 'Y';
    p->tendonCount = 1;
    p->ResizeForTendons();
    p->steelType.At(1) = 0;
    p->prestressType.At(1) = 0;  // bonded monostrand: item 32
    p->steelDiameter.At(1) = 0;
    // Both choices lie past the end of their tables and must come back as the last record, count -
    // 1.
    p->anchorageSize.At(1, 1) = 99;
    p->strandCount.At(1, 1) = 99;
    CGridDataItem* item = sets.GetItem(32, 0);
    ASSERT_NE(item, nullptr);
    const int anchorages = item->GetRecordCount(32, 0, nullptr);
    ASSERT_GT(anchorages, 0);

    p->UpdateTendonMaterials(1);
    const short anchorage = p->anchorageSize.Get(1, 1);
    EXPECT_EQ(anchorage, anchorages - 1);
    // The duct table is nested in the anchorage, so its length depends on the anchorage after
    // clamping. The anchorage therefore has to be settled before the duct.
    const int ducts = item->GetRecordCount(132, anchorage, nullptr);
    const short duct = p->strandCount.Get(1, 1);
    EXPECT_EQ(duct, ducts - 1);
    const TendonMaterialRecord m = p->ductMaterial.Get(1, 1);
    EXPECT_EQ(m.drawIn, Cell(item, 5, anchorage, 32, 0));
    EXPECT_EQ(m.anchorFriction, Cell(item, 4, anchorage, 32, 0));
    EXPECT_EQ(m.ductDepth, Cell(item, 1, duct, 132, anchorage));
    EXPECT_EQ(m.ductWidth, Cell(item, 2, duct, 132, anchorage));
    EXPECT_EQ(m.ductDiameter, m.ductDepth);
    const float friction = Cell(item, 6, duct, 132, anchorage);
    const float wobble = Cell(item, 7, duct, 132, anchorage);
    auto* general = dynamic_cast<DefMaterialsGeneral*>(sets.GetItem(24, 0));
    // The wobble is divided by the friction only if the general item is absent or has factor type
    // 0. A friction of 0 leaves the wobble as it is and avoids the division; 0.001 with a friction
    // of 0.2 would give 0.005.
    const bool perFriction = (!general || general->GetWobbleFactorType() == 0) && friction != 0.0f;
    EXPECT_FLOAT_EQ(m.wobbleFactor, perFriction ? wobble / friction : wobble);

    // An unbonded multistrand tendon has no transfer zone at any end.
    sets.GetGeneralDataSet()->bonded = 'N';
    p->prestressType.At(1) = 1;
    // This part runs only if the frame has the item for the type, as does the next one.
    if (sets.GetItem(35, 0)) {
        p->UpdateTendonMaterials(1);
        for (int k = 0; k < 4; ++k) {
            const auto e = p->anchorageEnds.Get(1, k, 1);
            EXPECT_EQ(e.ineffectiveLength, 0.0f);
            EXPECT_EQ(e.startForcePercent, 100.0f);
            EXPECT_EQ(e.transitionLength, 0.0f);
            EXPECT_EQ(e.endForcePercent, 100.0f);
        }
    }
    // A pre-tensioned strand: a duct of the strand's diameter.
    p->prestressType.At(1) = 2;
    if (sets.GetItem(36, 0)) {
        p->UpdateTendonMaterials(1);
        EXPECT_EQ(p->ductMaterial.Get(1, 1).ductDiameter, p->steel.Get(1).strandDiameter);
        EXPECT_EQ(p->ductMaterial.Get(1, 1).drawIn, 0.0f);
        // The force of a pre-tensioned strand builds up from 0 at its end, unlike the full 100
        // percent above.
        EXPECT_EQ(p->anchorageEnds.Get(1, 0, 1).startForcePercent, 0.0f);
    }
}

}  // namespace
