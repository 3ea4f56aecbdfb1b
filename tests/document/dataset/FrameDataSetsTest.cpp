#include <gtest/gtest.h>

#include <cstdlib>
#include <typeinfo>

#include "app/DruxApp.h"
#include "defaults/items/DefGeneral.h"
#include "defaults/items/DefReinBar.h"
#include "defaults/InConcreteDataSet.h"
#include "input/geometry/InBeamsDataSet.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InDropsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/geometry/InTransBeamsDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/layers_steps/InElementsDataSet.h"
#include "input/layers_steps/InLayersDataSet.h"
#include "input/layers_steps/InStepsDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/prestress/TendonProf.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "model/FrameModel.h"
#include "platform/Archive.h"
#include "platform/StringTable.h"
#include "tests/document/FrameTestSupport.h"

using namespace frametest;

namespace {

class FrameDataSetsTest : public FrameFixture {};

// A document of a defaults kind that the ports hand out.
class KindDoc : public CDruxDoc {
public:
    explicit KindDoc(int kind) : kind_(kind) {}
    int GetTemplateId() const override { return kind_; }
    std::string GetFileExtension() const override { return ".x"; }

private:
    int kind_;
};

// Defaults files and loads recorded by the container's selections.
class RecordingDefaults : public FrameDefaultsPort {
public:
    void ListDesignCodeFiles(std::vector<DefaultsFileRecord>& f, std::vector<DefaultsFileRecord>& s) override {
        f = codeFiles;
        s = standardCodeFiles;
    }
    void ListMaterialsFiles(std::vector<DefaultsFileRecord>& f, std::vector<DefaultsFileRecord>& s) override {
        f = materialFiles;
        s = standardMaterialFiles;
    }
    std::string GetDesignCodeFilePath() override { return "configured.kdc"; }
    std::string GetMaterialsFilePath() override { return "configured.kmc"; }
    bool ReadDesignCodeFileHeader(const std::string& path) override { return headerReadable; }
    CDruxDoc* LoadCodeFile(const std::string& path) override {
        loaded.push_back(path);
        return loadFails ? nullptr : &codeDoc;
    }
    CDruxDoc* LoadMaterialFile(const std::string& path) override {
        loaded.push_back(path);
        return loadFails ? nullptr : &materialsDoc;
    }
    std::string GetDesignCodeFileTable(CDruxDoc*) override { return "0\tframe\n1\tcode\n"; }
    std::string GetMaterialsFileTable(CDruxDoc*) override { return "0\tframe\n1\tmaterials\n"; }

    std::vector<DefaultsFileRecord> codeFiles, standardCodeFiles, materialFiles, standardMaterialFiles;
    bool headerReadable = true;
    bool loadFails = false;
    std::vector<std::string> loaded;
    KindDoc codeDoc{259};
    KindDoc materialsDoc{232};
};

}  // namespace

