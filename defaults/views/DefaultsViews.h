// The grid pages of the design-code and materials items, in a design-code
// or materials document and in the copies a frame, cross-section or column
// document carries. Each class shows one table of a default item (its grid
// id names the item through the document's list); what the classes add to
// the grid view base is fixed per grid in tables of DefaultsViews.cpp:
// the group-heading rows of the first set-up, the child grids a parent
// view refreshes when its record changes, Add and Delete with their item
// operations, the help page and the field anchors of Item Specific Help.
#pragma once

#include <string>
#include <vector>

#include "grid/GridParentView.h"

namespace defviews {
// Command ids of the defaults pages.
enum : int {
    kAdd = 32928,
    kDelete = 32929,
    kRecalculate = 33860,
    kItemHelp = 33544,
    kAddWeb = 33682,
    kDeleteWeb = 33683,
    kAddFlange = 33684,
    kDeleteFlange = 33685,
    kAddVoid = 33686,
    kDeleteVoid = 33687,
    kAddSheetProperty = 33688,
    kDeleteSheetProperty = 33689,
};
// The grid has Add and Delete (the tables a user extends).
bool HasRowCommands(int gridId);
// The grids a parent view marks for refresh before its children follow.
const std::vector<int>& ChildGridsOf(int gridId);
// The help page of a grid's view, and the page Item Specific Help opens;
// "" none.
std::string HelpTopic(int gridId);
std::string ItemHelpTopic(int gridId);
// The anchor of a field index (data column or data row, by the view's
// axis); "" none.
std::string HelpAnchor(int gridId, int index);
// The field index of a view's current cell on the axis its help counts.
bool HelpIndex(const CGridBaseView& view, int& index);
// The heading rows (grid rows) of a grid and the last column they cover.
const std::vector<int>& HeadingRowsOf(int gridId, int& lastCoveredCol);
// The row ranges (grid rows, sorted) of the view's selection.
std::vector<std::pair<int, int>> SelectedRowRanges(const CGridBaseView& view);
}  // namespace defviews

// What every defaults page shares; a page of a child table or of a single
// record.
class CDefaultsGridView : public CGridBaseView {
public:
    CDefaultsGridView(CDruxDoc* doc, int gridId);
    void OnInitialUpdate() override;
    bool OnCommand(int commandId) override;
    bool OnUpdateCommand(int commandId, DocCommandState& state) override;
    void FillGrid() override;
    std::string GetHelpTopic() const override { return defviews::HelpTopic(m_nGridId); }
    std::string GetHelpAnchor(int dataIndex) const override { return defviews::HelpAnchor(m_nGridId, dataIndex); }
    // The row commands (Add through the anchorage dialog where the table
    // has one; Delete of the selected row ranges, last first).
    void OnAddRow();
    void OnDeleteRows();
    void ShowItemHelp();
};

// A page whose current record drives the child tables below or beside it.
class CDefaultsParentView : public CGridCtrlParentView {
public:
    CDefaultsParentView(CDruxDoc* doc, int gridId);
    void OnInitialUpdate() override;
    bool OnCommand(int commandId) override;
    bool OnUpdateCommand(int commandId, DocCommandState& state) override;
    bool UpdateChildViews(int row, int col) override;
    void FillGrid() override;
    std::string GetHelpTopic() const override { return defviews::HelpTopic(m_nGridId); }
    std::string GetHelpAnchor(int dataIndex) const override { return defviews::HelpAnchor(m_nGridId, dataIndex); }
    void OnAddRow();
    void OnDeleteRows();
    // The open per-size views of the strand (32 to 36) or wire (39, 40)
    // table are closed before its rows are deleted.
    virtual void CloseDependentViews();
};

#define DRUX_DEFAULTS_VIEW(Name, Base, grid)                                  \
    class Name : public Base {                                                \
    public:                                                                   \
        explicit Name(CDruxDoc* doc, int gridId = grid) : Base(doc, gridId) {} \
    }

