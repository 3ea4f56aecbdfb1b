// The curtailment rules the span and the support bars share: how far bars
// run past a point whose demand exceeds the area that continues (the
// development of the curtailed bars, AS 3600-2018 cl. 13.1.2), the depth
// rule at a point of contraflexure (AS 3600-2018 cl. 8.1.10.1, ACI 318
// cl. 9.7.3.3), the half-moment rule of the codes that have one (the bars
// continue to where the moment is half its value at the cut-off), the
// support bar ends clipped at the neighbouring support's region, and the
// point look-ups of these rules.
#include <algorithm>

#include "defaults/items/DesignCodes.h"
#include "design/OutDetrebar.h"
#include "design/layout/LayoutPassData.h"
#include "input/geometry/InSpansDataSet.h"

namespace barextension {

using layout::kNotSet;

// Works out how far span and support bars run past their cut-off points and where they must stop.
// The span-end methods only leave the result in cutoffExtension and halfMomentExtension, while the
// support methods also move the stored cut-off away from the support, or drop it. The clip methods
// pull an end that overruns its limit back to it and record the overrun as a percentage of the
// development length. A position may be kNotSet, so it is tested before it is used in arithmetic.
// The methods read the current strip, support, faces and development lengths from members, which
// have to be set before the call.
bool IsSet(float v) { return v != kNotSet; }

InSpansDataSet* SpansOf(OutDetrebar& item) {
    return item.LayoutInput<InSpansDataSet>(layout_passes::kSpansItem);
}

}  // namespace barextension

// An upper limit only: with a depth of 600, a length of 750 becomes 600 and one of 400 stays.
float OutDetrebar::ClampToSectionDepth(float length) const { return std::min(length, sectionDepth); }

// Where the demand exceeds the continuing area, the curtailed bars carry the excess and need that
// share of their development length. Demand 800, provided 1000, continuing 500 and a length of 600
// give (800 - 500) / (1000 - 500) * 600 = 360, which governs over an extension of 200. With
// addDepth and a distance of 400 within the depth, 400 + 200 = 600 governs instead.
float OutDetrebar::GetExtensionPastPoint(float distance, float demand, float providedArea, float continuingArea,
                                         float extension, float developmentLength, bool addDepth) {
    const double f = demand, ac = continuingArea;
    // The margin of 0.01 % keeps a demand that equals the continuing area but for rounding from
    // counting as an excess.
    if (f > 1.0001 * ac) {
        const double curtailed = static_cast<double>(providedArea) - ac;
        // With nothing curtailed the share below would divide by zero, so the plain extension is
        // returned.
        if (curtailed == 0.0) return extension;
        // The share of the development length the curtailed bars need to
        // carry the demand beyond what continues.
        const float r = std::max(extension, static_cast<float>((f - ac) / curtailed * developmentLength));
        // The depth rule: at least the depth-limited distance plus the
        // extension of the end concerned (the extension passed in, which
        // the support pass gives as the extension length of the side).
        if (addDepth) return std::max(ClampToSectionDepth(distance) + extension, r);
        return r;
    }
    // The continuing bars carry the demand here, so only the depth rule is left, and without the
    // extension added.
    return addDepth ? ClampToSectionDepth(distance) : 0.0f;
}

// A code that is not listed gets no half-moment extension from the methods below, so a new design
// code with this rule has to be entered here.
bool OutDetrebar::AppliesHalfMomentRule(int code) {
    using defitem::DesignCode;
    switch (defitem::ToDesignCode(code)) {
        case DesignCode::ACI318:
        case DesignCode::BS8110:
        case DesignCode::SABS0100:
        case DesignCode::CP65:
        case DesignCode::CP2013:
        case DesignCode::IS456:
        case DesignCode::CSA_A23_3:
        case DesignCode::AS5100:
            return true;
        default:
            return false;
    }
}

// Keeps the largest of the end's own extension, the half-moment distance capped at the tension
// development length and, at a contraflexure, the depth-limited distance plus the own extension.
// An own extension of 0.3, a half-moment part of 0.6 and a distance of 0.5 within the depth give
// 0.5 + 0.3 = 0.8. The cut-off itself is not moved.
void OutDetrebar::CalcLeftSpanEndExtension(float distance, short span, bool atContraflexure) {
    const float e0 = leftEndExtensionLength;
    cutoffExtension = e0;
    halfMomentExtension = 0.0f;
    const float k = spanValuesA.Get(currentStrip, span, 0);
    if (AppliesHalfMomentRule(designCode) && barextension::IsSet(k)) {
        const float h = FindHalfMomentPoint(k, spanFace, 0, span);
        halfMomentPoint = h;
        halfMomentExtension = std::min(k - h, tensionDevelopmentLength);
        cutoffExtension = std::max(cutoffExtension, halfMomentExtension);
    }
    if (atContraflexure) cutoffExtension = std::max(cutoffExtension, ClampToSectionDepth(distance) + e0);
}

