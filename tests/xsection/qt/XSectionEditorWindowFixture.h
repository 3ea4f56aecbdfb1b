// The fixture of a window test in the cross-section editor: the program's
// window of PagePathSession, a new section made with File > New > Cross
// Section and its editor opened from the input tree; clicks on model
// points, and "Add/Change Reinforcement" on the editor's tool bar with the
// next dialog filled in by a hook.
#pragma once

#include <QApplication>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "app/MainFrame.h"
#include "graphics/XSectionEditorView.h"
#include "platform/Ports.h"
#include "tests/app/qt/PagePathSession.h"
#include "ui/qt/InputTree.h"
#include "xsection/documents/XSectionDoc.h"
#include "xsection/qt/XSectionViewWidget.h"

class XSectionEditorWindowTest : public PagePathSession {
protected:
    CXSectionDoc* Section() const { return dynamic_cast<CXSectionDoc*>(GetMainFrame()->GetCurrentDoc(230)); }
    CXSectionViewWidget* Editor() const { return window_->findChild<CXSectionViewWidget*>(); }
    // The section's editor opened by a click on its row of the input tree.
    void OpenEditor() {
        auto* tree = qobject_cast<InputTree*>(window_->PanelTreeAt(2, 0));
        ASSERT_NE(tree, nullptr);
        const int i = tree->FindItemByViewId(42);
        ASSERT_GE(i, 0);
        QTreeWidgetItem* item = tree->GetControlItem(i);
        ASSERT_NE(item, nullptr);
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(item).center());
        QApplication::processEvents();
        ASSERT_NE(Editor(), nullptr);
    }
    // File > New > Cross Section and the editor opened on the new section.
    void NewSectionInEditor(CXSectionDoc*& doc) {
        window_->OnCommand(12772);  // File > New > Cross Section
        QApplication::processEvents();
        doc = Section();
        ASSERT_NE(doc, nullptr) << plat::DefaultHeadlessUi().LastMessage();
        OpenEditor();
    }
    // A click in the editor on the model point (the new section's zoom 0.5,
    // no scroll: pixel = model / 2).
    void ClickModel(float x, float y) {
        QWidget* viewport = Editor()->Canvas()->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(int(x / 2), int(y / 2)));
        QApplication::processEvents();
    }
    // "Add/Change Reinforcement" on the editor's tool bar with the next
    // dialog filled in by the hook.
    void ReinforceThrough(std::function<void(CDialogWidget&)> fill) {
        WhenDialogShown(std::move(fill));
        ClickButton(XSectionEditorView::kReinforcement);
        CDialogWidget::SetShownHook(nullptr);
    }
};
