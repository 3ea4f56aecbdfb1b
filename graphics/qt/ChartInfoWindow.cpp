#include "graphics/qt/ChartInfoWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

namespace chartinfo_qt {
QPointer<ChartInfoWindow> g_window;
ChartInfoRect g_saved;  // the rectangle of the last opening in this run
}  // namespace chartinfo_qt

ChartInfoWindow* ChartInfoWindow::Instance(QWidget* owner) {
    if (!chartinfo_qt::g_window) chartinfo_qt::g_window = new ChartInfoWindow(owner ? owner->window() : nullptr);
    return chartinfo_qt::g_window;
}

ChartInfoWindow* ChartInfoWindow::Existing() { return chartinfo_qt::g_window; }

ChartInfoWindow::ChartInfoWindow(QWidget* parent) : QWidget(parent, Qt::Tool), text_(new QPlainTextEdit(this)) {
    setObjectName("ChartInfoWindow");
    setWindowTitle("Info");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(text_);
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text_->installEventFilter(this);
    setFocusProxy(text_);
}

void ChartInfoWindow::Refresh() {
    QStringList lines;
    for (const std::string& l : content_.GetLines()) lines << QString::fromStdString(l);
    text_->setPlainText(lines.join('\n'));
}

QStringList ChartInfoWindow::Lines() const {
    QStringList lines;
    for (const std::string& l : content_.GetLines()) lines << QString::fromStdString(l);
    return lines;
}

void ChartInfoWindow::Open() {
    QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const ChartInfoRect r = PlaceChartInfoWindow(chartinfo_qt::g_saved, {area.left(), area.top(), area.width(), area.height()});
    setGeometry(r.left, r.top, r.width, r.height);
    Refresh();
    show();
    raise();
}

void ChartInfoWindow::hideEvent(QHideEvent* event) {
    const QRect g = geometry();
    chartinfo_qt::g_saved = ChartInfoRect{g.left(), g.top(), g.width(), g.height()};
    QWidget::hideEvent(event);
}

void ChartInfoWindow::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() == Qt::ControlModifier && event->key() == Qt::Key_C) {
        QApplication::clipboard()->setText(QString::fromStdString(content_.ClipboardText()));
        return;
    }
    if (event->modifiers() == Qt::ControlModifier && event->key() == Qt::Key_I) {
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool ChartInfoWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == text_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::ControlModifier && (key->key() == Qt::Key_C || key->key() == Qt::Key_I)) {
            keyPressEvent(key);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
