// The points of contraflexure of the spans and the steel the offset moment
// diagram needs there: the support and span zones of every span end where
// the governing moment of their face changes sign, and at those points the
// tension reinforcement must still carry the tension that the moment a
// depth away and the shear through the struts ask for (AS 3600-2018
// cl. 8.1.10.1 and 8.1.10.4, Eurocode 2 cl. 9.2.1.3).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "design/OutDetrebar.h"
#include "design/OutDetreinf.h"
#include "design/layout/LayoutPassData.h"
#include "foundation/UnitConverter.h"
#include "input/geometry/InColumnsDataSet.h"
#include "platform/StringTable.h"

namespace contraflexure {

using namespace layout_passes;

constexpr int kColumnsItem = 2;
constexpr float kZeroMoment = 0.001f;  // kN m: a moment this small is taken as the crossing itself
constexpr float kEndTolerance = 0.001f;  // mm
// The zone cases of a face along a span.
enum ZoneCase : short {
    kNoCrossing = 0,  // the ends and the interior extreme all have the support sign
    kRightPoint = 1,  // one point, near the right end
    kTwoPoints = 2,   // both ends have the support sign, the interior does not
    kLeftPoint = 3,   // one point, near the left end
    kNotSearched = 4, // both ends have the other sign
};
// The note texts.
constexpr int kSpanWord = 21346, kColumnStrip = 33021, kMiddleStrip = 33022;
constexpr int kLeftSpanNote = 14440, kRightSpanNote = 14441, kLeftSupportNote = 14442, kRightSupportNote = 14443;

int Sign(float v) { return v > 0.0f ? 1 : (v < 0.0f ? -1 : 0); }

// The governing moment of the face at the point: the smaller of the two
// design cases' moments for the top face, the larger for the bottom.
float Governing(const OutFramedes& d, int strip, int point, int face) {
    SectionResultRecord& a = const_cast<SectionResultRecord&>(d.results.At(strip - 1, point, 0));
    SectionResultRecord& b = const_cast<SectionResultRecord&>(d.results.At(strip - 1, point, 1));
    return face == 0 ? std::min(a.designMoment(), b.designMoment()) : std::max(a.designMoment(), b.designMoment());
}

}  // namespace contraflexure

float OutDetrebar::InterpolateZeroCrossing(float value, float previousValue, float target, short span, short point,
                                           short previousPoint) {
    const OutXLocation* xl = LayoutItem<OutXLocation>();
    const auto* spans = LayoutInput<InSpansDataSet>(layout_passes::kSpansItem);
    if (!xl || !spans) return 0.0f;
    const float start = spans->spanPosition.Get(span, 1);
    const float xa = layout_passes::X(*xl, previousPoint), xb = layout_passes::X(*xl, point);
    if (value - previousValue == 0.0f) return xa - start;
    return xa + (xb - xa) * (target - previousValue) / (value - previousValue) - start;
}

short OutDetrebar::ClampToSpanPoints(short, short span, short point) {
    const OutXLocation* xl = LayoutItem<OutXLocation>();
    if (!xl) return point;
    const int first = layout_passes::SpanPoint(*xl, span, spanpoints::kFirstDesignPoint);
    const int last = layout_passes::SpanPoint(*xl, span, spanpoints::kLastDesignPoint);
    if (point < first) return static_cast<short>(first);
    if (point > last) return static_cast<short>(last);
    return point;
}

short OutDetrebar::FindSpanPoint(short span, float distance, bool fromStart) {
    const OutXLocation* xl = LayoutItem<OutXLocation>();
    const auto* spans = LayoutInput<InSpansDataSet>(layout_passes::kSpansItem);
    if (!xl || !spans) return 0;
    const float start = spans->spanPosition.Get(span, 1);
    const int first = layout_passes::SpanPoint(*xl, span, spanpoints::kFirstPoint);
    const int last = layout_passes::SpanPoint(*xl, span, spanpoints::kLastPoint);
    if (fromStart) {
        for (int i = first; i <= last; ++i)
            if (distance <= layout_passes::X(*xl, i) - start) return static_cast<short>(i);
        return static_cast<short>(last);
    }
    for (int i = last; i >= first; --i)
        if (distance >= layout_passes::X(*xl, i) - start) return static_cast<short>(i);
    return static_cast<short>(first);
}

