// The deflection calculation: moment-area integration of the curvature
// diagrams of the flexural design's service analyses (AS 3600-2018
// cl. 9.3.2 and 8.5.3: deflections by integration of the curvatures along
// the member), corrected at the supports with the frame analysis' support
// displacements and unit support cases.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "design/flexure/FlexureItems.h"
#include "document/DruxDoc.h"
#include "document/ErrorList.h"
#include "foundation/VectorLanes.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "model/FrameModel.h"
#include "output/OutDeflect.h"
#include "output/OutFrame.h"
#include "output/OutXLocation.h"
#include "output/SpanPointColumns.h"
#include "output/analysis/LaneRounding.h"
#include "platform/StringTable.h"

namespace {

// Zero counts as a sign of its own, so DecomposeSegment treats a segment running from 0 to a
// positive curvature as a change of sign and splits it, while two zeros count as equal.
int Sign(double v) { return v > 0.0 ? 1 : (v < 0.0 ? -1 : 0); }


// The column of the frame analysis' deflection combinations whose support
// displacements and moments a component takes: 1 short term, 2 and 4
// permanent, 3 initial (slots 0, 2, 4 of the deflection envelopes).
int CombinationSlot(int component) {
    // Component 5 would fall to the default here, but the transfer stage takes its displacements
    // and moments from the transfer envelopes, so the callers test for 5 before they use this
    // slot.
    switch (component) {
    case 2:
    case 4: return 2;
    case 3: return 4;
    default: return 0;
    }
}

constexpr int kStrNoSupportFlexibility = 14398;
constexpr int kStrComment[2][2] = {{14387, 14390}, {14388, 14391}};  // [incremental, total][deflection, ratio]
// A deflection breaks its limit by being greater and a span ratio by being less, so each kind of
// comment has its own ending.
constexpr int kStrGreater = 14389, kStrLess = 14392;
// Indexed like kStrComment: first incremental or total, then deflection or ratio.
// CalcDesignComments uses the same pair of indices for its `warned` table.
constexpr int kStrWarning[2][2] = {{14393, 14395}, {14394, 14396}};

}  // namespace

// Takes the magnitude of the stored strip count and gives at least 1, so the tables sized by it
// have a strip even without the general data set. The const_cast is there because this const
// method calls GetDataSet through a non-const pointer.
int OutDeflect::Strips() const {
    auto* general = dynamic_cast<InGeneralDataSet*>(const_cast<OutDeflect*>(this)->GetDataSet(0, 0));
    return general ? std::max(1, std::abs(static_cast<int>(general->numOfStrips))) : 1;
}
// Null when the data set is absent or of another type, so the callers that can be entered on their
// own test the result first.
InSpansDataSet* OutDeflect::Spans() { return dynamic_cast<InSpansDataSet*>(GetDataSet(1, 0)); }
OutXLocation* OutDeflect::Points() const { return flexitems::ItemOf<OutXLocation>(document); }
OutFrame* OutDeflect::Frame() const { return flexitems::ItemOf<OutFrame>(document); }

// ------------------------------------------------------------ effective span

double OutDeflect::CalcEffectiveSpan(short s) {
    // Each supported end loses max(0, a/2 − D/2), where a is the support's size along the span and
    // D the section depth at its face. With a 600 mm support and a 400 mm section, 300 − 200 = 100
    // mm comes off; with both ends alike a span of 8000 mm becomes 7800 mm. A section deeper than
    // the support is wide takes nothing off.
    InSpansDataSet* spans = Spans();
    auto* columns = dynamic_cast<InColumnsDataSet*>(GetDataSet(2, 0));
    if (!spans) return 0.0;
    const double L = spans->spanLength.Get(s);
    double left = 0.0, right = 0.0;
    // The depth of the section at x: the two concrete levels of strip 1
    // within 50 mm of the frame line.
    auto depthAt = [&](float x) -> double {
        if (!model) return 0.0;
        short point = 0;
        float top = 0.0f, bottom = 0.0f;
        model->GetConcreteTopBottomBothSidesInBand(1, &point, x, -50.0f, 50.0f, &top, &bottom, -1, -1);
        return std::fabs(static_cast<double>(bottom) - top);
    };
    // A support without a length is taken by its diameter. A result of 0 means no width to deduct,
    // and that end of the span stays as it is.
    auto supportDepth = [&](int support) -> double {
        if (!columns) return 0.0;
        const double length = columns->columnLength.Get(support, 1);
        return length > 0.0 ? length : columns->columnDiameter.Get(support, 1);
    };
    // Span s lies between supports s and s + 1. Span 0 has no support at its left and span
    // numOfSpans + 1 none at its right, so those free ends are skipped. The depth is read half a
    // support width inside the span, at the support's face.
    if (s > 0) {
        const double a = supportDepth(s);
        if (a > 0.0) left = std::max(0.0, a / 2.0 - depthAt(static_cast<float>(spans->spanPosition.Get(s, 1) + a / 2.0)) / 2.0);
    }
    if (s < spans->numOfSpans + 1) {
        const double a = supportDepth(s + 1);
        if (a > 0.0)
            right = std::max(0.0, a / 2.0 - depthAt(static_cast<float>(spans->spanPosition.Get(s, 2) - a / 2.0)) / 2.0);
    }
    // Wide supports on a short span could deduct more than the span itself; the result then stops
    // at 0 and the ratios built on it become 0 too.
    return std::max(0.0, L - (left + right));
}

// ------------------------------------------------------------ support zones

double OutDeflect::SupportZoneFactor(short I, short j, double Is) const {
    // Gives the number by which ApplySupportZoneFactors multiplies the curvature at the design
    // point to get the curvature inside the support. 1 leaves it unchanged, and that is also the
    // answer when data sets are absent, the support number is outside 1 to numOfSpans + 1, or
    // there is no column.
    auto* self = const_cast<OutDeflect*>(this);
    auto* spans = dynamic_cast<InSpansDataSet*>(self->GetDataSet(1, 0));
    auto* columns = dynamic_cast<InColumnsDataSet*>(self->GetDataSet(2, 0));
    auto* general = dynamic_cast<InGeneralDataSet*>(self->GetDataSet(0, 0));
    if (!spans || !columns || I <= 0 || I > spans->numOfSpans + 1) return 1.0;
    auto depth = [&](int k) {
        const double length = columns->columnLength.Get(I, k);
        return length > 0.0 ? length : static_cast<double>(columns->columnDiameter.Get(I, k));
    };
    // The width across the frame of column part k. A part with no width is taken by its depth,
    // which in turn may be its diameter, so a round column still has a width.
    auto across = [&](int k) {
        const double w = columns->columnWidth.Get(I, k);
        if (w != 0.0) return w;
        return depth(k) > 0.0 ? depth(k) : 0.0;
    };
    const double cA = across(1), cB = across(2), cap = columns->capitalDepth.Get(I);
    const bool bothSides = !general || general->panelType == 0;
    // The effective width c2 is the column's own or, if greater, the second part's width widened
    // by the capital, on both sides or on one. With cB = 450 and a capital of 200 it is 850 with
    // both sides and 650 with one.
    double c2 = cA;
    if (bothSides && cA < 2.0 * cap + cB) c2 = 2.0 * cap + cB;
    if (!bothSides && cA < cap + cB) c2 = cap + cB;
    if (depth(1) == 0.0 && depth(2) == 0.0) return 1.0;  // no column
    const double L2 = columns->transverseSpacing.Get(I);
    // A support nearly as wide as the transverse spacing leaves almost no curvature in its zone,
    // in whichever strip. The test also stands before the divisions by L2: with a spacing of 0 and
    // a width of 0 or more, the method returns here.
    if (c2 >= 0.98 * L2) return static_cast<double>(0.001f);
    // From here on the reduction belongs to strip 1; the other strips keep their curvature unless
    // the support met the width test above.
    if (j != 1) return 1.0;
    // With c2 = 850 and L2 = 5000 the factor is (1 − 0.17) squared, about 0.69.
    double f = (1.0 - c2 / L2) * (1.0 - c2 / L2);
    if (general && general->memberType == 1) {
        // The beam system: the section's second moment over that of half the
        // column section, with the column height as its depth h (as the
        // support-zone rule takes it).
        double b = 0.0, h = 0.0;
        // The second part with the height below is preferred, and the first part with the height
        // above is the fallback. If neither pair is complete, b and h stay 0 and the ratio becomes
        // 1, which means no reduction. The minimum below keeps a stiff section from raising the
        // curvature.
        if (cB != 0.0 && columns->columnHeightBelow.Get(I) != 0.0f) {
            b = cB;
            h = columns->columnHeightBelow.Get(I);
        } else if (cA != 0.0 && columns->columnHeightAbove.Get(I) != 0.0f) {
            b = cA;
            h = columns->columnHeightAbove.Get(I);
        }
        const double r = b != 0.0 && h != 0.0 ? Is / (0.5 * b * h * h * h / 12.0) : 1.0;
        f = std::min(1.0, r);
    }
    return f;
}

