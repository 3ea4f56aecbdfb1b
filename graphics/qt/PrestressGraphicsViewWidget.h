// The window of the docked prestress view beside the prestress page: the
// engine view (graphics/PrestressGraphicsView.h) shown through a print
// view. The chart follows the tendon current in the tendon grid and the
// prestress data; a click picks a span, a profile point or another
// tendon, Shift+Right and Shift+Left step along the tendon's profile
// points, Ctrl+Right and Ctrl+Left show the next or previous span alone;
// the dialog bar's X field takes a typed location, a button switches the
// chart between its own scales and drawing to scale, and another shows the
// values at the cursor in the chart information window.
#pragma once

#include "graphics/PrestressGraphicsView.h"
#include "graphics/qt/DockedChartWidget.h"

class QAction;

class CPrestressGraphicsViewWidget : public CDockedChartWidget {
    Q_OBJECT
public:
    CPrestressGraphicsViewWidget(CDruxDoc* doc, int viewId, const std::string& className, QWidget* parent = nullptr);
    ~CPrestressGraphicsViewWidget() override;

    CPrestressGraphicsView& View() { return view_; }

    static void Register();

    // The frame's views ask a docked view to rebuild when its data changed.
    void RebuildPicture() override;

    // Enter in the dialog bar (1), Scale/No Scale (1250) and "Show/Hide
    // prestress info" (33383).
    bool OnCommand(int commandId) override;
    bool OnUpdateCommand(int commandId, DocCommandState& state) override;
    // The view came in front: the prestress view's bars and the shared
    // scale.
    void Activate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether the chart no longer shows the current tendon or the data.
    bool IsStale() const;
    // The chart made again from the frame and the tendon grid, without a
    // paint asked for.
    void Rebuild();
    void UpdateScaleButton();
    // The cursor's values at the location, in the information window.
    void UpdateReadout();

    CPrestressGraphicsView view_;
    QAction* scale_ = nullptr;
    QAction* info_ = nullptr;
};
