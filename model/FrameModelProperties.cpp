// The gross section of a design strip, or of the whole width, at a location:
// the strip's lateral window, the layers and elements of the section cut to
// it as part rows, and their measurement.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "document/dataset/FrameDataSets.h"
#include "input/geometry/InDropsDataSet.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InElementsDataSet.h"
#include "input/layers_steps/InLayersDataSet.h"
#include "model/FrameModel.h"
#include "model/FrameModelInternal.h"

namespace frame_model_properties {

using frame_model_detail::kUnbounded;
using frame_model_detail::Put;

void SetWindow(MultiDimArray<float>& w, float lower, float upper) {
    Put(w, lower, 0, 0);
    Put(w, upper, 1, 0);
}
void SetBand(MultiDimArray<float>& w, float lower, float upper) {
    Put(w, lower, 0, 1);
    Put(w, upper, 1, 1);
}

const FrameSectionRecord::Group* SideGroup(const FrameSectionRecord& r, int side) {
    return side == 1 ? &r.after : side == 2 ? &r.before : nullptr;
}

// The start and end of an element along the frame.
void ElementExtent(const InSpansDataSet& sp, const ElementRecord& e, float* start, float* end) {
    *start = sp.spanPosition.Get(e.leftReferenceColumn, 1) + e.leftDistance;
    *end = sp.spanPosition.Get(e.rightReferenceColumn, 1) + e.rightDistance;
}

// An element present in the section just after x (side 1) or just before it
// (side 2).
bool ElementCrosses(float start, float end, float x, int side) {
    if (side == 1) return start - 0.01f < x && x < end - 0.01f;
    if (side == 2) return start + 0.01f < x && x < end + 0.01f;
    return false;
}

// The lateral place of member k (1..n) of an element group.
float MemberOffset(const ElementRecord& e, int k) {
    const int n = e.numberInGroup;
    if (n < 2) return e.groupWidthLeft;
    return e.groupWidthLeft + (e.groupWidthRight - e.groupWidthLeft) / static_cast<float>(n - 1) *
                                  static_cast<float>(k - 1);
}

}  // namespace frame_model_properties

// ------------------------------------------------------------ the strip's window

int FrameModel::GetStripSectionProperties(float x, short* strip, int side, short* point, float* bottom, float* top,
                                          int computeProperties, int alignLeft, GrossSectionProps* props,
                                          short span, int allElementGroups) {
    using namespace frame_model_properties;
    FindStripPointIndex(*strip, &x, point);
    if (*strip == 1) {
        // The column strip: the strip's own width.
        FrameSectionRecord r;
        short p = *point, layer = 4;
        GetSectionAt(x, 1, &p, &layer, &r);
        if (const FrameSectionRecord::Group* g = SideGroup(r, side)) SetWindow(widthWindow, -g->bottomLeft, g->bottomRight);
        SetBand(widthWindow, 0.0f, 0.0f);
    } else if (*strip == 2) {
        // The middle strip: the whole section less the band between its two
        // halves, which is the column strip. The slab's extent is read on
        // the column strip's own points.
        SetWindow(widthWindow, -kUnbounded, kUnbounded);
        short p1 = 0, layer = 3;
        FindStripPointIndex(1, &x, &p1);
        FrameSectionRecord slab;
        GetSectionAt(x, 1, &p1, &layer, &slab);
        if (const FrameSectionRecord::Group* g = SideGroup(slab, side)) {
            FrameSectionRecord half;
            short p2 = *point, layer4 = 4;
            GetSectionAt(x, 2, &p2, &layer4, &half);
            const FrameSectionRecord::Group* h = SideGroup(half, side);
            SetBand(widthWindow, -g->bottomLeft + h->topLeft, g->bottomRight - h->topRight);
        }
    }
    return BuildSectionParts(*strip, *point, x, side, bottom, top, computeProperties, alignLeft, props, span,
                             allElementGroups);
}

float FrameModel::GetColumnStripExtension() const {
    if (!(lastLayer.Get(1) > firstLayer.Get(1)) || sectionPartCount < 2) return 0.0f;
    // A second part ending above the first reaches no farther.
    return std::max(0.0f, sectionParts.Get(2, 4) - sectionParts.Get(1, 4));
}

namespace frame_model_properties {

// A value read between two points that holds the same at both: the reading
// gives it back, bit for bit, wherever the location lies between them. A
// negative zero is left out: it comes back positive.
bool SteadyAcross(float a, float b) {
    return std::isfinite(a) && std::memcmp(&a, &b, sizeof a) == 0 && !(a == 0.0f && std::signbit(a));
}

bool SteadyAcross(const FrameSectionPiece& a, const FrameSectionPiece& b) {
    return SteadyAcross(a.level, b.level) && SteadyAcross(a.topLeft, b.topLeft) &&
           SteadyAcross(a.topRight, b.topRight) && SteadyAcross(a.bottomLeft, b.bottomLeft) &&
           SteadyAcross(a.bottomRight, b.bottomRight);
}

}  // namespace frame_model_properties