void OutDeflect::ApplySupportZoneFactors(short s) {
    // The points between a span's end and its design point all get the factored curvature of that
    // design point, so the diagram is flat across the support zone. The values at the design
    // points are read from curvatureCopy, so the copy must be filled for all points before this is
    // called. CalculateDeflections calls it once for each span, cantilevers included.
    InSpansDataSet* spans = Spans();
    OutXLocation* xloc = Points();
    if (!spans || !xloc) return;
    const int strips = Strips();
    for (short j = 1; j <= strips; ++j)
        for (int end = 0; end < 2; ++end) {
            const short I = static_cast<short>(end == 0 ? s : s + 1);
            const int p = xloc->spanPoints.Get(s, end == 0 ? spanpoints::kFirstDesignPoint : spanpoints::kLastDesignPoint);
            // An end without a design point has no support zone to fill and keeps its curvatures.
            if (p <= 0) continue;
            const int n = static_cast<int>(xloc->points.Get(p, j));
            const double Is = xloc->sectionProperties.Get(j, n, 3);
            const double f = SupportZoneFactor(I, j, Is);
            // The zone runs from the span's first point up to p − 1 at the left end, and from p +
            // 1 to the span's last point at the right. Point p itself is left out, so its value
            // can be read again for the next m and pattern.
            const int from = end == 0 ? xloc->spanPoints.Get(s, spanpoints::kFirstPoint) : p + 1;
            const int to = end == 0 ? p - 1 : xloc->spanPoints.Get(s, spanpoints::kLastPoint);
            for (int k = 0; k < patternCount; ++k)
                for (int m = 0; m <= 5; ++m) {
                    const double c = curvatureCopy.Get(k, j - 1, p, m);
                    // Point numbers start at 1; the lower bound keeps a first point of 0 from
                    // reaching the unused element 0.
                    for (int q = std::max(1, from); q <= to; ++q) curvatureCopy.At(k, j - 1, q, m) = f * c;
                }
        }
}

// ------------------------------------------------------------ segments

void OutDeflect::DecomposeSegment(int i, double x1, double x2, double m1, double m2, double u1, double u2,
                                  std::vector<SplitRow>& split) {
    // Distances are measured from a right-hand end, so x1, the left point's, is the larger one and
    // dx is the segment's length. m1 and m2 are the curvatures at its two ends, u1 and u2 the
    // moments there. What is stored is an area and its centroid's distance from that same end.
    const double dx = x1 - x2;
    if (dx >= 5.0 && Sign(m1) == Sign(m2)) {
        // One trapezoid. For curvatures of 1 and 3 over dx = 300 with x2 = 0 the area is 4 × 0.5 ×
        // 300 = 600 and the centroid (2 + 3) × 300 / 3 / 4 = 125, nearer the larger end. Equal
        // signs give a zero sum when both curvatures are 0, so the centroid is then put at 0 and
        // the division avoided.
        const double t = m1 + m2;
        segmentMoments.At(i, 2) = t != 0.0 ? ((2.0 * m1 + m2) * dx / 3.0) / t + x2 : 0.0;
        segmentMoments.At(i, 1) = t * 0.5 * dx;
        return;
    }
    // The place where the diagram changes sign is taken from the moments, not from the curvatures.
    // With u1 = 30, u2 = −10 and dx = 400, r is 0.75: the left triangle is 300 long with its
    // centroid 100 from the left point, the right one 100 long with its centroid 33.3 from the
    // right point. Short segments, and those without moment at both ends, are divided in the
    // middle.
    const double r = (dx <= 4.0 || std::fabs(u1) + std::fabs(u2) == 0.0) ? 0.5 : std::fabs(u1) / (std::fabs(u1) + std::fabs(u2));
    const double a = r * dx;
    segmentMoments.At(i, 2) = x1 - a / 3.0;
    segmentMoments.At(i, 1) = dx != 0.0 ? a * m1 * 0.5 : 0.0;
    // segmentMoments has one area for each point, so the second triangle goes to the list with its
    // segment's number, by which the integrations decide whether it lies before or after a point.
    // Two points at one place (dx = 0) give two zero areas.
    split.push_back(SplitRow{i, dx != 0.0 ? (dx - a) * m2 * 0.5 : 0.0, (dx - a) / 3.0 + x2});
}

bool OutDeflect::PlaceIntegratedSegment(int i, double x1, double x2, std::vector<SplitRow>& split) {
    // Returns false, with nothing written, when the design holds no integral for the segment;
    // PlaceSegment then falls back on the points' values. The transfer stage (component 5) has no
    // integrals here. Point i + 1 must be in the table as well, because half of the segment's data
    // is stored there. The run has to set the integrated pattern, strip and component before this
    // is reached.
    const MultiDimArray<double>* q = segmentIntegrals_;
    const int m = integratedComponent_, j = integratedStrip_ - 1;
    if (!q || !q->allocated || q->GetNumDims() != 5 || m < 1 || m > 4 || m >= q->GetExtent(3) || j < 0 ||
        j >= q->GetExtent(1) || i < 1 || i + 1 >= q->GetExtent(2) || q->GetExtent(4) < 6)
        return false;
    // An array with fewer patterns than the run serves the others with its pattern 0, as the
    // curvatures and the multipliers do.
    const int k = q->GetExtent(0) > integratedPattern_ ? integratedPattern_ : 0;
    // The two points' values read in place (every index is inside the
    // table but a pattern below 0, whose values are the table's default).
    double at[6], next[6];
    if (k >= 0) {
        const double* row = q->data + (static_cast<ptrdiff_t>(k) * q->strides[0] + static_cast<ptrdiff_t>(j) * q->strides[1] +
                                       static_cast<ptrdiff_t>(i) * q->strides[2] + static_cast<ptrdiff_t>(m) * q->strides[3]);
        for (int v = 0; v < 6; ++v) {
            at[v] = row[static_cast<ptrdiff_t>(v) * q->strides[4]];
            next[v] = row[q->strides[2] + static_cast<ptrdiff_t>(v) * q->strides[4]];
        }
    } else {
        for (int v = 0; v < 6; ++v) {
            at[v] = q->Get(k, j, i, m, v);
            next[v] = q->Get(k, j, i + 1, m, v);
        }
    }
    // Both halves must be marked as set: the part next to point i at that point, and the part next
    // to i + 1 at the following one. With one half alone the whole segment goes back to the
    // straight line.
    if (at[4] == 0.0 || next[5] == 0.0) return false;
    // Both first moments are taken about point i, so the parts add without moving an axis.
    const double area = at[0] + next[2];
    const double first = at[1] + next[3];
    if (!std::isfinite(area) || !std::isfinite(first)) return false;
    const double h = x1 - x2;
    // Parts a1 at h / 3 and a2 at 2 h / 3 from point i: a1 + a2 = area,
    // (a1 + 2 a2) h / 3 = first.
    const double a2 = h > 0.0 ? 3.0 * first / h - area : 0.0, a1 = area - a2;
    segmentMoments.At(i, 1) = a1;
    segmentMoments.At(i, 2) = x1 - h / 3.0;
    split.push_back(SplitRow{i, a2, x2 + h / 3.0});
    return true;
}

void OutDeflect::PlaceSegment(int i, const std::vector<double>& c, std::vector<SplitRow>& split) {
    // Used for the interior spans, whose distances run from the last support of the frame. The
    // cantilevers measure from their own span's end and go through CantileverFirstPass, which
    // calls DecomposeSegment directly and so does not use the design's integrals.
    if (PlaceIntegratedSegment(i, locationDistance[i], locationDistance[i + 1], split)) return;
    DecomposeSegment(i, locationDistance[i], locationDistance[i + 1], c[i], c[i + 1], pointMoment[i], pointMoment[i + 1],
                     split);
}

void OutDeflect::FillSpanDistances(short span) {
    // Sets pointDistance for the points of this span and leaves the rest as they were.
    // CalcDeflectedShape calls it before it integrates a cantilever, since both cantilever methods
    // and their first pass read these distances.
    InSpansDataSet* spans = Spans();
    OutXLocation* xloc = Points();
    if (!spans || !xloc) return;
    const double rightEnd = spans->spanPosition.Get(span, 2);
    for (int p = xloc->spanPoints.Get(span, spanpoints::kFirstPoint);
         p >= 1 && p <= xloc->spanPoints.Get(span, spanpoints::kLastPoint) && p < static_cast<int>(pointDistance.size());
         ++p)
        pointDistance[p] = rightEnd - xloc->points.Get(p, 0);
}

void OutDeflect::CantileverFirstPass(const std::vector<double>& c, short span, std::vector<SplitRow>& split) {
    // Places the cantilever's segments for both integrations. The first segment starts at the full
    // span length and the last one ends at 0, so the pieces cover the whole cantilever even if its
    // outermost points lie short of the ends.
    InSpansDataSet* spans = Spans();
    OutXLocation* xloc = Points();
    const int first = xloc->spanPoints.Get(span, spanpoints::kFirstPoint);
    const int last = xloc->spanPoints.Get(span, spanpoints::kLastPoint);
    split.clear();
    for (int i = first; i >= 1 && i <= last; ++i) {
        const double xi = i == first ? spans->spanLength.Get(span) : pointDistance[i];
        const double ui = pointMoment[i];
        // Past the last point the curvature and moment are held constant up to the end. A last
        // point that already lies at the end gives a segment of zero length and zero area.
        const double xn = i == last ? 0.0 : pointDistance[i + 1];
        const double un = i == last ? ui : pointMoment[i + 1];
        const double cn = i < last ? c[i + 1] : c[i];
        DecomposeSegment(i, xi, xn, c[i], cn, ui, un, split);
    }
}

