// The grid view base: the one view behind every table of input. A view is
// named by a grid id, binds the document's data item of that id, builds
// its rows, columns, headers, unit labels and cell controls from the item,
// turns typed text into the item's values by the unit of each field, lets
// the item judge and propagate every change, and records one undo step per
// change. It owns no data: every value, header count, drop-down list and
// cell state comes from the bound data item through its cell interface.
//
// Coordinates are grid rows and columns, header rows and columns included;
// a data-relative index is a grid index minus the header count of its
// axis. A grid shows its records one per row (fields in columns) or, where
// the item says so, one per column. Every call into the data item passes
// the data-relative column and row, the grid id, the linked index (the
// current record of the grid this grid follows) and the view itself, which
// answers the second linked index (that grid's own linked record).
//
// The grid core below the view stands for the grid component: the view
// overrides its hooks (validation, editing, keys, mouse) with the editing
// protocol. The window side shows the core and forwards keys, clicks and
// editor text; it decides nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "document/DocumentPorts.h"
#include "document/GridDataItem.h"
#include "grid/GridCore.h"
#include "grid/GridHost.h"
#include "reports/WrappedText.h"

class CDruxDoc;
class CGridDataItemList;
class CDropDownList;

// What a cell shows when it is drawn (the view's drawing rules).
struct GridCellPaint {
    enum Kind {
        kText,        // the cell's text (its value or drop-down label)
        kHeaderStrip, // row 0 of a grid with a header picture strip: image `image`
        kUnitLabel,   // a unit label cell: the picture of unit `image`
        kBitmap,      // a picture reference: bitmap `image`
    };
    Kind kind = kText;
    int image = 0;
    std::string text;
    uint32_t interior = 0x00FFFFFFu;
    uint32_t textColour = 0;
    int hAlign = 2;
    int vAlign = 8;
    bool enabled = true;
    bool readOnly = false;
    bool dropDown = false;
    bool header = false;
    bool selected = false;
    bool current = false;
    // A heading row's title is drawn bold.
    bool bold = false;
    // What the cell says when the pointer rests on it: a header's column
    // name, a refused cell's reason, why a greyed or held cell takes no
    // value; "" none.
    std::string tip;
};


// A docked view that marks a location along the frame (the elevation, plan
// and full-elevation views): the steps page puts its current step's mark
// there. Locations are in the grids' coordinates.
class LocationMarkTarget {
public:
    virtual ~LocationMarkTarget() = default;
    virtual void ShowLocation(float x, bool redraw) = 0;
};

class CGridBaseView : public CGridCore, public DocView {
public:
    CGridBaseView(CDruxDoc* doc, int gridId);
    ~CGridBaseView() override;

    // The window that shows the view (not owned; null: none).
    void SetWindow(GridViewWindow* window) { window_ = window; }
    GridViewWindow& Window();

    // ------------------------------------------------ DocView
    int GetViewId() const override { return m_nGridId; }
    bool IsGridView() const override { return true; }
    void RebuildGrid(DocView* sender, bool full) override;
    int GetHeaderRowCount() const override;
    int GetHeaderColCount() const override;
    int GetBodyRowCount() const override;
    int GetBodyColCount() const override;
    bool GetCurrentCell(int& row, int& col) const override { return CGridCore::GetCurrentCell(row, col); }
    void SetCurrentCell(int row, int col) override { SetCurrentCell(row, col, 10); }
    void LockDrawing(bool locked) override;
    void ApplyCellStyles() override { ApplyCellStates(); }
    bool IsColumnHidden(int bodyCol) const override;
    bool IsCellDisabled(int bodyRow, int bodyCol) const override;
    void SetCellBackground(int bodyRow, int bodyCol, uint32_t colour) override;
    int GetSecondLinkedIndex() const override;
    // Commands and their states (the active view is asked first).
    bool OnCommand(int commandId) override;
    bool OnUpdateCommand(int commandId, DocCommandState& state) override;
    // Prints the grid as a report table with the report header and footer
    // (kind: 0 the print dialog, 1 the default printer, 2 the preview, 3 a
    // PDF file); false when nothing was printed.
    bool PrintGrid(int kind);
    bool IsPrintingGrid() const { return m_bPrintingGrid; }

