/*
 * Draws reinforcement bars, with their end marks and labels, over an elevation of a frame and lets
 * the user select, step through and scroll to them. BuildReinforcementChart turns the input layers
 * into graphs and hands the chart one list per layer; the chart then owns and deletes those lists.
 * Draw lets the base class paint first, strokes the bars, gathers labels in labels_ while moving
 * them off one another, and paints the labels last. The selection is kept as a kind, a zone and a
 * list index that must agree with each other. Chart y grows upward while input levels grow
 * downward, so levels are negated on the way in.
 */
#include "graphics/ReinChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "defaults/items/DefReinBar.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "foundation/UnitConverter.h"
#include "graphics/FontProvider.h"
#include "graphics/GdiProvider.h"
#include "graphics/PrintViewState.h"
#include "graphics/ReportSettings.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "model/FrameModel.h"
#include "reports/ReportProvider.h"

namespace reinchart {

constexpr float kPi = 3.14159265358979f;
// DT_VCENTER has an effect only together with DT_SINGLELINE, so the flags belong together.
constexpr unsigned kCentredText = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
// Band polygons of metal decks carry their list's index past this tag.
constexpr int kBandTagBase = 1000;

COLORREF BarColour(bool highlighted) { return highlighted ? MakeRgb(0, 0, 255) : MakeRgb(0, 0, 0); }

// Rectangles that share no more than an edge do not overlap.
bool Overlap(const CFRect& a, const CFRect& b) {
    return a.minX < b.maxX && b.minX < a.maxX && a.minY < b.maxY && b.minY < a.maxY;
}

CFRect Shifted(const CFRect& r, float dx) { return CFRect(r.minX + dx, r.minY, r.maxX + dx, r.maxY); }

// The distance of a point from a segment, in units in which the
// tolerances are 1.
float NormalisedDistance(float px, float py, float ax, float ay, float bx, float by, float tx, float ty) {
    // Dividing x and y by their own tolerances turns the tolerance ellipse into a unit circle.
    // With tx = 4 and ty = 2, a point 4 to the right of the segment's end comes out at distance 1,
    // and so does one 2 above it. Both tolerances must be non-zero; HitTest checks that first.
    px /= tx, ax /= tx, bx /= tx;
    py /= ty, ay /= ty, by /= ty;
    const float dx = bx - ax, dy = by - ay;
    const float len2 = dx * dx + dy * dy;
    // A segment of zero length has no direction to project on, so t stays 0 and the distance is
    // taken to its first end.
    float t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0.0f;
    // Clamping keeps the nearest point on the segment; without it, points beyond the ends would be
    // measured against the endless line.
    t = std::clamp(t, 0.0f, 1.0f);
    const float cx = ax + t * dx - px, cy = ay + t * dy - py;
    return std::sqrt(cx * cx + cy * cy);
}

}  // namespace reinchart

// ---------------------------------------------------------------- CReinGraph

bool CReinGraph::IsValid() const {
    // Written as a negated comparison so that a NaN coordinate is rejected along with reversed or
    // equal ends.
    if (!(x1 < x2) || startMark < 0 || endMark < 0) return false;
    const float length = x2 - x1;
    if (startMark > length || endMark > length) return false;
    // Some bar must remain between the two marks. From 0 to 10 with marks of 4 and 6 the test
    // reads 4 < 4, so that graph is invalid although each mark fits by itself.
    return x1 + startMark < x2 - endMark;
}

// Joins the parts in a fixed order and leaves out a count or spacing that is not positive. Count
// 3, size name "A", no prefix and spacing 150 give "3-A@150" if the converter cannot format the
// value, or "(3-A@150)" when bracketed.
std::string CReinGraph::LabelText() const {
    std::string text = bracketed ? "(" : "";
    char buf[32];
    if (count > 0) {
        std::snprintf(buf, sizeof buf, "%1.0f-", count);
        text += buf;
    }
    text += prefix + sizeName;
    if (spacing > 0) {
        std::string value;
        // When the converter fails, the raw spacing rounded to a whole number stands in, so the
        // label never ends in a bare "@".
        if (!UnitConverter::FormatValue(spacing, unitId, value, false)) {
            std::snprintf(buf, sizeof buf, "%1.0f", spacing);
            value = buf;
        }
        text += "@" + value;
    }
    if (bracketed) text += ")";
    return text;
}

void CReinGraph::GetSpanRange(int* first, int* last) const {
    // The start values differ so that first > last when neither end lies in a span or no chart is
    // set; callers test for that before showing anything.
    int f = -1, l = -2;
    const int n = chart ? chart->GetSpanCount() : 0;
    // The start is matched against spans closed on the left, the end against spans closed on the
    // right. With spans 0 to 5 and 5 to 10, a bar from 5 to 10 gives 1 and 1, and a bar from 0 to
    // 5 gives 0 and 0, so touching a support does not pull in the neighbouring span.
    for (int i = 0; i < n && f < 0; ++i)
        if (chart->SpanStartX(i, false) <= x1 && x1 < chart->SpanEndX(i, false)) f = i;
    for (int i = 0; i < n && l < 0; ++i)
        if (chart->SpanStartX(i, false) < x2 && x2 <= chart->SpanEndX(i, false)) l = i;
    if (first) *first = f;
    if (last) *last = l;
}

