/*
 * Turns the commands of the load panes into changes of the loads data set. A command id enters
 * OnCommand of the line pane, which asks OnUpdateCommand whether an add may run and hands it to
 * the pane's RunAdd; that shows a dialog, passes its values to the data set and gives the returned
 * number to FinishAdd. Blank loads and deletion are written once in the line pane and reach the
 * right kind of load through the virtual AddBlank and DeleteLoads. Moving panes share the code of
 * their fixed panes, and m_nGridId tells the data set which grid is meant.
 */
#include "grid/LoadPaneViews.h"

#include <algorithm>

#include "document/DruxDoc.h"
#include "document/GridDataItemList.h"
#include "grid/dialogs/AddLoadDialogs.h"
#include "grid/dialogs/SmallLoadDialogs.h"
#include "input/loads/InLoadsDataSet.h"
#include "platform/StringTable.h"

namespace loadpanes {

// The panel pane borrows the line pane's dialogs, so its RunAdd replaces their captions with
// these, by position in this array.
constexpr int kPanelCaptions[] = {21347, 21348, 21349, 21350, 21351};  // full, group, single, trapezoidal, complex
constexpr int kGeneralTrapezoidalCaption = 33877;
// Sizes the second dimension of EntryTable::v, so it also bounds how many dialog rows are read.
constexpr int kRows = InLoadsDataSet::kMaxEntryRows;
// Why a command is disabled.
constexpr int kMostLoadsReason = 77944, kSelectLoadsReason = 77945, kMovingSpanReason = 77947,
              kSelectCaseReason = 77953;

// The position in a table is the data index passed to GetHelpAnchor, so an entry can't be moved or
// dropped without shifting the help of the columns after it.
const char* const kLineAnchors[] = {"Left_End_Reference_Column", "Left_end_of_load_from_reference_column",
                                    "Left_end_of_load_from_end_of_previous_load", "Load_at_left_end",
                                    "Right_End_reference_column", "Right_end_of_load_from_reference_column",
                                    "Length_of_this_load", "Load_at_right_end", "Live_Load_reduction",
                                    "Impact_factor", "Description"};
// Lacks the line table's distance from the previous load and length, so the indexes differ: 3 is
// the load at the left end for a line load but the right reference column here.
const char* const kPanelAnchors[] = {"Left_End_Reference_Column", "Left_end_of_load_from_reference_column",
                                     "Load_at_left_end", "Right_End_reference_column",
                                     "Right_end_of_load_from_reference_column", "Load_at_right_end",
                                     "Live_Load_reduction", "Impact_factor", "Description"};
// An area load has one load value and a width at both ends: indexes 3 and 7 are the widths, 8 the
// load. The moving area pane uses this table too.
const char* const kAreaAnchors[] = {"Left_End_reference_column", "Left_end_of_load_from_reference_column",
                                    "Left_end_of_load_from_end_of_previous_load", "Width_at_left_end_of_load",
                                    "Right_End_reference_column", "Right_end_of_load_from_reference_column",
                                    "Length_of_this_load", "Width_at_Right_end_of_load", "Load",
                                    "Live_Load_reduction", "Impact_factor", "Description"};
// Entries 2 and 6 hold the places that the moving table gives to the distance from the previous
// load and the impact factor, so the load is at index 3 in both tables.
const char* const kPointAnchors[] = {"Reference_column", "Distance_to_Load_from_reference_column", "", "Load",
                                     "Load_Length", "Live_Load_reduction", "", "Description"};
const char* const kMovingPointAnchors[] = {"Reference_column", "Distance_to_Load_from_reference_column",
                                           "Distance_to_Load_from_previous_load_of_this_type", "Load",
                                           "Load_Length", "Live_Load_reduction", "Impact_factor", "Description"};
const char* const kMomentAnchors[] = {"Reference_column", "Distance_to_Moment_from_reference_column", "Moment",
                                      "Live_Load_reduction", "Impact_factor", "Description"};
const char* const kDetailsAnchors[] = {
    "Number_of_equally_Spaced_Points_in_each_Span_to_Locate_Moving_Load_Pattern", "Maximum_Increment_for_Each_Move",
    "Direction_in_which_Load_is_to_Move", "Limit_Left_Extent_of_Moving_Load", "Left_Extent_Reference_Column",
    "Distance_from_Left_Reference_Column_To_Left_Load_Extent_Limit", "Limit_Right_Extent_of_Moving_Load",
    "Right_Extent_Reference_Column", "Distance_from_Left_Reference_Column_To_Right_Load_Extent_Limit"};

// A table of the multiple-load dialogs: value j of entry i from cell
// (i + 2, j + 1).
struct EntryTable {
    // Stored value first, entry second, which is the shape the data set's multiple-load calls
    // take. Zero-filled, so a dialog with three values leaves v[3] at zero.
    float v[4][kRows] = {};
    // Build it after DoModal has returned OK, while the dialog object still exists. The values
    // count must not exceed 4, the first dimension of v. For example, value 2 of entry 0 comes
    // from cell (2, 3) and lands in v[2][0].
    EntryTable(const CDruxDlgGrid& dialog, int values) {
        for (int i = 0; i < kRows; ++i)
            for (int j = 0; j < values; ++j) v[j][i] = dialog.GetFloatValue(i + 2, j + 1);
    }
};

}  // namespace loadpanes

