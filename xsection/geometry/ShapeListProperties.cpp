// Measurements of a shape list: area, centroid, perimeter, outline extent,
// widths along a line, edge limits between two lines and trapezium strips.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "xsection/geometry/CutShapes.h"
#include "xsection/geometry/GeomFunctions.h"
#include "xsection/geometry/ShapeList.h"

namespace {
constexpr double kPropTol = 0.001;

bool PropSamePoint(const CDPoint& a, const CDPoint& b) {
    return std::fabs(a.x - b.x) <= kPropTol && std::fabs(a.y - b.y) <= kPropTol;
}

// The line through the level: y = level (horizontal) or x = level, as long
// as floats reach.
CDoubleLine PropCuttingLine(float level, bool horizontal) {
    return horizontal ? CDoubleLine(-FLT_MAX, level, FLT_MAX, level) : CDoubleLine(level, -FLT_MAX, level, FLT_MAX);
}

struct PropCrossing {
    CDPoint point;
    int entering = 0;
    int horizontal = 1;
};
}  // namespace

float CShapeList::GetArea() const {
    float a = 0.0f;
    for (const auto& s : shapes)
        if (s->IsSectionShape()) a += s->GetArea();
    return a;
}

CFPoint CShapeList::GetCentroid() const {
    if (!IsValid()) return CFPoint(-1.0f, -1.0f);
    if (GetArea() == 0.0f) return CFPoint(0.0f, 0.0f);
    double s = 0.0, sx = 0.0, sy = 0.0;
    for (const auto& sh : shapes) {
        if (!sh->IsSectionShape()) continue;
        const double a = sh->GetArea();
        const CFPoint c = sh->GetCentroid();
        s += a;
        sx += c.x * a;
        sy += c.y * a;
    }
    if (s == 0.0) return CFPoint(0.0f, 0.0f);
    return CFPoint(static_cast<float>(sx / s), static_cast<float>(sy / s));
}

float CShapeList::GetPerimeter() {
    RebuildOutline();
    std::vector<const CStroke*> pool;
    pool.reserve(static_cast<size_t>(outlineLines.GetCount() + outlineArcs.GetCount()));
    for (int i = 0; i < outlineLines.GetCount(); ++i) pool.push_back(outlineLines.GetAt(i));
    for (int i = 0; i < outlineArcs.GetCount(); ++i) pool.push_back(outlineArcs.GetAt(i));

    double full = 0.0, half = 0.0;
    while (!pool.empty()) {
        const CStroke* first = pool.front();
        std::vector<const CStroke*> loop{first};
        const CStroke* current = first;
        bool closed = false;
        // Each step takes one stroke out of the pool, so the walk ends; a
        // chain that never comes back to its first stroke ends where no
        // stroke continues it.
        for (;;) {
            const CDPoint end = current->GetEnd();
            auto next = std::find_if(pool.begin(), pool.end(), [&](const CStroke* s) {
                return s != current && PropSamePoint(s->GetStart(), end);
            });
            if (next == pool.end()) break;
            const CStroke* found = *next;
            pool.erase(next);
            if (found == first) {
                closed = true;
                break;
            }
            loop.push_back(found);
            current = found;
        }
        if (!closed) pool.erase(std::find(pool.begin(), pool.end(), first));
        if (loop.size() < 2) continue;
        double length = 0.0;
        for (const CStroke* s : loop) length += s->GetLength();
        // An open chain is outline all the same: it counts in full.
        if (closed && GeomHasNegativeArea(loop))
            half += length;
        else
            full += length;
    }
    float result = static_cast<float>(full);
    result += static_cast<float>(half * 0.5);
    return result;
}

CFRect CShapeList::GetOutlineExtent() {
    RebuildOutline();
    CFRect r;
    bool first = true;
    for (int i = 0; i < outlineLines.GetCount(); ++i) {
        const CDoubleLine* l = outlineLines.GetAt(i);
        r.ExtendTo(static_cast<float>(l->GetStart().x), static_cast<float>(l->GetStart().y), first);
        r.ExtendTo(static_cast<float>(l->GetEnd().x), static_cast<float>(l->GetEnd().y), first);
    }
    for (int i = 0; i < outlineArcs.GetCount(); ++i) {
        const CFRect b = outlineArcs.GetAt(i)->GetBoundingRect();
        r.ExtendTo(b.minX, b.minY, first);
        r.ExtendTo(b.maxX, b.maxY, first);
    }
    return r;
}

