// The panes beside the materials grids that draw the stress-strain curve of
// the material chosen in the grid: the concrete grade of the current cell
// (CConcPropGraphicView) and the strand or prestressing bar size of the
// current row (CSteelPropGraphicView). Each follows its grids' current
// cell and data, and prints through the print commands.
#pragma once

#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "ui/qt/ViewFactory.h"

class CGlyph;
class CGridViewWidget;
class PrintViewWidget;

class CMaterialPropertyView : public CViewWidget {
public:
    CMaterialPropertyView(CDruxDoc* doc, int viewId, const std::string& className, QWidget* parent);
    ~CMaterialPropertyView() override;

    bool IsPrintView() const override { return true; }
    // A pane is made under its frame's view id, the id of the frame's
    // grids too: the pane answers to a print view id of its own (185 for
    // the concrete curve), so that the grids' updates find the grids.
    int GetViewId() const override { return 185; }
    // The document's updates redraw the curve from the grids.
    void RebuildPicture() override { ScheduleFollow(); }
    bool OnCommand(int id) override;
    bool OnUpdateCommand(int id, DocCommandState& state) override;
    // Builds the chart of the values last set.
    virtual void RefreshView() = 0;
    CGlyph* GetRoot() const { return root_.get(); }
    PrintViewWidget& PrintView() { return *print_; }
    // Takes the grids' current cell and rebuilds the chart.
    virtual void FollowGrids() = 0;

    static void Register();

protected:
    void showEvent(QShowEvent* event) override;
    // The chart becomes the view's picture, laid out for the window.
    void SetRoot(CGlyph* root);
    // Rebuilds once the events in hand are done (after every change of
    // the followed grids).
    void ScheduleFollow();
    // Connects the grid's current cell and data to ScheduleFollow, once.
    void Watch(CGridViewWidget* grid);
    // The grid of this class in the view's child frame (null: none).
    CGridViewWidget* FrameGrid(const char* className) const;
    CGridViewWidget* FrameMainGrid() const;
    // The main grid's title, the word separator and "Stress-Strain Curve".
    std::string HeaderText() const;

    PrintViewWidget* print_;
    std::unique_ptr<CGlyph> root_;

private:
    bool followPending_ = false;
    std::vector<QPointer<CGridViewWidget>> watched_;
};

class CConcPropGraphicView : public CMaterialPropertyView {
public:
    using CMaterialPropertyView::CMaterialPropertyView;
    void SetCurve(short codeIndex, short gradeIndex, int itemId) {
        codeIndex_ = codeIndex;
        gradeIndex_ = gradeIndex;
        itemId_ = itemId;
    }
    void RefreshView() override;
    void FollowGrids() override;

private:
    short codeIndex_ = 0, gradeIndex_ = 0;
    int itemId_ = 0;
};

class CSteelPropGraphicView : public CMaterialPropertyView {
public:
    // A pane made as the curve view of its tab (193 to 195) answers to that
    // id from the start; any other starts at 185 until its first curve.
    CSteelPropGraphicView(CDruxDoc* doc, int viewId, const std::string& className, QWidget* parent)
        : CMaterialPropertyView(doc, viewId, className, parent),
          curveViewId_(viewId >= 193 && viewId <= 195 ? viewId : 185) {}
    // view id 193 for strands (item 31), 195 (item 38), 194 the
    // prestressing bars.
    void SetCurve(short record, int itemId, int viewId) {
        record_ = record;
        itemId_ = itemId;
        curveViewId_ = viewId;
    }
    int GetCurveViewId() const { return curveViewId_; }
    int GetViewId() const override { return curveViewId_; }
    void RefreshView() override;
    void FollowGrids() override;

private:
    short record_ = 0;
    int itemId_ = 0;
    int curveViewId_;
};
