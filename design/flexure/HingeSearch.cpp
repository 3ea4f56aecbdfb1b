// The search for the plastic hinge of a span and hinge case over the
// per-point values of the search table: the point of the smallest ratio
// T0/T1 among the eligible points, ties broken by the sections' depth,
// width and stiffness, and the hinge's capacity and code.
#include <cmath>

#include "design/OutFramedes.h"
#include "design/flexure/FlexureItems.h"
#include "input/geometry/InSpansDataSet.h"
#include "output/OutXLocation.h"
#include "output/SpanPointColumns.h"

using flexitems::ItemOf;

float OutFramedes::HingeStiffness(int location) const {
    const float b = hingeSearchTable.Get(location, 5), d = hingeSearchTable.Get(location, 6);
    return b * d * d > 0.01f ? hingeSearchTable.Get(location, 1) / b / d / d : 0.0f;
}

void OutFramedes::EvaluateHingeCandidate(short strip, short hingeCase, short span, short i, double* best, short e,
                                         float referenceX, int distanceRule) {
    const OutXLocation* xloc = Locations();
    if (xloc && xloc->IsInStepZone(locationX)) return;
    float& hinge = hingeTable.At(strip - 1, span, hingeCase, 0);
    const int h = static_cast<int>(hinge);
    auto T = [&](int p, int k) { return hingeSearchTable.Get(p, k); };
    if (T(i, 4) > 1.0f && i == e) {
        hinge = i;
        return;
    }
    if (T(h, 4) < T(i, 4) && i != e) {
        hinge = i;
        return;
    }
    if (T(h, 4) > 1.0f || T(i, 1) <= 0.01f) return;
    const float ki = HingeStiffness(i), ke = HingeStiffness(e), kh = HingeStiffness(h);
    bool eligible = !(ki < 0.165f * ke);
    if (eligible && distanceRule && xloc) {
        const float b2 = std::fabs(xloc->points.Get(i, 0) - referenceX);
        const float b5 = std::fabs(xloc->points.Get(e, 0) - referenceX);
        if (ki < 0.33f * ke && std::fabs(b5 - b2) > 0.5f * b5) eligible = false;
    }
    if (eligible) {
        const double rho = T(i, 0) / T(i, 1);
        if (std::fabs(rho - *best) >= 0.005 && rho < *best) {
            *best = rho;
            hinge = i;
        } else if (std::fabs(rho - *best) < 0.005) {
            const float a6 = T(h, 6) != 0.0f ? (T(i, 6) - T(h, 6)) / T(h, 6) : 1.0f;
            const float a7 = T(h, 5) != 0.0f ? (T(i, 5) - T(h, 5)) / T(h, 5) : 1.0f;
            bool wins = false;
            if (std::fabs(a6) < 0.02f && std::fabs(a7) < 0.05f)
                wins = T(i, 1) > T(h, 1);
            else if (std::fabs(ki - kh) > 0.01f * kh)
                wins = ki > kh;
            else if (std::fabs(T(i, 3) - T(h, 3)) > 0.01f * T(h, 3))
                wins = T(i, 3) > T(h, 3);
            else
                wins = T(i, 1) > T(h, 1);
            if (wins) hinge = i;
        }
    }
    float& capacityOfHinge = hingeTable.At(strip - 1, span, hingeCase, 4);
    if (T(i, 1) > capacityOfHinge) capacityOfHinge = T(i, 1);
}

void OutFramedes::SetHingeCode(short strip, short hingeCase, short span) {
    const int l = static_cast<int>(hingeTable.Get(strip - 1, span, hingeCase, 0));
    hingeTable.At(strip - 1, span, hingeCase, 5) =
        hingeSearchTable.Get(l, 2) > ductilityRatioLimit || hingeSearchTable.Get(l, 4) > 1.0f ? 0.0f : 4.0f;
}

void OutFramedes::SearchSpanHinge(short strip, short hingeCase, short span) {
    const OutXLocation* xloc = Locations();
    auto* spans = dynamic_cast<InSpansDataSet*>(GetDataSet(1, 0));
    short e = xloc ? static_cast<short>(xloc->spanPoints.Get(span, spanpoints::CriticalSpanPointColumn(strip))) : 0;
    if (!(locationRangeStart < e && e < locationRangeEnd)) e = static_cast<short>((locationRangeStart + locationRangeEnd) / 2);
    hingeTable.At(strip - 1, span, hingeCase, 0) = e;
    double best = 9999999.0;
    const float left = spans ? spans->spanPosition.Get(span, 1) : 0.0f;
    const float right = spans ? spans->spanPosition.Get(span, 2) : 0.0f;
    for (short i = e; i >= locationRangeStart; --i) EvaluateHingeCandidate(strip, hingeCase, span, i, &best, e, left, 1);
    for (short i = static_cast<short>(e + 1); i <= locationRangeEnd; ++i)
        EvaluateHingeCandidate(strip, hingeCase, span, i, &best, e, right, 1);
    SetHingeCode(strip, hingeCase, span);
}

void OutFramedes::SearchHingeDescending(short strip, short hingeCase, short span) {
    auto* spans = dynamic_cast<InSpansDataSet*>(GetDataSet(1, 0));
    const short e = locationRangeEnd;
    hingeTable.At(strip - 1, span, hingeCase, 0) = e;
    double best = 9999999.0;
    const float left = spans ? spans->spanPosition.Get(span, 1) : 0.0f;
    for (short i = e; i >= locationRangeStart; --i) EvaluateHingeCandidate(strip, hingeCase, span, i, &best, e, left, 0);
    SetHingeCode(strip, hingeCase, span);
}

void OutFramedes::SearchHingeAscending(short strip, short hingeCase, short span) {
    auto* spans = dynamic_cast<InSpansDataSet*>(GetDataSet(1, 0));
    const short e = locationRangeStart;
    hingeTable.At(strip - 1, span, hingeCase, 0) = e;
    double best = 9999999.0;
    const float right = spans ? spans->spanPosition.Get(span, 2) : 0.0f;
    for (short i = e; i <= locationRangeEnd; ++i) EvaluateHingeCandidate(strip, hingeCase, span, i, &best, e, right, 0);
    SetHingeCode(strip, hingeCase, span);
}
