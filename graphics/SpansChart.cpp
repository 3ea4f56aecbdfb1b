#include "graphics/SpansChart.h"

#include <algorithm>
#include <cmath>

#include "document/DocumentHost.h"
#include "document/dataset/FrameDataSets.h"
#include "document/dataset/FrameItemDataSet.h"
#include "document/frame/FrameDoc.h"
#include "foundation/MyUtil.h"
#include "foundation/UnitConverter.h"
#include "graphics/PrintViewState.h"
#include "graphics/ReportSettings.h"
#include "graphics/ViewMixins.h"
#include "input/geometry/InSpansDataSet.h"
#include "platform/StringTable.h"

CSpansChart2D::CSpansChart2D(PrintViewState* view) : CChart2D(view) {
    // The tips of the end spans are no supports.
    options_[kOptEndSupports] = 0;
}

void CSpansChart2D::AddSpan(float length) {
    const int before = GetSpanCount();
    CChart2D::AddSpan(length);
    if (GetSpanCount() == before) return;
    const int k = GetSpanCount() - 1;
    const SupportReferenceSource* refs = UnitConverter::GetSupportReferenceSource();
    if (!refs) return;
    const std::string reference = refs->GetGridReference(k);
    if (!CMyUtil::IsBlankText(reference)) supportLabels_[static_cast<size_t>(k)] = reference;
}

int CSpansChart2D::GetSpansPerPage() const { return std::max(1, ReportSettings().GetSpansPerRow()); }

int CSpansChart2D::PageWidthsFor(int m, int p) {
    if (m <= 0) return 1;
    const double f = static_cast<double>(m) / std::max(1, std::min(m, p));
    int g = static_cast<int>(f);
    if (f - g > 0.25) ++g;
    return std::max(g, 1);
}

float CSpansChart2D::GetXScale(CClipDC* dc, bool recompute) {
    PrintViewState* view = GetView();
    if (!view) return 1;
    if (!recompute && xScale_ > 0) return xScale_;
    const float length = GetTotalLength();
    if (Printing()) {
        const int m = GetSpanCount() - (noLeftCantilever_ ? 1 : 0) - (noRightCantilever_ ? 1 : 0);
        const int g = PageWidthsFor(m, GetSpansPerPage());
        const int horzRes = dc && dc->GetTargetDC() ? dc->GetDeviceCaps().horzRes : view->GetPrinterPage().printableWidth;
        // The insets from where the chart stands on the page now, not from
        // a place left over from the screen.
        DevicePoint placed;
        GetPosition(placed, dc, true);
        const float w = static_cast<float>(horzRes - GetInset(0, dc) - GetInset(2, dc));
        // The slab ends and loads past the end supports stay on the page.
        xScale_ = FitPrintedRows(w, static_cast<float>(g));
    } else {
        ClearOverhangPixels();
        xScale_ = length > 0 ? view->GetZoomX() * static_cast<float>(GetWidth()) / length : 0.0f;
    }
    return xScale_;
}

float CSpansChart2D::GetYScale(CClipDC*, bool recompute) {
    PrintViewState* view = GetView();
    if (!view) return 1;
    if (!recompute && yScale_ > 0) return yScale_;
    const float range = GetYMax() - GetYMin();
    // The plot's height in device units: on a printer its layout height
    // times the printer's factor, as the margins and the secondary axis
    // take it, so that the curves fill the printed plot.
    const int h = PlotHeight();
    yScale_ = range != 0 ? static_cast<float>(h) / range : 0.0f;
    if (!HasIndependentScales() && !Printing()) EqualiseScales();
    return yScale_;
}

float CSpansChart2D::SumSpanLengths(int& first, int& last) const {
    const int n = GetSpanCount();
    if (first <= 0) {
        first = 0;
        if (last <= 0) last = noLeftCantilever_ ? 1 : 0;
    }
    if (first == 1) first = 0;
    if (last >= n - 1) {
        last = n - 1;
        if (first >= n - 1) first = noRightCantilever_ ? n - 2 : n - 1;
    } else if (last == n - 2) {
        last = n - 1;
    }
    auto entry = [&](int i) { return i >= 0 && i < n ? spans_[static_cast<size_t>(i)] : 0.0f; };
    float length = 0;
    if (first > 0) length += entry(first - 1) / 2;
    for (int i = std::max(first, 0); i <= last && i < n; ++i) length += entry(i);
    if (last + 1 < n) length += entry(last + 1) / 2;
    if (!(length > 0)) {
        CMyUtil::WriteDumpFile("Total Span Length for zoom <= 0");
        length = GetTotalLength() > 0 ? GetTotalLength() : 10000.0f;
    }
    return length;
}

