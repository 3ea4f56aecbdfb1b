// Profile points that coincide along the frame follow an edited point (the
// alignment walk); the parabola routine that measures how far the main
// parabola of a reverse-curve profile departs from the simple parabola; the
// low point's height from its cover; the drape section's limits in a span;
// and the resets of a point to its cover and its allowable height.
#include <cmath>

#include "document/GridDataItemList.h"
#include "input/geometry/InColumnsDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/prestress/InPrestressDataSet.h"

namespace tendonalignment {

constexpr uint32_t kHighlight = 135u | (206u << 8) | (250u << 16);
constexpr float kCoincide = 50.0f;
constexpr float kSameHeight = 0.01f;

}  // namespace tendonalignment

// The value pair of a point that the alignment keeps equal: mode 0 the
// adopted height and profile cover, mode 1 the limit height and the cover
// to the strand centroid that the covers allow.
static void TendonModeValues(const TendonSpanRecord& r, short point, short mode, float* height, float* cover) {
    const int i = point - 1;
    if (mode == 0) {
        *height = r.profileHeight[i];
        *cover = r.profileCover[i];
    } else {
        *height = r.limitHeight[i];
        *cover = r.allowableCover[i] + r.ductOffset[i];
    }
}

void InPrestressDataSet::AlignAdjacentProfilePoints(short tendon, short strip, short span, short point, short mode,
                                                    int acrossLevelStraights) {
    using namespace tendonalignment;
    const InSpansDataSet* spans = GetSpans();
    if (!spans || point < 1 || point > 7) return;
    const short n = spans->numOfSpans;
    const short frameFirst = static_cast<short>(1 - spans->leftCantilever);
    const short frameLast = static_cast<short>(n + spans->rightCantilever);
    const float x0 = GetPointLocation(tendon, strip, span, point);
    float h0 = 0.0f, c0 = 0.0f;
    TendonModeValues(spanRecords.Get(tendon, strip, span), point, mode, &h0, &c0);
    const short profile = mode == 0 ? 0 : 1;
    auto level = [&](short k, int end) { return endSlopes.Get(tendon, strip, k, profile, end) == 0.0f; };
    auto value = [&](short k, short p) {
        float h = 0.0f, c = 0.0f;
        TendonModeValues(spanRecords.Get(tendon, strip, k), p, mode, &h, &c);
        return h;
    };
    auto copy = [&](short k, short from, short to) {
        const short step = from <= to ? 1 : -1;
        const float target = TransferHeightToSpan(span, k, h0);
        for (short q = from;; q = static_cast<short>(q + step)) {
            if (std::fabs(target - value(k, q)) > kSameHeight) {
                if (mode == 0)
                    SetPointHeightAndCover(tendon, strip, k, q, target, c0);
                else
                    SetPointAllowables(tendon, strip, k, q, target, c0);
            }
            if (q == to) break;
        }
    };
    const int guard = 16 * (frameLast - frameFirst + 3);

    // Backward.
    short lowest = span;
    {
        short k = span, p = point;
        for (int steps = 0; steps < guard; ++steps) {
            p = GetPreviousProfilePoint(tendon, strip, &k, p);
            if (k < frameFirst || spanRecords.Get(tendon, strip, k).endSpanCase == -1) {
                lowest = firstSpan.Get(tendon, strip);
                break;
            }
            const TendonSpanRecord& r = spanRecords.At(tendon, strip, k);
            const float x = GetPointLocation(tendon, strip, k, p);
            short s = p;
            bool across = true;
            if (acrossLevelStraights == 1) {
                if (p == 5) {
                    if (!level(k, 1))
                        across = false;
                    else if (value(k, 4) == value(k, 5))
                        s = 4;
                } else if (p == 2 && r.leftStraightLength == r.drapeEnd) {
                    if (!level(k, 0))
                        across = false;
                    else if (value(k, 1) == value(k, 2))
                        s = 1;
                } else if ((p == 4 && !level(k, 1)) || (p == 1 && !level(k, 0))) {
                    across = false;
                }
            }
            const bool pastFrameEnd = point == 5 && span == n && spans->rightCantilever == 0 &&
                                      x0 > spans->totalLength && p == 4;
            const bool carried = (point == 2 && p == 1 && k == span) ||
                                 ((point == 1 || point == 2) && (p == 4 || p == 5) && k == span - 1);
            const bool stopAcross = !across || acrossLevelStraights == 0 || !carried;
            if (!pastFrameEnd && s == p && stopAcross && std::fabs(x0 - x) > kCoincide) {
                lowest = k;
                break;
            }
            copy(k, p, s);
            p = s;
        }
    }
    // Forward.
    short highest = span;
    {
        short k = span, p = point;
        for (int steps = 0; steps < guard; ++steps) {
            p = GetNextProfilePoint(tendon, strip, &k, p);
            if (k > frameLast || spanRecords.Get(tendon, strip, k).endSpanCase == -1) {
                highest = lastSpan.Get(tendon, strip);
                break;
            }
            const TendonSpanRecord& r = spanRecords.At(tendon, strip, k);
            const float x = GetPointLocation(tendon, strip, k, p);
            short s = p;
            bool across = true;
            if (acrossLevelStraights == 1) {
                if (p == 4 && r.leftStraightLength == r.drapeEnd) {
                    if (!level(k, 1))
                        across = false;
                    else if (value(k, 4) == value(k, 5))
                        s = 5;
                } else if (p == 1) {
                    if (!level(k, 0))
                        across = false;
                    else if (value(k, 1) == value(k, 2))
                        s = 2;
                } else if ((p == 2 && !level(k, 0)) || (p == 5 && !level(k, 1))) {
                    across = false;
                }
            }
            const bool beforeFrameStart =
                point == 1 && span == 1 && spans->leftCantilever == 0 && x0 < 0.0f && p == 2;
            const bool carried = (point == 4 && p == 5 && k == span) ||
                                 ((point == 4 || point == 5) && (p == 1 || p == 2) && k == span + 1);
            const bool stopAcross = !across || acrossLevelStraights == 0 || !carried;
            if (!beforeFrameStart && s == p && stopAcross && std::fabs(x0 - x) > kCoincide) {
                highest = k;
                break;
            }
            copy(k, p, s);
            p = s;
        }
    }
    for (short k = lowest; k <= highest; ++k) {
        if (mode == 0) {
            CalcProfileCovers(tendon, strip, k);
            UpdateParabolaValue(tendon, strip, k);
        } else {
            CalcAllowableCovers(tendon, strip, k);
            AdjustParabolaHeights(tendon, strip, k);
        }
    }
}