TEST_F(FrameDataSetsTest, HoldsTheThirteenDataSetsOneEachUnderTheirIds) {
    FrameDataSets sets(nullptr);
    struct Case {
        int id;
        const std::type_info& type;
    };
    const Case cases[] = {
        {0, typeid(InGeneralDataSet)},   {1, typeid(InSpansDataSet)},     {2, typeid(InColumnsDataSet)},
        {3, typeid(InBeamsDataSet)},     {4, typeid(InDropsDataSet)},     {5, typeid(InTransBeamsDataSet)},
        {6, typeid(InLayersDataSet)},    {7, typeid(InElementsDataSet)},  {8, typeid(InStepsDataSet)},
        {9, typeid(InLoadsDataSet)},     {12, typeid(InReinfDataSet)},    {15, typeid(InDesignDataSet)},
        {16, typeid(InPrestressDataSet)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_EQ(sets.GetItemCount(c.id), 1);
        CGridDataItem* item = sets.GetItem(c.id, 0);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(typeid(*item), c.type);
        EXPECT_EQ(item->GetId(), c.id);
        EXPECT_EQ(item->GetItemList(), &sets);
        EXPECT_EQ(sets.GetItem(c.id, 1), nullptr);
    }
    // Grids of the loads and reinforcement data sets reach their owners.
    EXPECT_EQ(sets.GetItem(10, 0), sets.GetItem(9, 0));
    EXPECT_EQ(sets.GetItem(11, 0), sets.GetItem(9, 0));
    EXPECT_EQ(sets.GetItem(13, 0), sets.GetItem(12, 0));
    EXPECT_EQ(sets.GetItem(14, 0), sets.GetItem(12, 0));
    for (int id : {10, 11, 13, 14}) EXPECT_EQ(sets.GetItemCount(id), 0) << id;

    ASSERT_NE(sets.GetFrameModel(), nullptr);
    ASSERT_NE(sets.GetSectionModel(), nullptr);
    EXPECT_EQ(sets.GetFrameModel()->GetMode(), 0);
    EXPECT_EQ(sets.GetSectionModel()->GetMode(), 4);
    EXPECT_EQ(sets.GetFrameModel()->GetDataSets(), &sets);
    EXPECT_EQ(sets.GetTemplateId(), 229);
}

TEST_F(FrameDataSetsTest, DefaultConstructionUsesTheInitialNewFrameSettings) {
    FrameDataSets sets(nullptr);
    EXPECT_EQ(sets.GetSpansDataSet()->numOfSpans, 5);
    EXPECT_EQ(sets.GetSpansDataSet()->leftCantilever, 0);
    EXPECT_EQ(sets.GetSpansDataSet()->rightCantilever, 0);
    EXPECT_EQ(sets.GetGeneralDataSet()->GetPrestressedIndicator(), 'N');
    EXPECT_EQ(sets.GetLoadsDataSet()->buildingTypeIdx, 2053);

    NewFrameSettings settings;
    settings.spanCount = 3;
    settings.leftCantilever = 1;
    settings.prestressed = 1;
    FrameDataSets fromDialog(settings, nullptr);
    EXPECT_EQ(fromDialog.GetSpansDataSet()->numOfSpans, 3);
    EXPECT_EQ(fromDialog.GetSpansDataSet()->leftCantilever, 1);
    EXPECT_EQ(fromDialog.GetGeneralDataSet()->GetPrestressedIndicator(), 'Y');
}

TEST_F(FrameDataSetsTest, ACloneOwnsItsItemsAndModels) {
    OwnerDoc doc;
    FrameDataSets& source = doc.Make();
    GiveSpanLengths(source, 6000.0f);
    source.RebuildModels(0);
    const float sourceEnd = LastPointLocation(source);

    std::unique_ptr<FrameDataSets> copy(static_cast<FrameDataSets*>(source.Clone()));
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->GetFrameModel(), source.GetFrameModel());
    EXPECT_EQ(copy->GetFrameModel()->GetDataSets(), copy.get());
    EXPECT_EQ(copy->GetSectionModel()->GetDataSets(), copy.get());
    EXPECT_EQ(copy->GetFrameModel()->GetPointCount(), source.GetFrameModel()->GetPointCount());
    for (int id : {0, 1, 2, 9, 12, 16}) {
        ASSERT_NE(copy->GetItem(id, 0), source.GetItem(id, 0)) << id;
        EXPECT_EQ(copy->GetItem(id, 0)->GetItemList(), copy.get()) << id;
    }
    EXPECT_EQ(copy->GetPrestressDataSet()->GetTendonProf()->GetItemList(), copy.get());
    EXPECT_EQ(copy->GetDocument(), &doc);

    // A longer last span in the copy moves only the copy's model.
    InSpansDataSet* spans = copy->GetSpansDataSet();
    spans->spanLength.At(spans->numOfSpans) = spans->GetSpanLength(spans->numOfSpans) + 1000.0f;
    spans->UpdateSpanPositions();
    copy->GetFrameModel()->Recalculate();
    EXPECT_FLOAT_EQ(LastPointLocation(*copy), sourceEnd + 1000.0f);
    EXPECT_FLOAT_EQ(LastPointLocation(source), sourceEnd);

    // And the source's data outlives the copy.
    copy.reset();
    EXPECT_EQ(source.GetSpansDataSet()->numOfSpans, 5);
    source.GetFrameModel()->Recalculate();
    EXPECT_FLOAT_EQ(LastPointLocation(source), sourceEnd);
}

TEST_F(FrameDataSetsTest, AssigningAContainerToItselfChangesNothing) {
    FrameDataSets sets(nullptr);
    FrameModel* model = sets.GetFrameModel();
    CGridDataItem* general = sets.GetItem(0, 0);
    FrameDataSets& self = sets;
    sets = self;
    EXPECT_EQ(sets.GetFrameModel(), model);
    EXPECT_EQ(sets.GetItem(0, 0), general);
}