float CShapeList::GetWidthAtLine(float level, bool horizontal, std::vector<WidthSegment>& segments,
                                 std::vector<WidthSegment>& onLineEdges, float* onLineLength) const {
    if (onLineLength) *onLineLength = 0.0f;
    segments.clear();
    const CDoubleLine cut = PropCuttingLine(level, horizontal);
    std::vector<PropCrossing> crossings;
    // One crossing a line, two an arc at most.
    crossings.reserve(static_cast<size_t>(outlineLines.GetCount()) + 2 * static_cast<size_t>(outlineArcs.GetCount()));
    std::vector<const CDoubleLine*> onLine;
    for (int i = 0; i < outlineLines.GetCount(); ++i) {
        const CDoubleLine* l = outlineLines.GetAt(i);
        CDPoint x;
        const int r = l->IntersectInfinite(cut, &x);
        const CDPoint p1 = l->GetStart(), p2 = l->GetEnd();
        if (r == 4) {
            if (onLineLength) *onLineLength += static_cast<float>(l->GetLength());
            const double lo = horizontal ? std::min(p1.x, p2.x) : std::min(p1.y, p2.y);
            onLineEdges.push_back(WidthSegment{static_cast<float>(lo), static_cast<float>(l->GetLength())});
            onLine.push_back(l);
        } else if (r == 1) {
            const bool entering = horizontal ? p2.y > p1.y : p2.x < p1.x;
            crossings.push_back(PropCrossing{x, entering ? 1 : 0, horizontal ? 1 : 0});
        }
    }
    for (int i = 0; i < outlineArcs.GetCount(); ++i) {
        const CQuadArc* a = outlineArcs.GetAt(i);
        int n = 0;
        CDPoint pts[2];
        if (!a->IntersectLine(cut, true, &n, &pts[0], &pts[1], false)) continue;
        bool entering = horizontal ? (a->quadrant == 0 || a->quadrant == 3) : (a->quadrant == 0 || a->quadrant == 1);
        if (a->solid == 0) entering = !entering;
        for (int k = 0; k < n && k < 2; ++k) crossings.push_back(PropCrossing{pts[k], entering ? 1 : 0, horizontal ? 1 : 0});
    }
    auto along = [horizontal](const CDPoint& p) { return horizontal ? p.x : p.y; };
    std::stable_sort(crossings.begin(), crossings.end(),
                     [&](const PropCrossing& a, const PropCrossing& b) { return along(a.point) < along(b.point); });
    double width = 0.0, edges = 0.0;
    for (size_t k = 0; k + 1 < crossings.size(); ++k) {
        const PropCrossing& p = crossings[k];
        const PropCrossing& q = crossings[k + 1];
        const double from = along(p.point), span = along(q.point) - from;
        if (!(p.entering == 0 && q.entering != 0)) {
            width += span;
            segments.push_back(WidthSegment{static_cast<float>(from), static_cast<float>(span)});
            continue;
        }
        // A gap counts when it is itself an edge lying on the line (the top
        // of a void, say, measured along that top).
        for (const CDoubleLine* e : onLine) {
            const CDPoint s = e->GetStart(), t = e->GetEnd();
            if ((PropSamePoint(s, p.point) && PropSamePoint(t, q.point)) ||
                (PropSamePoint(t, p.point) && PropSamePoint(s, q.point))) {
                edges += e->GetLength();
                segments.push_back(WidthSegment{static_cast<float>(from), static_cast<float>(e->GetLength())});
                break;
            }
        }
    }
    return static_cast<float>(width + edges);
}