    // ------------------------------------------------ binding and counts
    void BindDataItem();
    void UpdateCounts();
    int GetRowCount() const { return m_nRowCount; }
    int GetColCount() const { return m_nColCount; }
    bool IsRecordPerRow() const { return m_bRecordPerRow; }
    int GetGridId() const { return m_nGridId; }
    int GetItemIndex() const { return m_nItemIndex; }
    void SetItemIndex(int index) { m_nItemIndex = index; }
    std::string GetGridTitle() const;
    CGridDataItem* GetDataItem() const;
    CGridDataItemList* GetItemList() const;
    CGridDataItem* GetListItem(int id, int index) const;
    virtual CDruxDoc* GetDruxDoc() const { return m_pDoc; }
    int GetDocTemplateId() const;
    int GetCellUnit(int row, int col) const;
    bool IsRecordSelectionMode() const { return m_bRecordSelection; }
    bool IsDrawingSuspended() const { return m_bDrawingSuspended; }
    bool IsEditing() const { return m_bEditing; }
    bool HasInvalidCell() const { return m_nInvalidRow >= 0 && m_nInvalidCol >= 0; }
    // The last value applied to a cell was refused and given up at once
    // (a list's choice, a pasted text the list does not hold): the cell
    // shows its stored value, and no cell is left marked.
    bool WasEntryGivenUp() const { return m_bEntryGivenUp; }
    void GetInvalidCell(int& row, int& col) const {
        row = m_nInvalidRow;
        col = m_nInvalidCol;
    }
    // Why the value of the refused cell was not taken (what was typed, the
    // field, the item's reason, the value that stays); "" without one.
    const std::string& GetRefusalText() const { return m_refusalText; }
    void SetControlSetupIndex(int field) { m_nControlSetupField = field; }
    bool IsCellSelected(int row, int col) const { return IsCellInSelection(row, col); }
    bool IsMultiEntry() const { return m_bMultiEntry; }
    const std::vector<std::pair<int, int>>& GetPendingCells() const { return m_pendingCells; }
    void SetSetModifiedOnEdit(bool on) { m_bSetModifiedOnEdit = on; }

    // ------------------------------------------------ linked views
    CGridBaseView* FindLinkedView() const;
    int GetCurrentItemIndex(bool dataRelative, bool useSecond) const;
    int GetLinkedItemIndex(bool dataRelative, bool useSecond) const;
    bool IsLinkedViewReady() const;
    virtual int GetDialogBarValue() const;

    // ------------------------------------------------ set-up and filling
    virtual void OnInitialUpdate();
    // What the page says of itself where a cell has nothing to say (its
    // status-bar text and the tip over its cells); empty for most grids.
    virtual std::string GetPageNote() const { return std::string(); }
    bool IsInitialised() const { return m_bInitialised; }
    void ApplyCellStates();
    void SetRowTitles();
    // The column titles of the data item's string table, from the first
    // titled column on (from `from` when larger).
    bool SetColumnTitles(int from = 0);
    void SetHeaderToolTips(int headerIndex, int firstTipId, int first);
    void SetFieldUnit(int row, int col, int unit);
    void SetBitmapCell(int row, int col, int bitmapId, bool unlockReadOnly);
    void RestoreHighlights(int gridId);
    // The unit picture of a field (0 when none).
    int GetFieldUnitBitmap(int field) const;

    // ------------------------------------------------ controls, fonts, sizes
    void SetupCellControl(int row, int col, bool wholeField);
    std::string GetDropDownDisplayText(int row, int col, int textColumn);
    // Whether the cell's list offers the value (a cell without a list, or
    // a list without keys, takes any).
    bool IsChoiceOfCell(int row, int col, int value);
    bool IsDropDownCell(int row, int col) const;
    CDropDownList* GetDropDownList() const { return m_pDropDown.get(); }
    // The drop-down list of the current cell is to open (the window shows it).
    void GridRequestDropDown() { RequestDropDown(); }
    void SetCellChoiceList(int row, int col, const std::string& choices, int textColumn, int displayTitles,
                           int currentValue, int keyColumn, int showAll, const std::string& widths);
    void SetCellChoiceListById(int row, int col, int choicesId, int textColumn, int displayTitles,
                               int currentValue, int keyColumn, int showAll, const std::string& widths);
    ChoiceListInfo GetChoiceEntry(int row, int col) const;
    std::string GetChoiceListText(int row, int col) const;
    void ApplyCellFont();
    void ApplyHeaderFont();
    void FitColumnWidths();
    void ResizeToContents();
    void RedrawBitmapRow(bool onlyWithBitmap);
    void ChangeGridBitmap(int bitmapId);

