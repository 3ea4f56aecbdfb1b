// The records of whole defaults lists: the design-code list (17 to 23) and
// the materials list (24, 27 to 29, 31 to 40, with one 32 to 36 per strand
// size and one 39, 40 per wire size) are written and read back
// byte-identical; damaged records end in the archive exception, never in a
// crash; and a frame file keeps its copies of the items.
#include <gtest/gtest.h>

#include "defaults/items/DefBondedStrand.h"
#include "defaults/items/DefCarbonFiber.h"
#include "defaults/items/DefDesign.h"
#include "defaults/items/DefGeneral.h"
#include "defaults/items/DefLoadCombo.h"
#include "defaults/items/DefMaterialsGeneral.h"
#include "defaults/items/DefMesh.h"
#include "defaults/items/DefPrestressBar.h"
#include "defaults/items/DefPretensionedStrand.h"
#include "defaults/items/DefReinBar.h"
#include "defaults/items/DefStrand.h"
#include "defaults/items/DefUnbondedMonoStrand.h"
#include "defaults/items/DefUnbondedMultiStrand.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "tests/defaults/items/ItemTestSupport.h"
#include "tests/document/FrameDocTestSupport.h"

namespace {

// Runs the whole list through one storing archive and returns its bytes. SerializeItems works in
// both directions, so the tests below hand the same call a loading archive made from these bytes.
std::vector<uint8_t> StoreList(CGridDataItemList& list) {
    Archive ar(Archive::store);
    list.SerializeItems(ar);
    return ar.TakeBytes();
}

// Gives every item values of its own, so that a field read into the wrong
// place shows.
void FillDesignCodeList(CGridDataItemList& list) {
    // The cast to a reference throws std::bad_cast when the factories made another type for the
    // id, which ends the test before anything is written to the wrong object.
    auto& g = dynamic_cast<DefGeneral&>(*list.GetItem(17));
    g.designCode = 11;
    g.country = "Australia";
    // 300 characters do not fit the single length byte that short texts use, so the longer form of
    // the length is written and read as well.
    g.description = std::string(300, 'x').c_str();  // a long text record
    g.bracedFrame = 'Y';
    g.spare.floats[2] = 2.5f;
    auto& design = dynamic_cast<DefDesign&>(*list.GetItem(21));
    design.phiFlexureTension = 0.85f;
    design.phiShearTransverse = 0.7f;
    design.earthquakeRecords.At(2).strainDuctilityLimit = 0.02f;
    design.earthquakeRecords.At(3).neutralAxisDuctilityLimit = 0.3f;
    auto& combo = dynamic_cast<DefLoadCombo&>(*list.GetItem(23));
    combo.adverseFactors[2] = 1.5f;
    combo.partialFactorsTl.At(9) = 0.2f;
    // The grid of each of these items has the item's own id. Positions without a cell, or with a
    // cell that is not a float, are passed over. The value encodes its place: item 19, row 2,
    // column 3 gets 1923, so two cells never share a value.
    for (int id = 18; id <= 22; ++id) {
        CellValueRef ref;
        CGridDataItem& item = *list.GetItem(id);
        const int grid = id;
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 6; ++col)
                if (item.GetCellValuePointer(ref, col, row, grid, 0, nullptr) && ref.AsFloat())
                    *ref.AsFloat() = static_cast<float>(id * 100 + row * 10 + col);
    }
}

