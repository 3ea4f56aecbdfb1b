// The window of the docked elevation, plan and full-elevation views: the
// engine view (reports/ElevationView.h) shown through a print view, a
// click picking the location, Shift+Right and Shift+Left stepping it from
// point to point, and the open frame input grids and their section panes
// following it. The dialog bar's X field takes a typed location, a button
// switches the chart between its own scales and drawing to scale, and the
// view switch buttons in the top right corner bring up the other views.
#pragma once

#include <utility>
#include <vector>

#include "grid/GridBaseView.h"
#include "reports/ElevationView.h"
#include "ui/qt/ViewFactory.h"

class PrintViewWidget;
class QAction;
class QToolBar;

class CElevationViewWidget : public CViewWidget, public LocationMarkTarget {
    Q_OBJECT
public:
    CElevationViewWidget(CDruxDoc* doc, int viewId, const std::string& className, QWidget* parent = nullptr);
    ~CElevationViewWidget() override;

    CElevationView& View() { return view_; }
    PrintViewWidget& PrintView() { return *print_; }
    // Rebuilds the chart of the current frame. The frame's views ask the
    // docked view to rebuild when the model it draws was rebuilt.
    void RebuildPicture() override;
    bool IsPrintView() const override { return true; }
    void MarkForRebuild() override {}
    // The grids of the open frame input pages and their panes follow the
    // location.
    static void FollowLocation(float location);
    // The steps page's current step marked on the chart.
    void ShowLocation(float x, bool redraw) override;

    static void Register();

    // Enter in the dialog bar (1), Scale/No Scale (1250) and the view
    // switch buttons (32986 elevation, 32988 full elevation, 32987 plan,
    // 32990 the 3D view, once it is open).
    bool OnCommand(int commandId) override;
    bool OnUpdateCommand(int commandId, DocCommandState& state) override;
    // The view came in front: the elevation's bars, the X field's label and
    // location, the view switch buttons and the shared scale.
    void Activate();
    // The docked view of a mode shown in front, with the buttons.
    void SwitchTo(int viewId);
    QToolBar* ToolBar() const { return bar_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // A cheap mark of what the chart was built from.
    double Signature() const;
    // The chart is made again where it is not that of the current frame as
    // it is now: a frame closed or replaced since it was made leaves the
    // view holding a frame that is gone, which nothing may read. False when
    // it was made again.
    bool TakeCurrentPicture();

    // The client rectangle of the chart, in this widget's coordinates.
    QRect ChartClient() const;
    void AttachSwitchButtons();
    // The tool bar's buttons show whether they can run and are pressed.
    void UpdateButtons();

    CElevationView view_;
    QToolBar* bar_;
    std::vector<std::pair<int, QAction*>> buttons_;
    PrintViewWidget* print_;
    double builtFrom_ = -1.0;
};
