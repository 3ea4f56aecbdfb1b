// The layout of a frame's calculation points: the special positions of each
// span, the evenly spaced points between them, the merge into the frame's
// numbered points and span table, and the section types of every strip.
#include <algorithm>
#include <cmath>
#include <vector>

#include "document/DruxDoc.h"
#include "document/dataset/FrameDataSets.h"
#include "input/geometry/InGeneralDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/layers_steps/InDesignDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "model/FrameModel.h"
#include "model/GrossSectionProps.h"
#include "output/OutXLocation.h"
#include "output/SpanPointColumns.h"

namespace point_layout {

// Writes v at index i of a one-dimensional list, growing it first.
void PutGrowing(MultiDimArray<float>& list, int i, float v) {
    const int extent = list.GetExtent(0);
    if (i >= extent) list.Resize(std::max(i + 1, 2 * extent + 8));
    list.At(i) = v;
}

int StripCount(const InGeneralDataSet* general) {
    return general ? std::max(1, std::abs(static_cast<int>(general->numOfStrips))) : 1;
}

// The points a span row is given room for before the layout.
constexpr int kPointsPerSpanRoom = 64;

// What Create(0, extents) gives, the elements emptied in place when the
// table already has those extents: a calculation run again keeps its
// tables' storage.
void Recreate(MultiDimArray<float>& table, int e0, int e1, int e2, int e3 = -1) {
    const int wanted[4] = {e0, e1, e2, e3};
    const int dims = e3 < 0 ? 3 : 4;
    bool same = table.allocated && table.GetNumDims() == dims && table.defaultValue == 0.0f &&
                !std::signbit(table.defaultValue);
    for (int k = 0; k < dims && same; ++k) same = table.GetExtent(k) == wanted[k];
    if (same)
        table.FillDefault();
    else
        table.Create(0.0f, e0, e1, e2, e3);
}

// What Resize leaves of a two-dimensional table (the elements where the old
// and new extents overlap, the default elsewhere), copied row by row.
void ResizeTable(MultiDimArray<float>& table, int rows, int columns) {
    const int oldRows = table.GetExtent(0), oldColumns = table.GetExtent(1);
    if (table.GetNumDims() != 2 || !table.allocated || rows <= 0 || columns <= 0) {
        table.Resize(rows, columns);
        return;
    }
    if (rows == oldRows && columns == oldColumns) return;
    const std::vector<float> old(table.data, table.data + table.count);
    const float def = table.defaultValue;
    table.Create(def, rows, columns);
    const int keptRows = std::min(rows, oldRows), keptColumns = std::min(columns, oldColumns);
    for (int r = 0; r < keptRows; ++r)
        std::copy_n(old.begin() + static_cast<std::ptrdiff_t>(r) * oldColumns, keptColumns,
                    table.data + static_cast<std::ptrdiff_t>(r) * columns);
}

// The support faces used for shear take part in the special points.
bool ShearFacesCount(const InDesignDataSet* design, int code) {
    if (!design) return false;
    if (design->beamShearCriticalSection == 1) return true;
    if (design->shearEnhancement != 'Y') return false;
    switch (code) {
        case 0: case 3: case 5: case 6: case 7: case 8: case 9: case 11: case 12: return true;
        default: return false;
    }
}

constexpr int kSpanTableColumns = 25;

// Why a frame's points cannot be laid out at all.
constexpr int kNoSpansMessage = 84620;
constexpr int kNoGeneralDataMessage = 84621;
constexpr int kNoModelMessage = 84622;
constexpr int kTendonRangeFirst = 17;  // the tendon-force range of a span
constexpr int kTendonRangeLast = 18;

}  // namespace point_layout