float OutDetrebar::GetDesignShearAt(short strip, float spanValue, short face, short point, float x) {
    using namespace layout_passes;
    const Items items = ItemsOf(*this);
    if (!items.Complete() || !items.frame) return 0.0f;
    const OutXLocation& xl = *items.points;
    const short span = static_cast<short>(spanValue);
    const int c1 = SpanPoint(xl, span, spanpoints::kFirstPoint), c2 = SpanPoint(xl, span, spanpoints::kLastPoint);
    locationX = X(xl, point);
    // The calculation points either side of x, kept within the span.
    int n = c1;
    for (int m = c2; m >= c1; --m)
        if (X(xl, m) <= x) {
            n = m;
            break;
        }
    int o = n + 1;
    if (o > c2) {
        o = c2;
        n = c2 - 1;
    }
    const short q = ClampToSpanPoints(strip, span, point);
    const auto& env = items.frame->ultimatePointEnvelope;
    auto shearAt = [&](int i) {
        const float vn = Valued(env.Get(strip - 1, n, i).shear), vo = Valued(env.Get(strip - 1, o, i).shear);
        const float gap = X(xl, o) - X(xl, n);
        // Two points at one x: the lower one's shear.
        if (gap == 0.0f) return vn;
        return vn + (vo - vn) * (x - X(xl, n)) / gap;
    };
    const int c = CaseOnFace(*items.design, strip, q, face);
    if (c >= 0) {
        const int m =
            contraflexure::Sign(const_cast<SectionResultRecord&>(items.design->results.At(strip - 1, q, c)).designMoment());
        bool matched = false;
        float best = 0.0f;
        for (int i = 0; i < 4; ++i) {
            if (contraflexure::Sign(Valued(env.Get(strip - 1, q, i).moment)) != m) continue;
            matched = true;
            const float v = shearAt(i);
            if (std::fabs(v) > std::fabs(best)) best = v;
        }
        if (matched) return best * 1000.0f;
    }
    // The entry whose moment at the lower point is the smallest.
    int pick = 0;
    for (int i = 1; i < 4; ++i)
        if (std::fabs(Valued(env.Get(strip - 1, n, i).moment)) < std::fabs(Valued(env.Get(strip - 1, n, pick).moment)))
            pick = i;
    return shearAt(pick) * 1000.0f;
}

float OutDetrebar::GetProvidedTensionAt(short span, short face, float distance, bool fromStart) {
    const OutXLocation* xl = LayoutItem<OutXLocation>();
    const auto* spans = LayoutInput<InSpansDataSet>(layout_passes::kSpansItem);
    if (!xl || !spans) return 0.0f;
    using layout_passes::X;
    const float start = spans->spanPosition.Get(span, 1);
    const int c3 = layout_passes::SpanPoint(*xl, span, spanpoints::kFirstDesignPoint);
    const int c4 = layout_passes::SpanPoint(*xl, span, spanpoints::kLastDesignPoint);
    const short t = FindSpanPoint(span, distance, fromStart);
    const float vt = GetProvidedSteel(face, t, true);
    const float dt = X(*xl, t) - start;
    if (vt == 0.0f) return 0.0f;
    // Between two points the force is interpolated; reinforcement must be
    // present at both to count.
    if (distance < dt && t > c3) {
        const float v = GetProvidedSteel(face, static_cast<short>(t - 1), true);
        if (v == 0.0f) return 0.0f;
        const float d0 = X(*xl, t - 1) - start, g = dt - d0;
        return g > 0.0f ? v + (distance - d0) / g * (vt - v) : vt;
    }
    if (distance > dt && t < c4) {
        const float v = GetProvidedSteel(face, static_cast<short>(t + 1), true);
        if (v == 0.0f) return 0.0f;
        const float g = (X(*xl, t + 1) - start) - dt;
        return g > 0.0f ? vt + (distance - dt) / g * (v - vt) : vt;
    }
    return vt;
}

