#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "document/BackupFileNames.h"
#include "foundation/SharedGlobals.h"
#include "tests/support/SecondRun.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "tests/support/TestEnvironment.h"

namespace {

void Touch(const std::string& path) { plat::WriteFileAtomic(path, "x", 1); }

// A second running instance of this program (a forked copy that waits), so
// that its process id belongs to a live instance. Ended by the destructor.
class OtherInstance {
public:
    OtherInstance() {
        pid_ = fork();
        if (pid_ == 0) {
            for (;;) pause();
        }
    }
    ~OtherInstance() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    int Pid() const { return pid_; }
    void End() {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    int pid_ = -1;
};

}  // namespace

TEST(BackupFileNames, NameCarriesTheProcessIdAndParsesBack) {
    const std::string pid = std::to_string(GetBackupProcessId());
    EXPECT_EQ(MakeBackupFileName("C:\\d\\frame.kpf"), "C:\\d\\frame_" + pid + ".~kpf");
    EXPECT_EQ(MakeBackupFileName("/d/frame.v2.kpf"), "/d/frame.v2_" + pid + ".~kpf");
    EXPECT_EQ(MakeBackupFileName("/d/frame"), "");
    EXPECT_EQ(BackupFileNameOf("C:\\d\\frame.kpf", 1234), "C:\\d\\frame_1234.~kpf");
    // A '.' in a folder is not the document's extension.
    EXPECT_EQ(BackupFileNameOf("/d.x/frame", 1234), "");
    EXPECT_EQ(BackupFileNameOf("/d.x/frame.kpf", 1234), "/d.x/frame_1234.~kpf");

    struct Case { const char* path; int pid; const char* stem; };
    const Case cases[] = {
        {"C:\\d\\frame_1234.~kpf", 1234, "C:\\d\\frame"},
        {"/d/my_frame_77.~kpx", 77, "/d/my_frame"},
        {"/d/frame.~kpf", 0, ""},            // '~' but no '_' before the last '.'
        {"/d/frame_12.kpf", 0, ""},          // no '~'
        {"/d/frame_ab.~kpf", 0, ""},         // no number
        {"/d/frame_.~kpf", 0, ""},
        {"/d_5/frame.~kpf", 0, ""},          // the '_' of a folder does not count
        {"/d/_12.~kpf", 0, ""},              // '_' first in the name
        {"/d/frame_99999999999.~kpf", 0, ""},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        std::string stem = "untouched";
        EXPECT_EQ(ParseBackupFileName(c.path, &stem), c.pid) << c.path;
        EXPECT_EQ(stem, c.pid > 0 ? std::string(c.stem) : std::string("untouched")) << c.path;
    }
}

TEST(BackupFileNames, OrphansAreBackupsOfNoRunningInstance) {
    OtherInstance other;
    ASSERT_GT(other.Pid(), 0);
    const std::string live = FormatC("/d/frame_%d.~kpf", other.Pid());
    EXPECT_FALSE(IsOrphanedBackup(live));
    EXPECT_EQ(GetBackupSourceName(live), "");
    other.End();
    std::string stem;
    EXPECT_TRUE(IsOrphanedBackup(live, &stem));
    EXPECT_EQ(stem, "/d/frame");
    EXPECT_EQ(GetBackupSourceName(live), "/d/frame.kpf");
    // A process of another program (process 1 is never this program).
    EXPECT_TRUE(IsOrphanedBackup("/d/frame_1.~kpf"));
    EXPECT_FALSE(IsOrphanedBackup("/d/frame.~kpf"));
}

TEST(BackupFileNames, ListFindsOnlyOrphanedBackupFiles) {
    std::string dir = testenv::MakeTempFolder("backups-list");
    OtherInstance other;
    Touch(dir + "a_1.~kpf");
    Touch(dir + FormatC("b_%d.~kpf", other.Pid()));
    Touch(dir + "c.kpf");
    Touch(dir + "d.~kpf");
    plat::CreateFolders(dir + "e_1.~kpf");
    plat::CreateFolders(dir + "sub");
    Touch(dir + "sub/f_1.~kpf");
    std::vector<std::string> found{"stale"};
    ListOrphanedBackups(found, dir);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(plat::NormalizeSeparators(found[0]), plat::JoinPath(dir, "a_1.~kpf"));
    ListOrphanedBackups(found, dir + "missing/");
    EXPECT_TRUE(found.empty());
}

TEST(BackupFileNames, UniqueNameSkipsDocumentsAndTheirBackups) {
    std::string dir = testenv::MakeTempFolder("backups-unique");
    EXPECT_EQ(MakeUniqueFileName(dir + "Slab", "kpf", ""), dir + "Slab.kpf");
    Touch(dir + "Slab_77.~kpf");
    EXPECT_EQ(MakeUniqueFileName(dir + "Slab", "kpf", ""), dir + "Slab1.kpf");
    Touch(dir + "Slab1.kpf");
    plat::CreateFolders(dir + "Slab2.kpf");  // a folder does not take the name
    EXPECT_EQ(MakeUniqueFileName(dir + "Slab", ".kpf", ""), dir + "Slab2.kpf");
    EXPECT_EQ(MakeUniqueFileName(dir + "Slab", "kpf", "_copy"), dir + "Slab_copy.kpf");
    Touch(dir + "Note");
    EXPECT_EQ(MakeUniqueFileName(dir + "Note", "", ""), dir + "Note1");
}

TEST(BackupFileNames, ClosingADocumentFindsItsOwnBackup) {
    struct Case { const char* doc; const char* backup; bool match; };
    const Case cases[] = {
        {"/d/frame.kpf", "/d/frame_1234.~kpf", true},
        {"/d/FRAME.KPF", "/d/frame_1234.~kpf", true},
        {"C:\\d\\frame.kpf", "C:/d/frame_1234.~kpf", true},
        {"/d/frame", "/d/frame_1234.~kpf", true},
        {"/d/frame.kpf", "/d/frame.~kpf", false},       // the stem_pid form is required
        {"/d/frame.kpf", "/d/frame_1234.~kpx", false},
        {"/d/frame.kpf", "/d/frame2_1234.~kpf", false},
        {"/d/frame.kpf", "/e/frame_1234.~kpf", false},
        {"/d/my_frame.kpf", "/d/my_frame_5.~kpf", true},
        {"/d/my_frame.kpf", "/d/my_5.~kpf", false},
        {"", "/d/frame_1.~kpf", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsBackupOfDocument(c.doc, c.backup), c.match) << c.doc << " " << c.backup;

    std::string dir = testenv::MakeTempFolder("backups-close");
    std::string doc = dir + "frame.kpf";
    std::string backup = MakeBackupFileName(doc);
    Touch(doc);
    Touch(backup);
    std::string other = dir + "other.kpf";
    EXPECT_FALSE(DeleteBackupOfDocument(other, backup));
    EXPECT_TRUE(plat::FileExists(backup));
    EXPECT_TRUE(DeleteBackupOfDocument(doc, backup));
    EXPECT_FALSE(plat::FileExists(backup));
    EXPECT_TRUE(plat::FileExists(doc));
    EXPECT_FALSE(DeleteBackupOfDocument(doc, backup));
}

namespace backup_names_runs {
constexpr const char* kDumpVar = "DRUX_TEST_BACKUP_NAME_DUMP";
}  // namespace backup_names_runs

// One run always names a document's backup the same; another run of the
// program, with its own process id, names it otherwise.
TEST(BackupFileNames, TwoRunsNameOneDocumentsBackupsApart) {
    const std::string document = "/d/frame.kpf";
    EXPECT_EQ(MakeBackupFileName(document), MakeBackupFileName(document));
    EXPECT_EQ(GetBackupProcessId(), static_cast<int>(ProgramProcessId()));
    const std::string dump = testenv::MakeTempFolder("TwoRunsNameOneDocumentsBackupsApart") + "name.txt";
    const secondrun::Result run =
        secondrun::Run("BackupFileNames.DISABLED_SecondRunNamesTheBackup", {{backup_names_runs::kDumpVar, dump}});
    ASSERT_TRUE(run.Passed()) << run.output;
    std::ifstream in(dump);
    const std::string other((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(other.empty());
    EXPECT_NE(other, MakeBackupFileName(document));
    EXPECT_EQ(other.rfind("/d/frame_", 0), 0u) << other;
}

TEST(BackupFileNames, DISABLED_SecondRunNamesTheBackup) {
    const char* dump = std::getenv(backup_names_runs::kDumpVar);
    ASSERT_TRUE(dump);
    const std::string name = MakeBackupFileName("/d/frame.kpf");
    ASSERT_EQ(name, MakeBackupFileName("/d/frame.kpf"));
    plat::WriteFileAtomic(dump, name.data(), name.size());
}
