#include "graphics/PrestressGraphicsView.h"

#include <algorithm>
#include <cmath>

#include "document/DocumentPorts.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "graphics/ChartInfo.h"
#include "graphics/GraphicView.h"
#include "graphics/PrestressChart.h"
#include "graphics/PrintViewState.h"
#include "grid/GridBaseView.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/prestress/TendonProf.h"
#include "foundation/Language.h"
#include "foundation/MyUtil.h"
#include "foundation/UnitConverter.h"
#include "platform/StringTable.h"
#include "reports/ReportProvider.h"

namespace prestressgraphics {
constexpr int kFrameTemplate = 229;

InSpansDataSet* SpansOf(CFrameDoc* frame) {
    FrameDataSets* sets = frame ? frame->GetDataSets() : nullptr;
    return sets ? sets->GetSpansDataSet() : nullptr;
}
// The frame's x of the chart's x = 0.
float ChartOriginOf(CFrameDoc* frame) {
    InSpansDataSet* spans = SpansOf(frame);
    return spans ? spans->GetRowStart(spans->GetFirstMember()) : 0.0f;
}
constexpr int kStrDepthTop = 33051, kStrDepthBottom = 33054, kStrLocat = 15101, kStrHeight = 32780;
constexpr int kStrTendon = 33020, kStrTop = 13391, kStrCriticalPoints = 33830;
constexpr int kStrTendonCentroid = 33986, kStrDuctUnderside = 33987;

// The outline's axes are lengths: without a unit of their own they take
// the length unit in use.
std::string FormatIn(float value, int unit) {
    if (unit <= 0 || unit == 734) unit = CInputDlgBarImp::CurrentLengthUnit();
    std::string text;
    if (UnitConverter::FormatValue(value, unit, text, true)) return text;
    return CMyUtil::FormatNumber(value, 3, true, false);
}
}  // namespace prestressgraphics

CPrestressGraphicsView::CPrestressGraphicsView() = default;

CPrestressGraphicsView::~CPrestressGraphicsView() = default;

CGridBaseView* CPrestressGraphicsView::TendonGrid() {
    return dynamic_cast<CGridBaseView*>(DocWindow().FindView(kTendonGridId, prestressgraphics::kFrameTemplate, -1));
}

int CPrestressGraphicsView::CurrentTendonRow(const CGridBaseView* grid) {
    if (!grid) return -1;
    const int row = grid->GetCurrentItemIndex(true, false);
    return row < 0 ? -1 : row;
}

CGlyph* CPrestressGraphicsView::GetRoot() const { return chart_.get(); }

InPrestressDataSet* CPrestressGraphicsView::Prestress() const {
    FrameDataSets* sets = frame_ ? frame_->GetDataSets() : nullptr;
    return sets ? sets->GetPrestressDataSet() : nullptr;
}

InColumnsDataSet* CPrestressGraphicsView::DlgBarColumns() const {
    FrameDataSets* sets = frame_ ? frame_->GetDataSets() : nullptr;
    return sets ? sets->GetColumnsDataSet() : nullptr;
}

void CPrestressGraphicsView::RefreshView(CFrameDoc* frame, PrintViewState* state) {
    RefreshView(frame, TendonGrid(), state);
}

void CPrestressGraphicsView::RefreshView(CFrameDoc* frame, CGridBaseView* grid, PrintViewState* state) {
    frame_ = frame;
    // Whatever is built, the chart is the one the data and the tendon grid
    // ask for now: it is no longer stale.
    auto shown = [this, frame] {
        if (InPrestressDataSet* p = Prestress()) p->SetChartStale(0);
        if (FrameDataSets* sets = frame ? frame->GetDataSets() : nullptr) sets->ClearNeedsUpdate(kViewId);
    };
    if (!grid) {
        shown();
        return;
    }
    const int row = CurrentTendonRow(grid);
    if (row < 0) {
        BuildEmptyChart(frame, state);
        shown();
        SyncScale();
        return;
    }
    // What the old chart showed carries over to the new one.
    int width = 0, height = kDefaultChartHeight, item = 0;
    bool hadCursor = false;
    ChartReadoutPoint cursor;
    if (chart_) {
        width = chart_->GetWidth();
        height = chart_->GetHeight() > 0 ? chart_->GetHeight() : kDefaultChartHeight;
        item = chart_->GetCurrentItem();
        hadCursor = chart_->IsReadoutActive();
        cursor = chart_->GetCursor();
    }
    std::unique_ptr<CPrestressChart2D> chart(CReportProvider::CreateTendonProfileChart(frame, row, state));
    if (chart) {
        chart_ = std::move(chart);
        // The docked pane shows the tendon whole, both anchorages in it.
        chart_->SetFitsNarrowWindow(true);
        // A current tendon without a profile has no tag of its own: the
        // chart says so above the outline and the other tendons.
        const std::vector<TendonTag>& tags = chart_->GetTendonTags();
        if (std::none_of(tags.begin(), tags.end(), [](const TendonTag& t) { return t.selected != 0; }))
            chart_->SetHeaderText(LoadStr(kStrNoTendonProfile));
        chart_->SetSize(width > 0 ? width : -1, height);
        chart_->SetCurrentItem(item < chart_->GetSpanCount() ? item : 0);
    } else if (chart_) {
        chart_->SetSize(width, height);
    } else {
        BuildEmptyChart(frame, state);
    }
    shownRow_ = row;
    if (chart_ && hadCursor) {
        chart_->SetCurrentReadoutPoint(cursor);
        chart_->EnableReadout(true);
    }
    shown();
    SyncScale();
}