// The points of one strip as the location searches see them, and whether
// the section of every layer keeps along each segment.
struct FrameModel::StripPointRun {
    short strip = 0;
    int count = 0;
    bool layered = false;
    bool ascending = true;
    std::vector<float> at;         // [point], from 1
    std::vector<char> steady;      // [point]: along the segment to the next point
};

void FrameModel::ReadStripPointRun(short strip, StripPointRun* run) const {
    using frame_model_detail::kAtPoint;
    const InSpansDataSet* sp = Spans();
    run->strip = strip;
    run->count = stripPointCount.Get(strip);
    run->layered = !(firstLayer.Get(strip) < 0 && lastLayer.Get(strip) < 0);
    run->at.assign(static_cast<std::size_t>(std::max(run->count, 0)) + 1, 0.0f);
    run->steady.assign(run->at.size(), 0);
    for (int p = 1; p <= run->count; ++p) {
        run->at[p] = StripLocation(sp, strip, p);
        if (p > 1 && !(run->at[p] >= run->at[p - 1])) run->ascending = false;
    }
    using frame_model_detail::ReadInPlace;
    const int parts = layerSections.GetExtent(2);
    for (int p = 1; p < run->count; ++p) {
        bool steady = std::fabs(run->at[p + 1] - run->at[p]) > kAtPoint;
        for (int k = 0; k < parts && steady; ++k)
            steady = frame_model_properties::SteadyAcross(ReadInPlace(layerSections, strip, p, k, 1),
                                                          ReadInPlace(layerSections, strip, p + 1, k, 0));
        run->steady[p] = steady ? 1 : 0;
    }
}

// The point FindStripPointIndex gives for x, found by halving on ascending
// points.
short FrameModel::RunPointIndex(const StripPointRun& run, float x) const {
    using frame_model_detail::kAtPoint;
    if (!run.ascending) {
        short index = 0;
        return FindStripPointIndex(run.strip, &x, &index);
    }
    if (run.count < 2) return 1;
    const float limit = x + kAtPoint;
    const auto first = run.at.begin() + 2, last = run.at.begin() + run.count + 1;
    const auto after = std::upper_bound(first, last, limit, [](float v, float at) { return v < at; });
    return static_cast<short>(after - run.at.begin() - 1);
}

void FrameModel::GetStripSectionSources(short strip, int side, int allElementGroups, const std::vector<float>& xs,
                                        std::vector<StripSectionSource>& sources) const {
    using namespace frame_model_properties;
    using frame_model_detail::kAtPoint;
    sources.assign(xs.size(), StripSectionSource{});
    const InSpansDataSet* sp = Spans();
    if (!sp || (strip != 1 && strip != 2) || (side != 1 && side != 2)) return;

    // The elements that may cross a location, as BuildSectionParts reads
    // them.
    std::vector<std::pair<float, float>> elements;
    if (InElementsDataSet* el = GetInputs().elements) {
        const int groups = allElementGroups != 0 ? 3 : 2;
        for (short g = 0; g < groups; ++g)
            for (short i = 1; i <= el->GetElementCount(g); ++i) {
                float start, end;
                ElementExtent(*sp, el->elementRecords.Get(g, i), &start, &end);
                elements.emplace_back(start, end);
            }
    }

    StripPointRun column, own;
    ReadStripPointRun(1, &column);
    if (strip != 1) ReadStripPointRun(strip, &own);
    // Where x lies against a run: its point, and whether the section there
    // is read between the point and the next; false for the second when
    // that reading changes with x.
    auto place = [this](const StripPointRun& run, float x, short* point, bool* inSegment) {
        *point = RunPointIndex(run, x);
        const int p = *point;
        const float at = p <= run.count ? run.at[p] : StripLocation(Spans(), run.strip, p);
        *inSegment = run.layered && !(std::fabs(at - x) <= kAtPoint) && p < run.count;
        return !*inSegment || run.steady[p] != 0;
    };
    for (std::size_t k = 0; k < xs.size(); ++k) {
        const float x = xs[k];
        StripSectionSource& s = sources[k];
        bool steady = place(column, x, &s.columnPoint, &s.inColumnSegment);
        if (strip == 1) {
            s.point = s.columnPoint;
            s.inSegment = s.inColumnSegment;
        } else {
            steady = place(own, x, &s.point, &s.inSegment) && steady;
        }
        for (const auto& [start, end] : elements)
            if (ElementCrosses(start, end, x, side)) steady = false;
        s.steady = steady;
    }
}