    // ------------------------------------------------ the editing protocol
    bool SetCurrentCell(int row, int col, unsigned flags) override;
    bool MoveCurrentCellEx(GridMove direction, int count = 1) override;
    bool CanSelectCurrentCell(bool select, int row, int col, int oldRow, int oldCol) override;
    bool OnValidateCell(int row, int col) override;
    bool OnStartEditing(int row, int col) override;
    bool OnEndEditing(int row, int col) override;
    bool OnCancelEditing(int row, int col) override;
    void OnCanceledEditing(int row, int col) override;
    void SetSelectionTarget(int index, bool isRecordIndex, bool alsoCurrent);
    void ShowCellPrompt(int row, int col);
    bool MoveToNextEditableColumn();
    uint32_t GetCellHighlight(int gridId, int row, int col) const;
    bool SetCellHighlight(int gridId, int row1, int col1, int row2, int col2, uint32_t colour, int argument);
    bool ClearInvalidMark(int row, int col);
    // Activation of the view's window (true) and its loss (false).
    virtual void OnActivateView(bool activate);
    // The page holding the view came to the front (brought back from the
    // tree or the window list); the keyboard focus may stay where it was.
    virtual void OnPageBroughtForward() {}
    void SyncDockView();
    void ActivateInTree();
    // The docked view of this grid's page marks the location of step row
    // (a row of the step list, header rows included); nothing for a header
    // row or a page whose docked view marks no location.
    void MarkStepInElevation(int row);
    // The window was destroyed: the current cell's mark is cleared.
    void OnDestroy();
    // The focus leaves the view (to nothing, a view or a tree): an edit is
    // stored.
    void OnKillFocus();

    // ------------------------------------------------ text conversion, undo
    bool ApplyCellText(int row, int col, bool noUndo, bool force);
    std::string GetCellText(int row, int col) const;
    void MarkCellInvalid(int row, int col);
    // The refused cell is left (the view lost its activation): the grid
    // shows the stored value again and the status bar says what was kept,
    // and why when a reason is given.
    void DropRefusedCell(const std::string& why = std::string());
    // The user leaves the cell for another page or a command: the entry
    // being typed is stored, a refused one given up (false then); the grid
    // is no longer editing a cell.
    bool LeaveCell();
    bool AddCellUndo(int row, int col);
    void RecordUndo(int actionId, bool useTipText, const std::string& extraText);
    std::string GetFieldHeaderText(int row, int col) const;
    void ApplyFrameChanges();
    bool IsGeometryGrid(int gridId = -1) const;
    bool IsPrestressGrid(int gridId = -1) const;
    bool IsUserReinforcementGrid(int gridId = -1) const;
    bool SetCellNumber(int row, int col, float value);
    bool SetCellChoice(int row, int col, short value);

    // ------------------------------------------------ clipboard, Repeat, Delete, multi-entry
    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    void OnRepeat();
    void OnRepeatWithoutConfirm();
    bool GetCopyRange(int& top, int& left, int& bottom, int& right) const;
    bool ClampRangeToData(const GridRange& range, int& top, int& left, int& bottom, int& right) const;
    bool ReadClipboardTable(int& top, int& left, int& bottom, int& right,
                            std::vector<std::vector<std::string>>& rows);
    std::string GetLocationCellText(int row, int col) const;
    bool RepeatInColumn(int sourceCol, int targetCol, int firstRow, int lastRow, int rowOffset);
    void DeleteCellContents(bool recordUndo);
    bool ClearCell(int row, int col, bool clearText);
    bool IsCellReadOnly(int row, int col) const;
    bool IsUnclearableCell(int row, int col) const;
    void AddPendingCell(int row, int col);
    bool ApplyPendingCells();
    bool CommitMultiEntryCell();
    bool IsCopyEnabled() const;
    bool IsCutEnabled() const;
    bool IsPasteEnabled() const;
    bool IsRepeatEnabled() const;

