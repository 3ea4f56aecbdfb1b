// The window of the docked elevation, plan and full-elevation views: the
// engine view (reports/ElevationView.h) shown through a print view, a
// click picking the location, Shift+Right and Shift+Left stepping it from
// point to point, and the open frame input grids and their section panes
// following it.
#pragma once

#include "reports/ElevationView.h"
#include "ui/qt/ViewFactory.h"

class PrintViewWidget;

class CElevationViewWidget : public CViewWidget {
    Q_OBJECT
public:
    CElevationViewWidget(CDruxDoc* doc, int viewId, const std::string& className, QWidget* parent = nullptr);
    ~CElevationViewWidget() override;

    CElevationView& View() { return view_; }
    PrintViewWidget& PrintView() { return *print_; }
    // Rebuilds the chart of the current frame.
    void RebuildPicture();
    // The grids of the open frame input pages and their panes follow the
    // location.
    static void FollowLocation(float location);

    static void Register();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // A cheap mark of what the chart was built from.
    double Signature() const;

    CElevationView view_;
    PrintViewWidget* print_;
    double builtFrom_ = -1.0;
};