void CPrestressGraphicsView::BuildEmptyChart(CFrameDoc* frame, PrintViewState* state) {
    frame_ = frame;
    int width = 0, height = kDefaultChartHeight;
    if (chart_ && chart_->GetHeight() > 0) {
        width = chart_->GetWidth();
        height = chart_->GetHeight();
    }
    chart_ = std::make_unique<CPrestressChart2D>(state);
    chart_->SetKind(kEmptyChartKind);
    // The docked pane shows the tendon whole, both anchorages in it.
    chart_->SetFitsNarrowWindow(true);
    shownRow_ = -1;
    FrameDataSets* sets = frame ? frame->GetDataSets() : nullptr;
    InSpansDataSet* spans = sets ? sets->GetSpansDataSet() : nullptr;
    if (spans && spans->numOfSpans > 0) {
        CReportProvider::FillElevationChart(*chart_, *spans, 1);
        chart_->SetSize(width > 0 ? width : -1, height);
    }
    chart_->SetMarginsInChars(5, 2, 5, 2);
}

void CPrestressGraphicsView::MarkAndRefresh(CFrameDoc* frame, PrintViewState* state) {
    frame_ = frame;
    if (InPrestressDataSet* p = Prestress()) p->SetChartStale(1);
    RefreshView(frame, state);
}

std::vector<CPrestressGraphicsView::ProfilePoint> CPrestressGraphicsView::ProfilePoints(int tendonRow) const {
    std::vector<ProfilePoint> out;
    InPrestressDataSet* p = Prestress();
    TendonProf* profiles = p ? p->GetTendonProf() : nullptr;
    if (!profiles || tendonRow < 0 || tendonRow >= p->GetRecordCount(kTendonGridId, 0, nullptr)) return out;
    short tendon = 0, strip = 0;
    p->GetTendonAndStrip(tendonRow, &tendon, &strip);
    if (tendon < 1) return out;
    const float origin = prestressgraphics::ChartOriginOf(frame_);
    const float start = p->leftAnchoragePosition.Get(tendon, strip), end = p->rightAnchoragePosition.Get(tendon, strip);
    for (short span = p->firstSpan.Get(tendon, strip); span <= p->lastSpan.Get(tendon, strip); ++span) {
        short point = 1;
        // A span has at most seven points; the walk ends where the next
        // point lies in the next span.
        for (int guard = 0; point >= 1 && point <= 7 && guard < 7; ++guard) {
            const float x = p->GetPointLocation(tendon, strip, span, point);
            if (x >= start - 1.0f && x <= end + 1.0f &&
                (out.empty() || out.back().span != span || x >= out.back().x + origin - 1.0f)) {
                float height = 0, slope = 0;
                profiles->GetCentroidAt(tendon, strip, x, &height, &slope);
                out.push_back({span, point, x - origin, height});
            }
            short next = span;
            point = p->GetNextProfilePoint(tendon, strip, &next, point);
            if (next != span) break;
        }
    }
    return out;
}

