// Help topics: pages of the help folder, refused when missing or outside it.
#include <gtest/gtest.h>

#include "app/HtmlHelp.h"
#include "app/ResourceFiles.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "tests/support/TestEnvironment.h"

namespace {

// Stands in for the help window and notes each request as path, "#" and anchor, so a topic without
// an anchor leaves a bare "#" at the end. It answers true, so a refusal in these tests comes from
// the wrapper.
class RecordingHelp : public HelpWindowPort {
public:
    bool ShowHelpPage(const std::string& path, const std::string& anchor) override {
        shown.push_back(path + "#" + anchor);
        return true;
    }
    std::vector<std::string> shown;
};

class HtmlHelpTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = testenv::MakeTempFolder("help");
        // Names are appended straight to folder_, so it has to end with a separator.
        plat::CreateFolders(folder_ + "toolbars");
        plat::CreateFolders(folder_ + "help");
        for (const char* page : {"index.html", "using-help.html", "Slab Design.html"})
            plat::WriteFileAtomic(folder_ + "help/" + page, "<html></html>", 13);
        resources::SetFolder(folder_);
        HtmlHelpWrapper::SetWindow(&window_);
        plat::DefaultHeadlessUi().Reset();
    }
    void TearDown() override {
        // The wrapper was given the address of window_, which dies with the fixture, so it must
        // let go of it here.
        HtmlHelpWrapper::SetWindow(nullptr);
        resources::SetFolder("");
    }
    std::string folder_;
    RecordingHelp window_;
};

TEST_F(HtmlHelpTest, TopicsOpenTheirPages) {
    // "using-help" gains ".html", while "using-help.html#back" already has it and is split at the
    // "#" into page and anchor. A lone "#" leads to the index page.
    struct {
        const char* topic;
        std::string shown;
    } cases[] = {
        {"#", "index.html#"},
        {"using-help", "using-help.html#"},
        {"Slab Design", "Slab Design.html#"},
        {"using-help.html#back", "using-help.html#back"},
    };
    for (const auto& c : cases) {
        window_.shown.clear();
        ASSERT_TRUE(HtmlHelpWrapper::ShowTopic(c.topic)) << c.topic;
        ASSERT_EQ(window_.shown.size(), 1u);
        EXPECT_EQ(window_.shown[0], folder_ + "help/" + c.shown);
    }
    // The loop's last entry is still in shown, so the newest one is compared.
    EXPECT_TRUE(HtmlHelpWrapper::ShowHelpOnHelp());
    EXPECT_EQ(window_.shown.back(), folder_ + "help/using-help.html#");
    EXPECT_TRUE(plat::DefaultHeadlessUi().messages.empty());
}

TEST_F(HtmlHelpTest, MissingTopicsAndTopicsOutsideTheFolderAreReported) {
    for (const char* topic : {"no such page", "../secret", "/etc/passwd"}) {
        plat::DefaultHeadlessUi().Reset();
        EXPECT_FALSE(HtmlHelpWrapper::ShowTopic(topic)) << topic;
        ASSERT_EQ(plat::DefaultHeadlessUi().messages.size(), 1u) << topic;
        // rfind from position 0 can match only at the start, so a result of 0 means the message
        // begins with this text. The rest of it is not compared.
        EXPECT_EQ(plat::DefaultHeadlessUi().messages[0].text.rfind("Can not find the DRUX help file ", 0), 0u);
    }
    EXPECT_TRUE(window_.shown.empty());
    // Without a help window the help system cannot start.
    HtmlHelpWrapper::SetWindow(nullptr);
    plat::DefaultHeadlessUi().Reset();
    EXPECT_FALSE(HtmlHelpWrapper::ShowContents());
    EXPECT_EQ(plat::DefaultHeadlessUi().LastMessage().rfind("Can not start help system.", 0), 0u);
}

}  // namespace