void OutDeflect::IntegrateLeftCantilever(const std::vector<double>& c, short span, short strip, short k,
                                         short pattern) {
    // The cantilever is fixed at its right end, so the deflection at p is the moment about p of
    // the curvature areas between p and the support. A uniform curvature of 1e-6 per mm over 2000
    // mm has an area of 0.002 at an arm of 1000, which lifts the tip by 2 mm. The row is
    // overwritten, not added to; the caller adds the support's rotation afterwards.
    OutXLocation* xloc = Points();
    std::vector<SplitRow> split;
    CantileverFirstPass(c, span, split);
    const int first = xloc->spanPoints.Get(span, spanpoints::kFirstPoint);
    const int last = xloc->spanPoints.Get(span, spanpoints::kLastPoint);
    for (int p = first; p >= 1 && p <= last; ++p) {
        const double xp = pointDistance[p];
        double sum = 0.0;
        for (int i = p; i <= last; ++i) sum += (xp - segmentMoments.Get(i, 2)) * segmentMoments.Get(i, 1);
        for (const SplitRow& r : split)
            if (r.segment >= p) sum += (xp - r.centroid) * r.area;
        deflection.At(pattern, strip - 1, kComponentSlot + k, p) = sum;
    }
}

void OutDeflect::IntegrateRightCantilever(const std::vector<double>& c, short span, short strip, short k,
                                          double rotation, short pattern) {
    // The mirror image of the left cantilever: fixed at its left end, it sums the areas from its
    // first point up to p − 1. The rotation at support N is taken in here, while the left one's is
    // added by the caller.
    InSpansDataSet* spans = Spans();
    OutXLocation* xloc = Points();
    std::vector<SplitRow> split;
    CantileverFirstPass(c, span, split);
    const int first = xloc->spanPoints.Get(span, spanpoints::kFirstPoint);
    const int last = xloc->spanPoints.Get(span, spanpoints::kLastPoint);
    const double a = spans->spanLength.Get(spans->numOfSpans + 1);
    for (int p = first; p >= 1 && p <= last; ++p) {
        const double xp = pointDistance[p];
        double sum = 0.0;
        for (int i = first; i <= p - 1; ++i) sum += (segmentMoments.Get(i, 2) - xp) * segmentMoments.Get(i, 1);
        for (const SplitRow& r : split)
            if (r.segment <= p - 1) sum += (r.centroid - xp) * r.area;
        // a − xp is the distance from the support. A rotation of 0.002 at 1500 mm from it takes 3
        // mm off the point's deflection; at the support itself the term is 0.
        deflection.At(pattern, strip - 1, kComponentSlot + k, p) = sum - (a - xp) * rotation;
    }
}

// ------------------------------------------------------------ end rotations

void OutDeflect::CalcEndRotations(const std::vector<double>& c, short strip, short component, short pattern) {
    // Treats the interior as one member supported at its two ends. F is the moment of the
    // curvature area about the last support and A the area itself. A uniform 1e-6 per mm over 8000
    // mm gives A = 0.008 and F = 32, so the rotations are 32 / 8000 = 0.004 and 0.004 − 0.008 =
    // −0.004. CalcDeflectedShape reads both, so this must run first for the same strip, component
    // and pattern.
    InSpansDataSet* spans = Spans();
    OutXLocation* xloc = Points();
    if (!spans || !xloc) return;
    segmentMoments.FillDefault();
    std::vector<SplitRow> split;
    double F = 0.0, A = 0.0;
    PlacedSegments& kept = placed_;
    // The placements count as made once all the spans are through; until then an earlier
    // component's must not be taken for this one's.
    kept.made = false;
    if (kept.kept) {
        kept.rows.assign(2 * static_cast<size_t>(std::max(segmentMoments.GetExtent(0), 0)), 0.0);
        kept.split.clear();
    }
    for (int s = 1; s <= spans->numOfSpans; ++s) {
        split.clear();
        const int first = xloc->spanPoints.Get(s, spanpoints::kFirstPoint);
        const int last = xloc->spanPoints.Get(s, spanpoints::kLastPoint);
        // A span's last point opens no segment, so the loop stops one short of it.
        for (int i = first; i >= 1 && i < last; ++i) {
            PlaceSegment(i, c, split);
            const double area = segmentMoments.Get(i, 1), centroid = segmentMoments.Get(i, 2);
            F += centroid * area;
            A += area;
            if (kept.kept && 2 * static_cast<size_t>(i) + 1 < kept.rows.size()) {
                kept.rows[2 * static_cast<size_t>(i)] = area;
                kept.rows[2 * static_cast<size_t>(i) + 1] = centroid;
            }
        }
        for (const SplitRow& r : split) {
            F += r.area * r.centroid;
            A += r.area;
        }
        // Appended span by span, so the list keeps the order of the segments. The running sums in
        // CalcDeflectedShape depend on that order.
        if (kept.kept) kept.split.insert(kept.split.end(), split.begin(), split.end());
    }
    if (kept.kept) {
        kept.made = true;
        kept.strip = strip;
        kept.component = component;
        kept.pattern = pattern;
    }
    const double Lint = spans->spanPosition.Get(spans->numOfSpans, 2) - spans->spanPosition.Get(1, 1);
    const int slot = kComponentSlot + component;
    // Written as a negation so that a length that is not a number is caught together with zero and
    // negative ones; both rotations are then 0.
    if (!(Lint > 0.0)) {
        leftEndRotation.At(pattern, strip - 1, slot) = rightEndRotation.At(pattern, strip - 1, slot) = 0.0;
        return;
    }
    leftEndRotation.At(pattern, strip - 1, slot) = F / Lint;
    rightEndRotation.At(pattern, strip - 1, slot) = F / Lint - A;
}

// ------------------------------------------------------------ deflected shape

namespace deflectcalc {

#if defined(__x86_64__) && defined(__GNUC__)
// AddScaledShape eight points at a time, each lane's product and sum
// rounded as the point's own.
__attribute__((target("avx512f") DRUX_NO_FP_CONTRACT)) void AddScaledShapeWide(double* row, const double* shape,
                                                                                double scale, double c, int pts) {
    // Loads and stores are the unaligned kind because the rows start at element 1. With 20 points
    // the vector loop takes 1 to 8 and 9 to 16, and the scalar loop takes 17 to 20. The two
    // products are formed in the scalar loop's order and added separately; another order could
    // change the last digits between machines.
    const __m512d S = _mm512_set1_pd(scale), C = _mm512_set1_pd(c);
    int j = 1;
    for (; j + 7 <= pts; j += 8)
        _mm512_storeu_pd(row + j, _mm512_add_pd(_mm512_loadu_pd(row + j),
                                                _mm512_mul_pd(_mm512_mul_pd(_mm512_loadu_pd(shape + j), S), C)));
    for (; j <= pts; ++j) row[j] += shape[j] * scale * c;
}
#endif

// row[j] += shape[j] x scale x c at points 1..pts, in that order of the
// products.
void AddScaledShape(double* row, const double* shape, double scale, double c, int pts) {
#if defined(__x86_64__) && defined(__GNUC__)
    // The wide version is compiled in whatever the build's own target is, so the processor is
    // asked at run time before it is called; without the instructions it would stop the program.
    const bool wide = vectorlanes::Has(vectorlanes::Width::Avx512);
    if (wide) {
        AddScaledShapeWide(row, shape, scale, c, pts);
        return;
    }
#endif
    for (int j = 1; j <= pts; ++j) row[j] += shape[j] * scale * c;
}

}  // namespace deflectcalc

double* OutDeflect::PointRow(short pattern, short strip, int slot, int pts) {
    // The callers step through the row with a plain index, hence the demand that neighbouring
    // points lie side by side. On null they go point by point through At or Get. The pointer is
    // good until `deflection` is next resized or replaced.
    const MultiDimArray<double>& d = deflection;
    if (!d.allocated || d.GetNumDims() != 4 || pattern < 0 || pattern >= d.GetExtent(0) || strip < 1 ||
        strip - 1 >= d.GetExtent(1) || slot < 0 || slot >= d.GetExtent(2) || pts < 0 || pts >= d.GetExtent(3) ||
        d.strides[3] != 1)
        return nullptr;
    return &deflection.At(pattern, strip - 1, slot, 0);
}