int FrameModel::GetFullSectionProperties(float x, int side, short* point, float* bottom, float* top,
                                         int computeProperties, int alignLeft, GrossSectionProps* props,
                                         short span) {
    using namespace frame_model_properties;
    FindStripPointIndex(1, &x, point);
    SetWindow(widthWindow, -kUnbounded, kUnbounded);
    SetBand(widthWindow, 0.0f, 0.0f);
    return BuildSectionParts(1, *point, x, side, bottom, top, computeProperties, alignLeft, props, span, 1);
}

// ------------------------------------------------------------ the parts

int FrameModel::BuildSectionParts(short strip, short point, float x, int side, float* bottom, float* top,
                                  int computeProperties, int alignLeft, GrossSectionProps* props, short dropSpan,
                                  int allElementGroups) {
    using namespace frame_model_properties;
    const Inputs in = GetInputs();
    sectionPartCount = 0;
    sectionParts.FillDefault();
    props->excludeLeftSide = 1;
    props->excludeRightSide = 1;
    if (!in.layers || !in.spans || !in.general) return 1;
    InLayersDataSet& layers = *in.layers;
    InSpansDataSet& sp = *in.spans;
    const short slabLayer = layers.partLayer.Get(InLayersDataSet::kSlabPanel);

    // The layers and elements are stored at the column strip's points; the
    // middle strip's points need not be the same.
    short p1 = point;
    if (strip != 1) FindStripPointIndex(1, &x, &p1);

    // The layers.
    bool invertedLayer = false;
    const short first = firstLayer.Get(strip), last = lastLayer.Get(strip);
    for (short L = first; L <= last && L >= 0; ++L) {
        FrameSectionRecord r;
        short p = p1, part = L;
        GetSectionAt(x, 1, &p, &part, &r);
        if (L == first) *top = std::max(r.before.topDepth, r.after.topDepth);
        if (L == last) *bottom = std::min(r.before.bottomDepth, r.after.bottomDepth);
        // Layers 3 and 4 share one band: it counts once, with layer 3's widths.
        if (L == 4) continue;
        const FrameSectionRecord::Group* g = SideGroup(r, side);
        if (!g) continue;
        short code = ShapeKindOf(static_cast<unsigned>(layers.layerReserved.Get(strip, L)));
        // Inside a drop cap's zone the drop layer is left out of the column
        // strip.
        if (dropSpan >= 0 && strip == 1 && L == layers.partLayer.Get(InLayersDataSet::kDropUnderSlab) && code == 4 &&
            in.drops) {
            const int m = dropSpan;
            const float start = sp.spanPosition.Get(m, 1), end = sp.spanPosition.Get(m, 2);
            const float right = in.drops->lengthRightTop.Get(m), left = in.drops->lengthLeftTop.Get(m + 1);
            if (m > 0 && right > 0.1f && start - 0.01f < x && x < start + right + 0.01f &&
                columnDropKind.Get(1, m, 2) == 4)
                code = 12;
            if (m < sp.numOfSpans + 1 && left > 0.1f && end - left - 0.01f < x && x < end + 0.01f &&
                columnDropKind.Get(1, m + 1, 1) == 4)
                code = 12;
        }
        // A layer whose top lies below its bottom (a step deeper than the
        // layer) makes no section.
        if (g->bottomDepth < g->topDepth - 0.01f && g->topLeft + g->topRight > 0.01f) invertedLayer = true;
        AddPartInStrip(strip, code, g->topDepth, g->bottomDepth, -g->topLeft, g->topRight, -g->bottomLeft,
                       g->bottomRight, 0, L);
        if (L == slabLayer) props->partIndex = sectionPartCount;
    }

    // Whether the key part's sloping sides are cut faces rather than
    // exposed concrete: only where it reaches beyond its neighbours.
    if (in.general->panelType == 1) props->excludeRightSide = 0;
    if (in.general->memberType == 1 && layers.partLayer.Get(InLayersDataSet::kUpturnBeam) < 0 &&
        sectionPartCount == 1) {
        props->excludeLeftSide = props->excludeRightSide = 0;
    } else {
        const int b = static_cast<short>(props->partIndex);
        auto c = [this](int row, int col) { return sectionParts.Get(row, col); };
        if (b < 1) {
            props->excludeLeftSide = props->excludeRightSide = 0;
        } else {
            if (b > 1) {
                if (c(b, 7) >= c(b - 1, 7) - 0.01f) props->excludeLeftSide = 0;
                if (c(b - 1, 5) + c(b - 1, 7) + 0.01f >= c(b, 5) + c(b, 7)) props->excludeRightSide = 0;
            }
            if (b < sectionPartCount) {
                if (c(b, 8) >= c(b + 1, 8) - 0.01f) props->excludeLeftSide = 0;
                if (c(b + 1, 6) + c(b + 1, 8) + 0.01f >= c(b, 6) + c(b, 8)) props->excludeRightSide = 0;
            }
        }
    }

    // The elements crossing the section.
    bool anyElement = false;
    if (in.elements) {
        InElementsDataSet& el = *in.elements;
        const int groups = allElementGroups != 0 ? 3 : 2;
        for (short g = 0; g < groups; ++g) {
            const int count = el.GetElementCount(g);
            for (short i = 1; i <= count; ++i) {
                const ElementRecord e = el.elementRecords.Get(g, i);
                float start, end;
                ElementExtent(sp, e, &start, &end);
                if (!ElementCrosses(start, end, x, side)) continue;
                anyElement = true;
                const short code = ShapeKindOf(static_cast<unsigned>(e.flags));
                FrameSectionRecord r;
                short p = p1, element = i;
                GetElementSectionAt(x, 1, &p, g, &element, &r);
                const FrameSectionRecord::Group* s = SideGroup(r, side);
                if (!s) continue;
                const int n = e.numberInGroup;
                for (int k = 1; k <= n; ++k) {
                    const float at = MemberOffset(e, k);
                    // Circular elements belong to group 1, trapezoidal ones
                    // to groups 0 and 2.
                    if ((code == 1 || code == 3) && g == 1) {
                        const float radius = s->circleDiameter / 2.0f;
                        const float lo = at - radius + s->circleOffset, hi = at + radius + s->circleOffset;
                        AddPartInStrip(strip, code, radius, s->circleDepth, lo, hi, lo, hi, 1, i);
                    } else if ((code == 2 || code == 4) && g != 1) {
                        AddPartInStrip(strip, code, s->topDepth, s->bottomDepth, -s->topLeft + at,
                                       s->topRight + at, -s->bottomLeft + at, s->bottomRight + at, 2, i);
                    }
                }
            }
        }
    }

    // The section moved so that its leftmost point lies at lateral 0.
    if (alignLeft == 1 && sectionPartCount > 0) {
        float m = 999999.0f;
        for (int r = 1; r <= sectionPartCount; ++r) {
            const float kind = sectionParts.Get(r, 1);
            if (kind == 0.0f)
                m = std::min({m, sectionParts.Get(r, 7), sectionParts.Get(r, 8)});
            else if (kind == 5.0f || kind == 6.0f)
                m = std::min(m, sectionParts.Get(r, 7));
            else if (kind == 7.0f || kind == 8.0f || kind == 9.0f)
                m = std::min(m, sectionParts.Get(r, 7) - sectionParts.Get(r, 4));
        }
        for (int r = 1; r <= sectionPartCount; ++r) {
            Put(sectionParts, sectionParts.Get(r, 7) - m, r, 7);
            Put(sectionParts, sectionParts.Get(r, 8) - m, r, 8);
        }
    }

    int result = 1;
    if (computeProperties == 1) {
        if (ComputeGrossSectionProperties(props)) {
            *top = props->top;
            *bottom = props->bottom;
        } else {
            result = 0;
        }
    }

    if (anyElement) {
        // Elements may overlap the layers: the rows become the section's
        // horizontal strips.
        frame_model_detail::CopyTable(savedSectionParts, sectionParts);
        savedSectionParts.Resize(sectionPartCount + 1, 11);
        savedSectionPartCount = sectionPartCount;
        if (!SplitPartsIntoStrips(bottom, top)) {
            result = 0;
        } else {
            if (props->partIndex > 0) {
                props->partIndex = MatchSectionPart(slabLayer);
                const short upturn = layers.partLayer.Get(InLayersDataSet::kUpturnBeam);
                const short downturn = layers.partLayer.Get(InLayersDataSet::kDownturnBeam);
                const short drop = layers.partLayer.Get(InLayersDataSet::kDropUnderSlab);
                if (upturn > 0) MatchSectionPart(upturn);
                if (downturn >= 1) MatchSectionPart(downturn);
                if (drop > 0) MatchSectionPart(drop);
            }
            props->top = *top;
            props->bottom = *bottom;
        }
    }

    // Each half circle gets its second quadrant as a row of its own.
    for (int r = 1; r <= sectionPartCount; ++r) {
        const float kind = sectionParts.Get(r, 1);
        if (kind != 5.0f && kind != 7.0f) continue;
        const int n = sectionPartCount + 1;
        if (sectionParts.GetExtent(0) < n + 1) sectionParts.Resize(n + 5, 11);
        for (int c = 0; c < 11; ++c) Put(sectionParts, 0.0f, n, c);
        for (int c : {0, 2, 3, 4, 7}) Put(sectionParts, sectionParts.Get(r, c), n, c);
        Put(sectionParts, kind == 5.0f ? 6.0f : 8.0f, n, 1);
        sectionPartCount = static_cast<short>(n);
    }
    return invertedLayer ? 0 : result;
}