TEST_F(FrameDataSetsTest, StoredContainerReadsBackAndRebuildsItsModels) {
    OwnerDoc doc;
    FrameDataSets& source = doc.Make();
    source.GetGeneralDataSet()->projectName = "Tower";
    GiveSpanLengths(source, 6000.0f);
    source.GetSpansDataSet()->spanLength.At(2) = 7500.0f;
    source.GetSpansDataSet()->UpdateSpanPositions();
    Archive out(Archive::store, "f.kpf", &doc);
    source.Serialize(out);

    OwnerDoc readerDoc;
    FrameDataSets& read = readerDoc.Make();
    readerDoc.SetFileVersion(70000000);
    Archive in(out.TakeBytes(), "f.kpf", &readerDoc);
    read.Serialize(in);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_STREQ(read.GetGeneralDataSet()->projectName.c_str(), "Tower");
    EXPECT_FLOAT_EQ(read.GetSpansDataSet()->GetSpanLength(2), 7500.0f);
    // The models were rebuilt from what was read.
    EXPECT_FLOAT_EQ(LastPointLocation(read), 4 * 6000.0f + 7500.0f);
    // The file choices were set up again.
    const int header = read.GetGeneralDataSet()->GetHeaderRowCount(0);
    EXPECT_EQ(read.GetGeneralDataSet()->GetChoiceList(0, header + 4, 2).columnWidths, "15,100,0,0,100,150");
}

TEST_F(FrameDataSetsTest, DamagedContainerRecordIsRefused) {
    OwnerDoc doc;
    FrameDataSets& source = doc.Make();
    Archive out(Archive::store);
    source.Serialize(out);
    std::vector<uint8_t> good = out.TakeBytes();

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        int cause;
    };
    std::vector<uint8_t> truncated(good.begin(), good.begin() + good.size() / 2);
    std::vector<uint8_t> unknownId = good;
    unknownId[4] = 77;  // the first id of the record becomes one the frame does not hold
    // Ids next to the design-code and material ids (17 to 40) and between
    // the data sets' are none of the frame's either.
    std::vector<uint8_t> afterMaterials = good, betweenDataSets = good;
    afterMaterials[4] = 41;
    betweenDataSets[4] = 13;
    std::vector<uint8_t> hugeCount = good;
    hugeCount[0] = 0xFF;
    hugeCount[1] = 0xFF;
    hugeCount[2] = 0xFF;
    hugeCount[3] = 0x7F;
    const Case cases[] = {
        {"truncated", truncated, -1},
        {"unknown id", unknownId, ArchiveException::badIndex},
        {"id after the material ids", afterMaterials, ArchiveException::badIndex},
        {"id between the data sets' ids", betweenDataSets, ArchiveException::badIndex},
        {"id count beyond the bytes left", hugeCount, ArchiveException::badIndex},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OwnerDoc readerDoc;
        FrameDataSets& read = readerDoc.Make();
        Archive in(c.bytes, "f.kpf", &readerDoc);
        try {
            read.Serialize(in);
            ADD_FAILURE() << "accepted";
        } catch (const ArchiveException& e) {
            if (c.cause >= 0) {
                EXPECT_EQ(e.cause, c.cause);
            }
        }
        // Still a whole container.
        EXPECT_NE(read.GetItem(16, 0), nullptr);
        EXPECT_NE(read.GetFrameModel(), nullptr);
    }
}

