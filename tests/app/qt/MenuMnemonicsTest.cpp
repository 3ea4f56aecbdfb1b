// The main window's menus and tool bars. The keyboard letters: within one
// menu (the menu bar itself included) no two items answer the same Alt
// letter, so that Alt+R then C reaches one command. Walked with no
// document open and with a frame made through File > New > Frame, every
// menu and sub-menu. And every command of the menus and tool bars with a
// frame open, a calculated frame, a cross section and a column, and every
// item of the right-click menus of their trees, pages and report windows:
// each one acts or is disabled with a tooltip saying why.
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDockWidget>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTimer>
#include <QPointer>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/HtmlHelp.h"
#include "app/Projects.h"
#include "app/UndoList.h"
#include "app/qt/PanelTree.h"
#include "defaults/qt/DefaultsDialogsQt.h"
#include "foundation/UnitFormat.h"
#include "output/OutputTreeDoc.h"
#include "ui/tree/TreeDoc.h"
#include "document/GridDataItemList.h"
#include "document/frame/FrameDoc.h"
#include "platform/Archive.h"
#include "reports/qt/ReportViews.h"
#include "graphics/PrintJob.h"
#include "graphics/qt/PrintViewWidget.h"
#include "grid/qt/GridWidget.h"
#include "tests/app/qt/WindowSession.h"
#include "ui/qt/ChildFrames.h"
#include "ui/qt/DialogWidget.h"
#include "ui/qt/Tree.h"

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

// Whether a disabled item's tool tip says why: a tip of its own, not the
// item's text, which an item without a tip of its own shows (without its
// '&' and its "...").
bool TipSaysWhy(const QAction* a) {
    QString text = a->text();
    text.remove('&');
    if (text.endsWith("...")) text.chop(3);
    const QString tip = a->toolTip();
    return !tip.isEmpty() && tip.trimmed() != text.trimmed();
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

// Every item of every menu and sub-menu has a letter (Alt+V then U opens
// User Preference, Alt+F then L prints files), with no document open and
// with a frame open.
TEST_F(MenuMnemonics, EveryItemOfEveryMenuHasALetter) {
    std::function<void(const QString&, QMenu*, std::vector<std::string>&)> without =
        [&](const QString& path, QMenu* m, std::vector<std::string>& out) {
            emit m->aboutToShow();
            for (QAction* a : m->actions()) {
                if (a->isSeparator()) continue;
                if (MnemonicOf(a->text()).isNull()) out.push_back((path + " > " + a->text()).toStdString());
                if (QMenu* sub = a->menu()) without(path + " > " + a->text(), sub, out);
            }
        };
    auto lettersMissing = [&] {
        std::vector<std::string> out;
        for (QAction* a : window_->menuBar()->actions()) {
            if (MnemonicOf(a->text()).isNull()) out.push_back(a->text().toStdString());
            if (QMenu* m = a->menu()) without(a->text(), m, out);
        }
        return out;
    };
    ASSERT_TRUE(Start());
    EXPECT_EQ(lettersMissing(), std::vector<std::string>{});
    NewThreeSpanFrame();
    ASSERT_NE(Frame(), nullptr);
    EXPECT_EQ(lettersMissing(), std::vector<std::string>{});
    EXPECT_EQ(Clashes(), std::vector<std::string>{});
    // The letters the keyboard user reaches for.
    const struct {
        const char* menu;
        int command;
        char letter;
    } cases[] = {{"Popup70230", 57607, 'p'}, {"Popup70230", 57609, 'v'}, {"Popup70230", 57608, 'i'},
                 {"Popup70230", 33695, 'f'}, {"Popup70230", 1140, 'l'},  {"Popup70245", 33714, 'w'},
                 {"Popup70245", 32940, 'u'}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        QMenu* m = window_->menuBar()->findChild<QMenu*>(c.menu);
        ASSERT_NE(m, nullptr);
        QChar letter;
        for (QAction* a : m->actions())
            if (a->data().toInt() == c.command) letter = MnemonicOf(a->text());
        EXPECT_EQ(letter, QChar(c.letter));
    }
}

// Report > Calculate, Create Report, Select All Text and Select All
// Graphics are reached by letters of their own: Alt+R then T ticks the
// text reports, Alt+R then G the graphics.
TEST_F(MenuMnemonics, TheReportCommandsHaveLettersOfTheirOwn) {
    ASSERT_TRUE(Start());
    QMenu* report = window_->menuBar()->findChild<QMenu*>("Popup76366");
    ASSERT_NE(report, nullptr);
    const struct {
        int command;
        char letter;  // 0: any letter of its own
    } cases[] = {{33062, 0}, {33139, 0}, {33145, 't'}, {33148, 'g'}};
    std::set<QChar> letters;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        QChar letter;
        for (QAction* a : report->actions())
            if (a->data().toInt() == c.command) letter = MnemonicOf(a->text());
        ASSERT_FALSE(letter.isNull());
        if (c.letter) EXPECT_EQ(letter, QChar(c.letter));
        EXPECT_TRUE(letters.insert(letter).second) << "a letter another item answers";
    }
}

