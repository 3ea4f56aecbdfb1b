// The span pass of the reinforcement layout: for every span of the current
// strip, on the span face, the middle zone in which the span bars govern,
// the area they carry to each end, where the curtailed bars stop (past the
// point where the requirement falls to the continuing area by the
// extension and development rules), how far the bars from each support
// reach into the span, the area provided at every point and the
// development each span end needs beyond its support.
#include <algorithm>
#include <cmath>
#include <utility>

#include "design/OutDetrebar.h"
#include "design/OutFramedes.h"
#include "design/flexure/FlexureItems.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/reinforcement/InReinfDataSet.h"
#include "output/OutXLocation.h"
#include "output/SpanPointColumns.h"

namespace spanbars {

constexpr int kSpansItem = 1, kReinfItem = 13;
// The section table's columns of the top and bottom level of a section.
constexpr int kTopLevel = 5, kBottomLevel = 6;
// The flexural design's zone table (OutFramedes::requiredReinforcement):
// end zones 1 (left) and 2 (right), the compression steel of face f in
// column 1 + f; a value is set where the design recorded the zone, which
// column 6 shows by the sign of the moment recorded (+1 or -1, 0 none).
constexpr int kLeftEndZone = 1, kRightEndZone = 2, kZoneSignColumn = 6;
inline bool ZoneRecorded(const MultiDimArray<float>& zones, int strip, int span, int zone) {
    return std::fabs(zones.Get(strip, span, zone, kZoneSignColumn)) == 1.0f;
}
constexpr int kSectionLayers = 20;

inline bool IsSet(float v) { return v != layout::kNotSet; }

}  // namespace spanbars

void OutDetrebar::PrepareSpanSection(short point, short span, short kind, short typeRow) {
    const OutXLocation* pts = LayoutItem<OutXLocation>();
    locationX = pts ? pts->points.Get(point, 0) : 0.0f;
    SetSectionAtPoint(point);
    if (layers.GetExtent(0) <= designLayer) layers.Resize(spanbars::kSectionLayers);
    layers.At(designLayer).barSizeRow = spanBarData.Get(currentStrip, span).barRow;
    SetLayerBarFromMaterial(kind, typeRow, designLayer);
    // The layer's steel is that of the span's bar type.
    layers.At(designLayer).yieldStrength = GetMaterialStrength(typeRow, kind);
    CalcDevelopmentLength(&tensionExtensionLength, &compressionExtensionLength, designLayer);
}

void OutDetrebar::TakeDepthAtPoint(short point) {
    using namespace spanbars;
    const OutXLocation* pts = LayoutItem<OutXLocation>();
    if (!pts) return;
    const int n = static_cast<int>(pts->points.Get(point, currentStrip));
    sectionLevel = pts->sectionProperties.Get(currentStrip, n, kTopLevel);
    sectionDepth = pts->sectionProperties.Get(currentStrip, n, kBottomLevel) - sectionLevel;
}

void OutDetrebar::SpanSteelKind(short* kind, short* typeRow) {
    // The steel type of the strip's first design zone of the face selects
    // the general reinforcement row (0 flexural bar, 1 flexural mesh).
    *kind = 0;
    *typeRow = 0;
    const auto* reinf = LayoutInput<InReinfDataSet>(spanbars::kReinfItem);
    if (!reinf) return;
    const short zoneType = reinf->Layer(currentStrip, spanFace, 1).steelType;
    const GeneralReinfRecord& g = reinf->generalReinf.Get(zoneType == 1 ? 1 : 0);
    *kind = g.steelType == 1 ? 1 : 0;
    *typeRow = g.materialRow;
}

