// Backups made while working are offered again after a crash: a run of the
// program makes a frame through New Frame, changes a span, makes its
// backup as the backup timer does, and is killed. The next start offers the
// backup left behind; choosing it opens the frame with the change.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "app/MainFrame.h"
#include "app/qt/MainWindow.h"
#include "defaults/documents/DefaultProvider.h"
#include "document/BackupFileNames.h"
#include "foundation/MyUtil.h"
#include "document/DocumentPorts.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "input/geometry/InSpansDataSet.h"
#include "platform/Files.h"
#include "tests/app/qt/WindowSession.h"
#include "tests/support/SecondRun.h"
#include "ui/qt/DialogWidget.h"
#include "ui/qt/FileListDialogsQt.h"

namespace {

constexpr const char* kBackupFolderVar = "DRUX_SECOND_RUN_BACKUP_FOLDER";
constexpr float kChangedLength = 7654.0f;

class BackupPath : public WindowSession {
protected:
    CFrameDoc* NewPlate() {
        CDialogWidget::SetShownHook([](CDialogWidget& w) {
            TypeFlatPlate(w, false);
            QTest::mouseClick(w.findChild<QPushButton*>("1"), Qt::LeftButton);
            if (w.isVisible()) QTest::mouseClick(w.findChild<QPushButton*>("2"), Qt::LeftButton);
        });
        window_->CommandAction(12771)->trigger();
        CDialogWidget::SetShownHook(nullptr);
        QApplication::processEvents();
        return Frame();
    }
};

}  // namespace

TEST_F(BackupPath, AKilledRunsBackupIsOfferedAgainAndOpensWithTheChange) {
    // The user's runtime folder, where the next start looks for backups.
    std::string work = CMyUtil::GetMyDocumentsFolder();
    if (!work.empty() && work.back() != '/') work += '/';
    work += CDefaultProvider::kRuntimeFolder;
    ASSERT_TRUE(plat::FolderExists(work) || plat::CreateFolders(work));
    const secondrun::Result killed = secondrun::Run("BackupPath.DISABLED_WorkUntilKilled", {{kBackupFolderVar, work}});
    EXPECT_NE(killed.exitCode, 0) << killed.output;  // it never ended by itself
    ASSERT_NE(killed.output.find("backup made"), std::string::npos) << killed.output;
    std::vector<std::string> left;
    ListOrphanedBackups(left, work);
    ASSERT_EQ(left.size(), 1u);

    // The next start offers the backup; the user takes it and confirms the
    // message that it was restored.
    bool offered = false;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&offered] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* list = qobject_cast<FileListDialogQt*>(modal)) {
            offered = true;
            list->Select(0);
            list->accept();
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            box->accept();
        }
    });
    answer.start(20);
    ASSERT_TRUE(Start());
    answer.stop();
    EXPECT_TRUE(offered) << killed.output << " runtime " << DocServices().GetRuntimeDirectory();
    CFrameDoc* doc = Frame();
    ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
    EXPECT_FLOAT_EQ(doc->GetDataSets()->GetSpansDataSet()->spanLength.Get(1), kChangedLength);
    left.clear();
    ListOrphanedBackups(left, work);
    EXPECT_TRUE(left.empty());
}

// The run that is killed: a frame changed and backed up as the timer does.
TEST_F(BackupPath, DISABLED_WorkUntilKilled) {
    const char* work = std::getenv(kBackupFolderVar);
    ASSERT_NE(work, nullptr);
    DocServices().SetRuntimeDirectory(work);
    ASSERT_TRUE(Start());
    DocServices().SetRuntimeDirectory(work);
    CFrameDoc* doc = NewPlate();
    ASSERT_NE(doc, nullptr);
    doc->GetDataSets()->GetSpansDataSet()->spanLength.At(1) = kChangedLength;
    doc->SetModifiedFlag(true);
    GetMainFrame()->SetChangedSinceBackup(true);
    ASSERT_TRUE(GetMainFrame()->BackupActiveDocument());
    std::printf("backup made: %s\n", GetMainFrame()->GetBackupFileName().c_str());
    std::fflush(stdout);
    ::kill(::getpid(), SIGKILL);
}
