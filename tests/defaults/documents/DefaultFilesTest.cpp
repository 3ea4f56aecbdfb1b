// The defaults files as the program finds them: their heads, the lists and
// drop-down tables of the frame with the saved defaults and the project's
// default, the checks of the default files and template folders, and the
// design-code choice list.
#include <gtest/gtest.h>

#include <cstring>

#include "defaults/documents/DefaultProvider.h"
#include "defaults/documents/DesignCodeDoc.h"
#include "defaults/documents/FolderBrowser.h"
#include "defaults/documents/MaterialDoc.h"
#include "defaults/items/DefGeneral.h"
#include "foundation/MyUtil.h"
#include "tests/defaults/documents/DefaultsTestSupport.h"

namespace {

using defaultstest::DefaultsFixture;

class DefaultFiles : public DefaultsFixture {
protected:
    // A design-code file of a code with a country, in the test folder.
    std::string CodeFile(const std::string& name, int code, const std::string& country, uint32_t version = 0) {
        CDesignCodeDoc doc;
        doc.SetAutoDelete(false);
        doc.EnsureItemList();
        auto* general = dynamic_cast<DefGeneral*>(doc.GetDataItem(17, 0));
        general->SetDesignCode(static_cast<short>(code));
        general->country = country.c_str();
        general->description = (country + " code").c_str();
        const std::string path = folder + name;
        EXPECT_TRUE(doc.OnSaveDocument(path));
        if (version) {
            std::vector<uint8_t> b = Bytes(path);
            std::memcpy(b.data() + 2, &version, 4);
            Write(path, b);
        }
        return path;
    }
    // The rows of a table without its title line.
    static std::vector<std::string> Rows(const std::string& table) {
        std::vector<std::string> lines;
        CMyUtil::SplitString(lines, table, "\n");
        lines.erase(lines.begin());
        if (!lines.empty() && lines.back().empty()) lines.pop_back();
        return lines;
    }
};

TEST_F(DefaultFiles, TheTableStartsAtTheDefaultFileAndGoesRound) {
    const std::string a = CodeFile("a.kdc", 0, "A"), b = CodeFile("b.kdc", 1, "B"), c = CodeFile("c.kdc", 2, "C");
    CDefaultProvider::SetDesignCodeFilePath(b);
    std::vector<std::string> rows = Rows(CDefaultProvider::GetDesignCodeFileTable());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], "0\tB\tB - ACI-318\t" + b + "\tACI-318\tB code");
    EXPECT_EQ(rows[1].substr(0, 4), "1\tC\t");
    EXPECT_EQ(rows[2].substr(0, 4), "2\tA\t");
    // Without the default among them: the sorted order.
    CDefaultProvider::SetDesignCodeFilePath(folder + "none.kdc");
    rows = Rows(CDefaultProvider::GetDesignCodeFileTable());
    EXPECT_EQ(rows[0].substr(0, 4), "0\tA\t");
    EXPECT_EQ(CDefaultProvider::GetDesignCodeFileTable().substr(0, 9), "  \tCountr");
}

