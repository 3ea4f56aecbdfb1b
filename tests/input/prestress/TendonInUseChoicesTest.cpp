// The tendons in a frame made with a design code and a materials document:
// anchorage and duct rows a tendon uses cannot be deleted and the stored
// rows follow inserts and deletes; a new tendon's defaults; the tendons'
// reactions to changed general data.
#include <gtest/gtest.h>

#include <cmath>

#include "defaults/DefaultsDialogs.h"
#include "defaults/items/DefBondedStrand.h"
#include "defaults/items/DefMaterialsGeneral.h"
#include "defaults/items/DefStrand.h"
#include "document/dataset/FrameDataSets.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "platform/StringTable.h"
#include "tests/defaults/items/ItemTestSupport.h"
#include "tests/document/FrameTestSupport.h"

namespace {

float CellNumber(CGridDataItem* item, int field, int record, int grid, int sub) {
    CellValueRef v;
    if (!item || !item->GetCellValuePointer(v, field, record, grid, sub, nullptr)) return -12345.0f;
    if (v.AsFloat()) return *v.AsFloat();
    if (v.AsShort()) return *v.AsShort();
    if (v.AsInt()) return static_cast<float>(*v.AsInt());
    if (v.AsChar()) return static_cast<float>(*v.AsChar());
    return -12345.0f;
}

class TendonsInUse : public itemtest::ItemFixture {
protected:
    void SetUp() override {
        ItemFixture::SetUp();
        FrameItemDataSet::ResetPaneHandshake();
        codes = std::make_unique<itemtest::DefaultsDoc>(259);
        materials = std::make_unique<itemtest::DefaultsDoc>(232);
        sets = &frame.Make();
        frame.SetFileVersion(itemtest::kCurrentVersion);
        ASSERT_TRUE(sets->ImportDesignCode(codes.get()));
        ASSERT_TRUE(sets->ImportMaterials(materials.get()));
        p = sets->GetPrestressDataSet();
        ASSERT_NE(p, nullptr);
        general = sets->GetGeneralDataSet();
    }
    // A bonded monostrand tendon (item 32) on strand row 0.
    short AddMonostrand(short anchorage, short duct) {
        general->bonded = 'Y';
        p->tendonCount = static_cast<short>(p->tendonCount + 1);
        p->ResizeForTendons();
        const short t = p->tendonCount;
        p->steelType.At(t) = 0;
        p->prestressType.At(t) = 0;
        p->steelDiameter.At(t) = 0;
        p->anchorageSize.At(t, 1) = anchorage;
        p->strandCount.At(t, 1) = duct;
        return t;
    }
    float Cables(CGridDataItem* item, int grid, int anchorage, int row) {
        return CellNumber(item, 0, row, grid, anchorage);
    }
    std::unique_ptr<itemtest::DefaultsDoc> codes;
    std::unique_ptr<itemtest::DefaultsDoc> materials;
    frametest::OwnerDoc frame;
    FrameDataSets* sets = nullptr;
    InPrestressDataSet* p = nullptr;
    InGeneralDataSet* general = nullptr;
};

TEST_F(TendonsInUse, AnchorageRowsInUseAreRefusedAndStoredRowsShift) {
    auto* mono = dynamic_cast<DefBondedStrand*>(sets->GetItem(32, 0));
    ASSERT_NE(mono, nullptr);
    ASSERT_GE(mono->anchorages.GetExtent(0), 1);
    const short t = AddMonostrand(0, 0);
    const int before = mono->anchorages.GetExtent(0);

    // Deleting the anchorage the tendon uses: refused, nothing changes.
    ui.Reset();
    mono->DeleteAnchorageRows(0, 1, 32, 0);
    EXPECT_EQ(mono->anchorages.GetExtent(0), before);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, LoadStr(33636));
    EXPECT_EQ(p->anchorageSize.Get(t, 1), 0);

    // The same rows of another system are free of the tendon.
    ui.Reset();
    EXPECT_FALSE(p->IsAnchorageUsed(0, 1, 0, 'Y', 1, 0));  // multistrand
    EXPECT_FALSE(p->IsAnchorageUsed(0, 1, 0, 'N', 0, 0));  // the frame is bonded
    EXPECT_FALSE(p->IsAnchorageUsed(0, 1, 0, 'Y', 0, 1));  // another strand size
    EXPECT_FALSE(p->IsAnchorageUsed(0, 1, 2, 'Y', 0, 0));  // wire
    EXPECT_TRUE(ui.messages.empty());