void OutDeflect::CalcDeflectedShape(const std::vector<double>& c, short strip, short component, short pattern) {
    InSpansDataSet* spans = Spans();
    OutXLocation* xloc = Points();
    OutFrame* frame = Frame();
    if (!spans || !xloc || !frame) return;
    // Builds the component's row in steps that rely on their order: cantilevers and segments, free
    // shape of the interior, residuals at the supports, correction by the support shapes, and last
    // the line between the end supports. The rotations from CalcEndRotations must already be in
    // place, and the tables must have the sizes CalculateDeflections gives them.
    const int n = spans->numOfSpans, N = n + 1;
    const int slot = kComponentSlot + component;
    const int pts = xloc->pointCount;
    segmentMoments.FillDefault();
    std::vector<SplitRow> split;  // grows as needed: no second triangle is lost
    const bool reusePlaced = placed_.kept && placed_.made && placed_.strip == strip && placed_.component == component &&
                             placed_.pattern == pattern &&
                             placed_.rows.size() >= 2 * static_cast<size_t>(std::max(segmentMoments.GetExtent(0), 0));
    // The placements serve one call. A further call for the same component places the segments
    // again unless CalcEndRotations has run in between.
    placed_.made = false;
    const double theta1 = leftEndRotation.Get(pattern, strip - 1, slot);
    // With a leftCantilever of 1 the loop starts at span 0, without one at span 1; the right end
    // works the same way.
    for (short s = static_cast<short>(1 - spans->leftCantilever); s <= n + spans->rightCantilever; ++s) {
        if (s == 0 || s == n + 1) {
            FillSpanDistances(s);
            if (s == 0) {
                IntegrateLeftCantilever(c, s, strip, component, pattern);
                // The rigid rotation of support 1 carried out to the tip.
                for (int i = xloc->spanPoints.Get(0, spanpoints::kFirstPoint);
                     i >= 1 && i <= xloc->spanPoints.Get(0, spanpoints::kLastPoint); ++i)
                    deflection.At(pattern, strip - 1, slot, i) += pointDistance[i] * theta1;
            } else {
                IntegrateRightCantilever(c, s, strip, component, rightEndRotation.Get(pattern, strip - 1, slot), pattern);
            }
            continue;
        }
        const int first = xloc->spanPoints.Get(s, spanpoints::kFirstPoint);
        const int last = xloc->spanPoints.Get(s, spanpoints::kLastPoint);
        if (reusePlaced) {
            // The end rotations placed the same segments: their values
            // stand, the spans' second triangles follow in span order.
            for (int i = first; i >= 1 && i < last; ++i) {
                segmentMoments.At(i, 1) = placed_.rows[2 * static_cast<size_t>(i)];
                segmentMoments.At(i, 2) = placed_.rows[2 * static_cast<size_t>(i) + 1];
            }
            continue;
        }
        for (int i = first; i >= 1 && i < last; ++i) PlaceSegment(i, c, split);
    }
    // This list holds the interior's second triangles alone; the cantilever methods keep theirs in
    // lists of their own.
    if (reusePlaced) split.insert(split.end(), placed_.split.begin(), placed_.split.end());
    // The free shape of the interior: d = −(L − x) θ1 − Σ (x − c) A over the
    // segments before the point (running sums: Σ A and Σ c A).
    const double L = spans->spanPosition.Get(n, 2) - spans->spanPosition.Get(1, 1);
    const int firstPoint = xloc->spanPoints.Get(1, spanpoints::kFirstPoint);
    const int lastPoint = xloc->spanPoints.Get(n, spanpoints::kLastPoint);
    {
        // For a uniform 1e-6 per mm over L = 8000, midspan has x = 4000, sumA = 0.004 and sumCA =
        // 0.004 × 6000 = 24. The deflection is −(4000 × 0.004) − (16 − 24) = −8 mm, a sag, which
        // agrees with curvature × L² / 8.
        double sumA = 0.0, sumCA = 0.0;
        size_t k = 0;
        int lastSegment = firstPoint - 1;
        for (int i = firstPoint; i >= 1 && i <= lastPoint; ++i) {
            for (int j = std::max(lastSegment + 1, firstPoint); j <= i - 1; ++j) {
                sumA += segmentMoments.Get(j, 1);
                sumCA += segmentMoments.Get(j, 2) * segmentMoments.Get(j, 1);
            }
            lastSegment = std::max(lastSegment, i - 1);
            // k moves forward only, so a triangle out of segment order would be added late or hold
            // up those behind it. In return the pass is a single sweep over points and triangles.
            while (k < split.size() && split[k].segment < i) {
                sumA += split[k].area;
                sumCA += split[k].centroid * split[k].area;
                ++k;
            }
            const double x = locationDistance[i];
            deflection.At(pattern, strip - 1, slot, i) = -((L - x) * theta1) - (x * sumA - sumCA);
        }
    }
    // The support displacements of the component's combination (mm).
    const int column = CombinationSlot(component);
    auto displacement = [&](int q) {
        // The factor 1000 turns the analysis' value into the millimetres of the deflection table.
        // The transfer stage has its own envelope and counts as no displacement when the frame has
        // no such stage.
        if (component == 5) return transferStage ? 1000.0 * frame->transferSupportEnvelope.Get(q, 0).shortening : 0.0;
        const int mode = frame->deflectionSupportEnvelope.GetExtent(0) > pattern ? pattern : 0;
        return 1000.0 * frame->deflectionSupportEnvelope.Get(mode, q, column).shortening;
    };
    for (int q = 1; q <= N; ++q) supportWorkA.At(pattern, strip - 1, q, slot) = displacement(q);
    const double d1 = supportWorkA.Get(pattern, strip - 1, 1, slot), dN = supportWorkA.Get(pattern, strip - 1, N, slot);
    // Straight line through the displacements of the two end supports, carried on past them over
    // the cantilevers. With d1 = −1, dN = −3 and L = 8000, a point 2000 mm from support 1 gets
    // −1.5.
    auto lineAt = [&](double x) { return n == 0 || !(L > 0.0) ? d1 : (x - spans->spanPosition.Get(1, 1)) * (dN - d1) / L + d1; };
    // Support q is represented by the first point of span q. The last support has no such span
    // unless there is a right cantilever, so the last point of the span before it stands in.
    auto locOf = [&](int q) {
        return q > n + spans->rightCantilever ? xloc->spanPoints.Get(q - 1, spanpoints::kLastPoint)
                                              : xloc->spanPoints.Get(q, spanpoints::kFirstPoint);
    };
    // The residual is what the correction still has to supply at a support. For a displacement of
    // −2, a line value of −1.5 and a free shape of −8 it is (−2 + 1.5) + 8 = 7.5; adding it and
    // the line to the free shape later gives −8 + 7.5 − 1.5 = −2, the displacement again.
    for (int q = 1; q <= N; ++q) {
        supportWorkB.At(pattern, strip - 1, q, slot) = lineAt(spans->spanPosition.Get(q, 1));
        supportWorkC.At(pattern, strip - 1, q, slot) = (supportWorkA.Get(pattern, strip - 1, q, slot) -
                                                        supportWorkB.Get(pattern, strip - 1, q, slot)) -
                                                       deflection.Get(pattern, strip - 1, slot, locOf(q));
    }
    // The interior supports: a shape per interior support, scaled so that
    // the deflection passes through every support. The shape of support
    // k + 1 is the frame analysis' unit support case k where that case moves
    // the frame at all; at a support the analysis holds rigid (a knife edge,
    // a column with its shortening restrained) the unit case has no
    // displacement, and the shape is that of a unit load at the support on
    // the interior taken as one member from support 1 to support N (EI
    // constant, lengths in m), the cantilevers following its end slopes.
    // Each shape is taken to a largest value of 1 before the solve, which
    // uses partial pivoting; a set of shapes that still gives no
    // flexibility (the largest pivot below 1e-12 of the largest entry)
    // leaves the shape uncorrected, and the run says so once.
    const int m = N - 2;
    const double x1 = spans->spanPosition.Get(1, 1);
    auto closedForm = [&](int j, int k) -> double {
        if (!(L > 0.0)) return 0.0;
        // The deflection of a simply supported beam under a unit load at distance a, with EI left
        // out. With Lm = 8 and a = 4 the value under the load is 4 × 4 × (64 − 16 − 16) / 48 =
        // 10.67, which is L³ / 48. Outside the supports the shape goes on straight with the slope
        // it has there.
        const double Lm = L / 1000.0, a = (spans->spanPosition.Get(k + 1, 1) - x1) / 1000.0, b = Lm - a;
        const double x = (xloc->points.Get(j, 0) - x1) / 1000.0;
        if (x < 0.0) return x * b * (Lm * Lm - b * b) / (6.0 * Lm);
        if (x > Lm) return -(x - Lm) * a * (Lm * Lm - a * a) / (6.0 * Lm);
        if (x <= a) return b * x * (Lm * Lm - b * b - x * x) / (6.0 * Lm);
        const double u = Lm - x;
        return a * u * (Lm * Lm - a * a - u * u) / (6.0 * Lm);
    };
    // The strip's shapes, kept for the run's other patterns and components
    // once worked out.
    SupportShapes fresh;
    // The vector is grown before a reference into it is taken, because growing could move its
    // elements. Outside a run the local `fresh` is used and dropped with the call.
    if (keepsSupportShapes && supportShapes.size() < static_cast<size_t>(std::max<int>(strip, 0)))
        supportShapes.resize(static_cast<size_t>(std::max<int>(strip, 0)));
    SupportShapes& shapes = keepsSupportShapes && strip >= 1 ? supportShapes[static_cast<size_t>(strip - 1)] : fresh;
    const bool made = shapes.made;
    if (!made) {
        // One element more than there are interior supports, so that shapes are addressed by k = 1
        // to m; element 0 is unused.
        shapes.fromFrame.assign(static_cast<size_t>(std::max(m, 0)) + 1, 0);
        shapes.shapeScale.assign(static_cast<size_t>(std::max(m, 0)) + 1, 1.0);
        shapes.shapeAtFirst.assign(static_cast<size_t>(std::max(m, 0)) + 1, 0.0);
        shapes.shapeAtLast.assign(static_cast<size_t>(std::max(m, 0)) + 1, 0.0);
    }
    std::vector<char>& fromFrame = shapes.fromFrame;
    std::vector<double>& shapeScale = shapes.shapeScale;
    std::vector<double>& shapeAtFirst = shapes.shapeAtFirst;
    std::vector<double>& shapeAtLast = shapes.shapeAtLast;
    auto rawShape = [&](int j, int k) -> double {
        return fromFrame[k] ? static_cast<double>(std::as_const(frame->supportCasePointActions).At(strip - 1, j, k).value3) : closedForm(j, k);
    };
    // A shape less its chord between the end supports: the correction then
    // keeps the end supports where their displacements put them (a unit
    // case of the analysis moves the end columns too).
    auto chordFree = [&](int j, int k) -> double {
        const double chord = n == 0 || !(L > 0.0) ? shapeAtFirst[k]
                                                   : (xloc->points.Get(j, 0) - x1) * (shapeAtLast[k] - shapeAtFirst[k]) / L + shapeAtFirst[k];
        return rawShape(j, k) - chord;
    };
    // The points' distances from support 1 as the chords take them, for
    // the largest value of every shape: chordFree's terms, the shape's own
    // read once for all points.
    std::vector<double> fromFirst, fromFirstInM;  // closedForm's x
    if (!made) {
        fromFirst.assign(static_cast<size_t>(std::max(pts, 0)) + 1, 0.0);
        fromFirstInM.assign(fromFirst.size(), 0.0);
        for (int j = 1; j <= pts; ++j) {
            fromFirst[j] = xloc->points.Get(j, 0) - x1;
            fromFirstInM[j] = fromFirst[j] / 1000.0;
        }
    }
    const MultiDimArray<PointActions>& unitCases = std::as_const(frame->supportCasePointActions);
    // Unit case k at the points 1 to pts, read in place where the array
    // holds all of them (row j at j strides from row 0); else through At.
    const bool inPlace = unitCases.allocated && unitCases.GetNumDims() == 3 && strip >= 1 &&
                         strip - 1 < unitCases.GetExtent(0) && pts < unitCases.GetExtent(1) && m < unitCases.GetExtent(2);
    const int pointStride = inPlace ? unitCases.strides[1] : 0;
    auto unitCase = [&](int j, int k) -> float { return unitCases.At(strip - 1, j, k).value3; };
    const bool straight = n == 0 || !(L > 0.0);
    // Whether each unit case moves the frame at all, read point by point
    // across the cases where the array holds them (a point's cases lie side
    // by side).
    if (!made && inPlace && m >= 1) {
        // Walks point by point and stops as soon as every case has shown a nonzero value. A case
        // left unmarked gets the closed-form shape instead.
        const PointActions* first = &unitCases.At(strip - 1, 0, 0);
        const ptrdiff_t caseStride = unitCases.strides[2];
        int open = m;  // the cases not yet seen to move it
        for (int j = 1; j <= pts && open > 0; ++j) {
            const PointActions* row = first + static_cast<ptrdiff_t>(j) * pointStride;
            for (int k = 1; k <= m; ++k)
                if (!fromFrame[k] && row[k * caseStride].value3 != 0.0f) fromFrame[k] = 1, --open;
        }
    }
    for (int k = 1; k <= m && !made; ++k) {
        const PointActions* column = inPlace ? &unitCases.At(strip - 1, 0, k) : nullptr;
        // The flag must be settled before the end values below are read, because rawShape uses it
        // to choose between the analysis and the closed form.
        if (!column) {
            for (int j = 1; j <= pts && !fromFrame[k]; ++j) fromFrame[k] = unitCase(j, k) != 0.0f;
        }
        shapeAtFirst[k] = rawShape(locOf(1), k);
        shapeAtLast[k] = rawShape(locOf(N), k);
        double largest = 0.0;
        // The three branches find the largest value of the same quantity, chordFree at a point;
        // the first two write its terms out to avoid repeated lookups. A change to closedForm or
        // chordFree has to be made here too, or the scale no longer fits the shape.
        if (fromFrame[k] && !straight) {
            const double first = shapeAtFirst[k], rise = shapeAtLast[k] - shapeAtFirst[k];
            for (int j = 1; j <= pts; ++j) {
                const double chord = fromFirst[j] * rise / L + first;
                const float value = column ? column[static_cast<ptrdiff_t>(j) * pointStride].value3 : unitCase(j, k);
                largest = std::max(largest, std::fabs(static_cast<double>(value) - chord));
            }
        } else if (!straight) {
            // closedForm's terms of the support, worked out once.
            const double Lm = L / 1000.0, a = (spans->spanPosition.Get(k + 1, 1) - x1) / 1000.0, b = Lm - a;
            const double bTerm = Lm * Lm - b * b, aTerm = Lm * Lm - a * a, sixL = 6.0 * Lm;
            const double first = shapeAtFirst[k], rise = shapeAtLast[k] - shapeAtFirst[k];
            for (int j = 1; j <= pts; ++j) {
                const double x = fromFirstInM[j];
                double shape = 0.0;
                if (x < 0.0) {
                    shape = x * b * bTerm / sixL;
                } else if (x > Lm) {
                    shape = -(x - Lm) * a * aTerm / sixL;
                } else if (x <= a) {
                    shape = b * x * (bTerm - x * x) / sixL;
                } else {
                    const double u = Lm - x;
                    shape = a * u * (aTerm - u * u) / sixL;
                }
                const double chord = fromFirst[j] * rise / L + first;
                largest = std::max(largest, std::fabs(shape - chord));
            }
        } else {
            for (int j = 1; j <= pts; ++j) largest = std::max(largest, std::fabs(chordFree(j, k)));
        }
        // A shape whose largest value is 10.67 gets a scale of 0.09375 and then peaks at 1, so
        // that shapes of very different size can be compared in the pivot test. One that is zero
        // or not finite keeps a scale of 1.
        shapeScale[k] = largest > 0.0 && std::isfinite(largest) ? 1.0 / largest : 1.0;
    }
    // A shape less its chord at every point, for the correction below:
    // worked out the first time the correction takes the shape.
    const size_t row = static_cast<size_t>(std::max(pts, 0)) + 1;
    if (!made) {
        shapes.chordFree.assign(static_cast<size_t>(std::max(m, 0)) * row, 0.0);
        shapes.chordFreeMade.assign(static_cast<size_t>(std::max(m, 0)), 0);
        shapes.made = true;
    }
    auto shapeOf = [&](int k) -> const double* {
        double* shape = shapes.chordFree.data() + static_cast<size_t>(k - 1) * row;
        if (!shapes.chordFreeMade[static_cast<size_t>(k - 1)]) {
            // Filled on first use, so a shape whose coefficients are all zero is never worked out.
            // Element 0 of the row stays unused, in step with the point numbers.
            for (int j = 1; j <= pts; ++j) shape[j] = chordFree(j, k);
            shapes.chordFreeMade[static_cast<size_t>(k - 1)] = 1;
        }
        return shape;
    };
    auto unitShape = [&](int j, int k) -> double { return chordFree(j, k) * shapeScale[k]; };
    std::vector<double> coef(static_cast<size_t>(std::max(m, 0)), 0.0);
    if (m >= 1) {
        // The matrix depends on the strip's shapes alone and its pivots and
        // factors on the matrix alone: eliminated once for the strip, and
        // the right-hand side of each pattern and component taken through
        // the same steps, the same operations in the same order.
        const size_t width = static_cast<size_t>(m) + 1;
        if (!shapes.factored) {
            std::vector<double>& M = shapes.eliminated;
            M.assign(static_cast<size_t>(m) * width, 0.0);
            shapes.factor.assign(static_cast<size_t>(m) * m, 0.0);
            shapes.pivotRow.assign(static_cast<size_t>(m), 0);
            double largest = 0.0;
            for (int r = 0; r < m; ++r) {
                // Row r stands for interior support r + 2 and column k for the shape of support k
                // + 2, both counted from 0. supportMatrix is addressed by the support numbers, the
                // working matrix by r and k.
                const int q = r + 2;
                for (int k = 0; k < m; ++k) {
                    const double f = unitShape(locOf(q), k + 1);
                    supportMatrix.At(strip - 1, q, k + 2) = f;
                    M[r * width + k] = f;
                    largest = std::max(largest, std::fabs(f));
                }
            }
            bool singular = !(largest > 0.0);
            for (int p = 0; p < m && !singular; ++p) {
                int best = p;
                for (int r = p + 1; r < m; ++r)
                    if (std::fabs(M[r * width + p]) > std::fabs(M[best * width + p])) best = r;
                // The limit is relative to the largest entry, and the negated comparison also
                // rejects a pivot that is not a number.
                if (!(std::fabs(M[best * width + p]) >= 1e-12 * largest)) {
                    singular = true;
                    break;
                }
                shapes.pivotRow[p] = best;
                if (best != p)
                    for (int col = 0; col < m; ++col) std::swap(M[p * width + col], M[best * width + col]);
                for (int r = p + 1; r < m; ++r) {
                    const double f = M[r * width + p] / M[p * width + p];
                    // The factor is kept under its step and the row's place after that step's
                    // swap. The solution below replays swap and subtraction step by step, so it
                    // needs the factors in exactly this arrangement.
                    shapes.factor[static_cast<size_t>(p) * m + r] = f;
                    for (int col = p; col < m; ++col) M[r * width + col] -= M[p * width + col] * f;
                }
            }
            shapes.singular = singular;
            // supportMatrix keeps what this call wrote for the rest of the run.
            shapes.factored = keepsSupportShapes;
        }
        const std::vector<double>& M = shapes.eliminated;
        const bool singular = shapes.singular;
        if (!singular) {
            std::vector<double> b(static_cast<size_t>(m));
            for (int r = 0; r < m; ++r) b[r] = supportWorkC.Get(pattern, strip - 1, r + 2, slot);
            // Forward pass: the right-hand side goes through the swaps and subtractions the matrix
            // went through. The pass after it solves from the last support back to the first.
            for (int p = 0; p < m; ++p) {
                if (shapes.pivotRow[p] != p) std::swap(b[p], b[shapes.pivotRow[p]]);
                for (int r = p + 1; r < m; ++r) b[r] -= b[p] * shapes.factor[static_cast<size_t>(p) * m + r];
            }
            for (int r = m - 1; r >= 0; --r) {
                double v = b[r];
                for (int k = r + 1; k < m; ++k) v -= coef[k] * M[r * width + k];
                coef[r] = v / M[r * width + r];
            }
        }
        if (singular) {
            // Zero coefficients leave the free shape as it is. The flag is collected over all
            // patterns, strips and components, and CalculateDeflections turns it into one message
            // at the end.
            std::fill(coef.begin(), coef.end(), 0.0);
            supportSolveFailed = true;
        }
        for (int r = 0; r < m; ++r) supportWorkD.At(pattern, strip - 1, r + 2, slot) = coef[r];
        // The coefficients belong to the scaled shapes, so the scale has to be applied again here
        // next to the unscaled values that shapeOf gives.
        for (int r = 0; r < m; ++r)
            if (coef[r] != 0.0) {
                const double* shape = shapeOf(r + 1);
                const double scale = shapeScale[r + 1];
                if (double* row = PointRow(pattern, strip, slot, pts))
                    deflectcalc::AddScaledShape(row, shape, scale, coef[r], pts);
                else
                    for (int j = 1; j <= pts; ++j) deflection.At(pattern, strip - 1, slot, j) += shape[j] * scale * coef[r];
            }
    }
    // The line comes last because the residuals were formed without it. The free shape and the
    // chord-free shapes vanish at the end supports, so the line alone puts these at their
    // displacements.
    if (double* row = PointRow(pattern, strip, slot, pts))
        for (int j = 1; j <= pts; ++j) row[j] += lineAt(xloc->points.Get(j, 0));
    else
        for (int j = 1; j <= pts; ++j) deflection.At(pattern, strip - 1, slot, j) += lineAt(xloc->points.Get(j, 0));
    // The span-end values the supports match.
    for (int s = spans->GetFirstMember(); s <= spans->GetLastMember(); ++s) {
        // Despite its name, curvatureWork holds deflections in mm here: the span's left end, its
        // right end, and the rise from left to right.
        const double a = deflection.Get(pattern, strip - 1, slot, xloc->spanPoints.Get(s, spanpoints::kFirstPoint));
        const double b = deflection.Get(pattern, strip - 1, slot, xloc->spanPoints.Get(s, spanpoints::kLastPoint));
        curvatureWork.At(pattern, strip - 1, s, slot, 0) = a;
        curvatureWork.At(pattern, strip - 1, s, slot, 1) = b;
        curvatureWork.At(pattern, strip - 1, s, slot, 2) = b - a;
    }
}