TEST_F(FrameDataSetsTest, UpgradeRunsTheFixUpsOfTheOwningDocumentsFileVersion) {
    struct Case {
        int version;
        short selfWeight;
        bool concreteDefaults, fix6208, fix6209, selfWeightUpdate;
    };
    const Case cases[] = {
        {6001, 0, true, true, true, true},         {6205, 1, true, true, true, false},
        {6206, 0, false, true, true, true},        {6208, 0, false, true, true, true},
        {6209, 0, false, false, true, true},       {6209, 1, false, false, true, false},
        {6300, 0, false, false, false, true},      {6301, 0, false, false, false, false},
        {60401000, 0, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        OwnerDoc doc;
        FrameDataSets& sets = doc.Make();
        auto* code = new DefGeneral(&sets);
        code->SetDesignCode(3);
        sets.SetItems(17, {code});
        auto* concrete = new InConcreteDataSet(&sets);
        sets.SetItems(26, {concrete});
        sets.GetGeneralDataSet()->selfWeightDefinition = c.selfWeight;
        doc.SetFileVersion(c.version);
        // A frame the main frame shows must not decide the version.
        OwnerDoc shown;
        shown.Make();
        shown.SetFileVersion(6001);
        GetMainFrame()->SetCurrentDoc(229, &shown);
        sets.ClearNeedsUpdate(96);

        sets.UpgradeFromVersion();
        EXPECT_EQ(concrete->defaultsCode == 10103, c.concreteDefaults);
        EXPECT_EQ(sets.NeedsUpdate(96), c.selfWeightUpdate);
        GetMainFrame()->SetCurrentDoc(229, nullptr);
    }
}

TEST_F(FrameDataSetsTest, UpgradeWithoutAnOwningDocumentDoesNothing) {
    FrameDataSets sets(nullptr);
    OwnerDoc shown;
    shown.Make();
    shown.SetFileVersion(6001);
    GetMainFrame()->SetCurrentDoc(229, &shown);
    sets.UpgradeFromVersion();
}

TEST_F(FrameDataSetsTest, ConcreteCodeDefaultsFollowTheDesignCodeAndLossBasis) {
    FrameDataSets sets(nullptr);
    sets.ApplyConcreteCodeDefaults(1);  // without the items: nothing to do, no crash
    auto* code = new DefGeneral(&sets);
    code->SetDesignCode(2);
    sets.SetItems(17, {code});
    auto* concrete = new InConcreteDataSet(&sets);
    sets.SetItems(26, {concrete});
    sets.GetDesignDataSet()->lossesMethod = 3;
    sets.ApplyConcreteCodeDefaults(1);
    EXPECT_EQ(concrete->defaultsCode, 10102);
    EXPECT_EQ(concrete->propertiesCode, 10102);
    EXPECT_EQ(concrete->formulaOption, 3);
}

TEST_F(FrameDataSetsTest, MaterialsInUseAreCollectedAfresh) {
    struct Case {
        short prestressed;
        std::vector<int> ids;
    };
    // The general data's concrete, the tendons' strand (a prestressed frame
    // only) and the bar type of the reinforcement's general rows, in this
    // order; what the list held before is gone.
    const Case cases[] = {{'N', {26, 27}}, {'Y', {26, 31, 27}}};
    for (const Case& c : cases) {
        FrameDataSets sets(nullptr);
        sets.GetGeneralDataSet()->prestressed = c.prestressed;
        sets.SetItems(27, {new DefReinBar(&sets)});
        ASSERT_GE(dynamic_cast<DefReinBar*>(sets.GetItem(27, 0))->GetTypeCount(), 1);
        InPrestressDataSet* p = sets.GetPrestressDataSet();
        p->tendonCount = 1;
        p->ResizeForTendons();
        std::vector<MaterialUsage> usage(3);
        usage[0].itemId = 99;
        sets.CollectMaterialUsage(usage);
        std::vector<int> ids;
        for (const MaterialUsage& u : usage) ids.push_back(u.itemId);
        EXPECT_EQ(ids, c.ids) << char(c.prestressed);
    }
}

TEST_F(FrameDataSetsTest, StaleProfilesAreRecalculatedForTheFramesStrips) {
    struct Case {
        short strips;
        int recalculatedStrips;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {-1, 1}, {2, 2}, {-2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strips);
        FrameDataSets sets(nullptr);
        sets.GetGeneralDataSet()->numOfStrips = c.strips;
        InPrestressDataSet* p = sets.GetPrestressDataSet();
        p->tendonCount = 2;
        p->ResizeForTendons();
        for (int t = 1; t <= 2; ++t)
            for (int s = 1; s <= 2; ++s) p->SetProfileStale(t, s, 1);
        p->chartStale = 0;  // a new data set asks for its first chart
        const int waits = ui.waitCount;
        sets.RecalculateStaleTendonProfiles();
        EXPECT_GT(ui.waitCount, waits);
        EXPECT_EQ(ui.waitDepth, 0);
        for (int t = 1; t <= 2; ++t)
            for (int s = 1; s <= 2; ++s) {
                // A strip the frame does not have reads as no pending work.
                const bool inFrame = s <= c.recalculatedStrips;
                const bool exists = s <= std::max(1, std::abs(static_cast<int>(c.strips)));
                EXPECT_EQ(p->GetProfileStale(t, s), inFrame || !exists ? 0 : 1) << t << "," << s;
            }
        // A calculation marks the tendon-profile chart for a rebuild.
        EXPECT_EQ(p->chartStale, c.recalculatedStrips > 0 ? 1 : 0);
    }
}

TEST_F(FrameDataSetsTest, AnchorageChecksLeaveTheProfileStale) {
    FrameDataSets sets(nullptr);
    sets.GetGeneralDataSet()->numOfStrips = -2;
    InPrestressDataSet* p = sets.GetPrestressDataSet();
    p->tendonCount = 1;
    p->ResizeForTendons();
    p->SetCheckLeftAnchorage(1, 1, 1);
    p->SetCheckRightAnchorage(1, 2, 1);
    sets.UpdateChangedTendons();
    EXPECT_EQ(p->GetCheckLeftAnchorage(1, 1), 0);
    EXPECT_EQ(p->GetCheckRightAnchorage(1, 2), 0);
    EXPECT_EQ(p->GetProfileStale(1, 1), 1);
    EXPECT_EQ(p->GetProfileStale(1, 2), 1);
    // The profile calculation then clears them.
    sets.RecalculateStaleTendonProfiles();
    EXPECT_EQ(p->GetProfileStale(1, 1), 0);
    EXPECT_EQ(p->GetProfileStale(1, 2), 0);
}

TEST_F(FrameDataSetsTest, ModelsAreRebuiltForTheOwningDocumentOnly) {
    std::vector<CDruxDoc*> asked;
    FrameModel* mode5 = nullptr;
    FrameDocHooks().modelMode5 = [&](CDruxDoc& d) {
        asked.push_back(&d);
        return mode5;
    };
    OwnerDoc doc;
    FrameDataSets& sets = doc.Make();
    GiveSpanLengths(sets, 6000.0f);
    FrameModel model(5, &sets);
    mode5 = &model;
    OwnerDoc shown;
    shown.Make();
    GetMainFrame()->SetCurrentDoc(229, &shown);

    sets.RebuildModels(0);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], &doc);
    EXPECT_GT(model.GetPointCount(), 0);
    EXPECT_EQ(ui.waitDepth, 0);

    // A container without a document (an undo copy being made) asks nobody.
    asked.clear();
    FrameDataSets loose(nullptr);
    loose.RebuildModels(0);
    EXPECT_TRUE(asked.empty());
    GetMainFrame()->SetCurrentDoc(229, nullptr);
}