float OutDetrebar::GetSupportFaceOffset(short span, short side) {
    const OutXLocation* xl = LayoutItem<OutXLocation>();
    const auto* spans = LayoutInput<InSpansDataSet>(layout_passes::kSpansItem);
    const auto* columns = LayoutInput<InColumnsDataSet>(contraflexure::kColumnsItem);
    if (!xl || !spans) return 0.0f;
    const int first = spans->GetFirstMember(), last = spans->GetLastMember(), n = spans->numOfSpans;
    const float length = spans->GetSpanLength(span);
    // The support faces of the calculation points: the left one from the
    // span's start, the right one from its end.
    const float general = side == 0 ? xl->leftSupportFace.Get(span) : length - xl->rightSupportFace.Get(span);
    auto hasColumn = [&](int support) {
        if (!columns) return false;
        return columns->columnLength.Get(support, 1) > 0.0f || columns->columnWidth.Get(support, 1) > 0.0f ||
               columns->columnDiameter.Get(support, 1) > 0.0f;
    };
    if (first < span && span < last) return general;
    if (span == 1 && side == 1) return general;
    if (span == n && side == 0) return general;
    if (span == 1 && side == 0) return hasColumn(1) ? general : 0.0f;
    if (span == n && side == 1) return hasColumn(spans->GetSupportCount()) ? general : length;
    return 0.0f;
}

int OutDetrebar::GetAreaUnitId(int unitSystem) {
    switch (unitSystem) {
        case 0: return 680;  // mm2
        case 1: return 681;  // cm2
        case 2: return 683;  // in2
        default: return 652;
    }
}

float OutDetrebar::GetProvidedSteel(short side, short point, bool asForce) {
    const OutXLocation* xl = LayoutItem<OutXLocation>();
    if (!xl) return 0.0f;
    const short j = currentStrip;
    locationX = layout_passes::X(*xl, point);
    const int type = static_cast<int>(xl->points.Get(point, j));
    referenceLevel = xl->sectionProperties.Get(j, type, 5);
    const float D = xl->sectionProperties.Get(j, type, 6) - referenceLevel;
    sectionDepth = D;
    BuildSectionAtLocation(point, j, 0);
    BuildLayersAtLocation(point, j, 0, 0);
    BuildTendonLayersAtLocation(point, j, 0, 0);
    AddInputReinforcementAtLocation(point, j, 0, 0);
    const float phi = phiFlexure;
    double A = 0.0, T = 0.0;
    // The design layers 1 and 2, which the layout fills, are not counted.
    for (short i = 3; i <= layerCount; ++i) {
        const SectionLayer& l = std::as_const(layers).At(i);
        const double As = l.steelArea, fy = l.yieldStrength, d = l.depth;
        const double gamma = l.materialFactor > 0.0f ? l.materialFactor : 1.0;
        const double e = l.tensionDevFraction2;
        double r = e;
        if (l.kind == kMetalDeckLayer) {
            r = side == 0 ? 0.0 : GetDeckInteractionRatio(i);
        } else if (l.kind == kPretensionedTendonLayer && e < 1.0 && As > 0.0) {
            // A partly developed strand: its stress rises from the prestress
            // to the design strength along the development.
            const double fp = l.serviceForce * 1000.0 / As, fd = fy / gamma;
            r = fd > 0.0 ? std::min(1.0, ((fd - fp) * e + fp) / fd) : 0.0;
        }
        if (IsTendonKind(l.kind)) {
            T += As * r * fy * phi / gamma;
            continue;
        }
        const double area = As * r, force = fy * As * r * phi / gamma;
        if (side == 0) {
            if (d < 2.0 / 3.0 * D) A += area, T += force;
        } else if (side == 1) {
            if (d > D / 3.0) A += area, T += force;
        } else {
            A += area, T += force;
        }
    }
    // A face holds the layers in its two thirds of the depth only: the
    // bars of the other face are not taken for its own when it has none.
    return static_cast<float>(asForce ? T : A);
}

