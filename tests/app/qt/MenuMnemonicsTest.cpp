// The keyboard letters of the main window's menus: within one menu (the
// menu bar itself included) no two items answer the same Alt letter, so
// that Alt+R then C reaches one command. Walked with no document open and
// with a frame made through File > New > Frame, every menu and sub-menu.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/app/qt/WindowSession.h"

namespace menumnemonics_test {

// The letter after the single '&' of a menu text (an "&&" is a plain
// ampersand), lower case; 0 when the text has none.
QChar MnemonicOf(const QString& text) {
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return QChar();
}

TEST(MenuMnemonic, TheLetterAfterTheAmpersand) {
    struct Case {
        const char* text;
        QChar letter;
    };
    const std::vector<Case> cases = {
        {"&Calculate", 'c'},  {"Create &Report", 'r'}, {"Print Pre&view", 'v'}, {"Save && &Close", 'c'},
        {"R&&D", QChar()},    {"Plain", QChar()},      {"Close Al&l", 'l'},     {"Trailing&", QChar()},
    };
    for (const Case& c : cases) EXPECT_EQ(MnemonicOf(c.text), c.letter) << c.text;
}

class MenuMnemonics : public WindowSession {
protected:
    // Every clash of a menu and of its sub-menus: "menu: letter: item, item".
    static void FindClashes(const QString& path, const QList<QAction*>& actions, std::vector<std::string>& clashes) {
        std::map<QChar, QStringList> byLetter;
        for (QAction* a : actions) {
            if (a->isSeparator()) continue;
            const QChar letter = MnemonicOf(a->text());
            if (!letter.isNull()) byLetter[letter] << a->text();
            if (QMenu* sub = a->menu()) FindClashes(path + " > " + a->text(), sub->actions(), clashes);
        }
        for (const auto& [letter, items] : byLetter)
            if (items.size() > 1)
                clashes.push_back((path + ": " + letter + ": " + items.join(", ")).toStdString());
    }
    std::vector<std::string> Clashes() {
        std::vector<std::string> clashes;
        FindClashes("menu bar", window_->menuBar()->actions(), clashes);
        return clashes;
    }
    int MenuCount() {
        int n = 0;
        for (QAction* a : window_->menuBar()->actions())
            if (a->menu()) ++n;
        return n;
    }
};

TEST_F(MenuMnemonics, NoTwoItemsOfAMenuShareALetter) {
    ASSERT_TRUE(Start());
    ASSERT_GT(MenuCount(), 3);
    EXPECT_EQ(Clashes(), std::vector<std::string>{});
    NewThreeSpanFrame();
    ASSERT_NE(Frame(), nullptr);
    // The menus as a user opens them (their items are brought up to date
    // as they open).
    for (QAction* a : window_->menuBar()->actions())
        if (QMenu* m = a->menu()) emit m->aboutToShow();
    EXPECT_EQ(Clashes(), std::vector<std::string>{});
}

// Report > Calculate and Report > Create Report are reached by letters of
// their own.
TEST_F(MenuMnemonics, CalculateAndCreateReportHaveLettersOfTheirOwn) {
    ASSERT_TRUE(Start());
    QMenu* report = window_->menuBar()->findChild<QMenu*>("Popup76366");
    ASSERT_NE(report, nullptr);
    QChar calculate, create;
    for (QAction* a : report->actions()) {
        if (a->data().toInt() == 33062) calculate = MnemonicOf(a->text());
        if (a->data().toInt() == 33139) create = MnemonicOf(a->text());
    }
    EXPECT_FALSE(calculate.isNull());
    EXPECT_FALSE(create.isNull());
    EXPECT_NE(calculate, create);
}

}  // namespace menumnemonics_test
