#include "reports/ElevationView.h"

#include "document/GridDataItem.h"
#include "document/dataset/FrameDataSets.h"
#include "document/dataset/FrameItemDataSet.h"
#include "document/frame/FrameDoc.h"
#include "graphics/ChartInfo.h"
#include "graphics/ConcreteShapeChart.h"
#include "graphics/PrintViewState.h"
#include "graphics/GraphicsPane.h"
#include "grid/GridBaseView.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "reports/ReportProvider.h"

CElevationView::CElevationView(int mode) : mode_(mode == kFullElevation || mode == kPlan ? mode : kElevation) {}

CElevationView::~CElevationView() = default;

int CElevationView::ViewIdOfMode(int mode) { return mode == kPlan ? 86 : mode == kFullElevation ? 87 : 85; }

int CElevationView::ModeOfViewId(int viewId) { return viewId == 86 ? kPlan : viewId == 87 ? kFullElevation : kElevation; }

CGlyph* CElevationView::GetRoot() const { return chart_.get(); }

FrameItemDataSet* CElevationView::SpansSet() const {
    FrameDataSets* sets = frame_ ? frame_->GetDataSets() : nullptr;
    return sets ? sets->GetSpansDataSet() : nullptr;
}

void CElevationView::RefreshView(CFrameDoc* frame, PrintViewState* state) {
    frame_ = frame;
    chart_.reset();
    FrameDataSets* sets = frame ? frame->GetDataSets() : nullptr;
    InSpansDataSet* spans = sets ? sets->GetSpansDataSet() : nullptr;
    if (!spans || spans->numOfSpans <= 0) return;
    // The full elevation and the elevation show the depth, the plan the
    // panel widths.
    chart_.reset(
        CReportProvider::CreateElevationChart(*spans, state, mode_ == kPlan ? 2 : mode_ == kFullElevation ? 0 : 1, 0));
    if (CInputDlgBarImp::GetLocation() != kNoLocation) SelectLocation(CInputDlgBarImp::GetLocation());
    SyncScale();
}

float CElevationView::GetSelectedLocation() { return CInputDlgBarImp::GetLocation(); }

void CElevationView::ResetLocation() { CInputDlgBarImp::ResetLocation(); }

InColumnsDataSet* CElevationView::DlgBarColumns() const {
    FrameDataSets* sets = frame_ ? frame_->GetDataSets() : nullptr;
    return sets ? sets->GetColumnsDataSet() : nullptr;
}

bool CElevationView::OnEnterLocation(float* location) {
    if (!OnDialogBarValue(false)) return false;
    if (location) *location = GetSelectedLocation();
    return true;
}

void CElevationView::SelectLocation(float x) {
    CInputDlgBarImp::SetLocation(x);
    if (!chart_) return;
    FrameItemDataSet* set = SpansSet();
    ChartReadoutPoint cursor;
    cursor.x = x - (set ? set->GetLeftEndOffset() : 0.0f);
    chart_->SetCurrentReadoutPoint(cursor);
    chart_->EnableReadout(true);
}

void CElevationView::ClearLocation() {
    if (CInputDlgBarImp::GetLocation() == kNoLocation) return;
    CInputDlgBarImp::ResetLocation();
    if (chart_) chart_->EnableReadout(false);
}

bool CElevationView::PickAt(int docX, int docY, float* location) {
    clicked_ = graphicview::SpanClick();
    FrameItemDataSet* set = SpansSet();
    if (!chart_ || !set || !chart_->HitTest(docX, docY, true)) return false;
    if (!(chart_->GetXScale(nullptr, false) > 0.0f)) return false;
    const CFPoint at = chart_->DeviceToChart(docX, docY);
    const CFPoint near = chart_->DeviceToChart(docX + kSnapPixels, docY);
    float x = at.x + set->GetLeftEndOffset();
    set->SnapToModelPoint(&x, near.x - at.x);
    SelectLocation(x);
    if (location) *location = x;
    // The span under the click becomes the chart's current item.
    int span = -1;
    if (chart_->SpanAt(at.x, at.y, &span)) {
        clicked_.span = span;
        clicked_.wasCurrent = chart_->GetCurrentItem() == span;
        chart_->SetCurrentItem(span);
    }
    return true;
}