// The order of the steps matters: rows added to the strand sizes (31) and wire sizes (38) through
// InsertRow also make the dependent items, and the later steps reach those by index.
void FillMaterialsList(CGridDataItemList& list) {
    auto& general = dynamic_cast<DefMaterialsGeneral&>(*list.GetItem(24));
    general.country = "NZ";
    general.wobbleFactorType = 1;
    general.spare.shorts[5] = 3;
    auto& bar = dynamic_cast<DefReinBar&>(*list.GetItem(27));
    // The arguments are dimension, position and number of slices: one row goes in at position 1,
    // which makes two bar types.
    bar.Types().InsertSlices(0, 1, 1);
    bar.Types().At(1).designation = "D500N";
    // The type row went straight into the table, which knows nothing of the size tables, so the
    // second type's size table is appended by hand before Sizes(1) is used.
    bar.tables.sizes.Append(bar.tables.sizes.MakeTable());
    bar.Sizes(1)->InsertSlices(0, 1, 2);
    bar.Sizes(1)->At(2).area = 314.0f;
    auto& mesh = dynamic_cast<DefMesh&>(*list.GetItem(28));
    mesh.Sizes(0)->At(0).crossSpacing = 200.0f;
    auto& frp = dynamic_cast<DefCarbonFiber&>(*list.GetItem(29));
    frp.Types().At(0).description = "sheet";
    auto& strand = dynamic_cast<DefStrand&>(*list.GetItem(31));
    strand.sizes.At(0).diameter = 12.7f;
    // Two inserts on top of the row a new item has give three sizes, rows 0 to 2. The loop over
    // items 33 and 35 below needs exactly these three.
    strand.InsertRow(-1, 31);
    strand.InsertRow(-1, 31);
    strand.sizes.At(2).defaultSize = 'Y';
    auto& wire = dynamic_cast<DefStrand&>(*list.GetItem(38));
    wire.InsertRow(-1, 38);
    wire.sizes.At(1).description = "7 mm";
    auto& prestressBar = dynamic_cast<DefPrestressBar&>(*list.GetItem(37));
    // Inserting through the item, not through its table, also adds a tendon table for the new bar
    // size; the next line relies on it by using bonded table 1.
    prestressBar.InsertRow(-1, 37);
    prestressBar.bondedTables.Get(1)->InsertSlices(0, 1, 1);
    prestressBar.barSpare.floats[7] = 1.0f;
    // The values differ per index: anchorage sizes 4, 5, 6 and cable counts 1, 2, 3. Items read
    // back in another order would show in the bytes.
    for (int i = 0; i < 3; ++i) {
        auto& bonded = dynamic_cast<DefBondedStrand&>(*list.GetItem(33, i));
        bonded.anchorages.At(0).anchorageSize = static_cast<short>(4 + i);
        bonded.ducts.Get(0)->At(0).cableCount = static_cast<short>(i + 1);
        dynamic_cast<DefUnbondedMultiStrand&>(*list.GetItem(35, i)).anchorages.At(0).description = "u";
    }
    // Index 1 exists because of the wire size inserted above. Its anchorage table gets a second
    // row and a duct table to go with it; of the four end tables just forceAtEnd is lengthened
    // here.
    auto& multiwire = dynamic_cast<DefBondedStrand&>(*list.GetItem(39, 1));
    multiwire.anchorages.InsertSlices(0, 1, 1);
    multiwire.ducts.Append(multiwire.ducts.MakeTable());
    multiwire.forceAtEnd.InsertSlices(0, 1, 1);
}

class ListRecords : public itemtest::ItemFixture {};