void OutXLocation::CollectSpecialPoints(short span, short& count) {
    using point_layout::PutGrowing;
    auto* spans = dynamic_cast<InSpansDataSet*>(GetDataSet(1, 0));
    auto* general = dynamic_cast<InGeneralDataSet*>(GetDataSet(0, 0));
    auto* design = dynamic_cast<InDesignDataSet*>(GetDataSet(15, 0));
    if (!spans) return;
    const int s = span;
    const float L = spans->spanLength.Get(s);
    const float S = spans->spanPosition.Get(s, 1);
    const float E = spans->spanPosition.Get(s, 2);
    const bool faces = point_layout::ShearFacesCount(design, general ? general->designCodeIdx : 0);
    int n = count;
    auto add = [&](float v) { PutGrowing(specialPointX, ++n, v); };
    const float lf = leftFlexureSection.Get(s), rf = rightFlexureSection.Get(s);
    const float ls = leftShearSection.Get(s), rs = rightShearSection.Get(s);
    const float lsf = leftShearFace.Get(s), rsf = rightShearFace.Get(s);
    const float lsu = leftSupportFace.Get(s), rsu = rightSupportFace.Get(s);
    if (lf != 1.0f) add(1.0f);
    add(lf);
    if (faces && lsf != lf) add(lsf);
    if (lsu != lf && lsu != ls && lsu != lsf) add(lsu);
    if (ls > lf) add(ls);
    if (leftDropEdge.Get(s) > ls) add(leftDropEdge.Get(s));
    FrameModel* model = OutputModel();
    if (model) {
        const int strips = point_layout::StripCount(general);
        for (int strip = 1; strip <= strips; ++strip)
            for (int k = 1; k <= model->pointCount; ++k) {
                const int row = static_cast<int>(model->points.Get(k, 1));
                const float X = model->points.Get(k, 2) + spans->spanPosition.Get(row, 1);
                if (X <= S) continue;
                if (X >= E) break;
                const float u = X - S;
                add(u - 1.0f);
                add(u + 1.0f);
            }
    }
    if (rightDropEdge.Get(s) > rs) add(L - rightDropEdge.Get(s));
    if (rs != rf) add(L - rs);
    if (faces && rsf != rf) add(L - rsf);
    if (rsu != rf && rsu != rs && rsu != rsf) add(L - rsu);
    add(L - rf);
    if (rf != 1.0f) add(L - 1.0f);
    specialPointX.SortRange(1, n, 0);
    for (int i = 1; i < n; ++i)
        for (int j = i + 1; j <= n;) {
            const float d = specialPointX.Get(i) - specialPointX.Get(j);
            if (d <= -1.5f || d > 0.0f) {
                ++j;
                continue;
            }
            for (int m = j; m < n; ++m) specialPointX.At(m) = specialPointX.Get(m + 1);
            specialPointX.At(n) = 0.0f;
            --n;
        }
    count = static_cast<short>(n);
}

void OutXLocation::FindSpecialLocationPoint(short span, short slot, float x) {
    const int F = spanPoints.Get(span, spanpoints::kFirstPoint);
    const int G = spanPoints.Get(span, spanpoints::kLastPoint);
    int found = 0;
    for (int v = F + 1; v <= G; ++v) {
        found = v;
        if (std::fabs(x - spanPointX.Get(span, v - F + 1)) < 0.1f) break;
        found = 0;
    }
    if (found == G) found = 0;
    if (found == 0 && G >= F && F > 0) {
        // No interior point there: the span's first or last point when x
        // stands at it, else the nearest point (the earlier of two).
        const int n = G - F + 1;
        if (std::fabs(x - spanPointX.Get(span, 1)) < 0.1f) {
            found = F;
        } else if (std::fabs(x - spanPointX.Get(span, n)) < 0.1f) {
            found = G;
        } else {
            float best = 0.0f;
            for (int k = 1; k <= n; ++k) {
                const float d = std::fabs(x - spanPointX.Get(span, k));
                if (found == 0 || d < best) {
                    best = d;
                    found = F + k - 1;
                }
            }
        }
    }
    spanPoints.At(span, slot) = found;
}

