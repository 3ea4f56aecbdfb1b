// A frame file read back: the defaults items it holds come from the file
// whatever defaults documents are open, a read that fails leaves nothing of
// the file in the document, and the results XML file follows the frame
// file once that is in place.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "defaults/DefaultItemFrame.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "document/frame/FrameTreeDoc.h"
#include "document/GridDataItemList.h"
#include "platform/Archive.h"
#include "tests/document/FrameDocTestSupport.h"

using framedoctest::FrameDocFixture;
using framedoctest::ReadBytes;
using framedoctest::WriteBytes;

namespace {

// A defaults document (materials or design code) with the default items
// the program can make (the concrete table, the design-code general item).
class ItemsDoc : public CDruxDoc {
public:
    explicit ItemsDoc(int kind) : kind_(kind) {
        defitem::InstallItemFactories();
        if (kind == 232) list_ = std::make_unique<CMaterialDataItemList>(this);
        else list_ = std::make_unique<CDesignCodeDataItemList>(this);
    }
    int GetTemplateId() const override { return kind_; }
    std::string GetFileExtension() const override { return kind_ == 232 ? ".kmc" : ".kdc"; }
    CGridDataItemList* GetItemList() override { return list_.get(); }
    CGridDataItemList* GetDataItemList() override { return list_.get(); }

private:
    int kind_;
    std::unique_ptr<CGridDataItemList> list_;
};

// The item record of a container (every id, its count and its items).
std::vector<uint8_t> ItemRecord(FrameDataSets& sets) {
    Archive ar(Archive::store);
    sets.SerializeItems(ar);
    return ar.TakeBytes();
}

class FrameReadBack : public FrameDocFixture {
protected:
    void TearDown() override {
        for (int kind : {232, 259}) {
            if (GetMainFrame()->GetCurrentDoc(kind) == owned_[kind].get()) GetMainFrame()->SetCurrentDoc(kind, nullptr);
            owned_[kind].reset();
        }
        FrameDocFixture::TearDown();
    }
    // Makes the defaults documents with items current, or none.
    void DefaultsDocuments(bool open) {
        for (int kind : {232, 259}) {
            if (CDruxDoc* d = GetMainFrame()->GetCurrentDoc(kind))
                if (d != owned_[kind].get()) Close(d);
            GetMainFrame()->SetCurrentDoc(kind, nullptr);
            owned_[kind].reset(open ? new ItemsDoc(kind) : nullptr);
            if (open) GetMainFrame()->SetCurrentDoc(kind, owned_[kind].get());
        }
    }
    std::map<int, std::unique_ptr<ItemsDoc>> owned_;
};

}  // namespace

TEST_F(FrameReadBack, DefaultsItemsComeFromTheFileWhateverDocumentsAreOpen) {
    struct Case {
        bool openWhenSaved;
        bool openWhenRead;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("saved ") + (c.openWhenSaved ? "with" : "without") + " defaults documents, read " +
                     (c.openWhenRead ? "with" : "without"));
        DefaultsDocuments(c.openWhenSaved);
        CFrameDoc* saved = NewFrame();
        ASSERT_NE(saved, nullptr);
        const std::string path = folder + "frame.kpf";
        ASSERT_TRUE(saved->OnSaveDocument(path));
        const std::vector<uint8_t> record = ItemRecord(*saved->GetDataSets());
        EXPECT_EQ(saved->GetDataSets()->GetItemCount(26), c.openWhenSaved ? 1 : 0);
        Close(saved);

        DefaultsDocuments(c.openWhenRead);
        ui.Reset();
        CFrameDoc* read = Open(path);
        ASSERT_NE(read, nullptr) << ui.LastMessage();
        EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
        EXPECT_EQ(ItemRecord(*read->GetDataSets()), record);
        Close(read);
    }
}