// What the user can see of the program, to tell whether a command did
// anything: the documents and their changes, the windows, docked panels,
// bars and their check marks, the messages, dialogs, help pages and print
// jobs, and the clipboard.
struct SeenState {
    std::vector<const void*> documents;
    std::vector<int> modified;
    std::string undoText, redoText;
    std::vector<std::string> frames;  // title, geometry, state
    const void* activeFrame = nullptr;
    std::vector<int> panels;          // visibility of docks, bars, status bar
    std::vector<int> checks;
    std::set<const QWidget*> topLevels;
    size_t messages = 0;
    size_t messageLines = 0;
    QString clipboard, headlessClipboard, title;
    std::vector<int> reportTicks;  // the output tree's check boxes
    std::vector<int> userUnits;    // the user-defined unit format
    QString statusText;            // what the status bar says now
    std::vector<uint8_t> marks;    // the documents' marked (highlighted) cells

    bool operator==(const SeenState& o) const {
        return documents == o.documents && modified == o.modified && undoText == o.undoText &&
               redoText == o.redoText && frames == o.frames && activeFrame == o.activeFrame &&
               panels == o.panels && checks == o.checks && topLevels == o.topLevels && messages == o.messages &&
               messageLines == o.messageLines && clipboard == o.clipboard &&
               headlessClipboard == o.headlessClipboard && title == o.title && reportTicks == o.reportTicks &&
               userUnits == o.userUnits && statusText == o.statusText && marks == o.marks;
    }
};

class CommandWalk : public WindowSession {
protected:
    struct HelpShown : HelpWindowPort {
        int pages = 0;
        bool ShowHelpPage(const std::string&, const std::string&) override {
            ++pages;
            return true;
        }
    };
    struct PrintCounted : PrintPort {
        int jobs = 0;
        bool PrintView(PrintViewState&, PrintMode, const std::string&) override {
            ++jobs;
            return true;
        }
    };

