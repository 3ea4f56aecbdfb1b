// A window session that works on a frame's pages the way a user does: a
// click on the page's node in the input tree, on a cell or a row number of
// one of its grids, a value typed into a cell and stored with Enter, a
// click on a button of the page's tool bar, and the next dialog filled in.
#pragma once

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/MainFrame.h"
#include "grid/qt/GridWidget.h"
#include "tests/app/qt/GridInput.h"
#include "tests/app/qt/WindowSession.h"
#include "ui/qt/DialogWidget.h"
#include "ui/qt/ChildFrames.h"
#include "ui/qt/InputTree.h"

class PagePathSession : public WindowSession {
protected:
    // A click on the node of the page in the input tree; the page opens.
    void ClickPage(int viewId) {
        auto* tree = qobject_cast<InputTree*>(window_->PanelTreeAt(0, 0));
        ASSERT_NE(tree, nullptr);
        const int i = tree->FindItemByViewId(viewId);
        ASSERT_GE(i, 0) << viewId;
        QTreeWidgetItem* item = tree->GetControlItem(i);
        ASSERT_NE(item, nullptr);
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(item).center());
        QApplication::processEvents();
        ASSERT_NE(GetMainFrame()->GetChildFrame(viewId), nullptr) << viewId;
    }
    CBaseChildFrame* Page(int viewId) { return GetMainFrame()->GetChildFrame(viewId); }
    // The grid of the open page that shows the grid id (null when none).
    CGridViewWidget* Grid(int viewId, int gridId) { return gridinput::Grid(viewId, gridId); }
    static void ClickCell(CGridViewWidget* g, int row, int col, Qt::KeyboardModifiers keys = {}) {
        gridinput::ClickCell(g, row, col, keys);
    }
    static void ClickRowNumber(CGridViewWidget* g, int row, Qt::KeyboardModifiers keys = {}) {
        g->activateWindow();
        QWidget* header = g->RowHeader() ? g->RowHeader()->viewport() : g->Table()->viewport();
        const QPoint at = header->mapFrom(g, g->CellRect(row, 0).center());
        QTest::mouseClick(header, Qt::LeftButton, keys, at);
        QApplication::processEvents();
    }
    static void TypeCell(CGridViewWidget* g, int row, int col, const char* text) { gridinput::TypeCell(g, row, col, text); }
    // The pointer brought over a cell: what the status bar then says.
    std::string HoverCell(CGridViewWidget* g, int row, int col) {
        g->Table()->scrollTo(g->BodyIndex(row, col));
        QApplication::processEvents();
        window_->SetStatusText("", 0);
        QWidget* port = g->Table()->viewport();
        const QPoint at = port->mapFrom(g, g->CellRect(row, col).center());
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(port->mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(port, &move);
        QApplication::processEvents();
        return window_->StatusPane(0)->text().toStdString();
    }
    // A choice cell given the line of its drop-down list: Space opens the
    // list, a click on the line chooses it.
    static void ChooseCell(CGridViewWidget* g, int row, int col, int line) {
        ClickCell(g, row, col);
        QTest::keyClick(g->Table(), Qt::Key_Space);
        QTreeWidget* popup = g->DropDownPopup();
        ASSERT_TRUE(popup && popup->isVisible());
        ASSERT_LT(line, popup->topLevelItemCount());
        QTest::mouseClick(popup->viewport(), Qt::LeftButton, {},
                          popup->visualItemRect(popup->topLevelItem(line)).center());
        QApplication::processEvents();
    }
    // The button of a command on the page's tool bar, as it is now.
    QAction* Button(int command) {
        for (QToolBar* bar : window_->findChildren<QToolBar*>())
            if (bar->objectName().startsWith("ChildToolBar") && bar->isVisible())
                for (QAction* a : bar->actions())
                    if (a->objectName() == QString::number(command)) return a;
        return nullptr;
    }
    // A click on the command's button; it must be there and enabled.
    void ClickButton(int command) {
        window_->UpdateEditMenu();
        QAction* a = Button(command);
        ASSERT_NE(a, nullptr) << command;
        ASSERT_TRUE(a->isEnabled()) << command << " " << a->toolTip().toStdString();
        QWidget* w = nullptr;
        for (QToolBar* bar : window_->findChildren<QToolBar*>())
            if (bar->actions().contains(a)) w = bar->widgetForAction(a);
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton);
        QApplication::processEvents();
    }
    // The next dialog: filled in by the hook and closed with OK unless the
    // hook closed it (Cancel when the hook failed on the way).
    void WhenDialogShown(std::function<void(CDialogWidget&)> fill) {
        CDialogWidget::SetShownHook([fill](CDialogWidget& w) {
            w.activateWindow();
            struct Closer {
                CDialogWidget& w;
                ~Closer() {
                    if (w.isVisible()) QTest::mouseClick(w.findChild<QPushButton*>("2"), Qt::LeftButton);
                }
            } closer{w};
            fill(w);
            if (w.isVisible()) QTest::mouseClick(w.findChild<QPushButton*>("1"), Qt::LeftButton);
        });
    }
};
