/*
 * Shows and edits load cases given as moments and shears, with column values in one pane and the
 * points of a single span in the other. The load case comes from the linked load-case view, and
 * the span from diagramSpan in the loads data set, which the dialog bar changes. Most span methods
 * go through CurrentSpan, which also repairs a stored span that is out of range. Adding or
 * deleting points changes the data set first, then marks the document modified, updates the views
 * and records an undo step.
 */
#include "grid/LoadDiagramViews.h"

#include <algorithm>
#include <cstdlib>

#include "document/DruxDoc.h"
#include "document/GridDataItemList.h"
#include "foundation/Language.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "platform/StringTable.h"
#include "platform/Text.h"
#include "ui/ValueInputDialogs.h"

namespace loaddiagramviews {

constexpr int kSpanTitle = 21346;
constexpr int kAddPrompt = 21377, kAddCaption = 21378;
// Reasons shown when adding or deleting points is disabled.
constexpr int kAddPointsReason = 77948, kDeletePointsReason = 77954;

// The anchor tables are looked up by data index, so their order has to follow the columns of the
// grids.
const char* const kDiagramColumn[] = {"Moment_in_Column_above", "Moment_in_Column_below", "Reaction"};
const char* const kDiagramSpan[] = {"Location", "Moment", "Shear"};
const char* const kEnvelopeColumn[] = {"Primary_Moment_in_Column_above", "Primary_Moment_in_Column_below",
                                       "Primary_Reaction",   "Reversal_Moment_in_column_above",
                                       "Reversal_Moment_in_column_below", "Reversal_Reaction"};
const char* const kEnvelopeSpan[] = {"Location", "Primary_Moment", "Primary_Shear", "Reversal_Moment",
                                     "Reversal_Shear"};

}  // namespace loaddiagramviews

using namespace loaddiagramviews;

// ================================================================ column panes

void CLoadCaseDiagramColView::OnInitialUpdate() {
    CLoadCaseChildView::OnInitialUpdate();
    // The qualified call runs the grid base's fill directly, passing over any override in a class
    // between.
    CGridBaseView::FillGrid();
}

// Goes past CLoadCaseChildView to the plain grid handling of a click. The envelope pane overrides
// this again to get the load-case handling back.
bool CLoadCaseDiagramColView::OnLButtonHitRowCol(int hitRow, int hitCol, int dragRow, int dragCol, unsigned flags,
                                                 unsigned hitState) {
    return CGridBaseView::OnLButtonHitRowCol(hitRow, hitCol, dragRow, dragCol, flags, hitState);
}

std::string CLoadCaseDiagramColView::GetHelpAnchor(int dataIndex) const { return loadcaseview::Anchor(kDiagramColumn, dataIndex); }

std::string CLoadCaseEnvelopeColView::GetHelpAnchor(int dataIndex) const {
    return loadcaseview::Anchor(kEnvelopeColumn, dataIndex);
}

// ================================================================ span panes

InLoadsDataSet* CLoadCaseDiagramSpanView::Loads() const { return dynamic_cast<InLoadsDataSet*>(GetDataItem()); }

// Turns the current grid row of the linked view into a load case. With 2 header rows, row 4 gives
// 2. A missing view, a header row or a row past the end gives -1, which callers have to check
// before using it as an index.
int CLoadCaseDiagramSpanView::CurrentLoadCase() const {
    CGridBaseView* cases = FindLinkedView();
    if (!cases) return -1;
    const int row = cases->GetCurrentItemIndex(false, false);
    if (row < cases->GetHeaderRowCount() || row >= cases->RowTotal()) return -1;
    return row - cases->GetHeaderRowCount();
}

// A left cantilever takes slot 0: with leftCantilever 1 the result is 1 - 1 = 0, and without one
// it is 1.
int CLoadCaseDiagramSpanView::FirstSpan() const {
    auto* spans = dynamic_cast<InSpansDataSet*>(GetListItem(1, 0));
    return spans ? 1 - spans->leftCantilever : 1;
}

// A right cantilever takes the slot after the last span, so 4 spans and rightCantilever 1 give 5.
// Without a spans data set, the first and last span are both 1.
int CLoadCaseDiagramSpanView::LastSpan() const {
    auto* spans = dynamic_cast<InSpansDataSet*>(GetListItem(1, 0));
    return spans ? spans->numOfSpans + spans->rightCantilever : 1;
}

// Although const, this writes to the data set. A stored span outside the range goes back to the
// first one, not to the nearest: with spans 1 to 4, a stored 6 becomes 1.
int CLoadCaseDiagramSpanView::CurrentSpan() const {
    InLoadsDataSet* loads = Loads();
    if (!loads) return FirstSpan();
    if (loads->diagramSpan < FirstSpan() || loads->diagramSpan > LastSpan()) loads->diagramSpan = FirstSpan();
    return loads->diagramSpan;
}

std::string CLoadCaseDiagramSpanView::GetDialogBarShownText() const { return FormatC("%d", CurrentSpan()); }