int CPrestressGraphicsView::TendonSpanRecord(int tendonRow, int chartSpan) const {
    InPrestressDataSet* p = Prestress();
    if (!p || !chart_ || tendonRow < 0) return -1;
    short tendon = 0, strip = 0;
    p->GetTendonAndStrip(tendonRow, &tendon, &strip);
    if (tendon < 1) return -1;
    int s = chartSpan == 0 && !chart_->HasNoLeftCantilever() ? 1 : chartSpan;
    if (!chart_->HasNoRightCantilever() && chart_->GetSpanCount() == s + 1) --s;
    const int records = p->GetRecordCount(kSpanRowGrids[0], tendonRow, nullptr);
    int record = p->ToTendonSpan(tendon, strip, static_cast<short>(s));
    if (record < 0) record = 0;
    return std::min(record, records - 1);
}

int CPrestressGraphicsView::SyncTendonGrids() {
    CGridBaseView* tendons = TendonGrid();
    const int row = CurrentTendonRow(tendons);
    if (!chart_ || row < 0) return -1;
    const int record = TendonSpanRecord(row, chart_->GetCurrentItem());
    if (record < 0) return -1;
    for (int id : kSpanRowGrids) {
        auto* grid = dynamic_cast<CGridBaseView*>(DocWindow().FindView(id, prestressgraphics::kFrameTemplate, -1));
        if (!grid) continue;
        const int target = grid->GetHeaderRowCount() + record;
        grid->SelectRecord(target);
        grid->SetCurrentRecord(target);
    }
    return record;
}

void CPrestressGraphicsView::SelectLocation(float location) {
    CInputDlgBarImp::SetLocation(location);
    if (!chart_) return;
    ChartReadoutPoint cursor;
    cursor.x = location - -chart_->GetXOrigin();
    cursor.AddValue(0.0f, -1, false);
    chart_->SetCurrentReadoutPoint(cursor);
    chart_->EnableReadout(true);
}

bool CPrestressGraphicsView::ClickAt(int docX, int docY, Click* out) {
    clicked_ = Click();
    if (!chart_ || !chart_->HitTest(docX, docY, true) || !(chart_->GetXScale(nullptr, false) > 0.0f)) return false;
    const CFPoint at = chart_->DeviceToChart(docX, docY);
    int span = -1;
    if (!chart_->SpanAt(at.x, at.y, &span)) return false;
    const CFPoint far = chart_->DeviceToChart(docX + kHitPixels, docY + kHitPixels);
    const float tx = std::abs(far.x - at.x), ty = std::abs(far.y - at.y);
    clicked_.span = span;
    clicked_.wasCurrent = chart_->GetCurrentItem() == span;
    if (!clicked_.wasCurrent) {
        chart_->SetCurrentItem(span);
        SyncTendonGrids();
    }
    const float leftEnd = -chart_->GetXOrigin();
    float location = at.x + leftEnd;
    CGridBaseView* tendons = TendonGrid();
    const int row = CurrentTendonRow(tendons);
    const std::vector<ProfilePoint> points = ProfilePoints(row);
    for (size_t i = 0; i < points.size(); ++i)
        if (std::abs(points[i].x - at.x) <= tx && std::abs(points[i].height - at.y) <= ty) {
            clicked_.point = static_cast<int>(i);
            location = points[i].x + leftEnd;
            break;
        }
    if (clicked_.point < 0 && row >= 0) {
        // Another tendon of the strip whose profile passes under the
        // pointer becomes the tendon grid's current row.
        InPrestressDataSet* p = Prestress();
        TendonProf* profiles = p ? p->GetTendonProf() : nullptr;
        short tendon = 0, strip = 0;
        if (profiles) p->GetTendonAndStrip(row, &tendon, &strip);
        const float origin = prestressgraphics::ChartOriginOf(frame_);
        const int rows = p ? p->GetRecordCount(kTendonGridId, 0, nullptr) : 0;
        for (int r = 0; profiles && r < rows && clicked_.otherTendonRow < 0; ++r) {
            short t = 0, s = 0;
            p->GetTendonAndStrip(r, &t, &s);
            if (r == row || t < 1 || s != strip) continue;
            const float x = at.x + origin;
            if (x < p->leftAnchoragePosition.Get(t, s) || x > p->rightAnchoragePosition.Get(t, s)) continue;
            float height = 0, slope = 0;
            profiles->GetCentroidAt(t, s, x, &height, &slope);
            if (std::abs(height - at.y) <= ty) clicked_.otherTendonRow = r;
        }
        if (clicked_.otherTendonRow >= 0 && tendons) {
            int gridRow = 0, col = tendons->GetHeaderColCount();
            if (!tendons->GetCurrentCell(gridRow, col)) col = tendons->GetHeaderColCount();
            tendons->SetCurrentCell(tendons->GetHeaderRowCount() + clicked_.otherTendonRow, col);
            tendons->SelectRecord(tendons->GetHeaderRowCount() + clicked_.otherTendonRow);
        }
    }
    if (clicked_.point < 0 && clicked_.otherTendonRow < 0)
        if (InSpansDataSet* spans = prestressgraphics::SpansOf(frame_)) {
            // The spans data set counts from the frame's left end.
            float x = at.x + spans->GetLeftEndOffset();
            spans->SnapToModelPoint(&x, tx);
            location = x - spans->GetLeftEndOffset() + leftEnd;
        }
    SelectLocation(location);
    clicked_.location = location;
    if (out) *out = clicked_;
    return true;
}

