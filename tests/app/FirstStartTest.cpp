// A first start on a fresh home without a window: the guidance asks for
// the two folders and the two files; choosing the shipped ones makes the
// configuration usable, the two defaults documents open at start-up from
// the default files, and the configuration is written at exit.
#include <gtest/gtest.h>

#include "app/DefaultsLink.h"
#include "app/DruxApp.h"
#include "app/MainFrame.h"
#include "defaults/documents/DefaultProvider.h"
#include "defaults/documents/DesignCodeDoc.h"
#include "defaults/documents/FolderBrowser.h"
#include "defaults/documents/MaterialDoc.h"
#include "defaults/items/DefGeneral.h"
#include "document/DocumentPorts.h"
#include "document/DruxRegistry.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "platform/Settings.h"
#include "tests/app/FileNewFrame.h"
#include "tests/support/TestEnvironment.h"

namespace {

// The file dialog of the default files answers from a queue.
class FileChoosingWindow : public AppWindowPort {
public:
    std::vector<std::string> files;
    std::vector<std::string> titles;
    bool PromptFileName(std::string& name, const std::string& title, bool, const std::string&,
                        const std::vector<FileFilter>&, const std::string&, int&) override {
        titles.push_back(title);
        if (files.empty()) return false;
        name = files.front();
        files.erase(files.begin());
        return true;
    }
};

class FirstStart : public ::testing::Test {
protected:
    void SetUp() override {
        folder = testenv::MakeTempFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        plat::Settings::UseFile(folder + "settings.ini");
        plat::DefaultHeadlessUi().Reset();
        GetMainFrame()->Reset();
        CDruxRegistry::Reset();
        CDRUXWApp::RegisterDocumentKinds();
        TheApp().Services() = AppServices();
        app_defaults::InstallServices(TheApp().Services());
        TheApp().SetWindowPort(&window);
        defdoc::SetFolderBrowser(&browser);
        CDefaultProvider::ResetValues();
        plat::RemoveFile(CDefaultProvider::GetUserConfigurationFilePath());
    }
    void TearDown() override {
        CMainFrame* mf = GetMainFrame();
        for (int kind : {232, 259}) {
            mf->SetDesignCodeActive(kind == 259);
            mf->SetMaterialsActive(kind == 232);
            if (CDruxDoc* d = mf->GetCurrentDoc(kind)) {
                d->SetModifiedFlag(false);
                mf->CloseCurrentDoc();
            }
        }
        plat::RemoveFile(CDefaultProvider::GetUserConfigurationFilePath());
        CDefaultProvider::ResetValues();
        defdoc::SetFolderBrowser(nullptr);
        // Later tests of this process find the program's own services.
        filenewframe::InstallProgramServices();
        TheApp().SetWindowPort(nullptr);
        mf->Reset();
    }
    std::string folder;
    FileChoosingWindow window;
    defdoc::HeadlessFolderBrowser browser;
};

TEST_F(FirstStart, ChoosingTheShippedFilesOpensTheDefaultsAndKeepsTheConfiguration) {
    const std::string codesFolder = std::string(DRUX_BINARY_DIR) + "/DefaultCodes/";
    const std::string materialsFolder = std::string(DRUX_BINARY_DIR) + "/DefaultMaterials/";
    // The user's own copies become the default files.
    const std::string codes = folder + "Mine.kdc", materials = folder + "Mine.kmc";
    ASSERT_TRUE(plat::CopyFile(codesFolder + "AS3600-2018.kds", codes));
    ASSERT_TRUE(plat::CopyFile(materialsFolder + "Standard Materials.ksm", materials));
    browser.answers = {codesFolder, materialsFolder};
    window.files = {codes, materials};

    ASSERT_TRUE(TheApp().InitInstance({}));
    const std::vector<std::string>& steps = TheApp().StartupSteps();
    EXPECT_NE(std::find(steps.begin(), steps.end(), "defaults documents"), steps.end());
    EXPECT_EQ(window.titles,
              (std::vector<std::string>{"Please specify the default .kdc file.", "Please specify the default .kmc file."}));
    EXPECT_EQ(plat::DefaultHeadlessUi().messages.front().text.substr(0, 32), "The defaults file does not exist");

    auto* codeDoc = dynamic_cast<CDesignCodeDoc*>(GetMainFrame()->GetCurrentDoc(259));
    auto* materialsDoc = dynamic_cast<CMaterialDoc*>(GetMainFrame()->GetCurrentDoc(232));
    ASSERT_NE(codeDoc, nullptr);
    ASSERT_NE(materialsDoc, nullptr);
    EXPECT_EQ(dynamic_cast<DefGeneral*>(codeDoc->GetDataItem(17, 0))->GetDesignCode(), 11);
    EXPECT_EQ(codeDoc->GetTreeDoc()->GetCount(), 8);
    // 12 nodes, a branch of 6 per strand size and one of 3 per wire size
    // (the shipped file has six strand sizes and two wire sizes).
    EXPECT_EQ(materialsDoc->GetMaterialsTreeDoc()->GetCount(), 12 + 6 * 6 + 2 * 3);
    EXPECT_EQ(materialsDoc->GetMaterialsTreeDoc()->GetStrandSizeCount(), 6);
    EXPECT_EQ(materialsDoc->GetMaterialsTreeDoc()->GetWireSizeCount(), 2);

    // The configuration written at exit reads back as usable, without a
    // question, on the next start.
    plat::RemoveFile(CDefaultProvider::GetUserConfigurationFilePath());
    TheApp().ExitInstance();
    ASSERT_TRUE(plat::FileExists(CDefaultProvider::GetUserConfigurationFilePath()));
    CDefaultProvider::ResetValues();
    plat::DefaultHeadlessUi().Reset();
    EXPECT_EQ(CDefaultProvider::ReadUserConfiguration(), 0);
    EXPECT_TRUE(plat::DefaultHeadlessUi().messages.empty());
    EXPECT_EQ(CDefaultProvider::GetDesignCodeFilePath(), codes);
    EXPECT_EQ(CDefaultProvider::GetMaterialsTemplateDirectory(), materialsFolder);
}

TEST_F(FirstStart, ACancelledChoiceOpensNoDefaultsAndWritesNothingAtExit) {
    ASSERT_TRUE(TheApp().InitInstance({}));
    EXPECT_EQ(browser.kindsAsked, (std::deque<int>{259}));
    EXPECT_EQ(GetMainFrame()->GetCurrentDoc(259), nullptr);
    EXPECT_EQ(GetMainFrame()->GetCurrentDoc(232), nullptr);
    TheApp().ExitInstance();
    EXPECT_FALSE(plat::FileExists(CDefaultProvider::GetUserConfigurationFilePath()));
}

}  // namespace

