// Helpers of the defaults document tests: a fixture with the program's
// views registered, the item factories and the defaults documents'
// services installed, a headless window side and a fresh user
// configuration; a scripted shell; the shipped standard files.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "defaults/DefaultItemFrame.h"
#include "defaults/DefaultsDialogs.h"
#include "defaults/documents/DefaultProvider.h"
#include "defaults/documents/DefaultsDocuments.h"
#include "defaults/documents/DefaultsShell.h"
#include "defaults/documents/FolderBrowser.h"
#include "defaults/items/FrameDataLink.h"
#include "document/DruxRegistry.h"
#include "document/dataset/FrameDataSets.h"
#include "foundation/UnitFormat.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "tests/support/TestEnvironment.h"

namespace defaultstest {

// The shipped standard files, as the build writes them beside the tests.
inline std::string StandardCodesFolder() { return std::string(DRUX_BINARY_DIR) + "/DefaultCodes/"; }
inline std::string StandardMaterialsFolder() { return std::string(DRUX_BINARY_DIR) + "/DefaultMaterials/"; }
inline std::string StandardCodeFile(const std::string& name) { return StandardCodesFolder() + name + ".kds"; }
inline std::string StandardMaterialsFile() { return StandardMaterialsFolder() + "Standard Materials.ksm"; }

// A shell whose file dialog answers from a queue ("" cancels) and that
// records what the documents asked of the main window.
class ScriptedShell : public defdoc::DefaultsShell {
public:
    std::vector<std::string> files;
    std::vector<int> promptedKinds;
    std::vector<std::pair<int, int>> panels;  // (kind, attach)
    std::vector<std::string> undo;
    std::vector<std::vector<int>> opened;      // view id, kind, path...
    bool PromptForDefaultFile(int kind, const std::string& folder, std::string& path) override {
        promptedKinds.push_back(kind);
        if (files.empty()) return false;
        const std::string answer = files.front();
        files.erase(files.begin());
        if (answer.empty()) return false;
        path = answer;
        return true;
    }
    bool designCodeActive = false, materialsActive = false;  // the defaults kind in use, if any
    bool IsDesignCodeActive() override { return designCodeActive; }
    bool IsMaterialsActive() override { return materialsActive; }
    void ShowTreePanel(int kind, bool attach) override { panels.push_back({kind, attach ? 1 : 0}); }
    void AddUndo(const std::string& label, CDruxDoc*) override { undo.push_back(label); }
    void OpenDefaultsItemView(int viewId, int kind, const std::vector<int>& path) override {
        std::vector<int> call{viewId, kind};
        call.insert(call.end(), path.begin(), path.end());
        opened.push_back(call);
    }
};

class DefaultsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        folder = testenv::MakeTempFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        CDruxRegistry::Reset();
        RegisterProgramViews({});
        defitem::InstallItemFactories();
        GetMainFrame()->Reset();
        ui.Reset();
        plat::SetUi(&ui);
        browser = defdoc::HeadlessFolderBrowser();
        defdoc::SetFolderBrowser(&browser);
        dialogs.Reset();
        defdlg::SetDialogs(&dialogs);
        defdoc::SetShell(&shell);
        defdoc::InstallDefaultsDocuments();
        CDefaultProvider::ResetValues();
        plat::RemoveFile(CDefaultProvider::GetUserConfigurationFilePath());
        CUserDefinedFormat::GetDocumentFormat()->SetBaseFormat(CSIFormat::GetInstance());
    }
    void TearDown() override {
        plat::RemoveFile(CDefaultProvider::GetUserConfigurationFilePath());
        CDefaultProvider::ResetValues();
        defdoc::SetShell(nullptr);
        defdoc::SetFolderBrowser(nullptr);
        defdlg::SetDialogs(nullptr);
        SetFrameDefaults(nullptr);
        defitem::SetFrameDataLink(nullptr);
        GetMainFrame()->Reset();
        plat::SetUi(nullptr);
        CDruxRegistry::Reset();
    }
    // A copy of a shipped file in the test's folder.
    std::string CopyOf(const std::string& source, const std::string& name) {
        const std::string path = folder + name;
        EXPECT_TRUE(plat::CopyFile(source, path)) << source;
        return path;
    }
    std::vector<uint8_t> Bytes(const std::string& path) {
        std::vector<uint8_t> b;
        EXPECT_TRUE(plat::ReadFileBytes(path, b)) << path;
        return b;
    }
    void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
        plat::WriteFileAtomic(path, bytes.data(), bytes.size());
    }
    bool SaidMessage(const std::string& part) const {
        for (const auto& m : ui.messages)
            if (m.text.find(part) != std::string::npos) return true;
        return false;
    }

    std::string folder;
    plat::HeadlessUi ui;
    defdoc::HeadlessFolderBrowser browser;
    defdlg::HeadlessDefaultsDialogs dialogs;
    ScriptedShell shell;
};

}  // namespace defaultstest
