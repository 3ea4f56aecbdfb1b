// The program's message box in its window, offscreen: the cover question
// shows its text and three buttons, and a click ends it with that button.
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "app/ResourceFiles.h"
#include "input/prestress/TendonCoverPrompt.h"
#include "platform/Ports.h"
#include "tests/support/TestEnvironment.h"
#include "ui/DlgMessage.h"
#include "ui/qt/DialogWidget.h"

namespace dlgmessagewidget_test {

class DlgMessageWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        resources::SetFolder(testenv::SourceDir() + "/resources");
        SetDialogPort(&port);
        plat::SetUi(&ui);
    }
    void TearDown() override {
        CDialogWidget::SetShownHook(nullptr);
        SetDialogPort(nullptr);
        plat::SetUi(nullptr);
        resources::SetFolder("");
    }
    QtDialogPort port;
    plat::HeadlessUi ui;
};

tendoncover::Prompt CoverQuestion() {
    tendoncover::Prompt p;
    p.text = "For Tendon 1, Span 2,\n\nAdopted Profile Height violates allowable cover!";
    p.choices = {"Set To Allowable Cover", "Continue and Allow User Modification", "Reset To Previous Value"};
    p.picture = tendoncover::kPromptPicture;
    return p;
}

TEST_F(DlgMessageWidgetTest, TheCoverQuestionEndsWithTheClickedButton) {
    for (int button = 1; button <= 3; ++button) {
        QStringList captions;
        QString title;
        CDialogWidget::SetShownHook([&](CDialogWidget& w) {
            title = w.windowTitle();
            for (int id = 1; id <= 3; ++id) {
                auto* b = w.findChild<QPushButton*>(QString::number(id));
                ASSERT_NE(b, nullptr) << id;
                captions << b->text();
            }
            auto* last = w.findChild<QLabel*>(QString::number(kMessageLineIdBase + 2));
            ASSERT_NE(last, nullptr);
            EXPECT_EQ(last->text().toStdString(), "Adopted Profile Height violates allowable cover!");
            if (button == 1) {
                QDir().mkpath(DRUX_BINARY_DIR "/screenshots");
                const QPixmap shot = w.grab();
                EXPECT_LE(shot.width(), 1280);
                EXPECT_LE(shot.height(), 800);
                shot.save(DRUX_BINARY_DIR "/screenshots/message_cover_question.png");
            }
            QTest::mouseClick(w.findChild<QPushButton*>(QString::number(button)), Qt::LeftButton);
        });
        EXPECT_EQ(MessageBoxCoverPrompt().Ask(CoverQuestion()), button);
        EXPECT_EQ(title.toStdString(), "DRUX Message");
        ASSERT_EQ(captions.size(), 3);
        EXPECT_EQ(captions[1].toStdString(), "Continue and Allow User Modification");
    }
}

TEST_F(DlgMessageWidgetTest, EscapeGivesTheSecondButton) {
    CDialogWidget::SetShownHook([](CDialogWidget& w) { QTest::keyClick(&w, Qt::Key_Escape); });
    CDlgMessage d(std::string("Note"), {"OK"}, nullptr);
    EXPECT_EQ(d.DoModal(), 2);
}

TEST_F(DlgMessageWidgetTest, TheProgressWindowShowsThePercentageAndEscapeLeavesItOpen) {
    CDlgProgress progress(nullptr);
    CDialogWidget w(progress);
    // As the dialog port opens a dialog: initialised, then the window
    // brought up to its state.
    progress.OnInitDialog();
    w.SyncAll();
    w.show();
    auto* line = w.findChild<QLabel*>(QString::number(kProgressLineId));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(w.windowTitle().toStdString(), "Please wait...");
    // 40 of 100: "40% finished"; the hidden Cancel button stays hidden.
    progress.SetProgress(40);
    EXPECT_EQ(line->text().toStdString(), "40% finished");
    auto* cancel = w.findChild<QPushButton*>(QString::number(kProgressCancelId));
    ASSERT_NE(cancel, nullptr);
    EXPECT_FALSE(cancel->isVisible());
    QDir().mkpath(DRUX_BINARY_DIR "/screenshots");
    w.grab().save(DRUX_BINARY_DIR "/screenshots/progress_window.png");
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(progress.IsCancelRequested());
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(progress.IsEnded());
}

}  // namespace dlgmessagewidget_test
