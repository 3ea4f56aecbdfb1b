// The reinforcement chart: the frame's concrete outline in elevation with
// the reinforcement of one design strip over it, one graph list per entry
// of the reinforcement grids (a design zone, a user-defined bar row or a
// metal deck). Each bar run is a thick line with end marks and a label
// "n-size@spacing"; the labels are moved sideways so that they do not
// overlap. One entry can be selected: it is drawn blue and on top; a click
// selects the entry under the pointer (repeated clicks at one place cycle
// through the entries found there) and the chart zooms to its spans.
//
// Levels (y): negated depths of the frame model, so that the top of the
// section has the larger value; x from the chart's origin as the outline.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "graphics/ConcreteShapeChart.h"

class CFrameDoc;
class CReinChart2D;

// One bar run of an entry.
class CReinGraph {
public:
    virtual ~CReinGraph() = default;

    CChart2D* chart = nullptr;
    int kind = 0;        // reinforcement kind 0 to 5 (5 a metal deck, drawn as a band)
    int labelShown = 0;  // the label is drawn only when set
    int bracketed = 0;   // the label is put in parentheses
    int zone = 0;        // the entry's record in its grid
    int unitId = 694;    // unit of the spacing in the label
    int lineWidth = 0;   // pen width, device units
    float x1 = 0, x2 = 0;
    float startMark = 0, endMark = 0;  // tick distances from the ends (0: none)
    float diameter = 0;                // bar size, mm
    float y1 = 0, y2 = 0;
    float count = 0;    // number of bars ("n-" when > 0)
    float spacing = 0;  // bar spacing ("@" and the spacing when > 0)
    std::string prefix, sizeName;
    // ---- reinforcement layout: a bar of the calculated layout
    int mode = 0;         // 1 a layer of the reinforcement layout, 0 the input's own
    int fromInput = 0;    // 1 a layout layer copied from the input's bars
    int listKind = 6;     // the reinforcement-input list the layer came from
    int layerNumber = 0;  // the layout layer, from 1
    std::string materialName;
    short leftColumn = 0, rightColumn = 0;   // reference columns of the ends
    float leftDistance = 0, rightDistance = 0;
    float leftDevTension = 0, rightDevTension = 0;
    float leftDevCompression = 0, rightDevCompression = 0;
    std::string leftColumnLabel, rightColumnLabel;
    // What the bar's information tells, as the layout's bar table prints
    // it: the bar type (material and strength), the stagger lengths and
    // the bar depths at the two ends.
    std::string typeText;
    float leftStagger = 0, rightStagger = 0;
    float leftDepth = 0, rightDepth = 0;
    // ---- end of the reinforcement layout's bar

    std::unique_ptr<CReinGraph> Clone() const { return std::make_unique<CReinGraph>(*this); }
    // x1 < x2, the marks not negative, within the bar and not crossing.
    bool IsValid() const;
    // "(" when bracketed, "n-" when count > 0, prefix and size, "@" and
    // the spacing in its unit when spacing > 0, ")" when bracketed.
    std::string LabelText() const;
    // The chart span entries holding the bar's start and end; -1 and -2
    // when none.
    void GetSpanRange(int* first, int* last) const;
    // Whether a chart point lies within the tolerances (chart units in x
    // and y) of the bar.
    bool HitTest(float x, float y, float tolX, float tolY) const;
};

// The bar runs of one entry; the list owns them.
class CReinGraphList {
public:
    CReinGraphList() = default;
    CReinGraphList(const CReinGraphList& other) { *this = other; }
    CReinGraphList& operator=(const CReinGraphList& other);
    virtual ~CReinGraphList() = default;

    void Add(CReinGraph* graph) { graphs_.emplace_back(graph); }
    void Clear() { graphs_.clear(); }
    std::unique_ptr<CReinGraphList> Clone() const { return std::make_unique<CReinGraphList>(*this); }
    int SetChart(CChart2D* chart);
    int GetCount() const { return static_cast<int>(graphs_.size()); }
    CReinGraph* Get(int i) const { return graphs_[static_cast<size_t>(i)].get(); }
    // Those of the first graph; 6 and -1 for an empty list.
    int GetKind() const { return graphs_.empty() ? 6 : graphs_.front()->kind; }
    int GetZone() const { return graphs_.empty() ? -1 : graphs_.front()->zone; }
    // The smallest first and the largest last span; 100000 and 0 when empty.
    void GetSpanRange(int* first, int* last) const;
    bool HitTest(float x, float y, float tolX, float tolY) const;

private:
    std::vector<std::unique_ptr<CReinGraph>> graphs_;
};

