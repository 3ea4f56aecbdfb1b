#include <gtest/gtest.h>

#include "app/NetConfig.h"
#include "foundation/MyUtil.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "platform/Text.h"
#include "tests/support/TestEnvironment.h"

namespace {

class NetConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = testenv::MakeTempFolder("netconfig");
        CNetConfig::SetConfigFolder(folder_);
        CNetConfig::Reset();
        plat::SetUi(&ui_);
    }
    void TearDown() override {
        plat::SetUi(nullptr);
        CNetConfig::SetConfigFolder(std::string());
        CNetConfig::Reset();
    }
    void WriteTable(const std::string& text) {
        plat::WriteFileAtomic(folder_ + "default.knc", text.data(), text.size());
    }
    std::string folder_;
    plat::HeadlessUi ui_;
};

}  // namespace

TEST_F(NetConfigTest, ReadsUsersInUpperCaseAndTheLaterLineWins) {
    WriteTable("alice;/srv/a\r\n\r\nBOB;/srv/b\r\nAlice;/srv/a2\r\n");
    EXPECT_EQ(CNetConfig::Load(), 2);
    ASSERT_EQ(CNetConfig::GetCount(), 2);
    std::string user, folder;
    CNetConfig::GetEntry(0, user, folder);
    EXPECT_EQ(user, "ALICE");
    EXPECT_EQ(folder, "/srv/a2");
    CNetConfig::GetEntry(5, user, folder);  // outside: unchanged
    EXPECT_EQ(user, "ALICE");
    EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(NetConfigTest, ACorruptTableIsReportedAndKept) {
    const std::string text = "ALICE;/srv/a\r\nBOB;/srv/b;extra\r\nCAROL;/srv/c\r\n";
    WriteTable(text);
    EXPECT_EQ(CNetConfig::Load(), 1);
    // The entries before the bad line stay; the file is not deleted.
    EXPECT_EQ(CNetConfig::GetCount(), 1);
    std::string kept;
    ASSERT_TRUE(plat::ReadFileText(folder_ + "default.knc", kept));
    EXPECT_EQ(kept, text);
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_NE(ui_.messages[0].text.find("has been corrupted"), std::string::npos);
    EXPECT_NE(ui_.messages[0].text.find(folder_ + "default.knc"), std::string::npos);
}

TEST_F(NetConfigTest, AMissingTableGivesEveryUserTheProgramFolder) {
    EXPECT_EQ(CNetConfig::Load(), 0);
    EXPECT_EQ(CNetConfig::GetUserFolder(), CMyUtil::GetProgramFolder());
    EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(NetConfigTest, TheCurrentUsersFolderGetsASeparatorWhenLongEnough) {
    const std::string me = CMyUtil::GetUserName();
    ASSERT_FALSE(me.empty());
    struct Case { std::string folder, answer; };
    const Case cases[] = {{"/srv/me", "/srv/me/"}, {"/ab", "/ab"}, {"/srv/me/", "/srv/me/"}};
    for (const auto& c : cases) {
        // The name is looked up without regard to case.
        WriteTable(ToLowerC(me) + ";" + c.folder + "\r\n");
        CNetConfig::Reset();
        EXPECT_EQ(CNetConfig::GetUserFolder(), c.answer) << c.folder;
    }
}

TEST_F(NetConfigTest, SavingWritesTheUsersInSortedOrder) {
    CNetConfig::SetFolder("zed", "/z");
    CNetConfig::SetFolder("Amy", "/a");
    CNetConfig::SetFolder("", "/none");
    CNetConfig::SetFolder("nobody", "");
    ASSERT_TRUE(CNetConfig::CanWrite(true));
    ASSERT_EQ(CNetConfig::Save(), 1);
    std::string text;
    ASSERT_TRUE(plat::ReadFileText(folder_ + "default.knc", text));
    EXPECT_EQ(text, "AMY;/a\r\nZED;/z\r\n");
}

TEST_F(NetConfigTest, AReadOnlyTableCannotBeWritten) {
    WriteTable("A;/a\r\n");
    ASSERT_TRUE(plat::SetReadOnly(folder_ + "default.knc", true));
    EXPECT_FALSE(CNetConfig::CanWrite(true));
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_NE(ui_.messages[0].text.find("is readonly. You can not change it."), std::string::npos);
    EXPECT_EQ(CNetConfig::Save(), 0);
    EXPECT_EQ(ui_.messages.size(), 1u);  // Save asks without messages
    plat::SetReadOnly(folder_ + "default.knc", false);
}
