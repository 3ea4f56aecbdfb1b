/*
 * Runs the prestress page: the tendon grid and the tabs that show details of its current tendon.
 * Tendon commands go from CPrestressView to InPrestressDataSet, and FinishCommand then marks the
 * document, refreshes the views and records the undo step for most of them. When the current
 * tendon changes, UpdateChildViews works out which span row the tabs should show. The tabs look up
 * the tendon grid through OpenGrid when they need it, instead of keeping a pointer. The three span
 * grids share one current row, kept in step by SelectSpanRow.
 */
#include "grid/PrestressViews.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "document/DruxDoc.h"
#include "document/GridDataItemList.h"
#include "grid/dialogs/BalancedLoadDialogs.h"
#include "input/prestress/InPrestressDataSet.h"
#include "platform/Archive.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"
#include "ui/ValueInputDialogs.h"

namespace prestressviews {

constexpr int kFrameTemplate = 229;
// The grids with a row for each span of the current tendon. Both UpdateChildViews and
// SelectSpanRow loop over this list, so a span tab left out of it would not follow the others.
constexpr int kSpanRowGrids[] = {112, 111, 110};

// The help anchors of each grid's fields, by data index.
const char* const kTendonAnchors[] = {
    "Profile_Orientation", "Steel_Type", "Steel_Diameter", "Prestress_Type", "Prestress_Anchorage_Size",
    "Number_of_Strands", "Number_of_Tendons", "Spacing_of_Tendons", "Top_Cover_to_Duct", "Bottom_Cover_to_Duct",
    "Left_Anchorage_Reference_Column", "Distance_to_Left_Anchorage_from_Column", "Left_Anchorage_Type",
    "Coupler_at_Left_Anchorage", "Right_Anchorage_Reference_Column", "Distance_to_Right_Anchorage_from_Column",
    "Right_Anchorage_Type", "Coupler_at_Right_Anchorage", "Stacked_Tendons", "Tendon_Length"};
const char* const kDrapeAnchors[] = {
    "Tendon_Profile_Type", "Length_of_Left_End_Straight_Section", "Location_of_Low_Point_of_Parabola",
    "Length_of_Right_End_Straight_Section", "Location_of_Left_Point_Load_from_Left_End_of_Span",
    "Location_of_Right_Point_Load_from_Left_End_of_Span", "Reverse_Curve_Radius",
    "Number_of_Strands_from_Left_End_Terminating_in_Span",
    "Number_of_Strands_from_Left_End_Terminating_in_Span_and_Restarting_Before_the_End_of_the_Tendon",
    "Location_of_terminating_ends_of_strands_stressed_at_the_left_end",
    "Number_of_Strands_from_Right_End_Terminating_in_Span",
    "Location_of_terminating_ends_of_strands_stressed_at_the_right_end", "Extra_angle_change_in_this_span",
    "Tendon_Profile_Point_Spacing"};
const char* const kAllowableAnchors[] = {
    "Tendon_Cover_to_centreline_at_left_end_of_span", "Tendon_Cover_to_centreline_at_left_end_of_Parabola",
    "Tendon_Cover_to_centreline_at_low_point_of_parabola", "Tendon_Cover_to_centreline_at_right_end_of_Parabola",
    "Tendon_Cover_to_centreline_at_right_end_of_span", "Tendon_cover_to_centreline_at_left_point_load_point",
    "Tendon_cover_to_centreline_at_right_point_load_point", "Available_Parabola_Drape",
    "Available_drape_at_left_point_load_point", "Available_drape_at_right_point_load_point",
    "Relative_Minimum_Tendon_Ratio"};
// After the datum at 0, heights and covers alternate up to index 14: a height at an odd index, the
// cover of the same point at the next even one.
const char* const kAdoptedAnchors[] = {
    "Profile_Height_Datum", "Profile_height_at_left_end_of_span", "Profile_cover_to_centreline_at_left_end_of_span",
    "Profile_height_at_left_end_of_parabola", "Profile_cover_to_centreline_at_left_end_of_parabola",
    "Profile_Height_at_midpoint_of_parabola", "Profile_cover_to_centreline_of_strand_at_midpoint_of_parabola",
    "Profile_height_at_right_end_of_parabola", "Profile_cover_to_centreline_of_strand_at_right_end_of_parabola",
    "Profile_height_at_right_end_of_span",
    // The right end of the span shares the anchor of the parabola's right
    // end, as its column title does.
    "Profile_cover_to_centreline_of_strand_at_right_end_of_parabola", "Profile_height_at_left_point_load_point",
    "Profile_cover_to_centreline_at_left_point_load_point", "Profile_height_at_right_point_load_point",
    "Profile_cover_to_centreline_at_right_point_load_point", "Adopted_Parabolic_Drape",
    "Percentage_of_available_parabolic_drape_adopted", "Adopted_left_point_load_Drape",
    "Percentage_of_available_left_point_load_drape_adopted", "Adopted_right_point_load_Drape",
    "Percentage_of_available_right_point_load_drape_adopted", "Prestress_Force", "Balanced_Uniform_Load",
    "Left_Point_Load_Reaction", "Right_point_load_reaction"};
const char* const kDetailsAnchors[] = {"Reverse_Curve_at_Left_Anchorage", "Reverse_Curve_at_Right_Anchorage",
                                       "Percentage_Jacking_Force", "Include_Secondary_Prestress_Effect",
                                       "External_Tendon", "Grouted_at_Transfer"};
const char* const kJackingAnchors[] = {"Proportion_of_Jacking_force_applied_at_this_stage", "Stressing_Time_in_days",
                                       "Concrete_Strength"};

// N is deduced from the table, so the bounds test follows its length without a separate count. An
// index outside the table gives an empty string: kJackingAnchors has three entries, so -1 and 3
// both do.
template <size_t N>
std::string AnchorOf(const char* const (&anchors)[N], int index) {
    return index >= 0 && index < static_cast<int>(N) ? std::string(anchors[index]) : std::string();
}

// Gives null when the grid isn't open or isn't a CGridBaseView, so the result must be tested
// before use.
CGridBaseView* OpenGrid(int gridId) {
    return dynamic_cast<CGridBaseView*>(DocWindow().FindView(gridId, kFrameTemplate, -1));
}

}  // namespace prestressviews

