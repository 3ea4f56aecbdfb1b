// The design-code and materials documents: their files written and read
// back, the head of the file, the refusals of foreign, newer and damaged
// files, loading the default file and the saved defaults, mirroring a
// frame, and their trees.
#include <gtest/gtest.h>

#include <cstring>

#include "defaults/concrete/InConcreteDataSet.h"
#include "defaults/documents/DefaultsTrees.h"
#include "defaults/documents/DesignCodeDoc.h"
#include "defaults/documents/MaterialDoc.h"
#include "defaults/items/DefDesign.h"
#include "defaults/items/DefGeneral.h"
#include "defaults/items/DefReinLimit.h"
#include "defaults/items/DefMaterialsGeneral.h"
#include "defaults/items/DefStrand.h"
#include "document/DocTemplate.h"
#include "document/Signature.h"
#include "document/frame/FrameDoc.h"
#include "foundation/MyUtil.h"
#include "foundation/UnitFormat.h"
#include "platform/Archive.h"
#include "tests/defaults/documents/DefaultsTestSupport.h"

namespace {

using defaultstest::DefaultsFixture;

// Copies four bytes instead of casting a pointer, because the fields of these files start at
// offsets such as 2 and 6 that are not aligned for an int. The bytes are taken in the machine's
// own order. The caller must know that at + 4 lies within the vector.
int32_t DefaultsI32At(const std::vector<uint8_t>& b, size_t at) {
    int32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

// Overwrites four bytes in place, so the file keeps its length and the offsets behind the patch
// stay valid.
void DefaultsPutI32(std::vector<uint8_t>& b, size_t at, int32_t v) { std::memcpy(b.data() + at, &v, 4); }

// A fresh document of a kind, owned by the caller (closing may delete it).
CDefaultsDocument* NewDefaultsDoc(int kind) {
    // Every number but 259 gives a materials document, so a further kind needs its own branch
    // here.
    if (kind == 259) return new CDesignCodeDoc();
    return new CMaterialDoc();
}

// What differs between the two kinds. The tests loop over these rows, so one test body holds both
// documents to the same rules.
struct DefaultsKindCase {
    int kind;
    const char* extension;
    const char* signature;
    int listCount;
    int firstId;
    const char* treeName;
    const char* damagedUnitsText;
    const char* kindName;
};

// The signature must have eight letters, as the head test compares eight. firstId serves twice: as
// the first item id in the file, and as the grid whose column unit is compared after a damaged
// unit block.
const DefaultsKindCase kDefaultsKinds[] = {
    {259, ".kdc", "DESIGNCO", 7, 17, "Default Data", "DRUX Design Code file corrupted", "DRUX Design Code"},
    {232, ".kmc", "MATERIAL", 17, 24, "Materials", "DRUX Material file corrupted", "DRUX Materials"},
};

// Adds to the shared fixture a way to get the bytes of a freshly saved file and a way to find its
// unit block, which has no fixed offset.
class DefaultsDocuments : public DefaultsFixture {
protected:
    // A new document of the kind saved to a file; the file's bytes.
    std::vector<uint8_t> SaveNew(const DefaultsKindCase& k, const std::string& path) {
        // The document dies when this method returns. OnNewDocument made it the current one of its
        // kind, so the host must be cleared first or it would keep a pointer to a deleted object.
        std::unique_ptr<CDefaultsDocument> doc(NewDefaultsDoc(k.kind));
        EXPECT_TRUE(doc->OnNewDocument());
        EXPECT_TRUE(doc->OnSaveDocument(path));
        DocHost().SetCurrentDoc(k.kind, nullptr);
        return Bytes(path);
    }
    // The offset of the unit block: after the head, the items and the tree.
    size_t UnitBlockOffset(CDefaultsDocument& doc) {
        // Writes the items and the tree into memory archives just to measure them. The result fits
        // a file only if the document passed in has the same items and tree as the one that was
        // saved, and its item list must exist already.
        Archive items(Archive::store);
        doc.GetItemList()->Serialize(items);
        Archive tree(Archive::store);
        doc.GetFileTree()->Serialize(tree);
        // The head takes 54 bytes: 2 zero bytes, 4 for the version, 4 for the signature length, 8
        // letters of 4 bytes each and 12 for the save time.
        return 54 + items.Bytes().size() + tree.Bytes().size();
    }
};

TEST_F(DefaultsDocuments, AFileSavedAndOpenedAgainIsTheSameButForItsSaveTime) {
    for (const DefaultsKindCase& k : kDefaultsKinds) {
        SCOPED_TRACE(k.kind);
        const std::string first = folder + "first" + k.extension;
        const std::vector<uint8_t> saved = SaveNew(k, first);

        // The head.
        ASSERT_GT(saved.size(), 62u);
        EXPECT_EQ(saved[0], 0);
        EXPECT_EQ(saved[1], 0);
        // Two zero bytes at the start announce a four-byte version behind them. In an old file the
        // first two bytes are the version itself.
        EXPECT_EQ(static_cast<uint32_t>(DefaultsI32At(saved, 2)), static_cast<uint32_t>(CMyUtil::GetProgramVersionNumber()));
        EXPECT_EQ(DefaultsI32At(saved, 6), 8);
        // Each signature letter is stored as a four-byte number raised by 128: the "D" of
        // "DESIGNCO", 68, is written as 196.
        for (int i = 0; i < 8; ++i) EXPECT_EQ(DefaultsI32At(saved, 10 + 4 * i), k.signature[i] + 128) << i;
        EXPECT_EQ(DefaultsI32At(saved, 42), 0);  // the save time is valid
        // The items follow the head directly: first their count, then the id of the first one, so
        // a design-code file has 7 at offset 54 and 17 at offset 58.
        EXPECT_EQ(DefaultsI32At(saved, 54), k.listCount);
        EXPECT_EQ(DefaultsI32At(saved, 58), k.firstId);

        // A second document reads it and writes it again.
        std::unique_ptr<CDefaultsDocument> again(NewDefaultsDoc(k.kind));
        ASSERT_TRUE(again->OnOpenDocument(first));
        // Reading must not count as a change, or the user would have unsaved changes in a file
        // just opened.
        EXPECT_FALSE(again->IsModified());
        EXPECT_EQ(again->GetFileTree()->GetName(), k.treeName);
        const std::string second = folder + "second" + k.extension;
        ASSERT_TRUE(again->OnSaveDocument(second));
        std::vector<uint8_t> resaved = Bytes(second);
        ASSERT_EQ(resaved.size(), saved.size());
        // Bytes 42 to 53 hold the save time, which may differ between the two saves. Taking them
        // from the first file lets the comparison cover every other byte.
        for (size_t i = 42; i < 54; ++i) resaved[i] = saved[i];
        EXPECT_EQ(resaved, saved);
        DocHost().SetCurrentDoc(k.kind, nullptr);
    }
}

TEST_F(DefaultsDocuments, ForeignNewerAndDamagedFilesAreRefusedOrRecovered) {
    for (const DefaultsKindCase& k : kDefaultsKinds) {
        SCOPED_TRACE(k.kind);
        const std::string path = folder + "good" + k.extension;
        const std::vector<uint8_t> good = SaveNew(k, path);

        // A newer file.
        std::vector<uint8_t> newer = good;
        // One above the program's own version is the smallest number that must be refused. The
        // good file opened further down has exactly the program's version, so the two together fix
        // the limit.
        DefaultsPutI32(newer, 2, CMyUtil::GetProgramVersionNumber() + 1);
        Write(folder + "newer" + k.extension, newer);
        ui.Reset();
        std::unique_ptr<CDefaultsDocument> doc(NewDefaultsDoc(k.kind));
        // The unique_ptr owns the document. With automatic deletion on, closing it could delete it
        // a second time.
        doc->SetAutoDelete(false);
        EXPECT_FALSE(doc->OnOpenDocument(folder + "newer" + k.extension));
        EXPECT_TRUE(SaidMessage("created from a newer version")) << ui.LastMessage();

        // Equal to the program's version it opens.
        doc.reset(NewDefaultsDoc(k.kind));
        doc->SetAutoDelete(false);
        EXPECT_TRUE(doc->OnOpenDocument(path));
        DocHost().SetCurrentDoc(k.kind, nullptr);

        // The other kind's file.
        const DefaultsKindCase& other = &k == &kDefaultsKinds[0] ? kDefaultsKinds[1] : kDefaultsKinds[0];
        const std::string otherPath = folder + "other" + other.extension;
        SaveNew(other, otherPath);
        // The other kind's bytes get this kind's extension, so the refusal has to come from the
        // signature and not from the file name.
        Write(folder + "foreign" + k.extension, Bytes(otherPath));
        ui.Reset();
        doc.reset(NewDefaultsDoc(k.kind));
        doc->SetAutoDelete(false);
        EXPECT_FALSE(doc->OnOpenDocument(folder + "foreign" + k.extension));
        EXPECT_TRUE(SaidMessage(std::string("not a valid ") + k.kindName + " file")) << ui.LastMessage();

        // A damaged unit block: the message, the SI reset, and the document
        // loads all the same.
        doc.reset(NewDefaultsDoc(k.kind));
        doc->SetAutoDelete(false);
        // Gives the unsaved document the standard items, so that the lengths measured by
        // UnitBlockOffset match those in the file.
        doc->EnsureItemList();
        std::vector<uint8_t> damaged = good;
        const size_t units = UnitBlockOffset(*doc);
        ASSERT_LT(units + 8, damaged.size());
        // A positive number here shows that the computed offset lands on a unit block with
        // entries. The first grid id follows four bytes later, and that is the field damaged next.
        ASSERT_GT(DefaultsI32At(damaged, units), 0);
        DefaultsPutI32(damaged, units + 4, 9999);  // a grid id no format knows
        Write(folder + "units" + k.extension, damaged);
        // Starts from imperial units, so that finding SI units afterwards proves a reset. If the
        // format were SI already, the check would pass without one.
        CUserDefinedFormat::GetDocumentFormat()->SetBaseFormat(CImperialFormat::GetInstance());
        ui.Reset();
        EXPECT_TRUE(doc->OnOpenDocument(folder + "units" + k.extension));
        // The damage is reported once, and the opening still succeeds: bad units cost the user the
        // unit settings, not the data.
        EXPECT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(SaidMessage(k.damagedUnitsText)) << ui.LastMessage();
        EXPECT_EQ(CUserDefinedFormat::GetDocumentFormat()->GetColumnUnit(k.firstId, 1),
                  CSIFormat::GetInstance()->GetColumnUnit(k.firstId, 1));
        DocHost().SetCurrentDoc(k.kind, nullptr);
    }
}

TEST_F(DefaultsDocuments, AnOldShortVersionIsTheVersionAndTheSignatureFollowsAtOffsetTwo) {
    const std::string path = folder + "codes.kdc";
    const std::vector<uint8_t> good = SaveNew(kDefaultsKinds[0], path);
    std::vector<uint8_t> old;
    // The low byte comes first: 0x50 and 0x19 make 0x1950, which is 6480.
    old.push_back(0x50);  // 6480 as the short version
    old.push_back(0x19);
    // Leaves out the two zero bytes and the four-byte version, so the signature length moves from
    // offset 6 to offset 2, right behind the short version.
    old.insert(old.end(), good.begin() + 6, good.end());
    Archive ar(old, "old.kdc");
    uint32_t version = 0;
    int16_t code = 0;
    std::string country, description;
    ArchiveDateTime saved;
    ASSERT_TRUE(CDefaultProvider::ReadDesignCodeHeaderFrom(ar, version, code, country, description, saved));
    EXPECT_EQ(version, 6480u);

    CDesignCodeDoc doc;
    doc.SetAutoDelete(false);
    Archive whole(old, "old.kdc", &doc);
    // The version has to be stored before the item records are read, because reading them may end
    // in an exception. The check below holds in both cases.
    try {
        doc.Serialize(whole);
    } catch (const ArchiveException&) {
        // The records of that version differ from these bytes.
    }
    EXPECT_EQ(doc.GetFileVersion(), 6480);
}

TEST_F(DefaultsDocuments, EveryCutAndFlipIsReadOrRefusedWithoutACrash) {
    for (const DefaultsKindCase& k : kDefaultsKinds) {
        SCOPED_TRACE(k.kind);
        const std::vector<uint8_t> good = SaveNew(k, folder + "fuzz" + k.extension);
        // Passes whether the bytes are read or refused. An ArchiveException is the one accepted
        // refusal; any other exception leaves the lambda and fails the test.
        auto attempt = [&](const std::vector<uint8_t>& bytes) {
            std::unique_ptr<CDefaultsDocument> doc(NewDefaultsDoc(k.kind));
            doc->SetAutoDelete(false);
            Archive ar(bytes, std::string("f") + k.extension, doc.get());
            try {
                doc->Serialize(ar);
            } catch (const ArchiveException&) {
                // refused
            }
        };
        // Each offset costs two readings, so files above 4000 bytes are tried at every seventh
        // offset. A file of 5000 bytes then takes 715 offsets and 1430 readings instead of 10000.
        const size_t step = good.size() > 4000 ? 7 : 1;
        for (size_t at = 0; at < good.size(); at += step) {
            // The first at bytes of the file, beginning with an empty file at offset 0.
            attempt(std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(at)));
            std::vector<uint8_t> flipped = good;
            // Inverts all eight bits of one byte, so the byte is certain to differ from the good
            // one.
            flipped[at] ^= 0xFF;
            attempt(flipped);
        }
    }
}

TEST_F(DefaultsDocuments, SavedDefaultsInAnyCaseTakeTheCurrentDocumentsDesignCode) {
    CDesignCodeDoc source;
    source.SetAutoDelete(false);
    source.EnsureItemList();
    dynamic_cast<DefGeneral*>(source.GetDataItem(17, 0))->description = "from the frame";
    // The frame of the main window stands in as the current document.
    GetMainFrame()->SetCurrentDoc(229, &source);
    CDesignCodeDoc doc;
    doc.SetAutoDelete(false);
    doc.EnsureItemList();
    // Set beforehand, so that the cleared flag below shows the work of the load and not the state
    // of a new document.
    doc.SetModifiedFlag(true);
    EXPECT_TRUE(doc.LoadCodeFile("*saved*"));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(dynamic_cast<DefGeneral*>(doc.GetDataItem(17, 0))->GetDescription(), "from the frame");
    GetMainFrame()->SetCurrentDoc(229, nullptr);
}

TEST_F(DefaultsDocuments, ADamagedDefaultFileIsForgottenAndItsDocumentClosed) {
    const std::string path = folder + "broken.kdc";
    // The two leading zeros promise a four-byte version, but three bytes follow, so the file
    // breaks off within its head.
    Write(path, {0, 0, 1, 2, 3});
    CDefaultProvider::SetDesignCodeFilePath(path);
    // Made with new and not deleted here, because the failed load closes and deletes it. The
    // pointer must not be used after that call.
    auto* doc = new CDesignCodeDoc();
    DocHost().SetCurrentDoc(259, doc);
    ui.Reset();
    // An empty name stands for the configured default file. When that file can't be read, its path
    // is emptied too, and the message names the file.
    EXPECT_FALSE(doc->LoadCodeFile(""));  // the document is gone
    EXPECT_EQ(CDefaultProvider::GetDesignCodeFilePath(), "");
    EXPECT_EQ(DocHost().GetCurrentDoc(259), nullptr);
    EXPECT_TRUE(SaidMessage("broken.kdc")) << ui.LastMessage();
}

TEST_F(DefaultsDocuments, TheShippedStandardFilesLoadAsTheirDesignCodes) {
    struct Case {
        const char* file;
        int code;
    };
    const Case cases[] = {{"AS3600", 0}, {"ACI-318", 1}, {"Eurocode 2", 2}, {"AS3600-2018", 11}};
    for (const Case& c : cases) {
        auto* doc = new CDesignCodeDoc();
        ASSERT_TRUE(doc->LoadCodeFile(defaultstest::StandardCodeFile(c.file))) << c.file;
        EXPECT_EQ(dynamic_cast<DefGeneral*>(doc->GetDataItem(17, 0))->GetDesignCode(), c.code);
        // A loaded document has automatic deletion off. It must be switched on before
        // OnCloseDocument for the close to free the object, and the pointer is dead afterwards.
        doc->SetAutoDelete(true);
        doc->OnCloseDocument();
    }
    auto* materials = new CMaterialDoc();
    ASSERT_TRUE(materials->LoadMaterialFile(defaultstest::StandardMaterialsFile()));
    auto* concrete = dynamic_cast<InConcreteDataSet*>(materials->GetDataItem(26, 0));
    ASSERT_NE(concrete, nullptr);
    EXPECT_EQ(concrete->GetCodeRecord().GetGradeCount(), 8);
    EXPECT_FLOAT_EQ(concrete->GetCodeRecord().characteristicStrength.Get(2), 32.0f);
    EXPECT_GT(concrete->GetCodeRecord().meanModulus.Get(2), 0.0f);
    materials->SetAutoDelete(true);
    materials->OnCloseDocument();
}

// A new frame takes its covers and its largest Ieff/Igross ratio from the
// design-code file; every shipped file gives values that the frame's own
// checks accept (a cover of at least 11 mm, a ratio above 0 and at most 1).
TEST_F(DefaultsDocuments, EveryShippedCodeGivesCoversAndAnIeffRatioTheChecksAccept) {
    // The names are written out and not read from the folder, so a newly shipped code file is
    // tested only once it is added here.
    const char* files[] = {"AS3600",      "ACI-318", "Eurocode 2",  "BS 8110",     "AS1480-81", "SABS-0100",
                           "CP 65",       "CP 2013", "IS 456-1343", "AS3600-2009", "CSA A23.3", "AS3600-2018"};
    for (const char* file : files) {
        SCOPED_TRACE(file);
        auto* doc = new CDesignCodeDoc();
        ASSERT_TRUE(doc->LoadCodeFile(defaultstest::StandardCodeFile(file)));
        auto* design = dynamic_cast<DefDesign*>(doc->GetDataItem(21, 0));
        auto* limits = dynamic_cast<DefReinLimit*>(doc->GetDataItem(19, 0));
        ASSERT_NE(design, nullptr);
        ASSERT_NE(limits, nullptr);
        EXPECT_GT(design->maxIeffRatio, 0.0f);
        EXPECT_LE(design->maxIeffRatio, 1.0f);
        // Positions 1, 2 slab top and bottom, 3, 4 beam top and bottom.
        for (int p = 1; p <= 4; ++p) EXPECT_GE(limits->cover.Get(p), 11.0f) << p;
        doc->SetAutoDelete(true);
        doc->OnCloseDocument();
    }
}

// A file loaded into the current document of its kind (at start-up, before
// a frame opens, when the defaults file is reset) brings its tree panel up
// only while the user works on that kind; otherwise the document stays in
// the background behind the document in use.
TEST_F(DefaultsDocuments, AFileLoadedIntoTheCurrentDocumentShowsItsPanelOnlyWhileItsKindIsInUse) {
    // The first two flags tell the shell which kind the user is working on; the last two say for
    // which kind of loaded document the panel must then appear.
    struct LoadCase {
        bool designCodeInUse, materialsInUse;
        bool shownFor259, shownFor232;
    };
    const LoadCase cases[] = {
        {false, false, false, false},  // no document, or a frame or section in use
        {true, false, true, false},
        {false, true, false, true},
    };
    for (const DefaultsKindCase& k : kDefaultsKinds) {
        const std::string path = folder + "loaded" + k.extension;
        SaveNew(k, path);
        for (const LoadCase& c : cases) {
            SCOPED_TRACE(std::to_string(k.kind) + (c.designCodeInUse ? " design code in use" : "") +
                         (c.materialsInUse ? " materials in use" : ""));
            auto* doc = NewDefaultsDoc(k.kind);
            // The document is made current before it loads, since the rule tested here is about a
            // file read into the current document.
            DocHost().SetCurrentDoc(k.kind, doc);
            shell.designCodeActive = c.designCodeInUse;
            shell.materialsActive = c.materialsInUse;
            shell.panels.clear();
            ASSERT_TRUE(doc->LoadFile(path)) << ui.LastMessage();
            std::vector<std::pair<int, int>> expected;
            // With the design code in use, a 259 file must record {259, 1} and a 232 file nothing.
            // Comparing whole lists also catches a panel opened for the other kind or opened
            // twice.
            if (k.kind == 259 ? c.shownFor259 : c.shownFor232) expected.push_back({k.kind, 1});
            EXPECT_EQ(shell.panels, expected);
            // Whether shown or not, the document outlives its views.
            EXPECT_FALSE(doc->IsAutoDelete());
            doc->SetModifiedFlag(false);
            // CloseDocument deletes the document although automatic deletion is off, so each case
            // makes a new one.
            EXPECT_TRUE(doc->CloseDocument());
            DocHost().SetCurrentDoc(k.kind, nullptr);
        }
    }
    // The last case leaves materialsActive set, so both flags go back to false here.
    shell.designCodeActive = shell.materialsActive = false;
}

TEST_F(DefaultsDocuments, ANewDocumentBecomesCurrentWithItsTreeAndItsFirstUndoStep) {
    for (const DefaultsKindCase& k : kDefaultsKinds) {
        std::unique_ptr<CDefaultsDocument> doc(NewDefaultsDoc(k.kind));
        shell.panels.clear();
        shell.undo.clear();
        ASSERT_TRUE(doc->OnNewDocument());
        EXPECT_EQ(DocHost().GetCurrentDoc(k.kind), doc.get());
        EXPECT_EQ(shell.panels, (std::vector<std::pair<int, int>>{{k.kind, 1}}));
        EXPECT_EQ(shell.undo, std::vector<std::string>{"Initial"});
        EXPECT_TRUE(doc->IsModified());
        EXPECT_FALSE(doc->IsAutoDelete());
        // The Close command closes and deletes the document.
        doc->SetModifiedFlag(false);
        // Ownership is given up before the call, because CloseDocument deletes the document and
        // the unique_ptr would otherwise delete it again. Closing also has to take it out of the
        // host.
        EXPECT_TRUE(doc.release()->CloseDocument());
        EXPECT_EQ(DocHost().GetCurrentDoc(k.kind), nullptr);
    }
}

TEST_F(DefaultsDocuments, SavingMaterialsFillsAnEmptyTemplateFolderThenAnEmptyDefaultFile) {
    CMaterialDoc doc;
    doc.SetAutoDelete(false);
    doc.EnsureItemList();
    const std::string one = folder + "one.kmc";
    // One save fills one empty setting. The first finds the template folder empty and sets that
    // alone; the second finds it set and fills the default file, so two.kmc becomes the default
    // and one.kmc does not.
    ASSERT_TRUE(doc.OnSaveDocument(one));
    EXPECT_EQ(CDefaultProvider::GetMaterialsTemplateDirectory(), folder);
    EXPECT_EQ(CDefaultProvider::GetMaterialsFilePath(), "");
    ASSERT_TRUE(doc.OnSaveDocument(folder + "two.kmc"));
    EXPECT_EQ(CDefaultProvider::GetMaterialsFilePath(), folder + "two.kmc");

    // The design code id goes with copies, never into the file.
    doc.SetDesignCodeId(10102);
    // Clone returns an object the caller owns.
    std::unique_ptr<CDruxDoc> copy(doc.Clone());
    EXPECT_EQ(dynamic_cast<CMaterialDoc*>(copy.get())->GetDesignCodeId(), 10102);
    CMaterialDoc read;
    read.SetAutoDelete(false);
    ASSERT_TRUE(read.OnOpenDocument(folder + "two.kmc"));
    EXPECT_EQ(read.GetDesignCodeId(), -1);
    DocHost().SetCurrentDoc(232, nullptr);
}

// ------------------------------------------------------------ trees

TEST_F(DefaultsDocuments, TheTreesHoldTheirNodesAndOpenTheViewsOfTheirItems) {
    CDesignCodeTreeDoc codes(nullptr);
    ASSERT_EQ(codes.GetCount(), 8);
    EXPECT_EQ(codes.GetName(), "Default Data");
    const int codeViews[] = {17, 18, -1, 19, 20, 21, 22, 23};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(codes.GetViewId(i), codeViews[i]) << i;
    // The argument is not a node index: 3 gives the folder's -1 here, while node 3 has view 19.
    EXPECT_EQ(codes.LabelToViewId(3), -1);  // "Limits"
    EXPECT_EQ(codes.LabelToViewId(5), 21);
    EXPECT_TRUE(codes.OnItemActivated(2));  // the folder opens nothing
    EXPECT_TRUE(codes.OnItemActivated(6));
    // Activating the folder returns true as well, so the return value doesn't tell whether a view
    // opened. The single entry, view 22 for kind 259, does.
    EXPECT_EQ(shell.opened, (std::vector<std::vector<int>>{{22, 259}}));

    CMaterialsTreeDoc materials(nullptr);
    ASSERT_EQ(materials.GetCount(), 21);
    EXPECT_EQ(materials.GetLabel(10), "Size 1");
    EXPECT_EQ(materials.LabelToViewId(2), -1);   // "General"
    EXPECT_EQ(materials.LabelToViewId(4), 216);  // "Concrete"
    // A path holds the size row and then the strand type, both counted from 0. Node 10 is the size
    // itself and gives {0}, node 12 below it gives {0, 1}, and node 9, outside the sizes, gives an
    // empty path.
    EXPECT_EQ(materials.GetNodePath(12), (std::vector<int>{0, 1}));  // size row 0, "Bonded Multistrand"
    EXPECT_EQ(materials.GetNodePath(10), (std::vector<int>{0}));
    EXPECT_TRUE(materials.GetNodePath(9).empty());
    shell.opened.clear();
    CMaterialDoc current;
    current.SetAutoDelete(false);
    GetMainFrame()->SetCurrentDoc(232, &current);
    // Node 13 follows "Bonded Multistrand", so its path is {0, 2}. The call to open a view carries
    // the view id, the kind and then that path: 34, 232, 0, 2.
    materials.OnItemActivated(13);
    materials.OnItemActivated(0);  // the root opens nothing
    GetMainFrame()->SetCurrentDoc(232, nullptr);
    ASSERT_EQ(shell.opened.size(), 1u);
    EXPECT_EQ(shell.opened[0], (std::vector<int>{34, 232, 0, 2}));
}

TEST_F(DefaultsDocuments, SizeBranchesFollowTheStrandRowsAndTheDefaultsBranchStaysDisabled) {
    CMaterialDoc doc;
    doc.SetAutoDelete(false);
    doc.EnsureItemList();
    auto* strands = dynamic_cast<DefStrand*>(doc.GetDataItem(31, 0));
    ASSERT_NE(strands, nullptr);
    // The strand item starts with one row, so two inserts make the three sizes expected below.
    strands->InsertRow(-1, 31);
    strands->InsertRow(-1, 31);
    strands->sizes.At(1).description = "Super";
    CTreeDoc& tree = *doc.GetMaterialsTreeDoc();
    // The labels are built from the strand rows, so the rebuild has to come after the rows and
    // their descriptions have changed.
    CMaterialsTreeDoc::RebuildSizeBranches(tree, doc.GetItemList());
    EXPECT_EQ(tree.GetStrandSizeCount(), 3);
    const int second = tree.GetChildren(tree.FindStrandNode())[1];
    // rfind with position 0 can match at the start alone, so this tests a prefix. Rows count from
    // 0 and labels from 1: row 1 is "Size 2".
    EXPECT_EQ(tree.GetLabel(second).rfind("Size 2: ", 0), 0u) << tree.GetLabel(second);
    EXPECT_NE(tree.GetLabel(second).find("Super"), std::string::npos);

    // Mirroring a frame disables the branch; it stays so through a file.
    CMaterialDoc frameLike;
    frameLike.SetAutoDelete(false);
    frameLike.EnsureItemList();
    doc.LoadFromFrameDoc(&frameLike);
    // The search gives a negative index when the label is missing, so the index is checked before
    // it and the two nodes behind it are used.
    const int defaults = tree.FindNthItemByLabel(32961, 1);
    ASSERT_GE(defaults, 0);
    for (int node : {defaults, defaults + 1, defaults + 2}) EXPECT_TRUE(tree.IsItemDisabled(node)) << node;
    ASSERT_TRUE(doc.OnSaveDocument(folder + "mirror.kmc"));
    CMaterialDoc read;
    read.SetAutoDelete(false);
    ASSERT_TRUE(read.OnOpenDocument(folder + "mirror.kmc"));
    EXPECT_TRUE(read.GetMaterialsTreeDoc()->IsItemDisabled(read.GetMaterialsTreeDoc()->FindNthItemByLabel(32961, 1)));
    DocHost().SetCurrentDoc(232, nullptr);
}

TEST_F(DefaultsDocuments, OpeningOrSavingAFrameMakesTheDefaultsDocumentsMirrorIt) {
    CDesignCodeDoc codes;
    codes.SetAutoDelete(false);
    codes.EnsureItemList();
    CMaterialDoc materials;
    materials.SetAutoDelete(false);
    materials.EnsureItemList();
    // Both documents must be current before the frame is set up: it takes its first copies from
    // them, and saving or opening it writes back into them.
    DocHost().SetCurrentDoc(259, &codes);
    DocHost().SetCurrentDoc(232, &materials);

    CFrameDoc frame;
    frame.EnsureDataSets(true);
    frame.CreateOutputItems();
    // The frame took copies of the current defaults; one is changed.
    auto* frameCode = dynamic_cast<DefGeneral*>(frame.GetDataItem(17, 0));
    ASSERT_NE(frameCode, nullptr);
    // Changes the frame's copy alone. The text can reach the defaults document only through the
    // save below.
    frameCode->description = "frame's own";
    auto* frameGeneral = dynamic_cast<DefMaterialsGeneral*>(frame.GetDataItem(24, 0));
    ASSERT_NE(frameGeneral, nullptr);
    frameGeneral->description = "frame's materials";
    EXPECT_TRUE(frame.GetMaterialsTreeDoc()->IsItemDisabled(frame.GetMaterialsTreeDoc()->FindNthItemByLabel(32961, 1)));

    const std::string path = folder + "frame.kpf";
    ASSERT_TRUE(frame.OnSaveDocument(path));
    EXPECT_EQ(dynamic_cast<DefGeneral*>(codes.GetDataItem(17, 0))->GetDescription(), "frame's own");
    EXPECT_EQ(dynamic_cast<DefMaterialsGeneral*>(materials.GetDataItem(24, 0))->GetDescription(),
              "frame's materials");
    CTreeDoc& tree = *materials.GetMaterialsTreeDoc();
    EXPECT_TRUE(tree.IsItemDisabled(tree.FindNthItemByLabel(32961, 1)));

    // Opening the frame mirrors it too.
    dynamic_cast<DefGeneral*>(codes.GetDataItem(17, 0))->description = "changed since";
    CFrameDoc opened;
    ASSERT_TRUE(opened.OnOpenDocument(path));
    EXPECT_EQ(dynamic_cast<DefGeneral*>(codes.GetDataItem(17, 0))->GetDescription(), "frame's own");
    // The frame's own tree keeps its disabled defaults through the file.
    CTreeDoc& frameTree = *opened.GetMaterialsTreeDoc();
    const int defaults = frameTree.FindNthItemByLabel(32961, 1);
    ASSERT_GE(defaults, 0);
    for (int node : {defaults, defaults + 1, defaults + 2}) EXPECT_TRUE(frameTree.IsItemDisabled(node)) << node;
    // The frame and both defaults documents are local objects, so the host has to let go of all
    // three before they are destroyed.
    DocHost().SetCurrentDoc(229, nullptr);
    DocHost().SetCurrentDoc(259, nullptr);
    DocHost().SetCurrentDoc(232, nullptr);
}

}  // namespace
