/*
 * Turns the commands of the spans grid into span insertions, deletions and strip width
 * recalculations on the frame's data sets. OnUpdateCommand decides from the cursor, the selection
 * and the span counts whether a command may run, and OnCommand dispatches it to its handler.
 * Handlers subtract the header rows from a grid row to get a span index: 0 is the left end, 1 to
 * numOfSpans are the spans, numOfSpans + 1 is the right end. After the change, FinishCommand or
 * the handler itself marks the document modified and records the undo step. FillDown repeats
 * values by column-specific rules.
 */
#include "grid/SpanView.h"

#include <algorithm>
#include <cstdlib>

#include "document/DruxDoc.h"
#include "document/GridDataItemList.h"
#include "document/dataset/FrameDataSets.h"
#include "foundation/MyUtil.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"
#include "platform/Text.h"
#include "ui/ValueInputDialogs.h"

namespace spanview {

constexpr int kGrid = 1;
// Adding is enabled only below this count: a frame with 96 spans can still grow, one with 97
// cannot.
constexpr int kMostSpans = 97;
constexpr int kCornerTitle = 13510;
constexpr int kAddPrompt = 13920;
constexpr int kDeleteQuestion = 13921;
constexpr int kAddCaption = 76276;
constexpr int kHelpTopic = 45000;
// Why an end command cannot run here.
constexpr int kStrLeftEndRowOnly = 77961, kStrRightEndRowOnly = 77962, kStrLeftIsCantilever = 77963,
              kStrLeftIsEnd = 77964, kStrRightIsCantilever = 77965, kStrRightIsEnd = 77966;
// Compared with the title in column 0 of an end row to tell whether that end is now a cantilever
// or a plain end.
constexpr int kLeftCantileverTitle = 13479, kLeftEndTitle = 13480, kRightCantileverTitle = 13481,
              kRightEndTitle = 13482;
// Data columns.
enum : int {
    // The order is significant: these are grid columns less the header columns, compared in
    // FillDown and matching the order of the anchor table in GetHelpAnchor.
    cSpanLength = 0, cSlabDepth, cDesignWidth, cPanelLeft, cPanelRight, cEdgeLeft, cEdgeRight, cStripLeft, cStripRight,
};

}  // namespace spanview

CSpanView::CSpanView(CDruxDoc* doc) : CGridParentView(doc, spanview::kGrid) {}

// Null when the item list is of another kind, so callers test the result before use.
FrameDataSets* CSpanView::DataSets() const { return dynamic_cast<FrameDataSets*>(GetItemList()); }

InSpansDataSet* CSpanView::Spans() const { return dynamic_cast<InSpansDataSet*>(GetListItem(spanview::kGrid, 0)); }

std::string CSpanView::RowTitle(int row) const { return GetValueRowCol(row, 0); }

// Sorted by top row because OnDeleteSpans joins neighbouring indices into groups and deletes them
// backwards; both steps need ascending order, whatever order the rows were selected in.
std::vector<GridRange> CSpanView::WholeRowRanges() const {
    std::vector<GridRange> rows;
    for (const GridRange& r : GetSelectedRanges())
        if (r.wholeRows) rows.push_back(r.Expanded(RowTotal(), ColTotal()));
    std::sort(rows.begin(), rows.end(), [](const GridRange& a, const GridRange& b) { return a.top < b.top; });
    return rows;
}

void CSpanView::OnInitialUpdate() {
    CGridParentView::OnInitialUpdate();
    SetHeaderText(0, 0, CMyUtil::LoadTipText(spanview::kCornerTitle));
    FillGrid();
}

void CSpanView::OnActivateView(bool activate) {
    CGridParentView::OnActivateView(activate);
    if (activate) Window().SetFocus();
}

// Common ending of the commands, except for deletion, which has its own. The grid is rebuilt, if
// asked for, before the undo step is recorded.
void CSpanView::FinishCommand(int commandId, bool rebuild) {
    if (CDruxDoc* doc = GetDruxDoc()) doc->SetModifiedFlag(true);
    if (rebuild) RebuildGrid(false, true);
    RecordUndo(commandId, true, std::string());
}

// ---------------------------------------------------------------- add and delete

void CSpanView::OnAddSpans() {
    int row = 0, col = 0;
    if (!GetCurrentCell(row, col)) return;
    // An untitled row borrows the title of the first span row, so that the prompt still names a
    // span.
    std::string title = RowTitle(row);
    if (title.empty()) title = RowTitle(FirstRow() + 1);
    CInputDlg dialog(this);
    dialog.SetCaption(LoadStr(spanview::kAddCaption));
    dialog.SetInitialItemText(CInputDlg::kPrompt, LoadStr(spanview::kAddPrompt) + title);
    if (dialog.DoModal() != kIdOk) return;
    if (FrameDataSets* sets = DataSets())
        sets->InsertSpans(row - GetHeaderRowCount(), static_cast<int>(dialog.m_nValue), 0, 0);
    FinishCommand(kAddSpans, false);
}

