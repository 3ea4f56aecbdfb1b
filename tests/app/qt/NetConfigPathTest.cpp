// File > Config for Network Use along the user's path, in a writable copy
// of the program folder: Add gives an empty row, "bob" and the folder of
// that user typed in (the program offers to copy the user files there, and
// the user agrees), a second "BOB" is refused, and Close writes the table.
// A fresh run's table holds "BOB" with the folder, and a user "Bob" finds
// it. With the program folder read-only the command says so and opens
// nothing.
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "app/HtmlHelp.h"
#include "app/NetConfig.h"
#include "app/NetConfigDialog.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "tests/app/qt/WindowSession.h"
#include "ui/qt/DialogGridWidget.h"
#include "ui/qt/DialogWidget.h"

namespace netconfigpath_test {

class NetConfigPath : public WindowSession {
protected:
    void SetUp() override {
        WindowSession::SetUp();
        program_ = folder_ + "program/";
        ASSERT_TRUE(plat::CreateFolders(program_));
        CNetConfig::SetConfigFolder(program_);
        CNetConfig::Reset();
    }
    void TearDown() override {
        plat::SetReadOnly(program_, false);
        CNetConfig::SetConfigFolder(std::string());
        CNetConfig::Reset();
        WindowSession::TearDown();
    }
    // A typed cell: the item of grid cell (row, col) takes the text, as the
    // table's editor gives it when the user presses Enter.
    static void TypeInto(CDialogWidget& w, int row, int col, const QString& text) {
        auto* grid = w.findChild<CDialogGridWidget*>();
        ASSERT_NE(grid, nullptr);
        QTableWidgetItem* item = grid->item(row - 1, col - 1);
        ASSERT_NE(item, nullptr) << row << "," << col;
        item->setText(text);
        QApplication::processEvents();
    }
    static QString Cell(CDialogWidget& w, int row, int col) {
        auto* grid = w.findChild<CDialogGridWidget*>();
        QTableWidgetItem* item = grid ? grid->item(row - 1, col - 1) : nullptr;
        return item ? item->text() : QString("<none>");
    }
    std::string program_;
};

TEST_F(NetConfigPath, ARowAddedAndClosedIsTheTableOfTheNextRun) {
    ASSERT_TRUE(Start());
    const std::string bob = folder_ + "users/bob";
    ASSERT_TRUE(plat::CreateFolders(bob));
    plat::HeadlessUi& ui = plat::DefaultHeadlessUi();
    ui.Reset();
    bool shown = false;
    QString refusedName = "<not typed>";
    struct HelpPages : HelpWindowPort {
        std::vector<std::string> pages;
        bool ShowHelpPage(const std::string& path, const std::string&) override {
            pages.push_back(path);
            return true;
        }
    } help;
    HelpWindowPort* previousHelp = HtmlHelpWrapper::GetWindow();
    CDialogWidget::SetShownHook([&](CDialogWidget& w) {
        shown = true;
        w.activateWindow();
        auto* grid = w.findChild<CDialogGridWidget*>();
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->rowCount() > 0 && !grid->isRowHidden(0), false) << "the unit row shows";
        QTest::mouseClick(w.findChild<QPushButton*>(QString::number(CDlgNetConfig::kAddButton)), Qt::LeftButton);
        ASSERT_EQ(grid->rowCount(), 2);
        TypeInto(w, 2, 1, "bob");
        // The folder lacks both user files: both copies are agreed to.
        ui.answers = {plat::IdYes, plat::IdYes};
        TypeInto(w, 2, 2, QString::fromStdString(bob));
        EXPECT_EQ(Cell(w, 2, 2).toStdString(), bob + "/");
        EXPECT_TRUE(plat::FileExists(bob + "/default.kuc"));
        EXPECT_TRUE(plat::FileExists(bob + "/default.kup"));
        // Each row has its buttons.
        EXPECT_NE(w.findChild<QPushButton*>("CellButton2_3"), nullptr);
        EXPECT_NE(w.findChild<QPushButton*>("CellButton2_4"), nullptr);
        // The same name again is refused on the second row.
        QTest::mouseClick(w.findChild<QPushButton*>(QString::number(CDlgNetConfig::kAddButton)), Qt::LeftButton);
        const size_t before = ui.messages.size();
        TypeInto(w, 3, 1, "BOB");
        refusedName = Cell(w, 3, 1);
        ASSERT_EQ(ui.messages.size(), before + 1);
        EXPECT_NE(ui.messages.back().text.find("The login name \"BOB\" already exist"), std::string::npos);
        QDir().mkpath(DRUX_BINARY_DIR "/screenshots");
        const QImage shot = w.grab().toImage();
        shot.save(DRUX_BINARY_DIR "/screenshots/network_use_dialog.png");
        EXPECT_LE(w.width(), 1280);
        EXPECT_LE(w.height(), 800);
        // F1 opens the dialog's help page.
        QTest::keyClick(&w, Qt::Key_F1);
        QApplication::processEvents();
        EXPECT_EQ(help.pages.size(), 1u);
        if (!help.pages.empty()) EXPECT_NE(help.pages.back().find("/help/configure_for_network_use.htm"), std::string::npos);
        QTest::mouseClick(w.findChild<QPushButton*>("1"), Qt::LeftButton);
    });
    HtmlHelpWrapper::SetWindow(&help);
    window_->OnCommand(33131);  // File > Config for Network Use
    HtmlHelpWrapper::SetWindow(previousHelp);
    CDialogWidget::SetShownHook(nullptr);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(refusedName.isEmpty()) << refusedName.toStdString();
    ASSERT_TRUE(plat::FileExists(program_ + "default.knc"));

    // The next run reads the table the dialog wrote.
    CNetConfig::Reset();
    CNetConfig::Clear();
    EXPECT_EQ(CNetConfig::Load(), 2);
    ASSERT_EQ(CNetConfig::GetCount(), 1);
    std::string user, place;
    CNetConfig::GetEntry(0, user, place);
    EXPECT_EQ(user, "BOB");
    EXPECT_EQ(place, bob + "/");
    EXPECT_EQ(CNetConfig::GetFolderOf("Bob"), bob + "/");
}

TEST_F(NetConfigPath, AReadOnlyProgramFolderKeepsTheDialogClosed) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(plat::SetReadOnly(program_, true));
    bool shown = false;
    CDialogWidget::SetShownHook([&](CDialogWidget& w) {
        shown = true;
        QTest::mouseClick(w.findChild<QPushButton*>("1"), Qt::LeftButton);
    });
    plat::DefaultHeadlessUi().Reset();
    window_->OnCommand(33131);
    CDialogWidget::SetShownHook(nullptr);
    EXPECT_FALSE(shown);
    EXPECT_NE(plat::DefaultHeadlessUi().LastMessage().find("readonly"), std::string::npos)
        << plat::DefaultHeadlessUi().LastMessage();
}

}  // namespace netconfigpath_test
