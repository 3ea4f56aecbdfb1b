#include "reports/qt/ElevationViewWidget.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/DruxApp.h"
#include "app/MainFrame.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "graphics/Glyph.h"
#include "graphics/ViewMixins.h"
#include "graphics/qt/ViewSwitchButtons.h"
#include "graphics/qt/PrintViewWidget.h"
#include "graphics/qt/SectionPaneWidget.h"
#include "grid/qt/GridWidget.h"
#include "input/geometry/InSpansDataSet.h"
#include "model/FrameModel.h"
#include "platform/StringTable.h"
#include "ui/qt/ChildFrames.h"
#include "graphics/qt/CommandTexts.h"

namespace elevationview_qt {
constexpr int kFrameKind = 229;
constexpr int kFirstInputPage = 1, kLastInputPage = 8;
constexpr int kElevationViewId = 85;
constexpr int kCmdEnter = 1;
constexpr int kStrNoChartToScale = 84902;
constexpr int kStrNoChartToZoom = 84903;
constexpr int kCmdZoomToSelection = 12914;
constexpr int kCmdItemByItem = 12934;
constexpr int kCmdNextItem = 12932;
constexpr int kCmdPreviousItem = 12933;

// The frame the docked views draw: the current one.
inline CFrameDoc* CurrentFrame() { return dynamic_cast<CFrameDoc*>(GetMainFrame()->GetCurrentDoc(kFrameKind)); }
}  // namespace elevationview_qt

CElevationViewWidget::CElevationViewWidget(CDruxDoc* doc, int viewId, const std::string& className, QWidget* parent)
    : CViewWidget(doc, viewId, className, parent),
      view_(CElevationView::ModeOfViewId(viewId)),
      bar_(new QToolBar(this)),
      print_(new PrintViewWidget(this)) {
    setObjectName(QString::fromStdString(className));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    bar_->setObjectName("ElevationViewToolBar");
    // The report graphics buttons (without the information window's) and
    // Scale/No Scale.
    using namespace elevationview_qt;
    for (int id : {kCmdZoomToSelection, kCmdItemByItem, kCmdPreviousItem, kCmdNextItem, CScaleImp::kCmdScale}) {
        QAction* a = bar_->addAction(CommandShortName(id));
        a->setObjectName(QString::number(id));
        a->setCheckable(id == kCmdZoomToSelection || id == kCmdItemByItem || id == CScaleImp::kCmdScale);
        connect(a, &QAction::triggered, this, [this, id] {
            OnCommand(id);
            print_->setFocus(Qt::OtherFocusReason);
        });
        buttons_.emplace_back(id, a);
    }
    layout->addWidget(bar_);
    layout->addWidget(print_);
    print_->State().SetViewType(viewId);
    print_->viewport()->installEventFilter(this);
    print_->installEventFilter(this);
    print_->viewport()->setCursor(Qt::CrossCursor);
    setFocusProxy(print_);
}

CElevationViewWidget::~CElevationViewWidget() { print_->SetRoot(nullptr); }

void CElevationViewWidget::Register() {
    for (const char* name : {"CElevationView", "CPlanView", "CFullElevationView"}) {
        const std::string className = name;
        view_factory::Register(className, [className](CDruxDoc* doc, int viewId, QWidget* parent) -> CViewWidget* {
            return new CElevationViewWidget(doc, viewId, className, parent);
        });
    }
}

double CElevationViewWidget::Signature() const {
    CFrameDoc* frame = elevationview_qt::CurrentFrame();
    FrameDataSets* sets = frame ? frame->GetDataSets() : nullptr;
    InSpansDataSet* spans = sets ? sets->GetSpansDataSet() : nullptr;
    if (!spans) return 0.0;
    double s = static_cast<double>(reinterpret_cast<uintptr_t>(frame) % 9973) + spans->numOfSpans * 1e-3;
    for (int i = 0; i <= spans->numOfSpans + 1; ++i)
        s += 1e-6 * (spans->GetSpanLength(i) + 7.0 * spans->slabDepth.Get(i) + 3.0 * spans->panelWidth.Get(i, 1) +
                     5.0 * spans->panelWidth.Get(i, 2));
    // Any edit that rebuilds the drawn model (an element, a step, a drop)
    // makes the picture stale too.
    if (const FrameModel* model = sets->GetFrameModel()) s += 1e4 * static_cast<double>(model->rebuildCount);
    return s;
}

void CElevationViewWidget::RebuildPicture() {
    CFrameDoc* frame = elevationview_qt::CurrentFrame();
    print_->SetRoot(nullptr);
    view_.RefreshView(frame, &print_->State());
    print_->SetRoot(view_.GetRoot());
    builtFrom_ = Signature();
    UpdateButtons();
    print_->viewport()->update();
}

