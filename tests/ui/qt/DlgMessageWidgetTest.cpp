// The program's message box in its window, offscreen: the cover question
// shows its text and three buttons, and a click ends it with that button.
#include <QDir>
#include <QFontMetrics>
#include <QImage>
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

// The cover question as the user sees it: the warning picture at the top
// left, the text right of it, and the three buttons centred in one row below,
// each as wide as its caption needs (never under 74 pixels), 10 pixels apart.
TEST_F(DlgMessageWidgetTest, TheCoverQuestionIsLaidOutRightOfItsPictureWithItsButtonsInARow) {
    QImage picture(QString::fromStdString(testenv::SourceDir() + "/resources/bitmaps/539.xpm"));
    ASSERT_FALSE(picture.isNull());
    bool checked = false;
    CDialogWidget::SetShownHook([&](CDialogWidget& w) {
        checked = true;
        const QFontMetrics fm(w.font());
        // Text left edge: 10 pixels of margin, the picture, 10 pixels of gap.
        auto* first = w.findChild<QLabel*>(QString::number(kMessageLineIdBase));
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->geometry().left(), picture.width() + 20);
        EXPECT_EQ(first->geometry().top(), 10);
        auto* third = w.findChild<QLabel*>(QString::number(kMessageLineIdBase + 2));
        ASSERT_NE(third, nullptr);
        EXPECT_EQ(third->geometry().top(), 10 + 2 * fm.height());

        const QStringList captions = {"Set To Allowable Cover", "Continue and Allow User Modification",
                                      "Reset To Previous Value"};
        int total = 0;
        std::vector<QRect> places;
        for (int id = 1; id <= 3; ++id) {
            auto* b = w.findChild<QPushButton*>(QString::number(id));
            ASSERT_NE(b, nullptr);
            const int want = std::max(74, fm.horizontalAdvance(captions[id - 1]) + 10);
            EXPECT_EQ(b->width(), want) << id;
            EXPECT_EQ(b->height(), 23);
            EXPECT_TRUE(b->isVisible());
            places.push_back(b->geometry());
            total += want + 10;
        }
        EXPECT_TRUE(w.findChild<QPushButton*>("1")->isDefault());
        for (size_t i = 1; i < places.size(); ++i) {
            EXPECT_EQ(places[i].top(), places[0].top());
            EXPECT_EQ(places[i].left(), places[i - 1].right() + 1 + 10);
        }
        // Centred: the row's total (each button and its gap) in the middle.
        EXPECT_EQ(places[0].left(), (w.width() - total) / 2);
        // The buttons lie below the text, inside the window.
        EXPECT_GT(places[0].top(), third->geometry().bottom());
        EXPECT_LE(places[0].bottom(), w.height());

        // The picture is drawn at (10, 10) with its corner colour let through.
        const QImage shot = w.grab().toImage();
        bool sawInside = false;
        for (int y = 0; y < picture.height() && !sawInside; ++y)
            for (int x = 0; x < picture.width() && !sawInside; ++x)
                if (picture.pixel(x, y) != picture.pixel(0, 0) && qRed(picture.pixel(x, y)) > 200) {
                    EXPECT_EQ(shot.pixel(10 + x, 10 + y), picture.pixel(x, y));
                    sawInside = true;
                }
        EXPECT_TRUE(sawInside);
        EXPECT_NE(shot.pixel(10, 10), picture.pixel(0, 0));
        QDir().mkpath(DRUX_BINARY_DIR "/screenshots");
        w.grab().save(DRUX_BINARY_DIR "/screenshots/message_cover_question_layout.png");
        QTest::mouseClick(w.findChild<QPushButton*>("3"), Qt::LeftButton);
    });
    EXPECT_EQ(MessageBoxCoverPrompt().Ask(CoverQuestion()), 3);
    EXPECT_TRUE(checked);
}

// A message without a picture starts its text 10 pixels from the left; a
// short caption keeps the 74-pixel button, and Enter gives the default one.
TEST_F(DlgMessageWidgetTest, AMessageWithoutAPictureStartsAtTheMarginAndEnterGivesTheDefault) {
    CDialogWidget::SetShownHook([](CDialogWidget& w) {
        auto* line = w.findChild<QLabel*>(QString::number(kMessageLineIdBase));
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->geometry().left(), 10);
        auto* ok = w.findChild<QPushButton*>("1");
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->width(), 74);
        QTest::keyClick(w.findChild<QPushButton*>("2"), Qt::Key_Return);
    });
    CDlgMessage d(std::string("Saved.\tAll frames"), {"OK", "No"}, nullptr, 0, 1);
    EXPECT_EQ(d.DoModal(), 2);
}

}  // namespace dlgmessagewidget_test