    SeenState See() {
        SeenState s;
        CMainFrame* mf = GetMainFrame();
        for (int kind : {229, 230, 952, 232, 259}) {
            CDruxDoc* d = mf->GetCurrentDoc(kind);
            s.documents.push_back(d);
            s.modified.push_back(d && d->IsModified());
            if (CGridDataItemList* items = d ? (d->GetItemList() ? d->GetItemList() : d->GetDataItemList()) : nullptr) {
                Archive a(Archive::store);
                items->SerializeHighlights(a);
                const std::vector<uint8_t> bytes = a.TakeBytes();
                s.marks.insert(s.marks.end(), bytes.begin(), bytes.end());
            }
        }
        UndoCommandState undo, redo;
        mf->OnUpdateUndo(undo);
        mf->OnUpdateRedo(redo);
        s.undoText = undo.text;
        s.redoText = redo.text;
        for (QMdiSubWindow* w : window_->MdiArea()->subWindowList())
            s.frames.push_back(w->windowTitle().toStdString() + " " + std::to_string(w->geometry().x()) + "," +
                               std::to_string(w->geometry().y()) + "," + std::to_string(w->geometry().width()) +
                               "x" + std::to_string(w->geometry().height()) + " " +
                               std::to_string(static_cast<int>(w->windowState())) + (w->isVisible() ? "v" : "h"));
        s.activeFrame = window_->MdiArea()->activeSubWindow();
        for (QDockWidget* d : window_->findChildren<QDockWidget*>()) s.panels.push_back(d->isVisible());
        for (QToolBar* b : window_->findChildren<QToolBar*>()) s.panels.push_back(b->isVisible());
        s.panels.push_back(window_->statusBar()->isVisible());
        s.panels.push_back(static_cast<int>(window_->windowState()));
        for (QAction* a : window_->findChildren<QAction*>())
            if (a->isCheckable()) s.checks.push_back(a->isChecked());
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != window_.get()) s.topLevels.insert(w);
        s.messages = plat::DefaultHeadlessUi().messages.size();
        s.messageLines = window_->GetMessageLines().size();
        s.clipboard = QApplication::clipboard()->text();
        s.headlessClipboard = QString::fromStdString(plat::DefaultHeadlessUi().clipboard);
        s.title = window_->windowTitle();
        s.statusText = window_->statusBar()->currentMessage();
        // The output tree in use: the frame's, or the current cross
        // section's or column's.
        CMainFrame* main = GetMainFrame();
        CDruxDoc* current = main->GetCurrentDoc(main->GetCurrentDocType());
        if (CFrameDoc* frame = Frame(); frame && (!current || main->GetCurrentDocType() == 229)) current = frame;
        if (current)
            if (CTreeDoc* tree = current->GetOutputTreeDoc())
                for (int k = 0; k < tree->GetCount(); ++k) s.reportTicks.push_back(tree->GetNodeState(k));
        const CUserDefinedFormat* user = CUserDefinedFormat::GetUserDefinedFormat();
        s.userUnits = {user->GetLengthUnit(), user->GetForceUnit(), user->GetMomentUnit()};
        return s;
    }

    // Every command of the menus (their sub-menus too) and of the tool
    // bars, once each, with a place it is reached from.
    std::map<int, std::string> Commands() {
        std::map<int, std::string> out;
        std::function<void(const QString&, const QList<QAction*>&)> walk = [&](const QString& path,
                                                                               const QList<QAction*>& actions) {
            for (QAction* a : actions) {
                if (a->isSeparator()) continue;
                if (QMenu* sub = a->menu()) {
                    if (sub->objectName() == "RecentFileMenu") continue;  // the files of the list
                    walk(path + " > " + a->text(), sub->actions());
                    continue;
                }
                const int id = a->data().toInt();
                if (id <= 0) continue;
                if (id >= projects::kFirstFileId && id <= projects::kLastFileId) continue;  // a project's files
                out.emplace(id, (path + " > " + a->text()).toStdString());
            }
        };
        for (QAction* a : window_->menuBar()->actions())
            if (QMenu* m = a->menu()) walk(m->title(), m->actions());
        for (QToolBar* bar : window_->findChildren<QToolBar*>()) walk("tool bar " + bar->objectName(), bar->actions());
        return out;
    }

    // A new frame through File > New > Frame, as the session makes it.
    void NewFrameAgain() {
        CDialogWidget::SetShownHook([&](CDialogWidget& w) {
            w.activateWindow();
            TypeFlatPlate(w, false);
            Type(w, CNewFrameDialog::kSpans, "3");
            QTest::mouseClick(w.findChild<QPushButton*>("1"), Qt::LeftButton);
            if (w.isVisible()) QTest::mouseClick(w.findChild<QPushButton*>("2"), Qt::LeftButton);
        });
        window_->OnCommand(12771);
        CDialogWidget::SetShownHook(nullptr);
    }
    // A second page beside the first, so that arranging the windows has
    // something to arrange.
    void OpenSecondPage() {
        if (CFrameDoc* frame = Frame()) TheApp().OpenViewFrame(229, 1, frame);
        QApplication::processEvents();
    }
    // Every command of the menus and tool bars, as the menus show it, with
    // the document `restore` makes again whenever a command closed it (it
    // returns whether the document is there): an enabled one, given, shows
    // a dialog, a help page, a print job or a message, or changes a
    // document, a window, a panel, a check mark, the clipboard, the report
    // ticks or a kept setting; a disabled one says why in its tooltip (a
    // tip other than the command's own). File > Exit ends the program and
    // is only seen enabled.
    void WalkEveryCommand(const std::function<bool()>& restore) {
        // The folder and file choosers of the program.
        QtDefaultsDialogs choosers(window_.get());
        defdlg::SetDialogs(&choosers);
        defdoc::SetFolderBrowser(&choosers);
        // The user-defined unit format other than the one in use, so that
        // saving the one in use as it shows.
        CUnitFormatProvider::SetUserDefinedFormat(CUnitFormatProvider::GetFormatInUse()->GetLengthUnit() ==
                                                          CImperialFormat::GetInstance()->GetLengthUnit()
                                                      ? static_cast<const CUnitFormat*>(CSIFormat::GetInstance())
                                                      : CImperialFormat::GetInstance());
        HelpShown help;
        HelpWindowPort* helpBefore = HtmlHelpWrapper::GetWindow();
        HtmlHelpWrapper::SetWindow(&help);
        PrintCounted printing;
        SetPrintPort(&printing);
        // A dialog the command opens is counted and cancelled; so is any
        // other modal window (a file dialog, a message box of the window
        // side).
        int dialogs = 0;
        QTimer closer;
        closer.setInterval(20);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ++dialogs;
                if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
                else modal->close();
            }
        });
        closer.start();

        const std::map<int, std::string> commands = Commands();
        ASSERT_GT(commands.size(), 40u);
        std::vector<std::string> idle, unexplained;
        int acted = 0, disabled = 0;
        for (const auto& command : commands) {
            const int id = command.first;
            const std::string& where = command.second;
            SCOPED_TRACE(where);
            ASSERT_TRUE(restore()) << where;
            // The active page maximised: arranging the windows changes that.
            if (QMdiSubWindow* active = window_->MdiArea()->activeSubWindow()) active->showMaximized();
            window_->UpdateEditMenu();
            QApplication::processEvents();
            QAction* a = window_->CommandAction(id);
            ASSERT_NE(a, nullptr) << id;
            if (!a->isEnabled()) {
                ++disabled;
                const QVariant tip = a->property("druxTip");
                if (!TipSaysWhy(a) || (tip.isValid() && a->toolTip() == tip.toString()))
                    unexplained.push_back(std::to_string(id) + " " + where + " (tip \"" + a->toolTip().toStdString() +
                                          "\")");
                continue;
            }
            if (id == 57665) continue;  // File > Exit, seen enabled
            const SeenState before = See();
            const int dialogsBefore = dialogs, pagesBefore = help.pages, jobsBefore = printing.jobs;
            CDialogWidget::SetShownHook([&](CDialogWidget& w) {
                ++dialogs;
                static_cast<QDialog&>(w).reject();
            });
            a->trigger();
            QApplication::processEvents();
            CDialogWidget::SetShownHook(nullptr);
            const SeenState after = See();
            if (dialogs != dialogsBefore || help.pages != pagesBefore || printing.jobs != jobsBefore ||
                !(after == before))
                ++acted;
            else
                idle.push_back(std::to_string(id) + " " + where);
            // Windows the command left open are closed before the next one.
            for (const QWidget* w : after.topLevels)
                if (!before.topLevels.count(w)) const_cast<QWidget*>(w)->close();
            QApplication::processEvents();
        }
        closer.stop();
        defdlg::SetDialogs(nullptr);
        defdoc::SetFolderBrowser(nullptr);
        CUnitFormatProvider::SetUserDefinedFormat(CUnitFormatProvider::GetFormatInUse());
        SetPrintPort(nullptr);
        HtmlHelpWrapper::SetWindow(helpBefore);
        EXPECT_EQ(idle, std::vector<std::string>{}) << "enabled commands that did nothing";
        EXPECT_EQ(unexplained, std::vector<std::string>{}) << "disabled commands that do not say why";
        EXPECT_GT(acted, 0);
        EXPECT_GT(disabled, 0);
    }

    // The right-click menus of the window as it is: the trees of the frame
    // panel, and every view of the active window (its grids, charts and
    // report pages). Each menu is opened once per item: an enabled item,
    // chosen, acts as WalkEveryCommand counts it; a disabled one says why in
    // its tooltip. `restore` brings the document and the window back.
    void WalkEveryRightClickMenu(const std::function<bool()>& restore, const std::string& what) {
        HelpShown help;
        HelpWindowPort* helpBefore = HtmlHelpWrapper::GetWindow();
        HtmlHelpWrapper::SetWindow(&help);
        PrintCounted printing;
        SetPrintPort(&printing);
        int dialogs = 0;
        // The menu that opens: its items read, then the one asked for
        // chosen as a user does (highlighted, Return), or the menu closed.
        int choose = -1;
        std::vector<std::pair<std::string, std::string>> items;  // text, tooltip when disabled
        std::vector<bool> enabled;
        auto answerMenu = [&](QMenu& menu) -> QAction* {
            items.clear();
            enabled.clear();
            QAction* chosen = nullptr;
            int k = 0;
            for (QAction* a : menu.actions()) {
                if (a->isSeparator() || a->menu()) continue;
                items.push_back({a->text().toStdString(),
                                 a->isEnabled() || !TipSaysWhy(a) ? std::string() : a->toolTip().toStdString()});
                enabled.push_back(a->isEnabled());
                if (k++ == choose && a->isEnabled()) chosen = a;
            }
            return chosen;
        };
        bool choosing = false;
        QTimer closer;
        closer.setInterval(20);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                if (choosing) return;
                QAction* chosen = answerMenu(*menu);
                if (chosen) {
                    // Chosen after this timer's turn, so that a dialog the
                    // item opens is closed by the timer's next turn.
                    QPointer<QMenu> open(menu);
                    choosing = true;
                    QTimer::singleShot(0, menu, [open, chosen, &choosing] {
                        if (!open) return;
                        open->setActiveAction(chosen);
                        QTest::keyClick(open, Qt::Key_Return);
                        choosing = false;
                    });
                } else {
                    menu->close();
                }
                return;
            }
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ++dialogs;
                if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
                else modal->close();
            }
        });
        closer.start();
        CGridViewWidget::SetMenuHook([&](QMenu& menu) { return answerMenu(menu); });
        QtDialogPort::SetMenuHook([&](QMenu& menu) { return answerMenu(menu); });

        // The places a right click opens a menu: named so that the same
        // place is found again after a command rebuilt the window.
        // A grid is right-clicked on a cell as a user does; any other place
        // gets the context menu event in the widget under the point.
        // A tree is right-clicked on its first item with its tab in front.
        std::map<QWidget*, CGridViewWidget*> gridViewports;
        std::map<QWidget*, std::pair<int, int>> treeTabs;  // panel, tab
        std::map<QWidget*, QMdiSubWindow*> subWindows;
        auto targets = [&]() {
            gridViewports.clear();
            treeTabs.clear();
            std::vector<std::pair<std::string, QWidget*>> out;
            for (int panel : {0, 1})
                for (int tab : {0, 1, 2})
                    if (Tree* t = window_->PanelTreeAt(panel, tab); t && t->GetItemCount() > 0) {
                        out.push_back({"tree " + std::to_string(panel) + "." + std::to_string(tab), t->viewport()});
                        treeTabs[t->viewport()] = {panel, tab};
                    }
            subWindows.clear();
            int n = 0;
            for (QMdiSubWindow* sub : window_->MdiArea()->subWindowList(QMdiArea::CreationOrder))
                if (auto* frame = dynamic_cast<CBaseChildFrame*>(sub)) {
                    for (CViewWidget* v : frame->CollectViews()) {
                        const std::string name = sub->windowTitle().toStdString() + " " +
                                                 std::string(v->metaObject()->className()) + " " +
                                                 std::to_string(n++);
                        subWindows[v] = sub;
                        if (auto* g = qobject_cast<CGridViewWidget*>(v)) subWindows[g->Table()->viewport()] = sub;
                        if (auto* g = qobject_cast<CGridViewWidget*>(v)) {
                            out.push_back({name, g->Table()->viewport()});
                            gridViewports[g->Table()->viewport()] = g;
                        } else {
                            out.push_back({name, v});
                        }
                    }
                }
            return out;
        };
        auto rightClick = [&](QWidget* target) {
            // The window of a view comes to the front first, as a user's
            // click brings it.
            if (auto sub = subWindows.find(target); sub != subWindows.end()) {
                window_->MdiArea()->setActiveSubWindow(sub->second);
                QApplication::processEvents();
                if (!target->isVisible()) return;  // a view the window does not show now
            }
            QPoint at(target->width() / 2, target->height() / 3);
            if (auto g = gridViewports.find(target); g != gridViewports.end()) {
                // The first body cell.
                CGridViewWidget* grid = g->second;
                at = grid->Table()->visualRect(
                                      grid->BodyIndex(grid->View().GetHeaderRowCount(), grid->View().GetHeaderColCount()))
                         .center();
                QTest::mouseClick(target, Qt::RightButton, {}, at);
            } else if (auto t = treeTabs.find(target); t != treeTabs.end()) {
                window_->ActivatePanelTab(t->second.first, t->second.second);
                QApplication::processEvents();
                Tree* tree = window_->PanelTreeAt(t->second.first, t->second.second);
                if (QTreeWidgetItem* item = tree->GetControlItem(0)) at = tree->visualItemRect(item).center();
                QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
                QApplication::sendEvent(target, &event);
            } else {
                if (QWidget* under = target->childAt(at)) {
                    at = under->mapFrom(target, at);
                    target = under;
                }
                QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
                QApplication::sendEvent(target, &event);
            }
            for (int i = 0; i < 50 && QApplication::activePopupWidget(); ++i) QTest::qWait(20);
            QApplication::processEvents();
        };

        std::vector<std::string> idle, unexplained;
        int acted = 0, menus = 0;
        ASSERT_TRUE(restore());
        const auto places = targets();
        for (const auto& [name, unused] : places) {
            (void)unused;
            for (int item = 0;; ++item) {
                ASSERT_TRUE(restore()) << what << " " << name;
                QWidget* target = nullptr;
                for (const auto& [n, w] : targets())
                    if (n == name) target = w;
                if (!target) break;
                // The items of the menu, read without choosing any.
                choose = -1;
                items.clear();
                rightClick(target);
                if (items.empty()) break;
                if (item == 0) ++menus;
                if (item >= static_cast<int>(items.size())) break;
                const std::string where = what + ", " + name + " > " + items[item].first;
                if (!enabled[item]) {
                    if (items[item].second.empty()) unexplained.push_back(where);
                    continue;
                }
                // A clipboard that no copy leaves as it is.
                QApplication::clipboard()->setText("\x01");
                plat::DefaultHeadlessUi().clipboard = "\x01";
                const SeenState before = See();
                const int dialogsBefore = dialogs, pagesBefore = help.pages, jobsBefore = printing.jobs;
                CDialogWidget::SetShownHook([&](CDialogWidget& w) {
                    ++dialogs;
                    static_cast<QDialog&>(w).reject();
                });
                choose = item;
                rightClick(target);
                choose = -1;
                QApplication::processEvents();
                CDialogWidget::SetShownHook(nullptr);
                const SeenState after = See();
                if (dialogs != dialogsBefore || help.pages != pagesBefore || printing.jobs != jobsBefore ||
                    !(after == before))
                    ++acted;
                else
                    idle.push_back(where);
                for (const QWidget* w : after.topLevels)
                    if (!before.topLevels.count(w)) const_cast<QWidget*>(w)->close();
                QApplication::processEvents();
            }
        }
        closer.stop();
        CGridViewWidget::SetMenuHook(nullptr);
        QtDialogPort::SetMenuHook(nullptr);
        SetPrintPort(nullptr);
        HtmlHelpWrapper::SetWindow(helpBefore);
        EXPECT_GT(menus, 0) << what;
        EXPECT_GT(acted, 0) << what;
        EXPECT_EQ(idle, std::vector<std::string>{}) << "right-click items that did nothing";
        EXPECT_EQ(unexplained, std::vector<std::string>{}) << "disabled right-click items that do not say why";
    }

    // The document of the kind, made again by its File > New command when a
    // command closed it.
    bool Restore(int kind, int newCommand) {
        if (!GetMainFrame()->GetCurrentDoc(kind)) {
            // The document open goes without asking to be saved.
            for (int open : {229, 230, 952})
                if (CDruxDoc* d = GetMainFrame()->GetCurrentDoc(open)) d->SetModifiedFlag(false);
            CDialogWidget::SetShownHook([](CDialogWidget& w) {
                QTest::mouseClick(w.findChild<QPushButton*>("1"), Qt::LeftButton);
                if (w.isVisible()) QTest::mouseClick(w.findChild<QPushButton*>("2"), Qt::LeftButton);
            });
            window_->OnCommand(newCommand);
            CDialogWidget::SetShownHook(nullptr);
            QApplication::processEvents();
        }
        return GetMainFrame()->GetCurrentDoc(kind) != nullptr;
    }
    // The cross section or column with its drawing (view 42) open beside
    // its general page.
    bool RestoreWithDrawing(int kind, int newCommand) {
        if (!Restore(kind, newCommand)) return false;
        if (!GetMainFrame()->GetChildFrame(42)) {
            TheApp().OpenViewFrame(kind, 42, GetMainFrame()->GetCurrentDoc(kind));
            QApplication::processEvents();
        }
        return GetMainFrame()->GetChildFrame(42) != nullptr;
    }
    // The calculated frame with a report window of each of the first two
    // kinds the output tree opens (a click on a node of each).
    bool RestoreCalculatedFrameWithReports() {
        if (!RestoreCalculatedFrame()) return false;
        if (!window_->findChildren<CGraphicReportView*>().isEmpty()) return true;
        auto* tree = window_->findChild<PanelTree*>("OutputTree");
        if (!tree || !Frame()->GetOutputTreeDoc()) return false;
        tree->Show(Frame()->GetOutputTreeDoc());
        CTreeDoc* model = tree->GetTreeDoc();
        std::set<int> kinds;
        for (int i = 0; i < model->GetCount() && kinds.size() < 2; ++i) {
            const int viewId = report_views::ViewIdForNode(model, i);
            if (viewId >= 0 && kinds.insert(viewId).second) {
                tree->OnItemSelected(i);
                QApplication::processEvents();
            }
        }
        return !window_->findChildren<CGraphicReportView*>().isEmpty();
    }
    // The calculated frame: made again and calculated whenever a command
    // closed it or left its results stale.
    bool RestoreCalculatedFrame() {
        if (!Frame()) {
            for (int open : {230, 952})
                if (CDruxDoc* d = GetMainFrame()->GetCurrentDoc(open)) d->SetModifiedFlag(false);
            NewFrameAgain();
        }
        if (!Frame()) return false;
        if (window_->MdiArea()->subWindowList().size() < 2) OpenSecondPage();
        if (!Frame()->IsResultsValid()) ClickCalculate();
        return Frame()->IsResultsValid();
    }
};

