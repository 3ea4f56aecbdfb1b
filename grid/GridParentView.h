// Parent grid views: grid views whose current record drives other panes.
// A CGridParentView is the grid pane of a splitter frame beside a pair of
// graphics views that draw one record of the grid: whenever the current
// record changes (a click, Up and Down, a new last row, activation) the
// graphics views are set to that record and redrawn, and after a value is
// stored or the grid is rebuilt they are redrawn too. A CGridCtrlParentView
// selects its records as a whole (record-selection mode) and lets the item
// list refresh the dependent child grids before the graphics follow.
#pragma once

#include "grid/GridBaseView.h"

class CGridParentView : public CGridBaseView {
public:
    CGridParentView(CDruxDoc* doc, int gridId) : CGridBaseView(doc, gridId) {}

    bool IsGridParentView() const override { return true; }
    bool FollowsHighlights() const override { return true; }

    // Reports the current record to the child panes when it changed.
    virtual void CheckRecordChanged(int row, int col);
    // Makes the child panes follow the record.
    virtual bool UpdateChildViews(int row, int col);
    void RecheckCurrentRecord();
    bool ColumnHasValue(int col) const;
    bool ColumnAllowsFill(int col) const;

    void OnActivateView(bool activate) override;
    void GoToLastRow() override;
    bool OnCellMoved(int row, int col) override;
    void RebuildGrid(bool rebind, bool clearHighlights) override;
    using CGridBaseView::RebuildGrid;
    bool StoreCellValue(int row, int col, bool flag) override;
    bool ProcessGridKey(int key) override;
    bool OnLButtonHitRowCol(int hitRow, int hitCol, int dragRow, int dragCol, unsigned flags,
                            unsigned hitState) override;

protected:
    // The docked graphics view was activated by a click: the grid does not
    // push its record to the graphics views then.
    bool DockedViewHoldsRecord() const;
    bool IsDataRecordCell(int row, int col) const;
};

class CGridCtrlParentView : public CGridParentView {
public:
    CGridCtrlParentView(CDruxDoc* doc, int gridId) : CGridParentView(doc, gridId) { m_bRecordSelection = true; }

    bool IsGridCtrlParentView() const override { return true; }
    void OnActivateView(bool activate) override;
    bool UpdateChildViews(int row, int col) override;
    void FillGrid() override;
    bool StoreCellValue(int row, int col, bool flag) override;
    void SyncCurrentRecord();
};
