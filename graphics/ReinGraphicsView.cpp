/*
 * Keeps a docked reinforcement chart and the reinforcement grid beside it in step, in both
 * directions. RefreshView builds the chart and records the kind, grid row and data digest it was
 * built from; IsStale compares these with the present state to tell whether a rebuild is due.
 * ClickAt hands a click to the chart and moves the grid to the picked entry through
 * SyncGridToSelection, and DoubleClick acts on the outcome ClickAt left in clickState_. The active
 * kind is one namespace-level variable, so every view object sees the same value.
 */
#include "graphics/ReinGraphicsView.h"

#include <cstring>

#include "document/DocumentPorts.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "graphics/ClipDC.h"
#include "graphics/GraphicView.h"
#include "graphics/PrintViewState.h"
#include "graphics/ReinChart.h"
#include "graphics/ViewMixins.h"
#include "input/geometry/InSpansDataSet.h"
#include "grid/GridBaseView.h"
#include "input/reinforcement/InReinfDataSet.h"

namespace reingraphicsview {
constexpr int kFrameTemplate = 229;
int activeKind = CReinGraphicsView::kNoKind;

// Design zones (0, 1) or user-defined reinforcement (2 to 5).
int GroupOf(int kind) { return kind < 2 ? 0 : 1; }

// One FNV-1a step per byte, xor first and then multiply, so both the values and their order count.
// Calls chain through h, which the caller seeds once.
void Mix(uint64_t& h, const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
}
// Hashes the raw bytes of v, so T must be a plain value without padding. Floats that compare equal
// but differ in bits, as 0 and -0 do, give different digests.
template <class T>
void Mix(uint64_t& h, T v) {
    Mix(h, &v, sizeof v);
}
}  // namespace reingraphicsview

CReinGraphicsView::CReinGraphicsView() = default;

CReinGraphicsView::~CReinGraphicsView() = default;

CGridBaseView* CReinGraphicsView::GridOfKind(int kind) {
    const int id = GridIdOfKind(kind);
    if (id == 0) return nullptr;
    return dynamic_cast<CGridBaseView*>(DocWindow().FindView(id, reingraphicsview::kFrameTemplate, -1));
}

int CReinGraphicsView::CurrentRecord(const CGridBaseView* grid) {
    if (!grid) return -1;
    const int row = grid->GetCurrentItemIndex(true, false);
    return row < 0 ? -1 : row;
}

// A kind outside 0 to 5 is stored as kNoKind, which makes RefreshView and IsStale keep to the
// view's own kind.
void CReinGraphicsView::SetActiveKind(int kind) {
    reingraphicsview::activeKind = kind >= 0 && kind < kNoKind ? kind : kNoKind;
}

int CReinGraphicsView::GetActiveKind() { return reingraphicsview::activeKind; }

CGlyph* CReinGraphicsView::GetRoot() const { return chart_.get(); }

InReinfDataSet* CReinGraphicsView::Reinforcement() const {
    FrameDataSets* sets = frame_ ? frame_->GetDataSets() : nullptr;
    return sets ? sets->GetReinfDataSet() : nullptr;
}

void CReinGraphicsView::SetKind(int kind) {
    if (kind < 0 || kind > kNoKind || kind == kind_) return;
    // Within a group the chart already draws the entries of both kinds, so going from 0 to 1 or
    // from 3 to 5 only changes kind_; going from 1 to 2 crosses the groups and drops the digest.
    const bool regroup = kind_ == kNoKind || kind == kNoKind ||
                         reingraphicsview::GroupOf(kind) != reingraphicsview::GroupOf(kind_);
    kind_ = kind;
    // The other group draws other kinds: the chart is stale.
    if (regroup) shownDigest_ = 0;
}

uint64_t CReinGraphicsView::DataDigest() const {
    InReinfDataSet* reinf = Reinforcement();
    if (!reinf) return 0;
    uint64_t h = 1469598103934665603ull;
    reingraphicsview::Mix(h, reinf->currentStrip);
    // The frame's spans: the outline under the bars.
    reingraphicsview::Mix(h, reinf->GetFrameStart());
    reingraphicsview::Mix(h, reinf->GetFrameEnd());
    for (int column = reinf->GetFirstColumn(); column <= reinf->GetLastColumn(); ++column)
        reingraphicsview::Mix(h, reinf->GetColumnLocation(column));
    const int strip = reinf->currentStrip + 1;
    // kNoKind falls into the second range, matching RefreshView, which builds the user-defined
    // chart when no kind is set.
    const int first = kind_ < 2 ? 0 : 2, last = kind_ < 2 ? 1 : 5;
    for (int kind = first; kind <= last; ++kind) {
        const short count = reinf->GetLayerCount(strip, kind);
        // The count goes in ahead of the layers, so a layer moved from one kind to the next
        // changes the digest even when its values stay the same.
        reingraphicsview::Mix(h, count);
        for (short layer = 1; layer <= count; ++layer) {
            const ReinfLayer& l = reinf->Layer(strip, kind, layer);
            reingraphicsview::Mix(h, reinf->GetLeftEndLocation(strip, kind, layer));
            reingraphicsview::Mix(h, reinf->GetRightEndLocation(strip, kind, layer));
            for (float v : {l.leftCover, l.rightCover, l.leftStagger, l.rightStagger, l.barSpacing})
                reingraphicsview::Mix(h, v);
            for (short v : {l.steelType, l.materialRow, l.barSize, l.numberOfBars, l.coverFace})
                reingraphicsview::Mix(h, v);
        }
    }
    return h;
}