// ---------------------------------------------------------------- CPrestressView

CPrestressView::CPrestressView(CDruxDoc* doc) : CGridCtrlParentView(doc, 16) {}

// Looked up at each call and null when the list has no such item; the commands below test for that
// first.
InPrestressDataSet* CPrestressView::Prestress() const { return dynamic_cast<InPrestressDataSet*>(GetListItem(16, 0)); }

// FillGrid is called virtually here, so the override below also sets the starting state of
// copySourceRow.
void CPrestressView::OnInitialUpdate() {
    CGridCtrlParentView::OnInitialUpdate();
    FillGrid();
}

// copySourceRow is a row number, not a tendon. Once rows have been added or removed, the same
// number could mean another tendon, so it can't outlive a refill.
void CPrestressView::FillGrid() {
    CGridCtrlParentView::FillGrid();
    // A refill (tendons added, deleted or pasted, units changed) forgets
    // the copied tendon.
    copySourceRow = -1;
}

// Gives the current row only if it is a tendon row and also selected, else -1. With one header row
// and four rows in all, only rows 1 to 3 can be returned.
int CPrestressView::SelectedCurrentRow() const {
    const int cur = GetCurrentItemIndex(false, false);
    return cur >= GetHeaderRowCount() && cur < m_nRowCount && IsRowSelected(cur) ? cur : -1;
}

// The common end of the commands that may add, remove or recalculate tendons. The views are
// updated before the target row is compared with m_nRowCount, so that the count is the one after
// the change; the undo step comes last, when the grid has settled.
void CPrestressView::FinishCommand(int commandId) {
    if (CDruxDoc* doc = GetDruxDoc()) doc->SetModifiedFlag(true);
    if (CGridDataItemList* list = GetItemList()) list->UpdateViews(nullptr);
    // The row the data set asks the grid to go to after an add or delete;
    // the tabs follow it.
    if (InPrestressDataSet* data = Prestress(); data && data->selectionTarget != -2) {
        const int target = data->selectionTarget;
        // Cleared before the cell is moved, so that one request is carried out once, even if the
        // move leads back into this code. -2 stands for no request.
        data->selectionTarget = -2;
        const int hr = GetHeaderRowCount(), hc = GetHeaderColCount();
        // The target counts tendons from 0, the grid counts its header rows too. A target of -1,
        // or one past the last row, moves nothing.
        if (target >= 0 && target + hr < m_nRowCount) {
            int row = 0, col = hc;
            // Keeps the user's column, but falls back to the first column after the headers when
            // there is no current cell or it is in a header.
            if (!CGridCore::GetCurrentCell(row, col) || col < hc) col = hc;
            SetCurrentCell(target + hr, col, 10);
            CheckRecordChanged(target + hr, col);
        }
    }
    RecordUndo(commandId, true, std::string());
}

