// The input items of a cross section: the limits of the design data, the
// cells that can be edited, the values taken from the design code, and the
// sizes of the records in the file.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "defaults/items/DefDeflection.h"
#include "defaults/items/DefDesign.h"
#include "defaults/items/DefGeneral.h"
#include "defaults/items/DefMatReinforcement.h"
#include "defaults/items/DefMesh.h"
#include "defaults/items/DefReinBar.h"
#include "tests/support/TestEnvironment.h"
#include "tests/xsection/CrossSectionRun.h"
#include "xsection/documents/XSectionDoc.h"
#include "platform/Archive.h"
#include "xsection/items/XSectionItems.h"

namespace xsitemstest {

std::vector<uint8_t> Store(CGridDataItem& item) {
    Archive ar(Archive::store);
    item.Serialize(ar);
    return ar.TakeBytes();
}

// The limits of each row as the design data checks them once the value is
// stored: capacity reduction factors at most 1, material factors at least
// 1, the ductility limit below 0.9, the stress change 0 to 400 MPa, the
// minimum-strength limit 0 or at least 1.33.
TEST(XSectionItems, TheDesignDataRefusesFactorsOutsideTheirLimits) {
    XDesignData data(nullptr);
    struct Case {
        int row;
        float value;
        bool valid;
    } cases[] = {
        {0, 1.0f, true},    {0, 1.01f, false}, {1, 0.6f, true},   {2, 1.2f, false},  {3, 1.0f, true},
        {4, 0.9f, false},   {5, 1.15f, true},  {6, 0.9f, false},  {6, 0.89f, true},  {17, 400.0f, true},
        {17, 401.0f, false}, {17, -1.0f, false}, {19, 0.0f, true}, {19, 1.2f, false}, {19, 1.33f, true},
        {10, -5.0f, true},  // no limit on the design period
    };
    for (const Case& c : cases) {
        CellValueRef v;
        ASSERT_TRUE(data.GetCellValuePointer(v, 0, c.row, kXDesignDataId, 0, nullptr)) << c.row;
        ASSERT_NE(v.AsFloat(), nullptr) << c.row;
        *v.AsFloat() = c.value;
        EXPECT_EQ(data.IsCellValueValid(0, c.row, kXDesignDataId, 0, nullptr), c.valid) << c.row << " " << c.value;
    }
    EXPECT_FALSE(data.IsCellValueValid(0, 23, kXDesignDataId, 0, nullptr));
    EXPECT_FALSE(data.IsCellValueValid(1, 0, kXDesignDataId, 0, nullptr));
}

// The gain constants a and b belong to the ACI 209 strength gain (choice
// 3), fc(t) = fc t / (a + b t); with any other gain rate they cannot be
// edited.
TEST(XSectionItems, TheGainConstantsAreEditedOnlyForTheAci209GainRate) {
    XDesignData data(nullptr);
    for (short rate : {0, 1, 2, 3}) {
        data.strengthGainRate = rate;
        EXPECT_EQ(data.IsFieldEnabled(15, kXDesignDataId, 0, nullptr), rate == 3);
        EXPECT_EQ(data.IsFieldEnabled(16, kXDesignDataId, 0, nullptr), rate == 3);
        EXPECT_TRUE(data.IsFieldEnabled(14, kXDesignDataId, 0, nullptr));
    }
    EXPECT_FALSE(data.IsFieldEnabled(-1, kXDesignDataId, 0, nullptr));
}

// The design data takes the design code's values: a loading age of 14 days
// becomes 28, a negative compression factor 0.6.
TEST(XSectionItems, TheDesignDataTakesTheDesignCodesValues) {
    XSectionDataSets sets(nullptr, false);
    auto* general = new DefGeneral(&sets);
    general->designPeriod = 50.0f;
    general->relativeHumidity = 65.0f;
    auto* design = new DefDesign(&sets);
    design->phiFlexureTension = 0.85f;
    design->phiFlexureCompression = -1.0f;
    design->maxNeutralAxisDepth = 0.36f;
    auto* deflection = new DefDeflection(&sets);
    deflection->loadingAge = 14.0f;
    deflection->loadingConcreteStrength = 21.5f;
    sets.AddItem(general);
    sets.AddItem(design);
    sets.AddItem(deflection);
    XDesignData data(&sets);
    EXPECT_EQ(data.designPeriod, 50.0f);
    EXPECT_EQ(data.relativeHumidity, 65.0f);
    EXPECT_EQ(data.phiTension, 0.85f);
    EXPECT_EQ(data.phiCompression, 0.6f);
    EXPECT_EQ(data.maxNeutralAxisRatio, 0.36f);
    EXPECT_EQ(data.loadingAge, 28.0f);
    EXPECT_EQ(data.strengthAtLoading, 21.5f);
    deflection->loadingAge = 60.0f;
    data.ApplyDesignCodeDefaults();
    EXPECT_EQ(data.loadingAge, 60.0f);
}

// In the transfer rows only the moment is given.
TEST(XSectionItems, TheTransferActionsTakeAMomentOnly) {
    XDesignAction actions(nullptr);
    for (int record = 0; record < 5; ++record)
        for (int field = 0; field < 4; ++field)
            EXPECT_EQ(actions.GetCellState(field, record, kXDesignActionId, 0, nullptr),
                      record >= 3 && field >= 1 ? 2 : 0)
                << record << " " << field;
    CellValueRef v;
    EXPECT_FALSE(actions.GetCellValuePointer(v, 4, 0, kXDesignActionId, 0, nullptr));
    EXPECT_FALSE(actions.GetCellValuePointer(v, 0, 5, kXDesignActionId, 0, nullptr));
    EXPECT_FALSE(actions.GetCellValuePointer(v, 0, -1, kXDesignActionId, 0, nullptr));
}

// The records in the file: the actions five rows of four floats (80
// bytes), the reinforcement two rows of type, size, cover and area (32),
// the design data 81 (nineteen fields of floats, one character, four
// shorts, then four later floats); each reads back as written.
TEST(XSectionItems, TheRecordsHaveTheirSizesAndReadBack) {
    XDesignAction actions(nullptr);
    actions.actions[4][0] = -12.5f;
    XDesignRein rein(nullptr);
    rein.rein.layers[1].area = 1500.0f;
    rein.rein.layers[0].type = 3;
    XDesignData data(nullptr);
    data.shearEnhancement = 'Y';
    data.transferStrength = 25.0f;
    const std::vector<uint8_t> a = Store(actions), r = Store(rein), d = Store(data);
    EXPECT_EQ(a.size(), 80u);
    EXPECT_EQ(r.size(), 32u);
    EXPECT_EQ(d.size(), 5u * 4 + 1 + 3 * 4 + 2 * 2 + 6 * 4 + 2 * 2 + 4 * 4);

    XDesignAction a2(nullptr);
    XDesignRein r2(nullptr);
    XDesignData d2(nullptr);
    Archive ra(a), rr(r), rd(d);
    a2.Serialize(ra);
    r2.Serialize(rr);
    d2.Serialize(rd);
    EXPECT_TRUE(ra.AtEnd() && rr.AtEnd() && rd.AtEnd());
    EXPECT_EQ(a2.actions[4][0], -12.5f);
    EXPECT_EQ(r2.rein.layers[1].area, 1500.0f);
    EXPECT_EQ(r2.rein.layers[0].type, 3);
    EXPECT_EQ(r2.rein.layers[0].cover, 20.0f);
    EXPECT_EQ(d2.shearEnhancement, 'Y');
    EXPECT_EQ(d2.transferStrength, 25.0f);
    EXPECT_EQ(Store(d2), d);
}

// The general data writes its defaults-file choices as 0 ("*SAVED*"): a
// saved section carries its own defaults.
TEST(XSectionItems, TheGeneralDataSavesItsOwnDefaults) {
    XSectionGeneral general(nullptr);
    general.designCodeFile = 4;
    general.materialsFile = 2;
    general.concreteType = 1;
    const std::vector<uint8_t> bytes = Store(general);
    EXPECT_EQ(general.designCodeFile, 0);
    EXPECT_EQ(general.materialsFile, 0);
    XSectionGeneral read(nullptr);
    Archive ar(bytes);
    read.Serialize(ar);
    EXPECT_TRUE(ar.AtEnd());
    EXPECT_EQ(read.designCodeFile, 0);
    EXPECT_EQ(read.concreteType, 1);
}

// The design reinforcement of a new section (shipped AS 3600 materials):
// each record's Type cell lists the bar types and then the mesh types
// numbered after them; its Size cell the sizes of its type. The records
// start with the materials' flexural bar type and its size whose area is
// nearest 600 mm² (found here by a plain search of the size table).
// Choosing the first mesh type for the top record gives its Size cell the
// mesh sizes and keeps its size index; the bottom record keeps its bars.
TEST(XSectionItems, TheDesignReinforcementListsFollowTheRecordsTypes) {
    const std::string folder = testenv::MakeTempFolder("XSectionDesignReinLists");
    crosssectionrun::Start(folder);
    TheApp().OnNewCrossSection();
    auto* doc = dynamic_cast<CXSectionDoc*>(GetMainFrame()->GetCurrentDoc(230));
    ASSERT_NE(doc, nullptr);
    XSectionDataSets* sets = doc->GetDataSets();
    XDesignRein* rein = sets->GetDesignRein();
    auto* bars = dynamic_cast<DefReinBar*>(sets->GetItem(27, 0));
    auto* meshes = dynamic_cast<DefMesh*>(sets->GetItem(28, 0));
    auto* usage = dynamic_cast<DefMatReinforcement*>(sets->GetItem(25, 0));
    ASSERT_TRUE(rein && bars && meshes && usage);
    ASSERT_GT(bars->GetTypeCount(), 0);
    ASSERT_GT(meshes->GetTypeCount(), 0);

    const short type = usage->UsageType(1);
    int nearest = -1;
    float best = 1e30f;
    for (int i = 0; i < bars->GetRecordCount(141, type, nullptr); ++i) {
        const float difference = std::fabs(bars->Sizes(type)->At(i).area - 600.0f);
        if (difference < best) {
            best = difference;
            nearest = i;
        }
    }
    const std::string types = bars->GetBarTypeChoiceList() + meshes->GetMeshTypeChoiceList(true);
    for (int record = 0; record < 2; ++record) {
        SCOPED_TRACE(record);
        EXPECT_EQ(rein->rein.layers[record].type, type);
        EXPECT_EQ(rein->rein.layers[record].size, nearest);
        EXPECT_EQ(rein->rein.layers[record].cover, 20.0f);
        const ChoiceListInfo t = rein->GetChoiceList(kXDesignReinId, 2 + record, 1);
        EXPECT_EQ(t.choices, types);
        EXPECT_EQ(t.textColumn, 3);
        EXPECT_EQ(t.columnWidths, std::string("0,100,100,0,100,100"));
        const ChoiceListInfo z = rein->GetChoiceList(kXDesignReinId, 2 + record, 2);
        EXPECT_EQ(z.choices, bars->GetBarSizeChoiceList(type, false));
        EXPECT_EQ(z.columnWidths, std::string("0,100,100,100"));
    }

    const int sizeBefore = rein->rein.layers[0].size;
    rein->rein.layers[0].type = bars->GetTypeCount();  // the first mesh type
    EXPECT_TRUE(rein->OnCellValueChanged(0, 0, 0, kXDesignReinId, 0, nullptr));
    EXPECT_EQ(rein->GetChoiceList(kXDesignReinId, 2, 2).choices, meshes->GetMeshSizeChoiceList(0, false));
    EXPECT_EQ(rein->GetChoiceList(kXDesignReinId, 3, 2).choices, bars->GetBarSizeChoiceList(type, false));
    EXPECT_EQ(rein->rein.layers[0].size, sizeBefore);
    crosssectionrun::End();
}

}  // namespace xsitemstest