// The design-code pages.
DRUX_DEFAULTS_VIEW(CDefGeneralView, CDefaultsGridView, 17);
DRUX_DEFAULTS_VIEW(CDefPrestressView, CDefaultsGridView, 18);
DRUX_DEFAULTS_VIEW(CDefReinLimitView, CDefaultsGridView, 19);
DRUX_DEFAULTS_VIEW(CDefReinLimitChildView, CDefaultsGridView, 143);
DRUX_DEFAULTS_VIEW(CDefReinArrangementView, CDefaultsGridView, 20);
DRUX_DEFAULTS_VIEW(CDefReinArrangeChildView, CDefaultsGridView, 144);
DRUX_DEFAULTS_VIEW(CDefDesignView, CDefaultsGridView, 21);
DRUX_DEFAULTS_VIEW(CDefEarthquakeView, CDefaultsGridView, 147);
DRUX_DEFAULTS_VIEW(CDefDeflectionView, CDefaultsGridView, 22);
DRUX_DEFAULTS_VIEW(CDeflectionWarningView, CDefaultsGridView, 192);
DRUX_DEFAULTS_VIEW(CDefLoadComboView, CDefaultsGridView, 23);
DRUX_DEFAULTS_VIEW(CDefLoadComboChildView, CDefaultsGridView, 130);
// The materials pages.
DRUX_DEFAULTS_VIEW(CDefMaterialsGeneralView, CDefaultsGridView, 24);
DRUX_DEFAULTS_VIEW(CDefMatReinforcementView, CDefaultsGridView, 25);
DRUX_DEFAULTS_VIEW(CDefMatReinChildView, CDefaultsGridView, 142);
// The concrete types; the type the document uses is selected when the
// page opens and after every rebuild.
class CConcreteCtrlView : public CDefaultsParentView {
public:
    explicit CConcreteCtrlView(CDruxDoc* doc, int gridId = 216) : CDefaultsParentView(doc, gridId) {}
    void OnInitialUpdate() override;
    void RebuildGrid(bool rebind, bool clearHighlights) override;
    using CDefaultsParentView::RebuildGrid;
    // The grid row of the type in use (the header rows plus the stored
    // type of the document's general data); the first data row when the
    // document names none.
    int GetConcreteTypeRow() const;
};
DRUX_DEFAULTS_VIEW(CDefMeshCtrlView, CDefaultsParentView, 28);
DRUX_DEFAULTS_VIEW(CDefReinBarView, CDefMeshCtrlView, 27);
DRUX_DEFAULTS_VIEW(CDefReinBarDetailView, CDefaultsGridView, 141);
DRUX_DEFAULTS_VIEW(CDefMeshChildView, CDefaultsGridView, 127);
DRUX_DEFAULTS_VIEW(CDefCarbonFiberCtrlView, CDefaultsParentView, 29);
DRUX_DEFAULTS_VIEW(CDefCarbonFiberChildView, CDefaultsGridView, 128);
DRUX_DEFAULTS_VIEW(CDefMetalDeckingSupplierView, CDefaultsParentView, 625);
DRUX_DEFAULTS_VIEW(CDefMetalDeckingCtrlView, CDefaultsParentView, 30);
DRUX_DEFAULTS_VIEW(CDefMetalDeckingChildView, CDefaultsGridView, 129);
DRUX_DEFAULTS_VIEW(CDefMetalDeckingSheetPropView, CDefMetalDeckingChildView, 607);
DRUX_DEFAULTS_VIEW(CDefMetalDeckingFlangesView, CDefMetalDeckingChildView, 608);
DRUX_DEFAULTS_VIEW(CDefMetalDeckingWebsView, CDefMetalDeckingChildView, 609);
DRUX_DEFAULTS_VIEW(CDefMetalDeckingVoidsView, CDefMetalDeckingChildView, 610);
DRUX_DEFAULTS_VIEW(CDefStrandView, CDefaultsParentView, 31);
DRUX_DEFAULTS_VIEW(CDefPrestressWireView, CDefStrandView, 38);
DRUX_DEFAULTS_VIEW(CDefBondedMonoStrandView, CDefaultsParentView, 32);
DRUX_DEFAULTS_VIEW(CDefBondedMultiStrandView, CDefBondedMonoStrandView, 33);
DRUX_DEFAULTS_VIEW(CDefBondedMultiWireView, CDefBondedMonoStrandView, 39);
DRUX_DEFAULTS_VIEW(CDefUnbondedMultiStrandView, CDefBondedMonoStrandView, 35);
DRUX_DEFAULTS_VIEW(CDefBondedMonoAnchorView, CDefaultsGridView, 131);
DRUX_DEFAULTS_VIEW(CDefBondedMultiAnchorView, CDefBondedMonoAnchorView, 133);
DRUX_DEFAULTS_VIEW(CDefBondedMultiWireAnchorView, CDefBondedMonoAnchorView, 139);
DRUX_DEFAULTS_VIEW(CDefBondedMonoTendonView, CDefaultsGridView, 132);
DRUX_DEFAULTS_VIEW(CDefBondedMultiTendonView, CDefBondedMonoTendonView, 134);
DRUX_DEFAULTS_VIEW(CDefBondedMultiWireTendonView, CDefBondedMonoTendonView, 140);
DRUX_DEFAULTS_VIEW(CDefUnbondedMultiTendonView, CDefBondedMonoTendonView, 136);
DRUX_DEFAULTS_VIEW(CDefUnbondedMonoStrandView, CDefaultsGridView, 34);
DRUX_DEFAULTS_VIEW(CDefPretensionedStrandView, CDefaultsGridView, 36);
DRUX_DEFAULTS_VIEW(CDefPretensionedWireView, CDefPretensionedStrandView, 40);
DRUX_DEFAULTS_VIEW(CDefPrestressBarView, CDefaultsParentView, 37);
DRUX_DEFAULTS_VIEW(CDefBondedBarTendonView, CDefaultsGridView, 137);
DRUX_DEFAULTS_VIEW(CDefUnbondedBarTendonView, CDefaultsGridView, 138);

// The grades of one concrete type: one grade per column, the properties
// down the rows, beside the concrete types page. Add and Delete work on
// whole grade columns of the type the types page shows; Recalculate gives
// the grades of the document's current type the design code's values.
class CConcreteView : public CDefaultsGridView {
public:
    explicit CConcreteView(CDruxDoc* doc);
    void OnInitialUpdate() override;
    bool OnCommand(int commandId) override;
    bool OnUpdateCommand(int commandId, DocCommandState& state) override;
    // After a rebuild the current cell is on the grade the document names
    // for its spanning members.
    void RebuildGrid(bool rebind, bool clearHighlights) override;
    using CDefaultsGridView::RebuildGrid;
    int GetDocumentGradeColumn() const;
    void OnAddGrade();
    void OnDeleteGrades();
    void OnRecalculate();
};