bool CPrestressGraphicsView::StepPoint(bool next, float* location) {
    if (!chart_) return false;
    const float leftEnd = -chart_->GetXOrigin();
    const std::vector<ProfilePoint> points = ProfilePoints(CurrentTendonRow(TendonGrid()));
    constexpr float kSame = 0.5f;  // mm
    // Nothing picked yet: the first step reaches the tendon's first (last)
    // point.
    const bool none = CInputDlgBarImp::GetLocation() == kNoLocation;
    const float x = none ? (next ? -1.0e30f : 1.0e30f) : CInputDlgBarImp::GetLocation() - leftEnd;
    const ProfilePoint* found = nullptr;
    if (next) {
        for (const ProfilePoint& pt : points)
            if (pt.x > x + kSame && (!found || pt.x < found->x)) found = &pt;
    } else {
        for (const ProfilePoint& pt : points)
            if (pt.x < x - kSame && (!found || pt.x > found->x)) found = &pt;
    }
    if (!found) return false;
    SelectLocation(found->x + leftEnd);
    if (location) *location = found->x + leftEnd;
    if (found->span != chart_->GetCurrentItem()) {
        chart_->SetCurrentItem(found->span);
        SyncTendonGrids();
    }
    PrintViewState* view = chart_->GetView();
    if (view && view->IsItemByItem()) chart_->ShowItems(found->span, found->span, 0);
    else chart_->ScrollToCursor(!next);
    return true;
}

bool CPrestressGraphicsView::StepItem(PrintViewState& view, bool next) {
    if (!chart_) return false;
    if (!view.IsItemByItem()) graphicview::ToggleItemByItem(view, chart_.get());
    ChartInfoContent unused;
    graphicview::StepItems(chart_.get(), unused, next);
    SyncTendonGrids();
    const int span = chart_->GetCurrentItem();
    // From the span's start the next point is its first; from its end the
    // previous one its last.
    CInputDlgBarImp::SetLocation(next ? chart_->SpanStartX(span, false) - 1.0f : chart_->SpanEndX(span, false) + 1.0f);
    StepPoint(next);
    if (!view.IsPrinting()) SyncScale();
    return true;
}

bool CPrestressGraphicsView::DoubleClick(PrintViewState& view) {
    if (!chart_ || clicked_.span < 0) return false;
    graphicview::SpanClick click;
    click.span = clicked_.span;
    click.wasCurrent = clicked_.wasCurrent;
    graphicview::DoubleClickSpan(view, chart_.get(), click);
    return true;
}

std::vector<float> CPrestressGraphicsView::ReadoutValues(int span, float chartX) const {
    std::vector<float> out;
    InPrestressDataSet* p = Prestress();
    InSpansDataSet* spans = prestressgraphics::SpansOf(frame_);
    TendonProf* profiles = p ? p->GetTendonProf() : nullptr;
    if (!profiles || !spans || span < 0) return out;
    // The section's top is the chart's y = 0.
    out.push_back(0.0f);
    out.push_back(-spans->slabDepth.Get(span));
    const int row = CurrentTendonRow(TendonGrid());
    std::vector<ProfilePoint> points = ProfilePoints(row);
    points.erase(std::remove_if(points.begin(), points.end(), [span](const ProfilePoint& pt) { return pt.span != span; }),
                 points.end());
    out.push_back(static_cast<float>(points.size()));
    for (const ProfilePoint& pt : points) {
        out.push_back(pt.x);
        out.push_back(pt.height);
    }
    if (row < 0) return out;
    short current = 0, strip = 0;
    p->GetTendonAndStrip(row, &current, &strip);
    const float x = chartX + prestressgraphics::ChartOriginOf(frame_);
    const int rows = p->GetRecordCount(kTendonGridId, 0, nullptr);
    for (int r = 0; r < rows; ++r) {
        short t = 0, s = 0;
        p->GetTendonAndStrip(r, &t, &s);
        if (t < 1 || s != strip) continue;
        if (x < p->leftAnchoragePosition.Get(t, s) || x > p->rightAnchoragePosition.Get(t, s)) continue;
        // The strands' centroid, and the duct's top and underside.
        float centroid = 0, underside = 0, slope = 0;
        profiles->GetCentroidAt(t, s, x, &centroid, &slope);
        profiles->GetProfileAt(t, s, x, &underside, &slope);
        out.push_back(static_cast<float>(t));
        out.push_back(centroid);
        out.push_back(underside + p->ductMaterial.Get(t, s).ductDepth);
        out.push_back(underside);
    }
    return out;
}

