/*
 * Runs the docked prestress chart: it turns mouse, key and command input into calls on the engine
 * view view_ and shows the resulting chart tree through print_. Changes to the data, the frame or
 * the current tendon are noticed at paint time, when eventFilter asks IsStale and calls Rebuild
 * before the paint goes on. Clicks and arrow steps change the selection in view_, then refresh the
 * X field, the information window and the picture. Rebuild detaches the print view while view_
 * makes its new chart, and that order must be kept.
 */
#include "graphics/qt/PrestressGraphicsViewWidget.h"

#include <QEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/MainFrame.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "document/DocumentPorts.h"
#include "graphics/PrestressChart.h"
#include "graphics/PrintJob.h"
#include "graphics/PrintViewState.h"
#include "graphics/qt/ChartInfoWindow.h"
#include "graphics/qt/PrintViewWidget.h"
#include "input/prestress/InPrestressDataSet.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"
#include "reports/DxfExport.h"
#include "reports/qt/ReportViews.h"
#include "graphics/qt/CommandTexts.h"

namespace prestressview_qt {
constexpr int kFrameKind = 229;
constexpr int kStrNoChartToScale = 84902;
constexpr int kCmdEnter = 1;
constexpr int kCmdInfo = 33383;
constexpr int kCmdExportDxf = 33575;
constexpr int kStrExportDxfItem = 45026;  // "Export to DXF..."
constexpr int kStrExportFailed = 33871;
constexpr int kStrTitle = 33380;  // "Prestress Profiles"
// File > Print, Print Direct, Print Preview and Save as PDF while the
// chart has the keys.
constexpr int kCmdPrint = 57607, kCmdPrintDirect = 57608, kCmdPrintPreview = 57609, kCmdSavePdf = 33695;

// The chart belongs to the main frame's current document of this kind, not to the document passed
// to the constructor. The result is null when there is none or it is of another type, and callers
// check for that.
CFrameDoc* CurrentFrame() { return dynamic_cast<CFrameDoc*>(GetMainFrame()->GetCurrentDoc(kFrameKind)); }
}  // namespace prestressview_qt

CPrestressGraphicsViewWidget::CPrestressGraphicsViewWidget(CDruxDoc* doc, int viewId, const std::string& className,
                                                           QWidget* parent)
    : CDockedChartWidget(doc, viewId, className, "PrestressViewToolBar", parent) {
    scale_ = AddCommandButton(CScaleImp::kCmdScale, true);
    // The command id serves as the string id of the button's text and as its object name as well.
    info_ = bar_->addAction(QString::fromStdString(LoadStr(prestressview_qt::kCmdInfo)));
    info_->setObjectName(QString::number(prestressview_qt::kCmdInfo));
    info_->setToolTip(info_->text());
    info_->setStatusTip(info_->text());
    connect(info_, &QAction::triggered, this, [this] { OnCommand(prestressview_qt::kCmdInfo); });
    print_->viewport()->setCursor(Qt::CrossCursor);
}

// view_ is a member of this class and is destroyed before the base class members, so the print
// view must drop view_'s chart while it still exists.
CPrestressGraphicsViewWidget::~CPrestressGraphicsViewWidget() { print_->SetRoot(nullptr); }

void CPrestressGraphicsViewWidget::Register() {
    // Registered under the engine view's class name, without the "Widget" ending; the factory is
    // asked for that name.
    view_factory::Register("CPrestressGraphicsView", [](CDruxDoc* doc, int viewId, QWidget* parent) -> CViewWidget* {
        return new CPrestressGraphicsViewWidget(doc, viewId, "CPrestressGraphicsView", parent);
    });
}

// Compares what the chart was built from with what is current: the stale mark, the frame, the data
// set's own mark and the tendon row. A chart built for row 2 is stale once the grid stands on row
// 3. Without a tendon grid the row is not compared.
bool CPrestressGraphicsViewWidget::IsStale() const {
    if (stale_) return true;
    CFrameDoc* frame = prestressview_qt::CurrentFrame();
    if (frame != view_.GetFrame()) return true;
    FrameDataSets* sets = frame ? frame->GetDataSets() : nullptr;
    InPrestressDataSet* p = sets ? sets->GetPrestressDataSet() : nullptr;
    if (p && p->chartStale != 0) return true;
    CGridBaseView* grid = CPrestressGraphicsView::TendonGrid();
    return grid && CPrestressGraphicsView::CurrentTendonRow(grid) != view_.GetShownRow();
}

// For callers outside a paint: Rebuild alone does not ask for a repaint.
void CPrestressGraphicsViewWidget::RebuildPicture() {
    Rebuild();
    print_->viewport()->update();
}

