#include <gtest/gtest.h>

#include <memory>

#include "output/OutDeflect.h"
#include "output/OutEframe.h"
#include "output/OutputDataItem.h"
#include "app/DruxApp.h"
#include "document/DruxRegistry.h"
#include "document/ErrorList.h"
#include "graphics/PrintViewState.h"
#include "graphics/TextGlyph.h"
#include "foundation/Language.h"
#include "input/geometry/InGeneralDataSet.h"
#include "platform/Archive.h"
#include "platform/StringTable.h"
#include "tests/document/DocTestSupport.h"
#include "tests/document/FrameTestSupport.h"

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

// A frame document with an output item list, as the frame document has.
class MessageDoc : public frametest::OwnerDoc {
public:
    COutputDataItemList* GetOutputItemList() override { return &items; }
    CErrorList* GetOutputErrorList() override { return &items.GetErrorList(); }
    COutputDataItemList items;
};

}  // namespace

TEST(OutputDataItem, MessagesGoToTheOwningDocumentsOutputList) {
    MessageDoc doc;
    OutEframe item(&doc);  // caption 21727
    CErrorList& list = doc.items.GetErrorList();

    struct Case {
        int gridId;
        int value1, value2;
        int ninth;
        int wantGrid;
        const char* want1;
        const char* want2;
    };
    const Case cases[] = {
        {-1, 3, -1, 7, 21727, "3", ""},
        {-5, -1, 12, -1, 21727, "", "12"},
        {21731, 0, 0, 99, 21731, "0", "0"},
    };
    for (const Case& c : cases) {
        list.Clear();
        item.AddMessage(14333, 0, 4, 2, c.gridId, c.value1, c.value2, 1, c.ninth);
        ASSERT_EQ(list.GetCount(), 1);
        const CError* e = list.GetAt(0);
        EXPECT_EQ(e->msgId, 14333);
        EXPECT_EQ(e->record, 4);
        EXPECT_EQ(e->field, 2);
        EXPECT_EQ(e->gridId, c.wantGrid);
        EXPECT_EQ(e->text1, c.want1);
        EXPECT_EQ(e->text2, c.want2);
        EXPECT_EQ(e->sub, 1);
        EXPECT_EQ(e->extra, -1) << "the last int is always -1";
    }

    list.Clear();
    item.AddMessageById(14333, 1, -1, -1, -1, 33021, 0, -1, 5);
    item.AddMessageText(14334, 0, -1, -1, 6, "a", "b", -1, 5);
    item.AddFreeTextMessage(1, "Whole line");
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetAt(0)->text1, "Column Strip");
    EXPECT_EQ(list.GetAt(0)->text2, "");
    EXPECT_EQ(list.GetAt(0)->gridId, 21727);
    EXPECT_EQ(list.GetAt(0)->extra, -1);
    EXPECT_EQ(list.GetAt(1)->gridId, 6);
    EXPECT_EQ(list.GetAt(1)->text2, "b");
    EXPECT_EQ(list.GetAt(1)->extra, -1);
    EXPECT_EQ(list.GetAt(2)->GetText(), "Warning:Whole line");
    EXPECT_EQ(list.GetAt(2)->gridId, 21727);
}

TEST(OutputDataItem, MessagesWithoutADocumentAreDropped) {
    OutEframe item(nullptr);
    EXPECT_EQ(item.AddMessage(14333, 0), nullptr);
    doctest::TestDoc noList;  // a document kind without output items
    OutEframe other(&noList);
    EXPECT_EQ(other.AddFreeTextMessage(0, "x"), nullptr);
}

TEST(OutputDataItem, StripTitles) {
    // The frame's data sets are found by their ids through the registered
    // document kinds, as in the program.
    CDruxRegistry::Reset();
    CDRUXWApp::RegisterDocumentKinds();
    MessageDoc doc;
    doc.Make();
    auto* general = dynamic_cast<InGeneralDataSet*>(doc.GetDataItem(0, 0));
    ASSERT_NE(general, nullptr);
    OutEframe item(&doc);
    const std::string tendon3 = LoadStr(33020) + LanguageWordSeparator() + "3 : ";

    struct Case {
        short strips;
        short strip;
        int withTendon;
        std::string want;
    };
    const Case cases[] = {
        {2, 1, 1, tendon3 + "Column Strip"},
        {2, 2, 1, tendon3 + "Middle Strip"},
        {-2, 2, 0, "Middle Strip"},
        {1, 1, 1, tendon3},
        {1, 1, 0, ""},
    };
    for (const Case& c : cases) {
        general->numOfStrips = c.strips;
        EXPECT_EQ(item.FormatStripTitle(c.strip, c.withTendon, 3, 0, 0.0f, 0), c.want) << c.strips << " " << c.strip;
    }
    general->numOfStrips = 1;
    const std::string extended = item.FormatStripTitle(1, 0, 0, 1, 1.5f, 0);
    EXPECT_EQ(extended.rfind(" - Gross Extension: ", 0), 0u) << extended;
}

