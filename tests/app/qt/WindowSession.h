// A fresh run of the program with its main window: settings, resources and
// the single-instance socket in the test's own folder, no document open,
// and (unless a test says otherwise) a user past the first start whose
// configuration names copies of the shipped defaults files.
#pragma once

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>
#include <QString>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ConfigSetting.h"
#include "app/DefaultsLink.h"
#include "app/DruxApp.h"
#include "app/MainFrame.h"
#include "app/PreferenceSheet.h"
#include "app/ResourceFiles.h"
#include "app/qt/MainWindow.h"
#include "app/qt/SingleInstance.h"
#include "defaults/documents/DefaultProvider.h"
#include "document/DocumentPorts.h"
#include "document/DruxDoc.h"
#include "document/dataset/NewFrameSettings.h"
#include "document/frame/FrameDoc.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "platform/Settings.h"
#include "tests/app/FileNewFrame.h"
#include "tests/app/ShippedDefaults.h"
#include "tests/app/qt/FileDialogAnswer.h"
#include "tests/support/TestEnvironment.h"
#include "ui/NewFrameDialog.h"
#include "ui/qt/DialogWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

class WindowSession : public ::testing::Test {
protected:
    // The settings file of the run.
    virtual std::string SettingsFile() const { return folder_ + "settings.ini"; }
    // False: a start without a user configuration to read.
    virtual bool PastFirstStart() const { return true; }
    // The shipped design-code file the user's configuration names.
    virtual std::string DesignCodeFile() const { return "AS3600-2018"; }

    void SetUp() override {
        folder_ = testenv::MakeTempFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The user preferences of the process's home as this test finds
        // them, put back at its end (see TearDown).
        preferencesFound_ = plat::ReadFileBytes(GetPreferencesFilePath(), preferences_);
        plat::Settings::UseFile(SettingsFile());
        resources::SetFolder(testenv::SourceDir() + "/resources");
        SingleInstance::SetPathForTesting(QString::fromStdString(folder_ + "run/instance.sock"));
        DocServices().SetRuntimeDirectory(folder_);
        plat::DefaultHeadlessUi().Reset();
        GetMainFrame()->Reset();
        TheApp().GetRecentFileList().Clear();
        if (PastFirstStart()) shippeddefaults::Configure(folder_, DesignCodeFile());
        else TheApp().Services() = AppServices();
        InstallNewWindow();
    }
    void TearDown() override {
        CDialogWidget::SetShownHook(nullptr);
        // An update check this test started ends in this test's window, not
        // in the status bar of a later test's (its thread is not joined).
        for (int i = 0; i < 1000 && DlgCheckUpdate::ChecksRunning() > 0; ++i) {
            QApplication::processEvents();
            QThread::msleep(10);
        }
        QApplication::processEvents();
        CloseDocumentsUnsaved();
        CMainFrame* mf = GetMainFrame();
        window_->close();
        window_.reset();
        mf->Reset();
        TheNewFrameSettings() = NewFrameSettings();
        // A test that turned the automatic update check on leaves the next
        // start of this process as a new home has it: off, so that no check
        // of an earlier test writes into a later window's status bar.
        CConfigSetting::ResetCheckForUpdates();
        // And the preferences file of the home as the test found it: a test
        // that saved preferences (the automatic update check on among them)
        // leaves a later start of this process reading none of them.
        if (preferencesFound_)
            plat::WriteFileAtomic(GetPreferencesFilePath(), preferences_.data(), preferences_.size());
        else
            plat::RemoveFile(GetPreferencesFilePath());
        // Later tests of this process find the program's own services.
        filenewframe::InstallProgramServices();
        if (PastFirstStart()) shippeddefaults::Forget();
    }