float InPrestressDataSet::CalcParabolaValue(short tendon, short strip, short span, float hLeftEnd,
                                            float hParabolaLeft, float hParabolaRight, float hLow, float hRightEnd) {
    const TendonSpanRecord& r = spanRecords.At(tendon, strip, span);
    const double L = static_cast<double>(r.drapeEnd) - r.leftStraightLength;
    if (r.profileType != 0 || L < 0.1) return 0.0f;
    const TendonMaterialRecord duct = ductMaterial.Get(tendon, strip);
    const double d = duct.ductDepth;
    const double cd = duct.centroidDistance;
    const double o = d * 0.5 - cd;
    double oL = o, oPL = o, oPR = o, oR = o;
    const double oLow = d * 0.5 + cd;
    if (span == firstSpan.Get(tendon, strip)) {
        oL = d * 0.5;
        if (r.leftStraightLength - r.leftAnchorageInSpan < 1.0f) oPL = d * 0.5;
    }
    if (span == lastSpan.Get(tendon, strip)) {
        oR = d * 0.5;
        if (r.rightAnchorageInSpan - r.drapeEnd < 1.0f) oPR = d * 0.5;
    }
    double hL = hLeftEnd, hPL = hParabolaLeft, hPR = hParabolaRight, low = hLow, hR = hRightEnd;
    double sag = (hPL + hPR) * 0.5 - low;
    double sign = 0.0, slope = 0.0;
    if (sag > 3.0) {
        sign = -1.0;
        slope = CalcSoffitGradientUnderDrape(tendon, strip, span);
        if (((hPL - oPL) + (hPR - oPR)) * 0.5 > low - oLow) {
            hL -= oL;
            hPL -= oPL;
            hPR -= oPR;
            low -= oLow;
            hR -= oR;
        }
    } else if (sag < -3.0) {
        sign = 1.0;
        slope = CalcTopFaceGradientUnderDrape(tendon, strip, span);
        if (low + oLow > ((hPR + oPR) + (hPL + oPL)) * 0.5) {
            hL += oL;
            hPL += oPL;
            hPR += oPR;
            low += oLow;
            hR += oR;
        }
    } else {
        return 0.0f;
    }
    sag = (hPL + hPR) * 0.5 - low;
    if (sag >= -3.0 && sag <= 3.0) return 0.0f;
    const double yR = L * slope + hPR;
    const double yMid = L * slope * 0.5 + low;
    const double leftStraight = static_cast<double>(r.leftStraightLength) - r.leftAnchorageInSpan;
    const double rightStraight = static_cast<double>(r.rightAnchorageInSpan) - r.drapeEnd;
    const double slopeL = leftStraight > 0.1 ? (hPL - hL) / leftStraight : 0.0;
    const double slopeR = rightStraight > 0.1 ? (yR - hR) / rightStraight : 0.0;
    const double radius = r.reverseCurveRadius;
    double kL = radius != 0.0 ? sign / (2.0 * radius) : 0.0;
    double kR = kL;
    if (span == firstSpan.Get(tendon, strip) && reverseCurve.Get(tendon, strip, 1) == 'N' && leftStraight < 0.1)
        kL = 0.0;
    if (span == lastSpan.Get(tendon, strip) && reverseCurve.Get(tendon, strip, 2) == 'N' && rightStraight < 0.1)
        kR = 0.0;
    return static_cast<float>(SolveDrapeParabola(0, kL, kR, hPL, yR, yMid, L * 0.5, slopeL, slopeR));
}