// A label placed in the current drawing (chart coordinates).
struct PlacedLabel {
    CFRect rect;
    std::string text;
    float x = 0, y = 0;  // the label's anchor after placing
    int highlighted = 0;
    float bandMin = 0, bandMax = 0;  // the x range the label must stay in
};

class CReinChart2D : public CConcreteShapeChart2D {
public:
    static constexpr int kNoKind = 6;
    static constexpr int kChartKind = 22;

    explicit CReinChart2D(PrintViewState* view);
    ~CReinChart2D() override;

    void Draw(CClipDC* dc, const CPrintInfo* info) override;
    void ShowCurrentItem() override;
    void ShowNextItem() override;
    void ShowPreviousItem() override;
    // Printed, the chart takes the user's "Spans per reinforcement graphics
    // row" across a page width (at least 1).
    int GetSpansPerPage() const override;
    // The selected entry comes into view: item by item the chart shows its
    // spans; zoomed in, the view scrolls the start of its first span, at
    // the top of the chart, to the top left of the window. False without
    // a selection.
    bool ScrollToSelection();
    // The device rectangle (document coordinates) of the lists of the
    // selected kind and zone, each side of no length widened by 1 either
    // way, for the chart information window to keep clear of; false
    // without a selection or scales.
    bool GetSelectionRect(DeviceRect* out);

    // Takes ownership; an empty list is deleted at once.
    void AddReinGraphList(CReinGraphList* list);
    void ClearReinLists();
    CReinGraphList* GetReinGraphList(int index) const;
    int GetReinGraphListCount() const { return static_cast<int>(reinLists_.size()); }

    void SelectByKindZone(int kind, int zone);
    void ClearSelection();
    bool HasSelection() const;
    int GetSelectedKind() const { return selectedKind_; }
    int GetSelectedZone() const { return selectedZone_; }
    int GetSelectedIndex() const { return selectedIndex_; }
    // A click at a device point of the chart: the first list hit that the
    // clicks at this place have not picked yet becomes the selection; when
    // all were picked the cycle starts again with the first. False when no
    // list is hit.
    bool SelectAtPoint(int x, int y);

    // Places a label of the given size (chart units) centred on x, its
    // rectangle from y downwards (down) or upwards, clear of the labels
    // placed before and inside [xMin, xMax]. True when it had to move.
    bool PlaceLabel(const std::string& text, float x, float y, float width, float height, bool down,
                    bool highlighted, float xMin, float xMax);
    const std::vector<PlacedLabel>& GetPlacedLabels() const { return labels_; }
    void ClearPlacedLabels() { labels_.clear(); }

private:
    void DrawList(CClipDC* dc, CReinGraphList& list, float xScale, float yScale, bool highlighted, bool labels);
    void DrawGraph(CClipDC* dc, CReinGraph& g, float xScale, float yScale, bool highlighted);
    void PlaceGraphLabel(CClipDC* dc, const CReinGraph& g, float xScale, float yScale, bool highlighted);
    void DrawPlacedLabels(CClipDC* dc, float xScale, float yScale);
    void Highlight();

    std::vector<CReinGraphList*> reinLists_;
    int selectedKind_ = kNoKind;
    int selectedZone_ = -1;
    int selectedIndex_ = -1;
    std::vector<int> clickCycle_;
    std::vector<PlacedLabel> labels_;
};

// The reinforcement chart of the frame's current design strip: mode below
// 2 the design zones (kinds 0 and 1), 2 or more the user-defined bars and
// the metal decks (kinds 2 to 5). The caller owns the chart; null without
// spans.
CReinChart2D* BuildReinforcementChart(CFrameDoc* frame, PrintViewState* view, int mode);

namespace reinchart {
// The report's "Reinforcement Graphics": the design zones' chart and,
// when the strip has user-defined bars or decks, their chart below it.
// Null without spans.
CGlyph* BuildReportChart(CFrameDoc* frame, PrintViewState* view);
}  // namespace reinchart