void CSpansChart2D::ShowItems(int first, int last, int) {
    PrintViewState* view = GetView();
    if (!view || view->GetZoomX() != 1.0f || view->GetZoomY() != 1.0f) return;
    const int n = GetSpanCount();
    if (n == 0) return;
    if (!view->IsItemByItem()) first = last = -1;
    if (GetCurrentItem() == 0 && noLeftCantilever_) SetCurrentItem(1);
    if (first < 0) {
        first = noLeftCantilever_ ? 1 : 0;
        last = noRightCantilever_ ? n - 2 : n - 1;
    } else if (last < 0) {
        last = first;
    }
    float scale = 0;
    const int w = ZoomedWidth(first, last, view->GetClientWidth(), nullptr, true, &scale);
    const int oldWidth = view->GetDocWidth(), oldX = view->GetScrollX();
    SetTotalWidth(w, nullptr);
    if (w != oldWidth) view->SetScrollSizes(w, view->GetDocHeight());
    int x = 0;
    if (first >= 1) {
        const float before = SpanStartX(first - 1, false) + spans_[static_cast<size_t>(first - 1)] / 2;
        x = static_cast<int>(std::lround(before * scale)) + GetInset(0, nullptr);
    }
    view->ScrollToPosition(x, view->GetScrollY());
    if (w != oldWidth || view->GetScrollX() != oldX) view->Window().InvalidateAll();
}

void CSpansChart2D::ShowNextItem() {
    const int n = GetSpanCount();
    if (n == 0) return;
    int k = GetCurrentItem();
    if (k >= n - 1 || (k + 1 == n - 1 && noRightCantilever_)) k = noLeftCantilever_ ? 1 : 0;
    else ++k;
    SetCurrentItem(k);
    ShowItems(k, k, 1);
    EnableReadout(true);
    const int start = (k == n - 1 && noRightCantilever_) ? k - 1 : k;
    ChartReadoutPoint p;
    if (MoveCursorToSpanStart(start, &p)) SetCurrentReadoutPoint(p);
    if (GetView()) GetView()->Window().InvalidateAll();
}

void CSpansChart2D::ShowPreviousItem() {
    const int n = GetSpanCount();
    if (n == 0) return;
    int k = GetCurrentItem() - 1;
    if (k < 0 || (k == 0 && noLeftCantilever_)) k = noRightCantilever_ ? n - 2 : n - 1;
    SetCurrentItem(k);
    ShowItems(k, k, 2);
    EnableReadout(true);
    const int end = (k == 0 && noLeftCantilever_) ? 1 : k;
    ChartReadoutPoint p;
    if (MoveCursorToSpanEnd(end, &p)) SetCurrentReadoutPoint(p);
    if (GetView()) GetView()->Window().InvalidateAll();
}

namespace {
// The snap tolerance of a click read-out, in device units.
constexpr int kReadoutSnapPixels = 5;
constexpr int kFrameDocKind = 229;

FrameItemDataSet* CurrentFrameSpans() {
    auto* frame = dynamic_cast<CFrameDoc*>(DocHost().GetCurrentDoc(kFrameDocKind));
    FrameDataSets* sets = frame ? frame->GetDataSets() : nullptr;
    return sets ? sets->GetSpansDataSet() : nullptr;
}
}  // namespace

bool CSpansChart2D::ReadoutAtPoint(int x, int y, FrameItemDataSet* spans) {
    if (!HitTest(x, y, true) || !(GetTotalLength() > 0.0f)) return false;
    const CFPoint at = DeviceToChart(x, y);
    const float tolerance = DeviceToChart(x + kReadoutSnapPixels, y).x - at.x;
    // The frame's places run from its left end, which is the chart's left
    // end (its x origin).
    float location = at.x - GetXOrigin();
    if (!spans) spans = CurrentFrameSpans();
    if (spans) spans->SnapToModelPoint(&location, tolerance);
    const float chartX = location + GetXOrigin();
    DialogBarPort& bar = TheDialogBarPort();
    if (bar.HasDialogBar()) {
        const int unit = CInputDlgBarImp::CurrentLengthUnit();
        bar.SetControlText(CInputDlgBarImp::kLabelX, "X (" + LoadStr(unit) + "):");
        std::string shown;
        if (UnitConverter::FormatValue(chartX, unit, shown)) bar.SetControlText(CInputDlgBarImp::kFieldX, shown);
    }
    ChartReadoutPoint cursor;
    cursor.x = chartX;
    cursor.AddValue(0.0f, -1, false);
    // The old cursor line goes with the repaint.
    if (PrintViewState* view = GetView()) view->Window().InvalidateAll();
    SetCurrentReadoutPoint(cursor);
    EnableReadout(true);
    return true;
}