void CPrestressGraphicsViewWidget::Rebuild() {
    stale_ = false;
    // RefreshView below makes the chart anew, so the print view must not hold the old root
    // meanwhile.
    print_->SetRoot(nullptr);
    view_.RefreshView(prestressview_qt::CurrentFrame(), &print_->State());
    print_->SetRoot(view_.GetRoot());
    // The new chart may allow or rule out drawing to scale, so the button is set again.
    UpdateScaleButton();
}

void CPrestressGraphicsViewWidget::UpdateScaleButton() {
    DocCommandState state;
    OnUpdateCommand(CScaleImp::kCmdScale, state);
    // Disabled, the button says why.
    ShowCommandState(scale_, CScaleImp::kCmdScale, state.enabled, state.checked, prestressview_qt::kStrNoChartToScale);
}

// Runs when the print view gets the keyboard focus. SyncScale comes before UpdateScaleButton so
// that the button shows the scale just taken over.
void CPrestressGraphicsViewWidget::Activate() {
    if (MainFrameWindow* w = GetMainFrame()->GetWindow()) w->UpdateViewToolBars(CPrestressGraphicsView::kViewId);
    view_.UpdateDialogBarLabel();
    view_.SyncScale();
    UpdateScaleButton();
    print_->viewport()->update();
}

// Returns true for each command listed here, even when nothing changed, and false for the rest.
bool CPrestressGraphicsViewWidget::OnCommand(int commandId) {
    switch (commandId) {
    case prestressview_qt::kCmdEnter:
        // A location typed in the dialog bar's X field.
        if (view_.OnDialogBarValue(false)) {
            UpdateReadout();
            print_->viewport()->update();
        }
        return true;
    case prestressview_qt::kCmdInfo: {
        // "Show/Hide prestress info": the information window opens with
        // the values at the cursor, or closes.
        ChartInfoWindow* info = ChartInfoWindow::Instance(this);
        if (info->isVisible()) {
            info->hide();
        } else {
            // The values are filled in before the window opens, so it does not come up with those
            // of an earlier location.
            UpdateReadout();
            info->Open();
        }
        return true;
    }
    case CScaleImp::kCmdScale:
        if (view_.ToggleScale()) print_->viewport()->update();
        // Set from the view's state whether or not the toggle took effect, so the button cannot
        // disagree with the chart.
        UpdateScaleButton();
        return true;
    case prestressview_qt::kCmdExportDxf: {
        if (!view_.GetRoot()) {
            plat::Ui().MessageBox(LoadStr(prestressview_qt::kStrExportFailed), plat::MsgOk);
            return true;
        }
        // Proposed beside the frame (a frame not saved yet: its title in
        // the folder new documents go to), named as a tendon profile.
        CFrameDoc* frame = prestressview_qt::CurrentFrame();
        // A saved frame gives its path. An unsaved one has an empty path, so its title is put
        // behind the runtime directory; with no frame the base stays empty.
        std::string base = frame ? frame->GetPathName() : std::string();
        if (base.empty() && frame) base = DocServices().GetRuntimeDirectory() + frame->GetTitle();
        OpenExportedDxf(RunDxfExportCommand(this, print_->State(), true, ProposedDxfPath(base, true), std::string()));
        print_->viewport()->update();
        return true;
    }
    case prestressview_qt::kCmdPrint:
    case prestressview_qt::kCmdPrintDirect:
    case prestressview_qt::kCmdPrintPreview:
    case prestressview_qt::kCmdSavePdf: {
        // With no chart the command is still taken, but nothing is printed.
        if (!view_.GetRoot()) return true;
        const PrintMode mode = commandId == prestressview_qt::kCmdPrint         ? PrintMode::kDialog
                               : commandId == prestressview_qt::kCmdPrintDirect ? PrintMode::kDirect
                               : commandId == prestressview_qt::kCmdPrintPreview ? PrintMode::kPreview
                                                                                 : PrintMode::kPdf;
        // The chart is built for the page, and for the screen again after.
        CFrameDoc* frame = prestressview_qt::CurrentFrame();
        RebuildPicture();
        Printing().PrintView(print_->State(), mode,
                             (frame ? frame->GetTitle() + " " : std::string()) + LoadStr(prestressview_qt::kStrTitle));
        RebuildPicture();
        return true;
    }
    default: return false;
    }
}

// The menu and the scale button take their state from here too, so a rule changed here reaches
// them as well.
bool CPrestressGraphicsViewWidget::OnUpdateCommand(int commandId, DocCommandState& state) {
    switch (commandId) {
    case CScaleImp::kCmdScale: view_.OnUpdateScale(&state.enabled, &state.checked); return true;
    case prestressview_qt::kCmdInfo: state.enabled = true; return true;
    case prestressview_qt::kCmdExportDxf:
    case prestressview_qt::kCmdPrint:
    case prestressview_qt::kCmdPrintDirect:
    case prestressview_qt::kCmdPrintPreview:
    case prestressview_qt::kCmdSavePdf: state.enabled = view_.GetRoot() != nullptr; return true;
    default: return false;
    }
}