namespace {

// A home whose first start was cancelled knows no default files: File > New
// > Frame asks for the materials and design-code files before the frame is
// made, instead of doing nothing.
TEST_F(FirstStart, NewFrameAsksForTheDefaultFilesNoneWasChosen) {
    const std::string codes = folder + "Mine.kdc", materials = folder + "Mine.kmc";
    ASSERT_TRUE(plat::CopyFile(std::string(DRUX_BINARY_DIR) + "/DefaultCodes/AS3600-2018.kds", codes));
    ASSERT_TRUE(plat::CopyFile(std::string(DRUX_BINARY_DIR) + "/DefaultMaterials/Standard Materials.ksm", materials));
    window.files = {materials, codes};
    TheApp().OnNewFrame();
    EXPECT_EQ(window.titles,
              (std::vector<std::string>{"Please specify the default .kmc file.", "Please specify the default .kdc file."}));
    EXPECT_EQ(CDefaultProvider::GetMaterialsFilePath(), materials);
    EXPECT_EQ(CDefaultProvider::GetDesignCodeFilePath(), codes);
    EXPECT_NE(dynamic_cast<CMaterialDoc*>(GetMainFrame()->GetCurrentDoc(232)), nullptr);
    EXPECT_NE(dynamic_cast<CDesignCodeDoc*>(GetMainFrame()->GetCurrentDoc(259)), nullptr);
}

}  // namespace