int CLoadCaseDiagramSpanView::GetDialogBarValue() const {
    InLoadsDataSet* loads = Loads();
    // The highlights of a span are kept by its row among the span slots.
    return loads ? loads->SpanToRow(static_cast<short>(CurrentSpan())) : 0;
}

void CLoadCaseDiagramSpanView::OnInitialUpdate() {
    CGridBaseView::OnInitialUpdate();
    // Only the diagram grid gets the blue corner cell.
    if (m_nGridId == 102) {
        GridStyle corner;
        corner.interior = loadcaseview::kCornerBlue;
        corner.value = std::string();
        StoreStyleRowCol(1, 0, corner);
    }
    FillGrid();
}

// Calls the grid base directly and so leaves out the corner step of the diagram pane.
void CLoadCaseEnvelopeSpanView::OnInitialUpdate() {
    CGridBaseView::OnInitialUpdate();
    FillGrid();
}

// The span is stored unchecked, and CurrentSpan then corrects it. The bar is therefore written
// from CurrentSpan and not from the argument.
void CLoadCaseDiagramSpanView::SelectSubItem(int span) {
    if (InLoadsDataSet* loads = Loads()) loads->diagramSpan = span;
    TheGridHost().SetDialogBarText(FormatC("%d", CurrentSpan()));
    RebuildGrid(false, true);
}

void CLoadCaseDiagramSpanView::FillGrid() {
    const bool before = LockUpdate(true);
    // Called for its side effect: the stored span has to be in range before the data item is asked
    // for any cell.
    CurrentSpan();
    if (CGridDataItem* item = GetDataItem()) {
        CellValueRef value;
        // The negative indices address the top left header cell in data coordinates. With 1 header
        // column and 2 header rows they are -1 and -2. Having no current load case (-1) is turned
        // into case 0 to keep the index valid.
        if (item->GetCellValuePointer(value, -GetHeaderColCount(), -GetHeaderRowCount(), m_nGridId,
                                      std::max(0, CurrentLoadCase()), this)) {
            int span = CurrentSpan();
            // The data item may hand out the span as an int or a short. With any other type the
            // current span is shown.
            if (value.AsInt()) span = *value.AsInt();
            else if (value.AsShort()) span = *value.AsShort();
            SetValueRange(GridRange::Cells(0, 0, 0, 0), LoadStr(kSpanTitle) + LanguageWordSeparator() +
                                                            FormatC("%d", span));
        }
    }
    CGridBaseView::FillGrid();
    // Puts back the lock state found on entry, so a caller's own lock survives, and redraws only
    // if there was none.
    LockUpdate(before);
    if (!before) Redraw();
}

void CLoadCaseDiagramSpanView::OnSpanEntered() {
    InLoadsDataSet* loads = Loads();
    if (!loads) return;
    // Text that is not a number reads as 0 and is then clamped like any other entry. With spans 1
    // to 4, "abc" gives 1 and "9" gives 4. The corrected number is written back to the bar.
    int span = std::atoi(TheGridHost().GetDialogBarText().c_str());
    span = std::min(span, LastSpan());
    span = std::max(span, FirstSpan());
    loads->diagramSpan = span;
    TheGridHost().SetDialogBarText(FormatC("%d", span));
    RebuildGrid(false, true);
}

// Drops what was typed by showing the stored span again. The grid needs no rebuild.
void CLoadCaseDiagramSpanView::OnSpanCancelled() { TheGridHost().SetDialogBarText(FormatC("%d", CurrentSpan())); }

// A negative delta is the up button and raises the span number. The step starts from the text in
// the bar, which may not have been entered yet, and OnSpanEntered then stores the result. With
// spans 1 to 4 and "9" typed, up leaves 9, which is clamped to 4.
void CLoadCaseDiagramSpanView::OnSpanSpin(int delta) {
    int span = std::atoi(TheGridHost().GetDialogBarText().c_str());
    const int first = FirstSpan(), last = LastSpan();
    if (delta < 0) {
        if (span < last) ++span;
    } else if (span > first) {
        --span;
    }
    TheGridHost().SetDialogBarText(FormatC("%d", std::clamp(span, first, last)));
    OnSpanEntered();
}

// Needs exactly one range of whole rows that starts after the first point. With 2 header rows, row
// 2 is the first point and is refused, while row 3 is accepted.
bool CLoadCaseDiagramSpanView::OnUpdateAddDiagramPoints() const {
    std::vector<GridRange> ranges;
    for (const GridRange& r : GetRowRanges())
        if (r.wholeRows) ranges.push_back(r);
    return ranges.size() == 1 && ranges[0].top > GetHeaderRowCount();
}

