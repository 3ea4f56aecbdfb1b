#include "graphics/qt/PrintViewWidget.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include "app/MainFrame.h"
#include "graphics/ClipDC.h"
#include "graphics/Glyph.h"
#include "graphics/ReportSettings.h"
#include "graphics/qt/QtPainterTarget.h"

PrintViewWidget::PrintViewWidget(QWidget* parent) : QAbstractScrollArea(parent) {
    state_ = std::make_unique<PrintViewState>(this);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(true);
    viewport()->setBackgroundRole(QPalette::Base);
    // Without real-time scrolling the view moves when the thumb is let go.
    const bool tracking = ReportSettings().IsRealTimeScrolling();
    horizontalScrollBar()->setTracking(tracking);
    verticalScrollBar()->setTracking(tracking);
    panTimer_ = new QTimer(this);
    panTimer_->setInterval(MousePanSettings::kTimerPeriod);
    connect(panTimer_, &QTimer::timeout, this, [this] { PanTick(); });
    panClock_.start();
}

PrintViewWidget::~PrintViewWidget() = default;

// ---- middle-button panning

void PrintViewWidget::ShowPanCursor() {
    using P = CMyIMousePlugin;
    switch (pan_.GetCursor()) {
    case 0: viewport()->unsetCursor(); break;
    case P::kCursorVertical: viewport()->setCursor(Qt::SizeVerCursor); break;
    case P::kCursorHorizontal: viewport()->setCursor(Qt::SizeHorCursor); break;
    case P::kCursorUp: viewport()->setCursor(Qt::UpArrowCursor); break;
    default: viewport()->setCursor(Qt::SizeAllCursor); break;
    }
}

void PrintViewWidget::PanTick() {
    const auto step = pan_.OnTimer(panClock_.elapsed() + 1);
    ShowPanCursor();
    if (!step) return;
    const int by = step->forward ? step->speed : -step->speed;
    const int x = state_->GetScrollX(), y = state_->GetScrollY();
    if (step->horizontal) state_->ScrollToPosition(x + by, y);
    else state_->ScrollToPosition(x, y + by);
}

void PrintViewWidget::EndPan() {
    if (!pan_.IsPanning()) return;
    pan_.End();
    ClearPan();
}

void PrintViewWidget::ClearPan() {
    const QRect marker(pan_.GetOriginX() - MousePanSettings::kMarkerSize / 2,
                       pan_.GetOriginY() - MousePanSettings::kMarkerSize / 2, MousePanSettings::kMarkerSize,
                       MousePanSettings::kMarkerSize);
    panTimer_->stop();
    viewport()->setMouseTracking(false);
    ShowPanCursor();
    viewport()->update(marker.adjusted(-1, -1, 1, 1));
}

void PrintViewWidget::SetRoot(CGlyph* root) {
    state_->SetRoot(root);
    layoutPending_ = true;
    viewport()->update();
}

int PrintViewWidget::ClientWidth() const { return viewport()->width(); }
int PrintViewWidget::ClientHeight() const { return viewport()->height(); }

void PrintViewWidget::InvalidateAll() { viewport()->update(); }

void PrintViewWidget::InvalidateDocRect(const DeviceRect& r) {
    if (!state_) return;
    const DevicePoint a = state_->DocToClient(r.left, r.top);
    viewport()->update(QRect(a.x, a.y, r.right - r.left, r.bottom - r.top));
}

bool PrintViewWidget::IsCtrlDown() const { return QApplication::keyboardModifiers() & Qt::ControlModifier; }

void PrintViewWidget::SetStatusText(const std::string& text) {
    if (CMainFrame* frame = GetMainFrame()) frame->SetStatusText(text, 0);
}

void PrintViewWidget::ScrollBarsChanged() {
    // The bars show the state's true positions; the page step is the
    // client area. (The state calls in while it is being made.)
    if (!state_) return;
    syncing_ = true;
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    h->setRange(0, state_->IsBarEnabled(PrintViewState::kHorz) ? state_->GetMaxScrollX() : 0);
    v->setRange(0, state_->IsBarEnabled(PrintViewState::kVert) ? state_->GetMaxScrollY() : 0);
    h->setPageStep(std::max(1, ClientWidth()));
    v->setPageStep(std::max(1, ClientHeight()));
    h->setSingleStep(std::max(1, state_->GetLineX()));
    v->setSingleStep(std::max(1, state_->GetLineY()));
    h->setValue(state_->GetScrollX());
    v->setValue(state_->GetScrollY());
    syncing_ = false;
}

void PrintViewWidget::scrollContentsBy(int, int) {
    if (!syncing_) {
        // A drag of a bar or a click on it: the state takes the position.
        state_->ScrollToPosition(horizontalScrollBar()->value(), verticalScrollBar()->value());
    }
    viewport()->update();
}

