#include "graphics/qt/PrintViewWidget.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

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
}

PrintViewWidget::~PrintViewWidget() = default;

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
    state_->OnMouseWheel(event->angleDelta().y());
    event->accept();
}

void PrintViewWidget::mousePressEvent(QMouseEvent* event) {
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
    state_->OnMouseMove(state_->ClientToDoc(p.x(), p.y()), event->buttons() == Qt::LeftButton);
}

void PrintViewWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint p = event->position().toPoint();
    const bool dragged = state_->IsBandDragging();
    state_->OnLButtonUp(state_->ClientToDoc(p.x(), p.y()));
    // A band that zoomed lays the tree out at the new scale.
    if (dragged && state_->IsZoomMode(true) && state_->GetRoot()) SetRoot(state_->GetRoot());
    viewport()->update();
}

void PrintViewWidget::leaveEvent(QEvent* event) {
    state_->OnMouseLeave();
    QAbstractScrollArea::leaveEvent(event);
}