void OutXLocation::SubdivideSpanGaps(short* spanArg, short* count) {
    auto* spans = dynamic_cast<InSpansDataSet*>(GetDataSet(1, 0));
    auto* loads = dynamic_cast<InLoadsDataSet*>(GetDataSet(9, 0));
    if (!spans) return;
    const int s = *spanArg;
    const int N = spans->numOfSpans;
    const int n = *count;
    const float L = spans->spanLength.Get(s);
    const float lf = leftFlexureSection.Get(s), rf = rightFlexureSection.Get(s);
    const float d = loads && loads->numOfMovingGeneratedCases > 0 ? 20.0f : 10.0f;
    float e = (L - lf - rf) / d;
    if (!(e > 0.0f)) return;
    if (L / e >= 30.0f) e = L / d;
    if (N != 0) {
        const float A = (spans->spanPosition.Get(N, 2) - spans->spanPosition.Get(1, 1)) / static_cast<float>(N);
        if ((s == N + 1 || s == 0) && L / A < 0.5f) e = 2.0f * e;
    }
    int k = 0;
    for (int i = 1; i < n; ++i) {
        const float a = specialPointX.Get(i), b = specialPointX.Get(i + 1);
        if (!(a > lf - 1.0f && b < L - rf + 1.0f)) continue;
        short m = 0;
        const bool leftZone = s > 0 && L * 0.25f + 2.0f > b;
        const bool rightZone = !leftZone && s < N + 1 && a > L * 0.75f - 2.0f;
        if (leftZone || rightZone) {
            if (!(b - a > e * 0.3333f)) continue;
            m = static_cast<short>((b - a) / (e * 0.3334f));
        } else {
            if (!(b - a > e)) continue;
            m = static_cast<short>(std::ceil((b - a) / e));
        }
        if (m < 1) m = 1;
        if (m <= 1) continue;
        const short step = static_cast<short>((b - a) / m);
        for (int j = 1; j <= m - 1; ++j) {
            const float v = (s != 0 && a < L * 0.5f) ? a + static_cast<float>(step * j)
                                                     : b - static_cast<float>(step * (m - j));
            point_layout::PutGrowing(specialPointX, n + ++k, v);
        }
    }
    *count = static_cast<short>(n + k);
}

void OutXLocation::RemoveSpanPoint(short span, short index, float x) {
    auto* spans = dynamic_cast<InSpansDataSet*>(GetDataSet(1, 0));
    const int s = span, i = index;
    const int n = spanPoints.Get(s, spanpoints::kPointCount);
    const float L = spans ? spans->spanLength.Get(s) : 0.0f;
    const int leftN = i > 1 ? i - 1 : i + 1;
    const int rightN = i < n ? i + 1 : i - 1;
    const float xl = spanPointX.Get(s, leftN), xr = spanPointX.Get(s, rightN);
    auto left = [&](MultiDimArray<float>& a) { if (x == a.Get(s)) a.At(s) = xl; };
    auto right = [&](MultiDimArray<float>& a) { if (x == L - a.Get(s)) a.At(s) = L - xr; };
    left(leftFlexureSection);
    right(rightFlexureSection);
    left(leftShearSection);
    right(rightShearSection);
    left(leftDropEdge);
    right(rightDropEdge);
    left(leftShearFace);
    right(rightShearFace);
    // The row's later entries move one place down and its last entry
    // becomes 0; an index outside the row removes nothing.
    const int width = spanPointX.GetExtent(1);
    if (s >= 0 && s < spanPointX.GetExtent(0) && i >= 0 && i < width) {
        for (int k = i; k + 1 < width; ++k) spanPointX.At(s, k) = spanPointX.Get(s, k + 1);
        spanPointX.At(s, width - 1) = 0.0f;
    }
    spanPoints.At(s, spanpoints::kPointCount) = n - 1;
    --pointCount;
}

