#include "graphics/qt/LoadsGraphicsViewWidget.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/MainFrame.h"
#include "document/frame/FrameDoc.h"
#include "graphics/qt/PrintViewWidget.h"
#include "platform/StringTable.h"
#include "graphics/qt/CommandTexts.h"

namespace loadsview_qt {
constexpr int kFrameKind = 229;

CFrameDoc* CurrentFrame() { return dynamic_cast<CFrameDoc*>(GetMainFrame()->GetCurrentDoc(kFrameKind)); }

// Sets the flag for as long as it lives.
struct FlagScope {
    bool& flag;
    explicit FlagScope(bool& f) : flag(f) { flag = true; }
    ~FlagScope() { flag = false; }
};
}  // namespace loadsview_qt

CLoadsGraphicsViewWidget::CLoadsGraphicsViewWidget(CDruxDoc* doc, int viewId, const std::string& className,
                                                   QWidget* parent)
    : CDockedChartWidget(doc, viewId, className, "LoadsViewToolBar", parent) {
    itemByItem_ = AddCommandButton(kCmdItemByItem, true);
    AddCommandButton(kCmdNextItem, false);
    AddCommandButton(kCmdPreviousItem, false);
    yRange_ = AddCommandButton(kCmdYRange, true);
}

CLoadsGraphicsViewWidget::~CLoadsGraphicsViewWidget() { print_->SetRoot(nullptr); }

void CLoadsGraphicsViewWidget::Register() {
    view_factory::Register("CLoadsGraphicsView", [](CDruxDoc* doc, int viewId, QWidget* parent) -> CViewWidget* {
        return new CLoadsGraphicsViewWidget(doc, viewId, "CLoadsGraphicsView", parent);
    });
}

void CLoadsGraphicsViewWidget::SetSelectedLoad(int gridId, int record) {
    view_.SetCurrentLoad(gridId, record);
    print_->viewport()->update();
}

bool CLoadsGraphicsViewWidget::IsStale() const {
    if (stale_) return true;
    if (loadsview_qt::CurrentFrame() != view_.GetFrame()) return true;
    CGridBaseView* grid = CLoadsGraphicsView::LoadCaseGrid();
    const int row = CLoadsGraphicsView::CurrentCaseRow(grid);
    return grid && row >= 0 && row != view_.GetShownCase();
}

void CLoadsGraphicsViewWidget::RebuildPicture() {
    stale_ = false;
    ++rebuilds_;
    print_->SetRoot(nullptr);
    view_.RebuildGraphics(loadsview_qt::CurrentFrame(), &print_->State());
    print_->SetRoot(view_.GetRoot());
    UpdateButtons();
    print_->viewport()->update();
}

void CLoadsGraphicsViewWidget::UpdateButtons() {
    itemByItem_->setChecked(print_->State().IsItemByItem());
    yRange_->setChecked(CLoadsGraphicsView::IsLocalYRange());
}

bool CLoadsGraphicsViewWidget::OnCommand(int commandId) {
    switch (commandId) {
    case kCmdItemByItem: view_.ToggleItemByItem(print_->State()); break;
    case kCmdNextItem:
    case kCmdPreviousItem: {
        const loadsview_qt::FlagScope scope(mouseActivated_);
        view_.StepLoad(print_->State(), commandId == kCmdNextItem);
        break;
    }
    case kCmdYRange:
        CLoadsGraphicsView::SetLocalYRange(!CLoadsGraphicsView::IsLocalYRange());
        RebuildPicture();
        break;
    default: return false;
    }
    UpdateButtons();
    print_->viewport()->update();
    return true;
}

bool CLoadsGraphicsViewWidget::OnUpdateCommand(int commandId, DocCommandState& state) {
    switch (commandId) {
    case kCmdItemByItem:
        state.enabled = view_.GetRoot() != nullptr;
        state.checked = print_->State().IsItemByItem();
        return true;
    case kCmdNextItem:
    case kCmdPreviousItem: state.enabled = view_.GetLoadsChart() != nullptr; return true;
    case kCmdYRange:
        state.enabled = true;
        state.checked = CLoadsGraphicsView::IsLocalYRange();
        return true;
    default: return false;
    }
}

bool CLoadsGraphicsViewWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == print_->viewport() && event->type() == QEvent::Paint && IsStale()) RebuildPicture();
    if (watched == print_->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            const QPoint at = mouse->position().toPoint();
            const DevicePoint doc = print_->State().ClientToDoc(at.x(), at.y());
            // The grid follows the pick without asking the view back.
            const loadsview_qt::FlagScope scope(mouseActivated_);
            view_.ClickAt(doc.x, doc.y);
            print_->viewport()->update();
            print_->setFocus(Qt::MouseFocusReason);
            return true;
        }
    }
    if (watched == print_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && view_.LastClickResult() != 2) {
            OnCommand(kCmdItemByItem);
            return true;
        }
    }
    if (watched == print_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool ctrl = key->modifiers() & Qt::ControlModifier;
        if (ctrl && (key->key() == Qt::Key_Right || key->key() == Qt::Key_Left)) {
            OnCommand(key->key() == Qt::Key_Right ? kCmdNextItem : kCmdPreviousItem);
            return true;
        }
        if (ctrl && key->key() == Qt::Key_M) {
            OnCommand(kCmdItemByItem);
            return true;
        }
    }
    return CViewWidget::eventFilter(watched, event);
}