void OutDeflect::MatchSpanEndsAtSupports(short strip, short component, short pattern) {
    InSpansDataSet* spans = Spans();
    if (!spans) return;
    // Changes the end values in curvatureWork and leaves the deflection table alone. It needs the
    // values CalcDeflectedShape has just stored for the same pattern, strip and component.
    const int N = spans->numOfSpans + 1, slot = kComponentSlot + component;
    for (int q = 2; q <= N - 1; ++q) {
        double& leftLeft = curvatureWork.At(pattern, strip - 1, q - 1, slot, 0);
        double& leftRight = curvatureWork.At(pattern, strip - 1, q - 1, slot, 1);
        double& rightLeft = curvatureWork.At(pattern, strip - 1, q, slot, 0);
        double& rightRight = curvatureWork.At(pattern, strip - 1, q, slot, 1);
        const double a = leftRight, b = rightLeft, d = a - b;
        // The smaller of the two values decides, and next to a 0 any difference counts. With −2.0
        // on the left and −1.6 on the right the difference of 0.4 exceeds 0.1, so both become
        // −1.8.
        if (std::fabs(d) > 0.05 * std::fabs(a) || std::fabs(d) > 0.05 * std::fabs(b)) {
            leftRight = a - d / 2.0;
            // The span's far end moves by the same amount, which keeps its rise. The shifted right
            // end of span q is then what the next support compares, so the result depends on going
            // from left to right.
            leftLeft = leftRight - curvatureWork.Get(pattern, strip - 1, q - 1, slot, 2);
            rightLeft = b + d / 2.0;
            rightRight = rightLeft + curvatureWork.Get(pattern, strip - 1, q, slot, 2);
        }
    }
}