using namespace loadpanes;

// ================================================================ line pane (and the common commands)

void CLoadCaseLineView::OnInitialUpdate() {
    // The qualified FillGrid call bypasses virtual dispatch, so a FillGrid override in a derived
    // pane would not run from here.
    CLoadCaseChildView::OnInitialUpdate();
    CLoadCaseChildView::FillGrid();
}

// The panel, point and moment panes override this to call CLoadCaseChildView directly, which
// leaves out the span buttons; the area pane and the moving line and area panes keep it.
void CLoadCaseLineView::OnActivateView(bool activate) {
    CLoadCaseChildView::OnActivateView(activate);
    if (activate) ShowSpanButtons();
}

std::string CLoadCaseLineView::GetHelpAnchor(int dataIndex) const { return loadcaseview::Anchor(kLineAnchors, dataIndex); }

// Both OnCommand and OnUpdateCommand route by this test, so an add command missing here goes to
// the base class and doesn't reach RunAdd. The point and moment panes replace the list with their
// own ids.
bool CLoadCaseLineView::IsAddCommand(int id) const {
    switch (id) {
    case kFullLength:
    case kOnSpans:
    case kOnSpan:
    case kTrapezoidal:
    case kMultipleTrapezoidal:
    case kConcentrated: return true;
    default: return false;
    }
}

// m_nRowCount includes the header rows, so they are added to the limit. With one header row and a
// limit of 50, say, 50 rows (49 loads) still pass and 51 rows don't.
bool CLoadCaseLineView::IsBelowLoadLimit() const {
    return m_nRowCount < GetHeaderRowCount() + InLoadsDataSet::kMaxLoadsPerKind;
}

// The enabled state is worked out again here instead of relying on the menu. A disabled add still
// returns true: the command counts as handled and isn't offered to the base class.
bool CLoadCaseLineView::OnCommand(int id) {
    if (IsAddCommand(id)) {
        // OnUpdateCommand is virtual, so a pane with its own rule, such as the panel pane, has
        // that rule applied here as well.
        DocCommandState state;
        OnUpdateCommand(id, state);
        if (state.enabled) RunAdd(id);
        return true;
    }
    switch (id) {
    // Needs no test here, because OnAddNumberOfLoads checks for a current load case itself.
    case kAddNumberOfLoads: OnAddNumberOfLoads(); return true;
    case kDeleteLoad:
        if (OnUpdateDeleteLoad()) OnDeleteLoad();
        return true;
    default: return CLoadCaseChildView::OnCommand(id);
    }
}