// A three-span frame made through File > New > Frame with a second page
// open: every command of the menus and tool bars acts or says why it
// cannot.
TEST_F(CommandWalk, EveryMenuCommandAndButtonActsOrSaysWhyItCannot) {
    NewThreeSpanFrame();
    ASSERT_NE(Frame(), nullptr);
    OpenSecondPage();
    WalkEveryCommand([&] {
        if (!Frame()) NewFrameAgain();
        if (Frame() && window_->MdiArea()->subWindowList().size() < 2) OpenSecondPage();
        return Frame() != nullptr;
    });
}

// The same frame calculated (its output tree full, the report commands
// live), a cross section (File > New > Cross Section) and a column (File >
// New > Column): every command of the menus and tool bars acts or says why
// it cannot.
TEST_F(CommandWalk, OnACalculatedFrameACrossSectionAndAColumnEveryCommandActsOrSaysWhy) {
    NewThreeSpanFrame();
    ASSERT_TRUE(RestoreCalculatedFrame());
    {
        SCOPED_TRACE("a calculated frame");
        WalkEveryCommand([&] { return RestoreCalculatedFrame(); });
    }
    {
        SCOPED_TRACE("a cross section");
        ASSERT_TRUE(Restore(230, 12772));
        WalkEveryCommand([&] { return Restore(230, 12772); });
    }
    {
        SCOPED_TRACE("a column");
        ASSERT_TRUE(Restore(952, 12773));
        WalkEveryCommand([&] { return Restore(952, 12773); });
    }
}