bool CReinGraph::HitTest(float x, float y, float tolX, float tolY) const {
    // The tolerances become divisors in NormalisedDistance, so zero, negative or NaN values count
    // as a miss.
    if (!(tolX > 0) || !(tolY > 0)) return false;
    float ya = y1, yb = y2, ty = tolY;
    if (kind == 5) {
        // A deck's band lies above its line, its full thickness high.
        ya += diameter / 2, yb += diameter / 2;
        // The line tested was moved to the middle of the band, so half the thickness on either
        // side reaches both its edges. A thin band still keeps the normal click tolerance.
        ty = std::max(tolY, diameter / 2);
    }
    return reinchart::NormalisedDistance(x, y, x1, ya, x2, yb, tolX, ty) <= 1.0f;
}

// ---------------------------------------------------------------- CReinGraphList

CReinGraphList& CReinGraphList::operator=(const CReinGraphList& other) {
    // Clearing graphs_ first would destroy the very graphs to be cloned if a list were assigned to
    // itself.
    if (this == &other) return *this;
    graphs_.clear();
    for (const auto& g : other.graphs_) graphs_.push_back(g->Clone());
    return *this;
}

int CReinGraphList::SetChart(CChart2D* chart) {
    for (auto& g : graphs_) g->chart = chart;
    return GetCount();
}

void CReinGraphList::GetSpanRange(int* first, int* last) const {
    // An empty list, or one whose graphs lie in no span, returns 100000 and 0, again first > last.
    // Negative results of single graphs are passed over so that they do not drag the range down.
    int f = 100000, l = 0;
    for (const auto& g : graphs_) {
        int a = 0, b = 0;
        g->GetSpanRange(&a, &b);
        if (a >= 0) f = std::min(f, a);
        if (b >= 0) l = std::max(l, b);
    }
    if (first) *first = f;
    if (last) *last = l;
}

bool CReinGraphList::HitTest(float x, float y, float tolX, float tolY) const {
    return std::any_of(graphs_.begin(), graphs_.end(),
                       [&](const auto& g) { return g->HitTest(x, y, tolX, tolY); });
}

// ---------------------------------------------------------------- CReinChart2D

CReinChart2D::CReinChart2D(PrintViewState* view) : CConcreteShapeChart2D(view) {}

CReinChart2D::~CReinChart2D() { ClearReinLists(); }

// Takes ownership in every case: an empty list is deleted at once, so the caller must not touch
// the pointer afterwards. Null is ignored.
void CReinChart2D::AddReinGraphList(CReinGraphList* list) {
    if (!list) return;
    if (list->GetCount() == 0) {
        delete list;
        return;
    }
    list->SetChart(this);
    // Read before the push, so it is the new list's own position. The band's tag is built from it,
    // and Highlight finds the band of the selected list by that tag.
    const int index = static_cast<int>(reinLists_.size());
    reinLists_.push_back(list);
    if (list->GetKind() != 5) return;
    // A metal deck is a grey band its sheet's thickness high above its line.
    for (int i = 0; i < list->GetCount(); ++i) {
        const CReinGraph& g = *list->Get(i);
        const float dx = g.x2 - g.x1;
        // The angle is positive where the line falls to the right, which makes (sin t, cos t) the
        // direction at right angles to it. A level deck has t = 0, so ox = 0 and oy is the full
        // thickness. A vertical one would divide by zero and is given a quarter turn instead.
        const float t = dx != 0 ? std::atan((g.y1 - g.y2) / dx) : reinchart::kPi / 2;
        const float o = g.diameter, ox = o * std::sin(t), oy = o * std::cos(t);
        AddPolygon({CFPoint(g.x1, g.y1), CFPoint(g.x2, g.y2), CFPoint(g.x2 + ox, g.y2 + oy),
                    CFPoint(g.x1 + ox, g.y1 + oy)},
                   nullptr, CGDIProvider::GetBrush(4), true, reinchart::kBandTagBase + index, true);
    }
}

void CReinChart2D::ClearReinLists() {
    for (CReinGraphList* list : reinLists_) delete list;
    reinLists_.clear();
    // This drops all polygons of the chart, the elevation's included if it has any, and not just
    // the deck bands.
    polygons_.clear();
    labels_.clear();
}

CReinGraphList* CReinChart2D::GetReinGraphList(int index) const {
    return index >= 0 && index < GetReinGraphListCount() ? reinLists_[static_cast<size_t>(index)] : nullptr;
}