// Called when the grid goes to another tendon. It marks the dependent grids, finds the span row
// for the tabs, refreshes the views and only then lets the base class update its own children.
bool CPrestressView::UpdateChildViews(int row, int col) {
    const int hr = GetHeaderRowCount();
    if (row < hr) return false;
    CGridDataItemList* list = GetItemList();
    InPrestressDataSet* data = Prestress();
    // The tendon list (125) and the prestress view (90) show the tendon.
    if (list) {
        list->SetNeedsUpdate(125);
        list->SetNeedsUpdate(90);
    }
    if (data) data->UpdateProfileTypeChoices(row - hr, 0);
    SelectRecord(row);
    // Grid 110 stands in for all three span grids, as they share one current row.
    auto* child = dynamic_cast<CPrestressCtrlChildView*>(prestressviews::OpenGrid(110));
    if (child && data && !TheGridHost().IsDockViewMouseActivated()) {
        // The span rows follow the frame span when the new tendon covers
        // it, else they go to the new tendon's first span.
        const int before = GetCurrentItemIndex(true, true), now = GetCurrentItemIndex(true, false);
        const int spanRow = std::max(0, child->GetCurrentItemIndex(true, false));
        int target = 0;
        if (before >= 0 && before != now) {
            // A span row counts within its tendon, so it can't be carried over to another tendon
            // directly. It is turned into a frame span, tested against the new tendon's range and
            // turned back. From frame span 3, a tendon covering spans 2 to 5 stays at span 3,
            // while one covering 4 to 6 goes to its first row, target 0.
            const short span = data->ToFrameSpan(static_cast<short>(before), static_cast<short>(spanRow));
            short t = 0, s = 0;
            // t and s start at 0, so a lookup that sets nothing fails the test for t >= 1 and
            // leaves the target at 0.
            data->GetTendonAndStrip(now, &t, &s);
            if (t >= 1 && span >= data->firstSpan.Get(t, s) && span <= data->lastSpan.Get(t, s))
                target = data->ToTendonSpan(t, s, span);
        } else if (before == now) {
            // The tendon is unchanged, so the span row stays where it was.
            target = spanRow;
        }
        for (int grid : prestressviews::kSpanRowGrids)
            if (CGridBaseView* v = prestressviews::OpenGrid(grid)) v->SetSelectionTarget(target, true, true);
    }
    if (list) list->UpdateViews(nullptr);
    const bool result = CGridCtrlParentView::UpdateChildViews(row, col);
    // Must follow the base call, because m_nCurrentRecord is compared as it stands after that
    // call.
    if (child && ((row != m_nCurrentRecord && row >= hr) || TheGridHost().IsOpeningFromMessage())) child->ResetSpanRow();
    // The other grids have been worked on in between, so the focus is put back on this one. The
    // result was saved first and is returned unchanged.
    Window().SetFocus();
    return result;
}

bool CPrestressView::OnUpdateAddTendon() const { return m_nRowCount < GetHeaderRowCount() + kMostTendonRows; }

// stressingEnd is 0 for left, 1 for right and 2 for both, as passed by OnCommand. Without a
// selected tendon the row goes in as -1. A return of 0 from AddTendon means nothing was added, so
// no undo step is recorded.
void CPrestressView::OnAddTendon(int commandId, short stressingEnd) {
    InPrestressDataSet* data = Prestress();
    if (!data || !OnUpdateAddTendon()) return;
    plat::WaitCursor wait;
    const int selected = SelectedCurrentRow();
    const short row = static_cast<short>(selected < 0 ? -1 : selected - GetHeaderRowCount());
    if (data->AddTendon(row, stressingEnd, 3203, 0) == 0) return;
    FinishCommand(commandId);
}