// The counterpart for the right end: it reads spanValuesB, searches from side 1 and measures the
// distance as h - k, because positions grow to the right.
void OutDetrebar::CalcRightSpanEndExtension(float distance, short span, bool atContraflexure) {
    const float e0 = rightEndExtensionLength;
    cutoffExtension = e0;
    halfMomentExtension = 0.0f;
    const float k = spanValuesB.Get(currentStrip, span, 0);
    if (AppliesHalfMomentRule(designCode) && barextension::IsSet(k)) {
        const float h = FindHalfMomentPoint(k, spanFace, 1, span);
        halfMomentPoint = h;
        halfMomentExtension = std::min(h - k, tensionDevelopmentLength);
        cutoffExtension = std::max(cutoffExtension, halfMomentExtension);
    }
    if (atContraflexure) cutoffExtension = std::max(cutoffExtension, ClampToSectionDepth(distance) + e0);
}

// Returns 0 when the location data is absent or the cut-off is dropped, and 1 otherwise, even if
// no cut-off was set. With the region starting at 8.0 and a cut-off at 9.0, a development length
// of 0.8 reaches 8.2 and the cut-off stays; a length of 1.2 reaches 7.8 and it is dropped.
int OutDetrebar::ExtendLeftSupportCutoff(float distance, float length, bool addDepth) {
    using barextension::IsSet;
    const OutXLocation* xl = LayoutItem<OutXLocation>();
    if (!xl) return 0;
    const short k = currentSupport;
    // cut and continuing are references into the stored values, so the assignments below change
    // the layout data directly.
    float& cut = supportValuesA.At(currentStrip, k, 0);
    float& continuing = supportValuesA.At(currentStrip, k, 1);
    const float regionStart = layout_passes::X(*xl, supportBarData.Get(currentStrip, k).firstPoint);
    // A cut-off that leaves the curtailed bars less than a development
    // length beyond the support region cannot develop them: dropped.
    if (IsSet(cut) && regionStart > cut - leftDevelopmentLength) {
        cut = layout::kNotSet;
        return 0;
    }
    // The continuing bars end at least a development length past the
    // curtailed ones.
    if (IsSet(continuing) && IsSet(cut) && cut - continuing > 0.0f && cut - continuing < leftDevelopmentLength)
        continuing = cut - leftDevelopmentLength;
    halfMomentExtension = 0.0f;
    // Besides returning the extension, this call sets tensionExtensionLength and
    // compressionExtensionLength to zero.
    cutoffExtension = GetEndExtension(distance, length, addDepth ? 1 : 0);
    if (AppliesHalfMomentRule(designCode) && IsSet(cut)) {
        const float h = FindHalfMomentPoint(cut, supportFace, 1, leftSpanOfSupport);
        halfMomentPoint = h;
        halfMomentExtension = std::min(cut - h, tensionDevelopmentLength);
    }
    cutoffExtension = std::max(cutoffExtension, halfMomentExtension);
    // Moved last, because the development check, the end of the continuing bars and the
    // half-moment search all work from the cut-off before extension.
    if (IsSet(cut)) cut -= cutoffExtension;
    return 1;
}

// Mirrors the left side: the region's last point is the bound, lengths are added instead of
// subtracted, and the half-moment search runs through the span to the right from side 0. A change
// to one of the two methods normally belongs in both.
int OutDetrebar::ExtendRightSupportCutoff(float distance, float length, bool addDepth) {
    using barextension::IsSet;
    const OutXLocation* xl = LayoutItem<OutXLocation>();
    if (!xl) return 0;
    const short k = currentSupport;
    float& cut = supportValuesB.At(currentStrip, k, 0);
    float& continuing = supportValuesB.At(currentStrip, k, 1);
    const float regionEnd = layout_passes::X(*xl, supportBarData.Get(currentStrip, k).lastPoint);
    if (IsSet(cut) && regionEnd < cut + rightDevelopmentLength) {
        cut = layout::kNotSet;
        return 0;
    }
    if (IsSet(continuing) && IsSet(cut) && continuing - cut > 0.0f && continuing - cut < rightDevelopmentLength)
        continuing = cut + rightDevelopmentLength;
    halfMomentExtension = 0.0f;
    cutoffExtension = GetEndExtension(distance, length, addDepth ? 1 : 0);
    if (AppliesHalfMomentRule(designCode) && IsSet(cut)) {
        const float h = FindHalfMomentPoint(cut, supportFace, 0, rightSpanOfSupport);
        halfMomentPoint = h;
        halfMomentExtension = std::min(h - cut, tensionDevelopmentLength);
    }
    cutoffExtension = std::max(cutoffExtension, halfMomentExtension);
    if (IsSet(cut)) cut += cutoffExtension;
    return 1;
}