TEST_F(FrameDataSetsTest, NewFrameDataFillsTheFrameAndTellsTheOutputTree) {
    struct Case {
        short confirmed;
        float liveLoad;
        int loadCases;
    };
    const Case cases[] = {{1, 3.0f, 2}, {1, 0.0f, 1}, {0, 3.0f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.confirmed);
        std::vector<std::pair<CDruxDoc*, int>> told;
        FrameDocHooks().setOutputLoadCaseCount = [&](CDruxDoc& d, int n) { told.emplace_back(&d, n); };
        NewFrameSettings settings;
        settings.settingsPresent = c.confirmed;
        settings.liveLoad = c.liveLoad;
        settings.metalDecking = 1;
        OwnerDoc doc;
        doc.sets = std::make_unique<FrameDataSets>(settings, &doc);
        doc.sets->ApplyNewFrameData(settings);
        EXPECT_EQ(doc.sets->GetLoadsDataSet()->numOfLoadCases, c.loadCases);
        // Without sheets in the materials no metal deck can be laid.
        EXPECT_FALSE(doc.sets->GetReinfDataSet()->HasMetalDecking());
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].first, &doc);
        EXPECT_EQ(told[0].second, c.loadCases);
    }
}

TEST_F(FrameDataSetsTest, DefaultsFileChoicesGetTheirTables) {
    RecordingDefaults port;
    SetFrameDefaults(&port);
    FrameDataSets sets(nullptr);
    sets.RefreshDefaultsFileChoices();
    InGeneralDataSet* general = sets.GetGeneralDataSet();
    const int header = general->GetHeaderRowCount(0);
    const ChoiceListInfo code = general->GetChoiceList(0, header + 4, 2);
    EXPECT_EQ(code.choices, "0\tframe\n1\tcode\n");
    EXPECT_EQ(code.textColumn, 2);
    EXPECT_EQ(code.showColumnTitles, 1);
    EXPECT_EQ(code.initialValue, 1);
    EXPECT_EQ(code.keyColumn, 0);
    EXPECT_EQ(code.showAllColumns, 1);
    EXPECT_EQ(code.columnWidths, "15,100,0,0,100,150");
    const ChoiceListInfo materials = general->GetChoiceList(0, header + 5, 2);
    EXPECT_EQ(materials.choices, "0\tframe\n1\tmaterials\n");
    EXPECT_EQ(materials.textColumn, 1);
    EXPECT_EQ(materials.columnWidths, "15,0,100,0,100");
}