void InPrestressDataSet::UpdateLowPointFromCover(short tendon, short strip, short span) {
    TendonSpanRecord& r = spanRecords.At(tendon, strip, span);
    if (r.profileType != 0) return;
    const float D = GetSpanMaxDepth(span);
    const short orientation = profileOrientation.Get(tendon);
    const float old = r.profileHeight[2];
    const float c3 = r.profileCover[2];
    const float v = r.parabolaValue;
    const float e = orientation == 0 ? c3 - v : (orientation == 1 ? c3 + v : 0.0f);
    UpdatePointHeight(tendon, strip, span, 3, 0);
    if (span == firstSpan.Get(tendon, strip)) AlignAdjacentProfilePoints(tendon, strip, span, 1, 0, 1);
    if (span == lastSpan.Get(tendon, strip)) AlignAdjacentProfilePoints(tendon, strip, span, 5, 0, 1);
    AdjustParabolaHeights(tendon, strip, span);
    TendonSpanRecord& now = spanRecords.At(tendon, strip, span);
    const float t3 = now.concreteLevels[2][0];
    const float b3 = now.concreteLevels[2][1];
    now.profileHeight[2] = orientation == 0 ? (e - b3) + D : (D - e) - t3;
    UpdateParabolaValueIterated(tendon, strip, span);
    TendonSpanRecord& done = spanRecords.At(tendon, strip, span);
    done.profileHeight[2] += done.parabolaValue;
    RoundProfileHeight(tendon, strip, span, 3);
    const bool onTendon = span >= firstSpan.Get(tendon, strip) && span <= lastSpan.Get(tendon, strip);
    if (spanRecords.Get(tendon, strip, span).profileHeight[2] != old && onTendon && highlightChanges == 1 && itemList) {
        const int row = ToTendonSpan(tendon, strip, span);
        itemList->HighlightCells(112, row, 5, row, 5, tendonalignment::kHighlight, 0, GetTendonRow(tendon, strip));
    }
}

