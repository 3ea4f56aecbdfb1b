#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "foundation/MyUtil.h"
#include "platform/Archive.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"
#include "platform/Version.h"
#include "tests/support/TestEnvironment.h"

namespace {

// Routes messages to a fresh headless port for the test's lifetime.
struct MyUtilFilesUi : ::testing::Test {
    plat::HeadlessUi ui;
    void SetUp() override { plat::SetUi(&ui); }
    void TearDown() override { plat::SetUi(nullptr); }
};

void WriteText(const std::string& path, const std::string& text) {
    plat::WriteFileAtomic(path, text.data(), text.size());
}

TEST(MyUtilPaths, FileNamePartsTable) {
    struct Case { const char* path; const char* name; const char* title; const char* folder; };
    const Case cases[] = {
        {"C:\\dir\\Frame1.kpf", "Frame1.kpf", "Frame1", "C:\\dir\\"},
        {"/home/u/Frame1.kpf", "Frame1.kpf", "Frame1", "/home/u/"},
        {"/home/u\\mixed.a.b", "mixed.a.b", "mixed.a", "/home/u\\"},
        {"dir\\", "", "", "dir\\"},          // ends with a separator
        {"\\only", "", "", "\\"},            // its only separator is the first character
        {"plain.txt", "plain.txt", "plain", ""},
        {"/x/.hidden", ".hidden", ".hidden", "/x/"},  // a leading dot is no extension
        {"C:name.kpf", "C:name.kpf", "C:name", "C:"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CMyUtil::GetFileName(c.path), c.name) << c.path;
        EXPECT_EQ(CMyUtil::GetFileTitle(c.path), c.title) << c.path;
        EXPECT_EQ(CMyUtil::GetFolderOfPath(c.path), c.folder) << c.path;
    }
    struct Ext { const char* name; const char* ext; };
    const Ext exts[] = {{"a.kpf", "kpf"}, {"a.b.kpx", "kpx"}, {"a.", ""}, {".kpf", ""}, {"noext", "noext"}};
    for (const Ext& e : exts) EXPECT_EQ(CMyUtil::GetFileExtension(e.name), e.ext) << e.name;
}

TEST(MyUtilPaths, ValidNamesAndTitleOrder) {
    struct Case { const char* name; bool valid; };
    const Case cases[] = {{"Frame 1.kpf", true}, {"", false},   {"a/b", false}, {"a\\b", false}, {"a:b", false},
                          {"a*", false},         {"a?", false}, {"\"a\"", false}, {"<a>", false}, {"a|b", false}};
    for (const Case& c : cases) EXPECT_EQ(CMyUtil::IsValidFileName(c.name), c.valid) << c.name;
    EXPECT_TRUE(CMyUtil::CompareFileTitles("/z/apple.kpf", "/a/Banana.kpf"));
    EXPECT_FALSE(CMyUtil::CompareFileTitles("/a/Banana.kpf", "/z/apple.kpf"));
    EXPECT_FALSE(CMyUtil::CompareFileTitles("/a/x.kpf", "/b/X.dat"));
}

TEST(MyUtilPaths, LongPathIsThePathWhenItExists) {
    std::string dir = testenv::MakeTempFolder("longpath");
    WriteText(dir + "f.kpf", "x");
    EXPECT_EQ(CMyUtil::GetLongPath(dir + "f.kpf"), dir + "f.kpf");
    EXPECT_EQ(CMyUtil::GetLongPath(dir), dir);
    EXPECT_EQ(CMyUtil::GetLongPath(dir + "missing.kpf"), "");
    EXPECT_EQ(CMyUtil::GetLongPath(""), "");
    EXPECT_EQ(CMyUtil::GetLongPath("\\\\server\\share\\x.kpf"), "\\\\server\\share\\x.kpf");
}

TEST(MyUtilPaths, PathExistsBothKinds) {
    std::string dir = testenv::MakeTempFolder("exists");
    WriteText(dir + "f", "x");
    EXPECT_TRUE(CMyUtil::PathExists(dir, true));
    EXPECT_TRUE(CMyUtil::PathExists(dir.substr(0, dir.size() - 1), true));
    EXPECT_FALSE(CMyUtil::PathExists(dir, false));
    EXPECT_TRUE(CMyUtil::PathExists(dir + "f", false));
    EXPECT_FALSE(CMyUtil::PathExists(dir + "f", true));
    EXPECT_FALSE(CMyUtil::PathExists(dir + "g", false));
}

TEST_F(MyUtilFilesUi, ReadOnlyTestOfFilesAndFolders) {
    std::string dir = testenv::MakeTempFolder("readonly");
    std::string file = dir + "f.kpf";
    WriteText(file, "content");
    EXPECT_EQ(CMyUtil::IsPathReadOnly(dir + "none", "shown"), 0);
    EXPECT_EQ(CMyUtil::IsPathReadOnly(file, "shown"), 0);
    EXPECT_EQ(CMyUtil::IsPathReadOnly(dir, "shown"), 0);
    EXPECT_TRUE(ui.messages.empty());

    ASSERT_TRUE(plat::SetReadOnly(file, true));
    EXPECT_EQ(CMyUtil::IsPathReadOnly(file, "File is read-only"), 1);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.LastMessage(), "File is read-only");
    EXPECT_EQ(CMyUtil::IsPathReadOnly(file, ""), 1);  // no message asked for, none shown
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(CMyUtil::SetReadOnly(file, false));
    EXPECT_EQ(CMyUtil::IsPathReadOnly(file, ""), 0);