void OutXLocation::MergeSpanPoints(short span) {
    auto* spans = dynamic_cast<InSpansDataSet*>(GetDataSet(1, 0));
    auto* general = dynamic_cast<InGeneralDataSet*>(GetDataSet(0, 0));
    if (!spans) return;
    const int s = span;
    const float L = spans->spanLength.Get(s);
    std::vector<float> xs;
    for (int k = 1; k <= specialPointCount; ++k) xs.push_back(specialPointX.Get(k));
    for (int k = 1; k <= extraPointCount; ++k) xs.push_back(extraPointX.Get(k));
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    const int n = static_cast<int>(xs.size());
    if (spanPointX.GetExtent(1) < n + 1 || spanPointX.GetExtent(0) < spans->numOfSpans + 2)
        point_layout::ResizeTable(spanPointX, std::max(spanPointX.GetExtent(0), spans->numOfSpans + 2),
                                  std::max(spanPointX.GetExtent(1), n + 1));
    for (int k = 1; k < spanPointX.GetExtent(1); ++k) spanPointX.At(s, k) = k <= n ? xs[k - 1] : 0.0f;
    spanPoints.At(s, spanpoints::kPointCount) = n;
    pointCount += n;

    // Points less than 1.5 mm apart: keep the one a distance stands at.
    auto carries = [&](float x) {
        return x == leftFlexureSection.Get(s) || x == L - rightFlexureSection.Get(s) ||
               x == leftShearSection.Get(s) || x == L - rightShearSection.Get(s) || x == leftDropEdge.Get(s) ||
               x == L - rightDropEdge.Get(s) || x == leftShearFace.Get(s) || x == L - rightShearFace.Get(s);
    };
    for (int k = 2; k <= spanPoints.Get(s, spanpoints::kPointCount);) {
        const float prev = spanPointX.Get(s, k - 1), here = spanPointX.Get(s, k);
        if (!(here - prev < 1.5f)) {
            ++k;
            continue;
        }
        if (carries(here) && !carries(prev)) RemoveSpanPoint(span, static_cast<short>(k - 1), prev);
        else RemoveSpanPoint(span, static_cast<short>(k), here);
    }

    // Numbered on from the previous span.
    int last = 0;
    for (int r = 0; r < s; ++r) last = std::max(last, spanPoints.Get(r, spanpoints::kLastPoint));
    const int count = spanPoints.Get(s, spanpoints::kPointCount);
    const int first = last + 1;
    spanPoints.At(s, spanpoints::kFirstPoint) = first;
    spanPoints.At(s, spanpoints::kLastPoint) = first + count - 1;
    const int strips = point_layout::StripCount(general);
    // Grown in steps while the spans are merged; CalculatePoints trims it
    // to the frame's points.
    if (points.GetExtent(0) < pointCount + 1 || points.GetExtent(1) < strips + 1)
        point_layout::ResizeTable(points, std::max(pointCount + 1, 2 * points.GetExtent(0)),
                                  std::max(points.GetExtent(1), strips + 1));
    for (int k = 1; k <= count; ++k)
        points.At(first + k - 1, 0) = spans->spanPosition.Get(s, 1) + spanPointX.Get(s, k);

    FindSpecialLocationPoint(span, spanpoints::kFirstDesignPoint, leftFlexureSection.Get(s));
    FindSpecialLocationPoint(span, spanpoints::kLastDesignPoint, L - rightFlexureSection.Get(s));
    FindSpecialLocationPoint(span, spanpoints::kFirstShearPoint, leftShearSection.Get(s));
    FindSpecialLocationPoint(span, spanpoints::kLastShearPoint, L - rightShearSection.Get(s));
    FindSpecialLocationPoint(span, spanpoints::kMomentReference, L * 0.5f);
    spanPoints.At(s, point_layout::kTendonRangeFirst) = spanPoints.Get(s, spanpoints::kFirstPoint);
    spanPoints.At(s, point_layout::kTendonRangeLast) = spanPoints.Get(s, spanpoints::kLastPoint);
}