// The first start can leave the shipped standard files themselves as the
// defaults (".kds", ".ksm" in the program's folders, where the user has no
// ".kdc"/".kmc"): the tables still have them as their first row, the row a
// new section or column shows and calculates with.
TEST_F(DefaultFiles, AStandardFileChosenAsTheDefaultHeadsItsTable) {
    const std::string code = defaultstest::StandardCodeFile("AS3600-2018");
    const std::string materials = defaultstest::StandardMaterialsFile();
    CDefaultProvider::SetDesignCodeFilePath(code);
    CDefaultProvider::SetMaterialsFilePath(materials);
    struct Case {
        const char* what;
        std::string table, path, shown;  // shown: the row's text column as the grid shows it
        size_t shownColumn;
    };
    const Case cases[] = {
        {"design code", CDefaultProvider::GetDesignCodeFileTable(), code, "Australia - AS3600-2018", 2},
        {"materials", CDefaultProvider::GetMaterialsFileTable(), materials, "Australia - AS 3600 concrete with bars and strand", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> rows = Rows(c.table);
        ASSERT_EQ(rows.size(), 1u);
        std::vector<std::string> columns;
        CMyUtil::SplitString(columns, rows[0], "\t");
        ASSERT_GT(columns.size(), 3u) << rows[0];
        EXPECT_EQ(columns[0], "0");
        EXPECT_EQ(columns[c.shownColumn], c.shown);
        EXPECT_EQ(columns[3], c.path);
    }
    // A configured file that is one of the user's own files is listed once.
    const std::string a = CodeFile("a.kdc", 0, "A");
    CDefaultProvider::SetDesignCodeFilePath(a);
    EXPECT_EQ(Rows(CDefaultProvider::GetDesignCodeFileTable()).size(), 1u);
}

TEST_F(DefaultFiles, SavedDefaultsAndTheProjectDefaultHaveTheirRows) {
    const std::string a = CodeFile("a.kdc", 0, "Australia");
    CDefaultProvider::SetDesignCodeFilePath(a);
    // A current document read from a file puts its design code first.
    CDesignCodeDoc current;
    current.SetAutoDelete(false);
    ASSERT_TRUE(current.OnOpenDocument(a));
    struct FrameLike : public CDesignCodeDoc {
        void GetDesignCodeInfo(std::string& country, std::string& title, std::string& description) override {
            country = "Australia";
            title = "AS3600";
            description = "saved";
        }
    };
    FrameLike frame;
    frame.SetAutoDelete(false);
    ASSERT_TRUE(frame.OnOpenDocument(a));
    DocHost().SetCurrentDoc(259, &frame);
    std::vector<std::string> rows = Rows(CDefaultProvider::GetDesignCodeFileTableForProject(a));
    ASSERT_EQ(rows.size(), 3u);
    // The saved row is known by its key column; its texts are the
    // standard's own, without the tag.
    EXPECT_EQ(rows[0], "0\tAustralia\tAustralia - AS3600\t*SAVED*\tAS3600\tsaved");
    EXPECT_EQ(rows[1].substr(0, 2), "1\t");
    EXPECT_EQ(rows[2], "2\tAustralia (Project Default)\tAustralia - AS3600\t" + a + "\tAS3600\tAustralia code");
    // A new, never saved document gives no saved row.
    CDesignCodeDoc fresh;
    fresh.SetAutoDelete(false);
    fresh.EnsureItemList();
    DocHost().SetCurrentDoc(259, &fresh);
    rows = Rows(CDefaultProvider::GetDesignCodeFileTable());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].substr(0, 2), "0\t");
    DocHost().SetCurrentDoc(259, nullptr);

    // Materials: the saved row is known by its key column alone.
    const std::string m = CopyOf(defaultstest::StandardMaterialsFile(), "m.kmc");
    CDefaultProvider::SetMaterialsFilePath(m);
    CMaterialDoc materials;
    materials.SetAutoDelete(false);
    ASSERT_TRUE(materials.OnOpenDocument(m));
    rows = Rows(CDefaultProvider::GetMaterialsFileTable());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].substr(0, 13), "0\tAustralia -");
    EXPECT_NE(rows[0].find("\tAustralia\t*SAVED*\t"), std::string::npos) << rows[0];
    EXPECT_EQ(rows[0].find("*SAVED*\tAustralia"), std::string::npos) << rows[0];
    EXPECT_EQ(rows[1].substr(0, 2), "1\t");
    DocHost().SetCurrentDoc(232, nullptr);
}

TEST_F(DefaultFiles, NewerFilesAreLeftOutOfTheTablesButKeptInTheLists) {
    CodeFile("a.kdc", 0, "A");
    const std::string newer =
        CodeFile("b.kdc", 1, "B", static_cast<uint32_t>(CMyUtil::GetProgramVersionNumber()) + 1);
    CDefaultProvider::SetDesignCodeFilePath(folder + "a.kdc");
    EXPECT_EQ(Rows(CDefaultProvider::GetDesignCodeFileTable()).size(), 1u);
    CDefaultProvider::SetDesignCodeTemplateDirectory(defaultstest::StandardCodesFolder());
    std::vector<DesignCodeFileEntry> user, standard;
    CDefaultProvider::BuildDesignCodeFileLists(user, standard);
    ASSERT_EQ(user.size(), 2u);
    EXPECT_EQ(user[1].path, newer);
    EXPECT_EQ(user[1].designCode, 1);
    EXPECT_EQ(standard.size(), 12u);
}

