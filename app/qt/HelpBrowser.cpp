#include "app/qt/HelpBrowser.h"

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
    show();
    raise();
    return true;
}