// ------------------------------------------------------------ envelope and reported values

void OutDeflect::CalcPatternEnvelope() {
    // Reads slots 0 to 3, so it has to follow CalcReportedCases. With a single pattern the
    // greatest and the least value are the same.
    InSpansDataSet* spans = Spans();
    OutXLocation* xloc = Points();
    if (!spans || !xloc) return;
    const int strips = Strips();
    deflectionEnvelope.Resize(strips, 4, xloc->pointCount + 1, 2);
    const int pts = xloc->pointCount;
    for (int c = 0; c < 4; ++c)
        for (int j = 0; j < strips; ++j) {
            // (Each pattern's row read in place where the table holds every
            // point of it.)
            const double* rows[3] = {};
            // The array has room for three patterns; a pattern beyond that, or one without a
            // usable row, is read through Get.
            for (int k = 0; k < patternCount && k < 3; ++k)
                rows[k] = PointRow(static_cast<short>(k), static_cast<short>(j + 1), c, pts);
            for (int s = spans->GetFirstMember(); s <= spans->GetLastMember(); ++s)
                for (int p = xloc->spanPoints.Get(s, 1); p >= 1 && p <= xloc->spanPoints.Get(s, 2); ++p) {
                    double& hi = deflectionEnvelope.At(j, c, p, 0);
                    double& lo = deflectionEnvelope.At(j, c, p, 1);
                    // Starting values outside the range of real deflections, so that the first
                    // pattern replaces both of them.
                    hi = -static_cast<double>(FLT_MAX);
                    lo = static_cast<double>(FLT_MAX);
                    for (int k = 0; k < patternCount; ++k) {
                        const double* row = k < 3 && p <= pts ? rows[k] : nullptr;
                        const double d = row ? row[p] : deflection.Get(k, j, c, p);
                        hi = std::max(hi, d);
                        lo = std::min(lo, d);
                    }
                }
        }
}

void OutDeflect::CalcReportedCases() {
    // Turns the components in slots 4 to 8 into the cases in slots 0 to 3. No component slot is
    // written, so repeating the call gives the same cases. Slots 9 to 12 are left to
    // CalcSpanResults.
    OutXLocation* xloc = Points();
    if (!xloc) return;
    const int strips = Strips();
    for (int k = 0; k < patternCount; ++k)
        for (int j = 0; j < strips; ++j) {
            // The strip's rows read and written in place where the table
            // holds every point of them all.
            double* rows[kSlots] = {};
            bool inPlace = true;
            // All thirteen rows must be available; a single missing one sends the whole strip
            // through the slower loop below, which has the same formulas. A change to one loop
            // belongs in the other as well.
            for (int slot = 0; slot < kSlots && inPlace; ++slot)
                inPlace = (rows[slot] = PointRow(static_cast<short>(k), static_cast<short>(j + 1), slot, xloc->pointCount)) !=
                          nullptr;
            if (inPlace) {
                for (int p = 1; p <= xloc->pointCount; ++p) {
                    auto comp = [&](int c) { return rows[kComponentSlot + c][p]; };
                    // With components 1 to 4 of −10, −6, −4 and −15 the total is −10 + (−15 + 6) =
                    // −19 and the incremental case −19 + 4 = −15.
                    const double total = comp(1) + (comp(4) - comp(2));
                    rows[0][p] = comp(5);
                    rows[1][p] = comp(1);
                    rows[3][p] = total;
                    rows[2][p] = total - comp(3);
                }
                continue;
            }
            for (int p = 1; p <= xloc->pointCount; ++p) {
                auto comp = [&](int c) { return deflection.Get(k, j, kComponentSlot + c, p); };
                // The total: the short-term deflection under the short-term
                // service load and the long-term part of the permanent load,
                // its long-term deflection (creep and shrinkage with it) less
                // its immediate one (AS 3600-2018 cl. 8.5.3.2, ACI 318-05
                // cl. 9.5.2.5: the additional long-term deflection on top of
                // the immediate deflection of all the service load).
                const double total = comp(1) + (comp(4) - comp(2));
                deflection.At(k, j, 0, p) = comp(5);
                deflection.At(k, j, 1, p) = comp(1);
                deflection.At(k, j, 3, p) = total;
                deflection.At(k, j, 2, p) = total - comp(3);
            }
        }
}

