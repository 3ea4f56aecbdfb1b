// Windows that fit the screen: a dialog of any size is made no larger than
// the available area of its screen (the desktop's panels left out) and is
// placed inside it, frame and all. The program's own dialogs fit as they
// are laid out; every other dialog (file dialogs, message boxes, lists)
// through an application-wide filter of their first showing.
#pragma once

#include <QObject>
#include <QSize>

class QWidget;

namespace screenfit {

// Resizes the window to the wanted size, as far as its screen's available
// area allows, and moves it, frame and all, inside that area.
void FitWindow(QWidget* window, QSize wanted);

// Fits every dialog as it is shown. Installed on the application once.
class DialogFitter : public QObject {
public:
    using QObject::QObject;
    static void Install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace screenfit