    std::string locked = testenv::MakeTempFolder("readonly-folder");
    ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
    EXPECT_EQ(CMyUtil::IsPathReadOnly(locked, ""), 1);
    EXPECT_EQ(CMyUtil::IsPathReadOnly(locked.substr(0, locked.size() - 1), ""), 1);
    ::chmod(locked.c_str(), 0755);
}

TEST_F(MyUtilFilesUi, FolderTestLeavesTheUsersFilesAlone) {
    std::string dir = testenv::MakeTempFolder("tempprobe");
    WriteText(dir + "~temp", "the user's own file");
    EXPECT_EQ(CMyUtil::IsPathReadOnly(dir, ""), 0);
    std::string text;
    ASSERT_TRUE(plat::ReadFileText(dir + "~temp", text));
    EXPECT_EQ(text, "the user's own file");
    EXPECT_EQ(plat::ListFolder(dir).size(), 1u);  // the probe is gone again
}

TEST(MyUtilPaths, FindFilesRecursesAndSortsByTitle) {
    std::string dir = testenv::MakeTempFolder("find");
    ASSERT_TRUE(plat::CreateFolders(dir + "sub.kpf"));
    ASSERT_TRUE(plat::CreateFolders(dir + "other"));
    WriteText(dir + "b.kpf", "");
    WriteText(dir + "A.KPF", "");
    WriteText(dir + "c.dat", "");
    WriteText(dir + "sub.kpf/a0.kpf", "");
    WriteText(dir + "other/z.kpf", "");  // a folder that does not match is not searched

    std::vector<std::string> found;
    CMyUtil::FindFiles(dir, "*.kpf", found, true, true);
    EXPECT_EQ(found, (std::vector<std::string>{dir + "A.KPF", dir + "sub.kpf/a0.kpf", dir + "b.kpf"}));

    std::vector<std::string> flat = {"kept"};
    CMyUtil::FindFiles(dir.substr(0, dir.size() - 1), "*.*", flat, false, false);
    EXPECT_EQ(flat.size(), 4u);  // appended: the old entry and three files
    EXPECT_EQ(flat.front(), "kept");

    EXPECT_EQ(CMyUtil::FindFirstFileName(dir + "*.dat"), "c.dat");
    EXPECT_EQ(CMyUtil::FindFirstFileName(dir + "*.xyz"), "");
}

TEST(MyUtilPaths, FindFilesSearchesAFolderReachedByLinksOnce) {
    std::string dir = testenv::MakeTempFolder("findlinks");
    ASSERT_TRUE(plat::CreateFolders(dir + "sub"));
    WriteText(dir + "top.kpf", "");
    WriteText(dir + "sub/inner.kpf", "");
    // Two links back to the top and one more to the sub-folder: followed
    // blindly they would repeat the search without end.
    ASSERT_EQ(::symlink(dir.c_str(), (dir + "back1").c_str()), 0);
    ASSERT_EQ(::symlink(dir.c_str(), (dir + "sub/back2").c_str()), 0);
    ASSERT_EQ(::symlink((dir + "sub").c_str(), (dir + "again").c_str()), 0);

    std::vector<std::string> found;
    CMyUtil::FindFiles(dir, "*", found, true, true);
    // "again" and "sub" are one folder; which of the two names is searched
    // follows the order of the listing.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(CMyUtil::GetFileName(found[0]), "inner.kpf");
    EXPECT_EQ(found[1], dir + "top.kpf");
}

TEST_F(MyUtilFilesUi, ArchivesLoadStoreAndOverwritePrompt) {
    std::string dir = testenv::MakeTempFolder("archives");
    std::string path = dir + "data.bin";

    std::unique_ptr<Archive> out = CMyUtil::OpenArchiveForStore(path, true);
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(ui.messages.empty());  // nothing to overwrite yet
    *out << int32_t(42) << std::string("text");
    EXPECT_TRUE(CMyUtil::WriteArchive(*out));

    std::unique_ptr<Archive> in = CMyUtil::OpenArchiveForLoad(path);
    ASSERT_NE(in, nullptr);
    EXPECT_TRUE(in->IsLoading());
    EXPECT_EQ(in->ReadInt32(), 42);
    std::string s;
    *in >> s;
    EXPECT_EQ(s, "text");

    ui.answers = {plat::IdNo};
    EXPECT_EQ(CMyUtil::OpenArchiveForStore(path, true), nullptr);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.LastMessage(), "The file " + path + " already exists. Do you want to overwrite it?");
    EXPECT_EQ(ui.messages[0].style & plat::MsgButtonMask, static_cast<unsigned>(plat::MsgYesNoCancel));
    ui.answers = {plat::IdCancel};
    EXPECT_EQ(CMyUtil::OpenArchiveForStore(path, true), nullptr);
    ui.answers = {plat::IdYes};
    EXPECT_NE(CMyUtil::OpenArchiveForStore(path, true), nullptr);
    EXPECT_NE(CMyUtil::OpenArchiveForStore(path, false), nullptr);
    EXPECT_EQ(ui.messages.size(), 3u);

    // The old file stays whole until the new bytes are written.
    std::unique_ptr<Archive> again = CMyUtil::OpenArchiveForStore(path, false);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(plat::FileSize(path), 9);
}