void InPrestressDataSet::GetDrapeLimits(short strip, short span, short leftColumn, short rightColumn, float* start,
                                        float* end) {
    const InSpansDataSet* spans = GetSpans();
    const float length = spans ? spans->spanLength.Get(span) : 0.0f;
    if (strip == 2) {
        if (start) *start = 0.0f;
        if (end) *end = length;
        return;
    }
    if (strip != 1) return;
    const InColumnsDataSet* columns = itemList ? dynamic_cast<InColumnsDataSet*>(itemList->GetItem(2, 0)) : nullptr;
    const short frameFirst = spans ? static_cast<short>(1 - spans->leftCantilever) : 1;
    const short frameLast = spans ? static_cast<short>(spans->numOfSpans + spans->rightCantilever) : 1;
    auto dimension = [&](short column) { return columns ? columns->parallelDimension.Get(column, 2) : 0.0f; };
    if (start) *start = span == frameFirst ? 0.0f : 0.5f * dimension(leftColumn);
    if (end) *end = span == frameLast ? length : length - 0.5f * dimension(rightColumn);
}

void InPrestressDataSet::CheckPointCover(short tendon, short strip, short span, short point, int strict,
                                         float tolerance) {
    if (point < 1 || point > 7) return;
    TendonSpanRecord& r = spanRecords.At(tendon, strip, span);
    const int i = point - 1;
    const short orientation = profileOrientation.Get(tendon);
    float m = r.profileCover[i];
    if (point == 3)
        m = orientation == 0 ? r.profileCover[2] - r.parabolaValue
                             : (orientation == 1 ? r.profileCover[2] + r.parabolaValue : 0.0f);
    const float l = r.allowableCover[i] + r.ductOffset[i];
    const bool violates = m < l - 0.1f || (strict != 0 && tolerance < 0.0f && m < l - tolerance + 0.1f);
    if (!violates) return;
    if (point != 3) {
        r.profileCover[i] = r.ductOffset[i] + r.allowableCover[i];
    } else if (orientation == 0 || orientation == 1) {
        const float shift = CalcAllowableLowPointOffset(tendon, strip, span);
        TendonSpanRecord& now = spanRecords.At(tendon, strip, span);
        now.profileCover[2] = now.ductOffset[2] + now.allowableCover[2] + (orientation == 0 ? shift : -shift);
    }
    if (highlightChanges == 1 && itemList) {
        const int row = ToTendonSpan(tendon, strip, span);
        itemList->HighlightCells(112, row, 2 * point - 1, row, 2 * point - 1, tendonalignment::kHighlight, 0,
                                 GetTendonRow(tendon, strip));
    }
    UpdatePointHeight(tendon, strip, span, point, 0);
    AlignAdjacentProfilePoints(tendon, strip, span, point, 0, 0);
}

void InPrestressDataSet::SetSpanToAllowableHeights(short tendon, short strip, short span) {
    const short type = spanRecords.Get(tendon, strip, span).profileType;
    short points[7] = {1, 2, 3, 4, 5, 6, 7};
    int count = 7;
    if (type >= 0 && type <= 3) {
        count = 5;
    } else if (type == 4 || type == 7 || type == 5 || type == 6) {
        points[2] = 4;
        points[3] = 5;
        points[4] = 6;
        points[5] = 7;
        count = type == 5 ? 5 : (type == 6 ? 6 : 4);
    }
    for (int i = 0; i < count; ++i) SetPointToAllowableHeight(tendon, strip, span, points[i]);
}

void InPrestressDataSet::SetPointToAllowableHeight(short tendon, short strip, short span, short point) {
    if (point < 1 || point > 7) return;
    TendonSpanRecord& r = spanRecords.At(tendon, strip, span);
    r.profileHeight[point - 1] = r.limitHeight[point - 1] + (point == 3 ? r.adjustedParabolaValue : 0.0f);
    if (highlightChanges != 0 && itemList) {
        const int row = ToTendonSpan(tendon, strip, span);
        itemList->HighlightCells(112, row, 2 * point - 1, row, 2 * point - 1, tendonalignment::kHighlight, 0,
                                 GetTendonRow(tendon, strip));
    }
    RoundProfileHeight(tendon, strip, span, point);
}