void OutDetrebar::LayOutSpanBars() {
    using namespace spanbars;
    const auto* spans = LayoutInput<InSpansDataSet>(kSpansItem);
    const OutXLocation* pts = LayoutItem<OutXLocation>();
    const OutFramedes* design = LayoutItem<OutFramedes>();
    if (!spans || !pts || !design || currentStrip < 1) return;
    const short s = currentStrip, f = spanFace;
    auto x = [&](int i) { return pts->points.Get(i, 0); };
    auto A = [&](int i) { return designSteel.Get(s - 1, i, f); };
    auto sp = [&](int q, int column) { return static_cast<short>(pts->spanPoints.Get(q, column)); };
    const auto* reinf = LayoutInput<InReinfDataSet>(kReinfItem);
    const bool staggered = reinf && reinf->arrangementRules.Get(f).staggerBars == 'Y';

    short kind = 0, typeRow = 0;
    SpanSteelKind(&kind, &typeRow);
    layers.Resize(kSectionLayers);
    designLayer = f == 1 ? 2 : 1;

    float R = 0.0f, S = 0.0f;
    for (short Q = static_cast<short>(1 - spans->leftCantilever); Q <= spans->numOfSpans + spans->rightCantilever;
         ++Q) {
        layers.FillDefault();
        const short first = sp(Q, spanpoints::kFirstPoint), last = sp(Q, spanpoints::kLastPoint);
        const short mid = sp(Q, spanpoints::kMomentReference);
        short cp = sp(Q, spanpoints::CriticalSpanPointColumn(s));
        // A span without the strip's span point (a cantilever) is centred
        // on its middle point, else its first.
        if (cp < first || cp > last) cp = first <= mid && mid <= last ? mid : first;
        const float spanStart = spans->spanPosition.Get(Q, 1);
        leftSpanInteriorMaxPoint = first;
        rightSpanInteriorMaxPoint = last;
        passAPoint = 0;
        supportPeakRequirement = leftSpanInteriorMax = rightSpanInteriorMax = 0.0f;
        float& U = supportPeakRequirement;
        float TL = 0.0f, TR = 0.0f;

        PrepareSpanSection(cp, Q, kind, typeRow);
        const float Ab = std::as_const(layers).At(designLayer).barArea;
        float bY = 0.0f;
        for (short i = first; i <= last; ++i) bY = std::max(bY, A(i));

        if (Q >= 1 && Q <= spans->numOfSpans) {
            // The middle zone reaches 1.5 development lengths or 0.165 of
            // the span either side of the strip's span point, whichever is
            // more.
            const float L = x(last) - x(first), xc = x(cp), Ld = tensionDevelopmentLength;
            R = std::min(xc - 1.5f * Ld, xc - 0.165f * L) - spanStart;
            S = std::max(xc + 0.165f * L, xc + 1.5f * Ld) - spanStart;
        } else {
            // A cantilever: the span bars may govern over the whole of the
            // zone that spanZoneData leaves them.
            R = S = -1.0f;
        }
        const float z0 = spanZoneData.Get(s, Q, f, 0), z1 = spanZoneData.Get(s, Q, f, 1);
        if (R == -1.0f || R < z0) R = z0;
        if (S == -1.0f || S > z1) S = z1;
        auto z = [&](int i) { return x(i) - spanStart; };

        // The governing area of the points within the zone (and the two
        // either side of the span point), and the first and last of them.
        auto counts = [&](short i) { return (R <= z(i) && z(i) <= S) || (cp - 2 <= i && i <= cp + 2); };
        short a = -1, b = -1;
        for (short i = first; i <= last; ++i)
            if (counts(i)) {
                if (a < 0) a = i;
                U = std::max(U, A(i));
            }
        for (short i = last; i >= first; --i)
            if (counts(i)) {
                b = i;
                break;
            }
        // A zone that misses most of the span's largest requirement grows
        // out to the points that need more; else it is the whole span.
        if (U < 0.8f * bY && Ab < bY - U) {
            for (short j = static_cast<short>(a - 1); j >= first; --j)
                if (A(j) > U) {
                    a = static_cast<short>(j + 1);
                    break;
                }
            if (b >= first)
                for (short j = static_cast<short>(b + 1); j <= last; ++j)
                    if (A(j) > U) {
                        b = static_cast<short>(j - 1);
                        break;
                    }
        } else if (bY > 0.0f) {
            a = first;
            b = last;
        }
        R = first <= a && a <= last ? z(a) : z0;
        S = first <= b && b <= last ? z(b) : z1;

        // The largest requirements left of, within and right of the zone.
        for (short i = first; i <= last; ++i) {
            const float v = A(i);
            if (z(i) < R) {
                if (v > leftSpanInteriorMax) leftSpanInteriorMax = v, leftSpanInteriorMaxPoint = i;
            } else if (z(i) <= S) {
                if ((0.9999f * U < v && v < 1.00001f * U) || (v == 0.0f && U == 0.0f)) {
                    if (i <= mid) passAPoint = i;
                } else if (v > U) {
                    U = v;
                    passAPoint = i;
                }
            } else if (v >= rightSpanInteriorMax) {
                rightSpanInteriorMax = v;
                rightSpanInteriorMaxPoint = i;
            }
        }
        // The steel at the points of contraflexure joins the region its
        // distance falls in.
        const float a4 = spanZoneData.Get(s, Q, f, 4), a5 = spanZoneData.Get(s, Q, f, 5);
        const float p6 = spanZoneData.Get(s, Q, f, 6), p7 = spanZoneData.Get(s, Q, f, 7);
        auto joinRegion = [&](float area, float distance, short point) {
            if (!(area > 0.0f)) return;
            if (distance < R) {
                if (area > leftSpanInteriorMax) leftSpanInteriorMax = area, leftSpanInteriorMaxPoint = point;
            } else if (distance <= S) {
                if (area > U) U = area, passAPoint = point;
            } else if (area >= rightSpanInteriorMax) {
                rightSpanInteriorMax = area, rightSpanInteriorMaxPoint = point;
            }
        };
        if (a4 > 0.0f) joinRegion(a4, p6, FindSpanPoint(Q, p6, true));
        if (a5 > 0.0f) joinRegion(a5, p7, FindSpanPoint(Q, p7, false));

        // The areas the span bars carry to the ends: all of them, or half
        // when alternate bars stop, at least the contraflexure steel at a
        // support face, the design's end-zone value and the largest
        // requirement between the zone and the end.
        TL = TR = staggered ? U * 0.5f : U;
        leftContraflexureSteel = rightContraflexureSteel = 0.0f;
        if (p6 < GetSupportFaceOffset(Q, 0) + 10.0f) {
            leftContraflexureSteel = a4;
            TL = std::max(TL, a4);
        }
        if (p7 > GetSupportFaceOffset(Q, 1) - 10.0f) {
            rightContraflexureSteel = a5;
            TR = std::max(TR, a5);
        }
        const MultiDimArray<float>& zsv = design->requiredReinforcement;
        leftSpanEndFlag = rightSpanEndFlag = 0;
        leftSpanEndValue = zsv.Get(s - 1, Q, kLeftEndZone, 1 + f);
        if (leftSpanEndValue > 1.0f && ZoneRecorded(zsv, s - 1, Q, kLeftEndZone)) leftSpanEndFlag = 1;
        rightSpanEndValue = zsv.Get(s - 1, Q, kRightEndZone, 1 + f);
        if (rightSpanEndValue > 1.0f && ZoneRecorded(zsv, s - 1, Q, kRightEndZone)) rightSpanEndFlag = 1;
        TL = std::max({TL, leftSpanEndValue, leftSpanInteriorMax});
        TR = std::max({TR, rightSpanEndValue, rightSpanInteriorMax});
        leftSpanRequirement = TL;
        rightSpanRequirement = TR;

        if (passAPoint < first) passAPoint = mid;
        PrepareSpanSection(passAPoint, Q, kind, typeRow);
        middleTensionDevLength = tensionDevelopmentLength;
        SetSpanBarEnds(Q, R, S);
    }
}

