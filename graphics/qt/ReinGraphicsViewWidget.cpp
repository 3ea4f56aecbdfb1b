#include "graphics/qt/ReinGraphicsViewWidget.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/MainFrame.h"
#include "document/frame/FrameDoc.h"
#include "graphics/ReinChart.h"
#include "graphics/qt/ChartInfoWindow.h"
#include "graphics/qt/PrintViewWidget.h"
#include "platform/StringTable.h"
#include "graphics/qt/CommandTexts.h"

namespace reinview_qt {
constexpr int kFrameKind = 229;
constexpr int kStrNoChartToScale = 84902;

CFrameDoc* CurrentFrame() { return dynamic_cast<CFrameDoc*>(GetMainFrame()->GetCurrentDoc(kFrameKind)); }
}  // namespace reinview_qt

CReinGraphicsViewWidget::CReinGraphicsViewWidget(CDruxDoc* doc, int viewId, const std::string& className,
                                                 QWidget* parent)
    : CDockedChartWidget(doc, viewId, className, "ReinforcementViewToolBar", parent) {
    scale_ = AddCommandButton(CScaleImp::kCmdScale, true);
    print_->viewport()->setCursor(Qt::CrossCursor);
}

CReinGraphicsViewWidget::~CReinGraphicsViewWidget() { print_->SetRoot(nullptr); }

void CReinGraphicsViewWidget::Register() {
    view_factory::Register("CReinGraphicsView", [](CDruxDoc* doc, int viewId, QWidget* parent) -> CViewWidget* {
        return new CReinGraphicsViewWidget(doc, viewId, "CReinGraphicsView", parent);
    });
}

void CReinGraphicsViewWidget::RebuildPicture() {
    // A grid that follows a pick in the chart asks the view to rebuild;
    // the chart shows that row already and is kept, so that a pick redraws
    // once and the view and the grid do not set each other off.
    if (view_.GetChart() && !view_.IsStale(reinview_qt::CurrentFrame())) {
        stale_ = false;
        print_->viewport()->update();
        return;
    }
    stale_ = false;
    ++rebuilds_;
    print_->SetRoot(nullptr);
    view_.RefreshView(reinview_qt::CurrentFrame(), &print_->State());
    print_->SetRoot(view_.GetRoot());
    UpdateScaleButton();
    print_->viewport()->update();
}

void CReinGraphicsViewWidget::UpdateScaleButton() {
    DocCommandState state;
    OnUpdateCommand(CScaleImp::kCmdScale, state);
    // Disabled, the button says why.
    ShowCommandState(scale_, CScaleImp::kCmdScale, state.enabled, state.checked, reinview_qt::kStrNoChartToScale);
}

bool CReinGraphicsViewWidget::OnCommand(int commandId) {
    if (commandId != CScaleImp::kCmdScale) return false;
    if (view_.ToggleScale()) print_->viewport()->update();
    UpdateScaleButton();
    return true;
}

bool CReinGraphicsViewWidget::OnUpdateCommand(int commandId, DocCommandState& state) {
    if (commandId != CScaleImp::kCmdScale) return false;
    view_.OnUpdateScale(&state.enabled, &state.checked);
    return true;
}

bool CReinGraphicsViewWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == print_->viewport() && event->type() == QEvent::Paint &&
        view_.IsStale(reinview_qt::CurrentFrame()))
        RebuildPicture();
    if (watched == print_->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            const QPoint at = mouse->position().toPoint();
            const DevicePoint doc = print_->State().ClientToDoc(at.x(), at.y());
            if (view_.ClickAt(doc.x, doc.y) != 2) {
                UpdateCursorInfo();
                print_->viewport()->update();
                print_->setFocus(Qt::MouseFocusReason);
                return true;
            }
        }
    }
    if (watched == print_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && view_.DoubleClick(print_->State())) {
            print_->viewport()->update();
            return true;
        }
    }
    if (watched == print_ && event->type() == QEvent::FocusIn) {
        if (MainFrameWindow* w = GetMainFrame()->GetWindow()) w->UpdateViewToolBars(CReinGraphicsView::kViewId);
        view_.SyncScale();
        UpdateScaleButton();
    }
    if (watched == print_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool ctrl = key->modifiers() & Qt::ControlModifier;
        if (ctrl && (key->key() == Qt::Key_Right || key->key() == Qt::Key_Left) && view_.GetChart()) {
            // The next or previous entry: the grid follows.
            if (key->key() == Qt::Key_Right) view_.GetChart()->ShowNextItem();
            else view_.GetChart()->ShowPreviousItem();
            view_.SyncGridToSelection();
            UpdateCursorInfo();
            print_->viewport()->update();
            return true;
        }
    }
    return CViewWidget::eventFilter(watched, event);
}

void CReinGraphicsViewWidget::UpdateCursorInfo() {
    // The chart information window, when it moves itself, keeps clear of
    // the selected entry.
    ChartInfoWindow* info = ChartInfoWindow::Existing();
    DeviceRect r{0, 0, 0, 0};
    if (!info || !view_.GetChart() || !view_.GetChart()->GetSelectionRect(&r)) return;
    const DevicePoint a = print_->State().DocToClient(r.left, r.top), b = print_->State().DocToClient(r.right, r.bottom);
    const QPoint topLeft = print_->viewport()->mapToGlobal(QPoint(a.x, a.y));
    const QPoint bottomRight = print_->viewport()->mapToGlobal(QPoint(b.x, b.y));
    QWidget* top = window();
    const QRect client(top->mapToGlobal(QPoint(0, 0)), top->size());
    info->KeepClearOfRect(QRect(topLeft, bottomRight).normalized(), client);
}
