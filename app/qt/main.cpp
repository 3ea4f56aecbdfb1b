// The program: the window side's entry point.
#include <QApplication>
#include <QMainWindow>

#include "platform/Ports.h"
#include "platform/StringTable.h"
#include "platform/qt/QtUi.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    plat::RestoreNumericLocale();
    QMainWindow window;
    window.setWindowTitle(QString::fromStdString(LoadStr(228)));
    plat::QtUi ui(&window);
    plat::SetUi(&ui);
    window.showMaximized();
    int rc = app.exec();
    plat::SetUi(nullptr);
    return rc;
}