void CShapeList::GetWidthsAtLineEx(float level, bool horizontal, float* before, float* after,
                                   std::vector<WidthSegment>& beforeSegments,
                                   std::vector<WidthSegment>& afterSegments) {
    RebuildOutline();
    std::vector<WidthSegment> segments, onLineEdges, scratch, scratchEdges;
    float onLine = 0.0f;
    const float w = GetWidthAtLine(level, horizontal, segments, onLineEdges, &onLine);
    beforeSegments.clear();
    afterSegments.clear();
    if (onLine == 0.0f) {
        if (before) *before = w;
        if (after) *after = w;
        beforeSegments = segments;
        afterSegments = segments;
        return;
    }
    const float step = 0.01f;
    const float wb = GetWidthAtLine(level - step, horizontal, scratch, scratchEdges, nullptr);
    const float wa = GetWidthAtLine(level + step, horizontal, scratch, scratchEdges, nullptr);
    std::vector<WidthSegment> offEdges;
    for (const WidthSegment& s : segments) {
        const bool isEdge = std::any_of(onLineEdges.begin(), onLineEdges.end(), [&](const WidthSegment& e) {
            return std::fabs(e.start - s.start) <= 1e-6f && std::fabs(e.length - s.length) <= 1e-6f;
        });
        if (!isEdge) offEdges.push_back(s);
    }
    if (std::fabs(w - wa) > std::fabs(w - wb)) {
        if (before) *before = w;
        if (after) *after = w - onLine;
        beforeSegments = segments;
        afterSegments = offEdges;
    } else {
        if (after) *after = w;
        if (before) *before = w - onLine;
        afterSegments = segments;
        beforeSegments = offEdges;
    }
}

void CShapeList::GetWidthsAtLine(float level, bool horizontal, float* before, float* after) {
    RebuildOutline();
    GetWidthsAtRebuiltOutline(level, horizontal, before, after);
}

void CShapeList::GetWidthsAtRebuiltOutline(float level, bool horizontal, float* before, float* after) const {
    // GetWidthsAtLineEx's widths without their pieces.
    std::vector<WidthSegment> segments, onLineEdges;
    float onLine = 0.0f;
    const float w = GetWidthAtLine(level, horizontal, segments, onLineEdges, &onLine);
    if (onLine == 0.0f) {
        if (before) *before = w;
        if (after) *after = w;
        return;
    }
    const float step = 0.01f;
    const float wb = GetWidthAtLine(level - step, horizontal, segments, onLineEdges, nullptr);
    const float wa = GetWidthAtLine(level + step, horizontal, segments, onLineEdges, nullptr);
    if (std::fabs(w - wa) > std::fabs(w - wb)) {
        if (before) *before = w;
        if (after) *after = w - onLine;
    } else {
        if (after) *after = w;
        if (before) *before = w - onLine;
    }
}

namespace {
// The extreme crossings of one cutting line with the outline.
struct PropLineCrossings {
    bool found = false;
    double minAcross = 0.0, maxAcross = 0.0;
    const CStroke* minStroke = nullptr;
    const CStroke* maxStroke = nullptr;