// Ctrl+P is File > Print: the menu item shows it, and pressed in a report
// window of the calculated frame it prints that report.
TEST_F(CommandWalk, CtrlPInAReportWindowPrintsTheReport) {
    NewThreeSpanFrame();
    ASSERT_TRUE(RestoreCalculatedFrame());
    QMenu* file = window_->menuBar()->findChild<QMenu*>("Popup70230");
    ASSERT_NE(file, nullptr);
    QAction* print = nullptr;
    for (QAction* a : file->actions())
        if (a->data().toInt() == 57607) print = a;
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->shortcut(), QKeySequence("Ctrl+P"));

    auto* tree = window_->findChild<PanelTree*>("OutputTree");
    ASSERT_NE(tree, nullptr);
    tree->Show(Frame()->GetOutputTreeDoc());
    tree->OnItemSelected(Frame()->GetOutputTreeDoc()->FindItemByLabel(21890));  // Load Graphics
    QApplication::processEvents();
    auto* view = dynamic_cast<CGraphicReportView*>(static_cast<CViewWidget*>(GetMainFrame()->FindView(154, 229, -1)));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->HasReport());
    PrintCounted printing;
    SetPrintPort(&printing);
    if (QApplication::activeWindow() != window_.get()) QApplication::setActiveWindow(window_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    view->PrintView().setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    window_->UpdateEditMenu();
    QTest::keyClick(&view->PrintView(), Qt::Key_P, Qt::ControlModifier);
    QApplication::processEvents();
    SetPrintPort(nullptr);
    EXPECT_EQ(printing.jobs, 1);
}