void CReinGraphicsView::RefreshView(CFrameDoc* frame, PrintViewState* state) {
    frame_ = frame;
    if (kind_ == kNoKind) kind_ = GetActiveKind();
    if (GetActiveKind() != kNoKind) SetKind(GetActiveKind());
    // Without a kind the view falls back to 2, as IsStale and SyncGridToSelection do; the three
    // must agree, or the recorded row would be compared with that of another grid.
    const int kind = kind_ == kNoKind ? 2 : kind_;
    int width = 0, height = kDefaultChartHeight;
    if (chart_ && chart_->GetHeight() > 0) {
        width = chart_->GetWidth();
        height = chart_->GetHeight();
    }
    std::unique_ptr<CReinChart2D> chart(BuildReinforcementChart(frame, state, kind < 2 ? 0 : 2));
    chart_ = std::move(chart);
    shownKind_ = kind_;
    shownRecord_ = CurrentRecord(GridOfKind(kind));
    // Taken after kind_ is settled, because the digest covers only the layers of that kind's
    // group.
    shownDigest_ = DataDigest();
    // A double click after a rebuild does nothing until a new click lands on an entry.
    clickState_ = 2;
    if (!chart_) return;
    chart_->SetSize(width > 0 ? width : -1, height);
    if (shownRecord_ >= 0) chart_->SelectByKindZone(kind, shownRecord_);
    // The grid's row comes into view: item by item its spans alone; zoomed
    // in, the view scrolls to the start of its first span. A new chart has
    // no scales yet, so it is laid out first as the window will draw it.
    if (shownRecord_ >= 0 && state && state->IsItemByItem()) chart_->ScrollToSelection();
    else if (shownRecord_ >= 0 && state && state->GetZoomX() > 1.0f && state->GetZoomY() > 1.0f &&
             state->Window().HasWindow()) {
        const int w = state->GetClientWidth(), h = state->GetClientHeight();
        DrawTarget& target = state->Window().MeasureTarget();
        state->OnPrepareDC(target, false);
        CClipDC dc(&target, 0, 0, w, h);
        chart_->RecalcLayout(&dc, w);
        chart_->ScrollToSelection();
    }
    SyncScale();
}

// The cheap comparisons come first; the digest, which walks every layer of the group, is computed
// only when they all match.
bool CReinGraphicsView::IsStale(CFrameDoc* frame) const {
    if (frame != frame_ || !chart_) return true;
    if (GetActiveKind() != kNoKind && GetActiveKind() != shownKind_) return true;
    const int kind = kind_ == kNoKind ? 2 : kind_;
    if (CurrentRecord(GridOfKind(kind)) != shownRecord_) return true;
    return DataDigest() != shownDigest_;
}

void CReinGraphicsView::SelectEntry(int kind, int zone) {
    if (chart_) chart_->SelectByKindZone(kind, zone);
}

int CReinGraphicsView::ClickAt(int docX, int docY) {
    clickState_ = 2;
    if (!chart_ || !chart_->HitTest(docX, docY, true)) return clickState_;
    // Read before SelectAtPoint changes it. Starting without a selection and with entries 0 and 1
    // under the pointer, clicks at one place select 0, then 1, then 0 again, each returning 1;
    // with a single entry there the second click returns 0.
    const int before = chart_->GetSelectedIndex();
    if (!chart_->SelectAtPoint(docX, docY)) {
        // Off the entries the click reads the place along the frame.
        FrameDataSets* sets = frame_ ? frame_->GetDataSets() : nullptr;
        chart_->ReadoutAtPoint(docX, docY, sets ? sets->GetSpansDataSet() : nullptr);
        return clickState_;
    }
    clickState_ = chart_->GetSelectedIndex() == before ? 0 : 1;
    SyncGridToSelection();
    // An entry was picked, not a place.
    CInputDlgBarImp::ClearCoordinateDisplay();
    chart_->EnableReadout(false);
    return clickState_;
}

bool CReinGraphicsView::DoubleClick(PrintViewState& view) {
    if (!chart_ || clickState_ == 2) return false;
    // Item by item shows the selected entry's spans; off, all spans.
    graphicview::ToggleItemByItem(view, chart_.get());
    if (view.IsItemByItem()) chart_->ShowCurrentItem();
    else chart_->ShowItems(-1, -1, 0);
    if (!view.IsPrinting()) SyncScale();
    return true;
}

int CReinGraphicsView::SyncGridToSelection() {
    if (!chart_ || !chart_->HasSelection()) return -1;
    const int kind = chart_->GetSelectedKind();
    const int zone = chart_->GetSelectedZone();
    CGridBaseView* grid = GridOfKind(kind);
    if (!grid) return -1;
    // An entry of another page (the bottom bars picked while the top bars
    // are in front): the window brings that page's tab to the front and
    // moves its grid to the entry's row.
    const int shown = kind_ == kNoKind ? 2 : kind_;
    if (kind != shown && frame_) {
        DocWindow().SelectGridRecord(*frame_, GridIdOfKind(kind), zone);
        ++gridMoves_;
        return grid->GetHeaderRowCount() + zone;
    }
    // Grid rows count the header rows, zones do not: with 2 header rows, zone 3 is row 5.
    const int target = grid->GetHeaderRowCount() + zone;
    int row = 0, col = grid->GetHeaderColCount();
    const bool has = grid->GetCurrentCell(row, col);
    if (has && row == target) return -1;
    // The current column is kept when the current cell is a data cell; from a header cell or no
    // cell the first data column is taken.
    if (!has || row < grid->GetHeaderRowCount() || col < grid->GetHeaderColCount()) col = grid->GetHeaderColCount();
    grid->SetCurrentCell(target, col);
    grid->SelectRecord(target);
    // The view shows that row already: the grid's move does not rebuild it.
    if (kind == (kind_ == kNoKind ? 2 : kind_)) shownRecord_ = zone;
    ++gridMoves_;
    return target;
}