// The left end's row is refused, both as the sole selected row and as the cursor row, so the
// insertion index is at least 1. The right end's row is accepted.
bool CSpanView::OnUpdateAddSpans() const {
    const std::vector<GridRange> ranges = GetRowRanges();
    if (ranges.size() == 1 && ranges[0].top == FirstRow() && ranges[0].bottom == FirstRow()) return false;
    int row = 0, col = 0;
    InSpansDataSet* spans = Spans();
    return GetCurrentCell(row, col) && row > FirstRow() && spans && spans->numOfSpans < spanview::kMostSpans;
}

void CSpanView::OnDeleteSpans() {
    int row = 0, col = 0;
    if (!GetCurrentCell(row, col)) return;
    InSpansDataSet* spans = Spans();
    FrameDataSets* sets = DataSets();
    if (!spans || !sets) return;
    const int hr = GetHeaderRowCount();
    std::vector<int> indices;
    const std::vector<GridRange> ranges = WholeRowRanges();
    if (!ranges.empty()) {
        for (GridRange r : ranges) {
            // The end rows are clipped off, since the ends are changed by their own commands. With
            // two header rows and four spans the rows run from 2 to 7; selecting all of them
            // leaves 3 to 6, that is indices 1 to 4. A range holding just an end row becomes empty
            // and adds nothing.
            r.top = std::max(r.top, FirstRow() + 1);
            if (r.bottom >= LastRow()) r.bottom = LastRow() - 1;
            for (int k = r.top; k <= r.bottom; ++k) indices.push_back(k - hr);
        }
    } else {
        indices.push_back(row - hr);
    }
    // Groups of consecutive spans, deleted from the last to the first so
    // that the lower span numbers stay valid.
    std::vector<std::pair<int, int>> groups;  // first, count
    // Indices 1, 2, 4 become the groups (1, 2) and (4, 1): 2 equals 1 + 1 and extends the first
    // group, while 4 is not 1 + 2 and starts a new one.
    for (int index : indices) {
        if (!groups.empty() && index == groups.back().first + groups.back().second) ++groups.back().second;
        else groups.push_back({index, 1});
    }
    // The spans the groups cover (a cantilever is no span): a frame keeps
    // at least one.
    int covered = 0;
    for (const auto& g : groups) {
        // Clamped to 1..numOfSpans, so an end index counts as nothing: index 0 gives from 1 and to
        // 0.
        const int from = std::max(g.first, 1), to = std::min(g.first + g.second - 1, static_cast<int>(spans->numOfSpans));
        if (to >= from) covered += to - from + 1;
    }
    if (sets->RefuseDeletingEverySpan(covered)) return;
    bool deleted = false;
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
        const int first = it->first, count = it->second;
        const std::string lead = LoadStr(spanview::kDeleteQuestion);
        const std::string question = count == 1 ? FormatC("%s %d?", lead.c_str(), first)
                                                : FormatC("%s %d-%d?", lead.c_str(), first, first + count - 1);
        CDlgDelSpanConfirm confirm(this);
        confirm.SetInitialItemText(CDlgDelSpanConfirm::kQuestion, question);
        // Each group has its own question; declining one skips that group and goes on with the
        // lower ones, whose numbers are still valid.
        if (confirm.DoModal() != kIdOk) continue;
        sets->DeleteSpans(first, confirm.m_bDeleteLeftColumn ? 0 : 1, count);
        if (CDruxDoc* doc = GetDruxDoc()) doc->SetModifiedFlag(true);
        deleted = true;
    }
    // One undo step covers all confirmed groups, and none is recorded when every question was
    // declined.
    if (deleted) {
        RecordUndo(kDeleteSpans, true, std::string());
        // The rows chosen are gone: the selection would cover others.
        ClearSelection();
    }
    RebuildGrid(false, true);
}