// The order of the tests decides which reason the user sees: the moving-load reason comes first,
// then the missing load case, then the load limit. Only kConcentrated is exempt from the limit;
// the point and moment adds, which also arrive here through their own IsAddCommand, are not.
bool CLoadCaseLineView::OnUpdateCommand(int id, DocCommandState& state) {
    if (IsAddCommand(id)) {
        // The span commands have no meaning for loads that move.
        if (IsMovingLoad() && (id == kFullLength || id == kOnSpans || id == kOnSpan))
            state.Disable(LoadStr(kMovingSpanReason));
        else if (CurrentLoadCase() < 0)
            state.Disable(LoadStr(kSelectCaseReason));
        else state.EnableOr(id == kConcentrated || IsBelowLoadLimit(), LoadStr(kMostLoadsReason));
        return true;
    }
    switch (id) {
    case kAddNumberOfLoads: state.EnableOr(CurrentLoadCase() >= 0, LoadStr(kSelectCaseReason)); return true;
    case kDeleteLoad: state.EnableOr(OnUpdateDeleteLoad(), LoadStr(kSelectLoadsReason)); return true;
    default: return CLoadCaseChildView::OnUpdateCommand(id, state);
    }
}

// A cancelled dialog returns straight from its case, before the data set is touched. An accepted
// one breaks out with the number the data set returned, so FinishAdd at the end serves the cases
// that break.
void CLoadCaseLineView::RunAdd(int id) {
    InLoadsDataSet* loads = Loads();
    const int c = CurrentLoadCase();
    if (!loads || c < 0) return;
    const short lc = static_cast<short>(c);
    int n = 0;
    switch (id) {
    case kFullLength: {
        CDlgLoadsLineAddFull d(this);
        if (d.DoModal() != kIdOk) return;
        // This call and the span calls take no grid id, unlike the trapezoidal and concentrated
        // ones below, because OnUpdateCommand refuses these commands when the loads move.
        n = loads->AddFullLengthLineLoad(lc, static_cast<short>(InsertPosition()), d.startLoad, d.endLoad);
        break;
    }
    case kOnSpans: {
        CDlgLoadsLineAddGroup d(this);
        if (d.DoModal() != kIdOk) return;
        // The dialog gives the first span in row 2 and the last in row 3. The data set is passed
        // one past the last span, so spans 2 to 4 go in as 2 and 5. The cast is needed because
        // adding 1 to a short yields an int.
        n = loads->AddLineLoadOnSpans(lc, static_cast<short>(InsertPosition()), d.GetShortValue(2, 1),
                                      static_cast<short>(d.GetShortValue(3, 1) + 1), d.GetFloatValue(2, 2),
                                      d.GetFloatValue(3, 2));
        break;
    }
    case kOnSpan: {
        CDlgLoadsLineAddSingle d(this);
        if (d.DoModal() != kIdOk) return;
        // One span is the same call with the bounds side by side: span 3 is passed as 3 and 4.
        n = loads->AddLineLoadOnSpans(lc, static_cast<short>(InsertPosition()), static_cast<short>(d.span),
                                      static_cast<short>(d.span + 1), d.startLoad, d.endLoad);
        break;
    }
    case kTrapezoidal: {
        // Returns instead of breaking, since RunMovingTrapezoidal calls FinishAdd itself and the
        // add would otherwise be finished twice.
        if (IsMovingLoad()) {
            RunMovingTrapezoidal();
            return;
        }
        CDlgLoadsLineAddTrapezodal d(this);
        if (d.DoModal() != kIdOk) return;
        // Rows 2 and 3 are passed in pairs, one dialog column after the other: reference columns,
        // distances, then loads. The last four arguments are all read with GetFloatValue, so a
        // swapped pair would still compile.
        n = loads->AddGeneralTrapezoidalLineLoad(m_nGridId, lc, static_cast<short>(InsertPosition()),
                                                 d.GetShortValue(2, 1), d.GetShortValue(3, 1), d.GetFloatValue(2, 2),
                                                 d.GetFloatValue(3, 2), d.GetFloatValue(2, 3), d.GetFloatValue(3, 3));
        break;
    }
    case kMultipleTrapezoidal: {
        CDlgLoadsLineAddComplex d(this, 0);
        if (d.DoModal() != kIdOk) return;
        // Three values for an entry; the fourth row of the table stays zero.
        const EntryTable table(d, 3);
        n = loads->AddMultipleTrapezoidalLineLoads(m_nGridId, lc, static_cast<short>(InsertPosition()), table.v,
                                                   static_cast<short>(d.refColumn), d.location);
        break;
    }
    case kConcentrated: {
        // The second argument switches the dialog between fixed (0) and moving (1) loads.
        CDlgLoadsPointAddFull d(this, IsMovingLoad() ? 1 : 0);
        if (d.DoModal() != kIdOk) return;
        n = loads->AddConcentratedLineLoad(m_nGridId, lc, static_cast<short>(InsertPosition()),
                                           static_cast<short>(d.refColumn), d.distance, d.load, d.loadLength);
        break;
    }
    default: return;
    }
    FinishAdd(id, n);
}