// Picks from the point's two design cases: the smaller moment for face 0 and the larger for any
// other face. Cases of -80 and 30 give -80 and 30 respectively. Without the design item the moment
// counts as 0.
float OutDetrebar::GetGoverningMoment(short face, short point) const {
    const OutFramedes* d = LayoutItem<OutFramedes>();
    if (!d) return 0.0f;
    SectionResultRecord a = d->results.Get(currentStrip - 1, point, 0);
    SectionResultRecord b = d->results.Get(currentStrip - 1, point, 1);
    return face == 0 ? std::min(a.designMoment(), b.designMoment()) : std::max(a.designMoment(), b.designMoment());
}

// Reads point - 1, so point must not be the first one; the search below starts at p3 + 1 for this
// reason.
void OutDetrebar::GetMomentsAtAndBefore(short face, short point, float* atPoint, float* before) {
    *atPoint = GetGoverningMoment(face, point);
    *before = GetGoverningMoment(face, static_cast<short>(point - 1));
}

// Reads point + 1, so point must not be the last one; the search below starts at p4 - 1.
void OutDetrebar::GetMomentsAtAndAfter(short face, short point, float* atPoint, float* after) {
    *atPoint = GetGoverningMoment(face, point);
    *after = GetGoverningMoment(face, static_cast<short>(point + 1));
}

// Interpolates the moment at x, halves it, then walks from the end given by side to the first
// interval that leaves the half value and interpolates there. For side 0 and face 0, points at 0,
// 1 and 2 with moments -100, -60 and -20 and x = 0.5 give -80 at x, a half value of -40 and the
// result 1.5. Without location data x itself comes back.
float OutDetrebar::FindHalfMomentPoint(float x, short face, short side, short span) {
    const OutXLocation* xl = LayoutItem<OutXLocation>();
    if (!xl) return x;
    using layout_passes::X;
    const int p3 = layout_passes::SpanPoint(*xl, span, spanpoints::kFirstDesignPoint);
    const int p4 = layout_passes::SpanPoint(*xl, span, spanpoints::kLastDesignPoint);
    // Whether the moment m is at or beyond the half value h on the face.
    auto beyond = [face](float m, float h) { return face == 0 ? m <= h : (face == 1 ? m >= h : true); };
    float m = 0.0f, n = 0.0f;
    if (side == 0) {
        float mx = 0.0f;
        for (int i = p3 + 1; i <= p4; ++i) {
            if (!(x < X(*xl, i))) continue;
            GetMomentsAtAndBefore(face, static_cast<short>(i), &m, &n);
            const float gap = X(*xl, i) - X(*xl, i - 1);
            // Two design points may share a position, and a gap of 0 would divide by zero; the
            // moment of the earlier point is taken then.
            mx = gap == 0.0f ? n : n + (m - n) * (x - X(*xl, i - 1)) / gap;
            break;
        }
        const float h = 0.5f * mx;
        for (int i = p3 + 1;; ++i) {
            if (i > p4) return X(*xl, p3);
            GetMomentsAtAndBefore(face, static_cast<short>(i), &m, &n);
            if (beyond(m, h)) continue;
            // Equal moments at both ends would make the divisor below zero.
            if (m == n) return X(*xl, i - 1);
            return X(*xl, i - 1) + (X(*xl, i) - X(*xl, i - 1)) * (h - n) / (m - n);
        }
    }
    // Side 1 walks from the last point to the left. Here m belongs to the left end of the interval
    // and n to the right end, the reverse of the branch above, so the formulas start from m.
    float mx = 0.0f;
    for (int i = p4 - 1; i >= p3; --i) {
        if (!(x > X(*xl, i))) continue;
        GetMomentsAtAndAfter(face, static_cast<short>(i), &m, &n);
        const float gap = X(*xl, i + 1) - X(*xl, i);
        mx = gap == 0.0f ? m : m + (n - m) * (x - X(*xl, i)) / gap;
        break;
    }
    const float h = 0.5f * mx;
    for (int i = p4 - 1;; --i) {
        if (i < p3) return X(*xl, p4);
        GetMomentsAtAndAfter(face, static_cast<short>(i), &m, &n);
        if (beyond(m, h)) continue;
        if (n == m) return X(*xl, i);
        return X(*xl, i) + (X(*xl, i + 1) - X(*xl, i)) * (h - m) / (n - m);
    }
}