void CLoadCaseDiagramSpanView::OnAddDiagramPoints() {
    InLoadsDataSet* loads = Loads();
    int row = 0, col = 0;
    const int c = CurrentLoadCase();
    if (!loads || c < 0 || !CGridCore::GetCurrentCell(row, col)) return;
    CInputDlg dialog(this);
    dialog.SetInitialItemText(CInputDlg::kPrompt, LoadStr(kAddPrompt));
    dialog.SetCaptionFromResource(kAddCaption);
    if (dialog.DoModal() != kIdOk) return;
    // AddDiagramPoints is not given a span, so the stored one is brought into range before the
    // call.
    CurrentSpan();
    // Points before the first one, or none, add nothing and change nothing.
    if (loads->AddDiagramPoints(static_cast<short>(c), static_cast<short>(row - GetHeaderRowCount()),
                                static_cast<int>(dialog.m_nValue)) <= 0)
        return;
    if (CDruxDoc* doc = GetDruxDoc()) doc->SetModifiedFlag(true);
    if (CGridDataItemList* list = GetItemList()) list->UpdateViews(nullptr);
    RecordUndo(kAddPoints, true, std::string());
}

// Only whole-row selections count. They are clipped to the point rows first, so a selection of
// header rows alone ends here without a change.
void CLoadCaseDiagramSpanView::OnDeleteDiagramPoints() {
    InLoadsDataSet* loads = Loads();
    const int c = CurrentLoadCase();
    if (!loads || c < 0) return;
    std::vector<GridRange> ranges;
    const int first = GetHeaderRowCount(), last = RowTotal() - 1;
    for (GridRange r : GetRowRanges()) {
        if (!r.wholeRows) continue;
        r.top = std::max(r.top, first);
        r.bottom = std::min(r.bottom, last);
        if (r.top <= r.bottom) ranges.push_back(r);
    }
    if (ranges.empty()) return;
    // Bottom ranges go first, so that a deletion does not shift the rows of the ranges still
    // waiting.
    std::sort(ranges.begin(), ranges.end(), [](const GridRange& a, const GridRange& b) { return a.top > b.top; });
    // loadCaseInfo is read from 1 while the load case passed to DeleteDiagramPoints counts from 0,
    // so case 0 uses entry 1.
    const short definition = loads->loadCaseInfo.Get(c + 1).loadDefinition;
    const short span = static_cast<short>(CurrentSpan());
    bool deleted = false;
    // Limits each range to the rows above those already handled. Ranges 6 to 9 and 4 to 7 are
    // processed as 6 to 9 and then 4 to 5.
    int below = RowTotal();
    for (GridRange r : ranges) {
        // A point in two ranges is deleted once.
        r.bottom = std::min(r.bottom, below - 1);
        if (r.top > r.bottom) continue;
        below = r.top;
        // The call comes before "|| deleted" so that it runs for every range, even after an
        // earlier one succeeded.
        deleted = loads->DeleteDiagramPoints(static_cast<short>(c), definition, span,
                                             static_cast<short>(r.top - first),
                                             static_cast<short>(r.bottom - r.top + 1), false) > 0 ||
                  deleted;
    }
    // The first and the last point of a span stay: a selection of only
    // those changes nothing.
    if (!deleted) return;
    if (CDruxDoc* doc = GetDruxDoc()) doc->SetModifiedFlag(true);
    if (CGridDataItemList* list = GetItemList()) list->UpdateViews(nullptr);
    RecordUndo(kDeletePoints, true, std::string());
}

// Enter and Escape arrive here as command ids and end in the same handlers as the calls from the
// dialog bar. Deleting needs no check beforehand because its handler filters the selection itself.
bool CLoadCaseDiagramSpanView::OnCommand(int id) {
    switch (id) {
    case kEnter: OnSpanEntered(); return true;
    case kEscape: OnSpanCancelled(); return true;
    case kAddPoints:
        if (OnUpdateAddDiagramPoints()) OnAddDiagramPoints();
        return true;
    case kDeletePoints: OnDeleteDiagramPoints(); return true;
    default: return CGridBaseView::OnCommand(id);
    }
}

bool CLoadCaseDiagramSpanView::OnUpdateCommand(int id, DocCommandState& state) {
    switch (id) {
    case kAddPoints: state.EnableOr(OnUpdateAddDiagramPoints(), LoadStr(kAddPointsReason)); return true;
    case kDeletePoints: {
        bool rows = false;
        // One whole-row range that reaches a point row is enough. Testing the bottom row also
        // accepts a range that begins in the headers.
        for (const GridRange& r : GetRowRanges()) rows = rows || (r.wholeRows && r.bottom >= GetHeaderRowCount());
        state.EnableOr(rows, LoadStr(kDeletePointsReason));
        return true;
    }
    default: return CGridBaseView::OnUpdateCommand(id, state);
    }
}

std::string CLoadCaseDiagramSpanView::GetHelpAnchor(int dataIndex) const { return loadcaseview::Anchor(kDiagramSpan, dataIndex); }

// The envelope has its own table because its grid shows primary and reversal values side by side,
// five columns instead of three.
std::string CLoadCaseEnvelopeSpanView::GetHelpAnchor(int dataIndex) const {
    return loadcaseview::Anchor(kEnvelopeSpan, dataIndex);
}