// Stores a filled list, reads it into a new one and stores that again. Equal bytes mean that
// reading undoes writing, and the distinct values of the fillers keep swapped fields from
// cancelling out.
TEST_F(ListRecords, ListsAreWrittenAndReadBackByteIdentical) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<CGridDataItemList>(CDruxDoc*)> make;
        std::function<void(CGridDataItemList&)> fill;
        CDruxDoc* doc;
    };
    // The documents are those of the fixture, which carry the current file version, so the lists
    // are read in the newest layout.
    const Case cases[] = {
        {"design code", [](CDruxDoc* d) { return std::make_unique<CDesignCodeDataItemList>(d); }, FillDesignCodeList,
         &codeDoc},
        {"materials", [](CDruxDoc* d) { return std::make_unique<CMaterialDataItemList>(d); }, FillMaterialsList,
         &materialsDoc},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto source = c.make(c.doc);
        c.fill(*source);
        const std::vector<uint8_t> bytes = StoreList(*source);
        // The new list starts with a single item per id. The counts compared below therefore also
        // show that reading makes the further items, such as the second and third item 33.
        auto read = c.make(c.doc);
        Archive in(bytes);
        read->SerializeItems(in);
        EXPECT_TRUE(in.AtEnd());
        EXPECT_EQ(StoreList(*read), bytes);
        for (int id : read->GetIds()) EXPECT_EQ(read->GetItemCount(id), source->GetItemCount(id)) << id;
        // Items made during the read must point to the list that read them; a link to another list
        // would send their lookups of related items there.
        for (int id : read->GetIds())
            for (int i = 0; i < read->GetItemCount(id); ++i) EXPECT_EQ(read->GetItem(id, i)->GetItemList(), read.get());
    }
    // The duct tables read back are the tables stored, fill element and
    // all, also where an anchorage has more than one row.
    {
        auto source = std::make_unique<CMaterialDataItemList>(&materialsDoc);
        FillMaterialsList(*source);
        const std::vector<uint8_t> bytes = StoreList(*source);
        auto read = std::make_unique<CMaterialDataItemList>(&materialsDoc);
        Archive in(bytes);
        read->SerializeItems(in);
        // Equality of the items is asked for on top of equal bytes, since the fill element of a
        // table has no place in the record. Item 39 at index 1 is the one with two anchorage rows.
        for (int id : {33, 39})
            for (int i = 0; i < source->GetItemCount(id); ++i)
                EXPECT_TRUE(dynamic_cast<DefBondedStrand&>(*read->GetItem(id, i)) ==
                            dynamic_cast<DefBondedStrand&>(*source->GetItem(id, i)))
                    << id << " " << i;
    }
    // One dependent item per size.
    CMaterialDataItemList list(&materialsDoc);
    FillMaterialsList(list);
    // Three strand sizes (one from the start and two inserted) give three of each dependent item;
    // two wire sizes give two of items 39 and 40.
    for (int id : {32, 33, 34, 35, 36}) EXPECT_EQ(list.GetItemCount(id), 3) << id;
    for (int id : {39, 40}) EXPECT_EQ(list.GetItemCount(id), 2) << id;
}

// Reads the stored item into a whole copy of the first and into the copy
// made to be read into: both end alike, whatever the first held.
template <class T>
void ExpectCopyToReadReadsAsAWholeCopy(CGridDataItemList& list, int id, int first, int stored) {
    SCOPED_TRACE(testing::Message() << id << ": " << stored << " read into a copy of " << first);
    // T must be the class of both items, and the two indexes must exist in the list; the filler
    // provides them.
    const T& source = dynamic_cast<T&>(*list.GetItem(id, first));
    const std::vector<uint8_t> bytes = itemtest::Store(*list.GetItem(id, stored));
    // Without a difference between the two records, a copy that ignored the read altogether would
    // pass the checks below.
    ASSERT_NE(itemtest::Store(*list.GetItem(id, first)), bytes);
    std::unique_ptr<CGridDataItem> whole(source.Clone(nullptr));
    // Both copies come back as owning pointers. CloneToRead may leave out what a read replaces, so
    // it is compared after the read and not before.
    std::unique_ptr<CGridDataItem> toRead(source.CloneToRead(nullptr));
    for (CGridDataItem* item : {whole.get(), toRead.get()}) {
        // An archive is used up by one read, so each copy gets its own over the same bytes.
        Archive in(bytes);
        item->Serialize(in);
        EXPECT_TRUE(in.AtEnd());
    }
    EXPECT_TRUE(dynamic_cast<T&>(*toRead) == dynamic_cast<T&>(*whole));
    EXPECT_EQ(itemtest::Store(*toRead), bytes);
    // A copy made with a null argument still belongs to the source's list, and reading must not
    // change that.
    EXPECT_EQ(toRead->GetItemList(), &list);
    EXPECT_EQ(toRead->GetId(), id);
    EXPECT_EQ(toRead->GetColumnTitleStringId(id), whole->GetColumnTitleStringId(id));
}