// Only ranges of whole rows count; a block of selected cells deletes nothing.
void CPrestressView::OnDeleteTendon() {
    InPrestressDataSet* data = Prestress();
    if (!data) return;
    std::vector<GridRange> ranges;
    for (const GridRange& r : GetSelectedRanges())
        if (r.wholeRows) ranges.push_back(r.Expanded(RowTotal(), ColTotal()));
    if (ranges.empty()) return;
    plat::WaitCursor wait;
    // Sorted from the top and then walked backwards, so that deleting one range doesn't shift the
    // rows of those still to come.
    std::sort(ranges.begin(), ranges.end(), [](const GridRange& a, const GridRange& b) { return a.top < b.top; });
    const int hr = GetHeaderRowCount();
    bool deleted = false;
    for (auto it = ranges.rbegin(); it != ranges.rend(); ++it) {
        // Cuts the range to tendon rows. With one header row, a selection of rows 0 to 2 becomes 1
        // to 2, which deletes two tendons starting from tendon 0.
        const int start = std::max(it->top, hr), end = std::min(it->bottom, m_nRowCount - 1);
        if (end < start) continue;
        data->DeleteTendons(static_cast<short>(start - hr), static_cast<short>(end - start + 1));
        deleted = true;
    }
    if (!deleted) return;
    // The selection is by row number, so if it were kept it would mark the tendons that moved up
    // into the deleted rows.
    ClearSelection();
    FinishCommand(kDeleteTendon);
}

// Only the row number is kept; the data set is given it as the source when the paste takes place.
void CPrestressView::OnCopyTendon() {
    if (const int row = SelectedCurrentRow(); row >= 0) copySourceRow = row;
}

// A paste needs the current cell and the current item to agree on the row, that row to be
// selected, and a copied row that still exists and is a different one. The starting value -1 fails
// the header test, so nothing can be pasted before a copy.
bool CPrestressView::OnUpdatePasteTendon() const {
    int row = 0, col = 0;
    const int cur = GetCurrentItemIndex(false, false);
    if (CGridCore::GetCurrentCell(row, col) && row != cur) return false;
    const int target = SelectedCurrentRow();
    return target >= 0 && copySourceRow >= GetHeaderRowCount() && copySourceRow < m_nRowCount &&
           copySourceRow != target;
}

void CPrestressView::OnPasteTendon() {
    InPrestressDataSet* data = Prestress();
    if (!data || !OnUpdatePasteTendon()) return;
    const int hr = GetHeaderRowCount();
    // Both rows are known to lie below the header here, since OnUpdatePasteTendon has just tested
    // them, so neither subtraction goes negative.
    data->PasteTendon(static_cast<short>(copySourceRow - hr), static_cast<short>(SelectedCurrentRow() - hr));
    // A copy serves a single paste; another needs a new copy.
    copySourceRow = -1;
    if (CGridDataItemList* list = GetItemList()) list->UpdateViews(nullptr);
    if (CDruxDoc* doc = GetDruxDoc()) doc->SetModifiedFlag(true);
    RecordUndo(kPasteTendon, true, std::string());
}

// Recalculates the selected tendons, or the current one when no rows are selected, using the parts
// ticked in the dialog.
void CPrestressView::OnRecalculateDefaultProfiles() {
    InPrestressDataSet* data = Prestress();
    if (!data) return;
    CRecalcProfileDlg dialog(this);
    if (dialog.DoModal() != kIdOk) return;
    const int hr = GetHeaderRowCount();
    if (m_nRowCount < hr) return;
    InPrestressDataSet::ProfileRecalcChoice choice;
    choice.drapeLocations = dialog.m_bDrapeLocations;
    choice.covers = dialog.m_bCovers;
    choice.adoptedProfiles = dialog.m_bAdoptedProfiles;
    // A value outside this range leaves the default that ProfileRecalcChoice starts with. The cast
    // to short comes after the test, so a large value can't wrap into the range.
    if (dialog.m_nDrapeTo >= 3203 && dialog.m_nDrapeTo <= 3206) choice.drapeTo = static_cast<short>(dialog.m_nDrapeTo);
    std::vector<GridRange> ranges = GetRowRanges();
    std::sort(ranges.begin(), ranges.end(), [](const GridRange& a, const GridRange& b) { return a.top < b.top; });
    if (!ranges.empty()) {
        for (auto it = ranges.rbegin(); it != ranges.rend(); ++it) {
            const int start = std::max(it->top, hr), end = std::min(it->bottom, m_nRowCount - 1);
            if (end >= start)
                data->RecalculateDefaultProfiles(choice, static_cast<short>(start - hr),
                                                 static_cast<short>(end - start + 1));
        }
    } else {
        // The fallback has to repeat the row test, because the current item may be a header row or
        // lie past the end.
        const int cur = GetCurrentItemIndex(false, false);
        if (cur >= hr && cur < m_nRowCount) data->RecalculateDefaultProfiles(choice, static_cast<short>(cur - hr), 1);
    }
    FinishCommand(kRecalculateDefaults);
}