namespace contraflexure {

// One addition of steel at a point of contraflexure.
struct Addition {
    short face;
    float xa;         // location of the point of contraflexure
    float bounded;    // distance from the span start the provided tension is taken at
    short point;      // the calculation point whose records are used
    int searchDir;    // -1 the left search, 1 the right
    float offset;     // the search's window: to the support on that side
    bool fromStart;   // the walk of the provided-tension point
    int areaSlot, noteSlot, message;
};

// The tension the steel already there develops at the additions of a
// strip: none at all in a strip without steel of the user's whose frame is
// not prestressed (no layer but the design's two), whose sections are then
// not built for it. The point and face of the last one left unbuilt are
// kept, and that section is built at the end of the pass, so that the pass
// leaves the section as it always has (every build starts afresh from the
// same input).
struct ProvidedTension {
    bool none = false;
    short lastPoint = -1;
    short lastFace = 0;
};

void Add(OutDetrebar& item, const Items& items, const InSpansDataSet& spans, short span, const Addition& a,
         ProvidedTension& provided) {
    const OutXLocation& xl = *items.points;
    const short j = item.currentStrip;
    const short f = a.face;
    item.locationX = X(xl, a.point);
    const float V = item.GetDesignShearAt(j, span, f, a.point, a.xa);
    const short q = item.ClampToSpanPoints(j, span, a.point);
    const SectionResultRecord& r0 = items.design->results.At(j - 1, q, 0);
    const SectionResultRecord& r1 = items.design->results.At(j - 1, q, 1);
    int c = r0.state == f ? 0 : (r1.state == f ? 1 : (r1.state == -1 ? 0 : -1));
    float phi = item.phiFlexure, sigma = 0.0f;
    if (c >= 0) {
        const CaseValues cv = ValuesOf(c == 0 ? r0 : r1);
        if (cv.phi > 0.0f) phi = cv.phi;
        sigma = cv.stress;
    } else if (r0.state == 2 || r1.state == 2) {
        sigma = 400.0f;  // MPa: the stress of a case the design left unset
    }
    // Every case takes the strut angle of the shear design at the point, or
    // the code's default where there is none.
    const float theta = item.GetStrutAngle(j, span, a.point, f);
    const FaceResultRecord bars = items.design->faceResults.Get(j - 1, a.point, f);
    item.designBarSize = bars.sizeRow;
    item.barMaterialRow = bars.typeRow;
    float area = 0.0f, diameter = 0.0f, fy = 0.0f, gamma = 0.0f, gammaShear = 0.0f, spacing = 0.0f;
    if (bars.reinfKind == 0 || bars.reinfKind == 1)
        item.GetBarData(bars.sizeRow, &area, &diameter, &fy, &gamma, &gammaShear);
    else
        item.GetMeshData(bars.sizeRow, &area, &diameter, &fy, &spacing, &gamma, &gammaShear);
    item.barMaterialFactor = gamma;
    item.barMaterialFactorShear = gammaShear;
    const float Vp = PrestressShear(items.frame, j, a.point) * 1000.0f;
    const float g = OutDetrebar::PrestressShearWeight(item.designCode, Vp, V, gamma);
    const float V2 = std::fabs(g * Vp + V) * OutDetrebar::StrutTensionShare(item.designCode);
    // No strut angle, no strut tension: nothing is added for the shear.
    const float Tv = theta > 0.0f ? static_cast<float>(V2 / std::tan(static_cast<double>(theta))) : 0.0f;
    const float Ts = a.searchDir < 0 ? item.GetShearOffsetTensionLeft(j, span, f, a.xa, a.offset, a.point)
                                     : item.GetShearOffsetTensionRight(j, span, f, a.xa, a.offset, a.point);
    const float F = std::min(Ts, Tv);
    float Tp = 0.0f;
    if (provided.none) {
        provided.lastPoint = item.FindSpanPoint(span, a.bounded, a.fromStart);
        provided.lastFace = f;
    } else {
        Tp = item.GetProvidedTensionAt(span, f, a.bounded, a.fromStart);
    }
    float dT = phi > 0.0f ? (F - Tp) / phi : 0.0f;
    if (!(dT > 0.0f) || !Usable(dT)) dT = 0.0f;
    float steel = 0.0f;
    if (sigma > 0.0f) {
        steel = dT / sigma;
    } else {
        const float yield = fy > 0.0f ? fy : 500.0f;
        steel = dT / (gamma > 0.0f ? yield / gamma : yield);
    }
    if (!Usable(steel)) steel = 0.0f;
    item.spanZoneData.At(j, span, f, a.areaSlot) = steel;
    if (!(dT > 0.0f)) return;

    std::string m = LoadStr(a.message);
    std::string amount;
    UnitConverter::FormatValue(steel, OutDetrebar::GetAreaUnitId(layout::UnitSystemInUse()), amount, true, true, -1,
                               false);
    m += amount;
    if (item.stripCount != 1) m += " - " + LoadStr(j == 1 ? kColumnStrip : kMiddleStrip);
    char number[24];
    std::snprintf(number, sizeof number, " %d - ", static_cast<int>(span));
    OutDetreinf* notes = item.LayoutItem<OutDetreinf>();
    if (!notes) return;
    auto& c10 = notes->comments;
    if (c10.GetExtent(0) < j || c10.GetExtent(1) <= span || c10.GetExtent(2) < 10)
        c10.Resize(std::max<int>(c10.GetExtent(0), j), std::max<int>(c10.GetExtent(1), spans.GetLastMember() + 2),
                   std::max<int>(c10.GetExtent(2), 10));
    c10.At(j - 1, span, a.noteSlot) = CStr((LoadStr(kSpanWord) + " - " + number + m).c_str());
}

}  // namespace contraflexure

