// The frame of a docked chart view beside an input page: a tool bar over a
// print view that shows the engine view's glyphs. The view built on it
// fills the tool bar and rebuilds its picture when it is shown, when it is
// marked for a rebuild, and as its data asks.
#pragma once

#include <string>

#include "ui/qt/ViewFactory.h"

class PrintViewWidget;
class QAction;
class QToolBar;

class CDockedChartWidget : public CViewWidget {
public:
    CDockedChartWidget(CDruxDoc* doc, int viewId, const std::string& className, const char* toolBarName,
                       QWidget* parent);
    // A view lets go of its picture in its own destructor, before the
    // engine view that owns the glyphs goes.
    ~CDockedChartWidget() override = default;

    PrintViewWidget& PrintView() { return *print_; }
    QToolBar* ToolBar() const { return bar_; }

    bool IsPrintView() const override { return true; }
    void MarkForRebuild() override { stale_ = true; }

protected:
    // A tool bar button of the command: its short name, its prompt as tips,
    // a click runs the command and gives the chart the focus back.
    QAction* AddCommandButton(int commandId, bool checkable);
    void showEvent(QShowEvent* event) override;

    QToolBar* bar_;
    PrintViewWidget* print_;
    bool stale_ = true;
};
