// The positions along a span at which a tendon's calculated profile has a
// point of interest: segment ends, the low point of a parabolic drape and
// the point-load points, merged within 1.5 mm and sorted.
#include <algorithm>
#include <limits>
#include <vector>

#include "input/geometry/InSpansDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/prestress/TendonProf.h"

namespace tendonprofilelocations {

void Append(short* count, MultiDimArray<float>* positions, float x) {
    if (*count + 1 >= positions->GetExtent(0)) positions->Resize(*count + 10);
    *count = static_cast<short>(*count + 1);
    positions->At(*count) = x;
}

}  // namespace tendonprofilelocations

void InPrestressDataSet::CollectSpanProfileLocations(short tendon, short strip, short span, short* count,
                                                     MultiDimArray<float>* positions, SpanLocationsOrder* order) {
    using tendonprofilelocations::Append;
    *count = 0;
    if (positions->GetNumDims() != 1) positions->Create(0.0f, 1);
    const InSpansDataSet* spans = GetSpans();
    TendonProf* prof = tendonProf.get();
    if (!spans || !prof) return;
    const short n = spans->numOfSpans;
    float L = spans->spanPosition.Get(span, 1);
    float R = spans->spanPosition.Get(span, 2);
    if (span == 1 && !spans->leftCantilever) L = spans->spanPosition.Get(0, 1);
    if (span == n && !spans->rightCantilever) R = spans->spanPosition.Get(n + 1, 2);
    const float S0 = spans->spanPosition.Get(span, 1);
    const TendonSpanRecord r = spanRecords.Get(tendon, strip, span);
    const int segments = prof->segmentCounts.Get(tendon, strip);
    const MultiDimArray<float>& table = prof->segments;
    // The rows read in place where the table holds them all.
    const bool whole = table.allocated && table.ndims == 4 && tendon >= 0 && strip >= 0 &&
                       tendon < table.extents[0] && strip < table.extents[1] && segments < table.extents[2] &&
                       table.extents[3] >= 7;
    // The tendon's rows lie a stride of the third index apart.
    const float* rows = whole ? table.data + table.Offset(tendon, strip, 0, 0) : nullptr;
    const size_t rowLength = whole ? static_cast<size_t>(table.strides[2]) : 0;
    auto rowEntry = [&](int i, int e) {
        return whole ? rows[static_cast<size_t>(i) * rowLength + static_cast<size_t>(e)] : table.Get(tendon, strip, i, e);
    };
    if (order && (order->tendon != tendon || order->strip != strip || order->segments != segments)) {
        order->tendon = tendon;
        order->strip = strip;
        order->segments = segments;
        order->endsUpTo.assign(static_cast<size_t>(std::max(segments, 0)), 0.0f);
        order->startsFrom.assign(static_cast<size_t>(std::max(segments, 0)), 0.0f);
        // A segment that runs backward, or whose ends are not numbers, is
        // never passed over: it counts as ending at +inf and starting at
        // -inf.
        const float inf = std::numeric_limits<float>::infinity();
        float most = -inf;
        for (int i = 1; i <= segments; ++i) {
            const float start = rowEntry(i, 2), end = rowEntry(i, 3);
            most = std::max(most, start <= end ? end : inf);
            order->endsUpTo[static_cast<size_t>(i - 1)] = most;
        }
        float least = inf;
        for (int i = segments; i >= 1; --i) {
            const float start = rowEntry(i, 2), end = rowEntry(i, 3);
            least = std::min(least, start <= end ? start : -inf);
            order->startsFrom[static_cast<size_t>(i - 1)] = least;
        }
    }
    // The segments before the first whose ends so far reach L all end
    // before L; those after the last whose starts from there on lie at or
    // below R all start after R: neither gives the span a position.
    int from = 1, to = segments;
    if (order && static_cast<int>(order->endsUpTo.size()) == segments) {
        const std::vector<float>& up = order->endsUpTo;
        const std::vector<float>& down = order->startsFrom;
        from = 1 + static_cast<int>(std::lower_bound(up.begin(), up.end(), L) - up.begin());
        to = static_cast<int>(std::upper_bound(down.begin(), down.end(), R) - down.begin());
    }
    for (int i = from; i <= to; ++i) {
        float g[7];
        if (whole) {
            const float* from = rows + static_cast<size_t>(i) * rowLength;
            std::copy(from, from + 7, g);
        } else {
            for (int e = 1; e <= 6; ++e) g[e] = table.Get(tendon, strip, i, e);
        }
        const float start = g[2];
        const float end = g[3];
        // A segment wholly before or after the span gives it no position:
        // its low point and its middle lie within its own ends.
        if (start <= end && (end < L || start > R)) continue;
        const float kind = g[1];
        if (kind == 3.0f) continue;
        const float point = g[4];
        const float a = g[5];
        const float b = g[6];
        if (L <= start && start <= R) Append(count, positions, start);
        if (L <= end && end <= R) Append(count, positions, end);
        if (r.profileType == 0 && kind == 0.0f && a != 0.0f) {
            const float J = S0 + (r.leftStraightLength + r.drapeEnd) / 2.0f - b / (2.0f * a);
            if (start < J && J < end && L < J && J < R) Append(count, positions, J);
        }
        if ((r.profileType == 5 || r.profileType == 6) && kind == 2.0f) {
            if (start < point && point < end) {
                if (L < point && point < R) Append(count, positions, point);
            } else if (point != start && point != end) {
                const float mid = (start + end) / 2.0f;
                if (L < mid && mid < R) Append(count, positions, mid);
            }
        }
    }
    // Later positions at or less than 1.5 mm above an earlier one go.
    for (int i = 1; i < *count; ++i) {
        int j = i + 1;
        while (j <= *count) {
            const float d = positions->Get(j) - positions->Get(i);
            if (d >= 0.0f && d < 1.5f) {
                for (int k = j; k < *count; ++k) positions->At(k) = positions->Get(k + 1);
                positions->At(*count) = 0.0f;
                *count = static_cast<short>(*count - 1);
            } else {
                ++j;
            }
        }
    }
    // Shell sort of 1..count.
    for (int gap = *count / 2; gap > 0; gap /= 2) {
        bool swapped = true;
        while (swapped) {
            swapped = false;
            for (int k = 1; k + gap <= *count; ++k)
                if (positions->Get(k) > positions->Get(k + gap)) {
                    const float t = positions->Get(k);
                    positions->At(k) = positions->Get(k + gap);
                    positions->At(k + gap) = t;
                    swapped = true;
                }
        }
    }
}