// Each container is made with the defaults files' lists as they are then;
// one made earlier keeps its own.
TEST_F(FrameDataSetsTest, AContainerIsMadeWithTheDefaultsFilesListedThen) {
    auto lists = [](FrameDataSets& sets) {
        InGeneralDataSet* general = sets.GetGeneralDataSet();
        const int header = general->GetHeaderRowCount(0);
        return std::string(general->GetChoiceList(0, header + 4, 2).choices) + "|" +
               std::string(general->GetChoiceList(0, header + 5, 2).choices);
    };
    SetFrameDefaults(nullptr);
    FrameDataSets before(nullptr);
    RecordingDefaults port;
    SetFrameDefaults(&port);
    FrameDataSets with(nullptr);
    FrameDataSets again(nullptr);
    SetFrameDefaults(nullptr);
    FrameDataSets after(nullptr);
    EXPECT_EQ(lists(before), "|");
    EXPECT_EQ(lists(with), "0\tframe\n1\tcode\n|0\tframe\n1\tmaterials\n");
    EXPECT_EQ(lists(again), lists(with));
    EXPECT_EQ(lists(after), "|");
    EXPECT_EQ(after.GetGeneralDataSet()->GetHeaderRowCount(0), with.GetGeneralDataSet()->GetHeaderRowCount(0));
}

TEST_F(FrameDataSetsTest, DesignCodeIsSelectedByName) {
    // Design code 0 is named by string 10100, code 1 by 10101.
    const std::string as3600 = LoadStr(10100);
    struct Case {
        const char* name;
        std::vector<DefaultsFileRecord> user, standard;
        std::vector<DefaultsFileRecord> userMaterials, standardMaterials;
        bool headerReadable;
        std::vector<std::string> loaded;
        bool result;
        size_t warnings;
    };
    const Case cases[] = {
        {"one user match", {{"u.kdc", 0, "Aus"}, {"v.kdc", 1, "US"}}, {{"s.kds", 0, "Std"}},
         {{"aus.kmc", 0, "aus"}}, {}, true, {"u.kdc", "aus.kmc"}, true, 0},
        {"two user matches fall through to the standard table", {{"u.kdc", 0, "Aus"}, {"w.kdc", 0, "Aus"}},
         {{"s.kds", 0, "Std"}}, {}, {{"std.ksm", 0, "STD"}}, true, {"s.kds", "std.ksm"}, true, 0},
        {"no match falls back to the configured files", {}, {}, {}, {}, true,
         {"configured.kdc", "configured.kmc"}, true, 2},
        {"unreadable fallback", {}, {}, {}, {}, false, {}, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingDefaults port;
        port.codeFiles = c.user;
        port.standardCodeFiles = c.standard;
        port.materialFiles = c.userMaterials;
        port.standardMaterialFiles = c.standardMaterials;
        port.headerReadable = c.headerReadable;
        SetFrameDefaults(&port);
        ui.Reset();
        FrameDataSets sets(nullptr);
        EXPECT_EQ(sets.SelectDesignCodeByName(as3600), c.result);
        EXPECT_EQ(port.loaded, c.loaded);
        EXPECT_EQ(ui.messages.size(), c.warnings);
    }
}

TEST_F(FrameDataSetsTest, MaterialsSelectionFailsWhenTheFileCannotBeLoaded) {
    RecordingDefaults port;
    port.materialFiles = {{"a.kmc", 0, "Set"}};
    port.loadFails = true;
    SetFrameDefaults(&port);
    FrameDataSets sets(nullptr);
    EXPECT_FALSE(sets.SelectMaterialsByName("set"));
    EXPECT_EQ(port.loaded, std::vector<std::string>{"a.kmc"});
}

TEST_F(FrameDataSetsTest, NoWarningIsShownWhileCheckingLogic) {
    RecordingDefaults port;
    SetFrameDefaults(&port);
    GetMainFrame()->SetCheckingLogic(true);
    ui.Reset();
    FrameDataSets sets(nullptr);
    EXPECT_TRUE(sets.SelectMaterialsByName("nothing"));
    EXPECT_TRUE(ui.messages.empty());
    GetMainFrame()->SetCheckingLogic(false);
}