    // The main window a start makes, at the size the tests take.
    void InstallNewWindow() {
        window_ = std::make_unique<MainWindow>();
        window_->resize(1280, 900);
        window_->Install();
    }
    // The current document of each kind closed with its changes dropped
    // (an entry still being typed among them).
    static void CloseDocumentsUnsaved() {
        CMainFrame* mf = GetMainFrame();
        mf->CommitGridEdit();
        for (int kind : {229, 230, 952, 232, 259}) {
            mf->SetDesignCodeActive(kind == 259);
            mf->SetMaterialsActive(kind == 232);
            if (CDruxDoc* d = mf->GetCurrentDoc(kind)) {
                d->SetModifiedFlag(false);
                mf->CloseCurrentDoc();
            }
        }
    }
    // The program's window gone and a new one made in the same home, as
    // the next start finds it: the main frame, the remembered defaults
    // values, the New Frame settings and the headless answers are new.
    void ReplaceWindowAsOnRestart() {
        window_->close();
        window_.reset();
        GetMainFrame()->Reset();
        CDefaultProvider::ResetValues();
        TheNewFrameSettings() = NewFrameSettings();
        plat::DefaultHeadlessUi().Reset();
        InstallNewWindow();
    }

    CFrameDoc* Frame() const { return dynamic_cast<CFrameDoc*>(GetMainFrame()->GetCurrentDoc(229)); }
    // The program started as a user starts it (no file on the command line).
    bool Start() {
        const bool started = TheApp().InitInstance({});
        QApplication::processEvents();
        return started;
    }
    // Report > Calculate, the command as the window gives it.
    void ClickCalculate() {
        window_->OnCommand(33062);
        QApplication::processEvents();
    }
    // The message window's lines, each ended by a new line.
    std::string MessageLines() const {
        std::string lines;
        for (const std::string& line : window_->GetMessageLines()) lines += line + "\n";
        return lines;
    }
    // The message window's last line that is not empty ("" when none).
    std::string LastMessageLine() const {
        const std::vector<std::string> lines = window_->GetMessageLines();
        for (auto it = lines.rbegin(); it != lines.rend(); ++it)
            if (!it->empty()) return *it;
        return std::string();
    }
    // File > Save As of the current frame into the session's Documents
    // folder, the name typed into the file dialog, and the window closed:
    // the saved file's path.
    void SaveAsAndQuit(const std::string& name, std::string& path) {
        path = folder_ + "Documents/" + name;
        DocServices().SetRuntimeDirectory(folder_ + "Documents/");
        filedialoganswer::AnswerNextFileDialog(QString::fromStdString(path));
        window_->OnCommand(57604);  // File > Save As
        ASSERT_TRUE(plat::FileExists(path)) << plat::DefaultHeadlessUi().LastMessage();
        ASSERT_TRUE(window_->close());
    }
    // File > Open of the file, its dialog answered with it; what the user
    // was told.
    std::string OpenByFileMenu(const std::string& path) {
        plat::DefaultHeadlessUi().Reset();
        filedialoganswer::AnswerNextFileDialog(QString::fromStdString(path));
        window_->OnCommand(57601);  // File > Open
        QApplication::processEvents();
        std::string said;
        for (const auto& m : plat::DefaultHeadlessUi().messages) said += (said.empty() ? "" : " | ") + m.text;
        return said;
    }
    // File > New > Cross Section (12772) or Column (12773), its dialog
    // answered OK; the current document of the kind (230 or 952).
    CDruxDoc* NewDocument(int command, int kind) {
        CDialogWidget::SetShownHook([](CDialogWidget& w) {
            QTest::mouseClick(w.findChild<QPushButton*>("1"), Qt::LeftButton);
            if (w.isVisible()) QTest::mouseClick(w.findChild<QPushButton*>("2"), Qt::LeftButton);
        });
        window_->OnCommand(command);
        CDialogWidget::SetShownHook(nullptr);
        QApplication::processEvents();
        return GetMainFrame()->GetCurrentDoc(kind);
    }
    // In a second run: the program started and File > Recent File > 1
    // given; the frame it opened, which must be `file`.
    void OpenMostRecent(const char* file, CFrameDoc*& doc) {
        doc = nullptr;
        ASSERT_NE(file, nullptr);
        ASSERT_TRUE(Start());
        ASSERT_GE(TheApp().GetRecentFileList().GetSize(), 1);
        window_->OnCommand(57616);  // File > Recent File > 1
        doc = Frame();
        ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
        ASSERT_EQ(doc->GetPathName(), file);
    }
    // A dialog's edit field, and a text typed into it as a user does
    // (focus, select all, keys, Tab to leave).
    static QLineEdit* Edit(CDialogWidget& w, int id) { return w.findChild<QLineEdit*>(QString::number(id)); }
    static void Type(CDialogWidget& w, int id, const char* text) {
        QLineEdit* edit = Edit(w, id);
        ASSERT_NE(edit, nullptr) << id;
        ASSERT_TRUE(edit->isEnabled()) << id;
        if (QApplication::activeWindow() != &w) QApplication::setActiveWindow(&w);
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
    }
    // The New Frame dialog filled in for a flat plate of typical dimensions
    // (8 m spans, a 250 mm slab, 7 m panels, 3 m storeys, 400 mm columns),
    // prestressed with 4 tendons in the column strip and 3 in the middle
    // strip when asked.
    static void TypeFlatPlate(CDialogWidget& w, bool prestressed) {
        using D = CNewFrameDialog;
        auto* system = w.findChild<QComboBox*>(QString::number(D::kSystem));
        ASSERT_NE(system, nullptr);
        emit system->activated(1);  // Flat Plate
        if (prestressed) {
            auto* box = w.findChild<QCheckBox*>(QString::number(D::kPrestressed));
            ASSERT_NE(box, nullptr);
            QTest::mouseClick(box, Qt::LeftButton);
            ASSERT_TRUE(box->isChecked());
        }
        Type(w, D::kSpanLength, "8000");
        Type(w, D::kSlabDepth, "250");
        Type(w, D::kPanelWidth, "7000");
        Type(w, D::kHeightAbove, "3000");
        Type(w, D::kIntWidth, "400");
        if (prestressed) {
            Type(w, D::kTendons, "4");
            Type(w, D::kMiddleTendons, "3");
        }
    }
    // File > New > Frame with the flat plate above typed in, and after it
    // what `more` types; the new frame, null when none was made.
    CFrameDoc* NewFlatPlate(bool prestressed, const std::function<void(CDialogWidget&)>& more = {}) {
        EXPECT_TRUE(TheApp().InitInstance({}));
        QApplication::processEvents();
        CDialogWidget::SetShownHook([prestressed, &more](CDialogWidget& w) {
            TypeFlatPlate(w, prestressed);
            if (more) more(w);
            QTest::mouseClick(w.findChild<QPushButton*>("1"), Qt::LeftButton);
            if (w.isVisible()) QTest::mouseClick(w.findChild<QPushButton*>("2"), Qt::LeftButton);
        });
        window_->OnCommand(12771);  // File > New > Frame
        CDialogWidget::SetShownHook(nullptr);
        QApplication::processEvents();
        return Frame();
    }
    // A one-way slab designed whole, a 200 mm slab one metre wide on
    // knife-edge supports (no storeys above or below): its spans and their
    // length, and the initial dead, extra dead and live loads in kPa (kN/m
    // on the metre); a load not given keeps the dialog's value.
    struct OneWaySlab {
        const char* spans;
        const char* spanLength;
        const char* initialDead;
        const char* extraDead;
        const char* live;
    };
    static void TypeOneWaySlab(CDialogWidget& w, const OneWaySlab& slab) {
        using D = CNewFrameDialog;
        auto* system = w.findChild<QComboBox*>(QString::number(D::kSystem));
        ASSERT_NE(system, nullptr);
        emit system->activated(3);  // a one-way slab, designed whole
        Type(w, D::kSpans, slab.spans);
        Type(w, D::kSpanLength, slab.spanLength);
        Type(w, D::kSlabDepth, "200");
        Type(w, D::kPanelWidth, "1000");
        Type(w, D::kDesignWidth, "1000");
        Type(w, D::kHeightAbove, "0");
        Type(w, D::kHeightBelow, "0");
        if (slab.initialDead) Type(w, D::kInitialDead, slab.initialDead);
        if (slab.extraDead) Type(w, D::kExtraDead, slab.extraDead);
        if (slab.live) Type(w, D::kLive, slab.live);
    }
    // The frame of the newcomer: three 8 m spans of a 220 mm flat plate on
    // 400 x 400 columns above and below, prestressed with one tendon (or
    // with the dialog's Number of Tendons left as it shows it).
    static void TypeNewcomersPlate(CDialogWidget& w, bool typeTendons = true) {
        using D = CNewFrameDialog;
        auto* system = w.findChild<QComboBox*>(QString::number(D::kSystem));
        ASSERT_NE(system, nullptr);
        emit system->activated(1);  // Flat Plate
        auto* box = w.findChild<QCheckBox*>(QString::number(D::kPrestressed));
        ASSERT_NE(box, nullptr);
        if (!box->isChecked()) QTest::mouseClick(box, Qt::LeftButton);
        Type(w, D::kSpans, "3");
        Type(w, D::kSpanLength, "8000");
        Type(w, D::kSlabDepth, "220");
        Type(w, D::kPanelWidth, "7000");
        Type(w, D::kHeightAbove, "3000");
        Type(w, D::kHeightBelow, "3000");
        Type(w, D::kIntWidth, "400");
        Type(w, D::kIntLength, "400");
        if (typeTendons) Type(w, D::kTendons, "1");
    }
    // The program started as a user starts it, then File > New > Frame with
    // the New Frame dialog filled in for a flat plate of three spans of
    // typical dimensions (TypeFlatPlate, prestressed when asked) and OK.
    void NewThreeSpanFrame(bool prestressed = false) {
        ASSERT_TRUE(TheApp().InitInstance({}));
        QApplication::processEvents();
        CDialogWidget::SetShownHook([&](CDialogWidget& w) {
            w.activateWindow();
            TypeFlatPlate(w, prestressed);
            Type(w, CNewFrameDialog::kSpans, "3");
            QTest::mouseClick(w.findChild<QPushButton*>("1"), Qt::LeftButton);
            if (w.isVisible()) QTest::mouseClick(w.findChild<QPushButton*>("2"), Qt::LeftButton);
        });
        window_->OnCommand(12771);
        CDialogWidget::SetShownHook(nullptr);
        ASSERT_NE(Frame(), nullptr) << plat::DefaultHeadlessUi().LastMessage();
    }
    // File > New > Frame from the menu with the New Frame dialog filled in
    // for a flat plate (TypeFlatPlate, prestressed when asked) and OK.
    void NewFlatPlateByTheDialog(bool prestressed) {
        CDialogWidget::SetShownHook([prestressed](CDialogWidget& w) {
            TypeFlatPlate(w, prestressed);
            QTest::mouseClick(w.findChild<QPushButton*>("1"), Qt::LeftButton);
            if (w.isVisible()) QTest::mouseClick(w.findChild<QPushButton*>("2"), Qt::LeftButton);
        });
        window_->CommandAction(12771)->trigger();  // File > New > Frame
        CDialogWidget::SetShownHook(nullptr);
    }
    // Edit > Undo from the menu: it must be there and enabled.
    void ClickEditUndo() {
        window_->UpdateEditMenu();
        QAction* undo = window_->CommandAction(1223);  // Edit > Undo
        ASSERT_NE(undo, nullptr);
        ASSERT_TRUE(undo->isEnabled());
        undo->trigger();
        QApplication::processEvents();
    }
    // Edit > Undo enabled, and Ctrl+Z pressed where the keys are, as the
    // user presses it.
    void PressCtrlZ() {
        window_->UpdateEditMenu();
        QAction* undo = window_->CommandAction(1223);  // Edit > Undo
        ASSERT_NE(undo, nullptr);
        ASSERT_TRUE(undo->isEnabled());
        window_->activateWindow();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window_.get(), Qt::Key_Z,
                        Qt::ControlModifier);
        QApplication::processEvents();
    }
    // A screenshot of the main window, kept in the build folder's
    // "screenshots/" for a look at what the user sees.
    QImage Shot(const std::string& name) {
        QApplication::processEvents();
        QImage img = window_->grab().toImage();
        QDir().mkpath(DRUX_BINARY_DIR "/screenshots");
        img.save(QString::fromStdString(std::string(DRUX_BINARY_DIR "/screenshots/") + name + ".png"));
        return img;
    }

    std::string folder_;
    bool preferencesFound_ = false;
    std::vector<uint8_t> preferences_;
    std::unique_ptr<MainWindow> window_;
};