bool CElevationView::StepItem(PrintViewState& view, bool next) {
    if (!chart_) return false;
    if (!view.IsItemByItem()) graphicview::ToggleItemByItem(view, chart_.get());
    ChartInfoContent unused;
    graphicview::StepItems(chart_.get(), unused, next);
    if (!view.IsPrinting()) SyncScale();
    return true;
}

bool CElevationView::DoubleClick(PrintViewState& view) {
    if (!chart_ || clicked_.span < 0) return false;
    graphicview::DoubleClickSpan(view, chart_.get(), clicked_);
    return true;
}

bool CElevationView::ToggleItemByItem(PrintViewState& view) {
    if (!chart_) return false;
    graphicview::ToggleItemByItem(view, chart_.get());
    if (!view.IsPrinting()) SyncScale();
    return true;
}

void CElevationView::ToggleZoomToSelection(PrintViewState& view) { view.ToggleZoomToSelection(); }

bool CElevationView::EndUnusedZoom(PrintViewState& view) {
    if (!view.IsZoomMode(false) || view.GetZoomX() != 1.0f || view.GetZoomY() != 1.0f) return false;
    view.ToggleZoomToSelection();
    return true;
}

bool CElevationView::StepPoint(bool next, float* location) {
    FrameItemDataSet* set = SpansSet();
    if (!set) return false;
    float x = 0.0f;
    if (CInputDlgBarImp::GetLocation() == kNoLocation) {
        // Nothing picked yet: the frame's first model point.
        set->SnapToModelPoint(&x, 1.0e9f);
    } else {
        const float from = CInputDlgBarImp::GetLocation();
        x = from;
        if (next)
            set->GetNextPointLocation(&x);
        else
            set->GetPreviousPointLocation(&x);
        // The ends stay where they are: no stepping round to the other end.
        if (next ? x < from : x > from) x = from;
    }
    SelectLocation(x);
    if (location) *location = x;
    // The span holding the point becomes the current item; shown item by
    // item, the chart shows that span, else the view keeps the point in
    // sight.
    if (chart_) {
        const float cx = x - set->GetLeftEndOffset();
        int span = -1;
        chart_->LocateX(cx, &span, nullptr, nullptr);
        // The frame's ends belong to the end pieces.
        if (span < 0 && chart_->GetSpanCount() > 0) span = cx <= chart_->SpanStartX(0, true) ? 0 : chart_->GetSpanCount() - 1;
        if (span >= 0) {
            PrintViewState* view = chart_->GetView();
            if (view && view->IsItemByItem()) chart_->ShowItems(span, span, 0);
            else chart_->ScrollToCursor(!next);
            chart_->SetCurrentItem(span);
        }
    }
    return true;
}

bool CElevationView::EnterLocation(float x) {
    FrameItemDataSet* set = SpansSet();
    if (!set) return false;
    set->SnapToModelPoint(&x, 0.0f);
    SelectLocation(x);
    return true;
}

void FollowFrameLocation(float location, const std::vector<CGridBaseView*>& grids) {
    CGraphicsView::SetGraphicLocation(location);
    for (CGridBaseView* grid : grids) {
        if (!grid) continue;
        auto* set = dynamic_cast<FrameItemDataSet*>(grid->GetDataItem());
        if (!set) continue;
        const int hr = grid->GetHeaderRowCount();
        int row = hr, col = grid->GetHeaderColCount();
        const bool current = grid->GetCurrentCell(row, col);
        const int record = set->GetRecordAtX(location, current ? row - hr : -1);
        if (record < 0) continue;
        if (!current) col = grid->GetHeaderColCount();
        // Where the record has no cell in the current column (the ends of
        // the spans grid), its first cell.
        if (!grid->SetCurrentCell(hr + record, col, 0)) grid->SetCurrentCell(hr + record, grid->GetHeaderColCount(), 0);
    }
}
