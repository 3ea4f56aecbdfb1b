#include "ui/qt/InputTree.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "app/HtmlHelp.h"
#include "app/MainFrame.h"
#include "ui/tree/InputTreeDoc.h"

namespace {
constexpr int kHelpTopicInputTree = 13342;  // "inputtree.htm"
constexpr int kFrameDocKind = 229;
}  // namespace

InputTree::InputTree(QWidget* parent) : Tree(nullptr, parent) {
    setObjectName("InputTree");
    setProperty("druxControlId", kControlId);
}

bool InputTree::CreateControl(QWidget* parent) {
    if (parent && parentWidget() != parent) setParent(parent);
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setDragEnabled(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    return true;
}

void InputTree::OnItemSelected(int i) {
    CTreeDoc* model = GetTreeDoc();
    if (model && model->IsValidIndex(i)) model->OnItemActivated(i);
}

void InputTree::OpenLastView() {
    auto* model = dynamic_cast<CInputTreeDoc*>(GetTreeDoc());
    if (!model || model->GetLastView() < 0) return;
    ::GetMainFrame()->OpenView(kFrameDocKind, model->GetLastView(), -1, -1, 0, -1, -1);
}

void InputTree::mousePressEvent(QMouseEvent* event) {
    Tree::mousePressEvent(event);
    if (event->button() != Qt::LeftButton) return;
    // The node the press selected, found as the tree found it: a press on
    // the edge of a row selects that row, and opens its page too.
    QTreeWidgetItem* item = itemAt(event->position().toPoint());
    if (!item || !item->isSelected()) return;
    const int i = FindIndexOfItem(item);
    if (i >= 0) OnItemSelected(i);
}

bool InputTree::event(QEvent* event) {
    // F1 belongs to the tree while it has the focus (not to the main
    // window's help contents).
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
            event->accept();
            return true;
        }
    }
    return Tree::event(event);
}

void InputTree::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        HtmlHelpWrapper::ShowTopicById(kHelpTopicInputTree);
        return;
    }
    Tree::keyPressEvent(event);
}