    // ------------------------------------------------ keys, mouse, menus
    bool ProcessKeys(int message, int key, int repeat, unsigned flags) override;
    bool OnLButtonClickedRowCol(int row, int col, unsigned flags) override;
    bool OnLButtonDblClkRowCol(int row, int col, unsigned flags) override;
    bool OnLButtonHitRowCol(int hitRow, int hitCol, int dragRow, int dragCol, unsigned flags,
                            unsigned hitState) override;
    bool OnRButtonClickedRowCol(int row, int col, unsigned flags) override;
    bool OnMouseMoveOver(int row, int col, unsigned flags) override;
    bool IsWholeDataRowSelected() const;
    GridMenu BuildContextMenu();
    // The unit menu of a unit header cell; false when the cell has none.
    bool BuildUnitMenuFor(int row, int col, GridMenu& menu) const;
    bool IsUnitHeaderCell(int row, int col) const;
    GridMenu BuildClearStatusMenu();
    bool IsClearStatusUnavailable(int command) const;
    void OnNextTreeItem();
    void OnPreviousTreeItem();
    void OnParentRecordDown();
    void OnParentRecordUp();
    void OnClearRowStatus();
    void OnClearCellStatus();
    void OnClearGridStatus();
    void OnClearAllGridsStatus();

    // ------------------------------------------------ units, drawing, tabs, selection queries
    void ChangeFieldUnit(int unit);
    void RedisplayCellInUnit(int row, int col);
    // How the cell is drawn and what it says; withReason false leaves out
    // a greyed or held cell's reason (its data set's), which only the tip,
    // the status bar and the editor show, so that painting and sizing the
    // grid do not ask for it.
    GridCellPaint DescribeCell(int row, int col, bool printing, bool withReason = true) const;
    void SetTabCount(int count);
    bool IsSimpleDetailEnabled() const { return !HasInvalidCell(); }
    void SuspendDrawing(bool suspend, bool alsoRelated);
    int GetSelectedRows(std::vector<int>& rows, bool absolute) const;
    int GetSingleSelectedRow(bool absolute) const;
    int GetSelectedOrCurrentRecord() const;
    bool HasSelectedRows() const;
    bool IsCurrentRowSelected() const;
    bool IsRowSelected(int row) const;
    bool IsColSelected(int col) const;
    bool SetCurrentCellOrFirstEditable(int& row, int& col);
    void SetHeaderText(int row, int col, const std::string& text);
    void SetRowTexts(int row, const std::vector<std::string>& texts);
    void SetColumnTexts(int col, const std::vector<std::string>& texts);
    CWrappedTextList& GetHeaderTexts() { return m_headerTexts; }

    // ------------------------------------------------ the view's own virtual operations
    virtual void GoToLastRow();
    virtual bool OnCellMoved(int row, int col) { return true; }
    virtual void SelectRecord(int index);
    // Takes the selection paint off a record (a grid row, or column where
    // records are columns); the highlights are put back by the caller.
    void ClearRecordPaint(int index);
    virtual bool CommitCurrentCell();
    virtual void RebuildGrid(bool rebind, bool clearHighlights);
    virtual void SelectSubItem(int subId) {}
    virtual bool StoreCellValue(int row, int col, bool flag);
    virtual void SetupGrid(bool rebind, bool clearHighlights);
    virtual void FillGrid();
    virtual void UpdateUnitLabels();
    virtual bool ProcessGridKey(int key);
    virtual bool ClampSelectionTarget();
    virtual int FillDown();
    // Item Specific Help and the whole-page help (views with a help page
    // override GetHelpTopic and GetHelpAnchor).
    virtual std::string GetHelpTopic() const { return std::string(); }
    // The entry of the page's dialog-bar choice box that names what the grid
    // shows (the reinforcement pages' "Strip:" box); -1 for a page without
    // one. The window sets the box to it whenever the page's bars are shown.
    virtual int GetDialogBarChoice() const { return -1; }
    virtual std::string GetHelpAnchor(int dataIndex) const { return std::string(); }
    virtual bool IsGridCtrlParentView() const { return false; }
    virtual bool IsGridParentView() const { return false; }
    bool OnHelpInfo();
    void OnItemSpecificHelp();
    void ShowDesignZoneItemHelp();
    void ShowUserBarItemHelp();