void OutXLocation::AddLoadPoints(short span) {
    auto* spans = dynamic_cast<InSpansDataSet*>(GetDataSet(1, 0));
    auto* loads = dynamic_cast<InLoadsDataSet*>(GetDataSet(9, 0));
    if (!spans || !loads) return;
    const int s = span;
    const double S = spans->spanPosition.Get(s, 1), E = spans->spanPosition.Get(s, 2);
    const float L = spans->spanLength.Get(s);
    const double lf = leftFlexureSection.Get(s), rf = rightFlexureSection.Get(s);
    // The local position of x when it lies inside the span's window.
    auto inside = [&](float x, float* u) {
        if (!(x > S + 10.0 && x < E - 10.0)) return false;
        *u = x - static_cast<float>(S);
        if (!(*u > lf + 10.0 && *u < L - rf - 10.0)) return false;
        return *u != L * 0.5f;
    };
    // Once the count reaches two below the list's extent, 100 more entries;
    // a pair is tested once, before its first value.
    auto grow = [&]() {
        const int n = extraPointCount + 1;
        if (n + 2 >= extraPointX.GetExtent(0)) extraPointX.Resize(n + 100);
    };
    auto add = [&](float v) {
        grow();
        extraPointX.At(++extraPointCount) = v;
    };
    auto addPair = [&](float a, float b) {
        grow();
        extraPointX.At(++extraPointCount) = a;
        extraPointX.At(++extraPointCount) = b;
    };
    auto columnX = [&](int column) { return spans->spanPosition.Get(column, 1); };
    float u = 0.0f;
    for (int c = 1; c <= loads->numOfLoadCases; ++c) {
        if (loads->loadCaseInfo.Get(c).loadDefinition != 0) continue;
        for (int r = 1; r <= loads->loadCount.Get(c, 2); ++r) {
            const PointLoadRecord& load = loads->pointLoads.At(c, r);
            const float x0 = columnX(load.refColumn) + load.distance;
            const float length = load.loadLength;
            if (length > 0.0f) {
                if (inside(x0 - length * 0.5f, &u)) add(u);
                if (length > 50.0f && inside(x0, &u)) add(u);
                if (inside(x0 + length * 0.5f, &u)) add(u);
            } else if (inside(x0, &u)) {
                addPair(u - 1.0f, u + 1.0f);
            }
        }
        for (int r = 1; r <= loads->loadCount.Get(c, 3); ++r) {
            const PointLoadRecord& load = loads->momentLoads.At(c, r);
            if (inside(columnX(load.refColumn) + load.distance, &u)) addPair(u - 1.0f, u + 1.0f);
        }
        for (int r = 1; r <= loads->loadCount.Get(c, 8); ++r) {
            const LoadSegmentRecord& seg = loads->loadSegments.At(c, r);
            const float x1 = columnX(seg.refColumn) + seg.startDistance;
            const float x2 = columnX(seg.refColumn) + seg.endDistance;
            const float xm = (x1 + x2) * 0.5f;
            if (inside(x1, &u)) add(u - 1.0f);
            if (inside(xm, &u)) add(u);
            if (inside(x2, &u)) add(u + 1.0f);
        }
    }
}

bool OutXLocation::LayOutSpan(short span) {
    auto* spans = dynamic_cast<InSpansDataSet*>(GetDataSet(1, 0));
    auto* general = dynamic_cast<InGeneralDataSet*>(GetDataSet(0, 0));
    if (!spans) return false;
    const int strips = point_layout::StripCount(general);
    for (short strip = 1; strip <= strips; ++strip) {
        short st = strip, sp = span;
        if (!CalcLocations(&st, &sp)) {
            AddMessage(79100, 0, -1, -1, -1, span, strip);
            return false;
        }
    }
    specialPointCount = 0;
    CollectSpecialPoints(span, specialPointCount);
    SubdivideSpanGaps(&span, &specialPointCount);
    extraPointCount = 0;
    AddLoadPoints(span);
    AddReinforcementPoints(span);
    point_layout::PutGrowing(extraPointX, ++extraPointCount, spans->spanLength.Get(span) * 0.5f);
    // The tendons last: they limit the whole list to the span.
    AddTendonPoints(span);
    MergeSpanPoints(span);
    return true;
}

