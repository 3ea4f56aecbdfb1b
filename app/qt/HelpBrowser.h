// The help window: a browser of the help pages with Back and Forward.
#pragma once

#include <QWidget>

#include "app/HtmlHelp.h"

class QTextBrowser;

class HelpBrowser : public QWidget, public HelpWindowPort {
    Q_OBJECT
public:
    explicit HelpBrowser(QWidget* parent = nullptr);
    bool ShowHelpPage(const std::string& path, const std::string& anchor) override;
    QTextBrowser* Browser() const { return browser_; }

private:
    QTextBrowser* browser_;
};