// Shared by the moving line and moving area panes, which is why it sits in the line pane. It
// reuses the multiple-load dialogs with mode 1 and reads a single entry from row 2, so it sets the
// caption for a single load.
void CLoadCaseLineView::RunMovingTrapezoidal() {
    InLoadsDataSet* loads = Loads();
    const int c = CurrentLoadCase();
    if (!loads || c < 0) return;
    // 6 is the kind that CLoadCaseMovingAreaView gives its constructor; another kind is treated as
    // a line load.
    const bool area = loadKind == 6;
    int n = 0;
    if (area) {
        CDlgLoadsAreaAddComplex d(this, 1);
        d.SetCaptionFromResource(kGeneralTrapezoidalCaption);
        if (d.DoModal() != kIdOk) return;
        // Cell (2, 4) comes before (2, 1) because the call takes the load ahead of the two widths,
        // just as the fixed area pane passes d.load before its last two cells. Both reference
        // columns are 0, and the dialog's location takes the place of the left distance.
        n = loads->AddGeneralTrapezoidalAreaLoad(m_nGridId, static_cast<short>(c), static_cast<short>(InsertPosition()),
                                                 0, 0, d.location, d.GetFloatValue(2, 2), d.GetFloatValue(2, 4),
                                                 d.GetFloatValue(2, 1), d.GetFloatValue(2, 3));
    } else {
        CDlgLoadsLineAddComplex d(this, 1);
        d.SetCaptionFromResource(kGeneralTrapezoidalCaption);
        if (d.DoModal() != kIdOk) return;
        // A line entry has no separate load cell: (2, 1) and (2, 3) are the loads at its two ends,
        // and (2, 2) goes where the fixed form passes the right distance.
        n = loads->AddGeneralTrapezoidalLineLoad(m_nGridId, static_cast<short>(c), static_cast<short>(InsertPosition()),
                                                 0, 0, d.location, d.GetFloatValue(2, 2), d.GetFloatValue(2, 1),
                                                 d.GetFloatValue(2, 3));
    }
    // The command id is fixed, as RunAdd comes here only for kTrapezoidal.
    FinishAdd(kTrapezoidal, n);
}

// Loads() is used without a null test here and in the other AddBlank and DeleteLoads methods;
// their callers in this class test it first, and a new caller must do the same.
int CLoadCaseLineView::AddBlank(int loadCase, int position, int count) {
    return Loads()->AddBlankLineLoads(m_nGridId, static_cast<short>(loadCase), static_cast<short>(position), count);
}

int CLoadCaseLineView::DeleteLoads(int loadCase, int first, int count) {
    return Loads()->DeleteLineLoads(m_nGridId, static_cast<short>(loadCase), static_cast<short>(first),
                                    static_cast<short>(count));
}

// Works for all load panes through the virtual AddBlank. The position is taken before the dialog
// opens.
void CLoadCaseLineView::OnAddNumberOfLoads() {
    const int c = CurrentLoadCase();
    if (!Loads() || c < 0) return;
    const int position = InsertPosition();
    CDlgAddNumOfLoads d(this);
    if (d.DoModal() != kIdOk) return;
    // A result of zero or less means nothing was added, so the document isn't marked as changed
    // and no undo step is recorded.
    if (AddBlank(c, position, static_cast<int>(d.numberOfLoads)) <= 0) return;
    if (CDruxDoc* doc = GetDruxDoc()) doc->SetModifiedFlag(true);
    if (CGridDataItemList* list = GetItemList()) list->UpdateViews(nullptr);
    RecordUndo(kAddNumberOfLoads, true, std::string());
}