bool CElevationViewWidget::TakeCurrentPicture() {
    // The view's frame is compared, never read: it may be gone.
    if (view_.GetFrame() == elevationview_qt::CurrentFrame() && builtFrom_ == Signature()) return true;
    RebuildPicture();
    return false;
}

void CElevationViewWidget::showEvent(QShowEvent* event) {
    CViewWidget::showEvent(event);
    RebuildPicture();
    // The first view shown makes the switch buttons; a view brought up
    // later takes them.
    if (!viewswitch_qt::ShowViewSwitchButtons(this, ChartClient(), [this](int id) { OnCommand(id); }))
        AttachSwitchButtons();
}

void CElevationViewWidget::resizeEvent(QResizeEvent* event) {
    CViewWidget::resizeEvent(event);
    if (!viewswitch_qt::Buttons().empty() && viewswitch_qt::Buttons().front()->parentWidget() == this)
        viewswitch_qt::LayoutViewSwitchButtons(ChartClient());
}

QRect CElevationViewWidget::ChartClient() const {
    const QWidget* port = print_->viewport();
    return QRect(port->mapTo(this, QPoint(0, 0)), port->size());
}

void CElevationViewWidget::AttachSwitchButtons() {
    viewswitch_qt::AttachViewSwitchButtons(this, view_.GetMode(), ChartClient(), [this](int id) { OnCommand(id); });
}

void CElevationViewWidget::UpdateButtons() {
    for (auto& [id, action] : buttons_) {
        DocCommandState state;
        OnUpdateCommand(id, state);
        action->setEnabled(state.enabled);
        action->setChecked(state.checked);
        // Disabled, a button says why.
        QString tip = CommandPrompt(id);
        if (!state.enabled)
            tip = QString::fromStdString(state.reason.empty() ? LoadStr(elevationview_qt::kStrNoChartToScale)
                                                              : state.reason);
        action->setToolTip(tip);
        action->setStatusTip(tip);
    }
}

void CElevationViewWidget::Activate() {
    TakeCurrentPicture();
    if (MainFrameWindow* w = GetMainFrame()->GetWindow()) w->UpdateViewToolBars(elevationview_qt::kElevationViewId);
    // A dialog bar made afresh shows the location selected before.
    const float x = CElevationView::GetSelectedLocation();
    if (x != CElevationView::kNoLocation && TheDialogBarPort().GetControlText(CInputDlgBarImp::kFieldX).empty())
        CInputDlgBarImp::ShowLocation(x);
    view_.UpdateDialogBarLabel();
    AttachSwitchButtons();
    view_.SyncScale();
    UpdateButtons();
    print_->viewport()->update();
}

void CElevationViewWidget::ShowLocation(float x, bool redraw) {
    if (!TakeCurrentPicture()) redraw = true;
    view_.SelectLocation(x);
    if (redraw) print_->viewport()->update();
}

void CElevationViewWidget::SwitchTo(int viewId) {
    GetMainFrame()->ShowDockView(viewId);
    const char* name = viewId == 86 ? "CPlanView" : viewId == 87 ? "CFullElevationView" : "CElevationView";
    QWidget* top = window();
    auto* target = top ? top->findChild<CElevationViewWidget*>(name) : nullptr;
    if (!target) return;
    target->Activate();
    target->print_->setFocus(Qt::MouseFocusReason);
}

bool CElevationViewWidget::OnCommand(int commandId) {
    if (!TakeCurrentPicture()) print_->viewport()->update();
    switch (commandId) {
    case elevationview_qt::kCmdEnter: {
        float x = 0.0f;
        if (view_.OnEnterLocation(&x)) {
            FollowLocation(x);
            print_->viewport()->update();
        }
        return true;
    }
    case CScaleImp::kCmdScale:
        if (view_.ToggleScale()) print_->viewport()->update();
        UpdateButtons();
        return true;
    case elevationview_qt::kCmdZoomToSelection:
        view_.ToggleZoomToSelection(print_->State());
        print_->SetRoot(view_.GetRoot());  // laid out again at the next paint
        UpdateButtons();
        return true;
    case elevationview_qt::kCmdItemByItem:
        if (view_.ToggleItemByItem(print_->State())) print_->viewport()->update();
        UpdateButtons();
        return true;
    case elevationview_qt::kCmdNextItem:
    case elevationview_qt::kCmdPreviousItem:
        if (view_.StepItem(print_->State(), commandId == elevationview_qt::kCmdNextItem)) print_->viewport()->update();
        UpdateButtons();
        return true;
    case viewswitch::kCmdElevation: SwitchTo(85); return true;
    case viewswitch::kCmdPlan: SwitchTo(86); return true;
    case viewswitch::kCmdFullElevation: SwitchTo(87); return true;
    case viewswitch::kCmd3D:
        // The 3D view's button shows only while that view is open: it
        // brings it in front.
        if (TheApp().Services().open3DView) TheApp().Services().open3DView();
        return true;
    default: return false;
    }
}

