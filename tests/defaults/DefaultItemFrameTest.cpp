// The common frame of the default items: the defaults lists make one item
// of each id in order, cells map to fields and records by the grid's
// layout, yes/no fields, spare fields and the file version of a record.
#include <gtest/gtest.h>

#include <memory>

#include "app/GenericDoc.h"
#include "defaults/DefaultItemFrame.h"
#include "document/DruxRegistry.h"
#include "document/GridDataItem.h"
#include "document/GridDataItemList.h"
#include "platform/Archive.h"

namespace {

class FakeItem : public CGridDataItem {
public:
    FakeItem(CGridDataItemList* owner, int itemId) : CGridDataItem(owner) { id = itemId; }
    static CGridDataItem* Make(CGridDataItemList* owner, int id) { return new FakeItem(owner, id); }
};

class DefaultItemFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int id : defitem::DesignCodeItemIds()) saved_.push_back({id, defitem::GetMaker(id)});
        for (int id : defitem::MaterialItemIds()) saved_.push_back({id, defitem::GetMaker(id)});
        defitem::InstallItemFactories();
        // Items are filed under their ids as the registry knows them.
        CDruxRegistry::Reset();
        RegisterProgramViews({});
    }
    void TearDown() override {
        for (auto& [id, maker] : saved_) defitem::RegisterMaker(id, maker);
    }
    std::vector<std::pair<int, defitem::ItemMaker>> saved_;
};

TEST_F(DefaultItemFrameTest, ListsMakeOneItemOfEachIdThatHasAMaker) {
    for (int id : defitem::DesignCodeItemIds()) defitem::RegisterMaker(id, &FakeItem::Make);
    for (int id : defitem::MaterialItemIds()) defitem::RegisterMaker(id, id == 30 ? nullptr : &FakeItem::Make);
    CGenericDoc codeDoc(259), matDoc(232);
    CDesignCodeDataItemList code(&codeDoc);
    for (int id = 17; id <= 23; ++id) {
        ASSERT_EQ(code.GetItemCount(id), 1) << id;
        EXPECT_EQ(code.GetItem(id, 0)->GetItemList(), &code);
    }
    EXPECT_EQ(code.GetItemCount(24), 0);
    CMaterialDataItemList mats(&matDoc);
    for (int id = 24; id <= 40; ++id) EXPECT_EQ(mats.GetItemCount(id), id == 30 ? 0 : 1) << id;
    EXPECT_EQ(mats.GetItemCount(17), 0);
}

TEST_F(DefaultItemFrameTest, TheMakerOfEachIdMakesAnItemOfThatId) {
    // A frame file names its default items by id; the item made to read one
    // must be the item of that id.
    CGenericDoc codeDoc(259), matDoc(232);
    CDesignCodeDataItemList code(&codeDoc);
    CMaterialDataItemList mats(&matDoc);
    for (const std::vector<int>* ids : {&defitem::DesignCodeItemIds(), &defitem::MaterialItemIds()})
        for (int id : *ids) {
            defitem::ItemMaker make = defitem::GetMaker(id);
            ASSERT_NE(make, nullptr) << id;
            CGridDataItemList* owner = ids == &defitem::DesignCodeItemIds() ? static_cast<CGridDataItemList*>(&code)
                                                                            : static_cast<CGridDataItemList*>(&mats);
            std::unique_ptr<CGridDataItem> item(make(owner, id));
            ASSERT_NE(item, nullptr) << id;
            EXPECT_EQ(item->GetId(), id);
        }
    EXPECT_EQ(defitem::GetMaker(16), nullptr);
    EXPECT_EQ(defitem::GetMaker(41), nullptr);
}

TEST(DefaultItemFrame, DesignCodeAndMaterialIdsRunOnWithoutAGap) {
    // A frame tells its copies of the defaults by the range they span.
    std::vector<int> ids = defitem::DesignCodeItemIds();
    ids.insert(ids.end(), defitem::MaterialItemIds().begin(), defitem::MaterialItemIds().end());
    for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i], ids.front() + static_cast<int>(i));
}

TEST(DefaultItemFrame, CellsMapToFieldsAndRecordsByLayout) {
    struct {
        bool perRow;
        int col, row;
        bool ok;
        int field, record;
    } cases[] = {
        {true, 3, 5, true, 3, 5},
        {false, 0, 7, true, 7, 0},
        {true, -1, 0, false, 0, 0},
        {false, 0, -1, false, 0, 0},
    };
    for (const auto& c : cases) {
        int field = 0, record = 0;
        EXPECT_EQ(defitem::ResolveCell(c.perRow, c.col, c.row, field, record), c.ok);
        if (!c.ok) continue;
        EXPECT_EQ(field, c.field);
        EXPECT_EQ(record, c.record);
    }
    FakeItem item(nullptr, 17);
    defitem::SetTransposedGrid(item, 17);
    defitem::SetRecordGrid(item, 143);
    EXPECT_EQ(item.GetHeaderRowCount(17), 1);
    EXPECT_EQ(item.GetHeaderColCount(17), 2);
    EXPECT_EQ(item.GetHeaderRowCount(143), 2);
    EXPECT_EQ(item.GetHeaderColCount(143), 1);
    EXPECT_EQ(item.GetHeaderRowCount(999), 2);  // never set
}

TEST(DefaultItemFrame, YesNoFields) {
    struct {
        int stored;
        const char* shown;
    } shown[] = {{'Y', "Y"}, {'y', "Y"}, {'N', "N"}, {0, "N"}, {'X', "N"}};
    for (const auto& c : shown) EXPECT_EQ(defitem::YesNoText(c.stored), c.shown) << c.stored;
    EXPECT_EQ(defitem::YesNoValue("y"), 'Y');
    EXPECT_EQ(defitem::YesNoValue("Yes"), 'Y');
    EXPECT_EQ(defitem::YesNoValue(""), 'N');
    EXPECT_EQ(defitem::YesNoValue("no"), 'N');
}

TEST(DefaultItemFrame, SpareFieldsRoundTripAndAShortRecordFails) {
    defitem::SpareFields<3, 2> spare;
    EXPECT_EQ(spare.floats[2], 0.0f);
    spare.floats[1] = 2.5f;
    spare.shorts[1] = -7;
    Archive out(Archive::store);
    spare.Serialize(out);
    ASSERT_EQ(out.Bytes().size(), 3u * 4 + 2u * 2);

    Archive in(out.Bytes());
    defitem::SpareFields<3, 2> back;
    back.Serialize(in);
    EXPECT_TRUE(back == spare);
    EXPECT_TRUE(in.AtEnd());

    std::vector<uint8_t> cut(out.Bytes().begin(), out.Bytes().end() - 1);
    Archive shortIn(cut);
    defitem::SpareFields<3, 2> partial;
    EXPECT_THROW(partial.Serialize(shortIn), ArchiveException);
}

TEST(DefaultItemFrame, RecordsReadAgainstTheirDocumentsFileVersion) {
    CGenericDoc doc(259);
    CDesignCodeDataItemList list(&doc);
    FakeItem owned(&list, 17);
    FakeItem loose(nullptr, 17);
    doc.SetFileVersion(6300);
    EXPECT_EQ(defitem::FileVersionOf(owned), 6300);
    EXPECT_EQ(defitem::FileVersionOf(loose), -1);
}

}  // namespace