// The right-click menus of a calculated frame (the frame panel's trees,
// the pages' grids and charts, two report windows), of a cross section and
// of a column (their panel's trees, general page and drawing): every item
// acts or says why it cannot.
TEST_F(CommandWalk, EveryRightClickMenuItemActsOrSaysWhyItCannot) {
    NewThreeSpanFrame();
    ASSERT_TRUE(RestoreCalculatedFrame());
    ASSERT_TRUE(RestoreCalculatedFrameWithReports());
    WalkEveryRightClickMenu([&] { return RestoreCalculatedFrameWithReports(); }, "calculated frame");
    ASSERT_TRUE(RestoreWithDrawing(230, 12772));
    WalkEveryRightClickMenu([&] { return RestoreWithDrawing(230, 12772); }, "cross section");
    ASSERT_TRUE(RestoreWithDrawing(952, 12773));
    WalkEveryRightClickMenu([&] { return RestoreWithDrawing(952, 12773); }, "column");
}

// A disabled menu item says why in the status bar as well as in its tool
// tip, as the pointer comes over it, and the pointer off the items leaves
// the status bar idle: the window's Edit menu of a new frame (Undo and
// Redo with no step to take) and a report window's right-click menu of a
// calculated frame, opened as a user's right click opens it.
TEST_F(CommandWalk, ADisabledMenuItemUnderThePointerSaysWhyInTheStatusBar) {
    NewThreeSpanFrame();
    ASSERT_TRUE(RestoreCalculatedFrameWithReports());
    GetMainFrame()->GetUndoList()->Clear();
    window_->UpdateEditMenu();
    const std::string idle = "For Help, press F1";
    // What the status bar shows: a message over its panes, or else the
    // first pane's text.
    auto shown = [&] {
        const QString message = window_->statusBar()->currentMessage();
        return (message.isEmpty() ? window_->findChild<QLabel*>("Pane0")->text() : message).toStdString();
    };
    // What it shows with the pointer moved to a point of the menu.
    auto pointAt = [&](QMenu* menu, QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, menu->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(menu, &move);
        QApplication::processEvents();
        return shown();
    };

    QAction* undo = window_->CommandAction(1223);
    QAction* redo = window_->CommandAction(1224);
    QMenu* edit = nullptr;
    for (QAction* a : window_->menuBar()->actions())
        if (a->menu() && a->menu()->actions().contains(undo)) edit = a->menu();
    ASSERT_NE(edit, nullptr);
    edit->popup(window_->mapToGlobal(QPoint(40, 40)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(edit));
    ASSERT_FALSE(undo->isEnabled());
    ASSERT_FALSE(redo->isEnabled());
    EXPECT_EQ(pointAt(edit, edit->actionGeometry(undo).center()), "No step can be undone now");
    EXPECT_EQ(pointAt(edit, edit->actionGeometry(redo).center()), "No step can be redone now");
    EXPECT_EQ(pointAt(edit, QPoint(-20, -20)), idle);
    EXPECT_EQ(pointAt(edit, edit->actionGeometry(undo).center()), "No step can be undone now");
    edit->close();
    QApplication::processEvents();
    EXPECT_EQ(shown(), idle) << "the closed menu's text stays";

    // From an enabled item of a window menu to a disabled one: the menu
    // clears the enabled item's text as the pointer leaves it, and the
    // disabled one's reason stays.
    int pairs = 0;
    for (QAction* top : window_->menuBar()->actions()) {
        QMenu* menu = top->menu();
        if (!menu) continue;
        emit menu->aboutToShow();
        QAction *enabled = nullptr, *disabled = nullptr;
        for (QAction* a : menu->actions()) {
            if (a->isSeparator() || a->menu() || !a->isVisible()) continue;
            if (a->isEnabled() && !enabled) enabled = a;
            if (!a->isEnabled() && !disabled && !a->statusTip().isEmpty()) disabled = a;
        }
        if (!enabled || !disabled) continue;
        ++pairs;
        // Opened from the menu bar, as a user's click opens it.
        window_->show();
        QTest::mouseClick(window_->menuBar(), Qt::LeftButton, {}, window_->menuBar()->actionGeometry(top).center());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu)) << top->text().toStdString();
        pointAt(menu, menu->actionGeometry(enabled).center());
        EXPECT_EQ(menu->activeAction(), enabled) << top->text().toStdString();
        EXPECT_EQ(pointAt(menu, menu->actionGeometry(disabled).center()), disabled->statusTip().toStdString())
            << top->text().toStdString() << " > " << enabled->text().toStdString() << " to "
            << disabled->text().toStdString();
        menu->close();
        QApplication::processEvents();
    }
    EXPECT_GT(pairs, 0);

    // A chart's own report window, right-clicked: inserting and editing a
    // comment say that comments go into the composed report.
    CGraphicReportView* report = nullptr;
    for (CGraphicReportView* v : window_->findChildren<CGraphicReportView*>())
        if (v->GetViewId() != COutputTreeDoc::kComposedReportView) report = v;
    ASSERT_NE(report, nullptr);
    for (QWidget* w = report; w; w = w->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) window_->MdiArea()->setActiveSubWindow(sub);
    QApplication::processEvents();
    std::vector<std::string> seen;
    bool opened = false;
    // The menu is read while it is open; a menu that never opens leaves no
    // call for later tests.
    QObject menuRead;
    QTimer::singleShot(0, &menuRead, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        opened = menu != nullptr;
        if (!menu) return;
        // Each reached from Print, an enabled item, whose text the menu
        // clears as the pointer leaves it.
        QAction* print = nullptr;
        for (QAction* a : menu->actions())
            if (a->text() == "Print") print = a;
        if (!print || !print->isEnabled()) {
            ADD_FAILURE() << "the report window's menu has no enabled Print";
            menu->close();
            return;
        }
        for (QAction* a : menu->actions()) {
            const QString text = a->text();
            if (text != "Insert Comment" && text != "Edit Comment") continue;
            EXPECT_FALSE(a->isEnabled()) << text.toStdString();
            pointAt(menu, menu->actionGeometry(print).center());
            EXPECT_EQ(menu->activeAction(), print);
            seen.push_back(pointAt(menu, menu->actionGeometry(a).center()));
            EXPECT_EQ(a->toolTip().toStdString(), seen.back()) << text.toStdString();
        }
        seen.push_back(pointAt(menu, QPoint(-20, -20)));
        menu->close();
    });
    const QPoint at(report->width() / 2, report->height() / 2);
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, report->mapToGlobal(at));
    QApplication::sendEvent(report, &click);
    ASSERT_TRUE(opened);
    const std::string composedOnly =
        "Comments go into the composed report: tick the nodes in the output tree and give \"Create Report\"";
    const std::vector<std::string> expected = {composedOnly, composedOnly, idle};
    EXPECT_EQ(seen, expected);
}

}  // namespace menumnemonics_test