// Works on exactly one tendon. Two selected rows, or one range of several rows, end the command
// before the dialog opens.
void CPrestressView::OnRecalculateFromBalancedLoads() {
    InPrestressDataSet* data = Prestress();
    const int hr = GetHeaderRowCount();
    int cur = GetCurrentItemIndex(false, false);
    if (!data || m_nRowCount < hr || cur >= m_nRowCount) return;
    // One selected row, or the current row without a selection; anything
    // else is not one tendon row.
    const std::vector<GridRange> ranges = GetRowRanges();
    if (!ranges.empty()) {
        if (ranges.size() != 1 || ranges.front().top != ranges.front().bottom) return;
        cur = ranges.front().top;
    }
    // The last test keeps the tendon row within the range of a short.
    if (cur <= 0 || cur < hr || cur >= m_nRowCount || cur - hr > 32767) return;
    // The dialog reads the tendon row from the current cell.
    if (GetCurrentItemIndex(false, false) != cur) SetCurrentCell(cur, GetHeaderColCount(), 0);
    // The dialog stores each entry in the data set as it is accepted: the
    // entries a Cancel leaves there are a change of the frame like any
    // other, which Undo takes back by itself and the frame's save keeps.
    auto tendonBytes = [&] {
        // Writes the whole data set to memory, so two states can be compared byte by byte without
        // knowing which entries the dialog touched.
        Archive ar(Archive::store, std::string(), GetDruxDoc());
        data->Serialize(ar);
        return ar.TakeBytes();
    };
    // Must be taken before the dialog is created, as entries accepted in it go straight to the
    // data set.
    const std::vector<uint8_t> before = tendonBytes();
    CBalancedLoadDlg dialog(this);
    if (dialog.DoModal() != kIdOk) {
        // A Cancel that left entries behind is finished like a completed command; one that changed
        // nothing leaves no undo step.
        if (tendonBytes() != before) FinishCommand(kRecalculateFromBalancedLoads);
        return;
    }
    InPrestressDataSet::BalancedLoadChoice choice;
    choice.roundingId = static_cast<short>(dialog.m_nRoundingChoice);
    choice.spacing = dialog.m_bAsSpacing;
    data->RecalculateFromBalancedLoads(choice, cur - hr);
    FinishCommand(kRecalculateFromBalancedLoads);
}

// There is no enabled test here, because the handlers check their own conditions and return
// without a change when these aren't met.
bool CPrestressView::OnCommand(int id) {
    switch (id) {
    case kAddDoubleEnd: OnAddTendon(id, 2); return true;
    case kAddLeftEnd: OnAddTendon(id, 0); return true;
    case kAddRightEnd: OnAddTendon(id, 1); return true;
    case kDeleteTendon: OnDeleteTendon(); return true;
    case kCopyTendon: OnCopyTendon(); return true;
    case kPasteTendon: OnPasteTendon(); return true;
    case kRecalculateDefaults: OnRecalculateDefaultProfiles(); return true;
    case kRecalculateFromBalancedLoads: OnRecalculateFromBalancedLoads(); return true;
    default: return CGridCtrlParentView::OnCommand(id);
    }
}

bool CPrestressView::OnUpdateCommand(int id, DocCommandState& state) {
    switch (id) {
    case kAddDoubleEnd:
    case kAddLeftEnd:
    case kAddRightEnd: state.enabled = OnUpdateAddTendon(); return true;
    case kDeleteTendon:
    case kCopyTendon: state.enabled = IsCurrentRowSelected(); return true;
    case kPasteTendon: state.enabled = OnUpdatePasteTendon(); return true;
    case kRecalculateDefaults:
    // A loose test: whether the selection is suitable is decided only when the command runs.
    case kRecalculateFromBalancedLoads: state.enabled = m_nRowCount >= GetHeaderRowCount(); return true;
    default: return CGridCtrlParentView::OnUpdateCommand(id, state);
    }
}