void CReinChart2D::SelectByKindZone(int kind, int zone) {
    // Clearing first means that a kind and zone without a matching list leave nothing selected.
    // With several matches the first one is taken.
    ClearSelection();
    for (int i = 0; i < GetReinGraphListCount(); ++i)
        if (reinLists_[static_cast<size_t>(i)]->GetKind() == kind && reinLists_[static_cast<size_t>(i)]->GetZone() == zone) {
            selectedKind_ = kind;
            selectedZone_ = zone;
            selectedIndex_ = i;
            break;
        }
    Highlight();
}

void CReinChart2D::ClearSelection() {
    selectedKind_ = kNoKind;
    selectedZone_ = -1;
    selectedIndex_ = -1;
    Highlight();
}

bool CReinChart2D::HasSelection() const {
    // GetReinGraphList returns null for an index out of range, so an index left over from cleared
    // lists counts as no selection. Comparing kind and zone as well catches an index that now
    // refers to a different layer.
    const CReinGraphList* list = GetReinGraphList(selectedIndex_);
    return selectedKind_ != kNoKind && selectedZone_ >= 0 && list && list->GetKind() == selectedKind_ &&
           list->GetZone() == selectedZone_;
}

void CReinChart2D::Highlight() {
    // Bars get their colour while being drawn, but a band keeps its brush in its polygon and has
    // to be recoloured whenever the selection changes. Other polygons must use tags below
    // kBandTagBase, or they would be repainted here too.
    for (ChartPolygon& p : polygons_)
        if (p.tag >= reinchart::kBandTagBase)
            p.brush = CGDIProvider::GetBrush(selectedKind_ == 5 && p.tag == reinchart::kBandTagBase + selectedIndex_ ? 2 : 4);
}

bool CReinChart2D::SelectAtPoint(int x, int y) {
    // Without positive scales the chart has no layout yet, and a device point cannot be turned
    // into a chart point.
    if (!(GetXScale(nullptr, false) > 0) || !(GetYScale(nullptr, false) > 0)) return false;
    // Ten device units either way, as the bars are drawn.
    const CFPoint at = DeviceToChart(x, y);
    const CFPoint far = DeviceToChart(x + 10, y + 10);
    // The two axes have their own scales, so the tolerance is worked out separately for each. The
    // absolute value matters because device and chart y may run in opposite directions.
    const float tx = std::abs(far.x - at.x), ty = std::abs(far.y - at.y);
    std::vector<int> hits;
    for (int i = 0; i < GetReinGraphListCount(); ++i)
        if (reinLists_[static_cast<size_t>(i)]->HitTest(at.x, at.y, tx, ty)) hits.push_back(i);
    // A click on empty space leaves the selection and the click cycle as they were.
    if (hits.empty()) return false;
    int pick = -1;
    // Repeated clicks on overlapping bars step through them. If lists 1 and 4 are hit, the first
    // click picks 1, the second picks 4, and the third finds both in clickCycle_ and starts again
    // with 1.
    for (int i : hits)
        if (std::find(clickCycle_.begin(), clickCycle_.end(), i) == clickCycle_.end()) {
            pick = i;
            clickCycle_.push_back(i);
            break;
        }
    if (pick < 0) {
        // Every entry here was picked: the cycle starts again.
        pick = hits.front();
        clickCycle_.assign(1, pick);
    }
    // A click elsewhere starts a cycle of its own.
    clickCycle_.erase(std::remove_if(clickCycle_.begin(), clickCycle_.end(),
                                     [&](int i) { return std::find(hits.begin(), hits.end(), i) == hits.end(); }),
                      clickCycle_.end());
    const CReinGraphList* list = reinLists_[static_cast<size_t>(pick)];
    selectedKind_ = list->GetKind();
    selectedZone_ = list->GetZone();
    selectedIndex_ = pick;
    Highlight();
    return true;
}

void CReinChart2D::ShowCurrentItem() {
    if (!HasSelection()) return;
    int first = 0, last = 0;
    reinLists_[static_cast<size_t>(selectedIndex_)]->GetSpanRange(&first, &last);
    if (first > last) return;
    ShowItems(first, last, 0);
}