    // An anchorage added in front moves the tendon's row up by one.
    defdlg::MonostrandAnchorTendon flat;
    flat.minCables = 1;
    flat.maxCables = 2;
    flat.ductWidth = 70;
    flat.ductDepth = 20;
    auto* strands = dynamic_cast<DefStrand*>(sets->GetItem(31, 0));
    ASSERT_NE(strands, nullptr);
    strands->sizes.At(0).diameter = 12.7f;
    mono->AddAnchorageRows(0, 32, 0, flat);
    ASSERT_EQ(mono->anchorages.GetExtent(0), before + 1);
    EXPECT_EQ(p->anchorageSize.Get(t, 1), 1);
    // Its duct rows are now those of anchorage 1.
    ui.Reset();
    mono->DeleteTendonRows(0, 1, 132, 1, 0);
    EXPECT_EQ(ui.LastMessage(), LoadStr(33636));
    // Deleting the free row in front moves it back.
    ui.Reset();
    mono->DeleteAnchorageRows(0, 1, 32, 0);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(mono->anchorages.GetExtent(0), before);
    EXPECT_EQ(p->anchorageSize.Get(t, 1), 0);
}

TEST_F(TendonsInUse, DuctRowsInUseAreRefusedAndStoredRowsShift) {
    auto* mono = dynamic_cast<DefBondedStrand*>(sets->GetItem(32, 0));
    ASSERT_NE(mono, nullptr);
    ASSERT_GT(mono->ducts.Count(), 0);
    const int ducts = mono->ducts.Get(0)->GetExtent(0);
    ASSERT_GE(ducts, 1);
    const short t = AddMonostrand(0, static_cast<short>(ducts - 1));

    ui.Reset();
    mono->DeleteTendonRows(ducts - 1, 1, 132, 0, 0);
    EXPECT_EQ(mono->ducts.Get(0)->GetExtent(0), ducts);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, LoadStr(33636));

    // A duct row inserted at the front moves the tendon's row up by one.
    mono->AddTendonRow(0, 132, 0, 0);
    EXPECT_EQ(mono->ducts.Get(0)->GetExtent(0), ducts + 1);
    EXPECT_EQ(p->strandCount.Get(t, 1), ducts);
    // Deleting that free row moves it back.
    ui.Reset();
    mono->DeleteTendonRows(0, 1, 132, 0, 0);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(p->strandCount.Get(t, 1), ducts - 1);
    // The rows of another anchorage are free.
    EXPECT_FALSE(p->IsDuctRowUsed(0, ducts, 0, 'Y', 0, 0, 1));
}

TEST_F(TendonsInUse, DefaultAndMatchingMaterialRows) {
    const short t = AddMonostrand(0, 0);
    auto* mono = sets->GetItem(32, 0);
    ASSERT_NE(mono, nullptr);
    short a = -1, d = -1;
    p->GetDefaultMaterialSelection(t, &a, &d);
    EXPECT_GE(a, 0);
    EXPECT_EQ(d, std::max(0, mono->GetRecordCount(132, a, nullptr) - 1));

    // The rows that give a strand count present in the tables.
    const float wanted = Cables(mono, 132, a, 0);
    short fa = -1, fd = -1;
    p->FindMaterialRowsForStrands(t, 1, static_cast<int>(wanted), &fa, &fd);
    EXPECT_EQ(Cables(mono, 132, fa, fd), wanted);
    // A count no row has gives the defaults.
    p->FindMaterialRowsForStrands(t, 1, 999, &fa, &fd);
    EXPECT_EQ(fa, a);
    EXPECT_EQ(fd, d);
    // Bar and pre-tensioned tendons get 0 and 0.
    p->prestressType.At(t) = 2;
    p->FindMaterialRowsForStrands(t, 1, static_cast<int>(wanted), &fa, &fd);
    EXPECT_EQ(fa, 0);
    EXPECT_EQ(fd, 0);

    // The nearest steel row; 6 mm2 from every row gives the last default.
    auto* strand = dynamic_cast<DefStrand*>(sets->GetItem(31, 0));
    ASSERT_NE(strand, nullptr);
    const int rows = strand->GetRecordCount(31, 0, nullptr);
    ASSERT_GT(rows, 0);
    const float area = CellNumber(strand, 1, rows - 1, 31, 0);
    const float load = CellNumber(strand, 2, rows - 1, 31, 0);
    EXPECT_EQ(p->FindSteelRow(t, area, load), rows - 1);
    short lastDefault = 0;
    for (int i = 0; i < rows; ++i)
        if (static_cast<int>(CellNumber(strand, 16, i, 31, 0)) == 'Y') lastDefault = static_cast<short>(i);
    EXPECT_EQ(p->FindSteelRow(t, 1.0e6f, load), lastDefault);
}