std::string CPrestressView::GetHelpAnchor(int index) const { return prestressviews::AnchorOf(prestressviews::kTendonAnchors, index); }

// ---------------------------------------------------------------- the tabs

CPrestressCtrlChildView::CPrestressCtrlChildView(CDruxDoc* doc, int gridId) : CGridBaseView(doc, gridId) {
    // Set for all tabs here; the details and jacking grids switch it off again in their
    // constructors, which run after this one.
    m_bRecordSelection = true;
}

CPrestressView* CPrestressCtrlChildView::TendonView() const {
    return dynamic_cast<CPrestressView*>(prestressviews::OpenGrid(16));
}

void CPrestressCtrlChildView::OnActivateView(bool activate) {
    // Working in a tab takes the selection off the tendon grid, so that
    // the tendon commands that need a selected row wait for a new one.
    if (activate)
        if (CPrestressView* tendons = TendonView()) tendons->ClearSelection();
    CGridBaseView::OnActivateView(activate);
}

// The recalculate commands belong to the tendon grid but can be given from a tab. As activating
// the tab cleared the tendon selection, they then apply to the current tendon. Without an open
// tendon grid the command is swallowed.
bool CPrestressCtrlChildView::OnCommand(int id) {
    if (id == CPrestressView::kRecalculateDefaults || id == CPrestressView::kRecalculateFromBalancedLoads) {
        if (CPrestressView* tendons = TendonView()) return tendons->OnCommand(id);
        return true;
    }
    return CGridBaseView::OnCommand(id);
}

bool CPrestressCtrlChildView::OnUpdateCommand(int id, DocCommandState& state) {
    if (id == CPrestressView::kRecalculateDefaults || id == CPrestressView::kRecalculateFromBalancedLoads) {
        if (CPrestressView* tendons = TendonView()) return tendons->OnUpdateCommand(id, state);
        state.enabled = false;
        return true;
    }
    return CGridBaseView::OnUpdateCommand(id, state);
}

// Moves the span grids to the same row. A row in the header is replaced by the current one. When
// the row is already the current record the loop is skipped, so repeated calls cost little.
void CPrestressCtrlChildView::SelectSpanRow(int row) {
    if (row < GetHeaderRowCount()) row = GetCurrentItemIndex(false, false);
    if (row != m_nCurrentRecord)
        for (int grid : prestressviews::kSpanRowGrids)
            if (CGridBaseView* v = prestressviews::OpenGrid(grid)) {
                v->SelectRecord(row);
                v->SetCurrentRecord(row);
            }
    // Set after the comparison above, which needs the old value.
    m_nCurrentRecord = row;
}

// Forgetting the record makes the next SelectSpanRow run in full, even for the same row. If the
// current cell is in the header and there are span rows, the first of them is selected at once.
void CPrestressCtrlChildView::ResetSpanRow() {
    m_nCurrentRecord = -1;
    int row = 0, col = 0;
    const int hr = GetHeaderRowCount();
    if (CGridCore::GetCurrentCell(row, col) && m_nRowCount > hr && row < hr) {
        SetCurrentCell(hr, col, 10);
        SelectSpanRow(hr);
    }
}

CPrestressSpanRowView::CPrestressSpanRowView(CDruxDoc* doc, int gridId, int normalPicture, int upsideDownPicture)
    : CPrestressCtrlChildView(doc, gridId), normal_(normalPicture), upsideDown_(upsideDownPicture) {}

void CPrestressSpanRowView::OnActivateView(bool activate) {
    CPrestressCtrlChildView::OnActivateView(activate);
    if (activate) ResetSpanRow();
}

// Returning false refuses the move: an invalid entry has to be put right before the row can
// change. A move within the same row leaves the other grids alone.
bool CPrestressSpanRowView::OnCellMoved(int row, int col) {
    if (HasInvalidCell()) return false;
    SyncDockView();
    if (row != m_nCurrentRecord && row >= GetHeaderRowCount()) SelectSpanRow(row);
    return true;
}