bool CElevationViewWidget::OnUpdateCommand(int commandId, DocCommandState& state) {
    switch (commandId) {
    case CScaleImp::kCmdScale: view_.OnUpdateScale(&state.enabled, &state.checked); return true;
    case elevationview_qt::kCmdZoomToSelection:
    case elevationview_qt::kCmdItemByItem:
    case elevationview_qt::kCmdNextItem:
    case elevationview_qt::kCmdPreviousItem:
        state.EnableOr(view_.GetRoot() != nullptr, LoadStr(elevationview_qt::kStrNoChartToZoom));
        if (commandId == elevationview_qt::kCmdZoomToSelection) state.checked = print_->State().IsZoomMode(false);
        if (commandId == elevationview_qt::kCmdItemByItem) state.checked = print_->State().IsItemByItem();
        return true;
    case viewswitch::kCmdElevation:
    case viewswitch::kCmdPlan:
    case viewswitch::kCmdFullElevation:
        state.enabled = true;
        state.checked = viewswitch::CheckedButton(view_.GetMode()) == commandId;
        return true;
    case viewswitch::kCmd3D:
        state.enabled = static_cast<bool>(TheApp().Services().open3DView);
        state.checked = false;
        return true;
    default: return false;
    }
}

void CElevationViewWidget::FollowLocation(float location) {
    std::vector<CGridBaseView*> grids;
    std::vector<CBaseChildFrame*> frames;
    for (int id = elevationview_qt::kFirstInputPage; id <= elevationview_qt::kLastInputPage; ++id)
        if (CBaseChildFrame* frame = GetMainFrame()->GetChildFrame(id)) {
            frames.push_back(frame);
            if (auto* grid = qobject_cast<CGridViewWidget*>(frame->GetMainView())) grids.push_back(&grid->View());
        }
    FollowFrameLocation(location, grids);
    for (CBaseChildFrame* frame : frames)
        for (CSectionPaneWidget* pane : frame->findChildren<CSectionPaneWidget*>()) pane->ShowLocation();
}

bool CElevationViewWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == print_->viewport() && event->type() == QEvent::Paint) TakeCurrentPicture();
    // A click or a double click on a chart that is no longer the current
    // frame's picks nothing: the chart of the frame now open is drawn in its
    // place, to be clicked.
    if (watched == print_->viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) &&
        !TakeCurrentPicture()) {
        print_->viewport()->update();
        return true;
    }
    if (watched == print_ && event->type() == QEvent::KeyPress && !TakeCurrentPicture()) print_->viewport()->update();
    if (watched == print_->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            const QPoint at = mouse->position().toPoint();
            const DevicePoint doc = print_->State().ClientToDoc(at.x(), at.y());
            float x = 0.0f;
            if (view_.PickAt(doc.x, doc.y, &x)) {
                FollowLocation(x);
                CInputDlgBarImp::ShowLocation(x);
                print_->viewport()->update();
                print_->setFocus(Qt::MouseFocusReason);
                return true;
            }
        }
    }
    // A release that zoomed nothing ends the zoom mode (after the view has
    // taken the release).
    if (watched == print_->viewport() && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && print_->State().IsZoomMode(false)) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (view_.EndUnusedZoom(print_->State())) print_->viewport()->update();
                UpdateButtons();
            },
            Qt::QueuedConnection);
    }
    // A double click on a span shows it alone, or all spans again.
    if (watched == print_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && view_.DoubleClick(print_->State())) {
            print_->viewport()->update();
            return true;
        }
    }
    if (watched == print_ && event->type() == QEvent::FocusIn) Activate();
    // A scroll bar coming or going moves the chart's right edge, and the
    // switch buttons with it.
    if (watched == print_->viewport() && event->type() == QEvent::Resize && !viewswitch_qt::Buttons().empty() &&
        viewswitch_qt::Buttons().front()->parentWidget() == this)
        viewswitch_qt::LayoutViewSwitchButtons(ChartClient());
    if (watched == print_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool shift = key->modifiers() & Qt::ShiftModifier;
        const bool ctrl = key->modifiers() & Qt::ControlModifier;
        // Ctrl+Right, Ctrl+Left: the next or previous span alone.
        if (ctrl && !shift && (key->key() == Qt::Key_Right || key->key() == Qt::Key_Left)) {
            if (view_.StepItem(print_->State(), key->key() == Qt::Key_Right)) {
                    UpdateButtons();
                print_->viewport()->update();
            }
            return true;
        }
        if (shift && (key->key() == Qt::Key_Right || key->key() == Qt::Key_Left)) {
            float x = 0.0f;
            if (view_.StepPoint(key->key() == Qt::Key_Right, &x)) {
                FollowLocation(x);
                CInputDlgBarImp::ShowLocation(x);
                print_->viewport()->update();
            }
            return true;
        }
    }
    return CViewWidget::eventFilter(watched, event);
}
