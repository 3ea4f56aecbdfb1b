#include <gtest/gtest.h>

#include "output/OutDeflect.h"
#include "output/OutEframe.h"
#include "output/OutputDataItem.h"
#include "platform/Archive.h"
#include "tests/document/DocTestSupport.h"

namespace {

// Counts its deletions.
class CountedItem : public OutputDataItem {
public:
    explicit CountedItem(int* deleted) : deleted_(deleted) {}
    ~CountedItem() override { ++*deleted_; }
    void ResetResults() override {}
    void Serialize(Archive&) override {}

private:
    int* deleted_;
};

}  // namespace

TEST(OutputDataItem, StoredFlagIsReadFromVersion6003On) {
    doctest::TestDoc doc;
    OutEframe stored(&doc);
    stored.results.Resize(2);
    stored.results.At(1) = 3.5f;
    stored.ResetResults();
    Archive out(Archive::store, "", &doc);
    stored.Serialize(out);

    struct Case {
        int version;
        bool calculatedAfter;
    };
    for (const Case& c : {Case{6002, true}, Case{6003, false}, Case{70000000, false}}) {
        doc.SetFileVersion(c.version);
        OutEframe read(&doc);
        Archive in(out.Bytes(), "", &doc);
        read.Serialize(in);
        EXPECT_EQ(read.IsCalculated(), c.calculatedAfter) << c.version;
        EXPECT_EQ(read.results.Get(1), 3.5f) << c.version;
        EXPECT_EQ(in.BytesLeft(), c.version < 6003 ? 4u : 0u) << c.version;
    }
}

TEST(OutputDataItem, DamagedResultsRecordIsRefusedBeforeAllocating) {
    doctest::TestDoc doc;
    doc.SetFileVersion(70000000);
    Archive out(Archive::store);
    out << int32_t(1) << int32_t(65536) << int32_t(65536);  // more elements than bytes
    OutDeflect item(&doc);
    Archive in(out.Bytes(), "", &doc);
    try {
        item.Serialize(in);
        FAIL() << "accepted";
    } catch (const ArchiveException& e) {
        // Either cause makes the frame file count as damaged.
        EXPECT_TRUE(e.cause == ArchiveException::badIndex || e.cause == ArchiveException::endOfFile) << e.cause;
    }
    EXPECT_EQ(item.results.GetExtent(0), 0);
}

TEST(OutputDataItem, CaptionAndReportIds) {
    OutEframe item(nullptr);
    EXPECT_EQ(item.GetCaption(), "Frame Properties");
    EXPECT_EQ(item.GetDataSet(0, 0), nullptr);
    item.RegisterReportId(21486);
    item.RegisterReportId(21486);
    item.RegisterReportId(5);
    EXPECT_TRUE(item.ContainsReportId(21486));
    EXPECT_TRUE(item.ContainsReportId(5));
    item.ClearReportIds();
    EXPECT_FALSE(item.ContainsReportId(21486));
}

TEST(OutputDataItemList, OwnsItsItems) {
    int deleted = 0;
    {
        COutputDataItemList list;
        list.DeleteAll();
        list.Add(new CountedItem(&deleted));
        list.Add(new CountedItem(&deleted));
        EXPECT_EQ(list.GetCount(), 2);
        EXPECT_EQ(list.GetAt(2), nullptr);
        list.DeleteAll();
        EXPECT_EQ(deleted, 2);
        EXPECT_EQ(list.GetCount(), 0);
        list.Add(new CountedItem(&deleted));
    }
    EXPECT_EQ(deleted, 3);
}