// The base class handles the key first, so the current cell read afterwards is the new one. Only
// up and down are followed here.
bool CPrestressSpanRowView::ProcessGridKey(int key) {
    const bool result = CPrestressCtrlChildView::ProcessGridKey(key);
    int row = 0, col = 0;
    if ((key == kKeyUp || key == kKeyDown) && CGridCore::GetCurrentCell(row, col)) OnCellMoved(row, col);
    return result;
}

bool CPrestressSpanRowView::OnLButtonHitRowCol(int hitRow, int hitCol, int dragRow, int dragCol, unsigned flags,
                                               unsigned hitState) {
    // Unlike a key, a click is tested before the base class sees it, so an invalid cell can stop
    // it.
    if ((hitState & 0x10) && !OnCellMoved(hitRow, hitCol)) return false;
    return CPrestressCtrlChildView::OnLButtonHitRowCol(hitRow, hitCol, dragRow, dragCol, flags, hitState);
}

void CPrestressSpanRowView::FillGrid() {
    // The corner picture follows the current tendon's profile orientation
    // (1 upside down).
    CPrestressView* tendons = TendonView();
    if (IsLinkedViewReady() && tendons) {
        const int row = tendons->GetCurrentItemIndex(true, false);
        InPrestressDataSet* data = tendons->Prestress();
        short t = 0, s = 0;
        if (data && row >= 0) data->GetTendonAndStrip(row, &t, &s);
        // Tendons are numbered from 1. If none is found, corner_ and the picture stay as they
        // were.
        if (data && t >= 1 && t <= data->tendonCount) {
            // Chosen before the base class fills the grid. Orientations other than 1 use the
            // normal picture.
            corner_ = data->profileOrientation.Get(t) == 1 ? upsideDown_ : normal_;
            ChangeGridBitmap(corner_);
        }
    }
    CPrestressCtrlChildView::FillGrid();
}

std::string CDrapeLocationView::GetHelpAnchor(int index) const {
    return prestressviews::AnchorOf(prestressviews::kDrapeAnchors, index);
}

std::string CAllowableProfilesView::GetHelpAnchor(int index) const {
    return prestressviews::AnchorOf(prestressviews::kAllowableAnchors, index);
}

std::string CAdoptedProfilesView::GetHelpAnchor(int index) const {
    return prestressviews::AnchorOf(prestressviews::kAdoptedAnchors, index);
}

// Only the toggle is handled here. The column is passed without the header columns, so the first
// data column is 0. The views are refreshed, but the document isn't marked as changed and no undo
// step is recorded.
bool CAdoptedProfilesView::OnCommand(int id) {
    if (id != kToggleCovers) return CPrestressSpanRowView::OnCommand(id);
    int row = 0, col = 0;
    InPrestressDataSet* data = dynamic_cast<InPrestressDataSet*>(GetListItem(16, 0));
    if (!data || !CGridCore::GetCurrentCell(row, col)) return true;
    data->ToggleCoverColumn(col - GetHeaderColCount());
    if (CGridDataItemList* list = GetItemList()) list->UpdateViews(nullptr);
    return true;
}

bool CAdoptedProfilesView::OnUpdateCommand(int id, DocCommandState& state) {
    if (id != kToggleCovers) return CPrestressSpanRowView::OnUpdateCommand(id, state);
    int row = 0, col = 0;
    state.enabled = CGridCore::GetCurrentCell(row, col);
    return true;
}

CPrestressDetailsView::CPrestressDetailsView(CDruxDoc* doc) : CPrestressCtrlChildView(doc, 113) {
    // Has to be in the constructor body, since the base constructor sets it to true.
    m_bRecordSelection = false;
}

void CPrestressDetailsView::OnInitialUpdate() {
    CPrestressCtrlChildView::OnInitialUpdate();
    // Clears the title after the base class has set up the grid, so that the setup can't write
    // over it.
    SetHeaderText(0, 1, std::string());
}

std::string CPrestressDetailsView::GetHelpAnchor(int index) const {
    return prestressviews::AnchorOf(prestressviews::kDetailsAnchors, index);
}

CJackingSequenceView::CJackingSequenceView(CDruxDoc* doc) : CPrestressCtrlChildView(doc, 116) {
    // Overrides the base constructor's setting, as in the details grid.
    m_bRecordSelection = false;
}

std::string CJackingSequenceView::GetHelpAnchor(int index) const {
    return prestressviews::AnchorOf(prestressviews::kJackingAnchors, index);
}