void OutDeflect::CalcSpanResults() {
    // Works on the reported cases, so CalcReportedCases must come first. Besides the table of
    // largest values it fills slots 9 to 12 with the deflections from the support line, point by
    // point in the same sweep.
    InSpansDataSet* spans = Spans();
    OutXLocation* xloc = Points();
    if (!spans || !xloc) return;
    const int strips = Strips(), n = spans->numOfSpans;
    // Room for both cantilevers, numbers 0 and n + 1, whether or not the frame has them. Spans
    // without points are skipped below and keep the default values.
    spanResults.Resize(patternCount, strips, 4, n + 2, 8);
    spanResults.FillDefault();
    for (short s = static_cast<short>(spans->GetFirstMember()); s <= spans->GetLastMember(); ++s) {
        const int first = xloc->spanPoints.Get(s, 1), last = xloc->spanPoints.Get(s, 2);
        if (first < 1 || last < first) continue;
        const double effective = CalcEffectiveSpan(s);
        // Locations from the span's first support (a left cantilever's from
        // its free end).
        const double origin = spans->spanPosition.Get(s, 1);
        const double x0 = xloc->points.Get(first, 0), x1 = xloc->points.Get(last, 0);
        for (int k = 0; k < patternCount; ++k)
            for (int j = 0; j < strips; ++j)
                for (int c = 0; c < 4; ++c) {
                    const double y0 = deflection.Get(k, j, c, first), y1 = deflection.Get(k, j, c, last);
                    double best = 0.0, bestLine = 0.0;
                    int at = first, atLine = first;
                    // (The case's row and its second row read and written
                    // in place where the table holds the span's points.)
                    const double* row = PointRow(static_cast<short>(k), static_cast<short>(j + 1), c, last);
                    double* second = PointRow(static_cast<short>(k), static_cast<short>(j + 1), kSecondSlot + c, last);
                    for (int p = first; p <= last; ++p) {
                        const double x = xloc->points.Get(p, 0), y = row ? row[p] : deflection.Get(k, j, c, p);
                        // The deflected support line: the chord, or for a
                        // cantilever the level line at its supported end.
                        double line;
                        // A left cantilever is supported at its last point and a right one at its
                        // first, so the level there is the reference for the whole cantilever.
                        if (s == 0) line = y1;
                        else if (s == n + 1) line = y0;
                        else line = x1 > x0 ? y0 + (y1 - y0) * (x - x0) / (x1 - x0) : y0;
                        if (second) second[p] = y - line;
                        else deflection.At(k, j, kSecondSlot + c, p) = y - line;
                        // Compared by size but stored with the sign. Of equal values the first
                        // point wins, and a span without deflection reports 0 at its first point.
                        if (std::fabs(y) > std::fabs(best)) best = y, at = p;
                        if (std::fabs(y - line) > std::fabs(bestLine)) bestLine = y - line, atLine = p;
                    }
                    // An effective span of 7800 mm with a deflection of −15 mm gives 520. The 0
                    // for a tiny deflection means there is no ratio, and CalcDesignComments does
                    // not test it against the limit.
                    auto ratio = [&](double d) { return std::fabs(d) < 0.001 ? 0.0 : effective / std::fabs(d); };
                    MultiDimArray<double>& r = spanResults;
                    r.At(k, j, c, s, 0) = bestLine;
                    r.At(k, j, c, s, 1) = best;
                    r.At(k, j, c, s, 2) = xloc->points.Get(at, 0) - origin;
                    r.At(k, j, c, s, 3) = at;
                    r.At(k, j, c, s, 4) = ratio(best);
                    r.At(k, j, c, s, 5) = xloc->points.Get(atLine, 0) - origin;
                    r.At(k, j, c, s, 6) = atLine;
                    r.At(k, j, c, s, 7) = ratio(bestLine);
                }
    }
}

void OutDeflect::CalcDesignComments() {
    // Compares the largest deflections from the support line, and the ratios formed with them,
    // with the limits of the design data. It needs the span results of the same run. Without
    // design data the comments are left cleared.
    InSpansDataSet* spans = Spans();
    auto* design = dynamic_cast<InDesignDataSet*>(GetDataSet(15, 0));
    if (!spans) return;
    const int n = spans->numOfSpans, strips = Strips();
    designComments.Resize(patternCount, n + 2, 4);
    designComments.FillDefault();
    if (!design) return;
    // One message of each kind per run, however many spans and patterns break the limit; it names
    // the first span found.
    bool warned[2][2] = {{false, false}, {false, false}};
    COutputDataItemList* list = document ? document->GetOutputItemList() : nullptr;
    for (int k = 0; k < patternCount; ++k)
        for (int s = spans->GetFirstMember(); s <= spans->GetLastMember(); ++s)
            for (int t = 0; t < 2; ++t) {
                // The "Transfer" and "Short Term" cases have no limits here, so their comments
                // stay empty.
                const int c = t == 0 ? 2 : 3;  // "Incremental", "Total Long Term"
                const MultiDimArray<float>& limits = t == 0 ? design->incrementalDeflectionLimit : design->totalDeflectionLimit;
                const double ratioLimit = limits.Get(1), deflectionLimit = limits.Get(2);
                std::string text;
                bool over = false, under = false;
                for (int j = 0; j < strips; ++j) {
                    const double d = std::fabs(spanResults.Get(k, j, c, s, 0)), r = spanResults.Get(k, j, c, s, 7);
                    // A limit of 0 switches its check off. With limits of 20 mm and a ratio of
                    // 250, a deflection of −22 mm on an effective span of 7800 mm is over in size,
                    // while its ratio of about 355 passes. One strip beyond a limit is enough to
                    // give the span its comment.
                    over = over || (deflectionLimit > 0.0 && d > deflectionLimit);
                    under = under || (ratioLimit > 0.0 && r > 0.0 && r < ratioLimit);
                }
                if (over) text = LoadStr(kStrComment[t][0]) + LoadStr(kStrGreater);
                // When both limits are broken the two remarks stand in one comment, parted by a
                // semicolon.
                if (under) text += std::string(text.empty() ? "" : "; ") + LoadStr(kStrComment[t][1]) + LoadStr(kStrLess);
                designComments.At(k, s, c) = CStr(text.c_str());
                for (int w = 0; w < 2; ++w)
                    if ((w == 0 ? over : under) && !warned[t][w] && list) {
                        warned[t][w] = true;
                        list->GetErrorList().AddError(kStrWarning[t][w], 1, s, -1, captionId);
                    }
            }
}

// ------------------------------------------------------------ the run

