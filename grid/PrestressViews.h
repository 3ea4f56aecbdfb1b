// The prestress page of a frame: the tendon grid (view 16, one row per
// tendon and design strip) over the five tabs of the current tendon's
// tables: drape locations (110), allowable profiles (111), adopted
// profiles (112), details (113) and the jacking sequence (116). The
// tendon grid adds, deletes, copies and pastes tendons and recalculates
// their default profiles; the three span-row tabs always show the same
// span of the tendon. Every value lives in the prestress data set.
#pragma once

#include <string>

#include "grid/GridParentView.h"

class InPrestressDataSet;

class CPrestressView : public CGridCtrlParentView {
public:
    enum : int {
        kAddDoubleEnd = 12845, kAddLeftEnd = 12846, kAddRightEnd = 12847, kDeleteTendon = 12848,
        kRecalculateDefaults = 12849, kRecalculateFromBalancedLoads = 12850, kCopyTendon = 33626,
        kPasteTendon = 33627,
    };
    // The most tendon rows the grid takes.
    static constexpr int kMostTendonRows = 100;

    explicit CPrestressView(CDruxDoc* doc);

    void OnInitialUpdate() override;
    void FillGrid() override;
    bool UpdateChildViews(int row, int col) override;
    bool OnCommand(int commandId) override;
    bool OnUpdateCommand(int commandId, DocCommandState& state) override;
    std::string GetHelpTopic() const override { return "frame_input_prestress.htm"; }
    std::string GetHelpAnchor(int dataIndex) const override;

    // stressingEnd: 2 both ends, 0 the left end, 1 the right end.
    void OnAddTendon(int commandId, short stressingEnd);
    bool OnUpdateAddTendon() const;
    void OnDeleteTendon();
    void OnCopyTendon();
    void OnPasteTendon();
    bool OnUpdatePasteTendon() const;
    void OnRecalculateDefaultProfiles();
    void OnRecalculateFromBalancedLoads();
    // The grid row of the tendon marked by Copy; -1 none.
    int GetCopySourceRow() const { return copySourceRow; }

    InPrestressDataSet* Prestress() const;

private:
    // The current record when it is a selected data row; -1 otherwise.
    int SelectedCurrentRow() const;
    void FinishCommand(int commandId);
    int copySourceRow = -1;
};

// The tabs under the tendon grid: their rows belong to the tendon row
// current in the tendon grid. Working in a tab takes the selection off the
// tendon grid; the recalculation commands run on the tendon grid.
class CPrestressCtrlChildView : public CGridBaseView {
public:
    CPrestressCtrlChildView(CDruxDoc* doc, int gridId);
    void OnActivateView(bool activate) override;
    bool OnCommand(int commandId) override;
    bool OnUpdateCommand(int commandId, DocCommandState& state) override;
    CPrestressView* TendonView() const;

    // Moves the span-row grids (110, 111, 112) to one row of the view
    // (a header row: the view's current record).
    void SelectSpanRow(int row);
    // Forgets the reported span row; a current cell in a header row moves
    // to the first data row and the span-row grids follow.
    void ResetSpanRow();
};

// The three tabs with a row per span of the tendon; they move together.
class CPrestressSpanRowView : public CPrestressCtrlChildView {
public:
    CPrestressSpanRowView(CDruxDoc* doc, int gridId, int normalPicture, int upsideDownPicture);
    void OnActivateView(bool activate) override;
    bool OnCellMoved(int row, int col) override;
    bool ProcessGridKey(int key) override;
    bool OnLButtonHitRowCol(int hitRow, int hitCol, int dragRow, int dragCol, unsigned flags,
                            unsigned hitState) override;
    void FillGrid() override;
    // The corner picture in use.
    int GetCornerPicture() const { return corner_; }

private:
    int normal_, upsideDown_, corner_ = 0;
};

class CDrapeLocationView : public CPrestressSpanRowView {
public:
    explicit CDrapeLocationView(CDruxDoc* doc) : CPrestressSpanRowView(doc, 110, 264, 444) {}
    std::string GetHelpTopic() const override { return "frame_input_prestress_drapeloc.htm"; }
    std::string GetHelpAnchor(int dataIndex) const override;
};

class CAllowableProfilesView : public CPrestressSpanRowView {
public:
    explicit CAllowableProfilesView(CDruxDoc* doc) : CPrestressSpanRowView(doc, 111, 265, 439) {}
    std::string GetHelpTopic() const override { return "frame_input_prestress_allowable.htm"; }
    std::string GetHelpAnchor(int dataIndex) const override;
};

class CAdoptedProfilesView : public CPrestressSpanRowView {
public:
    enum : int { kToggleCovers = 12852 };
    explicit CAdoptedProfilesView(CDruxDoc* doc) : CPrestressSpanRowView(doc, 112, 266, 442) {}
    bool OnCommand(int commandId) override;
    bool OnUpdateCommand(int commandId, DocCommandState& state) override;
    std::string GetHelpTopic() const override { return "frame_input_prestress_adopted.htm"; }
    std::string GetHelpAnchor(int dataIndex) const override;
};

class CPrestressDetailsView : public CPrestressCtrlChildView {
public:
    explicit CPrestressDetailsView(CDruxDoc* doc);
    void OnInitialUpdate() override;
    std::string GetHelpTopic() const override { return "frame_input_prestress_details.htm"; }
    std::string GetHelpAnchor(int dataIndex) const override;
};

class CJackingSequenceView : public CPrestressCtrlChildView {
public:
    explicit CJackingSequenceView(CDruxDoc* doc);
    std::string GetHelpTopic() const override { return "frame_input_prestress_jacksequence.htm"; }
    std::string GetHelpAnchor(int dataIndex) const override;
};