TEST_F(ListRecords, AnItemReadIntoTheCopyToReadEndsAsOneReadIntoAWholeCopy) {
    CMaterialDataItemList list(&materialsDoc);
    FillMaterialsList(list);
    // Firsts with more rows, other texts and other duct types than the
    // items stored after them, and the other way round.
    auto& multiwire = dynamic_cast<DefBondedStrand&>(*list.GetItem(39, 1));
    // The filler already gave this item two anchorages and two duct tables, so row 1 and table 1
    // exist. Table 1 grows to three rows below.
    multiwire.anchorages.At(1).description = "second anchorage";
    multiwire.anchorages.At(1).ductType = 1;
    multiwire.ducts.Get(1)->InsertSlices(0, 1, 2);
    multiwire.ineffectiveLength.At(0).liveEnd = 30.0f;
    multiwire.spare.floats[3] = 4.0f;
    auto& unbonded = dynamic_cast<DefUnbondedMultiStrand&>(*list.GetItem(35, 2));
    // Two rows on top of the first make three anchorages, and the appended duct table makes two:
    // more than item 35 at index 0 holds.
    unbonded.anchorages.InsertSlices(0, 1, 2);
    unbonded.anchorages.At(2).ductType = 1;
    unbonded.ducts.Append(unbonded.ducts.MakeTable());
    auto& pretensioned = dynamic_cast<DefPretensionedStrand&>(*list.GetItem(36, 1));
    pretensioned.properties.InsertSlices(0, 1, 1);
    pretensioned.properties.At(1).friction = 0.2f;
    auto& mono = dynamic_cast<DefUnbondedMonoStrand&>(*list.GetItem(34, 0));
    // Item 34 at index 0 ends with four tendon rows against one at index 1, so leftover rows after
    // the shorter read would be seen.
    mono.tendons.InsertSlices(0, 1, 3);
    mono.tendons.At(2).wobble = 0.01f;
    mono.spare.shorts[1] = 7;

    // Most pairs run both ways: a short record read into a larger copy must drop rows, and a long
    // one read into a smaller copy must add them.
    ExpectCopyToReadReadsAsAWholeCopy<DefBondedStrand>(list, 39, 1, 0);
    ExpectCopyToReadReadsAsAWholeCopy<DefBondedStrand>(list, 39, 0, 1);
    ExpectCopyToReadReadsAsAWholeCopy<DefBondedStrand>(list, 33, 2, 0);
    ExpectCopyToReadReadsAsAWholeCopy<DefUnbondedMultiStrand>(list, 35, 2, 0);
    ExpectCopyToReadReadsAsAWholeCopy<DefUnbondedMultiStrand>(list, 35, 0, 2);
    ExpectCopyToReadReadsAsAWholeCopy<DefPretensionedStrand>(list, 36, 1, 0);
    ExpectCopyToReadReadsAsAWholeCopy<DefPretensionedStrand>(list, 36, 0, 1);
    ExpectCopyToReadReadsAsAWholeCopy<DefUnbondedMonoStrand>(list, 34, 0, 1);
    ExpectCopyToReadReadsAsAWholeCopy<DefUnbondedMonoStrand>(list, 34, 1, 0);
}

// Tries every proper prefix of the record, from no bytes to all but the last. The full length is
// left out because it reads without an exception.
TEST_F(ListRecords, ARecordCutAnywhereIsRefused) {
    for (int kind : {259, 232}) {
        SCOPED_TRACE(kind);
        CDruxDoc& doc = kind == 259 ? static_cast<CDruxDoc&>(codeDoc) : materialsDoc;
        std::unique_ptr<CGridDataItemList> source;
        if (kind == 259) {
            source = std::make_unique<CDesignCodeDataItemList>(&doc);
            FillDesignCodeList(*source);
        } else {
            source = std::make_unique<CMaterialDataItemList>(&doc);
            FillMaterialsList(*source);
        }
        const std::vector<uint8_t> bytes = StoreList(*source);
        for (size_t keep = 0; keep < bytes.size(); ++keep) {
            // A refused read may leave a list partly filled, so each length starts from a new one.
            std::unique_ptr<CGridDataItemList> read;
            if (kind == 259) read = std::make_unique<CDesignCodeDataItemList>(&doc);
            else read = std::make_unique<CMaterialDataItemList>(&doc);
            Archive in(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(keep)));
            try {
                read->SerializeItems(in);
                // Reached just when SerializeItems returned normally, which for a shortened record
                // is the failure looked for.
                ADD_FAILURE() << "a record cut at " << keep << " was read";
            } catch (const ArchiveException& e) {
                // Two causes are accepted: the bytes run out in the middle of a value, or a count
                // is refused because the bytes left cannot carry that many tables.
                EXPECT_TRUE(e.cause == ArchiveException::endOfFile || e.cause == ArchiveException::badIndex)
                    << keep << ": " << e.cause;
            }
        }
    }
}