// Deletes the selected blocks through the pane's DeleteLoads and records them as a single undo
// step, however many blocks there were.
void CLoadCaseLineView::OnDeleteLoad() {
    const int c = CurrentLoadCase();
    if (!Loads() || c < 0) return;
    int removed = 0;
    // Deleting from the last block back keeps the earlier row numbers valid. With blocks 1-3 and
    // 5-6, taking 1-3 first would move row 5 to row 2. The max with 0 stops a negative result in
    // one block from cancelling what another removed.
    for (const auto& [first, count] : SelectedBlocksLastFirst()) removed += std::max(0, DeleteLoads(c, first, count));
    // Only generated self-weight rows selected: nothing changed.
    if (removed <= 0) return;
    if (CDruxDoc* doc = GetDruxDoc()) doc->SetModifiedFlag(true);
    if (CGridDataItemList* list = GetItemList()) list->UpdateViews(nullptr);
    RecordUndo(kDeleteLoad, true, std::string());
}

// ================================================================ panel pane

bool CLoadCasePanelView::OnUpdateCommand(int id, DocCommandState& state) {
    // These adds need only a current load case. kConcentrated goes on to the line pane's rule,
    // which exempts it from the load limit.
    if (IsAddCommand(id) && id != kConcentrated) {
        state.EnableOr(CurrentLoadCase() >= 0, LoadStr(kSelectCaseReason));
        return true;
    }
    return CLoadCaseLineView::OnUpdateCommand(id, state);
}

std::string CLoadCasePanelView::GetHelpAnchor(int dataIndex) const { return loadcaseview::Anchor(kPanelAnchors, dataIndex); }

// Follows the line pane's RunAdd with the same dialogs, but calls the panel operations, which take
// no grid id because panel loads have a single grid. A new caption must be set before DoModal.
void CLoadCasePanelView::RunAdd(int id) {
    InLoadsDataSet* loads = Loads();
    const int c = CurrentLoadCase();
    if (!loads || c < 0) return;
    const short lc = static_cast<short>(c);
    // Read once, before a dialog opens, so all cases insert at the position that held when the
    // command was given.
    const short position = static_cast<short>(InsertPosition());
    int n = 0;
    switch (id) {
    case kFullLength: {
        CDlgLoadsLineAddFull d(this);
        d.SetCaptionFromResource(kPanelCaptions[0]);
        if (d.DoModal() != kIdOk) return;
        n = loads->AddFullLengthPanelLoad(lc, position, d.startLoad, d.endLoad);
        break;
    }
    case kOnSpans: {
        CDlgLoadsLineAddGroup d(this);
        d.SetCaptionFromResource(kPanelCaptions[1]);
        if (d.DoModal() != kIdOk) return;
        n = loads->AddPanelLoadOnSpans(lc, position, d.GetShortValue(2, 1),
                                       static_cast<short>(d.GetShortValue(3, 1) + 1), d.GetFloatValue(2, 2),
                                       d.GetFloatValue(3, 2));
        break;
    }
    case kOnSpan: {
        CDlgLoadsLineAddSingle d(this);
        d.SetCaptionFromResource(kPanelCaptions[2]);
        if (d.DoModal() != kIdOk) return;
        n = loads->AddPanelLoadOnSpans(lc, position, static_cast<short>(d.span), static_cast<short>(d.span + 1),
                                       d.startLoad, d.endLoad);
        break;
    }
    case kTrapezoidal: {
        CDlgLoadsLineAddTrapezodal d(this);
        d.SetCaptionFromResource(kPanelCaptions[3]);
        if (d.DoModal() != kIdOk) return;
        n = loads->AddGeneralTrapezoidalPanelLoad(lc, position, d.GetShortValue(2, 1), d.GetShortValue(3, 1),
                                                  d.GetFloatValue(2, 2), d.GetFloatValue(3, 2), d.GetFloatValue(2, 3),
                                                  d.GetFloatValue(3, 3));
        break;
    }
    case kMultipleTrapezoidal: {
        CDlgLoadsLineAddComplex d(this, 0);
        d.SetCaptionFromResource(kPanelCaptions[4]);
        if (d.DoModal() != kIdOk) return;
        const EntryTable table(d, 3);
        n = loads->AddMultipleTrapezoidalPanelLoads(lc, position, table.v, static_cast<short>(d.refColumn),
                                                    d.location);
        break;
    }
    case kConcentrated: {
        // Mode 0 is fixed here, as panel loads have no moving pane.
        CDlgLoadsPointAddFull d(this, 0);
        if (d.DoModal() != kIdOk) return;
        n = loads->AddConcentratedPanelLoad(lc, position, static_cast<short>(d.refColumn), d.distance, d.load,
                                            d.loadLength);
        break;
    }
    default: return;
    }
    FinishAdd(id, n);
}

