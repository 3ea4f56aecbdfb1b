#include "ui/qt/ScreenFit.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <algorithm>

#include "ui/qt/DialogWidget.h"

namespace screenfit {

void FitWindow(QWidget* window, QSize wanted) {
    if (!window) return;
    QWidget* parent = window->parentWidget();
    QScreen* screen = parent ? parent->screen() : window->screen();
    if (!screen) screen = QApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    // The window frame the window manager adds (known once shown; a common
    // title bar before).
    const QRect outer = window->frameGeometry(), inner = window->geometry();
    QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                   outer.bottom() - inner.bottom());
    if (frame.top() <= 0) frame = QMargins(4, 30, 4, 4);
    const QSize most(area.width() - frame.left() - frame.right(), area.height() - frame.top() - frame.bottom());
    const QSize size(std::min(wanted.width(), most.width()), std::min(wanted.height(), most.height()));
    if (size != window->size()) window->resize(size);
    QRect place(window->frameGeometry().topLeft(), size.grownBy(frame));
    if (place.right() > area.right()) place.moveRight(area.right());
    if (place.bottom() > area.bottom()) place.moveBottom(area.bottom());
    if (place.left() < area.left()) place.moveLeft(area.left());
    if (place.top() < area.top()) place.moveTop(area.top());
    if (place.topLeft() != window->frameGeometry().topLeft()) window->move(place.topLeft());
}

void DialogFitter::Install() {
    static DialogFitter* fitter = nullptr;
    if (fitter || !qApp) return;
    fitter = new DialogFitter(qApp);
    qApp->installEventFilter(fitter);
}

bool DialogFitter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) {
        auto* dialog = qobject_cast<QDialog*>(watched);
        // The program's own dialog windows fit themselves as they lay out.
        if (dialog && dialog->isWindow() && !qobject_cast<CDialogWidget*>(dialog))
            FitWindow(dialog, dialog->size());
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace screenfit