void CPrestressGraphicsView::UpdateReadout(ChartInfoContent& info) {
    if (!chart_ || !Prestress() || chart_->GetCurrentItem() < 0) return;
    if (CInputDlgBarImp::GetLocation() == kNoLocation) CInputDlgBarImp::SetLocation(0.0f);
    const float x = CInputDlgBarImp::GetLocation() + chart_->GetXOrigin();
    ChartReadoutPoint cursor;
    cursor.x = x;
    for (float v : ReadoutValues(chart_->GetCurrentItem(), x)) cursor.AddValue(v, 1, false);
    chart_->SetCurrentReadoutPoint(cursor);
    chart_->EnableReadout(true);
    info.Reset();
    FillChartInfo(info, *chart_, 0);
}

void CPrestressGraphicsView::FillChartInfo(ChartInfoContent& info, const CChart2D& chart, int index) {
    using namespace prestressgraphics;
    info.SetHelpInfo("frame_input_prestress.htm", "dlgChartInfo");
    const ChartReadoutPoint cursor = chart.GetCursor();
    const int span = WriteReadoutPosition(info, chart, cursor.x);
    const int unit = chart.GetYUnit();
    const int count = cursor.GetValueCount();
    if (count >= 2) {
        const float top = cursor.GetValue(0), bottom = cursor.GetValue(1);
        info.AddLine(LoadStr(kStrDepthTop) + ": " + FormatIn(top, unit));
        info.AddLine(LoadStr(kStrDepthBottom) + ": " + FormatIn(bottom, unit));
        const int n = count > 2 ? static_cast<int>(cursor.GetValue(2)) : 0;
        int k = 3;
        if (n > 0) {
            std::string title = LoadStr(kStrCriticalPoints);
            if (const size_t at = title.find("%d"); at != std::string::npos) title.replace(at, 2, std::to_string(span));
            info.AddLine(title);
            for (int i = 1; i <= n && k + 1 < count; ++i, k += 2) {
                std::string number = std::to_string(i);
                number.resize(std::max<size_t>(number.size(), 4), ' ');
                info.AddLine(number + LoadStr(kStrLocat) + ": " + FormatIn(cursor.GetValue(k), chart.GetXUnit()));
                info.AddLine("    " + LoadStr(kStrHeight) + ": " + FormatIn(cursor.GetValue(k + 1), unit));
            }
        }
        // Every tendon: its strands' centroid, the top of its duct and the
        // duct's underside, each with its distance from the section's face.
        for (; k + 3 < count; k += 4) {
            const float t = cursor.GetValue(k), centroid = cursor.GetValue(k + 1), up = cursor.GetValue(k + 2),
                        down = cursor.GetValue(k + 3);
            info.AddLine(LoadStr(kStrTendon) + " " + std::to_string(static_cast<int>(t)) + LanguageWordSeparator() +
                         LoadStr(kStrTendonCentroid) + ": " + FormatIn(centroid, unit) + " (" +
                         FormatIn(centroid - top, unit) + ")");
            info.AddLine("         " + LoadStr(kStrTop) + ": " + FormatIn(up, unit) + " (" + FormatIn(up - top, unit) +
                         ")");
            info.AddLine("         " + LoadStr(kStrDuctUnderside) + ": " + FormatIn(down, unit) + " (" +
                         FormatIn(bottom - down, unit) + ")");
        }
    }
    if (index == 0) info.SetReadoutX(cursor.x);
}