// The rectangle spans every list of the selected kind and zone, not just the one at
// selectedIndex_. On false, out is left untouched.
bool CReinChart2D::GetSelectionRect(DeviceRect* out) {
    if (!HasSelection() || !out) return false;
    const float xs = GetXScale(nullptr, false), ys = GetYScale(nullptr, false);
    if (!(xs > 0) || !(ys > 0)) return false;
    bool any = false;
    DeviceRect r{0, 0, 0, 0};
    // A level bar has equal top and bottom and would give an empty rectangle. Top and bottom at 50
    // become 49 and 51.
    auto widen = [](DeviceRect& d) {
        if (d.left == d.right) --d.left, ++d.right;
        if (d.top == d.bottom) --d.top, ++d.bottom;
    };
    for (const CReinGraphList* list : reinLists_) {
        if (list->GetKind() != selectedKind_ || list->GetZone() != selectedZone_) continue;
        for (int i = 0; i < list->GetCount(); ++i) {
            const CReinGraph& g = *list->Get(i);
            DevicePoint a = ChartToDevice(g.x1, g.y1, xs, ys), b = ChartToDevice(g.x2, g.y2, xs, ys);
            WrapPoint(&a, nullptr, a.x, a.y, true);
            WrapPoint(&b, nullptr, b.x, b.y, true);
            DeviceRect d{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
            if (!any) {
                r = d;
                any = true;
            } else {
                r = {std::min(r.left, d.left), std::min(r.top, d.top), std::max(r.right, d.right),
                     std::max(r.bottom, d.bottom)};
            }
            widen(r);
        }
    }
    if (any) *out = r;
    return any;
}

// A setting of zero or less still gives one span per page.
int CReinChart2D::GetSpansPerPage() const { return std::max(1, ReportSettings().GetReinSpansPerRow()); }

// The result tells whether the selection could be located in the spans, not whether the view
// moved: a view that is not zoomed in on both axes needs no scrolling and still returns true.
bool CReinChart2D::ScrollToSelection() {
    if (!HasSelection()) return false;
    PrintViewState* view = GetView();
    int first = 0, last = 0;
    reinLists_[static_cast<size_t>(selectedIndex_)]->GetSpanRange(&first, &last);
    if (first > last) return false;
    if (view && view->IsItemByItem()) {
        ShowItems(first, last, 0);
        return true;
    }
    if (!view || !(view->GetZoomX() > 1.0f && view->GetZoomY() > 1.0f)) return true;
    const float xs = GetXScale(nullptr, false), ys = GetYScale(nullptr, false);
    // A chart not laid out yet has no place to scroll to.
    if (!(xs > 0) || !(ys > 0)) return true;
    // The target is the top left corner of the first span the selection reaches, since chart y
    // grows upward.
    const DevicePoint p = ChartToDevice(SpanStartX(first, false), GetYMax(), xs, ys);
    view->ScrollToPosition(p.x, p.y);
    return true;
}

void CReinChart2D::ShowNextItem() {
    if (selectedIndex_ < 0 || selectedKind_ == kNoKind || selectedZone_ < 0 || reinLists_.empty()) return;
    // Steps to the next list and wraps from the last to the first. Kind and zone must be copied
    // from the new list, otherwise HasSelection would reject the index and ShowCurrentItem would
    // do nothing.
    selectedIndex_ = (selectedIndex_ + 1) % GetReinGraphListCount();
    selectedKind_ = reinLists_[static_cast<size_t>(selectedIndex_)]->GetKind();
    selectedZone_ = reinLists_[static_cast<size_t>(selectedIndex_)]->GetZone();
    Highlight();
    ShowCurrentItem();
}

void CReinChart2D::ShowPreviousItem() {
    if (selectedIndex_ < 0 || selectedKind_ == kNoKind || selectedZone_ < 0 || reinLists_.empty()) return;
    const int n = GetReinGraphListCount();
    // Adding n before subtracting keeps the left operand of % from going negative: with n = 4,
    // index 0 gives 3.
    selectedIndex_ = (selectedIndex_ + n - 1) % n;
    selectedKind_ = reinLists_[static_cast<size_t>(selectedIndex_)]->GetKind();
    selectedZone_ = reinLists_[static_cast<size_t>(selectedIndex_)]->GetZone();
    Highlight();
    ShowCurrentItem();
}

// Returns true if the label met one already placed and had to look for another position, false if
// it was stored where it was asked for. Either way it is added to labels_, so the order of calls
// decides which label gives way.
bool CReinChart2D::PlaceLabel(const std::string& text, float x, float y, float width, float height, bool down,
                              bool highlighted, float xMin, float xMax) {
    using reinchart::Overlap;
    using reinchart::Shifted;
    if (xMin > xMax) std::swap(xMin, xMax);
    // y is the edge facing the bar: the text hangs below it when down is set and stands on it
    // otherwise.
    CFRect r(x - width / 2, down ? y - height : y, x + width / 2, down ? y : y + height);
    auto store = [&](const CFRect& rect, float bandMin, float bandMax) {
        PlacedLabel p;
        p.rect = rect;
        p.text = text;
        p.x = (rect.minX + rect.maxX) / 2;
        p.y = y;
        p.highlighted = highlighted ? 1 : 0;
        p.bandMin = bandMin;
        p.bandMax = bandMax;
        labels_.push_back(p);
    };
    auto firstOverlap = [&](const CFRect& rect) {
        for (size_t i = 0; i < labels_.size(); ++i)
            if (Overlap(rect, labels_[i].rect)) return static_cast<int>(i);
        return -1;
    };
    const int j = firstOverlap(r);
    if (j < 0) {
        store(r, xMin, xMax);
        return false;
    }
    // The permitted range is joined with that of the label in the way, so the new one may slide
    // over the neighbour's bar as well as its own.
    const float bandMin = std::min(xMin, labels_[static_cast<size_t>(j)].bandMin);
    const float bandMax = std::max(xMax, labels_[static_cast<size_t>(j)].bandMax);
    const int n = static_cast<int>(labels_.size());
    int leftOut = -1, rightOut = -1;
    bool found = false;
    CFRect placed = r;
    // Tries positions in steps of one label width, left before right at the same distance. With n
    // = 3 labels and an overlap at j = 1, it tries one step left, one right and two right; leftOut
    // becomes 2 and rightOut 3, which ends the search.
    for (int i = 1; i <= n && !found; ++i) {
        // Left tries while labels lie before the one overlapped, right
        // tries while they lie after it.
        if (i <= j) {
            const CFRect t = Shifted(r, -static_cast<float>(i) * width);
            if (firstOverlap(t) < 0) {
                placed = t;
                found = true;
                break;
            }
        } else if (leftOut < 0) {
            leftOut = i;
        }
        if (j + i <= n) {
            const CFRect t = Shifted(r, static_cast<float>(i) * width);
            if (firstOverlap(t) < 0) {
                placed = t;
                found = true;
                break;
            }
        } else if (rightOut < 0) {
            rightOut = i;
        }
        if (leftOut >= 0 && rightOut >= 0) break;
    }
    // With no free position found, the label goes to the side that ran out first. In the case
    // above, 2 > 3 is false, so it moves two widths left. That position is not tested again, so
    // labels can still overlap in a crowded chart. If j is 0, rightOut stays -1 and the first
    // branch moves the label one width left.
    if (!found) placed = leftOut > rightOut ? Shifted(r, static_cast<float>(rightOut) * width)
                                            : Shifted(r, -static_cast<float>(leftOut) * width);
    // The label stays over its bars.
    if (placed.minX < bandMin) placed = Shifted(placed, bandMin - placed.minX);
    else if (placed.maxX > bandMax) placed = Shifted(placed, bandMax - placed.maxX);
    // The widened range is stored with the label, so a later one that collides with it inherits
    // the whole stretch.
    store(placed, bandMin, bandMax);
    return true;
}

// Must run before PlaceGraphLabel for the same graph, because the line width it stores in g sets
// the label's gap.
void CReinChart2D::DrawGraph(CClipDC* dc, CReinGraph& g, float xScale, float yScale, bool highlighted) {
    PrintViewState* view = GetView();
    const bool zoomed =
        view && (view->IsItemByItem() || std::max(view->GetZoomX(), view->GetZoomY()) > 1.0f);
    // Zoomed in, a bar is drawn its own diameter wide; otherwise a line
    // that still reads as a bar beside the outline.
    g.lineWidth = zoomed ? static_cast<int>(std::lround(g.diameter * yScale)) : 2;
    const float factor = view ? view->GetScaleY() : 1.0f;
    const COLORREF colour = reinchart::BarColour(highlighted);
    const DrawPen thin{DrawPen::kSolid, 0, colour};
    // A thin bar at a small scale can round to a width of 0, so at least 1 is used.
    const DrawPen thick{DrawPen::kSolid, std::max(g.lineWidth, 1), colour};
    const DrawPen oldPen = dc->SelectPen(thin);
    const float dxc = g.x2 - g.x1;
    const float a = dxc != 0 ? std::atan((g.y1 - g.y2) / dxc) : reinchart::kPi / 2;
    // Ten device units expressed in chart units, separately for each axis, so that the ticks keep
    // their size on screen whatever the scales are.
    const float dx = 10.0f * factor / xScale, dy = 10.0f * factor / yScale;
    // Decides the side of the stagger ticks: for kinds 0 and 2 they point down from the bar, for
    // the others up. On a level bar a = 0, so an upward start tick runs about 7 units left and 7
    // up at factor 1.
    const bool under = g.kind == 0 || g.kind == 2;
    if (g.startMark > 0) {
        // The tick starts startMark along the bar from its left end. Since a is positive for a bar
        // falling to the right, y is reduced by the sine.
        const float px = g.x1 + std::cos(a) * g.startMark, py = g.y1 - std::sin(a) * g.startMark;
        if (!under)
            DrawLine(dc, px, py, px - std::cos(a + reinchart::kPi / 4) * dx, py + std::sin(a + reinchart::kPi / 4) * dy,
                     keepEndInRow_, xScale, yScale, false, 0, false, 0, false);
        else
            DrawLine(dc, px, py, px - std::cos(reinchart::kPi / 4 - a) * dx, py - std::sin(reinchart::kPi / 4 - a) * dy,
                     keepEndInRow_, xScale, yScale, false, 0, false, 0, false);
    }
    if (g.endMark > 0) {
        const float qx = g.x2 - std::cos(a) * g.endMark, qy = g.y2 + std::sin(a) * g.endMark;
        if (!under)
            DrawLine(dc, qx, qy, qx + std::cos(reinchart::kPi / 4 - a) * dx, qy + std::sin(reinchart::kPi / 4 - a) * dy,
                     keepEndInRow_, xScale, yScale, false, 0, false, 0, false);
        else
            DrawLine(dc, qx, qy, qx + std::cos(a + reinchart::kPi / 4) * dx, qy - std::sin(a + reinchart::kPi / 4) * dy,
                     keepEndInRow_, xScale, yScale, false, 0, false, 0, false);
    }
    if (g.kind != 5) {
        // The end marks cross the bar at right angles.
        const float L = std::ceil(static_cast<float>(g.lineWidth) / 2.0f) + std::floor(4.0f * factor);
        // The normal is taken in scaled units because x and y scales may differ; a right angle
        // worked out in chart units would look skewed. A bar without length gets an upright mark.
        const float ddx = (g.x2 - g.x1) * xScale, ddy = (g.y2 - g.y1) * yScale;
        const float len = std::sqrt(ddx * ddx + ddy * ddy);
        const float nx = len > 0 ? -ddy / len : 0.0f, ny = len > 0 ? ddx / len : 1.0f;
        auto endMark = [&](float x, float y) {
            DrawLine(dc, x - L * nx / xScale, y - L * ny / yScale, x + L * nx / xScale, y + L * ny / yScale,
                     keepEndInRow_, xScale, yScale, false, 0, false, 0, false);
        };
        endMark(g.x1, g.y1);
        dc->SelectPen(thick);
        DrawLine(dc, g.x1, g.y1, g.x2, g.y2, keepEndInRow_, xScale, yScale, false, 0, false, 0, false);
        dc->SelectPen(thin);
        endMark(g.x2, g.y2);
    }
    // The caller's pen goes back in, so one graph's colour does not leak into what is drawn next.
    dc->SelectPen(oldPen);
}

void CReinChart2D::PlaceGraphLabel(CClipDC* dc, const CReinGraph& g, float xScale, float yScale, bool highlighted) {
    if (!g.labelShown) return;
    const std::string text = g.LabelText();
    if (text.empty()) return;
    // The extent is measured with the font now selected in dc, which is why Draw selects the
    // output font before drawing the lists.
    const DeviceSize e = dc->GetTextExtent(text);
    // Bottom bars carry their labels below, the others above.
    const bool down = g.kind == 1 || g.kind == 3;
    // Half the line width plus five device units, turned into chart units, keeps the text clear of
    // a thick bar when zoomed in.
    const float gap = (static_cast<float>(g.lineWidth) / 2.0f + 5.0f) / yScale;
    const float y = (g.y1 + g.y2) / 2 + (down ? -gap : gap);
    PlaceLabel(text, (g.x1 + g.x2) / 2, y, static_cast<float>(e.cx) / xScale, static_cast<float>(e.cy) / yScale,
               down, highlighted, g.x1, g.x2);
}

void CReinChart2D::DrawList(CClipDC* dc, CReinGraphList& list, float xScale, float yScale, bool highlighted,
                            bool labels) {
    for (int i = 0; i < list.GetCount(); ++i) {
        DrawGraph(dc, *list.Get(i), xScale, yScale, highlighted);
        // Draw passes false when it repeats the selected lists. Placing their labels again would
        // collide with the first copies and show the text twice.
        if (labels) PlaceGraphLabel(dc, *list.Get(i), xScale, yScale, highlighted);
    }
}

void CReinChart2D::DrawPlacedLabels(CClipDC* dc, float xScale, float yScale) {
    const bool device = dc->IsDeviceDC();
    // Plain labels go first and highlighted ones second, so a selected label is not covered by its
    // neighbours.
    for (int pass = 0; pass < 2; ++pass)
        for (const PlacedLabel& p : labels_) {
            if (p.highlighted != pass) continue;
            dc->SetTextColour(pass ? CGDIProvider::GetBrush(2)->colour : MakeRgb(0, 0, 0));
            // Output other than to a device takes the text at chart coordinates, without the
            // conversion and wrapping done below.
            if (!device) {
                dc->SetTextAlignment(2, 2);
                dc->TextOut((p.rect.minX + p.rect.maxX) / 2, (p.rect.minY + p.rect.maxY) / 2, p.text);
                dc->SetTextAlignment(1, 1);
                continue;
            }
            const DevicePoint c = ChartToDevice((p.rect.minX + p.rect.maxX) / 2, (p.rect.minY + p.rect.maxY) / 2,
                                                xScale, yScale);
            DevicePoint w;
            WrapPoint(&w, dc, c.x, c.y, keepEndInRow_);
            const float hw = (p.rect.maxX - p.rect.minX) * xScale / 2, hh = (p.rect.maxY - p.rect.minY) * yScale / 2;
            CFRect r(static_cast<float>(w.x) - hw, static_cast<float>(w.y) - hh, static_cast<float>(w.x) + hw + 1,
                     static_cast<float>(w.y) + hh);
            dc->DrawText(p.text, &r, reinchart::kCentredText);
        }
    dc->SetTextColour(MakeRgb(0, 0, 0));
}

void CReinChart2D::Draw(CClipDC* dc, const CPrintInfo* info) {
    // The base class paints first so that the bars lie over the outline. With child charts, or
    // without a dc, nothing more is drawn here.
    CConcreteShapeChart2D::Draw(dc, info);
    if (!children_.empty() || !dc) return;
    const float xScale = GetXScale(dc, false), yScale = GetYScale(dc, false);
    // The scales are divisors in DrawGraph and PlaceGraphLabel, so a chart without a usable layout
    // stops here.
    if (!(xScale > 0) || !(yScale > 0)) return;
    const float viewScale = GetView() ? GetView()->GetScaleY() : 1.0f;
    const std::string oldLayer = dc->SetLayer(ReportSettings().GetDxfLayer(kDxfLayerReinforcement).name);
    const LogFont oldFont = dc->SelectFont(CFontProvider::CreateOutputFont(Printing(), viewScale, 0, false));
    // Labels are placed afresh on every draw; rectangles left from the last one would push the new
    // labels aside.
    labels_.clear();
    std::vector<CReinGraphList*> selected;
    for (CReinGraphList* list : reinLists_) {
        const bool chosen = list->GetKind() == selectedKind_ && list->GetZone() == selectedZone_;
        if (chosen) selected.push_back(list);
        DrawList(dc, *list, xScale, yScale, chosen, true);
    }
    // The selection lies on top.
    for (CReinGraphList* list : selected) DrawList(dc, *list, xScale, yScale, true, false);
    // Painted after all bars, so no bar crosses a label.
    DrawPlacedLabels(dc, xScale, yScale);
    dc->SelectFont(oldFont);
    dc->SetLayer(oldLayer);
}

// ---------------------------------------------------------------- the chart of the input

namespace reinchart {

// The designation of a layer's bar size; empty without material data.
std::string SizeName(FrameDataSets& sets, const ReinfLayer& l) {
    // Works down a chain of lookups and returns an empty string as soon as one fails: another
    // steel type, no bar size chosen, no bar table, or a size beyond the table's extent.
    if (l.steelType != 0 || l.barSize < 0) return std::string();
    auto* bars = dynamic_cast<DefReinBar*>(sets.GetItem(27, 0));
    MultiDimArray<BarSizeRecord>* sizes = bars ? bars->Sizes(l.materialRow) : nullptr;
    if (!sizes || l.barSize >= sizes->GetExtent(0)) return std::string();
    return sizes->Get(l.barSize).nominalSize.c_str();
}

// The levels of a layer's bar axis at its ends, chart convention.
void LayerLevels(InReinfDataSet& reinf, short strip, short kind, short layer, float d, float* y1, float* y2) {
    const ReinfLayer& l = reinf.Layer(strip, kind, layer);
    const float x0 = reinf.GetLeftEndLocation(strip, kind, layer), x1 = reinf.GetRightEndLocation(strip, kind, layer);
    float a = 0, b = 0;
    // Kinds 0 and 1 are measured from the concrete surface inward by the cover and half the
    // diameter. A top level of 0 with cover 20 and d = 16 gives -28; a soffit at 500 with the same
    // values gives -(500 - 20 - 8) = -472.
    if (kind == 0 || kind == 1) {
        if (kind == 0) {
            reinf.GetHighestTopLevel(strip, x0, x1, &a, &b);
            *y1 = -(a + l.leftCover + d / 2), *y2 = -(b + l.rightCover + d / 2);
        } else {
            reinf.GetLowestSoffitLevel(strip, x0, x1, &a, &b);
            *y1 = -(a - l.leftCover - d / 2), *y2 = -(b - l.rightCover - d / 2);
        }
        return;
    }
    // The other kinds take their level from the data set at each end. For kind 5 it is used as it
    // stands, because the band is built upward from that line; bars are moved half a diameter, up
    // for coverFace 1 and down otherwise, to reach their axis.
    const float l0 = reinf.GetBarLevel(kind, strip, layer, 0), l1 = reinf.GetBarLevel(kind, strip, layer, 1);
    if (kind == 5) {
        *y1 = -l0, *y2 = -l1;
    } else if (l.coverFace == 1) {
        *y1 = -(l0 - d / 2), *y2 = -(l1 - d / 2);
    } else {
        *y1 = -(l0 + d / 2), *y2 = -(l1 + d / 2);
    }
}

}  // namespace reinchart

// Returns null without spans or reinforcement data. Otherwise the caller owns the chart, which may
// hold no bars at all, just the outline.
CReinChart2D* BuildReinforcementChart(CFrameDoc* frame, PrintViewState* view, int mode) {
    FrameDataSets* sets = frame ? frame->GetDataSets() : nullptr;
    InSpansDataSet* spans = sets ? sets->GetSpansDataSet() : nullptr;
    InReinfDataSet* reinf = sets ? sets->GetReinfDataSet() : nullptr;
    if (!spans || !reinf || spans->numOfSpans <= 0) return nullptr;
    auto chart = std::make_unique<CReinChart2D>(view);
    CReportProvider::AddElevationOutline(*chart, *spans, 1, 1);
    chart->SetKind(CReinChart2D::kChartKind);
    chart->SetSpacing(20);
    chart->SetMarginsInChars(5, 2, 5, 2);
    chart->ShowYTitle(true);
    // The chart takes the width of its window or page when it is laid out.
    chart->SetSize(600, 120);
    chart->ShowSupportLabels(true, false);
    // Input locations are counted from elsewhere, so the start of the first member's row is
    // subtracted to put it at x = 0 in the chart.
    const float origin = spans->GetRowStart(spans->GetFirstMember());
    const float frameStart = reinf->GetFrameStart(), frameEnd = reinf->GetFrameEnd();
    const short strip = static_cast<short>(reinf->currentStrip + 1);
    // A mode below 2 charts kinds 0 and 1, a higher one kinds 2 to 5.
    const int firstKind = mode < 2 ? 0 : 2, lastKind = mode < 2 ? 1 : 5;
    float lowest = 0, highest = 0;
    bool any = false;
    for (int kind = firstKind; kind <= lastKind; ++kind) {
        const short count = reinf->GetLayerCount(strip, kind);
        for (short layer = 1; layer <= count; ++layer) {
            const ReinfLayer& l = reinf->Layer(strip, kind, layer);
            const float d = reinf->GetLayerBarDiameter(strip, static_cast<short>(kind), layer);
            // A bar size without material data cannot be drawn.
            if (d < 0) continue;
            float x1 = reinf->GetLeftEndLocation(strip, kind, layer);
            float x2 = reinf->GetRightEndLocation(strip, kind, layer);
            if (x1 > x2) std::swap(x1, x2);
            // What lies outside the frame is cut off; a row wholly outside
            // draws nothing.
            x1 = std::max(x1, frameStart), x2 = std::min(x2, frameEnd);
            if (!(x2 > x1)) continue;
            auto* g = new CReinGraph;
            g->kind = kind;
            // Layers count from 1 and zones from 0, so zone 0 is layer 1.
            g->zone = layer - 1;
            g->labelShown = 1;
            g->diameter = d;
            g->x1 = x1 - origin;
            g->x2 = x2 - origin;
            if (kind != 5) {
                g->startMark = std::clamp(l.leftStagger, 0.0f, g->x2 - g->x1);
                g->endMark = std::clamp(l.rightStagger, 0.0f, g->x2 - g->x1);
                // Staggers that meet or cross are both dropped, which keeps the rule IsValid
                // checks. A bar 10 long with staggers 6 and 5 fails 6 < 5 and is drawn without
                // ticks.
                if (!(g->x1 + g->startMark < g->x2 - g->endMark)) g->startMark = g->endMark = 0;
            }
            reinchart::LayerLevels(*reinf, strip, static_cast<short>(kind), layer, d, &g->y1, &g->y2);
            if (kind >= 2 && kind <= 4) {
                g->count = l.numberOfBars;
                g->spacing = l.barSpacing;
            } else if (kind <= 1) {
                g->spacing = l.barSpacing;
            }
            g->sizeName = reinchart::SizeName(*sets, l);
            if (kind == 5) g->labelShown = 0;
            const float ys[2] = {g->y1, g->y2};
            for (float y : ys) {
                // The first value sets both limits. Starting from 0 instead would stretch the
                // padding below for bars that lie well away from that level.
                lowest = any ? std::min(lowest, y) : y;
                highest = any ? std::max(highest, y) : y;
                any = true;
            }
            auto* list = new CReinGraphList;
            // A list of its own for each layer lets clicking and stepping pick out single layers.
            list->Add(g);
            chart->AddReinGraphList(list);
        }
    }
    // Keeps the range from collapsing when there are no bars or all lie at one level; the padding
    // is then 0.125.
    if (!any || highest == lowest) highest = lowest + 1;
    const float pad = (highest - lowest) * 0.125f;
    float maximum = 0, minimum = 0;
    if (FrameModel* model = sets->GetFrameModel()) model->GetExtents(1, &maximum, &minimum);
    // The axis always includes 0 and the model's extents, and the bars with their padding. Bars
    // from -472 to -28 add 444 * 0.125 = 55.5 on either side, so the axis reaches down to at least
    // -527.5.
    chart->SetYRange(std::min({minimum, 0.0f, lowest - pad}), std::max({maximum, 0.0f, highest + pad}));
    return chart.release();
}

// Stacks the chart of kinds 0 and 1 above that of kinds 2 to 5 in a container the caller owns. The
// first is added even without bars, so the outline still appears; the second is left out when it
// has none.
CGlyph* reinchart::BuildReportChart(CFrameDoc* frame, PrintViewState* view) {
    std::unique_ptr<CReinChart2D> zones(BuildReinforcementChart(frame, view, 0));
    if (!zones) return nullptr;
    auto container = std::make_unique<CGlyph>(view);
    container->SetSpacing(20);
    container->AddChild(zones.release());
    std::unique_ptr<CReinChart2D> bars(BuildReinforcementChart(frame, view, 2));
    if (bars && bars->GetReinGraphListCount() > 0) container->AddChild(bars.release());
    return container.release();
}