int CLoadCasePanelView::AddBlank(int loadCase, int position, int count) {
    return Loads()->AddBlankPanelLoads(static_cast<short>(loadCase), static_cast<short>(position), count);
}

int CLoadCasePanelView::DeleteLoads(int loadCase, int first, int count) {
    return Loads()->DeletePanelLoads(static_cast<short>(loadCase), static_cast<short>(first),
                                     static_cast<short>(count));
}

// ================================================================ area pane

std::string CLoadCaseAreaView::GetHelpAnchor(int dataIndex) const { return loadcaseview::Anchor(kAreaAnchors, dataIndex); }

// Same flow as the line pane, with one load and two widths in place of two end loads. It also
// serves the moving area pane, which differs only in its grid id and kind.
void CLoadCaseAreaView::RunAdd(int id) {
    InLoadsDataSet* loads = Loads();
    const int c = CurrentLoadCase();
    if (!loads || c < 0) return;
    const short lc = static_cast<short>(c);
    const short position = static_cast<short>(InsertPosition());
    int n = 0;
    switch (id) {
    case kFullLength: {
        CDlgLoadsAreaAddFull d(this);
        if (d.DoModal() != kIdOk) return;
        n = loads->AddFullLengthAreaLoad(lc, position, d.load, d.startWidth, d.endWidth);
        break;
    }
    case kOnSpans: {
        CDlgLoadsAreaAddGroup d(this);
        if (d.DoModal() != kIdOk) return;
        // The load applies to the whole group and comes from d.load; cells (2, 2) and (3, 2) are
        // the widths at the two ends.
        n = loads->AddAreaLoadOnSpans(lc, position, d.GetShortValue(2, 1),
                                      static_cast<short>(d.GetShortValue(3, 1) + 1), d.load, d.GetFloatValue(2, 2),
                                      d.GetFloatValue(3, 2));
        break;
    }
    case kOnSpan: {
        CDlgLoadsAreaAddSingle d(this);
        if (d.DoModal() != kIdOk) return;
        n = loads->AddAreaLoadOnSpans(lc, position, static_cast<short>(d.span), static_cast<short>(d.span + 1),
                                      d.load, d.startWidth, d.endWidth);
        break;
    }
    case kTrapezoidal: {
        if (IsMovingLoad()) {
            RunMovingTrapezoidal();
            return;
        }
        CDlgLoadsAreaAddTrapezodal d(this);
        if (d.DoModal() != kIdOk) return;
        n = loads->AddGeneralTrapezoidalAreaLoad(m_nGridId, lc, position, d.GetShortValue(2, 1),
                                                 d.GetShortValue(3, 1), d.GetFloatValue(2, 2), d.GetFloatValue(3, 2),
                                                 d.load, d.GetFloatValue(2, 3), d.GetFloatValue(3, 3));
        break;
    }
    case kMultipleTrapezoidal: {
        CDlgLoadsAreaAddComplex d(this, 0);
        if (d.DoModal() != kIdOk) return;
        // An area entry has four values, which fills the table completely.
        const EntryTable table(d, 4);
        n = loads->AddMultipleTrapezoidalAreaLoads(m_nGridId, lc, position, table.v,
                                                   static_cast<short>(d.refColumn), d.location);
        break;
    }
    case kConcentrated: {
        CDlgLoadsPointAddFull d(this, IsMovingLoad() ? 1 : 0);
        if (d.DoModal() != kIdOk) return;
        // Takes a load width as well, which the line and panel versions don't pass.
        n = loads->AddConcentratedAreaLoad(m_nGridId, lc, position, static_cast<short>(d.refColumn), d.distance,
                                           d.load, d.loadLength, d.loadWidth);
        break;
    }
    default: return;
    }
    FinishAdd(id, n);
}

int CLoadCaseAreaView::AddBlank(int loadCase, int position, int count) {
    return Loads()->AddBlankAreaLoads(m_nGridId, static_cast<short>(loadCase), static_cast<short>(position), count);
}