TEST_F(ListRecords, DamagedCountsAndExtentsAreRefused) {
    CMaterialDataItemList source(&materialsDoc);
    FillMaterialsList(source);
    const std::vector<uint8_t> bytes = StoreList(source);
    // Offsets of the counts of the record: the item count of each id, and in
    // the bar item its type table's dimension count, extent and element
    // count, its size table count and the first size table's extent.
    std::vector<size_t> counts;
    // Four bytes precede the first id. The part of each id then starts with 8 bytes, whose second
    // four are the item count, followed by its items; their stored sizes carry the offset on to
    // the next id.
    size_t at = 4;
    for (int id : source.GetIds()) {
        counts.push_back(at + 4);  // item count
        const size_t first = at + 8;
        at = first;
        for (int i = 0; i < source.GetItemCount(id); ++i) at += itemtest::Store(*source.GetItem(id, i)).size();
        if (id == 27) {
            // The spare values take 8 floats and 8 shorts, 48 bytes. The head of the type table
            // follows: dimension count at 48, extent at 52, element count at 56.
            for (size_t k : {48u, 52u, 56u}) counts.push_back(first + k);
            // A table head of 12 bytes, two type records of 46 bytes with empty texts, and the 5
            // characters of "D500N": 109 bytes. The size table count is then at 157 and, behind it
            // and a dimension count, the first extent at 165.
            const size_t types = 12 + 2 * 46 + 5;  // two types, one designation of 5 characters
            counts.push_back(first + 48 + types);      // size tables
            counts.push_back(first + 48 + types + 8);  // extent of the first size table
        }
        if (id == 31) counts.push_back(first + 52);  // extent of the size table
    }
    // The walk must end exactly at the end of the record; otherwise the offsets gathered would not
    // point at counts.
    ASSERT_EQ(at, bytes.size());
    for (size_t offset : counts)
        for (uint32_t bad : {0x7FFFFFFFu, 0xFFFFFFFFu, 0x00010001u}) {
            std::vector<uint8_t> damaged = bytes;
            // Written low byte first, as the archive stores integers: 0x00010001 becomes 01 00 01
            // 00.
            for (int k = 0; k < 4; ++k) damaged[offset + k] = static_cast<uint8_t>(bad >> (8 * k));
            CMaterialDataItemList read(&materialsDoc);
            Archive in(damaged);
            try {
                read.SerializeItems(in);
                ADD_FAILURE() << "damaged count at " << offset << " was read";
            } catch (const ArchiveException& e) {
                EXPECT_TRUE(e.cause == ArchiveException::endOfFile || e.cause == ArchiveException::badIndex)
                    << offset << ": " << e.cause;
            }
        }
    // Any four bytes anywhere: read or refused, never a crash or a runaway
    // allocation.
    for (size_t offset = 0; offset + 4 <= bytes.size(); ++offset) {
        std::vector<uint8_t> damaged = bytes;
        for (int k = 0; k < 4; ++k) damaged[offset + k] = 0xFF;
        CMaterialDataItemList read(&materialsDoc);
        Archive in(damaged);
        try {
            // No result is checked, since some damage just changes a value. An exception of
            // another type, such as std::bad_alloc from a huge table, is not caught below and
            // fails the test.
            read.SerializeItems(in);
        } catch (const ArchiveException&) {
        }
    }
}