bool OutDeflect::CalculateDeflections(const MultiDimArray<double>& curvatures,
                                      const MultiDimArray<double>* longTermMultipliers,
                                      const MultiDimArray<double>* segmentIntegrals) {
    // Cleared first and set again as the last step, so a run that returns early or ends in an
    // exception does not pass for a calculated one.
    calculated = 0;
    // The design's integrals of the segments, for this run only.
    struct KeptIntegrals {
        // The item borrows the caller's array for the length of the call. The destructor drops the
        // pointer on every way out, so none is left behind to an array that may be gone.
        OutDeflect& item;
        KeptIntegrals(OutDeflect& d, const MultiDimArray<double>* q) : item(d) { item.segmentIntegrals_ = q; }
        ~KeptIntegrals() { item.segmentIntegrals_ = nullptr; }
    } keptIntegrals(*this, segmentIntegrals);
    supportSolveFailed = false;
    InSpansDataSet* spans = Spans();
    OutXLocation* xloc = Points();
    OutFrame* frame = Frame();
    if (!spans || !xloc || !frame || xloc->pointCount < 1 || spans->numOfSpans < 1) return false;
    const int strips = Strips(), pts = xloc->pointCount, N = spans->numOfSpans + 1;
    patternCount = frame->deflectionPatterns == 3 ? 3 : 1;
    // The strips' support shapes are worked out afresh in every run and
    // forgotten when it ends.
    struct KeptShapes {
        OutDeflect& item;
        // Shapes of an earlier run belong to that run's geometry and analysis, so they are cleared
        // on entry as well as on exit.
        explicit KeptShapes(OutDeflect& d) : item(d) { item.supportShapes.clear(), item.keepsSupportShapes = true; }
        ~KeptShapes() { item.supportShapes.clear(), item.keepsSupportShapes = false; }
    } keptShapes(*this);
    // The end rotations' placements of the segments, for the deflected
    // shape that follows each, in this run only.
    struct KeptPlacements {
        OutDeflect& item;
        explicit KeptPlacements(OutDeflect& d) : item(d) { item.placed_ = PlacedSegments{}, item.placed_.kept = true; }
        ~KeptPlacements() { item.placed_ = PlacedSegments{}; }
    } keptPlacements(*this);
    // Points count from 1, hence one element more than there are points.
    deflection.Resize(patternCount, strips, kSlots, pts + 1);
    deflection.FillDefault();
    for (MultiDimArray<double>* a : {&supportWorkA, &supportWorkB, &supportWorkC, &supportWorkD}) {
        a->Resize(patternCount, strips, N + 2, kSlots);
        a->FillDefault();
    }
    supportMatrix.Resize(strips, N + 2, N + 2);
    supportMatrix.FillDefault();
    leftEndRotation.Resize(patternCount, strips, kSlots);
    rightEndRotation.Resize(patternCount, strips, kSlots);
    segmentMoments.Resize(pts + 2, 3);
    curvatureWork.Resize(patternCount, strips, spans->numOfSpans + 2, kSlots, 4);
    curvatureWork.FillDefault();
    // Room for the unused element 0 and for one element past the last point.
    pointDistance.assign(static_cast<size_t>(pts) + 2, 0.0);
    locationDistance.assign(static_cast<size_t>(pts) + 2, 0.0);
    pointMoment.assign(static_cast<size_t>(pts) + 2, 0.0);
    const double lastSupport = spans->spanPosition.Get(spans->numOfSpans, 2);
    // Positive to the left of the last support and negative on a right cantilever. The interior
    // integration uses these distances; the cantilevers use pointDistance.
    for (int p = 1; p <= pts; ++p) locationDistance[p] = lastSupport - xloc->points.Get(p, 0);
    // The working copy of the curvatures; the flexural design's own stay as
    // they are.
    curvatureCopy.Resize(patternCount, strips, pts + 1, 6);
    // A frame without prestress has no transfer stage: its "Transfer"
    // deflection (component 5) is nil, whatever the design's transfer
    // slot holds.
    auto* general = dynamic_cast<InGeneralDataSet*>(GetDataSet(0, 0));
    const bool prestressed = general && general->GetPrestressedIndicator() == 'Y';
    transferStage = prestressed;
    // (A point's six curvatures read in place where both tables hold them
    // all, else through Get, which gives the table's default outside it.)
    const bool inPlace = curvatures.allocated && curvatures.GetNumDims() == 4 && curvatures.GetExtent(0) >= 1 &&
                         curvatures.GetExtent(1) >= strips && curvatures.GetExtent(2) > pts &&
                         curvatures.GetExtent(3) >= 6 && curvatureCopy.GetExtent(3) >= 6;
    for (int k = 0; k < patternCount; ++k)
        for (int j = 0; j < strips; ++j)
            for (int p = 1; p <= pts; ++p) {
                // A pattern the design did not calculate takes the curvatures of pattern 0. The
                // transfer curvature (m = 5) comes from pattern 0 for all of them.
                const int own = curvatures.GetExtent(0) <= k ? 0 : k;
                if (inPlace) {
                    const double* from = &curvatures.At(own, j, p, 0);
                    const double* first = &curvatures.At(0, j, p, 0);
                    double* to = &curvatureCopy.At(k, j, p, 0);
                    for (int m = 0; m <= 5; ++m) {
                        const double v = m == 5 ? first[5] : from[m];
                        // A value that is not finite would spread through the running sums to all
                        // later points, so it enters the integration as 0.
                        to[m] = std::isfinite(v) && (m != 5 || prestressed) ? v : 0.0;
                    }
                    continue;
                }
                for (int m = 0; m <= 5; ++m) {
                    const int from = (m == 5 || curvatures.GetExtent(0) <= k) ? 0 : k;
                    const double v = curvatures.Get(from, j, p, m);
                    curvatureCopy.At(k, j, p, m) = std::isfinite(v) && (m != 5 || prestressed) ? v : 0.0;
                }
            }
    // Done after the whole copy is filled, because the factors are applied to the copied values at
    // the design points.
    for (short s = static_cast<short>(spans->GetFirstMember()); s <= spans->GetLastMember(); ++s)
        ApplySupportZoneFactors(s);
    std::vector<double> c(static_cast<size_t>(pts) + 2, 0.0);
    for (short k = 0; k < patternCount; ++k)
        for (short j = 1; j <= strips; ++j)
            for (short component = 1; component <= 5; ++component) {
                const int mode = frame->deflectionPointEnvelope.GetExtent(0) > k ? k : 0;
                for (int p = 1; p <= pts; ++p) {
                    c[p] = curvatureCopy.Get(k, j - 1, p, component);
                    pointMoment[p] = component == 5
                                         ? std::as_const(frame->transferPointEnvelope).At(j - 1, p, 0).moment
                                         : std::as_const(frame->deflectionPointEnvelope).At(mode, j - 1, p, CombinationSlot(component)).moment;
                }
                // PlaceIntegratedSegment finds its data by these three, so they are set before
                // either of the two calls that place segments.
                integratedPattern_ = k;
                integratedStrip_ = j;
                integratedComponent_ = component;
                // The order is fixed: the shape needs the end rotations and takes over their
                // segment placements, and the matching needs the span-end values the shape stores.
                CalcEndRotations(c, j, component, k);
                CalcDeflectedShape(c, j, component, k);
                MatchSpanEndsAtSupports(j, component, k);
            }
    // The multiplier methods: the long-term deflection of a span from its
    // deflected support line is the multiple of its own immediate
    // deflection under the sustained load, whatever the other spans'
    // multiples are; the supports keep the sustained load's displacements.
    if (longTermMultipliers)
        for (int k = 0; k < patternCount; ++k)
            for (int j = 0; j < strips; ++j)
                for (int s = spans->GetFirstMember(); s <= spans->GetLastMember(); ++s) {
                    // The permanent component (2) is read and the long-term one (4) replaced, so
                    // this has to come before CalcReportedCases, whose total uses both. Spans with
                    // a multiple of 0 keep their integrated long-term deflection.
                    const int from = longTermMultipliers->GetExtent(0) > k ? k : 0;
                    const double factor = longTermMultipliers->Get(from, j, s);
                    const int first = xloc->spanPoints.Get(s, 1), last = xloc->spanPoints.Get(s, 2);
                    if (!(factor > 0.0) || first < 1 || last < first) continue;
                    const double x0 = xloc->points.Get(first, 0), x1 = xloc->points.Get(last, 0);
                    const double y0 = deflection.Get(k, j, kComponentSlot + 2, first);
                    const double y1 = deflection.Get(k, j, kComponentSlot + 2, last);
                    for (int p = first; p <= last; ++p) {
                        // The deflected support line: the chord, or for a
                        // cantilever the level line at its supported end.
                        const double x = xloc->points.Get(p, 0), y = deflection.Get(k, j, kComponentSlot + 2, p);
                        double line;
                        if (s == 0) line = y1;
                        else if (s == spans->numOfSpans + 1) line = y0;
                        else line = x1 > x0 ? y0 + (y1 - y0) * (x - x0) / (x1 - x0) : y0;
                        // With y = −6, a support line of −2 and a multiple of 2 the result is −2 +
                        // 2 × (−4) = −10. At the supported ends y equals the line, so the supports
                        // do not move.
                        deflection.At(k, j, kComponentSlot + 4, p) = line + factor * (y - line);
                    }
                }
    if (supportSolveFailed)
        if (COutputDataItemList* list = document ? document->GetOutputItemList() : nullptr)
            list->GetErrorList().AddError(kStrNoSupportFlexibility, 1, -1, -1, captionId);
    // Nothing but finite numbers reaches a report.
    for (int k = 0; k < patternCount; ++k)
        for (int j = 0; j < strips; ++j)
            for (int slot = 0; slot < kSlots; ++slot) {
                double* row = &deflection.At(k, j, slot, 0);  // the table is sized to every point just above
                for (int p = 0; p <= pts; ++p)
                    if (!std::isfinite(row[p])) row[p] = 0.0;
            }
    // Each step reads what an earlier one wrote: the cases come from the components, the span
    // results and the envelope from the cases, and the comments from the span results. The
    // clearing of non-finite values stands before them so that none of them sees one.
    CalcReportedCases();
    CalcSpanResults();
    CalcPatternEnvelope();
    CalcDesignComments();
    calculated = 1;
    return true;
}

// ------------------------------------------------------------ titles and comments

bool OutDeflect::HasDesignComments(short pattern) const {
    // Goes by the size of the comment table, so it can be asked before any run; the table then
    // holds empty comments and the answer is false.
    for (int s = 0; s < designComments.GetExtent(1); ++s)
        for (int c = 0; c < 4; ++c)
            if (!designComments.Get(pattern, s, c).IsEmpty()) return true;
    return false;
}

std::string OutDeflect::FormatStripPatternTitle(short strip, short pattern) {
    std::string result;
    // The strip is named when the frame has exactly two; otherwise the title is the pattern's name
    // after a blank. A pattern outside 0 to 2 gives a single blank, and the test for it stands
    // before the table is indexed.
    if (Strips() == 2) result = LoadStr(strip == 1 ? 33076 : 33101);
    static constexpr int kPattern[3] = {33867, 33868, 33869};
    if (pattern < 0 || pattern > 2) return " ";
    return result + " " + LoadStr(kPattern[pattern]);
}

std::vector<std::string> OutDeflect::DesignCommentLines(short pattern, bool withSpanHeadings) const {
    std::vector<std::string> lines;
    for (int s = 0; s < designComments.GetExtent(1); ++s) {
        // The headings are written with a span's first comment, so spans without comments leave no
        // trace in the report. Number 0 is the left cantilever.
        bool first = true;
        for (int c = 0; c < 4; ++c) {
            const CStr& text = designComments.Get(pattern, s, c);
            if (text.IsEmpty()) continue;
            if (first) {
                if (withSpanHeadings) lines.push_back(LoadStr(21346) + " " + std::to_string(s));
                lines.push_back(LoadStr(14397));
                first = false;
            }
            lines.push_back(std::string("    -  ") + text.c_str());
        }
    }
    return lines;
}
