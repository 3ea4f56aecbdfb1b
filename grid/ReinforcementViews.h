// The reinforcement pages of a frame: the general rules (views 12 and
// 123), the design zones (118 top, 119 bottom) and the user-defined bars
// (120 top, 121 bottom, 122 general) with the metal decking (611). Every
// layer grid shows the layers of the strip chosen in the page's "Strip:"
// box; the values live in the reinforcement data set.
#pragma once

#include <string>

#include "grid/GridBaseView.h"

class InReinfDataSet;

// The layer grids: their kind is the data set's layer kind (0 top zones,
// 1 bottom zones, 2 top bars, 3 bottom bars, 4 general bars, 5 metal
// decking).
class CReinChildView : public CGridBaseView {
public:
    enum : int {
        kStripBox = 3302, kClearUserDefined = 33628, kInsertFromDesign = 12899,
        kAddMetalDeckAllSpans = 10220, kAddMetalDeckSpan = 10221, kDeleteMetalDeck = 10222,
        kCopyData = 3510, kPasteData = 3511,
    };
    CReinChildView(CDruxDoc* doc, int gridId, int layerKind);
    void OnInitialUpdate() override;
    void OnActivateView(bool activate) override;
    void OnPageBroughtForward() override;
    void FillGrid() override;
    bool OnCellMoved(int row, int col) override;
    bool ProcessGridKey(int key) override;
    bool OnCommand(int commandId) override;
    bool OnUpdateCommand(int commandId, DocCommandState& state) override;
    std::string GetHelpTopic() const override;
    std::string GetHelpAnchor(int dataIndex) const override;
    int GetDialogBarChoice() const override;

    int GetLayerKind() const { return layerKind; }
    InReinfDataSet* Reinforcement() const;
    // The strip chosen in the page's box (0 column strip, 1 middle strip)
    // becomes the strip of every layer grid.
    void OnStripChanged();
    // The metal-decking page: the supplier chosen in the page's
    // "Supplier:" box becomes the frame's decking supplier.
    void OnSupplierChanged();

private:
    // The whole-row ranges of the selection, clipped to the data rows,
    // from the last to the first: (first data row, row count).
    std::vector<std::pair<int, int>> SelectedRowsFromTheLast() const;
    void FinishCommand(int commandId);
    void OnDeleteBars(int commandId);
    void OnAddMetalDecking(int commandId);
    void OnDeleteMetalDecking();
    void OnAddLayer(int commandId);
    // Span (support false) or support patterns from their dialogs.
    void OnAddPattern(int commandId, bool support);
    void OnDeleteZones(int commandId);
    // The data-relative index of the cursor's row when it is selected
    // whole (the place of a new bar), else -1.
    int SelectedInsertIndex() const;
    void OnCopyData();
    void OnPasteData();
    int layerKind;
};

class CReinforcementDesignZoneTopView : public CReinChildView {
public:
    explicit CReinforcementDesignZoneTopView(CDruxDoc* doc) : CReinChildView(doc, 118, 0) {}
};
class CReinforcementDesignZoneBottomView : public CReinChildView {
public:
    explicit CReinforcementDesignZoneBottomView(CDruxDoc* doc) : CReinChildView(doc, 119, 1) {}
};
class CReinUserDefinedTopView : public CReinChildView {
public:
    explicit CReinUserDefinedTopView(CDruxDoc* doc) : CReinChildView(doc, 120, 2) {}
};
class CReinUserDefinedBottomView : public CReinChildView {
public:
    explicit CReinUserDefinedBottomView(CDruxDoc* doc) : CReinChildView(doc, 121, 3) {}
};
class CReinUserDefinedGeneralView : public CReinChildView {
public:
    explicit CReinUserDefinedGeneralView(CDruxDoc* doc) : CReinChildView(doc, 122, 4) {}
};
class CReinUserDefinedMetalDeckingView : public CReinChildView {
public:
    explicit CReinUserDefinedMetalDeckingView(CDruxDoc* doc) : CReinChildView(doc, 611, 5) {}
};

// The general rules: bar use, type, size and legs (12) over the spacing
// limits, minimum reinforcement, infill and stagger bars (123).
class CReinforcementGeneralView : public CGridBaseView {
public:
    explicit CReinforcementGeneralView(CDruxDoc* doc) : CGridBaseView(doc, 12) {}
    void OnInitialUpdate() override;
    std::string GetHelpTopic() const override { return "frame_input_reinfgeneral.htm"; }
    std::string GetHelpAnchor(int dataIndex) const override;
};
class CReinforcementGeneralPropView : public CGridBaseView {
public:
    explicit CReinforcementGeneralPropView(CDruxDoc* doc) : CGridBaseView(doc, 123) {}
    void OnInitialUpdate() override;
    std::string GetHelpTopic() const override { return "frame_input_reinfdesigndetails.htm"; }
    std::string GetHelpAnchor(int dataIndex) const override;
};
