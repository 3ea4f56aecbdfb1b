// Adding and deleting rows of the material catalogues and tendon systems,
// the strand arrangement that gives new anchorages their ducts, and the
// frame's references that follow the rows or keep them from deletion.
#include <gtest/gtest.h>

#include <cmath>

#include "defaults/DefaultsDialogs.h"
#include "defaults/items/DefBondedStrand.h"
#include "defaults/items/DefCarbonFiber.h"
#include "defaults/items/DefMesh.h"
#include "defaults/items/DefReinBar.h"
#include "defaults/items/DefStrand.h"
#include "defaults/items/DefUnbondedMultiStrand.h"
#include "defaults/items/StrandArrangement.h"
#include "foundation/MyUtil.h"
#include "document/dataset/FrameDataSets.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "tests/defaults/items/ItemTestSupport.h"
#include "tests/document/FrameTestSupport.h"

namespace {

using itemtest::DefaultsDoc;
using itemtest::ItemFixture;

// Adds nothing to ItemFixture; it names the suite. The tests read the messages raised by the items
// and dialogs back through ui.
class MaterialRows : public ItemFixture {};

TEST_F(MaterialRows, AFlatDuctHoldsWhatFitsItsAreaInOneLayer) {
    // Offsets are indexed by strand count, not by strand, so a range up to 8 needs 9 entries and
    // entry 0 stays unused.
    MultiDimArray<float> offsets(0.0f, 9);
    short low = 1, high = 8;
    ASSERT_TRUE(defitem::ArrangeStrandsInDuct(false, 70, 20, 0, 12.7f, low, high, offsets));
    EXPECT_EQ(high, 6);
    // In a single layer every strand lies on the duct floor, so the offset is the same for each
    // count: -(20 - 12.7) / 2 = -3.65, negative meaning below the duct centre.
    for (int n = 1; n <= 6; ++n) EXPECT_NEAR(offsets.Get(n), -(20 - 12.7) / 2, 1e-5) << n;
    // Counts above the returned maximum are not written; entry 7 still has its initial zero.
    EXPECT_FLOAT_EQ(offsets.Get(7), 0.0f);
    // The call rewrites low and high, so both are set again before the next one. The 2 passed for
    // the fourth argument this time cuts the capacity from 6 to 4.
    low = 1;
    high = 8;
    ASSERT_TRUE(defitem::ArrangeStrandsInDuct(false, 70, 20, 2, 12.7f, low, high, offsets));
    EXPECT_EQ(high, 4);
    // A minimum above the capacity comes back as the maximum.
    low = 7;
    high = 8;
    ASSERT_TRUE(defitem::ArrangeStrandsInDuct(false, 70, 20, 0, 12.7f, low, high, offsets));
    EXPECT_EQ(low, 6);
    // Nothing to arrange.
    for (float diameter : {0.0f}) {
        low = 1;
        high = 3;
        EXPECT_FALSE(defitem::ArrangeStrandsInDuct(true, 50, 50, 0, diameter, low, high, offsets));
    }
    low = 1;
    high = 3;
    // A 12.7 strand would fit the bare 50 duct, but a fourth argument of 25, half the duct's size,
    // leaves no room and the call fails.
    EXPECT_FALSE(defitem::ArrangeStrandsInDuct(true, 50, 50, 25, 12.7f, low, high, offsets));
}

TEST_F(MaterialRows, ARoundDuctPacksItsStrandsWithTheCentroidBelowTheCentre) {
    const float D = 60, d = 12.7f;
    // Distance from the duct centre to the centre of a strand touching the wall: (60 - 12.7) / 2 =
    // 23.65. A single strand lies at the bottom, hence the offset of -R below.
    const double R = (D - d) / 2.0;
    MultiDimArray<float> offsets(0.0f, 13);
    short low = 1, high = 12;
    ASSERT_TRUE(defitem::ArrangeStrandsInDuct(true, D, D, 0, d, low, high, offsets));
    EXPECT_NEAR(offsets.Get(1), -R, 1e-5);
    // Half the angle between two touching strands resting on the wall, the same as asin(d / 2R).
    // Here 2R / d is about 3.72, so h is about 0.27 rad and the pair's centroid lies near -22.78,
    // a little above the single strand's -23.65.
    const double h = std::atan(std::sqrt(1.0 / ((2 * R / d) * (2 * R / d) - 1)));
    EXPECT_NEAR(offsets.Get(2), -R * std::cos(h), 1e-4);
    // Each further strand raises the centroid, which stays inside the duct.
    for (int n = 3; n <= high; ++n) {
        // The slack of 1e-4 lets a step stay level or dip by rounding, while a real drop of the
        // centroid still fails.
        EXPECT_GT(offsets.Get(n), offsets.Get(n - 1) - 1e-4f) << n;
        EXPECT_LT(offsets.Get(n), 0.0f) << n;
    }
    // One strand: the packing is not run; a duct of twice the diameter
    // cannot take two.
    MultiDimArray<float> one(0.0f, 2);
    low = 1;
    high = 1;
    ASSERT_TRUE(defitem::ArrangeStrandsInDuct(true, D, D, 0, d, low, high, one));
    EXPECT_NEAR(one.Get(1), -R, 1e-5);
    low = 1;
    high = 2;
    // With this duct 2R equals d, so 2R / d is exactly 1 and the half-angle formula above would
    // divide by zero.
    EXPECT_FALSE(defitem::ArrangeStrandsInDuct(true, 2 * d, 2 * d, 0, d, low, high, offsets));
}

TEST_F(MaterialRows, TypesAndSizesAreAddedAndDeletedWithTheirTables) {
    DefaultsDoc doc(232);
    auto* bars = dynamic_cast<DefReinBar*>(doc.List().GetItem(27, 0));
    auto* meshes = dynamic_cast<DefMesh*>(doc.List().GetItem(28, 0));
    auto* frp = dynamic_cast<DefCarbonFiber*>(doc.List().GetItem(29, 0));
    ASSERT_TRUE(bars && meshes && frp);
    const int types = bars->GetTypeCount();
    // Row -1 appends, while a row number inserts before that row. The new type therefore sits at
    // index types, which the calls below rely on.
    bars->AddTypeRow(-1, 27);
    ASSERT_EQ(bars->GetTypeCount(), types + 1);
    EXPECT_EQ(bars->GetRecordCount(141, types, nullptr), 1);  // a new type has one size
    bars->Types().At(types).designation = "Y";
    bars->AddSizeRow(-1, 141, types);
    bars->AddSizeRow(0, 141, types);
    EXPECT_EQ(bars->GetRecordCount(141, types, nullptr), 3);
    bars->Sizes(types)->At(2).nominalSize = "last";
    // The first two arguments are the starting row and the number of rows. Only row 0 goes, so the
    // size marked at index 2 moves to index 1.
    bars->DeleteSizeRows(0, 1, 141, types);
    EXPECT_STREQ(bars->Sizes(types)->At(1).nominalSize.c_str(), "last");
    // A count that runs past the end is refused whole, not cut down to the two rows that exist.
    bars->DeleteSizeRows(0, 5, 141, types);  // past the end: nothing
    EXPECT_EQ(bars->GetRecordCount(141, types, nullptr), 2);
    // Removes all the types that were there at the start. The added one moves to row 0 and must
    // bring its own table of two sizes with it.
    bars->DeleteTypeRows(0, types, 27);
    ASSERT_EQ(bars->GetTypeCount(), 1);
    EXPECT_STREQ(bars->Types().At(0).designation.c_str(), "Y");
    EXPECT_EQ(bars->GetRecordCount(141, 0, nullptr), 2);
    bars->AddTypeRow(-1, 28);  // another grid: nothing
    EXPECT_EQ(bars->GetTypeCount(), 1);

    for (CGridDataItem* item : {static_cast<CGridDataItem*>(meshes), static_cast<CGridDataItem*>(frp)}) {
        const int typeGrid = item->GetId();
        const int sizeGrid = typeGrid == 28 ? 127 : 128;
        const int before = item->GetRecordCount(typeGrid, 0, nullptr);
        if (auto* m = dynamic_cast<DefMesh*>(item)) {
            m->AddTypeRow(0, 28);
            m->AddSizeRow(-1, 127, 0);
        } else {
            frp->AddTypeRow(0, 29);
            frp->AddSizeRow(-1, 128, 0);
        }
        EXPECT_EQ(item->GetRecordCount(typeGrid, 0, nullptr), before + 1) << typeGrid;
        // The type inserted at row 0 brings its own table: one starting size plus the one just
        // appended. Had the size tables not shifted with the types, row 0 would show the old
        // type's sizes.
        EXPECT_EQ(item->GetRecordCount(sizeGrid, 0, nullptr), 2) << typeGrid;
    }
}

TEST_F(MaterialRows, NewAnchoragesGetDuctsForEveryCableCountThatFits) {
    DefaultsDoc doc(232);
    auto* strands = dynamic_cast<DefStrand*>(doc.List().GetItem(31, 0));
    ASSERT_NE(strands, nullptr);
    // New ducts are worked out from the strand catalogue's diameter. With 12.7 the 70 by 20 duct
    // gives the same capacity of 6 and distance of 3.65 as in the flat duct test.
    strands->sizes.At(0).diameter = 12.7f;
    auto* mono = dynamic_cast<DefBondedStrand*>(doc.List().GetItem(32, 0));
    auto* multi = dynamic_cast<DefBondedStrand*>(doc.List().GetItem(33, 0));
    auto* unbonded = dynamic_cast<DefUnbondedMultiStrand*>(doc.List().GetItem(35, 0));
    ASSERT_TRUE(mono && multi && unbonded);
    mono->anchorages.At(0).transferStrength = 22;

    defdlg::MonostrandAnchorTendon flat;
    flat.minCables = 2;
    flat.maxCables = 8;
    flat.ductWidth = 70;
    flat.ductDepth = 20;
    flat.ductFriction = 0.2f;
    flat.ductWobble = 0.01f;
    mono->AddAnchorageRows(0, 32, 0, flat);
    ASSERT_EQ(mono->anchorages.GetExtent(0), 2);
    // The size stored is the capacity found, 6, not the 8 entered.
    EXPECT_EQ(mono->anchorages.At(0).anchorageSize, 6);
    EXPECT_FLOAT_EQ(mono->anchorages.At(0).transferStrength, 22.0f);  // from the row now after it
    // Fetched after the insertion, because index 0 belonged to the older anchorage before it.
    MultiDimArray<DuctRecord>* ducts = mono->ducts.Get(0);
    // One duct row for each cable count from 2 to 6. The centroid distance is stored as a positive
    // number, although the arrangement returns it negative.
    ASSERT_EQ(ducts->GetExtent(0), 5);
    EXPECT_EQ(ducts->At(0).cableCount, 2);
    EXPECT_EQ(ducts->At(4).cableCount, 6);
    EXPECT_NEAR(ducts->At(0).centroidDistance, 3.65, 1e-4);
    EXPECT_FLOAT_EQ(ducts->At(0).minReverseCurveRadius, 2500.0f);
    EXPECT_EQ(mono->ineffectiveLength.GetExtent(0), 2);

    defdlg::MultistrandAnchorTendon round;
    round.minCables = 5;  // the multistrand dialog takes a range as entered
    round.maxCables = 3;
    round.ductDiameter = 60;
    round.ductWallThickness = 1;
    unbonded->AddAnchorageRows(-1, 35, 0, round);
    ASSERT_EQ(unbonded->anchorages.GetExtent(0), 2);
    // The minimum of 5 is brought down to the maximum of 3, which leaves a single row for 3
    // cables.
    ASSERT_EQ(unbonded->ducts.Get(1)->GetExtent(0), 1);
    EXPECT_EQ(unbonded->ducts.Get(1)->At(0).cableCount, 3);
    // The wall thickness comes off both sides of the diameter, and the remaining 58 times 70 gives
    // 4060. The flat duct above has 2500 instead.
    EXPECT_FLOAT_EQ(unbonded->ducts.Get(1)->At(0).minReverseCurveRadius, (60 - 2) * 70.0f);

    // Duct rows of an anchorage.
    multi->AddTendonRow(-1, 134, 0, 0);
    EXPECT_EQ(multi->ducts.Get(0)->GetExtent(0), 2);
    multi->DeleteTendonRows(0, 1, 134, 0, 0);
    EXPECT_EQ(multi->ducts.Get(0)->GetExtent(0), 1);
    // The duct, ineffective length and end force tables run parallel to the anchorages, so a
    // deletion has to shrink them together.
    mono->DeleteAnchorageRows(0, 1, 32, 0);
    EXPECT_EQ(mono->anchorages.GetExtent(0), 1);
    EXPECT_EQ(mono->ducts.Count(), 1);
    EXPECT_EQ(mono->forceAtEnd.GetExtent(0), 1);
}

TEST_F(MaterialRows, AFrameKeepsItsReferencesAndTheRowsItUses) {
    DefaultsDoc materials(232);
    frametest::OwnerDoc frame;
    // The materials document is current only while the frame builds its data sets; everything
    // after that works on the items held by the frame.
    DocHost().SetCurrentDoc(232, &materials);
    FrameDataSets& sets = frame.Make();
    DocHost().SetCurrentDoc(232, nullptr);
    auto* bars = dynamic_cast<DefReinBar*>(sets.GetItem(27, 0));
    auto* mono = dynamic_cast<DefBondedStrand*>(sets.GetItem(32, 0));
    ASSERT_TRUE(bars && mono);
    InReinfDataSet* reinf = sets.GetReinfDataSet();
    InPrestressDataSet* prestress = sets.GetPrestressDataSet();

    bars->AddTypeRow(-1, 27);
    bars->AddSizeRow(-1, 141, 1);
    // A user-defined top bar of bar type 1, size 1.
    reinf->EnsureLayerCapacity(1);
    reinf->layerCounts.At(1, 2) = 1;
    ReinfLayer& bar = reinf->Layer(1, 2, 1);
    bar.kind = 2;
    bar.steelType = 0;
    bar.materialRow = 1;
    bar.materialIndex = 1;
    bar.barSize = 1;
    // In use: refused with the message, nothing removed.
    const std::string inUse = "This material item is used in the data file and cannot be deleted. ";
    // Clears earlier messages, so that the text checked next can only come from the deletion that
    // follows.
    ui.Reset();
    bars->DeleteTypeRows(1, 1, 27);
    EXPECT_EQ(bars->GetTypeCount(), 2);
    EXPECT_EQ(ui.LastMessage(), inUse);
    ui.Reset();
    bars->DeleteSizeRows(1, 1, 141, 1);
    EXPECT_EQ(bars->GetRecordCount(141, 1, nullptr), 2);
    EXPECT_EQ(ui.LastMessage(), inUse);
    // Insertions before them move the references on; deletions back.
    bars->AddTypeRow(0, 27);
    EXPECT_EQ(reinf->Layer(1, 2, 1).materialRow, 2);
    // The used type has moved to row 2, so size calls must now name type 2. Inserting at size 0
    // pushes the used size from 1 to 2, which leaves row 0 free to be deleted.
    bars->AddSizeRow(0, 141, 2);
    EXPECT_EQ(reinf->Layer(1, 2, 1).barSize, 2);
    bars->DeleteSizeRows(0, 1, 141, 2);
    EXPECT_EQ(reinf->Layer(1, 2, 1).barSize, 1);
    bars->DeleteTypeRows(0, 1, 27);
    EXPECT_EQ(reinf->Layer(1, 2, 1).materialRow, 1);

    // A tendon on anchorage 0 of size 0 of the bonded monostrand.
    prestress->tendonSystems.refs = {{1, 0, 'Y', 0, 0, 0, 0}};
    ui.Reset();
    mono->DeleteAnchorageRows(0, 1, 32, 0);
    EXPECT_EQ(mono->anchorages.GetExtent(0), 1);
    EXPECT_EQ(ui.LastMessage(), inUse);
    defdlg::MonostrandAnchorTendon flat;
    flat.minCables = 1;
    flat.maxCables = 2;
    flat.ductWidth = 70;
    flat.ductDepth = 20;
    auto* strands = dynamic_cast<DefStrand*>(sets.GetItem(31, 0));
    strands->sizes.At(0).diameter = 12.7f;
    mono->AddAnchorageRows(0, 32, 0, flat);
    EXPECT_EQ(prestress->tendonSystems.refs[0].anchorage, 1);
    ui.Reset();
    // The used anchorage is now row 1, and its duct rows are held just as the anchorage itself is.
    mono->DeleteTendonRows(0, 1, 132, 1, 0);
    EXPECT_EQ(ui.LastMessage(), inUse);
    // Row 0 is now the unused anchorage just inserted, so it can go and the reference steps back
    // from 1 to 0.
    mono->DeleteAnchorageRows(0, 1, 32, 0);
    EXPECT_EQ(prestress->tendonSystems.refs[0].anchorage, 0);
    // Another system's rows are free.
    prestress->tendonSystems.refs[0].multi = 1;
    ui.Reset();
    mono->DeleteAnchorageRows(0, 1, 32, 0);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(MaterialRows, TheDialogsCheckTheirRangesAsTheirTypesSay) {
    defdlg::HeadlessDefaultsDialogs dialogs;
    defdlg::MonostrandAnchorTendon same, wider;
    same.minCables = same.maxCables = 2;
    wider.minCables = 2;
    wider.maxCables = 3;
    // The answers are taken in order. Equal limits are rejected with the message, and the dialog
    // goes on to the next answer as if the user had tried again.
    dialogs.monostrand = {same, wider};
    defdlg::MonostrandAnchorTendon got;
    ASSERT_TRUE(dialogs.AskMonostrandAnchorTendon(32, got));
    EXPECT_EQ(got.maxCables, 3);
    EXPECT_EQ(ui.LastMessage(), "Max Cables should be more than Min Cables");
    defdlg::MultistrandAnchorTendon reversed;
    reversed.minCables = 5;
    reversed.maxCables = 3;
    dialogs.multistrand = {reversed};
    defdlg::MultistrandAnchorTendon multi;
    // No range check here: 5 to 3 is accepted, and it is left to the anchorage code to bring the
    // minimum down.
    ASSERT_TRUE(dialogs.AskMultistrandAnchorTendon(33, multi));
    EXPECT_EQ(multi.minCables, 5);
    // The design-code dialog: the first code, or Cancel.
    dialogs.designCodes = {10100};
    int code = -1;
    EXPECT_TRUE(dialogs.ChooseDesignCode(code));
    EXPECT_EQ(code, 10100);
    // The single answer has been used up, so this call acts as Cancel: it returns false and
    // overwrites the earlier 10100 with -1.
    EXPECT_FALSE(dialogs.ChooseDesignCode(code));
    EXPECT_EQ(code, -1);
    std::vector<std::string> names;
    CMyUtil::SplitString(names, defdlg::DesignCodeDialogList(), "\n");
    EXPECT_EQ(names.size(), 13u);
    EXPECT_EQ(names[11], "AS3600-2018");
}

}  // namespace