// Watches two objects: the viewport receives paint, mouse and context menu events, print_ itself
// the focus and the keys. Returning true keeps the event from the widget, so branches that found
// nothing to do let it go on.
bool CPrestressGraphicsViewWidget::eventFilter(QObject* watched, QEvent* event) {
    // A stale chart is made again for the paint under way, which draws it:
    // no other paint is asked for.
    if (watched == print_->viewport() && event->type() == QEvent::Paint && IsStale()) Rebuild();
    if (watched == print_->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            const QPoint at = mouse->position().toPoint();
            // The engine view tests hits in document coordinates, so the window position is
            // converted first.
            const DevicePoint doc = print_->State().ClientToDoc(at.x(), at.y());
            CPrestressGraphicsView::Click click;
            if (view_.ClickAt(doc.x, doc.y, &click)) {
                CInputDlgBarImp::ShowLocation(click.location);
                // Another tendon made current: its chart.
                if (click.otherTendonRow >= 0) RebuildPicture();
                // Comes after the rebuild, so the values are read from the newly chosen tendon's
                // chart.
                UpdateReadout();
                print_->viewport()->update();
                // The arrow keys below are caught on print_, so it needs the focus after a click;
                // gaining it also runs Activate.
                print_->setFocus(Qt::MouseFocusReason);
                return true;
            }
        }
    }
    // A double click on a span shows it alone, or all spans again.
    if (watched == print_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Qt sends an ordinary press before the double click, so the click branch above has
        // already handled the first press at this spot.
        if (mouse->button() == Qt::LeftButton && view_.DoubleClick(print_->State())) {
            print_->viewport()->update();
            return true;
        }
    }
    // A right click: the menu of the view, "Export to DXF...".
    if (watched == print_->viewport() && event->type() == QEvent::ContextMenu) {
        auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        QMenu menu(this);
        QAction* dxf = menu.addAction(QString::fromStdString(LoadStr(prestressview_qt::kStrExportDxfItem)));
        dxf->setObjectName(QString::number(prestressview_qt::kCmdExportDxf));
        DocCommandState state;
        // Asked when the menu opens, so the entry is grey while there is no chart.
        OnUpdateCommand(prestressview_qt::kCmdExportDxf, state);
        dxf->setEnabled(state.enabled);
        if (!state.enabled) dxf->setStatusTip(QString::fromStdString(LoadStr(prestressview_qt::kStrExportFailed)));
        // exec waits for the choice and returns null when the menu is dismissed, which does not
        // match the entry, so nothing is exported.
        if (menu.exec(menuEvent->globalPos()) == dxf) OnCommand(prestressview_qt::kCmdExportDxf);
        return true;
    }
    if (watched == print_ && event->type() == QEvent::FocusIn) Activate();
    if (watched == print_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Each branch below wants one modifier without the other: Ctrl+Shift+Right matches neither
        // and goes on to the default handling.
        const bool shift = key->modifiers() & Qt::ShiftModifier;
        const bool ctrl = key->modifiers() & Qt::ControlModifier;
        const bool arrow = key->key() == Qt::Key_Right || key->key() == Qt::Key_Left;
        // Ctrl+Right, Ctrl+Left: the next or previous span alone.
        if (ctrl && !shift && arrow) {
            if (view_.StepItem(print_->State(), key->key() == Qt::Key_Right)) {
                // Showing a span need not select a location; the X field then keeps its value.
                if (view_.GetSelectedLocation() != CPrestressGraphicsView::kNoLocation)
                    CInputDlgBarImp::ShowLocation(view_.GetSelectedLocation());
                UpdateReadout();
                UpdateScaleButton();
                print_->viewport()->update();
            }
            // The key is used up even when there was no further span, so the print view does not
            // act on it as well.
            return true;
        }
        // Shift+Right, Shift+Left: the next or previous profile point.
        if (shift && !ctrl && arrow) {
            float x = 0.0f;
            // x is filled in by a successful step; at false it is left unused and the X field does
            // not change.
            if (view_.StepPoint(key->key() == Qt::Key_Right, &x)) {
                CInputDlgBarImp::ShowLocation(x);
                UpdateReadout();
                print_->viewport()->update();
            }
            return true;
        }
    }
    return CViewWidget::eventFilter(watched, event);
}

// Refills the information window's content whether it is open or hidden, then repaints the chart
// so that its cursor matches the values.
void CPrestressGraphicsViewWidget::UpdateReadout() {
    ChartInfoWindow* info = ChartInfoWindow::Instance(this);
    view_.UpdateReadout(info->Content());
    info->Refresh();
    print_->viewport()->update();
}