void OutDetrebar::AddContraflexureReinforcement() {
    using namespace layout_passes;
    using namespace contraflexure;
    const auto* spans = LayoutInput<InSpansDataSet>(kSpansItem);
    const Items items = ItemsOf(*this);
    if (!spans || !items.Complete()) return;
    const OutXLocation& xl = *items.points;
    const short j = currentStrip;
    if (j < 1 || j >= spanZoneData.GetExtent(0) || spanZoneData.GetExtent(2) < 2 || spanZoneData.GetExtent(3) < 8)
        return;
    const short P = supportFace, S = spanFace;
    const int sign = P == 0 ? -1 : 1;  // the sign of the support moments
    ProvidedTension provided;
    provided.none = prestressType == 'N' && !StripHoldsUserSteel(j);
    const int n = spans->numOfSpans;
    for (short k = static_cast<short>(spans->GetFirstMember()); k <= spans->GetLastMember(); ++k) {
        if (k >= spanZoneData.GetExtent(1)) break;
        const float start = spans->spanPosition.Get(k, 1);
        const int c1 = SpanPoint(xl, k, spanpoints::kFirstPoint), c2 = SpanPoint(xl, k, spanpoints::kLastPoint);
        const int c3 = SpanPoint(xl, k, spanpoints::kFirstDesignPoint);
        const int c4 = SpanPoint(xl, k, spanpoints::kLastDesignPoint);
        const int c7 = SpanPoint(xl, k, spanpoints::kMomentReference);
        auto Z = [&](int f, int i) -> float& { return spanZoneData.At(j, k, f, i); };
        auto at = [&](int f, int slot, int point) {
            Z(f, slot) = X(xl, point) - start;
            Z(f, slot + 2) = static_cast<float>(point);
        };
        auto M = [&](int f, int point) { return Governing(*items.design, j, point, f); };
        short caseP = kNoCrossing, caseS = kNoCrossing;
        if (k == 0 || k == n + 1) {
            // A cantilever is wholly the zone of its support.
            const int c = k == 0 ? c1 : c2;
            for (int f = 0; f < 2; ++f) at(f, 0, c), at(f, 1, c);
        } else if (c3 >= 1 && c4 > c3) {
            // The extreme of the face's moment inside the span; one at the
            // second or second-last point is not trusted.
            auto extreme = [&](int f, bool greater, float& L, float& R) {
                float best = static_cast<float>(sign * 1.0e15);
                int e = -1;
                for (int p = c3; p <= c4; ++p) {
                    const float w = M(f, p);
                    if (greater ? w > best : w < best) best = w, e = p;
                    if (p == c3) L = w;
                    else if (p == c4) R = w;
                }
                if (!(e > c3 + 1 && e < c4 - 1)) e = c7;
                return M(f, e);
            };
            auto sameEnds = [&](float L, float m) -> short {
                if (Sign(L) == sign) return Sign(m) != sign ? kTwoPoints : kNoCrossing;
                return kNotSearched;
            };
            // The left crossing met walking up: the point on the support
            // side, or the point whose moment is nil.
            auto leftRule = [&](int f, int p, float cur, float prev, bool& found) {
                if (found || Sign(cur) == Sign(prev)) return;
                found = true;
                if (std::fabs(prev) < kZeroMoment) at(f, 0, p - 1);
                else if (std::fabs(cur) < kZeroMoment) at(f, 0, p);
                else {
                    Z(f, 0) = InterpolateZeroCrossing(cur, prev, 0.0f, k, static_cast<short>(p), static_cast<short>(p - 1));
                    Z(f, 2) = static_cast<float>(p - 1);
                }
            };

            // The support face.
            {
                float L = 0.0f, R = 0.0f;
                const float m = extreme(P, P == 0, L, R);
                caseP = Sign(L) == Sign(R) ? sameEnds(L, m) : static_cast<short>(Sign(L) != sign ? kRightPoint : kLeftPoint);
                at(P, 0, c3);
                at(P, 1, c4);
                contraflexureWork = M(P, c3);
                bool foundL = false, foundR = false;
                for (int p = c3 + 1; p <= c4; ++p) {
                    contraflexureValue = M(P, p);
                    const float cur = contraflexureValue, prev = contraflexureWork;
                    auto right = [&] {
                        foundR = true;
                        if (std::fabs(cur) < kZeroMoment) Z(P, 1) = X(xl, p) - start;
                        else Z(P, 1) = InterpolateZeroCrossing(cur, prev, 0.0f, k, static_cast<short>(p), static_cast<short>(p - 1));
                        Z(P, 3) = static_cast<float>(p);
                    };
                    switch (caseP) {
                        case kNoCrossing:
                            at(P, 0, c7), at(P, 1, c7);
                            break;
                        case kRightPoint:
                            // A face without a moment of its sign over a
                            // stretch reads 0 there: the support moment
                            // rising out of it is the crossing too.
                            if (!foundR && Sign(cur) != Sign(prev) && (prev != 0.0f || Sign(cur) == sign)) right();
                            break;
                        case kTwoPoints:
                            if (!foundL) leftRule(P, p, cur, prev, foundL);
                            else if (!foundR && Sign(cur) != Sign(prev)) right();
                            break;
                        case kLeftPoint:
                            leftRule(P, p, cur, prev, foundL);
                            break;
                        default:
                            break;
                    }
                    contraflexureWork = cur;
                }
            }
            // The span face, with the same support sign.
            {
                float L = 0.0f, R = 0.0f;
                const float m = extreme(S, S == 1, L, R);
                if (Sign(L) == Sign(R)) caseS = sameEnds(L, m);
                // (A span end without a moment of the face's sign reads 0:
                // with the span's moment at the other end the crossing is
                // on the side of the 0.)
                else if (Sign(L) == sign || (Sign(L) == 0 && Sign(R) == -sign)) caseS = kLeftPoint;
                else if (Sign(R) != -sign) caseS = kRightPoint;
                else caseS = kNoCrossing;
                at(S, 0, c1);
                at(S, 1, c2);
                if (caseS == kNoCrossing) at(S, 0, c7), at(S, 1, c7);
                bool foundL = false, foundR = false;
                contraflexureWork = M(S, c3);
                for (int p = c3 + 1; p <= c4; ++p) {
                    contraflexureValue = M(S, p);
                    if (caseS == kTwoPoints || caseS == kLeftPoint) leftRule(S, p, contraflexureValue, contraflexureWork, foundL);
                    contraflexureWork = contraflexureValue;
                }
                contraflexureWork = M(S, c4);
                for (int p = c4 - 1; p >= c3; --p) {
                    contraflexureValue = M(S, p);
                    const float cur = contraflexureValue, prev = contraflexureWork;
                    const bool applies =
                        (caseS == kRightPoint && (prev != 0.0f || Sign(cur) == -sign)) || caseS == kTwoPoints;
                    if (applies && !foundR && Sign(cur) != Sign(prev)) {
                        foundR = true;
                        if (std::fabs(cur) < kZeroMoment) at(S, 1, p);
                        else {
                            Z(S, 1) = InterpolateZeroCrossing(cur, prev, 0.0f, k, static_cast<short>(p), static_cast<short>(p + 1));
                            Z(S, 3) = static_cast<float>(p + 1);
                        }
                    }
                    contraflexureWork = cur;
                }
            }
        }

        // The steel at the points found (cantilevers have none).
        const bool leftCantilever = k == 0, rightCantilever = k == n + 1;
        const float x1 = X(xl, c1), x2 = X(xl, c2);
        if ((caseP == kTwoPoints || caseP == kLeftPoint) && !rightCantilever) {
            const float xa = start + Z(P, 0);
            Z(P, 6) = std::max(Z(P, 0), X(xl, c3) - start);
            Add(*this, items, *spans, k,
                Addition{P, xa, Z(P, 6), static_cast<short>(Z(P, 2)), -1, xa - x1, true, 4, 6, kLeftSupportNote}, provided);
        }
        if ((caseP == kRightPoint || caseP == kTwoPoints) && !leftCantilever) {
            const float xa = start + Z(P, 1);
            Z(P, 7) = std::min(Z(P, 1), X(xl, c4) - start);
            Add(*this, items, *spans, k,
                Addition{P, xa, Z(P, 7), static_cast<short>(Z(P, 3)), 1, x2 - xa, false, 5, 7, kRightSupportNote}, provided);
        }
        if (caseS != kNoCrossing && !leftCantilever && !rightCantilever) {
            const float length = spans->GetSpanLength(k);
            const float L0 = GetSupportFaceOffset(k, 0), L1 = GetSupportFaceOffset(k, 1);
            float b = k == 1 && spans->leftCantilever == 0 && L0 == 0.0f ? 0.0f : Z(S, 0);
            if (b < L0) b = L0;
            if (std::fabs(b) < kEndTolerance) b = 0.0f;
            Z(S, 6) = b;
            float xa = start + Z(S, 0);
            Add(*this, items, *spans, k,
                Addition{S, xa, b, static_cast<short>(std::min(static_cast<int>(Z(S, 2)) + 1, c4)), 1, x2 - xa, false, 4,
                         4, kLeftSpanNote}, provided);
            b = k == n && spans->rightCantilever == 0 && L1 == length ? L1 : Z(S, 1);
            if (b > L1) b = L1;
            if (std::fabs(b - length) < kEndTolerance) b = length;
            Z(S, 7) = b;
            xa = start + Z(S, 1);
            Add(*this, items, *spans, k,
                Addition{S, xa, b, static_cast<short>(std::max(static_cast<int>(Z(S, 3)) - 1, c3)), -1, xa - x1, true, 5,
                         5, kRightSpanNote}, provided);
        }
    }
    if (provided.none && provided.lastPoint >= 0) GetProvidedSteel(provided.lastFace, provided.lastPoint, true);
}