TEST_F(DefaultFiles, TheDefaultFilesMustBeRecentEnoughAndOfTheirKind) {
    struct Case {
        uint32_t version;
        const char* extension;
        bool valid;
        const char* message;
    };
    const Case cases[] = {
        {60505000, ".kdc", true, nullptr},
        {60504999, ".kdc", false, "less than the required version 6.5.5.0"},
        {0, ".kds", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        const std::string path = CodeFile(std::string("v") + c.extension, 0, "A", c.version);
        CDefaultProvider::SetDesignCodeFilePath(path);
        ui.Reset();
        EXPECT_EQ(CDefaultProvider::IsDefaultDesignCodeFileValid(true), c.valid);
        if (c.message) EXPECT_TRUE(SaidMessage(c.message)) << ui.LastMessage();
    }
    // A materials file named as the default design-code file.
    const std::string wrong = CopyOf(defaultstest::StandardMaterialsFile(), "wrong.kdc");
    CDefaultProvider::SetDesignCodeFilePath(wrong);
    ui.Reset();
    EXPECT_FALSE(CDefaultProvider::IsDefaultDesignCodeFileValid(true));
    EXPECT_TRUE(SaidMessage("not a valid defaults file"));
    // The materials twin.
    std::vector<uint8_t> old = Bytes(defaultstest::StandardMaterialsFile());
    const uint32_t v = 60504000;
    std::memcpy(old.data() + 2, &v, 4);
    Write(folder + "old.kmc", old);
    CDefaultProvider::SetMaterialsFilePath(folder + "old.kmc");
    ui.Reset();
    EXPECT_FALSE(CDefaultProvider::IsDefaultMaterialsFileValid(true));
    EXPECT_TRUE(SaidMessage("The material file")) << ui.LastMessage();
    EXPECT_TRUE(CDefaultProvider::IsDefaultsFileExtension("X.KDC"));
    EXPECT_FALSE(CDefaultProvider::IsDefaultsFileExtension("x.kds"));
}

TEST_F(DefaultFiles, FolderChecksFindReadableStandardFilesOnly) {
    EXPECT_TRUE(CDefaultProvider::FolderHasStandardDesignCodeFile(defaultstest::StandardCodesFolder()));
    EXPECT_TRUE(CDefaultProvider::FolderHasStandardMaterialsFile(defaultstest::StandardMaterialsFolder()));
    EXPECT_FALSE(CDefaultProvider::FolderHasStandardDesignCodeFile(""));  // no template folder either
    EXPECT_FALSE(CDefaultProvider::FolderHasStandardMaterialsFile(defaultstest::StandardCodesFolder()));
    Write(folder + "junk.kds", {1, 2, 3});
    EXPECT_FALSE(CDefaultProvider::FolderHasStandardDesignCodeFile(folder));
    // The browser's checks and texts.
    EXPECT_TRUE(defdoc::FolderPassesCheck(259, defaultstest::StandardCodesFolder()));
    EXPECT_FALSE(defdoc::FolderPassesCheck(232, folder));
    EXPECT_TRUE(defdoc::FolderPassesCheck(-1, folder));
    EXPECT_EQ(defdoc::FolderBrowserTextsOf(232).statusFailed, "No .ksm file in current folder");
    EXPECT_EQ(defdoc::FolderBrowserTextsOf(-1).title, "");
    EXPECT_TRUE(defdoc::FolderPassesCheck(defdoc::kProjectFolderKind, folder));
    // A new project's folder is asked for by its own title, not the
    // browser's generic one.
    EXPECT_EQ(defdoc::FolderBrowserTextsOf(defdoc::kProjectFolderKind).title,
              "Please specify the project folder or create a new folder for the project.");
}

TEST_F(DefaultFiles, TheChoiceListOffersTheTwelveCodes) {
    std::vector<std::string> lines;
    CMyUtil::SplitString(lines, CDefaultProvider::GetDesignCodeChoiceList(true), "\n");
    ASSERT_EQ(lines.size(), 13u);  // and the empty part after the last line end
    EXPECT_EQ(lines[0], "0\tAS3600");
    EXPECT_EQ(lines[11], "11\tAS3600-2018");
    EXPECT_EQ(CDefaultProvider::GetDesignCodeChoiceList(false).find("AS5100"), std::string::npos);
    EXPECT_EQ(CDefaultProvider::GetDesignCodeChoiceList(false).substr(0, 15), "AS3600\nACI-318\n");
}

}  // namespace