TEST_F(MyUtilFilesUi, ArchiveFailuresAndTheirMessages) {
    std::string dir = testenv::MakeTempFolder("archive-errors");
    FileException error(0, 0, "");
    EXPECT_EQ(CMyUtil::OpenArchiveForLoad(dir + "missing.kpf", &error), nullptr);
    EXPECT_EQ(error.cause, FileException::fileNotFound);
    EXPECT_TRUE(ui.messages.empty());  // a missing file is told by the caller

    EXPECT_EQ(CMyUtil::OpenArchiveForLoad(dir, &error), nullptr);  // a folder
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.LastMessage().rfind("Error: ", 0), 0u);

    EXPECT_EQ(CMyUtil::OpenArchiveForStore(dir + "nofolder/x.kpf", false), nullptr);
    EXPECT_EQ(ui.messages.size(), 2u);

    std::string file = dir + "ro.kpf";
    WriteText(file, "old");
    ASSERT_TRUE(plat::SetReadOnly(file, true));
    EXPECT_EQ(CMyUtil::OpenArchiveForStore(file, false), nullptr);
    EXPECT_EQ(ui.messages.size(), 3u);
    std::string text;
    ASSERT_TRUE(plat::ReadFileText(file, text));
    EXPECT_EQ(text, "old");
    plat::SetReadOnly(file, false);
}

TEST(MyUtilPaths, ReadKeyValueLines) {
    std::string text = "  Units = SI\nversion=7\nbad line\na=b=c\n";
    Archive ar(std::vector<uint8_t>(text.begin(), text.end()));
    std::string v = "unchanged";
    EXPECT_FALSE(CMyUtil::ReadKeyValue(ar, "units", &v));  // "Units " is not "units"
    EXPECT_TRUE(CMyUtil::ReadKeyValue(ar, "VERSION", &v));
    EXPECT_EQ(v, "7");
    EXPECT_FALSE(CMyUtil::ReadKeyValue(ar, "bad line", &v));
    EXPECT_FALSE(CMyUtil::ReadKeyValue(ar, "a", &v));
    EXPECT_FALSE(CMyUtil::ReadKeyValue(ar, "a", &v));  // at the end
    EXPECT_EQ(v, "7");
}

TEST(MyUtilFolders, ProgramAndApplicationDataFolders) {
    std::string program = CMyUtil::GetProgramPath(true);
    ASSERT_FALSE(program.empty());
    EXPECT_EQ(CMyUtil::GetProgramPath(false), CMyUtil::GetFileName(plat::ProgramFile()));
    EXPECT_EQ(CMyUtil::GetProgramPath(false).find('/'), std::string::npos);
    EXPECT_EQ(CMyUtil::GetProgramFolder() + CMyUtil::GetProgramPath(false), program);

    std::string appData = CMyUtil::GetAppDataFolder();
    EXPECT_EQ(appData, plat::DataHomeFolder() + "DruxDemo/");
    EXPECT_TRUE(plat::FolderExists(appData));
    EXPECT_EQ(appData.rfind(testenv::Root(), 0), 0u);  // inside the test's own folders

    // A sub-folder named by the version number is used when it exists.
    std::string versioned = appData + std::to_string(CMyUtil::GetProgramVersionNumber()) + "/";
    ASSERT_TRUE(plat::CreateFolders(versioned));
    EXPECT_EQ(CMyUtil::GetAppDataFolder(), versioned);
    ASSERT_EQ(::rmdir(versioned.c_str()), 0);
    EXPECT_EQ(CMyUtil::GetAppDataFolder(), appData);

    EXPECT_EQ(CMyUtil::GetSpecialFolder(12345), "");
    EXPECT_EQ(CMyUtil::GetMyDocumentsFolder(), plat::DocumentsFolder());
}

TEST(MyUtilFolders, LanguageLibraryPath) {
    std::string program = CMyUtil::GetProgramPath(true);
    EXPECT_EQ(CMyUtil::GetLanguageDllPath("CHS"), program + "CHS.dll");
    struct Case { const char* code; };
    const Case refused[] = {{"CH"}, {"CHSX"}, {""}, {"../"}, {"a/b"}, {"1AB"}};
    for (const Case& c : refused) EXPECT_EQ(CMyUtil::GetLanguageDllPath(c.code), "") << c.code;
    int lang = 0, page = 0;
    EXPECT_FALSE(CMyUtil::GetProgramTranslation(&lang, &page));
}

}  // namespace
