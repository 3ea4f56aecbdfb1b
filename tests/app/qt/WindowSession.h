// A fresh run of the program with its main window: settings, resources and
// the single-instance socket in the test's own folder, no document open,
// and (unless a test says otherwise) a user past the first start whose
// configuration names copies of the shipped defaults files.
#pragma once

#include <QString>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/DefaultsLink.h"
#include "app/DruxApp.h"
#include "app/MainFrame.h"
#include "app/ResourceFiles.h"
#include "app/qt/MainWindow.h"
#include "app/qt/SingleInstance.h"
#include "document/DocumentPorts.h"
#include "document/DruxDoc.h"
#include "platform/Ports.h"
#include "platform/Settings.h"
#include "tests/app/ShippedDefaults.h"
#include "tests/support/TestEnvironment.h"
#include "ui/qt/DialogWidget.h"

class WindowSession : public ::testing::Test {
protected:
    // The settings file of the run.
    virtual std::string SettingsFile() const { return folder_ + "settings.ini"; }
    // False: a start without a user configuration to read.
    virtual bool PastFirstStart() const { return true; }

    void SetUp() override {
        folder_ = testenv::MakeTempFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        plat::Settings::UseFile(SettingsFile());
        resources::SetFolder(testenv::SourceDir() + "/resources");
        SingleInstance::SetPathForTesting(QString::fromStdString(folder_ + "run/instance.sock"));
        DocServices().SetRuntimeDirectory(folder_);
        plat::DefaultHeadlessUi().Reset();
        GetMainFrame()->Reset();
        TheApp().GetRecentFileList().Clear();
        if (PastFirstStart()) shippeddefaults::Configure(folder_);
        else TheApp().Services() = AppServices();
        window_ = std::make_unique<MainWindow>();
        window_->resize(1280, 900);
        window_->Install();
    }
    void TearDown() override {
        CDialogWidget::SetShownHook(nullptr);
        CMainFrame* mf = GetMainFrame();
        for (int kind : {229, 230, 952, 232, 259}) {
            mf->SetDesignCodeActive(kind == 259);
            mf->SetMaterialsActive(kind == 232);
            if (CDruxDoc* d = mf->GetCurrentDoc(kind)) {
                d->SetModifiedFlag(false);
                mf->CloseCurrentDoc();
            }
        }
        window_->close();
        window_.reset();
        mf->Reset();
        if (PastFirstStart()) {
            TheApp().Services() = AppServices();
            app_defaults::InstallServices(TheApp().Services());
            shippeddefaults::Forget();
        }
    }

    std::string folder_;
    std::unique_ptr<MainWindow> window_;
};
