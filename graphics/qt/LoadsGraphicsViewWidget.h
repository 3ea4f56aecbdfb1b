// The window of the docked loads graphics view (view 88) beside the load
// pages: the engine view (graphics/LoadsGraphicsView.h) shown through a
// print view. It follows the load case current in the load-case grid and
// the load current in the load grids; a click on a symbol moves the load
// grid to that load; Ctrl+Right and Ctrl+Left (Show next / previous item)
// step from load to load; Ctrl+M or a double click shows the current
// load's spans alone; a button switches between the scale of all cases
// and of this case.
#pragma once

#include "graphics/LoadsGraphicsView.h"
#include "grid/LoadCaseView.h"
#include "graphics/qt/DockedChartWidget.h"

class QAction;

class CLoadsGraphicsViewWidget : public CDockedChartWidget, public LoadsGraphicTarget {
    Q_OBJECT
public:
    static constexpr int kCmdItemByItem = 12934;
    static constexpr int kCmdNextItem = 12932;
    static constexpr int kCmdPreviousItem = 12933;
    static constexpr int kCmdYRange = 33668;
    // ---- loads graphics: the frame drawing, diagram points, the information window
    static constexpr int kCmdShowExtraInformation = 12941;
    static constexpr int kCmdElevationView = 32986;
    static constexpr int kCmdPlanView = 32987;
    static constexpr int kCmdNextPoint = 33121;
    static constexpr int kCmdPreviousPoint = 33122;

    CLoadsGraphicsViewWidget(CDruxDoc* doc, int viewId, const std::string& className, QWidget* parent = nullptr);
    ~CLoadsGraphicsViewWidget() override;

    CLoadsGraphicsView& View() { return view_; }
    // How many times the picture was built (one pick builds it once).
    int RebuildCount() const { return rebuilds_; }

    static void Register();

    // The load panes mark their current load and ask for the redraw.
    void SetSelectedLoad(int gridId, int record) override;
    void RebuildGraphic() override { RebuildPicture(); }
    bool IsMouseActivated() const override { return mouseActivated_; }

    // The frame's views ask a docked view to rebuild when its data changed.
    void RebuildPicture() override;

    bool OnCommand(int commandId) override;
    bool OnUpdateCommand(int commandId, DocCommandState& state) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool IsStale() const;
    void UpdateButtons();

    CLoadsGraphicsView view_;
    QAction* itemByItem_ = nullptr;
    QAction* yRange_ = nullptr;
    QAction* extraInformation_ = nullptr;
    QAction* elevation_ = nullptr;
    QAction* plan_ = nullptr;
    QAction* nextPoint_ = nullptr;
    QAction* previousPoint_ = nullptr;
    bool mouseActivated_ = false;
    int rebuilds_ = 0;
};
