// A program past its first start, with the shipped design code and
// materials configured, whose frames are made by File > New > Frame: the
// fixture of the engine tests that work on a frame as a user makes one.
// The New Frame dialog is filled in by the test's own steps, as a user
// types them.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/DruxApp.h"
#include "app/MainFrame.h"
#include "document/DocTemplate.h"
#include "document/DocumentPorts.h"
#include "document/DruxRegistry.h"
#include "document/dataset/NewFrameSettings.h"
#include "document/frame/FrameDoc.h"
#include "platform/Ports.h"
#include "platform/Settings.h"
#include "tests/app/ShippedDefaults.h"
#include "tests/support/TestEnvironment.h"
#include "ui/NewFrameDialog.h"

namespace newframecommand {

// The program's window answers File > New with the frame kind.
class FrameKindWindow : public AppWindowPort {
public:
    bool PromptFileName(std::string&, const std::string&, bool, const std::string&, const std::vector<FileFilter>&,
                        const std::string&, int&) override {
        return false;
    }
    bool ChooseDocumentKind(const std::vector<std::string>&, std::string& chosen) override {
        chosen = "Frame";
        return true;
    }
    void RunCommand(int) override {}
};

class NewFrameCommandTest : public ::testing::Test {
protected:
    using D = CNewFrameDialog;

    void SetUp() override {
        folder_ = testenv::MakeTempFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        plat::Settings::UseFile(folder_ + "settings.ini");
        DocServices().SetRuntimeDirectory(folder_);
        plat::DefaultHeadlessUi().Reset();
        GetMainFrame()->Reset();
        CDruxRegistry::Reset();
        CDRUXWApp::RegisterDocumentKinds();
        TheApp().SetWindowPort(&window_);
        TheApp().GetRecentFileList().Clear();
        shippeddefaults::Configure(folder_);
        saved_ = TheNewFrameSettings();
    }
    void TearDown() override {
        DialogPort::SetScript(nullptr);
        std::vector<CDruxDocTemplate*> templates;
        CDruxRegistry::GetDocTemplates(templates);
        for (CDruxDocTemplate* t : templates)
            for (CDruxDoc* d : std::vector<CDruxDoc*>(t->GetDocuments())) {
                d->SetModifiedFlag(false);
                d->SetAutoDelete(true);
                d->OnCloseDocument();
            }
        GetMainFrame()->Reset();
        TheApp().SetWindowPort(nullptr);
        TheApp().GetRecentFileList().Clear();
        TheNewFrameSettings() = saved_;
        shippeddefaults::Forget();
        CDruxRegistry::Reset();
    }
    // Types the text into a field and tabs out of it.
    static void Type(D& d, int id, const std::string& text) {
        ASSERT_TRUE(d.IsItemEnabled(id)) << id;
        d.SetFocusItem(id);
        d.SetItemTextFromWindow(id, text);
        d.PreTranslateMessage(kDlgTabDown);
    }
    // The dimensions of a frame of 8000 mm spans: a 250 slab in panels 7000
    // wide, 3000 storeys, 400 columns, 600 x 400 beams (where the structural
    // system has them), 3 kPa live load.
    static void TypeFrameDimensions(D& d) {
        Type(d, D::kSpanLength, "8000");
        Type(d, D::kSlabDepth, "250");
        Type(d, D::kPanelWidth, "7000");
        if (d.IsItemEnabled(D::kDesignWidth)) Type(d, D::kDesignWidth, "1000");
        Type(d, D::kHeightAbove, "3000");
        if (d.IsItemEnabled(D::kIntWidth)) Type(d, D::kIntWidth, "400");
        if (d.IsItemEnabled(D::kBeamDepth)) {
            Type(d, D::kBeamDepth, "600");
            Type(d, D::kBeamTop, "400");
        }
        Type(d, D::kLive, "3");
    }
    // File > New > Frame with the dialog filled in by fill and OK; the new
    // frame (null, with a failure, when none was made).
    CFrameDoc* NewFrameBy(const std::function<void(D&)>& fill) {
        DialogPort::SetScript([fill](CDlgBase& base) {
            auto& d = dynamic_cast<D&>(base);
            fill(d);
            d.OnCommand(kIdOk);
            EXPECT_TRUE(d.IsEnded()) << d.CheckValues();
        });
        TheApp().OnFileNew();
        DialogPort::SetScript(nullptr);
        auto* doc = dynamic_cast<CFrameDoc*>(GetMainFrame()->GetCurrentDoc(229));
        EXPECT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
        return doc;
    }

    std::string folder_;
    FrameKindWindow window_;
    NewFrameSettings saved_;
};

}  // namespace newframecommand