// Spans and cantilevers together must exceed one. A whole-row selection then takes precedence over
// the cursor: a single end row disables the command, otherwise some range must reach below the
// left end's row. Without whole rows the cursor must stand strictly between the two end rows.
bool CSpanView::OnUpdateDeleteSpans() const {
    InSpansDataSet* spans = Spans();
    if (!spans || spans->numOfSpans + spans->leftCantilever + spans->rightCantilever <= 1) return false;
    const std::vector<GridRange> ranges = WholeRowRanges();
    if (!ranges.empty()) {
        if (ranges.size() == 1) {
            const GridRange& r = ranges[0];
            if (r.top == r.bottom && (r.top == LastRow() || r.top == FirstRow())) return false;
        }
        for (const GridRange& r : ranges)
            if (r.bottom > FirstRow()) return true;
        return false;
    }
    int row = 0, col = 0;
    return GetCurrentCell(row, col) && row > FirstRow() && row < LastRow();
}

// ---------------------------------------------------------------- ends and cantilevers

bool CSpanView::OnUpdateEndCommand(int commandId) const {
    int row = 0, col = 0;
    if (!GetCurrentCell(row, col)) return false;
    const std::string title = RowTitle(row);
    switch (commandId) {
    case kLeftCantilever: return row == FirstRow() && title != LoadStr(spanview::kLeftCantileverTitle);
    case kLeftEnd: return row == FirstRow() && title != LoadStr(spanview::kLeftEndTitle);
    case kRightCantilever: return row == LastRow() && title != LoadStr(spanview::kRightCantileverTitle);
    case kRightEnd: return row == LastRow() && title != LoadStr(spanview::kRightEndTitle);
    default: return false;
    }
}

std::string CSpanView::EndCommandReason(int commandId) const {
    using namespace spanview;
    int row = 0, col = 0;
    const bool left = commandId == kLeftCantilever || commandId == kLeftEnd;
    // The end row first: a command of the other end's row, or of no row.
    if (!GetCurrentCell(row, col) || row != (left ? FirstRow() : LastRow()))
        return LoadStr(left ? kStrLeftEndRowOnly : kStrRightEndRowOnly);
    // The cursor is on the right row here, so when the command is disabled the reason left is that
    // the end already has the requested kind.
    switch (commandId) {
    case kLeftCantilever: return LoadStr(kStrLeftIsCantilever);
    case kLeftEnd: return LoadStr(kStrLeftIsEnd);
    case kRightCantilever: return LoadStr(kStrRightIsCantilever);
    default: return LoadStr(kStrRightIsEnd);
    }
}

void CSpanView::OnChangeToLeftCantilever() {
    // No spans are inserted, count 0; only the left cantilever flag is set. The right cantilever
    // uses the last argument in the same way.
    if (FrameDataSets* sets = DataSets()) sets->InsertSpans(0, 0, 1, 0);
    FinishCommand(kLeftCantilever, true);
}

void CSpanView::OnChangeToRightCantilever() {
    if (FrameDataSets* sets = DataSets()) sets->InsertSpans(0, 0, 0, 1);
    FinishCommand(kRightCantilever, true);
}

void CSpanView::OnChangeToLeftEnd() {
    // A cantilever is removed as if it were a span: index 0 on the left, numOfSpans + 1 on the
    // right, so index 5 in a frame of four spans.
    if (FrameDataSets* sets = DataSets()) sets->DeleteSpans(0, 1, 1);
    FinishCommand(kLeftEnd, true);
}

void CSpanView::OnChangeToRightEnd() {
    InSpansDataSet* spans = Spans();
    FrameDataSets* sets = DataSets();
    if (spans && sets) sets->DeleteSpans(spans->numOfSpans + 1, 1, 1);
    FinishCommand(kRightEnd, true);
}

// ---------------------------------------------------------------- strip widths

void CSpanView::OnRecalculateStripWidth() {
    InSpansDataSet* spans = Spans();
    FrameDataSets* sets = DataSets();
    if (!spans || !sets) return;
    std::vector<int> records;
    // Selected records are passed on as they are; with no selection every row, both ends included,
    // is converted to its index. The geometry is applied once, after all widths are recalculated.
    if (GetSelectedRows(records, false) > 0 && !records.empty()) {
        for (int r : records) spans->RecalculateStripWidth(r);
    } else {
        for (int row = FirstRow(); row <= LastRow(); ++row) spans->RecalculateStripWidth(row - GetHeaderRowCount());
    }
    sets->ApplyGeometryChanges();
    sets->UpdateViews(nullptr);
    FinishCommand(kRecalculateStripWidth, false);
}

bool CSpanView::OnUpdateRecalculateStripWidth() const {
    FrameDataSets* sets = DataSets();
    InGeneralDataSet* general = sets ? sets->GetGeneralDataSet() : nullptr;
    // The sign of the strip count is ignored: 2 and -2 both enable the command.
    return general && std::abs(general->GetStripCount()) == 2;
}

// ---------------------------------------------------------------- commands

