// What the tendon-profile chart puts on a tendon: the positions at which it
// samples the profile (one device unit apart, never closer than 20 mm, the
// samples off the screen left out), the coarse polyline a drawing file
// takes instead, the control points it marks (the drape parabola's low
// point, the point-load points) and the room its height labels need.
#include <algorithm>
#include <cmath>

#include "foundation/UnitContext.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/prestress/TendonProf.h"

namespace tendonchartpoints {

// The span's bounds for its control points: the frame's end zones belong
// to the end spans when there is no cantilever there.
void SpanBounds(const InSpansDataSet& spans, short span, float* L, float* R) {
    const short n = spans.numOfSpans;
    *L = spans.spanPosition.Get(span, 1);
    *R = spans.spanPosition.Get(span, 2);
    if (span == 1 && !spans.leftCantilever) *L = spans.spanPosition.Get(0, 1);
    if (span == n && !spans.rightCantilever) *R = spans.spanPosition.Get(n + 1, 2);
}

void Append(short* count, MultiDimArray<float>* positions, float x) {
    if (*count + 1 >= positions->GetExtent(0)) positions->Resize(*count + 10);
    *count = static_cast<short>(*count + 1);
    positions->At(*count) = x;
}

}  // namespace tendonchartpoints

bool InPrestressDataSet::FindParabolaLowPoint(short tendon, short strip, short span, float* x) {
    const InSpansDataSet* spans = GetSpans();
    TendonProf* prof = tendonProf.get();
    if (!spans || !prof || !x) return false;
    const TendonSpanRecord r = spanRecords.Get(tendon, strip, span);
    if (r.profileType != 0) return false;
    float L = 0, R = 0;
    tendonchartpoints::SpanBounds(*spans, span, &L, &R);
    const float S0 = spans->spanPosition.Get(span, 1);
    const int segments = prof->segmentCounts.Get(tendon, strip);
    for (int i = 1; i <= segments; ++i) {
        const float kind = prof->segments.Get(tendon, strip, i, 1);
        if (kind != 0.0f) continue;  // kind 3 is left out, kinds 1 and 2 hold no drape
        const float a = prof->segments.Get(tendon, strip, i, 5);
        if (a == 0.0f) continue;
        const float start = prof->segments.Get(tendon, strip, i, 2);
        const float end = prof->segments.Get(tendon, strip, i, 3);
        const float b = prof->segments.Get(tendon, strip, i, 6);
        // y = a u^2 + b u + c with u from the drape's middle: dy/du = 0 at
        // u = -b / 2a.
        const float J = S0 + (r.leftStraightLength + r.drapeEnd) / 2.0f - b / (2.0f * a);
        if (start < J && J < end && L < J && J < R) {
            *x = J;
            return true;
        }
    }
    return false;
}

bool InPrestressDataSet::FindPointLoadPoints(short tendon, short strip, short span, float* first, float* second,
                                             int* secondFound) {
    const InSpansDataSet* spans = GetSpans();
    TendonProf* prof = tendonProf.get();
    if (secondFound) *secondFound = 0;
    if (!spans || !prof) return false;
    const short type = spanRecords.Get(tendon, strip, span).profileType;
    if (type != 5 && type != 6) return false;
    float L = 0, R = 0;
    tendonchartpoints::SpanBounds(*spans, span, &L, &R);
    const int segments = prof->segmentCounts.Get(tendon, strip);
    int found = 0;
    const int wanted = type == 6 ? 2 : 1;
    for (int i = 1; i <= segments && found < wanted; ++i) {
        if (prof->segments.Get(tendon, strip, i, 1) != 2.0f) continue;
        const float start = prof->segments.Get(tendon, strip, i, 2);
        const float end = prof->segments.Get(tendon, strip, i, 3);
        const float J = prof->segments.Get(tendon, strip, i, 4);
        float at = 0;
        if (start < J && J < end) {
            at = J;
        } else if (J == start || J == end) {
            continue;
        } else {
            at = (start + end) / 2.0f;
        }
        if (!(L < at && at < R)) continue;
        if (found == 0) {
            if (first) *first = at;
        } else {
            if (second) *second = at;
            if (secondFound) *secondFound = 1;
        }
        ++found;
    }
    return found > 0;
}

