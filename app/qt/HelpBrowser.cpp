#include "app/qt/HelpBrowser.h"

#include <QApplication>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/StringTable.h"

HelpBrowser::HelpBrowser(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("HelpBrowser");
    setWindowTitle(QString::fromStdString(LoadStr(70206)));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QToolBar(this);
    browser_ = new QTextBrowser(this);
    browser_->setOpenExternalLinks(false);
    bar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), QString(), browser_, &QTextBrowser::backward);
    bar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), QString(), browser_, &QTextBrowser::forward);
    layout->addWidget(bar);
    layout->addWidget(browser_);
    resize(700, 600);
}

bool HelpBrowser::ShowHelpPage(const std::string& path, const std::string& anchor) {
    QUrl url = QUrl::fromLocalFile(QString::fromStdString(path));
    if (!anchor.empty()) url.setFragment(QString::fromStdString(anchor));
    browser_->setSource(url);
    // Asked for from a modal dialog (New Frame, the option sheets), a
    // window of the main window would open behind the dialog and take no
    // clicks: the help then comes in front as the topmost modal window, and
    // the dialog goes on once the help is closed. Asked for from the main
    // window, it is an ordinary window again.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != this) {
        const Qt::WindowModality wanted = modal ? Qt::ApplicationModal : Qt::NonModal;
        if (windowModality() != wanted) {
            if (isVisible()) hide();
            setWindowModality(wanted);
        }
    }
    show();
    raise();
    activateWindow();
    return true;
}