TEST_F(TendonsInUse, AnchorageTypeChoicesFollowTheTendonKind) {
    EXPECT_EQ(InPrestressDataSet::MakeAnchorageTypeChoices(true, false),
              "0\t#BMP(513)\n1\t#BMP(514)\n2\t#BMP(515)\n3\t#BMP(516)\n");
    EXPECT_EQ(InPrestressDataSet::MakeAnchorageTypeChoices(false, true), "0\t#BMP(517)\n1\t#BMP(520)\n");
    EXPECT_EQ(InPrestressDataSet::MakeAnchorageTypeChoices(true, true),
              "0\t#BMP(517)\n1\t#BMP(518)\n2\t#BMP(519)\n3\t#BMP(520)\n");
    EXPECT_EQ(InPrestressDataSet::MakeAnchorageTypeChoices(false, false), "0\t#BMP(513)\n1\t#BMP(516)\n");
    const short t = AddMonostrand(0, 0);
    struct Case {
        char bonded;
        short steel, type;
        bool full;
    } cases[] = {{'Y', 0, 0, true}, {'Y', 0, 1, true}, {'Y', 2, 1, true},  {'Y', 1, 0, false},
                 {'Y', 0, 2, false}, {'N', 0, 0, false}, {'N', 0, 1, false}};
    for (const Case& c : cases) {
        general->bonded = c.bonded;
        p->steelType.At(t) = c.steel;
        p->prestressType.At(t) = c.type;
        EXPECT_EQ(p->HasFullAnchorageTypes(t), c.full) << c.bonded << c.steel << c.type;
    }
}

TEST_F(TendonsInUse, UnavailableAnchorageTypesBecomeDeadEnds) {
    const short t = AddMonostrand(0, 0);
    struct Case {
        char bonded;
        short steel, type;
        short leftAfter;
    } cases[] = {{'Y', 0, 0, 3}, {'Y', 0, 1, 3}, {'N', 0, 0, 1}, {'Y', 1, 0, 1}, {'Y', 0, 2, 1}};
    for (const Case& c : cases) {
        general->bonded = c.bonded;
        p->steelType.At(t) = c.steel;
        p->prestressType.At(t) = c.type;
        p->leftAnchorageType.At(t, 1) = 3;
        p->rightAnchorageType.At(t, 1) = 2;
        p->ResetUnavailableAnchorageTypes(t);
        EXPECT_EQ(p->leftAnchorageType.Get(t, 1), c.leftAfter) << c.bonded << c.steel << c.type;
        EXPECT_EQ(p->rightAnchorageType.Get(t, 1), 2);
    }
}