void OutDetrebar::SetSpanBarEnds(short span, float zoneStart, float zoneEnd) {
    using namespace spanbars;
    const auto* spans = LayoutInput<InSpansDataSet>(kSpansItem);
    const OutXLocation* pts = LayoutItem<OutXLocation>();
    const OutFramedes* design = LayoutItem<OutFramedes>();
    if (!spans || !pts || !design) return;
    const short s = currentStrip, f = spanFace, Q = span;
    auto x = [&](int i) { return pts->points.Get(i, 0); };
    auto A = [&](int i) { return designSteel.Get(s - 1, i, f); };
    auto F = [&](int i) { return design->faceResults.Get(s - 1, i, f).designArea; };
    auto req = [&](int i) -> float& { return requiredSteel.At(s - 1, i, f); };
    auto raise = [&](int i, float v) { req(i) = std::max(req(i), v); };
    const short first = static_cast<short>(pts->spanPoints.Get(Q, spanpoints::kFirstPoint));
    const short last = static_cast<short>(pts->spanPoints.Get(Q, spanpoints::kLastPoint));
    const int pointCount = pts->pointCount;
    const float spanStart = spans->spanPosition.Get(Q, 1), spanEnd = spans->spanPosition.Get(Q, 2);
    const float z0 = spanZoneData.Get(s, Q, f, 0), z1 = spanZoneData.Get(s, Q, f, 1);
    const float a4 = spanZoneData.Get(s, Q, f, 4), a5 = spanZoneData.Get(s, Q, f, 5);
    const float p6 = spanZoneData.Get(s, Q, f, 6), p7 = spanZoneData.Get(s, Q, f, 7);
    const auto* reinf = LayoutInput<InReinfDataSet>(kReinfItem);
    const bool staggered = reinf && reinf->arrangementRules.Get(f).staggerBars == 'Y';
    const float U = supportPeakRequirement, TL = leftSpanRequirement, TR = rightSpanRequirement;
    const float LdM = middleTensionDevLength;
    // The development beyond the span end, in per cent of Ld; any need
    // counts as 100 % when the bar has no development length.
    auto percent = [](float beyond, float Ld) { return Ld > 0.0f ? beyond / Ld * 100.0f : 100.0f; };

    short kind = 0, typeRow = 0;
    SpanSteelKind(&kind, &typeRow);
    spanEndMarks.At(s, Q, 0) = spanEndMarks.At(s, Q, 1) = 0.0f;
    float& marksL = spanEndMarks.At(s, Q, 0);
    float& marksR = spanEndMarks.At(s, Q, 1);
    float& cutL = spanValuesA.At(s, Q, 0);
    float& reachL = spanValuesA.At(s, Q, 1);
    float& cutR = spanValuesB.At(s, Q, 0);
    float& reachR = spanValuesB.At(s, Q, 1);

    // ---- the left end
    PrepareSpanSection(first, Q, kind, typeRow);
    const float LdL = tensionDevelopmentLength;
    leftTensionDevLength = LdL;
    leftCompressionDevLength = compressionDevelopmentLength;
    const bool leftInCompression = leftSpanEndValue > 0.1f && leftSpanEndFlag == 1;
    leftEndDevLength = leftInCompression ? compressionDevelopmentLength : tensionDevelopmentLength;
    leftEndExtensionLength = leftInCompression ? compressionExtensionLength : tensionExtensionLength;
    const float DL = leftEndDevLength, EL = leftEndExtensionLength;
    leftEndDesignArea = TL;
    cutL = reachL = layout::kNotSet;
    if (U > 0.1f && U >= TL) {
        // The middle-zone bars govern; the curtailed ones stop where the
        // requirement falls to what continues, moved out by the extension.
        for (short i = passAPoint; i >= first; --i) {
            TakeDepthAtPoint(i);
            if (!IsSet(cutL) && staggered) {
                if (A(i) <= TL) {
                    float cut = x(i);
                    if (i != pointCount && std::fabs(A(i + 1) - A(i)) >= 0.1f)
                        cut = x(i) + (x(i + 1) - x(i)) * (TL - A(i)) / (A(i + 1) - A(i));
                    cutL = cut;
                    CalcLeftSpanEndExtension(x(i) - x(first), Q, false);
                    cutL -= cutoffExtension;
                    for (short n = passAPoint; n >= i; --n) {
                        currentPoint = n;
                        const float e = GetExtensionPastPoint(0.0f, F(n), U, TL, EL, LdM, false);
                        if (e > 0.0f && cutL > x(n) - e) cutL = x(n) - e;
                    }
                }
            } else if (A(i) > TL) {
                cutL = x(i);
                CalcLeftSpanEndExtension(x(i) - x(first), Q, false);
                cutL -= cutoffExtension;
                const float e = GetExtensionPastPoint(0.0f, F(i), U, TL, EL, LdM, false);
                if (e > 0.0f && x(i) - e < cutL) cutL = x(i) - e;
            }
        }
        // The steel at the point of contraflexure must be developed from
        // there towards the support.
        float reach = 0.0f;
        if (a4 > 0.0f) {
            const short p = FindSpanPoint(Q, p6, false);
            raise(p, a4);
            TakeDepthAtPoint(p);
            CalcLeftSpanEndExtension(p6, Q, true);
            const float P = (cutL >= 0.0f && x(p) < cutL) ? TL : U;
            const float G = P > req(p) ? std::max(cutoffExtension, req(p) * LdL / P) : LdL;
            reach = spanStart + p6 - G;
            if (reach < spanStart) marksL = std::max(marksL, percent(spanStart - reach, LdL));
        } else {
            reach = x(passAPoint);
        }
        // The area provided at every point, and how far the bars must run
        // past it to develop what it needs.
        for (short i = passAPoint; i >= first; --i) {
            TakeDepthAtPoint(i);
            CalcLeftSpanEndExtension(x(i) - x(first), Q, false);
            if (cutL >= 0.0f && x(i) < cutL) {
                raise(i, TL);
                if (TL > 0.0f && F(i) > 0.0f) reach = std::min(reach, x(i) - std::max(cutoffExtension, LdL * F(i) / TL));
                else if (TL <= 0.0f && F(i) > 0.0f) reach = std::min(reach, x(i) - LdL);
                else if (F(i) <= 0.0f) reach = std::min(reach, x(i));
            } else if (U > req(i)) {
                req(i) = U;
                reach = F(i) > 0.0f ? std::min(reach, x(i) - std::max(cutoffExtension, F(i) * LdL / U))
                                    : std::min(reach, x(i));
            } else if (F(i) > 0.0f) {
                reach = std::min(reach, x(i) - LdL);
            }
            if (reach < spanStart) marksL = std::max(marksL, percent(spanStart - reach, LdL));
        }
        marksL = std::min(marksL, 100.0f);
    } else if (TL > 0.1f) {
        // The bars from the left support govern the end and reach into
        // the span past its largest requirement there.
        reachL = x(leftSpanInteriorMaxPoint) + DL;
        if (reachL < spanStart + z0 + compressionExtensionLength) reachL = spanStart + z0 + compressionExtensionLength;
        if (reachL > spanEnd - 1.0f) reachL = spanEnd - 1.0f;
        spanWalkPoint = leftSpanInteriorMaxPoint;
        for (short i = static_cast<short>(leftSpanInteriorMaxPoint + 1); i <= passAPoint; ++i) {
            spanWalkPoint = i;
            TakeDepthAtPoint(i);
            if (A(i) <= 0.0f) break;
            if (A(i) <= U) {
                float fall = x(i);
                if (A(i - 1) - A(i) > 0.1f) fall = x(i - 1) + (x(i) - x(i - 1)) * (U - A(i - 1)) / (A(i) - A(i - 1));
                reachL = std::max(reachL, fall);
                break;
            }
            const float e = GetExtensionPastPoint(0.0f, F(i), TL, U, EL, DL, false);
            if (e > 0.0f) reachL = std::max(reachL, x(i) + e);
        }
        for (short j = static_cast<short>(spanWalkPoint + 1); j <= passAPoint; ++j) {
            if (A(j) > U) {
                const float e = GetExtensionPastPoint(0.0f, F(j), TL, U, EL, DL, false);
                if (e > 0.0f) reachL = std::max(reachL, x(j) + e);
            }
            if (x(j) - spanStart > zoneStart) break;
        }
        for (short i = passAPoint; i >= first; --i) {
            TakeDepthAtPoint(i);
            raise(i, x(i) >= reachL ? U : TL);
        }
        marksL = 100.0f;
    }

    // ---- the right end, the mirror of the left
    PrepareSpanSection(last, Q, kind, typeRow);
    const float LdR = tensionDevelopmentLength;
    rightTensionDevLength = LdR;
    rightCompressionDevLength = compressionDevelopmentLength;
    const bool rightInCompression = rightSpanEndValue > 0.1f && rightSpanEndFlag == 1;
    rightEndDevLength = rightInCompression ? compressionDevelopmentLength : tensionDevelopmentLength;
    rightEndExtensionLength = rightInCompression ? compressionExtensionLength : tensionExtensionLength;
    const float DR = rightEndDevLength, ER = rightEndExtensionLength;
    rightEndDesignArea = TR;
    cutR = reachR = layout::kNotSet;
    if (U > 0.0f && U >= TR) {
        for (short i = passAPoint; i <= last; ++i) {
            TakeDepthAtPoint(i);
            if (!IsSet(cutR) && staggered) {
                if (A(i) <= TR) {
                    float cut = x(i);
                    if (i != 1 && std::fabs(A(i) - A(i - 1)) >= 0.1f)
                        cut = x(i - 1) + (x(i) - x(i - 1)) * (TR - A(i - 1)) / (A(i) - A(i - 1));
                    cutR = cut;
                    CalcRightSpanEndExtension(spanEnd - x(i), Q, false);
                    cutR += cutoffExtension;
                    for (short n = passAPoint; n <= i; ++n) {
                        currentPoint = n;
                        const float e = GetExtensionPastPoint(0.0f, F(n), U, TR, ER, LdM, false);
                        if (e > 0.0f && cutR < x(n) + e) cutR = x(n) + e;
                    }
                }
            } else if (A(i) > TR) {
                cutR = x(i);
                CalcRightSpanEndExtension(spanEnd - x(i), Q, false);
                cutR += cutoffExtension;
                const float e = GetExtensionPastPoint(0.0f, F(i), U, TR, ER, LdM, false);
                if (e > 0.0f && x(i) + e > cutR) cutR = x(i) + e;
            }
        }
        float reach = 0.0f;
        if (a5 > 0.0f) {
            const short p = FindSpanPoint(Q, p7, true);
            raise(p, a5);
            TakeDepthAtPoint(p);
            CalcRightSpanEndExtension(spanEnd - spanStart - p7, Q, true);
            const float P = (cutR >= 0.0f && x(p) > cutR) ? TR : U;
            const float G = P > req(p) ? std::max(cutoffExtension, req(p) * LdR / P) : LdR;
            reach = spanStart + p7 + G;
            if (reach > spanEnd) marksR = std::max(marksR, percent(reach - spanEnd, LdR));
        } else {
            reach = x(passAPoint);
        }
        for (short i = passAPoint; i <= last; ++i) {
            TakeDepthAtPoint(i);
            CalcRightSpanEndExtension(x(last) - x(i), Q, false);
            if (cutR >= 0.0f && x(i) > cutR) {
                raise(i, TR);
                if (TR > 0.0f && F(i) > 0.0f) reach = std::max(reach, x(i) + std::max(cutoffExtension, LdR * F(i) / TR));
                else if (TR <= 0.0f && F(i) > 0.0f) reach = std::max(reach, x(i) + LdR);
                else if (F(i) <= 0.0f) reach = std::max(reach, x(i));
            } else if (U > req(i)) {
                req(i) = U;
                reach = F(i) > 0.0f ? std::max(reach, x(i) + std::max(cutoffExtension, F(i) * LdR / U))
                                    : std::max(reach, x(i));
            } else if (F(i) > 0.0f) {
                reach = std::max(reach, x(i) + LdR);
            }
            if (reach > spanEnd) marksR = std::max(marksR, percent(reach - spanEnd, LdR));
        }
        marksR = std::min(marksR, 100.0f);
    } else if (TR > 0.1f) {
        reachR = x(rightSpanInteriorMaxPoint) - DR;
        if (reachR > spanStart + z1 - compressionExtensionLength) reachR = spanStart + z1 - compressionExtensionLength;
        if (reachR < spanStart + 1.0f) reachR = spanStart + 1.0f;
        spanWalkPoint = rightSpanInteriorMaxPoint;
        for (short i = static_cast<short>(rightSpanInteriorMaxPoint - 1); i >= passAPoint; --i) {
            spanWalkPoint = i;
            TakeDepthAtPoint(i);
            if (A(i) <= 0.0f) break;
            if (A(i) <= U) {
                float fall = x(i);
                if (A(i + 1) - A(i) > 0.1f) fall = x(i) + (x(i + 1) - x(i)) * (U - A(i)) / (A(i + 1) - A(i));
                reachR = std::min(reachR, fall);
                break;
            }
            const float e = GetExtensionPastPoint(0.0f, F(i), TR, U, ER, DR, false);
            if (e > 0.0f) reachR = std::min(reachR, x(i) - e);
        }
        for (short j = static_cast<short>(spanWalkPoint - 1); j >= passAPoint; --j) {
            if (A(j) > U) {
                const float e = GetExtensionPastPoint(0.0f, F(j), TR, U, ER, DR, false);
                if (e > 0.0f) reachR = std::min(reachR, x(j) - e);
            }
            if (x(j) - spanStart < zoneEnd) break;
        }
        for (short i = passAPoint; i <= last; ++i) {
            TakeDepthAtPoint(i);
            raise(i, x(i) <= reachR ? U : TR);
        }
        marksR = 100.0f;
    }
}