bool OutXLocation::CalculatePoints() {
    auto* spans = dynamic_cast<InSpansDataSet*>(GetDataSet(1, 0));
    auto* general = dynamic_cast<InGeneralDataSet*>(GetDataSet(0, 0));
    auto* loads = dynamic_cast<InLoadsDataSet*>(GetDataSet(9, 0));
    // The points of an earlier run are not valid whatever happens below.
    calculated = 0;
    // A frame without its spans, its general data or its model has nothing
    // to lay the points out on; the calculation's messages say which.
    if (!spans || spans->numOfSpans < 1) {
        AddMessage(point_layout::kNoSpansMessage, 0);
        return false;
    }
    if (!general) {
        AddMessage(point_layout::kNoGeneralDataMessage, 0);
        return false;
    }
    if (!OutputModel()) {
        AddMessage(point_layout::kNoModelMessage, 0);
        return false;
    }
    stepCount = 0;
    const int rows = spans->numOfSpans + 2;
    PrepareSpanArrays(rows);
    spanPoints.Create(0, rows, point_layout::kSpanTableColumns);
    spanPointX.Create(0.0f, rows, 2);
    pointCount = 0;
    // Room for the points of most frames at once: the merge grows the table
    // only past it, and it is trimmed to the frame's points after the loop.
    points.Create(0.0f, rows * point_layout::kPointsPerSpanRoom + 1, point_layout::StripCount(general) + 1);
    if (loads && loads->GenerateMovingLoadCases() == 0) AddMessage(15163, 1);
    // The model stays as it is through the span loop: the levels read there
    // are kept for the spans after.
    struct DepthsKept {
        OutXLocation& item;
        explicit DepthsKept(OutXLocation& x) : item(x) { item.layoutDepthsOn = true; }
        ~DepthsKept() {
            item.layoutDepthsOn = false;
            item.layoutDepths.clear();
        }
    };
    {
        DepthsKept kept(*this);
        for (int s = 1 - spans->leftCantilever; s <= spans->numOfSpans + spans->rightCantilever; ++s)
            if (!LayOutSpan(static_cast<short>(s))) return false;
    }
    point_layout::ResizeTable(points, pointCount + 1, points.GetExtent(1));
    if (!BuildSectionTypes()) return false;
    BuildStepZones();
    calculated = 1;
    return true;
}

void OutXLocation::FindOrAddSectionType(short* point, short* strip, MultiDimArray<short>& typeCount,
                                        const SectionTypeValues* values, short* maxRows,
                                        const MultiDimArray<float>& rows, short* rowCount) {
    const int p = *point, s = *strip, n = *rowCount;
    if (p == 1) {
        typeCount.At(s) = 0;
    } else {
        for (int t = typeCount.Get(s); t >= 1; --t) {
            if (n <= 0 || sectionProperties.Get(s, t, 0) != static_cast<float>(n)) continue;
            bool same = true;
            for (int j = 1; j <= n && same; ++j)
                for (int k = 0; k <= 8 && same; ++k) same = rows.Get(j, k) == sectionShapes.Get(s, t, j, k);
            if (same) {
                points.At(p, s) = static_cast<float>(t);
                return;
            }
        }
    }
    typeCount.At(s) = static_cast<short>(typeCount.Get(s) + 1);
    const int t = typeCount.Get(s);
    points.At(p, s) = static_cast<float>(t);
    sectionProperties.At(s, t, 0) = static_cast<float>(n);
    if (n > *maxRows) *maxRows = static_cast<short>(n);
    for (int j = 1; j <= n; ++j)
        for (int k = 0; k <= 8; ++k) {
            if (sectionShapes.GetExtent(2) < *maxRows + 1) {
                auto* general = dynamic_cast<InGeneralDataSet*>(GetDataSet(0, 0));
                sectionShapes.Resize(point_layout::StripCount(general) + 1, sectionShapes.GetExtent(1), *maxRows + 1, 10);
            }
            sectionShapes.At(s, t, j, k) = rows.Get(j, k);
        }
    for (int k = 0; k < 6; ++k) sectionProperties.At(s, t, k + 1) = values->values[k];
    sectionProperties.At(s, t, 7) = static_cast<float>(values->integerValue);
}