// ------------------------------------------------------------ the user's path

class FrameFileItems : public framedoctest::FrameDocFixture {
protected:
    void SetUp() override {
        FrameDocFixture::SetUp();
        // The hooks are static and shared by all tests, so they are saved before
        // InstallItemFactories replaces them.
        savedCodeFactory_ = CDesignCodeDataItemList::createItems;
        savedMaterialsFactory_ = CMaterialDataItemList::createItems;
        defitem::InstallItemFactories();
    }
    void TearDown() override {
        // The current documents are locals of the test body and no longer exist here, so the main
        // frame's pointers to them are cleared before the base teardown runs.
        GetMainFrame()->SetCurrentDoc(259, nullptr);
        GetMainFrame()->SetCurrentDoc(232, nullptr);
        CDesignCodeDataItemList::createItems = savedCodeFactory_;
        CMaterialDataItemList::createItems = savedMaterialsFactory_;
        FrameDocFixture::TearDown();
    }

private:
    void (*savedCodeFactory_)(CDesignCodeDataItemList&) = nullptr;
    void (*savedMaterialsFactory_)(CMaterialDataItemList&) = nullptr;
};

// Follows the items from the defaults documents into a new frame, through its file, and into a
// second frame opened from that file.
TEST_F(FrameFileItems, AFrameFileKeepsItsCopiesOfTheDefaultItems) {
    itemtest::DefaultsDoc codes(259), materials(232);
    FillDesignCodeList(codes.List());
    FillMaterialsList(materials.List());
    GetMainFrame()->SetCurrentDoc(259, &codes);
    GetMainFrame()->SetCurrentDoc(232, &materials);
    CFrameDoc* frame = nullptr;
    const std::string path = SaveNew("items.kpf", &frame);
    ASSERT_NE(frame, nullptr);
    // The frame took copies of the current defaults documents' items.
    EXPECT_EQ(frame->GetDataSets()->GetItemCount(33), 3);
    // Equal bytes show that the frame's copy holds the filled values and not those of a new item.
    EXPECT_EQ(itemtest::Store(*frame->GetDataItem(17, 0)), itemtest::Store(*codes.List().GetItem(17)));
    // The frame read back starts from other defaults documents: what it
    // holds afterwards comes from the file.
    itemtest::DefaultsDoc otherCodes(259), otherMaterials(232);
    // These documents are left unfilled and have one item 33, where the file has three. Items
    // taken from them by mistake would show in the counts below.
    GetMainFrame()->SetCurrentDoc(259, &otherCodes);
    GetMainFrame()->SetCurrentDoc(232, &otherMaterials);
    // Drops the messages of the saving step, so that the loop below judges those of opening.
    ui.Reset();
    CFrameDoc* opened = Open(path);
    for (const auto& m : ui.messages) EXPECT_EQ(m.text.find("not a valid"), std::string::npos) << m.text;
    ASSERT_NE(opened, nullptr);
    // If opening handed back the frame still open, the comparison below would compare it with
    // itself.
    ASSERT_NE(opened, frame);
    for (int id = 17; id <= 40; ++id) {
        const int n = frame->GetDataSets()->GetItemCount(id);
        // Asserted, because the loop indexes both frames with one count.
        ASSERT_EQ(opened->GetDataSets()->GetItemCount(id), n) << id;
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(itemtest::Store(*opened->GetDataItem(id, i)), itemtest::Store(*frame->GetDataItem(id, i)))
                << id << "/" << i;
    }
    // The code named by the file is fixed in the frame read back.
    EXPECT_TRUE(dynamic_cast<DefGeneral*>(opened->GetDataItem(17, 0))->IsCodeFixed());
    std::string name, title, description;
    // The title is no text the filler set, so it comes from a lookup of the design code; the name
    // is the stored country.
    opened->GetDesignCodeInfo(name, title, description);
    EXPECT_EQ(title, "AS3600-2018");
    EXPECT_EQ(name, "Australia");
    // Both frames stay open until here because every comparison reads from the two of them.
    Close(opened);
    Close(frame);
}

}  // namespace