bool CSpanView::OnCommand(int id) {
    switch (id) {
    case kAddSpans: OnAddSpans(); return true;
    case kDeleteSpans: OnDeleteSpans(); return true;
    case kLeftCantilever: OnChangeToLeftCantilever(); return true;
    case kLeftEnd: OnChangeToLeftEnd(); return true;
    case kRightCantilever: OnChangeToRightCantilever(); return true;
    case kRightEnd: OnChangeToRightEnd(); return true;
    case kRecalculateStripWidth: OnRecalculateStripWidth(); return true;
    default: return CGridParentView::OnCommand(id);
    }
}

bool CSpanView::OnUpdateCommand(int id, DocCommandState& state) {
    switch (id) {
    case kAddSpans: state.enabled = OnUpdateAddSpans(); return true;
    case kDeleteSpans: state.enabled = OnUpdateDeleteSpans(); return true;
    case kLeftCantilever:
    case kLeftEnd:
    case kRightCantilever:
    case kRightEnd:
        // The reason is filled in only for a disabled command, as EndCommandReason presumes that
        // it cannot run. The true returned means the command was handled, not that it is enabled.
        state.enabled = OnUpdateEndCommand(id);
        if (!state.enabled) state.reason = EndCommandReason(id);
        return true;
    case kRecalculateStripWidth: state.enabled = OnUpdateRecalculateStripWidth(); return true;
    default: return CGridParentView::OnUpdateCommand(id, state);
    }
}

// ---------------------------------------------------------------- Repeat

int CSpanView::FillDown() {
    using namespace spanview;
    int row = 0, col = 0;
    if (!GetCurrentCell(row, col)) return -1;
    // Read before the cursor moves, since the span length branch makes another cell current.
    const std::string text = GetControlText();
    const int data = col - GetHeaderColCount();
    const int first = FirstRow(), last = LastRow();
    if (data == cSpanLength) {
        // From an end row the length goes to the opposite end only. From a span row it goes to the
        // span rows alone, so the ends keep their lengths: with rows 2 to 7, rows 3 to 6 are
        // filled.
        if (row == first || row == last) {
            const int target = row == first ? last : first;
            const bool savedMulti = m_bMultiEntry;
            // Set while the target cell is written and validated, and restored on every way out.
            m_bMultiEntry = true;
            GridStyle value;
            value.value = text;
            if (!SetCurrentCell(target, col, 10) || !SetStyleRange(GridRange::Cells(target, col, target, col), value)) {
                m_bMultiEntry = savedMulti;
                return 1;
            }
            const bool accepted = OnValidateCell(target, col);
            m_bMultiEntry = savedMulti;
            if (accepted) {
                SetCurrentCell(first + 1, col, 10);
                RebuildGrid(false, true);
                return 1;
            }
            if (CGridDataItemList* list = GetItemList()) list->UpdateViews(nullptr);
            return 0;
        }
        return RepeatInColumn(col, col, first + 1, last - 1, 0) ? 1 : 0;
    }
    const int hc = GetHeaderColCount();
    if (data == cPanelLeft) {
        // The left panel column is filled first, then repeated into the right one, which thus
        // receives the finished values.
        CGridBaseView::FillDown();
        if (ColumnHasValue(hc + cPanelLeft) && ColumnAllowsFill(hc + cPanelRight))
            return RepeatInColumn(hc + cPanelLeft, hc + cPanelRight, first, 255, 0) ? 1 : 0;
        return 1;
    }
    if (data == cEdgeRight || data == cStripRight || data == cPanelRight) {
        // A right-hand column takes its values from its left twin, not from the cell under the
        // cursor: in column 6 the source is column 5. If the twin is empty or the column cannot be
        // filled, the ordinary fill below applies.
        const int twin = data == cEdgeRight ? cEdgeLeft : (data == cStripRight ? cStripLeft : cPanelLeft);
        if (ColumnHasValue(hc + twin) && ColumnAllowsFill(col)) return RepeatInColumn(hc + twin, col, first, 255, 0) ? 1 : 0;
    }
    return CGridBaseView::FillDown();
}

// ---------------------------------------------------------------- help

std::string CSpanView::GetHelpTopic() const { return LoadStr(spanview::kHelpTopic); }

std::string CSpanView::GetHelpAnchor(int dataIndex) const {
    // Left and right columns of a pair share an anchor: indices 5 and 6 both give 45005. An index
    // outside 0 to 8 gives an empty string.
    static const int kAnchors[9] = {45001, 45002, 45003, 45004, 45004, 45005, 45005, 45006, 45006};
    return dataIndex >= 0 && dataIndex < 9 ? LoadStr(kAnchors[dataIndex]) : std::string();
}