TEST_F(TendonsInUse, BondingChangeKeepsTheStrandsOfAStrip) {
    // Unbonded monostrand: one strand per tendon (item 34).
    general->bonded = 'N';
    const short t = AddMonostrand(0, 0);
    general->bonded = 'N';
    p->UpdateTendonMaterials(t);
    ASSERT_EQ(p->ductMaterial.Get(t, 1).cableCount, 1);
    p->tendonNumber.At(t, 1) = 8.0f;
    p->tendonSpacing.At(t, 1) = 250.0f;
    p->leftAnchorageType.At(t, 1) = 3;

    // The bonded monostrand default anchorage holds 5 strands.
    auto* mono = dynamic_cast<DefBondedStrand*>(sets->GetItem(32, 0));
    ASSERT_NE(mono, nullptr);
    for (int j = 0; j < mono->ducts.Get(0)->GetExtent(0); ++j) mono->ducts.Get(0)->At(j).cableCount = 5;
    general->bonded = 'Y';
    p->ApplyBondingChange();
    const float strands = p->ductMaterial.Get(t, 1).cableCount;
    ASSERT_EQ(strands, 5.0f);
    EXPECT_FLOAT_EQ(p->tendonNumber.Get(t, 1), 1.6f);
    EXPECT_FLOAT_EQ(p->tendonSpacing.Get(t, 1), 1250.0f);
    EXPECT_EQ(p->leftAnchorageType.Get(t, 1), 3);  // available in a bonded frame

    // Back to unbonded: the dead end replaces type 3, the strands are kept.
    general->bonded = 'N';
    p->ApplyBondingChange();
    EXPECT_EQ(p->leftAnchorageType.Get(t, 1), 1);
    EXPECT_FLOAT_EQ(p->tendonNumber.Get(t, 1), 8.0f);
    EXPECT_FLOAT_EQ(p->tendonSpacing.Get(t, 1), 250.0f);
}

TEST_F(TendonsInUse, BondingChangeWithAnAnchorageOfNoStrandsKeepsNumberAndSpacing) {
    general->bonded = 'Y';
    const short t = AddMonostrand(0, 0);
    p->tendonNumber.At(t, 1) = 3.0f;
    p->tendonSpacing.At(t, 1) = 400.0f;
    p->ductMaterial.At(t, 1).cableCount = 0;  // the old anchorage holds no strands
    general->bonded = 'N';
    p->ApplyBondingChange();
    EXPECT_EQ(p->tendonNumber.Get(t, 1), 3.0f);
    EXPECT_EQ(p->tendonSpacing.Get(t, 1), 400.0f);
    EXPECT_TRUE(std::isfinite(p->tendonNumber.Get(t, 1)));
}

TEST_F(TendonsInUse, CoversRaisedToTheAxisDepthLimitAreHighlighted) {
    const short t = AddMonostrand(0, 0);
    p->UpdateTendonMaterials(t);
    p->bottomCover.At(t, 1) = 10.0f;
    p->topCover.At(t, 1) = 500.0f;
    general->bottomAxisDepthLimit = 60.0f;
    general->topAxisDepthLimit = 60.0f;
    const float minimum = p->GetMinimumCover(t, 1, true);
    ASSERT_GT(minimum, 10.0f);
    p->RaiseCoversToMinimum(1);
    EXPECT_FLOAT_EQ(p->bottomCover.Get(t, 1), minimum);
    const int row = p->GetTendonRow(t, 1);
    EXPECT_EQ(sets->GetHighlightColour(16, row, 9, 0, 0), MakeRgb(135, 206, 250));
    // A cover already larger stays and is not highlighted.
    p->RaiseCoversToMinimum(0);
    EXPECT_EQ(p->topCover.Get(t, 1), 500.0f);
    EXPECT_NE(sets->GetHighlightColour(16, row, 8, 0, 0), MakeRgb(135, 206, 250));
}

TEST_F(TendonsInUse, JackingStrengthsConvertOncePerStageWithTwoStrips) {
    general->numOfStrips = 2;
    p->ResizeForTendons();
    const short t = AddMonostrand(0, 0);
    for (int i = 0; i < 4; ++i) p->jackingSequence.At(t, 6 + 3 * i) = 10.0f * (i + 1);
    p->ConvertJackingStrengths(1);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(p->jackingSequence.Get(t, 6 + 3 * i), 8.0f * (i + 1)) << i;
        EXPECT_FLOAT_EQ(p->jackingSequence.Get(t, 5 + 3 * i), p->GetStressingAge(8.0f * (i + 1))) << i;
    }
    p->ConvertJackingStrengths(0);
    EXPECT_FLOAT_EQ(p->jackingSequence.Get(t, 6), 10.0f);
}