void PrintViewWidget::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    DeviceCaps caps = QtPainterTarget::CapsOf(viewport());
    QtPainterTarget target(&painter, caps, false);
    state_->OnPrepareDC(target, false);
    const int x = state_->GetScrollX(), y = state_->GetScrollY();
    CClipDC dc(&target, static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + ClientWidth()),
               static_cast<float>(y + ClientHeight()));
    CGlyph* root = state_->GetRoot();
    if (!root) return;
    // While a job prints (its progress lets events through) the tree holds
    // the layout of the job's pages: the window neither lays it out nor
    // draws it, and lays it out afresh at its first paint after the job.
    if (state_->IsPrinting()) {
        layoutPending_ = true;
        return;
    }
    if (layoutPending_) {
        layoutPending_ = false;
        root->RecalcLayout(&dc, 0);
    }
    CPrintInfo info;
    root->Draw(&dc, &info);
    // The zoom band being dragged.
    DeviceRect band;
    if (state_->GetBandRect(&band)) {
        const DevicePoint a = state_->DocToClient(band.left, band.top);
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(a.x, a.y, band.right - band.left, band.bottom - band.top));
    }
    // The panning marker, centred on the point pressed: a ring with the
    // arrows of the ways the view scrolls.
    if (pan_.IsPanning()) {
        using P = CMyIMousePlugin;
        const int half = MousePanSettings::kMarkerSize / 2;
        const QPoint o(pan_.GetOriginX(), pan_.GetOriginY());
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(QColor(255, 255, 255, 220));
        painter.drawEllipse(o, half - 1, half - 1);
        painter.setBrush(Qt::black);
        painter.drawEllipse(o, 2, 2);
        const int b = pan_.GetMarkerBitmap();
        auto arrow = [&](int dx, int dy) {
            const QPoint tip = o + QPoint(dx * (half - 4), dy * (half - 4));
            const QPoint side(dy * 4, dx * 4);
            const QPoint back = o + QPoint(dx * (half - 9), dy * (half - 9));
            painter.drawPolygon(QPolygon({tip, back + side, back - side}));
        };
        if (b == P::kMarkerBoth || b == P::kMarkerVertical) arrow(0, -1), arrow(0, 1);
        if (b == P::kMarkerBoth || b == P::kMarkerHorizontal) arrow(-1, 0), arrow(1, 0);
    }
}

void PrintViewWidget::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    state_->OnSize();
}

void PrintViewWidget::keyPressEvent(QKeyEvent* event) {
    using K = PrintViewState;
    switch (event->key()) {
    case Qt::Key_PageUp: state_->OnKeyDown(K::kKeyPageUp); break;
    case Qt::Key_PageDown: state_->OnKeyDown(K::kKeyPageDown); break;
    case Qt::Key_End: state_->OnKeyDown(K::kKeyEnd); break;
    case Qt::Key_Home: state_->OnKeyDown(K::kKeyHome); break;
    case Qt::Key_Left: state_->OnKeyDown(K::kKeyLeft); break;
    case Qt::Key_Right: state_->OnKeyDown(K::kKeyRight); break;
    case Qt::Key_Up: state_->OnKeyDown(K::kKeyUp); break;
    case Qt::Key_Down: state_->OnKeyDown(K::kKeyDown); break;
    default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    event->accept();
}

void PrintViewWidget::wheelEvent(QWheelEvent* event) {
    EndPan();
    state_->OnMouseWheel(event->angleDelta().y());
    event->accept();
}

void PrintViewWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) {
        const bool wasPanning = pan_.IsPanning();
        const QPoint p = event->position().toPoint();
        const bool canH = state_->GetDocWidth() > ClientWidth();
        const bool canV = state_->GetDocHeight() > ClientHeight();
        if (wasPanning) {
            EndPan();
            return;
        }
        if (pan_.OnMButtonDown(p.x(), p.y(), event->modifiers() & Qt::ControlModifier,
                               event->buttons() == Qt::MiddleButton, canH, canV, panClock_.elapsed() + 1)) {
            viewport()->setMouseTracking(true);
            if (pan_.IsTimerRunning()) panTimer_->start();
            ShowPanCursor();
            viewport()->update();
            event->accept();
            return;
        }
    }
    // Any other button ends panning and goes on to the view.
    EndPan();
    // Only the left button clicks the glyphs: a right click keeps the
    // selection for its context menu.
    if (event->button() != Qt::LeftButton) return;
    const QPoint p = event->position().toPoint();
    const DevicePoint doc = state_->ClientToDoc(p.x(), p.y());
    if (CGlyph* root = state_->GetRoot()) root->OnClick(doc);
    state_->OnLButtonDown(doc);
}

void PrintViewWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (pan_.OnMouseMove(p.x(), p.y())) {
        ShowPanCursor();
        return;
    }
    state_->OnMouseMove(state_->ClientToDoc(p.x(), p.y()), event->buttons() == Qt::LeftButton);
}

void PrintViewWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) {
        if (pan_.IsPanning() && pan_.OnMButtonUp(panClock_.elapsed() + 1)) ClearPan();
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    const QPoint p = event->position().toPoint();
    const bool dragged = state_->IsBandDragging();
    state_->OnLButtonUp(state_->ClientToDoc(p.x(), p.y()));
    // A band that zoomed lays the tree out at the new scale.
    if (dragged && state_->IsZoomMode(true) && state_->GetRoot()) SetRoot(state_->GetRoot());
    viewport()->update();
}

// A view that goes out of sight stops panning (its timer with it).
void PrintViewWidget::hideEvent(QHideEvent* event) {
    EndPan();
    QAbstractScrollArea::hideEvent(event);
}

void PrintViewWidget::leaveEvent(QEvent* event) {
    state_->OnMouseLeave();
    QAbstractScrollArea::leaveEvent(event);
}