    void Add(double v, const CStroke* s) {
        if (!found) {
            found = true;
            minAcross = maxAcross = v;
            minStroke = maxStroke = s;
            return;
        }
        if (v < minAcross) {
            minAcross = v;
            minStroke = s;
        }
        if (v > maxAcross) {
            maxAcross = v;
            maxStroke = s;
        }
    }
};

struct PropBand {
    bool vertical;  // the cutting lines are vertical: the band runs along x
    double from, to;
    double Along(const CDPoint& p) const { return vertical ? p.x : p.y; }
    double Across(const CDPoint& p) const { return vertical ? p.y : p.x; }
    bool Holds(const CDPoint& p) const { return Along(p) >= from && Along(p) <= to; }
};

// The stroke that continues the outline from the current one, backwards
// (its end at the current start) or forwards (its start at the current
// end), when their joint lies in the band: lines first, then arcs.
const CStroke* PropAdjacentStroke(const CDbLineSet& lines, const CQArcSet& arcs, const CStroke* current,
                                  bool backwards, const PropBand& band) {
    const CDPoint joint = backwards ? current->GetStart() : current->GetEnd();
    if (!band.Holds(joint)) return nullptr;
    auto matches = [&](const CStroke* s) {
        return s != current && PropSamePoint(backwards ? s->GetEnd() : s->GetStart(), joint);
    };
    for (int i = 0; i < lines.GetCount(); ++i)
        if (matches(lines.GetAt(i))) return lines.GetAt(i);
    for (int i = 0; i < arcs.GetCount(); ++i)
        if (matches(arcs.GetAt(i))) return arcs.GetAt(i);
    return nullptr;
}

// Walks the boundary from the stroke of one extreme crossing on the
// from-line to the to-line, keeping the deepest (raise) or shallowest
// (lower) coordinate across the band of every joint passed in the band.
// False when the walk comes round to the other extreme of the from-line.
bool PropWalkBoundary(const CDbLineSet& lines, const CQArcSet& arcs, const PropBand& band, const CStroke* startStroke,
                      double startValue, const CStroke* endStroke, double endValue, const CStroke* failStroke,
                      bool backwards, double* value) {
    const bool raise = backwards;
    auto keep = [raise](double v, double c) { return raise ? std::max(v, c) : std::min(v, c); };
    double v = startValue;
    const CStroke* current = startStroke;
    const int limit = lines.GetCount() + arcs.GetCount() + 1;
    for (int step = 0; current != endStroke; ++step) {
        const CStroke* next = step < limit ? PropAdjacentStroke(lines, arcs, current, backwards, band) : nullptr;
        if (!next) break;
        // The joint itself lies on the boundary between the lines.
        v = keep(v, band.Across(backwards ? current->GetStart() : current->GetEnd()));
        if (next == endStroke) break;
        if (next == failStroke) return false;
        current = next;
    }
    *value = keep(v, endValue);
    return true;
}
}  // namespace

bool CShapeList::GetEdgeLimitsBetweenLines(float* from, float* to, bool horizontalLines, float* extentMin,
                                           float* extentMax, float* innerA, float* innerB, int* intact) {
    const bool whole = DeleteVoidsOutsideSolids();
    if (intact) *intact = whole ? 1 : 0;
    float f = from ? *from : 0.0f, t = to ? *to : 0.0f;
    if (f > t) std::swap(f, t);
    const CFRect ext = GetOutlineExtent();
    const bool vertical = !horizontalLines;
    f = std::max(f, vertical ? ext.minX : ext.minY);
    t = std::min(t, vertical ? ext.maxX : ext.maxY);
    if (f > t) std::swap(f, t);
    if (t - f > 1.0f) {
        const float m = std::min(0.1f, (t - f) / 100000.0f);
        f += m;
        t -= m;
    }
    if (from) *from = f;
    if (to) *to = t;

    const PropBand band{vertical, f, t};
    const CDoubleLine cuts[2] = {PropCuttingLine(f, horizontalLines), PropCuttingLine(t, horizontalLines)};
    PropLineCrossings hits[2];
    CFRect r;
    bool first = true;
    auto take = [&](const CDPoint& p) { r.ExtendTo(static_cast<float>(p.x), static_cast<float>(p.y), first); };
    for (int i = 0; i < outlineLines.GetCount(); ++i) {
        const CDoubleLine* l = outlineLines.GetAt(i);
        if (band.Holds(l->GetStart())) take(l->GetStart());
        if (band.Holds(l->GetEnd())) take(l->GetEnd());
        for (int c = 0; c < 2; ++c) {
            CDPoint p;
            if (l->IntersectInfinite(cuts[c], &p) == 1) {
                take(p);
                hits[c].Add(band.Across(p), l);
            }
        }
    }
    for (int i = 0; i < outlineArcs.GetCount(); ++i) {
        const CQuadArc* a = outlineArcs.GetAt(i);
        const CFRect b = a->GetBoundingRect();
        for (const CDPoint corner : {CDPoint(b.minX, b.minY), CDPoint(b.maxX, b.maxY)})
            if (band.Holds(corner)) take(corner);
        for (int c = 0; c < 2; ++c) {
            int n = 0;
            CDPoint pts[2];
            if (!a->IntersectLine(cuts[c], true, &n, &pts[0], &pts[1], true)) continue;
            for (int k = 0; k < n && k < 2; ++k) {
                take(pts[k]);
                hits[c].Add(band.Across(pts[k]), a);
            }
        }
    }
    if (extentMin) *extentMin = vertical ? r.minY : r.minX;
    if (extentMax) *extentMax = vertical ? r.maxY : r.maxX;
    if (innerA) *innerA = -FLT_MAX;
    if (innerB) *innerB = -FLT_MAX;
    if (!hits[0].found || !hits[1].found) return false;

    double a = 0.0, b = 0.0;
    if (!PropWalkBoundary(outlineLines, outlineArcs, band, hits[0].minStroke, hits[0].minAcross, hits[1].minStroke,
                          hits[1].minAcross, hits[0].maxStroke, true, &a))
        return false;
    if (!PropWalkBoundary(outlineLines, outlineArcs, band, hits[0].maxStroke, hits[0].maxAcross, hits[1].maxStroke,
                          hits[1].maxAcross, hits[0].minStroke, false, &b))
        return false;
    if (innerA) *innerA = static_cast<float>(a);
    if (innerB) *innerB = static_cast<float>(b);
    return true;
}