bool OutXLocation::BuildSectionTypes() {
    auto* general = dynamic_cast<InGeneralDataSet*>(GetDataSet(0, 0));
    FrameModel* model = OutputModel();
    if (!model) return false;
    const int strips = point_layout::StripCount(general);
    // The row extent of the first point's section at once: the types of a
    // strip mostly share their row count, and growing the table later
    // copies all of it.
    short firstRows = 0;
    if (pointCount >= 1) {
        short st = 1, at = 0;
        float bottom = 0.0f, top = 0.0f;
        GrossSectionProps props;
        model->GetStripSectionProperties(points.Get(1, 0), &st, 1, &at, &bottom, &top, 1, 0, &props, -1, 1);
        firstRows = model->sectionPartCount;
    }
    point_layout::Recreate(sectionShapes, strips + 1, pointCount + 1, std::max<int>(1, firstRows + 1), 10);
    point_layout::Recreate(sectionProperties, strips + 1, pointCount + 1, 8);
    point_layout::Recreate(sectionLevels, pointCount + 1, strips + 1, 2);
    MultiDimArray<short> typeCount{0, strips + 1};
    short maxRows = 0;
    MultiDimArray<float> rows{0.0f, 1, 9};

    // Neighbouring points that read the model's section from the same
    // place have the same section: it is measured at the first of them and
    // its type and levels carried on. With more than two strips a strip's
    // window depends on the query before it, so every section is measured.
    std::vector<std::vector<StripSectionSource>> sources(static_cast<std::size_t>(strips) + 1);
    if (strips <= 2) {
        std::vector<float> xs(static_cast<std::size_t>(std::max(pointCount, 0)));
        for (int p = 1; p <= pointCount; ++p) xs[static_cast<std::size_t>(p - 1)] = points.Get(p, 0);
        for (short s = 1; s <= strips; ++s) model->GetStripSectionSources(s, 1, 1, xs, sources[s]);
    }
    struct Measured {
        StripSectionSource source;
        float type = 0.0f, top = 0.0f, bottom = 0.0f;
        bool shared = false;  // a later point with the same source takes this type
    };
    std::vector<Measured> last(static_cast<std::size_t>(strips) + 1);

    for (short p = 1; p <= pointCount; ++p)
        for (short s = 1; s <= strips; ++s) {
            const std::vector<StripSectionSource>& strip = sources[s];
            Measured& before = last[s];
            // The very last query is always made: it leaves the model's
            // working tables as they are after a full build.
            const bool lastQuery = p == pointCount && s == strips;
            if (!lastQuery && before.shared && strip.size() == static_cast<std::size_t>(pointCount) &&
                strip[static_cast<std::size_t>(p - 1)].SameSectionAs(before.source)) {
                points.At(p, s) = before.type;
                sectionLevels.At(p, s, 0) = before.top;
                sectionLevels.At(p, s, 1) = before.bottom;
                continue;
            }
            short st = s, at = 0;
            float bottom = 0.0f, top = 0.0f;
            GrossSectionProps props;
            model->GetStripSectionProperties(points.Get(p, 0), &st, 1, &at, &bottom, &top, 1, 0, &props, -1, 1);
            const short n = model->sectionPartCount;
            if (rows.GetExtent(0) < n + 1) rows.Create(0.0f, n + 1, 9);
            // A type is shared only through equal rows: a section without
            // rows, or with a row value that equals nothing, takes a type of
            // its own at every point.
            bool comparable = n > 0;
            for (int j = 1; j <= n; ++j)
                for (int k = 0; k <= 8; ++k) {
                    const float v = model->sectionParts.Get(j, k);
                    rows.At(j, k) = v;
                    comparable = comparable && v == v;
                }
            SectionTypeValues values;
            const float v[6] = {props.centroid, props.area, props.secondMoment, props.notionalSize, props.top,
                                props.bottom};
            std::copy(v, v + 6, values.values);
            short point = p, stripNumber = s, count = n;
            FindOrAddSectionType(&point, &stripNumber, typeCount, &values, &maxRows, rows, &count);
            sectionLevels.At(p, s, 0) = top;
            sectionLevels.At(p, s, 1) = bottom;
            before.shared = comparable && strip.size() == static_cast<std::size_t>(pointCount);
            if (before.shared) before.source = strip[static_cast<std::size_t>(p - 1)];
            before.type = points.Get(p, s);
            before.top = top;
            before.bottom = bottom;
        }
    return true;
}

int OutXLocation::IsOtherSideDeeper(int strip, int side, float x) {
    FrameModel* model = OutputModel();
    if (!model) return 0;
    short point = 0;
    float top = 0.0f, bottom2 = 0.0f, bottom1 = 0.0f;
    const short st = static_cast<short>(strip);
    model->GetConcreteTopBottomInBand(0, st, &point, x, 2, -50.0f, 50.0f, &top, &bottom2, -1, -1);
    model->GetConcreteTopBottomInBand(0, st, &point, x, 1, -50.0f, 50.0f, &top, &bottom1, -1, -1);
    if (side == 2) return bottom1 > 1.2f * bottom2 ? 1 : 0;
    return bottom2 > 1.2f * bottom1 ? 1 : 0;
}