void InPrestressDataSet::CollectTendonSamplePositions(short tendon, short strip, short* count,
                                                      MultiDimArray<float>* positions, float step) {
    using tendonchartpoints::Append;
    if (!count || !positions) return;
    if (!(step > 0)) step = 500.0f;
    *count = 0;
    const float length = rightAnchoragePosition.Get(tendon, strip) - leftAnchoragePosition.Get(tendon, strip);
    const int size = std::max(0, static_cast<int>(length / step)) + 3;
    positions->Create(0.0f, size);
    MultiDimArray<float> locations;
    locations.Create(0.0f, 20);
    // The spans are those of the column strip's entries, whatever the strip.
    SpanLocationsOrder order;  // the profile is not solved again over the spans
    for (short k = firstSpan.Get(tendon, 1); k <= lastSpan.Get(tendon, 1); ++k) {
        short m = 0;
        CollectSpanProfileLocations(tendon, strip, k, &m, &locations, &order);
        for (short i = 1; i < m; ++i) {
            const float p = locations.Get(i);
            const float d = locations.Get(i + 1) - p;
            if (d <= step) {
                Append(count, positions, p);
                continue;
            }
            const int r = static_cast<int>(std::ceil(d / step));
            for (int q = 0; q < r; ++q) Append(count, positions, p + static_cast<float>(q) * d / static_cast<float>(r));
        }
        if (k == lastSpan.Get(tendon, 1) && m > 0 && locations.Get(m) > positions->Get(*count))
            Append(count, positions, locations.Get(m));
    }
}

float InPrestressDataSet::ChartSampleStep(float xScale) {
    const float device = xScale > 0 ? 1.0f / xScale : 0.0f;
    return std::max(20.0f, device);
}

bool InPrestressDataSet::IsChartSampleShown(float deviceX, float visibleLeft, float visibleRight, bool printing) {
    if (printing) return true;
    return deviceX >= visibleLeft - 5.0f && deviceX <= visibleRight + 5.0f;
}

std::vector<float> InPrestressDataSet::ChartSamplePositions(short tendon, short strip, float step,
                                                            const std::function<bool(float)>& shown,
                                                            std::vector<std::vector<float>>* spanLocations) {
    std::vector<float> out;
    if (spanLocations) spanLocations->clear();
    const InSpansDataSet* spans = GetSpans();
    if (!spans || !(step > 0)) return out;
    const float start = leftAnchoragePosition.Get(tendon, strip);
    const float end = rightAnchoragePosition.Get(tendon, strip);
    // A tendon of no length, or of no finite one, or a step too small to
    // sample it with (more than a million samples), has no chart.
    if (!(end > start) || !std::isfinite(end - start) || !((end - start) / step < 1.0e6f)) return out;
    const short k1 = firstSpan.Get(tendon, strip), k2 = lastSpan.Get(tendon, strip);
    MultiDimArray<float> locations;
    locations.Create(0.0f, 20);
    // Room for a sample every step and a few more at each span's profile
    // points.
    out.reserve(static_cast<size_t>((end - start) / step) + 8 * static_cast<size_t>(std::max(0, k2 - k1 + 1)) + 2);
    SpanLocationsOrder order;  // the profile is not solved again over the spans
    for (short k = k1; k <= k2; ++k) {
        // The span's part of the tendon, cut at its profile's points of
        // interest into the segments that are sampled from their starts.
        float L = 0, R = 0;
        tendonchartpoints::SpanBounds(*spans, k, &L, &R);
        const float from = std::max(start, k == k1 ? start : L), to = std::min(end, k == k2 ? end : R);
        short m = 0;
        if (spanLocations) {
            CollectSpanProfileLocations(tendon, strip, k, &m, &locations, &order);
            std::vector<float>& kept = spanLocations->emplace_back();
            for (short i = 1; i <= m; ++i) kept.push_back(locations.Get(i));
        }
        if (!(to > from)) continue;
        std::vector<float> bounds{from};
        if (!spanLocations) CollectSpanProfileLocations(tendon, strip, k, &m, &locations, &order);
        for (short i = 1; i <= m; ++i) {
            const float p = locations.Get(i);
            if (p > bounds.back() && p < to) bounds.push_back(p);
        }
        bounds.push_back(to);
        for (size_t j = 0; j + 1 < bounds.size(); ++j) {
            const float b0 = bounds[j], b1 = bounds[j + 1];
            for (int i = 0;; ++i) {
                const float x = b0 + static_cast<float>(i) * step;
                if (!(x < b1)) break;
                if (!shown || shown(x)) out.push_back(x);
            }
        }
    }
    out.push_back(end);
    return out;
}

int InPrestressDataSet::ChartLabelChars() { return Units().GetUnitFormatId() == 2 ? 7 : 4; }

float InPrestressDataSet::ChartLabelRoom(float charWidth, float dotSize, float yScale) {
    if (!(yScale > 0)) return 0.0f;
    const float m = static_cast<float>(ChartLabelChars()) * charWidth + dotSize;
    return std::trunc(m / yScale);
}

short InPrestressDataSet::ChartAnchorageCode(short tendon, short code, bool unbonded) const {
    const short kind = static_cast<short>(std::clamp<int>(code, 0, 3));
    if (kind == 1 && (unbonded || steelType.Get(tendon) == 1 || prestressType.Get(tendon) == 2)) return 3;
    return kind;
}
