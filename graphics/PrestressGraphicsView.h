// The docked prestress view (view 90) beside the prestress page, engine
// side: the profile chart of the tendon current in the tendon grid (an
// outline of the frame when no tendon row is current), rebuilt when the
// current tendon or the prestress data change, and the tendon grid and
// its span-row tabs kept in step with the chart: a click selects a span, a
// profile point or another tendon; Shift+Right and Shift+Left walk along
// the tendon's critical profile points.
//
// Locations: the chart's x runs from the start of span 1 (or the tip of a
// left cantilever); the shared location of the input graphics views is
// the chart's origin plus that x.
#pragma once

#include <memory>
#include <vector>

#include "graphics/ViewMixins.h"

class CChart2D;
class ChartInfoContent;
class CFrameDoc;
class CGlyph;
class CGridBaseView;
class CPrestressChart2D;
class InColumnsDataSet;
class InPrestressDataSet;
class PrintViewState;

class CPrestressGraphicsView : public CScaleImp, public CInputDlgBarImp {
public:
    static constexpr int kViewId = 90;
    static constexpr int kTendonGridId = 16;
    // The span-row tabs of the prestress page: adopted profiles, allowable
    // profiles, drape locations.
    static constexpr int kSpanRowGrids[3] = {112, 111, 110};
    // The outline chart shown when no tendon row is current.
    static constexpr int kEmptyChartKind = 21;
    static constexpr int kDefaultChartHeight = 120;
    // The chart's title when the current tendon has no profile to draw
    // (its anchorages meet, or it has no profile points): the rest of the
    // chart is drawn as it can be.
    static constexpr int kStrNoTendonProfile = 84891;
    // The click tolerance, in device pixels.
    static constexpr int kHitPixels = 5;
    static constexpr float kNoLocation = CInputDlgBarImp::kNoLocation;

    CPrestressGraphicsView();
    ~CPrestressGraphicsView() override;
    CPrestressGraphicsView(const CPrestressGraphicsView&) = delete;
    CPrestressGraphicsView& operator=(const CPrestressGraphicsView&) = delete;

    // The tendon grid of the open prestress page; null when it is not open.
    static CGridBaseView* TendonGrid();
    // The record (from 0) current in the tendon grid; -1 none.
    static int CurrentTendonRow(const CGridBaseView* grid);

    // Rebuilds the chart of the frame for the tendon grid's current row
    // (the open page's grid when none is given). Without a grid nothing
    // happens; without a current row the outline chart is shown. The
    // chart's size, current span and cursor carry over to the new chart.
    void RefreshView(CFrameDoc* frame, PrintViewState* state);
    void RefreshView(CFrameDoc* frame, CGridBaseView* grid, PrintViewState* state);
    // The outline chart of the frame, without tendons.
    void BuildEmptyChart(CFrameDoc* frame, PrintViewState* state);
    // The chart is stale: the prestress data set is told and the chart is
    // built again.
    void MarkAndRefresh(CFrameDoc* frame, PrintViewState* state);

    // A critical profile point of a tendon: its span, its number in the
    // span (1 to 7) and its place on the chart.
    struct ProfilePoint {
        int span = -1;
        int point = 0;
        float x = 0.0f;  // chart units
        float height = 0.0f;
    };
    // The tendon's critical profile points of a tendon row, span by span,
    // in the order the data set steps through them.
    std::vector<ProfilePoint> ProfilePoints(int tendonRow) const;

    // What a left click did.
    struct Click {
        int span = -1;           // the span hit; -1 none
        bool wasCurrent = false; // it was the chart's current item already
        int point = -1;          // the index of the profile point hit; -1 none
        int otherTendonRow = -1; // another tendon under the pointer: its row
        float location = kNoLocation;
    };
    // A left click at a document point: the span under it becomes the
    // chart's current item and the span-row tabs follow; a profile point of
    // the current tendon within kHitPixels is picked; otherwise another
    // tendon of the strip under the pointer becomes current in the tendon
    // grid; else the location is snapped to the frame's model points.
    // False when the click hit no span.
    bool ClickAt(int docX, int docY, Click* out);
    const Click& LastClick() const { return clicked_; }
    // Shift+Right, Shift+Left: the location moves to the next or previous
    // critical profile point of the current tendon; its span becomes the
    // chart's current item and the span-row tabs follow. False when there
    // is none (the location stays).
    bool StepPoint(bool next, float* location = nullptr);
    // "Show next item" / "Show previous item": item by item, the next
    // (previous) span alone, the location at its start (end) and stepped to
    // its first (last) critical point. False without a chart.
    bool StepItem(PrintViewState& view, bool next);
    // A double click after a click on a span: item by item of that span, or
    // all spans again. False when the click hit no span.
    bool DoubleClick(PrintViewState& view);

    // The span-row tabs (drape locations, allowable and adopted profiles)
    // go to the record of the chart's current span for the current tendon.
    // The record; -1 when nothing moved.
    int SyncTendonGrids();
    // The record of the span-row tabs for a chart span of a tendon row.
    int TendonSpanRecord(int tendonRow, int chartSpan) const;

    // The read-out values of a chart span at a chart x: the section's top
    // and bottom, the number n of the span's critical profile points of the
    // current tendon, n pairs of location and height, then for every
    // tendon of the strip there its number and its top and bottom value.
    std::vector<float> ReadoutValues(int span, float chartX) const;
    // The cursor at the location with the read-out values of the chart's
    // current span, and the information window's lines for it.
    void UpdateReadout(ChartInfoContent& info);
    // The information window's lines of a chart's cursor: the position,
    // the section's depths, the span's critical profile points and each
    // tendon's top and bottom with their distances from the section's top
    // and bottom.
    static void FillChartInfo(ChartInfoContent& info, const CChart2D& chart, int index);

    // The shared location (from the chart's left end) and the cursor.
    void SelectLocation(float location);
    static float GetSelectedLocation() { return CInputDlgBarImp::GetLocation(); }

    CGlyph* GetRoot() const;
    CPrestressChart2D* GetChart() const { return chart_.get(); }
    // The tendon row the chart was built for; -1 for the outline chart or
    // no chart.
    int GetShownRow() const { return shownRow_; }
    CFrameDoc* GetFrame() const { return frame_; }
    InPrestressDataSet* Prestress() const;

protected:
    CGlyph* ScaleRoot() const override { return GetRoot(); }
    CGlyph* DlgBarRoot() const override { return GetRoot(); }
    InColumnsDataSet* DlgBarColumns() const override;
    void ApplyDlgBarLocation(float x) override { SelectLocation(x); }

private:
    CFrameDoc* frame_ = nullptr;
    std::unique_ptr<CPrestressChart2D> chart_;
    int shownRow_ = -1;
    Click clicked_;
};