TEST(OutputDataItem, RangesArePaddedOutwards) {
    struct Case {
        float a, b, fraction, wantA, wantB;
    };
    const Case cases[] = {
        {10.0f, 0.0f, 0.2f, 12.0f, -2.0f},
        {0.0f, 10.0f, 0.2f, -2.0f, 12.0f},
        {-4.0f, -4.0f, 0.5f, -4.0f, -4.0f},
        {-5.0f, 5.0f, 0.0f, -5.0f, 5.0f},
    };
    for (const Case& c : cases) {
        float a = c.a, b = c.b;
        ExpandRangeByFraction(&a, &b, c.fraction);
        EXPECT_FLOAT_EQ(a, c.wantA) << c.a << " " << c.b;
        EXPECT_FLOAT_EQ(b, c.wantB) << c.a << " " << c.b;
    }
}

TEST(OutputDataItem, NoOutputGlyphComesFromTheGlyphTree) {
    OutputGlyphHooks saved = OutputGlyphHooksRef();
    OutputGlyphHooksRef() = OutputGlyphHooks();
    EXPECT_EQ(BuildNoOutputGlyph(nullptr), nullptr) << "no glyph tree installed";

    std::string line;
    int align = -1;
    bool single = false;
    OutputGlyphHooksRef().makeTextGlyph = [&](PrintViewState*, const std::string& l, int a, bool s) -> CGlyph* {
        line = l;
        align = a;
        single = s;
        return reinterpret_cast<CGlyph*>(&line);
    };
    EXPECT_EQ(BuildNoOutputGlyph(nullptr), reinterpret_cast<CGlyph*>(&line));
    EXPECT_EQ(line, "No Output Available for this Run.");
    EXPECT_EQ(align, 0);
    EXPECT_TRUE(single);
    OutputGlyphHooksRef() = saved;
}

TEST(OutputDataItem, TheProgramsNoOutputGlyphIsATextGlyphOfOneLine) {
    OutputGlyphHooks saved = OutputGlyphHooksRef();
    CDruxRegistry::Reset();
    CDRUXWApp::RegisterDocumentKinds();
    HeadlessViewWindow window;
    PrintViewState view{&window};
    std::unique_ptr<CGlyph> glyph(BuildNoOutputGlyph(&view));
    auto* text = dynamic_cast<CTextGlyph*>(glyph.get());
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(text->GetLines().size(), 1u);
    EXPECT_EQ(text->GetLines()[0].text, "No Output Available for this Run.");
    EXPECT_EQ(text->GetLines()[0].align, 0);
    EXPECT_TRUE(text->GetLines()[0].singleLine);
    EXPECT_FALSE(text->GetLines()[0].hasFont) << "the output font";
    OutputGlyphHooksRef() = saved;
}

TEST(OutputDataItem, StoredFlagIsReadFromVersion6003On) {
    doctest::TestDoc doc;
    OutDeflect stored(&doc);
    stored.deflection.Resize(1, 1, OutDeflect::kSlots, 2);
    stored.deflection.At(0, 0, 3, 1) = 3.5;
    stored.ResetResults();
    Archive out(Archive::store, "", &doc);
    stored.Serialize(out);

    struct Case {
        int version;
        bool calculatedAfter;
    };
    for (const Case& c : {Case{6002, true}, Case{6003, false}, Case{70000000, false}}) {
        doc.SetFileVersion(c.version);
        OutDeflect read(&doc);
        Archive in(out.Bytes(), "", &doc);
        read.Serialize(in);
        EXPECT_EQ(read.IsCalculated(), c.calculatedAfter) << c.version;
        EXPECT_EQ(read.deflection.Get(0, 0, 3, 1), 3.5) << c.version;
        EXPECT_EQ(in.BytesLeft(), c.version < 6003 ? 4u : 0u) << c.version;
    }
}

TEST(OutputDataItem, DamagedResultsRecordIsRefusedBeforeAllocating) {
    doctest::TestDoc doc;
    doc.SetFileVersion(70000000);
    Archive out(Archive::store);
    out << int32_t(4) << int32_t(65536) << int32_t(65536) << int32_t(1) << int32_t(1);  // more elements than bytes
    OutDeflect item(&doc);
    Archive in(out.Bytes(), "", &doc);
    try {
        item.Serialize(in);
        FAIL() << "accepted";
    } catch (const ArchiveException& e) {
        // Either cause makes the frame file count as damaged.
        EXPECT_TRUE(e.cause == ArchiveException::badIndex || e.cause == ArchiveException::endOfFile) << e.cause;
    }
    EXPECT_EQ(item.deflection.GetExtent(1), 10);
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