bool CShapeList::SplitIntoTrapezoids(int arcSegments, double angle, bool fromBottom, std::vector<CTrape>& trapezia) {
    if (!IsValid()) return false;
    trapezia.clear();
    bool result = DeleteVoidsOutsideSolids();
    if (!IsValid()) return false;
    RebuildOutline();
    CCutShapes cutter;
    const double th = GeomDegToRad(angle), c = std::cos(th), s = std::sin(th);
    // Into a frame where y grows upward, turned by the angle.
    auto add = [&](double x1, double y1, double x2, double y2) {
        cutter.AddLine(x1 * c - y1 * s, -(x1 * s + y1 * c), x2 * c - y2 * s, -(x2 * s + y2 * c));
    };
    for (int i = 0; i < outlineLines.GetCount(); ++i) {
        const CDoubleLine* l = outlineLines.GetAt(i);
        add(l->GetStart().x, l->GetStart().y, l->GetEnd().x, l->GetEnd().y);
    }
    for (int i = 0; i < outlineArcs.GetCount(); ++i) {
        for (int k = 0; k < arcSegments; ++k) {
            double x1, y1, x2, y2;
            outlineArcs.GetAt(i)->GetChord(arcSegments, k, &x1, &y1, &x2, &y2);
            add(x1, y1, x2, y2);
        }
    }
    cutter.Split(fromBottom, trapezia);
    return result;
}

void CShapeList::GetDirectionPoint(double angle, const CFRect& rect, CFPoint* start, CFPoint* point) {
    const double x0 = rect.minX, y0 = rect.minY;
    if (start) *start = CFPoint(rect.minX, rect.minY);
    double a = angle - 360.0 * std::floor(angle / 360.0);
    if (!std::isfinite(a)) a = 0.0;
    double px, py;
    if (std::fabs(a - 90.0) <= 1e-4) {
        px = x0;
        py = y0 - 100.0;
    } else if (std::fabs(a - 270.0) <= 1e-4) {
        px = x0;
        py = y0 + 100.0;
    } else if (std::fabs(a - 180.0) <= 1e-4) {
        px = x0 - 100.0;
        py = y0;
    } else if (std::fabs(a) <= 1e-4 || std::fabs(a - 360.0) <= 1e-4) {
        px = x0 + 100.0;
        py = y0;
    } else if (a > 90.0 && a < 270.0) {
        px = x0 - 100.0;
        py = y0 + 100.0 * std::tan(GeomDegToRad(a));
    } else {
        px = x0 + 100.0;
        py = y0 - 100.0 * std::tan(GeomDegToRad(a));
    }
    if (point) *point = CFPoint(static_cast<float>(px), static_cast<float>(py));
}

CFPoint CShapeList::RotatePoint(float x, float y, int k, const CFRect& rect) {
    const float dx = x - rect.minX, dy = y - rect.minY;
    const float w = rect.GetWidth(), h = rect.GetHeight();
    switch (k) {
        case 0: return CFPoint(dx, dy);
        case 1: return CFPoint(h - dy, dx);
        case 2: return CFPoint(w - dx, h - dy);
        case 3: return CFPoint(dy, w - dx);
        default: return CFPoint(0.0f, 0.0f);
    }
}