TEST_F(TendonsInUse, NewTendonsTakeTheCodeDefaultsOrCopyTendonOne) {
    general->bonded = 'Y';
    InSpansDataSet* spans = sets->GetSpansDataSet();
    spans->leftCantilever = 0;
    spans->spanLength.At(0) = 800.0f;  // an end portion longer than 500 mm
    spans->rightCantilever = 0;
    spans->spanLength.At(spans->numOfSpans + 1) = 300.0f;
    ASSERT_EQ(p->tendonCount, 0);

    p->InitNewTendon(1, 2);  // stressed at both ends
    ASSERT_EQ(p->tendonCount, 1);
    EXPECT_EQ(p->profileOrientation.Get(1), 0);
    EXPECT_EQ(p->steelType.Get(1), 0);
    EXPECT_EQ(p->steelDiameter.Get(1), p->GetDefaultSteelRow(1));
    EXPECT_EQ(p->leftAnchorageType.Get(1, 1), 0);
    EXPECT_EQ(p->rightAnchorageType.Get(1, 1), 0);
    EXPECT_EQ(p->leftAnchorageColumn.Get(1, 1), 1);
    EXPECT_FLOAT_EQ(p->leftAnchorageDistance.Get(1, 1), -800.0f);
    EXPECT_EQ(p->rightAnchorageColumn.Get(1, 1), spans->numOfSpans + 2);
    EXPECT_EQ(p->reverseCurve.Get(1, 1, 1), 'Y');
    EXPECT_EQ(p->reverseCurve.Get(1, 1, 2), 'N');  // end portion of 300 mm
    EXPECT_EQ(p->tendonNumber.Get(1, 1), 1.0f);
    EXPECT_EQ(p->jackingForcePercent.Get(1, 1), p->ductMaterial.Get(1, 1).maxJackingForce);
    EXPECT_GE(p->topCover.Get(1, 1), p->GetItemFloat(18, 0, general->memberType == 1 ? 16 : 11, 18, -1));
    const float transfer = p->ductMaterial.Get(1, 1).transferStrength;
    if (p->prestressType.Get(1) == 0) {
        EXPECT_EQ(p->jackingSequence.Get(1, 4), 25.0f);
        EXPECT_EQ(p->jackingSequence.Get(1, 7), 75.0f);
        EXPECT_EQ(p->jackingSequence.Get(1, 9), transfer);
    } else {
        EXPECT_EQ(p->jackingSequence.Get(1, 4), 100.0f);
        EXPECT_EQ(p->jackingSequence.Get(1, 6), transfer);
    }

    // A left-end stressed tendon copies tendon 1 and has a dead end on the right.
    p->topCover.At(1, 1) = 33.0f;
    p->jackingForcePercent.At(1, 1) = 71.0f;
    p->InitNewTendon(2, 0);
    ASSERT_EQ(p->tendonCount, 2);
    EXPECT_EQ(p->leftAnchorageType.Get(2, 1), 0);
    EXPECT_EQ(p->rightAnchorageType.Get(2, 1), 1);
    EXPECT_EQ(p->reverseCurve.Get(2, 1, 2), 'N');
    EXPECT_EQ(p->topCover.Get(2, 1), 33.0f);
    EXPECT_EQ(p->jackingForcePercent.Get(2, 1), 71.0f);
    EXPECT_EQ(p->jackingSequence.Get(2, 4), p->jackingSequence.Get(1, 4));

    // A right-end stressed tendon inserted ahead of tendon 1 takes the code's
    // defaults; the old tendons move up with their values.
    p->InitNewTendon(1, 1);
    ASSERT_EQ(p->tendonCount, 3);
    EXPECT_EQ(p->leftAnchorageType.Get(1, 1), 1);
    EXPECT_EQ(p->reverseCurve.Get(1, 1, 1), 'N');  // a dead end has no reverse curve
    EXPECT_EQ(p->rightAnchorageType.Get(1, 1), 0);
    EXPECT_NE(p->topCover.Get(1, 1), 33.0f);
    EXPECT_EQ(p->topCover.Get(2, 1), 33.0f);
    EXPECT_EQ(p->rightAnchorageType.Get(3, 1), 1);
    EXPECT_EQ(p->steelType.GetExtent(0), p->tendonCount + 1);
    EXPECT_EQ(p->spanRecords.GetExtent(0), p->tendonCount + 1);
}

}  // namespace