TEST_F(FrameReadBack, AFailedReadLeavesNothingOfTheFile) {
    const std::string good = SaveNew("good.kpf");
    const std::vector<uint8_t> bytes = ReadBytes(good);
    // Files cut short at every tenth: a cut that fails the read (inside the
    // trees or the data sets) leaves the document holding none of it.
    int refused = 0;
    for (int tenth = 1; tenth <= 9; ++tenth) {
        SCOPED_TRACE(tenth);
        const std::string cut = folder + "cut.kpf";
        WriteBytes(cut, std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() * tenth / 10)));
        CFrameDoc doc;
        if (doc.OnOpenDocument(cut)) continue;
        ++refused;
        EXPECT_EQ(doc.GetDataSets(), nullptr);
        EXPECT_EQ(doc.GetOutputItemList()->GetCount(), 0);
        EXPECT_EQ(doc.m_pModelMode1, nullptr);
        EXPECT_EQ(doc.GetTendonProf(), nullptr);
        EXPECT_EQ(doc.GetFrameTreeDoc()->GetCount(), 21);
        EXPECT_TRUE(doc.GetPreviewLines().empty());
    }
    ASSERT_GT(refused, 0);

    // A document reads a good file after a failed one.
    CFrameDoc doc;
    WriteBytes(folder + "cut.kpf", std::vector<uint8_t>(bytes.begin(), bytes.begin() + 60));
    EXPECT_FALSE(doc.OnOpenDocument(folder + "cut.kpf"));
    EXPECT_TRUE(doc.OnOpenDocument(good));
    ASSERT_NE(doc.GetDataSets(), nullptr);
    EXPECT_EQ(doc.GetOutputItemList()->GetCount(), 11);

    // Asked to, it deletes what it holds.
    doc.DeleteContents();
    EXPECT_EQ(doc.GetDataSets(), nullptr);
    EXPECT_EQ(doc.GetOutputItemList()->GetCount(), 0);
    EXPECT_EQ(doc.GetOutXLocation(), nullptr);
}

TEST_F(FrameReadBack, ResultsXmlFollowsTheFrameFileAndIsNeverEmpty) {
    CConfigSetting::SetSaveOutputXml(1);
    const std::string framePath = folder + "Frame1.kpf";
    const std::string xml = folder + "Frame1_kpf_output.xml";
    struct Case {
        const char* what;
        bool writer;
        const char* report;  // what the writer writes
        bool xmlWritten;
    } cases[] = {
        {"no report builder", false, "", false},
        {"a report builder with nothing to write", true, "", false},
        {"a report", true, "<report/>\r\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plat::RemoveFile(framePath);
        if (plat::FileExists(xml)) {
            plat::SetReadOnly(xml, false);
            plat::RemoveFile(xml);
        }
        bool frameInPlace = false;
        FrameFileHooksRef().writeResultsXml = nullptr;
        if (c.writer)
            FrameFileHooksRef().writeResultsXml = [&](CFrameDoc&, Archive& ar, bool) {
                frameInPlace = plat::FileExists(framePath) && plat::FileSize(framePath) > 0;
                ar.WriteString(c.report);
            };
        CFrameDoc* doc = NewFrame();
        ASSERT_TRUE(doc->OnSaveDocument(framePath));
        EXPECT_EQ(plat::FileExists(xml), c.xmlWritten);
        if (c.writer) EXPECT_TRUE(frameInPlace);
        Close(doc);
    }
}

TEST_F(FrameReadBack, EachInputDataSetIsOneItemInTheFile) {
    for (int count : {0, 2}) {
        SCOPED_TRACE(count);
        CFrameDoc* doc = NewFrame();
        ASSERT_NE(doc, nullptr);
        FrameDataSets* sets = doc->GetDataSets();
        if (count == 0) sets->DeleteItems(1);
        else sets->AddItem(sets->GetItem(1, 0)->Clone(sets));
        ASSERT_EQ(sets->GetItemCount(1), count);
        Archive out(Archive::store);
        sets->SerializeItems(out);
        Close(doc);

        CFrameDoc reader;
        reader.EnsureDataSets(false);
        Archive in(out.TakeBytes(), folder + "twice.kpf", &reader);
        EXPECT_THROW(reader.GetDataSets()->SerializeItems(in), ArchiveException);
    }
}
