// Helpers of the document-layer tests: a small document kind with a real
// file record, a recording window port and a registry filled with the
// program's views.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "document/DocTemplate.h"
#include "document/DocumentPorts.h"
#include "document/DruxDoc.h"
#include "document/DruxRegistry.h"
#include "document/Signature.h"
#include "foundation/MyUtil.h"
#include "platform/Archive.h"
#include "platform/Ports.h"

namespace doctest {

// A document whose file is: int32 version, the signature "KPFFILES" and an
// int32 payload. A version above the program's is refused as newer, a wrong
// signature as damaged.
class TestDoc : public CDruxDoc {
public:
    explicit TestDoc(int kind = 229) : kind_(kind) {}
    int GetTemplateId() const override { return kind_; }
    std::string GetFileExtension() const override { return ".kpf"; }
    void Serialize(Archive& ar) override {
        if (ar.IsStoring()) {
            if (failStore) ar.Fail(ArchiveException::genericException, "store failed");
            ar << int32_t(CMyUtil::GetProgramVersionNumber());
            CSignature::Write(ar, "KPFFILES");
            ar << payload;
            return;
        }
        int32_t version = ar.ReadInt32();
        SetFileVersion(version);
        if (version > CMyUtil::GetProgramVersionNumber()) ar.Fail(ArchiveException::badSchema);
        if (!CSignature::Verify(ar, "KPFFILES")) ar.Fail(ArchiveException::badIndex);
        ar >> payload;
    }
    void DeleteContents() override { payload = 0; }

    static CDruxDoc* Create229() { return new TestDoc(229); }
    static CDruxDoc* Create232() { return new TestDoc(232); }
    static CDruxDoc* Create259() { return new TestDoc(259); }

    int32_t payload = 0;
    bool failStore = false;

private:
    int kind_;
};

// The bytes of a TestDoc file.
inline std::vector<uint8_t> TestDocBytes(int32_t version, const std::string& signature, int32_t payload) {
    Archive ar(Archive::store);
    ar << version;
    CSignature::Write(ar, signature);
    ar << payload;
    return ar.TakeBytes();
}

// A message window that keeps its lines.
class RecordingView : public DocView {
public:
    bool IsMessageView() const override { return true; }
    void ClearText() override { lines.clear(); ++clears; }
    void AppendLine(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
    int clears = 0;
};

// A window port that records what documents asked of it.
class RecordingWindow : public DocumentWindowPort {
public:
    bool CreateFrame(CDruxDocTemplate& t, CDruxDoc& d, DocFrame*& frame) override {
        ++framesAsked;
        frame = nullptr;
        return frameResult;
    }
    DocView* GetDockView(int viewId) override { return viewId == 89 ? messageView : nullptr; }
    DocView* FindView(int viewId, int docKind, int subId) override {
        for (auto& [id, v] : views)
            if (id == viewId) return v;
        return nullptr;
    }
    void RunCommand(int commandId) override { commands.push_back(commandId); }
    void SetTreeNodeImages(int viewId, int image, int selectedImage) override {
        images.push_back({viewId, image, selectedImage});
    }
    bool AskSaveFileName(CDruxDoc& doc, bool replace, std::string& name) override {
        proposals.push_back(name);
        if (answer.empty()) return false;
        name = answer;
        return true;
    }
    int framesAsked = 0;
    bool frameResult = true;
    DocView* messageView = nullptr;
    std::vector<std::pair<int, DocView*>> views;
    std::vector<int> commands;
    struct Images {
        int viewId, image, selected;
    };
    std::vector<Images> images;
    std::vector<std::string> proposals;
    std::string answer;  // "" cancels the save dialog
};

// Main-frame side that records dock requests and report closing.
class RecordingFrameWindow : public MainFrameWindow {
public:
    void ShowDockView(int viewId) override { shown.push_back(viewId); }
    std::vector<int> shown;
};

// Installs the ports, a fresh registry with the program's views (the test
// document for kinds 229, 232 and 259) and a headless message box.
class DocFixture : public ::testing::Test {
protected:
    void SetUp() override {
        CDruxRegistry::Reset();
        RegisterProgramViews({{229, {"CFrameDoc", &TestDoc::Create229}},
                              {232, {"CMaterialDoc", &TestDoc::Create232}},
                              {259, {"CDesignCodeDoc", &TestDoc::Create259}}});
        CDruxRegistry::CreateDocTemplates();
        SetDocWindow(&window);
        GetMainFrame()->SetWindow(&frameWindow);
        GetMainFrame()->SetCheckingLogic(false);
        ui.Reset();
        plat::SetUi(&ui);
    }
    void TearDown() override {
        CDruxRegistry::Reset();
        SetDocWindow(nullptr);
        GetMainFrame()->SetWindow(nullptr);
        GetMainFrame()->SetCheckingLogic(false);
        plat::SetUi(nullptr);
    }
    CDruxDocTemplate* FrameTemplate() { return CDruxRegistry::FindDocTemplate(229, 0); }

    RecordingWindow window;
    RecordingFrameWindow frameWindow;
    plat::HeadlessUi ui;
};

}  // namespace doctest