int CLoadCaseAreaView::DeleteLoads(int loadCase, int first, int count) {
    return Loads()->DeleteAreaLoads(m_nGridId, static_cast<short>(loadCase), static_cast<short>(first),
                                    static_cast<short>(count));
}

// ================================================================ point pane

bool CLoadCasePointView::IsAddCommand(int id) const { return id == kSinglePoint || id == kMultiplePoints; }

std::string CLoadCasePointView::GetHelpAnchor(int dataIndex) const { return loadcaseview::Anchor(kPointAnchors, dataIndex); }

// Serves both the fixed and the moving point pane; the grid id, 99 or 203, tells the data set
// which one.
void CLoadCasePointView::RunAdd(int id) {
    InLoadsDataSet* loads = Loads();
    const int c = CurrentLoadCase();
    if (!loads || c < 0) return;
    const short lc = static_cast<short>(c);
    const short position = static_cast<short>(InsertPosition());
    int n = 0;
    if (id == kSinglePoint) {
        CDlgLoadsPointAddFull d(this, IsMovingLoad() ? 1 : 0);
        if (d.DoModal() != kIdOk) return;
        n = loads->AddSinglePointLoad(m_nGridId, lc, position, static_cast<short>(d.refColumn), d.distance, d.load,
                                      d.loadLength);
    } else if (id == kMultiplePoints) {
        CDlgLoadsPointAddGroup d(this);
        if (d.DoModal() != kIdOk) return;
        const EntryTable table(d, 3);
        // Unlike the multiple trapezoidal calls, this one passes no location, only the table and
        // the reference column.
        n = loads->AddMultiplePointLoads(m_nGridId, lc, position, table.v, static_cast<short>(d.refColumn));
    } else {
        return;
    }
    FinishAdd(id, n);
}

int CLoadCasePointView::AddBlank(int loadCase, int position, int count) {
    return Loads()->AddBlankPointLoads(m_nGridId, static_cast<short>(loadCase), static_cast<short>(position), count);
}

int CLoadCasePointView::DeleteLoads(int loadCase, int first, int count) {
    return Loads()->DeletePointLoads(m_nGridId, static_cast<short>(loadCase), static_cast<short>(first),
                                     static_cast<short>(count));
}

// The only behaviour the moving point pane changes, apart from its help topic: index 2 and index 6
// have anchors of their own.
std::string CLoadCaseMovingPointView::GetHelpAnchor(int dataIndex) const {
    return loadcaseview::Anchor(kMovingPointAnchors, dataIndex);
}

// ================================================================ moment pane

std::string CLoadCaseMomentView::GetHelpAnchor(int dataIndex) const { return loadcaseview::Anchor(kMomentAnchors, dataIndex); }

// The pane has a single add command, so a different id is turned away together with a missing load
// case before a dialog appears.
void CLoadCaseMomentView::RunAdd(int id) {
    InLoadsDataSet* loads = Loads();
    const int c = CurrentLoadCase();
    if (!loads || c < 0 || id != kPointMoment) return;
    CDlgLoadsMomentAddFull d(this);
    if (d.DoModal() != kIdOk) return;
    const int n = loads->AddPointMoment(static_cast<short>(c), static_cast<short>(InsertPosition()),
                                        static_cast<short>(d.refColumn), d.distance, d.moment);
    FinishAdd(id, n);
}

int CLoadCaseMomentView::AddBlank(int loadCase, int position, int count) {
    return Loads()->AddBlankMomentLoads(static_cast<short>(loadCase), static_cast<short>(position), count);
}

int CLoadCaseMomentView::DeleteLoads(int loadCase, int first, int count) {
    return Loads()->DeleteMomentLoads(static_cast<short>(loadCase), static_cast<short>(first),
                                      static_cast<short>(count));
}

// ================================================================ moving-load details

void CMovingLoadsDetailsView::OnInitialUpdate() {
    // This grid holds settings rather than loads, so it derives from CGridBaseView and has none of
    // the add or delete commands.
    CGridBaseView::OnInitialUpdate();
    CGridBaseView::FillGrid();
}

std::string CMovingLoadsDetailsView::GetHelpAnchor(int dataIndex) const {
    return loadcaseview::Anchor(kDetailsAnchors, dataIndex);
}