    // ------------------------------------------------ state the tests and the window read
    int GetSelectedRecord() const { return m_nSelectedRecord; }
    int GetPrevSelectedRecord() const { return m_nPrevSelectedRecord; }
    int GetCurrentRecord() const { return m_nCurrentRecord; }
    void SetCurrentRecord(int record) { m_nCurrentRecord = record; }
    int GetEditRequestRow() const { return m_nEditRequestRow; }
    int GetEditRequestCol() const { return m_nEditRequestCol; }
    bool IsRefreshing() const { return m_bRefreshing; }
    int GetColPromptBase() const { return m_nColPromptBase; }
    void SetColPromptBase(int id) { m_nColPromptBase = id; }
    void SetRowPromptBase(int id) { m_nRowPromptBase = id; }

protected:
    // The kinds of field.
    bool ApplyNumberText(int row, int col, int unit, bool noUndo);
    bool StoreNumberFromCell(int row, int col, bool noUndo, bool& changed);
    bool ApplyChoiceText(int row, int col, bool noUndo);
    bool ApplyPlainText(int row, int col, bool noUndo);
    bool ApplyYesNoText(int row, int col, bool noUndo);
    bool ApplyLocationText(int row, int col, bool noUndo);
    // The store sequence for a typed float or short.
    bool StoreFloat(int row, int col, float value, bool noUndo, bool* changed = nullptr);
    bool StoreShort(int row, int col, short value, bool noUndo, bool* changed = nullptr);
    // A yes/no mark the item stores as one byte.
    bool StoreYesNoByte(int row, int col, char mark, bool noUndo);
    template <class T>
    bool StoreTypedValue(int row, int col, T* p, T value, bool noUndo, bool* changed);
    bool GetValuePointer(CellValueRef& ref, int row, int col) const;
    int CellState(int row, int col) const;
    // The same for a record of the linked view's item already looked up.
    bool GetValuePointer(CellValueRef& ref, int row, int col, int linked) const;
    int CellState(int row, int col, int linked) const;
    // Writes one data cell from the data item by its field's unit.
    void FillCell(int row, int col, int linked);
    // The field index of a cell (column with records in rows, else row).
    int FieldOf(int row, int col) const { return m_bRecordPerRow ? col : row; }
    bool IsDataCell(int row, int col) const;
    bool RunRepeatConfirm(const std::string& question, int& answer);

    CDruxDoc* m_pDoc = nullptr;
    GridViewWindow* window_ = nullptr;
    bool m_bInitialised = false;
    bool m_bRecordPerRow = true;

    // The view's state, in the order the views set it up.
    bool m_bDrawingSuspended = false;
    bool m_bRefreshing = false;
    bool m_bSetModifiedOnEdit = true;
    int m_nGridId = -1;
    bool m_bPrintingGrid = false;
    int m_nItemIndex = 0;
    mutable CGridDataItem* m_pDataItem = nullptr;
    int m_nColPromptBase = -1;
    int m_nRowPromptBase = -1;
    int m_nColCount = 0;
    int m_nRowCount = 0;
    int m_nInvalidRow = -1;
    int m_nInvalidCol = -1;
    std::string m_refusalText;
    bool m_bRefusedByItem = false;  // the item's own check refused the value
    bool m_bEntryGivenUp = false;   // the last refused value was given up at once
    int m_nControlSetupField = -1;
    bool m_bUpdateToolbarsOnActivate = true;
    bool m_bMultiEntry = false;
    bool m_bNoRepeatConfirm = false;
    std::vector<int> m_unitBitmaps;  // the unit picture of each field; 0 none
    std::vector<std::pair<int, int>> m_pendingCells;
    bool m_bDropDownRegistered = false;
    bool m_bInScrollBarUpdate = false;
    bool m_bSkipPrompt = false;
    bool m_bRecordSelection = false;
    int m_nSelectedRecord = -1;
    int m_nPrevSelectedRecord = -1;
    int m_nCurrentRecord = -1;
    bool m_bEditing = false;
    CWrappedTextList m_headerTexts;
    // The columns the titles reached (a grid whose columns come with its
    // linked record has fewer at its first fill than later).
    int m_nTitledCols = 0;
    int m_nEditRequestCol = -1;
    int m_nEditRequestRow = -1;
    bool m_bHeaderImagesMade = false;
    std::unique_ptr<CDropDownList> m_pDropDown;
};