// With a length of 0.3, a distance of 0.9 and a section depth of 0.6 this gives 0.3 + 0.6 = 0.9,
// or 0.3 when addDepth is 0.
float OutDetrebar::GetEndExtension(float distance, float length, int addDepth) {
    tensionExtensionLength = 0.0f;
    compressionExtensionLength = 0.0f;
    return addDepth != 0 ? length + std::min(distance, sectionDepth) : length;
}

// The limit is the first point of the next support's region or, at the last support with a
// cantilever, the last point of its own region; a last support without a cantilever is left alone.
// An end at 12.4 with the limit at 12.0 and a development length of 0.8 records 50 % and moves to
// 12.0. entry selects which stored bar end is clipped.
void OutDetrebar::ClipRightBarEnd(short strip, short support, short entry) {
    const OutXLocation* xl = LayoutItem<OutXLocation>();
    const InSpansDataSet* spans = barextension::SpansOf(*this);
    if (!xl || !spans) return;
    const int supports = spans->GetSupportCount();
    const bool freeEnd = support == supports && spans->rightCantilever != 0;
    int limit = 0;
    if (freeEnd) limit = supportBarData.Get(strip, support).lastPoint;
    else if (support >= supports) return;
    else limit = supportBarData.Get(strip, support + 1).firstPoint;
    const float g = layout_passes::X(*xl, limit);
    float& v = supportValuesB.At(strip, support, entry);
    if (g <= -1.0f || !barextension::IsSet(v) || v <= g) return;
    // Without a development length there is nothing to divide by, and the overrun counts as 100 %.
    const float m = rightTensionDevLength == 0.0f ? 100.0f : (v - g) / rightTensionDevLength * 100.0f;
    if (freeEnd && v != 0.0f && m > maxPercent[1]) maxPercent[1] = m;
    // Index 4 keeps the largest percentage of this support, so clipping a second entry cannot
    // lower it. An unset value is tested on its own, so the result does not hang on how kNotSet
    // compares with m.
    float& percent = supportValuesB.At(strip, support, 4);
    if (m > percent || (!barextension::IsSet(percent) && m > 0.0f)) percent = m;
    // Overwritten last, since the percentage is measured from the unclipped end.
    v = g;
}

// Mirrors the right side, but the limit at an inner support depends on the span to its left. The
// first support is clipped only if it has a cantilever, and then at the first point of its own
// region.
void OutDetrebar::ClipLeftBarEnd(short strip, short support, short entry) {
    const OutXLocation* xl = LayoutItem<OutXLocation>();
    const InSpansDataSet* spans = barextension::SpansOf(*this);
    if (!xl || !spans || support < 1) return;
    const bool freeEnd = support == 1 && spans->leftCantilever != 0;
    float g = 0.0f;
    if (support == 1) {
        if (!freeEnd) return;
        g = layout_passes::X(*xl, supportBarData.Get(strip, 1).firstPoint);
    } else {
        const int l = support - 1;
        // When the two zone entries are equal, the bars stop at the start of this support's own
        // region. Otherwise they stop at entry 1 of the previous support's right-hand values, read
        // as stored at this moment, so a later change to that value does not reach this clip.
        if (spanZoneData.Get(strip, l, supportFace, 0) == spanZoneData.Get(strip, l, supportFace, 1)) {
            g = layout_passes::X(*xl, supportBarData.Get(strip, support).firstPoint);
        } else {
            g = supportValuesB.Get(strip, support - 1, 1);
            if (!barextension::IsSet(g)) return;
        }
    }
    float& v = supportValuesA.At(strip, support, entry);
    if (g <= -1.0f || !barextension::IsSet(v) || g <= v) return;
    // The overrun is g - v here, because a left end goes too far by lying below its limit.
    const float m = leftTensionDevLength == 0.0f ? 100.0f : (g - v) / leftTensionDevLength * 100.0f;
    if (freeEnd && v != 0.0f && m > maxPercent[0]) maxPercent[0] = m;
    float& percent = supportValuesA.At(strip, support, 4);
    if (m > percent || (!barextension::IsSet(percent) && m > 0.0f)) percent = m;
    v = g;
}
