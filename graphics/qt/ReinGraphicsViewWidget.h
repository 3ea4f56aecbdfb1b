// The window of the docked reinforcement view beside the reinforcement
// pages: the engine view (graphics/ReinGraphicsView.h) shown through a
// print view. The chart follows the page in front, its grid's current row
// and the reinforcement data; a click selects the entry under the pointer
// and moves the grid to its row, a double click shows the entry's spans
// alone or all spans again, Ctrl+Right and Ctrl+Left step from entry to
// entry; a button switches the chart between its own scales and drawing
// to scale.
#pragma once

#include "graphics/ReinGraphicsView.h"
#include "graphics/qt/DockedChartWidget.h"

class QAction;

class CReinGraphicsViewWidget : public CDockedChartWidget {
    Q_OBJECT
public:
    CReinGraphicsViewWidget(CDruxDoc* doc, int viewId, const std::string& className, QWidget* parent = nullptr);
    ~CReinGraphicsViewWidget() override;

    CReinGraphicsView& View() { return view_; }

    static void Register();

    // Rebuilds the chart when it no longer shows the frame's reinforcement,
    // the page in front or its grid's current row.
    void RebuildPicture() override;
    bool OnCommand(int commandId) override;
    bool OnUpdateCommand(int commandId, DocCommandState& state) override;
    // How often the chart was rebuilt.
    int GetRebuildCount() const { return rebuilds_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateScaleButton();
    // The chart information window moves clear of the selected entry.
    void UpdateCursorInfo();

    CReinGraphicsView view_;
    QAction* scale_ = nullptr;
    int rebuilds_ = 0;
};
